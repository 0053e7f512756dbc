/*
 * Lets the user change the width and height of the main window's data panel. A step of a spin
 * button writes the field's value to the shared options and applies it to the panel at once, but
 * storing it takes "Speichern" or a confirmed "Grundeinstellung". openDataPanelSizeWindow reads
 * the options before it fills the fields, so they start from the stored size. If there is no main
 * window, the options are still changed and just the live resizing is left out.
 */
#include "mainwindow/DataPanelSizeWindow.h"

#include "mainwindow/MainWindow.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"
#include "ui/ButtonRow.h"

#include <cmath>

mainwindow::TDataPanelSizeWindow* DataPanelSizeWindow = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

// The main window lays the panel out inside its free area.
TMainWindow* mainWindow() {
    return ::MainWindow;
}

TDataPanelSizeWindow* panelSizeWindow() {
    return heldForm(::DataPanelSizeWindow);
}

// The left edge of 0 is provisional; FormCreate spreads the three buttons over the row.
TButton* makeButton(QWidget* parent, const QString& caption) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(0, 84, 100, 25);
    return button;
}

} // namespace

TDataPanelSizeWindow::TDataPanelSizeWindow() {
    Name = "DataPanelSizeWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Datenbildschirm verändern");
    SetClientSize(412, 120);
    buildControls([this] {
        QWidget* client = clientWidget();
        Label1 = new TLabel(client);
        Label1->SetCaption("Datenbildschirm in der Breite ändern");
        Label1->SetLeft(16);
        Label1->SetTop(18);
        RxSpinEdit1 = new TRxSpinEdit(client);
        RxSpinEdit1->SetBounds(280, 14, 110, 21);
        RxSpinEdit1->SetAlignment(taRightJustify);
        RxSpinEdit1->MaxValue = 100000;
        // Just the two spin buttons are connected. A number typed into the field therefore does
        // not move the panel until a spin button or "Speichern" reads the field.
        RxSpinEdit1->OnTopClick = [this](TObject* s) { RxSpinEdit1TopClick(s); };
        RxSpinEdit1->OnBottomClick = [this](TObject* s) { RxSpinEdit1BottomClick(s); };

        Label2 = new TLabel(client);
        Label2->SetCaption("Datenbildschirm in der Höhe ändern.");
        Label2->SetLeft(16);
        Label2->SetTop(52);
        RxSpinEdit2 = new TRxSpinEdit(client);
        RxSpinEdit2->SetBounds(280, 48, 110, 21);
        RxSpinEdit2->SetAlignment(taRightJustify);
        RxSpinEdit2->OnTopClick = [this](TObject* s) { RxSpinEdit2TopClick(s); };
        RxSpinEdit2->OnBottomClick = [this](TObject* s) { RxSpinEdit2BottomClick(s); };

        Button1 = makeButton(client, "Speichern");
        Button2 = makeButton(client, "Grundeinstellung");
        Button3 = makeButton(client, "Hilfe");
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        Button3->OnClick = [this](TObject* s) { Button3Click(s); };
        // Follows the creation of the buttons, because FormCreate places them.
        created();
    });
}

TDataPanelSizeWindow::~TDataPanelSizeWindow() {
    // The check keeps the pointer intact when it refers to another instance.
    if (::DataPanelSizeWindow == this)
        ::DataPanelSizeWindow = nullptr;
}

void TDataPanelSizeWindow::FormCreate(TObject*) {
    auto& s = S();
    PlaceCentred(50);
    // Division by 2.0 keeps the half pixel of an odd width: 419 gives 209.5, not 209. The value
    // goes to the shared state as well as to the button row.
    s.breit = Width() / 2.0;
    ui::placeButtonRow(s.breit, Button1, Button2, Button3);
}

// Sets the option first and then passes that same value to the panel, so the two agree. The option
// is changed in memory here; nothing is saved yet.
void TDataPanelSizeWindow::widthFromField() {
    auto& s = S();
    s.option.dbw = RxSpinEdit1->AsInteger();
    if (TMainWindow* main = mainWindow())
        main->setDataPanelWidth(s.option.dbw);
}

// The counterpart of widthFromField for the second field; it leaves the width as it is.
void TDataPanelSizeWindow::heightFromField() {
    auto& s = S();
    s.option.dbh = RxSpinEdit2->AsInteger();
    if (TMainWindow* main = mainWindow())
        main->setDataPanelHeight(s.option.dbh);
}

void TDataPanelSizeWindow::RxSpinEdit1TopClick(TObject*) {
    widthFromField();
}

void TDataPanelSizeWindow::RxSpinEdit1BottomClick(TObject*) {
    widthFromField();
}

void TDataPanelSizeWindow::RxSpinEdit2TopClick(TObject*) {
    heightFromField();
}

void TDataPanelSizeWindow::RxSpinEdit2BottomClick(TObject*) {
    heightFromField();
}

void TDataPanelSizeWindow::Button1Click(TObject*) {
    auto& s = S();
    Close();
    // Both fields are read again because typed numbers have not passed through the spin handlers.
    // The values have to be in the options before opt_speichern runs.
    s.option.dbw = RxSpinEdit1->AsInteger();
    s.option.dbh = RxSpinEdit2->AsInteger();
    if (TMainWindow* main = mainWindow()) {
        main->setDataPanelHeight(s.option.dbh);
        main->setDataPanelWidth(s.option.dbw);
    }
    store::opt_speichern();
    // Comes after the panel has its final size, since the refresh fits the table's columns to it.
    store::Copy1();
}

void TDataPanelSizeWindow::Button2Click(TObject*) {
    // "No" is the preset button, so confirming the question with Return by habit does not discard
    // the user's own size.
    const int answer = MessageDlg(
        "Durch die Grundeinstellung werden von Ihnen bereits geänderte    \n Einstellungen "
        "gelöscht und die vordefinierten Werte eingestellt.\n        Möchten Sie die "
        "Grundeinstellung vornehmen??             \n",
        TMsgDlgType::mtInformation, mbYes | mbNo, 0, mbNo);
    if (answer == mrYes) {
        // The predefined values: the data panel's design size, centred as
        // at start-up.
        auto& s = S();
        // The two fields are not updated here; the window closes below, and the next opening fills
        // them from the options.
        s.option.dbw = defaultDataPanelWidth;
        s.option.dbh = defaultDataPanelHeight;
        if (TMainWindow* main = mainWindow())
            main->centreDataPanel(s.option.dbw, s.option.dbh);
        store::opt_speichern();
        store::Copy1(); // as "Speichern": the table's columns fit the panel again
    }
    // Runs after either answer: "No" also closes the window, without saving or resetting anything.
    Close();
}

void TDataPanelSizeWindow::Button3Click(TObject*) {
    Application()->HelpContext(800);
}

void openDataPanelSizeWindow() {
    auto& s = S();
    TDataPanelSizeWindow* window = panelSizeWindow();
    // Has to come before the fields are filled. Spin steps that were not saved have already
    // changed the options in memory, and without this call the fields would show those values.
    store::opt_lesen();
    window->RxSpinEdit1->SetText(IntToStr(s.option.dbw));
    window->RxSpinEdit2->SetText(IntToStr(s.option.dbh));
    window->Show();
}

} // namespace mainwindow
