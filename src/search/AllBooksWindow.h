#pragma once
// The all-books window: the hits of a search over every recipe book of the
// program folder, each row naming its book. It is the book list window's
// twin; choosing a row makes the row's book the active book.

#include "search/BookListWindow.h"

namespace search {

class TAllBooksWindow : public TBookListWindow {
    Q_OBJECT
public:
    TAllBooksWindow();
    ~TAllBooksWindow() override;

    // Searches every book, then shows the window or tells that nothing was
    // found; the active book and the main window come back in every case.
    void Dir_alle_daten_Suchen();
    void Button4Click(TObject* Sender) override;

private:
    struct Hit {
        QString book;
        int number = 0;
    };
    // The hits of the active book added to rows; a book that exists but
    // cannot be opened is told to the user.
    void alle_daten_suchen(const class SearchMatch& match, std::vector<TGridRow>& rows, Hit& first);
    void showFirstHit(const Hit& first);
};

TAllBooksWindow* allBooksWindow();

} // namespace search

extern search::TAllBooksWindow* AllBooksWindow;
