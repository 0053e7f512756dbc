/*
 * Exercises the record file class on real files: a test puts raw bytes into its folder, binds an
 * object to a path with Assign, opens it with Reset or Rewrite, and then compares the bytes, names
 * and modes left on disk. Reset works in place on the existing file, while the records of a
 * Rewrite reach the final name only at Close, so many tests look at the folder both before and
 * after that call. Refusals arrive as EInOutError and are compared by their code. The simulated
 * write failure is static state shared by the whole process, so it has to be switched off between
 * tests. The closing test checks that opening or copying in a folder clears out stale temporary
 * files and spares similar names.
 */
#include "TestFolder.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/core/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;
using testing_support::TestFolder;

namespace {

// Four bytes leave room for a tail shorter than a record: two records plus "zz" make 10 bytes.
constexpr int RecSize = 4;
using Record = std::array<uint8_t, RecSize>;

// Turns a thrown I/O error into a number that can be compared. 0 means the body ran through
// without throwing; an exception of another type is not caught here and fails the test.
template <class Body> int ioErrorOf(Body&& body) {
    try {
        body();
    } catch (const EInOutError& error) {
        return error.ErrorCode;
    }
    return 0;
}

// All four bytes are the same character, so one byte is enough to tell which record was read.
Record rec(char c) {
    return {uint8_t(c), uint8_t(c), uint8_t(c), uint8_t(c)};
}
// Spells file content with one character per record: bytes("ab") is "aaaabbbb". The loop stops at
// the terminating zero, so a record of zero bytes cannot be written this way.
QByteArray bytes(const char* records) {
    QByteArray out;
    for (const char* c = records; *c; ++c)
        out += QByteArray(RecSize, *c);
    return out;
}

// The mask drops the file type and keeps the permission bits. stat takes the name exactly as
// spelled, so callers pass the spelling that is on disk.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

class RecordFileTest : public ::testing::Test {
protected:
    // The limit is static and would carry over into the next test if a failed assertion left a
    // test early; -1 lifts it.
    void TearDown() override { RecordFile::failWritesAfter(-1); }
    TestFolder t;
};

// ------------------------------------------------------------ round trips

TEST_F(RecordFileTest, RewriteThenReset) {
    {
        RecordFile f(RecSize);
        f.Assign(t.file("a.kul"));
        f.Rewrite();
        EXPECT_TRUE(f.isOpen());
        EXPECT_TRUE(f.Eof());
        for (char c : {'a', 'b', 'c'})
            f.WriteBytes(rec(c).data());
        // Size and position count records, not bytes: the 12 bytes written are 3 records.
        EXPECT_EQ(f.FileSize(), 3);
        EXPECT_EQ(f.FilePos(), 3);
        f.Close();
        EXPECT_FALSE(f.isOpen());
    }
    EXPECT_EQ(t.read("a.kul"), bytes("abc"));
    // This is the mode of a file that did not exist before; a file that is replaced keeps its own
    // mode, as RewriteKeepsTheOldContentUntilClose checks.
    EXPECT_EQ(modeOf(t.file("a.kul")), mode_t(0644));

    RecordFile f(RecSize);
    // The file on disk is a.kul, so this open succeeds only if the lookup ignores case.
    f.Assign(t.file("A.KUL"));
    f.Reset();
    EXPECT_EQ(f.FileSize(), 3);
    QByteArray seen;
    Record r{};
    while (!f.Eof()) {
        f.ReadBytes(r.data());
        seen += char(r[0]);
    }
    EXPECT_EQ(seen, "abc");
    f.Seek(1);
    f.ReadBytes(r.data());
    EXPECT_EQ(r, rec('b'));
    f.Close();
}

// Reset allows writing as well as reading. Overwriting record 1 leaves the size alone, and a write
// at position FileSize() adds a record: "abc" becomes "aXc", then "aXcd".
TEST_F(RecordFileTest, ResetWritesInPlaceAndAppends) {
    t.write("a.kul", bytes("abc"));
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Reset();
    EXPECT_EQ(f.FilePos(), 0);
    f.Seek(1);
    f.WriteBytes(rec('X').data());
    EXPECT_EQ(f.FilePos(), 2);
    f.Seek(f.FileSize());
    f.WriteBytes(rec('d').data());
    EXPECT_EQ(f.FileSize(), 4);
    f.Close();
    EXPECT_EQ(t.read("a.kul"), bytes("aXcd"));
}

TEST_F(RecordFileTest, TheEndFollowsWritesWithinTheOpen) {
    t.write("a.kul", bytes("ab"));
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Reset();
    f.Seek(2);
    EXPECT_TRUE(f.Eof());
    f.WriteBytes(rec('c').data());
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.FileSize(), 3);
    f.Seek(2);
    EXPECT_FALSE(f.Eof());
    uint8_t head[1] = {0};
    // Only one byte is fetched, yet the position moves on by a whole record, from 2 to 3. That is
    // the new end, so the next write appends.
    f.ReadHead(head, 1);
    EXPECT_EQ(head[0], uint8_t('c'));
    // Appending right after the new end is allowed, beyond it refused.
    f.WriteBytes(rec('d').data());
    // The file has 4 records now, so position 5 would leave a gap of one record. Seek itself
    // accepts it, and the error comes with the write.
    f.Seek(5);
    EXPECT_EQ(ioErrorOf([&] { f.WriteBytes(rec('x').data()); }), 131); // the failed seek
    f.Close();
    EXPECT_EQ(t.read("a.kul"), bytes("abcd"));

    // A rewrite starts empty and grows with its writes.
    f.Rewrite();
    EXPECT_TRUE(f.Eof());
    f.WriteBytes(rec('e').data());
    f.Seek(0);
    EXPECT_FALSE(f.Eof());
    f.ReadHead(head, 1);
    EXPECT_TRUE(f.Eof());
    f.Close();
}

// Eof has to notice growth made through another object. If the reader relied on the size it saw at
// Reset, it would go on reporting the end after the writer's append.
TEST_F(RecordFileTest, AReaderSeesRecordsAnotherOpenAppended) {
    t.write("a.kul", bytes("a"));
    RecordFile reader(RecSize), writer(RecSize);
    reader.Assign(t.file("a.kul"));
    writer.Assign(t.file("a.kul"));
    reader.Reset();
    uint8_t head[1] = {0};
    reader.ReadHead(head, 1);
    EXPECT_TRUE(reader.Eof());
    writer.Reset();
    writer.Seek(1);
    writer.WriteBytes(rec('b').data());
    writer.Close();
    EXPECT_FALSE(reader.Eof());
    reader.ReadHead(head, 1);
    EXPECT_EQ(head[0], uint8_t('b'));
    EXPECT_TRUE(reader.Eof());
    reader.Close();
}

// A record of three bytes: a byte and a little-endian 16-bit number.
struct Pair {
    // The size on disk is stated by hand because the struct in memory may be larger: the 16-bit
    // member is usually aligned, which gives sizeof 4.
    static constexpr int Size = 3;
    uint8_t a = 0;
    uint16_t b = 0;
    void load(const uint8_t* p) {
        a = p[0];
        // The bytes are joined by shifts, so the result does not depend on the machine's byte
        // order: 0x34 | 0x12 << 8 is 0x1234.
        b = uint16_t(p[1] | p[2] << 8);
    }
    void save(uint8_t* p) const {
        p[0] = a;
        // The cast keeps the low byte, 0x34 of 0x1234; the shift below yields 0x12. The order must
        // mirror load.
        p[1] = uint8_t(b);
        p[2] = uint8_t(b >> 8);
    }
};

TEST_F(RecordFileTest, TypedFileLoadsAndSaves) {
    TypedFile<Pair> out;
    out.Assign(t.file("p.dat"));
    out.Rewrite();
    out.Write(Pair{7, 0x1234});
    out.Close();
    EXPECT_EQ(t.read("p.dat"), QByteArray("\x07\x34\x12", 3));

    TypedFile<Pair> in;
    in.Assign(t.file("p.dat"));
    in.Reset();
    Pair p;
    in.Read(p);
    EXPECT_EQ(p.a, 7);
    EXPECT_EQ(p.b, 0x1234);
    EXPECT_EQ(ioErrorOf([&] { in.Read(p); }), io::ReadPastEnd);
    in.Close();
}

// A walk over a mapped file reads what the file holds, written before or
// after the mapping, and refuses the partial tail as the file does.
TEST_F(RecordFileTest, MappedRecordsReadAsTheFileHoldsThem) {
    t.write("a.kul", QByteArray("abcd") + "efgh" + "zz");
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Reset();
    ASSERT_TRUE(f.MapRecords());
    uint8_t record[4] = {'-', '-', '-', '-'};
    const auto text = [&] { return QByteArray(reinterpret_cast<const char*>(record), 4); };
    // The last two arguments are a byte range within the record, end excluded, and the bytes land
    // at the same offsets in the buffer. Bytes 1 and 2 of "efgh" give "-fg-".
    f.ReadWithinAt(1, record, 1, 3);
    EXPECT_EQ(text(), "-fg-");
    f.Seek(0);
    f.WriteBytes(rec('x').data()); // in place, after the mapping
    f.ReadWithinAt(0, record, 0, 4);
    EXPECT_EQ(text(), "xxxx");
    // Record 2 consists of just the two bytes "zz", so it is refused although part of it exists.
    EXPECT_EQ(ioErrorOf([&] { f.ReadWithinAt(2, record, 0, 4); }), io::ReadPastEnd);
    // The write starts at byte 8, covers the tail and completes record 2, which was not whole when
    // the mapping was made.
    f.Seek(2);
    f.WriteBytes(rec('c').data()); // appended past the mapped records
    f.ReadWithinAt(2, record, 0, 4);
    EXPECT_EQ(text(), "cccc");
    f.ReleaseMappedRecords(0, 2); // given back, still readable
    f.ReadWithinAt(1, record, 0, 4);
    EXPECT_EQ(text(), "efgh");
    f.UnmapRecords();
    // The same call works with and without a mapping, so a caller need not know which of the two
    // is in force.
    f.ReadWithinAt(1, record, 0, 4);
    EXPECT_EQ(text(), "efgh");
    f.Close();

    t.write("empty.kul", QByteArray());
    f.Assign(t.file("empty.kul"));
    f.Reset();
    // A mapping of length zero is not possible, and this is reported by the return value, not by
    // an exception.
    EXPECT_FALSE(f.MapRecords());
    f.Close();
}

// The kilobytes of file pages mapped into this process.
long mappedFileKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line reads like "RssFile:    5120 kB". Dropping the 8 characters of the label and
    // trimming leaves "5120 kB", whose first word is the number.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssFile:"))
            return line.mid(8).trimmed().split(' ').first().toLong();
    // With -1 from both measurements the difference is 0, so the caller's check fails instead of
    // passing unnoticed.
    return -1;
}

// A walk gives back the records behind it in runs that end anywhere in a
// record: the memory they took goes back all the same, every record stays
// readable.
TEST_F(RecordFileTest, RecordsGivenBackRunAfterRunFreeTheirMemoryAndStayReadable) {
    // 21144 is not a multiple of the usual 4096-byte page, so records generally begin and end
    // inside pages.
    constexpr int size = 21144, count = 400; // a book's records, 8 MB
    QByteArray book;
    for (int i = 0; i < count; ++i)
        book += QByteArray(size, char('a' + i % 26));
    t.write("big.kul", book);
    RecordFile f(size);
    f.Assign(t.file("big.kul"));
    f.Reset();
    ASSERT_TRUE(f.MapRecords());
    std::vector<uint8_t> record(size);
    // Reads the records in full, which brings their pages into memory, and checks the last byte
    // against the letter the record was filled with. The ASSERT leaves only this lambda, not the
    // test.
    const auto readAll = [&] {
        for (int i = 0; i < count; ++i) {
            f.ReadWithinAt(i, record.data(), 0, size);
            ASSERT_EQ(record[size_t(size) - 1], uint8_t('a' + i % 26)) << i;
        }
    };
    // Has to run before the measurement: pages not yet touched are not counted as mapped.
    readAll();
    const long mapped = mappedFileKiB();
    // A run is 37 * 21144 = 782328 bytes, less than a 2 MB block, so no single run covers a whole
    // block. Memory goes back in blocks only if neighbouring runs add up.
    constexpr int run = 37; // records; no run ends on a block's edge
    // The runs start at 0, 37 and so on up to 259; the next one, 296 to 333, would pass 300. That
    // makes eight runs and 296 records.
    for (int from = 0; from + run <= 300; from += run)
        f.ReleaseMappedRecords(from, from + run);
    // Records 0 to 296 take 6.3 MB: at least the two whole 2 MB blocks in
    // them go back (the kernel counts mapped pages a little behind).
    EXPECT_GE(mapped - mappedFileKiB(), 2 * 2048 - 256);
    // Includes the records just given back, whose content must come from the file again.
    readAll();
    f.UnmapRecords();
    f.Close();
}

// Touching a mapped page that now lies beyond the end of the file raises SIGBUS, which would
// normally end the process. The reader must get the ordinary error code instead.
TEST_F(RecordFileTest, AMappedBookShrunkByAnotherProgramFailsAsAReadPastTheEnd) {
    t.write("a.kul", QByteArray("abcd") + "efgh");
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Reset();
    ASSERT_TRUE(f.MapRecords());
    // resize cuts the same file that is mapped. Replacing it under its name would leave the old
    // content, and so the mapping, intact.
    ASSERT_TRUE(QFile::resize(t.file("a.kul"), 0)); // cut in place behind the reader's back
    uint8_t record[4] = {};
    EXPECT_EQ(ioErrorOf([&] { f.ReadWithinAt(1, record, 0, 4); }), io::ReadPastEnd);
    EXPECT_EQ(ioErrorOf([&] { f.ReadWithinAt(0, record, 0, 4); }), io::ReadPastEnd);
    f.Close();
}

// --------------------------------------------------------- partial tails

TEST_F(RecordFileTest, ReadingTheHeadOfRecordsStopsBeforeAPartialTail) {
    t.write("a.kul", bytes("ab") + "zz");
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Reset();
    uint8_t head[2] = {0, 0};
    f.ReadHead(head, 2);
    EXPECT_EQ(head[0], uint8_t('a'));
    f.ReadHead(head, 2);
    EXPECT_EQ(head[1], uint8_t('b'));
    EXPECT_EQ(f.FilePos(), 2);
    // The tail "zz" holds as many bytes as the head asks for, but a head may be read only from a
    // complete record.
    EXPECT_EQ(ioErrorOf([&] { f.ReadHead(head, 2); }), io::ReadPastEnd);
    f.Close();
}

TEST_F(RecordFileTest, AHeadReadLeavesTheSkippedBytesAsTheyWere) {
    t.write("a.kul", QByteArray("abcd") + "efgh");
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Reset();
    uint8_t head[4] = {'-', '-', '-', '-'};
    // Reads the first 4 bytes except the range 1 to 3, end excluded: from "abcd" only 'a' and 'd'
    // are stored. The range is skipped here, whereas ReadWithinAt reads it.
    f.ReadHead(head, 4, 1, 3);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(head), 4), "a--d");
    EXPECT_EQ(f.FilePos(), 1);
    // Of the first 3 bytes of "efgh" the range 0 to 2 is skipped, so only 'g' is stored, at offset
    // 2. The 'd' behind it remains from the previous read.
    f.ReadHead(head, 3, 0, 2); // a run at the start
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(head), 4), "a-gd");
    EXPECT_EQ(ioErrorOf([&] { f.ReadHead(head, 4, 1, 3); }), io::ReadPastEnd);
    f.Close();
}

TEST_F(RecordFileTest, APartialTailRecordIsNotARecord) {
    t.write("a.kul", bytes("ab") + "zz");
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Reset();
    EXPECT_EQ(f.FileSize(), 2);
    f.Seek(2);
    EXPECT_TRUE(f.Eof());
    Record r = rec('q');
    EXPECT_EQ(ioErrorOf([&] { f.ReadBytes(r.data()); }), io::ReadPastEnd);
    // The two tail bytes must not reach the buffer either; a refused read changes neither buffer
    // nor position.
    EXPECT_EQ(r, rec('q'));
    EXPECT_EQ(f.FilePos(), 2);

    // the next append overwrites the tail
    f.WriteBytes(rec('c').data());
    EXPECT_EQ(f.FileSize(), 3);
    f.Close();
    // The position stayed at 2, so the record went to bytes 8 to 11 over "zz", and the file is 12
    // bytes long.
    EXPECT_EQ(t.read("a.kul"), bytes("abc"));
}

TEST_F(RecordFileTest, ReadingAtTheEndLeavesPositionAndBuffer) {
    t.write("a.kul", bytes("a"));
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Reset();
    Record r{};
    f.ReadBytes(r.data());
    r = rec('q');
    EXPECT_EQ(ioErrorOf([&] { f.ReadBytes(r.data()); }), io::ReadPastEnd);
    EXPECT_EQ(r, rec('q'));
    EXPECT_EQ(f.FilePos(), 1);
    EXPECT_TRUE(f.isOpen());
    f.Close();
}

TEST_F(RecordFileTest, SeekLimits) {
    t.write("a.kul", bytes("ab"));
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Reset();
    // A negative position is refused at once and the old one kept. A position past the end is
    // accepted by Seek and refused at the next transfer.
    EXPECT_EQ(ioErrorOf([&] { f.Seek(-1); }), 131);
    EXPECT_EQ(f.FilePos(), 0);
    f.Seek(2);
    EXPECT_TRUE(f.Eof());

    // beyond the end: a read fails as past the end, a write is refused as
    // the failed seek it is, not as a full disk
    f.Seek(3);
    Record r = rec('q');
    EXPECT_EQ(ioErrorOf([&] { f.ReadBytes(r.data()); }), io::ReadPastEnd);
    EXPECT_EQ(ioErrorOf([&] { f.WriteBytes(r.data()); }), 131);
    f.Close();
    EXPECT_EQ(t.read("a.kul"), bytes("ab"));
}

// ----------------------------------------------------- rewrite is atomic

TEST_F(RecordFileTest, RewriteKeepsTheOldContentUntilClose) {
    // The name on disk differs in case from the one assigned below, and the mode set next differs
    // from the 0644 of a new file, so both can be seen to survive.
    t.write("X.KUL", bytes("old"));
    ::chmod(QFile::encodeName(t.file("X.KUL")).constData(), 0640);
    RecordFile f(RecSize);
    f.Assign(t.file("x.kul"));
    f.Rewrite();
    f.WriteBytes(rec('n').data());
    EXPECT_EQ(t.read("X.KUL"), bytes("old"));
    f.Close();
    // the file found without regard to case is replaced, not joined by a twin
    EXPECT_EQ(t.entries(), QStringList{"X.KUL"});
    EXPECT_EQ(t.read("X.KUL"), bytes("n"));
    EXPECT_EQ(modeOf(t.file("X.KUL")), mode_t(0640));
}

TEST_F(RecordFileTest, RewriteOfARelativePath) {
    t.write("Rel.kul", bytes("old"));
    // The current folder belongs to the whole process, so it is put back after Close, which still
    // needs the relative path to resolve.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(t.path()));
    RecordFile f(RecSize);
    f.Assign("rel.kul");
    f.Rewrite();
    f.WriteBytes(rec('n').data());
    f.Close();
    QDir::setCurrent(saved);
    EXPECT_EQ(t.entries(), QStringList{"Rel.kul"});
    EXPECT_EQ(t.read("Rel.kul"), bytes("n"));
}

TEST_F(RecordFileTest, AFailedWriteAbandonedKeepsTheOldContent) {
    t.write("a.kul", bytes("old"));
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    f.Rewrite();
    // Two more writes succeed and the third fails. The failure lasts: the fourth write is refused
    // as well, and the position counts only the two that worked.
    RecordFile::failWritesAfter(2);
    f.WriteBytes(rec('1').data());
    f.WriteBytes(rec('2').data());
    EXPECT_EQ(ioErrorOf([&] { f.WriteBytes(rec('3').data()); }), io::WriteFailed);
    EXPECT_EQ(ioErrorOf([&] { f.WriteBytes(rec('4').data()); }), io::WriteFailed);
    EXPECT_EQ(f.FilePos(), 2);
    f.Abandon();
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(t.read("a.kul"), bytes("old"));
    EXPECT_EQ(t.entries(), QStringList{"a.kul"}); // no temporary file left

    RecordFile::failWritesAfter(-1);
    // Abandon keeps the assigned path, so the same object can start again without another Assign.
    f.Rewrite();
    f.WriteBytes(rec('n').data());
    f.Close();
    EXPECT_EQ(t.read("a.kul"), bytes("n"));
}

TEST_F(RecordFileTest, TheDestructorAbandonsARewrite) {
    t.write("a.kul", bytes("old"));
    {
        // The inner block ends the object's life without a Close. Only Close may replace the old
        // file; otherwise an exception during a save would leave half a book in its place.
        RecordFile f(RecSize);
        f.Assign(t.file("a.kul"));
        f.Rewrite();
        f.WriteBytes(rec('n').data());
    }
    EXPECT_EQ(t.read("a.kul"), bytes("old"));
    EXPECT_EQ(t.entries(), QStringList{"a.kul"});
}

TEST_F(RecordFileTest, AnAbandonedRewriteOfANewFileLeavesNothing) {
    RecordFile f(RecSize);
    f.Assign(t.file("new.kul"));
    f.Rewrite();
    f.WriteBytes(rec('n').data());
    f.Abandon();
    EXPECT_TRUE(t.entries().isEmpty());
}

// ------------------------------------------------------------ refusals

TEST_F(RecordFileTest, OpenRefusals) {
    t.write("ro.kul", bytes("r"));
    t.setReadOnly("ro.kul"); // refused also as root: the owner write bit counts
    QDir(t.path()).mkpath("dir.kul");
    const QString invalid = pathInFolder(t.path(), "../escape.kul");

    // Holds the code expected from each way of opening, 0 for success. A missing file can be
    // created by Rewrite but not opened by Reset; with a missing folder both fail, under different
    // codes.
    const struct {
        QString path;
        int reset;
        int rewrite;
    } cases[] = {
        {t.file("missing.kul"), io::FileNotFound, 0},
        {t.file("RO.KUL"), io::AccessDenied, io::AccessDenied},
        {t.file("Dir.kul"), io::AccessDenied, io::AccessDenied},
        {t.file("nosuch/a.kul"), io::FileNotFound, io::PathNotFound},
        {invalid, io::InvalidName, io::InvalidName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        RecordFile f(RecSize);
        f.Assign(c.path);
        EXPECT_EQ(ioErrorOf([&] { f.Reset(); }), c.reset);
        EXPECT_EQ(f.isOpen(), c.reset == 0);
        f.Abandon();
        EXPECT_EQ(ioErrorOf([&] { f.Rewrite(); }), c.rewrite);
        EXPECT_EQ(f.isOpen(), c.rewrite == 0);
        // Abandon, not Close: closing would create missing.kul, which the list of entries below
        // does not allow. It is also accepted after a refused open.
        f.Abandon();
    }
    EXPECT_EQ(t.read("ro.kul"), bytes("r"));
    EXPECT_FALSE(QFile::exists(t.path() + "../escape.kul"));
    EXPECT_EQ(t.entries(), (QStringList{"dir.kul", "ro.kul"}));
}

TEST_F(RecordFileTest, AClosedFileRefusesTransfers) {
    t.write("a.kul", bytes("a"));
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    Record r{};
    // The list runs twice, before the first open and after a Close, as both states must refuse
    // alike. Close is refused too, while Abandon on a closed file does nothing.
    const std::function<void()> operations[] = {
        [&] { f.ReadBytes(r.data()); },
        [&] { f.WriteBytes(r.data()); },
        [&] { f.Seek(0); },
        [&] { f.FileSize(); },
        [&] { f.FilePos(); },
        [&] { f.Eof(); },
        [&] { f.Close(); },
    };
    for (const auto& op : operations)
        EXPECT_EQ(ioErrorOf(op), io::FileNotOpen);
    f.Abandon(); // nothing to do
    f.Reset();
    f.Close();
    for (const auto& op : operations)
        EXPECT_EQ(ioErrorOf(op), io::FileNotOpen);
    EXPECT_EQ(t.read("a.kul"), bytes("a"));
}

// ------------------------------------------------------- erase, rename

TEST_F(RecordFileTest, EraseAndRenameTheClosedFile) {
    t.write("A.kul", bytes("a"));
    t.write("other.kul", bytes("o"));
    RecordFile f(RecSize);
    f.Assign(t.file("a.kul"));
    // The target is spelled differently from other.kul on disk but counts as the same name, so
    // nothing is overwritten. The path stays as assigned after the refusal.
    EXPECT_EQ(ioErrorOf([&] { f.Rename(t.file("OTHER.kul")); }), io::AlreadyExists);
    EXPECT_EQ(f.path(), t.file("a.kul"));

    f.Rename(t.file("b.kul"));
    EXPECT_EQ(f.path(), t.file("b.kul"));
    EXPECT_EQ(t.entries(), (QStringList{"b.kul", "other.kul"}));
    f.Reset(); // the binding followed the file
    EXPECT_EQ(f.FileSize(), 1);
    f.Close();

    f.Erase();
    EXPECT_EQ(t.entries(), QStringList{"other.kul"});
    EXPECT_EQ(ioErrorOf([&] { f.Erase(); }), io::FileNotFound);
}

TEST_F(RecordFileTest, EraseAndRenameRefuseAReadOnlyFile) {
    t.write("ro.kul", bytes("r"));
    t.setReadOnly("ro.kul");
    RecordFile f(RecSize);
    f.Assign(t.file("ro.kul"));
    // On Unix, deleting or renaming depends on the permissions of the folder, not of the file, so
    // the system alone would allow both calls here.
    EXPECT_EQ(ioErrorOf([&] { f.Erase(); }), io::AccessDenied);
    EXPECT_EQ(ioErrorOf([&] { f.Rename(t.file("new.kul")); }), io::AccessDenied);
    EXPECT_EQ(f.path(), t.file("ro.kul"));
    EXPECT_EQ(t.entries(), QStringList{"ro.kul"});
}

} // namespace

// ---------------------------------------------------------------- leftovers of a killed write

namespace {

// A folder as a killed deletion, save and copy leave it, beside the user's
// own files with names close to the program's.
struct LeftoverFolder {
    LeftoverFolder() {
        for (const QString& name : leftovers)
            folder.write(name, QByteArray(64, 'x'));
        for (const QString& name : usersOwn)
            folder.write(name, "user");
        folder.write("Buch.kul", bytes("ab"));
    }
    // A leftover is one of two prefixes followed by exactly six characters.
    const QStringList leftovers{".~kvAb12Cd", ".~kv000000", ".~kulmet-Xy34Zw"};
    // Each near miss breaks the pattern in one way: five characters, seven, no leading dot, an
    // added extension, a missing dash. The last is an ordinary name.
    const QStringList usersOwn{".~kvAb12C",      ".~kvAb12Cde",    "~kvAb12Cd",
                               ".~kvAb12Cd.kul", ".~kulmetAb12Cd", "Notiz.txt"};
    TestFolder folder;
};

// Takes its argument by value because sort works in place. The order by character code is the one
// the folder's listing is compared in.
QStringList sorted(QStringList names) {
    names.sort(Qt::CaseSensitive);
    return names;
}

} // namespace

TEST(LeftoverTemporaries, TheFirstOpenOrCopyInAFolderRemovesTheProgramsOwnLeftoversOnly) {
    // Three ways to use a folder for the first time: Reset, Rewrite, and being the target of a
    // copy. Files they create are removed again, so one expected listing fits them all.
    const std::function<void(const TestFolder&)> firstUses[] = {
        [](const TestFolder& f) {
            RecordFile file(RecSize);
            file.Assign(f.file("Buch.kul"));
            file.Reset();
            file.Close();
        },
        [](const TestFolder& f) {
            RecordFile file(RecSize);
            file.Assign(f.file("Neu.kul"));
            file.Rewrite();
            file.Close();
            QFile::remove(f.file("Neu.kul"));
        },
        [](const TestFolder& f) {
            // The source lies in a folder of its own, so that the copy is the first thing to touch
            // the target folder.
            TestFolder source;
            source.write("Buch.kul", "b");
            ASSERT_TRUE(CopyFileW(source.file("Buch.kul"), f.file("Kopie.kul")));
            QFile::remove(f.file("Kopie.kul"));
        },
    };
    for (const auto& firstUse : firstUses) {
        // A fresh folder for each way, since the cleanup is tied to the first use of a folder.
        LeftoverFolder f;
        // A temporary file a running write holds stays.
        QByteArray held = QFile::encodeName(f.folder.path()) + ".~kvXXXXXX";
        // The call fills in the XXXXXX, so held then carries the real name. That name fits the
        // leftover pattern; what sets the file apart is the descriptor, which must stay open until
        // firstUse has returned.
        const int fd = makeTemporary(held);
        ASSERT_GE(fd, 0);
        firstUse(f.folder);
        ::close(fd);
        // The user's files, the book and the held temporary file remain, and the three leftovers
        // are gone.
        EXPECT_EQ(f.folder.entries(),
                  sorted(f.usersOwn +
                         QStringList{"Buch.kul", QFileInfo(QFile::decodeName(held)).fileName()}));
    }
}
