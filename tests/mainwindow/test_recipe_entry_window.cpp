// The recipe entry window: the opener's presets, the section check, the
// record a save appends (byte for byte), the two lines above the
// preparation, the template copy, and the picture that goes with a recipe
// into Bilder/.

#include "GuiTest.h"
#include "KeyboardUser.h"
#include "RecipeFixture.h"
#include "mainwindow/CategoryEditor.h"
#include "mainwindow/RecipeEntryWindow.h"
#include "mainwindow/SectionEditor.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/RxControls.h"
#include "printing/RecipePictureWindow.h"
#include "store/Store.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QUrl>
#include <QUrlQuery>
#include <map>

using namespace testing_support;
using mainwindow::TRecipeEntryWindow;
using platform::file_dialog_test::answerNext;

namespace {

// A book is a bare run of records of this size, so the number of recipes and the start of the last
// one follow from the file's length.
constexpr int RecordSize = store::dateien::Size;
const QString blankSectionNotice = "\n Bitte geben Sie eine Rubrik ein.  \n";

class EntryWindowTest : public GuiTest {
protected:
    // Leaves a folder with two categories, two sections and an active book named "Alltag", whose
    // file doesn't exist yet. Tests that need recipes write it before opening the window.
    void SetUp() override {
        GuiTest::SetUp();
        platform::file_dialog_test::reset();
        s().kulmetbuch = "Alltag";
        // The order counts: the opener presets the first category of this file, "Hauptgang".
        folder.write("kategorien.kat",
                     listRecordBytes("", "Hauptgang") + listRecordBytes("", "Dessert"));
        folder.write("Rubriken.rub", listRecordBytes("Suppen") + listRecordBytes("Fleisch"));
        // Bilder/ is where a save puts pictures; Fotos/ plays the user's own folder from which
        // they are chosen.
        QDir().mkpath(folder.file("Bilder"));
        QDir().mkpath(folder.file("Fotos"));
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so a test need not have opened all four windows.
        // They go before the base class clears up, as they work on its folder.
        delete ::RecipeEntryWindow;
        delete ::RecipePictureWindow;
        delete ::SectionEditor;
        delete ::CategoryEditor;
        // Drops an answer a test queued but no dialog fetched; it would otherwise be given to the
        // next test's first file dialog.
        platform::file_dialog_test::reset();
        GuiTest::TearDown();
    }

    // The window is a single global one. A second call shows the same object again with most of
    // its fields kept, so a pointer from the first call stays usable after "Beenden".
    TRecipeEntryWindow* open() {
        mainwindow::openEntryWindow();
        return ::RecipeEntryWindow;
    }
    // The window opened with a section typed: ready to save.
    TRecipeEntryWindow* openWithSection(const QString& section = "Suppen") {
        TRecipeEntryWindow* w = open();
        w->Edit1->SetText(section);
        return w;
    }
    // A book the store creates is spelt "Alltag.Kul"; names are found
    // without regard to case.
    QString bookPath() const { return platform::resolveCase(folder.file("Alltag.kul")); }
    bool bookExists() const { return QFileInfo::exists(bookPath()); }
    // A book that is missing or can't be opened reads as empty, so records() is then 0 and a test
    // fails on its expectation instead of crashing.
    QByteArray book() const {
        QFile f(bookPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Whole records are counted; bytes of an incomplete one at the end don't show here, which is
    // why several tests compare the whole book.
    int records() const { return static_cast<int>(book().size() / RecordSize); }
    QByteArray lastRecord() const { return book().right(RecordSize); }
    // Reads a short text field: one length byte at the offset, then the text. For a section
    // "Suppen" at offset 0 the byte is 6, and mid(1, 6) returns the six letters.
    static QByteArray field(const QByteArray& record, int offset) {
        // With no book the record is empty, and indexing it would run out of bounds. The text
        // returned matches no expected value, so the comparison fails with a readable message.
        if (offset >= record.size())
            return "(no record)";
        // The cast matters for lengths above 127: as a signed char they would be negative, and
        // mid() would then return everything up to the end.
        return record.mid(offset + 1, static_cast<unsigned char>(record[offset]));
    }
    // A photo outside the program folder, with bytes after the picture's
    // end that a decoder skips and a new encoding would lose.
    QString photo(const QString& name, QColor colour = Qt::darkYellow) {
        // The length 12 is given because the added bytes begin with a zero, which would end an
        // ordinary C string at once: 1 zero byte plus 11 letters.
        folder.write("Fotos/" + name, jpegBytes(colour) + QByteArray("\0Kulmet-Foto", 12));
        return folder.file("Fotos/" + name);
    }
    QByteArray photoBytes(const QString& name) const { return folder.read("Fotos/" + name); }
    // Hidden files are listed too, so a leftover with a leading dot in Bilder/ would make a
    // comparison fail. Sorting makes the result independent of the file system's order.
    QStringList pictures() const {
        QStringList names = QDir(folder.file("Bilder")).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    // The answer has to be queued before the click, since the click runs the file dialog and
    // fetches it. The picture is then shown in the window, but not yet copied to Bilder/.
    void addPicture(TRecipeEntryWindow* w, const QString& path) {
        answerNext(path);
        w->Button5->Click();
    }
};

// ---------------------------------------------------------------- opening

TEST_F(EntryWindowTest, OpenerPresetsTheWindowAndListsTheFirstCategory) {
    folder.write("Alltag.kul", recipe("Fleisch", "Gulasch", "Hauptgang").bytes() +
                                   recipe("Suppen", "Pudding", "Dessert").bytes());
    // Starts from a value other than the expected 2, so the check below proves that the opener
    // sets it.
    s().formular = 13;
    TRecipeEntryWindow* w = open();

    EXPECT_TRUE(w->Showing());
    EXPECT_EQ(w->Caption(), "Bitte geben Sie Ihr Kochkulmet ein.");
    EXPECT_EQ(s().formular, 2);
    EXPECT_EQ(s().daten, 2);
    EXPECT_EQ(w->ComboBox2->Text(), "Hauptgang");
    EXPECT_EQ(w->ComboBox3->Text(), "Anz. Personen");
    EXPECT_EQ(w->ComboBox1->Text(), "Simpel");
    // The section file from SetUp holds "Suppen" before "Fleisch"; the list is expected the other
    // way round. Tests that pick a section by index depend on this order.
    EXPECT_EQ(w->ListBox1->Items().list(), (QStringList{"Fleisch", "Suppen"}));
    // "Pudding" is in the book as well, but its category is "Dessert", so the preset category
    // leaves it out.
    EXPECT_EQ(w->ListBox2->Items().list(), QStringList{"Gulasch"});
    EXPECT_EQ(w->GroupBox2->Caption(), " Kulmete in Kategorie Hauptgang");
    EXPECT_EQ(w->RxSpinEdit1->Text(), "2");
    EXPECT_EQ(w->RxSpinEdit2->Text(), "20");
    EXPECT_EQ(w->DateEdit1->Text(), "15.12.2026");
    // No picture is chosen yet: it can be added, but there is nothing to enlarge.
    EXPECT_FALSE(w->SpeedButton1->Enabled());
    EXPECT_TRUE(w->Button5->Enabled());
    EXPECT_TRUE(w->Button1->Enabled());

    EXPECT_EQ(w->Left(), 0);
    EXPECT_EQ(w->Top(), 0);
    EXPECT_EQ(w->Width(), 1280);
    EXPECT_EQ(w->Height(), 984);
    // The buttons are placed from the middle of the window, 1280 / 2 = 640, in steps of 80: 475,
    // 555, 635 and 715.
    EXPECT_EQ(w->Button1->Left(), 640 - 165);
    EXPECT_EQ(w->Button2->Left(), 640 - 85);
    EXPECT_EQ(w->Button3->Left(), 640 - 5);
    EXPECT_EQ(w->Button9->Left(), 640 + 75);
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(EntryWindowTest, TheCategoryGroupShowsAnAmpersandOfTheCategoryAsItself) {
    // In a caption Qt takes a single ampersand as the mark of a shortcut letter and swallows it; a
    // doubled one is drawn as one. The category itself keeps its single ampersand, just the
    // caption doubles it.
    folder.write("kategorien.kat", listRecordBytes("", "Kuchen & Torten"));
    TRecipeEntryWindow* w = open();
    EXPECT_EQ(w->GroupBox2->Caption(), " Kulmete in Kategorie Kuchen && Torten");
    w->ComboBox2->SetText("Obst&Beeren");
    // The change handler is called directly, so the test doesn't depend on whether setting the
    // text from code triggers it.
    w->ComboBox2Change(w);
    EXPECT_EQ(w->GroupBox2->Caption(), " Kulmete in Kategorie Obst&&Beeren");
}

TEST_F(EntryWindowTest, TheWindowFitsTheWorkAreaWithItsFrameAndShowsItsButtons) {
    // Must be set before the window opens, because the opener computes its size from the frame.
    // Left 4 and right 4 make the 8 added to the width below, top 30 and bottom 4 the 34 added to
    // the height.
    platform::frame_test::set(QMargins(4, 30, 4, 4));
    TRecipeEntryWindow* w = open();
    QCoreApplication::processEvents();
    const QSize work(platform::Screen().WorkAreaWidth, platform::Screen().WorkAreaHeight);
    EXPECT_EQ(w->size() + QSize(8, 34), work);
    for (platform::TButton* button : {w->Button1, w->Button2, w->Button3, w->Button9}) {
        // A button's position is relative to its parent, which may be a panel, so it is mapped to
        // window coordinates before the comparison.
        const QRect inWindow(button->widget()->mapTo(w, QPoint(0, 0)), button->widget()->size());
        EXPECT_TRUE(w->rect().contains(inWindow)) << button->Caption().toStdString();
    }
    // The frame is global and would change the sizes other tests expect. The checks above are
    // EXPECTs, so a failing one still reaches this line.
    platform::frame_test::reset();
}

TEST_F(EntryWindowTest, WithoutCategoriesOrBookTheOpenerLeavesTheCategoryEmpty) {
    // SetUp wrote this file, so it is removed again; the book was never created.
    QFile::remove(folder.file("kategorien.kat"));
    TRecipeEntryWindow* w = open();
    EXPECT_TRUE(w->Showing());
    EXPECT_EQ(w->ComboBox2->Text(), "");
    EXPECT_EQ(w->GroupBox2->Caption(), " Kulmete in Kategorie ");
    EXPECT_EQ(w->ListBox2->Count(), 0);
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(EntryWindowTest, SectionClickTakesTheSectionAndListsItsRecipes) {
    folder.write("Alltag.kul", recipe("Fleisch", "Gulasch", "Hauptgang").bytes() +
                                   recipe("Suppen", "Erbsensuppe", "Hauptgang").bytes() +
                                   recipe("Suppen", "Kaltschale", "Dessert").bytes());
    TRecipeEntryWindow* w = open();
    w->ListBox1->SetItemIndex(1); // "Suppen"
    w->ListBox1->Click();
    EXPECT_EQ(w->Edit1->Text(), "Suppen");
    EXPECT_EQ(s().rubrik, "Suppen");
    // The row counts from 0, so the second section is row 1.
    EXPECT_EQ(s().zeile, 1);
    // The list now goes by section across categories: "Kaltschale" is a "Dessert", yet it appears.
    // "Gulasch" belongs to the other section and is gone. The caption of the group still names the
    // category.
    EXPECT_EQ(w->ListBox2->Items().list(), (QStringList{"Erbsensuppe", "Kaltschale"}));
    EXPECT_EQ(w->GroupBox2->Caption(), " Kulmete in Kategorie Hauptgang");
}

// ---------------------------------------------------------------- the section check

struct SectionCase {
    // Becomes part of the test's name, for which GoogleTest accepts letters, digits and
    // underscores, so no blanks here.
    const char* label;
    const char* section;
    bool accepted;
};
void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.label;
}
class SectionCheckTest : public EntryWindowTest,
                         public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionCheckTest, ASectionMustCompareAboveOneBlank) {
    // The comparison goes character by character and nothing is trimmed. The empty text and a tab
    // (code 9) sort below a blank (code 32), one blank is equal to it, and two blanks are greater
    // because they are longer. That is why two blanks are accepted.
    TRecipeEntryWindow* w = openWithSection(GetParam().section);
    w->Edit2->SetText(""); // the name is not checked
    w->Button1->Click();
    if (GetParam().accepted) {
        EXPECT_TRUE(dialogTexts().isEmpty());
        EXPECT_EQ(records(), 1);
        // The section is stored as typed; for the case of two blanks the field holds both.
        EXPECT_EQ(field(lastRecord(), 0), QByteArray(GetParam().section));
        EXPECT_EQ(w->Caption(), "Kulmet gespeichert");
        // Disabled after a success, so that a second click can't append the same recipe twice.
        EXPECT_FALSE(w->Button1->Enabled());
    } else {
        EXPECT_EQ(dialogTexts(), QStringList{blankSectionNotice});
        EXPECT_EQ(platform::dialog_test::shown()[0].type, platform::TMsgDlgType::mtInformation);
        // The check comes before the book is opened, so a refusal doesn't even leave an empty file
        // behind.
        EXPECT_FALSE(bookExists());
        EXPECT_EQ(w->Caption(), "Bitte geben Sie Ihr Kochkulmet ein.");
        EXPECT_TRUE(w->Button1->Enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionCheckTest,
                         ::testing::Values(SectionCase{"Empty", "", false},
                                           SectionCase{"OneBlank", " ", false},
                                           SectionCase{"Tab", "\t", false},
                                           SectionCase{"TwoBlanks", "  ", true},
                                           SectionCase{"Word", "Suppen", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- the record

TEST_F(EntryWindowTest, SaveAppendsTheFieldsAsTheRecordLaysThemOut) {
    // Two records stand in the book beforehand, one with a byte outside ASCII, so the comparison
    // at the end also shows that the save adds to the file and leaves what was there alone.
    const QByteArray before =
        recipe("Fleisch", "Gulasch", "Hauptgang").bytes() + recipe("Suppen", "Br\xfc"
                                                                             "he")
                                                                .bytes();
    folder.write("Alltag.kul", before);
    TRecipeEntryWindow* w = openWithSection("Suppen");
    w->ComboBox2->SetText("Eintöpfe");
    w->Edit2->SetText("Erbsensuppe mit Speck");
    w->ComboBox3->SetText("Stück");
    w->RxSpinEdit1->SetText("4");
    w->RxSpinEdit2->SetText("35");
    w->RxSpinEdit3->SetText("50");
    w->ComboBox1->SetText("Mittel ");
    w->CurrencyEdit1->SetText("12,75");
    w->Edit4->SetText("420 kcal");
    w->DateEdit1->SetText("01.02.2026");
    w->RxCalcEdit1->SetText("99"); // the calculator is never stored
    w->Memo1->SetText("500 g Erbsen\r\n1 Zwiebel");
    w->Memo2->SetText("Kochen für 2 €\r\nund rühren.");
    w->Memo3->SetText("");

    w->Button1->Click();

    // Stops here if the save complained, because the comparison of the bytes would then only hide
    // the message that explains the failure.
    ASSERT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join("|").toStdString();
    // The expected record is written in bytes of the Windows-1252 code page, one per character: ö
    // is F6, ü is FC and the euro sign is 80.
    Recipe expected = recipe("Suppen", "Erbsensuppe mit Speck", "Eint\xf6pfe");
    expected.cost = 12.75;
    expected.entered = "01.02.2026";
    expected.quantity = "4";
    expected.minutes = "35";
    expected.cookingMinutes = "50";
    expected.unit = "St\xfc"
                    "ck";
    // The trailing blank belongs to the text and must survive, as no field is trimmed on its way
    // into the record.
    expected.difficulty = "Mittel ";
    expected.calories = "420 kcal";
    expected.ingredients = "500 g Erbsen\r\n1 Zwiebel";
    expected.preparation = "Kochen f\xfcr 2 \x80\r\nund r\xfchren.";
    // Compares the whole file, so fields not set in the test, the padding and the total length are
    // covered as well.
    EXPECT_EQ(book(), before + expected.bytes());
    EXPECT_EQ(w->Caption(), "Kulmet gespeichert");
    EXPECT_EQ(s().datei.name.str(), "Erbsensuppe mit Speck");
}

TEST_F(EntryWindowTest, LongTextsAreCutToTheirFields) {
    // Each text is longer than its field: 45 and 41 characters for 40, 11 digits for 10, and 6000,
    // 5001 and 10001 characters for the three long texts. The save has to cut them without
    // spilling into the next field.
    TRecipeEntryWindow* w = openWithSection(QString(45, u's'));
    w->Edit2->SetText(QString(41, u'n'));
    w->RxSpinEdit2->SetText("12345678901");
    w->Memo3->SetText(QString(6000, u'u'));
    w->Memo1->SetText(QString(5001, u'z'));
    w->Memo2->SetText(QString(10001, u'p'));
    w->Button1->Click();

    const QByteArray rec = lastRecord();
    EXPECT_EQ(field(rec, 0), QByteArray(40, 's'));
    EXPECT_EQ(field(rec, 123), QByteArray(40, 'n'));
    EXPECT_EQ(field(rec, 249), QByteArray("1234567890"));
    // The long texts have no length byte but end in a zero. Each takes its maximum plus one byte,
    // so they follow on one another: 1140 + 5001 = 6141 and 6141 + 5001 = 11142.
    EXPECT_EQ(rec.mid(1140, 5001), QByteArray(5000, 'u') + '\0');
    EXPECT_EQ(rec.mid(6141, 5001), QByteArray(5000, 'z') + '\0');
    EXPECT_EQ(rec.mid(11142, 10001), QByteArray(10000, 'p') + '\0');
}

TEST_F(EntryWindowTest, EmptyCostStoresZeroAfterARecipeWithACost) {
    TRecipeEntryWindow* w = openWithSection();
    // Amounts are typed with a decimal comma; the record holds them as the eight bytes of a
    // double.
    w->CurrencyEdit1->SetText("3,5");
    w->Button1->Click();
    w->Button2->Click(); // "Felder löschen" empties the cost
    EXPECT_EQ(w->CurrencyEdit1->Text(), "");
    w->Button1->Click();

    ASSERT_EQ(records(), 2);
    // The first record starts at byte 0 of the book, so the field's offset 208 can be used
    // directly on the file.
    EXPECT_EQ(book().mid(208, 8), doubleBytes(3.5));
    // Had the empty field left the state untouched, the 3.5 of the recipe before would be stored
    // again.
    EXPECT_EQ(lastRecord().mid(208, 8), doubleBytes(0));
}

TEST_F(EntryWindowTest, ACostThatIsNoNumberStopsTheSave) {
    TRecipeEntryWindow* w = openWithSection();
    // The picture is chosen so that the order of the save can be checked: the cost has to be read
    // before anything is copied to Bilder/.
    addPicture(w, photo("Suppe.jpg"));
    w->CurrencyEdit1->SetText("12,5,0");
    w->Button1->Click();
    EXPECT_EQ(dialogTexts().size(), 1);
    EXPECT_FALSE(bookExists());
    EXPECT_TRUE(pictures().isEmpty()); // stopped before the picture
    EXPECT_TRUE(w->Button1->Enabled());
    EXPECT_EQ(w->Caption(), "Bitte geben Sie Ihr Kochkulmet ein.");
}

TEST_F(EntryWindowTest, AClearedDateStoresTheBlankMask) {
    TRecipeEntryWindow* w = openWithSection();
    // Clearing removes the digits but not the points of the mask, so ten characters remain and are
    // stored as they are; the save doesn't refuse them as a wrong date.
    w->DateEdit1->Clear();
    w->Button1->Click();
    EXPECT_EQ(field(lastRecord(), 216), QByteArray("  .  .    "));
}

TEST_F(EntryWindowTest, ShrunkByTheUserTheWindowKeepsItsButtonsWhole) {
    EXPECT_EQ(buttonsCutOffWhenShrunk(open()), QStringList());
}

TEST_F(EntryWindowTest, ShrunkByTheUserThePictureGroupCoversNoField) {
    EXPECT_EQ(groupsCoveringWhenShrunk(open()), QStringList());
}

TEST_F(EntryWindowTest, ADateTypedShortIsStoredWholeAndNoDateIsNotStored) {
    // A day in another year than the one typed: a result taken from today instead of from the
    // field would be noticed.
    platform::clock::setToday(QDate(2027, 1, 2));
    TRecipeEntryWindow* w = openWithSection();
    w->DateEdit1->edit()->setCursorPosition(0);
    w->DateEdit1->edit()->clear();
    // Typed key by key, because the input mask acts on key presses: a point moves on to the next
    // part of the date.
    for (const QChar c : QStringLiteral("3.4.26"))
        sendKey(w->DateEdit1->edit(), c.unicode(), QString(c));
    ASSERT_EQ(w->DateEdit1->Text(), "3 .4 .26  "); // as the mask takes it
    w->Button1->Click();
    // Day and month get their leading zero and the year "26" its century, so "3 .4 .26  " becomes
    // ten full characters.
    EXPECT_EQ(field(lastRecord(), 216), QByteArray("03.04.2026"));

    // Needed before the second attempt: the save above disabled "Speichern".
    w->Button2->Click(); // "Felder löschen"
    w->DateEdit1->SetText("31.02.2026");
    w->Button1->Click();
    EXPECT_EQ(dialogTexts(), QStringList{"„31.02.2026“ ist kein gültiges Datum."});
    // Still the one record from before: the impossible date stopped the save.
    EXPECT_EQ(records(), 1);
    EXPECT_TRUE(w->Button1->Enabled());
    // The replaced day is global and would otherwise reach later tests.
    platform::clock::reset();
}

TEST_F(EntryWindowTest, SpeichernStaysDisabledUntilFelderLoeschen) {
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, photo("Suppe.jpg"));
    w->Edit2->SetText("Erbsensuppe");
    w->Edit4->SetText("300");
    w->RxSpinEdit3->SetText("40");
    w->Memo1->SetText("Erbsen");
    w->Button1->Click();
    ASSERT_FALSE(w->Button1->Enabled());

    w->Button3->Click(); // "Beenden" only closes
    EXPECT_FALSE(w->Showing());
    open();
    // Reopening doesn't enable the button again, since the fields still hold the recipe that was
    // already saved.
    EXPECT_FALSE(w->Button1->Enabled());
    EXPECT_EQ(w->Caption(), "Bitte geben Sie Ihr Kochkulmet ein.");
    EXPECT_EQ(w->Edit2->Text(), "Erbsensuppe"); // a reopened window keeps its fields

    w->Button2->Click();
    EXPECT_TRUE(w->Button1->Enabled());
    for (const QString& text :
         {w->Memo1->Text(), w->Edit2->Text(), w->Edit4->Text(), w->RxSpinEdit1->Text(),
          w->RxSpinEdit2->Text(), w->RxSpinEdit3->Text(), w->CurrencyEdit1->Text()})
        EXPECT_EQ(text, "");
    EXPECT_TRUE(w->Image1->Empty());
    // The section, the drop-downs and the date stay.
    EXPECT_EQ(w->Edit1->Text(), "Suppen");
    EXPECT_EQ(w->ComboBox2->Text(), "Hauptgang");
    EXPECT_EQ(w->DateEdit1->Text(), "15.12.2026");

    // A second save with an empty name is allowed. It shows that neither the name nor the picture
    // of the first recipe slips into the new record.
    w->Button1->Click();
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(field(lastRecord(), 123), QByteArray());
    EXPECT_EQ(field(lastRecord(), 435), QByteArray());
    // The first recipe's file stays in Bilder/, because its record still refers to it.
    EXPECT_EQ(pictures(), QStringList{"Suppe.jpg"});
}

TEST_F(EntryWindowTest, FelderLoeschenLeavesThePictureButtonsAsInAFreshWindow) {
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, photo("Suppe.jpg"));
    w->Button1->Click();
    w->Button2->Click();
    EXPECT_TRUE(w->Image1->Empty());
    // The name is kept in the state apart from the image shown. If it stayed, the next recipe
    // would be stored with the picture of the one before.
    EXPECT_EQ(s().element1.bild.str(), "");
    EXPECT_TRUE(w->Button5->Enabled());
    EXPECT_FALSE(w->SpeedButton1->Enabled());

    // The next recipe of the session gets its own picture.
    addPicture(w, photo("Braten.jpg", Qt::darkRed));
    w->Button1->Click();
    // The first recipe had the picture "Suppe.jpg"; the second must store its own name and bytes.
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(field(lastRecord(), 435), QByteArray("Braten.jpg"));
    EXPECT_EQ(folder.read("Bilder/Braten.jpg"), photoBytes("Braten.jpg"));
}

TEST_F(EntryWindowTest, ASaveWhoseCloseFailsShowsNoSuccess) {
    folder.write("Alltag.kul", recipe("Fleisch", "Gulasch", "Hauptgang").bytes());
    TRecipeEntryWindow* w = openWithSection();
    // Writing works here and the failure comes when the data is flushed, the last point at which a
    // full disk can show itself. A success reported before the close would be wrong.
    platform::RecordFile::failFlushes(true);
    w->Button1->Click();
    // The switch is static and applies to later record files too, so it is taken back right after
    // the click.
    platform::RecordFile::failFlushes(false);
    EXPECT_EQ(dialogTexts(), QStringList{"Zu wenig Speicherplatz"});
    EXPECT_NE(w->Caption(), "Daten erfolgreich gespeichert.");
    EXPECT_NE(w->Caption(), "Kulmet gespeichert");
    EXPECT_TRUE(w->Button1->Enabled());
}

TEST_F(EntryWindowTest, AFailedAppendShowsTheErrorAndLeavesSpeichernEnabled) {
    const QByteArray before = recipe("Fleisch", "Gulasch", "Hauptgang").bytes();
    folder.write("Alltag.kul", before);
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, photo("Suppe.jpg"));
    // With 0 the very first write fails; -1 below lifts the limit again.
    platform::RecordFile::failWritesAfter(0);
    w->Button1->Click();
    platform::RecordFile::failWritesAfter(-1);

    EXPECT_EQ(dialogTexts(), QStringList{"Zu wenig Speicherplatz"});
    // Byte for byte as before, so no part of a record remains at the end to shift those appended
    // later.
    EXPECT_EQ(book(), before);
    EXPECT_NE(w->Caption(), "Kulmet gespeichert");
    EXPECT_TRUE(w->Button1->Enabled());
    EXPECT_TRUE(pictures().isEmpty()); // the copy went with the failed save

    // Tried again without touching a field: the failed save kept the input and the chosen picture.
    w->Button1->Click();
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(w->Caption(), "Kulmet gespeichert");
    // The plain name shows that the first attempt left no file behind; with one of other content
    // in the way, the copy would have got a number.
    EXPECT_EQ(pictures(), QStringList{"Suppe.jpg"});
}

// ---------------------------------------------------------------- the line above the preparation

TEST_F(EntryWindowTest, PanelSevenShowsTheLineWrittenLast) {
    TRecipeEntryWindow* w = open();
    // The opener presets both the quantity and the time, and each writes this one line. The time
    // comes last.
    EXPECT_EQ(w->Panel7->Caption(), "Zubereitungszeit 20 Minuten");

    w->RxSpinEdit1->clickUp();
    EXPECT_EQ(w->Panel7->Caption(), "   Zutatenliste für 3 Personen");
    // The line says "Personen" whatever unit is chosen, as the next expectation shows.
    w->ComboBox3->SetText("Stück");
    // Two clicks take the 3 down to 1.
    w->RxSpinEdit1->clickDown();
    w->RxSpinEdit1->clickDown();
    EXPECT_EQ(w->Panel7->Caption(), "   Zutatenliste für 1 Personen");
    w->RxSpinEdit1->SetText("6"); // typing rewrites no line
    EXPECT_EQ(w->Panel7->Caption(), "   Zutatenliste für 1 Personen");
    EXPECT_EQ(w->Memo1->Text(), "");

    // For the time, in contrast to the quantity, a changed text is enough to rewrite the line; no
    // arrow click is needed.
    w->RxSpinEdit2->SetText("45");
    EXPECT_EQ(w->Panel7->Caption(), "Zubereitungszeit 45 Minuten");
    w->RxSpinEdit2->clickUp();
    EXPECT_EQ(w->Panel7->Caption(), "Zubereitungszeit 46 Minuten");

    // Reopened with the time changing back to 20: the preparation line.
    open();
    EXPECT_EQ(w->Panel7->Caption(), "Zubereitungszeit 20 Minuten");
    // Reopened with the time still at 20: the opener's persons line stays.
    open();
    EXPECT_EQ(w->Panel7->Caption(), "   Zutatenliste für 2 Personen");
}

// ---------------------------------------------------------------- the template copy

class TemplateTest : public EntryWindowTest {
protected:
    void SetUp() override {
        // Has to come first: it writes a category file of its own, which is replaced below.
        EntryWindowTest::SetUp();
        // Two recipes share the name "Gulasch" but differ in their other fields, so each copied
        // value tells which record it came from.
        Recipe first = recipe("Fleisch", "Gulasch", "Hauptgang");
        first.cost = 7.5;
        first.ingredients = "alt";
        first.entered = "01.01.2020";
        Recipe last = recipe("Suppen", "Gulasch", "Eintopf");
        last.cost = 9.25;
        last.entered = "03.03.2021";
        last.quantity = "6";
        last.minutes = "25";
        last.cookingMinutes = "90";
        last.unit = "Portionen";
        last.difficulty = "Schwer";
        last.calories = "650";
        last.utensils = "Schmortopf";
        last.ingredients = "Rind\r\nZwiebeln";
        last.preparation = "Schmoren.";
        last.picture = "gulasch.jpg";
        // Stands last in the book on purpose: a search that ignored case would end up with this
        // record instead.
        Recipe otherCase = recipe("Fleisch", "gulasch", "Hauptgang");
        otherCase.ingredients = "klein geschrieben";
        bookBytes = first.bytes() + recipe("Fleisch", "Salat", "Hauptgang").bytes() + last.bytes() +
                    otherCase.bytes();
        folder.write("Alltag.kul", bookBytes);
        folder.write("Bilder/gulasch.jpg", jpegBytes(Qt::darkRed));
        folder.write("kategorien.kat",
                     listRecordBytes("", "Hauptgang") + listRecordBytes("", "Eintopf"));
    }
    // The window listing "Gulasch" and "Salat", with the utensils and the
    // cooking time filled in before the copy.
    TRecipeEntryWindow* copyGulasch() {
        // The time and the utensils are filled in by hand first, so that the tests can see whether
        // the copy leaves them alone.
        TRecipeEntryWindow* w = open();
        w->RxSpinEdit3->SetText("15");
        w->Memo3->SetText("Pfanne");
        const int at = w->ListBox2->Items().IndexOf("Gulasch");
        EXPECT_GE(at, 0);
        w->ListBox2->SetItemIndex(at);
        w->ListBox2->Click();
        return w;
    }
    QByteArray bookBytes;
};

TEST_F(TemplateTest, TheLastRecordOfTheExactNameFillsTheFields) {
    TRecipeEntryWindow* w = copyGulasch();
    // "gulasch" has the same category but no line of its own: names that differ just in case
    // appear once in the list.
    EXPECT_EQ(w->ListBox2->Items().list(), (QStringList{"Gulasch", "Salat"}));
    EXPECT_EQ(s().Gericht_name, "Gulasch");
    // The category changes from "Hauptgang" to "Eintopf", because the copy goes by name through
    // the whole book and isn't held to the category listed.
    EXPECT_EQ(s().kategorie, "Eintopf");
    EXPECT_EQ(w->ComboBox2->Text(), "Eintopf");
    EXPECT_EQ(w->Edit1->Text(), "Suppen");
    EXPECT_EQ(w->Edit2->Text(), "Gulasch");
    EXPECT_EQ(w->ComboBox3->Text(), "Portionen");
    EXPECT_EQ(w->RxSpinEdit1->Text(), "6");
    EXPECT_EQ(w->RxSpinEdit2->Text(), "25");
    EXPECT_EQ(w->ComboBox1->Text(), "Schwer");
    EXPECT_EQ(w->CurrencyEdit1->Text(), "9,25");
    EXPECT_EQ(w->Edit4->Text(), "650");
    EXPECT_EQ(w->DateEdit1->Text(), "03.03.2021");
    EXPECT_EQ(w->Memo1->Text(), "Rind\r\nZwiebeln");
    EXPECT_EQ(w->Memo2->Text(), "Schmoren.");
    EXPECT_EQ(w->Panel7->Caption(), "Zubereitungszeit 25 Minuten");
    // Not copied: the cooking time and the utensils, nor the list caption.
    EXPECT_EQ(w->RxSpinEdit3->Text(), "15");
    EXPECT_EQ(w->Memo3->Text(), "Pfanne");
    EXPECT_EQ(w->GroupBox2->Caption(), " Kulmete in Kategorie Hauptgang");
    // Nothing is written.
    EXPECT_EQ(book(), bookBytes);
    EXPECT_EQ(pictures(), QStringList{"gulasch.jpg"});
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(TemplateTest, ASavedCopyTakesTheTemplatesPictureNameWithoutRewritingIt) {
    TRecipeEntryWindow* w = copyGulasch();
    EXPECT_FALSE(w->Image1->Empty());
    EXPECT_TRUE(w->Image1->Stretch());
    // Taken before the save, so that even a rewrite with identical bytes would show in the time of
    // the file.
    const QDateTime written = QFileInfo(folder.file("Bilder/gulasch.jpg")).lastModified();
    w->Button1->Click();

    // Four records from SetUp and the new one.
    ASSERT_EQ(records(), 5);
    const QByteArray rec = lastRecord();
    EXPECT_EQ(field(rec, 435), QByteArray("gulasch.jpg"));
    EXPECT_EQ(field(rec, 216), QByteArray("03.03.2021")); // the template's date
    EXPECT_EQ(field(rec, 260), QByteArray("15"));
    EXPECT_EQ(rec.mid(1140, 7), QByteArray("Pfanne") + '\0');
    EXPECT_EQ(pictures(), QStringList{"gulasch.jpg"});
    EXPECT_EQ(folder.read("Bilder/gulasch.jpg"), jpegBytes(Qt::darkRed));
    EXPECT_EQ(QFileInfo(folder.file("Bilder/gulasch.jpg")).lastModified(), written);
}

TEST_F(TemplateTest, WithoutABookFileNothingIsCopied) {
    TRecipeEntryWindow* w = open();
    // Removed after the opening, so the list still offers the names read before, while the click
    // finds no file to copy from.
    QFile::remove(folder.file("Alltag.kul"));
    w->Edit2->SetText("Mein Name");
    w->ListBox2->SetItemIndex(0);
    w->ListBox2->Click();
    EXPECT_EQ(w->Edit2->Text(), "Mein Name");
    EXPECT_TRUE(dialogTexts().isEmpty());
}

// ---------------------------------------------------------------- the picture

TEST_F(EntryWindowTest, APictureIsCopiedAsTheFileItWas) {
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, photo("Suppe.jpg"));
    EXPECT_FALSE(w->Image1->Empty());
    EXPECT_EQ(s().element1.bild.str(), "Suppe.jpg");
    EXPECT_FALSE(w->Button5->Enabled());
    EXPECT_TRUE(w->SpeedButton1->Enabled());
    EXPECT_TRUE(pictures().isEmpty()); // only a save copies it

    w->Button1->Click();
    EXPECT_EQ(field(lastRecord(), 435), QByteArray("Suppe.jpg"));
    EXPECT_EQ(pictures(), QStringList{"Suppe.jpg"});
    // Includes the bytes that photo() put after the end of the picture, so the file was copied and
    // not decoded and written anew.
    EXPECT_EQ(folder.read("Bilder/Suppe.jpg"), photoBytes("Suppe.jpg"));
}

TEST_F(EntryWindowTest, APictureAddedAndRemovedWritesNothing) {
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, photo("Suppe.jpg"));
    // Button6 takes the picture out again; the buttons go back to their first state and the name
    // must not reach the record.
    w->Button6->Click();
    EXPECT_TRUE(w->Image1->Empty());
    EXPECT_TRUE(w->Button5->Enabled());
    EXPECT_FALSE(w->SpeedButton1->Enabled());
    w->Button1->Click();
    EXPECT_EQ(field(lastRecord(), 435), QByteArray());
    EXPECT_TRUE(pictures().isEmpty());
    EXPECT_TRUE(folder.exists("Fotos/Suppe.jpg")); // no file is deleted
}

TEST_F(EntryWindowTest, AChosenFileThatIsMissingOrUnreadableChangesNothing) {
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, photo("Suppe.jpg"));
    w->Button6->Click();
    addPicture(w, photo("Suppe.jpg"));
    // Kept for the comparison at the end: after three attempts without a usable file, the picture
    // and its name must be unchanged.
    const QImage shown = w->Image1->Picture();

    platform::dialog_test::clear();
    answerNext(folder.file("Fotos/Fehlt.jpg"));
    w->Button5->Click();
    EXPECT_EQ(dialogTexts(), QStringList{"File does not exist."});

    // The file exists but holds no image, so it passes the check for existence and fails at
    // decoding.
    folder.write("Fotos/Kaputt.jpg", "kein Bild");
    platform::dialog_test::clear();
    answerNext(folder.file("Fotos/Kaputt.jpg"));
    w->Button5->Click();
    EXPECT_EQ(dialogTexts().size(), 1);

    answerNext(QString()); // cancelled
    w->Button5->Click();

    EXPECT_EQ(w->Image1->Picture(), shown);
    EXPECT_EQ(s().element1.bild.str(), "Suppe.jpg");
}

// What Bilder/ holds before a save: a name and whether its bytes are those
// of the chosen photo.
struct NameCase {
    // Also the name of the test instance, so letters and digits only.
    const char* label;
    QString photoName;
    std::map<QString, bool> existing; // name -> same bytes as the photo
    // The name expected in the record and in Bilder/ after the save.
    QString stored;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}
class PictureNameTest : public EntryWindowTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PictureNameTest, ASaveNeverWritesOverAnotherPicture) {
    const NameCase& c = GetParam();
    // Written before the loop, since photoBytes reads this file back to fill the entries that are
    // to hold the same picture.
    const QString source = photo(c.photoName);
    for (const auto& [name, same] : c.existing)
        folder.write("Bilder/" + name, same ? photoBytes(c.photoName) : jpegBytes(Qt::cyan));
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, source);
    w->Button1->Click();

    ASSERT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join("|").toStdString();
    const QByteArray stored = field(lastRecord(), 435);
    EXPECT_EQ(QString::fromLatin1(stored), c.stored);
    // The length the field has room for. A longer name would be cut in the record and then no
    // longer match the file.
    EXPECT_LE(stored.size(), 40);
    EXPECT_EQ(folder.read("Bilder/" + c.stored), photoBytes(c.photoName));
    QStringList expected{c.stored};
    // What was there before must keep its bytes, whether or not the new picture shares one of the
    // names.
    for (const auto& [name, same] : c.existing) {
        EXPECT_EQ(folder.read("Bilder/" + name),
                  same ? photoBytes(c.photoName) : jpegBytes(Qt::cyan))
            << name.toStdString();
        // With a shared picture the stored name is already in the list, and a second entry would
        // make the comparison fail.
        if (!expected.contains(name))
            expected << name;
    }
    expected.sort();
    EXPECT_EQ(pictures(), expected);
}

// Too long for the field's 40 characters. The name is shortened in front of the extension: 36 + 4
// for ".jpg" is 40. If that is taken, 34 + 2 for "_2" + 4 is 40 again.
const QString longName = "Gemuesesuppe_nach_Grossmutters_Art_vom_Sonntag.jpg"; // 51

// Numbering starts at 2 and goes on to the first free name; names count as taken regardless of
// case. A file with the same bytes is shared instead of copied. Letters outside the code page
// become one underscore each, so the four of "Борщ" and the underscore before them make five.
INSTANTIATE_TEST_SUITE_P(
    Names, PictureNameTest,
    ::testing::Values(
        NameCase{"Free", "Suppe.jpg", {}, "Suppe.jpg"},
        NameCase{"TakenByAnother", "Suppe.jpg", {{"Suppe.jpg", false}}, "Suppe_2.jpg"},
        NameCase{"TakenTwice",
                 "Suppe.jpg",
                 {{"Suppe.jpg", false}, {"Suppe_2.jpg", false}},
                 "Suppe_3.jpg"},
        NameCase{"TakenInOtherCase", "Suppe.jpg", {{"suppe.JPG", false}}, "Suppe_2.jpg"},
        NameCase{"SamePictureShared", "Suppe.jpg", {{"Suppe.jpg", true}}, "Suppe.jpg"},
        NameCase{"LongKeepsExtension", longName, {}, longName.left(36) + ".jpg"},
        NameCase{"LongAndTaken",
                 longName,
                 {{longName.left(36) + ".jpg", false}},
                 longName.left(34) + "_2.jpg"},
        NameCase{"WithoutExtension", "Suppenfoto", {{"Suppenfoto", false}}, "Suppenfoto_2"},
        NameCase{"LettersOutsideTheCodePage", "Borschtsch_Борщ.jpg", {}, "Borschtsch_____.jpg"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EntryWindowTest, AMissingFolderBilderIsCreatedByTheSave) {
    QDir(folder.file("Bilder")).removeRecursively();
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, photo("Suppe.jpg"));
    w->Button1->Click();

    EXPECT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join("|").toStdString();
    EXPECT_EQ(folder.read("Bilder/Suppe.jpg"), photoBytes("Suppe.jpg"));
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(field(lastRecord(), 435), QByteArray("Suppe.jpg"));
    EXPECT_EQ(w->Caption(), "Kulmet gespeichert");
}

TEST_F(EntryWindowTest, ABilderThatCannotBeAFolderStopsTheSaveAndStoresNothing) {
    // SetUp created the folder, so it has to go before a plain file can take its name. Creating
    // the folder and copying into it must then both fail.
    QDir(folder.file("Bilder")).removeRecursively();
    folder.write("Bilder", "a file in the folder's place");
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, photo("Suppe.jpg"));
    w->Button1->Click();

    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(dialogTexts()[0].contains("Bilder/Suppe.jpg\" kann nicht erstellt werden"))
        << dialogTexts()[0].toStdString();
    // The picture is copied before the record is appended, so a failed copy leaves no record that
    // names a picture which isn't there.
    EXPECT_FALSE(bookExists());
    EXPECT_TRUE(w->Button1->Enabled());
    EXPECT_EQ(w->Caption(), "Bitte geben Sie Ihr Kochkulmet ein.");
}

TEST_F(EntryWindowTest, WithoutAnActiveBookTheSaveIsRefusedAndNothingWritten) {
    // A name of blanks counts as no book, just like an empty one.
    for (const QString& book : {QString(), QStringLiteral("   ")}) {
        // Needed in each round, because exactly one message is expected after the click.
        platform::dialog_test::clear();
        s().kulmetbuch = book;
        TRecipeEntryWindow* w = openWithSection();
        addPicture(w, photo("Suppe.jpg"));
        // Taken after the photo was written, so any difference found later comes from the save.
        const QStringList before = folder.entries();
        w->Button1->Click();

        ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
        const auto& notice = platform::dialog_test::shown()[0];
        EXPECT_EQ(notice.type, platform::TMsgDlgType::mtInformation);
        EXPECT_TRUE(notice.text.contains("Kulmetbuch anlegen")) << notice.text.toStdString();
        EXPECT_EQ(folder.entries(), before); // no hidden ".kul" or other book
        EXPECT_TRUE(pictures().isEmpty());
        EXPECT_TRUE(w->Button1->Enabled());
        EXPECT_EQ(w->Caption(), "Bitte geben Sie Ihr Kochkulmet ein.");
    }
}

TEST_F(EntryWindowTest, TheBottomButtonCaptionsFit) {
    TRecipeEntryWindow* w = open();
    for (platform::TButton* button : {w->Button1, w->Button2, w->Button3, w->Button9})
        EXPECT_TRUE(captionFits(button->button(), button->Caption(), button->Width()))
            << button->Caption().toStdString();
}

TEST_F(EntryWindowTest, EnlargedViewShowsThePictureWithTheSizeSetting) {
    s().option.bildgroesse = 3;
    TRecipeEntryWindow* w = openWithSection();
    addPicture(w, photo("Suppe.jpg"));
    w->SpeedButton1->Click();
    ASSERT_NE(::RecipePictureWindow, nullptr);
    EXPECT_TRUE(::RecipePictureWindow->Showing());
    // The enlarged view gets the image already shown, so it works before the first save, when
    // Bilder/ has no copy yet.
    EXPECT_EQ(::RecipePictureWindow->Image1->Picture(), w->Image1->Picture());
    EXPECT_FALSE(::RecipePictureWindow->Image1->Stretch());
    EXPECT_EQ(::RecipePictureWindow->RxSpinEdit1->Text(), "3");
    // The size setting is handed on in two places: in the window's own field and in this value of
    // the state.
    EXPECT_EQ(s().option.sonst3, 3);
}

// ---------------------------------------------------------------- the other buttons

TEST_F(EntryWindowTest, SectionButtonOpensTheEditorForANewSectionOfTheCategory) {
    TRecipeEntryWindow* w = open();
    // Set before the click, as the editor takes the category over from the entry window when it
    // opens.
    w->ComboBox2->SetText("Dessert");
    w->Button4->Click();
    ASSERT_NE(::SectionEditor, nullptr);
    EXPECT_TRUE(::SectionEditor->Showing());
    EXPECT_TRUE(::SectionEditor->Edit1->Enabled());
    ::SectionEditor->Edit1->SetText("Kuchen");
    ::SectionEditor->Button1->Click();
    // The new section record carries the entry window's category.
    const QByteArray list = folder.read("Rubriken.rub");
    // The new section is appended, so it is the last record of the list.
    const QByteArray rec = list.right(store::rubriken::Size);
    EXPECT_EQ(field(rec, 0), QByteArray("Kuchen"));
    EXPECT_EQ(field(rec, 61), QByteArray("Dessert"));
}

TEST_F(EntryWindowTest, CategoryHelpAndWebButtons) {
    TRecipeEntryWindow* w = open();
    w->Button7->Click();
    ASSERT_NE(::CategoryEditor, nullptr);
    EXPECT_TRUE(::CategoryEditor->Showing());

    w->Button9->Click();
    // The test's shell keeps a list of what was asked for, so the exact context and address can be
    // checked.
    EXPECT_EQ(shell->helpContexts, std::vector<int>{150});

    w->Button8->Click();
    ASSERT_EQ(shell->urls.size(), 1);
    // The address is parsed instead of compared as a whole, so the order of its parameters and its
    // encoding don't matter.
    EXPECT_EQ(QUrlQuery(QUrl(shell->urls[0])).queryItemValue("q"), "Kulmete");
}

// ---------------------------------------------------------------- keyboard

TEST_F(EntryWindowTest, TabStartsInTheCategoryAndReadsTheColumnsLeftToRight) {
    TRecipeEntryWindow* w = open();
    // Keyboard focus needs an active window, so this comes before any check of the focus.
    bringToFront(w);
    EXPECT_TRUE(holdsFocus(w, w->ComboBox2));

    // Where each column ends, Tab goes on at the top of the next.
    const struct {
        const char* name;
        platform::TControl* from;
        platform::TControl* to;
    } steps[] = {
        {"left column to the name", w->ListBox2, w->Edit2},
        {"preparation to the difficulty", w->Memo2, w->ComboBox1},
        {"picture buttons to the button bar", w->Button6, w->Button1},
        {"button bar back to the category", w->Button9, w->ComboBox2},
    };
    for (const auto& step : steps) {
        // Each step sets its own starting point, so one wrong jump doesn't make the following
        // steps fail too.
        step.from->SetFocus();
        pressInFocus(w, Qt::Key_Tab);
        EXPECT_TRUE(holdsFocus(w, step.to)) << step.name;
    }
}

TEST_F(EntryWindowTest, AWindowReopenedAfterBeendenStartsInTheCategory) {
    TRecipeEntryWindow* w = open();
    bringToFront(w);
    w->Button3->SetFocus();
    // Closing by key leaves the focus on "Beenden". If the opener didn't move it, the next Space
    // would close the reopened window at once.
    pressInFocus(w, Qt::Key_Space, " "); // "Beenden" pressed from the keyboard
    ASSERT_FALSE(w->Showing());

    open();
    bringToFront(w);
    EXPECT_TRUE(holdsFocus(w, w->ComboBox2));
    // Typing goes into the category, and Space no longer closes the window.
    pressInFocus(w, Qt::Key_Space, " ");
    EXPECT_TRUE(w->Showing());
}

TEST_F(EntryWindowTest, ReturnOnTheFocusedSpeichernSavesTheRecipe) {
    TRecipeEntryWindow* w = openWithSection();
    bringToFront(w);
    w->Button1->SetFocus();
    pressInFocus(w, Qt::Key_Return, "\r");
    // Exactly one record: the key press must start the save, and not start it twice.
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(w->Caption(), "Kulmet gespeichert");
}

} // namespace
