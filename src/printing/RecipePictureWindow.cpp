/*
 * Shows a recipe's picture in a scrollable window and prints it at a chosen size. The two use
 * different sources: the screen shows the image the opener hands over, while printing reads the
 * file named in the shared record S().datei again. The print factor is kept in option.sonst3,
 * which the size field's change handler writes and Button1Click reads; openPictureWindow fills the
 * field itself from option.bildgroesse.
 */
#include "printing/RecipePictureWindow.h"

#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Images.h"
#include "store/SettingsFiles.h"
#include "ui/FormParts.h"

#include <algorithm>
#include <limits>

printing::TRecipePictureWindow* RecipePictureWindow = nullptr;

namespace printing {

namespace {

store::SharedState& S() {
    return store::state();
}

// A button of the bottom bar; FormCreate places it across.
TButton* makeBarButton(QWidget* parent, const QString& caption, int width) {
    return ui::makeButton(parent, caption, 0, 8, width, 28);
}

// A page coordinate: a picture length times the factor. A factor from the
// options file may be any number: the coordinate is held far beyond any
// page, where the rectangle's arithmetic cannot overflow.
int scaled(int length, int factor) {
    constexpr long long beyondAnyPage = 1 << 24;
    // The product is formed in 64 bits, since two int values can overflow an int before the clamp
    // sees them. Length 3000 and factor 10000 give 30000000, held to 16777216, which leaves
    // printRect room to subtract its offsets.
    const long long value = static_cast<long long>(length) * factor;
    return static_cast<int>(std::clamp(value, -beyondAnyPage, beyondAnyPage));
}

// The current recipe's picture file, read as the windows read it to show
// it; a notice and a null picture when there is none to print.
QImage pictureToPrint() {
    const QString name = S().datei.bild;
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Zu diesem Rezept ist kein Bild gespeichert."));
        return QImage();
    }
    const QImage picture = readPicture(resolveCase(pathInFolder(S().lpf + "Bilder/", name)));
    if (picture.isNull())
        ShowMessage(QStringLiteral("Das Bild kann nicht gedruckt werden: die Datei fehlt im Ordner "
                                   "\"Bilder\" oder ist kein lesbares Bild."));
    return picture;
}

TRecipePictureWindow* pictureWindow() {
    return heldForm(::RecipePictureWindow);
}

} // namespace

TRecipePictureWindow::TRecipePictureWindow() {
    Name = "RecipePictureWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetCaption("Bild anzeigen.");
    buildControls([this] {
        QWidget* client = clientWidget();
        Panel1 = ui::makeBottomBar(client, 45);
        Panel1->SetBevel(false);

        ScrollBox1 = new TScrollBox(client);
        ScrollBox1->SetAlign(alClient);
        Image1 = new TImage(ScrollBox1->clientWidget());
        Image1->SetBounds(0, 0, 105, 105);
        Image1->Center = true;
        Image1->Proportional = true;

        Label1 = ui::makeLabel(Panel1, "Ausdruck verkleinern", 10, 6);
        Label2 = ui::makeLabel(Panel1, "oder vergrössern.", 10, 22);

        RxSpinEdit1 = new TRxSpinEdit(Panel1);
        RxSpinEdit1->SetBounds(130, 11, 65, 21);
        RxSpinEdit1->SetAlignment(taRightJustify);
        RxSpinEdit1->OnChange = [this](TObject* s) { RxSpinEdit1Change(s); };

        Button1 = makeBarButton(Panel1, "Drucken >>", 100);
        Button2 = makeBarButton(Panel1, "Beenden", 100);
        Button2->Cancel = true; // Escape leaves the window as "Beenden" does
        Button5 = makeBarButton(Panel1, "Druckeigenschaften", 130);
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        Button5->OnClick = [this](TObject* s) { Button5Click(s); };

        created();
    });
}

TRecipePictureWindow::~TRecipePictureWindow() {
    // Only the window that the global names clears it, so destroying another instance leaves the
    // pointer as it is.
    if (::RecipePictureWindow == this)
        ::RecipePictureWindow = nullptr;
}

void TRecipePictureWindow::FormCreate(TObject*) {
    auto& s = S();
    SetTop(0);
    SetLeft(0);
    SetHeight(Screen().WorkAreaHeight);
    SetWidth(Screen().WorkAreaWidth);
    s.breit = Width() / 2.0;
    const int c = static_cast<int>(s.breit);
    // The two buttons meet near the middle: at a width of 1920, c is 960, a Button1 100 wide runs
    // from 850 to 950 and Button2 starts at 955. Button5, 130 wide, ends 20 pixels before the
    // window's right edge.
    Button1->SetLeft(c - (Button1->Width() + 10));
    Button2->SetLeft(c - 5);
    Button5->SetLeft(Width() - 150);
}

void TRecipePictureWindow::RxSpinEdit1Change(TObject*) {
    auto& s = S();
    // Each change goes to the options at once, so Button1Click takes the factor from there and not
    // from the field.
    s.option.sonst3 = StrToInt(RxSpinEdit1->Text());
    store::opt_speichern();
}

QRect TRecipePictureWindow::printRect(const QSize& picture, int factor) {
    // A picture of 640 x 480 at factor 2 gives right 1280 and bottom 960, so the rectangle is 1080
    // wide and 860 high. Factor 0 gives a width of -200 and a height of -100.
    const int right = scaled(picture.width(), factor);
    const int bottom = scaled(picture.height(), factor);
    // Right and bottom are page coordinates, as the rectangle of the drawing
    // call takes them: the width is right - left.
    return QRect(200, 100, right - 200, bottom - 100);
}

void TRecipePictureWindow::Button1Click(TObject*) {
    auto& s = S();
    // The file is read before BeginDoc, so a missing or unreadable picture starts no print job.
    const QImage bitmap = pictureToPrint();
    if (bitmap.isNull())
        return;

    TPrinter* printer = Printer();
    printer->BeginDoc();
    try {
        printer->Canvas()->StretchDraw(printRect(bitmap.size(), s.option.sonst3), bitmap);
    } catch (...) {
        // A failed drawing aborts the started document, and the exception still reaches the
        // caller; EndDoc is reached only after a drawing that succeeded.
        printer->Abort();
        throw;
    }
    printer->EndDoc();
}

void TRecipePictureWindow::Button2Click(TObject*) {
    Close();
    // The hidden scroll box and the stretched image stay that way until openPictureWindow shows
    // the box and turns stretching off again.
    ScrollBox1->Hide();
    Image1->Show();
    Image1->SetStretch(true);
}

void TRecipePictureWindow::Button5Click(TObject*) {
    PrinterSetupDialog1.Execute(this);
}

void openPictureWindow(const QImage& picture, PictureOpener opener) {
    auto& s = S();
    TRecipePictureWindow* window = pictureWindow();
    const QString factor = QString::number(s.option.bildgroesse);
    if (opener == PictureOpener::ListWindow)
        window->RxSpinEdit1->SetText(factor);
    window->Image1->SetPicture(picture);
    window->ScrollBox1->Show();
    window->Image1->Show();
    window->Image1->repaint();
    window->Image1->SetAutoSize(true);
    window->Image1->Proportional = true;
    window->Image1->SetPicture(picture);
    window->Image1->SetStretch(false);
    if (opener == PictureOpener::EntryOrEdit) {
        // The field must be filled before ShowModal, which returns only when the window has been
        // closed.
        window->RxSpinEdit1->SetText(factor);
        window->ShowModal();
    } else {
        window->Show();
    }
}

} // namespace printing
