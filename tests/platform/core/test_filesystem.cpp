/*
 * Checks the file layer against real files in a temporary folder made anew for each test. Paths
 * are written in one case and files created in another, so a result holds only if the name found
 * on disk is used. Failures are read in two ways: erasing, renaming and setting the read-only flag
 * raise EInOutError, whose code ioErrorOf extracts, while copying and creating folders return
 * false and leave a code for GetLastError. Scans keep their state in a TSearchRec that passes from
 * FindFirst through FindNext to FindClose. After a refusal the tests usually also look at the
 * folder to see that nothing changed.
 */
#include "TestFolder.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testing_support::TestFolder;

namespace {

// The I/O code body raised, 0 when it returned normally.
template <class Body> int ioErrorOf(Body&& body) {
    // Only EInOutError is turned into a code; another exception type escapes and fails the test by
    // itself. A body that should have been refused but went through shows up as 0.
    try {
        body();
    } catch (const EInOutError& error) {
        return error.ErrorCode;
    }
    return 0;
}

// Asks the system directly, so the path must have the spelling on disk. The mask drops the file
// type bits: a regular file's 0100640 becomes 0640. Because the struct starts zeroed, a path that
// cannot be examined gives 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// All names of a scan, in the order visited.
QStringList scan(const QString& pathPattern, int attr) {
    QStringList names;
    TSearchRec rec;
    // FindFirst already delivers the first match, so the name is taken before FindNext runs. Any
    // nonzero result ends the loop, which means an error and a scan without matches both give an
    // empty list here.
    for (int rc = FindFirst(pathPattern, attr, rec); rc == 0; rc = FindNext(rec))
        names << rec.Name;
    FindClose(rec);
    return names;
}

// ------------------------------------------------------------ resolveCase

TEST(ResolveCase, FindsEachComponentWithoutRegardToCase) {
    TestFolder t;
    t.write("X.KUL", "x");
    QDir(t.path()).mkpath("Sub/Deep");
    t.write("Sub/Deep/Data.kul", "d");

    // Each component is looked up in the real folder found for the one before it. For
    // "sub/deep/data.KUL" that is Sub, then Deep inside it, then Data.kul. A last component that
    // matches nothing keeps its spelling, as a name about to be created must, and a trailing slash
    // survives.
    const struct {
        const char* written;
        const char* expected;
    } cases[] = {
        {"X.KUL", "X.KUL"},
        {"x.kul", "X.KUL"},
        {"x.Kul", "X.KUL"},
        {"new.kul", "new.kul"},
        {"sub/deep/data.KUL", "Sub/Deep/Data.kul"},
        {"SUB/DEEP", "Sub/Deep"},
        {"sub/deep/", "Sub/Deep/"},
        {"sub/new.kul", "Sub/new.kul"},
        // a folder that matches nothing: everything after it stays as written
        {"nosuch/x.kul", "nosuch/x.kul"},
        {"sub/nosuch/data.kul", "Sub/nosuch/data.kul"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveCase(t.file(c.written)), t.file(c.expected)) << c.written;
}

TEST(ResolveCase, PrefersTheSmallestNameInByteOrderAmongSeveralMatches) {
    TestFolder t;
    t.write("a.TXT", "2");
    t.write("A.txt", "1");
    t.write("a.txt", "3");
    EXPECT_EQ(resolveCase(t.file("A.TXT")), t.file("A.txt"));
    // a spelling that exists is kept
    EXPECT_EQ(resolveCase(t.file("a.TXT")), t.file("a.TXT"));
}

TEST(ResolveCase, ResolvesRelativePaths) {
    TestFolder t;
    QDir(t.path()).mkpath("Rel");
    t.write("Rel/File.Kul", "r");
    // The current folder belongs to the whole process. Both results are therefore collected first
    // and the old folder is restored before anything is compared, so that a mismatch cannot leave
    // later tests in a deleted folder.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(t.path()));
    const QString resolved = resolveCase("rel/file.kul");
    const QString top = resolveCase("REL");
    QDir::setCurrent(saved);
    EXPECT_EQ(resolved, "Rel/File.Kul");
    EXPECT_EQ(top, "Rel");
}

// ---------------------------------------------------------------- names

TEST(FileNames, PlainNames) {
    // The backslash is refused although Linux allows it in names, and so are control characters,
    // including 0x7F. Two leading dots are enough for a refusal ("..x"), while dots further inside
    // ("a..b") or a single leading one (".kul") are accepted. Letters outside ASCII are fine.
    const struct {
        QString name;
        bool plain;
    } cases[] = {
        {"x.kul", true},
        {".kul", true},
        {"a..b", true},
        {QString::fromUtf8("Käse.kul"), true},
        {"", false},
        {".", false},
        {"..", false},
        {"..x", false},
        {"a/b", false},
        {"/a", false},
        {"a\\b", false},
        {QString("a") + QChar(0x01) + "b", false},
        {QString("tab\t"), false},
        {QString("del") + QChar(0x7F), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name.toStdString();
}

// A bad name does not raise here. The result is a path that isInvalidPath recognises, so callers
// can pass it on and the refusal comes from the operation that uses it.
TEST(FileNames, PathInFolderJoinsPlainNames) {
    EXPECT_EQ(pathInFolder("/data/", "x.kul"), "/data/x.kul");
    EXPECT_FALSE(isInvalidPath(pathInFolder("/data/", "x.kul")));
    EXPECT_TRUE(isInvalidPath(pathInFolder("/data/", "../x.kul")));
    EXPECT_TRUE(isInvalidPath(pathInFolder("/data/", "")));
}

// Names that would leave the folder: nothing of this layer reaches the file
// the name points to.
TEST(FileNames, AnInvalidNameNeverReachesAFile) {
    TestFolder t;
    QDir(t.path()).mkpath("sub");
    t.write("x.kul", "outside");
    t.write("sub/in.kul", "inside");
    // The folder is the inner one, so "../x.kul" would lead to a file that really exists. Without
    // that file a false from FileExists would prove nothing.
    const QString folder = t.file("sub/");
    for (const QString name : {"../x.kul", "..", "a/../../x.kul", "in.kul\\", ""}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = pathInFolder(folder, name);
        EXPECT_TRUE(isInvalidPath(path));
        EXPECT_FALSE(FileExists(path));
        EXPECT_FALSE(DirectoryExists(path));
        // The three queries answer false for an invalid path, whereas the operations that change
        // something raise InvalidName.
        EXPECT_FALSE(FileIsReadOnly(path));
        EXPECT_EQ(ioErrorOf([&] { EraseFile(path); }), io::InvalidName);
        // The invalid path is tried as source and then as target, because each end of a rename has
        // to be checked on its own. If either went through, moved.kul would appear or one of the
        // two contents would be missing below.
        EXPECT_EQ(ioErrorOf([&] { RenameFile(path, t.file("moved.kul")); }), io::InvalidName);
        EXPECT_EQ(ioErrorOf([&] { RenameFile(t.file("x.kul"), path); }), io::InvalidName);
        EXPECT_EQ(ioErrorOf([&] { SetFileReadOnly(path, true); }), io::InvalidName);
    }
    EXPECT_EQ(t.read("x.kul"), "outside");
    EXPECT_EQ(t.read("sub/in.kul"), "inside");
    EXPECT_FALSE(t.exists("moved.kul"));
}

// ------------------------------------------------------- existence, flags

TEST(FileState, FileAndDirectoryExistence) {
    TestFolder t;
    t.write("X.KUL", "x");
    QDir(t.path()).mkpath("Folder");
    EXPECT_TRUE(FileExists(t.file("x.kul")));
    EXPECT_TRUE(FileExists(t.file("X.kul")));
    // The two queries exclude each other: a folder is not a file, and a file is not a directory,
    // even when the name matches.
    EXPECT_FALSE(FileExists(t.file("Folder")));
    EXPECT_FALSE(FileExists(t.file("y.kul")));
    EXPECT_TRUE(DirectoryExists(t.file("folder")));
    EXPECT_FALSE(DirectoryExists(t.file("x.kul")));
    EXPECT_FALSE(DirectoryExists(t.file("nosuch")));
    EXPECT_FALSE(FileExists(""));
}

TEST(FileState, ReadOnlyIsTheOwnerWriteBit) {
    TestFolder t;
    t.write("R.kul", "r");
    ::chmod(QFile::encodeName(t.file("R.kul")).constData(), 0664);
    EXPECT_FALSE(FileIsReadOnly(t.file("r.kul")));

    SetFileReadOnly(t.file("r.kul"), true);
    EXPECT_TRUE(FileIsReadOnly(t.file("R.kul")));
    // Only the owner's write bit 0200 goes: 0664 becomes 0464, so the group may still write and
    // the file counts as read-only all the same. Clearing the flag puts exactly that bit back.
    EXPECT_EQ(modeOf(t.file("R.kul")), mode_t(0464)); // other bits untouched

    SetFileReadOnly(t.file("r.KUL"), false);
    EXPECT_FALSE(FileIsReadOnly(t.file("R.kul")));
    EXPECT_EQ(modeOf(t.file("R.kul")), mode_t(0664));

    // Asking about a missing file is harmless and gives false; trying to change its flag raises.
    EXPECT_FALSE(FileIsReadOnly(t.file("missing.kul")));
    EXPECT_EQ(ioErrorOf([&] { SetFileReadOnly(t.file("missing.kul"), true); }), io::FileNotFound);
}

// ---------------------------------------------------------- erase, rename

TEST(EraseFile, ErasesWithoutRegardToCase) {
    TestFolder t;
    t.write("X.KUL", "x");
    t.write("keep.kul", "k");
    EraseFile(t.file("x.kul"));
    EXPECT_FALSE(t.exists("X.KUL"));
    EXPECT_TRUE(t.exists("keep.kul"));
}

TEST(EraseFile, Refusals) {
    TestFolder t;
    t.write("ro.kul", "r");
    t.setReadOnly("ro.kul"); // as root, too: only the owner write bit counts
    QDir(t.path()).mkpath("dir.kul");

    EXPECT_EQ(ioErrorOf([&] { EraseFile(t.file("missing.kul")); }), io::FileNotFound);
    // A missing folder on the way is reported as FileNotFound too, not as a missing path.
    // FindFirst makes that distinction, see its result codes.
    EXPECT_EQ(ioErrorOf([&] { EraseFile(t.file("nosuch/x.kul")); }), io::FileNotFound);
    EXPECT_EQ(ioErrorOf([&] { EraseFile(t.file("dir.kul")); }), io::AccessDenied);
    EXPECT_EQ(ioErrorOf([&] { EraseFile(t.file("RO.kul")); }), io::AccessDenied);
    EXPECT_TRUE(t.exists("ro.kul"));
    EXPECT_TRUE(t.exists("dir.kul"));
}

TEST(RenameFile, MovesTheFile) {
    TestFolder t;
    t.write("Old.kul", "content");
    QDir(t.path()).mkpath("Target");
    // The folder part of the target is resolved to the existing Target, while the new file name is
    // used as written.
    RenameFile(t.file("old.kul"), t.file("target/New.kul"));
    EXPECT_FALSE(t.exists("Old.kul"));
    EXPECT_EQ(t.read("Target/New.kul"), "content");
}

// Looked up without regard to case, the target x.kul is the source itself. That match must not
// count as an existing target, or a file's spelling could never be changed.
TEST(RenameFile, AChangeOfCaseOnlyIsAllowed) {
    TestFolder t;
    t.write("X.KUL", "content");
    RenameFile(t.file("X.KUL"), t.file("x.kul"));
    EXPECT_EQ(t.entries(), QStringList{"x.kul"});
    EXPECT_EQ(t.read("x.kul"), "content");
}

TEST(RenameFile, Refusals) {
    TestFolder t;
    t.write("a.kul", "a");
    t.write("B.KUL", "b");
    t.write("ro.kul", "r");
    t.setReadOnly("ro.kul");
    QDir(t.path()).mkpath("Dir");

    // All rows work on the same folder, so each refusal must leave it unchanged for the rows after
    // it. An existing folder blocks the target name just as a file does, and a target in a missing
    // folder gives FileNotFound.
    const struct {
        const char* from;
        const char* to;
        int code;
    } cases[] = {
        {"missing.kul", "new.kul", io::FileNotFound},  {"a.kul", "B.KUL", io::AlreadyExists},
        {"a.kul", "b.kul", io::AlreadyExists}, // the target in another case
        {"a.kul", "dir", io::AlreadyExists},           {"ro.kul", "new.kul", io::AccessDenied},
        {"a.kul", "nosuch/new.kul", io::FileNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ioErrorOf([&] { RenameFile(t.file(c.from), t.file(c.to)); }), c.code)
            << c.from << " -> " << c.to;
    EXPECT_EQ(t.read("a.kul"), "a");
    EXPECT_EQ(t.read("B.KUL"), "b");
    EXPECT_TRUE(t.exists("ro.kul"));
    EXPECT_FALSE(t.exists("new.kul"));
}

TEST(IoCodes, ForErrno) {
    // Several errno values share one code: EACCES, EPERM, EROFS and EISDIR all become 5. The last
    // two rows, ENOTEMPTY and EIO, have no translation and come back as they are.
    const struct {
        int err;
        int code;
    } cases[] = {
        {ENOENT, 2},   {ENOTDIR, 3},  {EMFILE, 4},         {ENFILE, 4},
        {EACCES, 5},   {EPERM, 5},    {EROFS, 5},          {EISDIR, 5},
        {ENOSPC, 112}, {EEXIST, 183}, {ENAMETOOLONG, 206}, {ENOTEMPTY, ENOTEMPTY},
        {EIO, EIO},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ioCodeForErrno(c.err), c.code) << "errno " << c.err;
}

// ------------------------------------------------------------------ scans

TEST(MatchesPattern, WindowsWildcards) {
    // "*.*" also matches names without a dot, as on Windows. In "abcbc" against "a*bc" the star
    // must not settle for the first "bc": it has to take that one in so that the second reaches
    // the end of the name. A '?' stands for exactly one character, so it matches neither an empty
    // name nor a missing first letter.
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"x.KUL", "*.Kul", true},   {"x.kul", "*.kul", true},
        {"x.kulx", "*.kul", false}, {"x.kul.bak", "*.kul", false},
        {"noext", "*.*", true},     {".hidden", "*.*", true},
        {"anything", "*", true},    {"ab.kul", "?b.KUL", true},
        {"b.kul", "?b.kul", false}, {"abc", "a*c", true},
        {"abcbc", "a*bc", true},    {"abcbd", "a*bc", false},
        {"a", "a*", true},          {"Rezept1.kul", "rezept?.*", true},
        {"", "?", false},           {"x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(FindFirst, MatchesWithoutCaseAndSkipsFoldersUnlessAsked) {
    TestFolder t;
    t.write("x.KUL", "12345");
    t.write("other.txt", "o");
    QDir(t.path()).mkpath("y.kul");

    // The folder y.kul fits the pattern as well, so only the missing faDirectory bit keeps it out
    // of the first result.
    EXPECT_EQ(scan(t.file("*.Kul"), faAnyFile & ~faDirectory), QStringList{"x.KUL"});
    EXPECT_EQ(scan(t.file("*.Kul"), faAnyFile), (QStringList{"x.KUL", "y.kul"}));
}

TEST(FindFirst, FillsTheRecord) {
    TestFolder t;
    t.write("data.kul", "12345");
    t.write("ro.kul", "");
    t.setReadOnly("ro.kul");
    t.write(".hidden.kul", "h");
    QDir(t.path()).mkpath("Dir.kul");
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1700000000);
    {
        // The time can only be set through an open file. ReadWrite does not truncate, so the five
        // bytes checked below survive, and the block closes the file before the scan starts.
        QFile f(t.file("data.kul"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    TSearchRec rec;
    ASSERT_EQ(FindFirst(t.file("*.kul"), faAnyFile, rec), 0);
    struct Seen {
        QString name;
        int attr;
        qint64 size;
    };
    std::vector<Seen> seen;
    QDateTime dataTime;
    // FindFirst has already filled the record with the first match, so it is stored before
    // FindNext overwrites it.
    do {
        seen.push_back({rec.Name, rec.Attr, rec.Size});
        if (rec.Name == "data.kul")
            dataTime = rec.Time;
    } while (FindNext(rec) == 0);
    // The loop ended on a nonzero result; asking once more after the end must still give
    // NoMoreFiles.
    EXPECT_EQ(FindNext(rec), NoMoreFiles);
    FindClose(rec);

    // Must stop the test on a mismatch, because the elements are indexed below. The leading dot
    // alone makes .hidden.kul hidden.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].name, ".hidden.kul");
    EXPECT_EQ(seen[0].attr, faArchive | faHidden);
    EXPECT_EQ(seen[1].name, "data.kul");
    EXPECT_EQ(seen[1].attr, faArchive);
    EXPECT_EQ(seen[1].size, 5);
    EXPECT_EQ(seen[2].name, "Dir.kul");
    // Only the two masked bits are compared: a folder has faDirectory and lacks faArchive. Other
    // attributes it may carry are left open.
    EXPECT_EQ(seen[2].attr & (faDirectory | faArchive), faDirectory);
    EXPECT_EQ(seen[3].name, "ro.kul");
    EXPECT_EQ(seen[3].attr, faArchive | faReadOnly);
    EXPECT_EQ(dataTime, stamp);
}

TEST(FindFirst, SortsWithoutRegardToCase) {
    TestFolder t;
    for (const char* name : {"b.kul", "C.kul", "A.kul", "a2.kul"})
        t.write(name, "");
    // Plain byte order would put C.kul ahead of a2.kul. Ignoring case, A.kul still precedes a2.kul
    // because '.' (0x2E) is smaller than '2' (0x32).
    EXPECT_EQ(scan(t.file("*.*"), faArchive), (QStringList{"A.kul", "a2.kul", "b.kul", "C.kul"}));
}

TEST(FindFirst, DotEntriesOnlyWithFoldersRequested) {
    TestFolder t;
    t.write("f", "");
    EXPECT_EQ(scan(t.file("*"), faAnyFile), (QStringList{".", "..", "f"}));
    EXPECT_EQ(scan(t.file("*"), faArchive), QStringList{"f"});
    // The dot entries go through the pattern like other names: "?" accepts "." but not "..", which
    // has two characters.
    EXPECT_EQ(scan(t.file("?"), faAnyFile), (QStringList{".", "f"}));
}

TEST(FindFirst, TheFolderIsResolvedWithoutRegardToCase) {
    TestFolder t;
    QDir(t.path()).mkpath("Books");
    t.write("Books/One.kul", "");
    // Only the folder part is resolved; the record holds the bare name, without the folder in
    // front.
    EXPECT_EQ(scan(t.file("books/*.KUL"), faAnyFile), QStringList{"One.kul"});
}

TEST(FindFirst, ResultCodes) {
    TestFolder t;
    t.write("a.txt", "");
    TSearchRec rec;
    // FileNotFound means that the folder was readable but nothing in it matched. PathNotFound
    // means there was no folder to scan, be it missing, a file in its place or an invalid path.
    EXPECT_EQ(FindFirst(t.file("*.kul"), faAnyFile, rec), io::FileNotFound);
    EXPECT_EQ(FindFirst(t.file("nosuch/*.kul"), faAnyFile, rec), io::PathNotFound);
    EXPECT_EQ(FindFirst(t.file("a.txt/*"), faAnyFile, rec), io::PathNotFound);
    EXPECT_EQ(FindFirst(pathInFolder(t.path(), "../x") + "/*", faAnyFile, rec), io::PathNotFound);
    // A pattern without wildcards works as a lookup of one file and returns its name as spelled on
    // disk.
    ASSERT_EQ(FindFirst(t.file("A.TXT"), faAnyFile, rec), 0);
    EXPECT_EQ(rec.Name, "a.txt");
    EXPECT_EQ(FindNext(rec), NoMoreFiles);
    FindClose(rec);
}

TEST(FindFirst, TheScanIsASnapshot) {
    TestFolder t;
    for (const char* name : {"a.kul", "b.kul", "c.kul"})
        t.write(name, "");
    TSearchRec rec;
    ASSERT_EQ(FindFirst(t.file("*.kul"), faAnyFile, rec), 0);
    EXPECT_EQ(rec.Name, "a.kul");
    // The list of names is fixed by FindFirst, so the two files added now stay out wherever they
    // would sort. The deleted b.kul is not reported either, which leaves only c.kul.
    t.write("aa.kul", ""); // would sort before b.kul
    t.write("d.kul", "");
    QFile::remove(t.file("b.kul"));
    QStringList rest;
    while (FindNext(rec) == 0)
        rest << rec.Name;
    FindClose(rec);
    EXPECT_EQ(rest, QStringList{"c.kul"});
}

TEST(FindFirst, ANewScanForgetsTheOldOne) {
    TestFolder t;
    t.write("a.kul", "");
    t.write("b.kul", "");
    t.write("c.txt", "");
    TSearchRec rec;
    ASSERT_EQ(FindFirst(t.file("*.kul"), faAnyFile, rec), 0);
    // Started without a FindClose in between. The b.kul still pending from the first scan must be
    // dropped, or the FindNext below would return it after c.txt.
    ASSERT_EQ(FindFirst(t.file("*.txt"), faAnyFile, rec), 0);
    EXPECT_EQ(rec.Name, "c.txt");
    EXPECT_EQ(FindNext(rec), NoMoreFiles);
    ASSERT_EQ(FindFirst(t.file("*.kul"), faAnyFile, rec), 0);
    // Closed while b.kul is still to come, so NoMoreFiles afterwards shows that closing discards
    // the rest.
    FindClose(rec);
    EXPECT_EQ(FindNext(rec), NoMoreFiles);
}

// ------------------------------------------------------ folders and copies

TEST(ForceDirectories, CreatesEveryMissingFolder) {
    TestFolder t;
    QDir(t.path()).mkpath("Kulmet");
    EXPECT_TRUE(ForceDirectories(t.file("kulmet/Backup/2024/")));
    // the existing folder is used in its own spelling
    EXPECT_TRUE(DirectoryExists(t.file("Kulmet/Backup/2024")));
    EXPECT_EQ(t.entries(), QStringList{"Kulmet"});
    EXPECT_TRUE(ForceDirectories(t.file("KULMET/backup"))); // exists already
    EXPECT_TRUE(ForceDirectories("/"));
}

TEST(ForceDirectories, Refusals) {
    TestFolder t;
    t.write("file", "f");
    // Paths with a drive letter are refused in both slash styles. To Linux they would be ordinary
    // relative names and would create odd folders in the current directory, which the checks after
    // the loop look for. Other relative paths are refused too.
    const QString refused[] = {
        "C:\\Kulmet_Backup",
        "A:\\Backup\\Kulmet",
        "C:/Kulmet_Backup",
        "Kulmet_Backup/Sub",
        "",
        pathInFolder(t.path(), "../outside"),
        t.file("file/sub"), // a file in the way
    };
    for (const QString& path : refused) {
        EXPECT_FALSE(ForceDirectories(path)) << path.toStdString();
        EXPECT_FALSE(CreateDir(path)) << path.toStdString();
        EXPECT_NE(GetLastError(), 0) << path.toStdString();
    }
    EXPECT_FALSE(QDir("C:\\Kulmet_Backup").exists());
    EXPECT_FALSE(QDir("Kulmet_Backup").exists());
    EXPECT_EQ(t.entries(), QStringList{"file"});
}

TEST(CreateDir, CreatesOneLevelOnly) {
    TestFolder t;
    EXPECT_TRUE(CreateDir(t.file("Neu")));
    EXPECT_TRUE(DirectoryExists(t.file("Neu")));
    EXPECT_FALSE(CreateDir(t.file("neu"))); // exists, in another case
    // The parent folder a is missing, and CreateDir does not make it; that is left to
    // ForceDirectories.
    EXPECT_FALSE(CreateDir(t.file("a/b")));
    EXPECT_FALSE(DirectoryExists(t.file("a")));
    EXPECT_EQ(t.entries(), QStringList{"Neu"});
}

TEST(CopyFileW, CopiesAndReplacesTheTargetFoundWithoutRegardToCase) {
    TestFolder t;
    t.write("Quelle.kul", QByteArray(200000, 'q')); // more than one buffer
    ::chmod(QFile::encodeName(t.file("Quelle.kul")).constData(), 0640);
    QDir(t.path()).mkpath("Ziel");
    t.write("Ziel/Datei.KUL", "old");

    ASSERT_TRUE(CopyFileW(t.file("quelle.kul"), t.file("ziel/datei.kul")));
    EXPECT_EQ(t.read("Ziel/Datei.KUL"), QByteArray(200000, 'q'));
    // Lists hidden entries as well, so that a leftover whose name starts with a dot would show up.
    EXPECT_EQ(
        QDir(t.file("Ziel")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"Datei.KUL"}); // no second spelling, no temporary file left
    EXPECT_EQ(modeOf(t.file("Ziel/Datei.KUL")), mode_t(0640));
    EXPECT_EQ(QFileInfo(t.file("Ziel/Datei.KUL")).lastModified(),
              QFileInfo(t.file("Quelle.kul")).lastModified());
    EXPECT_EQ(t.read("Quelle.kul").size(), 200000);

    // a new target keeps the spelling given; a read-only source gives a read-only copy
    SetFileReadOnly(t.file("Quelle.kul"), true);
    // With the third argument set, the copy still succeeds because the target does not exist yet.
    ASSERT_TRUE(CopyFileW(t.file("Quelle.kul"), t.file("ziel/Neu.kul"), true));
    EXPECT_EQ(t.read("Ziel/Neu.kul").size(), 200000);
    EXPECT_TRUE(FileIsReadOnly(t.file("Ziel/Neu.kul")));
}

// Opening a pipe for reading normally blocks until somebody opens it for writing, so a copy that
// treated it as a file could hang. The refusal must come from the kind of file, before any data is
// read.
TEST(CopyFileW, APipeIsRefusedAtOnce) {
    TestFolder t;
    const QString pipe = t.file("Leitung.kul");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    EXPECT_TRUE(isSpecialFile(pipe));
    EXPECT_FALSE(isSpecialFile(t.path())); // a folder
    t.write("datei.kul", "x");
    EXPECT_FALSE(isSpecialFile(t.file("datei.kul")));
    // A writer ends a wait, should the copy open the pipe.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    EXPECT_FALSE(CopyFileW(pipe, t.file("kopie.kul")));
    ::close(writer);
    EXPECT_EQ(GetLastError(), 5); // access denied
    EXPECT_FALSE(QFileInfo::exists(t.file("kopie.kul")));
}

TEST(CopyFileW, RefusalsLeaveTheTargetUntouched) {
    TestFolder t;
    t.write("a.kul", "a");
    t.write("B.KUL", "b");
    t.write("ro.kul", "r");
    t.setReadOnly("ro.kul"); // as root, too
    QDir(t.path()).mkpath("Dir");

    // The order of the checks is visible in the codes. Copying a file onto itself gives 32 even
    // when failIfExists is set, so that test comes before the one for an existing target (80). A
    // missing source folder counts as file not found (2), a missing target folder as path not
    // found (3).
    const struct {
        const char* from;
        const char* to;
        bool failIfExists;
        int code;
    } cases[] = {
        {"missing.kul", "new.kul", false, 2},
        {"nosuch/a.kul", "new.kul", false, 2},
        {"a.kul", "a.kul", false, 32},
        {"a.kul", "A.KUL", false, 32}, // the same file through another case
        {"A.kul", "a.KUL", true, 32},
        {"a.kul", "nosuch/new.kul", false, 3},
        {"a.kul", "b.kul", true, 80},
        {"a.kul", "ro.kul", false, 5},
        {"a.kul", "dir", false, 5},
        {"dir", "new.kul", false, 5},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CopyFileW(t.file(c.from), t.file(c.to), c.failIfExists))
            << c.from << " -> " << c.to;
        EXPECT_EQ(GetLastError(), c.code) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(t.read("a.kul"), "a");
    EXPECT_EQ(t.read("B.KUL"), "b");
    EXPECT_EQ(t.read("ro.kul"), "r");
    EXPECT_TRUE(FileIsReadOnly(t.file("ro.kul")));
    EXPECT_EQ(t.entries(), (QStringList{"B.KUL", "Dir", "a.kul", "ro.kul"}));

    // an invalid name reaches no file
    EXPECT_FALSE(CopyFileW(t.file("a.kul"), pathInFolder(t.path(), "../x.kul")));
    EXPECT_EQ(GetLastError(), 123);
}

TEST(CopyFileW, AFailedReadLeavesTheTargetAndNoTemporaryFile) {
    // Reading the start of a process's memory file fails with an I/O error.
    const QString unreadable = "/proc/self/mem";
    if (!QFileInfo(unreadable).isFile())
        GTEST_SKIP() << "no " << unreadable.toStdString();
    TestFolder t;
    t.write("b.kul", "b");
    // The target exists beforehand, so a copy that wrote straight into it would show as lost
    // content.
    EXPECT_FALSE(CopyFileW(unreadable, t.file("b.kul")));
    EXPECT_NE(GetLastError(), 0);
    EXPECT_EQ(t.read("b.kul"), "b");
    EXPECT_EQ(t.entries(), QStringList{"b.kul"});
}

TEST(CopyFileW, ALaterSuccessKeepsTheLastError) {
    TestFolder t;
    t.write("a.kul", "a");
    EXPECT_FALSE(CopyFileW(t.file("missing.kul"), t.file("b.kul")));
    EXPECT_TRUE(CopyFileW(t.file("a.kul"), t.file("b.kul")));
    // Success does not reset the code: 2 is still the error of the first call. Callers must
    // therefore look at the return value first and ask for the code only after a failure.
    EXPECT_EQ(GetLastError(), 2);
}

TEST(HomeFolder, EndsWithASlash) {
    // QDir::homePath() has no trailing slash of its own, so one is added and a file name can be
    // appended directly.
    EXPECT_EQ(HomeFolder(), QDir::homePath() + "/");
}

TEST(EOSError, MessageCarriesCodeAndSystemText) {
    // The message is a fixed line with the code, an empty line and then the text. For 5 it reads
    // "Systemfehler. Code: 5.", two line breaks and "Zugriff verweigert". A code without a text of
    // its own, such as 9999, falls back to the general one.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {2, "Das System kann die angegebene Datei nicht finden"},
        {3, "Das System kann den angegebenen Pfad nicht finden"},
        {5, "Zugriff verweigert"},
        {32, "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess "
             "verwendet wird"},
        {80, "Die Datei ist vorhanden"},
        {112, "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden"},
        {9999, "Unbekannter Fehler"},
    };
    for (const auto& c : cases) {
        const EOSError error(c.code);
        EXPECT_EQ(error.ErrorCode, c.code);
        EXPECT_EQ(error.Message, QStringLiteral("Systemfehler. Code: %1.\n\n").arg(c.code) +
                                     QString::fromUtf8(c.text));
    }
}

TEST(EOSError, RaiseLastOSErrorUsesTheLastFailure) {
    TestFolder t;
    t.write("a.kul", "a");
    ASSERT_FALSE(CopyFileW(t.file("a.kul"), t.file("nosuch/b.kul")));
    // FAIL records the failure and returns from the test, so the handler sees only what
    // RaiseLastOSError throws. The code 3 comes from the refused copy above, whose target folder
    // is missing.
    try {
        RaiseLastOSError();
        FAIL() << "no exception";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.ErrorCode, 3);
        EXPECT_TRUE(error.Message.startsWith("Systemfehler. Code: 3."));
    }
}

} // namespace
