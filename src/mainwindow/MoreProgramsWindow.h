#pragma once
// The more-programs window: the maker's other programs, each with a button
// to its description page, and buttons to the homepage and the help.

#include "platform/widgets/Controls.h"

#include <vector>

namespace mainwindow {

using namespace platform;

class TMoreProgramsWindow : public TForm {
    Q_OBJECT
public:
    TMoreProgramsWindow();
    ~TMoreProgramsWindow() override;

    TPanel* Panel1;
    TLabel* Label1; // "Hier finden Sie weitere Software des Autors. ..."
    // one name label and one "Info" button per program, in list order
    std::vector<TLabel*> ProgramLabels;
    TButton *Button3, *Button4, *Button5, *Button6, *Button7, *Button8, *Button9, *Button10,
        *Button11, *Button12, *Button13, *Button14, *Button16, *Button17, *Button18, *Button34,
        *Button38, *Button40, *Button42;
    TLabel* Label14; // every program can be tried
    TLabel* Label15; // "Mit dem Button >Webseite< ..."
    TPanel* Panel4;
    TButton* Button1;  // "Webseite"
    TButton* Button2;  // "Beenden"
    TButton* Button15; // "Hilfe"

    void FormCreate(TObject* Sender) override;
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button15Click(TObject* Sender);

    // the "Info" buttons: each opens its program's description page
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button7Click(TObject* Sender);
    void Button8Click(TObject* Sender);
    void Button9Click(TObject* Sender);
    void Button10Click(TObject* Sender);
    void Button11Click(TObject* Sender);
    void Button12Click(TObject* Sender);
    void Button13Click(TObject* Sender);
    void Button14Click(TObject* Sender);
    void Button16Click(TObject* Sender);
    void Button17Click(TObject* Sender);
    void Button18Click(TObject* Sender);
    void Button34Click(TObject* Sender);
    void Button38Click(TObject* Sender);
    void Button40Click(TObject* Sender);
    void Button42Click(TObject* Sender);

    // The "Info" button of a program by its number.
    TButton* infoButton(int number) const;

private:
    // Opens the description page of the program whose button has this number.
    static void openProgramPage(int number);
};

// The main window's "Weitere Programme des Autors", also the About window's
// button: hides the data panel and logo, colours the window and shows it
// modally.
void openMoreProgramsWindow();

} // namespace mainwindow

extern mainwindow::TMoreProgramsWindow* MoreProgramsWindow;
