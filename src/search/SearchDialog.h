#pragma once
// The search dialog: one criterion with its term, number, date or year, the
// scope (the active book or every book), and the start of the search.

#include "platform/widgets/Controls.h"
#include "platform/widgets/RxControls.h"
#include "search/SearchMatching.h"

#include <optional>

namespace search {

using namespace platform;

class TSearchDialog : public TForm {
    Q_OBJECT
public:
    TSearchDialog();
    ~TSearchDialog() override;

    // scope
    TGroupBox* RadioGroup1;      // "Bitte auswählen"
    TRadioButton* RadioButton9;  // the active book
    TRadioButton* RadioButton10; // every book
    // criteria
    TGroupBox* GroupBox1;                                                    // "Auswahlkriterien"
    TRadioButton *RadioButton1, *RadioButton2, *RadioButton7, *RadioButton3; // text criteria
    TRadioButton *RadioButton4, *RadioButton5, *RadioButton6, *RadioButton8;
    TComboBox* ComboBox2; // operator of the preparation time
    TEdit* Edit3;         // preparation time
    TLabel* Label3;       // "Min."
    TComboBox* ComboBox3; // operator of the cost
    TEdit* Edit2;         // cost
    TLabel* Label2;       // the currency text
    TComboBox* ComboBox1; // operator of the date
    TDateEdit* DateEdit1;
    TRxSpinEdit* RxSpinEdit1; // year
    // term and buttons
    TGroupBox* GroupBox3; // "Suchkriterien"
    TLabel* Label1;
    TEdit* Edit1;
    TCheckBox* CheckBox1; // "Exakte Suche ?"
    TButton* Button1;     // "Suchen >>"
    TButton* Button2;     // "Beenden"
    TButton* Button3;     // "Hilfe"
    // pick lists, one shown at a time
    TGroupBox* GroupBox2;
    TListBox *ListBox1, *ListBox2, *ListBox3, *ListBox4;

    // The field the checked text criterion searches in.
    TextField textField() const;

    void FormCreate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift) override;
    void Edit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void RadioButton1Click(TObject* Sender);
    void RadioButton2Click(TObject* Sender);
    void RadioButton7Click(TObject* Sender);
    void RadioButton3Click(TObject* Sender);
    void RadioButton4Click(TObject* Sender);
    void RadioButton5Click(TObject* Sender);
    void RadioButton6Click(TObject* Sender);
    void RadioButton8Click(TObject* Sender);
    void RadioButton9Click(TObject* Sender);
    void RadioButton10Click(TObject* Sender);
    void ListBoxClick(TListBox* list);
    void Edit2KeyPress(TObject* Sender, QChar& Key);
    void RxSpinEdit1Change(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

    // The lines of the active book's ingredient texts as a word-wrapping box
    // of the pick list's width shows them.
    QStringList ingredientLines();
    // Shows one pick list (none: nullptr) and hides the others.
    void showPickList(TListBox* list);
    // Points the store's links at this dialog's lists.
    void bindStoreLinks();

private:
    void buildScope();
    void buildCriteria();
    void buildTerm();
    void buildPickLists();
    void chooseTextCriterion(const QString& caption, TListBox* list, bool focus);
    // A criterion's input (or the term, after a pick) takes the focus after
    // a click, not while the arrow keys move through the criteria or a list.
    void focusInput(TControl* input);
    // The preparation time keeps its text under every criterion; Tab stops
    // there only while it is the criterion's input.
    void tabToTimeField(bool stop);
    // Whether the focus is where the arrow keys choose: a criterion or a
    // pick list.
    bool choosingByArrows() const;
    bool inputGiven() const;
    std::optional<int> chosenMode() const;
    void setSearchValue(int was);
    void dispatch();
    bool arrowChoosing = false; // an arrow key pressed in the criteria or a list is on its way
};

// The main menu's "Suchen" and the toolbar's "Suchen".
void openSearchDialog();

} // namespace search

extern search::TSearchDialog* SearchDialog;
