// The start-up's final stage: the chosen section and the refreshed window.

#include "GuiTest.h"
#include "appearance/BackgroundPictureWindow.h"
#include "appearance/ColoursWindow.h"
#include "backup/AutomaticBackup.h"
#include "backup/BackupWindow.h"
#include "mainwindow/AboutWindow.h"
#include "mainwindow/CategoryEditor.h"
#include "mainwindow/CreateBookWindow.h"
#include "mainwindow/DataPanelSizeWindow.h"
#include "mainwindow/DeleteBookWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MoreProgramsWindow.h"
#include "mainwindow/OffersWindow.h"
#include "mainwindow/Program.h"
#include "mainwindow/RecipeEntryWindow.h"
#include "mainwindow/SectionEditor.h"
#include "mainwindow/SettingsWindow.h"
#include "mainwindow/ShoppingListWindow.h"
#include "mainwindow/SplashWindow.h"
#include "mainwindow/SwitchBookWindow.h"
#include "mainwindow/TableAhead.h"
#include "mainwindow/ThanksWindow.h"
#include "platform/widgets/Styles.h"
#include "printing/PrintSettingsWindow.h"
#include "printing/RecipePictureWindow.h"
#include "search/AllBooksWindow.h"
#include "search/BookListWindow.h"
#include "search/RecipeEditWindow.h"
#include "search/SearchDialog.h"
#include "store/BookReader.h"
#include "store/MainWindowRefresh.h"
#include "store/Store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <thread>

using namespace testing_support;

namespace {

class StartUpTest : public GuiTest {
protected:
    void TearDown() override {
        // The windows go before the base fixture tears down. This also runs after tests that have
        // already called destroyWindows themselves, so a second call must do no harm.
        mainwindow::destroyWindows();
        GuiTest::TearDown();
    }
    // Tests that depend on their own files call store::initialise first, so that the windows and
    // the final stage work on that folder.
    void start() {
        mainwindow::createWindows();
        // A fatal assertion in a helper leaves only the helper: finalStage is skipped, but the
        // calling test carries on.
        ASSERT_NE(::MainWindow, nullptr);
        mainwindow::finalStage();
    }
};

TEST_F(StartUpTest, TheAlphabeticallyFirstSectionIsChosen) {
    folder.write("Rubriken.rub",
                 listRecordBytes("Salad") + listRecordBytes("Bread") + listRecordBytes("Soup"));
    // An options record of zeros with just two fields set: the book's name as a short string and
    // one 32-bit number.
    QByteArray opt(store::optionen::Size, 0);
    put(opt, 1334, shortBytes("Familie"));
    put(opt, 1116, int32Bytes(1));
    folder.write("Kulmet.opt", opt);
    folder.write("Familie.kul", recipeBytes("Soup", "Suppe") + recipeBytes("Bread", "Brot"));
    store::initialise(folder.path());
    start();
    EXPECT_EQ(s().rubrik, "Bread");
    // "Brot" is the second recipe in the book and the only one in "Bread", so the first row under
    // the heading carries the number 2, padded on the left. The numbers count through the book,
    // not through the section.
    EXPECT_EQ(::MainWindow->FilterGrid1->Cells(0, 1), "         2");
    // The file holds Salad, Bread, Soup; the list shows them sorted, which is why "Bread" became
    // the chosen section.
    EXPECT_EQ(::MainWindow->ListBox1->Items().list(), (QStringList{"Bread", "Salad", "Soup"}));
    EXPECT_TRUE(::MainWindow->Panel2->Visible());
    EXPECT_FALSE(::MainWindow->Label1->Visible());
    EXPECT_EQ(::MainWindow->WindowState(), platform::wsMaximized);
    EXPECT_EQ(::SplashWindow, nullptr);
}

// The splash window of the splash windows still there, hidden or not.
QList<QPointer<QWidget>> splashWindows() {
    // A QPointer turns null when its widget is destroyed, so a test can keep this list and later
    // ask whether the window has gone without touching freed memory.
    QList<QPointer<QWidget>> found;
    // Hidden windows are listed here too. The search is needed because ::SplashWindow is already
    // null while the window itself may still exist.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<mainwindow::TSplashWindow*>(window))
            found << window;
    return found;
}

TEST_F(StartUpTest, TheStartUpsSplashWindowIsFreedOnceTheMainWindowIsDrawn) {
    store::initialise(folder.path());
    // With this choice the window is only hidden: the global pointer is cleared at once, but the
    // object stays until the main window has been drawn.
    mainwindow::createWindows(mainwindow::SplashEnd::FreedOnceMainWindowDrawn);
    ASSERT_NE(::MainWindow, nullptr);
    EXPECT_EQ(::SplashWindow, nullptr);
    const QList<QPointer<QWidget>> hidden = splashWindows();
    ASSERT_EQ(hidden.size(), 1);
    EXPECT_FALSE(hidden[0]->isVisible());
    mainwindow::finalStage();
    // Neither the final stage nor a round of events may free the splash window while the main
    // window is still unshown.
    QCoreApplication::processEvents();
    EXPECT_FALSE(hidden[0].isNull()) << "the main window was not drawn yet";
    ::MainWindow->Show();
    // Drawing takes an unknown number of event rounds. The loop stops as soon as the window is
    // gone and gives up after 20 rounds of at most 20 ms, about 0.4 s.
    for (int i = 0; i < 20 && !hidden[0].isNull(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(hidden[0].isNull());
    EXPECT_TRUE(splashWindows().isEmpty());
}

TEST_F(StartUpTest, ASplashWindowTheMainWindowNeverDrewIsFreedWithTheWindows) {
    store::initialise(folder.path());
    mainwindow::createWindows(mainwindow::SplashEnd::FreedOnceMainWindowDrawn);
    const QList<QPointer<QWidget>> hidden = splashWindows();
    ASSERT_EQ(hidden.size(), 1);
    // The main window was never shown, so the drawing that would free the splash window never
    // comes; destroyWindows has to do it instead.
    mainwindow::destroyWindows();
    EXPECT_TRUE(hidden[0].isNull());
    // Without an argument createWindows keeps no hidden splash window, so the search finds none
    // even before the main window is drawn.
    mainwindow::createWindows();
    EXPECT_TRUE(splashWindows().isEmpty()) << "freed at once";
}

// Adds a book, "Familie", with two sections and a chosen number of recipes, and a way to compare
// the whole table at once.
class StartUpWithBookTest : public StartUpTest {
protected:
    void writeBook(int recipes) {
        // Tests in this file that check the exact set of dialogs write this help page first; those
        // without it look only for particular texts.
        QDir().mkpath(folder.file("Hilfe"));
        folder.write("Hilfe/index.html", QByteArray());
        folder.write("Rubriken.rub", listRecordBytes("Bread") + listRecordBytes("Soup"));
        QByteArray opt(store::optionen::Size, 0);
        put(opt, 1334, shortBytes("Familie"));
        put(opt, 1116, int32Bytes(1));
        folder.write("Kulmet.opt", opt);
        QByteArray book;
        // Every third recipe, from i = 0, goes to "Soup" and the rest to "Bread": 9 recipes give 3
        // and 6. The names run through 13 numbers out of order (0, 7, 1, 8, ...) and then repeat,
        // so larger books hold equal names.
        for (int i = 0; i < recipes; ++i)
            book += recipeBytes(i % 3 ? "Bread" : "Soup",
                                QString("Brot %1").arg(i * 7 % 13).toLatin1());
        folder.write("Familie.kul", book);
    }
    // Puts each column's width in front of its cells, heading row included, so comparing two lists
    // catches a changed width as well as a changed text.
    QStringList table() const {
        const platform::TFilterGrid* grid = ::MainWindow->FilterGrid1;
        QStringList cells;
        for (int c = 0; c < grid->ColCount(); ++c) {
            cells << QString::number(grid->ColWidths(c));
            for (int r = 0; r < grid->RowCount(); ++r)
                cells << grid->Cells(c, r);
        }
        return cells;
    }
};

TEST_F(StartUpWithBookTest, TheTableIsTheOneEveryLaterRefreshShows) {
    writeBook(40);
    store::initialise(folder.path());
    start();
    const QStringList atStart = table();
    // Of the recipes 0 to 39, the 14 whose index divides by 3 are "Soup"; the other 26 are
    // "Bread", under one heading row.
    EXPECT_EQ(::MainWindow->FilterGrid1->RowCount(), 1 + 26);
    ::MainWindow->Kulmete_anzeigen();
    // Fills the table again after the start-up and measures its columns anew. The result must
    // match in text and widths, or the table would jump at the first refresh.
    store::Copy1();
    ::MainWindow->FilterGrid1->ColSetMaxWidths(false, false, true);
    EXPECT_EQ(table(), atStart);
    EXPECT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join("|").toStdString();
}

TEST_F(StartUpWithBookTest, TheTableReadAheadIsTheOneTheFillReadsItself) {
    writeBook(700); // enough rows for the measuring threads
    store::initialise(folder.path());
    start();
    const QStringList readByTheFill = table();
    // The second start runs over the same folder with new windows and a newly initialised store,
    // so the reading ahead is the only difference between the two tables.
    mainwindow::destroyWindows();
    store::initialise(folder.path());
    // Comes after initialise, which sets up the store for this folder, and before start, whose
    // fill is to take the rows.
    mainwindow::readTableAhead();
    start();
    EXPECT_EQ(table(), readByTheFill);
    // Taken once: a later fill reads the book itself.
    EXPECT_FALSE(mainwindow::takeTableAhead(store::bookFile(".kul"), "Bread"));
}

TEST_F(StartUpWithBookTest, TheTableMadeOnTheWalksThreadsIsTheOneMadeOnOne) {
    // Gives 200 "Bread" rows with only 13 different names, so many rows repeat.
    writeBook(300);
    store::initialise(folder.path());
    // Set before start, so that the first fill is already made on one thread and can serve as the
    // reference.
    WalkThreads walks(WalkThreads::OneThread);
    start();
    const QStringList onOne = table();
    walks.set(64); // rounds, and rows repeated across threads
    ::MainWindow->Kulmete_anzeigen();
    const QStringList onThreads = table();
    EXPECT_EQ(onThreads, onOne);
}

TEST_F(StartUpWithBookTest, RowsReadAheadAreTakenOnlyForTheUnchangedBookAndItsSection) {
    writeBook(9);
    const QString book = folder.file("Familie.kul");
    // What was read ahead can be taken only once, so each case begins with a fresh read.
    const auto readAhead = [&] {
        store::initialise(folder.path());
        mainwindow::readTableAhead();
        // Waits for the reading thread. Without it a refusal could simply mean that the rows were
        // not ready yet, and the test would not show why they were refused.
        mainwindow::table_ahead_test::waitUntilRead();
    };
    readAhead();
    std::optional<mainwindow::TableAhead> ahead = mainwindow::takeTableAhead(book, "Bread");
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->rows.size(), 6u);
    // The first row is recipe i = 1, "Brot 7", the second in the book. By name "Brot 1" (i = 2)
    // would come first, so the rows are not sorted by name.
    EXPECT_EQ(ahead->rows[0][0], "         2");
    EXPECT_FALSE(ahead->widths.widths.isEmpty());
    // Each case reads ahead for "Bread", runs its step in between and then asks for a section. The
    // first changes only the section asked for, the second only the book.
    const struct {
        const char* what;
        std::function<void()> between;
        QString section;
    } refused[] = {
        {"another section", [] {}, "Soup"},
        {"a recipe added",
         [&] {
             // Adds one recipe after the rows were read, so they no longer describe the file and
             // must not be shown.
             folder.write("Familie.kul", folder.read("Familie.kul") + recipeBytes("Bread", "Neu"));
         },
         "Bread"},
    };
    for (const auto& row : refused) {
        readAhead();
        row.between();
        EXPECT_FALSE(mainwindow::takeTableAhead(book, row.section)) << row.what;
    }
    // A side file waits for the fill's own read, which completes it.
    folder.write("Familie.kul~", QByteArray(8, 0x7f));
    readAhead();
    EXPECT_FALSE(mainwindow::takeTableAhead(book, "Bread"));
}

TEST_F(StartUpWithBookTest, ABookThatCannotBeOpenedStopsBeforeTheRefreshWithTheTableReadAhead) {
    writeBook(3);
    // The file can still be read but not written, and that is enough for the start-up to fail to
    // open the book.
    folder.setReadOnly("Familie.kul");
    store::initialise(folder.path());
    mainwindow::readTableAhead();
    start();
    EXPECT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(::MainWindow->StatusBar1->PanelText(0).isEmpty());
    // The heading and one blank row, the same as on a first start without a book: rows read ahead
    // must not appear for a book that failed to open.
    EXPECT_EQ(::MainWindow->FilterGrid1->RowCount(), 2); // no rows shown
}

TEST_F(StartUpWithBookTest, ABookThatCannotBeOpenedStopsBeforeTheRefresh) {
    writeBook(3);
    folder.setReadOnly("Familie.kul");
    store::initialise(folder.path());
    start();
    // One error box; the refresh that would write the status bar never ran.
    EXPECT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(::MainWindow->StatusBar1->PanelText(0).isEmpty());
    // The title already names the book and the section, so both were chosen before the opening
    // failed; only what follows is left out.
    EXPECT_EQ(::MainWindow->Panel3->Caption(), "Kulmete \"Familie\" Rubrik >Bread<");
}

TEST_F(StartUpTest, AFirstStartHasNoSectionAndNoListIndexError) {
    // The folder has no sections, options or book, so choosing the first section meets an empty
    // list. That must end with no section and without a list index message.
    store::initialise(folder.path());
    start();
    EXPECT_TRUE(s().rubrik.isEmpty());
    for (const QString& text : dialogTexts())
        EXPECT_FALSE(text.startsWith("Listenindex")) << text;
    EXPECT_EQ(::MainWindow->FilterGrid1->RowCount(), 2);
    // The start-up writes the options file itself when there is none.
    EXPECT_TRUE(folder.exists("Kulmet.opt"));
}

TEST_F(StartUpTest, AFirstStartShowsTheRecipeTableReadyForUse) {
    store::initialise(folder.path());
    start();
    const auto* w = ::MainWindow;
    EXPECT_TRUE(w->Panel2->Visible());
    EXPECT_FALSE(w->Label1->Visible());
    // No options file exists, so these sizes cannot come from stored values: they are what a new
    // user gets.
    EXPECT_EQ(w->Panel2->Width(), 940);
    EXPECT_EQ(w->Panel2->Height(), 600);
    EXPECT_EQ(w->Panel6->Height(), 20); // the "Rubriken" title
    EXPECT_EQ(w->FilterGrid1->DefaultRowHeight(), 20);
    for (auto* button : w->toolbarButtons())
        EXPECT_EQ(button->Width(), 70);
}

TEST_F(StartUpTest, AFailedCreationHandlerLeavesTheWindowAndStartUpGoesOn) {
    // The main window's creation handler reads the options: a read-only
    // file refuses it.
    folder.write("Kulmet.opt", QByteArray(store::optionen::Size, 0));
    // Permissions are taken away only after the file is written, since the write itself needs
    // them.
    QFile::setPermissions(folder.file("Kulmet.opt"), QFileDevice::ReadOwner);
    mainwindow::createWindows();
    EXPECT_NE(::MainWindow, nullptr);
    EXPECT_NE(::OffersWindow, nullptr);
    EXPECT_NE(::RecipeEntryWindow, nullptr);
    EXPECT_NE(::SearchDialog, nullptr);
    // Asks only that the message is among those shown, as other messages may appear beside it.
    // What counts is that the failure is reported and the remaining windows still exist.
    EXPECT_TRUE(dialogTexts().contains("Dateizugriff verweigert"))
        << dialogTexts().join("|").toStdString();
}

TEST_F(StartUpTest, PrintSettingsThatCannotBeReadAreReportedAtStartUpAndTheWindowStays) {
    QDir().mkpath(folder.file("Hilfe"));
    folder.write("Hilfe/index.html", QByteArray());
    folder.write("Drucker.drk", QByteArray(store::Drucker::Size, 0));
    folder.setReadOnly("Drucker.drk");
    store::initialise(folder.path());
    start();
    // Compares the complete list, so the failure must be reported exactly once and nothing else
    // may be reported with it.
    EXPECT_EQ(dialogTexts(), QStringList{"Dateizugriff verweigert"});
    EXPECT_NE(::PrintSettingsWindow, nullptr);
}

TEST_F(StartUpTest, ASideFileThatDoesNotFitTheActiveBookIsSetAsideWithAWarning) {
    QDir().mkpath(folder.file("Hilfe"));
    folder.write("Hilfe/index.html", QByteArray());
    QByteArray opt(store::optionen::Size, 0);
    put(opt, 1334, shortBytes("Familie"));
    folder.write("Kulmet.opt", opt);
    folder.write("Rubriken.rub", listRecordBytes("Soup"));
    folder.write("Familie.kul", recipeBytes("Soup", "Suppe"));
    // The side file carries a recipe named "Fremd" after its first 8 bytes. If it were merged into
    // the book in spite of not fitting, that name would show up in the table or in the book's
    // bytes.
    folder.write("Familie.kul~", QByteArray(8, 0x7f) + recipeBytes("Soup", "Fremd"));
    store::initialise(folder.path());
    start();
    EXPECT_EQ(::MainWindow->FilterGrid1->Cells(1, 1).trimmed(), "Suppe");
    EXPECT_EQ(folder.read("Familie.kul"), recipeBytes("Soup", "Suppe"));
    // The side file is renamed and not deleted, so its contents stay available to the user.
    EXPECT_TRUE(folder.exists("Familie.kul~verworfen"));
    // Must be a fatal assertion: the next lines read element 0, which does not exist if no dialog
    // was shown.
    ASSERT_EQ(platform::dialog_test::shown().size(), 1u) << dialogTexts().join("|").toStdString();
    EXPECT_EQ(platform::dialog_test::shown()[0].type, platform::TMsgDlgType::mtWarning);
    EXPECT_TRUE(dialogTexts()[0].contains("„Familie.kul~verworfen“ beiseitegelegt"));
}

TEST_F(StartUpTest, TheSplashWindowShowsItsTexts) {
    mainwindow::TSplashWindow splash;
    EXPECT_EQ(splash.Panel1->Caption(), "Kulmet-Vantor 1");
    EXPECT_EQ(splash.Panel2->Caption(), "Bitte warten . . . Die Daten werden eingelesen.");
    EXPECT_EQ(splash.ClientWidth(), 535);
    EXPECT_EQ(splash.ClientHeight(), 381);
    // The picture gets the height left over by the 41 and 30 taken off: 381 - 41 - 30 = 310. The
    // next test draws its picture at this size.
    EXPECT_EQ(splash.Image1->Height(), 381 - 41 - 30);
}

// The picture drawn ahead on another thread is the one the window draws.
TEST_F(StartUpTest, TheSplashWindowTakesThePictureDrawnAhead) {
    // The size must match the window's picture area, 535 by 310, or the images could not be equal.
    // A QImage may be painted outside the GUI thread, which a widget may not.
    const QImage drawnHere = mainwindow::TSplashWindow::picture(535, 310);
    // Joined at once, so the picture is finished before the window that takes it is made.
    std::thread(mainwindow::TSplashWindow::pictureAhead()).join();
    mainwindow::TSplashWindow withPictureAhead;
    EXPECT_EQ(withPictureAhead.Image1->Picture(), drawnHere);
    // The first window has used the picture drawn ahead; this one draws its own, and the two must
    // not differ.
    mainwindow::TSplashWindow withoutPictureAhead;
    EXPECT_EQ(withoutPictureAhead.Image1->Picture(), drawnHere);
}

TEST_F(StartUpTest, EveryWindowIsCreatedAndTheToolbarReachesThem) {
    store::initialise(folder.path());
    start();
    const std::vector<std::pair<const char*, QWidget*>> windows = {
        {"OffersWindow", ::OffersWindow},
        {"ShoppingListWindow", ::ShoppingListWindow},
        {"CreateBookWindow", ::CreateBookWindow},
        {"DeleteBookWindow", ::DeleteBookWindow},
        {"RecipeEntryWindow", ::RecipeEntryWindow},
        {"ColoursWindow", ::ColoursWindow},
        {"PrintSettingsWindow", ::PrintSettingsWindow},
        {"SwitchBookWindow", ::SwitchBookWindow},
        {"DataPanelSizeWindow", ::DataPanelSizeWindow},
        {"AutomaticBackup", ::AutomaticBackup},
        {"BackgroundPictureWindow", ::BackgroundPictureWindow},
        {"AboutWindow", ::AboutWindow},
        {"MoreProgramsWindow", ::MoreProgramsWindow},
        {"ThanksWindow", ::ThanksWindow},
        {"SectionEditor", ::SectionEditor},
        {"RecipePictureWindow", ::RecipePictureWindow},
        {"SettingsWindow", ::SettingsWindow},
        {"CategoryEditor", ::CategoryEditor}};
    // Only the existence of the windows is checked here, and the name in the message tells which
    // one is missing.
    for (const auto& [name, window] : windows)
        EXPECT_NE(window, nullptr) << name;
    // Creating the print settings window lays down the default settings.
    EXPECT_EQ(folder.size("Drucker.drk"), store::Drucker::Size);
    ::MainWindow->SpeedButton1->Click();
    EXPECT_TRUE(::RecipeEntryWindow->isVisible());
    ::MainWindow->SpeedButton11->Click();
    EXPECT_TRUE(::SettingsWindow->isVisible());
    ::MainWindow->SpeedButton3->Click(); // "Farben"
    EXPECT_TRUE(::ColoursWindow->isVisible());
    // Opening the colours window hides the data panel in the main window.
    EXPECT_FALSE(::MainWindow->Panel2->Visible());
}

TEST_F(StartUpTest, TheStoredStyleIsAppliedAtTheEnd) {
    folder.write("Styledat.txt", "Emerald Meadow");
    store::initialise(folder.path());
    start();
    EXPECT_EQ(platform::TStyleManager::ActiveStyleName(), "Emerald Meadow");
    EXPECT_TRUE(dialogTexts().filter("Stil").isEmpty());
    // The active style is shared state that outlives the windows, so it is put back before other
    // tests run.
    platform::TStyleManager::TrySetStyle("Windows");
}

TEST_F(StartUpTest, AnUnknownStoredStyleIsReportedOnceAndTheStartUpFinishes) {
    folder.write("Rubriken.rub", listRecordBytes("Bread"));
    folder.write("Styledat.txt", "Carbon");
    store::initialise(folder.path());
    start();
    // The filter keeps only the texts about styles, so other start-up messages do not matter.
    // "Carbon" must be named once, after which "Windows" is the active style.
    EXPECT_EQ(dialogTexts().filter("Stil"), QStringList{"Stil 'Carbon' nicht gefunden"});
    EXPECT_EQ(platform::TStyleManager::ActiveStyleName(), "Windows");
    EXPECT_EQ(s().rubrik, "Bread"); // the rest of the start-up ran
    EXPECT_EQ(::MainWindow->WindowState(), platform::wsMaximized);
    ::MainWindow->Farbenndern1Click(nullptr); // the user can pick a working style again
    EXPECT_TRUE(::ColoursWindow->isVisible());
    // repaired: the colours window reads the file again without a report
    EXPECT_EQ(folder.read("Styledat.txt"), "Windows");
    EXPECT_EQ(dialogTexts().filter("Stil").size(), 1);
}

TEST_F(StartUpTest, EveryWindowHasTheBorderIconsOfItsDesign) {
    store::initialise(folder.path());
    start();
    // createWindows does not make the backup window, so its entry in the table below would be null
    // without this call.
    backup::openForBackup(); // created on opening
    struct Case {
        const char* name;
        platform::TForm* window;
        bool systemMenuOnly; // else also a minimise and a maximise box
    };
    const Case cases[] = {{"MainWindow", ::MainWindow, false},
                          {"ShoppingListWindow", ::ShoppingListWindow, false},
                          {"RecipeEntryWindow", ::RecipeEntryWindow, false},
                          {"RecipeEditWindow", ::RecipeEditWindow, false},
                          {"RecipePictureWindow", ::RecipePictureWindow, false},
                          {"SectionEditor", ::SectionEditor, true},
                          {"CategoryEditor", ::CategoryEditor, true},
                          {"AboutWindow", ::AboutWindow, true},
                          {"SettingsWindow", ::SettingsWindow, true},
                          {"DataPanelSizeWindow", ::DataPanelSizeWindow, true},
                          {"SearchDialog", ::SearchDialog, true},
                          {"BookListWindow", ::BookListWindow, true},
                          {"AllBooksWindow", ::AllBooksWindow, true},
                          {"PrintSettingsWindow", ::PrintSettingsWindow, true},
                          {"ColoursWindow", ::ColoursWindow, true},
                          {"BackgroundPictureWindow", ::BackgroundPictureWindow, true},
                          {"BackupWindow", ::BackupWindow, true},
                          {"AutomaticBackup", ::AutomaticBackup, true}};
    // For "MainWindow" systemMenuOnly is false, so both box flags must be set; for "AboutWindow"
    // it is true and both must be missing. The system menu and the close button are required in
    // either case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.window, nullptr);
        c.window->Show(); // showing keeps the frame the window was made with
        const Qt::WindowFlags flags = c.window->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), !c.systemMenuOnly);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), !c.systemMenuOnly);
        EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        c.window->Hide();
    }
    // This test had the window made through openForBackup and frees it itself, before TearDown
    // destroys the others.
    delete ::BackupWindow;
}

} // namespace

namespace {

// What a window shows: every control in the order it was made, with its
// class, place, visibility, font, colours and text.
QStringList lookOf(QWidget* window) {
    QStringList look;
    const auto describe = [&](QWidget* w) {
        QStringList colours;
        // The disabled colours are recorded too, since a control can match while enabled and still
        // differ once it is greyed out.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Window, QPalette::Base, QPalette::Text,
                  QPalette::Button, QPalette::ButtonText, QPalette::Highlight})
                colours << w->palette().color(group, role).name();
        // Not every child is a TControl; for plain Qt widgets the cast gives null and the caption
        // stays empty.
        const auto* control = dynamic_cast<platform::TControl*>(w);
        // The window is hidden when this runs, so isVisible() would be false throughout;
        // isVisibleTo(window) tells whether a control would show along with it. The last three
        // texts go into one arg call, which fills them in a single pass, so a percent sign in a
        // caption is not taken for a placeholder.
        look << QString("%1 %2,%3 %4x%5 %6 %7 %8 %9 [%10]")
                    .arg(w->metaObject()->className())
                    .arg(w->x())
                    .arg(w->y())
                    .arg(w->width())
                    .arg(w->height())
                    .arg(w->isVisibleTo(window))
                    .arg(w->isEnabled())
                    .arg(w->font().toString(), colours.join(','),
                         control ? control->Caption() : QString());
    };
    describe(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        describe(child);
    return look;
}

// A constructor has no address, so this gives each form class a function of the same type that can
// stand in one table.
template <class Form> platform::TForm* makeForm() {
    return new Form();
}

} // namespace

TEST_F(StartUpTest, AWindowBuiltWhenFirstNeededLooksAsOneBuiltAtOnce) {
    store::initialise(folder.path());
    // A style other than "Windows" is active, so controls built late must pick up its colours and
    // fonts too, or the descriptions differ.
    ASSERT_TRUE(platform::TStyleManager::TrySetStyle("Emerald Meadow"));
    const std::vector<std::pair<const char*, platform::TForm* (*)()>> forms = {
        {"OffersWindow", &makeForm<mainwindow::TOffersWindow>},
        {"ShoppingListWindow", &makeForm<mainwindow::TShoppingListWindow>},
        {"AllBooksWindow", &makeForm<search::TAllBooksWindow>},
        {"CreateBookWindow", &makeForm<mainwindow::TCreateBookWindow>},
        {"DeleteBookWindow", &makeForm<mainwindow::TDeleteBookWindow>},
        {"RecipeEntryWindow", &makeForm<mainwindow::TRecipeEntryWindow>},
        {"ColoursWindow", &makeForm<appearance::TColoursWindow>},
        {"PrintSettingsWindow", &makeForm<printing::TPrintSettingsWindow>},
        {"SwitchBookWindow", &makeForm<mainwindow::TSwitchBookWindow>},
        {"DataPanelSizeWindow", &makeForm<mainwindow::TDataPanelSizeWindow>},
        {"AutomaticBackup", &makeForm<backup::TAutomaticBackup>},
        {"BackgroundPictureWindow", &makeForm<appearance::TBackgroundPictureWindow>},
        {"AboutWindow", &makeForm<mainwindow::TAboutWindow>},
        {"MoreProgramsWindow", &makeForm<mainwindow::TMoreProgramsWindow>},
        {"ThanksWindow", &makeForm<mainwindow::TThanksWindow>},
        {"SectionEditor", &makeForm<mainwindow::TSectionEditor>},
        {"RecipePictureWindow", &makeForm<printing::TRecipePictureWindow>},
        {"BookListWindow", &makeForm<search::TBookListWindow>},
        {"RecipeEditWindow", &makeForm<search::TRecipeEditWindow>},
        {"SettingsWindow", &makeForm<mainwindow::TSettingsWindow>},
        {"CategoryEditor", &makeForm<mainwindow::TCategoryEditor>},
        {"SearchDialog", &makeForm<search::TSearchDialog>}};
    for (const auto& [name, make] : forms) {
        std::unique_ptr<platform::TForm> atOnce(make());
        ASSERT_TRUE(atOnce->controlsBuilt()) << name;
        // Shown and hidden just like the later form, so both have been through the same layout
        // before they are described.
        atOnce->show();
        atOnce->hide();
        const QStringList expected = lookOf(atOnce.get());
        // Freed before the second form is made, so the two never exist side by side.
        atOnce.reset();
        std::unique_ptr<platform::TForm> later;
        {
            // Acts for as long as it is in scope: a form constructed meanwhile puts off its
            // controls. The scope ends before the form is shown, so the building happens under
            // ordinary conditions.
            const platform::TForm::BuildLater buildLater;
            later.reset(make());
        }
        EXPECT_FALSE(later->controlsBuilt()) << name;
        later->show(); // as the openers show it
        EXPECT_TRUE(later->controlsBuilt()) << name;
        later->hide();
        const QStringList look = lookOf(later.get());
        // Stops here if the counts differ, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(look.size(), expected.size()) << name;
        for (qsizetype i = 0; i < look.size(); ++i)
            ASSERT_EQ(look[i], expected[i]) << name << ", control " << i;
    }
}

TEST_F(StartUpTest, TheWindowsBehindTheSplashAreBuiltWhenFirstOpenedWithWhatTheStartUpRead) {
    folder.write("Rubriken.rub",
                 listRecordBytes("Salad") + listRecordBytes("Bread") + listRecordBytes("Soup"));
    QByteArray opt(store::optionen::Size, 0);
    put(opt, 1334, shortBytes("Familie"));
    folder.write("Kulmet.opt", opt);
    folder.write("Familie.kul", recipeBytes("Soup", "Suppe") + recipeBytes("Bread", "Brot"));
    store::initialise(folder.path());
    start();
    // These windows exist after the start-up but have no controls yet, so nothing may reach for
    // their controls before they are opened.
    for (platform::TForm* form : std::initializer_list<platform::TForm*>{
             ::OffersWindow, ::RecipeEntryWindow, ::SearchDialog, ::RecipeEditWindow,
             ::SectionEditor})
        EXPECT_FALSE(form->controlsBuilt()) << form->Name.toStdString();
    // Creating the print settings window laid down the settings all the same.
    EXPECT_EQ(folder.size("Drucker.drk"), store::Drucker::Size);
    ::MainWindow->SpeedButton1->Click(); // "Erfassen"
    ASSERT_TRUE(::RecipeEntryWindow->controlsBuilt());
    // The sections were read while this list box did not exist. Building the window has to bring
    // them in, sorted, without another read of the file.
    EXPECT_EQ(::RecipeEntryWindow->ListBox1->Items().list(),
              (QStringList{"Bread", "Salad", "Soup"}));
    // The store fills the built window's lists from now on.
    store::Rubriken_lesen();
    // Compares addresses, not contents: the store must point at the list of the built window
    // itself, since a separate list with equal entries would miss later changes.
    EXPECT_EQ(&*s().windows.RecipeEntryWindow_ListBox1, &::RecipeEntryWindow->ListBox1->Items());
}
