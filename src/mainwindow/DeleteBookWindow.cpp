#include "mainwindow/DeleteBookWindow.h"

#include "BookFiles.h"
#include "mainwindow/CreateBookWindow.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "store/BookReader.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"

#include <QListWidget>

mainwindow::TDeleteBookWindow* DeleteBookWindow = nullptr;

namespace mainwindow {

QString loesch;

namespace {

store::SharedState& S() {
    return store::state();
}

TButton* makeButton(QWidget* parent, const QString& caption) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(0, 12, 75, 25);
    return button;
}

TLabel* makeLabel(QWidget* parent, const QString& caption, int top) {
    auto* label = new TLabel(parent);
    label->SetCaption(caption);
    label->SetLeft(12);
    label->SetTop(top);
    return label;
}

const QChar quote = u'"';

QString activeBookNotice() {
    return QStringLiteral("                     Sie können ein aktives Kulmetbuch nicht löschen. "
                          "       \n Bitte wählen erst im Menüpunkt >Datei< ") +
           quote + "Kulmetbuch wechseln" + quote + " ein anderes Kulmetbuch aus,  \n" +
           "          oder legen Sie erst im Menüpunkt >Datei< " + quote +
           "Neues Kulmetbuch anlegen" + quote + "     \n" +
           "                                          ein neues Kulmetbuch an.                ";
}

QString deleteQuestion(const QString& name) {
    return "  Wollen Sie das Kulmetbuch  >  " + name +
           " <  wirklich  l ö s c h e n  ??           " + "\n" + QString(69, u' ') + "\n" +
           QString(7, u' ');
}

TDeleteBookWindow* deleteWindow() {
    return heldForm(::DeleteBookWindow);
}

} // namespace

// ---------------------------------------------------------------- the window

TDeleteBookWindow::TDeleteBookWindow() {
    Name = "DeleteBookWindow";
    SetSystemMenuOnly();
    SetCaption("Kulmetbuch löschen !!");
    SetClientSize(335, 228);

    Panel1 = new TPanel(clientWidget());
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(50);
    Button1 = makeButton(Panel1->clientWidget(), "Löschen !!");
    Button2 = makeButton(Panel1->clientWidget(), "Abbrechen");
    Button3 = makeButton(Panel1->clientWidget(), "Hilfe");

    Panel2 = new TPanel(clientWidget());
    Panel2->SetAlign(alClient);
    QWidget* area = Panel2->clientWidget();
    Label1 = makeLabel(area, "Welches", 30);
    Label2 = makeLabel(area, "Kulmetbuch", 50);
    Label3 = makeLabel(area, "möchten Sie ", 70);
    Label4 = makeLabel(area, "löschen ?", 90);
    FileListBox1 = new TFileListBox(area);
    FileListBox1->MultiSelect = false;
    FileListBox1->SetBounds(335 - 247 - 8, 8, 247, 228 - 50 - 16);

    FileListBox1->OnClick = [this](TObject* s) { FileListBox1Click(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    created();
}

TDeleteBookWindow::~TDeleteBookWindow() {
    if (::DeleteBookWindow == this)
        ::DeleteBookWindow = nullptr;
}

void TDeleteBookWindow::FormCreate(TObject*) {
    FileListBox1->list()->clear();
    placeBookWindow(this, Button1, Button2, Button3);
}

void TDeleteBookWindow::FileListBox1Click(TObject*) {
    Button1->SetEnabled(true);
}

void TDeleteBookWindow::Button1Click(TObject*) {
    auto& s = S();
    const QString name = selectedBook(FileListBox1);
    // Book names are found without regard to letter case, so a spelling
    // that differs only in case still names the active book's file.
    if (Trim(s.kulmetbuch).compare(Trim(name), Qt::CaseInsensitive) == 0) {
        MessageDlg(activeBookNotice(), TMsgDlgType::mtInformation, mbOK);
    } else if (MessageDlg(deleteQuestion(name), TMsgDlgType::mtWarning, mbYes | mbAbort) == mrYes) {
        loesch = name;
        Objekt_loeschen();
    }
    store::opt_speichern();
    FileListBox1->Update();
}

void TDeleteBookWindow::Objekt_loeschen() {
    auto& s = S();
    const QString path = platform::pathInFolder(s.lpf, loesch + ".kul");
    if (!FileExists(path))
        return;
    store::inOpenFile(s.dat, path, [] {}); // a book that cannot be opened stays
    s.dat.Erase();
}

void TDeleteBookWindow::Button2Click(TObject*) {
    Close();
    store::Copy1();
}

void TDeleteBookWindow::Button3Click(TObject*) {
    Application()->HelpContext(300);
}

// ---------------------------------------------------------------- the opener

void openDeleteBook() {
    if (store::MainWindowView* main = S().windows.MainWindow)
        main->hideDataPanel(true);
    TDeleteBookWindow* window = deleteWindow();
    window->FileListBox1->SetDirectory(S().lpf);
    window->FileListBox1->SetMask("*.Kul");
    window->Show();
}

} // namespace mainwindow
