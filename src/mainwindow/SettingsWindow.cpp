/*
 * Carries the options and the personal data between the shared state and two pages of controls.
 * openSettingsWindow fills the controls from the state at every opening, and Button1Click copies
 * them back and has the store write both. The toolbar width is the exception: a change of its spin
 * edit goes straight to the main window's buttons and into option.Pr_But, ahead of any saving.
 * Closing passes through FormCloseQuery, which runs store::Copy1.
 */
#include "mainwindow/SettingsWindow.h"

#include "mainwindow/MainWindow.h"
#include "platform/widgets/Application.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"
#include "ui/ButtonRow.h"
#include "ui/FocusKeys.h"
#include "ui/FormParts.h"

#include <QLineEdit>
#include <cmath>

mainwindow::TSettingsWindow* SettingsWindow = nullptr;

namespace mainwindow {

using ui::makeEdit;
using ui::makeLabel;

namespace {

store::SharedState& S() {
    return store::state();
}

TRxSpinEdit* makeSpin(QWidget* parent, int top) {
    auto* spin = new TRxSpinEdit(parent);
    spin->SetBounds(230, top, 100, 21);
    spin->SetAlignment(taRightJustify);
    return spin;
}

TPanel* makeLabelPanel(QWidget* parent, const QString& caption, int top) {
    auto* panel = new TPanel(parent);
    panel->SetBounds(16, top, 120, 23);
    panel->Alignment = taLeftJustify;
    panel->SetCaption(caption);
    return panel;
}

// The left edge of 0 is provisional: FormCreate hands the three buttons to ui::placeButtonRow
// together with half the window width.
TButton* makeButton(QWidget* parent, const QString& caption) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(0, 11, 90, 25);
    return button;
}

TSettingsWindow* settingsWindow() {
    return heldForm(::SettingsWindow);
}

} // namespace

TSettingsWindow::TSettingsWindow() {
    Name = "SettingsWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Einstellungen");
    SetClientSize(415, 297);
    // The form sees a key press before the focused control does, which FormKeyDown needs to move
    // the focus out of a field.
    KeyPreview = true;
    buildControls([this] {
        QWidget* client = clientWidget();
        PageControl1 = new TPageControl(client);
        PageControl1->SetAlign(alClient);
        TabSheet1 = PageControl1->AddPage("Einstellungen");
        TabSheet2 = PageControl1->AddPage("Stammdaten");

        QWidget* first = TabSheet1->clientWidget();
        Label1 = makeLabel(first, "Währungsbezeichnung", 16, 28);
        Edit3 = makeEdit(first, 230, 24, 100);
        Edit3->edit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Edit3->OnKeyUp = [this](TObject* s, Word& key, TShiftState shift) {
            Edit3KeyUp(s, key, shift);
        };
        Button4 = new TButton(first);
        Button4->SetCaption("€");
        Button4->SetBounds(338, 23, 30, 23);
        Button4->OnClick = [this](TObject* s) { Button4Click(s); };
        Label2 = makeLabel(first, "Spaltenhöhe in Tabellen", 16, 72);
        RxSpinEdit1 = makeSpin(first, 68);
        // This is the one spin edit given an upper limit here; the toolbar width gets its range
        // from openSettingsWindow instead.
        RxSpinEdit1->MaxValue = store::optionen::MaxRowHeight;
        Label3 = makeLabel(first, "Bildgröße beim Ausdruck", 16, 116);
        RxSpinEdit2 = makeSpin(first, 112);
        Label4 = makeLabel(first, "Weite der Programmbutton anpassen.", 16, 160);
        RxSpinEdit6 = makeSpin(first, 156);
        RxSpinEdit6->OnChange = [this](TObject* s) { RxSpinEdit6Change(s); };

        QWidget* second = TabSheet2->clientWidget();
        Panel3 = makeLabelPanel(second, " Name", 16);
        Edit1 = makeEdit(second, 144, 17, 240);
        Panel4 = makeLabelPanel(second, " Vorname", 48);
        Edit2 = makeEdit(second, 144, 49, 240);
        Panel5 = makeLabelPanel(second, " Strasse", 80);
        Edit5 = makeEdit(second, 144, 81, 240);
        Panel6 = makeLabelPanel(second, " PLZ/Ort", 112);
        Edit6 = makeEdit(second, 144, 113, 240);
        Panel7 = makeLabelPanel(second, " Telefon", 144);
        Edit7 = makeEdit(second, 144, 145, 240);
        Panel8 = makeLabelPanel(second, " Fax", 176);
        Edit8 = makeEdit(second, 144, 177, 240);

        Panel2 = new TPanel(client);
        Panel2->SetAlign(alBottom);
        Panel2->SetHeight(47);
        QWidget* row = Panel2->clientWidget();
        Button1 = makeButton(row, "Speichern >>");
        Button2 = makeButton(row, "Beenden");
        Button3 = makeButton(row, "Hilfe");
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        Button3->OnClick = [this](TObject* s) { Button3Click(s); };

        // The fields of both pages stand in one list ahead of the button row, in their order on
        // screen; the numbers in the names don't follow it, as Edit5 comes right after Edit2.
        TabOrder = {PageControl1, Edit3, Button4, RxSpinEdit1, RxSpinEdit2,
                    RxSpinEdit6,  Edit1, Edit2,   Edit5,       Edit6,
                    Edit7,        Edit8, Button1, Button2,     Button3};
        // FormCreate works with Button1 to Button3, so this stays behind the creation of the
        // controls.
        created();
    });
}

// Clears the global pointer so that settingsWindow() can't hand out a destroyed window. The
// comparison leaves the pointer alone if it refers to another instance.
TSettingsWindow::~TSettingsWindow() {
    if (::SettingsWindow == this)
        ::SettingsWindow = nullptr;
}

// Centres the window, then overwrites breit in the shared state with half of this window's width,
// the value the button row is placed by.
void TSettingsWindow::FormCreate(TObject*) {
    auto& s = S();
    PlaceCentred(50);
    s.breit = Width() / 2.0;
    ui::placeButtonRow(s.breit, Button1, Button2, Button3);
}

void TSettingsWindow::FormKeyDown(TObject*, Word& Key, TShiftState) {
    ui::arrowKeyMovesFocus(*this, Key);
}

void TSettingsWindow::Edit3KeyUp(TObject*, Word& Key, TShiftState) {
    if (Key == VK_DOWN)
        SelectNext(true);
}

// Never refuses to close. Copy1 runs here whichever way the window is closed, so also when nothing
// was saved.
void TSettingsWindow::FormCloseQuery(TObject*, bool& CanClose) {
    store::Copy1();
    CanClose = true;
}

// Replaces the whole currency text, including the two trailing spaces that are part of the new
// value. The option itself changes only with Button1Click.
void TSettingsWindow::Button4Click(TObject*) {
    Edit3->SetText(QStringLiteral("€  "));
}

// Runs for typed values and for the text openSettingsWindow sets. The main window may not exist,
// so its buttons are skipped then, while the option is still updated. The new width stays in the
// state when the window is closed without saving; only the writing of the options is left to
// Button1Click.
void TSettingsWindow::RxSpinEdit6Change(TObject*) {
    const int width = RxSpinEdit6->AsInteger();
    if (mainwindow::TMainWindow* main = ::MainWindow) {
        for (TSpeedButton* button : main->toolbarButtons())
            button->SetWidth(width);
    }
    S().option.Pr_But = width;
}

// Copies the controls into the state before anything is written, because the store functions take
// no arguments and work from that state. After Close() only the store is used and no control is
// read, so keep further reads of controls above it. Copy1 runs twice on this path: once in the
// close query, and once more after the options are written.
void TSettingsWindow::Button1Click(TObject*) {
    auto& s = S();
    s.option.waehrung = Edit3->Text();
    s.option.bildgroesse = RxSpinEdit2->AsInteger();
    s.option.z_hoehe = RxSpinEdit1->AsInteger();
    s.option.Pr_But = RxSpinEdit6->AsInteger();
    s.st_inh1.Name = Edit1->Text();
    s.st_inh1.vorname = Edit2->Text();
    s.st_inh1.Strasse = Edit5->Text();
    s.st_inh1.ort = Edit6->Text();
    s.st_inh1.tel = Edit7->Text();
    s.st_inh1.fax = Edit8->Text();
    store::stamminh_speichern();
    Close(); // the close query refreshes the main window
    store::opt_speichern();
    store::Copy1();
}

void TSettingsWindow::Button2Click(TObject*) {
    Close();
}

void TSettingsWindow::Button3Click(TObject*) {
    Application()->HelpContext(750);
}

// The window is held and reused, so filling it here is what drops entries left unsaved at an
// earlier closing. Calling this while the window is open overwrites what has been typed so far.
void openSettingsWindow() {
    auto& s = S();
    TSettingsWindow* window = settingsWindow();
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(false);
    window->RxSpinEdit1->SetText(IntToStr(s.option.z_hoehe));
    window->RxSpinEdit2->SetText(IntToStr(s.option.bildgroesse));
    window->Edit3->SetText(s.option.waehrung);
    // Widths from 41 to 119 are kept and anything else becomes 70: 40 and 120 are both replaced,
    // 41 and 119 stay. The correction is made in the state first, so the spin edit and the preview
    // start from the corrected width.
    if (s.option.Pr_But <= 40 || s.option.Pr_But >= 120)
        s.option.Pr_But = 70;
    // A changed text runs the live preview of the toolbar width.
    window->RxSpinEdit6->SetText(IntToStr(s.option.Pr_But));
    window->Edit1->SetText(s.st_inh1.Name);
    window->Edit2->SetText(s.st_inh1.vorname);
    window->Edit5->SetText(s.st_inh1.Strasse);
    window->Edit6->SetText(s.st_inh1.ort);
    window->Edit7->SetText(s.st_inh1.tel);
    window->Edit8->SetText(s.st_inh1.fax);
    window->Show();
}

} // namespace mainwindow
