// Measures, in one run, on a 10,000-recipe book, each run beside a whole
// read of the book file from the page cache, as medians of several runs:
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

namespace {

constexpr int runs = 7;

struct Figure {
    double ms;    // the median time
    double ratio; // the median of the ratios to the whole read beside it
};

} // namespace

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
    std::vector<char> buffer(1 << 20);
    bytes = bench::readWhole(folder + "Bench.kul", buffer); // settled when written
    std::vector<double> reads;
    // Each run of f beside a whole read; the median time and ratio.
    const auto sideBySide = [&](auto&& f) {
        std::vector<double> times, ratios;
        f(); // warms the caches
        for (int i = 0; i < runs; ++i) {
            times.push_back(bench::timeMs(f));
            reads.push_back(bench::timeMs([&] { bench::readWhole(folder + "Bench.kul", buffer); }));
            ratios.push_back(times.back() / reads.back());
        }
        return Figure{bench::median(times), bench::median(ratios)};
    };
    const Figure fill = sideBySide([] { ::BookListWindow->daten_ansehen(); });
    const int listed = ::BookListWindow->FilterGrid1->RowCount() - 1;

    ::SearchDialog->RadioButton3->SetChecked(true);
    s.was = 0;
    s.objekt = "zimt";
    const Figure search = sideBySide([] { ::BookListWindow->daten_suchen(); });
    const int hits = ::BookListWindow->FilterGrid1->RowCount() - 1;

    int lines = 0;
    const Figure pickList = sideBySide([&] { lines = ::SearchDialog->ingredientLines().size(); });
    const double wholeRead = bench::median(reads);

    std::printf("book: %d recipes, %lld bytes; whole read %.1f ms\n", bench::recipes, bytes,
                wholeRead);
    std::printf("%-28s %10s %8s %8s\n", "", "ms", "ratio", "target");
    std::printf("%-28s %10.1f %8.2f %8s   (%d rows)\n", "book list fill", fill.ms, fill.ratio,
                "1.5", listed);
    std::printf("%-28s %10.1f %8.2f %8s   (%d hits)\n", "ingredient substring search", search.ms,
                search.ratio, "1.5", hits);
    std::printf("%-28s %10.1f %8.2f %8s   (%d lines)\n", "ingredient pick list", pickList.ms,
                pickList.ratio, "3", lines);
    delete ::SearchDialog;
    delete ::BookListWindow;
    return 0;
}
