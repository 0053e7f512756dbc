// The book list window: both fills, row clicks after sorting, pictures,
// "Bearbeiten >>", help, and the main window's openers.

#include "KeyboardUser.h"
#include "SearchFixture.h"
#include "mainwindow/MainWindow.h"
#include "search/BookListWindow.h"
#include "search/ListRowCells.h"
#include "store/SettingsFiles.h"

#include <QFile>

using namespace testing_support;
using platform::Format;
using platform::Trim;
using search::TBookListWindow;

namespace {

// The blanks and the line break belong to the text, as the tests compare the whole dialog text.
const QString emptyBook = "      Keine Daten vorhanden. \n  Bitte geben Sie Ihre Daten ein. ";
const QString noHits = "    Für diesen Suchbegriff, \n sind keine Kulmete vorhanden. ";

class BookListTest : public SearchTest {
protected:
    // Returns the window even when the book is empty and the list stays hidden, so callers check
    // its visibility themselves.
    TBookListWindow* openList() {
        search::openBookList();
        return ::BookListWindow;
    }
    // Moves the selection and then calls the click handler directly, without a mouse event. Row 0
    // is the heading, so row 1 is the first recipe.
    void clickRow(int row) {
        ::BookListWindow->FilterGrid1->SetRow(row);
        ::BookListWindow->FilterGrid1Click(nullptr);
    }
    // The order here is the order in the file and so gives the record numbers 1 to 3; it differs
    // from the order by name, which the sorting tests rely on. Fields left out keep the defaults
    // of Recipe, such as "Suppen" and "20".
    const std::vector<Recipe> threeRecipes{
        {.name = "Suppe", .category = "Mittag", .cost = 3.5, .ingredients = "Wasser"},
        {.name = "Apfelkuchen", .section = "Kuchen", .category = "Kaffee", .ingredients = "Äpfel"},
        {.name = "Brot", .section = "Brot", .category = "Abend", .ingredients = "Mehl"}};
};

TEST_F(BookListTest, EscapeInTheListLeavesTheWindowAsBeendenDoes) {
    writeBook(threeRecipes);
    TBookListWindow* list = openList();
    ASSERT_TRUE(list->Showing());
    bringToFront(list);
    // The key is sent with the focus in the grid, so Escape has to work from there and not just
    // from a button.
    list->FilterGrid1->SetFocus();
    pressInFocus(list, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(list->Showing());
}

TEST_F(BookListTest, TheBookListShowsEveryRecipeWithItsNumber) {
    writeBook(threeRecipes);
    TBookListWindow* w = openList();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->Caption(), "Kulmetbuch bearbeiten/ansehen");
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(3), (QStringList{"Suppe", "Apfelkuchen", "Brot"}));
    EXPECT_EQ(column(5), (QStringList{"20 Min.", "20 Min.", "20 Min."}));
    EXPECT_EQ(w->FilterGrid1->Cells(7, 1), "3,50 €");
    EXPECT_EQ(w->FilterGrid1->ColWidths(0), 8); // the number is practically hidden
    // Nobody has clicked yet: opening the whole book already shows the first row's ingredients.
    EXPECT_EQ(w->Memo1->Text(), "Wasser");
    EXPECT_EQ(s().auswahl, 1);
    EXPECT_EQ(s().daten, 3);
}

// The expected cells are built with the same Format calls, so the test pins which format and width
// each column has, not how Format pads.
TEST_F(BookListTest, ARowsCellsArePaddedAsTheirFormatsPadThem) {
    store::dateien rec;
    rec.kategorie = "Mittag";
    // Longer than the 30 of its column: a width in a format is a minimum, so all 35 letters stay.
    rec.Rubrik = QString(35, u'R');
    rec.name = "Äpfel im Schlafrock";
    rec.personen = "  4 Personen ";
    // Ten digits and " Min." make exactly 15 characters, the longest text that left(15) leaves
    // whole.
    rec.zeit = "1234567890";
    rec.schwer = "leicht";
    rec.preis = 3.5;
    rec.kalorien = QString(12, u'9');
    rec.erfasst_am = "";
    EXPECT_EQ(search::listRowCells(12, rec),
              (QStringList{Format("%5d", {12}), Format("%-30s", {rec.kategorie.str()}),
                           Format("%-30s", {rec.Rubrik.str()}), Format("%-30s", {rec.name.str()}),
                           Trim(Format("%10s", {rec.personen.str()})),
                           Format("%10s", {(rec.zeit.str() + " Min.").left(15)}),
                           Format("%10s", {rec.schwer.str()}), Format("%2.2m", {rec.preis}),
                           Format("%10s", {rec.kalorien.str()}),
                           Format("%10s", {rec.erfasst_am.str()})}));
    // Six digits exceed the width of %5d and must be neither cut nor padded.
    EXPECT_EQ(search::listRowCells(123456, rec).front(), "123456");
}

TEST_F(BookListTest, OneFillsCellsKeepTheirFormsWhileValuesRepeatAndChange) {
    // Enough distinct categories that the kept texts give way to others.
    search::ListRowCells cells;
    const char* const times[] = {"", "5", "123456789", "1234567890"};
    for (int i = 0; i < 3000; ++i) {
        store::dateien rec;
        // 2003 is prime and no divisor of 7919, so the first 2003 rows have different categories
        // in a scattered order: 0, 1910, 1817 and so on. Rows 2003 to 2999 then repeat those of
        // rows 0 to 996.
        rec.kategorie = QString("Kategorie %1").arg(i * 7919 % 2003);
        rec.Rubrik = i % 2 ? "Süßes" : "€ und Ähnliches";
        // Names run from 0 to 40 letters and so fall on both sides of the column's 30; the umlaut
        // takes two bytes in UTF-8 but counts as one character.
        rec.name = QString(i % 41, u'ä');
        rec.personen = i % 3 ? " 4 " : "";
        rec.zeit = times[i % 4];
        rec.schwer = i % 5 ? "leicht" : "";
        // Gives -0.25, -0.125, 0, 0.125 and 0.25: both signs, zero, and values that have to be
        // rounded to two places.
        rec.preis = (i % 5 - 2) * 0.125;
        rec.kalorien = QString::number(i % 1500);
        rec.erfasst_am = QString("%1.01.2024").arg(i % 31 + 1);
        const QStringList expected{Format("%5d", {i}),
                                   Format("%-30s", {rec.kategorie.str()}),
                                   Format("%-30s", {rec.Rubrik.str()}),
                                   Format("%-30s", {rec.name.str()}),
                                   Trim(Format("%10s", {rec.personen.str()})),
                                   Format("%10s", {(rec.zeit.str() + " Min.").left(15)}),
                                   Format("%10s", {rec.schwer.str()}),
                                   Format("%2.2m", {rec.preis}),
                                   Format("%10s", {rec.kalorien.str()}),
                                   Format("%10s", {rec.erfasst_am.str()})};
        const platform::TGridRow row = cells(i, rec);
        // Stops at the first wrong row, since one fault in a kept text could otherwise fail
        // thousands of rows.
        ASSERT_EQ(QStringList(row.begin(), row.end()), expected) << "row " << i;
    }
}

TEST_F(BookListTest, AnEmptyOrMissingBookTellsSoAndRefreshesTheMainWindow) {
    // The missing file has to come first, because writeBook leaves an empty book behind for the
    // second round.
    for (const bool fileThere : {false, true}) {
        platform::dialog_test::clear();
        if (fileThere)
            writeBook({});
        mainView.refreshes = 0;
        TBookListWindow* w = openList();
        EXPECT_EQ(dialogTexts(), QStringList{emptyBook});
        EXPECT_FALSE(w->isVisible());
        // At least one refresh is asked for; the exact number is left open.
        EXPECT_GE(mainView.refreshes, 1);
    }
}

TEST_F(BookListTest, AfterSortingAClickOpensTheRecipeOfTheClickedRow) {
    writeBook(threeRecipes);
    TBookListWindow* w = openList();
    // The rows now stand for records 2, 3 and 1, so row number and record number differ in each of
    // them.
    w->FilterGrid1->SortByColumn(3, true); // Apfelkuchen, Brot, Suppe
    clickRow(2);
    // Row 2 holds Brot, the third record of the file: the click must follow the number in the row,
    // not the row's position.
    EXPECT_EQ(s().satznum, 3);
    EXPECT_EQ(s().kategorie, "Abend");
    EXPECT_EQ(s().rubrik, "Brot");
    EXPECT_EQ(w->Memo1->Text(), "Mehl");
    EXPECT_EQ(s().datei.name.str(), "Brot");
    EXPECT_TRUE(w->Button1->Enabled());
    // Entry 3 is the name, as in the grid's column 3; it is trimmed because the cells are padded
    // with blanks.
    EXPECT_EQ(w->ListBox1->Items()[3].trimmed(), "Brot");
}

TEST_F(BookListTest, PicturesThatAreMissingOrBrokenLeaveThePictureAreaEmpty) {
    writePicture("suppe.png");
    folder.write("Bilder/kaputt.jpg", "kein Bild");
    // The broken picture belongs to the first recipe, whose picture is tried as soon as the list
    // opens.
    writeBook({{.name = "Kaputt", .picture = "kaputt.jpg"},
               {.name = "Suppe", .picture = "suppe.png"},
               {.name = "Brot", .picture = "fehlt.png"}});
    TBookListWindow* w = openList();
    // the broken picture of the first row ends nothing: every row is listed
    EXPECT_EQ(column(3), (QStringList{"Kaputt", "Suppe", "Brot"}));
    EXPECT_TRUE(w->Image1->Empty());
    EXPECT_EQ(w->GroupBox3->Caption(), "Bild");
    clickRow(2);
    EXPECT_FALSE(w->Image1->Empty());
    EXPECT_EQ(w->GroupBox3->Caption(), "suppe.png");
    // Follows a row with a good picture, so the area and its caption have to be cleared, not
    // merely left as they were.
    clickRow(3);
    EXPECT_TRUE(w->Image1->Empty());
    EXPECT_EQ(w->GroupBox3->Caption(), "Bild");
}

TEST_F(BookListTest, APictureNameWithAnAmpersandIsShownAsItIs) {
    writePicture("Käse & Wein.png");
    writeBook({{.name = "Fondue", .picture = "Käse & Wein.png"}});
    TBookListWindow* w = openList();
    clickRow(1);
    EXPECT_FALSE(w->Image1->Empty());
    // In a caption an ampersand marks the shortcut letter, so the name is compared as it is
    // displayed and not as it is stored.
    EXPECT_EQ(shownCaption(w->GroupBox3->Caption()), "Käse & Wein.png");
}

TEST_F(BookListTest, APictureNameCannotLeaveThePictureFolder) {
    writePicture("suppe.png");
    // Puts a readable picture at the very place the name points to; otherwise the empty area could
    // simply come from a missing file.
    QFile::copy(folder.file("Bilder/suppe.png"), folder.file("geheim.png"));
    writeBook({{.name = "Suppe", .picture = "../geheim.png"}});
    TBookListWindow* w = openList();
    EXPECT_TRUE(w->Image1->Empty());
}

TEST_F(BookListTest, HelpOpensTheBookListOrThePrintListPage) {
    writeBook(threeRecipes);
    openList()->Button3->Click();
    // Set before the list opens and has to survive the opening, because the help page depends on
    // it: 350 for the book list, 400 for printing.
    s().auswahl = 2; // the print opener
    openList()->Button3->Click();
    EXPECT_EQ(shell->helpContexts, (std::vector<int>{350, 400}));
}

TEST_F(BookListTest, EditWithoutAChosenRowTakesTheFirstRowAndClosesTheList) {
    writeBook(threeRecipes);
    TBookListWindow* w = openList();
    // Sorted downwards, so the first row is Suppe, record 1, the one the edit window must show.
    w->FilterGrid1->SortByColumn(3, false); // Suppe, Brot, Apfelkuchen
    // Opening the list may refresh the main window too; from here on the count belongs to the
    // click.
    mainView.refreshes = 0;
    w->Button1->Click();
    EXPECT_EQ(s().satznum, 1);
    EXPECT_EQ(s().kategorie, "Mittag");
    EXPECT_EQ(s().formular, 13);
    EXPECT_FALSE(w->isVisible());
    EXPECT_GE(mainView.refreshes, 1);
    EXPECT_TRUE(mainView.hides.contains("hide+logo"));
    ASSERT_NE(::RecipeEditWindow, nullptr);
    EXPECT_TRUE(::RecipeEditWindow->Showing());
    EXPECT_EQ(::RecipeEditWindow->Edit2->Text(), "Suppe");
}

TEST_F(BookListTest, ADoubleClickOpensTheRowsRecipe) {
    writeBook(threeRecipes);
    TBookListWindow* w = openList();
    // Selects the row without a click, so the double click has to load the recipe by itself.
    w->FilterGrid1->SetRow(2);
    w->FilterGrid1DblClick(nullptr);
    EXPECT_EQ(s().satznum, 2);
    EXPECT_EQ(w->Memo1->Text(), "Äpfel");
    EXPECT_FALSE(w->isVisible());
    // The edit window shows the row's recipe with its category and section.
    ASSERT_NE(::RecipeEditWindow, nullptr);
    EXPECT_TRUE(::RecipeEditWindow->Showing());
    EXPECT_EQ(::RecipeEditWindow->Edit2->Text(), "Apfelkuchen");
    EXPECT_EQ(::RecipeEditWindow->ComboBox2->Text(), "Kaffee");
    EXPECT_EQ(::RecipeEditWindow->ListBox2->Items().list(), QStringList{"Apfelkuchen"});
}

TEST_F(BookListTest, TheKeysChooseAFoundRecipeAndOpenIt) {
    writeBook({{.name = "Suppe", .ingredients = "Wasser"},
               {.name = "Brot"},
               {.name = "Suppe", .ingredients = "Brühe"}});
    // Finds records 1 and 3, so the second row of the list stands for record 3.
    search::listRecipesNamed("Suppe"); // a search: "Bearbeiten >>" waits for a choice
    TBookListWindow* w = ::BookListWindow;
    ASSERT_TRUE(w && w->isVisible());
    w->activateWindow();
    // Activation and focus arrive as events; until they are processed the grid need not have the
    // focus that the keys below depend on.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->FilterGrid1->Focused());
    EXPECT_FALSE(w->Button1->Enabled());

    // Moves from the first hit to the second. The arrow key alone has to choose the recipe and
    // release Button1, as a click would.
    sendKey(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(s().satznum, 3);
    EXPECT_EQ(w->Memo1->Text(), "Brühe");
    EXPECT_TRUE(w->Button1->Enabled());

    const std::vector<platform::TControl*> order{w->FilterGrid1, w->Memo1,   w->Memo2,
                                                 w->Button1,     w->Button2, w->Button3};
    // Going round with Tab must visit the six controls in the order listed.
    EXPECT_EQ(tabRound(order), roundFromFirst(order.size()));
    w->Button1->SetFocus();
    sendKey(QApplication::focusWidget(), Qt::Key_Return, "\r");
    EXPECT_FALSE(w->isVisible());
    ASSERT_NE(::RecipeEditWindow, nullptr);
    EXPECT_TRUE(::RecipeEditWindow->Showing());
    EXPECT_EQ(::RecipeEditWindow->Memo1->Text(), "Brühe");
}

// The main table's double click lists the recipes of the clicked name.
class MainTableSearchTest : public BookListTest {
protected:
    void SetUp() override {
        BookListTest::SetUp();
        s().windows.MainWindow = nullptr;
        main = new mainwindow::TMainWindow();
        platform::dialog_test::clear(); // the missing help file
    }
    void TearDown() override {
        // The main window goes before the base fixture clears the shared state and the list
        // windows.
        delete main;
        BookListTest::TearDown();
    }
    // The table is filled by the section in the shared state, so that has to be set before the
    // refresh.
    void showSection(const QString& section) {
        s().rubrik = section;
        main->Kulmete_anzeigen();
    }
    mainwindow::TMainWindow* main = nullptr;
};

TEST_F(MainTableSearchTest, ADoubleClickListsEveryRecipeOfThatName) {
    writeBook({{.name = "Suppe", .section = "Mittag"},
               {.name = "Brot", .section = "Mittag"},
               {.name = "Suppe", .section = "Abend"}});
    showSection("Mittag");
    main->FilterGrid1->SetRow(1);
    main->FilterGrid1DblClick(nullptr);
    ASSERT_TRUE(::BookListWindow && ::BookListWindow->isVisible());
    EXPECT_EQ(::BookListWindow->Caption(), "Rubrik >Suppe< suchen");
    // Record 3 lies in the section "Abend", which the main table does not show: the search runs by
    // name through the whole book.
    EXPECT_EQ(column(0), (QStringList{"1", "3"}));
    EXPECT_FALSE(::BookListWindow->Button1->Enabled());
    EXPECT_EQ(s().auswahl, 2);
    clickRow(2);
    EXPECT_TRUE(::BookListWindow->Button1->Enabled());
}

TEST_F(MainTableSearchTest, TheEditWindowCountsTheActiveBookWhateverAnEarlierWindowLeft) {
    writeBook({{.name = "Suppe", .section = "Mittag"},
               {.name = "Brot", .section = "Mittag"},
               {.name = "Suppe", .section = "Abend"}});
    showSection("Mittag");
    // Neither 0 nor 7 is the real count of 3, so a value taken over from an earlier window would
    // show in Label21.
    for (const int leftOver : {0, 7}) {
        s().daten = leftOver;
        main->FilterGrid1->SetRow(1);
        main->FilterGrid1DblClick(nullptr);
        ASSERT_TRUE(::BookListWindow && ::BookListWindow->isVisible());
        ::BookListWindow->FilterGrid1->SetRow(1); // record 1 of 3
        ::BookListWindow->FilterGrid1DblClick(nullptr);
        search::TRecipeEditWindow* edit = ::RecipeEditWindow;
        ASSERT_TRUE(edit && edit->Showing());
        EXPECT_EQ(edit->Label20->Caption(), "1") << leftOver;
        EXPECT_EQ(edit->Label21->Caption(), "3") << leftOver;
        edit->Button14->Click(); // ">>"
        // The jump leads from record 1 to record 3, the last of the book, and therefore Button13
        // is disabled afterwards.
        EXPECT_EQ(edit->Label20->Caption(), "3") << leftOver;
        EXPECT_EQ(edit->Edit2->Text(), "Suppe");
        EXPECT_FALSE(edit->Button13->Enabled());
        edit->Button3->Click();
    }
}

TEST_F(MainTableSearchTest, ADoubleClickOnAnEmptyRowTellsThatThereIsNoRecipe) {
    writeBook({{.name = "Suppe", .section = "Mittag"}});
    // No recipe has this section, so the table's first row is empty and there is no name to search
    // for.
    showSection("Leer");
    main->FilterGrid1->SetRow(1);
    main->FilterGrid1DblClick(nullptr);
    EXPECT_EQ(dialogTexts(), QStringList{noHits});
    // Accepts both a list window that was never created and one that exists but is hidden.
    EXPECT_FALSE(::BookListWindow && ::BookListWindow->isVisible());
}

TEST_F(MainTableSearchTest, TheMailAndPrintButtonsOpenTheBookList) {
    writeBook(threeRecipes);
    main->SpeedButton7->Click();
    ASSERT_TRUE(::BookListWindow && ::BookListWindow->isVisible());
    EXPECT_EQ(column(3).size(), 3);
    ::BookListWindow->Hide();
    // The list was hidden just before, so its being visible again proves that the menu entry
    // opened it.
    main->MainMenu1.Items.find("Kulmetdrucken1")->Click();
    EXPECT_TRUE(::BookListWindow->isVisible());
    ::BookListWindow->Button3->Click();
    // Help was asked for once, after the print entry, so the print page is the single one
    // recorded.
    EXPECT_EQ(shell->helpContexts, std::vector<int>{400});
}

} // namespace
