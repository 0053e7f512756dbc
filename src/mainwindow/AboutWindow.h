#pragma once
// The About window: product name, version line, the maker's contact lines
// and buttons to the homepage, the more-programs window, the update check and
// the thanks window.

#include "platform/widgets/Controls.h"

namespace mainwindow {

using namespace platform;

class TAboutWindow : public TForm {
    Q_OBJECT
public:
    TAboutWindow();
    ~TAboutWindow() override;

    TPanel* Panel1;
    TLabel* Label2;                                               // product name
    TLabel* Label11;                                              // version line
    TLabel* Label3;                                               // "Autor:"
    TLabel *Label4, *Label5, *Label6, *Label7, *Label9, *Label10; // contact lines
    TButton* Button2;                                             // "Homepage des Autors besuchen."
    TButton* Button3;                                             // "Weitere Programme des Autors."
    TButton* Button4; // "Auf verfügbare Updates überprüfen."
    TButton* Button6; // "Danksagung"
    TButton* Button1; // "Beenden"

    void FormCreate(TObject* Sender) override;
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button6Click(TObject* Sender);
};

// The version line: right-aligned, kept away from the right edge by the
// trailing blanks.
QString aboutVersionLine(const QString& version);

// The main window's "Info": fills and shows the About window modally.
void openAboutWindow();

// The main window's "Website besuchen", also the About window's homepage
// button: asks, opens the homepage on Yes, refreshes the main window.
void visitWebsite();

} // namespace mainwindow

extern mainwindow::TAboutWindow* AboutWindow;
