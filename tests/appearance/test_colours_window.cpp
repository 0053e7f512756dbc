// The colours window: opening, the colour buttons and their fields, the
// gradient check boxes, the bottom buttons, the style list and the font
// panel on the screens of its rule.

#include "AppearanceTest.h"
#include "FontLists.h"
#include "KeyboardUser.h"
#include "appearance/BackgroundPictureWindow.h"
#include "appearance/ColoursWindow.h"
#include "appearance/FontSets.h"
#include "appearance/VisualStyles.h"
#include "platform/core/FileSystem.h"
#include "platform/widgets/FontFamilies.h"
#include "platform/widgets/Styles.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QScrollBar>

using namespace testing_support;
using appearance::TColoursWindow;
using platform::TColor;

namespace {

// Fixture for the window itself. The colours window and the background picture window are globals
// of the program, so the fixture deletes them itself, and c() is the colour record in use that the
// window edits.
class ColoursWindowTest : public AppearanceTest {
protected:
    // The base part has to come first: it creates the QApplication, the program folder and the
    // default colour record. The style belongs to the whole process, so one left over from an
    // earlier test would change the measured widths and the active style name.
    void SetUp() override {
        AppearanceTest::SetUp();
        platform::TStyleManager::TrySetStyle("Windows");
    }
    void TearDown() override {
        // The windows go before the base fixture detaches the main window and the shell. A test
        // that never opened one of them passes a null pointer here, which delete ignores.
        delete ::BackgroundPictureWindow;
        delete ::ColoursWindow;
        AppearanceTest::TearDown();
    }
    // May be called again within a test, after closing or while the window is open. Tests go on
    // with the pointer of the first call, so closing must hide the window and not destroy it.
    TColoursWindow* open() {
        appearance::openColoursWindow();
        return ::ColoursWindow;
    }
    // A reference to the live record: fields set before open() are what the window finds, fields
    // read afterwards are what it changed.
    store::Tcolor1& c() { return s().colorx; }
};

TEST_F(ColoursWindowTest, OpeningPresetsTheMainWindowMode) {
    // The sizes go into the set k1280, while the checks further down read the record's own fields
    // of the same names. They match only if opening copied the fitting set into use.
    c().k1280.D_bs_ueb_schrift_groesse = 15; // 1280 x 1024 at 96 pixels per inch
    c().k1280.D_bs_schrift_groesse = 7;
    TColoursWindow* w = open();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Caption(), "Farbwahl");
    EXPECT_GE(w->ClientWidth(), 508); // wider where the sample's fonts need it
    EXPECT_GE(w->ClientHeight(), 444);
    EXPECT_EQ(w->Panel10->Caption(), "Hauptbildschirm");
    EXPECT_TRUE(w->RadioButton1->Checked());
    EXPECT_TRUE(w->Panel9->Visible());
    EXPECT_FALSE(w->Panel16->Visible());
    EXPECT_FALSE(w->Panel18->Visible());
    // Cells takes the column first and then the row; row 0 holds the titles. (2, 1) is therefore
    // the third column of the first data row.
    EXPECT_EQ(w->FilterGrid1->Cells(0, 0), " Gericht");
    EXPECT_EQ(w->FilterGrid1->Cells(2, 1), "5,50 €");
    EXPECT_TRUE(w->CheckBox1->Checked());
    EXPECT_TRUE(w->CheckBox2->Checked());
    EXPECT_EQ(c().D_bs_ueb_schrift_groesse, 15);
    EXPECT_EQ(c().D_bs_schrift_groesse, 7);
    EXPECT_EQ(main.maximised, 1);    // the stored style applied again
    EXPECT_EQ(main.hiddenPanels, 1); // the data panel and logo make room
    EXPECT_EQ(w->ColorButton1->Color(), c().end_gradient);
}

TEST_F(ColoursWindowTest, ItsButtonsSitInARowAroundTheCentre) {
    TColoursWindow* w = open();
    // The four buttons stand 115 pixels apart around half the window's width. With a width of 508,
    // b is 254 and the left edges are 19, 134, 249 and 364.
    const int b = w->Width() / 2;
    EXPECT_EQ(w->Button18->Left(), b - 235);
    EXPECT_EQ(w->Button21->Left(), b - 120);
    EXPECT_EQ(w->Button22->Left(), b - 5);
    EXPECT_EQ(w->Button23->Left(), b + 110);
    EXPECT_LE(w->Button23->Left() + w->Button23->Width(), w->ClientWidth());
}

TEST_F(ColoursWindowTest, NoCaptionIsCutInAnyStyle) {
    TColoursWindow* w = open();
    for (const QString& style : platform::TStyleManager::StyleNames()) {
        // Styles bring their own fonts and margins, so the size hints are asked again under each
        // one while the window stays open.
        platform::TStyleManager::TrySetStyle(style);
        for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
            // the control's own size: the button itself or the control holding it
            const QWidget* control =
                dynamic_cast<platform::TControl*>(button) ? button : button->parentWidget();
            // The size hint is the room the button wants for its caption in the current style. A
            // wider hint than the control means that the text would be cut.
            EXPECT_LE(button->sizeHint().width(), control->width())
                << style.toStdString() << ": " << button->text().toStdString();
        }
    }
    // Put back because the style outlives the window and would reach tests of other fixtures in
    // the same process. The checks above are EXPECTs, so this line runs even when one fails.
    platform::TStyleManager::TrySetStyle("Windows");
}

// The colour a grid paints behind a cell's text.
QColor cellBackground(platform::TFilterGrid* grid, int col, int row) {
    // grab() paints the viewport into an image, so the result does not depend on what the screen
    // shows. The pixel one step inside the cell's corner keeps off its edge and stays clear of the
    // text.
    const QImage shot = grid->viewport()->grab().toImage();
    return shot.pixelColor(grid->CellRect(col, row).topLeft() + QPoint(1, 1));
}

TEST_F(ColoursWindowTest, TheSamplesShowTheSelectedRowInItsStoredColour) {
    // With a gradient the corner pixel would be a blend and could not be compared with one stored
    // colour. Both samples need it: cell_style belongs to the main sample, cell_style1 to the list
    // sample.
    c().cell_style = c().cell_style1 = 0; // flat cells show their colour as it is
    c().String_box_mark_Row = 0x4060A0;
    TColoursWindow* w = open();
    EXPECT_EQ(cellBackground(w->FilterGrid1, 0, 1), platform::toQColor(0x4060A0));
    w->RadioButton3->SetChecked(true);
    // The colour check below looks at row 1 and means nothing unless that row is the selected one,
    // hence the ASSERT.
    ASSERT_EQ(w->FilterGrid2->Row(), 1);
    // Column 2 and not 0: the first column of the list sample is fixed and shows its data rows in
    // the title colour.
    EXPECT_EQ(cellBackground(w->FilterGrid2, 2, 1), platform::toQColor(0x4060A0));
}

TEST_F(ColoursWindowTest, TheMainSampleShowsItsFiveColumnsWholeAfterAFontSizeChange) {
    TColoursWindow* w = open();
    w->Button27->Click();
    // Setting the text of a size field acts at once, as typing does; there is no separate step to
    // confirm it.
    w->RxSpinEdit1->SetText("16");
    w->RxSpinEdit2->SetText("14");
    platform::TFilterGrid* grid = w->FilterGrid1;
    grid->viewport()->grab(); // a paint lets the rows grow to their texts
    // The growing rows can leave resizes and layout work in the event queue, which must be done
    // before the scroll bars and widths are asked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    int right = 0;
    for (int col = 0; col < 5; ++col) {
        // Measured with the font and the text the grid really paints, which need not equal the
        // stored cell text.
        const QFontMetrics title(grid->cellFont(col, 0).toQFont());
        EXPECT_GE(grid->ColWidths(col), title.horizontalAdvance(grid->paintedText(col, 0)))
            << grid->Cells(col, 0).toStdString();
        EXPECT_GE(grid->RowHeights(0), title.height());
        // Overwritten for each column, so after the loop it is the right edge of the fifth column,
        // which has to lie within the viewport.
        right = grid->CellRect(col, 0).right();
    }
    EXPECT_LE(right, grid->viewport()->width());
    // the window grew around the sample and keeps its button row in its middle
    EXPECT_GE(w->ClientWidth(), 508);
    EXPECT_LE(w->Button23->Left() + w->Button23->Width(), w->ClientWidth());
    // The same distance from the middle as in the button row test, now after the window has
    // changed its width.
    EXPECT_EQ(w->Button22->Left(), w->Width() / 2 - 5);
    EXPECT_LE(w->Panel4->Left() + w->Panel4->Width(), w->Panel8->Width());
}

// ---------------------------------------------------------------- colour buttons

struct ColourButtonCase {
    // Becomes the last part of the test's name, so it must be unique in the table and consist of
    // letters, digits or underscores.
    const char* name;
    // A function and not a pointer to the button, because the table is built before any window
    // exists. It returns the common base, as the buttons are not all of one class.
    platform::TControl* (*button)(TColoursWindow*);
    // A pointer to member, applied to a record with .*, so one test body can read and compare a
    // different colour field for each button.
    TColor store::Tcolor1::*field;
};

// The lambda captures nothing and names its return type, which lets it convert to the plain
// function pointer of the table whatever class the button has.
#define BUTTON(b) [](TColoursWindow* w) -> platform::TControl* { return w->b; }
// Buttons whose dialog starts with the colour of their own field and which change nothing on
// cancel. Button2 does not fit, since its dialog starts with the colour it last held; neither does
// Button37, which chooses the colour background even on cancel. Both have tests of their own.
const ColourButtonCase colourButtons[] = {
    {"Button7", BUTTON(Button7), &store::Tcolor1::D_bs_ueb},
    {"Button6", BUTTON(Button6), &store::Tcolor1::D_bs_ueb_font},
    {"Button9", BUTTON(Button9), &store::Tcolor1::D_bs_pan},
    {"Button8", BUTTON(Button8), &store::Tcolor1::D_bs_pan_font},
    {"ColorButton1", BUTTON(ColorButton1), &store::Tcolor1::end_gradient},
    {"Button14", BUTTON(Button14), &store::Tcolor1::String_box_ueb},
    {"Button13", BUTTON(Button13), &store::Tcolor1::String_box},
    {"Button15", BUTTON(Button15), &store::Tcolor1::String_box_ueb_Font},
    {"Button31", BUTTON(Button31), &store::Tcolor1::String_box_font},
    {"Button19", BUTTON(Button19), &store::Tcolor1::String_box_mark_Row},
    {"Button20", BUTTON(Button20), &store::Tcolor1::String_box_mark_Row_font},
    {"ColorButton2", BUTTON(ColorButton2), &store::Tcolor1::end_gradient1},
};
#undef BUTTON

class ColourButtonFieldTest : public ColoursWindowTest,
                              public ::testing::WithParamInterface<ColourButtonCase> {};

TEST_P(ColourButtonFieldTest, ConfirmingSetsItsFieldPresetWithTheOldValue) {
    TColoursWindow* w = open();
    w->RadioButton3->SetChecked(true); // the list sample takes its colours
    // Read after opening and after the change of mode, so that it is the value the button finds
    // when it is clicked.
    const TColor before = c().*GetParam().field;
    // The answer has to be queued before the click, because the dialog runs and ends within
    // Click().
    confirmColour(0x123456);
    GetParam().button(w)->Click();
    EXPECT_EQ(c().*GetParam().field, 0x123456);
    // Guards the access to the first entry below. The entry holds the colour the dialog was opened
    // with, not the one it was answered with.
    ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
    EXPECT_EQ(platform::dialog_test::shown()[0].colour, before);
}

TEST_P(ColourButtonFieldTest, CancellingLeavesItsFieldAlone) {
    TColoursWindow* w = open();
    w->RadioButton3->SetChecked(true);
    // A copy of the whole record. Comparing all its bytes afterwards also catches a cancelled
    // dialog that changes some other field than the button's own.
    const store::Tcolor1 before = c();
    cancelColour();
    GetParam().button(w)->Click();
    EXPECT_EQ(recordBytes(c()), recordBytes(before));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ColourButtonFieldTest, ::testing::ValuesIn(colourButtons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColoursWindowTest, TheGradientEndButtonsShowTheirColour) {
    TColoursWindow* w = open();
    confirmColour(0x0A0B0C);
    w->ColorButton1->Click();
    EXPECT_EQ(w->ColorButton1->Color(), 0x0A0B0C);
    // The sample grid has to take the new end colour at once, not just the button that shows it.
    EXPECT_EQ(w->FilterGrid1->GradientEndColor, 0x0A0B0C);
}

TEST_F(ColoursWindowTest, ColourBackgroundIsChosenEvenWhenTheDialogIsCancelled) {
    TColoursWindow* w = open();
    const TColor background = c().H_bs_hg;
    cancelColour();
    w->Button37->Click();
    // The click itself switches the main window to a plain colour, before any answer counts.
    // Cancelling keeps the old colour value but not the old choice between colour and picture.
    EXPECT_EQ(c().f_b_haupt, 1);
    EXPECT_EQ(c().H_bs_hg, background);
    EXPECT_EQ(main.colour, background);
    EXPECT_FALSE(w->Image1->Visible());
    EXPECT_EQ(appearance::abbruch, 0);

    confirmColour(0x00FF00);
    w->Button37->Click();
    EXPECT_EQ(c().H_bs_hg, 0x00FF00);
    EXPECT_EQ(w->Panel3->Color(), 0x00FF00);
    EXPECT_EQ(main.colour, 0x00FF00);
}

TEST_F(ColoursWindowTest, TheTitleFontColourReachesTheCaptionsAlsoOnCancel) {
    TColoursWindow* w = open();
    // Set behind the window's back after opening, so that the labels can only have it from the
    // click. A cancelled dialog must still pass the field's present colour on.
    c().D_bs_ueb_font = 0x0000AA;
    cancelColour();
    w->Button6->Click();
    EXPECT_EQ(w->Label3->Font().Color, 0x0000AA);
    EXPECT_EQ(main.dataPanelFontColour, 0x0000AA);
}

TEST_F(ColoursWindowTest, TheLogoColourGoesToBothLogos) {
    TColoursWindow* w = open();
    confirmColour(0x00AAFF);
    w->Button2->Click();
    EXPECT_EQ(c().D_bs_fa_font, 0x00AAFF);
    EXPECT_EQ(w->Label27->Font().Color, 0x00AAFF);
    EXPECT_EQ(w->Label2->Font().Color, 0x00AAFF);
    // The main window's logo is reached through the interface the fixture registered; the two
    // labels above belong to the colours window.
    EXPECT_EQ(main.logoColour, 0x00AAFF);
}

TEST_F(ColoursWindowTest, TheDialogStartsGreenKeepsItsLastColourAndIsBlackAfterClosing) {
    TColoursWindow* w = open();
    confirmColour(0x00AAFF);
    w->Button2->Click(); // runs the dialog with the colour it holds
    cancelColour();
    w->Button2->Click();
    // Closing is what resets the dialog's colour. The window is then shown again as the same
    // object, so the third run sees black and not the colour confirmed in the first.
    w->Button22->Click();
    w->Show();
    cancelColour();
    w->Button2->Click();
    const auto& shown = platform::dialog_test::shown();
    // The entries are in the order of the dialogs: green at the start, the colour confirmed in the
    // first run, and black after closing.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].colour, platform::clGreen);
    EXPECT_EQ(shown[1].colour, 0x00AAFF);
    EXPECT_EQ(shown[2].colour, platform::clBlack);
}

// ---------------------------------------------------------------- gradients

TEST_F(ColoursWindowTest, UncheckingTheTitleGradientTurnsOffTheCellGradientToo) {
    TColoursWindow* w = open();
    // The test is about one switch taking the other with it, which shows nothing unless the cell
    // gradient is on to begin with.
    ASSERT_TRUE(w->CheckBox2->Checked());
    w->CheckBox1->SetChecked(false);
    EXPECT_FALSE(w->CheckBox2->Checked());
    EXPECT_EQ(c().draw_style, 0);
    EXPECT_EQ(c().cell_style, 0);
    // A cell gradient needs the title gradient, so its box is locked while that is off. Checking
    // the title box again unlocks it.
    EXPECT_FALSE(w->CheckBox2->Enabled());
    EXPECT_FALSE(w->Panel41->Enabled());
    EXPECT_FALSE(w->Panel42->Enabled());
    EXPECT_EQ(w->FilterGrid1->DrawingStyle, platform::gdsClassic);

    w->CheckBox1->SetChecked(true);
    EXPECT_EQ(c().draw_style, 1);
    EXPECT_TRUE(w->CheckBox2->Enabled());
    EXPECT_TRUE(w->Panel41->Enabled());
    w->CheckBox2->SetChecked(true);
    EXPECT_EQ(c().cell_style, 1);
    EXPECT_TRUE(w->FilterGrid1->GradientToAllCells());
    EXPECT_FALSE(w->Panel41->Enabled()); // the cell gradient hides the plain colours
    EXPECT_FALSE(w->Panel42->Enabled());
}

TEST_F(ColoursWindowTest, TheListSampleFollowsItsOwnSwitches) {
    // Both list switches are off before opening while the main sample's keep their defaults. A
    // window that mixed up the two pairs would show the wrong boxes here.
    c().draw_style1 = 0;
    c().cell_style1 = 0;
    TColoursWindow* w = open();
    w->RadioButton3->SetChecked(true);
    EXPECT_EQ(w->Panel10->Caption(), "Datenausgabe");
    EXPECT_FALSE(w->CheckBox3->Checked());
    EXPECT_FALSE(w->CheckBox4->Enabled());
    EXPECT_EQ(w->FilterGrid2->DrawingStyle, platform::gdsClassic);
    EXPECT_EQ(w->FilterGrid2->Cells(0, 1), "   1");
    EXPECT_EQ(w->FilterGrid2->Cells(0, 0), "Anzahl");
    EXPECT_EQ(w->FilterGrid2->Font().Size, c().k1280.grid_g);
    // a fixed column shows its data rows in the title font and colour
    const platform::TColInfo* fixed = w->FilterGrid2->GetColInfo(0);
    // The column's information is dereferenced right below, so a missing one must end the test
    // here.
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->DatColor, c().String_box_ueb);
    EXPECT_EQ(fixed->DatFont->Color, c().String_box_ueb_Font);
    w->CheckBox3->SetChecked(true);
    EXPECT_EQ(c().draw_style1, 1);
    EXPECT_EQ(c().draw_style, 1); // the main sample's switch is its own
}

// ---------------------------------------------------------------- bottom buttons

TEST_F(ColoursWindowTest, BeendenKeepsTheChangesOutOfTheFile) {
    // The file as the fixture wrote it with the default record, taken before the window can touch
    // it.
    const QByteArray file = folder.read("farben.frb");
    TColoursWindow* w = open();
    confirmColour(0x010203);
    w->Button9->Click();
    w->Button22->Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(folder.read("farben.frb"), file);
    EXPECT_EQ(c().D_bs_pan, 0x010203); // in effect until the program ends
    EXPECT_GE(main.refreshed, 1);
}

TEST_F(ColoursWindowTest, SpeichernWritesTheRecord) {
    TColoursWindow* w = open();
    confirmColour(0x010203);
    w->Button9->Click();
    w->Button18->Click();
    EXPECT_FALSE(w->isVisible());
    // The changed field stands at offset 20 of the file as four bytes, lowest first: 0x010203 is
    // stored as 03 02 01 00.
    EXPECT_EQ(folder.read("farben.frb").mid(20, 4), int32Bytes(0x010203));
}

TEST_F(ColoursWindowTest, GrundeinstellungAsksAndOnYesRestoresTheDefaults) {
    TColoursWindow* w = open();
    // Changed directly in the record after opening. Answering No must leave these values,
    // answering Yes must replace both.
    c().H_bs_hg = 0x111111;
    c().hg_bild = "anders.bmp";
    platform::dialog_test::answerNext(platform::mrNo);
    w->Button21->Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(c().H_bs_hg, 0x111111);
    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(dialogTexts()[0].startsWith(
        "Durch die Grundeinstellung werden von Ihnen bereits geänderte\n  Farbeinstellungen"));
    // The list of dialogs keeps growing, so entry 0 is still the first question. Its default
    // button is No, as Return must not throw the user's colours away.
    EXPECT_EQ(platform::dialog_test::shown()[0].buttons, platform::mbYes | platform::mbNo);
    EXPECT_EQ(platform::dialog_test::shown()[0].defaultButton, platform::mbNo); // Return keeps

    platform::dialog_test::answerNext(platform::mrYes);
    w->Button21->Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(c().H_bs_hg, 0xC1E6DE);
    EXPECT_EQ(c().hg_bild.str(), "marbl24m.bmp");
}

TEST_F(ColoursWindowTest, HilfeOpensItsTopic) {
    open()->Button23->Click();
    // Comparing the whole list also checks that help was asked for exactly once.
    EXPECT_EQ(shell->helpContexts, std::vector<int>{1000});
}

// ---------------------------------------------------------------- style list

TEST_F(ColoursWindowTest, AStyleIsAppliedOnlyWhenActivated) {
    // The file holds the bare style name without a line break, and later checks compare its whole
    // content.
    folder.write("Styledat.txt", "Windows");
    TColoursWindow* w = open();
    w->RadioButton5->SetChecked(true);
    EXPECT_EQ(w->Panel10->Caption(), "Style oder Farben");
    EXPECT_FALSE(w->Style_Button->Enabled());
    EXPECT_EQ(w->Panel22->Caption(), "Aktiver Style > Windows");
    const QStringList names = w->ListBox2->Items().list();
    EXPECT_TRUE(names.contains("Sand Dune"));
    // Sorted by German rules, where a result below 0 puts a before b. The plain comparison of
    // QString goes by character codes and would put a name with an initial umlaut behind Z.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return platform::compareGerman(a, b) < 0;
    }));

    w->ListBox2->SetItemIndex(names.indexOf("Sand Dune"));
    w->ListBox2->Click();
    EXPECT_TRUE(w->Style_Button->Enabled());
    w->Button22->Click(); // clicked, not applied
    // Selecting a style and closing must leave both the file and the running style alone; only the
    // style button changes them.
    EXPECT_EQ(folder.read("Styledat.txt"), "Windows");
    EXPECT_EQ(platform::TStyleManager::ActiveStyleName(), "Windows");

    open();
    w->RadioButton5->SetChecked(true);
    EXPECT_EQ(w->Panel22->Caption(), "Aktiver Style > Windows");
    // The index comes from the names read at the first opening, so the list must be filled in the
    // same order again.
    w->ListBox2->SetItemIndex(names.indexOf("Sand Dune"));
    w->ListBox2->Click();
    w->Style_Button->Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(folder.read("Styledat.txt"), "Sand Dune");
    EXPECT_EQ(platform::TStyleManager::ActiveStyleName(), "Sand Dune");
    // Counted over both openings, so neither opening the window nor clicking an entry may make the
    // main window sizeable; applying the style does it once.
    EXPECT_EQ(main.madeSizeable, 1);
    platform::TStyleManager::TrySetStyle("Windows");
}

TEST_F(ColoursWindowTest, AnUnknownStoredStyleIsReportedAndTheWindowStillOpens) {
    folder.write("Styledat.txt", "Carbon");
    TColoursWindow* w = open();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogTexts(), QStringList{"Stil 'Carbon' nicht gefunden"});
    EXPECT_EQ(platform::TStyleManager::ActiveStyleName(), "Windows");
    w->Button22->Click();
    // Opened once after closing and once more while it is already open; neither may report the
    // style again.
    open();
    open();
    EXPECT_EQ(dialogTexts().size(), 1); // once, not at every opening
    // The unknown name has been replaced in the file, so the next start finds a style that exists.
    EXPECT_EQ(folder.read("Styledat.txt"), "Windows");
}

TEST_F(ColoursWindowTest, AnUnknownStyleInAFileThatCannotBeWrittenIsStillReplacedInUse) {
    folder.write("Styledat.txt", "Carbon");
    // The flag is set after the content is written, since the test's own write would fail
    // otherwise.
    platform::SetFileReadOnly(folder.file("Styledat.txt"), true);
    TColoursWindow* w = open();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogTexts(), QStringList{"Stil 'Carbon' nicht gefunden"});
    EXPECT_EQ(platform::TStyleManager::ActiveStyleName(), "Windows");
    // The replacement could not be stored, so the file keeps the unknown name. The dialog check
    // above also shows that the failed write brings up no second message.
    EXPECT_EQ(folder.read("Styledat.txt"), "Carbon");
}

// ---------------------------------------------------------------- font panel

struct FontScreenCase {
    const char* name;
    appearance::ScreenMetrics screen;
    int panel;      // 1 main table, 3 list tables
    bool titleSize; // the title size field, else the data size field
    std::vector<store::FontSet store::Tcolor1::*> sets; // the sets that take the value
    // Used together with an entry of sets: the first pointer picks the set in the record, this one
    // the field in that set, as in (c().*set).*setField.
    int32_t store::FontSet::*setField;
    // The record's own copy of the value, from which the windows draw, as opposed to the stored
    // sets.
    int32_t store::Tcolor1::*inUse;
};

class FontPanelScreenTest : public ColoursWindowTest,
                            public ::testing::WithParamInterface<FontScreenCase> {};

TEST_P(FontPanelScreenTest, ASizeGoesIntoEveryMatchingSetAndIntoUse) {
    const FontScreenCase& p = GetParam();
    const auto& sc = p.screen;
    // Has to come before open(), because the screen decides which sets fit. It replaces the
    // fixture's 1280 x 1024 and gives the pixels per inch as well.
    platform::screen_test::set(sc.width, sc.height, sc.width, sc.height, sc.pixelsPerInch);
    TColoursWindow* w = open();
    if (p.panel == 1)
        w->Button27->Click();
    else
        w->Button28->Click();
    // Taken after the font panel is open, since opening it already copies a set into use, and
    // before the size is entered.
    const store::Tcolor1 before = c();
    (p.titleSize ? w->RxSpinEdit1 : w->RxSpinEdit2)->SetText("37");
    EXPECT_EQ(c().*p.inUse, 37);
    // Goes through all eight sets and not just the expected ones, so a size written into a set too
    // many fails as well. For Title1280x1024, k1024 and k1280 become 37 and the other six keep
    // their values.
    for (store::FontSet store::Tcolor1::*set :
         {&store::Tcolor1::k800, &store::Tcolor1::g800, &store::Tcolor1::k1024,
          &store::Tcolor1::g1024, &store::Tcolor1::k1280, &store::Tcolor1::g1280,
          &store::Tcolor1::k1600, &store::Tcolor1::g1600}) {
        const bool takes = std::find(p.sets.begin(), p.sets.end(), set) != p.sets.end();
        EXPECT_EQ((c().*set).*p.setField, takes ? 37 : (before.*set).*p.setField);
    }
}

using T = store::Tcolor1;
using F = store::FontSet;
// The rule differs between titles and data even on one screen: 819 x 614 at 120 pixels per inch
// puts a data size into k1024 but a title size into g1280. A large screen can match several sets,
// as 1920 x 1200 does with k1024, k1280 and k1600.
INSTANTIATE_TEST_SUITE_P(
    Screens, FontPanelScreenTest,
    ::testing::Values(
        FontScreenCase{"Title1280x1024",
                       {1280, 1024, 96},
                       1,
                       true,
                       {&T::k1024, &T::k1280},
                       &F::D_bs_ueb_schrift_groesse,
                       &T::D_bs_ueb_schrift_groesse},
        FontScreenCase{"Data1280x720",
                       {1280, 720, 96},
                       1,
                       false,
                       {&T::k1280},
                       &F::D_bs_schrift_groesse,
                       &T::D_bs_schrift_groesse},
        FontScreenCase{"Data819x614",
                       {819, 614, 120},
                       1,
                       false,
                       {&T::k1024},
                       &F::D_bs_schrift_groesse,
                       &T::D_bs_schrift_groesse},
        FontScreenCase{"Title819x614",
                       {819, 614, 120},
                       1,
                       true,
                       {&T::g1280},
                       &F::D_bs_ueb_schrift_groesse,
                       &T::D_bs_ueb_schrift_groesse},
        FontScreenCase{
            "ListData819x614", {819, 614, 96}, 3, false, {&T::k1024}, &F::grid_g, &T::grid_g},
        FontScreenCase{"ListTitle1920x1200",
                       {1920, 1200, 96},
                       3,
                       true,
                       {&T::k1024, &T::k1280, &T::k1600},
                       &F::ue_grid_g,
                       &T::ue_grid_g},
        FontScreenCase{"ListTitle800x600",
                       {800, 600, 120},
                       3,
                       true,
                       {&T::g800},
                       &F::ue_grid_g,
                       &T::ue_grid_g}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColoursWindowTest, AFontNameIsStoredCutToTwentyCharacters) {
    TColoursWindow* w = open();
    w->Button27->Click();
    const QString longName = "Abcdefghijklmnopqrstuvwxy"; // 25 characters
    w->ComboBox1->SetText(longName);
    w->ComboBox1->Click();
    // On the fixture's screen a title font goes into two sets and into use, and all three must
    // hold the same cut name, here "Abcdefghijklmnopqrst".
    EXPECT_EQ(c().k1280.D_bs_ueb_schrift.str(), longName.left(20));
    EXPECT_EQ(c().k1024.D_bs_ueb_schrift.str(), longName.left(20));
    EXPECT_EQ(c().D_bs_ueb_schrift.str(), longName.left(20));
}

TEST_F(ColoursWindowTest, TheFontListsShowEachFamilyOnce) {
    TColoursWindow* w = open();
    w->Button27->Click();
    expectEachFamilyOnce(w->ComboBox1->Items().list());
    expectEachFamilyOnce(w->ComboBox2->Items().list());
}

TEST_F(ColoursWindowTest, AFontNameCutToItsFieldStillShowsItsFamily) {
    const QStringList families = platform::fontFamilies();
    const auto longName = std::find_if(families.begin(), families.end(),
                                       [](const QString& f) { return f.size() > 20; });
    // Whether such a family exists depends on the fonts installed, so the test is skipped and does
    // not fail without one.
    if (longName == families.end())
        GTEST_SKIP() << "no family name longer than 20 characters";
    TColoursWindow* w = open();
    w->Button27->Click();
    w->ComboBox2->SetText(*longName);
    w->ComboBox2->Click(); // stored as its first 20 characters
    ASSERT_EQ(c().D_bs_schrift.str(), longName->left(20));
    const QFont drawn = w->FilterGrid1->cellFont(1, 1).toQFont();
    // QFontInfo names the family that is really drawn. The cut name alone matches no family and
    // would end in a substitute font, so the program has to find the full name again.
    EXPECT_EQ(QFontInfo(drawn).family(), QFontInfo(QFont(*longName)).family());
}

TEST_F(ColoursWindowTest, OpeningTheFontPanelPutsTheSetIntoUse) {
    c().k1280.D_bs_schrift = "Verdana";
    c().k1280.D_bs_ueb_schrift = "Georgia";
    c().k1280.D_bs_ueb_schrift_groesse = 14;
    TColoursWindow* w = open();
    w->Button27->Click();
    EXPECT_TRUE(w->Panel18->Visible());
    EXPECT_FALSE(w->Panel9->Visible());
    EXPECT_EQ(w->Label4->Caption(), "Überschrift");
    EXPECT_EQ(w->RxSpinEdit1->Text(), "14");
    EXPECT_EQ(w->ComboBox2->Text(), "Verdana");
    EXPECT_GT(w->ComboBox1->Items().Count(), 0); // the screen fonts
    w->Button26->Click();
    // Read after going back, so the set's values must stay in use once the font panel is closed.
    EXPECT_EQ(c().D_bs_schrift.str(), "Verdana");
    EXPECT_EQ(c().D_bs_ueb_schrift.str(), "Georgia");
    EXPECT_EQ(c().D_bs_ueb_schrift_groesse, 14);
    EXPECT_TRUE(w->Panel9->Visible());
    EXPECT_FALSE(w->Panel18->Visible());
}

TEST_F(ColoursWindowTest, ZurueckAlwaysReturnsToTheMainWindowMode) {
    TColoursWindow* w = open();
    w->RadioButton3->SetChecked(true);
    w->Button28->Click();
    // Remembers which tables the font panel works on: 3 stands for the list tables.
    EXPECT_EQ(s().but, 3);
    w->Button26->Click();
    // The way back leads to the main window mode even though the font panel was opened from the
    // list mode.
    EXPECT_EQ(w->Panel10->Caption(), "Hauptbildschirm");
    EXPECT_TRUE(w->RadioButton1->Checked());
    EXPECT_FALSE(w->RadioButton3->Checked());
    EXPECT_TRUE(w->Panel3->Visible());
    EXPECT_FALSE(w->Panel25->Visible());
    EXPECT_TRUE(w->Panel9->Visible());
}

TEST_F(ColoursWindowTest, TheKeysGoRoundTheModeAndKeepTheirPlaceInTheFontPanel) {
    TColoursWindow* w = open();
    // Focus checks need an active window, and activation arrives as an event, so the queue is
    // worked off before the first check.
    w->activateWindow();
    QCoreApplication::processEvents();
    // The Tab stops of the main window mode in their order. RadioButton1 stands for the whole
    // group of modes, since Tab stops at the checked one and the arrow keys move within it. A
    // control added to this mode needs its place here.
    const std::vector<platform::TControl*> order{
        w->FilterGrid1, w->CheckBox1, w->CheckBox2, w->ColorButton1, w->RadioButton1, w->Button1,
        w->Button37,    w->Button7,   w->Button6,   w->Button9,      w->Button8,      w->Button2,
        w->Button27,    w->Button18,  w->Button21,  w->Button22,     w->Button23};
    EXPECT_TRUE(w->FilterGrid1->Focused()); // not "Speichern >>"
    // Seventeen presses from the grid must reach the indices 1 to 16 and then 0, the grid again.
    EXPECT_EQ(tabRound(order), roundFromFirst(order.size()));
    confirmColour(0x00AA55); // the colour button takes Return as the others do
    w->ColorButton1->setFocus();
    sendKey(w->ColorButton1, Qt::Key_Return, "\r");
    EXPECT_EQ(c().end_gradient, 0x00AA55);

    // The font panel takes the focus from the button that opened it and
    // gives it to the mode it returns to.
    w->Button27->SetFocus();
    // Sent to the widget that holds the focus, which can be a part inside the control and not the
    // control itself.
    sendKey(QApplication::focusWidget(), Qt::Key_Return, "\r");
    EXPECT_TRUE(w->Panel18->Visible());
    // The button that was pressed is now hidden with its panel, so the focus has to move on to the
    // first field or the keyboard user would lose his place.
    EXPECT_TRUE(w->ComboBox1->Focused());
    w->Button26->SetFocus();
    sendKey(QApplication::focusWidget(), Qt::Key_Space, " ");
    EXPECT_TRUE(w->Panel9->Visible());
    EXPECT_TRUE(w->RadioButton1->Focused());

    sendKey(QApplication::focusWidget(), Qt::Key_Down); // the next mode
    EXPECT_TRUE(w->RadioButton3->Checked());
    EXPECT_EQ(w->Panel10->Caption(), "Datenausgabe");
    EXPECT_TRUE(w->Panel16->Visible());
}

TEST_F(ColoursWindowTest, ASizeThatIsNoNumberStoresNothing) {
    TColoursWindow* w = open();
    w->Button27->Click();
    const QByteArray before = recordBytes(c());
    // Leaves just the dialogs that follow from the empty size to be counted.
    platform::dialog_test::clear();
    // An empty field cannot be converted to a number. The error has to come before anything is
    // written, so the sets and the values in use both stay as they were.
    w->RxSpinEdit1->SetText("");
    EXPECT_EQ(recordBytes(c()), before);
    EXPECT_EQ(dialogTexts().size(), 1); // the conversion error
}

} // namespace
