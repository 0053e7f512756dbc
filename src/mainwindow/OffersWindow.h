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

    // Built when the window is first opened.
    TPanel* Panel1 = nullptr; // the top bar "Fendrixs"
    TLabel* Label1 = nullptr; // the greeting
    TLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label8 = nullptr, *Label7 = nullptr, *Label9 = nullptr, *Label2 = nullptr; // the offer
    TButton* Button1 = nullptr; // "Angebot anschauen"
    TButton* Button2 = nullptr; // "Beenden"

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
