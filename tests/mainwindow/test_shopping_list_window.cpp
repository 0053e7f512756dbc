// The shopping-list window: the records it appends on "Speichern",
// "Löschen" and for the edit window, its openers, the limit of one record
// and printing the unsaved list.

#include "GuiTest.h"
#include "PdfText.h"
#include "RecipeFixture.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ShoppingListWindow.h"
#include "platform/widgets/Printers.h"
#include "printing/PrintPreviewWindow.h"
#include "search/RecipeEditWindow.h"
#include "store/ListFiles.h"
#include "store/SettingsFiles.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

using namespace testing_support;
using mainwindow::ShoppingListCapacity;
using mainwindow::TShoppingListWindow;

namespace {

// Einkaufsliste.Ekl has no header as read here: record k starts at byte k * RecordSize, so record
// 2 starts at 2 * RecordSize.
constexpr int RecordSize = store::Einkaufstliste::Size;

class ShoppingListTest : public GuiTest {
protected:
    void TearDown() override {
        // Deleting a null pointer does nothing, so tests that never opened a preview or a main
        // window need no check of their own.
        delete ::PrintPreviewWindow;
        delete ::ShoppingListWindow;
        delete ::MainWindow;
        // No event loop runs between tests, so objects handed to deleteLater would otherwise live
        // on into the next one. They are destroyed here, before the base fixture tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::printer_test::reset();
        GuiTest::TearDown();
    }
    TShoppingListWindow* window() { return platform::heldForm(::ShoppingListWindow); }
    // Record k (from 0) of Einkaufsliste.Ekl as text, up to its zero byte.
    QByteArray record(int k) const {
        // A record past the end of the file comes out empty, because mid() returns an empty array
        // there. A test that must tell a missing record from a blank one checks records() as well.
        const QByteArray bytes = folder.read("Einkaufsliste.Ekl").mid(k * RecordSize, RecordSize);
        // A record without a zero byte makes indexOf return -1; the whole slice is then the text.
        return bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    }
    // The division rounds down, so an incomplete record at the end of the file is not counted.
    int records() const { return static_cast<int>(folder.size("Einkaufsliste.Ekl") / RecordSize); }
    // Counts information boxes only, so a warning or an error box cannot pass for the notice about
    // the limit.
    static int notices() {
        int count = 0;
        for (const auto& d : platform::dialog_test::shown())
            count += d.type == platform::TMsgDlgType::mtInformation ? 1 : 0;
        return count;
    }
};

TEST_F(ShoppingListTest, ShrunkByTheUserTheWindowKeepsItsButtonsWhole) {
    TShoppingListWindow* w = window();
    w->Show();
    EXPECT_EQ(buttonsCutOffWhenShrunk(w), QStringList());
}

TEST_F(ShoppingListTest, SpeichernAndLoeschenAppendRecords) {
    folder.write("Einkaufsliste.Ekl", QByteArray()); // each save then adds one record
    TShoppingListWindow* w = window();
    w->Memo1->SetText("Milch\r\nBrot");
    w->Button1->Click();
    // The second click saves unchanged text and still adds a record: saving always appends and
    // does not compare with the last one.
    w->Button1->Click();
    ASSERT_EQ(records(), 2);
    EXPECT_EQ(record(0), "Milch\r\nBrot");
    EXPECT_EQ(record(1), "Milch\r\nBrot");

    w->Button2->Click();
    EXPECT_EQ(w->Memo1->Text(), "");
    ASSERT_EQ(records(), 3);
    // Without a length, mid() takes the rest of the file, so this proves both that the new record
    // is all zeros and that nothing follows it. Clearing the list leaves the two older records in
    // place.
    EXPECT_EQ(folder.read("Einkaufsliste.Ekl").mid(2 * RecordSize), QByteArray(RecordSize, '\0'));
    EXPECT_TRUE(dialogTexts().isEmpty());
}

// Only the last record matters here, not how many there are, so the file is not laid down empty
// first.
TEST_F(ShoppingListTest, TheMenuShowsTheLastSavedListWithTheDataPanelHidden) {
    ::MainWindow = new mainwindow::TMainWindow();
    TShoppingListWindow* w = window();
    w->Memo1->SetText("Erste");
    w->Button1->Click();
    w->Memo1->SetText("Zweite");
    w->Button1->Click();
    // This text is never saved. The menu must replace it with the last record, "Zweite", which
    // shows that the opener reads the file and does not just bring up the window.
    w->Memo1->SetText("nicht gespeichert");

    ::MainWindow->Panel2->Show();
    ::MainWindow->Einkaufsliste1Click(nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Memo1->Text(), "Zweite");
    EXPECT_FALSE(::MainWindow->Panel2->Visible());
    EXPECT_FALSE(::MainWindow->Label1->Visible());
    w->Button3->Click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ShoppingListTest, TheEditWindowAppendsItsIngredientsAsANewRecord) {
    folder.write("Einkaufsliste.Ekl", QByteArray());
    TShoppingListWindow* w = window();
    // Unsaved text counts: the ingredients are joined to what the memo holds, and the joined whole
    // becomes one record.
    w->Memo1->SetText("Milch");
    ASSERT_TRUE(mainwindow::addToShoppingList("Mehl\r\nEier"));
    // A line feed and a carriage return between: two line breaks.
    EXPECT_EQ(w->Memo1->Text(), "Milch\r\n\r\nMehl\r\nEier");
    ASSERT_EQ(records(), 1);
    EXPECT_EQ(record(0), "Milch\r\n\r\nMehl\r\nEier");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ShoppingListTest, TheEditWindowsButtonShowsTheListWithItsIngredients) {
    Recipe gulasch;
    gulasch.section = "Fleisch";
    gulasch.name = "Gulasch";
    gulasch.ingredients = "Rindfleisch";
    folder.write("Alltag.kul", gulasch.bytes());
    // Padded with zeros to the full size, so the file holds exactly one record and the next one
    // lands at index 1.
    folder.write("Einkaufsliste.Ekl", QByteArray("Milch").leftJustified(RecordSize, '\0'));
    s().kulmetbuch = "Alltag";
    s().satznum = 1;
    TShoppingListWindow* list = window();
    auto* edit = new search::TRecipeEditWindow();
    ::RecipeEditWindow = edit;
    // Loads the chosen recipe into the edit window; Button9 then has ingredients to hand over.
    edit->aendern_ausgeben();
    edit->Button9->Click();
    // The saved list, not yet shown, is read first; the window then shows it.
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->Memo1->Text(), "Milch\r\n\r\nRindfleisch");
    ASSERT_EQ(records(), 2);
    EXPECT_EQ(record(1), "Milch\r\n\r\nRindfleisch");
    // The fixture's TearDown does not free this window, so the test does it.
    delete edit;
}

TEST_F(ShoppingListTest, IngredientsThatWouldPassTheLimitAreRefusedWithANotice) {
    TShoppingListWindow* w = window();
    const QString list(ShoppingListCapacity - 10, u'a');
    w->Memo1->SetText(list);
    // Ten places are free. The two line breaks take 4 and "Zwölf Eier" takes 10, 14 together, so
    // the whole addition is refused: neither the memo nor the file receives a part of it.
    EXPECT_FALSE(mainwindow::addToShoppingList("Zwölf Eier")); // 4 + 10 more
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(w->Memo1->Text(), list);
    EXPECT_FALSE(folder.exists("Einkaufsliste.Ekl"));

    // What fits exactly goes in whole.
    EXPECT_TRUE(mainwindow::addToShoppingList("Eier"));
    EXPECT_EQ(record(0).size(), ShoppingListCapacity - 10 + 4 + 4);
}

TEST_F(ShoppingListTest, TypingStopsAtTheLimitAndAPasteIsCutWithANotice) {
    TShoppingListWindow* w = window();
    w->Show();
    QPlainTextEdit* editor = w->Memo1->editor();
    // The letters and the line break, counted as two, make ShoppingListCapacity - 1, so exactly
    // one more character fits: the "x" goes in and the "y" does not.
    w->Memo1->SetText(QString(ShoppingListCapacity - 3, u'a') + "\r\n");
    editor->moveCursor(QTextCursor::Start);
    sendKey(editor, Qt::Key_X, "x");
    EXPECT_EQ(w->Memo1->Text().size(), ShoppingListCapacity);
    sendKey(editor, Qt::Key_Y, "y");
    EXPECT_EQ(w->Memo1->Text().size(), ShoppingListCapacity);
    EXPECT_TRUE(w->Memo1->Text().startsWith("xa"));
    // A notice arrives only once pending events have run, so without this step the count of zero
    // would prove nothing. Typing against the limit is refused silently.
    QCoreApplication::processEvents();
    EXPECT_EQ(notices(), 0);

    // A paste at the end keeps what fits, counting a line break as two.
    w->Memo1->SetText(QString(ShoppingListCapacity - 5, u'a'));
    editor->moveCursor(QTextCursor::End);
    // Five places are free: "bc" takes 2, the line break 2 and "d" 1, so "efg" is cut off.
    editor->insertPlainText("bc\ndefg");
    EXPECT_EQ(w->Memo1->Text(), QString(ShoppingListCapacity - 5, u'a') + "bc\r\nd");
    EXPECT_EQ(notices(), 0); // told once the editor has finished
    QCoreApplication::processEvents();
    EXPECT_EQ(notices(), 1);

    w->Button1->Click();
    EXPECT_EQ(record(0).size(), ShoppingListCapacity); // stored whole
}

TEST_F(ShoppingListTest, DruckenPrintsTheUnsavedListAndClosesTheWindow) {
    // Lays down the print settings that composing the page needs; the next test leaves them out to
    // make printing fail.
    store::druck_anlegen();
    platform::printer_test::printToPdf(folder.file("liste.pdf"));
    TShoppingListWindow* w = window();
    w->Show();
    w->Memo1->SetText("Ungespeichert");
    w->Button4->Click();
    EXPECT_FALSE(w->isVisible());
    ASSERT_NE(::PrintPreviewWindow, nullptr);
    EXPECT_EQ(::PrintPreviewWindow->Caption(), "> Einkaufsliste <");
    // Printing takes the memo's text directly and does not save it on the way.
    EXPECT_FALSE(folder.exists("Einkaufsliste.Ekl"));

    ::PrintPreviewWindow->Button2->Click();
    const QRectF paint =
        platform::Printer()->qprinter()->pageLayout().paintRect(QPageLayout::Point);
    const PdfText pdf = readPdfText(folder.file("liste.pdf"), paint);
    EXPECT_EQ(pdf.first("Ungespeichert").page, 0);
    EXPECT_EQ(pdf.first("Einkaufsliste").page, 0);
}

TEST_F(ShoppingListTest, WhenPrintingFailsTheWindowStaysWithItsText) {
    // Drucker.drk is missing: composing fails before the window closes.
    TShoppingListWindow* w = window();
    w->Show();
    w->Memo1->SetText("Ungespeichert");
    w->Button4->Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Memo1->Text(), "Ungespeichert");
    // A failed composition leaves no preview window behind, and the user gets a single message.
    EXPECT_EQ(::PrintPreviewWindow, nullptr);
    EXPECT_EQ(dialogTexts().size(), 1);
}

} // namespace
