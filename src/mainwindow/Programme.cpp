/*
 * Lists further programs in two columns, with an "Info" button for each that opens its page in the
 * shell. Two tables work together: web::morePrograms holds name, number and page, infoButtons
 * holds the member and the handler, and the constructor joins them by index. Clicks take another
 * path, by number, through openProgramPage. The window's colours, the help path and the half width
 * breit pass through the shared state of the store, which openMoreProgramsWindow reads before it
 * shows the window modally.
 */
#include "Programme.h"

#include "WebAddresses.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"
#include "store/Unit4.h"

#include <cmath>
#include <iterator>

// Reset by the destructor, so a null value means that no window is registered.
mainwindow::TProgramm* Programm = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

TProgramm* moreProgramsWindow() {
    return heldForm(::Programm);
}

// Callers choose position and width; the height stays 23 so that rows 28 pixels apart do not
// touch.
TButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, 23);
    return button;
}

constexpr int rowsPerColumn = 10;

// The "Info" buttons with their handlers, in the order of the program list.
struct InfoButton {
    // A button member and a handler belong together in one entry: the constructor stores the new
    // button in the first and connects its click to the second.
    TButton* TProgramm::*button;
    void (TProgramm::*handler)(TObject*);
};
// The numbers have gaps, so the index cannot be computed from them: Button14 is index 11, Button16
// is 12 and Button34 is 15. Swapping two entries would put a button beside the wrong program name.
const InfoButton infoButtons[] = {
    {&TProgramm::Button3, &TProgramm::Button3Click},
    {&TProgramm::Button4, &TProgramm::Button4Click},
    {&TProgramm::Button5, &TProgramm::Button5Click},
    {&TProgramm::Button6, &TProgramm::Button6Click},
    {&TProgramm::Button7, &TProgramm::Button7Click},
    {&TProgramm::Button8, &TProgramm::Button8Click},
    {&TProgramm::Button9, &TProgramm::Button9Click},
    {&TProgramm::Button10, &TProgramm::Button10Click},
    {&TProgramm::Button11, &TProgramm::Button11Click},
    {&TProgramm::Button12, &TProgramm::Button12Click},
    {&TProgramm::Button13, &TProgramm::Button13Click},
    {&TProgramm::Button14, &TProgramm::Button14Click},
    {&TProgramm::Button16, &TProgramm::Button16Click},
    {&TProgramm::Button17, &TProgramm::Button17Click},
    {&TProgramm::Button18, &TProgramm::Button18Click},
    {&TProgramm::Button34, &TProgramm::Button34Click},
    {&TProgramm::Button38, &TProgramm::Button38Click},
    {&TProgramm::Button40, &TProgramm::Button40Click},
    {&TProgramm::Button42, &TProgramm::Button42Click},
};

} // namespace

TProgramm::TProgramm() {
    Name = "Programm";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Weitere Software des Autors.");
    SetClientSize(560, 420);

    Panel4 = new TPanel(clientWidget());
    Panel4->SetAlign(alBottom);
    Panel4->SetHeight(45);
    QWidget* bar = Panel4->clientWidget();
    // Top and width are final here, while the left edge 0 waits for FormCreate, which needs the
    // window's width.
    Button1 = makeButton(bar, "Webseite", 0, 11, 100);
    Button2 = makeButton(bar, "Beenden", 0, 11, 100);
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

    // Guards the loop below, which uses one index for both tables; with unequal lengths it would
    // read past the end of infoButtons or leave buttons unset.
    static_assert(std::size(infoButtons) == web::morePrograms.size());
    for (std::size_t i = 0; i < web::morePrograms.size(); ++i) {
        // Integer division and remainder split the index: 9 is the last row of column 0 with top
        // 46 + 252 = 298, and 10 starts column 1 at left 288 and top 46.
        const int column = static_cast<int>(i) / rowsPerColumn;
        const int row = static_cast<int>(i) % rowsPerColumn;
        const int left = 16 + column * 272;
        const int top = 46 + row * 28;
        auto* label = new TLabel(area);
        label->SetCaption(QString::fromUtf8(web::morePrograms[i].name));
        label->SetLeft(left);
        label->SetTop(top + 4);
        ProgramLabels.push_back(label);
        TButton* button = makeButton(area, "Info", left + 170, top, 70);
        const InfoButton& info = infoButtons[i];
        button->OnClick = [this, handler = info.handler](TObject* s) { (this->*handler)(s); };
        // Stores the button in the member named by the entry, for example Button3 for index 0, so
        // infoButton can find it later.
        this->*info.button = button;
    }

    Label14 = new TLabel(area);
    Label14->SetCaption("Jedes Programm können Sie kostenlos und unverbindlich testen.");
    Label14->SetLeft(16);
    // Uses the full column height, 46 + 280 + 12 = 338, so the closing lines stay clear of the
    // list even when the last column is short.
    Label14->SetTop(46 + rowsPerColumn * 28 + 12);
    Label15 = new TLabel(area);
    Label15->SetCaption("Mit dem Button >Webseite< gelangen Sie  direkt auf unsere Webseite. ");
    Label15->SetLeft(16);
    Label15->SetTop(Label14->Top() + 20);
    created();
}

TProgramm::~TProgramm() {
    // The comparison protects the pointer to another instance when this one was never the
    // registered window.
    if (::Programm == this)
        ::Programm = nullptr;
}

void TProgramm::FormCreate(TObject*) {
    auto& s = S();
    // The halves are cut towards zero: a screen 1921 wide and a window 576 wide give 672.5 and
    // thus 672.
    SetLeft(static_cast<int>(std::trunc((Screen().Width - Width()) / 2.0)));
    SetTop(static_cast<int>(std::trunc((Screen().Height - Height()) / 2.0)) + 70);
    // Written to the shared state and read back as a whole number for the button positions, so
    // breit keeps this window's half width after the call.
    s.breit = std::trunc(Width() / 2.0);
    const int middle = static_cast<int>(s.breit);
    // For a middle of 288 and buttons 100 wide the left edges become 123, 228 and 333, each button
    // starting 5 pixels after the one before.
    Button1->SetLeft(middle - (static_cast<int>(std::trunc(Button1->Width() * 1.5)) + 15));
    Button2->SetLeft(middle - (static_cast<int>(std::trunc(Button2->Width() / 2.0)) + 10));
    Button15->SetLeft(middle + (static_cast<int>(std::trunc(Button15->Width() / 2.0)) - 5));
}

// Translates a button number into the widget by way of the program list. The caller must expect
// nullptr for a number that no program has.
TButton* TProgramm::infoButton(int number) const {
    for (std::size_t i = 0; i < web::morePrograms.size(); ++i) {
        if (web::morePrograms[i].button == number)
            return this->*infoButtons[i].button;
    }
    return nullptr;
}

// Uses no window data, only the program list; the search ends at the first match, and without a
// match no page is opened.
void TProgramm::openProgramPage(int number) {
    for (const web::ProgramPage& program : web::morePrograms) {
        if (program.button == number) {
            Shell().openUrl(QString::fromUtf8(program.page));
            return;
        }
    }
}

void TProgramm::Button1Click(TObject*) {
    Shell().openUrl(QString::fromUtf8(web::homepage));
}

// Close comes first, so the refresh by Copy1 follows the end of this window's use.
void TProgramm::Button2Click(TObject*) {
    Close();
    store::Copy1();
}

void TProgramm::Button15Click(TObject*) {
    auto& s = S();
    // The file name is joined to lpf without a separator, so lpf has to bring its own. The result
    // is kept in the shared state and handed to the application before the topic is asked for.
    s.chmFile = platform::resolveCase(s.lpf + "Kulmet-Hilfe.chm");
    Application()->HelpFile = s.chmFile;
    Application()->HelpContext(1050);
}

void TProgramm::Button3Click(TObject*) {
    openProgramPage(3);
}
void TProgramm::Button4Click(TObject*) {
    openProgramPage(4);
}
void TProgramm::Button5Click(TObject*) {
    openProgramPage(5);
}
void TProgramm::Button6Click(TObject*) {
    openProgramPage(6);
}
void TProgramm::Button7Click(TObject*) {
    openProgramPage(7);
}
void TProgramm::Button8Click(TObject*) {
    openProgramPage(8);
}
void TProgramm::Button9Click(TObject*) {
    openProgramPage(9);
}
void TProgramm::Button10Click(TObject*) {
    openProgramPage(10);
}
void TProgramm::Button11Click(TObject*) {
    openProgramPage(11);
}
void TProgramm::Button12Click(TObject*) {
    openProgramPage(12);
}
void TProgramm::Button13Click(TObject*) {
    openProgramPage(13);
}
void TProgramm::Button14Click(TObject*) {
    openProgramPage(14);
}
void TProgramm::Button16Click(TObject*) {
    openProgramPage(16);
}
void TProgramm::Button17Click(TObject*) {
    openProgramPage(17);
}
void TProgramm::Button18Click(TObject*) {
    openProgramPage(18);
}
void TProgramm::Button34Click(TObject*) {
    openProgramPage(34);
}
void TProgramm::Button38Click(TObject*) {
    openProgramPage(38);
}
void TProgramm::Button40Click(TObject*) {
    openProgramPage(40);
}
// Like its neighbours, it passes the number from its own name; the number must match the button
// field of the program's entry, or the click does nothing.
void TProgramm::Button42Click(TObject*) {
    openProgramPage(42);
}

void openMoreProgramsWindow() {
    auto& s = S();
    TProgramm* window = moreProgramsWindow();
    // Without a main window the step is skipped and the list still opens.
    if (store::MainWindowView* main = s.windows.Form1)
        main->hideDataPanel(true);
    // The panels are coloured here and not in the constructor, so each opening shows the colours
    // now in the shared state.
    window->Panel1->SetColor(s.colorx.D_bs_fa);
    window->Panel4->SetColor(s.colorx.form_umr);
    window->ShowModal();
}

} // namespace mainwindow
