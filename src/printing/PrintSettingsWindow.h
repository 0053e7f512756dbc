#pragma once
// The print settings window: font size, line width, lines per page, line
// spacing, left margin and font name of one group of Drucker.drk at a time:
// the recipe printout, the shopping list, or the appointments group.

#include "platform/widgets/Controls.h"
#include "platform/widgets/RxControls.h"
#include "store/Records.h"

namespace printing {

using namespace platform;

class TPrintSettingsWindow : public TForm {
    Q_OBJECT
public:
    TPrintSettingsWindow();
    ~TPrintSettingsWindow() override;

    TLabel* Label1;                                     // names the group being edited
    TPanel* Panel8;                                     // frame of the fields
    TPanel *Panel2, *Panel3, *Panel4, *Panel5, *Panel7; // the fields' captions
    TRxSpinEdit *RxSpinEdit1, *RxSpinEdit2, *RxSpinEdit3, *RxSpinEdit4, *RxSpinEdit5;
    TComboBox* ComboBox1; // font name
    TPanel* Panel6;       // the group buttons
    TButton* Button4;     // "Kulmet drucken"
    TButton* Button5;     // "Einkaufsliste"
    TButton* Button6;     // no group
    TButton* Button8;     // the appointments group
    TButton* Button7;     // no group
    TPanel* Panel1;       // the bottom row
    TButton* Button1;     // "Speichern >>"
    TButton* Button2;     // "Grundeinstellung"
    TButton* Button3;     // "Hilfe"

    void FormCreate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, QChar& Key) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button8Click(TObject* Sender);
    // Stores the fields into the chosen group and writes Drucker.drk.
    void Button11();

private:
    void showGroup(int button);
};

// The group of the print settings that a value of the store's Button names
// (4 shopping list, 7 recipe, 8 appointments); nullptr for any other.
store::DruckGruppe* chosenGroup(store::Drucker& settings, int button);

// The main menu's "Druckoptionen": the recipe group, shown modally.
void openPrintSettingsWindow();

} // namespace printing

extern printing::TPrintSettingsWindow* PrintSettingsWindow;
