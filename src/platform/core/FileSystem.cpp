/*
 * Gives the program Windows-like file handling on a POSIX system: names are found without regard
 * to case, and failures carry Windows error numbers. Paths first go through resolveCase, which
 * maps them to the spelling on disk, and then to the system calls. Erasing, renaming and changing
 * the read-only state throw EInOutError, whereas creating folders and copying return false and
 * leave a code for GetLastError. Scans work on a sorted snapshot kept in the TSearchRec. Copies
 * are written to a locked temporary file beside the target and renamed over it, and leftovers of
 * interrupted writes are removed once per folder and run.
 */
#include "platform/core/FileSystem.h"

#include "platform/core/Errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// lstat: an entry of that name exists (also a dangling link).
bool entryExists(const QString& path) {
    struct stat st;
    return ::lstat(nativePath(path).constData(), &st) == 0;
}

// stat of the path as written; false for an invalid path.
bool statPath(const QString& path, struct stat& st) {
    if (path.isEmpty() || isInvalidPath(path))
        return false;
    return ::stat(nativePath(path).constData(), &st) == 0;
}

// Looks at the owner's write bit alone, which stands for the read-only attribute here. It is not a
// test of whether this process may write.
bool ownerWriteClear(const struct stat& st) {
    return (st.st_mode & S_IWUSR) == 0;
}

// The entry of folder whose name equals name without regard to case; of
// several, the smallest in byte order. Empty when nothing matches.
QString matchInFolder(const QString& folder, const QString& name) {
    DIR* dir = ::opendir(nativePath(folder).constData());
    if (!dir)
        return {};
    // The folder is read to its end because readdir has no fixed order; taking the smallest name
    // gives the same result each time when "Book.kul" and "book.kul" both exist.
    QByteArray best;
    while (const dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if (std::strcmp(raw, ".") == 0 || std::strcmp(raw, "..") == 0)
            continue;
        if (QString::compare(QFile::decodeName(raw), name, Qt::CaseInsensitive) != 0)
            continue;
        if (best.isEmpty() || std::strcmp(raw, best.constData()) < 0)
            best = raw;
    }
    ::closedir(dir);
    return best.isEmpty() ? QString() : QFile::decodeName(best);
}

// The path's folder part with its trailing "/" and the name after it.
void splitLast(const QString& path, QString& folder, QString& name) {
    // Without a slash the index is -1, so folder becomes empty and name the whole path. "a/b.kul"
    // gives "a/" and "b.kul".
    const qsizetype slash = path.lastIndexOf(u'/');
    folder = path.left(slash + 1);
    name = path.mid(slash + 1);
}

// Resolves the folder only and leaves the last name as written, so that a rename can give a file a
// new spelling.
QString resolvedTarget(const QString& path) {
    QString folder, name;
    splitLast(path, folder, name);
    return (folder.isEmpty() ? QString() : resolveCase(folder)) + name;
}

[[noreturn]] void fail(int code) {
    throw EInOutError(code);
}

bool lessForScan(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    if (c != 0)
        return c < 0;
    // Names that differ only in case are ordered by their bytes, which keeps the order of a scan
    // repeatable.
    return QFile::encodeName(a) < QFile::encodeName(b);
}

// "*" and "?" wildcards without regard to case. Iterative, with one
// backtrack point: the last "*" seen.
bool wildcardMatch(const QString& name, const QString& pattern) {
    qsizetype n = 0, p = 0;
    qsizetype starP = -1, starN = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, since a "*" occurring in the name
        // would otherwise use it up as an ordinary character.
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            // Lets the last star swallow one more character and tries again behind it. With "abcb"
            // and "a*b" the first "b" matches too early; the star then takes "b" and "c", and the
            // last "b" ends the match.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest; any other remaining pattern character means the name
    // was too short.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// Fills rec with the next pending entry that still exists and fits the
// scan's attributes. False when none is left.
bool takeNext(TSearchRec& rec) {
    while (!rec.pending.isEmpty()) {
        const QString name = rec.pending.takeFirst();
        struct stat st;
        const QByteArray path = nativePath(rec.folder + name);
        // The second call describes the link itself when its target is missing, so a dangling link
        // is still listed.
        if (::stat(path.constData(), &st) != 0 && ::lstat(path.constData(), &st) != 0)
            continue; // deleted since the scan started
        const bool folder = S_ISDIR(st.st_mode);
        // Folders are the only entries the requested attributes filter out; read-only and hidden
        // files are returned whether asked for or not.
        if (folder && !(rec.includeAttr & faDirectory))
            continue;
        int attr = folder ? faDirectory : faArchive;
        if (ownerWriteClear(st))
            attr |= faReadOnly;
        if (name.startsWith(u'.') && name != u"." && name != u"..")
            attr |= faHidden;
        rec.Name = name;
        rec.Size = folder ? 0 : qint64(st.st_size);
        rec.Attr = attr;
        rec.Time = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                                  st.st_mtim.tv_nsec / 1000000);
        return true;
    }
    return false;
}

} // namespace

// Returns the path in the spelling found on disk. With "/data/book.kul" present, "/Data/BOOK.kul"
// becomes "/data" after the second component and then "/data/book.kul". An exact match wins at
// once, and a trailing slash is kept because the last, empty component is appended like the
// others.
QString resolveCase(const QString& path) {
    if (path.isEmpty() || isInvalidPath(path) || entryExists(path))
        return path;
    const QStringList parts = path.split(u'/');
    QString out; // the components resolved so far
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString prefix = i == 0 ? QString() : out + u'/';
        const QString candidate = prefix + part;
        if (part.isEmpty() || part == u"." || part == u".." || entryExists(candidate)) {
            out = candidate;
            continue;
        }
        // The folder to search: "." for the first component of a relative path, and "/" when only
        // the leading empty component has been resolved.
        const QString parent =
            i == 0 ? QStringLiteral(".") : (out.isEmpty() ? QStringLiteral("/") : out);
        const QString match = matchInFolder(parent, part);
        if (match.isEmpty()) // nothing deeper can exist: the rest stays as written
            return prefix + parts.mid(i).join(u'/');
        out = prefix + match;
    }
    return out;
}

bool isPlainFileName(const QString& name) {
    // Refuses every name starting with two dots, so "..x" too, while a hidden name such as ".x"
    // passes. The backslash is refused although POSIX allows it in names.
    if (name.isEmpty() || name == u"." || name.startsWith(u".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QString pathInFolder(const QString& folder, const QString& name) {
    if (isPlainFileName(name))
        return folder + name;
    // The control character makes the path fail isInvalidPath. A name that could lead out of the
    // folder thus yields a path that FileExists reports as missing and EraseFile refuses with
    // InvalidName.
    return folder + QChar(0x01) + name;
}

bool isInvalidPath(const QString& path) {
    return std::any_of(path.begin(), path.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

bool FileExists(const QString& path) {
    struct stat st;
    // stat follows links, so a link to a regular file counts as a file and a dangling one does
    // not.
    return statPath(resolveCase(path), st) && S_ISREG(st.st_mode);
}

bool isSpecialFile(const QString& path) {
    struct stat st;
    // True for what exists but is neither file nor folder, such as a pipe, a socket or a device.
    return statPath(resolveCase(path), st) && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const QString& path) {
    struct stat st;
    return statPath(resolveCase(path), st) && S_ISDIR(st.st_mode);
}

// Compares device and inode instead of names, so links and differently spelled paths to one file
// are recognised.
bool isSameFile(const QString& a, const QString& b) {
    struct stat first, second;
    return statPath(resolveCase(a), first) && statPath(resolveCase(b), second) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool FileIsReadOnly(const QString& path) {
    struct stat st;
    return statPath(resolveCase(path), st) && ownerWriteClear(st);
}

void SetFileReadOnly(const QString& path, bool readOnly) {
    if (isInvalidPath(path))
        fail(io::InvalidName);
    const QString resolved = resolveCase(path);
    struct stat st;
    if (resolved.isEmpty() || !statPath(resolved, st))
        fail(resolved.isEmpty() ? io::FileNotFound : ioCodeForErrno(errno));
    // Changes the owner's bit only: 0664 becomes 0464 and back. The mask below drops the file type
    // bits that st_mode also carries.
    const mode_t mode = readOnly ? (st.st_mode & ~mode_t(S_IWUSR)) : (st.st_mode | S_IWUSR);
    if (::chmod(nativePath(resolved).constData(), mode & 07777) != 0)
        fail(ioCodeForErrno(errno));
}

void EraseFile(const QString& path) {
    if (isInvalidPath(path))
        fail(io::InvalidName);
    const QString resolved = resolveCase(path);
    const QByteArray native = nativePath(resolved);
    struct stat st;
    // lstat is used so that a link is erased itself, also when its target is gone.
    if (resolved.isEmpty() || ::lstat(native.constData(), &st) != 0)
        fail(io::FileNotFound);
    // unlink asks for rights on the folder and not on the file, so a read-only file would vanish
    // without this test.
    if (S_ISDIR(st.st_mode) || ownerWriteClear(st))
        fail(io::AccessDenied);
    if (::unlink(native.constData()) != 0)
        fail(ioCodeForErrno(errno));
}

void RenameFile(const QString& from, const QString& to) {
    if (isInvalidPath(from) || isInvalidPath(to))
        fail(io::InvalidName);
    const QString source = resolveCase(from);
    const QByteArray nativeSource = nativePath(source);
    struct stat fromSt;
    if (source.isEmpty() || ::lstat(nativeSource.constData(), &fromSt) != 0)
        fail(io::FileNotFound);
    if (ownerWriteClear(fromSt))
        fail(io::AccessDenied);

    struct stat toSt;
    const QString existing = resolveCase(to);
    // rename replaces an existing target without asking, so a taken name has to be found
    // beforehand, in whatever case it is spelled.
    if (::lstat(nativePath(existing).constData(), &toSt) == 0) {
        // Lets a pure change of case through: for "Book.kul" to "BOOK.kul" the existing entry is
        // the source itself. The names are compared as well because two hard links share an inode,
        // and rename does nothing between them.
        const bool sameFile = toSt.st_dev == fromSt.st_dev && toSt.st_ino == fromSt.st_ino &&
                              QString::compare(existing, source, Qt::CaseInsensitive) == 0;
        if (!sameFile)
            fail(io::AlreadyExists);
    }
    // The folders resolved, the new name as given (a change of case is kept).
    const QString target = resolvedTarget(to);
    if (::rename(nativeSource.constData(), nativePath(target).constData()) != 0)
        fail(ioCodeForErrno(errno));
}

int ioCodeForErrno(int err) {
    switch (err) {
    case ENOENT:
        return io::FileNotFound;
    case ENOTDIR:
        return io::PathNotFound;
    case EMFILE:
    case ENFILE:
        return io::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return io::AccessDenied;
    case ENOSPC:
    case EDQUOT:
        return 112; // disk full
    case EEXIST:
        return io::AlreadyExists;
    case ENAMETOOLONG:
        return 206; // file name too long
    // Other numbers pass through unchanged, whereas winErrorForErrno turns them into GenFailure.
    default:
        return err;
    }
}

// Starts a scan and delivers its first entry; 0 means that rec is filled. The matching names are
// collected and sorted here, so files created later do not show up, and takeNext skips those
// deleted meanwhile.
int FindFirst(const QString& pathPattern, int attr, TSearchRec& rec) {
    // Empties a reused record first, so that after an early error return FindNext finds nothing
    // left from the previous scan.
    FindClose(rec);
    QString folder, pattern;
    splitLast(pathPattern, folder, pattern);
    if (isInvalidPath(folder))
        return io::PathNotFound;
    const QString resolved = folder.isEmpty() ? QString() : resolveCase(folder);
    const QString listed = resolved.isEmpty() ? QStringLiteral(".") : resolved;
    if (!DirectoryExists(listed))
        return io::PathNotFound;

    QStringList names = QDir(listed).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The listing above leaves out both dot entries; they are added for scans that include folders
    // and still have to match the pattern.
    if (attr & faDirectory)
        names << QStringLiteral(".") << QStringLiteral("..");
    QStringList matching;
    for (const QString& name : names) {
        if (matchesPattern(name, pattern))
            matching << name;
    }
    std::sort(matching.begin(), matching.end(), lessForScan);

    // Keeps the trailing slash, or stays empty for the current folder, because takeNext puts the
    // name directly behind it.
    rec.folder = resolved;
    rec.pending = matching;
    rec.includeAttr = attr;
    return takeNext(rec) ? 0 : io::FileNotFound;
}

int FindNext(TSearchRec& rec) {
    return takeNext(rec) ? 0 : NoMoreFiles;
}

// A scan holds no system handle, only its list of names, so ending it early needs nothing but
// clearing the record.
void FindClose(TSearchRec& rec) {
    rec.pending.clear();
    rec.folder.clear();
    rec.includeAttr = 0;
}

// The pattern must end in "XXXXXX"; mkostemp writes the name it chose into the same buffer. The
// caller owns the descriptor and has to keep it open while writing, as the lock ends with it.
// Returns -1 with errno set on failure.
int makeTemporary(QByteArray& pattern) {
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    // The lock tells a tidying pass of this or another run that the file is
    // being written; it ends with the descriptor, also when the run is killed.
    if (fd >= 0)
        ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

namespace {
bool isTemporaryName(const QString& name) {
    // Has to fit the patterns handed to makeTemporary, such as the one in CopyFileW: a file with
    // another prefix would not be tidied up.
    static const QRegularExpression temporary(QStringLiteral("^\\.~(kv|kulmet-)[A-Za-z0-9]{6}$"));
    return temporary.match(name).hasMatch();
}

// Removes the temporary file at path unless a write holds it.
void removeUnlessHeld(const QByteArray& path) {
    // O_NONBLOCK keeps the open from waiting on a pipe of that name, and O_NOFOLLOW refuses a
    // link.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    // A lock that cannot be had at once means a write is still going on, and the file stays.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.constData());
    ::close(fd);
}

// Whether the folder was tidied before in this run; notes it when not.
bool tidiedBefore(const QString& folder) {
    static std::mutex guard;
    static std::set<QString> tidied;
    const std::lock_guard<std::mutex> lock(guard);
    // insert reports false for a folder already in the set. cleanPath makes "/a" and "/a/" the
    // same entry.
    return !tidied.insert(QDir::cleanPath(folder)).second;
}
} // namespace

void removeLeftoverTemporaries(const QString& folder) {
    // tidiedBefore comes last because asking it also notes the folder; an empty or invalid path is
    // not noted.
    if (folder.isEmpty() || isInvalidPath(folder) || tidiedBefore(folder))
        return;
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (isTemporaryName(name))
            removeUnlessHeld(nativePath(base + name));
}

// "*.*" fits every name, also one without a dot. For other patterns a trailing ".*" is optional:
// "Kulmet.*" also fits "Kulmet", as the second attempt runs with "Kulmet" alone.
bool matchesPattern(const QString& name, const QString& pattern) {
    if (pattern == u"*" || pattern == u"*.*")
        return true;
    if (wildcardMatch(name, pattern))
        return true;
    // As on Windows, a trailing ".*" also matches a name without extension.
    return pattern.endsWith(u".*") && wildcardMatch(name, pattern.chopped(2));
}

} // namespace platform

// ---------------------------------------------------------------------------
// Folders and copies, with Windows error codes

namespace platform {

namespace {

// Windows error codes of the calls below.
namespace win {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int GenFailure = 31;
constexpr int SharingViolation = 32;
constexpr int FileExists = 80;
constexpr int DiskFull = 112;
constexpr int InvalidName = 123;
constexpr int AlreadyExists = 183;
constexpr int FilenameTooLong = 206;
} // namespace win

// Each thread has its own value. Success does not reset it, so it means something only right after
// a call that returned false.
thread_local int lastError = 0;

// Returns false so that a caller can note the code and leave in one statement.
bool failWith(int code) {
    lastError = code;
    return false;
}

int winErrorForErrno(int err) {
    switch (err) {
    case ENOENT:
        return win::FileNotFound;
    case ENOTDIR:
        return win::PathNotFound;
    case EMFILE:
    case ENFILE:
        return win::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return win::AccessDenied;
    case EBUSY:
    case ETXTBSY:
        return win::SharingViolation;
    case EEXIST:
        return win::AlreadyExists;
    case ENOSPC:
    case EDQUOT:
        return win::DiskFull;
    case ENAMETOOLONG:
        return win::FilenameTooLong;
    default:
        return win::GenFailure;
    }
}

bool failWithErrno(int err) {
    return failWith(winErrorForErrno(err));
}

// An absolute path without a control character; a relative path and one
// from a Windows options file ("C:\Kulmet") are not creatable here.
bool creatablePath(const QString& path) {
    if (isInvalidPath(path))
        return failWith(win::InvalidName);
    if (!path.startsWith(u'/'))
        return failWith(win::PathNotFound);
    return true;
}

QString withoutTrailingSlashes(QString path) {
    // The size test keeps the root "/" from becoming empty.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool isFolder(const QString& path) {
    struct stat st;
    return ::stat(nativePath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Closes a descriptor and removes the temporary file unless released.
class TempFile {
public:
    // Takes over the descriptor and the file of that name, so every early return in CopyFileW
    // closes the one and removes the other.
    TempFile(QByteArray path, int fd) : path(std::move(path)), fd(fd) {}
    ~TempFile() {
        if (fd >= 0)
            ::close(fd);
        if (!path.isEmpty())
            ::unlink(path.constData());
    }
    // A copy would close the same descriptor and remove the same file a second time.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    int descriptor() const { return fd; }
    const QByteArray& name() const { return path; }
    // Closes the descriptor; false (errno set) when the close failed.
    bool close() {
        const int result = ::close(fd);
        // Forgotten also when the close failed: the number may soon belong to another file, which
        // the destructor must not close.
        fd = -1;
        return result == 0;
    }
    void release() { path.clear(); }

private:
    QByteArray path;
    int fd;
};

bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        // write may take fewer bytes than offered. If 40000 of 65536 are taken, the next round
        // starts behind them with 25536 left.
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies the bytes of source into the open descriptor out; false with
// errno set on a failure.
bool copyBytes(int source, int out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!writeAll(out, buffer, got))
            return false;
    }
}

// Makes a rename in the folder last through a power failure. Errors are ignored, since the renamed
// file is already in place by then.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// Creates every missing folder along an absolute path and succeeds when the whole path is there
// already. Folders made before a failure stay.
bool ForceDirectories(const QString& path) {
    if (path.isEmpty())
        return failWith(win::PathNotFound);
    if (!creatablePath(path))
        return false;
    const QString resolved = withoutTrailingSlashes(resolveCase(path));
    if (isFolder(resolved))
        return true;
    const QStringList parts = resolved.split(u'/', Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += u'/' + part;
        if (isFolder(current))
            continue;
        // A failed mkdir does not matter if the folder exists by now, as another process may have
        // created it in between.
        if (::mkdir(nativePath(current).constData(), 0777) != 0 && !isFolder(current))
            return failWithErrno(errno);
    }
    return true;
}

bool CreateDir(const QString& path) {
    if (path.isEmpty())
        return failWith(win::PathNotFound);
    if (!creatablePath(path))
        return false;
    const QString resolved = withoutTrailingSlashes(resolveCase(path));
    // Unlike ForceDirectories this fails for an existing folder, with AlreadyExists. A missing
    // parent is reported as ENOENT by mkdir and is turned into ENOTDIR here, so that it yields
    // PathNotFound instead of FileNotFound.
    if (::mkdir(nativePath(resolved).constData(), 0777) != 0)
        return failWithErrno(errno == ENOENT ? ENOTDIR : errno);
    return true;
}

namespace {
int copiesLeft = -1; // the test seam's copies before they fail; -1: off
} // namespace

namespace copy_test {
void failCopiesAfter(int count) {
    // With 2, the next two calls of CopyFileW run normally and count down to 0; from then on each
    // call fails as if the disk were full, until a negative count switches this off.
    copiesLeft = count < 0 ? -1 : count;
}
} // namespace copy_test

// Checks source and target first, then writes the copy under a temporary name and renames it. An
// existing target therefore keeps its old content until the new one is complete, and a failure on
// the way leaves it untouched.
bool CopyFileW(const QString& from, const QString& to, bool failIfExists) {
    if (copiesLeft == 0)
        return failWith(win::DiskFull);
    if (copiesLeft > 0)
        --copiesLeft;
    if (from.isEmpty() || to.isEmpty() || isInvalidPath(from) || isInvalidPath(to))
        return failWith(from.isEmpty() || to.isEmpty() ? win::PathNotFound : win::InvalidName);
    const QString source = resolveCase(from);
    const QString target = resolveCase(to);
    const QByteArray nativeSource = nativePath(source);
    const QByteArray nativeTarget = nativePath(target);

    struct stat sourceSt;
    if (::stat(nativeSource.constData(), &sourceSt) != 0)
        return failWith(errno == ENOENT || errno == ENOTDIR ? win::FileNotFound
                                                            : winErrorForErrno(errno));
    if (!S_ISREG(sourceSt.st_mode)) // a folder, or a pipe that would never end
        return failWith(win::AccessDenied);

    QString folder, name;
    splitLast(target, folder, name);
    // A target ending in a slash names a folder and no file.
    if (name.isEmpty())
        return failWith(win::PathNotFound);
    const QString targetFolder = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (!isFolder(targetFolder))
        return failWith(win::PathNotFound);

    struct stat targetSt;
    if (::stat(nativeTarget.constData(), &targetSt) == 0) {
        // Tested before failIfExists, so copying a file onto itself gives SharingViolation in both
        // modes, also through a link.
        if (targetSt.st_dev == sourceSt.st_dev && targetSt.st_ino == sourceSt.st_ino)
            return failWith(win::SharingViolation);
        if (failIfExists)
            return failWith(win::FileExists);
        // The rename at the end would replace a read-only file, since it needs rights on the
        // folder only.
        if (S_ISDIR(targetSt.st_mode) || ownerWriteClear(targetSt))
            return failWith(win::AccessDenied);
    } else if (::lstat(nativeTarget.constData(), &targetSt) == 0 && failIfExists) {
        return failWith(win::FileExists); // a dangling link
    }

    const int in = ::open(nativeSource.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failWithErrno(errno);
    // Closes the source on each of the returns below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closeSource{in};

    removeLeftoverTemporaries(targetFolder);
    // Placed in the target's own folder because rename does not work across file systems. An empty
    // folder part gives a name in the current folder.
    QByteArray pattern = nativePath(folder) + ".~kulmet-XXXXXX";
    const int out = makeTemporary(pattern);
    if (out < 0)
        return failWithErrno(errno);
    TempFile temp(pattern, out);

    // The copy keeps the source's permission bits and modification time.
    const struct timespec times[2] = {sourceSt.st_atim, sourceSt.st_mtim};
    // The times are set after the bytes, as writing would change them again. fsync comes before
    // the rename, so that after a crash the target name does not stand for half-written data, and
    // close is checked because some file systems report write errors only there.
    if (!copyBytes(in, out) || ::fchmod(out, sourceSt.st_mode & 07777) != 0 ||
        ::futimens(out, times) != 0 || ::fsync(out) != 0 || !temp.close())
        return failWithErrno(errno);
    if (::rename(temp.name().constData(), nativeTarget.constData()) != 0)
        return failWithErrno(errno);
    // The temporary name no longer exists after the rename, so the destructor must not try to
    // remove it.
    temp.release();
    syncFolder(nativePath(targetFolder));
    return true;
}

int GetLastError() {
    return lastError;
}

QString HomeFolder() {
    QString home = QDir::homePath();
    // The result ends in a slash, so a file name can be appended directly.
    if (!home.endsWith(u'/'))
        home += u'/';
    return home;
}

// Identifies the state of a file for a later comparison; nothing is returned when stat fails.
// Device and inode are included because size and time are not enough: CopyFileW keeps the source's
// time, but the file it puts in place has another inode than the one it replaces. The path is
// taken as spelled, without resolveCase.
std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
}

} // namespace platform
