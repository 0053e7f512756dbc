/*
 * Edits three groups of print settings held in the shared store, one group at a time through the
 * same six fields. Opening the window reads the stored settings again and shows the recipe group;
 * a group button calls showGroup, which notes its value in the store's Button and fills the fields
 * from that group. Saving goes the other way: Button11 finds the group through the same Button
 * value, copies the fields into it and has the store save all groups. Edits stay in the fields
 * until then, so switching groups or closing drops them.
 */
#include "printing/PrintSettingsWindow.h"

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printers.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"
#include "ui/ButtonRow.h"
#include "ui/FocusKeys.h"

printing::TPrintSettingsWindow* PrintSettingsWindow = nullptr;

namespace printing {

namespace {

store::SharedState& S() {
    return store::state();
}

// The store's Button values of the groups the window reaches.
constexpr int ShoppingListGroup = 4;
constexpr int RecipeGroup = 7;
constexpr int AppointmentsGroup = 8;

// The appointments group has no case of its own: any value other than 4 or 7 gets its caption.
QString groupCaption(int button) {
    switch (button) {
    case ShoppingListGroup:
        return QStringLiteral("Einstellungen für >Einkaufsliste drucken<");
    case RecipeGroup:
        return QStringLiteral("Einstellungen für >Kulmet drucken<");
    default:
        return QStringLiteral("Einstellungen für >Termine drucken<");
    }
}

const QString DefaultsQuestion =
    QStringLiteral("Durch die Grundeinstellung werden von Ihnen bereits geänderten\n"
                   "Druckereinstellungen gelöscht und die in der Grundeinstellung \n"
                   "                     vordefinierten Werte eingestellt.           \n"
                   "          Möchten Sie die Grundeinstellung vornehmen.??      \n");

TPanel* makeCaptionPanel(QWidget* parent, const QString& caption, int top) {
    auto* panel = new TPanel(parent);
    panel->SetBounds(12, top, 120, 23);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->Alignment = taLeftJustify;
    panel->SetCaption(caption);
    return panel;
}

// Sits one pixel below the top of its caption panel and is two pixels lower in height, so both
// share a middle: with top 12 the panel covers 12 to 35 and the field 13 to 34.
TRxSpinEdit* makeSpin(QWidget* parent, int top) {
    auto* spin = new TRxSpinEdit(parent);
    spin->SetBounds(140, top + 1, 40, 21);
    spin->SetAlignment(taRightJustify);
    return spin;
}

// The handler may be left out, which leaves OnClick empty.
TButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width,
                    std::function<void(TObject*)> onClick = {}) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, 25);
    button->OnClick = std::move(onClick);
    return button;
}

// The whole-number reading of a field; the error position is of no use.
int fieldValue(const TRxSpinEdit* field) {
    int errorPos = 0;
    return Val(field->Text(), errorPos);
}

TPrintSettingsWindow* settingsWindow() {
    return heldForm(::PrintSettingsWindow);
}

} // namespace

// Returns a pointer into the settings passed in, not a copy, so writing through it changes them
// directly. A value that belongs to none of the three groups gives null.
store::DruckGruppe* chosenGroup(store::Drucker& settings, int button) {
    switch (button) {
    case ShoppingListGroup:
        return &settings.t;
    case RecipeGroup:
        return &settings.d;
    case AppointmentsGroup:
        return &settings.b;
    default:
        return nullptr;
    }
}

TPrintSettingsWindow::TPrintSettingsWindow() {
    Name = "PrintSettingsWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Druckereinstellung");
    SetClientSize(440, 300);
    // The form's own key handlers, FormKeyDown and FormKeyPress, are meant for keys typed while
    // one of its controls has the focus.
    KeyPreview = true;
    // The settings the printouts use are read (or laid down) at creation,
    // whether or not the window is ever shown.
    // A failure is shown, as one of the creation handler; the window exists
    // all the same.
    runOwnHandler([] {
        if (FileExists(store::dataFile("Drucker.drk")))
            store::druck_lesen();
        else
            store::druck_anlegen();
    });
    buildControls([this] {
        QWidget* client = clientWidget();
        Label1 = new TLabel(client);
        // Keeps the label at the full client width of 440, so that captions of different lengths
        // are all centred over the window.
        Label1->AutoSize = false;
        Label1->Alignment = taCenter;
        Label1->SetFont(pixelFont("Tahoma", 11, fsBold));
        Label1->SetBounds(0, 14, 440, 16);

        // The two upper panels share the client width of 440: this one runs from 16 to 264, Panel6
        // from 276 to 424, leaving 16 at either side and 12 between them.
        Panel8 = new TPanel(client);
        Panel8->SetBounds(16, 40, 248, 200);
        QWidget* fields = Panel8->clientWidget();
        Panel2 = makeCaptionPanel(fields, " Zeichengröße", 12);
        RxSpinEdit1 = makeSpin(fields, 12);
        Panel3 = makeCaptionPanel(fields, " Linienstärke", 44);
        RxSpinEdit2 = makeSpin(fields, 44);
        Panel4 = makeCaptionPanel(fields, " Anzahl Zeilen", 76);
        RxSpinEdit3 = makeSpin(fields, 76);
        Panel5 = makeCaptionPanel(fields, " Zeilenabstand", 108);
        RxSpinEdit4 = makeSpin(fields, 108);
        Panel7 = makeCaptionPanel(fields, " Linker Rand", 140);
        RxSpinEdit5 = makeSpin(fields, 140);
        ComboBox1 = new TComboBox(fields);
        ComboBox1->SetBounds(12, 168, 224, 21);
        // An editable list: a font name can be typed, and a stored one that this system lacks can
        // still be shown.
        ComboBox1->SetStyle(csDropDown);

        Panel6 = new TPanel(client);
        Panel6->SetBounds(276, 40, 148, 200);
        QWidget* groups = Panel6->clientWidget();
        Button4 = makeButton(groups, "Kulmet drucken", 10, 12, 128,
                             [this](TObject* s) { Button4Click(s); });
        Button5 = makeButton(groups, "Einkaufsliste", 10, 48, 128,
                             [this](TObject* s) { Button5Click(s); });
        Button6 = makeButton(groups, QString(), 10, 84, 128);
        Button8 =
            makeButton(groups, QString(), 10, 120, 128, [this](TObject* s) { Button8Click(s); });
        Button7 = makeButton(groups, QString(), 10, 156, 128);

        Panel1 = new TPanel(client);
        Panel1->SetAlign(alBottom);
        Panel1->SetHeight(47);
        QWidget* row = Panel1->clientWidget();
        // The three buttons of this row all start at left 0; FormCreate spreads them out through
        // placeButtonRow.
        Button1 =
            makeButton(row, "Speichern >>", 0, 11, 100, [this](TObject* s) { Button1Click(s); });
        Button2 = makeButton(row, "Grundeinstellung", 0, 11, 100,
                             [this](TObject* s) { Button2Click(s); });
        Button3 = makeButton(row, "Hilfe", 0, 11, 100, [this](TObject* s) { Button3Click(s); });

        // Follows the places on screen, not the numbers in the names: Button8 stands above Button7
        // and so comes before it.
        TabOrder = {RxSpinEdit1, RxSpinEdit2, RxSpinEdit3, RxSpinEdit4, RxSpinEdit5,
                    ComboBox1,   Button4,     Button5,     Button6,     Button8,
                    Button7,     Button1,     Button2,     Button3};
        created();
    });
}

TPrintSettingsWindow::~TPrintSettingsWindow() {
    // Clears the global pointer only if it names this window, so destroying another instance
    // leaves it intact.
    if (::PrintSettingsWindow == this)
        ::PrintSettingsWindow = nullptr;
}

// Needs the font list and the three bottom buttons, so it must not run before the constructor has
// built them.
void TPrintSettingsWindow::FormCreate(TObject*) {
    // The fonts of the system, which the printers use on this platform.
    ComboBox1->Items().Clear();
    ComboBox1->SetSorted(true);
    ComboBox1->Items().Assign(Printer()->Fonts());
    PlaceCentred(50);
    // Half the window's width, kept in a store field that the print preview also overwrites; it is
    // set again right before use.
    S().breit = Width() / 2.0;
    ui::placeButtonRow(S().breit, Button1, Button2, Button3);
}

// The button must be one of the three group values, as the result of chosenGroup is used without a
// null test. Setting the store's Button here is what ties a later save to the group on show.
void TPrintSettingsWindow::showGroup(int button) {
    auto& s = S();
    s.Button = button;
    Label1->SetCaption(groupCaption(button));
    const store::DruckGruppe& group = *chosenGroup(s.drucke, button);
    RxSpinEdit1->SetText(IntToStr(group.text_Hoehe));
    RxSpinEdit2->SetText(IntToStr(group.pen_strich));
    RxSpinEdit3->SetText(IntToStr(group.anz_zeilen));
    RxSpinEdit4->SetText(IntToStr(group.zeilen_abstand));
    RxSpinEdit5->SetText(IntToStr(group.rand));
    ComboBox1->SetText(group.schrift);
}

void TPrintSettingsWindow::Button4Click(TObject*) {
    showGroup(RecipeGroup);
}

void TPrintSettingsWindow::Button5Click(TObject*) {
    showGroup(ShoppingListGroup);
}

void TPrintSettingsWindow::Button8Click(TObject*) {
    showGroup(AppointmentsGroup);
}

// Copies the fields back in the same pairing showGroup uses; a setting added to one must be added
// to the other. When Button names no group nothing is copied, but the settings are still saved as
// they stand.
void TPrintSettingsWindow::Button11() {
    auto& s = S();
    if (store::DruckGruppe* group = chosenGroup(s.drucke, s.Button)) {
        group->text_Hoehe = fieldValue(RxSpinEdit1);
        group->pen_strich = fieldValue(RxSpinEdit2);
        group->anz_zeilen = fieldValue(RxSpinEdit3);
        group->zeilen_abstand = fieldValue(RxSpinEdit4);
        group->rand = fieldValue(RxSpinEdit5);
        // Keeps at most 30 characters of the font name: one of 34 loses its last four.
        group->schrift = ComboBox1->Text().left(30);
    }
    store::druck_speichern();
}

void TPrintSettingsWindow::Button1Click(TObject*) {
    Button11();
    Close();
}

void TPrintSettingsWindow::Button2Click(TObject*) {
    // No is the default button, so a hasty Enter keeps the settings. Either answer closes the
    // window, and edits still in the fields are not saved.
    if (MessageDlg(DefaultsQuestion, TMsgDlgType::mtConfirmation, mbYes | mbNo, 0, mbNo) == mrYes)
        store::druck_anlegen();
    Close();
}

void TPrintSettingsWindow::Button3Click(TObject*) {
    Application()->HelpContext(700);
}

void TPrintSettingsWindow::FormKeyDown(TObject*, Word& Key, TShiftState) {
    ui::arrowKeyMovesFocus(*this, Key);
}

// Enter steps to the next control, as in a form filled in line by line; other characters pass
// unchanged.
void TPrintSettingsWindow::FormKeyPress(TObject*, QChar& Key) {
    if (Key != u'\r')
        return;
    SelectNext(true);
    Key = QChar(); // the Enter character goes no further
}

// Runs for every way of closing and never refuses, so unsaved edits are dropped without a
// question.
void TPrintSettingsWindow::FormCloseQuery(TObject*, bool& CanClose) {
    store::Copy1();
    CanClose = true;
}

void openPrintSettingsWindow() {
    auto& s = S();
    TPrintSettingsWindow* window = settingsWindow();
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(true);
    window->SetColor(s.colorx.form_umr);
    window->PlaceCentred(50);
    // Must come before Button4Click below, which fills the fields from the store; the other way
    // round they would show the values from before this read.
    store::druck_lesen();
    window->Panel1->SetColor(s.colorx.D_bs_fa);
    for (TPanel* panel : {window->Panel2, window->Panel3, window->Panel4, window->Panel5,
                          window->Panel6, window->Panel7, window->Panel8})
        panel->SetColor(s.colorx.form_umr);
    // Opens on the recipe group, whichever was shown last, and so gives Button a valid group
    // before anything can be saved.
    window->Button4Click(window);
    window->ShowModal();
}

} // namespace printing
