#pragma once
// A temporary program folder with helpers to lay down and inspect raw bytes.

#include "QtPrinters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>

namespace testing_support {

class TestFolder {
public:
    TestFolder() { dir.setAutoRemove(true); }
    // The folder with a trailing "/".
    QString path() const { return dir.path() + u'/'; }
    QString file(const QString& name) const { return path() + name; }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(file(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
    bool exists(const QString& name) const { return QFileInfo::exists(file(name)); }
    qint64 size(const QString& name) const { return QFileInfo(file(name)).size(); }
    QStringList entries() const {
        QStringList names =
            QDir(dir.path())
                .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        names.sort(Qt::CaseSensitive);
        return names;
    }
    void setReadOnly(const QString& name) const {
        QFile::setPermissions(file(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }

private:
    QTemporaryDir dir;
};

// Raw field encodings, written by hand so fixtures do not depend on the
// store's own writer.
inline QByteArray int32Bytes(int32_t v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char(uint32_t(v) >> (8 * i));
    return b;
}
inline QByteArray doubleBytes(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    QByteArray b(8, 0);
    for (int i = 0; i < 8; ++i)
        b[i] = char(bits >> (8 * i));
    return b;
}
// A short text field: length byte and the (already Windows-1252) bytes.
inline QByteArray shortBytes(const QByteArray& ansi) {
    return char(ansi.size()) + ansi;
}

inline void put(QByteArray& record, int offset, const QByteArray& bytes) {
    record.replace(offset, bytes.size(), bytes);
}

} // namespace testing_support
