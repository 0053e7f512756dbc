#include "printing/PrintPreviewWindow.h"

#include "store/MainWindowRefresh.h"
#include "ui/ButtonRow.h"

#include <memory>

printing::TPrintPreviewWindow* PrintPreviewWindow = nullptr;

namespace printing {

namespace {

TButton* makeButton(QWidget* parent, const QString& caption, int width,
                    std::function<void(TObject*)> onClick) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    // Left stays 0 here; the constructor places Button5 and arrangeButtonBar the others.
    button->SetBounds(0, 8, width, 25);
    button->OnClick = std::move(onClick);
    return button;
}

// Composes a printout in a new preview window; shows the window only once
// the pages are complete.
void openPreview(const std::function<void(TPrintPreviewWindow&)>& compose, const QString& caption,
                 const std::function<void()>& closeCaller) {
    // Until release() the unique_ptr owns the window, so an error while composing destroys it
    // before closeCaller runs or the global pointer changes.
    auto window = std::make_unique<TPrintPreviewWindow>();
    compose(*window);
    closeCaller();
    if (store::MainWindowView* main = store::state().windows.MainWindow)
        main->hideDataPanel(true);
    // Replaces the caption that the composing step has set.
    window->SetCaption(caption);
    window->SetWindowState(wsMaximized);
    ::PrintPreviewWindow = window.release();
    ::PrintPreviewWindow->Show();
}

} // namespace

TPrintPreviewWindow::TPrintPreviewWindow() {
    Name = "PrintPreviewWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetCaption("Drucken");
    // Shown maximised; where no window manager maximises it, and when it is
    // restored, it covers the work area with its buttons in sight.
    SetBounds(0, 0, Screen().WorkAreaWidth, Screen().WorkAreaHeight);

    QWidget* client = clientWidget();
    Panel1 = new TPanel(client);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(41);
    Panel1->SetBevel(false);
    NicePreview1 = new TNicePreview(client);
    NicePreview1->SetAlign(alClient);

    QWidget* bar = Panel1->clientWidget();
    Button5 =
        makeButton(bar, "Anderen Drucker wählen", 137, [this](TObject* s) { Button5Click(s); });
    Button5->SetLeft(24);
    Button1 = makeButton(bar, "Zwei Seiten", 75, [this](TObject* s) { Button1Click(s); });
    Button4 = makeButton(bar, "Eine Seite", 75, [this](TObject* s) { Button4Click(s); });
    Button2 = makeButton(bar, "Drucken", 75, [this](TObject* s) { Button2Click(s); });
    Button3 = makeButton(bar, "Beenden", 75, [this](TObject* s) { Button3Click(s); });
    Button3->Cancel = true; // Escape leaves the window as "Beenden" does
    created();
}

TPrintPreviewWindow::~TPrintPreviewWindow() {
    // A newer preview may have taken over the pointer; it must not be cleared when an older window
    // goes.
    if (::PrintPreviewWindow == this)
        ::PrintPreviewWindow = nullptr;
}

void TPrintPreviewWindow::Drucken_gesamt(const RecipePrintout& recipe) {
    SetCaption(recipe.name);
    composeRecipe(*NicePreview1, recipe);
    arrangeButtonBar();
}

void TPrintPreviewWindow::Drucken_Einkaufsliste(const QString& list) {
    SetCaption(QStringLiteral("Einkaufsliste"));
    composeShoppingList(*NicePreview1, list);
    arrangeButtonBar();
}

void TPrintPreviewWindow::arrangeButtonBar() {
    auto& s = store::state();
    SetLeft(0);
    SetTop(0);
    // The bar spans the maximised window, as wide as the screen.
    s.breit = Screen().Width / 2.0;
    ui::placeButtonRow(s.breit, Button1, Button2, Button3);
    // The two view buttons share one place; one of them is visible.
    Button4->SetLeft(Button1->Left());
    Button4->Hide();
}

namespace {

// The view button takes the place of the one pressed, the focus with it, so
// that a second key press switches back rather than printing.
void swapViewButtons(TButton* pressed, TButton* other) {
    // Read before hiding, because Qt moves the focus on when the focused button disappears. The
    // other button must be visible before it can take the focus, hence the order show, focus,
    // hide.
    const bool focused = pressed->Focused();
    other->Show();
    if (focused)
        other->SetFocus();
    pressed->Hide();
}

} // namespace

void TPrintPreviewWindow::Button1Click(TObject*) {
    swapViewButtons(Button1, Button4);
    NicePreview1->ViewTwoPage();
}

void TPrintPreviewWindow::Button4Click(TObject*) {
    swapViewButtons(Button4, Button1);
    NicePreview1->ViewActualSize();
}

void TPrintPreviewWindow::Button2Click(TObject*) {
    NicePreview1->PrintAll();
}

void TPrintPreviewWindow::Button5Click(TObject*) {
    // The pages are not composed again here; they stay as drawn.
    PrinterSetupDialog1.Execute(this);
}

void TPrintPreviewWindow::Button3Click(TObject*) {
    Close();
    // Cleared now because the destructor runs later: deleteLater waits for the event loop, as the
    // button whose handler is running belongs to this window.
    if (::PrintPreviewWindow == this)
        ::PrintPreviewWindow = nullptr;
    store::Copy1();
    deleteLater(); // never shown again
}

void openRecipePreview(const RecipePrintout& recipe, const std::function<void()>& closeCaller) {
    // Capturing by reference is enough, since openPreview calls the step before it returns.
    openPreview([&](TPrintPreviewWindow& window) { window.Drucken_gesamt(recipe); },
                QStringLiteral("> Kulmet drucken <"), closeCaller);
}

void openShoppingListPreview(const QString& list, const std::function<void()>& closeCaller) {
    openPreview([&](TPrintPreviewWindow& window) { window.Drucken_Einkaufsliste(list); },
                QStringLiteral("> Einkaufsliste <"), closeCaller);
}

} // namespace printing
