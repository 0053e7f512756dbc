/*
 * Quotes text, sets lists in braces and shows byte arrays as size and hex; the list printer uses
 * the QString stream operator for its items.
 */
#pragma once
// Lets GoogleTest print Qt texts in assertions and messages.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& text) {
    return os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << text;
}
// The hex stops after 64 bytes, while the size in front counts them all.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << "QByteArray(" << bytes.size() << ") " << bytes.left(64).toHex().toStdString();
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (int i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << list[i];
    *os << '}';
}
