#pragma once
// The lines a word-wrapping text box shows for a text: each paragraph broken
// at the box's width as Qt's text layout breaks it, without a widget.

#include <QFont>
#include <QHash>
#include <QStringList>

namespace search {

class LineBreaker {
public:
    // width: the text area of the box in pixels.
    LineBreaker(const QFont& font, int width);
    // Appends the lines of text to lines. CR LF, LF and CR end a paragraph;
    // empty paragraphs are lines of their own, except after the last break,
    // and an empty text has no line.
    void appendLines(const QString& text, QStringList& lines);

private:
    const QStringList& paragraphLines(const QString& paragraph);

    QFont font;
    int width;
    QHash<QString, QStringList> known; // lines of each paragraph seen before
};

} // namespace search
