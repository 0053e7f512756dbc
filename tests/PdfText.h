#pragma once
// The words of a printed PDF file and where they stand, read back with
// pdftotext -bbox (poppler-utils), in the pixels of a preview page: the
// 816 x 1056 page fills the printer's paint rectangle as far as one scale
// for both directions allows, centred in it.

#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTextDocumentFragment>
#include <algorithm>
#include <vector>

namespace testing_support {

struct PdfWord {
    int page; // counted from 0
    QString text;
    QRectF box; // page pixels
};

struct PdfText {
    std::vector<PdfWord> words;
    int pages = 0;

    // The words equal to text, in reading order.
    std::vector<PdfWord> all(const QString& text) const {
        std::vector<PdfWord> found;
        for (const PdfWord& word : words)
            if (word.text == text)
                found.push_back(word);
        return found;
    }
    // The first word equal to text; an empty word at page -1 when none.
    PdfWord first(const QString& text) const {
        const auto found = all(text);
        return found.empty() ? PdfWord{-1, QString(), QRectF()} : found.front();
    }
    std::vector<PdfWord> onPage(int page) const {
        std::vector<PdfWord> found;
        for (const PdfWord& word : words)
            if (word.page == page)
                found.push_back(word);
        return found;
    }
};

// paintRect: the printer's paint rectangle in points, which the preview
// fits each page into.
inline PdfText readPdfText(const QString& path, const QRectF& paintRect) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" )re"
                       R"re(yMax="([-\d.]+)">([^<]*)</word>)re"));
    const double scale = std::min(paintRect.width() / 816.0, paintRect.height() / 1056.0);
    const QPointF origin(paintRect.x() + (paintRect.width() - 816.0 * scale) / 2,
                         paintRect.y() + (paintRect.height() - 1056.0 * scale) / 2);
    PdfText text;
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++text.pages;
            continue;
        }
        const QPointF topLeft =
            (QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) - origin) / scale;
        const QPointF bottomRight =
            (QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) - origin) / scale;
        text.words.push_back({text.pages - 1,
                              QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(),
                              QRectF(topLeft, bottomRight)});
    }
    return text;
}

} // namespace testing_support
