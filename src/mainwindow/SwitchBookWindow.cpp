#include "mainwindow/SwitchBookWindow.h"

#include "BookFiles.h"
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

TButton* makeButton(QWidget* parent, const QString& caption) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(0, 10, 75, 25);
    return button;
}

TLabel* makeLabel(QWidget* parent, const QString& caption, int top) {
    auto* label = new TLabel(parent);
    label->SetCaption(caption);
    label->SetLeft(12);
    label->SetTop(top);
    return label;
}

} // namespace

// ---------------------------------------------------------------- the window

TSwitchBookWindow::TSwitchBookWindow() {
    Name = "SwitchBookWindow";
    SetSystemMenuOnly();
    SetCaption("Kulmetbuch auswählen");
    SetClientSize(335, 226);

    Panel1 = new TPanel(clientWidget());
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(45);
    Button1 = makeButton(Panel1->clientWidget(), "Wechseln >>");
    Button2 = makeButton(Panel1->clientWidget(), "Abbrechen");
    Button3 = makeButton(Panel1->clientWidget(), "Hilfe");

    Panel2 = new TPanel(clientWidget());
    Panel2->SetAlign(alClient);
    QWidget* area = Panel2->clientWidget();
    Label1 = makeLabel(area, "Bitte wählen Sie eine", 40);
    Label2 = makeLabel(area, "neues Kulmetbuch", 60);
    Label3 = makeLabel(area, "mit der Maus aus.", 80);
    FileListBox1 = new TFileListBox(area);
    FileListBox1->MultiSelect = false;
    FileListBox1->SetBounds(335 - 199 - 8, 8, 199, 226 - 45 - 16);

    FileListBox1->OnClick = [this](TObject* s) { FileListBox1Click(s); };
    FileListBox1->OnDblClick = [this](TObject* s) { FileListBox1DblClick(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    created();
}

TSwitchBookWindow::~TSwitchBookWindow() {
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
    S().zeile = FileListBox1->ItemIndex();
}

void TSwitchBookWindow::FileListBox1DblClick(TObject* Sender) {
    Button1Click(Sender);
}

void TSwitchBookWindow::Button1Click(TObject*) {
    auto& s = S();
    const QString book = selectedBook(FileListBox1);
    if (!book.isEmpty()) {
        // A file put into the folder by hand may carry a name the options
        // file cannot hold; that book would not be found again.
        if (!isStorableBookName(book)) {
            showBookNameRefusal();
        } else {
            s.kulmetbuch = book;
            s.option.kulmetbuch = s.kulmetbuch;
            store::opt_speichern();
            Close();
        }
    }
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
