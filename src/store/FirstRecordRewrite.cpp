#include "store/FirstRecordRewrite.h"

#include "platform/core/FileSystem.h"

#include <QFileInfo>

namespace store {

namespace {
// Runs body on file; a failure abandons the file and travels on.
template <class Body> void onFile(platform::RecordFile& file, Body&& body) {
    try {
        body();
    } catch (...) {
        file.Abandon();
        throw;
    }
}
} // namespace

QByteArray wholeFile(const QString& path) {
    const qint64 length = QFileInfo(platform::resolveCase(path)).size();
    if (length <= 0)
        return {};
    QByteArray content(length, 0);
    platform::RecordFile file(static_cast<int>(length));
    file.Assign(path);
    onFile(file, [&] {
        file.Reset(); // refuses a read-only file, as every open does
        file.ReadBytes(reinterpret_cast<uint8_t*>(content.data()));
        file.Close();
    });
    return content;
}

void rewriteWholeFile(const QString& path, const QByteArray& content) {
    platform::RecordFile file(static_cast<int>(content.size()));
    file.Assign(path);
    onFile(file, [&] {
        file.Rewrite();
        file.WriteBytes(reinterpret_cast<const uint8_t*>(content.constData()));
        file.Close();
    });
}

} // namespace store
