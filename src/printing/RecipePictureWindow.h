#pragma once
// The recipe picture window: the picture of a recipe at its natural size,
// scrollable, and the print of the recipe's picture file scaled by the
// print factor the window's size field holds.

#include "platform/widgets/Controls.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Printers.h"
#include "platform/widgets/RxControls.h"

#include <QRect>
#include <QSize>

namespace printing {

using namespace platform;

class TRecipePictureWindow : public TForm {
    Q_OBJECT
public:
    TRecipePictureWindow();
    ~TRecipePictureWindow() override;

    TScrollBox* ScrollBox1;
    TImage* Image1;
    TPanel* Panel1;           // the bottom bar
    TLabel *Label1, *Label2;  // "Ausdruck verkleinern" / "oder vergrössern."
    TRxSpinEdit* RxSpinEdit1; // the print factor
    TButton* Button1;         // "Drucken >>"
    TButton* Button2;         // "Beenden"
    TButton* Button5;         // "Druckeigenschaften"
    TPrinterSetupDialog PrinterSetupDialog1;

    void FormCreate(TObject* Sender) override;
    void RxSpinEdit1Change(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button5Click(TObject* Sender);

    // The page rectangle a picture of the given size is drawn into: from
    // (200, 100) to (width x factor, height x factor), passed on as it is,
    // also when its right or bottom edge lies before its left or top.
    static QRect printRect(const QSize& picture, int factor);
};

// Who opens the window: the entry and edit windows show it modally and set
// the size field after the picture; the list windows set the size field
// first and show it modeless.
enum class PictureOpener { EntryOrEdit, ListWindow };

// The picture buttons ("Bild vergrößern") of the entry, edit and list
// windows: the window over the picture the opener shows, the size field at
// option.bildgroesse.
void openPictureWindow(const QImage& picture, PictureOpener opener);

} // namespace printing

extern printing::TRecipePictureWindow* RecipePictureWindow;
