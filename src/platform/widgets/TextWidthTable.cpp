#include "platform/widgets/TextWidthTable.h"

#include "platform/core/Cp1252.h"

#include <cmath>

namespace platform {

namespace {
// A character the code page prints: no control character, no soft hyphen
// (which shaping hides), none that the code page lacks.
bool printable(char16_t ch) {
    const bool control = ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch <= 0x9F);
    return !control && ch != 0xAD && ansiToUnicode(unicodeToAnsi(ch)) == ch;
}
} // namespace

TextWidthTable::TextWidthTable(const QFont& font) : metrics(font) {}

qint64 TextWidthTable::measured(QStringView text) const {
    // Widths are whole 64ths of a pixel.
    return std::llround(metrics.horizontalAdvance(text.toString()) * 64);
}

qint64 TextWidthTable::advance(char16_t ch) {
    const auto found = advances.constFind(ch);
    if (found != advances.cend())
        return *found;
    const QChar c(ch);
    const qint64 width = printable(ch) ? measured(QStringView(&c, 1)) : NotSummable;
    advances.insert(ch, width);
    return width;
}

bool TextWidthTable::additive(char16_t a, char16_t b) {
    const quint32 key = (quint32(a) << 16) | b;
    const auto found = pairs.constFind(key);
    if (found != pairs.cend())
        return *found;
    const QChar pair[] = {QChar(a), QChar(b)};
    const bool apart = measured(QStringView(pair, 2)) == advance(a) + advance(b);
    pairs.insert(key, apart);
    return apart;
}

int TextWidthTable::width(QStringView text) {
    qint64 sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qint64 w = advance(text[i].unicode());
        if (w == NotSummable || (i > 0 && !additive(text[i - 1].unicode(), text[i].unicode())))
            return -1;
        sum += w;
    }
    // Rounded as QFontMetrics rounds the width it sums.
    return int((sum + 32) >> 6);
}

} // namespace platform
