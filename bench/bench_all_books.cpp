// Measures a substring search in the ingredients over every book of the
// program folder (20 books of 1,000 recipes), listed in the all-books
// window, against reading the 20 book files whole from the page cache.

#include "BenchBook.h"
#include "platform/widgets/Dialogs.h"
#include "search/AllBooksWindow.h"
#include "search/SearchDialog.h"
#include "store/Store.h"

#include <QApplication>
#include <cstdio>

namespace {

constexpr int books = 20;
constexpr int recipesPerBook = 1000;

QString bookName(int index) {
    return QString("Buch%1").arg(index + 1, 2, 10, QChar('0'));
}

} // namespace

int main(int argc, char* argv[]) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    platform::dialog_test::enable();
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    for (int i = 0; i < books; ++i)
        bench::writeBook(folder + bookName(i) + ".kul", bench::tenSections, recipesPerBook);
    auto& s = store::state();
    s.lpf = folder;
    s.kulmetbuch = bookName(0);
    s.option.z_hoehe = 18;
    ::AllBooksWindow = new search::TAllBooksWindow();
    ::SearchDialog = new search::TSearchDialog();

    // The plain whole read of the 20 files from the page cache.
    std::vector<char> buffer(1 << 20);
    qint64 bytes = 0;
    const auto readAll = [&] {
        bytes = 0;
        for (int i = 0; i < books; ++i)
            bytes += bench::readWhole(folder + bookName(i) + ".kul", buffer);
    };
    readAll(); // the sizes; the books are in the page cache since they were settled
    const double wholeRead = bench::bestOf(5, readAll);

    ::SearchDialog->RadioButton3->SetChecked(true);
    s.was = 0;
    s.objekt = "zimt";
    const double search = bench::bestOf(3, [] { ::AllBooksWindow->Dir_alle_daten_Suchen(); });
    const int hits = ::AllBooksWindow->FilterGrid1->RowCount() - 1;

    std::printf("%d books of %d recipes, %lld bytes; whole read %.1f ms\n", books, recipesPerBook,
                bytes, wholeRead);
    std::printf("%-28s %10s %8s %8s\n", "", "ms", "ratio", "target");
    std::printf("%-28s %10.1f %8.2f %8s   (%d hits)\n", "all-books ingredient search", search,
                search / wholeRead, "1.5", hits);
    delete ::SearchDialog;
    delete ::AllBooksWindow;
    return 0;
}
