#pragma once
// The shopping-list window: the current shopping list as free text, saved as
// a new record of Einkaufsliste.Ekl, emptied and printed. The list holds at
// most the 10,000 characters a record keeps.

#include "platform/widgets/Controls.h"

namespace mainwindow {

using namespace platform;

// The characters of a shopping-list record.
constexpr int ShoppingListCapacity = 10000;

class TShoppingListWindow : public TForm {
    Q_OBJECT
public:
    TShoppingListWindow();
    ~TShoppingListWindow() override;

    TGroupBox* GroupBox1;
    TPanel* Panel1;   // "Sie können eine beliebige Anzahl Artikel dazufügen."
    TMemo* Memo1;     // the list
    TPanel* Panel2;   // the button bar
    TButton* Button1; // "Speichern"
    TButton* Button2; // "Löschen"
    TButton* Button4; // "Drucken"
    TButton* Button3; // "Beenden"

    void FormCreate(TObject* Sender) override;
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);

private:
    // Keeps the memo within the capacity: typing stops there, a longer
    // insertion is cut with a notice.
    void limitInsertion(int position, int added);
    bool limiting = false;
};

// The main menu's "Einkaufsliste bearbeiten" and "Einkaufsliste": the last
// saved list, shown modally.
void openShoppingListWindow();

// The edit window's "Zutatenliste zur Einkaufsliste hinzufügen": the
// ingredients are appended to the list after a line break, the list is
// saved as a new record and the window is shown modeless. A list that would
// pass the capacity is left as it is, with a notice, and nothing is saved;
// false then.
bool addToShoppingList(const QString& ingredients);

} // namespace mainwindow

extern mainwindow::TShoppingListWindow* ShoppingListWindow;
