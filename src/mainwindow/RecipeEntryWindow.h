#pragma once
// The recipe entry window: one new recipe at a time, appended to the active
// book. The book's recipes of the chosen category or section serve as
// templates; a picture goes with the recipe into the folder Bilder/.

#include "platform/widgets/Controls.h"
#include "platform/widgets/RxControls.h"
#include "store/RecipePictures.h"
#include "store/Records.h"

namespace mainwindow {

using namespace platform;

class TRecipeEntryWindow : public TForm {
    Q_OBJECT
public:
    TRecipeEntryWindow();
    ~TRecipeEntryWindow() override;

    // left column: category, section, the book's recipes
    TPanel* Panel2;
    TGroupBox* GroupBox7; // "Bitte eine Kategorie auswählen"
    TComboBox* ComboBox2; // category
    TButton* Button7;     // "Neue Kategorien hinzufügen/ändern"
    TGroupBox* GroupBox1; // "Bitte Rubrik auswählen"
    TEdit* Edit1;         // section
    TListBox* ListBox1;   // the sections
    TButton* Button4;     // "Neue Rubriken hinzufügen/ändern"
    TGroupBox* GroupBox2; // " Kulmete in Kategorie " + category
    TListBox* ListBox2;   // recipe names, the templates

    // middle: name, utensils, ingredients, preparation
    TPanel* Panel4;
    TGroupBox* GroupBox8; // "Name des Kulmets "
    TEdit* Edit2;
    TGroupBox* GroupBox9; // utensils
    TMemo* Memo3;
    TGroupBox* GroupBox3; // "Zutatenliste"
    TMemo* Memo1;
    TGroupBox* GroupBox4; // "Zubereitung"
    TPanel* Panel7;       // the persons line or the preparation-time line
    TMemo* Memo2;

    // right column: the numbers, the date, the picture
    TPanel* Panel3;
    TGroupBox* GroupBox5;     // "Schwierigkeitsgrad"
    TComboBox* ComboBox1;     // difficulty
    TComboBox* ComboBox3;     // unit of the quantity
    TRxSpinEdit* RxSpinEdit1; // quantity
    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    TCurrencyEdit* CurrencyEdit1; // cost
    TRxSpinEdit* RxSpinEdit2;     // preparation minutes
    TRxSpinEdit* RxSpinEdit3;     // cooking minutes
    TEdit* Edit4;                 // calories
    TDateEdit* DateEdit1;         // date entered
    TRxCalcEdit* RxCalcEdit1;     // the user's calculator, never stored
    TButton* Button8;             // "Kulmete aus dem Internet übernehmen"
    TGroupBox* GroupBox6;         // "Bild"
    TImage* Image1;
    TButton* Button5;           // "Bild hinzufügen"
    TButton* Button6;           // "Bild löschen"
    TSpeedButton* SpeedButton1; // "Bild vergrößern"
    TOpenPictureDialog OpenPictureDialog1;

    // bottom bar
    TPanel* Panel1;
    TButton* Button1; // "Speichern"
    TButton* Button2; // "Felder löschen"
    TButton* Button3; // "Beenden"
    TButton* Button9; // "Hilfe"

    void FormCreate(TObject* Sender) override;
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button7Click(TObject* Sender);
    void Button8Click(TObject* Sender);
    void Button9Click(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void ComboBox2Change(TObject* Sender);
    void ListBox1Click(TObject* Sender);
    void ListBox2Click(TObject* Sender);
    void RxSpinEdit1TopClick(TObject* Sender);
    void RxSpinEdit1BottomClick(TObject* Sender);
    void RxSpinEdit2Change(TObject* Sender);

    // The window over the screen's work area and the bottom buttons placed
    // about its middle (creation and every opening).
    void placeWindow();
    // " Kulmete in Kategorie " and the category, its "&" shown as typed.
    void categoryCaption();
    void personsLine();

private:
    void forgetPicture();
    // Fills the fields and the picture from a recipe of the book, the
    // template of the new one.
    void showTemplate(const store::dateien& d);
    // Copies an added picture into Bilder/ under element1.bild, or under a
    // free name when a different file holds that name; the path of the file
    // this created, empty when none was written.
    QString savePicture();
    void bindStoreLinks();

    store::RecipePicture picture; // where the picture Image1 shows comes from
};

// The main window's "Kulmete erfassen" and its toolbar button "Erfassen":
// the active book's names for the search window, the category and section
// lists, the presets, then the window shown modeless.
void openEntryWindow();

} // namespace mainwindow

extern mainwindow::TRecipeEntryWindow* RecipeEntryWindow;
