// The renaming pass over every recipe book: a program folder with two books,
// their copies, and failures that must leave a book as it was.

#include "StoreFixture.h"
#include "platform/core/Errors.h"
#include "store/RenameInAllBooks.h"

#include <QDir>
#include <QFile>

using namespace testing_support;

namespace {

// Runs store::Dir_daten_konvertieren over a test folder with two recipe books and compares the
// files byte for byte with a model of the pass. The fixture writes both books and an options file
// naming the active one, and hooks a recording window into the shared state. pass() then puts the
// kind of rename and the names into that state and starts the routine, which takes no arguments.
// The expected bytes come from renamed(), a second way to compute the result. The failure tests
// arm a write or copy failure first and check what is left behind.
struct StatusView : store::MainWindowView {
    QStringList books; // the book named by every refresh
    void setColor(int32_t) override {}
    void setCaption(const QString&) override {}
    void setStatusText(int panel, const QString& text) override {
        if (panel == 0)
            books << text.mid(QStringLiteral("  Aktives Kulmetbuch: ").size());
    }
    void showDataPanel(bool, const QString&) override {}
    void Kulmete_anzeigen() override {}
    void fitColumns() override {}
    void hideDataPanel(bool) override {}
};

constexpr int SectionAt = 0;
// Text fields hold a length byte and up to 40 characters, 41 bytes together; the category follows
// the name, 123 + 41 = 164.
constexpr int CategoryAt = 164;
constexpr int RecordSize = store::dateien::Size;

// The bytes a pass should leave: each whole record whose field at offset
// equals oldName exactly gets newName (cut to 40); a partial tail is dropped.
QByteArray renamed(const QByteArray& book, int offset, const QByteArray& oldName,
                   const QByteArray& newName) {
    QByteArray out;
    // A record is taken when it fits whole: Feiertag's 2 * 21144 + 100 bytes give rounds at 0 and
    // 21144, and the last 100 bytes are left out.
    for (qsizetype at = 0; at + RecordSize <= book.size(); at += RecordSize) {
        QByteArray rec = book.mid(at, RecordSize);
        // Through unsigned char, as a length byte above 127 would turn negative where char is
        // signed, and mid() with a negative length returns the whole rest of the record.
        const int length = static_cast<unsigned char>(rec[offset]);
        // Compares case and trailing blanks too, so neither "soup" nor "Soup " counts as "Soup".
        if (rec.mid(offset + 1, length) == oldName) {
            QByteArray field = shortBytes(newName.left(40));
            // Zeros up to the full 41 bytes wipe what a longer old name would leave behind the new
            // one: "Soups" takes 6 bytes with its length, so 35 zeros follow.
            field.append(41 - field.size(), '\0');
            put(rec, offset, field);
        }
        out += rec;
    }
    return out;
}

class KonvertierenTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // By section just the first record matches "Soup"; by category the first and the last do.
        // The first has it in both fields, so a pass that renamed both at once would show.
        alltag = recipe("Soup", "Erbsensuppe", "Soup") +
                 recipe("soup", "Tomatensuppe", "Vorspeise") + recipe("Soup ", "Linsen", "Haupt") +
                 recipe("Salat", "Gurke", "Soup");
        // A partial record at the end, as an interrupted append leaves it.
        feiertag = recipe("Soup", "Gans", "Festessen") + recipe("Braten", "Ente", "Soup") +
                   QByteArray(100, 'x');
        folder.write("Alltag.kul", alltag);
        folder.write("Feiertag.kul", feiertag);
        writeActiveBook("Alltag");
        s().kulmetbuch = "Alltag";
        s().windows.MainWindow = &view;
    }
    void writeActiveBook(const QByteArray& book) {
        QByteArray opt(store::optionen::Size, 0);
        put(opt, 1334, shortBytes(book));
        folder.write("Kulmet.opt", opt);
    }
    void pass(int konv, const QString& oldName, const QString& newName) {
        s().konv = konv;
        s().konvert = oldName;
        (konv == 1 ? s().konvert_R : s().konvert_K) = newName;
        store::Dir_daten_konvertieren();
    }
    // A recipe with many fields set, so that a pass that drops one shows.
    static QByteArray recipe(const QByteArray& section, const QByteArray& name,
                             const QByteArray& category) {
        QByteArray rec = recipeBytes(section, name, category);
        put(rec, 41, shortBytes("Artikel"));
        put(rec, 208, doubleBytes(12.5));
        put(rec, 216, shortBytes("01.02.2026"));
        put(rec, 238, shortBytes("4"));
        put(rec, 353, shortBytes("Mittel "));
        put(rec, 435, shortBytes(name + ".jpg"));
        put(rec, 681, shortBytes("str_6"));
        put(rec, 1100, int32Bytes(-7));
        put(rec, 1136, int32Bytes(99));
        // From here on the texts are put without a length byte, 5001 bytes apart: 1140, 6141,
        // 11142.
        put(rec, 1140, "Topf\r\nPfanne");
        put(rec, 6141, "Zutaten von " + name);
        put(rec, 11142, "Zubereitung von " + name);
        return rec;
    }
    QByteArray alltag, feiertag;
    StatusView view;
};

struct RenameCase {
    const char* label;
    int konv;
    QByteArray oldName, newName;
};

void PrintTo(const RenameCase& c, std::ostream* os) {
    *os << c.label;
}

class RenameTest : public KonvertierenTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, OnlyExactMatchesChangeAndEachBookKeepsItsOldContent) {
    const RenameCase& c = GetParam();
    const int offset = c.konv == 1 ? SectionAt : CategoryAt;
    pass(c.konv, c.oldName, c.newName);

    EXPECT_EQ(folder.read("Alltag.kul"), renamed(alltag, offset, c.oldName, c.newName));
    EXPECT_EQ(folder.read("Feiertag.kul"), renamed(feiertag, offset, c.oldName, c.newName));
    EXPECT_EQ(folder.read("Alltag.Aul"), alltag);
    EXPECT_EQ(folder.read("Feiertag.Aul"), feiertag);
    EXPECT_EQ(folder.entries(), QStringList({"Alltag.Aul", "Alltag.kul", "Feiertag.Aul",
                                             "Feiertag.kul", "Kulmet.opt"}));
    EXPECT_EQ(s().kulmetbuch, "Alltag");
    // One refresh for the book being worked on, then one more for the active book restored at the
    // end.
    EXPECT_EQ(view.books, QStringList({"Alltag", "Feiertag", "Alltag"}));
}

// In "NoMatch" one file still changes: Feiertag loses its partial tail though no field is
// replaced. The new name of "LongNameIsCut" has 49 characters, and the first 40 end in "knacki".
const RenameCase renameCases[] = {
    {"Section", 1, "Soup", "Soups"},
    {"Category", 2, "Soup", "Soups"},
    {"CaseOnly", 1, "Soup", "SOUP"},
    {"LongNameIsCut", 1, "Salat", "Salate aus dem Garten, frisch und knackig gemacht"},
    {"NoMatch", 2, "Dessert", "Nachtisch"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenameTest, ::testing::ValuesIn(renameCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(KonvertierenTest, ASecondPassReplacesTheCopiesOfTheFirst) {
    pass(1, "Soup", "Soups");
    const QByteArray afterFirst = folder.read("Alltag.kul");
    pass(1, "Soups", "Suppen");
    EXPECT_EQ(folder.read("Alltag.Aul"), afterFirst);
    // Two steps equal one here, since no record had the section "Soups" before the first pass.
    EXPECT_EQ(folder.read("Alltag.kul"), renamed(alltag, SectionAt, "Soup", "Suppen"));
    EXPECT_EQ(folder.read("Feiertag.Aul"), renamed(feiertag, SectionAt, "Soup", "Soups"));
}

TEST_F(KonvertierenTest, AFolderNamedLikeABookIsPassedOverAndAnEmptyBookStaysEmpty) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("Ordner.Kul"));
    folder.write("Leer.kul", "");
    QFile::remove(folder.file("Kulmet.opt"));
    s().kulmetbuch = "Feiertag";
    pass(1, "Soup", "Soups");

    EXPECT_TRUE(QFileInfo(folder.file("Ordner.Kul")).isDir());
    EXPECT_FALSE(folder.exists("Ordner.Aul"));
    EXPECT_TRUE(folder.exists("Leer.Aul"));
    EXPECT_EQ(folder.size("Leer.Aul"), 0);
    EXPECT_EQ(folder.size("Leer.kul"), 0);
    EXPECT_EQ(folder.read("Alltag.kul"), renamed(alltag, SectionAt, "Soup", "Soups"));
    // Without an options file the book active before the pass stays active.
    EXPECT_EQ(s().kulmetbuch, "Feiertag");
}

struct FailureCase {
    const char* label;
    int ioCode;
    // True when the second book was copied before the failure; false when its earlier copy must
    // still be there.
    bool aulOfSecondBookExpected;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.label;
}

class FailureTest : public KonvertierenTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void arrange(const QString& label) {
        if (label == "WriteFailsInSecondBook") {
            // The sixth write fails, which is Feiertag's second record: its copy is made and one
            // record is already written, yet the book itself must not show it.
            platform::RecordFile::failWritesAfter(4 + 1); // all of Alltag, one of Feiertag
        } else if (label == "CopyFailsInSecondBook") {
            folder.write("Feiertag.Aul", "alt");
            platform::copy_test::failCopiesAfter(1);
        }
    }
};

TEST_P(FailureTest, StopsThePassLeavesTheBookAsItWasAndRestoresTheActiveBook) {
    const FailureCase& c = GetParam();
    arrange(c.label);
    const QByteArray oldCopy = folder.read("Feiertag.Aul");

    try {
        pass(1, "Soup", "Soups");
        // Not a fatal FAIL(), which would leave the function before the two failure settings below
        // are put back.
        ADD_FAILURE() << "the pass did not report the failure";
    } catch (const platform::EInOutError& error) {
        EXPECT_EQ(error.ErrorCode, c.ioCode);
    }
    platform::RecordFile::failWritesAfter(-1);
    platform::copy_test::failCopiesAfter(-1);

    // A finished book is not rolled back when a later one fails.
    EXPECT_EQ(folder.read("Alltag.kul"), renamed(alltag, SectionAt, "Soup", "Soups"));
    EXPECT_EQ(folder.read("Feiertag.kul"), feiertag);
    if (c.aulOfSecondBookExpected)
        EXPECT_EQ(folder.read("Feiertag.Aul"), feiertag);
    else
        EXPECT_EQ(folder.read("Feiertag.Aul"), oldCopy);
    for (const QString& name : folder.entries())
        EXPECT_FALSE(name.startsWith(u'.')) << "temporary file left: " << name;
    EXPECT_EQ(s().kulmetbuch, "Alltag");
    ASSERT_FALSE(view.books.isEmpty());
    EXPECT_EQ(view.books.last(), "Alltag");
}

// The obstacle sits in the second book, yet the first must be untouched, without even a copy: the
// pass has to look at both books before it writes.
TEST_F(KonvertierenTest, AReadOnlyBookOrCopyStopsThePassBeforeAnyBookChanges) {
    for (const QString readOnly : {"Feiertag.kul", "Feiertag.Aul"}) {
        SCOPED_TRACE(readOnly.toStdString());
        folder.write("Feiertag.Aul", "alt");
        folder.setReadOnly(readOnly);
        try {
            pass(1, "Soup", "Soups");
            ADD_FAILURE() << "the pass did not stop";
        } catch (const platform::Exception& error) {
            EXPECT_TRUE(error.Message.contains("\"Feiertag\"")) << error.Message.toStdString();
        }
        EXPECT_EQ(folder.read("Alltag.kul"), alltag);
        EXPECT_EQ(folder.read("Feiertag.kul"), feiertag);
        EXPECT_FALSE(folder.exists("Alltag.Aul"));
        EXPECT_EQ(folder.read("Feiertag.Aul"), "alt");
        // Without this the second round would stop at the still read-only book and say nothing
        // about the copy.
        QFile::setPermissions(folder.file(readOnly),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(folder.file("Feiertag.Aul"));
    }
}

const FailureCase failureCases[] = {
    {"WriteFailsInSecondBook", platform::io::WriteFailed, true},
    // the previous copy stays until a new one is complete
    {"CopyFailsInSecondBook", 112, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, FailureTest, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
