#pragma once
// The Windows-1252 code page in which the data files hold single-byte text.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform {

// Unicode code point of a Windows-1252 byte. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the same code point,
// as the system's conversion does, so every byte survives a round trip.
char16_t ansiToUnicode(unsigned char byte);

// The Windows-1252 byte of a character; '?' when the code page lacks it.
unsigned char unicodeToAnsi(char16_t ch);

QByteArray toAnsi(QStringView text);
QString fromAnsi(const char* bytes, qsizetype count);
inline QString fromAnsi(const QByteArray& bytes) {
    return fromAnsi(bytes.constData(), bytes.size());
}

} // namespace platform
