// Measures, in one run, on a 10,000-recipe book, each against reading the
// book file whole from the page cache:
// 1. the book list's fill with every recipe;
// 2. a substring search in the ingredients, listed in the book list;
// 3. the search dialog's ingredient pick list.

#include "BenchBook.h"
#include "platform/widgets/Dialogs.h"
#include "search/BookListWindow.h"
#include "search/SearchDialog.h"
#include "store/Store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    platform::dialog_test::enable();
    const bench::BookFolder book;
    const QString& folder = book.path;
    auto& s = store::state();
    s.lpf = folder;
    s.kulmetbuch = "Bench";
    s.option.z_hoehe = 18;
    ::BookListWindow = new search::TBookListWindow();
    ::SearchDialog = new search::TSearchDialog();

    qint64 bytes = 0;
    const double wholeRead = bench::wholeRead(folder + "Bench.kul", bytes);
    const double fill = bench::bestOf(3, [] { ::BookListWindow->daten_ansehen(); });
    const int listed = ::BookListWindow->FilterGrid1->RowCount() - 1;

    ::SearchDialog->RadioButton3->SetChecked(true);
    s.was = 0;
    s.objekt = "zimt";
    const double search = bench::bestOf(3, [] { ::BookListWindow->daten_suchen(); });
    const int hits = ::BookListWindow->FilterGrid1->RowCount() - 1;

    int lines = 0;
    const double pickList =
        bench::bestOf(3, [&] { lines = ::SearchDialog->ingredientLines().size(); });

    std::printf("book: %d recipes, %lld bytes; whole read %.1f ms\n", bench::recipes, bytes,
                wholeRead);
    std::printf("%-28s %10s %8s %8s\n", "", "ms", "ratio", "target");
    std::printf("%-28s %10.1f %8.2f %8s   (%d rows)\n", "book list fill", fill, fill / wholeRead,
                "1.5", listed);
    std::printf("%-28s %10.1f %8.2f %8s   (%d hits)\n", "ingredient substring search", search,
                search / wholeRead, "1.5", hits);
    std::printf("%-28s %10.1f %8.2f %8s   (%d lines)\n", "ingredient pick list", pickList,
                pickList / wholeRead, "5", lines);
    delete ::SearchDialog;
    delete ::BookListWindow;
    return 0;
}
