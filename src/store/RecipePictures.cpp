#include "store/RecipePictures.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "store/Store.h"

#include <QFile>
#include <QFileInfo>

namespace store {

using namespace platform;

namespace {

constexpr int PictureNameLength = RecipePicture::Name::Capacity;
// How many numbered names a save tries before it gives up.
constexpr int MaxPictureNameAttempts = 10000;
// The Windows code of a file that exists already.
constexpr int FileExistsCode = 80;

// A name cut to the field keeps its extension: the stem gives way first.
QString cutKeepingExtension(const QString& name, int length) {
    if (name.size() <= length)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype extension = dot > 0 ? name.size() - dot : 0;
    if (extension == 0 || extension >= length)
        return name.left(length);
    return name.left(length - extension) + name.mid(dot);
}

// The attempt-th free name tried for a taken one: "Suppe_2.jpg", "Suppe_3.jpg"...
QString numberedName(const QString& name, int attempt) {
    const QString suffix = u'_' + QString::number(attempt);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString stem = dot > 0 ? name.left(dot) : name;
    const qsizetype room = PictureNameLength - suffix.size() - extension.size();
    if (room < 1)
        return name.left(PictureNameLength - suffix.size()) + suffix;
    return stem.left(room) + suffix + extension;
}

bool sameBytes(const QString& a, const QString& b) {
    QFile first(resolveCase(a)), second(resolveCase(b));
    if (first.size() != second.size())
        return false;
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    return first.readAll() == second.readAll();
}

// The error box a picture file that cannot be written shows.
[[noreturn]] void failPictureCreation(const QString& path, int code) {
    throw Exception(QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                        .arg(path, EOSError::textFor(code)));
}

} // namespace

void RecipePicture::forget() {
    origin = Origin::None;
    addedFile.clear();
}

QString RecipePicture::added(const QString& file) {
    origin = Origin::Added;
    addedFile = file;
    return storableName(file);
}

void RecipePicture::fromBook() {
    origin = Origin::Book;
    addedFile.clear();
}

QString RecipePicture::save(Name& name) const {
    if (origin != Origin::Added)
        return {};
    const QString folder = state().lpf + "Bilder/";
    // The user cannot create the folder from the program: a missing one is
    // made here; when that fails, the copy below reports it.
    ForceDirectories(folder);
    const QString wanted = name;
    for (int attempt = 1; attempt <= MaxPictureNameAttempts; ++attempt) {
        const QString candidate = attempt == 1 ? wanted : numberedName(wanted, attempt);
        const QString target = pathInFolder(folder, candidate);
        if (FileExists(target)) {
            // The same picture under this name already: the recipes share it.
            if (sameBytes(addedFile, target)) {
                name = candidate;
                return {};
            }
            continue;
        }
        if (!CopyFileW(addedFile, target))
            failPictureCreation(target, GetLastError());
        name = candidate;
        return resolveCase(target);
    }
    failPictureCreation(pathInFolder(folder, wanted), FileExistsCode);
}

QString RecipePicture::storableName(const QString& path) {
    QString name = QFileInfo(path).fileName();
    for (QChar& ch : name) {
        const char16_t code = ch.unicode();
        const bool lacking = unicodeToAnsi(code) == '?' && code != u'?';
        if (lacking || code < 0x20 || code == 0x7F || code == u'\\' || code == u'/')
            ch = u'_';
    }
    // A name starting with ".." would not name a file inside Bilder/.
    while (name.startsWith(QLatin1String("..")))
        name[0] = u'_';
    return cutKeepingExtension(name, PictureNameLength);
}

} // namespace store
