#pragma once
// Windows file semantics on a Linux file system, in one place:
// - a name in a folder is found without regard to letter case;
// - a file whose owner write bit is clear is read-only, also for root;
// - "exists" means a regular file; renaming refuses an existing target;
// - a name handed over by the user or read from a file becomes a path only
//   through pathInFolder, which refuses names that would leave the folder.
// Every path that names a data file goes through resolveCase before use.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The path as it is spelled on disk: every component that does not exist as
// written is matched against its folder's entries without regard to case.
// Components that match nothing stay as written (so a new file keeps the
// spelling the program gave it).
QString resolveCase(const QString& path);

// True when name is a single plain file name: no "/", "\", no control
// character, not "." or ".." and not starting with "..".
bool isPlainFileName(const QString& name);

// folder + name for a plain name. Any other name yields a path that every
// operation of this layer treats as an invalid file name: it does not exist,
// and opening, creating, erasing or renaming it fails with I/O error 123.
QString pathInFolder(const QString& folder, const QString& name);

// A path carrying a control character (the mark pathInFolder leaves).
bool isInvalidPath(const QString& path);

bool FileExists(const QString& path);      // a regular file
bool DirectoryExists(const QString& path); // a folder
bool isSpecialFile(const QString& path);   // a pipe, device or socket
bool FileIsReadOnly(const QString& path);  // owner write bit clear
// Both paths name one existing file (also through links).
bool isSameFile(const QString& a, const QString& b);
// Sets or clears the read-only state (the owner write bit).
void SetFileReadOnly(const QString& path, bool readOnly);

// Erase and rename a closed file; failures raise EInOutError.
void EraseFile(const QString& path);
void RenameFile(const QString& from, const QString& to);

// The I/O error code for an errno value.
int ioCodeForErrno(int err);

// Temporary files: a rewrite or copy writes into a hidden file of the target
// folder (".~kv" or ".~kulmet-" and six letters or digits) that replaces the
// target once complete. makeTemporary creates one (pattern ends in XXXXXX)
// and holds it as in use until its descriptor is closed; -1 on failure, with
// errno set.
int makeTemporary(QByteArray& pattern);
// Removes the temporary files that a write or copy killed midway left in the
// folder: only the names above, only files no running write holds. Once per
// folder and process: the first open or copy there calls it.
void removeLeftoverTemporaries(const QString& folder);

// Directory scans, as FindFirst/FindNext/FindClose: the folder's entries that
// match the pattern (without regard to case; "*" and "?" wildcards, "*.*"
// matches every name) are taken as a sorted snapshot when the scan starts,
// so entries created during the scan are not visited.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faNormal = 0x80;
constexpr int faAnyFile = 511;

constexpr int NoMoreFiles = 18;

struct TSearchRec {
    QString Name;
    qint64 Size = 0;
    int Attr = 0;
    QDateTime Time;

    // the snapshot of the running scan
    QString folder;
    QStringList pending;
    int includeAttr = 0;
};

// 0 when an entry was found, else an error code (2 nothing matches, 3 the
// folder is missing, 18 no further entry).
int FindFirst(const QString& pathPattern, int attr, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);

bool matchesPattern(const QString& name, const QString& pattern);

} // namespace platform

namespace platform {

// Folders. A path that is relative, or starts with a drive letter ("C:\..."
// from a Windows options file), is not creatable here: both return false.
bool ForceDirectories(const QString& path); // every missing folder of the path
bool CreateDir(const QString& path);        // one level

// Copies a file, replacing an existing target: the copy goes to a temporary
// file in the target folder, which is renamed over the target when complete.
// false on failure (the target is untouched), with GetLastError() telling
// why in the Windows error codes (2 missing, 3 path missing, 5 access
// refused, 32 the same file, 112 disk full).
bool CopyFileW(const QString& from, const QString& to, bool failIfExists = false);
int GetLastError();
namespace copy_test {
// The next count copies succeed, then every copy fails as on a full disk,
// until reset with -1.
void failCopiesAfter(int count);
} // namespace copy_test

// The user's home folder with a trailing "/".
QString HomeFolder();

// What tells that a file changed since it was last seen: the same file, its
// length and the time of its last change. None for a missing file.
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = 0, seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> fileStamp(const QString& path);

} // namespace platform
