// Breaking ingredient texts into the lines a word-wrapping box shows.

#include "QtAppEnvironment.h"
#include "search/IngredientLines.h"

#include <QFontMetrics>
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
