/*
 * Asks for the name of a new recipe book and creates the book from it, and also holds the
 * placement and naming rules for book windows. The typed text is limited at each key press and
 * checked again on saving, where it is trimmed and then tested for being empty, too long, not
 * storable or already taken. The name passes to the store functions through the shared state, not
 * as an argument. openCreateBook empties and re-centres the window before it shows it.
 */
#include "mainwindow/CreateBookWindow.h"

#include "platform/core/Cp1252.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "store/MainWindowRefresh.h"
#include "store/RecipeBooks.h"
#include "store/SettingsFiles.h"

mainwindow::TCreateBookWindow* CreateBookWindow = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

// The options file keeps the active book in a text of 80 characters.
constexpr int StoredBookNameLength = 80;

const QString emptyName =
    QStringLiteral(" Sie müssen Ihrem neuen Objekt zuerst einen \n Namen geben bevor Sie es "
                   "speichern könnnen.    \n");
const QString nameTaken = QStringLiteral(" Dieser Dateiname ist bereits vorhanden, \n   wählen "
                                         "Sie bitte einen anderen Namen.  \n");
const QString nameRefused =
    QStringLiteral(" Dieser Name kann nicht als Name eines Kulmetbuchs dienen. \n"
                   " Bitte verwenden Sie keine Schrägstriche ( / oder \\ ), keine Steuerzeichen \n"
                   " und keinen Punkt am Anfang, und nur Buchstaben, Ziffern und Zeichen \n"
                   " des westeuropäischen Zeichensatzes. \n");
const QString tooLong = QStringLiteral("Es sind nur 25 Zeichen zugelassen.");

void showLengthLimit() {
    MessageBox(tooLong, "Hinweis", MB_ICONSTOP | MB_OK);
}

// Covers the codes below 0x20 and the block from 0x7F to 0x9F. The test is on Unicode values: a
// tab (0x09) is caught, while "ä" (0xE4) and the euro sign (0x20AC) pass.
bool isControlCharacter(QChar c) {
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// A "?" as the result of the conversion is taken to mean that the code page has no such character.
// A real "?" converts to itself, so it has to be exempted first or it would be reported as
// lacking.
bool lacksInCodePage(QChar c) {
    return c != u'?' && platform::unicodeToAnsi(c.unicode()) == '?';
}

TButton* makeButton(QWidget* parent, const QString& caption, int top) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(0, top, 75, 25);
    return button;
}

// Automatic sizing is off so that the text is centred within the fixed width of 280 pixels; 12
// pixels remain on either side of the 304 pixel client area.
TLabel* makeCentredLabel(QWidget* parent, const QString& caption, int top) {
    auto* label = new TLabel(parent);
    label->AutoSize = false;
    label->Alignment = taCenter;
    label->SetCaption(caption);
    label->SetBounds(12, top, 280, 16);
    return label;
}

TCreateBookWindow* createWindow() {
    return heldForm(::CreateBookWindow);
}

} // namespace

// ---------------------------------------------------------------- shared rules

void placeBookWindow(TForm* form, TButton* button1, TButton* button2, TButton* button3) {
    // The button positions are counted from half the form's width, with fractions cut off. For a
    // form 310 wide and buttons 75 wide the middle is 155, and the left edges are 155 - (112 + 15)
    // = 28, 155 - (37 + 10) = 108 and 155 + (25 + 10) = 190.
    auto& s = S();
    form->SetLeft((Screen().Width - form->Width()) / 2);
    form->SetTop((Screen().Height - form->Height()) / 2 + 50);
    // This is shared state that the data-panel size window writes too, so it holds the half width
    // of whichever window was placed last.
    s.breit = form->Width() / 2.0;
    const int middle = static_cast<int>(s.breit);
    button1->SetLeft(middle - (static_cast<int>(button1->Width() * 1.5) + 15));
    button2->SetLeft(middle - (static_cast<int>(button2->Width() / 2.0) + 10));
    button3->SetLeft(middle + (static_cast<int>(button3->Width() / 3.0) + 10));
}

bool isStorableBookName(const QString& name) {
    // The limit here is the 80 characters of the options file, wider than the 25 of the create
    // window, which tests its own limit before it calls this. Length is counted in UTF-16 units,
    // as QString does.
    if (name.isEmpty() || name.size() > StoredBookNameLength || name.startsWith(u'.') ||
        !platform::isPlainFileName(name))
        return false;
    // One unsuitable character is enough to refuse the whole name.
    for (const QChar c : name) {
        if (isControlCharacter(c) || lacksInCodePage(c))
            return false;
    }
    return true;
}

void showBookNameRefusal() {
    MessageDlg(nameRefused, TMsgDlgType::mtInformation, mbOK);
}

// ---------------------------------------------------------------- the window

TCreateBookWindow::TCreateBookWindow() {
    Name = "CreateBookWindow";
    TFont font;
    font.Name = "MS Sans Serif";
    font.Style = fsBold;
    SetFont(font);
    SetSystemMenuOnly();
    SetFormStyle(fsStayOnTop);
    SetCaption("Neues Kulmetbuch anlegen.");
    SetClientSize(304, 149);
    buildControls([this] {
        Panel1 = new TPanel(clientWidget());
        Panel1->SetAlign(alBottom);
        Panel1->SetHeight(49);
        Button1 = makeButton(Panel1->clientWidget(), "Speichern >>", 12);
        Button2 = makeButton(Panel1->clientWidget(), "Abbrechen", 12);
        Button1->Default = true; // Return in the name field saves
        Button2->Cancel = true;
        Button3 = makeButton(Panel1->clientWidget(), "Hilfe", 12);

        Panel2 = new TPanel(clientWidget());
        Panel2->SetAlign(alClient);
        QWidget* area = Panel2->clientWidget();
        Label1 = makeCentredLabel(area, "Bitte einen Dateinamen mit max. 20  Zeichen", 10);
        Label2 = makeCentredLabel(area, "ohne Dateiendung eingeben.", 28);
        Label3 = new TLabel(area);
        Label3->SetCaption("Dateiname");
        Label3->SetLeft(16);
        Label3->SetTop(62);
        Edit1 = new TEdit(area);
        Edit1->SetBounds(96, 58, 185, 21);

        Edit1->OnKeyPress = [this](TObject* s, QChar& key) { Edit1KeyPress(s, key); };
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        Button3->OnClick = [this](TObject* s) { Button3Click(s); };
        created();
    });
}

TCreateBookWindow::~TCreateBookWindow() {
    // Leaves the global pointer alone if it already refers to another window.
    if (::CreateBookWindow == this)
        ::CreateBookWindow = nullptr;
}

// Runs at creation and again at each opening, so a window the user has moved comes back to the
// centre.
void TCreateBookWindow::placeWindow() {
    placeBookWindow(this, Button1, Button2, Button3);
}

void TCreateBookWindow::FormCreate(TObject*) {
    placeWindow();
}

void TCreateBookWindow::FormShow(TObject*) {
    Edit1->SetFocus();
}

void TCreateBookWindow::Edit1KeyPress(TObject*, QChar& Key) {
    auto& s = S();
    // Counts the text as if the key were appended. With 25 characters in the field the next one
    // gives 26, which reaches the limit; the notice appears and the key is cleared. Backspace is
    // counted as one more character as well, so without its exemption a full field could not be
    // shortened.
    s.r_taste = static_cast<int>((Edit1->Text() + Key).size());
    if (s.r_taste >= MaxBookNameLength + 1 && Key != QChar(VK_BACK)) {
        showLengthLimit();
        Key = QChar();
    }
}

void TCreateBookWindow::Button1Click(TObject*) {
    auto& s = S();
    // Trimming comes before the checks: " Suppen " is taken as "Suppen", and a name made of blanks
    // counts as empty.
    const QString name = Trim(Edit1->Text());
    if (name.isEmpty()) {
        MessageDlg(emptyName, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // A pasted text passes the key press limit.
    if (name.size() > MaxBookNameLength) {
        showLengthLimit();
        Edit1->SetFocus();
        return;
    }
    // The refused text stays in the field and the focus returns to it, so the user can correct the
    // name instead of typing it again.
    if (!isStorableBookName(name)) {
        showBookNameRefusal();
        Edit1->SetFocus();
        return;
    }
    s.kulmetbuch = name;
    s.option.kulmetbuch = name;
    if (FileExists(platform::pathInFolder(s.lpf, name + ".kul"))) {
        MessageDlg(nameTaken, TMsgDlgType::mtInformation, mbOK);
        Edit1->SetText("");
        return;
    }
    // Neither call takes an argument; the new name reaches them through the shared state set
    // above.
    store::kulmet_anlegen1();
    store::opt_speichern();
    Close();
    store::Copy1();
}

void TCreateBookWindow::Button2Click(TObject*) {
    Close();
    store::Copy1();
}

void TCreateBookWindow::Button3Click(TObject*) {
    Application()->HelpContext(250);
}

// ---------------------------------------------------------------- the opener

void openCreateBook() {
    if (store::MainWindowView* main = S().windows.MainWindow)
        main->hideDataPanel(true);
    TCreateBookWindow* window = createWindow();
    // Clears what an earlier use of the window may have left in the field.
    window->Edit1->SetText("");
    window->placeWindow();
    window->Show();
}

} // namespace mainwindow
