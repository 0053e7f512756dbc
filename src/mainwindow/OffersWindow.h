#pragma once
// The offers window: a short offer text and a button to the maker's offers
// page.

#include "platform/widgets/Controls.h"

#include <vector>

namespace mainwindow {

using namespace platform;

class TOffersWindow : public TForm {
    Q_OBJECT
public:
    TOffersWindow();
    ~TOffersWindow() override;

    TPanel* Panel1; // the top bar "Fendrixs"
    TLabel* Label1; // the greeting
    TLabel *Label3, *Label4, *Label5, *Label6, *Label8, *Label7, *Label9, *Label2; // the offer
    TButton* Button1; // "Angebot anschauen"
    TButton* Button2; // "Beenden"

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

    // The nine text lines, top to bottom.
    std::vector<TLabel*> lines() const;
};

// The main window's toolbar button "Fendrix": hides the data panel, writes
// and centres the text lines and shows the window modally.
void openOffersWindow();

} // namespace mainwindow

extern mainwindow::TOffersWindow* OffersWindow;
