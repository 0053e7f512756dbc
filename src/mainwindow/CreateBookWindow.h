#pragma once
// The create-book window: takes the name of a new, empty recipe book, creates
// its file in the program folder and makes it the active book.

#include "platform/widgets/Controls.h"

namespace mainwindow {

using namespace platform;

class TCreateBookWindow : public TForm {
    Q_OBJECT
public:
    TCreateBookWindow();
    ~TCreateBookWindow() override;

    TPanel* Panel2;   // client area
    TLabel* Label1;   // "Bitte einen Dateinamen mit max. 20  Zeichen"
    TLabel* Label2;   // "ohne Dateiendung eingeben."
    TLabel* Label3;   // "Dateiname"
    TEdit* Edit1;     // the name of the new book
    TPanel* Panel1;   // button row
    TButton* Button1; // "Speichern >>"
    TButton* Button2; // "Abbrechen"
    TButton* Button3; // "Hilfe"

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void Edit1KeyPress(TObject* Sender, QChar& Key);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

    // Centres the window on the screen and lays out the button row.
    void placeWindow();
};

// The placement of the three book windows: centred on the screen, 50 pixels
// below the middle, with the three buttons laid out around the middle.
void placeBookWindow(TForm* form, TButton* button1, TButton* button2, TButton* button3);

// The longest book name the create window takes.
constexpr int MaxBookNameLength = 25;

// True when a book name stays a plain file name of the program folder and
// the options file can hold it as it is: no "/" or "\", no leading ".", no
// control character, only characters of Windows-1252, at most 80 of them.
bool isStorableBookName(const QString& name);
// The notice for a name isStorableBookName refuses.
void showBookNameRefusal();

// The main menu's "Kulmetbuch anlegen" (TMainWindow.Kulmetbuchanlegen1Click).
void openCreateBook();

} // namespace mainwindow

extern mainwindow::TCreateBookWindow* CreateBookWindow;
