#pragma once
// Widths of the short single-line texts a table holds, summed from the widths
// of their characters instead of shaping each text: exact, as a text is
// summed only when it is made of the code page's printable characters and
// each adjacent pair of them measures as its two characters apart (no
// kerning, no ligature between them). Any other text is left to be measured
// whole.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

namespace platform {

class TextWidthTable {
public:
    explicit TextWidthTable(const QFont& font);
    // QFontMetrics(font).horizontalAdvance(text), or -1 when the text must
    // be measured whole.
    int width(QStringView text);

private:
    static constexpr qint64 NotSummable = -1;
    qint64 advance(char16_t ch);             // in 1/64 pixels, or NotSummable
    bool additive(char16_t a, char16_t b);   // the pair measures as a and b apart
    qint64 measured(QStringView text) const; // in 1/64 pixels

    QFontMetricsF metrics;
    QHash<char16_t, qint64> advances;
    QHash<quint32, bool> pairs;
};

} // namespace platform
