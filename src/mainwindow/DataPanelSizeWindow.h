#pragma once
// The data-panel size window: the width and the height of the main window's
// data panel, changed live by the spin buttons and stored in the options.

#include "platform/widgets/Controls.h"
#include "platform/widgets/RxControls.h"
#include "store/SettingsFiles.h"

namespace mainwindow {

using namespace platform;

// The data panel's size as the main window lays it out before any option
// applies; "Grundeinstellung" answered with Yes returns to it.
constexpr int defaultDataPanelWidth = store::dataPanelDesignWidth;
constexpr int defaultDataPanelHeight = store::dataPanelDesignHeight;

class TDataPanelSizeWindow : public TForm {
    Q_OBJECT
public:
    TDataPanelSizeWindow();
    ~TDataPanelSizeWindow() override;

    TLabel *Label1, *Label2;
    TRxSpinEdit* RxSpinEdit1; // width, at most 100000
    TRxSpinEdit* RxSpinEdit2; // height
    TButton* Button1;         // "Speichern"
    TButton* Button2;         // "Grundeinstellung"
    TButton* Button3;         // "Hilfe"

    void FormCreate(TObject* Sender) override;
    void RxSpinEdit1TopClick(TObject* Sender);
    void RxSpinEdit1BottomClick(TObject* Sender);
    void RxSpinEdit2TopClick(TObject* Sender);
    void RxSpinEdit2BottomClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

private:
    // The spin buttons have stepped the field already: its value becomes
    // the panel's width (height) at once.
    void widthFromField();
    void heightFromField();
};

// The main window's "Datenbildschirm Grösse ändern": reads the options
// again, fills the two fields and shows the window modeless; the data panel
// stays visible.
void openDataPanelSizeWindow();

} // namespace mainwindow

extern mainwindow::TDataPanelSizeWindow* DataPanelSizeWindow;
