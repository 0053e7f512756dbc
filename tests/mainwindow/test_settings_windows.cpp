// The settings window and the data-panel size window: what they write to
// Kulmet.opt and Stammdaten.sti, the live toolbar and data-panel changes,
// conversion errors of emptied spin fields and the keyboard moves.

#include "GuiTest.h"
#include "mainwindow/DataPanelSizeWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SettingsWindow.h"
#include "platform/core/Errors.h"
#include "store/SettingsFiles.h"

#include <QLineEdit>
#include <QTabBar>

using namespace testing_support;
using mainwindow::TDataPanelSizeWindow;
using mainwindow::TSettingsWindow;
using platform::dialog_test::answerNext;

namespace {

// Fixture for both windows. The windows live in globals, so each helper that opens one returns
// that global, and the tests work on the real window rather than on a copy.
class SettingsTest : public GuiTest {
protected:
    // The two dialogs go before the main window they act on, and the base class cleans up last. A
    // test may already have deleted a window itself, so this relies on the globals being null
    // again after a delete.
    void TearDown() override {
        delete ::SettingsWindow;
        delete ::DataPanelSizeWindow;
        delete ::MainWindow;
        GuiTest::TearDown();
    }

    // Kulmet.opt with a few fields that the windows must leave alone, read
    // into the store.
    QByteArray writeOptions(int prBut = 70, int dbw = 600, int dbh = 400) {
        // The buffer starts zeroed and is returned as written. Tests patch their copy at the same
        // offsets and compare it with the whole file, so a stray change to any other byte fails
        // too.
        QByteArray opt(store::optionen::Size, 0);
        put(opt, 784, int32Bytes(1));                      // Backup
        put(opt, 788, int32Bytes(5));                      // bildgroesse
        put(opt, 792, int32Bytes(3));                      // sonst3
        put(opt, 1108, int32Bytes(dbw));                   // dbw
        put(opt, 1112, int32Bytes(dbh));                   // dbh
        put(opt, 1116, int32Bytes(1));                     // db_einaus
        put(opt, 1120, shortBytes("C:\\Kulmet_Backup\\")); // lwpf
        put(opt, 1324, int32Bytes(18));                    // z_hoehe
        put(opt, 1328, shortBytes("EUR"));                 // waehrung
        put(opt, 1334, shortBytes("Alltag"));              // kulmetbuch
        put(opt, 1416, int32Bytes(prBut));                 // Pr_But
        // The file is written before it is read back, so the store and the file hold the same
        // values when a test starts.
        folder.write("Kulmet.opt", opt);
        store::opt_lesen();
        return opt;
    }
    // Call writeOptions() first, so that the window is built from known options. The global is
    // overwritten without freeing the old window; a test that needs a second one must delete the
    // first.
    mainwindow::TMainWindow* mainWindow() {
        ::MainWindow = new mainwindow::TMainWindow();
        return ::MainWindow;
    }
    // Also used by tests that build no main window, so the opener has to work without one.
    TSettingsWindow* openSettings() {
        mainwindow::openSettingsWindow();
        return ::SettingsWindow;
    }
    TDataPanelSizeWindow* openPanelSize() {
        mainwindow::openDataPanelSizeWindow();
        return ::DataPanelSizeWindow;
    }
    // One width per toolbar button. Comparing the result with a vector of 11 equal values checks
    // the number of buttons as well as their widths.
    static std::vector<int> toolbarWidths() {
        std::vector<int> widths;
        for (auto* button : ::MainWindow->toolbarButtons())
            widths.push_back(button->Width());
        return widths;
    }
    // Picks the error boxes out of the dialog log, so a question box does not count. The log keeps
    // growing until clear() is called, so a test that counts boxes clears it just before the step
    // it measures.
    static std::vector<platform::ShownDialog> errorBoxes() {
        std::vector<platform::ShownDialog> boxes;
        for (const auto& d : platform::dialog_test::shown())
            if (d.kind == platform::ShownDialog::Kind::ErrorBox)
                boxes.push_back(d);
        return boxes;
    }
    // A key as the window system delivers it: pressed where the focus is,
    // released where the focus is then.
    static void pressKey(TSettingsWindow* form, int key) {
        // Without a focused widget the assertion leaves this helper but not the calling test,
        // which then goes on and fails at its own focus check.
        QWidget* target = form->focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        // The focus is looked up again because handling the press may have moved it. The release
        // then reaches a different control than the press did, which the arrow key test depends
        // on.
        QCoreApplication::sendEvent(form->focusWidget(), &release);
    }
    // A compound control such as a spin field can give the focus to an inner editor, so a focused
    // descendant counts as well.
    static bool hasFocus(TSettingsWindow* form, platform::TControl* control) {
        const QWidget* focus = form->focusWidget();
        return focus && (focus == control->widget() || control->widget()->isAncestorOf(focus));
    }
};

// ---------------------------------------------------------------- settings window

TEST_F(SettingsTest, SaveWritesTheOptionsAndThePersonalDataByteForByte) {
    // The stored bytes are a length byte followed by the characters. The euro button yields length
    // 3: the euro sign as 0x80 and two spaces. "Franken" is cut to "Frank" because the field has
    // room for five characters.
    const struct {
        const char* label;
        bool euroButton;
        QString currency;
        QByteArray stored;
    } cases[] = {
        {"euro button", true, "", QByteArray("\x03\x80  ", 4)},
        {"cut to five", false, "Franken", shortBytes("Frank")},
        {"empty", false, "", shortBytes("")},
    };
    for (const auto& c : cases) {
        QByteArray expected = writeOptions();
        // Emptied for each case, so personal data saved by the previous case cannot make this one
        // pass.
        folder.write("Stammdaten.sti", {});
        TSettingsWindow* form = openSettings();
        if (c.euroButton) {
            // Some other text is put in first, to show that the button replaces the field's
            // content instead of adding to it.
            form->Edit3->SetText("xyz");
            form->Button4->Click();
        } else {
            form->Edit3->SetText(c.currency);
        }
        form->RxSpinEdit1->SetText("24");
        form->RxSpinEdit2->SetText("7");
        form->RxSpinEdit6->SetText("90");
        form->Edit1->SetText("Müller-Lüdenscheidt-Großkopf"); // 28 characters
        form->Edit2->SetText("Anna");
        form->Edit5->SetText("Hauptstraße 5");
        form->Edit6->SetText("12345 Musterstadt");
        form->Edit7->SetText("0000 111");
        form->Edit8->SetText("");
        form->Button1->Click();

        put(expected, 788, int32Bytes(7));
        put(expected, 1324, int32Bytes(24));
        QByteArray currency = c.stored;
        // The field takes 6 bytes, from 1328 up to the next one at 1334. "Frank" fills it, the
        // euro text gets 2 zeros and the empty text 5. Without the padding, the letters of the old
        // "EUR" would remain in the expected bytes.
        currency.append(6 - currency.size(), '\0'); // the field's unused bytes are cleared
        put(expected, 1328, currency);
        put(expected, 1416, int32Bytes(90));
        EXPECT_EQ(folder.read("Kulmet.opt"), expected) << c.label;

        // Each text has 26 bytes, a length byte and up to 25 characters, so the 28 character name
        // loses its last three. Edit8 is left empty, and its field from offset 130 simply stays
        // zero. The literals are split where a following letter would otherwise be read as part of
        // the hex escape.
        QByteArray personal(store::Stamm_inh::Size, 0);
        put(personal, 0,
            shortBytes("M\xFCller-L\xFC"
                       "denscheidt-Gro\xDF"
                       "k"));
        put(personal, 26, shortBytes("Anna"));
        put(personal, 52,
            shortBytes("Hauptstra\xDF"
                       "e 5"));
        put(personal, 78, shortBytes("12345 Musterstadt"));
        put(personal, 104, shortBytes("0000 111"));
        EXPECT_EQ(folder.read("Stammdaten.sti"), personal) << c.label;
        EXPECT_FALSE(form->Showing()) << c.label;
        EXPECT_TRUE(errorBoxes().empty()) << c.label;
    }
}

TEST_F(SettingsTest, OpeningFillsTheFieldsFromTheOptionsAndThePersonalData) {
    // 88 lies inside the accepted toolbar range, so it must be shown unchanged.
    writeOptions(88);
    // These values are set in memory without writing a Stammdaten.sti, so the window has to take
    // them from the store.
    s().st_inh1.Name = "Berg";
    s().st_inh1.vorname = "Jo";
    s().st_inh1.Strasse = "Weg 2";
    s().st_inh1.ort = "Dorf";
    s().st_inh1.tel = "1";
    s().st_inh1.fax = "2";
    TSettingsWindow* form = openSettings();
    EXPECT_EQ(form->Edit3->Text(), "EUR");
    EXPECT_EQ(form->RxSpinEdit1->Text(), "18");
    EXPECT_EQ(form->RxSpinEdit2->Text(), "5");
    EXPECT_EQ(form->RxSpinEdit6->Text(), "88");
    const QStringList personal{form->Edit1->Text(), form->Edit2->Text(), form->Edit5->Text(),
                               form->Edit6->Text(), form->Edit7->Text(), form->Edit8->Text()};
    EXPECT_EQ(personal, (QStringList{"Berg", "Jo", "Weg 2", "Dorf", "1", "2"}));
    EXPECT_TRUE(form->Showing());
    EXPECT_FALSE(form->Modal());
}

TEST_F(SettingsTest, AToolbarWidthOutsideItsRangeOpensAsSeventyAndSetsTheToolbarAtOnce) {
    // Both limits are exclusive: 41 and 119 are kept, while 40 and 120 already fall back to 70.
    const struct {
        int stored, shown;
    } cases[] = {{30, 70}, {40, 70}, {41, 41}, {119, 119}, {120, 70}, {150, 70}};
    writeOptions();
    mainWindow();
    for (const auto& c : cases) {
        delete ::SettingsWindow; // a new window: its field does not hold the value yet
        // 55 is a width that no case expects, so a matching width afterwards proves that opening
        // the window set it.
        for (auto* button : ::MainWindow->toolbarButtons())
            button->SetWidth(55);
        s().option.Pr_But = c.stored;
        TSettingsWindow* form = openSettings();
        EXPECT_EQ(form->RxSpinEdit6->Text(), QString::number(c.shown)) << c.stored;
        // The fallback also replaces the value in memory, not just the text shown in the field.
        EXPECT_EQ(s().option.Pr_But, c.shown) << c.stored;
        EXPECT_EQ(toolbarWidths(), std::vector<int>(11, c.shown)) << c.stored;
    }
    EXPECT_FALSE(::MainWindow->Panel2->Visible()); // the opener hides the data panel
}

TEST_F(SettingsTest, SpinningTheToolbarWidthResizesTheButtonsAfterEveryStepInMemoryOnly) {
    writeOptions(70);
    mainWindow();
    // Taken before any spinning, so the comparison at the end shows that neither the clicks nor
    // closing the window wrote the file.
    const QByteArray file = folder.read("Kulmet.opt");
    TSettingsWindow* form = openSettings();
    form->RxSpinEdit6->clickUp();
    EXPECT_EQ(toolbarWidths(), std::vector<int>(11, 71));
    EXPECT_EQ(s().option.Pr_But, 71);
    form->RxSpinEdit6->clickDown();
    // Two steps down from 71 give 69, which differs from the starting 70. A preview that was reset
    // on closing would therefore be noticed.
    form->RxSpinEdit6->clickDown();
    EXPECT_EQ(toolbarWidths(), std::vector<int>(11, 69));
    // "Beenden" keeps the preview; the file learns it with the next save.
    form->Button2->Click();
    EXPECT_FALSE(form->Showing());
    EXPECT_EQ(toolbarWidths(), std::vector<int>(11, 69));
    EXPECT_EQ(s().option.Pr_But, 69);
    EXPECT_EQ(folder.read("Kulmet.opt"), file);
}

TEST_F(SettingsTest, AnEmptiedSpinFieldStopsTheSaveWhereItIsRead) {
    // The save reads currency, picture size, row height and toolbar width in that order, and
    // stores each before reading the next. With an empty row height the picture size is therefore
    // already 7, while the row height stays 18 and the toolbar width 70. Emptying the toolbar
    // field gives two errors, one from its change handler and one from the save.
    const struct {
        const char* label;
        bool emptyPicture, emptyRows, emptyToolbar;
        int bildgroesse, z_hoehe, prBut; // in memory after the save
        std::size_t errors;              // error boxes, the change handler's included
    } cases[] = {
        {"picture size", true, false, false, 5, 18, 70, 1},
        {"row height", false, true, false, 7, 18, 70, 1},
        {"toolbar width", false, false, true, 7, 24, 70, 2},
    };
    for (const auto& c : cases) {
        writeOptions(70);
        // The options are already in the store, so the file can be emptied here. A size of 0 after
        // the click then proves that the save never reached the writing step.
        folder.write("Kulmet.opt", {}); // nothing may be written
        TSettingsWindow* form = openSettings();
        // Must come before the fields are set, because the error raised by emptying the toolbar
        // field is part of the expected count.
        platform::dialog_test::clear();
        form->Edit3->SetText("SFr");
        form->RxSpinEdit2->SetText(c.emptyPicture ? "" : "7");
        form->RxSpinEdit1->SetText(c.emptyRows ? "" : "24");
        form->RxSpinEdit6->SetText(c.emptyToolbar ? "" : "70");
        form->Edit1->SetText("Neu");
        form->Button1->Click();

        const auto boxes = errorBoxes();
        ASSERT_EQ(boxes.size(), c.errors) << c.label;
        for (const auto& box : boxes)
            EXPECT_EQ(box.text, "'' ist kein gültiger Integerwert") << c.label;
        // The currency is taken over before the first spin field is read, so it changes in memory
        // even when the save fails.
        EXPECT_EQ(s().option.waehrung.str(), "SFr") << c.label;
        EXPECT_EQ(s().option.bildgroesse, c.bildgroesse) << c.label;
        EXPECT_EQ(s().option.z_hoehe, c.z_hoehe) << c.label;
        EXPECT_EQ(s().option.Pr_But, c.prBut) << c.label;
        // The personal data comes after the spin fields, so the typed "Neu" must not arrive in the
        // store.
        EXPECT_EQ(s().st_inh1.Name.str(), "") << c.label;
        EXPECT_EQ(folder.size("Kulmet.opt"), 0) << c.label;
        EXPECT_FALSE(folder.exists("Stammdaten.sti")) << c.label;
        EXPECT_TRUE(form->Showing()) << c.label;
        // The next case needs a fresh window, since this one stays open after the failed save with
        // its edited fields.
        delete ::SettingsWindow;
    }
}

TEST_F(SettingsTest, EveryCloseRefreshesTheMainWindow) {
    const struct {
        const char* label;
        // Lambdas without captures convert to a plain function pointer, so each case can carry its
        // own way of closing.
        void (*close)(TSettingsWindow*);
    } cases[] = {
        {"Beenden", [](TSettingsWindow* form) { form->Button2->Click(); }},
        {"window frame", [](TSettingsWindow* form) { form->Close(); }},
        {"Speichern", [](TSettingsWindow* form) { form->Button1->Click(); }},
    };
    writeOptions();
    mainWindow();
    for (const auto& c : cases) {
        TSettingsWindow* form = openSettings();
        // The opener has hidden the panel. This is checked first, because otherwise a visible
        // panel after closing would say nothing about the refresh.
        ASSERT_FALSE(::MainWindow->Panel2->Visible()) << c.label;
        c.close(form);
        EXPECT_FALSE(form->Showing()) << c.label;
        EXPECT_TRUE(::MainWindow->Panel2->Visible()) << c.label; // db_einaus is 1
        EXPECT_FALSE(::MainWindow->Label1->Visible()) << c.label;
    }
}

TEST_F(SettingsTest, ArrowKeysMoveTheFocusAndTheFieldStillHandlesTheKey) {
    writeOptions();
    TSettingsWindow* form = openSettings();
    form->PageControl1->SetActivePageIndex(0);

    // Down in a spin field: the focus moves on and the field steps down.
    form->RxSpinEdit1->SetFocus();
    pressKey(form, Qt::Key_Down);
    EXPECT_TRUE(hasFocus(form, form->RxSpinEdit2));
    // The row height starts at 18 from the options, so one step down gives 17.
    EXPECT_EQ(form->RxSpinEdit1->Text(), "17");
    // The release arrived in this field, yet its value is unchanged: stepping belongs to the
    // press.
    EXPECT_EQ(form->RxSpinEdit2->Text(), "5");

    // Up goes back and steps the field it was pressed in.
    pressKey(form, Qt::Key_Up);
    EXPECT_TRUE(hasFocus(form, form->RxSpinEdit1));
    EXPECT_EQ(form->RxSpinEdit2->Text(), "6");

    // Landing in the currency field, the release moves on once more.
    form->PageControl1->SetFocus();
    pressKey(form, Qt::Key_Down);
    // The press moves from the page control to the currency field Edit3, and the release there
    // moves on to Button4.
    EXPECT_TRUE(hasFocus(form, form->Button4));

    // Down in the currency field itself moves once: the release is elsewhere.
    form->Edit3->SetFocus();
    pressKey(form, Qt::Key_Down);
    EXPECT_TRUE(hasFocus(form, form->Button4));

    // The fields of the hidden page are skipped, and the order wraps.
    form->RxSpinEdit6->SetFocus();
    pressKey(form, Qt::Key_Down);
    // RxSpinEdit6 is the last field of the first page, so the next stop is the button row and not
    // a field of the second page.
    EXPECT_TRUE(hasFocus(form, form->Button1));
    form->PageControl1->SetFocus();
    pressKey(form, Qt::Key_Up);
    EXPECT_TRUE(hasFocus(form, form->Button3));
    pressKey(form, Qt::Key_Down);
    // Down from the last button wraps to the start, where the focus sits on the tab bar inside the
    // page control.
    EXPECT_EQ(form->focusWidget(), form->PageControl1->tabBar());
    // A button moves the focus once, as every other control does.
    form->Button1->SetFocus();
    pressKey(form, Qt::Key_Down);
    EXPECT_TRUE(hasFocus(form, form->Button2));

    // On the second page Down walks the personal data.
    form->PageControl1->SetActivePageIndex(1);
    form->Edit6->SetFocus();
    pressKey(form, Qt::Key_Down);
    EXPECT_TRUE(hasFocus(form, form->Edit7));
}

// ---------------------------------------------------------------- both windows

TEST_F(SettingsTest, SpinFieldBounds) {
    // Each case starts at the value in question and clicks up once. A bounded field keeps its
    // text, an unbounded one goes up by one.
    const struct {
        const char* label;
        bool settings; // else the data-panel size window
        int field;
        const char* start;
        const char* afterUp;
    } cases[] = {
        {"row height stops at 100", true, 1, "100", "100"},
        {"toolbar width has no bound", true, 6, "5000", "5001"},
        {"panel width stops at 100000", false, 1, "100000", "100000"},
        {"panel height has no bound", false, 2, "100000", "100001"},
    };
    writeOptions();
    TSettingsWindow* settings = openSettings();
    TDataPanelSizeWindow* size = openPanelSize();
    for (const auto& c : cases) {
        // Field 1 is RxSpinEdit1 in either window. Any other number selects RxSpinEdit6 in the
        // settings window and RxSpinEdit2 in the size window.
        platform::TRxSpinEdit* spin =
            c.settings ? (c.field == 1 ? settings->RxSpinEdit1 : settings->RxSpinEdit6)
                       : (c.field == 1 ? size->RxSpinEdit1 : size->RxSpinEdit2);
        spin->SetText(c.start);
        spin->clickUp();
        EXPECT_EQ(spin->Text(), c.afterUp) << c.label;
    }
}

TEST_F(SettingsTest, WindowsArePlacedByTheCentringRule) {
    writeOptions();
    TSettingsWindow* settings = openSettings();
    TDataPanelSizeWindow* size = openPanelSize();
    // Screen 1280 x 1024: left = (1280 - width) / 2, top = (1024 - height) / 2 + 50.
    EXPECT_EQ(settings->Left(), 432);
    EXPECT_EQ(settings->Top(), 413);
    EXPECT_EQ(settings->Button1->Left(), 57);
    EXPECT_EQ(settings->Button2->Left(), 152);
    EXPECT_EQ(settings->Button3->Left(), 247);
    EXPECT_EQ(size->Left(), 434);
    EXPECT_EQ(size->Top(), 502);
    EXPECT_EQ(size->Button1->Left(), 41);
    EXPECT_EQ(size->Button2->Left(), 146);
    EXPECT_EQ(size->Button3->Left(), 251);
}

TEST_F(SettingsTest, HelpButtonsOpenTheirContexts) {
    writeOptions();
    openSettings()->Button3->Click();
    openPanelSize()->Button3->Click();
    // The contexts are recorded in the order of the clicks, so 750 belongs to the settings window
    // and 800 to the size window.
    EXPECT_EQ(shell->helpContexts, (std::vector<int>{750, 800}));
}

// ---------------------------------------------------------------- data-panel size window

TEST_F(SettingsTest, EachSpinClickResizesTheDataPanelByOnePixelLive) {
    const struct {
        const char* label;
        int field;
        bool up;
        int width, height;
    } cases[] = {
        {"width up", 1, true, 601, 400},
        {"width down", 1, false, 599, 400},
        {"height up", 2, true, 600, 401},
        {"height down", 2, false, 600, 399},
    };
    writeOptions(70, 600, 400);
    mainWindow();
    const QByteArray file = folder.read("Kulmet.opt");
    platform::TPanel* panel = ::MainWindow->Panel2;
    // The top left corner is noted because resizing must move the right and bottom edges only.
    const int left = panel->Left(), top = panel->Top();
    for (const auto& c : cases) {
        ::MainWindow->setDataPanelWidth(600);
        ::MainWindow->setDataPanelHeight(400);
        // Opened after the panel has been put back to 600 x 400, because the previous case left it
        // one pixel off.
        TDataPanelSizeWindow* form = openPanelSize();
        EXPECT_TRUE(panel->Visible()) << c.label; // this opener leaves the panel shown
        platform::TRxSpinEdit* spin = c.field == 1 ? form->RxSpinEdit1 : form->RxSpinEdit2;
        c.up ? spin->clickUp() : spin->clickDown();
        EXPECT_EQ(panel->Width(), c.width) << c.label;
        EXPECT_EQ(panel->Height(), c.height) << c.label;
        EXPECT_EQ(panel->Left(), left) << c.label;
        EXPECT_EQ(panel->Top(), top) << c.label;
        // The click changes the size in memory together with the panel, while the file keeps the
        // old one until a save.
        EXPECT_EQ(s().option.dbw, c.width) << c.label;
        EXPECT_EQ(s().option.dbh, c.height) << c.label;
        EXPECT_EQ(folder.read("Kulmet.opt"), file) << c.label;
    }
    // The next opening shows the stored size, not the one on the screen.
    TDataPanelSizeWindow* form = openPanelSize();
    EXPECT_EQ(form->RxSpinEdit1->Text(), "600");
    // The last case left a height of 399 in memory, so 400 shows that opening takes the size from
    // Kulmet.opt again.
    EXPECT_EQ(form->RxSpinEdit2->Text(), "400");
}

TEST_F(SettingsTest, ATypedSizeTakesEffectThroughSpeichern) {
    writeOptions(70, 600, 400);
    mainWindow();
    QByteArray expected = folder.read("Kulmet.opt");
    platform::TPanel* panel = ::MainWindow->Panel2;
    const int left = panel->Left(), top = panel->Top();
    TDataPanelSizeWindow* form = openPanelSize();
    form->RxSpinEdit1->SetText("900");
    form->RxSpinEdit2->SetText("450");
    EXPECT_EQ(panel->Width(), 600); // typing alone changes nothing
    form->Button1->Click();

    EXPECT_FALSE(form->Showing());
    EXPECT_EQ(panel->Width(), 900);
    EXPECT_EQ(panel->Height(), 450);
    EXPECT_EQ(panel->Left(), left);
    EXPECT_EQ(panel->Top(), top);
    // Width and height are the only bytes that may differ from the file as it was before the save.
    put(expected, 1108, int32Bytes(900));
    put(expected, 1112, int32Bytes(450));
    EXPECT_EQ(folder.read("Kulmet.opt"), expected);
}

TEST_F(SettingsTest, AnEmptyHeightOnSaveKeepsTheWidthInMemoryAndWritesNothing) {
    writeOptions(70, 600, 400);
    mainWindow();
    const QByteArray file = folder.read("Kulmet.opt");
    TDataPanelSizeWindow* form = openPanelSize();
    form->RxSpinEdit1->SetText("900");
    form->RxSpinEdit2->SetText("");
    // Cleared after the typing, so the single box counted below comes from the save itself.
    platform::dialog_test::clear();
    form->Button1->Click();

    ASSERT_EQ(errorBoxes().size(), 1u);
    EXPECT_EQ(errorBoxes()[0].text, "'' ist kein gültiger Integerwert");
    EXPECT_FALSE(form->Showing()); // closed before the fields are read
    // The width is stored before the height is converted. The failure therefore leaves 900 x 400
    // in memory, with the panel and the file untouched.
    EXPECT_EQ(s().option.dbw, 900);
    EXPECT_EQ(s().option.dbh, 400);
    EXPECT_EQ(::MainWindow->Panel2->Width(), 600);
    EXPECT_EQ(::MainWindow->Panel2->Height(), 400);
    EXPECT_EQ(folder.read("Kulmet.opt"), file);
}

// Where the data panel is shown: inside the area between the toolbar and the
// status bar of the main window.
::testing::AssertionResult panelBetweenToolbarAndStatusBar() {
    // Needs an existing main window. The edges are computed as left plus width, because
    // QRect::right() and bottom() lie one pixel short of them.
    const auto* main = ::MainWindow;
    const QRect panel = main->Panel2->widget()->geometry();
    const int toolbarBottom = main->Panel1->Top() + main->Panel1->Height();
    const int clientWidth = main->StatusBar1->Width();
    if (panel.left() >= 0 && panel.top() >= toolbarBottom &&
        panel.left() + panel.width() <= clientWidth &&
        panel.top() + panel.height() <= main->StatusBar1->Top())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "panel " << panel.x() << "," << panel.y() << " " << panel.width() << "x"
           << panel.height() << ", toolbar to " << toolbarBottom << ", status bar from "
           << main->StatusBar1->Top() << ", width " << clientWidth;
}

TEST_F(SettingsTest, ASizeSavedOnALargerScreenLeavesToolbarAndStatusBarFree) {
    // Set before the main window is built, so that its layout already uses this screen. The stored
    // 1400 x 800 is larger than the screen in both directions.
    platform::screen_test::set(1366, 768, 1366, 728);
    writeOptions(70, 1400, 800);
    mainWindow();
    const QByteArray file = folder.read("Kulmet.opt");
    EXPECT_TRUE(panelBetweenToolbarAndStatusBar());
    // The panel is limited to the full width available, not to some smaller default.
    EXPECT_EQ(::MainWindow->Panel2->Width(), ::MainWindow->StatusBar1->Width());

    // The shown window, maximised to the work area, is smaller still.
    ::MainWindow->Show();
    ::MainWindow->SetHeight(728);
    // The resize has to be processed before the geometry is read, or the check would see the old
    // layout.
    QCoreApplication::processEvents();
    EXPECT_TRUE(panelBetweenToolbarAndStatusBar());

    // Growing it further in the size window keeps it inside too.
    TDataPanelSizeWindow* form = openPanelSize();
    form->RxSpinEdit2->clickUp();
    EXPECT_TRUE(panelBetweenToolbarAndStatusBar());
    EXPECT_EQ(s().option.dbw, 1400);
    // The option counts on from the wanted 800, not from the limited height on the screen. The
    // chosen size is thus kept for a larger screen.
    EXPECT_EQ(s().option.dbh, 801);
    EXPECT_EQ(folder.read("Kulmet.opt"), file); // the stored size stays

    // "Grundeinstellung" brings the panel back to its design size, centred.
    answerNext(platform::mrYes);
    form->Button2->Click();
    EXPECT_TRUE(panelBetweenToolbarAndStatusBar());
    EXPECT_EQ(::MainWindow->Panel2->Width(), 940);
    EXPECT_EQ(::MainWindow->Panel2->Height(), 600);
    EXPECT_EQ(::MainWindow->Panel2->Left(), (1366 - 940) / 2);
}

// Adds up all column widths of the main window's table, to compare the total with the room the
// table has.
static int tableColumnsWidth() {
    const platform::TFilterGrid* table = ::MainWindow->FilterGrid1;
    int sum = 0;
    for (int c = 0; c < table->ColCount(); ++c)
        sum += table->ColWidths(c);
    return sum;
}

TEST_F(SettingsTest, AfterGrundeinstellungTheTableColumnsFitTheSmallerPanel) {
    // This screen is wide enough for the 1400 pixel panel, so the columns start out wider than the
    // design size allows.
    platform::screen_test::set(1920, 1080, 1920, 1040);
    writeOptions(70, 1400, 800);
    mainWindow();
    ::MainWindow->fitColumns();
    // Measured after fitting the columns to the wide panel. The smaller total later shows that
    // they were fitted again, and not merely cut off by the panel.
    const int wideColumns = tableColumnsWidth();

    TDataPanelSizeWindow* form = openPanelSize();
    answerNext(platform::mrYes);
    form->Button2->Click();
    ASSERT_EQ(::MainWindow->Panel2->Width(), 940);
    EXPECT_LT(tableColumnsWidth(), wideColumns);
    EXPECT_LE(tableColumnsWidth(), ::MainWindow->FilterGrid1->Width());
}

TEST_F(SettingsTest, GrundeinstellungAsksAndOnlyYesRestoresTheDesignSize) {
    // The stored 700 x 500 differs from the design size of 940 x 600 in both values, so the two
    // answers cannot be confused.
    const struct {
        int answer;
        int width, height;
    } cases[] = {{platform::mrNo, 700, 500}, {platform::mrYes, 940, 600}};
    for (const auto& c : cases) {
        writeOptions(70, 700, 500);
        // mainWindow() replaces the pointer without freeing it, so the previous case's window has
        // to go first. In the first round the pointer is null and the delete does nothing.
        delete ::MainWindow;
        mainWindow();
        QByteArray expected = folder.read("Kulmet.opt");
        TDataPanelSizeWindow* form = openPanelSize();
        // Drops earlier entries, so that the first dialog in the log is the question.
        platform::dialog_test::clear();
        answerNext(c.answer);
        form->Button2->Click();

        ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
        const auto& question = platform::dialog_test::shown()[0];
        // The comparison includes the runs of spaces and the line breaks, so they must stay
        // exactly as they are.
        EXPECT_EQ(question.text,
                  "Durch die Grundeinstellung werden von Ihnen bereits geänderte    \n "
                  "Einstellungen gelöscht und die vordefinierten Werte eingestellt.\n        "
                  "Möchten Sie die Grundeinstellung vornehmen??             \n");
        EXPECT_EQ(question.type, platform::TMsgDlgType::mtInformation);
        EXPECT_EQ(question.buttons, platform::mbYes | platform::mbNo);
        EXPECT_EQ(question.defaultButton, platform::mbNo); // Return keeps the size
        // The window closes after either answer, also when the size is kept.
        EXPECT_FALSE(form->Showing()) << c.answer;
        EXPECT_EQ(::MainWindow->Panel2->Width(), c.width) << c.answer;
        EXPECT_EQ(::MainWindow->Panel2->Height(), c.height) << c.answer;
        // After No these are the values already stored, so the file must come out unchanged; after
        // Yes just the two size fields differ.
        put(expected, 1108, int32Bytes(c.width));
        put(expected, 1112, int32Bytes(c.height));
        EXPECT_EQ(folder.read("Kulmet.opt"), expected) << c.answer;
    }
}

} // namespace
