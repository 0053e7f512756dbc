// Overwriting a record in place under failed and interrupted writes: the
// version and colour files through a rewrite, a recipe through the side file
// that the next open of the book completes.

#include "StoreFixture.h"
#include "platform/core/Errors.h"
#include "store/ColourFile.h"
#include "store/RecipeBooks.h"
#include "store/SettingsFiles.h"

#include <QFileInfo>

using namespace testing_support;

namespace {

int ioErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::EInOutError& error) {
        return error.ErrorCode;
    }
    return 0;
}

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
    static QByteArray changed() { return recipeBytes("Kuchen", "Apfelstrudel", "Dessert"); }
    // Overwrites record 2 with the changed recipe; the n-th write is torn.
    int overwriteTearingWrite(int writesBefore) {
        s().satznum = 2;
        s().datei.load(reinterpret_cast<const uint8_t*>(changed().constData()));
        platform::RecordFile::tearFailingWrites(true);
        platform::RecordFile::failWritesAfter(writesBefore);
        const int code = ioErrorOf([] { store::datei_speichern_aendern(); });
        platform::RecordFile::failWritesAfter(-1);
        platform::RecordFile::tearFailingWrites(false);
        return code;
    }
    QByteArray record(int number) const {
        return folder.read("Familie.kul")
            .mid((number - 1) * store::dateien::Size, store::dateien::Size);
    }
};

TEST_F(OverwriteTest, AFailedVersionWriteLeavesTheOldRecord) {
    const QByteArray old(168, 7);
    folder.write("Version.ver", old);
    s().versionsnum = 110;
    platform::RecordFile::tearFailingWrites(true);
    platform::RecordFile::failWritesAfter(0);
    EXPECT_EQ(ioErrorOf([] { store::version_speichern(); }), platform::io::WriteFailed);
    EXPECT_EQ(folder.read("Version.ver"), old);
    for (const QString& name : folder.entries())
        EXPECT_FALSE(name.startsWith(u'.')) << "temporary file left: " << name.toStdString();
}

TEST_F(OverwriteTest, AFailedColourWriteLeavesTheOldRecord) {
    store::farben_lesen(); // writes the default colours
    const QByteArray old = folder.read("farben.frb");
    s().colorx.H_bs_hg = 0x0000FF;
    platform::RecordFile::tearFailingWrites(true);
    platform::RecordFile::failWritesAfter(0);
    EXPECT_EQ(ioErrorOf([] { store::farben_speichern(); }), platform::io::WriteFailed);
    EXPECT_EQ(folder.read("farben.frb"), old);
}

TEST_F(OverwriteTest, ARecipeOverwriteTornInTheBookIsCompletedByTheNextOpen) {
    // The side file is written, then the write into the book tears.
    EXPECT_EQ(overwriteTearingWrite(1), platform::io::WriteFailed);
    EXPECT_TRUE(QFileInfo::exists(folder.file("Familie.kul~")));
    store::datei_lesen(); // the next open of the book
    EXPECT_EQ(record(2), changed());
    EXPECT_EQ(record(1), book().left(store::dateien::Size));
    EXPECT_EQ(folder.size("Familie.kul"), book().size());
    EXPECT_FALSE(QFileInfo::exists(folder.file("Familie.kul~")));
    EXPECT_EQ(s().daten, 3);
}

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
    // As a crash leaves it: the side file complete, the record half written.
    QByteArray torn = book();
    torn.replace(store::dateien::Size, store::dateien::Size / 2,
                 changed().left(store::dateien::Size / 2));
    folder.write("Familie.kul", torn);
    folder.write("Familie.kul~",
                 int32Bytes(1) + int32Bytes(0) + changed()); // record index 1 (the second)
    store::resetState();
    s().lpf = folder.path();
    s().kulmetbuch = "Familie";
    store::datei_lesen();
    EXPECT_EQ(record(2), changed());
    EXPECT_FALSE(QFileInfo::exists(folder.file("Familie.kul~")));
}

TEST_F(OverwriteTest, ADeletionFirstCompletesAPendingOverwrite) {
    EXPECT_EQ(overwriteTearingWrite(1), platform::io::WriteFailed);
    s().satznum = 1;
    store::datei_loeschen();
    // The changed recipe moved forward with the rest, whole.
    EXPECT_EQ(folder.read("Familie.kul"), changed() + book().right(store::dateien::Size));
    EXPECT_FALSE(QFileInfo::exists(folder.file("Familie.kul~")));
}

} // namespace
