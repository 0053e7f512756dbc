// Breaking ingredient texts into the lines a word-wrapping box shows.

#include "QtAppEnvironment.h"
#include "platform/core/Cp1252.h"
#include "search/IngredientLines.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <gtest/gtest.h>

using search::LineBreaker;

namespace {

// Starts the Qt application first, since fonts cannot be measured without one. The default width
// of 194 pixels is the limit the long-line test measures against.
QStringList linesOf(const QString& text, int width = 194) {
    qtApp();
    LineBreaker breaker(QFont("DejaVu Sans", 9), width);
    QStringList lines;
    breaker.appendLines(text, lines);
    return lines;
}

// A "\r\n" pair, a lone "\n" and a lone "\r" each end one line. An ending after the last text
// opens no further line, so "Salz\r\n" gives one line, "\r\n" one empty line and "" none.
TEST(IngredientLinesTest, ParagraphsAndEmptyLinesAsAMemoShowsThem) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"Salz", {"Salz"}},
        {"Salz\r\nPfeffer", {"Salz", "Pfeffer"}},
        {"Salz\r\n\r\nPfeffer", {"Salz", "", "Pfeffer"}},
        {"Salz\nPfeffer\r", {"Salz", "Pfeffer"}},
        {"Salz\r\n", {"Salz"}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.text), c.lines) << c.text;
}

TEST(IngredientLinesTest, ALongLineBreaksAtWordsWithinTheWidth) {
    const QString line = "250 g Butter, weich, in kleinen Stücken, dazu eine Prise Salz und "
                         "etwas abgeriebene Zitronenschale";
    const QStringList lines = linesOf(line);
    ASSERT_GE(lines.size(), 2);
    // Joining without a separator restores the text, so a break drops nothing: the blank stays at
    // the end of the piece before it.
    EXPECT_EQ(lines.join(QString()), line);
    const QFontMetrics metrics(QFont("DejaVu Sans", 9));
    for (const QString& piece : lines) {
        // Measured without that closing blank, which may hang over the edge.
        EXPECT_LE(metrics.horizontalAdvance(piece.trimmed()), 194) << piece.toStdString();
        EXPECT_FALSE(piece.startsWith(u' ')) << piece.toStdString();
    }
    // a word longer than the box breaks inside the word
    const QString word(60, u'W');
    EXPECT_GE(linesOf(word).size(), 2);
    EXPECT_EQ(linesOf(word).join(QString()), word);
}

} // namespace

// The stored form of many texts gives the lines the texts give one by one,
// also when the distinct paragraphs are many enough to be shared out among
// threads, when the threads start before the texts come, and when one
// breaker serves two lists.
TEST(IngredientLinesTest, StoredTextsGiveTheLinesOfTheTextsInOrder) {
    qtApp();
    QFont italic("Liberation Serif", 10);
    italic.setItalic(true);
    QStringList texts = {"Salz\r\n\r\nPfeffer", "", "\r\n", "Salz\nMühle\r",
                         "250 g Butter, weich, in kleinen Stücken, dazu eine Prise Salz und "
                         "etwas abgeriebene Zitronenschale"};
    for (int i = 0; i < 3000; ++i)
        texts << QString("%1 g Zutat Nummer %2 nach Wahl, fein gewürfelt und glasig gedünstet\r\n"
                         "1 Prise Salz")
                     .arg(i % 400)
                     .arg(i);
    // lines about as wide as the box, ending in letters that reach past
    // their advance, kerned pairs and a tab
    for (int n = 1; n < 60; ++n)
        texts << QString("Tee mit Kaffee, fein ").repeated(3).left(n) + "f"
              << QString("W").repeated(n % 25) + "AV Tf"
              << QString("Zimt\tund Zucker ").repeated(n % 4 + 1);
    for (const QFont& font : {QFont("DejaVu Sans", 9), italic}) {
        SCOPED_TRACE(font.toString().toStdString());
        // and lines just narrower and just wider than the box
        const QFontMetricsF metrics(font);
        QStringList edges;
        for (const QString& base : {QString("Tee mit Kaffee, fein Wasser"), QString("fWTAV."),
                                    QString("Zimt und Zucker "), QString("Mehl, Eier, Milch "),
                                    QString("Äpfel"), QString("ff fi")})
            for (int n = 1; n < 200; ++n) {
                const QString text = base.repeated(40).left(n);
                const qreal width = metrics.horizontalAdvance(text);
                if (width > 185 && width < 204)
                    edges << text;
            }
        ASSERT_GE(edges.size(), 12);
        LineBreaker oneByOne(font, 194), stored(font, 194), early(font, 194);
        early.expectStored(int(texts.size()));
        QStringList expected;
        for (const QString& text : edges) {
            oneByOne.appendLines(text, expected);
            stored.addStored(platform::toAnsi(text));
            early.addStored(platform::toAnsi(text));
        }
        for (const QString& text : texts) {
            oneByOne.appendLines(text, expected);
            stored.addStored(platform::toAnsi(text));
            early.addStored(platform::toAnsi(text));
        }
        const QStringList lines = stored.takeStoredLines();
        EXPECT_EQ(lines.size(), expected.size());
        EXPECT_EQ(lines, expected);
        EXPECT_GT(lines.size(), 2 * 3000);
        EXPECT_EQ(early.takeStoredLines(), expected);
        // a second list from the same breaker holds only what was added since
        stored.addStored("Salz\r\nPfeffer");
        EXPECT_EQ(stored.takeStoredLines(), QStringList({"Salz", "Pfeffer"}));
    }
}

// Helpers started for texts that never come, or whose lines are never taken,
// end with the breaker.
TEST(IngredientLinesTest, ABreakerEndsItsHelpersUntaken) {
    qtApp();
    const QFont font("DejaVu Sans", 9);
    {
        LineBreaker unused(font, 194);
        unused.expectStored(5000);
    }
    {
        LineBreaker untaken(font, 194);
        untaken.expectStored(5000);
        for (int i = 0; i < 1000; ++i)
            untaken.addStored(QByteArray::number(i) + " g Mehl\r\nSalz");
    }
    LineBreaker fewTexts(font, 194);
    fewTexts.expectStored(5000);
    fewTexts.addStored("Salz\r\nPfeffer");
    EXPECT_EQ(fewTexts.takeStoredLines(), QStringList({"Salz", "Pfeffer"}));
}
