#pragma once
// What the backup tests share: HOME redirected to a test folder, below which
// the default backup folder lies, and the reading back of what a backup wrote.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace backup_testing {

// HOME pointed at a test folder between redirect and restore.
class RedirectedHome {
public:
    void redirect(const QString& path) {
        saved = qgetenv("HOME");
        qputenv("HOME", path.toUtf8());
    }
    void restore() const { qputenv("HOME", saved); }

private:
    QByteArray saved;
};

// The files and folders in a folder, hidden ones too, by name regardless of case.
inline QStringList entriesOf(const QString& path) {
    return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                QDir::Name | QDir::IgnoreCase);
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace backup_testing
