/*
 * Searches every *.Kul book of the program folder for one criterion and lists the hits of all
 * books in a single table. The scan works on whichever book S().kulmetbuch names, so the loop
 * makes each file the active book in turn and a guard object puts the user's book back at the end.
 * The rows gather in one vector; the first hit's recipe fills the details before presentRows of
 * the base class takes the rows over.
 */
#include "search/AllBooksWindow.h"

#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/PageControl.h"
#include "search/BookScan.h"
#include "search/ListRowCells.h"
#include "search/SearchMatching.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"
#include "store/Store.h"

#include <algorithm>
#include <iterator>

search::TAllBooksWindow* AllBooksWindow = nullptr;

namespace search {

namespace {

store::SharedState& S() {
    return store::state();
}

constexpr int searchHelp = 600;
// A row reads the fields up to the picture's file name.
constexpr int rowFieldsBytes = 476;

// The active book as the search found it, and the main window refreshed,
// when the search ends in whatever way.
class ActiveBookScope {
public:
    ActiveBookScope() : book(S().kulmetbuch) {}
    // Runs on a normal return and on an exception alike, and also ends the file search. Errors are
    // caught and shown here, because an exception leaving a destructor would end the program.
    ~ActiveBookScope() {
        auto& s = S();
        platform::FindClose(s.SearchRec);
        s.kulmetbuch = book; // stays when Kulmet.opt is missing
        try {
            store::opt_lesen();
            store::Copy1();
        } catch (const std::exception& error) {
            platform::ShowErrorBox(QString::fromUtf8(error.what()));
        }
    }
    // A copy would close the search and restore the book a second time.
    ActiveBookScope(const ActiveBookScope&) = delete;
    ActiveBookScope& operator=(const ActiveBookScope&) = delete;

private:
    QString book;
};

// The cell that names the book in its rows, after the record number.
QString bookCell(const QString& book) {
    return Format("%-30s", {book});
}

} // namespace

TAllBooksWindow::TAllBooksWindow() {
    Name = "AllBooksWindow";
    SetCaption("Suchergebnisse ansehen/ändern");
    buildControls([this] {
        // The base constructor has already filled the titles; the book goes in at index 1 and
        // moves the category from 1 to 2. The cells built in alle_daten_suchen must keep this
        // order.
        titles.insert(1, "Kulmetbuch");
        FilterGrid1->SetColCount(int(titles.size()));
    });
}

TAllBooksWindow::~TAllBooksWindow() {
    if (::AllBooksWindow == this)
        ::AllBooksWindow = nullptr;
}

void TAllBooksWindow::Dir_alle_daten_Suchen() {
    auto& s = S();
    const ActiveBookScope restoreBook;
    platform::BusyCursorScope busy;
    s.rw = 0;
    s.satznum = 0;
    resetTable();

    // The criterion is taken once, so all books are matched against the same one.
    const SearchMatch match(currentCriterion());
    std::vector<TGridRow> rows;
    Hit first;
    for (s.Result = platform::FindFirst(s.lpf + "*.Kul", platform::faAnyFile, s.SearchRec);
         s.Result == 0; s.Result = platform::FindNext(s.SearchRec)) {
        // The last four characters are the extension: "Backen.Kul" makes "Backen" the active book.
        s.kulmetbuch = s.SearchRec.Name.chopped(4);
        alle_daten_suchen(match, rows, first);
    }
    showFirstHit(first);
    presentRows(std::move(rows), View::SearchResult);
}

void TAllBooksWindow::alle_daten_suchen(const SearchMatch& match, std::vector<TGridRow>& rows,
                                        Hit& first) {
    const QString book = S().kulmetbuch;
    const QString ownCell = bookCell(book);
    try {
        int firstNumber = 0;
        std::vector<TGridRow> hits = hitRows(
            match, rowFieldsBytes,
            [&ownCell](int number, const store::dateien& rec, ListRowCells& cells)
                -> std::optional<TGridRow> { return cells(ownCell, number, rec); },
            firstNumber);
        // Record numbers count within one book, so the first hit keeps its book as well. Only the
        // first book with hits finds rows still empty.
        if (rows.empty() && !hits.empty())
            first = {book, firstNumber};
        std::move(hits.begin(), hits.end(), std::back_inserter(rows));
    } catch (const platform::Exception& error) {
        // A book that cannot be opened is told once; the search goes on.
        platform::ShowErrorBox(book + ": " + error.Message);
    }
}

void TAllBooksWindow::showFirstHit(const Hit& first) {
    auto& s = S();
    if (first.number == 0)
        return;
    // The loop leaves the last file's book active, so the hit's own book must be set before its
    // record is read.
    s.kulmetbuch = first.book;
    if (readActiveRecord(first.number, s.datei))
        showRecipe(s.datei);
}

void TAllBooksWindow::Button4Click(TObject*) {
    Application()->HelpContext(searchHelp);
}

TAllBooksWindow* allBooksWindow() {
    return heldForm(::AllBooksWindow);
}

} // namespace search
