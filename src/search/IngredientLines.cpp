#include "search/IngredientLines.h"

#include "platform/core/Cp1252.h"

#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <thread>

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

LineBreaker::LineBreaker(const QFont& font, int width) : font(font), width(width) {}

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
            storedParagraphs.push_back(platform::fromAnsi(bytes, length));
        }
        storedOrder.push_back(*found);
    });
}

QStringList LineBreaker::takeStoredLines() {
    const size_t from = storedLines.size(), count = storedParagraphs.size() - from;
    storedLines.resize(storedParagraphs.size());
    // Laying out thousands of paragraphs is the cost of a large book's
    // list, so they are shared out among a few threads, each with a font of
    // its own (a font's engine belongs to the thread that loaded it). Below
    // a few hundred a thread costs more than it saves.
    constexpr size_t perHelper = 400, maxHelpers = 5;
    const size_t helpers = std::min(count / perHelper, maxHelpers);
    const size_t share = (count + helpers) / (helpers + 1);
    const auto layOutShare = [this, from, count, share](size_t h, const QFont& in) {
        for (size_t i = from + h * share; i < from + std::min(count, (h + 1) * share); ++i)
            storedLines[i] = layOut(storedParagraphs[i], in, width);
    };
    const QString description = font.toString(); // a copy would share the engine
    std::vector<std::thread> threads;
    for (size_t h = 1; h <= helpers; ++h)
        threads.emplace_back([h, &layOutShare, &description] {
            QFont own;
            own.fromString(description);
            layOutShare(h, own);
        });
    layOutShare(0, font);
    for (std::thread& thread : threads)
        thread.join();

    QStringList lines;
    for (const int paragraph : storedOrder)
        lines << storedLines[size_t(paragraph)];
    storedOrder.clear();
    return lines;
}

} // namespace search
