/*
 * Breaks text into display lines of one fixed font and width. appendLines cuts the text at its
 * line ends and passes each piece to paragraphLines, which wraps it and keeps the result by
 * paragraph text; that holds because font and width are set once, in the constructor.
 */
#include "search/IngredientLines.h"

#include <QTextLayout>
#include <QTextOption>

namespace search {

LineBreaker::LineBreaker(const QFont& font, int width) : font(font), width(width) {}

const QStringList& LineBreaker::paragraphLines(const QString& paragraph) {
    // Books repeat ingredient lines from recipe to recipe: each distinct
    // paragraph is laid out once.
    auto found = known.constFind(paragraph);
    if (found != known.constEnd())
        return *found;
    QStringList lines;
    if (paragraph.isEmpty()) {
        lines << QString();
    } else {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    // The reference points into the hash, where a later insert may move entries, so appendLines
    // copies the lines out at once.
    return *known.insert(paragraph, lines);
}

void LineBreaker::appendLines(const QString& text, QStringList& lines) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines << paragraphLines(text.mid(start, end - start));
        // Takes CR LF as one break: "a\r\n\r\nb" gives "a", one empty line and "b".
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

} // namespace search
