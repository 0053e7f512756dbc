// One-line texts drawn from kept layouts against QPainter::drawText.

#include "QtAppEnvironment.h"
#include "platform/widgets/LaidOutTexts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::LaidOutTexts;

namespace {

struct Cell {
    QRect rect;
    int flags;
    QString text;
};

// Cells as a table paints them: padded numbers, names, costs and times in
// every alignment, texts wider than their cell, and texts drawText lays out
// in its own way (tabs, mnemonics, several lines, right-to-left, none).
std::vector<Cell> cells() {
    const QStringList texts = {"         2",
                               " Gericht Nummer 37                     ",
                               "   5,75 € ",
                               "    13 Min",
                               " Rübenkraut mit Äpfeln, Größe ß ",
                               "AVANTI Tee-Wasser W. Müller",
                               "Œuvre ‰ „Zitat“ – … 12,50 €",
                               "Κρασί und Wodka (Водка)",
                               "Emoji 🍲 Suppe",
                               "Links \u202Erechts",
                               "Pfifferlinge und Kartoffelauflauf in großer Runde",
                               "  ",
                               "a\tb",
                               "Tee & Toast",
                               "zwei\nZeilen",
                               "שלום",
                               ""};
    const int aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const int verticals[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const QSize sizes[] = {{140, 24}, {61, 17}, {23, 9}};
    // The 17 texts, 3 alignments, 3 verticals, 3 sizes and 3 line modes make 1377 cells.
    std::vector<Cell> made;
    int y = 0;
    for (const QString& text : texts)
        for (const int align : aligns)
            for (const int vertical : verticals)
                for (const QSize& size : sizes) {
                    // The three line modes of one combination share a rectangle, since y grows
                    // only after them, and are painted over one another. That leaves 459
                    // positions; the last, y = 458, lies at x = 303 with its top at 2964.
                    for (const int lines : {int(Qt::TextSingleLine), 0, int(Qt::TextWordWrap)})
                        made.push_back({QRect(QPoint(3 + (y % 4) * 150, y / 4 * 26), size),
                                        align | vertical | lines, text});
                    ++y;
                }
    return made;
}

// Draws the cells into a fresh image, through texts when kept is set and with drawText otherwise;
// in the second case texts is not touched.
QImage paint(const QFont& font, bool kept, LaidOutTexts& texts) {
    // The image holds the whole grid: the rightmost cell ends at 3 + 450 + 140 = 593. Both ways of
    // painting start from the same fill, font and pen, so a difference can only come from the
    // drawing of the text.
    QImage image(620, 26 * 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xD2, 0xE1, 0xE3));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(0x80, 0x40, 0x20));
    for (const Cell& cell : cells()) {
        painter.save();
        // Two pixels more at the sides and one below let a slight overhang be compared too, while
        // long texts cannot run into a neighbour: rows are 26 apart, and the tallest cell with its
        // extra line takes 25.
        painter.setClipRect(cell.rect.adjusted(-2, 0, 2, 1));
        if (kept)
            texts.draw(painter, cell.rect, cell.flags, cell.text);
        else
            painter.drawText(cell.rect, cell.flags, cell.text);
        painter.restore();
    }
    return image;
}

TEST(LaidOutTextsTest, EveryCellLooksAsDrawTextDrawsIt) {
    // Fonts need an application object, so it has to exist first.
    qtApp();
    QFont bold("Tahoma");
    bold.setPixelSize(15);
    bold.setBold(true);
    QFont points("MS Sans Serif", 8);
    QFont missing("Book Antiqua"); // a family the desktop replaces
    missing.setPixelSize(13);
    QFont arial("Arial", 9);             // the table's default, replaced by Liberation Sans
    QFont liberation("Liberation Sans"); // a line height of fractional pixels
    liberation.setPixelSize(11);
    QFont underlined("DejaVu Sans", 9);
    underlined.setUnderline(true);
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    for (const QFont& font :
         {tahoma, bold, points, missing, arial, liberation, underlined, QFont()}) {
        SCOPED_TRACE(font.toString().toStdString());
        // One store for each font: the first painting through it has to build the layouts that the
        // second one finds.
        LaidOutTexts texts;
        const QImage expected = paint(font, false, texts);
        EXPECT_EQ(paint(font, true, texts), expected);
        // again, from the layouts kept
        EXPECT_EQ(paint(font, true, texts), expected);
    }
}

TEST(LaidOutTextsTest, ADeviceOfAnotherResolutionGetsLayoutsOfItsOwn) {
    qtApp();
    QFont font("Tahoma", 9); // in points: its pixels depend on the device
    // Both rounds share this store. 9 points are 12 pixels at 96 dpi but 37.5 at 300, so a layout
    // reused from the first round would come out far too small in the second.
    LaidOutTexts texts;
    for (const int dotsPerMeter : {3780, 11811}) { // 96 and 300 dpi
        QImage expected(400, 60, QImage::Format_ARGB32_Premultiplied);
        expected.setDotsPerMeterX(dotsPerMeter);
        expected.setDotsPerMeterY(dotsPerMeter);
        expected.fill(Qt::white);
        // The copy takes over resolution and fill, so both images start out equal.
        QImage got = expected;
        const QRect rect(4, 4, 390, 50);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        {
            // The inner scopes end each painter before the images are compared.
            QPainter p(&expected);
            p.setFont(font);
            p.drawText(rect, flags, "Gericht Nummer 37");
        }
        {
            QPainter p(&got);
            p.setFont(font);
            texts.draw(p, rect, flags, "Gericht Nummer 37");
        }
        EXPECT_EQ(got, expected) << dotsPerMeter;
    }
}

} // namespace
