/*
 * Lets the user pick the main window's background from the bitmaps in the picture folder. Opening
 * the window shows the stored picture, a click in the list writes the new name straight into the
 * shared colour record and previews it here and in the colours window, and Button1 saves the
 * colours and repaints the main window. Both the click and the opening go through the same path
 * lookup and preview only a file that exists.
 */
#include "appearance/BackgroundPictureWindow.h"

#include "appearance/ColoursWindow.h"
#include "appearance/MainWindowLook.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "store/ColourFile.h"
#include "store/MainWindowRefresh.h"

#include <cmath>

appearance::TBackgroundPictureWindow* BackgroundPictureWindow = nullptr;

namespace appearance {

namespace {

// A reference into the shared state, so what is written through it is at once seen by all other
// users of the record.
store::Tcolor1& colours() {
    return store::state().colorx;
}

constexpr int designWidth = 286, designHeight = 225, designListWidth = 160;

// The bitmap file of a name in the picture folder.
QString picturePath(const QString& name) {
    return platform::resolveCase(
        platform::pathInFolder(TBackgroundPictureWindow::pictureFolder(), name));
}

// The colours window's preview shows the chosen bitmap too.
void showInColoursWindow(const QString& path) {
    // Without a colours window only this window shows the picture. ensureBuilt comes first because
    // Image1 is used right after it.
    if (TColoursWindow* colourWindow = ::ColoursWindow) {
        colourWindow->ensureBuilt();
        colourWindow->Image1->LoadFromFile(path);
        colourWindow->Image1->SetVisible(true);
        colourWindow->Image1->SetStretch(true);
    }
}

} // namespace

TBackgroundPictureWindow::TBackgroundPictureWindow() {
    Name = "BackgroundPictureWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Hauptbildschirm verändern");
    SetClientSize(designWidth, designHeight);
    // Panel1 is the button strip at the bottom. Panel2 above it holds the picture and, on the
    // right, Panel3 with the file list over Panel5, which shows the chosen name.
    buildControls([this] {
        Panel1 = new TPanel(clientWidget());
        Panel1->SetAlign(alBottom);
        Panel1->SetHeight(41);
        Panel1->SetBevel(false);
        Button1 = new TButton(Panel1);
        Button1->SetCaption("Speichern");
        Button2 = new TButton(Panel1);
        Button2->SetCaption("Beenden");

        Panel2 = new TPanel(clientWidget());
        Panel2->SetAlign(alClient);
        Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Panel2->setLineWidth(2);
        Panel3 = new TPanel(Panel2->clientWidget());
        Panel3->SetAlign(alRight);
        Panel3->SetWidth(designListWidth);
        Panel3->SetBevel(false);
        Panel5 = new TPanel(Panel3->clientWidget());
        Panel5->SetAlign(alBottom);
        Panel5->SetHeight(18);
        FileListBox1 = new TFileListBox(Panel3->clientWidget());
        FileListBox1->SetAlign(alClient);
        FileListBox1->MultiSelect = false;
        FileListBox1->SetMask("*.bmp;");
        Image1 = new TImage(Panel2->clientWidget());
        Image1->SetAlign(alClient);
        Image1->SetStretch(true);

        TabOrder = {FileListBox1, Button1, Button2};

        FileListBox1->OnClick = [this](TObject* s) { FileListBox1Click(s); };
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        created();
    });
}

TBackgroundPictureWindow::~TBackgroundPictureWindow() {
    // The global is cleared only if it still points here, so destroying another instance leaves it
    // alone.
    if (::BackgroundPictureWindow == this)
        ::BackgroundPictureWindow = nullptr;
}

// lpf must end with a separator, since the folder name is appended directly.
QString TBackgroundPictureWindow::pictureFolder() {
    return platform::resolveCase(store::state().lpf + "Hintergrund") + u'/';
}

// The later tests override the earlier ones, so their order matters: 110 gives -10, 120 and 144
// give 0, 192 gives -30. The result is never positive, so ppi - d in FormCreate stays above zero.
int TBackgroundPictureWindow::scaleCorrection(int ppi) {
    int d = 0; // also below 96, where the window keeps its design size
    if (ppi > 96)
        d = -10;
    if (ppi >= 120)
        d = 0;
    if (ppi >= 192)
        d = -30;
    return d;
}

// The last matching test wins: 144 gives 110, but 160 gives 60. Below 96 and from 97 to 119 there
// is no value, and FormCreate then leaves the height as it is.
std::optional<int> TBackgroundPictureWindow::heightAllowance(int ppi) {
    std::optional<int> k;
    if (ppi == 96)
        k = 40;
    if (ppi >= 120)
        k = 50;
    if (ppi >= 144)
        k = 110;
    if (ppi >= 160)
        k = 60;
    if (ppi >= 192)
        k = 70;
    return k;
}

void TBackgroundPictureWindow::FormCreate(TObject*) {
    auto& s = store::state();
    const int ppi = Screen().PixelsPerInch;
    // The design is scaled to the screen's resolution by ppi / 96 and then
    // by 100 / (ppi - d), as the window's correction asks.
    const double factor = ppi / 96.0 * 100.0 / (ppi - scaleCorrection(ppi));
    SetClientSize(int(std::lround(designWidth * factor)), int(std::lround(designHeight * factor)));
    Panel3->SetWidth(int(std::lround(designListWidth * factor)));
    if (ppi >= 144)
        SetWidth(Panel2->Width() + 120);
    Panel1->SetHeight(50);
    for (TButton* button : {Button1, Button2})
        button->SetBounds(button->Left(), 8, 85, 35);
    // Taken after the width is final, as the buttons are placed around this middle. For a width of
    // 300, b is 150: Button1 spans 55 to 140 and Button2 starts at 145.
    s.breit = Width() / 2.0;
    const int b = static_cast<int>(std::trunc(s.breit));
    Button1->SetLeft(b - (Button1->Width() + 10));
    Button2->SetLeft(b - 5);
    if (const std::optional<int> k = heightAllowance(ppi))
        SetHeight(Panel2->Height() + Panel1->Height() + *k);
    PlaceCentred(50);
    FileListBox1->SetDirectory(pictureFolder());
}

void TBackgroundPictureWindow::FileListBox1Click(TObject*) {
    const int index = FileListBox1->ItemIndex();
    if (index < 0)
        return;
    const QString name = FileListBox1->Items(index);
    // The limit comes from the field itself, while the message spells out its number; change both
    // together.
    if (name.size() > decltype(store::Tcolor1::hg_bild)::Capacity) {
        // A cut name would name no file; the choice stays as it was.
        MessageDlg("Der Dateiname \"" + name +
                       "\" ist zu lang.\nErlaubt sind höchstens 50 Zeichen.",
                   TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Stored before the file is looked for, so a name whose file has vanished is still kept and
    // captioned, while the old preview stays.
    colours().hg_bild = name;
    Panel5->SetCaption(platform::literalCaption(name));
    const QString path = picturePath(colours().hg_bild);
    if (!platform::FileExists(path))
        return;
    Image1->LoadFromFile(path);
    Image1->SetVisible(true);
    showInColoursWindow(path);
}

void TBackgroundPictureWindow::Button1Click(TObject*) {
    store::farben_speichern();
    Close();
    // The main window's look may be absent; the colours are saved all the same.
    if (MainWindowLook* main = mainWindowLook())
        main->paintBackground();
    store::Copy1();
}

void TBackgroundPictureWindow::Button2Click(TObject*) {
    Close();
}

void openBackgroundPictureWindow() {
    auto& c = colours();
    TBackgroundPictureWindow* window = heldForm(::BackgroundPictureWindow);
    // Reset by the opening itself, even if no file is clicked afterwards.
    c.f_b_haupt = 0;
    window->Panel1->SetColor(c.form_umr);
    window->Panel5->SetCaption(platform::literalCaption(c.hg_bild));
    window->FileListBox1->SetDirectory(TBackgroundPictureWindow::pictureFolder());
    const QString path = picturePath(c.hg_bild);
    if (platform::FileExists(path)) {
        window->Image1->LoadFromFile(path);
        window->Image1->SetVisible(true);
        showInColoursWindow(path);
    }
    window->Show();
}

} // namespace appearance
