#pragma once
// The settings window: currency text, row height of the tables, picture
// factor, width of the main window's toolbar buttons (previewed live) and the
// user's personal data.

#include "platform/widgets/Controls.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/RxControls.h"

#include <vector>

namespace mainwindow {

using namespace platform;

class TSettingsWindow : public TForm {
    Q_OBJECT
public:
    TSettingsWindow();
    ~TSettingsWindow() override;

    TPageControl* PageControl1;
    TTabSheet* TabSheet1; // "Einstellungen"
    TTabSheet* TabSheet2; // "Stammdaten"

    // first page
    TLabel *Label1, *Label2, *Label3, *Label4;
    TEdit* Edit3;             // currency text
    TButton* Button4;         // "€"
    TRxSpinEdit* RxSpinEdit1; // row height of the tables, at most 100
    TRxSpinEdit* RxSpinEdit2; // picture size
    TRxSpinEdit* RxSpinEdit6; // width of the toolbar buttons

    // second page: label panels and the personal data
    TPanel *Panel3, *Panel4, *Panel5, *Panel6, *Panel7, *Panel8;
    TEdit *Edit1, *Edit2, *Edit5, *Edit6, *Edit7, *Edit8;

    // button row
    TPanel* Panel2;
    TButton* Button1; // "Speichern >>"
    TButton* Button2; // "Beenden"
    TButton* Button3; // "Hilfe"

    void FormCreate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void RxSpinEdit6Change(TObject* Sender);
    void Edit3KeyUp(TObject* Sender, Word& Key, TShiftState Shift);
};

// The main window's "Einstellungen" (menu and the toolbar buttons
// "Bearbeiten" and "Einstellungen"): fills the window from the options and
// the personal data and shows it modeless.
void openSettingsWindow();

} // namespace mainwindow

extern mainwindow::TSettingsWindow* SettingsWindow;
