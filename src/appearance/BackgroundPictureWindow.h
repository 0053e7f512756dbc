#pragma once
// The background picture window: the bitmaps of the program folder's
// Hintergrund/ folder to choose the main window's tiled background from.

#include "platform/widgets/Controls.h"
#include "platform/widgets/FileControls.h"

#include <optional>

namespace appearance {

using namespace platform;

class TBackgroundPictureWindow : public TForm {
    Q_OBJECT
public:
    TBackgroundPictureWindow();
    ~TBackgroundPictureWindow() override;

    TPanel* Panel2; // frame above the buttons
    TImage* Image1; // preview of the chosen bitmap
    TPanel* Panel3; // holds the list
    TFileListBox* FileListBox1;
    TPanel* Panel5;   // the chosen file name
    TPanel* Panel1;   // button row
    TButton* Button1; // "Speichern"
    TButton* Button2; // "Beenden"

    void FormCreate(TObject* Sender) override;
    void FileListBox1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

    // The folder of the bitmaps: Hintergrund/ in the program folder.
    static QString pictureFolder();
    // The size correction for a screen's pixels per inch, and the height the
    // window adds to its panels.
    static int scaleCorrection(int pixelsPerInch);
    static std::optional<int> heightAllowance(int pixelsPerInch);
};

// The colours window's "Hauptbildschirmhintergrund als Bild": the picture
// background, the window preset from the colour record and shown.
void openBackgroundPictureWindow();

} // namespace appearance

extern appearance::TBackgroundPictureWindow* BackgroundPictureWindow;
