// The recipe edit window over a small book: showing a record and the
// navigator, the section, name and category lists, the record a save writes
// (byte for byte), deleting through a rewrite that never leaves half a book,
// the picture buttons, the shopping list, printing and mailing.

#include "GuiTest.h"
#include "KeyboardUser.h"
#include "RecipeFixture.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/RxControls.h"
#include "printing/PrintPreviewWindow.h"
#include "printing/RecipePictureWindow.h"
#include "search/RecipeEditWindow.h"
#include "store/ListFiles.h"
#include "store/SettingsFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

using namespace testing_support;
using platform::MailResult;
using platform::ShownDialog;
using platform::dialog_test::answerNext;
using search::TRecipeEditWindow;

namespace {

// Records lie back to back with no header, so record n starts at (n - 1) * RecordSize and the
// record count is the file size divided by it. The offsets used in the tests below are counted
// from the start of such a record.
constexpr int RecordSize = store::dateien::Size;
// Compared as a whole with the dialog text, so the line breaks and the blanks at both ends count.
const QString blankSectionNotice = "\n Bitte geben Sie eine Rubrik ein.  \n";
const QString deleteQuestion = "Wollen Sie dieses Kulmet wirklich löschen ??";

// Takes the window's calls to the main window. Two of them are counted: bookLists goes up when the
// window hands back to the book list, as after a delete, and refreshes when the recipes are to be
// shown again, as after mailing. The other calls do nothing.
struct MainView : store::MainWindowView {
    int bookLists = 0;
    int refreshes = 0;
    void setColor(int32_t) override {}
    void setCaption(const QString&) override {}
    void setStatusText(int, const QString&) override {}
    void showDataPanel(bool, const QString&) override {}
    void Kulmete_anzeigen() override { ++refreshes; }
    void fitColumns() override {}
    void hideDataPanel(bool) override {}
    void openBookList() override { ++bookLists; }
};

// A record whose shown fields hold distinct values, so that two swapped fields are noticed. The
// blank at the end of "Mittel " belongs to the value: the combo box and the mail text are both
// expected to keep it.
Recipe gulasch() {
    Recipe r = recipe("Fleisch", "Gulasch", "Hauptgang");
    r.cost = 12.5;
    r.entered = "01.03.2025";
    r.quantity = "4";
    r.minutes = "20";
    r.cookingMinutes = "90";
    r.unit = "Anz. Personen";
    r.difficulty = "Mittel ";
    r.calories = "650";
    r.picture = "gulasch.jpg";
    r.utensils = "Schmortopf";
    r.ingredients = "500 g Rind\r\n2 Zwiebeln";
    r.preparation = "Anbraten, schmoren.";
    return r;
}

// A test writes a book with writeBook, shows a record with open, works the controls and then reads
// the file back with record, field and buffer. Expectations on the book therefore check the bytes
// on disk and not what the window believes it saved.
class EditWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        platform::file_dialog_test::reset();
        s().kulmetbuch = "Alltag";
        // The view is a member of the fixture and the window is deleted in TearDown, so this
        // pointer stays valid for as long as the window can call it.
        s().windows.MainWindow = &view;
        folder.write("kategorien.kat",
                     listRecordBytes("", "Hauptgang") + listRecordBytes("", "Dessert"));
        // The sections are written out of alphabetical order. The first test expects Fleisch,
        // Kuchen, Suppen in the list box, which only holds if the list is sorted on the way there.
        folder.write("Rubriken.rub", listRecordBytes("Suppen") + listRecordBytes("Fleisch") +
                                         listRecordBytes("Kuchen"));
        QDir().mkpath(folder.file("Bilder"));
        QDir().mkpath(folder.file("Fotos"));
        folder.write("Bilder/gulasch.jpg", jpegBytes(Qt::darkRed));
        window = new TRecipeEditWindow();
        ::RecipeEditWindow = window;
    }
    // The windows are deleted through their global pointers. Tests that did not open the enlarged
    // picture leave that pointer null, and deleting null does nothing. A test that opens the print
    // preview has to delete it itself.
    void TearDown() override {
        delete ::RecipeEditWindow;
        delete ::RecipePictureWindow;
        platform::file_dialog_test::reset();
        GuiTest::TearDown();
    }

    // Replaces the whole book, which lets a test loop over several books. The record count in the
    // settings is not touched, so open has to follow for the window to learn the new size.
    void writeBook(const std::vector<Recipe>& recipes) {
        QByteArray bytes;
        for (const Recipe& r : recipes)
            bytes += r.bytes();
        folder.write("Alltag.kul", bytes);
    }
    // The window opened on a record, as the list windows open it.
    TRecipeEditWindow* open(int number) {
        // Record numbers count from 1. The number and the count must be set before
        // aendern_ausgeben fills the controls from them.
        s().satznum = number;
        // The count comes from the file on disk, so the book has to be written first. A file of
        // three records gives 3.
        s().daten = int(folder.size("Alltag.kul") / RecordSize);
        s().formular = 13;
        // Both list files are read again on each opening, before the window fills its section and
        // category lists.
        store::Kategorien_lesen();
        store::Rubriken_lesen();
        window->aendern_ausgeben();
        // Under test this call returns with the window still showing, which is why the tests can
        // go on to click its buttons.
        window->ShowModal();
        return window;
    }
    QByteArray book() const { return folder.read("Alltag.kul"); }
    // Takes the number counted from 1: record(2) starts at byte RecordSize. A number past the end
    // gives an empty array, which field must not be handed, as it reads the byte at its offset.
    QByteArray record(int number) const {
        return book().mid((number - 1) * RecordSize, RecordSize);
    }
    // Reads a text stored as a length byte followed by its characters. For "Gulasch" at offset
    // 123, byte 123 holds 7 and the text is bytes 124 to 130; whatever follows up to the next
    // field is ignored. Without the cast a length above 127 could turn negative where char is
    // signed.
    static QByteArray field(const QByteArray& record, int offset) {
        return record.mid(offset + 1, static_cast<unsigned char>(record[offset]));
    }
    // Reads a text that ends at its first zero byte, the form of the three long memo texts. The
    // bytes after the zero are left out, so remains of a longer earlier text do not show up here.
    static QByteArray buffer(const QByteArray& record, int offset) {
        const QByteArray rest = record.mid(offset);
        return rest.left(rest.indexOf('\0'));
    }
    QStringList pictures() const {
        // Hidden files are listed too, so that a leftover working copy with a leading dot would
        // make a comparison fail.
        QStringList names = QDir(folder.file("Bilder")).entryList(QDir::Files | QDir::Hidden);
        // The sort is case-sensitive and puts capitals first, hence "Linsen.jpg" before
        // "gulasch.jpg" in the expectations.
        names.sort();
        return names;
    }
    // A photo outside the program folder, with bytes after the picture's end
    // that a new encoding would lose.
    QString photo(const QString& name, QColor colour = Qt::darkYellow) {
        // The length 12 has to be given because the literal starts with a zero byte: one zero and
        // the eleven characters of "Kulmet-Foto". Without it the array would end at that zero and
        // nothing would be appended.
        folder.write("Fotos/" + name, jpegBytes(colour) + QByteArray("\0Kulmet-Foto", 12));
        return folder.file("Fotos/" + name);
    }
    // The answer is queued before the click, because the file dialog is asked for while the click
    // is being handled. The path need not exist; one test passes a missing file on purpose.
    void addPicture(const QString& path) {
        platform::file_dialog_test::answerNext(path);
        window->Button5->Click();
    }
    // Gives the captions of the enabled buttons in the order first, back, forward, last. On the
    // middle one of three records that is "<<", "<", ">", ">>".
    QStringList navigatorEnabled() const {
        QStringList enabled;
        for (platform::TButton* b :
             {window->Button11, window->Button12, window->Button13, window->Button14})
            if (b->Enabled())
                enabled << b->Caption();
        return enabled;
    }

    MainView view;
    TRecipeEditWindow* window = nullptr;
};

// ---------------------------------------------------------------- showing

TEST_F(EditWindowTest, ShowsEveryFieldOfTheRecordAndItsSection) {
    Recipe rouladen = recipe("Fleisch", "Rouladen", "Hauptgang");
    // Rouladen is in the book twice. The name list is expected to show it once, while the total in
    // Label21 still counts all four records.
    writeBook({recipe("Suppen", "Erbsensuppe"), gulasch(), rouladen, rouladen});
    TRecipeEditWindow* w = open(2);

    EXPECT_TRUE(w->Showing());
    EXPECT_EQ(w->Caption(), "Kulmet bearbeiten");
    EXPECT_EQ(w->ComboBox2->Text(), "Hauptgang");
    EXPECT_EQ(w->Edit1->Text(), "Fleisch");
    EXPECT_EQ(w->Edit2->Text(), "Gulasch");
    EXPECT_EQ(w->ComboBox3->Text(), "Anz. Personen");
    EXPECT_EQ(w->RxSpinEdit1->Text(), "4");
    EXPECT_EQ(w->RxSpinEdit2->Text(), "20");
    EXPECT_EQ(w->RxSpinEdit3->Text(), "90");
    EXPECT_EQ(w->ComboBox1->Text(), "Mittel ");
    // The stored 12.5 is shown with a decimal comma and without a trailing zero.
    EXPECT_EQ(w->CurrencyEdit1->Text(), "12,5");
    EXPECT_EQ(w->Edit4->Text(), "650");
    EXPECT_EQ(w->DateEdit1->Text(), "01.03.2025");
    EXPECT_EQ(w->Memo1->Text(), "500 g Rind\r\n2 Zwiebeln");
    EXPECT_EQ(w->Memo2->Text(), "Anbraten, schmoren.");
    EXPECT_EQ(w->Memo3->Text(), "Schmortopf");

    EXPECT_EQ(w->ListBox1->Items().list(), (QStringList{"Fleisch", "Kuchen", "Suppen"}));
    EXPECT_EQ(w->ListBox2->Items().list(), (QStringList{"Gulasch", "Rouladen"}));
    EXPECT_EQ(w->ListBox2->ItemIndex(), 0);
    EXPECT_EQ(w->GroupBox2->Caption(), " Kulmete in Rubrik >Fleisch<");
    EXPECT_EQ(w->Label20->Caption(), "2");
    EXPECT_EQ(w->Label21->Caption(), "4");
    EXPECT_EQ(s().kategorie, "Hauptgang");
    EXPECT_EQ(s().rubrik, "Fleisch");
    EXPECT_EQ(s().dat_name, "Gulasch");

    EXPECT_FALSE(w->Image1->Empty());
    EXPECT_EQ(w->GroupBox6->Caption(), "gulasch.jpg");
    // Adding a picture is possible only while none is shown, and enlarging only while one is. The
    // picture tests below check both buttons together for this reason.
    EXPECT_FALSE(w->Button5->Enabled());
    EXPECT_TRUE(w->SpeedButton1->Enabled());
    // The section editor takes this window's category.
    EXPECT_EQ(s().windows.RecipeEditWindow_ComboBox2_Text.get(), "Hauptgang");
    EXPECT_TRUE(dialogTexts().isEmpty());
}

// The window is only constructed here and not opened, so its place and the button row must be set
// by then. With a width of 1280 the middle is 640, which puts the five buttons at 438, 518, 598,
// 677 and 757.
TEST_F(EditWindowTest, FillsTheScreensWorkAreaWithTheButtonsAboutItsMiddle) {
    EXPECT_EQ(window->Left(), 0);
    EXPECT_EQ(window->Top(), 0);
    EXPECT_EQ(window->Width(), 1280);
    EXPECT_EQ(window->Height(), 984);
    EXPECT_EQ(window->Button1->Left(), 640 - 202);
    EXPECT_EQ(window->Button2->Left(), 640 - 122);
    EXPECT_EQ(window->Button3->Left(), 640 - 42);
    EXPECT_EQ(window->BitBtn1->Left(), 640 + 37);
    EXPECT_EQ(window->Button8->Left(), 640 + 117);
}

TEST_F(EditWindowTest, ARecipeWithoutItsPictureFileShowsAnEmptyPictureArea) {
    Recipe lost = gulasch();
    lost.picture = "verloren.jpg";
    writeBook({gulasch(), lost});
    TRecipeEditWindow* w = open(1);
    // Makes sure a picture was really loaded for the first record. Otherwise the check after the
    // move would also pass if pictures were not loaded at all.
    ASSERT_FALSE(w->Image1->Empty());
    w->Button13->Click();
    EXPECT_TRUE(w->Image1->Empty());
    EXPECT_TRUE(w->Button5->Enabled());
    EXPECT_FALSE(w->SpeedButton1->Enabled());
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(EditWindowTest, NavigatorStatesFollowTheRecordNumber) {
    const struct {
        int records, shown;
        QStringList enabled;
    } cases[] = {
        {1, 1, {}},
        {3, 1, {">", ">>"}},
        {3, 2, {"<<", "<", ">", ">>"}},
        {3, 3, {"<<", "<"}},
    };
    // The same window is opened again over a new book in each round, so the button states of the
    // round before must not linger.
    for (const auto& c : cases) {
        std::vector<Recipe> recipes;
        for (int i = 1; i <= c.records; ++i)
            recipes.push_back(recipe("Suppen", "Suppe " + QByteArray::number(i)));
        writeBook(recipes);
        TRecipeEditWindow* w = open(c.shown);
        EXPECT_EQ(navigatorEnabled(), c.enabled) << c.records << "/" << c.shown;
        EXPECT_EQ(w->Label20->Caption(), QString::number(c.shown));
        EXPECT_EQ(w->Label21->Caption(), QString::number(c.records));
    }
}

TEST_F(EditWindowTest, NavigatorMovesWithoutSaving) {
    writeBook({recipe("Suppen", "Erste"), recipe("Suppen", "Zweite"), recipe("Suppen", "Dritte")});
    const QByteArray before = book();
    TRecipeEditWindow* w = open(2);
    // Typed but not saved. The first move has to drop this text, and the book must not contain it
    // at the end.
    w->Edit2->SetText("geändert");
    // From record 2 the numbers run 3, 3, 1, 1, 3, 2. The second and fourth clicks press a button
    // that is already at its end of the book and must leave the record where it is.
    const struct {
        platform::TButton* button;
        int number;
        const char* name;
    } steps[] = {{w->Button13, 3, "Dritte"}, {w->Button13, 3, "Dritte"},
                 {w->Button11, 1, "Erste"},  {w->Button12, 1, "Erste"},
                 {w->Button14, 3, "Dritte"}, {w->Button12, 2, "Zweite"}};
    for (const auto& step : steps) {
        step.button->Click();
        EXPECT_EQ(s().satznum, step.number) << step.button->Caption().toStdString();
        EXPECT_EQ(w->Edit2->Text(), step.name);
    }
    EXPECT_EQ(book(), before);
}

// ---------------------------------------------------------------- keys

TEST_F(EditWindowTest, TabGoesColumnByColumnFromTheCategoryToTheBottomRow) {
    writeBook({recipe("Suppen", "Erste"), recipe("Suppen", "Zweite"), recipe("Suppen", "Dritte")});
    TRecipeEditWindow* w = open(2); // every navigator button can move
    // Keyboard focus is given only to an active window, and the activation arrives as an event.
    // Both lines must come before the first question about focus.
    w->activateWindow();
    QCoreApplication::processEvents();
    const std::vector<platform::TControl*> order{
        w->ComboBox2,     w->Edit1,       w->ListBox1,    w->ListBox2,  w->Edit2,
        w->Memo3,         w->Memo1,       w->Memo2,       w->Button11,  w->Button12,
        w->Button13,      w->Button14,    w->ComboBox1,   w->ComboBox3, w->RxSpinEdit1,
        w->CurrencyEdit1, w->RxSpinEdit2, w->RxSpinEdit3, w->Edit4,     w->DateEdit1,
        w->RxCalcEdit1,   w->Button9,     w->Button5,     w->Button6,   w->Button1,
        w->Button2,       w->Button3,     w->BitBtn1,     w->Button8};
    EXPECT_TRUE(w->ComboBox2->Focused());
    EXPECT_EQ(tabRound(order), roundFromFirst(order.size()));
}

TEST_F(EditWindowTest, ANavigatorButtonAtTheEndHandsTheFocusToOneThatStillMoves) {
    writeBook({recipe("Suppen", "Erste"), recipe("Suppen", "Zweite"), recipe("Suppen", "Dritte")});
    TRecipeEditWindow* w = open(2);
    w->activateWindow();
    QCoreApplication::processEvents();
    // Forward from record 2 reaches 3, where ">" is disabled and the focus goes to "<". From there
    // "<<" reaches 1, where both backward buttons are disabled and the focus goes to ">". Without
    // the hand-over a keyboard user would be left on a button that no longer reacts.
    const struct {
        platform::TButton* pressed;
        int number;
        platform::TButton* focused;
    } presses[] = {{w->Button13, 3, w->Button12}, {w->Button11, 1, w->Button13}};
    for (const auto& press : presses) {
        press.pressed->SetFocus();
        sendKey(QApplication::focusWidget(), Qt::Key_Space, " ");
        EXPECT_EQ(s().satznum, press.number);
        EXPECT_TRUE(press.focused->Focused()) << press.focused->Caption().toStdString();
    }
}

// ---------------------------------------------------------------- lists

TEST_F(EditWindowTest, NameClickShowsTheFirstRecipeOfThatNameInBookOrder) {
    // Two recipes share a name, and the calories field tells them apart. The list holds the name
    // once, so the click at index 1 has to choose between records 2 and 3 and must take 2.
    Recipe second = recipe("Suppen", "Linsensuppe");
    second.calories = "zweite";
    Recipe first = recipe("Suppen", "Linsensuppe");
    first.calories = "erste";
    writeBook({recipe("Suppen", "Erbsensuppe"), first, second});
    TRecipeEditWindow* w = open(1);
    EXPECT_EQ(w->ListBox2->Items().list(), (QStringList{"Erbsensuppe", "Linsensuppe"}));
    w->ListBox2->SetItemIndex(1);
    w->ListBox2->Click();
    EXPECT_EQ(s().satznum, 2);
    EXPECT_EQ(w->Edit4->Text(), "erste");
}

TEST_F(EditWindowTest, SectionClickShowsItsFirstRecipeByName) {
    writeBook({recipe("Fleisch", "Rouladen"), recipe("Suppen", "Linsensuppe"),
               recipe("Suppen", "Erbsensuppe")});
    TRecipeEditWindow* w = open(1);
    // The list is sorted and not in file order, so the index is looked up by name.
    w->ListBox1->SetItemIndex(w->ListBox1->Items().IndexOf("Suppen"));
    w->ListBox1->Click();
    EXPECT_EQ(w->Edit1->Text(), "Suppen");
    EXPECT_EQ(w->GroupBox2->Caption(), " Kulmete in Rubrik >Suppen<");
    // Erbsensuppe is record 3 and Linsensuppe record 2. The name order decides here, not the place
    // in the book.
    EXPECT_EQ(s().satznum, 3);
    EXPECT_EQ(w->Edit2->Text(), "Erbsensuppe");
}

TEST_F(EditWindowTest, ASectionWithoutRecipesTakesTheShownRecipeThereOnSave) {
    writeBook({recipe("Fleisch", "Rouladen"), recipe("Suppen", "Linsensuppe")});
    TRecipeEditWindow* w = open(2);
    w->ListBox1->SetItemIndex(w->ListBox1->Items().IndexOf("Kuchen"));
    w->ListBox1->Click();
    EXPECT_EQ(w->Edit1->Text(), "Kuchen");
    EXPECT_EQ(w->ListBox2->Count(), 0);
    // With no recipe in the chosen section there is nothing to move to, so the shown recipe and
    // its number stay and only the section text changes. The save then writes "Kuchen" into record
    // 2, which moves the recipe.
    EXPECT_EQ(w->Edit2->Text(), "Linsensuppe");
    EXPECT_EQ(s().satznum, 2);
    w->Button1->Click();
    EXPECT_EQ(field(record(2), 0), "Kuchen");
    EXPECT_EQ(field(record(2), 123), "Linsensuppe");
    EXPECT_EQ(field(record(1), 0), "Fleisch");
}

TEST_F(EditWindowTest, ShrunkByTheUserTheWindowKeepsItsButtonsWhole) {
    writeBook({recipe("Suppen", "Linsensuppe")});
    EXPECT_EQ(buttonsCutOffWhenShrunk(open(1)), QStringList());
}

TEST_F(EditWindowTest, ShrunkByTheUserThePictureGroupCoversNoField) {
    writeBook({recipe("Suppen", "Linsensuppe")});
    EXPECT_EQ(groupsCoveringWhenShrunk(open(1)), QStringList());
}

TEST_F(EditWindowTest, ADateStoredShortIsSavedWholeAndNoDateIsNotSaved) {
    // Pins today's date, so that reading the two-digit year 26 does not depend on the day the
    // tests run.
    platform::clock::setToday(QDate(2027, 1, 2));
    Recipe shortDate = recipe("Suppen", "Linsensuppe");
    shortDate.entered = "3 .4 .26  "; // as an earlier version stored a typed "3.4.26"
    Recipe noDate = recipe("Suppen", "Erbsensuppe");
    noDate.entered = "99.99.9999";
    writeBook({shortDate, noDate});
    TRecipeEditWindow* w = open(1);
    w->Button1->Click();
    EXPECT_EQ(field(record(1), 216), "03.04.2026");

    w = open(2);
    const QByteArray before = book();
    w->Button1->Click();
    // The dialogs have not been cleared since the start of the test, so a count of one also shows
    // that the first save raised none.
    ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
    EXPECT_EQ(platform::dialog_test::shown()[0].text, "„99.99.9999“ ist kein gültiges Datum.");
    EXPECT_EQ(book(), before);
    platform::clock::reset();
}

TEST_F(EditWindowTest, ACategoryChangeEmptiesTheSectionSoTheSaveAsksForOne) {
    writeBook({gulasch()});
    TRecipeEditWindow* w = open(1);
    const QByteArray before = book();
    w->ComboBox2->combo()->setCurrentIndex(w->ComboBox2->Items().IndexOf("Dessert"));
    // Setting the index from code does not make Qt emit activated, which is kept for a choice by
    // the user. It is emitted by hand so that the window reacts as it would to a click.
    emit w->ComboBox2->combo()->activated(
        w->ComboBox2->combo()->currentIndex()); // the user's choice
    EXPECT_EQ(s().kategorie, "Dessert");
    EXPECT_EQ(w->Edit1->Text(), "");
    // The sections stay on offer after the change and only the recipe list is emptied, as its
    // heading now names the category instead of a section.
    EXPECT_EQ(w->ListBox1->Count(), 3);
    EXPECT_EQ(w->ListBox2->Count(), 0);
    EXPECT_EQ(w->GroupBox2->Caption(), " Kulmete in Kategorie >Dessert<");

    w->Button1->Click();
    ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
    EXPECT_EQ(platform::dialog_test::shown()[0].text, blankSectionNotice);
    EXPECT_EQ(book(), before);
}

// ---------------------------------------------------------------- saving

TEST_F(EditWindowTest, SaveWritesEveryFieldAtItsOffsetAndNoOtherRecord) {
    QByteArray first = recipe("Suppen", "Erbsensuppe").bytes();
    // These three values have to come through the save unchanged. A save that built the record
    // from the controls alone would lose them.
    put(first, 41, shortBytes("Artikel")); // fields no control shows
    put(first, 227, shortBytes("Garantie"));
    put(first, 1088, int32Bytes(77));
    writeBook({recipe("Fleisch", "Rouladen"), gulasch()});
    // The book is written a second time with the patched first record. The first writing is needed
    // because record(2) reads its bytes back from the file.
    folder.write("Alltag.kul", first + record(2));
    TRecipeEditWindow* w = open(1);
    w->ComboBox2->SetText("Dessert");
    w->Edit1->SetText("Kuchen");
    w->Edit2->SetText("Torte");
    w->ComboBox3->SetText("Stück/Stücke");
    w->RxSpinEdit1->SetText("12");
    w->RxSpinEdit2->SetText("45");
    w->RxSpinEdit3->SetText("30");
    w->ComboBox1->SetText("Schwer");
    w->CurrencyEdit1->SetText("8,75");
    w->Edit4->SetText("420");
    w->DateEdit1->SetText("24.12.2026");
    w->Memo3->SetText("Springform");
    w->Memo1->SetText("Mehl\r\nZucker");
    w->Memo2->SetText("Backen.");
    const QByteArray other = record(2);
    w->Button1->Click();

    const QByteArray saved = record(1);
    EXPECT_EQ(field(saved, 0), "Kuchen");
    EXPECT_EQ(field(saved, 123), "Torte");
    EXPECT_EQ(field(saved, 164), "Dessert");
    // The cost is a raw eight-byte double in bytes 208 to 215, directly before the date at 216, so
    // it is compared as bytes and not through field.
    EXPECT_EQ(saved.mid(208, 8), doubleBytes(8.75));
    EXPECT_EQ(field(saved, 216), "24.12.2026");
    EXPECT_EQ(field(saved, 238), "12");
    EXPECT_EQ(field(saved, 249), "45");
    EXPECT_EQ(field(saved, 260), "30");
    // The umlaut is the single byte FC, as in Windows-1252. The literal is split because a hex
    // escape takes in every hex digit after it, and the "c" of "ck" would be read as part of the
    // number.
    EXPECT_EQ(field(saved, 271), "St\xfc"
                                 "ck/St\xfc"
                                 "cke");
    EXPECT_EQ(field(saved, 353), "Schwer");
    EXPECT_EQ(field(saved, 394), "420");
    EXPECT_EQ(buffer(saved, 1140), "Springform");
    EXPECT_EQ(buffer(saved, 6141), "Mehl\r\nZucker");
    EXPECT_EQ(buffer(saved, 11142), "Backen.");
    EXPECT_EQ(field(saved, 41), "Artikel");
    EXPECT_EQ(field(saved, 227), "Garantie");
    EXPECT_EQ(saved.mid(1088, 4), int32Bytes(77));
    EXPECT_EQ(saved.size(), RecordSize);
    EXPECT_EQ(record(2), other);
    EXPECT_TRUE(w->Showing());
}

TEST_F(EditWindowTest, AShorterTextLeavesTheFieldsAfterItWhole) {
    writeBook({gulasch()});
    TRecipeEditWindow* w = open(1);
    const QByteArray before = record(1);
    w->Edit1->SetText("F");
    w->Edit2->SetText("G");
    w->Memo3->SetText("S");
    w->Button1->Click();
    const QByteArray saved = record(1);
    EXPECT_EQ(field(saved, 0), "F");
    EXPECT_EQ(field(saved, 123), "G");
    EXPECT_EQ(buffer(saved, 1140), "S");
    // Every other field as it was.
    for (int offset : {41, 82, 164, 216, 227, 238, 249, 260, 271, 312, 353, 394, 435})
        EXPECT_EQ(field(saved, offset), field(before, offset)) << offset;
    EXPECT_EQ(saved.mid(208, 8), before.mid(208, 8));
    // Compared raw from the ingredients to the end of the record, so that even bytes behind the
    // end of a text must be the same.
    EXPECT_EQ(saved.mid(6141), before.mid(6141));
}

TEST_F(EditWindowTest, CostTextDecidesTheStoredCost) {
    // An emptied cost field keeps the stored 12.5, whereas "0" is a real value and stores 0.0. The
    // comparison is by bytes, so 3.99 has to be read as exactly the same double as the literal.
    const struct {
        QString text;
        double stored;
    } cases[] = {{"", 12.5}, {"12,50", 12.5}, {"0", 0.0}, {"3,99", 3.99}};
    for (const auto& c : cases) {
        writeBook({gulasch()});
        TRecipeEditWindow* w = open(1);
        w->CurrencyEdit1->SetText(c.text);
        w->Button1->Click();
        EXPECT_EQ(record(1).mid(208, 8), doubleBytes(c.stored)) << c.text.toStdString();
    }
}

TEST_F(EditWindowTest, ACostThatIsNoNumberEndsTheSaveWithNothingWritten) {
    writeBook({gulasch()});
    TRecipeEditWindow* w = open(1);
    const QByteArray before = book();
    w->Edit2->SetText("Neu");
    // Typed into the inner edit field directly. With two commas the text cannot be read as a
    // number.
    w->CurrencyEdit1->edit()->setText("12,5,0");
    w->Button1->Click();
    ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
    EXPECT_EQ(platform::dialog_test::shown()[0].kind, ShownDialog::Kind::ErrorBox);
    EXPECT_EQ(book(), before);
    // The record held in memory must not have taken over "Neu" either. Otherwise a refused save
    // would leave the shared state differing from the book.
    EXPECT_EQ(s().datei.name.str(), "Gulasch"); // the shown record stays whole
}

TEST_F(EditWindowTest, LongTextsAreCutToTheirFields) {
    writeBook({gulasch()});
    TRecipeEditWindow* w = open(1);
    // The texts are longer than their fields: 41 characters for 40, 6000 for 5000 and 10001 for
    // 10000. The ingredients start at 6141, and with 5000 characters and the closing zero they end
    // right where the preparation starts, at 11142, so one character more would spill over.
    w->Edit2->SetText(QString(41, u'n'));
    w->Memo1->SetText(QString(6000, u'z'));
    w->Memo2->SetText(QString(10001, u'p'));
    w->Button1->Click();
    EXPECT_EQ(field(record(1), 123), QByteArray(40, 'n'));
    EXPECT_EQ(buffer(record(1), 6141), QByteArray(5000, 'z'));
    EXPECT_EQ(buffer(record(1), 11142), QByteArray(10000, 'p'));
}

// ---------------------------------------------------------------- deleting

TEST_F(EditWindowTest, DeleteMovesTheLaterRecordsForward) {
    const Recipe a = recipe("Suppen", "A"), b = recipe("Suppen", "B"), c = recipe("Suppen", "C");
    // Covers the first, a middle and the last record, and then the only one. Deleting the only
    // recipe leaves an empty book file, not a missing one.
    const struct {
        std::vector<Recipe> before;
        int deleted;
        QByteArray after;
    } cases[] = {
        {{a, b, c}, 1, b.bytes() + c.bytes()},
        {{a, b, c}, 2, a.bytes() + c.bytes()},
        {{a, b, c}, 3, a.bytes() + b.bytes()},
        {{a}, 1, QByteArray()},
    };
    for (const auto& t : cases) {
        writeBook(t.before);
        view.bookLists = 0;
        TRecipeEditWindow* w = open(t.deleted);
        answerNext(platform::mrYes);
        w->Button2->Click();
        EXPECT_EQ(book(), t.after) << t.deleted;
        EXPECT_TRUE(folder.exists("Alltag.kul"));
        EXPECT_FALSE(w->Showing());
        EXPECT_EQ(view.bookLists, 1);
        EXPECT_FALSE(platform::BusyCursor());
    }
    // The full list of the folder shows that none of the four rewrites left a working file behind.
    EXPECT_EQ(folder.entries(),
              (QStringList{"Alltag.kul", "Bilder", "Fotos", "Rubriken.rub", "kategorien.kat"}));
    EXPECT_EQ(platform::dialog_test::shown()[0].text, deleteQuestion);
    EXPECT_EQ(platform::dialog_test::shown()[0].type, platform::TMsgDlgType::mtWarning);
    // The question has No as its default button, so pressing Enter by habit does not delete a
    // recipe.
    EXPECT_EQ(platform::dialog_test::shown()[0].defaultButton, platform::mbNo);
}

TEST_F(EditWindowTest, DeleteAnsweredNoChangesNothing) {
    writeBook({gulasch(), recipe("Suppen", "B")});
    const QByteArray before = book();
    TRecipeEditWindow* w = open(1);
    answerNext(platform::mrNo);
    w->Button2->Click();
    EXPECT_EQ(book(), before);
    EXPECT_TRUE(w->Showing());
    EXPECT_EQ(view.bookLists, 0);
}

TEST_F(EditWindowTest, AFailedDeleteLeavesTheBookByteForByte) {
    for (const bool readOnly : {true, false}) {
        writeBook({recipe("Suppen", "A"), recipe("Suppen", "B"), recipe("Suppen", "C")});
        const QByteArray before = book();
        TRecipeEditWindow* w = open(1);
        // Shown dialogs pile up over the rounds. After clearing, exactly two are expected: the
        // question and then the error.
        platform::dialog_test::clear();
        if (readOnly)
            folder.setReadOnly("Alltag.kul");
        else
            platform::RecordFile::failWritesAfter(1); // the disk fills up midway
        answerNext(platform::mrYes);
        w->Button2->Click();
        // Ends the simulated failure, which would otherwise reach the writes of the next round and
        // of later tests.
        platform::RecordFile::failWritesAfter(-1);

        EXPECT_EQ(book(), before) << readOnly;
        ASSERT_EQ(platform::dialog_test::shown().size(), 2u);
        EXPECT_EQ(platform::dialog_test::shown()[1].kind, ShownDialog::Kind::ErrorBox);
        EXPECT_TRUE(w->Showing());
        EXPECT_EQ(view.bookLists, 0);
        EXPECT_FALSE(platform::BusyCursor());
        EXPECT_EQ(folder.entries().filter(".~kv"), QStringList{}); // no temporary file left
        // Takes back the write protection of the first round, so that writeBook can replace the
        // book in the second.
        QFile::setPermissions(folder.file("Alltag.kul"), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(EditWindowTest, ARecordNumberOutsideTheBookIsRefusedAndTheWindowStays) {
    writeBook({recipe("Suppen", "A"), recipe("Suppen", "B")});
    const QByteArray before = book();
    // The book has records 1 and 2, so 0 and 3 are the nearest numbers outside it on either side.
    for (const int number : {0, 3}) {
        for (const bool deleting : {false, true}) {
            TRecipeEditWindow* w = open(1);
            w->Edit2->SetText("Geändert");
            // Has to be set after open, which puts the number back to 1 and loads that record.
            s().satznum = number; // as a wrong count leaves it
            platform::dialog_test::clear();
            if (deleting) {
                answerNext(platform::mrYes);
                w->Button2->Click();
            } else {
                w->Button1->Click();
            }
            EXPECT_EQ(book(), before) << number << deleting;
            // The last dialog is checked because deleting asks its question first, while saving
            // goes straight to the error.
            EXPECT_EQ(dialogTexts().last(), "E/A-Fehler 131") << number << deleting;
            EXPECT_EQ(platform::dialog_test::shown().back().kind, ShownDialog::Kind::ErrorBox);
            EXPECT_TRUE(w->Showing()) << number << deleting;
            EXPECT_EQ(view.bookLists, 0);
            EXPECT_FALSE(platform::BusyCursor());
            w->Close();
        }
    }
    EXPECT_EQ(folder.entries().filter("Alltag"), QStringList{"Alltag.kul"});
}

// ---------------------------------------------------------------- picture

TEST_F(EditWindowTest, AnAddedPictureIsCopiedAsItsOwnBytesOnSave) {
    writeBook({recipe("Suppen", "Linsensuppe")});
    TRecipeEditWindow* w = open(1);
    EXPECT_TRUE(w->Image1->Empty());
    addPicture(photo("Linsen.jpg"));
    EXPECT_FALSE(w->Image1->Empty());
    EXPECT_FALSE(w->Button5->Enabled());
    EXPECT_TRUE(w->SpeedButton1->Enabled());
    EXPECT_EQ(pictures(), QStringList{"gulasch.jpg"}); // nothing before the save

    w->Button1->Click();
    EXPECT_EQ(field(record(1), 435), "Linsen.jpg");
    // The photo carries extra bytes behind the end of its image. They are found in the copy only
    // if the file was copied as it is and not decoded and encoded again.
    EXPECT_EQ(folder.read("Bilder/Linsen.jpg"), folder.read("Fotos/Linsen.jpg"));
    w->Button1->Click(); // saved again: no second copy
    EXPECT_EQ(pictures(), (QStringList{"Linsen.jpg", "gulasch.jpg"}));
}

TEST_F(EditWindowTest, AnAddedPictureNeverTakesAnotherRecipesPicture) {
    writeBook({recipe("Suppen", "Linsensuppe")});
    TRecipeEditWindow* w = open(1);
    addPicture(photo("gulasch.jpg", Qt::green));
    w->Button1->Click();
    // The name is already taken, so the copy gets "_2" before the extension and the record stores
    // that new name. The green photo differs from the dark red one, so an overwritten file would
    // show in the next check.
    EXPECT_EQ(field(record(1), 435), "gulasch_2.jpg");
    EXPECT_EQ(folder.read("Bilder/gulasch.jpg"), jpegBytes(Qt::darkRed));
    EXPECT_EQ(folder.read("Bilder/gulasch_2.jpg"), folder.read("Fotos/gulasch.jpg"));
}

TEST_F(EditWindowTest, AShownPictureIsNeverWrittenAgain) {
    writeBook({gulasch()});
    // Read before the window opens. Comparing the time as well as the bytes also notices a picture
    // that was written again with the same content.
    const QDateTime written = QFileInfo(folder.file("Bilder/gulasch.jpg")).lastModified();
    TRecipeEditWindow* w = open(1);
    w->Edit2->SetText("Szegediner Gulasch");
    w->Button1->Click();
    EXPECT_EQ(field(record(1), 435), "gulasch.jpg");
    EXPECT_EQ(folder.read("Bilder/gulasch.jpg"), jpegBytes(Qt::darkRed));
    EXPECT_EQ(QFileInfo(folder.file("Bilder/gulasch.jpg")).lastModified(), written);
    EXPECT_EQ(pictures(), QStringList{"gulasch.jpg"});
}

TEST_F(EditWindowTest, RemovedPictureSavesAnEmptyNameAndKeepsTheFile) {
    writeBook({gulasch()});
    TRecipeEditWindow* w = open(1);
    w->Button6->Click();
    EXPECT_TRUE(w->Image1->Empty());
    EXPECT_TRUE(w->Button5->Enabled());
    EXPECT_FALSE(w->SpeedButton1->Enabled());
    w->Button1->Click();
    EXPECT_EQ(field(record(1), 435), "");
    // Removing a picture only empties the name in the record. The file stays in the folder.
    EXPECT_EQ(pictures(), QStringList{"gulasch.jpg"});
}

TEST_F(EditWindowTest, APictureThatCannotBeCopiedEndsTheSaveWithNothingWritten) {
    writeBook({recipe("Suppen", "Linsensuppe")});
    TRecipeEditWindow* w = open(1);
    const QByteArray before = book();
    addPicture(photo("Linsen.jpg"));
    // The picture has to be added first, while the folder is still in order. Then a plain file
    // takes the folder's name, so that no file can be created below it.
    QDir(folder.file("Bilder")).removeRecursively();
    folder.write("Bilder", "a file in the folder's place");
    w->Edit2->SetText("Neu");
    w->Button1->Click();
    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(dialogTexts()[0].contains("Bilder/Linsen.jpg\" kann nicht erstellt werden"))
        << dialogTexts()[0].toStdString();
    // The new name "Neu" is not in the book either, so a picture that cannot be copied must stop
    // the save before the record is written.
    EXPECT_EQ(book(), before);
}

TEST_F(EditWindowTest, AFailedRecordWriteTakesBackThePictureCopy) {
    writeBook({recipe("Suppen", "Linsensuppe")});
    TRecipeEditWindow* w = open(1);
    addPicture(photo("Linsen.jpg"));
    // The folder still takes the picture copy, but the book cannot be written. The copy made for
    // this save has to be removed again, or the folder would gather pictures that no record names.
    folder.setReadOnly("Alltag.kul");
    w->Button1->Click();
    EXPECT_EQ(dialogTexts().size(), 1);
    EXPECT_EQ(pictures(), QStringList{"gulasch.jpg"});
}

TEST_F(EditWindowTest, AMissingPictureFileRaisesTheErrorAndChangesNothing) {
    writeBook({gulasch()});
    TRecipeEditWindow* w = open(1);
    // The add button is disabled while a picture is shown, so the old one is removed first.
    w->Button6->Click();
    addPicture(folder.file("Fotos/fehlt.jpg"));
    ASSERT_EQ(dialogTexts(), QStringList{"File does not exist."});
    EXPECT_TRUE(w->Image1->Empty());
    EXPECT_TRUE(w->Button5->Enabled());
}

TEST_F(EditWindowTest, EnlargedViewShowsThePicture) {
    writeBook({gulasch()});
    s().option.bildgroesse = 3;
    TRecipeEditWindow* w = open(1);
    w->SpeedButton1->Click();
    ASSERT_NE(::RecipePictureWindow, nullptr);
    EXPECT_TRUE(::RecipePictureWindow->Showing());
    EXPECT_EQ(::RecipePictureWindow->Image1->Picture(), w->Image1->Picture());
    EXPECT_EQ(::RecipePictureWindow->RxSpinEdit1->Text(), "3");
}

// ---------------------------------------------------------------- shopping list, print, mail

TEST_F(EditWindowTest, IngredientsJoinTheSavedShoppingList) {
    writeBook({gulasch()});
    TRecipeEditWindow* w = open(1);
    w->Memo1->SetText("Mehl");
    w->Button9->Click(); // no list yet
    // An entry takes 10001 bytes, up to 10000 of text and a closing zero, filled up with zeros.
    // The separator is a line feed followed by a carriage return, in that order, and it stands
    // before the text even when the list was empty.
    EXPECT_EQ(folder.read("Einkaufsliste.Ekl").right(10001),
              QByteArray("\n\rMehl").leftJustified(10001, '\0'));

    folder.write("Einkaufsliste.Ekl", QByteArray("Milch").leftJustified(10001, '\0'));
    // Clears the text left by the first click, so that the list has to be taken from the file with
    // "Milch" in it.
    s().windows.ShoppingListWindow_Memo1_Text.set(""); // not shown this run
    w->Button9->Click();
    w->Button9->Click();
    const QByteArray list = folder.read("Einkaufsliste.Ekl");
    // Each click appends a whole new entry instead of changing the last one: one written by the
    // test and two by the clicks make 30003 bytes. The entries start at 0, 10001 and 20002, and a
    // later one holds the text of the one before plus the new ingredients.
    ASSERT_EQ(list.size(), 3 * 10001);
    EXPECT_EQ(buffer(list, 10001), "Milch\n\rMehl");
    EXPECT_EQ(buffer(list, 20002), "Milch\n\rMehl\n\rMehl");
    EXPECT_TRUE(w->Showing());
}

TEST_F(EditWindowTest, PrintShowsThePreviewAndClosesTheWindow) {
    writeBook({gulasch()});
    store::druck_anlegen(); // the print settings as a first start writes them
    TRecipeEditWindow* w = open(1);
    w->Edit2->SetText("Gulasch ungespeichert");
    w->Button8->Click();
    EXPECT_FALSE(w->Showing());
    ASSERT_NE(::PrintPreviewWindow, nullptr) << dialogTexts().join("|").toStdString();
    EXPECT_TRUE(::PrintPreviewWindow->Showing());
    EXPECT_EQ(::PrintPreviewWindow->Caption(), "> Kulmet drucken <");
    EXPECT_EQ(field(record(1), 123), "Gulasch"); // printing saves nothing
    // TearDown deletes only the edit window and the picture window, so the preview is deleted
    // here.
    delete ::PrintPreviewWindow;
}

TEST_F(EditWindowTest, MailHandsTheShownTextsOverAndClosesTheWindow) {
    const struct {
        MailResult result;
        QStringList shown;
    } cases[] = {
        {MailResult::Sent, {}},
        {MailResult::Cancelled, {"Nutzerabbruch"}},
        {MailResult::Failed, {"Fehler"}},
    };
    writeBook({gulasch()});
    s().st_inh1.vorname = "Anna";
    s().st_inh1.Name = "Muster";
    s().option.waehrung = "€";
    // The window closes at the end of each round and is opened again in the next. The dialogs, the
    // mails and the refresh count are therefore reset first, or the counts would add up.
    for (const auto& c : cases) {
        platform::dialog_test::clear();
        shell->mails.clear();
        shell->mailResult = c.result;
        view.refreshes = 0;
        TRecipeEditWindow* w = open(1);
        w->Edit2->SetText("Gulasch ungespeichert");
        w->BitBtn1->Click();
        ASSERT_EQ(shell->mails.size(), 1u);
        EXPECT_EQ(shell->mails[0].subject, "Post von Anna Muster");
        // The body is made from the controls, so it carries the unsaved name. The shown "12,5" is
        // followed by the currency from the options, the blank after "Mittel" is kept, and the
        // memo text brings its own carriage returns into a text that otherwise uses line feeds.
        EXPECT_EQ(shell->mails[0].body, "Gulasch ungespeichert\n\n"
                                        "Schwierigkeitsgrad Mittel \n"
                                        "Anz. Personen 4\n"
                                        "Kosten ca. 12,5 €\n"
                                        "Zubereitungszeit       (Min) 20\n"
                                        "Koch-/Backzeit          (Min) 90\n"
                                        "Kalorien p. Portion 650\n\n"
                                        "Zutatenliste\n\n500 g Rind\r\n2 Zwiebeln\n\n"
                                        "Zubereitung\n\nAnbraten, schmoren.\n\n");
        EXPECT_EQ(dialogTexts(), c.shown);
        EXPECT_FALSE(w->Showing());
        // The window closes and the main window refreshes once in all three cases, also when the
        // mail was cancelled or failed.
        EXPECT_EQ(view.refreshes, 1);
        EXPECT_EQ(field(record(1), 123), "Gulasch"); // mailing saves nothing
    }
}

} // namespace
