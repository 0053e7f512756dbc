/*
 * Shows a modal window with a fixed thanks text and one button to leave it. The constructor builds
 * a button bar at the bottom and a read-only memo over the rest, filled from thanksLines.
 * openThanksWindow gets the window through the global pointer, hides the main window's data panel,
 * applies the current colours and shows it.
 */
#include "mainwindow/ThanksWindow.h"

#include "store/MainWindowRefresh.h"

#include <QPlainTextEdit>
#include <QTextOption>

mainwindow::TThanksWindow* ThanksWindow = nullptr;

namespace mainwindow {

namespace {

store::SharedState& S() {
    return store::state();
}

TThanksWindow* thanksWindow() {
    return heldForm(::ThanksWindow);
}

} // namespace

QStringList thanksLines() {
    return {
        "Danksagung",
        "",
        "Herzlichen Dank an alle, die Qt 6 entwickeln und pflegen.",
        "Mit Qt sind alle Fenster und alle Tabellen",
        "dieses Programms gebaut.",
        "",
        "Herzlichen Dank an die Entwickler von libjpeg und zlib.",
        "Mit ihnen liest das Programm die Bilder der Kulmete",
        "und druckt sie.",
        "",
        "Herzlichen Dank an die Entwickler von GoogleTest,",
        "mit dem das Programm getestet wird.",
    };
}

TThanksWindow::TThanksWindow() {
    Name = "ThanksWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Danksagung");
    SetClientSize(420, 300);
    Position_ScreenCenter = true;
    buildControls([this] {
        Panel1 = new TPanel(clientWidget());
        Panel1->SetAlign(alBottom);
        Panel1->SetHeight(41);
        Button1 = new TButton(Panel1->clientWidget());
        Button1->SetCaption("Beenden");
        Button1->Cancel = true; // Escape leaves the window as "Beenden" does
        // Centres the button in the client width set above: (420 - 90) / 2 = 165. In height, 8 +
        // 25 leaves 8 of the bar's 41 pixels below it. A change of the client width has to be
        // repeated here.
        Button1->SetBounds((420 - 90) / 2, 8, 90, 25);
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };

        Memo1 = new TMemo(clientWidget());
        Memo1->SetAlign(alClient);
        Memo1->SetReadOnly(true);
        Memo1->editor()->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
        Memo1->SetText(thanksLines().join("\r\n"));
        created();
    });
}

TThanksWindow::~TThanksWindow() {
    // Resets the global only if it refers to this instance, so no pointer to a destroyed window
    // stays behind.
    if (::ThanksWindow == this)
        ::ThanksWindow = nullptr;
}

void TThanksWindow::Button1Click(TObject*) {
    Close();
    store::Copy1();
}

void openThanksWindow() {
    auto& s = S();
    TThanksWindow* window = thanksWindow();
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(true);
    // Colours are taken from the shared state at each opening and not in the constructor, so a
    // changed colour setting shows the next time.
    window->Panel1->SetColor(s.colorx.form_umr);
    window->Memo1->SetColor(s.colorx.D_bs_fa);
    window->ShowModal();
}

} // namespace mainwindow
