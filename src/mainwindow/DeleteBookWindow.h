#pragma once
// The delete-book window: erases the file of a recipe book other than the
// active one, after a question.

#include "platform/widgets/Controls.h"
#include "platform/widgets/FileControls.h"

namespace mainwindow {

using namespace platform;

class TDeleteBookWindow : public TForm {
    Q_OBJECT
public:
    TDeleteBookWindow();
    ~TDeleteBookWindow() override;

    TPanel* Panel2;             // client area
    TLabel* Label1;             // "Welches"
    TLabel* Label2;             // "Kulmetbuch"
    TLabel* Label3;             // "möchten Sie "
    TLabel* Label4;             // "löschen ?"
    TFileListBox* FileListBox1; // the books of the program folder
    TPanel* Panel1;             // button row
    TButton* Button1;           // "Löschen !!"
    TButton* Button2;           // "Abbrechen"
    TButton* Button3;           // "Hilfe"

    void FormCreate(TObject* Sender) override;
    void FileListBox1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    // Erases the book file named in loesch when it exists.
    void Objekt_loeschen();
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
};

// The name of the book to erase.
extern QString loesch;

// The main menu's "Kulmetbuch löschen" (TMainWindow.Kulmetbuchlschne1Click).
void openDeleteBook();

} // namespace mainwindow

extern mainwindow::TDeleteBookWindow* DeleteBookWindow;
