#include "search/IngredientLines.h"

#include "platform/core/Cp1252.h"

#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <array>

namespace search {

namespace {
// Calls paragraph(start, length) for each paragraph of the n characters of
// text (see appendLines).
template <class Char, class Paragraph>
void forEachParagraph(const Char* text, qsizetype n, Paragraph&& paragraph) {
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n')
            ++end;
        paragraph(start, end - start);
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}
} // namespace

// Laying out thousands of paragraphs is the cost of a large book's list, so
// they are shared out among a few helper threads, each with a font of its own
// (a font's engine belongs to the thread that loaded it). The helpers start
// while the book is being walked, so their font loads, which run one after
// another, are done when the walk is. Below a few hundred paragraphs a thread
// costs more than it saves.
namespace {
constexpr size_t perHelper = 400, maxHelpers = 5;
// A helper takes paragraphs a batch at a time: waking it for each costs more
// than laying the paragraph out.
constexpr size_t batch = 16;
} // namespace

LineBreaker::LineBreaker(const QFont& font, int width)
    : font(font), width(width), fontDescription(font.toString()) {}

LineBreaker::~LineBreaker() {
    stopHelpers();
}

QStringList LineBreaker::layOut(const QString& paragraph, const QFont& font, int width) {
    QStringList lines;
    if (paragraph.isEmpty()) {
        lines << QString();
        return lines;
    }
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
    return lines;
}

// Books repeat ingredient lines from recipe to recipe: each distinct
// paragraph is laid out once.
void LineBreaker::appendLines(const QString& text, QStringList& lines) {
    forEachParagraph(text.constData(), text.size(), [&](qsizetype start, qsizetype length) {
        const QString paragraph = text.mid(start, length);
        auto found = known.constFind(paragraph);
        if (found == known.constEnd())
            found = known.insert(paragraph, layOut(paragraph, font, width));
        lines << *found;
    });
}

void LineBreaker::addStored(QByteArrayView ansi) {
    forEachParagraph(ansi.data(), ansi.size(), [&](qsizetype start, qsizetype length) {
        const char* bytes = ansi.data() + start;
        // Looked up without a copy; kept as a copy of its own.
        auto found = storedIndex.constFind(QByteArray::fromRawData(bytes, length));
        if (found == storedIndex.constEnd()) {
            found = storedIndex.insert(QByteArray(bytes, length), int(storedParagraphs.size()));
            QString paragraph = platform::fromAnsi(bytes, length);
            bool batchReady = false;
            {
                const std::lock_guard lock(queue);
                storedParagraphs.push_back(std::move(paragraph));
                storedLines.emplace_back();
                batchReady = storedParagraphs.size() - nextToLayOut >= batch;
            }
            if (batchReady)
                moreToLayOut.notify_one();
            startHelperIfDue();
        }
        storedOrder.push_back(*found);
    });
}

void LineBreaker::expectStored(int texts) {
    while (helpers.size() < std::min(size_t(std::max(texts, 0)) / perHelper, maxHelpers))
        startHelper();
}

void LineBreaker::startHelperIfDue() {
    if (helpers.size() < maxHelpers &&
        storedParagraphs.size() - roundStart >= perHelper * (helpers.size() + 1))
        startHelper();
}

void LineBreaker::startHelper() {
    helpers.emplace_back([this] {
        QFont own;
        own.fromString(fontDescription);
        layOutWaiting(own);
    });
}

// Lays out the paragraphs no thread has taken, a few at a time, waiting for
// more while texts are still being added.
void LineBreaker::layOutWaiting(const QFont& in) {
    std::array<std::pair<const QString*, QStringList*>, batch> work;
    std::unique_lock lock(queue);
    for (;;) {
        moreToLayOut.wait(
            lock, [this] { return storedParagraphs.size() - nextToLayOut >= batch || !adding; });
        const size_t first = nextToLayOut;
        const size_t last = std::min(first + batch, storedParagraphs.size());
        if (first == last)
            return;
        for (size_t i = first; i < last; ++i)
            work[i - first] = {&storedParagraphs[i], &storedLines[i]};
        nextToLayOut = last;
        lock.unlock();
        for (size_t i = 0; i < last - first; ++i)
            *work[i].second = layOut(*work[i].first, in, width);
        lock.lock();
    }
}

// Lets the helpers finish what is left and ends them.
void LineBreaker::stopHelpers() {
    {
        const std::lock_guard lock(queue);
        adding = false;
    }
    moreToLayOut.notify_all();
    for (std::thread& helper : helpers)
        helper.join();
    helpers.clear();
    const std::lock_guard lock(queue);
    adding = true;
}

QStringList LineBreaker::takeStoredLines() {
    {
        const std::lock_guard lock(queue);
        adding = false;
    }
    moreToLayOut.notify_all();
    layOutWaiting(font);
    stopHelpers();
    roundStart = storedParagraphs.size();

    QStringList lines;
    for (const int paragraph : storedOrder)
        lines << storedLines[size_t(paragraph)];
    storedOrder.clear();
    return lines;
}

} // namespace search
