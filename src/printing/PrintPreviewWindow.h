#pragma once
// The print preview: one printout, a recipe or the shopping list, as fixed
// pages; a two-page and an actual-size view, another printer (or a PDF file)
// and printing every page. A new window is made for every printout.

#include "platform/widgets/Controls.h"
#include "platform/widgets/PreviewPanel.h"
#include "platform/widgets/Printers.h"
#include "printing/PageLayout.h"

#include <functional>

namespace printing {

using namespace platform;

class TPrintPreviewWindow : public TForm {
    Q_OBJECT
public:
    TPrintPreviewWindow();
    ~TPrintPreviewWindow() override;

    TNicePreview* NicePreview1;
    TPanel* Panel1;   // the button bar
    TButton* Button5; // "Anderen Drucker wählen"
    TButton* Button1; // "Zwei Seiten"
    TButton* Button4; // "Eine Seite"
    TButton* Button2; // "Drucken"
    TButton* Button3; // "Beenden"
    TPrinterSetupDialog PrinterSetupDialog1;

    // The composing routines: the window's caption becomes the printout's
    // title, the pages are drawn and the button bar is arranged.
    void Drucken_gesamt(const RecipePrintout& recipe);
    void Drucken_Einkaufsliste(const QString& list);

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);

private:
    void arrangeButtonBar();
};

// The openers of the edit window's and the shopping-list window's "Drucken".
// The printout is composed first; when that fails the error is raised and
// the calling window stays as it is. Otherwise closeCaller closes the
// calling window, the main window's data panel and logo are hidden and the
// new preview is shown, modeless and maximised.
void openRecipePreview(const RecipePrintout& recipe, const std::function<void()>& closeCaller);
void openShoppingListPreview(const QString& list, const std::function<void()>& closeCaller);

} // namespace printing

// The preview window made last; none after its "Beenden".
extern printing::TPrintPreviewWindow* PrintPreviewWindow;
