/*
 * Lists the recipes of the active book, or the hits of a search in it, and shows the ingredients,
 * preparation and picture of one recipe below the table. A fill clears the table, gathers the
 * rows, shows the first listed recipe and passes the rows to presentRows, which opens the window
 * or tells that there are none. Column 0 of a row carries the record number; choosing a row puts
 * it into the shared satznum and loads the record into the shared datei. Button1Click relies on
 * that state when it goes on to the edit window. TAllBooksWindow builds on the same steps with one
 * more column for the book.
 */
#include "search/BookListWindow.h"

#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PageControl.h"
#include "printing/RecipePictureWindow.h"
#include "search/BookScan.h"
#include "search/ListRowCells.h"
#include "search/RecipeEditWindow.h"
#include "search/SearchMatching.h"
#include "search/TableRows.h"
#include "store/ListFiles.h"
#include "store/MainWindowRefresh.h"
#include "store/RecipeBooks.h"
#include "store/Store.h"
#include "ui/ButtonRow.h"
#include "ui/ColumnSetup.h"
#include "ui/FormParts.h"
#include "ui/ListTableStyle.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

search::TBookListWindow* BookListWindow = nullptr;

namespace search {

namespace {

store::SharedState& S() {
    return store::state();
}

const char* const noRecipesText =
    "   Noch keine Kulmete vorhanden. \n Bitte geben Sie Ihre Kulmetdaten ein. ";
const char* const noHitsText = "    Für diesen Suchbegriff, \n sind keine Kulmete vorhanden. ";
const char* const emptyBookText =
    "      Keine Daten vorhanden. \n  Bitte geben Sie Ihre Daten ein. ";

// The position of a title is its column number, so the order must match the cells that
// ListRowCells produces. The category, section and name must stay next to each other, because
// chooseRow and setUpColumns count on from the category's column.
const QStringList bookListTitles{
    "Nr.     ",    "Kategorie",          "Rubrik", "Name",     "Personen",
    "Arbeitszeit", "Schwierigkeitsgrad", "Kosten", "Kalorien", "Erfasst am"};
constexpr int numberColumnWidth = 8;

// A row reads the fields up to the picture's file name.
constexpr int rowFieldsBytes = 476;

// Whole rows are selected, and FilterGrid1RowColorProc tests goRowSelect before it colours a
// selected row. restoreTableOptions sets the same options again after a choice.
constexpr int tableOptions =
    goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goRowSelect;

// The help pages of the book list and of the print list.
constexpr int bookListHelp = 350, printListHelp = 400;

TButton* makeButton(QWidget* parent, const QString& caption) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(0, 8, 120, 33);
    return button;
}

TMemo* makeDetailMemo(TGroupBox* frame) {
    auto* memo = new TMemo(frame->clientWidget());
    memo->SetAlign(alClient);
    memo->SetReadOnly(true);
    memo->SetWordWrap(true);
    return memo;
}

// The edit window shows the chosen recipe's category.
void showCategoryInEditWindow(const QString& category) {
    recipeEditWindow()->ComboBox2->SetText(category);
}

} // namespace

QStringList listRowCells(int number, const store::dateien& rec) {
    const TGridRow cells = ListRowCells()(number, rec);
    return QStringList(cells.begin(), cells.end());
}

// ---------------------------------------------------------------- layout

TBookListWindow::TBookListWindow() {
    Name = "BookListWindow";
    SetFont(pixelFont("Tahoma", 11));
    SetSystemMenuOnly();
    SetCaption("Kulmetbuch bearbeiten /ansehen");
    buildControls([this] {
        titles = bookListTitles;
        SetClientSize(1000, 700);

        Panel1 = new TPanel(clientWidget());
        Panel1->SetAlign(alBottom);
        Panel1->SetHeight(50);
        Button1 = makeButton(Panel1->clientWidget(), "Bearbeiten >>");
        Button2 = makeButton(Panel1->clientWidget(), "Beenden");
        Button2->Cancel = true; // Escape leaves the window as "Beenden" does
        Button3 = makeButton(Panel1->clientWidget(), "Hilfe");
        SpeedButton1 = new TSpeedButton(Panel1->clientWidget());
        SpeedButton1->SetAlign(alRight);
        SpeedButton1->SetWidth(50);
        SpeedButton1->widget()->setToolTip("Bild vergrößern");
        SpeedButton1->SetGlyph(ui::standardGlyph(QStyle::SP_FileDialogContentsView));

        Panel3 = new TPanel(clientWidget());
        Panel3->SetAlign(alBottom);
        Panel3->SetHeight(259);
        Panel3->SetBevel(false);
        GroupBox1 = new TGroupBox(Panel3->clientWidget());
        GroupBox1->SetAlign(alLeft);
        GroupBox1->SetWidth(288);
        GroupBox1->SetCaption("Zutaten");
        Memo1 = makeDetailMemo(GroupBox1);
        GroupBox3 = new TGroupBox(Panel3->clientWidget());
        GroupBox3->SetAlign(alRight);
        GroupBox3->SetWidth(382);
        GroupBox3->SetCaption("Bild");
        Image1 = new TImage(GroupBox3->clientWidget());
        Image1->SetAlign(alClient);
        Image1->SetStretch(true);
        GroupBox2 = new TGroupBox(Panel3->clientWidget());
        // The preparation takes the width that the ingredients (288) and the picture (382) leave
        // over, about 330 of the initial 1000 pixels.
        GroupBox2->SetAlign(alClient);
        GroupBox2->SetCaption("Zubereitung");
        Memo2 = makeDetailMemo(GroupBox2);

        FilterGrid1 = new TFilterGrid(clientWidget());
        FilterGrid1->SetAlign(alClient);
        FilterGrid1->SetColCount(int(titles.size()));
        // Column 0 with the record numbers and row 0 with the titles are fixed, so the first
        // recipe stands in row 1.
        FilterGrid1->FixedCols = 1;
        FilterGrid1->FixedRows = 1;
        FilterGrid1->Options = tableOptions;
        FilterGrid1->SortOnTitleClick = true;
        FilterGrid1->DrawingStyle = gdsClassic;
        FilterGrid1->Distance = 1;
        FilterGrid1->SetColWidths(0, numberColumnWidth);
        for (int col = 1; col < int(titles.size()); ++col)
            FilterGrid1->SetColWidths(col, 81);

        ListBox1 = new TListBox(clientWidget());
        ListBox1->SetVisible(false);

        // The arrow keys choose a row as a click does: the details follow and
        // "Bearbeiten >>" opens it.
        FilterGrid1->ClickOnKeyMove = true;
        TabOrder = {FilterGrid1, Memo1, Memo2, Button1, Button2, Button3};

        FilterGrid1->OnClick = [this](TObject* s) { FilterGrid1Click(s); };
        FilterGrid1->OnDblClick = [this](TObject* s) { FilterGrid1DblClick(s); };
        FilterGrid1->RowColorProc = [this](TObject* s, int& ausr, TCanvas* can, int c, int r,
                                           int st) {
            FilterGrid1RowColorProc(s, ausr, can, c, r, st);
        };
        Button1->OnClick = [this](TObject* s) { Button1Click(s); };
        Button2->OnClick = [this](TObject* s) { Button2Click(s); };
        Button3->OnClick = [this](TObject* s) { Button4Click(s); };
        SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
        created();
    });
}

TBookListWindow::~TBookListWindow() {
    // A TAllBooksWindow runs this destructor too; the comparison keeps it from clearing the
    // pointer to a book list window that still exists.
    if (::BookListWindow == this)
        ::BookListWindow = nullptr;
}

void TBookListWindow::FormCreate(TObject*) {
    const TScreen& screen = Screen();
    SetTop(0);
    SetLeft(0);
    SetHeight(screen.WorkAreaHeight);
    SetWidth(screen.WorkAreaWidth);
    // The middle is taken from the whole screen, 960 for a width of 1920, while the window's own
    // size follows the work area.
    S().breit = screen.Width / 2.0;
    ui::placeButtonRow(S().breit, Button1, Button2, Button3);
}

// ---------------------------------------------------------------- the fills

void TBookListWindow::daten_ansehen() {
    fill(View::BookList);
}

void TBookListWindow::daten_suchen() {
    fill(View::SearchResult);
}

// Brings the table and the details back to an empty state, so that nothing of an earlier list
// remains when the new one has no rows. The search over all books calls it as well, before its own
// loop.
void TBookListWindow::resetTable() {
    auto& s = S();
    // One title row and one empty data row, the smallest table that presentRows also keeps.
    FilterGrid1->SetRowCount(2);
    Button2->Show();
    Button2->SetEnabled(true);
    Memo1->Clear();
    Memo2->Clear();
    Image1->ClearPicture();
    // A row height of 10 or less in the options is ignored and the table keeps the height it has.
    if (s.option.z_hoehe > 10)
        FilterGrid1->SetDefaultRowHeight(s.option.z_hoehe);
    FilterGrid1->ClearRows();
    const int columns = int(titles.size());
    FilterGrid1->SetColCount(columns);
    for (int col = 0; col < columns; ++col)
        FilterGrid1->SetCells(col, 0, titles[col]);
    // The record number travels in the row, practically hidden.
    FilterGrid1->SetColWidths(0, numberColumnWidth);
    // The other columns start at width 0; ColSetMaxWidths at the end of presentRows follows once
    // the rows are in place.
    for (int col = 1; col < columns; ++col)
        FilterGrid1->SetColWidths(col, 0);
}

// Fills the table from the active book: each record for the book list, only the matching ones for
// a search result. The row maker is the same for both, so they differ in which records they take,
// in the column setup and in the message for an empty result.
void TBookListWindow::fill(View view) {
    auto& s = S();
    platform::BusyCursorScope busy;
    reihe = 0;
    s.rw = 0;
    // 0 stands for no chosen row; Button1Click then takes the first row of the table.
    s.satznum = 0;
    resetTable();

    const bool everyRecord = view == View::BookList;
    // Stays 0 when no record is listed, and then no recipe is read or shown.
    int firstListed = 0;
    const RowMaker list = [](int number, const store::dateien& rec,
                             ListRowCells& cells) -> std::optional<TGridRow> {
        return cells(number, rec);
    };
    std::vector<TGridRow> rows =
        everyRecord ? activeBookRows(rowFieldsBytes, list, nullptr, firstListed)
                    : hitRows(SearchMatch(currentCriterion()), rowFieldsBytes, list, firstListed);

    if (firstListed > 0 && readActiveRecord(firstListed, s.datei))
        showRecipe(s.datei);
    presentRows(std::move(rows), view);
    // presentRows has just set rw to the number of rows, so this test must come after it. A search
    // without hits opens no window whose closing would call Copy1, so it is called here.
    if (s.rw == 0 && !everyRecord)
        store::Copy1();
}

// Takes the rows over and ends each fill, that of the all-books search included. The shared rw and
// reihe get the row count first, since the choice between message and window depends on it, and so
// does the caller's check afterwards.
void TBookListWindow::presentRows(std::vector<TGridRow> rows, View view) {
    auto& s = S();
    reihe = s.rw = int(rows.size());
    // The title row adds one and the table never falls below two rows: 5 recipes give 6 rows, none
    // gives 2. The data begins at row 1.
    FilterGrid1->SetRowCountTaking(std::max<int>(2, int(rows.size()) + 1), 1, std::move(rows));
    setUpColumns(view);
    if (s.rw == 0) {
        MessageDlg(view == View::BookList ? noRecipesText : noHitsText, TMsgDlgType::mtInformation,
                   mbOK);
    } else {
        // The window is shown only when there are rows; an empty result ends with the message
        // alone.
        Show();
        FilterGrid1->SetFocus(); // a new list, whatever had the focus before
    }
    FilterGrid1->ColSetMaxWidths(false, false, true);
}

void TBookListWindow::setUpColumns(View view) {
    const auto& c = S().colorx;
    // The record number is centred in the book list and right-aligned in a search result.
    const int numberAlign = view == View::BookList ? AlignCentre : AlignRight;
    // Category, section and name (and the book before them) read from the left.
    const int leftAligned = categoryColumn() + 3;
    // With the category in column 1, leftAligned is 4: columns 1 to 3 read from the left and 4 to
    // 9 are centred. A book column moves the category to 2 and the limit to 5, so the book is
    // left-aligned too.
    for (int col = 0; col < int(titles.size()); ++col) {
        const bool number = col == 0;
        const TColor dataFont =
            number && view == View::BookList ? c.String_box_ueb_Font : c.String_box_font;
        ui::setColumnFeatures(FilterGrid1, col, c.ue_grid_g, c.grid_g, c.String_box_ueb_Font,
                              c.String_box_ueb, dataFont, number ? c.String_box_ueb : c.String_box,
                              AlignCentre, std::nullopt, c.ue_grid_s, c.grid_s);
        ui::setColumnAlignAndType(
            FilterGrid1, col, number ? numberAlign : (col < leftAligned ? AlignLeft : AlignCentre),
            number ? u'I' : u' ');
    }
    // Set after the loop, so that the number column ends at its narrow width whatever the calls
    // for the columns did.
    ui::columnSettings(FilterGrid1, 0).Width = numberColumnWidth;
    FilterGrid1->ColInfo_Set(-1);
}

// ---------------------------------------------------------------- the chosen recipe

void TBookListWindow::showRecipe(const store::dateien& rec) {
    Memo1->SetText(rec.zutaten.str());
    Memo2->SetText(rec.zubereitung.str());
    showPicture(rec.bild.str());
}

// A picture that is missing or cannot be read leaves the area empty, so
// that no earlier recipe's picture seems to belong to this one.
void TBookListWindow::showPicture(const QString& fileName) {
    const QString path =
        platform::resolveCase(platform::pathInFolder(S().lpf + "Bilder/", fileName));
    // An empty name, a missing file and a failed load all reach the clearing at the end; only a
    // successful load returns early, with the file name as the frame's caption.
    if (!fileName.isEmpty() && platform::FileExists(path)) {
        try {
            Image1->LoadFromFile(path);
            Image1->Show();
            Image1->SetStretch(true);
            GroupBox3->SetCaption(platform::literalCaption(fileName));
            return;
        } catch (const platform::Exception&) {
        }
    }
    Image1->ClearPicture();
    GroupBox3->SetCaption("Bild");
}

// Loads the record satznum of the active book into the shared datei and shows it. A satznum of 0
// becomes 1, so callers that mean "no row" must test for 0 themselves. When the record cannot be
// read, the details stay as they are.
void TBookListWindow::datei_einlesen() {
    auto& s = S();
    if (s.satznum == 0)
        s.satznum = 1;
    if (readActiveRecord(s.satznum, s.datei))
        showRecipe(s.datei);
}

// Copies the cells of a row into the hidden list box, where item n is column n. Assign replaces
// the items of the row taken before.
void TBookListWindow::takeRow(int row) {
    QStringList cells;
    for (int col = 0; col < FilterGrid1->ColCount(); ++col)
        cells << FilterGrid1->Cells(col, row);
    ListBox1->Items().Assign(cells);
}

void TBookListWindow::restoreTableOptions() {
    FilterGrid1->SelectRowColor = S().colorx.String_box_mark_Row;
    FilterGrid1->Options = tableOptions;
}

void TBookListWindow::takeBook(int row) {
    auto& s = S();
    // Without a book column the rows all belong to the active book, which then stays as it is.
    if (!withBookColumn())
        return;
    // The options keep their book: it returns with their next reading.
    s.kulmetbuch = Trim(FilterGrid1->Cells(1, row));
    // The size is that of the active book, so it must be taken after the switch above.
    s.daten = activeBookSize();
}

// Makes a table row the current recipe. The book has to be switched before the record is read,
// because the number in column 0 counts within its own book: record 12 of one book is another
// recipe than record 12 of the next.
void TBookListWindow::chooseRow(int row) {
    auto& s = S();
    takeRow(row);
    takeBook(row);
    s.kategorie = Trim(FilterGrid1->Cells(categoryColumn(), row));
    s.rubrik = Trim(FilterGrid1->Cells(categoryColumn() + 1, row));
    showCategoryInEditWindow(s.kategorie);
    // An empty cell or one that is no number gives 0, as in the blank data row of an empty table.
    s.satznum = StrToIntDef(Trim(FilterGrid1->Cells(0, row)), 0);
    // The test is needed because datei_einlesen would turn 0 into record 1 and show a recipe that
    // was not chosen.
    if (s.satznum > 0)
        datei_einlesen();
    Button1->SetEnabled(s.satznum >= 1);
    restoreTableOptions();
}

void TBookListWindow::FilterGrid1Click(TObject*) {
    chooseRow(FilterGrid1->Row());
}

void TBookListWindow::FilterGrid1DblClick(TObject* Sender) {
    auto& s = S();
    const int row = FilterGrid1->Row();
    takeRow(row);
    const QString number = Trim(FilterGrid1->Cells(0, row));
    s.satznum = StrToIntDef(number, 0);
    // A row without a number ends here, with satznum at 0; otherwise the first record would be
    // loaded and opened for editing.
    if (number.isEmpty())
        return;
    datei_einlesen();
    Button1Click(Sender);
}

// Changes only the font colour, for the cells of a selected row and for the focused cell. The
// row's own colour is SelectRowColor, which restoreTableOptions sets.
void TBookListWindow::FilterGrid1RowColorProc(TObject*, int&, TCanvas* Can, int, int, int State) {
    const bool selectedRow = (State & gdSelected) && (FilterGrid1->Options & goRowSelect);
    if (selectedRow || (State & gdFocused))
        Can->Font.Color = S().colorx.String_box_mark_Row_font;
}

// ---------------------------------------------------------------- buttons

void TBookListWindow::Button1Click(TObject*) {
    auto& s = S();
    s.konv = 0;
    // The main window may be absent, so it is tested at both calls. The panel is hidden while the
    // category and section lists are read and comes back before the edit window opens.
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(true);
    // Row 1 is the first recipe, since row 0 holds the titles. Its book is taken before its number
    // for the same reason as in chooseRow.
    if (s.satznum == 0) {
        // Without a chosen row the first row of the table stands in for it.
        takeRow(1);
        takeBook(1);
        s.kategorie = Trim(FilterGrid1->Cells(categoryColumn(), 1));
        s.satznum = StrToIntDef(Trim(FilterGrid1->Cells(0, 1)), 0);
    }
    s.formular = 13;
    store::Kategorien_lesen();
    store::Rubriken_erkennen();
    store::Rubriken_lesen();
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(false);
    // Closing comes first, so that the Copy1 in FormCloseQuery is done before the edit window
    // opens.
    Close();
    openRecipeEditWindow();
}

void TBookListWindow::Button2Click(TObject*) {
    Close();
}

void TBookListWindow::Button4Click(TObject*) {
    // openBookList sets 1 unless it finds 2, and listRecipesNamed sets 2. With any other value the
    // button does nothing.
    const int auswahl = S().auswahl;
    if (auswahl == 1)
        Application()->HelpContext(bookListHelp);
    else if (auswahl == 2)
        Application()->HelpContext(printListHelp);
}

void TBookListWindow::SpeedButton1Click(TObject*) {
    // The image passed on is only for viewing; the picture window prints the file named in the
    // shared datei. The two agree because the details here are filled from that same record.
    printing::openPictureWindow(Image1->Picture(), printing::PictureOpener::ListWindow);
}

void TBookListWindow::FormCloseQuery(TObject*, bool&) {
    // The close flag is left untouched, so this handler never holds the window open.
    store::Copy1();
}

// ---------------------------------------------------------------- the openers

TBookListWindow* bookListWindow() {
    return heldForm(::BookListWindow);
}

// Opens the book list for the active book, or tells that it is empty. The table is styled before
// the fill, and an empty book calls Copy1 directly, since no window is shown.
void openBookList() {
    auto& s = S();
    TBookListWindow* window = bookListWindow();
    // The count alone: the fill reads the book once.
    s.daten = activeBookSize();
    // A value of 2, the print list, is kept; anything else becomes 1, and the help button picks
    // its page by it.
    if (s.auswahl != 2)
        s.auswahl = 1;
    ui::styleListTable(window->FilterGrid1, window->Panel1, ui::ListTableVariant::BookList);
    window->SetCaption("Kulmetbuch bearbeiten/ansehen");
    if (store::MainWindowView* main = s.windows.MainWindow)
        main->hideDataPanel(false);
    if (s.daten < 1) {
        MessageDlg(emptyBookText, TMsgDlgType::mtInformation, mbOK);
        store::Copy1();
    } else {
        window->daten_ansehen();
    }
    window->FilterGrid1->ColSetMaxWidths(false, false, true);
}

void listRecipesNamed(const QString& name) {
    auto& s = S();
    const QString term = Trim(name);
    // A name that is empty or only blanks is answered like a search without hits, before any
    // shared search state is changed.
    if (term.isEmpty()) {
        MessageDlg(noHitsText, TMsgDlgType::mtInformation, mbOK);
        store::Copy1();
        return;
    }
    TBookListWindow* window = bookListWindow();
    // Off while the search runs, because no recipe is chosen yet; chooseRow switches it on for a
    // row with a record number.
    window->Button1->SetEnabled(false);
    s.auswahl = 2;
    ui::styleListTable(window->FilterGrid1, window, ui::ListTableVariant::Full);
    // The term and the mode go into the shared state before daten_suchen, whose fill builds its
    // matcher from the current criterion. The caption shows the term as stored: "Suppe" gives
    // "Rubrik >Suppe< suchen".
    s.objekt = term;
    window->SetCaption("Rubrik >" + s.objekt.str() + "< suchen");
    s.was = mode::SameName;
    window->daten_suchen();
    window->Button1->SetEnabled(s.satznum >= 1);
    window->FilterGrid1->SelectRowColor = s.colorx.String_box_mark_Row;
}

} // namespace search
