// The main window: creation, the recipe table, the data-panel switch, keys,
// the updater and the exit button.

#include "GuiTest.h"
#include "KeyboardUser.h"

#include "backup/AutomaticBackup.h"
#include "backup/BackupWindow.h"
#include "mainwindow/CategoryEditor.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SectionEditor.h"
#include "mainwindow/SettingsWindow.h"
#include "platform/core/Errors.h"
#include "search/BookListWindow.h"
#include "search/RecipeEditWindow.h"
#include "search/TableRows.h"
#include "store/ColourFile.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"

#include <QDir>
#include <QStyle>
#include <QToolButton>

using namespace testing_support;
using mainwindow::TMainWindow;

namespace {

// Fixture that leaves creating the main window to each test, because many of them must first write
// options, recipes or pictures that the window reads while it is built or filled.
class MainWindowTest : public GuiTest {
protected:
    // The form has to go before the base class clears up. A test that deleted it itself sets the
    // pointer to null, which makes this delete harmless.
    void TearDown() override {
        delete form;
        form = nullptr;
        GuiTest::TearDown();
    }
    // Creates the window without showing it. The fixture keeps just one pointer, so a test that
    // opens a second window must delete the first one beforehand.
    TMainWindow* open() {
        form = new TMainWindow();
        return form;
    }
    // Writes an options file with the given toolbar width, data-panel switch and book, then loads
    // it into the shared settings. It must be called before open() for creation to see the values.
    void writeOptions(int prBut, int dbEinaus = 0, const QByteArray& book = "Familie") {
        QByteArray opt(store::optionen::Size, 0);
        put(opt, 1416, int32Bytes(prBut));
        put(opt, 1116, int32Bytes(dbEinaus));
        // Width and height of the data panel, from which the creation test works out the centred
        // position.
        put(opt, 1108, int32Bytes(600));
        put(opt, 1112, int32Bytes(400));
        put(opt, 1334, shortBytes(book));
        folder.write("Kulmet.opt", opt);
        store::opt_lesen();
    }
    // Extends the basic record with a cost, stored as a double at offset 208, and a preparation
    // time, stored as text at offset 249. Several of these joined together form a book file.
    static QByteArray recipe(const QByteArray& section, const QByteArray& name, double cost = 0,
                             const QByteArray& time = "") {
        QByteArray rec = recipeBytes(section, name);
        put(rec, 208, doubleBytes(cost));
        put(rec, 249, shortBytes(time));
        return rec;
    }
    // Reads one grid column without its header. Grid row 0 is the heading, so element 0 of the
    // result belongs to grid row 1.
    QStringList column(int col) const {
        QStringList cells;
        for (int row = 1; row < form->FilterGrid1->RowCount(); ++row)
            cells << form->FilterGrid1->Cells(col, row);
        return cells;
    }
    TMainWindow* form = nullptr;
};

// Tests both edges of the range: 40 and 120 are replaced by 70, while 41 and 119 are kept. The
// result is checked on the buttons and in the file.
TEST_F(MainWindowTest, ToolbarWidthOutsideItsRangeBecomesSeventyAndIsSaved) {
    const struct {
        int stored, expected;
    } cases[] = {{0, 70}, {40, 70}, {41, 41}, {119, 119}, {120, 70}};
    for (const auto& c : cases) {
        writeOptions(c.stored);
        open();
        for (auto* button : form->toolbarButtons())
            EXPECT_EQ(button->Width(), c.expected) << c.stored;
        // The four bytes at offset 1416 are read back from disk, so a correction made only in
        // memory would not be enough.
        EXPECT_EQ(folder.read("Kulmet.opt").mid(1416, 4), int32Bytes(c.expected)) << c.stored;
        // The next pass needs a fresh window, because the stored width is checked during creation.
        delete form;
        form = nullptr;
    }
}

TEST_F(MainWindowTest, CreationFillsTheScreenAndCentresTheDataPanel) {
    writeOptions(70);
    open();
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->Top(), 0);
    EXPECT_EQ(form->Width(), 1280);
    EXPECT_EQ(form->Height(), 1024);
    EXPECT_EQ(form->Panel2->Width(), 600);
    // With the 600 by 400 panel from writeOptions this gives a left edge of 340 and a top edge of
    // 312.
    EXPECT_EQ(form->Panel2->Left(), (1280 - 600) / 2);
    EXPECT_EQ(form->Panel2->Top(), (1024 - 400) / 2);
    // The logo lines are placed around the vertical middle of 512: the first starts at 362, the
    // second at 562.
    EXPECT_EQ(form->Label1->Top(), 512 - 150);
    EXPECT_EQ(form->Label2->Top(), 512 + 50);
}

TEST_F(MainWindowTest, WithoutTaskbarTheWindowKeepsTheWorkAreaAndItsDesign) {
    writeOptions(50);
    // Has to be set before open(), since the window picks its size and toolbar layout while it is
    // created.
    shell->taskbar = 0;
    open();
    // The work area is 40 pixels lower than the full screen height of 1024.
    EXPECT_EQ(form->Height(), 984);
    // These are the buttons' own differing widths. The stored 50 lies within the valid range and
    // would otherwise have been given to every button.
    const std::vector<int> widths = {81, 70, 70, 70, 70, 70, 70, 100, 70, 90, 70};
    for (size_t i = 0; i < widths.size(); ++i)
        EXPECT_EQ(form->toolbarButtons()[i]->Width(), widths[i]) << i;
    EXPECT_EQ(s().option.Pr_But, 50); // the options were not corrected
}

TEST_F(MainWindowTest, ToolbarGlyphsAreTheStylesStandardIcons) {
    TMainWindow* w = open();
    const std::pair<platform::TSpeedButton*, QStyle::StandardPixmap> buttons[] = {
        {w->SpeedButton1, QStyle::SP_FileIcon},
        {w->SpeedButton9, QStyle::SP_FileDialogDetailedView},
        {w->SpeedButton8, QStyle::SP_BrowserReload},
        {w->SpeedButton7, QStyle::SP_MessageBoxInformation},
        {w->SpeedButton6, QStyle::SP_FileDialogContentsView},
        {w->SpeedButton5, QStyle::SP_FileDialogListView},
        {w->SpeedButton4, QStyle::SP_DriveHDIcon},
        {w->SpeedButton11, QStyle::SP_ComputerIcon},
        {w->SpeedButton3, QStyle::SP_DesktopIcon},
        {w->SpeedButton10, QStyle::SP_DialogHelpButton},
        {w->SpeedButton2, QStyle::SP_DialogCloseButton},
    };
    for (const auto& [button, glyph] : buttons) {
        // The expected icon passes through SetGlyph of a real button as well, so both sides
        // undergo the same conversion before their pixels are compared.
        platform::TSpeedButton expected(nullptr);
        const QImage icon = QApplication::style()->standardIcon(glyph).pixmap(32, 32).toImage();
        expected.SetGlyph(icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        EXPECT_EQ(button->button()->icon().pixmap(32, 32).toImage(),
                  expected.button()->icon().pixmap(32, 32).toImage())
            << button->Caption().toStdString();
    }
}

TEST_F(MainWindowTest, AMissingHelpFileIsReportedOnce) {
    open();
    // The message joins text and path with a carriage return, and the path shown is the default
    // spelling of the help file.
    EXPECT_EQ(dialogTexts(),
              QStringList{"Hilfe-Datei nicht gefunden\r" + folder.file("Hilfe/index.html")});
    platform::dialog_test::clear();
    // The folder and file are spelled differently from the default path. The window must find them
    // regardless of case and then keep the spelling found on disk.
    QDir().mkpath(folder.file("hilfe"));
    folder.write("hilfe/INDEX.html", "<html></html>");
    // The help file is looked for during creation, so a second window is needed to repeat the
    // search.
    delete form;
    form = nullptr;
    open();
    EXPECT_TRUE(dialogTexts().isEmpty());
    EXPECT_EQ(s().chmFile, folder.file("hilfe/INDEX.html"));
}

// Measures each caption against the width its button really has at the toolbar setting of 70, so a
// longer caption or a larger font shows up here.
TEST_F(MainWindowTest, EveryToolbarCaptionFitsItsButton) {
    writeOptions(70);
    open();
    for (auto* button : form->toolbarButtons())
        EXPECT_TRUE(captionFits(button->button(), button->Caption(), button->Width()))
            << button->Caption().toStdString();
}

// Four records are stored, and only the first and fourth are listed. The second has another
// section, and the third differs in case alone, so sections are compared case-sensitively.
TEST_F(MainWindowTest, TheTableListsTheChosenSectionWithFileNumbers) {
    writeOptions(70);
    folder.write("Familie.kul",
                 recipe("Suppen", "Erbsensuppe", 5.5, "20") + recipe("Salate", "Nudelsalat") +
                     recipe("suppen", "Kleinschreibung") + recipe("Suppen", QByteArray(35, 'L')));
    open();
    s().rubrik = "Suppen";
    form->Kulmete_anzeigen();
    // The number is the record's position in the file, not the row in the table, and it is
    // right-aligned to ten characters.
    EXPECT_EQ(column(0), (QStringList{"         1", "         4"}));
    // Names are filled with blanks to 30 characters: 11 for Erbsensuppe plus 19. A name of 35
    // characters is left uncut.
    EXPECT_EQ(column(1), (QStringList{"Erbsensuppe" + QString(19, u' '), QString(35, u'L')}));
    EXPECT_EQ(column(3)[0], "5,50 €");
    // The time is right-aligned to six characters before " Min" is added, so a missing time leaves
    // six blanks in its place.
    EXPECT_EQ(column(4), (QStringList{"    20 Min", "       Min"}));
    EXPECT_EQ(column(6)[1], QString(9, u' ') + " ");
    EXPECT_EQ(form->Panel3->Caption(), "Kulmete \"Familie\" Rubrik >Suppen<");
}

TEST_F(MainWindowTest, TheTableDecodesStoredTextsAndRowsShareTheTextsOfRepeatedValues) {
    writeOptions(70);
    // Names are stored in one-byte Windows-1252, where E8 is è and 80 is the euro sign. Read as
    // UTF-8 or Latin-1 the name would come out wrong.
    folder.write("Familie.kul", recipe("Suppen", "Cr\xE8me \x80", 5.5, "20") +
                                    recipe("Suppen", "Brot", 5.5, "2") +
                                    recipe("Suppen", "Kuchen", 5.5, "20"));
    open();
    s().rubrik = "Suppen";
    form->Kulmete_anzeigen();
    // The padding counts characters after decoding: 7 for the name and 23 blanks again make 30.
    EXPECT_EQ(column(1)[0], QString::fromUtf8("Crème €") + QString(23, u' '));
    EXPECT_EQ(column(3), (QStringList{"5,50 €", "5,50 €", "5,50 €"}));
    EXPECT_EQ(column(4), (QStringList{"    20 Min", "     2 Min", "    20 Min"}));
    // One text for a repeated value: the fit measures it once.
    EXPECT_EQ(column(3)[0].constData(), column(3)[2].constData());
    // Compares addresses, not contents. Copies of a QString share their data, so equal addresses
    // show that rows 1 and 3 hold the same text although row 2 has a different time.
    EXPECT_EQ(column(4)[0].constData(), column(4)[2].constData());
}

TEST_F(MainWindowTest, TheCaptionLineShowsAnAmpersandOfBookAndSectionAsItself) {
    writeOptions(70);
    open();
    // The settings hold the names with a plain ampersand. Doubling belongs to the caption alone,
    // because s() is also used to select the records.
    s().kulmetbuch = "Kuchen & Torten";
    s().rubrik = "Obst&Beeren";
    form->Kulmete_anzeigen();
    // "&&" is how a caption shows one "&" (a single one marks a key).
    EXPECT_EQ(form->Panel3->Caption(), "Kulmete \"Kuchen && Torten\" Rubrik >Obst&&Beeren<");
}

TEST_F(MainWindowTest, ARowHeightFromTheOptionsIsHeldToTheSettingsRange) {
    writeOptions(70);
    open();
    // One value far above the range, one just above it and one below. They are held to 100, 100
    // and 0.
    for (const int stored : {std::numeric_limits<int>::max(), 101, -5}) {
        SCOPED_TRACE(stored);
        s().option.z_hoehe = stored;
        form->Kulmete_anzeigen();
        const int held = std::clamp(stored, 0, 100);
        // The grid needs rows at least one pixel high, while Panel6 may shrink to nothing. For -5
        // the grid gets 1 and the panel 0.
        EXPECT_EQ(form->FilterGrid1->DefaultRowHeight(), std::max(1, held));
        EXPECT_EQ(form->Panel6->Height(), held);
    }
}

TEST_F(MainWindowTest, AFillOfManyRowsKeepsFileOrderAndASecondFillReplacesIt) {
    writeOptions(70);
    QByteArray book;
    // Every third record is a soup, which gives 1000 of them and 2000 salads. The names repeat
    // from R0 to R16.
    for (int i = 1; i <= 3000; ++i)
        book += recipe(i % 3 == 0 ? "Suppen" : "Salate", "R" + QByteArray::number(i % 17));
    folder.write("Familie.kul", book);
    open();
    s().rubrik = "Salate";
    // This first fill makes 2000 rows. The second has only 1000, so rows left over from the first
    // would show in the row count.
    form->Kulmete_anzeigen();
    s().rubrik = "Suppen";
    form->Kulmete_anzeigen();
    ASSERT_EQ(form->FilterGrid1->RowCount(), 1 + 1000);
    // The shared row counter includes the header, just as RowCount does.
    EXPECT_EQ(search::reihe, 1 + 1000);
    const QStringList numbers = column(0);
    // The soups are records 3, 6, 9 and so on up to 3000, so list element r must carry the number
    // 3 * (r + 1).
    for (int r = 0; r < 1000; ++r)
        ASSERT_EQ(numbers[r].toInt(), 3 * (r + 1)) << "row " << r + 1;
    // The last soup is record 3000, and 3000 % 17 is 8, so its name is R8, padded with 28 blanks
    // to 30 characters.
    EXPECT_EQ(column(1)[999], "R" + QString::number(3000 % 17) + QString(28, u' '));
    form->FilterGrid1->SortByColumn(1, true);
    // Names sort as text, which places R10 to R16 before R2 and makes R9 the last one.
    EXPECT_EQ(column(1)[0].trimmed(), "R0");
    EXPECT_EQ(column(1)[999].trimmed(), "R9");
}

TEST_F(MainWindowTest, ASectionWithoutRecipesShowsOneEmptyRow) {
    writeOptions(70);
    open();
    s().rubrik = "Nichts";
    form->Kulmete_anzeigen();
    // The grid keeps its header and one blank row when nothing matches. Code that handles a click
    // on a row must therefore expect a row without a recipe.
    EXPECT_EQ(form->FilterGrid1->RowCount(), 2);
    EXPECT_EQ(form->FilterGrid1->Cells(1, 0), "Gericht");
    EXPECT_TRUE(form->FilterGrid1->Cells(0, 1).isEmpty());
}

TEST_F(MainWindowTest, NumberAndCostColumnsSortByValue) {
    writeOptions(70);
    QByteArray book;
    // Only records 9 and 10 belong to section S, with costs of 12.0 and 5.5, so the two columns
    // give opposite orders.
    for (int i = 1; i <= 10; ++i)
        book += recipe(i == 9 || i == 10 ? "S" : "x", "R", i == 9 ? 12.0 : 5.5);
    folder.write("Familie.kul", book);
    open();
    s().rubrik = "S";
    form->Kulmete_anzeigen();
    form->FilterGrid1->SortByColumn(0, true);
    EXPECT_EQ(column(0), (QStringList{"         9", "        10"}));
    // Sorted as text, "12,00 €" would come before "5,50 €", so this order is reached only by
    // comparing the amounts.
    form->FilterGrid1->SortByColumn(3, true);
    EXPECT_EQ(column(3), (QStringList{"5,50 €", "12,00 €"}));
}

TEST_F(MainWindowTest, ARowClickLoadsTheRecipeAndAnEmptyRowKeepsTheLastOne) {
    writeOptions(70);
    folder.write("Familie.kul", recipe("A", "Erster") + recipe("B", "Zweiter"));
    open();
    s().rubrik = "B";
    form->Kulmete_anzeigen();
    form->FilterGrid1->SelectCells(1, 1);
    form->FilterGrid1Click(form->FilterGrid1);
    // The recipe stands in grid row 1 but is record 2 of the file. The click has to go by the
    // number in the first column and not by the row.
    EXPECT_EQ(s().satznum, 2);
    EXPECT_EQ(s().datei.name.str(), "Zweiter");
    s().rubrik = "leer";
    form->Kulmete_anzeigen();
    // This row is the blank one of an empty section. Clicking it must not change the current
    // record number.
    form->FilterGrid1->SelectCells(1, 1);
    form->FilterGrid1Click(form->FilterGrid1);
    EXPECT_EQ(s().satznum, 2);
    EXPECT_TRUE(form->FilterGrid1->Options & platform::goColSizing);
}

TEST_F(MainWindowTest, ThePictureAreaIsEmptiedForARecipeWithoutOneAndForAnotherBook) {
    writeOptions(70);
    QDir(folder.path()).mkdir("Bilder");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folder.file("Bilder/suppe.png"));
    // Has the name of a picture but holds text, so loading it fails after the file has been found.
    folder.write("Bilder/kaputt.png", "kein Bild");
    const auto withPicture = [](const QByteArray& name, const QByteArray& file) {
        QByteArray rec = recipe("A", name);
        put(rec, 435, shortBytes(file));
        return rec;
    };
    // Row 1 names its picture in a different case from the file on disk and must still find it.
    // The other rows cover no name, a missing file and an unreadable one.
    folder.write("Familie.kul", withPicture("Mit Bild", "Suppe.PNG") + recipe("A", "Ohne Bild") +
                                    withPicture("Datei fehlt", "weg.png") +
                                    withPicture("Kein Bild", "kaputt.png"));
    open();
    s().rubrik = "A";
    form->Kulmete_anzeigen();
    // Removes what creation reported, so that the later check for no dialogs concerns only the
    // clicks.
    platform::dialog_test::clear();
    const auto click = [this](int row) {
        form->FilterGrid1->SelectCells(1, row);
        form->FilterGrid1Click(form->FilterGrid1);
    };
    for (int row : {2, 3, 4}) {
        // The good picture is loaded before each of the other rows. Otherwise the area would
        // already be empty and the check would prove nothing.
        click(1);
        ASSERT_EQ(form->Image2->Picture().pixelColor(0, 0), QColor(Qt::red));
        click(row);
        EXPECT_TRUE(form->Image2->Empty()) << s().datei.name.str().toStdString();
    }
    EXPECT_TRUE(dialogTexts().isEmpty()); // no error box for the unreadable picture

    // A rebuild keeps the picture of the book's recipe; another book drops it.
    click(1);
    store::Copy1();
    EXPECT_FALSE(form->Image2->Empty());
    // Changing the book name alone is enough: at the next refresh the picture no longer belongs to
    // the active book.
    s().kulmetbuch = "Andere";
    store::Copy1();
    EXPECT_TRUE(form->Image2->Empty());
}

TEST_F(MainWindowTest, TheDataPanelSwitchWorksBothWays) {
    writeOptions(70, 0);
    open();
    // Applies the stored switch, so the test starts with the panel off and the logo on.
    store::Copy1();
    EXPECT_FALSE(form->Panel2->Visible());
    EXPECT_TRUE(form->Label1->Visible());
    form->Datenbildschirmeinaus1->Click();
    EXPECT_TRUE(form->Panel2->Visible());
    EXPECT_FALSE(form->Label2->Visible());
    EXPECT_TRUE(form->Datenbildschirmeinaus1->Checked());
    // The menu caption names what the next click will do, so it reads "ausschalten" while the
    // panel is on.
    EXPECT_EQ(form->Datenbildschirmeinaus1->Caption(), "Datenbildschirm ausschalten");
    // The click saves the switch at once. The four bytes at offset 1116 already hold the new value
    // without the window being closed.
    EXPECT_EQ(folder.read("Kulmet.opt").mid(1116, 4), int32Bytes(1));
    form->Datenbildschirmeinaus1->Click();
    EXPECT_FALSE(form->Panel2->Visible());
    EXPECT_FALSE(form->Datenbildschirmeinaus1->Checked());
    EXPECT_EQ(form->Datenbildschirmeinaus1->Caption(), "Datenbildschirm einschalten");
    EXPECT_EQ(folder.read("Kulmet.opt").mid(1116, 4), int32Bytes(0));
}

TEST_F(MainWindowTest, CaptionAndStatusBarAfterARefresh) {
    writeOptions(70);
    open();
    // Set after creation, so the version in the caption can only come from the refresh.
    s().version = "1.10";
    store::Copy1();
    EXPECT_EQ(form->Caption(),
              "Kulmet-Vantor V  1.10      -      Heute ist  Dienstag der  15.12.2026");
    EXPECT_EQ(form->StatusBar1->PanelText(0), "  Aktives Kulmetbuch: Familie");
    // The first status panel takes half of the 1280 pixel wide window.
    EXPECT_EQ(form->StatusBar1->Panels()[0].Width, 640);
}

TEST_F(MainWindowTest, BackgroundTilesCoverTheWindow) {
    // Tile counts are rounded up: 1024 / 100 needs 11 columns and 768 / 100 needs 8 rows, with the
    // last ones partly outside the window.
    EXPECT_EQ(TMainWindow::backgroundTiles(100, 100, 1024, 768), QSize(11, 8));
    // An exact fit gets no extra tile, so 1000 / 100 stays at 10.
    EXPECT_EQ(TMainWindow::backgroundTiles(100, 100, 1000, 700), QSize(10, 7));
    // A picture without width yields no tiles at all, which also avoids dividing by zero.
    EXPECT_EQ(TMainWindow::backgroundTiles(0, 100, 1024, 768), QSize(0, 0));
}

TEST_F(MainWindowTest, AnUnreadableBackgroundPicturePaintsTheColour) {
    writeOptions(70);
    QDir(folder.path()).mkdir("Hintergrund");
    folder.write("Hintergrund/marbl24m.bmp", "kein Bild");
    // Loads the colour settings before the window exists, so painting finds both the picture
    // setting and the colour to fall back on.
    store::farben_lesen();
    open();
    form->Show();
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 40),
              platform::toQColor(s().colorx.H_bs_hg));
}

TEST_F(MainWindowTest, AltF4ClosesAndF1OpensHelpWhateverTheModifiers) {
    writeOptions(70);
    open();
    form->Show();
    // Ctrl is held as well, and F1 still opens help topic 100.
    platform::Word key = platform::VK_F1;
    form->FormKeyDown(form, key, platform::ssCtrl);
    EXPECT_EQ(shell->helpContexts, std::vector<int>{100});
    key = platform::VK_F4;
    // Pressing Alt+F4 does nothing yet. The window closes when the key is released, and an extra
    // Shift on the way down changes nothing.
    form->FormKeyDown(form, key, platform::ssAlt | platform::ssShift);
    EXPECT_TRUE(form->isVisible());
    form->FormKeyUp(form, key, platform::ssAlt);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, F1AndAltF4ActWhicheverControlHasTheFocus) {
    writeOptions(70, 1);
    open();
    store::Copy1();
    form->Show();
    bringToFront(form);
    for (platform::TControl* control :
         std::initializer_list<platform::TControl*>{form->FilterGrid1, form->ListBox1}) {
        control->SetFocus();
        // If the control did not really take the focus, the key press below would test some other
        // one, so the test stops here.
        ASSERT_TRUE(holdsFocus(form, control));
        shell->helpContexts.clear();
        pressInFocus(form, Qt::Key_F1);
        EXPECT_EQ(shell->helpContexts, std::vector<int>{100}) << control->Name.toStdString();
    }
    // Sent once after the loop, because it closes the window and no further control could be
    // tried.
    sendKey(form->focusWidget(), Qt::Key_F4, {}, Qt::AltModifier);
    EXPECT_FALSE(form->isVisible());
}

// The two results match the ShellExecute convention, where values above 32 mean success and 2
// means that the file was not found.
TEST_F(MainWindowTest, OnlyAStartedUpdaterEndsTheProgram) {
    const struct {
        int startResult;
        QStringList messages;
        bool stillOpen;
    } cases[] = {
        {2, {"Datei wurde nicht gefunden."}, true}, // a failed start is reported
        {33, {}, false},
    };
    // One window serves both passes, so the case that closes it comes last.
    writeOptions(70);
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startResult);
        form->Show();
        platform::dialog_test::clear();
        shell->started.clear();
        shell->startResult = c.startResult;
        form->AufUpdatesberprfen1Click(form);
        EXPECT_EQ(dialogTexts(), c.messages);
        // The attempt is recorded in both passes, so the program's reaction depends on the result
        // and not on whether a start was tried.
        EXPECT_EQ(shell->started, QStringList{folder.file("Update.Exe")});
        EXPECT_EQ(form->isVisible(), c.stillOpen);
    }
}

TEST_F(MainWindowTest, TheExitButtonStoresTheVersionAndCloses) {
    writeOptions(70);
    open();
    form->Show();
    s().versionsnum = 110;
    form->SpeedButton2->Click();
    // The version number lies as a four-byte integer at offset 16 of the version file.
    EXPECT_EQ(folder.read("Version.ver").mid(16, 4), int32Bytes(110));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, AFailedBackupAtExitLeavesTheWindowUsable) {
    writeOptions(70);
    open();
    form->Show();
    s().option.Backup = 1;
    // Replaces the backup step with one that throws, which stands for a failing disk. The exit
    // handler has to catch the error, show its text and give up closing.
    form->automaticBackup = [] { throw platform::EInOutError(5); };
    platform::dialog_test::clear();
    form->SpeedButton2->Click();
    EXPECT_TRUE(form->isVisible());
    // The toolbar panel must be visible again too, otherwise the window would stay open without
    // its buttons.
    EXPECT_TRUE(form->Panel1->Visible());
    EXPECT_EQ(dialogTexts(), QStringList{"Dateizugriff verweigert"});
}

TEST_F(MainWindowTest, ToolbarButtonsForwardToTheirMenuItems) {
    writeOptions(70);
    folder.write("Familie.kul", recipe("A", "Suppe")); // an empty book would refresh: auswahl 0
    open();
    // An arbitrary start value that neither action sets, so the 2 below must come from the print
    // item.
    s().auswahl = 5;
    form->MainMenu1.Items.find("Kulmetdrucken1")->Click();
    EXPECT_EQ(s().auswahl, 2);
    form->SpeedButton9->Click(); // the book list as for editing, auswahl untouched
    EXPECT_EQ(s().auswahl, 2);
    form->MainMenu1.Items.find("Inhalt1")->Click();
    form->MainMenu1.Items.find("SobeginnenSie1")->Click();
    // Help topics are recorded in the order of the clicks, so this checks both items and their
    // sequence.
    EXPECT_EQ(shell->helpContexts, (std::vector<int>{100, 1100}));
    delete ::BookListWindow;
}

TEST_F(MainWindowTest, TheExitButtonRunsTheAutomaticBackupWhenTheOptionsAskForIt) {
    writeOptions(70);
    folder.write("Familie.kul", recipe("A", "Suppe"));
    ::AutomaticBackup = new backup::TAutomaticBackup();
    open();
    s().option.Backup = 1;
    s().option.lwpf = folder.file("Sicherung");
    form->Show();
    form->SpeedButton2->Click();
    // The backup creates its own folder below the target, named by day, month and year, and the
    // copy must match the book byte for byte.
    EXPECT_EQ(folder.read("Sicherung/15_12_2026/Familie.kul"), folder.read("Familie.kul"));
    EXPECT_FALSE(form->isVisible());
    // The pointer is cleared as well as deleted, because it is global and later tests in the same
    // process would otherwise find a dangling one.
    delete ::AutomaticBackup;
    ::AutomaticBackup = nullptr;
}

TEST_F(MainWindowTest, TheBackupAndEditorItemsOpenTheirWindows) {
    writeOptions(70, 1);
    open();
    form->MainMenu1.Items.find("Datensicherung1")->Click();
    ASSERT_NE(::BackupWindow, nullptr);
    EXPECT_EQ(::BackupWindow->Caption(), "Kulmet-Vantor Datensicherung");
    EXPECT_FALSE(form->Panel2->Visible());
    // Backup and restore share one window pointer, and the caption tells which of the two modes
    // was opened.
    form->MainMenu1.Items.find("Datenwiederherstellung1")->Click();
    EXPECT_EQ(::BackupWindow->Caption(), "Kulmet-Vantor Datenwiederherstellung");
    delete ::BackupWindow;
    form->MainMenu1.Items.find("Rubrikenerfassenndern1")->Click();
    ASSERT_NE(::SectionEditor, nullptr);
    EXPECT_EQ(::SectionEditor->Caption(), "Rubriken ändern oder Neu erstellen");
    form->MainMenu1.Items.find("Kategorieenerfassenndern1")->Click();
    ASSERT_NE(::CategoryEditor, nullptr);
    EXPECT_EQ(::CategoryEditor->Caption(), "Kategorien ändern oder Neu erstellen");
    // The fixture deletes only the main window, so a test that opens others has to remove them
    // itself.
    delete ::SectionEditor;
    delete ::CategoryEditor;
}

// ---------------------------------------------------------------- the panel after other windows

TEST_F(MainWindowTest, AWindowThatHidTheDataPanelShowsItAgainHoweverItCloses) {
    // Each case gives the menu item that opens a window, the stored panel switch and a way of
    // closing it. With the switch at 1 the data panel must come back, with 0 the logo.
    const struct {
        const char* label;
        const char* menuItem;
        int dbEinaus;
        // Looks the window up after the menu click, since the global pointer is not set before
        // that.
        std::function<platform::TForm*()> window;
        std::function<void(platform::TForm*)> close;
    } cases[] = {
        {"section editor, Speichern >>", "Rubrikenerfassenndern1", 1,
         [] { return ::SectionEditor; },
         [](platform::TForm*) {
             ::SectionEditor->Button6->Click();
             ::SectionEditor->Edit1->SetText("Eintopf");
             ::SectionEditor->Button1->Click();
         }},
        {"category editor, Speichern >>", "Kategorieenerfassenndern1", 1,
         [] { return ::CategoryEditor; },
         [](platform::TForm*) {
             ::CategoryEditor->Button6->Click();
             ::CategoryEditor->Edit1->SetText("Vorspeise");
             ::CategoryEditor->Button1->Click();
         }},
        {"section editor, frame", "Rubrikenerfassenndern1", 1, [] { return ::SectionEditor; },
         [](platform::TForm* w) { w->close(); }},
        {"settings, frame", "Einstellungen1", 1, [] { return ::SettingsWindow; },
         [](platform::TForm* w) { w->close(); }},
        {"backup, frame, logo", "Datensicherung1", 0, [] { return ::BackupWindow; },
         [](platform::TForm* w) { w->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeOptions(70, c.dbEinaus);
        open();
        store::Copy1();
        form->MainMenu1.Items.find(c.menuItem)->Click();
        platform::TForm* window = c.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        // Makes sure the panel really was hidden. Without this, a window that never touched it
        // would pass the cases with the switch at 1.
        ASSERT_FALSE(form->Panel2->Visible());
        c.close(window);
        ASSERT_FALSE(window->isVisible());
        // The main window is refreshed from the event queue after the close, so the checks have to
        // wait for it.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->Panel2->Visible(), c.dbEinaus == 1);
        EXPECT_EQ(form->Label1->Visible(), c.dbEinaus == 0);
        EXPECT_EQ(form->Label2->Visible(), c.dbEinaus == 0);
        // Both windows are rebuilt for every case, so no state carries over from one way of
        // closing to the next.
        delete window;
        delete form;
        form = nullptr;
    }
}

TEST_F(MainWindowTest, AWindowClosingIntoAnotherOfTheProgramLeavesThePanelHidden) {
    writeOptions(70, 1);
    folder.write("Familie.kul", recipe("A", "Suppe"));
    open();
    store::Copy1();
    form->MainMenu1.Items.find("Kulmetebearbeiten1")->Click();
    ASSERT_NE(::BookListWindow, nullptr);
    // Selects the first record, which the edit window opened next works on.
    s().satznum = 1;
    search::openRecipeEditWindow();
    ::RecipeEditWindow->Button3->Click(); // back to the list
    QCoreApplication::processEvents();
    // Neither panel nor logo may appear, because the book list is still open and the user has not
    // returned to the main window.
    EXPECT_FALSE(form->Panel2->Visible());
    EXPECT_FALSE(form->Label1->Visible());

    ::BookListWindow->close();
    // Only now is no other window of the program left open, and the queued refresh brings the
    // panel back.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->Panel2->Visible());
    delete ::RecipeEditWindow;
    delete ::BookListWindow;
}

} // namespace
