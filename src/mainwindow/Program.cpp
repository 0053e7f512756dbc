#include "mainwindow/Program.h"

#include "appearance/BackgroundPictureWindow.h"
#include "appearance/ColoursWindow.h"
#include "appearance/VisualStyles.h"
#include "backup/AutomaticBackup.h"
#include "mainwindow/AboutWindow.h"
#include "mainwindow/CategoryEditor.h"
#include "mainwindow/CreateBookWindow.h"
#include "mainwindow/DataPanelSizeWindow.h"
#include "mainwindow/DeleteBookWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MoreProgramsWindow.h"
#include "mainwindow/OffersWindow.h"
#include "mainwindow/RecipeEntryWindow.h"
#include "mainwindow/SectionEditor.h"
#include "mainwindow/SettingsWindow.h"
#include "mainwindow/ShoppingListWindow.h"
#include "mainwindow/SplashWindow.h"
#include "mainwindow/SwitchBookWindow.h"
#include "mainwindow/TableAhead.h"
#include "mainwindow/ThanksWindow.h"
#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Desktop.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Styles.h"
#include "printing/PrintSettingsWindow.h"
#include "printing/RecipePictureWindow.h"
#include "search/AllBooksWindow.h"
#include "search/BookListWindow.h"
#include "search/RecipeEditWindow.h"
#include "search/SearchDialog.h"
#include "store/ListFiles.h"
#include "store/MainWindowRefresh.h"
#include "ui/FormParts.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace mainwindow {

namespace {
// Creates one window; a failure in its creation is shown and the next
// window follows.
template <class Form> void create(Form*& instance) {
    runHandler([&] { instance = new Form(); });
}

// The splash window, hidden, until the main window has been drawn.
QPointer<QWidget> hiddenSplash;

void freeHiddenSplash() {
    delete hiddenSplash.data();
}

// Frees the hidden splash window once the window it watches has painted and
// the events that came with it are handled.
class FreeSplashWhenDrawn : public QObject {
public:
    explicit FreeSplashWhenDrawn(QWidget* watched) : QObject(watched) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                freeHiddenSplash();
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void endSplash(SplashEnd end) {
    if (!::SplashWindow)
        return;
    ::SplashWindow->Hide();
    // Destroying a window waits for the X server to let go of its picture;
    // the main window's first picture need not wait for that.
    if (end == SplashEnd::FreedOnceMainWindowDrawn && ::MainWindow) {
        hiddenSplash = ::SplashWindow;
        new FreeSplashWhenDrawn(::MainWindow);
    } else {
        delete ::SplashWindow;
    }
    ::SplashWindow = nullptr;
}

void createWindows(SplashEnd splashEnd) {
    // The store's notices, such as a side file it set aside, as message boxes.
    store::state().windows.ShowNotice = [](const QString& text) {
        platform::MessageDlg(text, platform::TMsgDlgType::mtWarning, platform::mbOK);
    };
    Application()->MainFormOnTaskBar = true;
    TStyleManager::SetStyle("Aqua Light Slate");
    create(::MainWindow);
    // The windows after the main window build their controls when first
    // needed, so that the main window comes sooner.
    const TForm::BuildLater buildLater;
    create(::OffersWindow);
    if (::MainWindow)
        ::MainWindow->Hide();
    create(::SplashWindow);
    if (::SplashWindow) {
        ::SplashWindow->Show();
        ::SplashWindow->Repaint();
        Application()->ProcessMessages();
    }
    // In the program's order.
    create(::ShoppingListWindow);
    create(::AllBooksWindow);
    create(::CreateBookWindow);
    create(::DeleteBookWindow);
    create(::RecipeEntryWindow);
    create(::ColoursWindow);
    create(::PrintSettingsWindow);
    create(::SwitchBookWindow);
    create(::DataPanelSizeWindow);
    create(::AutomaticBackup);
    create(::BackgroundPictureWindow);
    create(::AboutWindow);
    create(::MoreProgramsWindow);
    create(::ThanksWindow);
    create(::SectionEditor);
    create(::RecipePictureWindow);
    create(::BookListWindow);
    create(::RecipeEditWindow);
    create(::SettingsWindow);
    create(::CategoryEditor);
    create(::SearchDialog);
    endSplash(splashEnd);
    Application()->ProcessMessages();
    Application()->ProcessMessages();
}

namespace {
// Resets the pointer after the delete, so a second call, or a call for a window that was never
// created, does nothing.
template <class Form> void destroy(Form*& instance) {
    delete instance;
    instance = nullptr;
}
} // namespace

void destroyWindows() {
    freeHiddenSplash();
    destroy(::SearchDialog);
    destroy(::CategoryEditor);
    destroy(::SettingsWindow);
    destroy(::BookListWindow);
    destroy(::RecipePictureWindow);
    destroy(::SectionEditor);
    destroy(::ThanksWindow);
    destroy(::MoreProgramsWindow);
    destroy(::AboutWindow);
    destroy(::BackgroundPictureWindow);
    destroy(::AutomaticBackup);
    destroy(::DataPanelSizeWindow);
    destroy(::SwitchBookWindow);
    destroy(::PrintSettingsWindow);
    destroy(::ColoursWindow);
    destroy(::RecipeEntryWindow);
    destroy(::DeleteBookWindow);
    destroy(::CreateBookWindow);
    destroy(::ShoppingListWindow);
    destroy(::OffersWindow);
    destroy(::MainWindow);
}

namespace {
// Whether the active book is missing or opens; its open fails as a rebuild's.
bool activeBookOpens() {
    const QString path = store::bookFile(".kul");
    // A missing file counts as no error, which lets finalStage go straight on to Copy1.
    if (!platform::FileExists(path))
        return true;
    platform::TypedFile<store::dateien> book;
    book.Assign(path);
    try {
        // Opening is the whole test: a Reset that fails throws, and the catch turns this into
        // false. The file is closed again at once so that the later rebuild finds it free.
        book.Reset();
        book.Close();
    } catch (const platform::Exception&) {
        return false;
    }
    return true;
}
} // namespace

void finalStage() {
    // An exception in one step is shown by runHandler and skips the steps after it; startProgram
    // still shows the main window.
    runHandler([] {
        auto& s = store::state();
        appearance::style_lesen(); // the user's style, the main window maximised
        // Must come before the list is read below, since the chosen section is its first entry.
        store::Rubriken_lesen();
        // Without any section the program starts with none chosen.
        const platform::TStrings& sections = *s.windows.MainWindow_ListBox1;
        // With the entries "Suppen" and "Salate" the choice is "Suppen"; an empty list gives an
        // empty string, which avoids reading entry 0.
        s.rubrik = sections.Count() > 0 ? sections[0] : QString();
        // Copy1 ends in the same rebuild, and nothing before it changes what
        // the table shows: reading the book a first time serves only to stop
        // here with the error when it cannot be opened.
        if (!activeBookOpens())
            ::MainWindow->Kulmete_anzeigen();
        store::Copy1();
        ::MainWindow->FilterGrid1->ColSetMaxWidths(false, false, true);
    });
}

void startDesignFontRegistration() {
    // The main window's title, the splash window's, the tables' own fonts,
    // in the order the start-up draws them.
    platform::startDesignFontRegistration(
        {{"Book Antiqua", false}, {"Georgia", true}, {"Arial", false}});
}

void startImagePluginLoad() {
    // The toolbar is made before the splash window, the menu bar (whose
    // extension button's icon asks every plug-in) after the toolbar.
    platform::startImagePluginLoad(ui::standardGlyphsAhead(TMainWindow::toolbarGlyphs()),
                                   TSplashWindow::pictureAhead());
}

bool startProgram(const QString& folder) {
    startDesignFontRegistration();
    startImagePluginLoad();
    platform::startSessionBusConnection();
    // Joined before the start-up ends, on every path.
    struct JoinLoad {
        ~JoinLoad() {
            platform::finishImagePluginLoad();
            platform::finishSessionBusConnection();
            platform::finishDesignFontRegistration();
            dropTableAhead(); // normally taken by the first fill already
        }
    } joinLoad;
    try {
        store::initialise(folder);
    } catch (const platform::Exception& error) {
        platform::registerDesignFonts(); // the fonts' thread ends before the application
        ShowErrorBox(error.Message);
        return false;
    }
    Application()->Initialize();
    readTableAhead(); // while the windows are made
    createWindows(SplashEnd::FreedOnceMainWindowDrawn);
    if (!::MainWindow)
        return false;
    finalStage();
    ::MainWindow->Show();
    return true;
}

int runProgram(int argc, char* argv[]) {
    platform::startFontConfigLoad();
    QApplication app(argc, argv);
    if (!startProgram(QCoreApplication::applicationDirPath() + u'/'))
        return 1;
    Application()->Run();
    freeHiddenSplash(); // when the main window was never drawn
    return 0;
}

} // namespace mainwindow
