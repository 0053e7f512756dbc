#pragma once
// Replacing the record of a one-record file (the version, the colours) as a
// whole: the new file is written beside the old one and replaces it only when
// complete, so a failed or interrupted write leaves the old record.

#include "store/FileGuard.h"

#include <QByteArray>

namespace store {

// The content of the existing file at path, read as one record; empty for an
// empty file.
QByteArray wholeFile(const QString& path);
// The file at path := content, through a rewrite.
void rewriteWholeFile(const QString& path, const QByteArray& content);

// Record 1 of the existing file at path := rec; the bytes after it are kept.
template <class Rec> void rewriteFirstRecord(const QString& path, const Rec& rec) {
    QByteArray content = wholeFile(path);
    QByteArray record(Rec::Size, 0);
    rec.save(reinterpret_cast<uint8_t*>(record.data()));
    rewriteWholeFile(path, record + content.mid(Rec::Size));
}

} // namespace store
