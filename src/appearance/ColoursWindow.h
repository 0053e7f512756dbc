#pragma once
// The colours window: every colour and font of the main table and the list
// tables, the main window's background and the visual style, each changed
// while two previews show the result. Changes live in the colour record at
// once; "Speichern >>" writes the record.

#include "appearance/ColourButton.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FilterGrid.h"
#include "platform/widgets/RxControls.h"
#include "store/Records.h"

namespace appearance {

using namespace platform;

class TColoursWindow : public TForm {
    Q_OBJECT
public:
    TColoursWindow();
    ~TColoursWindow() override;

    TPanel* Panel1;  // client panel
    TPanel* Panel10; // top bar: the mode's name
    TPanel* Panel5;  // bottom bar
    TButton *Button18, *Button21, *Button22, *Button23;
    TPanel* Panel8;  // left column: the previews
    TPanel* Panel13; // right column: modes and buttons

    // main-window preview
    TPanel* Panel3;
    TImage* Image1;
    TLabel *Label27, *Label2; // the product name
    TPanel* Panel4;
    TLabel* Label3; // "Bestandsübersicht"
    TFilterGrid* FilterGrid1;
    TPanel *Panel41, *Panel42;
    TCheckBox *CheckBox1, *CheckBox2;
    TColourButton* ColorButton1;

    // list-table preview
    TPanel* Panel25;
    TFilterGrid* FilterGrid2;
    TCheckBox *CheckBox3, *CheckBox4;
    TPanel *Panel6, *Panel7;
    TColourButton* ColorButton2;

    // style list
    TPanel* Panel44;
    TPanel* Panel22;
    TListBox* ListBox2;
    TButton* Style_Button;

    // modes
    TPanel* Panel2;
    TRadioButton *RadioButton1, *RadioButton3, *RadioButton5;

    // main-window buttons
    TPanel* Panel9;
    TButton *Button1, *Button37, *Button7, *Button6, *Button9, *Button8, *Button2, *Button27;
    // list-table buttons
    TPanel* Panel16;
    TButton *Button14, *Button13, *Button15, *Button31, *Button19, *Button20, *Button28;
    // font panel
    TPanel* Panel18;
    TPanel *Panel19, *Panel20; // the title and data boxes
    TLabel *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    TComboBox *ComboBox1, *ComboBox2;
    TRxSpinEdit *RxSpinEdit1, *RxSpinEdit2;
    TButton* Button26;
    // style mode
    TPanel* Panel21;

    TColorDialog ColorDialog1;

    void FormCreate(TObject* Sender) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;

    // modes
    void RadioButton1Click(TObject* Sender);
    void RadioButton3Click(TObject* Sender);
    void RadioButton5Click(TObject* Sender);

    // previews
    void Farben_setzen();
    void Farben_setzen1();
    void Farben_einfuegen1();
    void NewColFeatures(TFilterGrid* grd, int aCol, const store::Tcolor1& aColorX, int aAusr);
    void NewColFeatures1(TFilterGrid* grd, int aCol, const store::Tcolor1& aColorX, int aAusr);
    void FilterGrid1RowColorProc(TObject* Sender, int& Ausr, TCanvas* Can, int ACol, int ARow,
                                 int State);
    void FilterGrid2RowColorProc(TObject* Sender, int& Ausr, TCanvas* Can, int ACol, int ARow,
                                 int State);

    // colour buttons
    void Button1Click(TObject* Sender);
    void Button37Click(TObject* Sender);
    void Button7Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button9Click(TObject* Sender);
    void Button8Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void ColorButton1Click(TObject* Sender);
    void Button14Click(TObject* Sender);
    void Button13Click(TObject* Sender);
    void Button15Click(TObject* Sender);
    void Button31Click(TObject* Sender);
    void Button19Click(TObject* Sender);
    void Button20Click(TObject* Sender);
    void ColorButton2Click(TObject* Sender);

    // gradients
    void CheckBox1Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void CheckBox3Click(TObject* Sender);
    void CheckBox4Click(TObject* Sender);

    // style list
    void ListBox2Click(TObject* Sender);
    void ListBox2DblClick(TObject* Sender);
    void Style_ButtonClick(TObject* Sender);

    // font panel
    void Button27Click(TObject* Sender);
    void Button28Click(TObject* Sender);
    void Button26Click(TObject* Sender);
    void RxSpinEdit1Change(TObject* Sender);
    void RxSpinEdit2Change(TObject* Sender);
    void ComboBox1Click(TObject* Sender);
    void ComboBox2Click(TObject* Sender);

    // bottom buttons
    void Button18Click(TObject* Sender);
    void Button21Click(TObject* Sender);
    void Button22Click(TObject* Sender);
    void Button23Click(TObject* Sender);

    // Presets the window from the colour record and shows it.
    void open();

private:
    void buildPreviews();
    void buildMainPreview();
    void buildListPreview();
    void buildStyleList();
    void buildRightColumn();
    void buildFontPanel();
    void orderTabStops();
    void bindHandlers();
    void showMode(const QString& title, TPanel* preview, TPanel* buttons);
    void presetMainSample();
    void fitMainSample();
    void keepOnScreen();
    void placeBottomButtons();
    void presetListSample();
    void showFontPanel(int which);
    void fillScreenFonts();
    void applyChosenStyle();
    // The background bitmap into this window's picture, when it exists.
    bool loadBackgroundPreview();
};

// The main window's "Farben ändern" and toolbar "Farben".
void openColoursWindow();

} // namespace appearance

extern appearance::TColoursWindow* ColoursWindow;
