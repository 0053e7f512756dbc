/*
 * Builds and runs the "Farbwahl" window, in which the user tries out colours, gradients, fonts and
 * styles on two sample tables. The controls are built once; each opening presets them from the
 * shared colour record. From then on a handler writes its choice straight into that record and
 * then refreshes the sample, so the record and not the controls is the source for painting. Three
 * radio buttons swap the left preview and the right button panel. The font panel serves both
 * tables, and the shared number but tells its handlers which one, so it must be set before the
 * fields are filled.
 */
#include "appearance/ColoursWindow.h"

#include "appearance/BackgroundPictureWindow.h"
#include "appearance/FontSets.h"
#include "appearance/MainWindowLook.h"
#include "appearance/VisualStyles.h"
#include "platform/core/FileSystem.h"
#include "platform/core/SysUtils.h"
#include "platform/widgets/FontFamilies.h"
#include "platform/widgets/Styles.h"
#include "store/ColourFile.h"
#include "store/MainWindowRefresh.h"
#include "ui/ColumnSetup.h"
#include "ui/FormParts.h"
#include "ui/ListTableStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

// Handed to heldForm by openColoursWindow and set back to null by the destructor, so it does not
// outlive the window it points to.
appearance::TColoursWindow* ColoursWindow = nullptr;

namespace appearance {

using ui::makeButton;

namespace {

store::SharedState& S() {
    return store::state();
}
// Returns a reference to the record in use, not a copy. A handler that assigns through it changes
// the program's current colours at once, before anything is written to the file.
store::Tcolor1& colours() {
    return store::state().colorx;
}

constexpr int buttonWidth = 110;
constexpr int buttonHeight = 30;

// The designed client area, and the part of it the main-table sample and
// its panel fill.
constexpr int designClientWidth = 508, designClientHeight = 444;
// The right column keeps 508 - 280 = 228 pixels, which is the 220 of its buttons with 4 on each
// side. The constructor and the build methods repeat these design sizes as plain numbers, so a
// change has to be made in both places.
constexpr int designLeftColumn = 280;
constexpr int previewTop = 86;       // the sample's panel below the logo
// The 444 of the client height less the title bar's 32 and the button row's 50.
constexpr int previewBottom = 362;   // the left column's height inside the bars
constexpr int sampleWidth = 260;     // the caption, table and colour panels
constexpr int sampleGridHeight = 70; // the table
constexpr int captionHeight = 22;

TPanel* makePanel(QWidget* parent, TAlign align = alNone) {
    auto* panel = new TPanel(parent);
    panel->SetBevel(false);
    panel->SetAlign(align);
    return panel;
}

TPanel* makeSample(QWidget* parent, const QString& caption, int left, int top, int width) {
    auto* panel = new TPanel(parent);
    panel->SetCaption(caption);
    panel->SetBounds(left, top, width, 22);
    return panel;
}

TCheckBox* makeCheckBox(QWidget* parent, const QString& caption, int left, int top) {
    auto* box = new TCheckBox(parent);
    box->SetCaption(caption);
    box->SetBounds(left, top, 272, 20);
    return box;
}

TLabel* makeLabel(QWidget* parent, const QString& caption, int left, int top, int style = 0) {
    auto* label = new TLabel(parent);
    label->SetFont(pixelFont("Tahoma", 11, style));
    label->SetCaption(caption);
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

// The design state of a sample, as its handlers leave it while the titles'
// gradient is off.
void disableUntilTitlesGradient(TCheckBox* cells, TPanel* titlePanel, TPanel* dataPanel) {
    // titleGradientChanged enables these three again when the title box is checked.
    cells->SetEnabled(false);
    titlePanel->SetEnabled(false);
    dataPanel->SetEnabled(false);
}

// The buttons of one right-hand panel, one below the other.
void stackButtons(const std::vector<TButton*>& buttons) {
    // The step of 34 is the button height of 30 and a gap of 4. Eight buttons get the tops 4, 38
    // and so on to 242, and the last one ends at 272.
    int top = 4;
    for (TButton* button : buttons) {
        button->SetBounds(4, top, 220, buttonHeight);
        top += 34;
    }
}

// The sample of the main table: a title row and one recipe.
const char* const mainSampleTitles[] = {" Gericht", "Pers./Port.", "Kosten", "Zubereitungszeit",
                                        "Kochzeit"};
// Both arrays need five entries in the same order: presetMainSample reads them with the column
// index 0 to 4.
const char* const mainSampleData[] = {"Nudeln", "4", "5,50 €", "20", "15"};

// A font name or size the font panel stores, into each matching set and
// into the font in use.
template <class Store> void storeIntoSets(FontSetRule rule, Store&& storeInto) {
    // More than one set can match the current screen, and each one gets the value. The pointers
    // lead into the shared record, so storeInto changes the sets in place; with no match it is not
    // called and the record keeps its fonts.
    for (store::FontSet* set : matchingFontSets(colours(), currentScreen(), rule))
        storeInto(*set);
}

} // namespace

// ---------------------------------------------------------------- layout

TColoursWindow::TColoursWindow() {
    // Controls are created here without any colours from the record; open() adds those on every
    // opening. Panel10 is the title bar, Panel5 the button row, Panel8 the preview column and
    // Panel13 takes the rest.
    Name = "ColoursWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Farbwahl");
    SetClientSize(508, 444);
    buildControls([this] {
        Panel1 = makePanel(clientWidget(), alClient);
        QWidget* client = Panel1->clientWidget();
        Panel10 = makePanel(client, alTop);
        Panel10->SetHeight(32);
        Panel10->SetFont(pixelFont("Tahoma", 13, fsBold));
        Panel5 = makePanel(client, alBottom);
        Panel5->SetHeight(50);
        // The four left positions of 0 are placeholders; placeBottomButtons sets the real ones
        // from the window's width.
        Button18 = makeButton(Panel5, "Speichern >>", 0, 10, buttonWidth, buttonHeight);
        Button21 = makeButton(Panel5, "Grundeinstellung", 0, 10, buttonWidth, buttonHeight);
        Button22 = makeButton(Panel5, "Beenden", 0, 10, buttonWidth, buttonHeight);
        Button23 = makeButton(Panel5, "Hilfe", 0, 10, buttonWidth, buttonHeight);
        Panel8 = makePanel(client, alLeft);
        Panel8->SetWidth(280);
        Panel13 = makePanel(client, alClient);

        buildPreviews();
        buildRightColumn();
        // This and bindHandlers come after both columns are built, because they use the control
        // pointers that the build methods fill in.
        orderTabStops();
        bindHandlers();
        ColorDialog1.Color = clGreen; // until the first dialog
        created();
    });
}

TColoursWindow::~TColoursWindow() {
    // Only the window the global pointer refers to clears it; destroying another instance leaves
    // the pointer alone.
    if (::ColoursWindow == this)
        ::ColoursWindow = nullptr;
}

// The three previews are siblings in Panel8, all aligned to fill it. They take the same place, so
// showMode has to keep two of them hidden.
void TColoursWindow::buildPreviews() {
    buildMainPreview();
    buildListPreview();
    buildStyleList();
}

void TColoursWindow::buildMainPreview() {
    Panel3 = makePanel(Panel8->clientWidget(), alClient);
    QWidget* area = Panel3->clientWidget();
    // The picture is created before its siblings, so the labels and the sample panel lie above it.
    // It stays hidden until loadBackgroundPreview finds a bitmap to show.
    Image1 = new TImage(area);
    Image1->SetAlign(alClient);
    Image1->SetStretch(true);
    Image1->SetVisible(false);
    Label27 = makeLabel(area, "Kulmet-", 24, 10, fsBold);
    Label27->SetFont(pixelFont("Tahoma", 26, fsBold));
    Label2 = makeLabel(area, "Vantor", 120, 42, fsBold);
    Label2->SetFont(pixelFont("Tahoma", 26, fsBold));

    Panel4 = new TPanel(area);
    // These bounds and those of the controls inside are the design state; fitMainSample lays them
    // out again from the measured table.
    Panel4->SetBounds(2, 86, 276, 268);
    QWidget* sample = Panel4->clientWidget();
    Label3 = new TLabel(sample);
    Label3->AutoSize = false;
    Label3->Transparent = false;
    Label3->Alignment = taCenter;
    Label3->SetFont(pixelFont("Tahoma", 13, fsBold));
    Label3->SetCaption("Bestandsübersicht");
    Label3->SetBounds(4, 4, 260, 22);
    FilterGrid1 = new TFilterGrid(sample);
    FilterGrid1->SetBounds(4, 28, 260, 70);
    FilterGrid1->SetColCount(5);
    FilterGrid1->SetRowCount(2);
    // With no fixed column, each column of this sample takes the second branch of NewColFeatures:
    // title colours in the title row, data colours below.
    FilterGrid1->FixedCols = 0;
    FilterGrid1->FixedRows = 1;
    Panel41 = makeSample(sample, "Hintergrundfarbe Überschriften", 4, 104, 260);
    Panel42 = makeSample(sample, "Hintergrundfarbe Datenbereich", 4, 130, 260);
    CheckBox1 = makeCheckBox(sample, "Tabellenüberschriften im 3D-Look  anzeigen.", 2, 160);
    CheckBox2 = makeCheckBox(sample, "Datenbereich auch in 3D anzeigen.", 2, 184);
    disableUntilTitlesGradient(CheckBox2, Panel41, Panel42);
    ColorButton1 = new TColourButton(sample);
    ColorButton1->SetCaption("Endfarbe wählen");
    ColorButton1->SetBounds(4, 214, 130, buttonHeight);
}

// The list sample keeps its designed size: unlike the main sample it is not measured again when a
// font changes. It starts hidden, as the window opens in the main screen mode.
void TColoursWindow::buildListPreview() {
    Panel25 = makePanel(Panel8->clientWidget(), alClient);
    QWidget* area = Panel25->clientWidget();
    FilterGrid2 = new TFilterGrid(area);
    FilterGrid2->SetBounds(8, 8, 264, 176);
    FilterGrid2->SetColCount(4);
    FilterGrid2->SetRowCount(8);
    // Column 0 counts as fixed and is therefore painted in the title colours throughout, see
    // NewColFeatures1.
    FilterGrid2->FixedCols = 1;
    FilterGrid2->FixedRows = 1;
    // FilterGrid2RowColorProc tests this option before it gives the whole current row the marked
    // font colour.
    FilterGrid2->Options |= goRowSelect;
    FilterGrid2->SetCells(0, 0, "Anzahl");
    CheckBox3 = makeCheckBox(area, "Tabellenüberschriften im 3D-Look  anzeigen.", 4, 192);
    CheckBox4 = makeCheckBox(area, "Datenbereich auch in 3D anzeigen.", 4, 216);
    Panel6 = makeSample(area, "Hintergrundfarbe Überschriften", 8, 244, 264);
    Panel7 = makeSample(area, "Hintergrundfarbe Datenbereich", 8, 270, 264);
    disableUntilTitlesGradient(CheckBox4, Panel6, Panel7);
    ColorButton2 = new TColourButton(area);
    ColorButton2->SetCaption("Endfarbe wählen");
    ColorButton2->SetBounds(8, 300, 130, buttonHeight);
    Panel25->SetVisible(false);
}

// The style page has its own button bar, so the right column shows only the empty Panel21 beside
// it.
void TColoursWindow::buildStyleList() {
    Panel44 = makePanel(Panel8->clientWidget(), alClient);
    QWidget* area = Panel44->clientWidget();
    Panel22 = new TPanel(area);
    Panel22->SetAlign(alTop);
    Panel22->SetHeight(26);
    Panel22->Alignment = taLeftJustify;
    TPanel* buttonBar = makePanel(area, alBottom);
    buttonBar->SetHeight(40);
    Style_Button = makeButton(buttonBar, "Style aktivieren", 8, 5, 130, buttonHeight);
    ListBox2 = new TListBox(area);
    ListBox2->SetAlign(alClient);
    ListBox2->SetSorted(true);
    Panel44->SetVisible(false);
}

void TColoursWindow::buildRightColumn() {
    QWidget* column = Panel13->clientWidget();
    Panel2 = makePanel(column, alTop);
    Panel2->SetHeight(76);
    RadioButton1 = new TRadioButton(Panel2);
    RadioButton1->SetCaption("Hauptbildschirm");
    RadioButton1->SetBounds(12, 6, 200, 20);
    RadioButton3 = new TRadioButton(Panel2);
    RadioButton3->SetCaption("Datenausgabe");
    RadioButton3->SetBounds(12, 28, 200, 20);
    RadioButton5 = new TRadioButton(Panel2);
    RadioButton5->SetCaption("Style auswählen");
    RadioButton5->SetBounds(12, 50, 200, 20);

    // Panel9, Panel16, Panel18 and Panel21 all fill the column below the radio buttons. Only one
    // may be visible at a time, which showMode and showFontPanel see to.
    Panel9 = makePanel(column, alClient);
    Button1 = new TButton(Panel9);
    Button1->SetCaption("Hauptbildschirmhintergrund als Bild");
    Button37 = new TButton(Panel9);
    Button37->SetCaption("Hauptbildschirmhintergrund als Farbe");
    Button7 = new TButton(Panel9);
    Button7->SetCaption("Hintergrund Tabelle Überschriften");
    Button6 = new TButton(Panel9);
    Button6->SetCaption("Schriftfarbe Tabelle Überschriften");
    Button9 = new TButton(Panel9);
    Button9->SetCaption("Hintergrund Tabelle Datenausgabe");
    Button8 = new TButton(Panel9);
    Button8->SetCaption("Schriftfarbe Tabelle Datenausgabe");
    Button2 = new TButton(Panel9);
    Button2->SetCaption("Schriftfarbe Kulmet-Vantor");
    Button27 = new TButton(Panel9);
    // The doubled ampersand shows as a single one; one alone would mark a shortcut letter.
    Button27->SetCaption("Schriftart && Schriftgrösse Tabelle");
    stackButtons({Button1, Button37, Button7, Button6, Button9, Button8, Button2, Button27});

    Panel16 = makePanel(column, alClient);
    Button14 = new TButton(Panel16);
    Button14->SetCaption("Hintergrundfarbe Überschrift");
    Button13 = new TButton(Panel16);
    Button13->SetCaption("Hintergrundfarbe Datenbereich");
    Button15 = new TButton(Panel16);
    Button15->SetCaption("Schriftfarbe Überschrift");
    Button31 = new TButton(Panel16);
    Button31->SetCaption("Schriftfarbe Datenfelder");
    Button19 = new TButton(Panel16);
    Button19->SetCaption("Hintergrund markierte Zeile");
    Button20 = new TButton(Panel16);
    Button20->SetCaption("Schriftfarbe markierte Zeile");
    Button28 = new TButton(Panel16);
    Button28->SetCaption("Schriftart && Schriftgrösse");
    stackButtons({Button14, Button13, Button15, Button31, Button19, Button20, Button28});
    Panel16->SetVisible(false);

    buildFontPanel();
    Panel21 = makePanel(column, alClient);
    Panel21->SetVisible(false);
}

void TColoursWindow::buildFontPanel() {
    Panel18 = makePanel(Panel13->clientWidget(), alClient);
    // Builds one font group and hands its controls back through the reference parameters, so the
    // call fills the window's own pointer members. The group's caption stays empty until
    // showFontPanel sets it.
    auto box = [this](int top, TLabel*& caption, TLabel*& nameLabel, TLabel*& sizeLabel,
                      TComboBox*& names, TRxSpinEdit*& size) {
        auto* panel = new TPanel(Panel18);
        panel->SetBounds(6, top, 216, 116);
        caption = makeLabel(panel, QString(), 8, 6, fsBold);
        nameLabel = makeLabel(panel, "Schriftart", 8, 28);
        names = new TComboBox(panel);
        names->SetStyle(csDropDown);
        names->SetBounds(8, 44, 200, 22);
        sizeLabel = makeLabel(panel, "Schriftgrösse", 8, 70);
        size = new TRxSpinEdit(panel);
        size->SetBounds(8, 86, 70, 22);
        size->MinValue = 0;
        size->MaxValue = 100;
        size->SetAlignment(taRightJustify);
        return panel;
    };
    // Each group is 116 high: the first runs from 6 to 122, the second from 128 to 244, and the
    // button follows at 252.
    Panel19 = box(6, Label4, Label5, Label6, ComboBox1, RxSpinEdit1);
    Panel20 = box(128, Label7, Label8, Label9, ComboBox2, RxSpinEdit2);
    Button26 = makeButton(Panel18, "Zurück", 6, 252, buttonWidth, buttonHeight);
    Panel18->SetVisible(false);
}

// The preview on the left, the modes and their buttons on the right, the
// bottom row last; hidden panels are passed over.
void TColoursWindow::orderTabStops() {
    TabOrder = {FilterGrid1,  CheckBox1,    CheckBox2, ColorButton1, FilterGrid2,  CheckBox3,
                CheckBox4,    ColorButton2, ListBox2,  Style_Button, RadioButton1, RadioButton3,
                RadioButton5, Button1,      Button37,  Button7,      Button6,      Button9,
                Button8,      Button2,      Button27,  Button14,     Button13,     Button15,
                Button31,     Button19,     Button20,  Button28,     ComboBox1,    RxSpinEdit1,
                ComboBox2,    RxSpinEdit2,  Button26,  Button18,     Button21,     Button22,
                Button23};
}

void TColoursWindow::bindHandlers() {
    // Wraps a member function of this window as the control's click handler. It sets OnClick only;
    // the double click, the spin edits' changes and the row colouring are bound separately below.
    auto on = [this](TControl* control, void (TColoursWindow::*handler)(TObject*)) {
        control->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    };
    on(Button18, &TColoursWindow::Button18Click);
    on(Button21, &TColoursWindow::Button21Click);
    on(Button22, &TColoursWindow::Button22Click);
    on(Button23, &TColoursWindow::Button23Click);
    // A click on the free area of the main preview does the same as the button for the background
    // picture.
    on(Panel3, &TColoursWindow::Button1Click);
    on(Button1, &TColoursWindow::Button1Click);
    on(Button37, &TColoursWindow::Button37Click);
    on(Button7, &TColoursWindow::Button7Click);
    on(Button6, &TColoursWindow::Button6Click);
    on(Button9, &TColoursWindow::Button9Click);
    on(Button8, &TColoursWindow::Button8Click);
    on(Button2, &TColoursWindow::Button2Click);
    on(ColorButton1, &TColoursWindow::ColorButton1Click);
    on(Button14, &TColoursWindow::Button14Click);
    on(Button13, &TColoursWindow::Button13Click);
    on(Button15, &TColoursWindow::Button15Click);
    on(Button31, &TColoursWindow::Button31Click);
    on(Button19, &TColoursWindow::Button19Click);
    on(Button20, &TColoursWindow::Button20Click);
    on(ColorButton2, &TColoursWindow::ColorButton2Click);
    on(CheckBox1, &TColoursWindow::CheckBox1Click);
    on(CheckBox2, &TColoursWindow::CheckBox2Click);
    on(CheckBox3, &TColoursWindow::CheckBox3Click);
    on(CheckBox4, &TColoursWindow::CheckBox4Click);
    on(RadioButton1, &TColoursWindow::RadioButton1Click);
    on(RadioButton3, &TColoursWindow::RadioButton3Click);
    on(RadioButton5, &TColoursWindow::RadioButton5Click);
    on(ListBox2, &TColoursWindow::ListBox2Click);
    // A double click applies a style without the button. ListBox2Click stores the pick in Style,
    // and the double click handler reads no list index of its own.
    ListBox2->OnDblClick = [this](TObject* s) { ListBox2DblClick(s); };
    on(Style_Button, &TColoursWindow::Style_ButtonClick);
    on(Button27, &TColoursWindow::Button27Click);
    on(Button28, &TColoursWindow::Button28Click);
    on(Button26, &TColoursWindow::Button26Click);
    on(ComboBox1, &TColoursWindow::ComboBox1Click);
    on(ComboBox2, &TColoursWindow::ComboBox2Click);
    RxSpinEdit1->OnChange = [this](TObject* s) { RxSpinEdit1Change(s); };
    RxSpinEdit2->OnChange = [this](TObject* s) { RxSpinEdit2Change(s); };
    FilterGrid1->RowColorProc = [this](TObject* s, int& a, TCanvas* c, int col, int row, int st) {
        FilterGrid1RowColorProc(s, a, c, col, row, st);
    };
    FilterGrid2->RowColorProc = [this](TObject* s, int& a, TCanvas* c, int col, int row, int st) {
        FilterGrid2RowColorProc(s, a, c, col, row, st);
    };
}

void TColoursWindow::FormCreate(TObject*) {
    PlaceCentred(30);
    placeBottomButtons();
}

// Centres the row on half of the window's outer width, which is also left in the shared state.
// With buttons of 110 and a half width of 258 the lefts are 23, 138, 253 and 368, so the gaps are
// 5 pixels. It has to run again whenever the width changes, as fitMainSample does.
void TColoursWindow::placeBottomButtons() {
    auto& s = S();
    s.breit = Width() / 2.0;
    const int b = static_cast<int>(std::trunc(s.breit));
    Button18->SetLeft(b - (2 * Button18->Width() + 15));
    Button21->SetLeft(b - (Button21->Width() + 10));
    Button22->SetLeft(b - 5);
    Button23->SetLeft(b + Button23->Width());
}

// ---------------------------------------------------------------- opening

void TColoursWindow::open() {
    // Presets everything from the record, so a repeated opening does not depend on what the
    // controls last showed. The samples are filled while the window is still being prepared, and
    // it is shown near the end.
    auto& c = colours();
    style_lesen();
    // The main window may not exist; the colour window then works without it.
    if (store::MainWindowView* main = S().windows.MainWindow)
        main->hideDataPanel(true);
    Panel3->SetColor(c.H_bs_hg);
    Panel1->SetColor(c.menuebar);
    presetMainSample();
    SetColor(c.form_umr);
    Panel10->SetColor(c.form_umr);
    Panel5->SetColor(c.form_umr);
    // A value of 0 stands for the picture background, any other for the plain colour, which
    // Button37Click selects by storing 1.
    if (c.f_b_haupt != 0)
        Image1->SetVisible(false);
    else
        loadBackgroundPreview();

    const store::FontSet* set = chosenFontSet(c, currentScreen());
    // Farben_setzen reads the sizes from the record itself and not from the font set, so the set's
    // sizes are copied up before it runs.
    c.D_bs_ueb_schrift_groesse = set->D_bs_ueb_schrift_groesse;
    c.D_bs_schrift_groesse = set->D_bs_schrift_groesse;

    Label3->SetColor(c.D_bs_umr_aus);
    Label3->SetFontColor(c.D_bs_ueb_font);
    Panel4->SetColor(c.D_bs_fa);
    Panel9->SetColor(c.D_bs_fa);
    Panel2->SetColor(c.D_bs_fa);
    Panel9->Show();
    Panel4->Show();
    Panel16->Hide();
    Panel18->Hide();
    RadioButton1->SetChecked(true);
    // Comes after the colours and sizes are in place, since it both paints the columns and fits
    // the window to the measured table.
    Farben_setzen();
    Show();
    fitMainSample(); // now with the window's frame
}

// Fills the main sample with its texts and the record's colours. Column fonts and sizes are not
// settled here; Farben_setzen does that afterwards in open().
void TColoursWindow::presetMainSample() {
    auto& c = colours();
    FilterGrid1->SetColor(c.D_bs_pan);
    FilterGrid1->FixedColor = c.D_bs_ueb;
    FilterGrid1->SelectRowColor = c.String_box_mark_Row; // as the main table
    for (int col = 0; col < 5; ++col) {
        FilterGrid1->SetColWidths(col, 0);
        FilterGrid1->SetCells(col, 0, mainSampleTitles[col]);
        FilterGrid1->SetCells(col, 1, mainSampleData[col]);
    }
    Label27->SetFontColor(c.D_bs_fa_font);
    Label2->SetFontColor(c.D_bs_fa_font);
    // Setting the boxes runs their handlers, which may change the switches.
    CheckBox1->SetChecked(c.draw_style == 1);
    // c refers to the live record, so cell_style is read only now, after the title box has been
    // set. If that box's handler has cleared the cell gradient, this box follows the cleared
    // value.
    CheckBox2->SetChecked(c.cell_style == 1);
    ui::setTableGradients(FilterGrid1, c.draw_style, c.cell_style, c.D_bs_ueb, c.D_bs_pan,
                          c.end_gradient);
    // The button's face shows the end colour the table really uses, so it is read back from the
    // grid after the gradients are set.
    ColorButton1->SetColor(FilterGrid1->GradientEndColor);
    FilterGrid1->GradientStartColor = c.D_bs_ueb;
    Panel41->SetColor(c.D_bs_ueb);
    Panel42->SetColor(c.D_bs_pan);
}

// Looks for the record's bitmap name in the Hintergrund folder. When the file is missing it
// returns false and leaves Image1 as it was; open() ignores the result, so a missing picture does
// not stop the window from opening.
bool TColoursWindow::loadBackgroundPreview() {
    const QString path =
        platform::resolveCase(platform::pathInFolder(S().lpf + "Hintergrund/", colours().hg_bild));
    if (!platform::FileExists(path))
        return false;
    Image1->LoadFromFile(path);
    Image1->SetVisible(true);
    Image1->SetStretch(true);
    return true;
}

// ---------------------------------------------------------------- modes

void TColoursWindow::showMode(const QString& title, TPanel* preview, TPanel* buttons) {
    Panel10->SetCaption(title);
    // Goes through the panels of both columns, hiding all but the two wanted. Panel18 is in the
    // list too, so choosing a mode also closes an open font panel.
    for (TPanel* panel : {Panel3, Panel25, Panel44, Panel9, Panel16, Panel18, Panel21})
        if (panel != preview && panel != buttons)
            panel->Hide();
    preview->Show();
    buttons->Show();
}

void TColoursWindow::RadioButton1Click(TObject*) {
    showMode("Hauptbildschirm", Panel3, Panel9);
}

// The list sample is preset on each change to this mode, not in open(), so it picks up the record
// as it is at that moment.
void TColoursWindow::RadioButton3Click(TObject*) {
    showMode("Datenausgabe", Panel25, Panel16);
    presetListSample();
}

// Fills the list sample and takes over the record's list colours, switches and font. Column 0
// holds the row numbers under "Anzahl"; the word "Farbe" only gives the data colours something to
// show on.
void TColoursWindow::presetListSample() {
    auto& c = colours();
    for (int row = 1; row <= 3; ++row)
        FilterGrid2->SetCells(0, row, "   " + QString::number(row));
    FilterGrid2->SetCells(1, 0, "Über");
    FilterGrid2->SetCells(2, 0, "Schrift");
    for (int col = 1; col <= 3; ++col)
        FilterGrid2->SetCells(col, 1, "Farbe");
    FilterGrid2->SetCells(1, 2, "Farbe");
    FilterGrid2->SetCells(2, 2, "Farbe");
    FilterGrid2->FixedColor = c.String_box_ueb;
    FilterGrid2->SelectRowColor = c.String_box_mark_Row; // as the list tables
    Panel6->SetColor(c.String_box_ueb);
    Panel7->SetColor(c.String_box);
    FilterGrid2->SetColor(c.String_box);
    FilterGrid2->SetFontColor(c.String_box_font);
    Panel16->SetColor(c.D_bs_fa);
    Panel25->SetColor(c.D_bs_fa);
    // The title box comes before the cell box for the same reason as in presetMainSample: its
    // handler can change the cell switch that the next line reads.
    CheckBox3->SetChecked(c.draw_style1 == 1);
    CheckBox4->SetChecked(c.cell_style1 == 1);
    ui::setListTableGradients(FilterGrid2);
    ColorButton2->SetColor(FilterGrid2->GradientEndColor);
    ui::setListTableFont(FilterGrid2, currentScreen(), FontSetRule::Standard);
    // Runs last, because it sets the gradient colours from the record once more and then the
    // features of each column.
    Farben_einfuegen1();
}

// The list is rebuilt on every visit. The button stays off until ListBox2Click has a pick, so it
// cannot apply a style nobody chose on this visit.
void TColoursWindow::RadioButton5Click(TObject*) {
    auto& c = colours();
    showMode("Style oder Farben", Panel44, Panel21);
    ListBox2->SetColor(c.listb);
    ListBox2->SetFontColor(c.listb_font);
    Panel44->SetColor(c.form_umr);
    Panel21->SetColor(c.form_umr);
    ListBox2->Items().Clear();
    Style_Button->SetEnabled(false);
    for (const QString& name : TStyleManager::StyleNames())
        ListBox2->Items().AddIfAbsent(name);
    Panel22->SetCaption("Aktiver Style > " + Style);
}

// ---------------------------------------------------------------- previews

void TColoursWindow::NewColFeatures(TFilterGrid* grd, int aCol, const store::Tcolor1& x,
                                    int aAusr) {
    // A fixed column has no data look of its own: title size, colours and font are passed for both
    // the title and the data cells. Any other column gets the title values for its title and the
    // data values below. The record must already hold the sizes and names of the current font set.
    if (aCol < grd->FixedCols)
        ui::setColumnFeatures(grd, aCol, x.D_bs_ueb_schrift_groesse, x.D_bs_ueb_schrift_groesse,
                              x.D_bs_ueb_font, x.D_bs_ueb, x.D_bs_ueb_font, x.D_bs_ueb, aAusr,
                              std::nullopt, x.D_bs_ueb_schrift, x.D_bs_ueb_schrift);
    else
        ui::setColumnFeatures(grd, aCol, x.D_bs_ueb_schrift_groesse, x.D_bs_schrift_groesse,
                              x.D_bs_ueb_font, x.D_bs_ueb, x.D_bs_pan_font, x.D_bs_pan, aAusr,
                              std::nullopt, x.D_bs_ueb_schrift, x.D_bs_schrift);
}

// The same split as NewColFeatures, with the record's list table fields. In the list sample column
// 0 takes the first branch and columns 1 to 3 the second.
void TColoursWindow::NewColFeatures1(TFilterGrid* grd, int aCol, const store::Tcolor1& x,
                                     int aAusr) {
    if (aCol < grd->FixedCols)
        ui::setColumnFeatures(grd, aCol, x.ue_grid_g, x.ue_grid_g, x.String_box_ueb_Font,
                              x.String_box_ueb, x.String_box_ueb_Font, x.String_box_ueb, aAusr,
                              std::nullopt, x.ue_grid_s, x.ue_grid_s);
    else
        ui::setColumnFeatures(grd, aCol, x.ue_grid_g, x.grid_g, x.String_box_ueb_Font,
                              x.String_box_ueb, x.String_box_font, x.String_box, aAusr,
                              std::nullopt, x.ue_grid_s, x.grid_s);
}

// The common last step after a change to the main table's colours or fonts. It hands the record to
// every column and then fits the sample again, as another font can need more room. The window may
// therefore grow or shrink with each call.
void TColoursWindow::Farben_setzen() {
    const store::Tcolor1 copy = colours();
    for (int col = 0; col < FilterGrid1->ColCount(); ++col)
        NewColFeatures(FilterGrid1, col, copy, AlignCentre);
    FilterGrid1->ColInfo_Set(-1);
    fitMainSample();
    FilterGrid1->Invalidate();
}

// The sample shows its five columns and titles whole, without a scroll bar,
// in the fonts the main table will use: where they need more room than
// designed, the sample and with it the window grow, up to the work area.
void TColoursWindow::fitMainSample() {
    // The columns are set to their needed widths before ContentSize is read; otherwise the size
    // would still reflect the previous font.
    FilterGrid1->ColSetMaxWidths(false, false, false);
    const QSize content = FilterGrid1->ContentSize();
    const TScreen& screen = Screen();
    // What the work area leaves for growth once the window frame and the designed 508 pixels are
    // taken off. It can be negative on a small screen, hence the max with 0 below: clamp needs an
    // upper bound that is not under the lower one.
    const int roomWidth = screen.WorkAreaWidth - (Width() - ClientWidth()) - designClientWidth;
    const int extraWidth = std::clamp(content.width() - sampleWidth, 0, std::max(0, roomWidth));
    // A table 300 wide needs 40 more than the designed 260, so the sample becomes 300, the left
    // column 320 and the client area 548, if the screen has room. A narrower table keeps the
    // design.
    const int width = sampleWidth + extraWidth;
    const int labelHeight =
        std::max(captionHeight, QFontMetrics(Label3->Font().toQFont()).height() + 4);
    const int gridTop = 4 + labelHeight + 2;
    // The height formula below solved for the table: 178 is the 6 above the colour panels, the 164
    // from there to the sample's lower edge and the margin of 8. With a work area of 768, a frame
    // of 30 and the table starting at 28, the table may be 364 high.
    const int roomHeight = screen.WorkAreaHeight - (Height() - ClientHeight()) -
                           designClientHeight + previewBottom - previewTop - gridTop - 178;
    // Never below the designed 70, even if the screen has less room; the inner max keeps the
    // bounds of clamp in order.
    const int gridHeight =
        std::clamp(content.height(), sampleGridHeight, std::max(sampleGridHeight, roomHeight));

    Label3->SetBounds(4, 4, width, labelHeight);
    FilterGrid1->SetBounds(4, gridTop, width, gridHeight);
    // Everything under the table hangs on this value. For a caption of 22 and a table of 70 it is
    // 28 + 70 + 6 = 104, which gives the tops 104, 130, 160, 184 and 214 that buildMainPreview
    // set.
    const int below = gridTop + gridHeight + 6;
    Panel41->SetBounds(4, below, width, 22);
    Panel42->SetBounds(4, below + 26, width, 22);
    CheckBox1->SetTop(below + 56);
    CheckBox2->SetTop(below + 80);
    ColorButton1->SetTop(below + 110);
    Panel4->SetBounds(2, previewTop, width + 16, below + 164);
    // The designed sample ends at 86 + 268 + 8 = 362 and needs nothing extra. A table of 100
    // instead of 70 makes the window 30 higher.
    const int extraHeight = std::max(0, previewTop + Panel4->Height() + 8 - previewBottom);
    Panel8->SetWidth(designLeftColumn + extraWidth);
    SetClientSize(designClientWidth + extraWidth, designClientHeight + extraHeight);
    // The new width moves the centre of the button row, so the buttons are placed before the
    // window is shifted back onto the screen.
    placeBottomButtons();
    keepOnScreen();
    FilterGrid1->ColSetMaxWidths(false, false, true); // narrower: the columns fill the width
}

// Moves the window left or up just far enough that its right and lower edges stay inside the work
// area. A window larger than the area is put at 0, so that its title bar and left edge stay
// reachable.
void TColoursWindow::keepOnScreen() {
    const TScreen& screen = Screen();
    if (Left() + Width() > screen.WorkAreaWidth)
        SetLeft(std::max(0, screen.WorkAreaWidth - Width()));
    if (Top() + Height() > screen.WorkAreaHeight)
        SetTop(std::max(0, screen.WorkAreaHeight - Height()));
}

// The counterpart of Farben_setzen for the list sample; it repaints but does not resize anything.
void TColoursWindow::Farben_setzen1() {
    const store::Tcolor1 copy = colours();
    for (int col = 0; col < FilterGrid2->ColCount(); ++col)
        NewColFeatures1(FilterGrid2, col, copy, AlignCentre);
    FilterGrid2->ColInfo_Set(-1);
    FilterGrid2->Invalidate();
}

// Brings the list sample in line with the record, then calls Farben_setzen1 so that the columns
// follow the table's own colours.
void TColoursWindow::Farben_einfuegen1() {
    const auto& c = colours();
    FilterGrid2->FixedColor = c.String_box_ueb;
    FilterGrid2->GradientStartColor = c.String_box_ueb;
    FilterGrid2->SetColor(c.String_box);
    FilterGrid2->SetFontColor(c.String_box_font);
    FilterGrid2->GradientEndColor = c.end_gradient1;
    Panel6->SetColor(FilterGrid2->GradientStartColor);
    ColorButton2->SetColor(c.end_gradient1);
    Farben_setzen1();
}

void TColoursWindow::FilterGrid1RowColorProc(TObject*, int&, TCanvas* Can, int, int ARow, int) {
    ui::paintMainTableRowFont(Can, ARow);
}

// Changes the font colour only for the marked row or the focused cell. Other cells keep the canvas
// font they came with, that is the colours given to their columns.
void TColoursWindow::FilterGrid2RowColorProc(TObject*, int&, TCanvas* Can, int, int ARow,
                                             int State) {
    const bool selectedRow = (FilterGrid2->Options & goRowSelect) && ARow == FilterGrid2->Row();
    if (selectedRow || (State & gdFocused))
        Can->Font.Color = colours().String_box_mark_Row_font;
}

// ---------------------------------------------------------------- colour buttons

namespace {
// Runs the dialog preset with preset; on confirm field takes the colour.
bool chooseInto(TColorDialog& dialog, TColor& field, TColor preset) {
    // The dialog works on a copy, so on cancel the record field is untouched and the caller can
    // return at once. preset is passed by value and may therefore be the field itself, as several
    // callers do.
    TColor chosen = preset;
    if (!Farben_auswaehlen(dialog, chosen))
        return false;
    field = chosen;
    return true;
}
} // namespace

void TColoursWindow::Button1Click(TObject*) {
    openBackgroundPictureWindow();
}

// Switches to the plain background before the dialog opens, so a cancel also leaves the colour
// background on, with the colour stored so far. The preview and the main window are updated in
// both cases.
void TColoursWindow::Button37Click(TObject*) {
    auto& c = colours();
    c.f_b_haupt = 1;
    colored(ColorDialog1);
    if (abbruch == 0)
        c.H_bs_hg = ColorDialog1.Color;
    // abbruch is how colored reports a cancel. It is set back here so that the next dialog does
    // not start with an old cancel.
    abbruch = 0;
    Panel3->SetColor(c.H_bs_hg);
    Image1->SetVisible(false);
    if (store::MainWindowView* main = S().windows.MainWindow)
        main->setColor(c.H_bs_hg);
    if (MainWindowLook* main = mainWindowLook())
        main->paintBackground();
}

// The dialog starts from the colour the sample shows. Table, gradient start and colour panel are
// changed together, because the title colour is also where the title gradient begins.
void TColoursWindow::Button7Click(TObject*) {
    auto& c = colours();
    if (!chooseInto(ColorDialog1, c.D_bs_ueb, FilterGrid1->FixedColor))
        return;
    FilterGrid1->FixedColor = c.D_bs_ueb;
    FilterGrid1->GradientStartColor = c.D_bs_ueb;
    Panel41->SetColor(c.D_bs_ueb);
    Farben_setzen();
}

void TColoursWindow::Button6Click(TObject*) {
    auto& c = colours();
    if (chooseInto(ColorDialog1, c.D_bs_ueb_font, c.D_bs_ueb_font))
        Farben_setzen();
    // Runs after a cancel too; the record then still holds the old colour, so the label and the
    // main window only get the same value again.
    Label3->SetFontColor(c.D_bs_ueb_font);
    if (MainWindowLook* main = mainWindowLook())
        main->setDataPanelFontColour(c.D_bs_ueb_font);
}

void TColoursWindow::Button9Click(TObject*) {
    auto& c = colours();
    if (!chooseInto(ColorDialog1, c.D_bs_pan, FilterGrid1->Color()))
        return;
    FilterGrid1->SetColor(c.D_bs_pan);
    Farben_setzen();
    Panel42->SetColor(c.D_bs_pan);
}

void TColoursWindow::Button8Click(TObject*) {
    auto& c = colours();
    if (chooseInto(ColorDialog1, c.D_bs_pan_font, c.D_bs_pan_font))
        Farben_setzen();
}

// Like Button37Click it uses the dialog directly and has to reset abbruch itself. A cancel leaves
// before the record or the labels are touched.
void TColoursWindow::Button2Click(TObject*) {
    auto& c = colours();
    colored(ColorDialog1);
    if (abbruch != 0) {
        abbruch = 0;
        return;
    }
    c.D_bs_fa_font = ColorDialog1.Color;
    Label27->SetFontColor(c.D_bs_fa_font);
    Label2->SetFontColor(c.D_bs_fa_font);
    if (MainWindowLook* main = mainWindowLook())
        main->setLogoFontColour(c.D_bs_fa_font);
}

// Only the gradient's end colour changes, so a repaint is enough: neither the column features nor
// the size of the sample depend on it.
void TColoursWindow::ColorButton1Click(TObject*) {
    auto& c = colours();
    if (!chooseInto(ColorDialog1, c.end_gradient, FilterGrid1->GradientEndColor))
        return;
    FilterGrid1->GradientEndColor = c.end_gradient;
    FilterGrid1->Invalidate();
    ColorButton1->SetColor(c.end_gradient);
}

void TColoursWindow::Button14Click(TObject*) {
    auto& c = colours();
    if (!chooseInto(ColorDialog1, c.String_box_ueb, FilterGrid2->FixedColor))
        return;
    FilterGrid2->FixedColor = c.String_box_ueb;
    FilterGrid2->GradientStartColor = c.String_box_ueb;
    Panel6->SetColor(c.String_box_ueb);
    Farben_setzen1();
}

void TColoursWindow::Button13Click(TObject*) {
    auto& c = colours();
    if (!chooseInto(ColorDialog1, c.String_box, FilterGrid2->Color()))
        return;
    FilterGrid2->SetColor(c.String_box);
    Panel7->SetColor(c.String_box);
    Farben_setzen1();
}

void TColoursWindow::Button15Click(TObject*) {
    auto& c = colours();
    if (chooseInto(ColorDialog1, c.String_box_ueb_Font, c.String_box_ueb_Font))
        Farben_setzen1();
}

void TColoursWindow::Button31Click(TObject*) {
    auto& c = colours();
    if (chooseInto(ColorDialog1, c.String_box_font, c.String_box_font))
        Farben_setzen1();
}

// presetMainSample takes the marked row's colour from this same field, so the choice is not
// limited to the list tables.
void TColoursWindow::Button19Click(TObject*) {
    auto& c = colours();
    if (!chooseInto(ColorDialog1, c.String_box_mark_Row, c.String_box_mark_Row))
        return;
    FilterGrid2->SelectRowColor = c.String_box_mark_Row;
    FilterGrid2->Invalidate();
    // Moves the focus from the button to the table, whose current row shows the new colour.
    FilterGrid2->SetFocus();
}

void TColoursWindow::Button20Click(TObject*) {
    auto& c = colours();
    if (!chooseInto(ColorDialog1, c.String_box_mark_Row_font, c.String_box_mark_Row_font))
        return;
    FilterGrid2->Invalidate();
    FilterGrid2->SetFocus();
}

void TColoursWindow::ColorButton2Click(TObject*) {
    auto& c = colours();
    if (!chooseInto(ColorDialog1, c.end_gradient1, FilterGrid2->GradientEndColor))
        return;
    FilterGrid2->GradientEndColor = c.end_gradient1;
    FilterGrid2->Invalidate();
    ColorButton2->SetColor(c.end_gradient1);
}

// ---------------------------------------------------------------- gradients

namespace {
// The title check box of a sample: unchecking it unchecks the cell box
// first; the sample panels and the cell box follow it.
void titleGradientChanged(TCheckBox* titles, TCheckBox* cells, int32_t& drawStyle,
                          TFilterGrid* grid, TPanel* titlePanel, TPanel* dataPanel) {
    if (titles->Checked()) {
        drawStyle = 1;
        grid->DrawingStyle = gdsGradient;
    } else {
        // This runs cellGradientChanged, which sets the cell switch to 0 and enables both colour
        // panels. The panels are therefore set again below. With both boxes checked, unchecking
        // the titles ends with both switches at 0 and the panels and the cell box disabled; the
        // other order would leave the panels enabled.
        cells->SetChecked(false);
        drawStyle = 0;
        grid->DrawingStyle = gdsClassic;
    }
    grid->Invalidate();
    titlePanel->SetEnabled(titles->Checked());
    dataPanel->SetEnabled(titlePanel->Enabled());
    cells->SetEnabled(titles->Checked());
}

// Data cells can have the gradient only while the titles have it, as the cell box is disabled
// otherwise. While it is on, both colour panels are disabled; switching it off enables them.
void cellGradientChanged(TCheckBox* cells, int32_t& cellStyle, TFilterGrid* grid,
                         TPanel* titlePanel, TPanel* dataPanel) {
    cellStyle = cells->Checked() ? 1 : 0;
    grid->SetGradientToAllCells(cells->Checked());
    titlePanel->SetEnabled(!cells->Checked());
    dataPanel->SetEnabled(titlePanel->Enabled());
}
} // namespace

// Passes the record's switch by reference, so the click changes the record along with the sample.
// CheckBox3Click does the same with the list tables' switch.
void TColoursWindow::CheckBox1Click(TObject*) {
    titleGradientChanged(CheckBox1, CheckBox2, colours().draw_style, FilterGrid1, Panel41, Panel42);
}

void TColoursWindow::CheckBox2Click(TObject*) {
    cellGradientChanged(CheckBox2, colours().cell_style, FilterGrid1, Panel41, Panel42);
}

void TColoursWindow::CheckBox3Click(TObject*) {
    titleGradientChanged(CheckBox3, CheckBox4, colours().draw_style1, FilterGrid2, Panel6, Panel7);
}

void TColoursWindow::CheckBox4Click(TObject*) {
    cellGradientChanged(CheckBox4, colours().cell_style1, FilterGrid2, Panel6, Panel7);
}

// ---------------------------------------------------------------- style list

void TColoursWindow::ListBox2Click(TObject*) {
    const int index = ListBox2->ItemIndex();
    // A click that selects no entry gives a negative index; Style and the button then stay as they
    // are.
    if (index < 0)
        return;
    Style = ListBox2->Items()[index];
    Style_Button->SetEnabled(true);
}

// Closes the window first, then applies the style and stores it. The main window is optional here
// as well; if it exists it is maximised and made sizeable before Copy1 runs.
void TColoursWindow::applyChosenStyle() {
    Close();
    applyStyle();
    style_speichern();
    if (MainWindowLook* main = mainWindowLook()) {
        main->maximise();
        main->makeSizeable();
    }
    store::Copy1();
}

void TColoursWindow::ListBox2DblClick(TObject*) {
    applyChosenStyle();
}

// Differs from the double click in one step: it maximises the main window once more, after
// makeSizeable and Copy1 have run.
void TColoursWindow::Style_ButtonClick(TObject*) {
    applyChosenStyle();
    if (MainWindowLook* main = mainWindowLook())
        main->maximise();
}

// ---------------------------------------------------------------- font panel

void TColoursWindow::fillScreenFonts() {
    // Reads the families once and fills both boxes with them. The callers set the boxes' texts
    // afterwards, so that each shows its stored font name and not a leftover of the old list.
    const QStringList families = platform::fontFamilies();
    for (TComboBox* box : {ComboBox1, ComboBox2}) {
        box->Items().Clear();
        box->SetSorted(true);
        for (const QString& family : families)
            box->Items().Add(family);
    }
}

namespace {
// Qt gives a null pointer when no widget of the program has the focus, which counts as not inside
// the panel.
bool holdsFocus(TControl* panel) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && panel->widget()->isAncestorOf(focus);
}
} // namespace

void TColoursWindow::showFontPanel(int which) {
    // 1 means the main table and 3 the list tables. It has to be stored before the callers fill
    // the fields, because changing a spin edit's text can run its handler, which uses this number
    // to decide where the value goes.
    S().but = which;
    for (TControl* control :
         std::initializer_list<TControl*>{Label4, Label5, Label6, Label7, Label8, Label9, ComboBox1,
                                          ComboBox2, RxSpinEdit1, RxSpinEdit2})
        control->SetEnabled(true);
    // The button that opened the panel goes with its own: the focus moves
    // into the font panel, not round to the bottom row.
    const bool focusInButtons = holdsFocus(Panel9) || holdsFocus(Panel16);
    // The focus was looked up before this point because Qt moves it on when its widget is hidden.
    // Setting it waits until Panel18 is visible, since a hidden box cannot take it.
    Panel9->Hide();
    Panel16->Hide();
    Panel21->Hide();
    Panel18->Show();
    if (focusInButtons)
        ComboBox1->SetFocus();
    Label4->SetCaption("Überschrift");
    Label7->SetCaption("Datenfelder");
}

void TColoursWindow::Button27Click(TObject*) {
    auto& c = colours();
    showFontPanel(1);
    const store::FontSet* set = chosenFontSet(c, currentScreen());
    // Both sizes are read before the first field is set. The fields' handlers write into the same
    // font sets, so reading the second size later could pick up a value changed on the way.
    const int titleSize = set->D_bs_ueb_schrift_groesse, dataSize = set->D_bs_schrift_groesse;
    RxSpinEdit1->SetText(QString::number(titleSize));
    RxSpinEdit2->SetText(QString::number(dataSize));
    c.D_bs_ueb_schrift_groesse = titleSize;
    c.D_bs_schrift_groesse = dataSize;
    fillScreenFonts();
    // Chosen again, as the handlers may have written to the record since the first lookup. The
    // names then go into the fields and into the record's own copies, which NewColFeatures reads.
    set = chosenFontSet(c, currentScreen());
    ComboBox1->SetText(set->D_bs_ueb_schrift);
    ComboBox2->SetText(set->D_bs_schrift);
    c.D_bs_ueb_schrift = set->D_bs_ueb_schrift;
    c.D_bs_schrift = set->D_bs_schrift;
}

// Unlike Button27Click it does not copy the values into the record itself. The sizes reach it
// through the spin edits' handlers, the names through the two box handlers called at the end,
// which take the branch for 3.
void TColoursWindow::Button28Click(TObject* Sender) {
    auto& c = colours();
    showFontPanel(3);
    const store::FontSet* set = chosenFontSet(c, currentScreen());
    RxSpinEdit1->SetText(QString::number(set->ue_grid_g));
    RxSpinEdit2->SetText(QString::number(set->grid_g));
    fillScreenFonts();
    set = chosenFontSet(c, currentScreen());
    ComboBox1->SetText(set->ue_grid_s);
    ComboBox2->SetText(set->grid_s);
    ComboBox1Click(Sender);
    ComboBox2Click(Sender);
}

// Leads back to the main screen mode whichever table the panel was opened for. The focus is asked
// for first, as showMode hides the panel that may hold it.
void TColoursWindow::Button26Click(TObject*) {
    const bool focusInPanel = holdsFocus(Panel18);
    showMode("Hauptbildschirm", Panel3, Panel9);
    RadioButton1->SetChecked(true);
    RadioButton3->SetChecked(false);
    if (focusInPanel)
        RadioButton1->SetFocus(); // the mode the panel returned to
}

void TColoursWindow::RxSpinEdit1Change(TObject*) {
    auto& c = colours();
    const int but = S().but;
    // Any other value means the font panel has not been opened for a table, so there is nothing to
    // store into.
    if (but != 1 && but != 3)
        return;
    const int value = StrToInt(RxSpinEdit1->Text());
    // Stores the title size in every matching set and in the record, which keeps its own copy for
    // painting. For the main table the sample's caption label also takes the title font, so its
    // height changes and fitMainSample moves the table below it.
    storeIntoSets(FontSetRule::Standard, [&](store::FontSet& set) {
        if (but == 1) {
            set.D_bs_ueb_schrift_groesse = value;
            ComboBox1->SetText(set.D_bs_ueb_schrift);
            TFont caption = Label3->Font();
            caption.Name = set.D_bs_ueb_schrift;
            caption.setSize(value);
            Label3->SetFont(caption);
            c.D_bs_ueb_schrift_groesse = value;
        } else {
            set.ue_grid_g = value;
            c.ue_grid_g = value;
            // Compares addresses, not contents: the test asks whether the set in hand is the
            // record's k1024 set itself.
            if (&set == &c.k1024)
                c.ue_grid_s = c.k1024.ue_grid_s;
        }
    });
    if (but == 1)
        Farben_setzen();
    else
        Farben_setzen1();
}

// The data half of RxSpinEdit1Change, using the rule with the small screen test. The record's data
// size is set together with the sets, so the repaint after the loop already uses it.
void TColoursWindow::RxSpinEdit2Change(TObject*) {
    auto& c = colours();
    const int but = S().but;
    if (but != 1 && but != 3)
        return;
    const int value = StrToInt(RxSpinEdit2->Text());
    storeIntoSets(FontSetRule::WithSmallScreenTest, [&](store::FontSet& set) {
        if (but == 1) {
            set.D_bs_schrift_groesse = value;
            ComboBox2->SetText(set.D_bs_schrift);
            c.D_bs_schrift = set.D_bs_schrift;
            c.D_bs_schrift_groesse = value;
        } else {
            set.grid_g = value;
            c.grid_g = value;
        }
    });
    if (but == 1)
        Farben_setzen();
    else
        Farben_setzen1();
    // Lets the pending repaint happen now, so the sample follows while the user keeps changing the
    // size.
    Application()->ProcessMessages();
}

// Stores the title font's name by the number in but; for a value other than 1 or 3 nothing is
// written. Button28Click also calls it directly, so it takes the name from the box's text and not
// from a list index.
void TColoursWindow::ComboBox1Click(TObject*) {
    auto& c = colours();
    const int but = S().but;
    const QString value = ComboBox1->Text();
    storeIntoSets(FontSetRule::WithSmallScreenTest, [&](store::FontSet& set) {
        if (but == 1) {
            set.D_bs_ueb_schrift = value;
            c.D_bs_ueb_schrift = set.D_bs_ueb_schrift;
        } else if (but == 3) {
            set.ue_grid_s = value;
            c.ue_grid_s = set.ue_grid_s;
        }
    });
    if (but == 1)
        Farben_setzen();
}

// Works like ComboBox1Click for the data font, with the standard rule for choosing the sets.
void TColoursWindow::ComboBox2Click(TObject*) {
    auto& c = colours();
    const int but = S().but;
    const QString value = ComboBox2->Text();
    storeIntoSets(FontSetRule::Standard, [&](store::FontSet& set) {
        if (but == 1) {
            set.D_bs_schrift = value;
            c.D_bs_schrift = set.D_bs_schrift;
        } else if (but == 3) {
            set.grid_s = value;
            c.grid_s = set.grid_s;
        }
    });
    if (but == 1)
        Farben_setzen();
}

// ---------------------------------------------------------------- bottom buttons

void TColoursWindow::Button18Click(TObject*) {
    // The handlers have already put every choice into the record, so nothing has to be collected
    // from the controls before farben_speichern is called.
    Close();
    store::farben_speichern();
    store::Copy1();
}

void TColoursWindow::Button21Click(TObject*) {
    const int answer =
        MessageDlg("Durch die Grundeinstellung werden von Ihnen bereits geänderte\n"
                   "  Farbeinstellungen gelöscht und die in der Grundeinstellung \n"
                   "                     vordefinierten Farben eingestellt.           \n"
                   "           Möchten Sie die Grundeinstellung vornehmen.??      \n",
                   TMsgDlgType::mtInformation, mbYes | mbNo, 0, mbNo);
    // No is the default button, and any answer other than Yes, such as closing the message, leaves
    // the record and the window as they are.
    if (answer != mrYes)
        return;
    Close();
    // Overwrites the live record. The samples need no update here, because the window is closed
    // and open() presets them from the record the next time.
    store::Farben_anlegen(colours());
    store::Copy1();
}

// Resets the dialog's colour, so the last choice is not carried over to the next opening;
// FormCloseQuery does the same for other ways of closing.
void TColoursWindow::Button22Click(TObject*) {
    ColorDialog1.Color = clBlack;
    Close();
}

void TColoursWindow::Button23Click(TObject*) {
    Application()->HelpContext(1000);
}

void TColoursWindow::FormCloseQuery(TObject*, bool& CanClose) {
    ColorDialog1.Color = clBlack;
    store::Copy1();
    // Closing is never refused, and the user is not asked about choices that have not been saved.
    CanClose = true;
}

// Goes through open() and not Show() alone, since only open() loads the record into the samples.
void openColoursWindow() {
    heldForm(::ColoursWindow)->open();
}

} // namespace appearance
