#pragma once
// The frame the delete-book and switch-book windows share: a row of three
// buttons along the bottom and above it a panel with lines of text at the
// left and the book files of the program folder at the right.

#include "platform/widgets/Controls.h"
#include "platform/widgets/FileControls.h"
#include "ui/FormParts.h"

#include <QString>
#include <vector>

namespace mainwindow {

// Both windows have the same client width; the file list keeps to its right edge.
constexpr int BookWindowWidth = 335;

struct BookWindowDesign {
    struct TextLine {
        platform::TLabel** label;
        QString caption;
        int top;
    };
    QString caption;
    int clientHeight;
    int rowHeight; // the button row's
    int buttonTop; // within the row
    QString buttons[3];
    std::vector<TextLine> lines;
    int listWidth;
};

// Builds the frame into a book window with the designer's names (Panel1 the
// row of Button1 to Button3, Panel2 the area of the lines and FileListBox1)
// and connects the handlers both windows have.
template <class Window> void buildBookWindow(Window* w, const BookWindowDesign& design) {
    using namespace platform;
    w->SetSystemMenuOnly();
    w->SetCaption(design.caption);
    w->SetClientSize(BookWindowWidth, design.clientHeight);

    w->Panel1 = ui::makeBottomBar(w->clientWidget(), design.rowHeight);
    TButton** buttons[] = {&w->Button1, &w->Button2, &w->Button3};
    for (int i = 0; i < 3; ++i)
        *buttons[i] = ui::makeButton(w->Panel1->clientWidget(), design.buttons[i], 0,
                                     design.buttonTop, 75, 25);
    w->Button2->Cancel = true; // "Abbrechen"

    w->Panel2 = new TPanel(w->clientWidget());
    w->Panel2->SetAlign(alClient);
    QWidget* area = w->Panel2->clientWidget();
    for (const BookWindowDesign::TextLine& line : design.lines)
        *line.label = ui::makeLabel(area, line.caption, 12, line.top);
    w->FileListBox1 = new TFileListBox(area);
    w->FileListBox1->MultiSelect = false;
    w->FileListBox1->SetBounds(BookWindowWidth - design.listWidth - 8, 8, design.listWidth,
                               design.clientHeight - design.rowHeight - 16);

    // The window opens in the list it asks to choose from.
    w->TabOrder = {w->FileListBox1, w->Button1, w->Button2, w->Button3};

    w->FileListBox1->OnClick = [w](TObject* s) { w->FileListBox1Click(s); };
    w->Button1->OnClick = [w](TObject* s) { w->Button1Click(s); };
    w->Button2->OnClick = [w](TObject* s) { w->Button2Click(s); };
    w->Button3->OnClick = [w](TObject* s) { w->Button3Click(s); };
}

} // namespace mainwindow
