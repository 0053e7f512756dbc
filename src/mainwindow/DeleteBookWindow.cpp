/*
 * Lists the book files of the program folder and deletes the chosen one after a question. The
 * layout and handler connections come from buildBookWindow, shared with the switch-book window.
 * Button1Click refuses the active book, asks about any other, and hands the confirmed name to
 * Objekt_loeschen through the variable loesch. The window stays open after a deletion with its
 * list updated, and leaving it with "Abbrechen" refreshes the main window.
 */
#include "mainwindow/DeleteBookWindow.h"

#include "BookFiles.h"
#include "BookWindowFrame.h"
#include "mainwindow/CreateBookWindow.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "store/BookReader.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"

#include <QListWidget>

mainwindow::TDeleteBookWindow* DeleteBookWindow = nullptr;

namespace mainwindow {

// The name of the book to delete, without folder and extension. Button1Click must set it before it
// calls Objekt_loeschen, which takes no argument.
QString loesch;

namespace {

store::SharedState& S() {
    return store::state();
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
    buildControls([this] {
        // The addresses of the label members are passed so that buildBookWindow can store the
        // labels it creates in them. From these sizes the list gets its left edge at 335 - 247 - 8
        // = 80 and its height of 228 - 50 - 16 = 162, so the text lines have the space from 12 to
        // 80.
        buildBookWindow(this, {.caption = "Kulmetbuch löschen !!",
                               .clientHeight = 228,
                               .rowHeight = 50,
                               .buttonTop = 12,
                               .buttons = {"Löschen !!", "Abbrechen", "Hilfe"},
                               .lines = {{&Label1, "Welches", 30},
                                         {&Label2, "Kulmetbuch", 50},
                                         {&Label3, "möchten Sie ", 70},
                                         {&Label4, "löschen ?", 90}},
                               .listWidth = 247});
        // Must follow buildBookWindow, because FormCreate uses the list and the three buttons.
        created();
    });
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
    // The entry "Suppen.kul" gives "Suppen", the form in which the active book's name is kept too,
    // so the two can be compared.
    const QString name = selectedBook(FileListBox1);
    // Book names are found without regard to letter case, so a spelling
    // that differs only in case still names the active book's file.
    if (Trim(s.kulmetbuch).compare(Trim(name), Qt::CaseInsensitive) == 0) {
        MessageDlg(activeBookNotice(), TMsgDlgType::mtInformation, mbOK);
    } else if (MessageDlg(deleteQuestion(name), TMsgDlgType::mtWarning, mbYes | mbAbort, 0,
                          mbAbort) == mrYes) {
        loesch = name;
        Objekt_loeschen();
    }
    // Reached after a refusal, a declined question and a deletion alike.
    store::opt_speichern();
    // Reads the folder again so that a deleted book disappears from the list.
    FileListBox1->Update();
}

void TDeleteBookWindow::Objekt_loeschen() {
    auto& s = S();
    const QString path = platform::pathInFolder(s.lpf, loesch + ".kul");
    // The file may have gone since the list was read; then there is nothing to do.
    if (!FileExists(path))
        return;
    store::inOpenFile(s.dat, path, [] {}); // a book that cannot be opened stays
    // Erase takes no path and acts on the file s.dat stands for, so the call above must have given
    // it this path first.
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
    // Set at each opening, so the list shows the folder as it is now. It has to be the folder that
    // Objekt_loeschen builds its path from, or the chosen entry would not be found there.
    window->FileListBox1->SetDirectory(S().lpf);
    window->FileListBox1->SetMask("*.Kul");
    window->Show();
}

} // namespace mainwindow
