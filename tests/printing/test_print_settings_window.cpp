// The print settings window: what it writes to Drucker.drk for each group,
// the lenient reading of its number fields, the font name's length, the
// defaults, the creation at start-up and the keys.

#include "FakeMainWindow.h"
#include "FontLists.h"
#include "GuiTest.h"
#include "platform/widgets/Printers.h"
#include "printing/PrintSettingsWindow.h"
#include "store/SettingsFiles.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>

using namespace testing_support;
using platform::dialog_test::answerNext;
using printing::TPrintSettingsWindow;

namespace {

// The tests type texts with fill, press a button and compare the file's content through stored.
// The helpers fields and values list the window's fields and a stored group in the same order, so
// both can be compared directly with one list of six texts.
class PrintSettingsTest : public GuiTest {
protected:
    void TearDown() override {
        // The window is deleted before the base class clears away what it uses; without a window
        // this does nothing.
        delete ::PrintSettingsWindow;
        GuiTest::TearDown();
    }
    // The opener shows the window already held by the global if there is one, so a pointer from an
    // earlier call remains usable after closing and reopening.
    TPrintSettingsWindow* open() {
        printing::openPrintSettingsWindow();
        return ::PrintSettingsWindow;
    }
    // The settings as the file holds them.
    store::Drucker stored() const {
        const QByteArray bytes = folder.read("Drucker.drk");
        EXPECT_EQ(bytes.size(), store::Drucker::Size);
        store::Drucker settings;
        // load receives a bare pointer without a length, so a file of another size is not passed
        // to it. The test has then failed already, and settings that were not loaded are returned.
        if (bytes.size() == store::Drucker::Size)
            settings.load(reinterpret_cast<const uint8_t*>(bytes.constData()));
        return settings;
    }
    static QStringList fields(TPrintSettingsWindow* w) {
        // The order is text size, pen, lines per page, line spacing, left offset and font name.
        return {w->RxSpinEdit1->Text(), w->RxSpinEdit2->Text(), w->RxSpinEdit3->Text(),
                w->RxSpinEdit4->Text(), w->RxSpinEdit5->Text(), w->ComboBox1->Text()};
    }
    // Needs six texts in the order of fields. They are set as text and not as numbers, so a test
    // can also enter what is no number.
    static void fill(TPrintSettingsWindow* w, const QStringList& texts) {
        w->RxSpinEdit1->SetText(texts[0]);
        w->RxSpinEdit2->SetText(texts[1]);
        w->RxSpinEdit3->SetText(texts[2]);
        w->RxSpinEdit4->SetText(texts[3]);
        w->RxSpinEdit5->SetText(texts[4]);
        w->ComboBox1->SetText(texts[5]);
    }
    static QStringList values(const store::DruckGruppe& g) {
        return {QString::number(g.text_Hoehe), QString::number(g.pen_strich),
                QString::number(g.anz_zeilen), QString::number(g.zeilen_abstand),
                QString::number(g.rand),       g.schrift.str()};
    }
};

TEST_F(PrintSettingsTest, CreationLaysDownTheDefaultsAndListsTheSystemFonts) {
    // Makes sure that the file found afterwards was laid down by creating the window and was not
    // there before.
    ASSERT_FALSE(folder.exists("Drucker.drk"));
    TPrintSettingsWindow* window = platform::heldForm(::PrintSettingsWindow);
    EXPECT_EQ(folder.size("Drucker.drk"), store::Drucker::Size);
    // The recipe has 8 point text and 50 lines a page; the shopping list has 10 point, 59 lines
    // and a spacing of 2.
    EXPECT_EQ(values(stored().d), (QStringList{"8", "1", "50", "0", "0", "Tahoma"}));
    EXPECT_EQ(values(stored().t), (QStringList{"10", "1", "59", "2", "0", "Tahoma"}));
    const QStringList fonts = window->ComboBox1->Items().list();
    expectEachFamilyOnce(fonts);
    EXPECT_TRUE(window->ComboBox1->Items().Sorted());
    // The bottom row around the middle of the window.
    const int c = window->Width() / 2;
    EXPECT_EQ(window->Button1->Left(), c - 165);
    EXPECT_EQ(window->Button2->Left(), c - 60);
    EXPECT_EQ(window->Button3->Left(), c + 45);
}

TEST_F(PrintSettingsTest, OpeningAlwaysShowsTheRecipeGroup) {
    TPrintSettingsWindow* window = open();
    window->Button5Click(window);
    EXPECT_EQ(window->Label1->Caption(), "Einstellungen für >Einkaufsliste drucken<");
    window->Close();
    open();
    // Reopening sets the shared Button back together with caption and fields. If it kept the
    // shopping list's value, the window would show one group and store into another.
    EXPECT_EQ(s().Button, 7);
    EXPECT_EQ(window->Label1->Caption(), "Einstellungen für >Kulmet drucken<");
    EXPECT_EQ(fields(window), (QStringList{"8", "1", "50", "0", "0", "Tahoma"}));
}

TEST_F(PrintSettingsTest, TheGroupCaptionIsReadOutAsTheGroupChanges) {
    TPrintSettingsWindow* window = open();
    // The interface is fetched once and asked before and after the switch, so the new name has to
    // come from the living label and not from a second lookup.
    QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(window->Label1);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(QAccessible::Name), "Einstellungen für >Kulmet drucken<");
    window->Button5Click(window);
    EXPECT_EQ(caption->text(QAccessible::Name), "Einstellungen für >Einkaufsliste drucken<");
}

TEST_F(PrintSettingsTest, EachGroupIsStoredOnItsOwn) {
    // Pointers to members let one loop run through three groups: choose is the click handler that
    // selects the group, group the part of the settings file it must write to.
    struct Case {
        const char* name;
        void (TPrintSettingsWindow::*choose)(platform::TObject*);
        QString caption;
        store::DruckGruppe store::Drucker::*group;
    };
    const Case cases[] = {
        {"recipe", &TPrintSettingsWindow::Button4Click, "Einstellungen für >Kulmet drucken<",
         &store::Drucker::d},
        {"shopping list", &TPrintSettingsWindow::Button5Click,
         "Einstellungen für >Einkaufsliste drucken<", &store::Drucker::t},
        {"appointments", &TPrintSettingsWindow::Button8Click, "Einstellungen für >Termine drucken<",
         &store::Drucker::b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the file and laying it down again gives each round the same starting values,
        // free of what the round before has stored.
        folder.write("Drucker.drk", QByteArray());
        store::druck_anlegen();
        const store::Drucker before = stored();
        TPrintSettingsWindow* window = open();
        fill(window, {"1", "2", "3", "4", "5", "Wrong"}); // discarded by the switch
        (window->*c.choose)(window);
        EXPECT_EQ(window->Label1->Caption(), c.caption);
        // The switch loads the stored values of the chosen group and drops what was typed, even
        // where the recipe is chosen again while it is already shown.
        EXPECT_EQ(fields(window), values(before.*c.group));
        fill(window, {"12", "3", "40", "-2", "25", "Georgia"});
        window->Button1->Click();
        EXPECT_FALSE(window->isVisible());

        const store::Drucker after = stored();
        EXPECT_EQ(values(after.*c.group), (QStringList{"12", "3", "40", "-2", "25", "Georgia"}));
        // Compares the other seven of the eight groups with their earlier values, as a save
        // rewrites the file and could reach a neighbouring group.
        for (auto other :
             {&store::Drucker::t, &store::Drucker::k, &store::Drucker::f, &store::Drucker::d,
              &store::Drucker::b, &store::Drucker::e, &store::Drucker::s, &store::Drucker::u})
            if (other != c.group) {
                EXPECT_EQ(values(after.*other), values(before.*other));
            }
    }
}

TEST_F(PrintSettingsTest, NumberFieldsAreReadLenientlyAndTheFontNameIsCut) {
    TPrintSettingsWindow* window = open();
    fill(window, {"  14pt", "$1F", "0x10", "", "abc", QString(35, u'F')});
    window->Button1->Click();
    // Leading blanks are skipped and reading stops at the first character that does not fit, so "
    // 14pt" gives 14. "$1F" and "0x10" are read as hexadecimal 31 and 16, while an empty or
    // unreadable field gives 0. The font name is cut from 35 to 30 characters, and no dialog
    // reports any of this.
    EXPECT_EQ(values(stored().d), (QStringList{"14", "31", "16", "0", "0", QString(30, u'F')}));
    EXPECT_TRUE(dialogTexts().isEmpty());

    open();
    // An emptied font name is stored as it stands and not replaced on saving; the default font
    // comes in later, when a page is composed.
    fill(window, {"8", "1", "50", "0", "0", ""});
    window->Button1->Click();
    EXPECT_EQ(stored().d.schrift.str(), "");
}

TEST_F(PrintSettingsTest, DefaultsOnlyOnYesAndTheWindowClosesEitherWay) {
    FakeMainWindow main;
    s().windows.MainWindow = &main;
    for (const int answer : {platform::mrNo, platform::mrYes}) {
        SCOPED_TRACE(answer);
        TPrintSettingsWindow* window = open();
        fill(window, {"20", "2", "10", "5", "5", "Georgia"});
        window->Button1->Click();
        const QByteArray changed = folder.read("Drucker.drk");
        // Read after the save, so that only refreshes caused by Button2 count below.
        const int refreshes = main.refreshed;

        open();
        // Removes earlier records so that exactly one dialog can be expected, and the answer is
        // queued before the click that raises the question.
        platform::dialog_test::clear();
        answerNext(answer);
        window->Button2->Click();
        ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
        EXPECT_EQ(platform::dialog_test::shown()[0].type, platform::TMsgDlgType::mtConfirmation);
        // "No" is the preset button, so pressing Enter without reading does not discard the user's
        // settings.
        EXPECT_EQ(platform::dialog_test::shown()[0].defaultButton, platform::mbNo);
        EXPECT_TRUE(platform::dialog_test::shown()[0].text.startsWith(
            "Durch die Grundeinstellung werden von Ihnen bereits geänderten\n"));
        EXPECT_FALSE(window->isVisible());
        EXPECT_GT(main.refreshed, refreshes);
        // After "No" the file must be the same byte for byte; after "Yes" the changed recipe group
        // is back at its defaults.
        if (answer == platform::mrNo)
            EXPECT_EQ(folder.read("Drucker.drk"), changed);
        else
            EXPECT_EQ(values(stored().d), (QStringList{"8", "1", "50", "0", "0", "Tahoma"}));
    }
    // The fake main window is local to this test, while TearDown deletes the settings window
    // later, so the pointer is cleared before the object goes.
    s().windows.MainWindow = nullptr;
}

TEST_F(PrintSettingsTest, ClosingThroughTheFrameStoresNothing) {
    TPrintSettingsWindow* window = open();
    // Read after opening, so that the comparison covers only typing and closing.
    const QByteArray before = folder.read("Drucker.drk");
    fill(window, {"20", "2", "10", "5", "5", "Georgia"});
    window->close();
    EXPECT_EQ(folder.read("Drucker.drk"), before);
}

TEST_F(PrintSettingsTest, UpDownAndEnterMoveTheFocus) {
    TPrintSettingsWindow* window = open();
    window->activateWindow();
    window->RxSpinEdit1->SetFocus();
    sendKey(window->focusWidget(), Qt::Key_Down);
    // The focus lies in an editor inside the spin field, hence the check for an ancestor instead
    // of the field itself.
    EXPECT_TRUE(window->RxSpinEdit2->widget()->isAncestorOf(window->focusWidget()));
    // The Down key does two things at once: the field steps from 8 to 7 and the focus moves on.
    // Enter only moves the focus, so the second field keeps its 1.
    EXPECT_EQ(window->RxSpinEdit1->Text(), "7"); // the field still stepped
    sendKey(window->focusWidget(), Qt::Key_Return, "\r");
    EXPECT_TRUE(window->RxSpinEdit3->widget()->isAncestorOf(window->focusWidget()));
    EXPECT_EQ(window->RxSpinEdit2->Text(), "1");
    window->Button3->Click();
    // Button3 asks for help on context 700, which the fake shell records instead of opening
    // anything.
    EXPECT_EQ(shell->helpContexts, std::vector<int>{700});
}

TEST_F(PrintSettingsTest, EnterOnAButtonPressesItInsteadOfMovingOn) {
    TPrintSettingsWindow* window = open();
    window->activateWindow();
    fill(window, {"12", "2", "40", "1", "3", "Georgia"});
    window->Button1->SetFocus();
    // In the number fields Enter moves to the next one, but on a focused button it has to act as a
    // click: the values are stored and the window closes.
    sendKey(window->focusWidget(), Qt::Key_Return, "\r");
    EXPECT_EQ(values(stored().d), (QStringList{"12", "2", "40", "1", "3", "Georgia"}));
    EXPECT_FALSE(window->isVisible());
}

} // namespace
