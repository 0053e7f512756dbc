/*
 * Drives the file list, folder list, drive combo, page control and scroll box on a form, over a
 * scratch folder tree that the fixture builds anew for each test. Linked controls pass a change
 * on: the drive combo moves the folder list, the folder list moves the file list, and OnChange
 * runs after the linked list has followed. The tests keep code and user apart: setters are called
 * directly, while the user's part is played by mouse and key events sent into the Qt views. Clicks
 * need real positions, so the form is shown and the events are processed first.
 */
#include "QtAppEnvironment.h"
#include "TestFolder.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FileControls.h"
#include "platform/widgets/PageControl.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

using namespace platform;
using testing_support::TestFolder;

namespace {

void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
    // Qt wants the position twice, relative to the target and on the screen. sendEvent delivers at
    // once, so the handlers have run when it returns and a test can check their effect on the next
    // line.
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), Qt::LeftButton,
                      buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

void click(QWidget* target, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(target, QEvent::MouseButtonPress, pos, Qt::LeftButton, modifiers);
    // The buttons argument is the state after the event, hence the left button on the press and
    // none on the release.
    sendMouse(target, QEvent::MouseButtonRelease, pos, Qt::NoButton, modifiers);
}

// Follows Qt's own sequence of press, release, double-click, release. A list therefore sees a
// plain click first, and OnClick may run before the double-click takes effect.
void doubleClick(QWidget* target, QPoint pos) {
    click(target, pos);
    sendMouse(target, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::NoModifier);
    sendMouse(target, QEvent::MouseButtonRelease, pos, Qt::NoButton, Qt::NoModifier);
}

// Clicks on the list entry with the text.
QPoint entry(QListWidget* view, const QString& text) {
    const QList<QListWidgetItem*> found = view->findItems(text, Qt::MatchExactly);
    // An unknown text gives a point outside the view, so the click meets no entry and the test
    // fails on its expectations instead of reading first() of an empty list.
    if (found.isEmpty())
        return {-1, -1};
    // Scrolling comes first because visualItemRect depends on the scroll position. Its result is
    // in viewport coordinates, so the click has to go to the viewport, not to the list.
    view->scrollToItem(found.first());
    return view->visualItemRect(found.first()).center();
}

// Reads the rows from the Qt widget, so a comparison with the control's own Items() shows whether
// both agree.
QStringList rowsOf(const QListWidget* view) {
    QStringList rows;
    for (int i = 0; i < view->count(); ++i)
        rows << view->item(i)->text();
    return rows;
}

// The texts of the path from the root down to folder (with a trailing "/").
QStringList pathRows(const QString& folder) {
    // "/tmp/x/" gives "/", "tmp", "x": SkipEmptyParts drops the empty pieces before the first and
    // after the last slash, and the root is put in front by hand.
    return QStringList{"/"} + folder.split(u'/', Qt::SkipEmptyParts);
}

// Adds each comparison as 0 or 1; dialogs of another kind do not count.
int errorBoxes() {
    int count = 0;
    for (const ShownDialog& d : dialog_test::shown())
        count += d.kind == ShownDialog::Kind::ErrorBox;
    return count;
}

class FileControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        dialog_test::enable();
        dialog_test::clear();
        form = std::make_unique<TForm>();
        form->SetClientSize(600, 400);

        // The tree mixes what a listing has to tell apart: names in both letter cases, hidden
        // entries, a folder whose name fits a file mask (z.kul) and a file one level deeper.
        QDir root(t.path());
        for (const char* folder :
             {"Kulmet/beta", "Kulmet/Alpha", "Kulmet/gamma", "Kulmet/.hidden", "Kulmet/z.kul"})
            root.mkpath(folder);
        for (const char* name : {"Kulmet/b.KUL", "Kulmet/A.kul", "Kulmet/c.opt", "Kulmet/d.txt",
                                 "Kulmet/e.frb", "Kulmet/.x.kul", "Kulmet/beta/in-beta.kul"})
            t.write(name, "x");
        // A link to a regular file is listed like a file. The dangling link and the named pipe
        // below fit "*.kul" as well but must stay out.
        QFile::link(t.file("Kulmet/A.kul"), t.file("Kulmet/link.kul"));
        QFile::link(t.file("Kulmet/missing"), t.file("Kulmet/broken.kul"));
        ::mkfifo(QFile::encodeName(t.file("Kulmet/fifo.kul")).constData(), 0644);
    }
    void TearDown() override {
        // The form goes before the record is cleared, so nothing its controls might report while
        // closing is left for the next test.
        form.reset();
        dialog_test::clear();
    }
    QWidget* client() { return form->clientWidget(); }
    // Relies on t.path() ending in "/". The result ends in one too, the form in which the controls
    // report their folders.
    QString kulmet() const { return t.path() + "Kulmet/"; }

    TestFolder t;
    std::unique_ptr<TForm> form;
};

// ---------------------------------------------------------------------------
// TFileListBox

TEST_F(FileControlsTest, AFileListSetUpBeforeItIsShownListsItsFolderWhenShown) {
    auto* files = new TFileListBox(client());
    files->SetDirectory(kulmet());
    files->SetMask("*.KUL");
    t.write("Kulmet/neu.kul", "n"); // before anything looked at the entries
    form->Show();

    // Looks the widget up with findChild instead of list() or Count(), so that showing the form is
    // what made the control read the folder, not a call of the test.
    const auto* view = files->findChild<const QListWidget*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(rowsOf(view), (QStringList{"A.kul", "b.KUL", "link.kul", "neu.kul"}));
}

TEST_F(FileControlsTest, FileListShowsTheRegularFilesMatchingTheMask) {
    auto* files = new TFileListBox(client());
    files->SetDirectory(t.path() + "KULMET"); // found without regard to case
    EXPECT_EQ(files->Directory(), kulmet());

    // A mask is a list parted by semicolons in which empty parts count for nothing: ";;*.txt;"
    // finds d.txt alone, and "" finds no file. Letter case matters neither for matching nor for
    // the order, and "?" stands for exactly one character, so "?.kul" takes A.kul and b.KUL but
    // not link.kul. Even "*.*" leaves out .x.kul and the folder z.kul.
    const struct {
        const char* mask;
        QStringList expected;
    } cases[] = {
        {"*.kul;*.opt;*.frb;*.sti;", {"A.kul", "b.KUL", "c.opt", "e.frb", "link.kul"}},
        {"*.KUL", {"A.kul", "b.KUL", "link.kul"}},
        {";;*.txt;", {"d.txt"}},
        {"*.*", {"A.kul", "b.KUL", "c.opt", "d.txt", "e.frb", "link.kul"}},
        {"?.kul", {"A.kul", "b.KUL"}},
        {"", {}},
        {"*.sti", {}},
    };
    for (const auto& c : cases) {
        files->SetMask(c.mask);
        EXPECT_EQ(files->Mask(), c.mask);
        QStringList shown;
        for (int i = 0; i < files->Count(); ++i)
            shown << files->Items(i);
        EXPECT_EQ(shown, c.expected) << c.mask;
        EXPECT_EQ(rowsOf(files->list()), c.expected) << c.mask;
    }

    files->SetMask("*.kul");
    // The folder is not watched: the new file is missing from the count until Update() reads the
    // folder again.
    t.write("Kulmet/neu.kul", "n");
    EXPECT_EQ(files->Count(), 3);
    files->Update();
    EXPECT_EQ(files->Count(), 4);

    // A missing folder empties the file list without an error, whereas the folder list throws
    // EInOutError for one.
    files->SetDirectory(t.path() + "nosuch");
    EXPECT_EQ(files->Count(), 0);
}

TEST_F(FileControlsTest, FileListSelectionAndFileName) {
    auto* files = new TFileListBox(client());
    files->SetMask("*.kul");
    files->SetDirectory(kulmet());
    // The indexes below rest on these three entries in order: A.kul 0, b.KUL 1, link.kul 2.
    ASSERT_EQ(files->Count(), 3);
    EXPECT_EQ(files->ItemIndex(), -1);
    EXPECT_EQ(files->FileName(), "");

    // Marks and cursor are separate: SetSelected sets marks one by one, while ItemIndex and
    // FileName follow the cursor.
    files->SetSelected(0, true);
    files->SetSelected(2, true);
    EXPECT_TRUE(files->Selected(0));
    EXPECT_FALSE(files->Selected(1));
    EXPECT_TRUE(files->Selected(2));
    files->SetSelected(0, false);
    EXPECT_FALSE(files->Selected(0));

    files->SetItemIndex(1);
    EXPECT_EQ(files->ItemIndex(), 1);
    EXPECT_EQ(files->FileName(), kulmet() + "b.KUL");
    EXPECT_TRUE(files->Selected(2)); // moving the cursor keeps the marks

    files->MultiSelect = false;
    files->Update();
    // With MultiSelect off, marking entry 2 takes the mark from entry 0 instead of adding to it.
    files->SetSelected(0, true);
    files->SetSelected(2, true);
    EXPECT_FALSE(files->Selected(0)); // one mark only
    EXPECT_TRUE(files->Selected(2));

    // With three entries the valid indexes are 0 to 2, so -1 and 3 lie just outside at either end.
    for (int index : {-1, 3})
        EXPECT_THROW(files->Selected(index), EListError) << index;
    EXPECT_THROW(files->SetSelected(3, true), EListError);
    EXPECT_THROW(files->Items(-1), EListError);
    EXPECT_THROW(files->SetItemIndex(3), EListError);
}

TEST_F(FileControlsTest, FileListOnClickRunsForTheUsersClick) {
    auto* files = new TFileListBox(client());
    files->SetBounds(0, 0, 200, 150);
    files->SetMask("*.kul");
    files->SetDirectory(kulmet());
    QStringList clicked;
    files->OnClick = [&](TObject*) { clicked << files->FileName(); };
    form->Show();
    QCoreApplication::processEvents();
    // A Qt list takes its mouse events on the viewport, the widget inside its frame.
    QWidget* viewport = files->list()->viewport();

    files->SetItemIndex(0);
    files->SetSelected(1, true);
    EXPECT_TRUE(clicked.isEmpty()); // code runs no handler

    // The plain click leaves b.KUL as the only mark and clears the one on entry 0; the click with
    // Ctrl adds link.kul. FileName gives the entry clicked last, which is why the handler sees
    // both names in turn.
    click(viewport, entry(files->list(), "b.KUL"));
    click(viewport, entry(files->list(), "link.kul"), Qt::ControlModifier);
    EXPECT_EQ(clicked, (QStringList{kulmet() + "b.KUL", kulmet() + "link.kul"}));
    EXPECT_FALSE(files->Selected(0));
    EXPECT_TRUE(files->Selected(1));
    EXPECT_TRUE(files->Selected(2));
}

TEST_F(FileControlsTest, KeysThatMoveToAnotherEntryChooseAsAClickDoes) {
    auto* files = new TFileListBox(client());
    files->SetBounds(0, 0, 200, 150);
    files->SetMask("*.kul");
    files->SetDirectory(kulmet());
    auto* dirs = new TDirectoryListBox(client());
    dirs->SetBounds(210, 0, 250, 380);
    dirs->SetDirectory(kulmet());
    QStringList clicked;
    files->OnClick = [&](TObject*) { clicked << files->FileName(); };
    dirs->OnClick = [&](TObject*) { clicked << dirs->SelectedFolder(); };
    form->Show();
    QCoreApplication::processEvents();

    // From entry 0, Down moves to 1 and End to 2. The second End finds the cursor there already,
    // so two choices are recorded for three keys.
    files->SetItemIndex(0);
    sendKey(files->list(), Qt::Key_Down);
    sendKey(files->list(), Qt::Key_End);
    sendKey(files->list(), Qt::Key_End); // stays: no choice
    EXPECT_EQ(clicked, (QStringList{kulmet() + "b.KUL", kulmet() + "link.kul"}));
    EXPECT_TRUE(files->Selected(2));

    clicked.clear();
    sendKey(dirs->list(), Qt::Key_Down); // from the current folder to its first sub-folder
    EXPECT_EQ(clicked, QStringList{kulmet() + "Alpha/"});
    EXPECT_EQ(dirs->Directory(), kulmet()); // a key that moves does not enter
}

// ---------------------------------------------------------------------------
// TDirectoryListBox

TEST_F(FileControlsTest, DirectoryListShowsThePathThenTheSubFolders) {
    auto* dirs = new TDirectoryListBox(client());
    auto* files = new TFileListBox(client());
    files->SetMask("*.kul");
    // Linked before the first SetDirectory, so that this call already moves the file list and the
    // check inside OnChange holds.
    dirs->FileList = files;
    int changes = 0;
    dirs->OnChange = [&](TObject*) {
        ++changes;
        EXPECT_EQ(files->Directory(), dirs->Directory()); // the file list has followed
    };

    dirs->SetDirectory(t.path() + "kulmet");
    EXPECT_EQ(dirs->Directory(), kulmet());
    EXPECT_EQ(changes, 1);
    // The rows are the path from the root, then the sub-folders sorted without regard to case. The
    // hidden folder is left out, and z.kul appears here because it is a folder.
    EXPECT_EQ(rowsOf(dirs->list()),
              (pathRows(kulmet()) + QStringList{"Alpha", "beta", "gamma", "z.kul"}));
    EXPECT_EQ(dirs->list()->currentItem()->text(), "Kulmet");
    EXPECT_EQ(dirs->SelectedFolder(), kulmet());
    EXPECT_EQ(files->Count(), 3);

    // Setting the current folder again is no change, so OnChange stays silent.
    dirs->SetDirectory(kulmet()); // the same folder
    EXPECT_EQ(changes, 1);

    dirs->SetDirectory("/");
    EXPECT_EQ(dirs->Directory(), "/");
    EXPECT_EQ(dirs->list()->item(0)->text(), "/");
    EXPECT_EQ(dirs->list()->currentRow(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(FileControlsTest, DirectoryListRefusesAMissingFolder) {
    auto* dirs = new TDirectoryListBox(client());
    dirs->SetDirectory(kulmet());
    int changes = 0;
    dirs->OnChange = [&](TObject*) { ++changes; };
    // None of these names an existing folder by an absolute path: a missing one, a file, a
    // relative name, a path with a drive letter, an empty string and a way out through "..".
    for (const QString& path : {t.path() + "nosuch", kulmet() + "A.kul", QString("Kulmet"),
                                QString("C:\\Kulmet"), QString(), pathInFolder(kulmet(), "../x")}) {
        try {
            dirs->SetDirectory(path);
            // Reached only if SetDirectory returned; the loop then goes on, so one run names each
            // path that was wrongly accepted.
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.ErrorCode, 3) << path.toStdString();
        }
    }
    // A refused folder leaves the old one in place and runs no OnChange.
    EXPECT_EQ(dirs->Directory(), kulmet());
    EXPECT_EQ(changes, 0);
}

TEST_F(FileControlsTest, DirectoryListClickSelectsAndDoubleClickEnters) {
    auto* dirs = new TDirectoryListBox(client());
    dirs->SetBounds(0, 0, 250, 380);
    auto* files = new TFileListBox(client());
    files->SetBounds(260, 0, 200, 200);
    dirs->FileList = files;
    dirs->SetDirectory(kulmet());
    QStringList clicked, changed;
    dirs->OnClick = [&](TObject*) { clicked << dirs->SelectedFolder(); };
    dirs->OnChange = [&](TObject*) { changed << dirs->Directory(); };
    form->Show();
    QCoreApplication::processEvents();
    QWidget* viewport = dirs->list()->viewport();

    click(viewport, entry(dirs->list(), "beta"));
    EXPECT_EQ(clicked, QStringList{kulmet() + "beta/"});
    EXPECT_EQ(dirs->Directory(), kulmet()); // a click does not enter
    EXPECT_TRUE(changed.isEmpty());

    // The position is looked up again for each click, since entering a folder fills the list anew
    // and moves its rows.
    doubleClick(viewport, entry(dirs->list(), "beta"));
    EXPECT_EQ(dirs->Directory(), kulmet() + "beta/");
    EXPECT_EQ(changed, QStringList{kulmet() + "beta/"});
    EXPECT_EQ(files->Directory(), kulmet() + "beta/");
    EXPECT_EQ(rowsOf(files->list()), QStringList{"in-beta.kul"});
    // beta has no sub-folders, so its list is the path alone.
    EXPECT_EQ(rowsOf(dirs->list()), pathRows(kulmet() + "beta/"));

    // up again through the path
    doubleClick(viewport, entry(dirs->list(), "Kulmet"));
    EXPECT_EQ(dirs->Directory(), kulmet());
    EXPECT_EQ(changed.size(), 2);

    // a folder gone since the list was read: the error box, the folder stays
    QDir(kulmet()).rmdir("gamma");
    // The list still shows gamma, as it was read before the folder went. The error of entering it
    // ends in a box, not in an exception out of the event handler.
    doubleClick(viewport, entry(dirs->list(), "gamma"));
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_EQ(dirs->Directory(), kulmet());
    EXPECT_EQ(changed.size(), 2);
}

// ---------------------------------------------------------------------------
// TDriveComboBox

class DriveComboBoxTest : public FileControlsTest {
protected:
    void SetUp() override {
        FileControlsTest::SetUp();
        // HOME belongs to the process, so the old value is kept for TearDown. Pointing it into the
        // scratch tree gives the combo a known second "drive" next to the root.
        savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(t.path() + "Kulmet"));
    }
    void TearDown() override {
        qputenv("HOME", savedHome);
        FileControlsTest::TearDown();
    }
    QByteArray savedHome;
};

TEST_F(DriveComboBoxTest, OffersRootAndHomeAndTheDirListFollows) {
    ASSERT_EQ(HomeFolder(), kulmet());
    auto* drives = new TDriveComboBox(client());
    auto* dirs = new TDirectoryListBox(client());
    drives->DirList = dirs;
    EXPECT_EQ(drives->Drives(), (QStringList{"/", kulmet()}));
    drives->SetDrive("/");
    QStringList changed;
    // Records both values at the moment of the call, which shows that the folder list has moved
    // before OnChange runs.
    drives->OnChange = [&](TObject*) { changed << drives->Drive() + " " + dirs->Directory(); };

    // A folder is reduced to the drive it lies on: Kulmet/beta/ lies under the home folder, so the
    // drive becomes Kulmet/, and the folder list goes there, not to beta.
    drives->SetDrive(kulmet() + "beta/"); // a folder on the home "drive"
    EXPECT_EQ(drives->Drive(), kulmet());
    EXPECT_EQ(drives->combo()->currentText(), kulmet());
    EXPECT_EQ(changed, QStringList{kulmet() + " " + kulmet()});
    drives->SetDrive(kulmet()); // unchanged
    drives->SetDrive("C");      // no drive here
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(drives->Drive(), kulmet());

    // The scratch folder holds the home folder but does not lie in it, so only the root remains as
    // its drive.
    drives->SetDrive(t.path()); // outside the home folder: the root
    EXPECT_EQ(drives->Drive(), "/");
    EXPECT_EQ(dirs->Directory(), "/");
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(DriveComboBoxTest, AFolderListGoesToADriveOnlyWhenItLiesOnAnother) {
    auto* dirs = new TDirectoryListBox(client());
    int changes = 0;
    dirs->OnChange = [&](TObject*) { ++changes; };
    dirs->SetDirectory(kulmet() + "beta");
    // Moving to beta has counted as a change, so the count starts again for the calls under test.
    changes = 0;

    dirs->SetDrive(kulmet()); // the folder lies on the home "drive" already
    dirs->SetDrive("C");      // no drive here
    EXPECT_EQ(dirs->Directory(), kulmet() + "beta/");
    EXPECT_EQ(changes, 0);

    dirs->SetDrive("/");
    EXPECT_EQ(dirs->Directory(), "/");
    EXPECT_EQ(changes, 1);
    dirs->SetDrive(kulmet() + "beta/"); // a folder names the drive it lies on
    EXPECT_EQ(dirs->Directory(), kulmet());
}

TEST_F(DriveComboBoxTest, OnChangeRunsOnceWhenFirstShownAndForTheUsersChoice) {
    auto* drives = new TDriveComboBox(client());
    auto* dirs = new TDirectoryListBox(client());
    drives->SetDrive("/");
    // Linked only after SetDrive, so the combo stands on "/" while the folder list goes to beta.
    // Showing the form must not bring the two together.
    drives->DirList = dirs;
    dirs->SetDirectory(kulmet() + "beta");
    int changes = 0;
    drives->OnChange = [&](TObject*) { ++changes; };

    form->Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dirs->Directory(), kulmet() + "beta/"); // showing moves no folder
    form->Hide();
    form->Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);

    // The combo offers "/" and then the home folder, so one Down key chooses the home folder, and
    // this time the folder list follows.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(drives->combo(), &down);
    EXPECT_EQ(drives->Drive(), kulmet());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dirs->Directory(), kulmet());
}

// ---------------------------------------------------------------------------
// TPageControl

TEST_F(FileControlsTest, PageControlSwitchesPagesAndRunsOnChangeOnlyForTheUser) {
    auto* pages = new TPageControl(client());
    pages->SetBounds(0, 0, 400, 300);
    TTabSheet* first = pages->AddPage("Sichern");
    TTabSheet* second = pages->AddPage("Wiederherstellen");
    // A sheet built with its page control as parent joins it as page 2, just as AddPage would have
    // added it.
    TTabSheet* third = new TTabSheet(pages, "Drei");
    ASSERT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->Pages(2), third);
    EXPECT_EQ(third->PageIndex(), 2);
    EXPECT_EQ(third->PageControl(), pages);
    EXPECT_EQ(pages->ActivePage(), first);
    second->SetCaption("Zurück");
    EXPECT_EQ(pages->tabBar()->tabText(1), "Zurück");

    // The handler notes the index on each run, so the list stays empty while code does the
    // switching and gets one entry for the click on a tab.
    QList<int> changes;
    pages->OnChange = [&](TObject*) {
        changes << pages->ActivePageIndex();
        EXPECT_TRUE(pages->ActivePage()->isVisibleTo(pages)); // after the switch
    };
    form->Show();
    QCoreApplication::processEvents();

    pages->SetActivePageIndex(2);
    EXPECT_EQ(pages->ActivePage(), third);
    pages->SetActivePage(first);
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    // With three pages, index 7 has no page; it and the null page leave the active page as it is.
    pages->SetActivePageIndex(7); // ignored
    pages->SetActivePage(nullptr);
    EXPECT_EQ(pages->ActivePage(), first);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    QTabBar* bar = pages->tabBar();
    click(bar, bar->tabRect(1).center());
    EXPECT_EQ(changes, QList<int>{1});
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(third->isVisible());

    // an escaping error shows the box and stops nothing else
    pages->OnChange = [](TObject*) { throw Exception("kaputt"); };
    // The page is switched before the handler runs, so the third page is active although the
    // handler threw.
    click(bar, bar->tabRect(2).center());
    EXPECT_EQ(pages->ActivePage(), third);
    EXPECT_EQ(errorBoxes(), 1);
}

TEST_F(FileControlsTest, TabSheetsFillThePageAreaAndAlignTheirControls) {
    auto* pages = new TPageControl(client());
    pages->SetBounds(0, 0, 400, 300);
    TTabSheet* first = pages->AddPage("Eins");
    TTabSheet* second = pages->AddPage("Zwei");
    // The second page is not the active one, yet its panel must get its size, or it would show the
    // wrong one when the page is opened.
    auto* panel = new TPanel(second); // on the hidden page
    panel->SetAlign(alClient);
    auto* top = new TPanel(first);
    top->SetHeight(40);
    top->SetAlign(alTop);

    const int tabBottom = pages->tabBar()->geometry().bottom();
    for (TTabSheet* page : {first, second}) {
        EXPECT_GT(page->Top(), tabBottom);
        // 300 is the height of the page control: the page must begin below the tabs and still end
        // inside. The widths leave up to 20 pixels for the frame.
        EXPECT_LE(page->Top() + page->Height(), 300);
        EXPECT_GT(page->Width(), 380);
        EXPECT_EQ(page->Left(), first->Left());
        EXPECT_EQ(page->Height(), first->Height());
    }
    EXPECT_EQ(panel->Width(), second->ClientWidth());
    EXPECT_EQ(panel->Height(), second->ClientHeight());

    pages->SetWidth(500);
    pages->SetHeight(350);
    EXPECT_GT(first->Width(), 480);
    EXPECT_EQ(top->Width(), first->ClientWidth());
    EXPECT_EQ(panel->Width(), second->ClientWidth());
    EXPECT_EQ(panel->Height(), second->ClientHeight());
}

// ---------------------------------------------------------------------------
// TScrollBox

TEST_F(FileControlsTest, ScrollBoxClientGrowsToItsChildren) {
    auto* box = new TScrollBox(client());
    box->SetBounds(0, 0, 200, 150);
    auto* area = box->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    auto* panel = new TPanel(box->clientWidget());
    // Top 400 and height 300 put the lower edge at 700, far below the 150 pixels of the box, so
    // the client must grow and the bar must scroll.
    panel->SetBounds(10, 400, 100, 300);
    form->Show();
    QCoreApplication::processEvents();

    EXPECT_EQ(box->clientWidget()->height(), 700);
    EXPECT_GE(box->clientWidget()->width(), area->viewport()->width());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);

    // Now the lower edge is 400 + 500 = 900 and the right edge 300 + 100 = 400, wider than the box
    // as well.
    panel->SetBounds(300, 400, 100, 500);
    EXPECT_EQ(box->clientWidget()->height(), 900);
    EXPECT_EQ(box->clientWidget()->width(), 400);

    // an aligned control shares the area and does not make it grow
    auto* bar = new TPanel(box->clientWidget());
    bar->SetHeight(30);
    bar->SetAlign(alTop);
    bar->Show();
    EXPECT_EQ(bar->Width(), box->clientWidget()->width());
    EXPECT_EQ(box->clientWidget()->height(), 900);

    // With the panel gone only the aligned bar is left, which asks for no room, so the client
    // shrinks back to the viewport.
    delete panel;
    QCoreApplication::processEvents();
    EXPECT_EQ(box->clientWidget()->size(), area->viewport()->size());
}

// ---------------------------------------------------------------------------
// Beep and busy cursor

TEST_F(FileControlsTest, FileFolderAndDriveListsTakeTheirColour) {
    const TColor listColour = 0xE3E1D2;
    auto* files = new TFileListBox(client());
    auto* folders = new TDirectoryListBox(client());
    auto* drives = new TDriveComboBox(client());
    // Pairs each control with the Qt view inside it, because the colour is set on the one and has
    // to arrive in the palette of the other.
    const std::vector<std::pair<TControl*, QWidget*>> controls = {
        {files, files->list()}, {folders, folders->list()}, {drives, drives->combo()}};
    for (const auto& [control, view] : controls) {
        control->SetColor(listColour);
        EXPECT_EQ(view->palette().color(QPalette::Active, QPalette::Base), toQColor(listColour));
    }
    // An empty stretch of the file list shows the colour.
    files->SetBounds(0, 0, 200, 150);
    form->Show();
    // grab() paints the viewport into an image, so the pixel shows what is really drawn, not just
    // what the palette says.
    const QImage image = files->list()->viewport()->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(image.width() - 5, image.height() - 5)), toQColor(listColour));
}

TEST_F(FileControlsTest, MessageBeepIsCountedInTheTestMode) {
    beep_test::reset();
    MessageBeep(0);
    MessageBeep(0x30);
    EXPECT_EQ(beep_test::count(), 2);
    beep_test::reset();
    EXPECT_EQ(beep_test::count(), 0);
}

TEST_F(FileControlsTest, BusyCursorIsSetOnceAndRestored) {
    // Qt stacks override cursors, so one left by an earlier test would spoil the checks for null
    // below.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetBusyCursor(true);
    // The second call must not push a second cursor: a single restore would then leave the first
    // one in place.
    SetBusyCursor(true);
    EXPECT_TRUE(BusyCursor());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetBusyCursor(false);
    EXPECT_FALSE(BusyCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // one restore undid it
    // Switching off what is off already has to do nothing.
    SetBusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
