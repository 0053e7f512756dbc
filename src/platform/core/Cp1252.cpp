#include "platform/core/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

// Code points of the bytes 0x80..0x9F, the only range where Windows-1252
// differs from Latin-1. The undefined bytes keep their own value.
constexpr char16_t highRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr std::array<char16_t, 256> makeTable() {
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = (i >= 0x80 && i < 0xA0) ? highRange[i - 0x80] : char16_t(i);
    return table;
}

constexpr std::array<char16_t, 256> toUnicode = makeTable();

struct Reverse {
    char16_t ch;
    unsigned char byte;
};

// The characters of 0x80..0x9F ordered by code point, for a binary search.
constexpr std::array<Reverse, 32> makeReverse() {
    std::array<Reverse, 32> rev{};
    for (int i = 0; i < 32; ++i)
        rev[i] = {highRange[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(rev.begin(), rev.end(), [](Reverse a, Reverse b) { return a.ch < b.ch; });
    return rev;
}

constexpr std::array<Reverse, 32> fromUnicode = makeReverse();

bool isHighSurrogate(char16_t ch) {
    return ch >= 0xD800 && ch < 0xDC00;
}
bool isLowSurrogate(char16_t ch) {
    return ch >= 0xDC00 && ch < 0xE000;
}

} // namespace

char16_t ansiToUnicode(unsigned char byte) {
    return toUnicode[byte];
}

unsigned char unicodeToAnsi(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<unsigned char>(ch);
    const auto it = std::lower_bound(fromUnicode.begin(), fromUnicode.end(), ch,
                                     [](Reverse r, char16_t c) { return r.ch < c; });
    if (it != fromUnicode.end() && it->ch == ch)
        return it->byte;
    return '?';
}

QByteArray toAnsi(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A character outside the BMP is one character of the text: one '?'.
        if (isHighSurrogate(p[i]) && i + 1 < n && isLowSurrogate(p[i + 1])) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(static_cast<char>(unicodeToAnsi(p[i])));
    }
    return out;
}

QString fromAnsi(const char* bytes, qsizetype count) {
    QString out(count, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < count; ++i)
        dst[i] = toUnicode[static_cast<unsigned char>(bytes[i])];
    return out;
}

} // namespace platform
