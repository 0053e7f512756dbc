#pragma once
// The lines a word-wrapping text box shows for a text: each paragraph broken
// at the box's width as Qt's text layout breaks it, without a widget.

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <vector>

namespace search {

class LineBreaker {
public:
    // width: the text area of the box in pixels.
    LineBreaker(const QFont& font, int width);
    // Appends the lines of text to lines. CR LF, LF and CR end a paragraph;
    // empty paragraphs are lines of their own, except after the last break,
    // and an empty text has no line.
    void appendLines(const QString& text, QStringList& lines);

    // The same for many texts as a data file holds them (Windows-1252): each
    // text is added in turn, then takeStoredLines gives the lines of them all
    // as appendLines would have appended them. A paragraph met before is
    // neither decoded nor laid out again, and the distinct paragraphs of
    // a large book are laid out on a few threads.
    void addStored(QByteArrayView ansi);
    QStringList takeStoredLines();

private:
    static QStringList layOut(const QString& paragraph, const QFont& font, int width);

    QFont font;
    int width;
    QHash<QString, QStringList> known; // lines of each paragraph seen before
    // The stored texts added: their distinct paragraphs, the lines of those
    // laid out so far, and the paragraphs in the order met, by index.
    QHash<QByteArray, int> storedIndex;
    std::vector<QString> storedParagraphs;
    std::vector<QStringList> storedLines;
    std::vector<int> storedOrder;
};

} // namespace search
