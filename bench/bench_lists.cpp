// Measures, in one run, on a 10,000-recipe book, each against reading the
// book file whole from the page cache:
// 1. the book list's fill with every recipe;
// 2. a substring search in the ingredients, listed in the book list;
// 3. the search dialog's ingredient pick list.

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

constexpr int recipes = 10000;

// Ingredient lines as books have them: many repeat from recipe to recipe,
// some are long enough to wrap, and each recipe has one line of its own.
QString ingredientsOf(int i) {
    static const char* const common[] = {
        "250 g Mehl",
        "3 Eier",
        "1 Prise Salz",
        "200 ml Milch",
        "100 g Butter",
        "1 Zwiebel, fein gewürfelt und in etwas Butter glasig gedünstet",
        "2 Knoblauchzehen",
        "1 TL Zimt",
        "500 g Kartoffeln, geschält und in Würfel geschnitten",
        "Pfeffer aus der Mühle",
        "1 Bund Petersilie",
        "1 l Gemüsebrühe"};
    QStringList lines;
    for (int k = 0; k < 7; ++k)
        lines << common[(i * 7 + k * 5) % 12];
    lines << QString("%1 g Zutat Nummer %2 nach Wahl").arg(50 + i % 400).arg(i);
    return lines.join("\r\n");
}

void writeBook(const QString& folder) {
    platform::TypedFile<store::dateien> book;
    book.Assign(folder + "Bench.kul");
    book.Rewrite();
    store::dateien rec;
    for (int i = 0; i < recipes; ++i) {
        rec.Rubrik = QString("Rubrik %1").arg(i % 10);
        rec.kategorie = QString("Kategorie %1").arg(i % 7);
        rec.name = QString("Gericht Nummer %1").arg(i);
        rec.preis = (i % 97) * 0.25;
        rec.erfasst_am = QString("%1.%2.20%3")
                             .arg(1 + i % 28, 2, 10, QChar('0'))
                             .arg(1 + i % 12, 2, 10, QChar('0'))
                             .arg(10 + i % 15);
        rec.zeit = QString::number(10 + i % 50);
        rec.kalorien = QString("%1 kcal").arg(200 + i % 600);
        rec.zutaten = ingredientsOf(i);
        rec.zubereitung = QString("Zubereitung ").repeated(200);
        book.Write(rec);
    }
    book.Close();
}

template <class F> double bestOf(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::dialog_test::enable();
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    writeBook(folder);
    auto& s = store::state();
    s.lpf = folder;
    s.kulmetbuch = "Bench";
    s.option.z_hoehe = 18;
    ::BookListWindow = new search::TBookListWindow();
    ::SearchDialog = new search::TSearchDialog();

    qint64 bytes = 0;
    const double wholeRead = bestOf(5, [&] {
        QFile file(folder + "Bench.kul");
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll().size();
    });
    const double fill = bestOf(3, [] { ::BookListWindow->daten_ansehen(); });
    const int listed = ::BookListWindow->FilterGrid1->RowCount() - 1;

    ::SearchDialog->RadioButton3->SetChecked(true);
    s.was = 0;
    s.objekt = "zimt";
    const double search = bestOf(3, [] { ::BookListWindow->daten_suchen(); });
    const int hits = ::BookListWindow->FilterGrid1->RowCount() - 1;

    int lines = 0;
    const double pickList = bestOf(3, [&] { lines = ::SearchDialog->ingredientLines().size(); });

    std::printf("book: %d recipes, %lld bytes; whole read %.1f ms\n", recipes, bytes, wholeRead);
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
