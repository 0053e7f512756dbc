/*
 * Builds the info window and runs the actions behind its buttons. The constructor lays out the
 * controls and sets the fixed captions, while openAboutWindow fills in the colour, version and
 * contact lines at each opening and then shows the window modally. The button handlers close the
 * window before they go on to the homepage question, another window or the main window's refresh;
 * the update check instead goes straight to the main window. The global AboutWindow pointer is
 * what heldForm works on, and the destructor resets it.
 */
#include "mainwindow/AboutWindow.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/MoreProgramsWindow.h"
#include "mainwindow/ThanksWindow.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Shell.h"
#include "store/MainWindowRefresh.h"
#include "ui/WebAddresses.h"

mainwindow::TAboutWindow* AboutWindow = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

// Does nothing while no main window is registered in the shared state, so callers need no check of
// their own.
void hideMainDataPanel(bool alsoLogo) {
    if (store::MainWindowView* main = S().windows.MainWindow)
        main->hideDataPanel(alsoLogo);
}

TAboutWindow* aboutWindow() {
    return heldForm(::AboutWindow);
}

TFont labelFont(int pixelHeight, int style = 0) {
    return pixelFont("Tahoma", pixelHeight, style);
}

TLabel* makeLine(QWidget* parent, int top) {
    auto* label = new TLabel(parent);
    label->SetLeft(40);
    label->SetTop(top);
    return label;
}

// The fixed bounds centre the button in the 382 pixel wide panel: 60 + 262 = 322, which leaves 60
// pixels on the right as well.
TButton* makeButton(QWidget* parent, const QString& caption, int top) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(60, top, 262, 25);
    return button;
}

} // namespace

TAboutWindow::TAboutWindow() {
    Name = "AboutWindow";
    SetFont(labelFont(11));
    SetSystemMenuOnly();
    SetCaption("Info");
    SetClientSize(398, 440);
    // The panel keeps a margin of 8 pixels on all sides of the client area: 8 + 382 + 8 = 398 and
    // 8 + 424 + 8 = 440. A change of the client size therefore needs the panel's bounds changed
    // with it.
    buildControls([this] {
        Panel1 = new TPanel(clientWidget());
        Panel1->SetBounds(8, 8, 382, 424);
        Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        QWidget* area = Panel1->clientWidget();

        Label2 = new TLabel(area);
        // Centring needs a fixed width to work in, so automatic sizing is off and the label spans
        // the panel: 2 + 378 = 380 of 382 pixels.
        Label2->AutoSize = false;
        Label2->Alignment = taCenter;
        Label2->SetFont(labelFont(28, fsBold));
        Label2->SetBounds(2, 14, 378, 36);
        Label11 = new TLabel(area);
        Label11->AutoSize = false;
        Label11->Alignment = taRightJustify;
        Label11->SetBounds(2, 52, 378, 16);

        Label3 = makeLine(area, 84);
        Label3->SetFont(labelFont(11, fsBold));
        Label3->SetCaption("Autor:");
        Label4 = makeLine(area, 102);
        Label5 = makeLine(area, 118);
        Label6 = makeLine(area, 134);
        Label7 = makeLine(area, 150);
        Label9 = makeLine(area, 166);
        Label10 = makeLine(area, 182);

        // The four action buttons follow at steps of 36 pixels, 11 more than their height;
        // "Beenden" stands 52 pixels below the last one, which sets it apart.
        Button2 = makeButton(area, "Homepage des Autors besuchen.", 216);
        Button3 = makeButton(area, "Weitere Programme des Autors.", 252);
        Button4 = makeButton(area, "Auf verfügbare Updates überprüfen.", 288);
        Button6 = makeButton(area, "Danksagung", 324);
        Button1 = makeButton(area, "Beenden", 376);
        Button1->Cancel = true; // Escape leaves the window as "Beenden" does
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        Button3->OnClick = [this](TObject* s) { Button3Click(s); };
        Button4->OnClick = [this](TObject* s) { Button4Click(s); };
        Button6->OnClick = [this](TObject* s) { Button6Click(s); };
        // Comes last, when the controls and their handlers are in place.
        created();
    });
}

TAboutWindow::~TAboutWindow() {
    // Resets the global pointer just when it refers to this window, so that destroying another
    // instance cannot clear a pointer still in use.
    if (::AboutWindow == this)
        ::AboutWindow = nullptr;
}

void TAboutWindow::FormCreate(TObject*) {
    PlaceCentred(50);
}

void TAboutWindow::Button1Click(TObject*) {
    Close();
    store::Copy1();
}

void TAboutWindow::Button2Click(TObject*) {
    Close();
    visitWebsite();
}

void TAboutWindow::Button3Click(TObject*) {
    Close();
    openMoreProgramsWindow();
}

// Unlike the other handlers this one does not call Close itself. The main window is passed on as
// the sender, and without a main window the click has no effect.
void TAboutWindow::Button4Click(TObject*) {
    // The update check closes the main window, which ends the program.
    if (mainwindow::TMainWindow* main = ::MainWindow)
        main->AufUpdatesberprfen1Click(main);
}

void TAboutWindow::Button6Click(TObject*) {
    Close();
    openThanksWindow();
}

// The version "2.0" becomes " Version 2.0" followed by 13 blanks, 25 characters in all.
QString aboutVersionLine(const QString& version) {
    return " Version " + version + QString(13, u' ');
}

void openAboutWindow() {
    auto& s = S();
    TAboutWindow* window = aboutWindow();
    hideMainDataPanel(false);
    // Colour and version come from the shared state and are set here rather than in the
    // constructor, so that each opening shows their current values.
    window->Panel1->SetColor(s.colorx.D_bs_fa);
    window->Label2->SetCaption("Kulmet-Vantor");
    window->Label11->SetCaption(aboutVersionLine(s.version.str()));
    window->Label4->SetCaption(QString::fromUtf8(ui::web::makerName));
    window->Label5->SetCaption(QString::fromUtf8(ui::web::makerStreet));
    window->Label6->SetCaption(QString::fromUtf8(ui::web::makerTown));
    window->Label7->SetCaption("Tel. " + QString::fromUtf8(ui::web::makerPhone));
    window->Label9->SetCaption("Homepage: " + QString::fromUtf8(ui::web::makerHomepage));
    window->Label10->SetCaption("E-Mail: " + QString::fromUtf8(ui::web::makerEmail));
    // The captions must be set before this call, since it does not return until the window is
    // closed.
    window->ShowModal();
}

void visitWebsite() {
    hideMainDataPanel(true);
    const int answer = MessageDlg("  Im Internet finden Sie immer die neusten Versionen  \n"
                                  "  all unserer Programme zum sofortigen Download.       \n"
                                  "  Sie können von hier aus direkt ins Internet wechseln, \n"
                                  "  um nach neuen Updates zu schauen.                   \n"
                                  "\n"
                                  "  Möchten Sie jetzt unsere Homepage aufrufen?         \n",
                                  TMsgDlgType::mtConfirmation, mbYes | mbNo);
    // Any other answer, including closing the question, skips the browser; the main window, whose
    // panel was hidden above, is refreshed in both cases.
    if (answer == mrYes)
        Shell().openUrl(QString::fromUtf8(ui::web::homepage));
    store::Copy1();
}

} // namespace mainwindow
