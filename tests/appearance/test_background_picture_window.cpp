// The background picture window: the bitmaps of the program folder, the
// choice into the colour record, the refused long name, and saving.

#include "AppearanceTest.h"
#include "KeyboardUser.h"
#include "appearance/BackgroundPictureWindow.h"
#include "appearance/ColoursWindow.h"

using namespace testing_support;
using appearance::TBackgroundPictureWindow;

namespace {

// Opens the real window over the temporary program folder; tests write their pictures first,
// because the list is read from what the folder holds.
class BackgroundWindowTest : public AppearanceTest {
protected:
    // The windows are deleted while the recording main window is still registered, since the base
    // TearDown sets those pointers to null. Deleting a null pointer does nothing, so a test that
    // opened just one window needs no check.
    void TearDown() override {
        delete ::BackgroundPictureWindow;
        delete ::ColoursWindow;
        AppearanceTest::TearDown();
    }
    TBackgroundPictureWindow* open() {
        appearance::openBackgroundPictureWindow();
        return ::BackgroundPictureWindow;
    }
    // Picks a row as a click would: the index is set first, then Click runs the handler on it. A
    // failed ASSERT here leaves choose() but not the calling test, which goes on with its own
    // checks.
    void choose(TBackgroundPictureWindow* w, const QString& name) {
        const int index = [&] {
            for (int i = 0; i < w->FileListBox1->Count(); ++i)
                if (w->FileListBox1->Items(i) == name)
                    return i;
            // No row has this exact, case-sensitive name; the assertion below turns the -1 into a
            // failure that names the file.
            return -1;
        }();
        ASSERT_GE(index, 0) << name.toStdString();
        w->FileListBox1->SetItemIndex(index);
        w->FileListBox1->Click();
    }
};

TEST_F(BackgroundWindowTest, ListsTheBitmapsOfTheProgramFolderWhateverTheWorkingFolder) {
    writePicture("Wolken.bmp");
    writePicture("Stein.BMP");
    folder.write("Hintergrund/notiz.txt", "x");
    const QString working = QDir::currentPath();
    // The working folder is elsewhere just while the window opens and is put back at once, as it
    // belongs to the whole process and later tests share it.
    QDir::setCurrent(QDir::tempPath());
    TBackgroundPictureWindow* w = open();
    QDir::setCurrent(working);
    QStringList names;
    for (int i = 0; i < w->FileListBox1->Count(); ++i)
        names << w->FileListBox1->Items(i);
    // The text file is left out, the extension matches in either case, and Stein comes before
    // Wolken although it was written second.
    EXPECT_EQ(names, (QStringList{"Stein.BMP", "Wolken.bmp"}));
    EXPECT_EQ(w->Caption(), "Hauptbildschirm verändern");
    // The default record names this picture even though the test never wrote such a file.
    EXPECT_EQ(w->Panel5->Caption(), "marbl24m.bmp");
    EXPECT_EQ(s().colorx.f_b_haupt, 0);
}

TEST_F(BackgroundWindowTest, AChoiceChangesTheRecordAndBothPreviews) {
    writePicture("Wolken.bmp", Qt::darkMagenta);
    // The colours window has to exist before the choice, or there would be no second preview to
    // check.
    appearance::openColoursWindow();
    TBackgroundPictureWindow* w = open();
    choose(w, "Wolken.bmp");
    EXPECT_EQ(s().colorx.hg_bild.str(), "Wolken.bmp");
    EXPECT_EQ(w->Panel5->Caption(), "Wolken.bmp");
    EXPECT_TRUE(w->Image1->Visible());
    EXPECT_EQ(QColor(w->Image1->Picture().pixel(0, 0)), QColor(Qt::darkMagenta));
    EXPECT_TRUE(::ColoursWindow->Image1->Visible());
    EXPECT_FALSE(::ColoursWindow->Image1->Picture().isNull());

    const QByteArray file = folder.read("farben.frb");
    w->Button2->Click(); // "Beenden": the choice stays in memory only
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(folder.read("farben.frb"), file);
}

TEST_F(BackgroundWindowTest, TheListHasTheFocusAndItsKeysChooseThePicture) {
    writePicture("Stein.bmp");
    writePicture("Wolken.bmp");
    TBackgroundPictureWindow* w = open();
    w->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->FileListBox1->Focused()); // not "Speichern"
    w->FileListBox1->SetItemIndex(0);
    // No Click() follows, so the key alone must carry the choice from row 0, Stein.bmp, to row 1,
    // Wolken.bmp, and into the record.
    sendKey(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(s().colorx.hg_bild.str(), "Wolken.bmp");
    EXPECT_EQ(w->Panel5->Caption(), "Wolken.bmp");
    const std::vector<platform::TControl*> order{w->FileListBox1, w->Button1, w->Button2};
    EXPECT_EQ(tabRound(order), roundFromFirst(order.size()));
}

// Qt reads a single ampersand in a button or label text as a shortcut mark, so the stored name and
// the displayed caption are checked separately.
TEST_F(BackgroundWindowTest, ANameWithAnAmpersandIsShownAsItIs) {
    writePicture("Sand & Meer.bmp");
    TBackgroundPictureWindow* w = open();
    choose(w, "Sand & Meer.bmp");
    EXPECT_EQ(s().colorx.hg_bild.str(), "Sand & Meer.bmp");
    EXPECT_EQ(shownCaption(w->Panel5->Caption()), "Sand & Meer.bmp");
}

TEST_F(BackgroundWindowTest, SpeichernWritesTheChoiceAndRepaintsTheMainWindow) {
    writePicture("Wolken.bmp");
    TBackgroundPictureWindow* w = open();
    choose(w, "Wolken.bmp");
    w->Button1->Click();
    EXPECT_FALSE(w->isVisible());
    // The field starts at offset 1344 and takes a length byte and the text: 1 + 10 bytes for
    // "Wolken.bmp", hence 11.
    EXPECT_EQ(folder.read("farben.frb").mid(1344, 11), shortBytes("Wolken.bmp"));
    EXPECT_EQ(main.backgroundPaints, 1);
}

TEST_F(BackgroundWindowTest, ANameLongerThanTheRecordHoldsIsRefused) {
    // Both sides of the limit: 46 + 4 = 50 characters still fit, 47 + 4 = 51 do not.
    const QString fifty = QString(46, u'a') + ".bmp";
    const QString longer = QString(47, u'b') + ".bmp";
    writePicture(fifty);
    writePicture(longer);
    TBackgroundPictureWindow* w = open();
    choose(w, fifty);
    EXPECT_EQ(s().colorx.hg_bild.str(), fifty);
    choose(w, longer);
    EXPECT_EQ(s().colorx.hg_bild.str(), fifty); // not stored cut
    EXPECT_EQ(w->Panel5->Caption(), fifty);
    // One dialog in all, so the name of exactly 50 characters went in without a message.
    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(dialogTexts()[0].contains("50 Zeichen"));
}

TEST_F(BackgroundWindowTest, AnEmptyFolderGivesAnEmptyListAndAClickChangesNothing) {
    TBackgroundPictureWindow* w = open();
    EXPECT_EQ(w->FileListBox1->Count(), 0);
    // Click without a selected row must leave the default name in the record.
    w->FileListBox1->Click();
    EXPECT_EQ(s().colorx.hg_bild.str(), "marbl24m.bmp");
}

// An empty allowance means that the window has no height value for that resolution.
struct ResolutionCase {
    int ppi;
    int correction;
    std::optional<int> allowance;
};

// Both functions are static, so no window or fixture is needed. The two results are independent:
// 110 has a correction of -10 but no allowance, 120 an allowance of 50 but no correction.
TEST(BackgroundWindowLayout, TheCorrectionAndHeightFollowTheResolution) {
    const ResolutionCase cases[] = {{72, 0, std::nullopt}, {96, 0, 40},   {110, -10, std::nullopt},
                                    {120, 0, 50},          {144, 0, 110}, {160, 0, 60},
                                    {192, -30, 70}};
    for (const ResolutionCase& c : cases) {
        EXPECT_EQ(TBackgroundPictureWindow::scaleCorrection(c.ppi), c.correction) << c.ppi;
        EXPECT_EQ(TBackgroundPictureWindow::heightAllowance(c.ppi), c.allowance) << c.ppi;
    }
}

TEST_F(BackgroundWindowTest, ItsButtonsSitAroundTheCentre) {
    TBackgroundPictureWindow* w = open();
    // Measured from the outer width; the left edges at -95 and -5 put the buttons 90 pixels apart.
    const int b = w->Width() / 2;
    EXPECT_EQ(w->Button1->Left(), b - 95);
    EXPECT_EQ(w->Button2->Left(), b - 5);
    EXPECT_EQ(w->Button1->Height(), 35);
}

} // namespace
