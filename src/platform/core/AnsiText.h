#pragma once
// The two single-byte text forms of the data files and the little-endian
// field access used to place every field at its own offset in a record.

#include "platform/core/Cp1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

// string[N]: a length byte and up to N Windows-1252 characters. Assigning a
// longer text keeps its first N characters, as the stored field does.
template <int N> class ShortString {
    static_assert(N > 0 && N < 256);

public:
    static constexpr int Capacity = N;
    static constexpr int StoredSize = N + 1;

    ShortString() = default;
    ShortString(const QString& text) { assign(text); } // NOLINT: reads like the field assignment
    ShortString(const char* text) { assign(QString::fromUtf8(text)); }

    ShortString& operator=(const QString& text) {
        assign(text);
        return *this;
    }
    ShortString& operator=(const char* text) {
        assign(QString::fromUtf8(text));
        return *this;
    }
    template <int M> ShortString& operator=(const ShortString<M>& other) {
        assign(other.str());
        return *this;
    }

    QString str() const { return fromAnsi(chars.data(), length); }
    operator QString() const { return str(); } // NOLINT
    int size() const { return length; }
    bool isEmpty() const { return length == 0; }
    QByteArray bytes() const { return QByteArray(chars.data(), length); }
    QByteArrayView view() const { return {chars.data(), length}; }

    friend bool operator==(const ShortString& a, const ShortString& b) {
        return a.length == b.length && std::memcmp(a.chars.data(), b.chars.data(), a.length) == 0;
    }
    friend bool operator==(const ShortString& a, const QString& b) { return a.str() == b; }

    // A stored length above N reads as N: nothing reads past the field.
    static int storedLength(const uint8_t* field) { return field[0] > N ? N : field[0]; }
    // The characters of a stored field, as load takes them, without a copy.
    static QByteArrayView stored(const uint8_t* field) { return {field + 1, storedLength(field)}; }
    void load(const uint8_t* field) {
        length = storedLength(field);
        std::memcpy(chars.data(), field + 1, length);
    }
    void save(uint8_t* field) const {
        field[0] = static_cast<uint8_t>(length);
        std::memcpy(field + 1, chars.data(), length);
        std::memset(field + 1 + length, 0, N - length);
    }

private:
    void assign(const QString& text) {
        const QByteArray ansi = toAnsi(text);
        length = static_cast<int>(ansi.size() > N ? N : ansi.size());
        std::memcpy(chars.data(), ansi.constData(), length);
    }

    std::array<char, N> chars{};
    int length = 0;
};

// Whether a stored ShortString<N> field reads as a given text, decided on the
// field's bytes without decoding them: the code page maps bytes to characters
// one to one, so the field reads as the text exactly when its bytes are the
// text's encoded form. A text the field cannot hold (too long, or with a
// character outside the code page) matches no field.
template <int N> class StoredTextMatch {
public:
    explicit StoredTextMatch(const QString& text)
        : encoded(toAnsi(text)), holdable(encoded.size() <= N && fromAnsi(encoded) == text) {}

    bool operator()(const uint8_t* field) const {
        const int length = ShortString<N>::storedLength(field);
        return holdable && length == encoded.size() &&
               std::memcmp(field + 1, encoded.constData(), length) == 0;
    }

private:
    QByteArray encoded;
    bool holdable;
};

// array[0..N] of AnsiChar: up to N characters ended by a zero byte. A stored
// buffer without a zero byte reads as all N+1 bytes.
template <int N> class TextBuffer {
public:
    static constexpr int Capacity = N;
    static constexpr int StoredSize = N + 1;

    TextBuffer() = default;
    TextBuffer(const QString& text) { assign(text); } // NOLINT
    TextBuffer& operator=(const QString& text) {
        assign(text);
        return *this;
    }

    QString str() const { return fromAnsi(text); }
    operator QString() const { return str(); } // NOLINT
    int size() const { return static_cast<int>(text.size()); }
    bool isEmpty() const { return text.isEmpty(); }
    const QByteArray& bytes() const { return text; }
    friend bool operator==(const TextBuffer& a, const TextBuffer& b) { return a.text == b.text; }

    // The characters of a stored buffer, as load takes them, without a copy.
    static QByteArrayView stored(const uint8_t* field) {
        const void* zero = std::memchr(field, 0, StoredSize);
        return {field, zero ? static_cast<const uint8_t*>(zero) - field : StoredSize};
    }
    void load(const uint8_t* field) { text = stored(field).toByteArray(); }
    void save(uint8_t* field) const {
        std::memcpy(field, text.constData(), text.size());
        std::memset(field + text.size(), 0, StoredSize - text.size());
    }

private:
    void assign(const QString& value) {
        text = toAnsi(value);
        if (text.size() > N)
            text.truncate(N);
    }

    QByteArray text;
};

// Little-endian numbers at a byte offset.
inline int32_t getInt32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}
inline void putInt32(uint8_t* p, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline double getDouble(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline void putDouble(uint8_t* p, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i, bits >>= 8)
        p[i] = uint8_t(bits);
}

} // namespace platform
