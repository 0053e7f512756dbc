#pragma once
// The book list window: every recipe of the active book, or the hits of a
// search in it, with the ingredients, preparation text and picture of the
// chosen recipe; from here a recipe opens in the edit window.

#include "platform/widgets/Controls.h"
#include "platform/widgets/FilterGrid.h"
#include "store/Records.h"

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
    void Button4Click(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);

private:
    enum class View { BookList, SearchResult };
    void fill(View view);
    void resetTable();
    void setUpColumns(View view);
    void showRecipe(const store::dateien& rec);
    void showPicture(const QString& fileName);
    void takeRow(int row);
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
