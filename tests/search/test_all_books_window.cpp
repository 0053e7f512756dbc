// The all-books window over a folder of books: the hits of every book in
// directory order with their own record numbers, the copies and folders it
// skips, a book that cannot be opened, the row's book made active, and the
// way on into the edit window.

#include "SearchFixture.h"
#include "platform/widgets/PageControl.h"
#include "search/AllBooksWindow.h"
#include "search/RecipeEditWindow.h"
#include "search/SearchDialog.h"

#include <QDir>

using namespace testing_support;
using search::TAllBooksWindow;

namespace {

// Compared as a whole, so the spaces and the line break count too.
const QString noHits = "    Für diesen Suchbegriff, \n sind keine Kulmete vorhanden. ";

// Keeps only the latest text of panel 0; texts for other panels are dropped.
struct StatusView : RecordingMainView {
    QString status;
    void setStatusText(int panel, const QString& text) override {
        if (panel == 0)
            status = text;
    }
};

class AllBooksTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        s().windows.MainWindow = &view;
        writeBook({{.name = "Brot", .ingredients = "500 g Mehl"},
                   {.name = "Suppe", .ingredients = "Wasser"},
                   {.name = "Kuchen",
                    .section = "Kuchen",
                    .category = "Kaffee",
                    .ingredients = "Mehl, Eier",
                    .picture = "kuchen.png"}});
        // Written after "Familie" but sorted before it, so the expected order can't come from the
        // order of writing.
        writeBook({{.name = "Wasser"}, {.name = "Pfannkuchen", .ingredients = "Mehl, Milch"}},
                  "Alltag");
        writePicture("kuchen.png");
        // Neither the copy of a converted book nor a folder is a book.
        writeBook({{.name = "Altes Mehlbrot", .ingredients = "Mehl"}}, "Alt");
        // The recipe in this copy contains "Mehl" as well, so a search that took the copy for a
        // book would show an extra hit.
        QFile::rename(folder.file("Alt.kul"), folder.file("Alltag.Aul"));
        QDir().mkpath(folder.file("Sammlung.kul"));
    }
    // Goes through the real dialog, with the choices set before the click that starts the search.
    // The lower-case "mehl" used by the tests also has to find "Mehl".
    TAllBooksWindow* search(const QString& term) {
        search::openSearchDialog();
        ::SearchDialog->RadioButton3->SetChecked(true);  // ingredients
        ::SearchDialog->RadioButton10->SetChecked(true); // every book
        ::SearchDialog->Edit1->SetText(term);
        ::SearchDialog->Button1->Click();
        return ::AllBooksWindow;
    }
    // Grid row 0 is the header, so entry 0 of the result is grid row 1. Trimming removes the
    // padding of the cells.
    QStringList columnOf(int col) const {
        QStringList cells;
        for (int row = 1; row < ::AllBooksWindow->FilterGrid1->RowCount(); ++row)
            cells << ::AllBooksWindow->FilterGrid1->Cells(col, row).trimmed();
        return cells;
    }
    // Moving the row is not relied on to run the click handler, so it is called directly.
    void chooseRow(int row) {
        ::AllBooksWindow->FilterGrid1->SetRow(row);
        ::AllBooksWindow->FilterGrid1Click(nullptr);
    }
    StatusView view;
};

TEST_F(AllBooksTest, HitsOfEveryBookFollowInDirectoryOrder) {
    TAllBooksWindow* w = search("mehl");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->FilterGrid1->ColCount(), 11);
    EXPECT_EQ(w->FilterGrid1->Cells(1, 0), "Kulmetbuch");
    EXPECT_EQ(columnOf(1), (QStringList{"Alltag", "Familie", "Familie"}));
    // Pfannkuchen is record 2 of "Alltag"; Brot and Kuchen are records 1 and 3 of "Familie", where
    // Suppe has no flour.
    EXPECT_EQ(columnOf(0), (QStringList{"2", "1", "3"})); // counted per book
    EXPECT_EQ(columnOf(4), (QStringList{"Pfannkuchen", "Brot", "Kuchen"}));
    EXPECT_EQ(w->Memo1->Text(), "Mehl, Milch"); // the first hit, from the first book
    EXPECT_EQ(s().kulmetbuch, "Familie");       // the active book again
    // The first hit is displayed but not yet chosen, so editing waits for a row click.
    EXPECT_FALSE(w->Button1->Enabled());
    EXPECT_FALSE(platform::BusyCursor());
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(AllBooksTest, WithoutHitsTheWindowStaysHidden) {
    TAllBooksWindow* w = search("Zimt");
    // The window object exists even without hits; it is only not shown.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogTexts(), QStringList{noHits});
    EXPECT_EQ(s().kulmetbuch, "Familie");
}

TEST_F(AllBooksTest, ABookThatCannotBeOpenedIsToldOnceAndSkipped) {
    // A read-only file is enough to make the opening of this book fail.
    folder.setReadOnly("Alltag.kul");
    TAllBooksWindow* w = search("mehl");
    // An ASSERT, because the next line reads entry 0.
    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(dialogTexts()[0].startsWith("Alltag: ")) << dialogTexts()[0].toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(columnOf(1), (QStringList{"Familie", "Familie"}));
    EXPECT_EQ(s().kulmetbuch, "Familie");
    EXPECT_FALSE(platform::BusyCursor());
}

TEST_F(AllBooksTest, ChoosingARowMakesItsBookActiveUntilTheOptionsAreRead) {
    TAllBooksWindow* w = search("mehl");
    chooseRow(1);
    EXPECT_EQ(s().kulmetbuch, "Alltag");
    // The record number inside "Alltag", not the row, which is 1.
    EXPECT_EQ(s().satznum, 2);
    // The record count follows the book too: "Alltag" has 2 recipes, "Familie" 3.
    EXPECT_EQ(s().daten, 2);
    EXPECT_TRUE(w->Button1->Enabled());
    EXPECT_EQ(w->Memo1->Text(), "Mehl, Milch");
    w->Button2->Click();
    // The status still names the chosen book after Button2, so leaving the window doesn't bring
    // "Familie" back.
    EXPECT_TRUE(view.status.contains("Alltag")) << view.status.toStdString();
}

TEST_F(AllBooksTest, ARowWithoutPictureFileEmptiesThePictureArea) {
    TAllBooksWindow* w = search("mehl");
    // The row with a picture has to come first, otherwise an area that was never filled would pass
    // as emptied.
    chooseRow(3); // Kuchen, with its picture
    EXPECT_FALSE(w->Image1->Empty());
    chooseRow(2); // Brot, without
    EXPECT_TRUE(w->Image1->Empty());
}

TEST_F(AllBooksTest, EditOpensTheRowsRecipeFromItsBookAndHelpIsTheSearchPage) {
    TAllBooksWindow* w = search("mehl");
    w->Button3->Click();
    EXPECT_EQ(shell->helpContexts, std::vector<int>{600});
    chooseRow(1);
    w->Button1->Click();
    EXPECT_FALSE(w->isVisible());
    ASSERT_NE(::RecipeEditWindow, nullptr);
    EXPECT_TRUE(::RecipeEditWindow->Showing());
    EXPECT_EQ(::RecipeEditWindow->Edit2->Text(), "Pfannkuchen");
    // Together with the name this shows that record 2 was read from "Alltag"; record 2 of
    // "Familie" is Suppe.
    EXPECT_EQ(::RecipeEditWindow->Label21->Caption(), "2");
}

} // namespace
