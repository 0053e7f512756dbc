// The search dialog: its opening, the year range, validation, the cost key
// filter, the search state it sets and the list it fills.

#include "KeyboardUser.h"
#include "SearchFixture.h"
#include "search/BookListWindow.h"
#include "search/SearchDialog.h"

#include <QLineEdit>

using namespace testing_support;
using search::TSearchDialog;

namespace {

// Compared with the whole text of the notice, so the blanks and line breaks in these two strings
// count: a change to the wording or padding in the dialog has to be made here too.
const QString missingInput = "    Bitte einen Begriff zum suchen eingeben.   \n"
                             "     Benutzen sie zur Info den Hilfebutton.    \n";
const QString noHits = "    Für diesen Suchbegriff, \n sind keine Kulmete vorhanden. ";

// The tests drive the dialog through its controls and judge a search by the shared state and the
// rows of the list window. There column(0) gives record numbers counted from 1, and column(3) the
// recipe names.
class SearchDialogTest : public SearchTest {
protected:
    // Returns the global dialog, which may be opened more than once in a test. A pointer from an
    // earlier call is still used after a later one, so the tests rely on opening to reuse the same
    // object.
    TSearchDialog* open() {
        search::openSearchDialog();
        return ::SearchDialog;
    }
    // One list record is written for each name, with the section left empty; the order of the
    // names is the order ListBox1 is expected to show.
    void writeCategories(const QList<QByteArray>& names) {
        QByteArray bytes;
        for (const QByteArray& name : names)
            bytes += listRecordBytes("", name);
        folder.write("kategorien.kat", bytes);
    }
    // The pointer is tested first, so a list window that does not exist yet counts as not shown.
    static bool listShown() { return ::BookListWindow && ::BookListWindow->isVisible(); }
};

TEST_F(SearchDialogTest, EscapeInTheSearchTermLeavesTheDialogAsBeendenDoes) {
    writeBook({{.name = "Suppe"}});
    TSearchDialog* dialog = open();
    ASSERT_TRUE(dialog->Showing());
    // Qt gives the keyboard focus only to a control in the active window, so the dialog has to
    // come to the front before SetFocus and the key.
    bringToFront(dialog);
    dialog->Edit2->SetFocus();
    pressInFocus(dialog, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(dialog->Showing());
    EXPECT_FALSE(listShown());
}

TEST_F(SearchDialogTest, OpeningFillsTheListsAndOffersEveryYearOfTheBooksDates) {
    writeCategories({"Mittag", "Abend"});
    // The range is expected to start at 2019. The recipe dated 99.99.2010 names an earlier year
    // but is no real date; if it counted, 2001 would be raised to 2010 below and not to 2019.
    writeBook({{.name = "Suppe", .date = "03.04.2019"},
               {.name = "Kuchen"},
               {.name = "Brot", .date = "99.99.2010"},
               {.name = "Suppe", .date = "01.01.2024"}});
    TSearchDialog* d = open();
    EXPECT_EQ(d->Caption(), "Kulmete im aktuellen Kulmetbuch suchen");
    EXPECT_EQ(d->ListBox1->Items().list(), (QStringList{"Mittag", "Abend"}));
    // "Suppe" is in the book twice but listed once, at the place of its first record.
    EXPECT_EQ(d->ListBox4->Items().list(), (QStringList{"Suppe", "Kuchen", "Brot"}));
    EXPECT_TRUE(d->ListBox1->Visible());
    EXPECT_FALSE(d->ListBox4->Visible());
    EXPECT_EQ(d->Label1->Caption(), "Kategorie suchen");
    // this year (15.12.2026), within the years from the book's earliest date
    EXPECT_EQ(d->RxSpinEdit1->Text(), "2026");
    // The year can be edited only under its own criterion, RadioButton8, which is therefore
    // checked before years are entered.
    EXPECT_FALSE(d->RxSpinEdit1->Enabled());
    d->RadioButton8->SetChecked(true);
    // A year outside the range moves to the nearer end: with 2019 to 2026, 2030 becomes 2026 and
    // 2001 becomes 2019, while 2021 stays as entered.
    d->RxSpinEdit1->SetText("2030");
    EXPECT_EQ(d->RxSpinEdit1->Text(), "2026");
    d->RxSpinEdit1->SetText("2001");
    EXPECT_EQ(d->RxSpinEdit1->Text(), "2019");
    d->RxSpinEdit1->SetText("2021");
    EXPECT_EQ(d->RxSpinEdit1->Text(), "2021");
}

TEST_F(SearchDialogTest, ABookWithoutDatedRecipesOffersThisYear) {
    // Neither an empty date nor a text that is no date gives the range a start, so both its ends
    // are 2026 and even 2025 is moved there.
    writeBook({{.name = "Suppe"}, {.name = "Brot", .date = "kein Datum"}});
    TSearchDialog* d = open();
    EXPECT_EQ(d->RxSpinEdit1->Text(), "2026");
    d->RadioButton8->SetChecked(true);
    d->RxSpinEdit1->SetText("2025");
    EXPECT_EQ(d->RxSpinEdit1->Text(), "2026");
}

TEST_F(SearchDialogTest, TheYearOpensOnThisYearAlsoBeforeALaterDatedRecipe) {
    // The latest date extends the range past this year, here to 2030, but does not change the year
    // first shown, which stays 2026.
    writeBook({{.name = "Suppe", .date = "03.04.2030"}, {.name = "Brot", .date = "01.01.2022"}});
    TSearchDialog* d = open();
    EXPECT_EQ(d->RxSpinEdit1->Text(), "2026");
    d->RadioButton8->SetChecked(true);
    d->RxSpinEdit1->SetText("2030");
    EXPECT_EQ(d->RxSpinEdit1->Text(), "2030");
}

TEST_F(SearchDialogTest, MissingInputOrAnUnknownOperatorKeepsTheDialogOpen) {
    writeBook({{.name = "Suppe", .date = "01.01.2024"}});
    // Each case brings the dialog into one refused state and names the notice expected. The first
    // picks no criterion, as the dialog opens on one that searches the term in Edit1.
    const struct {
        const char* what;
        std::function<void(TSearchDialog*)> enter;
        QString notice;
    } cases[] = {
        {"a term of one blank", [](TSearchDialog* d) { d->Edit1->SetText(" "); }, missingInput},
        {"an empty time",
         [](TSearchDialog* d) {
             d->RadioButton4->SetChecked(true);
             d->Edit3->SetText("");
         },
         missingInput},
        {"the empty date mask", [](TSearchDialog* d) { d->RadioButton6->SetChecked(true); },
         missingInput},
        {"an unknown operator",
         [](TSearchDialog* d) {
             d->RadioButton4->SetChecked(true);
             // A valid time is entered so that the check for missing input passes and only the
             // operator is left to refuse.
             d->Edit3->SetText("20");
             d->ComboBox2->SetText(" =>");
         },
         "    Bitte als Vergleich >=, <= oder = wählen.    "},
    };
    for (const auto& c : cases) {
        // Notices of the case before are dropped, so that the comparison below sees exactly one
        // text, that of this case.
        platform::dialog_test::clear();
        // 99 is a marker set before the search: finding it unchanged afterwards shows that a
        // refused search has not stored its mode.
        s().was = 99;
        TSearchDialog* d = open();
        c.enter(d);
        d->Button1->Click();
        EXPECT_EQ(dialogTexts(), QStringList{c.notice}) << c.what;
        EXPECT_TRUE(d->isVisible()) << c.what;
        EXPECT_FALSE(listShown()) << c.what;
        EXPECT_EQ(s().was, 99) << c.what;
    }
}

TEST_F(SearchDialogTest, TheCostFieldTakesDigitsAndAPointAndSearchesTheAmount) {
    writeBook({{.name = "Brot", .cost = 3.5}, {.name = "Suppe", .cost = 3.6}});
    TSearchDialog* d = open();
    d->RadioButton5->SetChecked(true);
    // Keys go in one at a time, since the filter works on typing: the comma turns into a point and
    // the letter is dropped, so "3,5a" leaves "3.5". Upper case gives the key code, as Qt numbers
    // its letter keys by their capitals.
    for (const QChar key : QString("3,5a"))
        sendKey(d->Edit2->edit(), key.toUpper().unicode(), QString(key));
    EXPECT_EQ(d->Edit2->Text(), "3.5");
    // The operator is set with its leading blanks, and is still taken as "equal": 3.5 finds
    // "Brot", and 3.6 is no hit.
    d->ComboBox3->SetText("  =");
    d->Button1->Click();
    EXPECT_DOUBLE_EQ(s().objekt_zahl, 3.5);
    EXPECT_EQ(s().was, search::mode::CostEqual);
    ASSERT_TRUE(listShown());
    EXPECT_EQ(column(3), QStringList{"Brot"});
}

TEST_F(SearchDialogTest, TabStopsAtTheCheckedButtonsAndTheArrowsWalkTheCriteria) {
    writeBook({{.name = "Suppe"}});
    TSearchDialog* d = open();
    d->activateWindow();
    // Activation arrives as an event; until it is processed, focusWidget() need not return a
    // control of this dialog.
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->RadioButton9->Focused());
    // The focused control is looked up anew at each press, because the key before may have moved
    // the focus.
    const auto press = [](int key) { sendKey(QApplication::focusWidget(), key); };

    press(Qt::Key_Down); // the scope
    EXPECT_TRUE(d->RadioButton10->Checked());
    EXPECT_EQ(d->Caption(), "Kulmete in allen Kulmetbüchern suchen");
    sendKey(QApplication::focusWidget(), Qt::Key_Tab, "\t"); // to the checked criterion
    EXPECT_TRUE(d->RadioButton1->Focused());

    // Down goes through the criteria in their order and round, each checked
    // and its controls switched, the focus staying with the criteria.
    const std::vector<platform::TRadioButton*> following{
        d->RadioButton2, d->RadioButton7, d->RadioButton3, d->RadioButton4,
        d->RadioButton5, d->RadioButton6, d->RadioButton8, d->RadioButton1};
    // The list begins after RadioButton1 and ends with it, so eight presses go once round the
    // eight criteria. Their order on the dialog is not that of their numbers: 7 comes between 2
    // and 3.
    for (platform::TRadioButton* criterion : following) {
        press(Qt::Key_Down);
        EXPECT_TRUE(criterion->Checked()) << criterion->Caption().toStdString();
        EXPECT_TRUE(criterion->Focused()) << criterion->Caption().toStdString();
    }
    press(Qt::Key_Up); // round from the first to the last criterion
    EXPECT_TRUE(d->RadioButton8->Checked());
    EXPECT_TRUE(d->RxSpinEdit1->Enabled());
    EXPECT_FALSE(d->Edit1->Enabled());
    // Two more steps up lead from RadioButton8 over 6 to 5.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_TRUE(d->RadioButton5->Focused());
    EXPECT_TRUE(d->Edit2->Enabled());
    // The cost field is enabled but must not take the focus here, or the next arrow key would go
    // to the field and the walk through the criteria would end.
    EXPECT_FALSE(d->Edit2->Focused());

    // A click still leaves the focus in the criterion's input.
    d->RadioButton2->SetChecked(true);
    EXPECT_EQ(d->Label1->Caption(), "Rubrik suchen");
    EXPECT_TRUE(d->Edit1->Focused());
    // Shift+Tab from the term goes back to its criterion, past the
    // preparation time that is not searched.
    sendKey(QApplication::focusWidget(), Qt::Key_Backtab, "\t", Qt::ShiftModifier);
    EXPECT_TRUE(d->RadioButton2->Focused());
    // The criteria are a single stop, so one more step back leaves them for the checked button of
    // the scope, RadioButton10, which was chosen at the start.
    sendKey(QApplication::focusWidget(), Qt::Key_Backtab, "\t", Qt::ShiftModifier);
    EXPECT_TRUE(d->RadioButton10->Focused());
    // Under its own criterion the preparation time is a stop after it and
    // its operator.
    d->RadioButton4->SetChecked(true);
    EXPECT_TRUE(d->Edit3->Focused());
    sendKey(QApplication::focusWidget(), Qt::Key_Backtab, "\t", Qt::ShiftModifier);
    EXPECT_TRUE(d->ComboBox2->Focused());
    sendKey(QApplication::focusWidget(), Qt::Key_Backtab, "\t", Qt::ShiftModifier);
    EXPECT_TRUE(d->RadioButton4->Focused());
}

TEST_F(SearchDialogTest, TheArrowsWalkAPickListAndTheTermFollows) {
    writeCategories({"Mittag", "Abend", "Nacht"});
    TSearchDialog* d = open();
    d->activateWindow();
    QCoreApplication::processEvents();
    d->ListBox1->SetFocus();
    // The first Down lands on the first row, not the second. Each step has to copy the row into
    // the term and leave the focus in the list, or the next Down would go elsewhere.
    for (const QString expected : {"Mittag", "Abend", "Nacht"}) {
        sendKey(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(d->Edit1->Text(), expected);
        EXPECT_TRUE(d->ListBox1->Focused()) << expected.toStdString();
    }
}

TEST_F(SearchDialogTest, ReturnInTheTermSearchesAsSearchDoes) {
    writeBook({{.name = "Suppe"}, {.name = "Brot"}, {.name = "Suppe"}});
    TSearchDialog* d = open();
    d->activateWindow();
    QCoreApplication::processEvents();
    // Choosing the criterion puts the focus in Edit1, which the assertion below secures, as Return
    // is sent to whatever has the focus.
    d->RadioButton7->SetChecked(true);
    d->Edit1->SetText(" ");
    ASSERT_TRUE(d->Edit1->Focused());
    sendKey(QApplication::focusWidget(), Qt::Key_Return, "\r");
    EXPECT_EQ(dialogTexts(), QStringList{missingInput}); // refused as the button refuses it
    EXPECT_TRUE(d->isVisible());

    // The refusal has left the dialog open and the focus in the term, so the search goes on from
    // there without opening it again.
    d->Edit1->SetText("Suppe");
    sendKey(QApplication::focusWidget(), Qt::Key_Return, "\r");
    EXPECT_FALSE(d->isVisible());
    ASSERT_TRUE(listShown());
    // "Brot" is record 2 and no hit; the numbers are those of the records in the book, not of the
    // rows in the list.
    EXPECT_EQ(column(0), (QStringList{"1", "3"}));
}

TEST_F(SearchDialogTest, TheCurrencyShowsAnAmpersandAsItIs) {
    s().option.waehrung = "R&D";
    TSearchDialog* d = open();
    // An ampersand in a caption can mark a shortcut letter instead of being drawn, so the text is
    // compared as shown and not as stored.
    EXPECT_EQ(shownCaption(d->Label2->Caption()), "R&D");
}

// Search pressed by key while a short date is still in its field: the search
// takes the whole date the field would complete on leaving.
TEST_F(SearchDialogTest, AShortDateStillInItsFieldIsSearchedWhole) {
    writeBook({{.name = "Brot", .date = "03.04.2026"}, {.name = "Suppe", .date = "04.04.2026"}});
    TSearchDialog* d = open();
    d->RadioButton6->SetChecked(true);
    d->ComboBox1->SetText("  =");
    // Typing starts at the front of the date mask. The six keys "3.4.26" are a day and month of
    // one digit and a year of two, which the search has to complete to 03.04.2026.
    d->DateEdit1->edit()->setCursorPosition(0);
    for (const QChar key : QString("3.4.26"))
        sendKey(d->DateEdit1->edit(), key.unicode(), QString(key));
    d->Button1->Click();
    EXPECT_EQ(d->DateEdit1->Text(), "03.04.2026");
    ASSERT_TRUE(listShown());
    EXPECT_EQ(column(3), QStringList{"Brot"});
}

TEST_F(SearchDialogTest, ATextSearchListsItsHitsWithTheirRecordNumbers) {
    writeCategories({"Mittag"});
    writeBook({{.name = "Suppe", .category = "Mittag", .ingredients = "Wasser"},
               {.name = "Brot", .category = "Abend"},
               {.name = "Eintopf", .category = "Mittagessen"}});
    TSearchDialog* d = open();
    d->ListBox1->SetItemIndex(0);
    // The click is given on its own after the row is set, because it is what takes the row over
    // into the term.
    d->ListBox1->Click();
    EXPECT_EQ(d->Edit1->Text(), "Mittag");
    d->Button1->Click();
    EXPECT_FALSE(d->isVisible());
    ASSERT_TRUE(listShown());
    // The term is found as part of a category too: "Mittag" also hits "Mittagessen" in record 3,
    // while "Abend" in record 2 is passed over.
    EXPECT_EQ(column(0), (QStringList{"1", "3"}));
    EXPECT_EQ(column(3), (QStringList{"Suppe", "Eintopf"}));
    EXPECT_FALSE(::BookListWindow->Button1->Enabled());
    // The first hit is shown as soon as the list opens, here with the ingredients of "Suppe".
    EXPECT_EQ(::BookListWindow->Memo1->Text(), "Wasser");
    EXPECT_EQ(s().satznum, 0);
}

TEST_F(SearchDialogTest, AnIngredientSearchFindsTextOnAnyLine) {
    writeBook({{.name = "Suppe", .ingredients = "1 l Wasser\r\n2 Karotten"},
               {.name = "Brot", .ingredients = "500 g Mehl"}});
    TSearchDialog* d = open();
    d->RadioButton3->SetChecked(true);
    // The term is in lower case and the word stands on the second line with a capital, so the
    // search must ignore case and go on past the line break.
    d->Edit1->SetText("karotten");
    d->Button1->Click();
    ASSERT_TRUE(listShown());
    EXPECT_EQ(column(3), QStringList{"Suppe"});
}

TEST_F(SearchDialogTest, AYearSearchGoesOnPastUndatedAndDamagedRecipes) {
    // Record 3 contains "2024" but its day cannot be read, so it is no hit; record 5 is of another
    // year. Records 2 and 3 must not end the walk, or record 4 would be lost.
    writeBook({{.name = "Eins", .date = "03.04.2024"},
               {.name = "Ohne Datum"},
               {.name = "Kaputt", .date = "3x.04.2024"},
               {.name = "Vier", .date = "28.12.2024"},
               {.name = "Fünf", .date = "28.12.2023"}});
    TSearchDialog* d = open();
    d->RadioButton8->SetChecked(true);
    d->RxSpinEdit1->SetText("2024");
    d->Button1->Click();
    EXPECT_EQ(s().was, search::mode::Year);
    ASSERT_TRUE(listShown());
    EXPECT_EQ(column(0), (QStringList{"1", "4"}));
}

TEST_F(SearchDialogTest, ASearchWithoutHitsTellsSoAndRefreshesTheMainWindow) {
    writeBook({{.name = "Suppe"}});
    TSearchDialog* d = open();
    d->RadioButton7->SetChecked(true);
    d->Edit1->SetText("Kuchen");
    // Set to zero only after opening, so that just the refreshes caused by the search are counted.
    mainView.refreshes = 0;
    d->Button1->Click();
    EXPECT_EQ(dialogTexts(), QStringList{noHits});
    EXPECT_FALSE(listShown());
    EXPECT_GE(mainView.refreshes, 1);
    EXPECT_EQ(s().auswahl, 0);
}

TEST_F(SearchDialogTest, ATimeThatIsNoNumberEndsTheSearchWithTheConversionError) {
    writeBook({{.name = "Suppe"}});
    TSearchDialog* d = open();
    d->RadioButton4->SetChecked(true);
    // "lang" is not empty, so it passes the check for missing input and fails only when the search
    // turns it into a number. By then the dialog has closed, unlike with the refused inputs, which
    // keep it open.
    d->Edit3->SetText("lang");
    d->Button1->Click();
    ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
    EXPECT_EQ(platform::dialog_test::shown()[0].kind, platform::ShownDialog::Kind::ErrorBox);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(listShown());
}

TEST_F(SearchDialogTest, ChoosingTheIngredientsTwiceListsEveryLineTwice) {
    writeBook({{.name = "Suppe", .ingredients = "1 l Wasser\r\n\r\nSalz"},
               {.name = "Brot", .ingredients = "Salz"}});
    TSearchDialog* d = open();
    d->RadioButton3->SetChecked(true);
    // The lines are taken as they stand in the book: the empty line stays, and "Salz" appears once
    // for each recipe, whereas the names in ListBox4 are listed without duplicates.
    const QStringList once{"1 l Wasser", "", "Salz", "Salz"};
    EXPECT_EQ(d->ListBox3->Items().list(), once);
    EXPECT_TRUE(d->ListBox3->Visible());
    d->RadioButton1->SetChecked(true);
    d->RadioButton3->SetChecked(true);
    EXPECT_EQ(d->ListBox3->Items().list(), once + once);
    // Opening again empties the list, so lines gathered earlier do not carry over.
    open();
    EXPECT_EQ(d->ListBox3->Count(), 0);
}

} // namespace

// The list of hits made on the walk's threads is the one made on one: the
// rows, their order and the recipe shown first; so is the ingredients' pick
// list.
TEST_F(SearchDialogTest, HitsListedFromAWalkOnThreadsAreTheOnesListedFromOne) {
    std::vector<Recipe> recipes;
    // The remainders spread the hits unevenly. Numbers divisible by 3 are dated 2023, which leaves
    // 26 of the 40 for the year 2024; numbers divisible by 4 have "Zimt", which makes 10. Number
    // 4, for example, is a hit in both searches.
    for (int i = 0; i < 40; ++i)
        recipes.push_back({.name = QString("Gericht %1").arg(i),
                           .cost = i % 5 * 1.25,
                           .date = i % 3 ? "03.04.2024" : "28.12.2023",
                           .ingredients = QString(i % 4 ? "Salz %1" : "Zimt %1").arg(i)});
    writeBook(recipes);
    // Puts the whole list, column by column, and the ingredients shown beside it into one list of
    // strings, so that a single comparison covers the rows, their order and the recipe shown
    // first.
    const auto listed = [&](auto search) {
        search(open());
        QStringList shown;
        for (int col = 0; col < ::BookListWindow->FilterGrid1->ColCount(); ++col)
            shown << column(col);
        shown << ::BookListWindow->Memo1->Text();
        return shown;
    };
    const auto year = [](TSearchDialog* d) { // decided on the record, not its bytes
        d->RadioButton8->SetChecked(true);
        d->RxSpinEdit1->SetText("2024");
        d->Button1->Click();
    };
    const auto ingredient = [](TSearchDialog* d) {
        d->RadioButton3->SetChecked(true);
        d->Edit1->SetText("zimt");
        d->Button1->Click();
    };
    // RadioButton1 is chosen first so that choosing RadioButton3 is a change, whichever criterion
    // was checked before; the lines are listed when it is chosen.
    const auto pickList = [&] {
        TSearchDialog* d = open();
        d->RadioButton1->SetChecked(true);
        d->RadioButton3->SetChecked(true);
        return d->ListBox3->Items().list();
    };
    // The results on one thread are taken first, as the measure for the others. The object must
    // live to the end of the test, as its destructor puts the usual walk settings back.
    WalkThreads walks(WalkThreads::OneThread);
    const QStringList yearOnOne = listed(year), ingredientOnOne = listed(ingredient),
                      linesOnOne = pickList();
    // With rounds of 7 the 40 records make five full rounds and one of 5, so the order has to hold
    // from round to round and in a short last one.
    walks.set(7);
    EXPECT_EQ(listed(year), yearOnOne);
    EXPECT_EQ(listed(ingredient), ingredientOnOne);
    EXPECT_EQ(pickList(), linesOnOne);
    // Equal results could also both be empty or wrong, so known hits are checked as well: number 1
    // is dated 2024, and number 4 has "Zimt".
    EXPECT_EQ(yearOnOne.count("Gericht 1"), 1);
    EXPECT_EQ(ingredientOnOne.count("Gericht 4"), 1);
    // Ends the test if the count differs, before the fixed positions 0 and 39 are read. 39 leaves
    // a remainder of 3 when divided by 4, hence "Salz 39".
    ASSERT_EQ(linesOnOne.size(), 40);
    EXPECT_EQ(linesOnOne[0], "Zimt 0");
    EXPECT_EQ(linesOnOne[39], "Salz 39");
}
