#include "mainwindow/OffersWindow.h"

#include "platform/widgets/Shell.h"
#include "store/MainWindowRefresh.h"
#include "ui/WebAddresses.h"

mainwindow::TOffersWindow* OffersWindow = nullptr;

namespace mainwindow {

namespace {

// The qualified name picks the global pointer, which the destructor resets.
TOffersWindow* offersWindow() {
    return heldForm(::OffersWindow);
}

// The bar's fixed background: red 215, green 215, blue 200.
constexpr TColor barColour = 13162455;

// The style is a set of flags, so callers join several with |, as in fsBold | fsItalic.
TFont georgia(int points, TColor colour, int style) {
    TFont f;
    f.Name = "Georgia";
    f.setSize(points);
    f.Color = colour;
    f.Style = style;
    return f;
}

// Leaves caption, left edge and width unset; openOffersWindow supplies them.
TLabel* makeLine(QWidget* parent, int top, TColor colour, int style = fsItalic) {
    auto* label = new TLabel(parent);
    label->SetFont(georgia(11, colour, style));
    label->SetTop(top);
    return label;
}

} // namespace

TOffersWindow::TOffersWindow() {
    Name = "OffersWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Fendrixs.");
    SetClientSize(460, 330);
    Position_ScreenCenter = true;
    buildControls([this] {
        QWidget* client = clientWidget();
        Panel1 = new TPanel(client);
        Panel1->SetAlign(alTop);
        Panel1->SetHeight(50);
        Panel1->SetFont(georgia(20, clRed, fsBold | fsItalic));
        Panel1->SetColor(barColour);
        Panel1->SetCaption("Fendrixs");

        Label1 = makeLine(client, 62, clMaroon);
        Label3 = makeLine(client, 92, clNavy);
        Label4 = makeLine(client, 114, clNavy);
        Label5 = makeLine(client, 144, clNavy);
        Label6 = makeLine(client, 166, clNavy);
        Label8 = makeLine(client, 196, clNavy);
        Label7 = makeLine(client, 226, clNavy);
        Label9 = makeLine(client, 248, clNavy, fsItalic | fsUnderline);
        Label2 = makeLine(client, 274, clNavy);

        Button1 = new TButton(client);
        Button1->SetCaption("Angebot anschauen");
        Button1->SetBounds(90, 298, 140, 25);
        Button2 = new TButton(client);
        Button2->SetCaption("Beenden");
        Button2->Cancel = true; // Escape leaves the window as "Beenden" does
        Button2->SetBounds(240, 298, 130, 25);
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        created();
    });
}

TOffersWindow::~TOffersWindow() {
    if (::OffersWindow == this)
        ::OffersWindow = nullptr;
}

// The order follows the top positions set in the constructor and must change with them.
std::vector<TLabel*> TOffersWindow::lines() const {
    return {Label1, Label3, Label4, Label5, Label6, Label8, Label7, Label9, Label2};
}

void TOffersWindow::Button1Click(TObject*) {
    Shell().openUrl(QString::fromUtf8(ui::web::offersPage));
}

void TOffersWindow::Button2Click(TObject*) {
    Close();
    store::Copy1();
}

void openOffersWindow() {
    TOffersWindow* window = offersWindow();
    // The main window may not exist yet or any more; the offers are then shown without touching
    // it.
    if (store::MainWindowView* main = store::state().windows.MainWindow)
        main->hideDataPanel(false);
    window->Label1->SetCaption("Herzlich willkommen!");
    window->Label3->SetCaption("Als Kunde von Kulmet-Vantor");
    window->Label4->SetCaption("erhalten Sie heute ein besonderes Angebot:");
    window->Label5->SetCaption("Einige Programme des Autors");
    window->Label6->SetCaption("gibt es jetzt zum Sonderpreis.");
    window->Label8->SetCaption("Die Sonderpreise gelten nur für kurze Zeit.");
    window->Label7->SetCaption("Diese Angebote finden Sie nur hier");
    window->Label9->SetCaption("und nicht auf unserer Webseite.");
    window->Label2->SetCaption("Das Anschauen kostet nichts.");
    for (TLabel* label : window->lines()) {
        // Automatic sizing goes off before the width is set, since otherwise the label would
        // shrink to its text and centring would have no visible effect.
        label->AutoSize = false;
        label->Alignment = taCenter;
        label->SetLeft(1);
        label->SetWidth(window->Width());
    }
    window->ShowModal();
}

} // namespace mainwindow
