#pragma once
// The lines a word-wrapping text box shows for a text: each paragraph broken
// at the box's width as Qt's text layout breaks it, without a widget.

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace search {

class LineBreaker {
public:
    // width: the text area of the box in pixels.
    LineBreaker(const QFont& font, int width);
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;
    // Appends the lines of text to lines. CR LF, LF and CR end a paragraph;
    // empty paragraphs are lines of their own, except after the last break,
    // and an empty text has no line.
    void appendLines(const QString& text, QStringList& lines);

    // The same for many texts as a data file holds them (Windows-1252): each
    // text is added in turn, then takeStoredLines gives the lines of them all
    // as appendLines would have appended them. A paragraph met before is
    // neither decoded nor laid out again, and the distinct paragraphs of
    // a large book are laid out on a few threads while the texts are still
    // being added.
    void addStored(QByteArrayView ansi);
    // Starts the helpers for about that many texts to come at once, so that
    // they are ready when the texts arrive.
    void expectStored(int texts);
    QStringList takeStoredLines();

private:
    static QStringList layOut(const QString& paragraph, const QFont& font, int width);
    void startHelperIfDue();
    void startHelper();
    void layOutWaiting(const QFont& in);
    void stopHelpers();

    QFont font;
    int width;
    QHash<QString, QStringList> known; // lines of each paragraph seen before
    // The stored texts added: their distinct paragraphs, the lines of those
    // laid out so far, and the paragraphs in the order met, by index.
    // Helpers take paragraphs from storedParagraphs as they come; the deques
    // keep an element where it is while more are added.
    QHash<QByteArray, int> storedIndex;
    std::deque<QString> storedParagraphs;
    std::deque<QStringList> storedLines;
    std::vector<int> storedOrder;
    const QString fontDescription; // a copy of font would share its engine
    std::mutex queue;              // guards the deques' shape and the two below
    std::condition_variable moreToLayOut;
    size_t nextToLayOut = 0; // the first paragraph no thread has taken
    bool adding = true;      // false once the lines are being taken
    size_t roundStart = 0;   // the first paragraph added since the last take
    std::vector<std::thread> helpers;
};

} // namespace search
