// The summed widths of table texts against the widths Qt shapes for them.

#include "QtAppEnvironment.h"
#include "platform/widgets/TextWidthTable.h"

#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

using platform::TextWidthTable;

namespace {

// Texts as the tables hold them, padded as their cells are: numbers, names,
// costs, times, calories, dates, sections and categories, with umlauts, and
// pairs that fonts kern or join ("Te", "AV", "fi", "ff", "W.").
QStringList tableTexts() {
    QStringList texts;
    for (int i = 0; i < 1200; i += 7)
        texts
            << QString::number(i).rightJustified(10)
            << QString("Gericht Nummer %1").arg(i).leftJustified(30)
            << QString("%1,%2 €").arg(i % 97).arg(i % 4 * 25, 2, 10, QChar('0')).rightJustified(10)
            << QString("%1 Min").arg(i % 90).rightJustified(10)
            << QString("%1 kcal ").arg(200 + i).rightJustified(10)
            << QString("%1.%2.2024")
                   .arg(1 + i % 28, 2, 10, QChar('0'))
                   .arg(1 + i % 12, 2, 10, QChar('0'));
    texts << "Rübenkraut mit Äpfeln"
          << "Größe ß"
          << "Tee & Toast"
          << "AVANTI Wasser"
          << "Pfifferlinge"
          << "Kartoffelauflauf"
          << "W. Müller"
          << "Œuvre ‰ „Zitat“ – …"
          << "Suppen"
          << "Kategorie 3"
          << ""
          << " "
          << "   ";
    QStringList padded;
    for (const QString& text : texts)
        padded << "  " + text + "  ";
    return padded;
}

TEST(TextWidthTableTest, ASummedWidthIsTheShapedWidthAndMostTableTextsSum) {
    qtApp();
    QFont bold("DejaVu Sans", 10);
    bold.setBold(true);
    QFont italic("Liberation Serif", 11);
    italic.setItalic(true);
    const QFont fonts[] = {QFont(),
                           QFont("DejaVu Sans", 9),
                           bold,
                           italic,
                           QFont("Liberation Sans", 8),
                           QFont("DejaVu Sans Mono", 12),
                           QFont("DejaVu Serif", 14)};
    const QStringList texts = tableTexts();
    for (const QFont& font : fonts) {
        SCOPED_TRACE(font.toString().toStdString());
        TextWidthTable table(font);
        const QFontMetrics metrics(font);
        int summed = 0;
        for (const QString& text : texts) {
            const int width = table.width(text);
            if (width < 0)
                continue;
            ++summed;
            EXPECT_EQ(width, metrics.horizontalAdvance(text)) << text.toStdString();
        }
        // the numbers, costs, times and dates at least
        EXPECT_GT(summed, texts.size() / 2);
    }
}

TEST(TextWidthTableTest, TextsWithCharactersOutsideTheCodePageAreMeasuredWhole) {
    qtApp();
    TextWidthTable table(QFont("DejaVu Sans", 9));
    for (const QString& text : {QString("a\tb"), QString("Soft\u00ADhyphen"), QString("\u0301e"),
                                QString("ab\u200Bcd"), QString("Ärger \u4E2D"), QString("x\u0085")})
        EXPECT_EQ(table.width(text), -1) << text.toStdString();
}

} // namespace
