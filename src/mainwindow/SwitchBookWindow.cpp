/*
 * Lets the user pick another book from a list of *.Kul files and makes it the active one.
 * openSwitchBook builds a fresh window, points its list at the folder held in the shared state,
 * colours it and shows it. A double-click goes the same way as the first button: the selected name
 * is written to the shared state and the options, which are then saved. The global pointer holds
 * the current instance, which the next opening deletes.
 */
#include "mainwindow/SwitchBookWindow.h"

#include "BookFiles.h"
#include "BookWindowFrame.h"
#include "mainwindow/CreateBookWindow.h"
#include "platform/widgets/Dialogs.h"
#include "store/ListFiles.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"

#include <QListWidget>

mainwindow::TSwitchBookWindow* SwitchBookWindow = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

} // namespace

// ---------------------------------------------------------------- the window

TSwitchBookWindow::TSwitchBookWindow() {
    Name = "SwitchBookWindow";
    buildControls([this] {
        buildBookWindow(this, {.caption = "Kulmetbuch auswählen",
                               .clientHeight = 226,
                               .rowHeight = 45,
                               .buttonTop = 10,
                               .buttons = {"Wechseln >>", "Abbrechen", "Hilfe"},
                               .lines = {{&Label1, "Bitte wählen Sie eine", 40},
                                         {&Label2, "neues Kulmetbuch", 60},
                                         {&Label3, "mit der Maus aus.", 80}},
                               .listWidth = 199});
        FileListBox1->OnDblClick = [this](TObject* s) { FileListBox1DblClick(s); };
        created();
    });
}

TSwitchBookWindow::~TSwitchBookWindow() {
    // Clears the global only while it still points here, so that destroying an older instance
    // cannot wipe out the pointer to a newer one.
    if (::SwitchBookWindow == this)
        ::SwitchBookWindow = nullptr;
}

void TSwitchBookWindow::placeWindow() {
    placeBookWindow(this, Button1, Button2, Button3);
}

void TSwitchBookWindow::FormCreate(TObject*) {
    FileListBox1->list()->clear();
    placeWindow();
}

void TSwitchBookWindow::FileListBox1Click(TObject*) {
    // Records only the row number; Button1Click asks the list itself for the name and does not use
    // this value.
    S().zeile = FileListBox1->ItemIndex();
}

void TSwitchBookWindow::FileListBox1DblClick(TObject* Sender) {
    Button1Click(Sender);
}

void TSwitchBookWindow::Button1Click(TObject*) {
    auto& s = S();
    const QString book = selectedBook(FileListBox1);
    // An empty name means there is nothing to switch to: the window stays open.
    if (!book.isEmpty()) {
        // A file put into the folder by hand may carry a name the options
        // file cannot hold; that book would not be found again.
        if (!isStorableBookName(book)) {
            showBookNameRefusal();
        } else {
            // The name is held twice, in the shared state and in the options; both are set before
            // the options are written.
            s.kulmetbuch = book;
            s.option.kulmetbuch = s.kulmetbuch;
            store::opt_speichern();
            Close();
        }
    }
    // Runs on every path, also with nothing selected or after a refusal. After a switch the saving
    // above has to come first, as the options are read again here.
    store::opt_lesen();
    store::Rubriken_lesen();
    store::Copy1();
}

void TSwitchBookWindow::Button2Click(TObject*) {
    Close();
    store::Copy1();
}

void TSwitchBookWindow::Button3Click(TObject*) {
    Application()->HelpContext(200);
}

// ---------------------------------------------------------------- the opener

void openSwitchBook() {
    auto& s = S();
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(true);
    // The previous instance is never shown again.
    delete ::SwitchBookWindow;
    ::SwitchBookWindow = new TSwitchBookWindow();
    TSwitchBookWindow* window = ::SwitchBookWindow;
    // The list gets its folder and mask before Show, so the window appears with the books already
    // chosen.
    window->FileListBox1->SetDirectory(s.lpf);
    window->FileListBox1->Update();
    window->FileListBox1->SetMask("*.Kul");
    const auto& c = s.colorx;
    window->Panel2->SetColor(c.form_umr);
    window->Panel1->SetColor(c.D_bs_fa);
    window->FileListBox1->SetColor(c.listb);
    window->FileListBox1->SetFontColor(c.listb_font);
    window->placeWindow();
    window->Show();
}

} // namespace mainwindow
