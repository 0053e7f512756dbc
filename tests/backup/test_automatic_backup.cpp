// The automatic backup on real folders: the dated folder below the backup
// folder, the floppy test through the drive-search seam, and its failures.

#include "GuiTest.h"
#include "backup/AutomaticBackup.h"
#include "backup/BackupTestFiles.h"
#include "backup/BackupWindow.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/PageControl.h"
#include "store/Store.h"

using namespace testing_support;
using namespace backup_testing;
using platform::ShownDialog;

namespace {

// The names double as the expected copy order: the books first, then the category, option and
// shopping list files. The run is compared with this order, while folder listings come back sorted
// by name, so those comparisons sort a copy of the list first.
const QStringList copiedInOrder{"Desserts.kul", "Hauptbuch.kul", "kategorien.kat", "Kulmet.opt",
                                "Einkaufsliste.Ekl"};

// Each test gets a filled data folder, a separate target and home folder, and a fresh window. A
// test calls runWithFolder, then compares the names collected in copies, the dialogs shown and the
// files on disk. The dated folder is expected under a fixed name, so the tests depend on the
// program's date being pinned.
class AutomaticBackupTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        redirectedHome.redirect(home.path());
        folder.write("Hauptbuch.kul", recipeBytes("Suppen", "Erbsensuppe"));
        folder.write("Desserts.kul",
                     recipeBytes("Kuchen", "Apfelkuchen") + recipeBytes("Kuchen", "Torte"));
        folder.write("kategorien.kat", listRecordBytes("Fisch"));
        QByteArray opt(store::optionen::Size, 0);
        // The text goes in behind a leading byte at 1120, so its nine characters start at 1121,
        // where a later test reads them back from the file on disk.
        put(opt, 1120, shortBytes("/anderswo"));
        folder.write("Kulmet.opt", opt);
        folder.write("Einkaufsliste.Ekl", QByteArray(10001, 'x'));
        // This file, the style file and the folder named like a book are bait: none of them is in
        // copiedInOrder, so copying one makes the exact comparisons fail.
        folder.write("Version.ver", QByteArray(168, 1));
        folder.write("Styledat.txt", "Aqua Light Slate");
        QDir(folder.path()).mkpath("Alt.kul");
        s().option.Backup = 1;
        // A completed run sets this to 0; it still being 1 afterwards shows that the run did not
        // go through.
        s().backup = 1;
        window = std::make_unique<backup::TAutomaticBackup>();
        // The handler notes the current file name at every change of Edit1, which yields the files
        // in the order the run takes them. The list only grows, so a test with several runs has to
        // clear it.
        window->Edit1->OnChange = [this](platform::TObject*) { copies << s().dateiname; };
    }
    void TearDown() override {
        window.reset();
        // The installed search may hold references to locals of a finished test, so it must not
        // outlive that test.
        backup::setDriveSearch(nullptr);
        redirectedHome.restore();
        GuiTest::TearDown();
    }
    // Calls the handler directly, so the run is over on return and its exceptions arrive in the
    // test. The run rewrites lwpf, which is why the folder is set anew each time.
    void runWithFolder(const QString& backupFolder) {
        s().option.lwpf = backupFolder;
        window->Lesen(nullptr);
    }
    TestFolder target, home;
    RedirectedHome redirectedHome;
    std::unique_ptr<backup::TAutomaticBackup> window;
    QStringList copies;
};

TEST_F(AutomaticBackupTest, TheRootAsBackupFolderGoesToTheDefaultFolder) {
    runWithFolder("/");
    EXPECT_EQ(copies, copiedInOrder);
    EXPECT_EQ(entriesOf(home.path() + "Kulmet_Backup/15_12_2026").size(), copiedInOrder.size());
    EXPECT_EQ(s().option.lwpf.str(), home.path() + "Kulmet_Backup/");
}

TEST_F(AutomaticBackupTest, CopiesIntoTheDatedFolderWithOrWithoutTrailingSlash) {
    const QString root = target.path() + "Kulmet_Backup";
    // Both spellings must end in the same place. The second pass therefore finds the dated folder
    // already filled, and also starts with backup at 0.
    for (const QString& given : {root, root + "/"}) {
        copies.clear();
        runWithFolder(given);
        const QString dated = root + "/15_12_2026/";
        EXPECT_EQ(copies, copiedInOrder) << given.toStdString();
        QStringList expected = copiedInOrder;
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(entriesOf(dated), expected);
        for (const QString& name : copiedInOrder)
            EXPECT_EQ(readFile(dated + name), folder.read(name)) << name.toStdString();
        EXPECT_EQ(s().option.lwpf.str(), root + "/"); // in memory only
        EXPECT_EQ(s().backup, 0);
        EXPECT_FALSE(window->Showing());
    }
    EXPECT_EQ(entriesOf(root), QStringList{"15_12_2026"});
    EXPECT_EQ(folder.read("Kulmet.opt").mid(1121, 9), "/anderswo");
    EXPECT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join("|").toStdString();
}

TEST_F(AutomaticBackupTest, ASecondRunTheSameDayReplacesTheCopies) {
    const QString root = target.path() + "Sicherung";
    runWithFolder(root);
    folder.write("Hauptbuch.kul", recipeBytes("Suppen", "Neu") + recipeBytes("Suppen", "Neu2"));
    runWithFolder(root);
    EXPECT_EQ(readFile(root + "/15_12_2026/Hauptbuch.kul"), folder.read("Hauptbuch.kul"));
}

// The side file must neither stop the run nor leak into the copy: the book arrives with its old
// content, the side file is kept under a new name, and one notice names the book without its
// extension.
TEST_F(AutomaticBackupTest, ASideFileThatDoesNotFitItsBookIsSetAsideAndTheRunGoesOn) {
    // An earlier version's side file naming a record past the book's end.
    folder.write("Hauptbuch.kul~", QByteArray(8, 0x7f) + recipeBytes("Suppen", "Fremd"));
    QStringList notices;
    s().windows.ShowNotice = [&](const QString& text) { notices << text; };
    const QString root = target.path() + "Sicherung";
    runWithFolder(root);
    EXPECT_EQ(copies, copiedInOrder);
    EXPECT_EQ(readFile(root + "/15_12_2026/Hauptbuch.kul"), recipeBytes("Suppen", "Erbsensuppe"));
    EXPECT_FALSE(folder.exists("Hauptbuch.kul~"));
    EXPECT_TRUE(folder.exists("Hauptbuch.kul~verworfen"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("„Hauptbuch“")) << notices[0].toStdString();
}

TEST_F(AutomaticBackupTest, WithoutTheOptionNothingIsCopied) {
    // Values on both sides of 1 are tried, so a mere test for non-zero would fail at 2.
    for (int value : {0, 2}) {
        s().option.Backup = value;
        runWithFolder(target.path() + "Sicherung");
        EXPECT_FALSE(QFileInfo::exists(target.path() + "Sicherung")) << value;
        EXPECT_EQ(s().backup, 1) << value;
    }
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(AutomaticBackupTest, WithoutABackupFolderTheDefaultFolderIsUsed) {
    runWithFolder("");
    EXPECT_EQ(readFile(home.path() + "Kulmet_Backup/15_12_2026/Desserts.kul"),
              folder.read("Desserts.kul"));
}

// A search result of -1 marks rows where the search must not be called. Results 0, 2 and 18 let
// the run go on to creating the folder, which fails here, so 18 gives two messages. Results 3, 21
// and 31 end it after one message, with disk at 1.
TEST_F(AutomaticBackupTest, TheFloppyTestRunsOnlyForDriveA) {
    struct Case {
        QString folder;
        int searchResult;
        QStringList messages;
        int disk;
    };
    const QString notCreatable = " ist ein Fehler aufgetreten!";
    const Case cases[] = {
        {"A:\\Sicherung", 0, {"Beim Anlegen von A:\\Sicherung/" + notCreatable}, 0},
        {"a:\\Sicherung",
         18,
         {"Diskette im Laufwerk A ist leer !", "Beim Anlegen von a:\\Sicherung/" + notCreatable},
         0},
        {"A:\\Sicherung",
         2,
         {"Diskette im Laufwerk A ist leer !", "Beim Anlegen von A:\\Sicherung/" + notCreatable},
         0},
        {"A:\\Sicherung", 3, {"Keine Diskette im Laufwerk A"}, 1},
        {"a:\\Sicherung", 21, {"Keine Diskette im Laufwerk A"}, 1},
        {"A:\\Sicherung", 31, {"Diskette nicht formatiert!31"}, 1},
        // never tested: another drive, or a relative folder starting with "a"
        {"B:\\Sicherung", -1, {"Beim Anlegen von B:\\Sicherung/" + notCreatable}, 0},
        {"abc/Sicherung", -1, {"Beim Anlegen von abc/Sicherung/" + notCreatable}, 0},
    };
    for (const Case& c : cases) {
        QString asked;
        backup::setDriveSearch([&](QChar drive) {
            asked += drive;
            return c.searchResult;
        });
        // Shown dialogs pile up across runs, and each row compares the complete list.
        platform::dialog_test::clear();
        runWithFolder(c.folder);
        EXPECT_EQ(dialogTexts(), c.messages) << c.folder.toStdString() << " " << c.searchResult;
        // The search is asked once and with a capital letter, even for a folder given as "a:".
        EXPECT_EQ(asked, c.searchResult < 0 ? "" : "A") << c.folder.toStdString();
        EXPECT_EQ(backup::disk, c.disk) << c.folder.toStdString();
        // Only the first character counts here: "abc/Sicherung" gives "A" although no floppy test
        // ran, so lw alone does not tell whether the drive was searched.
        EXPECT_EQ(backup::lw, c.folder.left(1).toUpper());
        for (const auto& d : platform::dialog_test::shown())
            EXPECT_EQ(d.kind, ShownDialog::Kind::ShowMessage);
    }
    EXPECT_TRUE(copies.isEmpty());
}

// No search is installed, so the built-in one answers. The direct call with false stays silent,
// whereas the run reports the missing disk.
TEST_F(AutomaticBackupTest, WithoutDriveLettersDriveAHoldsNoDisk) {
    EXPECT_FALSE(window->DiskInDrive(u'A', false));
    EXPECT_TRUE(dialogTexts().isEmpty());
    runWithFolder("A:\\Kulmet_Backup");
    EXPECT_EQ(dialogTexts(), QStringList{"Keine Diskette im Laufwerk A"});
}

TEST_F(AutomaticBackupTest, ADatedFolderThatCannotBeCreatedIsReported) {
    const QString root = target.path() + "Sicherung";
    // The parent must exist so that only the dated folder itself can fail.
    QDir().mkpath(root);
    QFile blocker(root + "/15_12_2026"); // a file where the folder should go
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    platform::beep_test::reset();
    runWithFolder(root);
    EXPECT_EQ(platform::beep_test::count(), 1);
    const auto& shown = platform::dialog_test::shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, ShownDialog::Kind::MessageDlg);
    EXPECT_EQ(shown[0].type, platform::TMsgDlgType::mtInformation);
    EXPECT_EQ(shown[0].text, "Verzeichnis " + root +
                                 "/15_12_2026/ kann nicht erstellt werden. \n\nLesen Sie bitte "
                                 "die Hilfedatei über Datensicherung.\n");
    EXPECT_TRUE(copies.isEmpty());
    EXPECT_FALSE(window->Showing());
}

TEST_F(AutomaticBackupTest, AFailedCopyStopsTheRunAndReachesTheCaller) {
    const QString dated = target.path() + "Sicherung/15_12_2026/";
    QDir().mkpath(dated);
    QFile old(dated + "Hauptbuch.kul");
    old.open(QIODevice::WriteOnly);
    old.write("alt");
    old.close();
    platform::SetFileReadOnly(dated + "Hauptbuch.kul", true);

    try {
        runWithFolder(target.path() + "Sicherung");
        FAIL() << "no error";
    } catch (const platform::EOSError& error) {
        EXPECT_EQ(error.ErrorCode, 5);
    }
    EXPECT_EQ(readFile(dated + "Desserts.kul"), folder.read("Desserts.kul"));
    EXPECT_EQ(readFile(dated + "Hauptbuch.kul"), "alt");
    EXPECT_FALSE(QFileInfo::exists(dated + "kategorien.kat"));
    // The running mark has to be cleared even when an exception leaves the run.
    EXPECT_FALSE(backup::copyRunning());
}

} // namespace

TEST_F(AutomaticBackupTest, AWindowMadeBehindTheSplashBuildsItselfForTheBackupAtTheEnd) {
    // The new window lacks the handler set in SetUp, so copies stays empty and the result is read
    // from the folder.
    window.reset();
    {
        // The block limits the deferral to this one construction; the run below happens after it
        // has ended.
        const platform::TForm::BuildLater buildLater; // as the start-up makes it
        window = std::make_unique<backup::TAutomaticBackup>();
    }
    ASSERT_FALSE(window->controlsBuilt());
    const QString root = target.path() + "Sicherung";
    runWithFolder(root);
    EXPECT_TRUE(window->controlsBuilt());
    QStringList expected = copiedInOrder;
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(entriesOf(root + "/15_12_2026/"), expected);
}
