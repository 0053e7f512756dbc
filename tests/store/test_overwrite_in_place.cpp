// Overwriting a record in place under failed and interrupted writes: the
// version and colour files through a rewrite, a recipe through the side file
// that the next open of the book completes.

#include "StoreFixture.h"
#include "platform/core/Errors.h"
#include "store/ColourFile.h"
#include "store/OverwriteJournal.h"
#include "store/RecipeBooks.h"
#include "store/SettingsFiles.h"

#include <QFileInfo>

using namespace testing_support;

namespace {

// Only EInOutError is turned into a code. Any other exception passes through and fails the test,
// so a result of 0 means the action ran to its end.
int ioErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::EInOutError& error) {
        return error.ErrorCode;
    }
    return 0;
}

// Each test starts from a book of three records, indexes 0 to 2, and works on the second. The
// static helpers build the contents a test compares with, so an expected value never comes from
// the file under test.
class OverwriteTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        s().kulmetbuch = "Familie";
        folder.write("Familie.kul", book());
    }
    static QByteArray book() {
        return recipeBytes("Suppen", "Erbsensuppe") + recipeBytes("Kuchen", "Apfelkuchen") +
               recipeBytes("Salate", "Gurke");
    }
    // The changed second recipe, different from it in both halves.
    static QByteArray changed() {
        // Half a record is 10572 bytes, so the text put at 11142 lies in the second half while
        // name and category change the first. A record torn in the middle therefore equals neither
        // the old recipe nor the changed one, and a comparison with either shows it.
        QByteArray rec = recipeBytes("Kuchen", "Apfelstrudel", "Dessert");
        put(rec, 11142, QByteArray("Teig ausrollen."));
        return rec;
    }
    static QByteArray finished() {
        QByteArray rec = book();
        // Bytes 21144 to 42287 are record 2, and old and new record have the same length, so
        // record 3 keeps its place.
        rec.replace(store::dateien::Size, store::dateien::Size, changed());
        return rec;
    }
    // As a crash leaves it: the side file of the change of record 2
    // complete, the record half written.
    void leaveCrashedOverwrite() {
        const QByteArray record = changed();
        // The side file is made while the book on disk is still whole: its format holds the old
        // record too, and only the new one is passed in here. The index counts from 0, so 1 means
        // record 2, where satznum would be 2.
        store::writeJournal(folder.file("Familie.kul"), 1,
                            std::vector<uint8_t>(record.begin(), record.end()));
        QByteArray torn = book();
        torn.replace(store::dateien::Size, store::dateien::Size / 2,
                     changed().left(store::dateien::Size / 2));
        folder.write("Familie.kul", torn);
    }
    // Overwrites record 2 with the changed recipe; the n-th write is torn.
    int overwriteTearingWrite(int writesBefore) {
        s().satznum = 2;
        s().datei.load(reinterpret_cast<const uint8_t*>(changed().constData()));
        platform::RecordFile::tearFailingWrites(true);
        platform::RecordFile::failWritesAfter(writesBefore);
        const int code = ioErrorOf([] { store::datei_speichern_aendern(); });
        // The switches are static and apply to whatever is written next, so they are turned off
        // before returning. Otherwise the tests' following datei_lesen would meet the same failure
        // while it tidies up.
        platform::RecordFile::failWritesAfter(-1);
        platform::RecordFile::tearFailingWrites(false);
        return code;
    }
    QByteArray record(int number) const {
        // Numbers count from 1 here, as in satznum: record 2 starts at byte 21144.
        return folder.read("Familie.kul")
            .mid((number - 1) * store::dateien::Size, store::dateien::Size);
    }
};

TEST_F(OverwriteTest, AFailedVersionWriteLeavesTheOldRecord) {
    const QByteArray old(168, 7);
    folder.write("Version.ver", old);
    // The number differs from the bytes of 7 in the file, so a record that did get written would
    // show in the comparison below.
    s().versionsnum = 110;
    platform::RecordFile::tearFailingWrites(true);
    platform::RecordFile::failWritesAfter(0);
    EXPECT_EQ(ioErrorOf([] { store::version_speichern(); }), platform::io::WriteFailed);
    EXPECT_EQ(folder.read("Version.ver"), old);
    // The version file is rewritten by way of a temporary file whose name begins with a dot. It
    // must be gone after the failure as well.
    for (const QString& name : folder.entries())
        EXPECT_FALSE(name.startsWith(u'.')) << "temporary file left: " << name.toStdString();
}

TEST_F(OverwriteTest, AFailedColourWriteLeavesTheOldRecord) {
    store::farben_lesen(); // writes the default colours
    const QByteArray old = folder.read("farben.frb");
    // A colour is changed first, because saving the defaults over themselves would leave equal
    // bytes even if the write had gone through.
    s().colorx.H_bs_hg = 0x0000FF;
    platform::RecordFile::tearFailingWrites(true);
    platform::RecordFile::failWritesAfter(0);
    EXPECT_EQ(ioErrorOf([] { store::farben_speichern(); }), platform::io::WriteFailed);
    EXPECT_EQ(folder.read("farben.frb"), old);
}

TEST_F(OverwriteTest, AFailedSaveLeavesTheOldRecipeAlsoAfterTheNextOpen) {
    // The side file is complete, then the write into the book tears or its
    // flush fails, and the record cannot be written back at once either: the
    // save is shown as failed, so the book must come back with the old
    // recipe, not the change.
    for (const bool flushFails : {false, true}) {
        // The book is laid down anew for both rounds, so the second does not depend on what the
        // first left behind.
        folder.write("Familie.kul", book());
        s().satznum = 2;
        s().datei.load(reinterpret_cast<const uint8_t*>(changed().constData()));
        platform::RecordFile::tearFailingWrites(true);
        if (flushFails)
            platform::RecordFile::failFlushes(true);
        else
            platform::RecordFile::failWritesAfter(1);
        EXPECT_EQ(ioErrorOf([] { store::datei_speichern_aendern(); }), platform::io::WriteFailed);
        // The faults end before the book is opened again, because that open may have to write the
        // old record back over the torn one.
        platform::RecordFile::failWritesAfter(-1);
        platform::RecordFile::failFlushes(false);
        platform::RecordFile::tearFailingWrites(false);

        store::datei_lesen(); // the next open of the book
        EXPECT_EQ(folder.read("Familie.kul"), book()) << flushFails;
        EXPECT_EQ(folder.entries(), QStringList{"Familie.kul"}) << flushFails;
        EXPECT_EQ(s().daten, 3);
    }
}

// With the first write torn, the save ends before the book is touched. The single entry expected
// after the next open also rules out a side file set aside as "~verworfen": a save that merely
// failed leaves nothing for the user to sort out.
TEST_F(OverwriteTest, ARecipeOverwriteFailingInItsSideFileLeavesTheOldRecord) {
    EXPECT_EQ(overwriteTearingWrite(0), platform::io::WriteFailed);
    store::datei_lesen();
    EXPECT_EQ(folder.read("Familie.kul"), book());
    EXPECT_EQ(folder.entries(), QStringList{"Familie.kul"});
}

TEST_F(OverwriteTest, AnOverwriteThatSucceedsLeavesNoSideFile) {
    EXPECT_EQ(overwriteTearingWrite(-1), 0);
    EXPECT_EQ(record(2), changed());
    EXPECT_EQ(folder.entries(), QStringList{"Familie.kul"});
}

TEST_F(OverwriteTest, AfterACrashTheSideFileCompletesTheOverwrite) {
    leaveCrashedOverwrite();
    // Clearing the state stands for a new start of the program. What completes the overwrite can
    // then only come from the disk, and folder and book name have to be set again.
    store::resetState();
    s().lpf = folder.path();
    s().kulmetbuch = "Familie";
    store::datei_lesen();
    EXPECT_EQ(folder.read("Familie.kul"), finished());
    EXPECT_EQ(folder.entries(), QStringList{"Familie.kul"});
}

TEST_F(OverwriteTest, ADeletionFirstCompletesAPendingOverwrite) {
    leaveCrashedOverwrite();
    s().satznum = 1;
    // The order matters because the side file names its record by index. Were record 1 removed
    // first, index 1 would mean the former record 3, and the book would be 42288 bytes long
    // instead of the 63432 noted in the side file.
    store::datei_loeschen();
    // The changed recipe moved forward with the rest, whole.
    EXPECT_EQ(folder.read("Familie.kul"), changed() + book().right(store::dateien::Size));
    EXPECT_FALSE(QFileInfo::exists(folder.file("Familie.kul~")));
}

// ---------------------------------------------------------------- records outside the book

TEST_F(OverwriteTest, ARecordNumberOutsideTheBookIsNeitherOverwrittenNorDeleted) {
    const std::function<void()> routines[] = {store::datei_speichern_aendern,
                                              store::datei_loeschen};
    for (const auto& routine : routines) {
        // The book has records 1 to 3. The number 4 is the closest miss: its offset, 63432, is
        // exactly the end of the file, where a plain write would append a record instead of
        // failing.
        for (const int number : {0, -1, 4, 100}) {
            s().satznum = number;
            s().datei.load(reinterpret_cast<const uint8_t*>(changed().constData()));
            EXPECT_EQ(ioErrorOf(routine), platform::io::SeekOutsideFile) << number;
            EXPECT_EQ(folder.read("Familie.kul"), book()) << number;
            EXPECT_EQ(folder.entries(), QStringList{"Familie.kul"}) << number;
        }
    }
}

// ---------------------------------------------------------------- side files that do not fit

// A side file in the program's format, laid down by hand: mark, index, the
// book's length, record size, direction, checksum, old and new record.
QByteArray sideFile(qint64 index, qint64 bookLength, const QByteArray& oldRecord,
                    const QByteArray& newRecord) {
    // Writes the lowest byte first: 21144 is 0x5298 and becomes 98 52 00 00. A negative index
    // arrives here as a large unsigned value, so -1 gives eight bytes of FF.
    auto number = [](quint64 value, int bytes) {
        QByteArray out(bytes, 0);
        for (int i = 0; i < bytes; ++i)
            out[i] = char(value >> (8 * i));
        return out;
    };
    QByteArray head = "KVSEITE2" + number(quint64(index), 8) + number(quint64(bookLength), 8) +
                      number(store::dateien::Size, 4) + QByteArray(4, 0);
    const QByteArray records = oldRecord + newRecord;
    // A 64-bit FNV-1a hash over the head and both records. The direction byte "N" and its padding
    // are inserted afterwards and are not part of it. The cast to uchar keeps bytes from 80
    // upwards from being sign-extended, which would alter the upper bits of the hash.
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const QByteArray& part : {head, records})
        for (const char c : part)
            hash = (hash ^ uchar(c)) * 0x100000001b3ULL;
    return head + "N" + QByteArray(7, 0) + number(hash, 8) + records;
}

// Shows that sideFile builds what the store accepts. Without this, the refusals in the next test
// could come from a mistake in the helper and not from the one thing each case gets wrong.
TEST_F(OverwriteTest, AProvenSideFileLaidDownByHandIsApplied) {
    const int size = store::dateien::Size;
    folder.write("Familie.kul~", sideFile(1, book().size(), book().mid(size, size), changed()));
    store::datei_lesen();
    EXPECT_EQ(record(2), changed());
    EXPECT_EQ(folder.entries(), QStringList{"Familie.kul"});
}

TEST_F(OverwriteTest, ASideFileThatDoesNotProvablyBelongToTheBookIsSetAside) {
    const int size = store::dateien::Size;
    const qint64 length = book().size();
    const QByteArray second = book().mid(size, size);
    QByteArray flipped = sideFile(1, length, second, changed());
    flipped[flipped.size() - 1] = 'x';
    const QByteArray otherRecord = recipeBytes("Salate", "Tomate");
    // Apart from the last two, which lack the format altogether, each case departs from a fitting
    // side file. In the overflow case 21144 is 8 times 2643, so 2^61 records are a multiple of
    // 2^64 bytes; the offset wraps round to 21144, the start of record 2. The index must therefore
    // be checked before it is multiplied.
    const struct {
        const char* what;
        QByteArray side;
    } cases[] = {
        {"index at the record count", sideFile(3, length, QByteArray(size, 0), changed())},
        {"index past the end", sideFile(7, length, QByteArray(size, 0), changed())},
        {"negative index", sideFile(-1, length, second, changed())},
        {"offset overflowing to record 2", sideFile((1LL << 61) + 1, length, second, changed())},
        {"another book length", sideFile(1, length + size, second, changed())},
        {"written for another second recipe", sideFile(1, length, otherRecord, changed())},
        {"a byte changed", flipped},
        {"cut short", sideFile(1, length, second, changed()).chopped(1)},
        {"one byte too long", sideFile(1, length, second, changed()) + 'x'},
        {"between one and two records", QByteArray(size + size / 2, 1)},
        {"an earlier version's", int32Bytes(1) + int32Bytes(0) + changed()},
    };
    QStringList notices;
    s().windows.ShowNotice = [&](const QString& text) { notices << text; };
    for (const auto& c : cases) {
        folder.write("Familie.kul", book());
        folder.write("Familie.kul~", c.side);
        // Cleared for each case, so that the comparison below demands exactly one notice per
        // opening.
        notices.clear();
        store::datei_lesen();
        EXPECT_EQ(folder.read("Familie.kul"), book()) << c.what;
        // A refused side file does not keep the book from being read: its three records are still
        // counted.
        EXPECT_EQ(s().daten, 3) << c.what;
        EXPECT_EQ(folder.entries(), (QStringList{"Familie.kul", "Familie.kul~verworfen"}))
            << c.what;
        EXPECT_EQ(folder.read("Familie.kul~verworfen"), c.side) << c.what;
        EXPECT_EQ(notices,
                  QStringList{"Eine unvollständige Änderung am Kulmetbuch „Familie“ konnte nicht "
                              "sicher nachgetragen werden. Das Kulmetbuch bleibt, wie es ist; die "
                              "Änderung wurde als „Familie.kul~verworfen“ beiseitegelegt."})
            << c.what;
        // Were it left, the next case would be set aside as "~verworfen2" and the entries would
        // not match.
        QFile::remove(folder.file("Familie.kul~verworfen"));
    }
}

// A file set aside earlier may hold the only copy of a change, so it is not overwritten. The next
// one gets a number after its name, starting with 2.
TEST_F(OverwriteTest, ASecondSideFileSetAsideKeepsTheFirst) {
    folder.write("Familie.kul~verworfen", "first");
    folder.write("Familie.kul~", "second");
    store::datei_lesen();
    EXPECT_EQ(folder.read("Familie.kul~verworfen"), "first");
    EXPECT_EQ(folder.read("Familie.kul~verworfen2"), "second");
    EXPECT_EQ(folder.read("Familie.kul"), book());
}

} // namespace
