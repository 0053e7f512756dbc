#pragma once
// Window tests of the search: a book written recipe by recipe, the main
// window as a recording stand-in, and the list windows cleaned up after.

#include "GuiTest.h"
#include "platform/core/RecordFile.h"
#include "search/AllBooksWindow.h"
#include "search/BookListWindow.h"
#include "search/RecipeEditWindow.h"
#include "search/SearchDialog.h"
#include "store/Store.h"

#include <QDir>
#include <QImage>
#include <vector>

// The main window as the store sees it: counts refreshes and hidings.
struct RecordingMainView : store::MainWindowView {
    int refreshes = 0;
    QStringList hides;
    void setColor(int32_t) override {}
    void setCaption(const QString&) override {}
    void setStatusText(int, const QString&) override {}
    void showDataPanel(bool, const QString&) override {}
    void Kulmete_anzeigen() override { ++refreshes; }
    void fitColumns() override {}
    void hideDataPanel(bool alsoLogo) override { hides << (alsoLogo ? "hide+logo" : "hide"); }
};

// A recipe with the fields the lists and the search read.
struct Recipe {
    QString name{}, section = "Suppen", category = "Mittag";
    double cost = 0;
    QString date{}, time = "20", ingredients{}, preparation{}, picture{};
};

inline store::dateien recordOf(const Recipe& r) {
    store::dateien rec;
    rec.name = r.name;
    rec.Rubrik = r.section;
    rec.kategorie = r.category;
    rec.preis = r.cost;
    rec.erfasst_am = r.date;
    rec.zeit = r.time;
    rec.zutaten = r.ingredients;
    rec.zubereitung = r.preparation;
    rec.bild = r.picture;
    rec.personen = "Personen";
    return rec;
}

class SearchTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        s().kulmetbuch = "Familie";
        s().windows.MainWindow = &mainView;
    }
    void TearDown() override {
        delete ::SearchDialog;
        delete ::BookListWindow;
        delete ::AllBooksWindow;
        delete ::RecipeEditWindow;
        s().windows.MainWindow = nullptr;
        GuiTest::TearDown();
    }
    void writeBook(const std::vector<Recipe>& recipes, const QString& book = "Familie") {
        platform::TypedFile<store::dateien> file;
        file.Assign(folder.file(book + ".kul"));
        file.Rewrite();
        for (const Recipe& r : recipes)
            file.Write(recordOf(r));
        file.Close();
    }
    void writePicture(const QString& name) {
        QDir().mkpath(folder.file("Bilder"));
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(folder.file("Bilder/" + name), "PNG");
    }
    // The cells of one column of the book list, data rows only.
    static QStringList column(int col) {
        QStringList cells;
        search::TFilterGrid* grid = ::BookListWindow->FilterGrid1;
        for (int row = 1; row < grid->RowCount(); ++row)
            cells << grid->Cells(col, row).trimmed();
        return cells;
    }
    RecordingMainView mainView;
};
