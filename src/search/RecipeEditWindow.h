#pragma once
// The recipe edit window: one recipe of the active book in editable
// controls. The user saves or deletes it, steps through the book, jumps to a
// recipe by section and name, changes its picture, adds its ingredients to
// the shopping list, prints it and mails it. The list windows open it modal.

#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/RxControls.h"
#include "store/RecipePictures.h"
#include "store/Records.h"

namespace search {

using namespace platform;

class TRecipeEditWindow : public TForm {
    Q_OBJECT
public:
    TRecipeEditWindow();
    ~TRecipeEditWindow() override;

    // left column: category, section, the section's recipes
    TPanel* Panel2;
    TGroupBox* GroupBox7; // "Bitte eine Kategorie auswählen"
    TComboBox* ComboBox2; // category
    TGroupBox* GroupBox1; // "Bitte Rubrik auswählen"
    TEdit* Edit1;         // section
    TListBox* ListBox1;   // the sections
    TGroupBox* GroupBox2; // " Kulmete in Rubrik >" + section + "<"
    TListBox* ListBox2;   // names of the section's recipes

    // middle: name, utensils, ingredients, preparation
    TPanel* Panel4;
    TGroupBox* GroupBox8; // "Name des Kulmets "
    TEdit* Edit2;
    TGroupBox* GroupBox4; // "Sie benötigen folgende Küchenutensilien"
    TMemo* Memo3;
    TGroupBox* GroupBox3; // "Zutatenliste"
    TMemo* Memo1;
    TGroupBox* GroupBox9; // "Zubereitung"
    TMemo* Memo2;

    // right column: navigator, numbers, date, shopping list, picture
    TPanel* Panel3;
    TGroupBox* GroupBox10;                              // the navigator
    TLabel *Label34, *Label20, *Label36, *Label21;      // "Datensatz" N "von" M
    TButton *Button11, *Button12, *Button13, *Button14; // "<<" "<" ">" ">>"
    TGroupBox* GroupBox5;                               // "Schwierigkeitsgrad"
    TComboBox* ComboBox1;                               // difficulty
    TComboBox* ComboBox3;                               // unit of the quantity
    TRxSpinEdit* RxSpinEdit1;                           // quantity
    TLabel *Label1, *Label3, *Label2, *Label5, *Label6, *Label7;
    TCurrencyEdit* CurrencyEdit1; // cost
    TRxSpinEdit* RxSpinEdit2;     // preparation minutes
    TRxSpinEdit* RxSpinEdit3;     // cooking minutes
    TEdit* Edit4;                 // calories
    TDateEdit* DateEdit1;         // date entered
    TRxCalcEdit* RxCalcEdit1;     // the user's calculator, never stored
    TButton* Button9;             // ingredients to the shopping list
    TGroupBox* GroupBox6;         // "Bild", then the picture's file name
    TImage* Image1;
    TButton* Button5;           // "Bild hinzufügen"
    TButton* Button6;           // "Bild löschen"
    TSpeedButton* SpeedButton1; // "Bild vergrößern"
    TOpenPictureDialog OpenPictureDialog1;

    // bottom bar
    TPanel* Panel1;
    TButton* Button1; // "Speichern"
    TButton* Button2; // "Löschen"
    TButton* Button3; // "Beenden"
    TButton* BitBtn1; // "E-Mail"
    TButton* Button8; // "Drucken"

    // Shows record satznum of the active book: reads it into datei, fills
    // every control and sets the navigator.
    void aendern_ausgeben();

    void FormCreate(TObject* Sender) override;
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button8Click(TObject* Sender);
    void Button9Click(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void Button11Click(TObject* Sender);
    void Button12Click(TObject* Sender);
    void Button13Click(TObject* Sender);
    void Button14Click(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void ListBox1Click(TObject* Sender);
    void ListBox2Click(TObject* Sender);
    void ComboBox2Change(TObject* Sender);

private:
    void buildLeftColumn(QWidget* client);
    void buildMiddle(QWidget* client);
    void buildRightColumn(QWidget* client);
    void orderTabStops();
    void connectHandlers();
    void bindStoreLinks();

    void setNavigator();
    void showRecord(const store::dateien& d);
    void showPicture(const QString& name);
    void emptyPicture();
    void selectFirstName();
    // The first record whose name equals dat_name, shown; nothing changes
    // when there is none.
    void Name_erkennen();

    // The print preview of the shown recipe.
    void printRecipe();
    // The shopping-list window beside this one, which comes with it.

    store::RecipePicture picture; // where the picture Image1 shows comes from
};

// The window, created when there is none yet.
TRecipeEditWindow* recipeEditWindow();
// How the list windows open a recipe: the active book counted, record
// satznum of it shown, the window modal.
void openRecipeEditWindow();

} // namespace search

extern search::TRecipeEditWindow* RecipeEditWindow;
