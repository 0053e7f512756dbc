#pragma once
// The switch-book window: makes another recipe book of the program folder
// the active one. Every opening creates a new instance.

#include "platform/widgets/Controls.h"
#include "platform/widgets/FileControls.h"

namespace mainwindow {

using namespace platform;

class TSwitchBookWindow : public TForm {
    Q_OBJECT
public:
    TSwitchBookWindow();
    ~TSwitchBookWindow() override;

    TPanel* Panel2;             // client area
    TLabel* Label1;             // "Bitte wählen Sie eine"
    TLabel* Label2;             // "neues Kulmetbuch"
    TLabel* Label3;             // "mit der Maus aus."
    TFileListBox* FileListBox1; // the books of the program folder
    TPanel* Panel1;             // button row
    TButton* Button1;           // "Wechseln >>"
    TButton* Button2;           // "Abbrechen"
    TButton* Button3;           // "Hilfe"

    void FormCreate(TObject* Sender) override;
    void FileListBox1Click(TObject* Sender);
    void FileListBox1DblClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

    // Centres the window on the screen and lays out the button row.
    void placeWindow();
};

// The main menu's "Kulmetbuch wechseln" and the toolbar's "Wechseln"
// (TMainWindow.Kulmetbuchwechseln1Click): a new window replaces the previous one.
void openSwitchBook();

} // namespace mainwindow

extern mainwindow::TSwitchBookWindow* SwitchBookWindow;
