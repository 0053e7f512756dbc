#include "mainwindow/MoreProgramsWindow.h"

#include "platform/core/FileSystem.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Shell.h"
#include "store/MainWindowRefresh.h"
#include "ui/WebAddresses.h"

#include <cmath>
#include <iterator>

// Null until a window is assigned from outside; the destructor below sets it back, so code that
// runs after the window is gone finds null and not a dangling pointer.
mainwindow::TMoreProgramsWindow* MoreProgramsWindow = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

TMoreProgramsWindow* moreProgramsWindow() {
    return heldForm(::MoreProgramsWindow);
}

// The fixed height of 23 fits the 28 pixel row step of the program list and leaves 5 pixels
// between two buttons.
TButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, 23);
    return button;
}

constexpr int rowsPerColumn = 10;

// The "Info" buttons with their handlers, in the order of the program list.
struct InfoButton {
    // Pointers to members, not to objects: the table exists once for the class, and an entry
    // yields a real button or call only when combined with a window through ->*.
    TButton* TMoreProgramsWindow::*button;
    void (TMoreProgramsWindow::*handler)(TObject*);
};
// The position in this table decides which label a button stands beside. Buttons 3 to 14 take
// indexes 0 to 11, so index 12 is Button16; a new program needs its entry at the same index here
// and in morePrograms.
const InfoButton infoButtons[] = {
    {&TMoreProgramsWindow::Button3, &TMoreProgramsWindow::Button3Click},
    {&TMoreProgramsWindow::Button4, &TMoreProgramsWindow::Button4Click},
    {&TMoreProgramsWindow::Button5, &TMoreProgramsWindow::Button5Click},
    {&TMoreProgramsWindow::Button6, &TMoreProgramsWindow::Button6Click},
    {&TMoreProgramsWindow::Button7, &TMoreProgramsWindow::Button7Click},
    {&TMoreProgramsWindow::Button8, &TMoreProgramsWindow::Button8Click},
    {&TMoreProgramsWindow::Button9, &TMoreProgramsWindow::Button9Click},
    {&TMoreProgramsWindow::Button10, &TMoreProgramsWindow::Button10Click},
    {&TMoreProgramsWindow::Button11, &TMoreProgramsWindow::Button11Click},
    {&TMoreProgramsWindow::Button12, &TMoreProgramsWindow::Button12Click},
    {&TMoreProgramsWindow::Button13, &TMoreProgramsWindow::Button13Click},
    {&TMoreProgramsWindow::Button14, &TMoreProgramsWindow::Button14Click},
    {&TMoreProgramsWindow::Button16, &TMoreProgramsWindow::Button16Click},
    {&TMoreProgramsWindow::Button17, &TMoreProgramsWindow::Button17Click},
    {&TMoreProgramsWindow::Button18, &TMoreProgramsWindow::Button18Click},
    {&TMoreProgramsWindow::Button34, &TMoreProgramsWindow::Button34Click},
    {&TMoreProgramsWindow::Button38, &TMoreProgramsWindow::Button38Click},
    {&TMoreProgramsWindow::Button40, &TMoreProgramsWindow::Button40Click},
    {&TMoreProgramsWindow::Button42, &TMoreProgramsWindow::Button42Click},
};

} // namespace

TMoreProgramsWindow::TMoreProgramsWindow() {
    Name = "MoreProgramsWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Weitere Software des Autors.");
    SetClientSize(560, 420);
    buildControls([this] {
        Panel4 = new TPanel(clientWidget());
        Panel4->SetAlign(alBottom);
        Panel4->SetHeight(45);
        QWidget* bar = Panel4->clientWidget();
        Button1 = makeButton(bar, "Webseite", 0, 11, 100);
        Button2 = makeButton(bar, "Beenden", 0, 11, 100);
        Button2->Cancel = true; // Escape leaves the window as "Beenden" does
        Button15 = makeButton(bar, "Hilfe", 0, 11, 100);
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        Button15->OnClick = [this](TObject* s) { Button15Click(s); };

        Panel1 = new TPanel(clientWidget());
        Panel1->SetAlign(alClient);
        QWidget* area = Panel1->clientWidget();
        Label1 = new TLabel(area);
        Label1->SetCaption(
            "Hier finden Sie weitere Software des Autors. Bitte besuchen Sie unsere Webseite.");
        Label1->SetLeft(16);
        Label1->SetTop(14);

        static_assert(std::size(infoButtons) == ui::web::morePrograms.size());
        for (std::size_t i = 0; i < ui::web::morePrograms.size(); ++i) {
            const int column = static_cast<int>(i) / rowsPerColumn;
            const int row = static_cast<int>(i) % rowsPerColumn;
            const int left = 16 + column * 272;
            const int top = 46 + row * 28;
            auto* label = new TLabel(area);
            label->SetCaption(QString::fromUtf8(ui::web::morePrograms[i].name));
            label->SetLeft(left);
            label->SetTop(top + 4);
            ProgramLabels.push_back(label);
            TButton* button = makeButton(area, "Info", left + 170, top, 70);
            const InfoButton& info = infoButtons[i];
            button->OnClick = [this, handler = info.handler](TObject* s) { (this->*handler)(s); };
            this->*info.button = button;
        }

        Label14 = new TLabel(area);
        Label14->SetCaption("Jedes Programm können Sie kostenlos und unverbindlich testen.");
        Label14->SetLeft(16);
        Label14->SetTop(46 + rowsPerColumn * 28 + 12);
        Label15 = new TLabel(area);
        Label15->SetCaption("Mit dem Button >Webseite< gelangen Sie  direkt auf unsere Webseite. ");
        Label15->SetLeft(16);
        Label15->SetTop(Label14->Top() + 20);
        created();
    });
}

TMoreProgramsWindow::~TMoreProgramsWindow() {
    // Clears the global only when it refers to this window, so destroying a second instance leaves
    // the registered one reachable.
    if (::MoreProgramsWindow == this)
        ::MoreProgramsWindow = nullptr;
}

// Centres the window and moves it 70 pixels down from the middle. It reads the widths of the three
// bar buttons, so they must exist before it runs. Half the window's width is also left in the
// shared field breit.
void TMoreProgramsWindow::FormCreate(TObject*) {
    auto& s = S();
    SetLeft(static_cast<int>(std::trunc((Screen().Width - Width()) / 2.0)));
    SetTop(static_cast<int>(std::trunc((Screen().Height - Height()) / 2.0)) + 70);
    s.breit = std::trunc(Width() / 2.0);
    const int middle = static_cast<int>(s.breit);
    // With buttons 100 wide the left edges are middle - 165, middle - 60 and middle + 45, which
    // leaves 5 pixels between neighbours.
    Button1->SetLeft(middle - (static_cast<int>(std::trunc(Button1->Width() * 1.5)) + 15));
    Button2->SetLeft(middle - (static_cast<int>(std::trunc(Button2->Width() / 2.0)) + 10));
    Button15->SetLeft(middle + (static_cast<int>(std::trunc(Button15->Width() / 2.0)) - 5));
}

// Searches the program list for the number and uses the index found in infoButtons, which works
// because both share one order. A number in no entry gives nullptr.
TButton* TMoreProgramsWindow::infoButton(int number) const {
    for (std::size_t i = 0; i < ui::web::morePrograms.size(); ++i) {
        if (ui::web::morePrograms[i].button == number)
            return this->*infoButtons[i].button;
    }
    return nullptr;
}

// Opens the page of the first entry with this number and stops; an unknown number does nothing.
void TMoreProgramsWindow::openProgramPage(int number) {
    for (const ui::web::ProgramPage& program : ui::web::morePrograms) {
        if (program.button == number) {
            Shell().openUrl(QString::fromUtf8(program.page));
            return;
        }
    }
}

void TMoreProgramsWindow::Button1Click(TObject*) {
    Shell().openUrl(QString::fromUtf8(ui::web::homepage));
}

// The window is closed before Copy1 refreshes the main window.
void TMoreProgramsWindow::Button2Click(TObject*) {
    Close();
    store::Copy1();
}

// The help file is set on each click before HelpContext, because the topic number 1050 is looked
// up in that file.
void TMoreProgramsWindow::Button15Click(TObject*) {
    auto& s = S();
    s.chmFile = store::helpFile();
    Application()->HelpFile = s.chmFile;
    Application()->HelpContext(1050);
}

void TMoreProgramsWindow::Button3Click(TObject*) {
    openProgramPage(3);
}
void TMoreProgramsWindow::Button4Click(TObject*) {
    openProgramPage(4);
}
void TMoreProgramsWindow::Button5Click(TObject*) {
    openProgramPage(5);
}
void TMoreProgramsWindow::Button6Click(TObject*) {
    openProgramPage(6);
}
void TMoreProgramsWindow::Button7Click(TObject*) {
    openProgramPage(7);
}
void TMoreProgramsWindow::Button8Click(TObject*) {
    openProgramPage(8);
}
void TMoreProgramsWindow::Button9Click(TObject*) {
    openProgramPage(9);
}
void TMoreProgramsWindow::Button10Click(TObject*) {
    openProgramPage(10);
}
void TMoreProgramsWindow::Button11Click(TObject*) {
    openProgramPage(11);
}
void TMoreProgramsWindow::Button12Click(TObject*) {
    openProgramPage(12);
}
void TMoreProgramsWindow::Button13Click(TObject*) {
    openProgramPage(13);
}
void TMoreProgramsWindow::Button14Click(TObject*) {
    openProgramPage(14);
}
void TMoreProgramsWindow::Button16Click(TObject*) {
    openProgramPage(16);
}
void TMoreProgramsWindow::Button17Click(TObject*) {
    openProgramPage(17);
}
void TMoreProgramsWindow::Button18Click(TObject*) {
    openProgramPage(18);
}
void TMoreProgramsWindow::Button34Click(TObject*) {
    openProgramPage(34);
}
void TMoreProgramsWindow::Button38Click(TObject*) {
    openProgramPage(38);
}
void TMoreProgramsWindow::Button40Click(TObject*) {
    openProgramPage(40);
}
void TMoreProgramsWindow::Button42Click(TObject*) {
    openProgramPage(42);
}

void openMoreProgramsWindow() {
    auto& s = S();
    TMoreProgramsWindow* window = moreProgramsWindow();
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(true);
    // Read at every opening, so colours changed since the last time take effect. This must come
    // before ShowModal, which returns only once the window is closed.
    window->Panel1->SetColor(s.colorx.D_bs_fa);
    window->Panel4->SetColor(s.colorx.form_umr);
    window->ShowModal();
}

} // namespace mainwindow
