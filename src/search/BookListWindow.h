#pragma once
// The book list window: every recipe of the active book, or the hits of a
// search in it, with the ingredients, preparation text and picture of the
// chosen recipe; from here a recipe opens in the edit window.

#include "platform/widgets/Controls.h"
#include "platform/widgets/FilterGrid.h"
#include "store/Records.h"

#include <vector>

namespace search {

using namespace platform;

class TBookListWindow : public TForm {
    Q_OBJECT
public:
    TBookListWindow();
    ~TBookListWindow() override;

    TFilterGrid* FilterGrid1; // the recipes
    TPanel* Panel3;           // details below the table
    TGroupBox* GroupBox1;     // "Zutaten"
    TMemo* Memo1;
    TGroupBox* GroupBox2; // "Zubereitung"
    TMemo* Memo2;
    TGroupBox* GroupBox3; // "Bild", or the picture's file name
    TImage* Image1;
    TPanel* Panel1;             // buttons
    TButton* Button1;           // "Bearbeiten >>"
    TButton* Button2;           // "Beenden"
    TButton* Button3;           // "Hilfe"
    TSpeedButton* SpeedButton1; // "Bild vergrößern"
    TListBox* ListBox1;         // hidden: the cells of one row

    // Every recipe of the active book; shows the window.
    void daten_ansehen();
    // The hits of the current search; shows the window, or tells that there
    // is none and refreshes the main window.
    void daten_suchen();
    // Reads record satznum of the active book into datei and shows it.
    void datei_einlesen();

    void FormCreate(TObject* Sender) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void FilterGrid1Click(TObject* Sender);
    void FilterGrid1DblClick(TObject* Sender);
    void FilterGrid1RowColorProc(TObject* Sender, int& Ausr, TCanvas* Can, int ACol, int ARow,
                                 int State);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    virtual void Button4Click(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);

protected:
    enum class View { BookList, SearchResult };
    // The table's column titles; a list over every book names the book in
    // the column after the number.
    QStringList titles;
    bool withBookColumn() const { return titles.size() > bookListColumns; }
    // Column of the record's category (the section follows it).
    int categoryColumn() const { return withBookColumn() ? 2 : 1; }

    void resetTable();
    // The listed rows into the table, the columns set up, then the window
    // shown, or the notice that nothing was listed.
    void presentRows(std::vector<TGridRow> rows, View view);
    void showRecipe(const store::dateien& rec);
    // Takes the row's book (when the table names it), category, section and
    // number, and shows its recipe.
    void chooseRow(int row);

private:
    static constexpr int bookListColumns = 10;
    void fill(View view);
    void setUpColumns(View view);
    void showPicture(const QString& fileName);
    void takeRow(int row);
    // The row's book becomes the active book, when the table names it.
    void takeBook(int row);
    void restoreTableOptions();
};

// The ten cells of a listed recipe: record number, category, section, name,
// unit, time, difficulty, cost, calories, date.
QStringList listRowCells(int number, const store::dateien& rec);

// The window, created when there is none yet.
TBookListWindow* bookListWindow();

// The openers on the main window.
// "Kulmete bearbeiten", "Kulmet drucken", "E-Mail" and "Drucken": the whole
// active book.
void openBookList();
// The main table's double click: the recipes named like the clicked one.
void listRecipesNamed(const QString& name);

} // namespace search

extern search::TBookListWindow* BookListWindow;
