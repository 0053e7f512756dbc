// The backup and restore window on real folders: a program folder with two
// books, the list files and the settings files, and backup folders beside it.

#include "GuiTest.h"
#include "KeyboardUser.h"
#include "backup/AutomaticBackup.h"
#include "backup/BackupTestFiles.h"
#include "backup/BackupWindow.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "store/ColourFile.h"
#include "store/OverwriteJournal.h"
#include "store/SettingsFiles.h"

#include <QListWidget>
#include <QTabBar>

#include <QElapsedTimer>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace testing_support;
using namespace backup_testing;
using platform::ShownDialog;

namespace {

// The data files a backup copies, in the order it copies them.
const QStringList copiedInOrder{"Desserts.kul", "Hauptbuch.kul",  "kategorien.kat",
                                "Rubriken.rub", "Stammdaten.sti", "Kulmet.opt",
                                "farben.frb",   "Drucker.drk",    "Einkaufsliste.Ekl"};

// Byte i is seed + 7 * i cut to eight bits, so filled(416, 11) starts 11, 18, 25. Two files of one
// size but different seeds differ in every byte, which lets a test tell a copied file from an
// untouched one.
QByteArray filled(int size, char seed) {
    QByteArray bytes(size, 0);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

// Builds a raw options file that is zero except for three fields: the automatic backup flag at
// 784, the backup folder at 1120 and the current book at 1334. The tests read the saved file back
// at the same offsets, so a change to the record layout must be made here and there together.
QByteArray optionBytes(const QByteArray& backupFolder, const QByteArray& book, int automatic) {
    QByteArray opt(store::optionen::Size, 0);
    put(opt, 784, int32Bytes(automatic));
    put(opt, 1120, shortBytes(backupFolder));
    put(opt, 1334, shortBytes(book));
    return opt;
}

// The background goes over the first four bytes of the pattern. After store::farben_lesen() the
// tests find it again as colorx.H_bs_hg.
QByteArray colourBytes(int32_t background) {
    QByteArray colours = filled(store::Tcolor1::Size, 3);
    put(colours, 0, int32Bytes(background));
    return colours;
}

// The name sits at the very start of the record and comes back as st_inh1.Name once the file is
// read.
QByteArray personalBytes(const QByteArray& name) {
    QByteArray personal(156, 0);
    put(personal, 0, shortBytes(name));
    return personal;
}

// A short text field of a raw record.
QString shortField(const QByteArray& record, int offset) {
    // The byte at the offset holds the length and the text follows it: "Hauptbuch" at 1334 is a 9
    // there and the letters in 1335 to 1343. The cast to uchar keeps lengths above 127 from
    // turning negative, which mid() would take as "up to the end".
    return QString::fromLatin1(record.mid(offset + 1, uchar(record.at(offset))));
}

// Gives each test a fresh program folder, a separate place for backup folders and a home folder of
// its own, and loads the options, personal data and colours from the files just written. Tests
// drive the window through its controls and then compare files on disk with the values in s().
class BackupWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The default backup folder lies in the home folder, so the redirection has to stand
        // before a window opens. Without it a test with an empty target would write into the real
        // home folder of whoever runs it.
        redirectedHome.redirect(home.path());
        // This global outlives a test. It is 1 after a date was added or a restore finished, and
        // with a date added a run stores its target differently, so each test starts it at 0.
        backup::gesp = 0;
        layDownProgramFolder();
        // The three readers need the files of layDownProgramFolder(), hence their place after it.
        store::opt_lesen();
        store::stamminh_lesen();
        store::farben_lesen();
    }
    void TearDown() override {
        // A finished backup run or "Beenden" has already released the window and left the pointer
        // null; delete does nothing then. Tests that leave the window open have it destroyed here.
        delete ::BackupWindow;
        delete ::AutomaticBackup;
        // Objects handed to deleteLater() wait for an event loop that may not run again in the
        // test. Sending these events now destroys them while the folders and the redirected home
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The busy cursor belongs to the whole application, so a test that stops halfway must not
        // pass it on to the next one.
        platform::SetBusyCursor(false);
        redirectedHome.restore();
        GuiTest::TearDown();
    }

    // Each data file has contents of its own, so a mixed-up copy shows in a byte comparison. The
    // entries after the data files are there to be left out: other extensions, a picture in a
    // subfolder and a folder whose name ends in .kul.
    void layDownProgramFolder() {
        // Two records, so that a test can replace record 1 and still check that record 0 kept its
        // contents.
        folder.write("Hauptbuch.kul",
                     recipeBytes("Suppen", "Erbsensuppe") + recipeBytes("Suppen", "Linsensuppe"));
        folder.write("Desserts.kul", recipeBytes("Kuchen", "Apfelkuchen"));
        folder.write("kategorien.kat", listRecordBytes("Vegetarisch") + listRecordBytes("Fisch"));
        folder.write("Rubriken.rub", listRecordBytes("Suppen") + listRecordBytes("Kuchen"));
        folder.write("Stammdaten.sti", personalBytes("Muster"));
        // The automatic backup starts switched off; tests that need it write the file again with a
        // 1.
        folder.write("Kulmet.opt", optionBytes(backupRoot().toUtf8(), "Hauptbuch", 0));
        folder.write("farben.frb", colourBytes(0x112233));
        folder.write("Drucker.drk", filled(416, 11));
        folder.write("Einkaufsliste.Ekl", filled(10001, 17));
        // not data files of a backup
        folder.write("Version.ver", filled(168, 5));
        folder.write("Styledat.txt", "Aqua Light Slate");
        folder.write("farb.txt", "1");
        folder.write("Hauptbuch.Aul", recipeBytes("Suppen", "Alt"));
        QDir(folder.path()).mkpath("Bilder");
        folder.write("Bilder/Suppe.jpg", "jpeg");
        QDir(folder.path()).mkpath("Alt.kul"); // a folder that matches a pattern
    }

    // The backup folder the options name; it exists.
    QString backupRoot() const { return target.path() + "Sicherung"; }

    // Reads the file rather than s().option, so an expectation on it proves that the folder was
    // saved and not merely held in memory.
    QString storedBackupFolder() const { return shortField(folder.read("Kulmet.opt"), 1120); }

    // Takes a full path, unlike folder.write(), and so reaches the backup folders outside the
    // program folder. An existing file is cut to the new contents.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

    // Opens the backup page with the target typed into its field.
    backup::TBackupWindow* openBackupTo(const QString& targetText) {
        // Opening fills Edit2 from the options, so the target has to be set afterwards or it would
        // be overwritten. If a window is already there, the opener shows that one again.
        backup::openForBackup();
        EXPECT_NE(::BackupWindow, nullptr);
        ::BackupWindow->Edit2->SetText(targetText);
        return ::BackupWindow;
    }

    // Records the file each copy starts with.
    void recordCopies(platform::TEdit* field) {
        // A run writes the path of the file in hand into the field, which fires OnChange, and
        // s().dateiname names that file at this moment. Several changes in a row for one file
        // count once, so copies ends up as the order of the files.
        field->OnChange = [this](platform::TObject*) {
            if (copies.isEmpty() || copies.last() != s().dateiname)
                copies << s().dateiname;
        };
    }

    // Lets a test compare the whole sequence of dialogs at once, so that an extra or a missing box
    // fails it too.
    static std::vector<ShownDialog::Kind> dialogKinds() {
        std::vector<ShownDialog::Kind> kinds;
        for (const auto& d : platform::dialog_test::shown())
            kinds.push_back(d.kind);
        return kinds;
    }

    // target holds the backup folders and home takes the place of the user's home folder. Both
    // paths end in "/", so names are appended to them directly.
    TestFolder target, home;
    RedirectedHome redirectedHome;
    QStringList copies;
};

// ---------------------------------------------------------------- backup runs

TEST_F(BackupWindowTest, ABackupCopiesTheDataFilesInPatternOrderAndReplacesOldCopies) {
    // A folder other than the one in the options, holding an old copy, so the test covers both the
    // change of target and the overwriting.
    const QString dest = target.path() + "Neu/Tief";
    QDir().mkpath(dest);
    writeFile(dest + "/Desserts.kul", "alte Kopie");

    backup::TBackupWindow* w = openBackupTo(dest);
    EXPECT_EQ(w->Edit1->Text(), folder.path());
    recordCopies(w->Edit1);
    w->Button1->Click();

    EXPECT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join("|").toStdString();
    EXPECT_EQ(copies, copiedInOrder);
    // The run goes by file pattern, but entriesOf() lists by name without regard to case.
    // Drucker.drk, eighth in the copying order, is second in the listing, so the expected list is
    // sorted the same way.
    QStringList expected = copiedInOrder;
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(entriesOf(dest), expected); // no pictures, texts, .Aul copies or folders
    // Kulmet.opt is compared as it stands after the run, with the new target in it. The copy can
    // match only if the target was stored before that file was copied.
    for (const QString& name : copiedInOrder)
        EXPECT_EQ(readFile(dest + "/" + name), folder.read(name)) << name.toStdString();
    // The run stored its target with the trailing "/" and released the window.
    EXPECT_EQ(storedBackupFolder(), dest + "/");
    EXPECT_EQ(::BackupWindow, nullptr);
    EXPECT_EQ(s().back, 0);
    EXPECT_FALSE(platform::BusyCursor());
}

// A book's overwrite that a failed write left in its side file: the side
// file of the program folder's Hauptbuch.kul holds a new second record.
class PendingOverwriteTest : public BackupWindowTest {
protected:
    // Writes the side file for record 1 and leaves the book as it was, which is the state after an
    // interrupted overwrite. The book still says "Linsensuppe" while the side file holds "Neue
    // Linsensuppe".
    void leaveOverwritePending() {
        const QByteArray record = recipeBytes("Suppen", "Neue Linsensuppe");
        store::writeJournal(folder.path() + "Hauptbuch.kul", 1,
                            std::vector<uint8_t>(record.begin(), record.end()));
        ASSERT_TRUE(folder.exists("Hauptbuch.kul~"));
    }
    // Opens the restore page on the backup folder, which offers one file, and
    // restores it as a user does: a click into the list, then "Wiederherstellen".
    void restoreTheOneOffered() {
        // The caller sets s().option.lwpf first, because the restore page lists that folder. The
        // count of one also shows that a side file lying there is not offered. A failed ASSERT
        // leaves just this helper, so callers ask HasFatalFailure() before going on.
        backup::openForRestore();
        platform::TFileListBox* list = ::BackupWindow->FileListBox1;
        ASSERT_EQ(list->Count(), 1);
        list->SetSelected(0, true);
        list->SetItemIndex(0);
        list->Click();
        ::BackupWindow->Button1->Click();
    }
    // Record 0 unchanged and record 1 taken from the side file.
    const QByteArray finishedBook =
        recipeBytes("Suppen", "Erbsensuppe") + recipeBytes("Suppen", "Neue Linsensuppe");
};

// The run must finish the overwrite in the program folder before it copies the book. Copying first
// would save the old second record, and the new one would be missing from the backup.
TEST_F(PendingOverwriteTest, ABackupHoldsTheBookWithTheOverwriteFinished) {
    leaveOverwritePending();
    const QString dest = target.path() + "Neu";
    QDir().mkpath(dest);
    openBackupTo(dest)->Button1->Click();

    EXPECT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join("|").toStdString();
    EXPECT_EQ(readFile(dest + "/Hauptbuch.kul"), finishedBook);
    EXPECT_EQ(folder.read("Hauptbuch.kul"), finishedBook);
    EXPECT_FALSE(folder.exists("Hauptbuch.kul~"));
    EXPECT_FALSE(entriesOf(dest).contains("Hauptbuch.kul~"));
}

// A side file belongs to a book by its path alone. If it outlived the restore, the next opening
// would find it beside the restored book and could mix a record of the replaced book into it.
TEST_F(PendingOverwriteTest, ARestoredBookTakesNoRecordFromTheSideFileOfTheBookItReplaced) {
    leaveOverwritePending();
    const QString saved = backupRoot() + "/15_12_2026";
    QDir().mkpath(saved);
    // One record, against two in the book it replaces, so a record added from the side file would
    // also change the length.
    const QByteArray savedBook = recipeBytes("Suppen", "Gerettet");
    writeFile(saved + "/Hauptbuch.kul", savedBook);
    s().option.lwpf = saved;
    restoreTheOneOffered();
    if (HasFatalFailure())
        return;

    EXPECT_EQ(folder.read("Hauptbuch.kul"), savedBook);
    EXPECT_FALSE(folder.exists("Hauptbuch.kul~"));
    // Opening the book now leaves it as restored.
    store::completePendingOverwrite(folder.path() + "Hauptbuch.kul", store::dateien::Size);
    EXPECT_EQ(folder.read("Hauptbuch.kul"), savedBook);
}

// Two side files are in play here: the one in the program folder has to go with the book it
// belongs to, the one in the backup folder has to stay.
TEST_F(PendingOverwriteTest, ARestoreNeverWritesIntoTheBackupFolder) {
    // The backup folder holds a book with a side file that fits it; a
    // restore copies the book as it lies there and leaves the folder alone.
    const QString saved = backupRoot() + "/15_12_2026";
    QDir().mkpath(saved);
    // Two records, and the side file names record 0, so applying it would be possible and would
    // show as "Nicht nachtragen" in place of "Gerettet".
    const QByteArray savedBook = recipeBytes("Suppen", "Gerettet") + recipeBytes("Suppen", "Zwei");
    writeFile(saved + "/Hauptbuch.kul", savedBook);
    const QByteArray record = recipeBytes("Suppen", "Nicht nachtragen");
    store::writeJournal(saved + "/Hauptbuch.kul", 0,
                        std::vector<uint8_t>(record.begin(), record.end()));
    // Taken before the restore, so that the last check can show the side file byte for byte
    // unchanged.
    const QByteArray side = readFile(saved + "/Hauptbuch.kul~");
    leaveOverwritePending(); // and the program folder's book one of its own
    s().option.lwpf = saved;
    restoreTheOneOffered();
    if (HasFatalFailure())
        return;

    EXPECT_EQ(folder.read("Hauptbuch.kul"), savedBook);
    EXPECT_FALSE(folder.exists("Hauptbuch.kul~"));
    EXPECT_EQ(entriesOf(saved), (QStringList{"Hauptbuch.kul", "Hauptbuch.kul~"}));
    EXPECT_EQ(readFile(saved + "/Hauptbuch.kul"), savedBook);
    EXPECT_EQ(readFile(saved + "/Hauptbuch.kul~"), side);
}

// The short date format is set to one with hyphens, yet the folder name must come out as
// 15_12_2026. A name made from the formatted date would read 2026-12-15.
TEST_F(BackupWindowTest, DatumAnfuegenBuildsTheDateFromItsParts) {
    const QString savedFormat = platform::FormatSettings().ShortDateFormat;
    platform::FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    struct Case {
        QString typed;
        int presses;
        QString expected;
    };
    const QString root = backupRoot();
    // In turn: a plain folder, a folder with "/" at its end, which must not give a doubled
    // separator, two presses, which nest one dated folder in another, and an empty field, which
    // starts from the default folder.
    const Case cases[] = {
        {root, 1, root + "/15_12_2026"},
        {root + "/", 1, root + "/15_12_2026"},
        {root, 2, root + "/15_12_2026/15_12_2026"},
        {"", 1, home.path() + "Kulmet_Backup/15_12_2026"},
    };
    for (const Case& c : cases) {
        // Set back in each round, so the 1 expected below comes from this round's presses and not
        // from the round before.
        backup::gesp = 0;
        backup::TBackupWindow* w = openBackupTo(c.typed);
        for (int i = 0; i < c.presses; ++i)
            w->Button4->Click();
        EXPECT_EQ(w->Edit2->Text(), c.expected) << c.typed.toStdString();
        EXPECT_EQ(backup::gesp, 1);
    }
    // The format is shared by the whole program, so it is put back. The checks above are EXPECTs,
    // which do not leave the test early, and this line is reached after a failed one too.
    platform::FormatSettings().ShortDateFormat = savedFormat;
}

TEST_F(BackupWindowTest, TheWindowStartsAtItsPagesAndTabEndsInTheButtonRow) {
    backup::openForBackup();
    backup::TBackupWindow* w = ::BackupWindow;
    w->activateWindow();
    // Activation and focus arrive as events; without handling them here the focus check would look
    // at the window too early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->PageControl1->Focused()); // not "Daten sichern >>"
    // The order a user meets with Tab: the pages first, then the controls of the backup page, and
    // last the three buttons at the bottom.
    const std::vector<platform::TControl*> order{
        w->PageControl1, w->DriveComboBox1, w->DirectoryListBox1, w->CheckBox1, w->Button4,
        w->Edit1,        w->Edit2,          w->Button1,           w->Button2,   w->Button3};
    EXPECT_EQ(tabRound(order), roundFromFirst(order.size()));
}

// Neither the button nor the test makes the dated folder, so the run has to create it. The copies
// go into it alone, and the folder above holds nothing but the dated one.
TEST_F(BackupWindowTest, ABackupWithTheDateGoesIntoTheDatedFolder) {
    backup::TBackupWindow* w = openBackupTo(backupRoot());
    w->Button4->Click();
    w->Button1->Click();

    const QString dated = backupRoot() + "/15_12_2026/";
    QStringList expected = copiedInOrder;
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(entriesOf(dated), expected);
    EXPECT_EQ(readFile(dated + "Hauptbuch.kul"), folder.read("Hauptbuch.kul"));
    EXPECT_EQ(entriesOf(backupRoot()), QStringList{"15_12_2026"});
    // With a date added the run stores the field's text once, without the "/".
    EXPECT_EQ(storedBackupFolder(), backupRoot() + "/15_12_2026");
}

TEST_F(BackupWindowTest, AnEmptyTargetFieldBacksUpIntoTheDefaultFolder) {
    backup::TBackupWindow* w = openBackupTo("");
    w->Button1->Click();
    const QString defaultFolder = home.path() + "Kulmet_Backup/";
    // The count is enough here, as the names are checked by the tests with a typed target.
    EXPECT_EQ(entriesOf(defaultFolder).size(), copiedInOrder.size());
    EXPECT_EQ(readFile(defaultFolder + "Hauptbuch.kul"), folder.read("Hauptbuch.kul"));
    EXPECT_EQ(storedBackupFolder(), defaultFolder);
}

// Three spellings of the root, so comparing the text with "/" would not be enough. With the root
// typed, the run falls back on the folder in the options; with the root in the options themselves,
// the window offers the default folder.
TEST_F(BackupWindowTest, TheRootNeverBecomesTheBackupFolder) {
    for (const QString root : {"/", "//", "/./"}) {
        SCOPED_TRACE(root.toStdString());
        store::opt_lesen(); // the options name backupRoot()
        backup::TBackupWindow* w = openBackupTo(root);
        w->Button1->Click();
        // The run goes to the backup folder the options name.
        EXPECT_EQ(readFile(backupRoot() + "/Hauptbuch.kul"), folder.read("Hauptbuch.kul"));
        EXPECT_EQ(storedBackupFolder(), backupRoot() + "/");
        // The copy is removed so that the next round has to make its own. The options are written
        // again because the run stored the folder with a trailing "/".
        QFile::remove(backupRoot() + "/Hauptbuch.kul");
        folder.write("Kulmet.opt", optionBytes(backupRoot().toUtf8(), "Hauptbuch", 0));
    }
    // ... nor from the options file
    folder.write("Kulmet.opt", optionBytes("/", "Hauptbuch", 0));
    store::opt_lesen();
    backup::openForBackup();
    EXPECT_EQ(::BackupWindow->Edit2->Text(), home.path() + "Kulmet_Backup");
}

// Opening a pipe for reading blocks until a writer appears, so a copy that took every name ending
// in .kul for a book would stop the window for good.
TEST_F(BackupWindowTest, APipeNamedLikeADataFileIsPassedOverNotWaitedOn) {
    const QString pipe = folder.file("Leitung.kul");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    // Should the copy wait on the pipe, a writer ends the wait so that the
    // test fails instead of hanging.
    std::thread rescue([pipe] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        // With O_NONBLOCK this open fails at once when no reader is there, so the thread ends by
        // itself in either case.
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    QElapsedTimer timer;
    timer.start();
    backup::TBackupWindow* w = openBackupTo(backupRoot());
    w->Button1->Click();
    const qint64 took = timer.elapsed();
    // Unblock the rescue thread's open if nothing read the pipe.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    // A std::thread destroyed without join() ends the program, so no ASSERT may leave the test
    // between its start and this line. The join also makes the test last about five seconds even
    // when the run is quick.
    rescue.join();
    if (reader >= 0)
        ::close(reader);
    // A run that waited on the pipe would need the five seconds of the rescue thread, so four
    // seconds separate the two outcomes.
    EXPECT_LT(took, 4000);
    EXPECT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join("|").toStdString();
    EXPECT_FALSE(QFileInfo::exists(backupRoot() + "/Leitung.kul"));
    EXPECT_EQ(readFile(backupRoot() + "/Hauptbuch.kul"), folder.read("Hauptbuch.kul"));
}

// Neither name is an absolute path on this system, so both could be resolved against the current
// folder. The run has to refuse them rather than write wherever the program happened to be
// started.
TEST_F(BackupWindowTest, AnUncreatableTargetIsReportedAndNeverTakenFromTheWorkingFolder) {
    TestFolder working;
    const QString savedCurrent = QDir::currentPath();
    QDir::setCurrent(working.path());
    for (const QString& typed :
         {QStringLiteral("Kulmet_Backup"), QStringLiteral("C:\\Kulmet_Backup")}) {
        // Makes a folder that a relative reading of the name would find. The backslash is an
        // ordinary character here, so the second name is one folder called "C:\Kulmet_Backup".
        QDir(working.path()).mkpath(typed);
        // Each round counts its own dialogs; those of the first name would otherwise add to the
        // second.
        platform::dialog_test::clear();
        backup::TBackupWindow* w = openBackupTo(typed);
        w->Button1->Click();

        const auto& shown = platform::dialog_test::shown();
        // First a message naming the folder, with the "/" the run appends, then the box with the
        // system error for a path that was not found.
        ASSERT_EQ(shown.size(), 2u) << typed.toStdString();
        EXPECT_EQ(shown[0].kind, ShownDialog::Kind::ShowMessage);
        EXPECT_EQ(shown[0].text, "Beim Anlegen von " + typed + "/ ist ein Fehler aufgetreten!");
        EXPECT_EQ(shown[1].kind, ShownDialog::Kind::ErrorBox);
        EXPECT_EQ(shown[1].text, platform::EOSError(3).Message);
        // The prepared folder is still empty, so no file was copied before the error.
        EXPECT_TRUE(entriesOf(working.path() + typed).isEmpty()) << typed.toStdString();
        EXPECT_EQ(::BackupWindow, w); // the window stays
        EXPECT_TRUE(w->Button1->Enabled());
    }
    QDir::setCurrent(savedCurrent);
}

// Hauptbuch.kul is second in the copying order. The file before it arrives, the read-only one
// keeps its contents and kategorien.kat, the next in line, is not started.
TEST_F(BackupWindowTest, AFailedCopyStopsTheRunAndResetsTheWindow) {
    const QString dest = target.path() + "Ziel";
    QDir().mkpath(dest);
    writeFile(dest + "/Hauptbuch.kul", "schreibgeschützt");
    platform::SetFileReadOnly(dest + "/Hauptbuch.kul", true);

    backup::TBackupWindow* w = openBackupTo(dest);
    w->Button1->Click();

    ASSERT_EQ(dialogKinds(), std::vector{ShownDialog::Kind::ErrorBox});
    EXPECT_EQ(platform::dialog_test::shown()[0].text, platform::EOSError(5).Message);
    EXPECT_EQ(readFile(dest + "/Desserts.kul"), folder.read("Desserts.kul"));
    EXPECT_EQ(readFile(dest + "/Hauptbuch.kul"), "schreibgeschützt");
    EXPECT_FALSE(QFileInfo::exists(dest + "/kategorien.kat"));
    EXPECT_EQ(::BackupWindow, w);
    EXPECT_TRUE(w->Showing());
    EXPECT_TRUE(w->Button1->Enabled());
    EXPECT_FALSE(platform::BusyCursor());
    EXPECT_FALSE(backup::copyRunning());
    // During the run both fields show the path of the file in hand. After the error they must name
    // the folders again, or the next start would take a file path for a folder.
    EXPECT_EQ(w->Edit1->Text(), folder.path());
    EXPECT_EQ(w->Edit2->Text(), dest);

    // "Beenden" now stores the target folder, not the path of the failed file.
    w->Button2->Click();
    EXPECT_EQ(storedBackupFolder(), dest);
    EXPECT_EQ(::BackupWindow, nullptr);
}

// ---------------------------------------------------------------- restore runs

class RestoreTest : public BackupWindowTest {
protected:
    // The base lays down the program folder and reads its options first. The backup then gets
    // files that differ from it in every value tested, so each check can tell which side a value
    // came from.
    void SetUp() override {
        BackupWindowTest::SetUp();
        saved = backupRoot() + "/15_12_2026";
        QDir().mkpath(saved);
        writeFile(saved + "/Hauptbuch.kul", recipeBytes("Suppen", "Gerettet"));
        // The options in the backup name a foreign folder, another book and a switched-on
        // automatic backup. Book and switch are to be taken over by a restore, the folder is not.
        writeFile(saved + "/Kulmet.opt", optionBytes("C:\\Kulmet_Backup\\", "Desserts", 1));
        writeFile(saved + "/farben.frb", colourBytes(0x445566));
        writeFile(saved + "/Stammdaten.sti", personalBytes("Neumann"));
        // The upper-case extension must be recognised like a lower-case one.
        writeFile(saved + "/Extra.KUL", recipeBytes("Extra", "Gross geschrieben"));
        writeFile(saved + "/kategorien.kat", listRecordBytes("Nicht angeboten"));
        writeFile(saved + "/Drucker.drk", filled(416, 1));
        writeFile(saved + "/Notiz.txt", "nein");
        // Set in memory only; Kulmet.opt still names the folder above. The restore opener goes by
        // the value in memory.
        s().option.lwpf = saved;
    }
    // Marks the named entries and clicks the first of them.
    void mark(const QStringList& names) {
        // Runs from the end so that the current entry is at last the first match: for farben.frb,
        // Kulmet.opt and Stammdaten.sti the index goes 4, 3, 1 and stays at 1. The single click at
        // the end comes when the marks are complete.
        platform::TFileListBox* list = ::BackupWindow->FileListBox1;
        for (int i = list->Count() - 1; i >= 0; --i) {
            if (names.contains(list->Items(i))) {
                list->SetSelected(i, true);
                list->SetItemIndex(i);
            }
        }
        list->Click();
    }
    QString saved;
};

TEST_F(RestoreTest, MarkedFilesComeBackAndTheSettingsAreReadAgain) {
    backup::openForRestore();
    backup::TBackupWindow* w = ::BackupWindow;
    ASSERT_NE(w, nullptr);
    QStringList offered;
    for (int i = 0; i < w->FileListBox1->Count(); ++i)
        offered << w->FileListBox1->Items(i);
    // Sorted without regard to case. The category list, the printer file and the text file lie in
    // the folder but are not offered.
    EXPECT_EQ(offered, (QStringList{"Extra.KUL", "farben.frb", "Hauptbuch.kul", "Kulmet.opt",
                                    "Stammdaten.sti"}));

    const QStringList restored{"farben.frb", "Hauptbuch.kul", "Kulmet.opt", "Stammdaten.sti"};
    mark(restored);
    EXPECT_EQ(s().markiert, 1);
    EXPECT_EQ(w->Edit3->Text(), saved + "/farben.frb");
    EXPECT_EQ(w->Edit4->Text(), folder.path());
    // A restore reports its progress in the target field Edit4, where a backup uses Edit1. The
    // recorder is attached after the marking, so it sees the run alone.
    recordCopies(w->Edit4);
    w->Button1->Click();

    EXPECT_EQ(dialogTexts(),
              QStringList{"   Der Kopiervorgang wurde erfolgreich abgeschlossen.  \n     Falls Sie "
                          "eine weitere Datei kopieren möchten,    \n         treffen Sie bitte "
                          "eine neue Auswahl.          \n"});
    EXPECT_EQ(copies, restored);
    // Kulmet.opt matches the backup here as well, so the corrected backup folder checked below is
    // still in memory only and reaches the file with "Beenden".
    for (const QString& name : restored)
        EXPECT_EQ(folder.read(name), readFile(saved + "/" + name)) << name.toStdString();
    EXPECT_FALSE(folder.exists("Extra.KUL"));
    EXPECT_EQ(folder.read("kategorien.kat"),
              listRecordBytes("Vegetarisch") + listRecordBytes("Fisch"));
    // After a finished restore the button waits for a new choice in the list.
    EXPECT_FALSE(w->Button1->Enabled());
    EXPECT_EQ(w->Label5->Caption(), "Kopiere Dateien von:");
    EXPECT_EQ(backup::gesp, 1);

    // The restored settings are in memory; the backup folder is the parent
    // of the folder restored from.
    EXPECT_EQ(s().kulmetbuch, "Desserts");
    EXPECT_EQ(s().option.Backup, 1);
    EXPECT_EQ(s().colorx.H_bs_hg, 0x445566);
    EXPECT_EQ(s().st_inh1.Name.str(), "Neumann");
    // Not "C:\Kulmet_Backup\", which the restored options file contains.
    EXPECT_EQ(s().option.lwpf.str(), backupRoot());

    // "Beenden" keeps the restored options.
    w->Button2->Click();
    const QByteArray opt = folder.read("Kulmet.opt");
    EXPECT_EQ(shortField(opt, 1334), "Desserts");
    EXPECT_EQ(opt.mid(784, 4), int32Bytes(1));
    EXPECT_EQ(shortField(opt, 1120), backupRoot());
}

TEST_F(RestoreTest, TheKeysMarkAFileAndTheFocusStaysInTheListForTheNextChoice) {
    backup::openForRestore();
    backup::TBackupWindow* w = ::BackupWindow;
    w->activateWindow();
    QCoreApplication::processEvents();
    w->FileListBox1->SetFocus();
    w->FileListBox1->SetItemIndex(0);
    // Moves from entry 0, Extra.KUL, to entry 1, farben.frb, and must have the effect of a mouse
    // click on it.
    sendKey(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(s().markiert, 1);
    EXPECT_EQ(w->Edit3->Text(), saved + "/farben.frb");
    EXPECT_TRUE(w->Button1->Enabled());

    w->Button1->SetFocus();
    sendKey(QApplication::focusWidget(), Qt::Key_Return, "\r");
    EXPECT_EQ(folder.read("farben.frb"), readFile(saved + "/farben.frb"));
    EXPECT_FALSE(w->Button1->Enabled());
    // The start button had the focus and was disabled by the finished run. Qt then passes the
    // focus to the next control, so the window has to move it to the list itself.
    EXPECT_TRUE(w->FileListBox1->Focused()); // not "Beenden"

    // Closed through the frame and opened on the other page, the window
    // starts at its first control, not at the start button after the list.
    w->close();
    backup::openForBackup();
    ASSERT_EQ(::BackupWindow, w);
    // The focus sits in a widget inside the page control, so the test asks for an ancestor rather
    // than for the control itself.
    EXPECT_TRUE(w->PageControl1->widget()->isAncestorOf(w->focusWidget()));
}

// Entry 0 is selected but the list had no click, so s().markiert is not set and the button answers
// with a notice. Extra.KUL is absent from the program folder, which makes an unwanted copy easy to
// see.
TEST_F(RestoreTest, WithoutAClickIntoTheListNothingIsCopied) {
    backup::openForRestore();
    ::BackupWindow->FileListBox1->SetSelected(0, true);
    ::BackupWindow->Button1->Click();
    EXPECT_EQ(dialogTexts(), QStringList{"  Markieren Sie bitte mit der Maus die Datei,     \n    "
                                         "  die wieder hergestellt werden soll.         \n"});
    EXPECT_FALSE(folder.exists("Extra.KUL"));
    EXPECT_EQ(folder.read("Hauptbuch.kul"),
              recipeBytes("Suppen", "Erbsensuppe") + recipeBytes("Suppen", "Linsensuppe"));
}

// The copies go in list order: farben.frb succeeds, Kulmet.opt meets a read-only file and
// Stammdaten.sti is not reached. The values in memory must match that mixture, so the new colour
// stands beside the old name and book.
TEST_F(RestoreTest, AFailedRestoreReadsBackWhatItCopiedAndStaysUsable) {
    folder.setReadOnly("Kulmet.opt");
    backup::openForRestore();
    mark({"farben.frb", "Kulmet.opt", "Stammdaten.sti"});
    ::BackupWindow->Button1->Click();

    ASSERT_EQ(dialogKinds(), std::vector{ShownDialog::Kind::ErrorBox});
    EXPECT_EQ(s().colorx.H_bs_hg, 0x445566); // copied before the failure
    EXPECT_EQ(s().st_inh1.Name.str(), "Muster");
    EXPECT_EQ(s().kulmetbuch, "Hauptbuch");
    EXPECT_TRUE(::BackupWindow->Button1->Enabled());
    EXPECT_FALSE(platform::BusyCursor());
    EXPECT_EQ(::BackupWindow->Edit4->Text(), folder.path());
}

// ---------------------------------------------------------------- backup folder

TEST_F(BackupWindowTest, TheProgramFolderNeverBecomesTheBackupFolder) {
    // from the options file
    s().option.lwpf = folder.path();
    store::opt_speichern();
    // The backup opener has to replace the program folder by the default, for a backup into it
    // would copy the files onto themselves.
    backup::openForBackup();
    backup::TBackupWindow* w = ::BackupWindow;
    EXPECT_EQ(w->Edit2->Text(), home.path() + "Kulmet_Backup");

    // a click on the program folder in the folder list
    w->Edit2->SetText(backupRoot());
    // Field, memory and file get a valid folder again, so the refused click has something to leave
    // unchanged.
    s().option.lwpf = backupRoot();
    store::opt_speichern();
    w->DirectoryListBox1->SetDirectory(folder.path());
    w->DirectoryListBox1->Click();
    EXPECT_EQ(w->Edit2->Text(), backupRoot());
    EXPECT_EQ(storedBackupFolder(), backupRoot());
    // ... while a click on another folder takes it
    QListWidget* list = w->DirectoryListBox1->list();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == "Bilder")
            list->setCurrentRow(i);
    w->DirectoryListBox1->Click();
    EXPECT_EQ(w->Edit2->Text(), folder.path() + "Bilder/");
    EXPECT_EQ(storedBackupFolder(), folder.path() + "Bilder/");

    // "Beenden" with the program folder typed keeps the previous folder
    w->Edit2->SetText(folder.path());
    w->Button2->Click();
    EXPECT_EQ(storedBackupFolder(), folder.path() + "Bilder/");
}

// After a restore the parent of the source folder normally becomes the backup folder. Here that
// parent is the program folder, which is refused as a backup folder, so the old value stays.
TEST_F(BackupWindowTest, ARestoreFromBelowTheProgramFolderKeepsTheBackupFolder) {
    QDir(folder.path()).mkpath("Sicherung");
    folder.write("Sicherung/Desserts.kul", recipeBytes("Kuchen", "Zurück"));
    s().option.lwpf = folder.path() + "Sicherung";
    backup::openForRestore();
    ::BackupWindow->FileListBox1->SetSelected(0, true);
    ::BackupWindow->FileListBox1->SetItemIndex(0);
    ::BackupWindow->FileListBox1->Click();
    ::BackupWindow->Button1->Click();
    EXPECT_EQ(folder.read("Desserts.kul"), recipeBytes("Kuchen", "Zurück"));
    EXPECT_EQ(s().option.lwpf.str(), folder.path() + "Sicherung");
}

TEST_F(BackupWindowTest, WithoutItsBackupFolderTheRestoreListStaysEmpty) {
    // Started from its own folder, as the program is; the backup folder is
    // yet to be made, or none is set.
    const QString previous = QDir::currentPath();
    // The program folder is made the current one on purpose: a list that fell back on the current
    // folder would offer the program's own books for restoring.
    QDir::setCurrent(folder.path());
    for (const QString& backupFolder : {target.path() + "Noch nicht angelegt", QString()}) {
        s().option.lwpf = backupFolder;
        backup::openForRestore();
        QCoreApplication::processEvents(); // the drive box reports its drive once
        EXPECT_EQ(::BackupWindow->FileListBox1->Count(), 0) << backupFolder.toStdString();
        // Each round needs a new window, because the drive box reports its drive once per window
        // and that report could fill the list.
        delete ::BackupWindow;
    }
    QDir::setCurrent(previous);
}

TEST_F(BackupWindowTest, ARestoreOfTheProgramFolderOntoItselfIsRefusedWithANotice) {
    const QByteArray book = folder.read("Hauptbuch.kul");
    s().option.lwpf = folder.path();
    backup::openForRestore();
    backup::TBackupWindow* w = ::BackupWindow;
    // Opening the page does not lead here by itself in this test; the folder is set explicitly so
    // that the file list shows the program's own files.
    w->DirectoryListBox2->SetDirectory(folder.path()); // the user went there
    platform::TFileListBox* list = w->FileListBox1;
    int hauptbuch = -1;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Items(i) == "Hauptbuch.kul")
            hauptbuch = i;
    ASSERT_GE(hauptbuch, 0);
    list->SetSelected(hauptbuch, true);
    list->SetItemIndex(hauptbuch);
    list->Click();
    // Drops whatever was shown up to now, so the single notice counted below belongs to the start
    // button.
    platform::dialog_test::clear();
    w->Button1->Click();

    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_EQ(dialogTexts()[0], "Die Datei „Hauptbuch.kul“ kann nicht auf sich selbst kopiert "
                                "werden: Quelle und Ziel sind dieselbe Datei. Wählen Sie bitte "
                                "die Datei in einem Sicherungsordner.");
    EXPECT_EQ(platform::dialog_test::shown()[0].type, platform::TMsgDlgType::mtInformation);
    // Opening the target for writing would cut the source to nothing when both are one file, so
    // the refusal has to come before the copy begins.
    EXPECT_EQ(folder.read("Hauptbuch.kul"), book);
    EXPECT_TRUE(w->Button1->Enabled()); // another choice may follow
    EXPECT_FALSE(platform::BusyCursor());
}

TEST_F(BackupWindowTest, TheAutomaticBackupBoxSuppliesTheDefaultFolder) {
    s().option.lwpf = "";
    store::opt_speichern();
    backup::openForBackup();
    backup::TBackupWindow* w = ::BackupWindow;
    ASSERT_EQ(s().backbox, 1); // the drive box reported its creation
    // Ticking the box with no folder set fills in the default and saves at once: field, memory and
    // file carry it without a run or "Beenden".
    w->CheckBox1->SetChecked(true);
    EXPECT_EQ(w->Edit2->Text(), home.path() + "Kulmet_Backup");
    EXPECT_EQ(s().option.lwpf.str(), home.path() + "Kulmet_Backup");
    const QByteArray opt = folder.read("Kulmet.opt");
    EXPECT_EQ(opt.mid(784, 4), int32Bytes(1));
    EXPECT_EQ(shortField(opt, 1120), home.path() + "Kulmet_Backup");
}

// The opener ticks the box because the options say so, and ticking it with an empty target field
// supplies the default folder. That must not happen here, nor may "Beenden" on the restore page
// store the empty field.
TEST_F(BackupWindowTest, TheRestoreOpenerLeavesTheBackupFolderAlone) {
    folder.write("Kulmet.opt", optionBytes(backupRoot().toUtf8(), "Hauptbuch", 1));
    store::opt_lesen();
    backup::openForRestore(); // a new window: its target field is empty
    EXPECT_TRUE(::BackupWindow->CheckBox1->Checked());
    EXPECT_EQ(s().option.lwpf.str(), backupRoot());
    ::BackupWindow->Button2->Click();
    EXPECT_EQ(storedBackupFolder(), backupRoot());
}

// ---------------------------------------------------------------- pages and lifetime

TEST_F(BackupWindowTest, WithoutTheBackupFolderTheFolderListStaysInTheProgramFolder) {
    // The first start: the backup folder is yet to be made by the first run.
    const QString missing = target.path() + "Noch nicht angelegt";
    // The test does not read the options itself; the opener has to take the folder from the file.
    folder.write("Kulmet.opt", optionBytes(missing.toUtf8(), "Hauptbuch", 0));
    backup::openForBackup(); // a new window: the drive box reports its drive once
    QCoreApplication::processEvents();
    EXPECT_EQ(::BackupWindow->DirectoryListBox1->Directory(), folder.path());
    EXPECT_EQ(::BackupWindow->Edit2->Text(), missing);
}

// The tab bar is set directly, as a click on a tab would do. The window object stays the same
// while title, button text, paths and s().backup follow the page.
TEST_F(BackupWindowTest, TheUsersPageSwitchRunsTheOtherOpener) {
    backup::openForBackup();
    backup::TBackupWindow* w = ::BackupWindow;
    w->PageControl1->tabBar()->setCurrentIndex(1);
    EXPECT_EQ(::BackupWindow, w);
    EXPECT_EQ(s().backup, 1);
    EXPECT_EQ(w->Caption(), "Kulmet-Vantor Datenwiederherstellung");
    EXPECT_EQ(w->Button1->Caption(), "Wiederherstellen");
    EXPECT_EQ(w->Edit3->Text(), backupRoot());
    EXPECT_EQ(w->Edit4->Text(), folder.path());
    w->Button3->Click();

    w->PageControl1->tabBar()->setCurrentIndex(0);
    EXPECT_EQ(s().backup, 0);
    EXPECT_EQ(w->Caption(), "Kulmet-Vantor Datensicherung");
    EXPECT_EQ(w->Button1->Caption(), "Daten sichern >>");
    w->Button3->Click();
    // One help topic per press, first from the restore page, then from the backup page.
    EXPECT_EQ(shell->helpContexts, (std::vector<int>{900, 850}));
}

// Closing through the frame hides the window and sets s().back to 1, and the next opening shows
// the same object. "Beenden" destroys it, sets the value back to 0 and stores the default folder
// for the empty field.
TEST_F(BackupWindowTest, TheFrameKeepsTheWindowAndBeendenReleasesIt) {
    backup::openForBackup();
    backup::TBackupWindow* w = ::BackupWindow;
    w->Close();
    EXPECT_FALSE(w->Showing());
    EXPECT_EQ(s().back, 1);
    backup::openForBackup();
    EXPECT_EQ(::BackupWindow, w);
    EXPECT_TRUE(w->Showing());

    w->Edit2->SetText("");
    w->Button2->Click();
    EXPECT_EQ(::BackupWindow, nullptr);
    EXPECT_EQ(s().back, 0);
    EXPECT_EQ(storedBackupFolder(), home.path() + "Kulmet_Backup");
}

// The handler runs inside the copy loop, where a user's click could arrive when messages are let
// through. It tries each way to start, switch or close something, and the run must still finish as
// if nothing had happened.
TEST_F(BackupWindowTest, NothingElseStartsWhileACopyRunLetsMessagesThrough) {
    const QString dest = target.path() + "Ziel";
    backup::TBackupWindow* w = openBackupTo(dest);
    // Kept in the global so that TearDown() deletes it.
    backup::TAutomaticBackup* automatic = new backup::TAutomaticBackup();
    ::AutomaticBackup = automatic;
    int starts = 0;
    bool tried = false;
    w->Edit1->OnChange = [&](platform::TObject*) {
        ++starts;
        // The attempts are made once, at the first change that falls inside the run; later changes
        // are just counted.
        if (tried || !backup::copyRunning())
            return;
        tried = true;
        w->Button1->Click();
        w->PageControl1->tabBar()->setCurrentIndex(1);
        EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet1);
        w->Close();
        EXPECT_TRUE(w->Showing());
        // "Beenden" would normally destroy the window, and with it the field whose handler is
        // running, so it has to be without effect here.
        w->Button2->Click();
        EXPECT_EQ(::BackupWindow, w);
        backup::openForRestore();
        EXPECT_EQ(s().backup, 0);
        // The automatic backup is switched on so that Lesen() has a reason to start; with a run
        // under way it must throw instead.
        s().option.Backup = 1;
        EXPECT_THROW(automatic->Lesen(nullptr), platform::Exception);
    };
    w->Button1->Click();
    EXPECT_TRUE(tried);
    // One change per file. A second run started from the handler would raise the number above
    // nine.
    EXPECT_EQ(starts, copiedInOrder.size());
    EXPECT_EQ(entriesOf(dest).size(), copiedInOrder.size());
    EXPECT_FALSE(QFileInfo::exists(dest + "/15_12_2026"));
    EXPECT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join("|").toStdString();
    EXPECT_EQ(::BackupWindow, nullptr);
}

} // namespace
