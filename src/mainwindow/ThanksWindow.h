#pragma once
// The thanks window, opened from the About window: it thanks the libraries
// the program is built on.

#include "platform/widgets/Controls.h"

namespace mainwindow {

using namespace platform;

class TThanksWindow : public TForm {
    Q_OBJECT
public:
    TThanksWindow();
    ~TThanksWindow() override;

    TMemo* Memo1;     // the thanks text, centred lines
    TPanel* Panel1;   // bar along the bottom
    TButton* Button1; // "Beenden"

    void Button1Click(TObject* Sender);
};

// The thanks text, one line per entry.
QStringList thanksLines();

// The About window's "Danksagung": hides the main window's data panel and
// logo, colours the window and shows it modally.
void openThanksWindow();

} // namespace mainwindow

extern mainwindow::TThanksWindow* ThanksWindow;
