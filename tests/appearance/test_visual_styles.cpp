// Styledat.txt and the style it applies; farb.txt and the colour dialog's
// custom colours.

#include "AppearanceTest.h"
#include "appearance/VisualStyles.h"
#include "platform/widgets/Styles.h"

using namespace testing_support;
using appearance::Style;
using platform::TColorDialog;
using platform::TStyleManager;

namespace {

// One row of the style file table: the bytes written to Styledat.txt, the style that must be
// active afterwards and the dialog texts that must have been shown on the way.
struct StyleFileCase {
    const char* name;
    // An empty array and nullopt are different cases: the first writes a file of zero bytes, the
    // second leaves the folder without one.
    std::optional<QByteArray> content; // nullopt: no file
    const char* applied;
    QStringList messages;
};

// AppearanceTest already is a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class StyleFileTest : public AppearanceTest, public ::testing::WithParamInterface<StyleFileCase> {};

TEST_P(StyleFileTest, TheFirstLineNamesTheStyle) {
    const StyleFileCase& c = GetParam();
    // Start from a style other than "Windows", so that the rows expecting "Windows" show that
    // style_lesen switched back and did not just leave the active style alone.
    TStyleManager::TrySetStyle("Aqua Light Slate");
    if (c.content)
        folder.write("Styledat.txt", *c.content);
    appearance::style_lesen();
    // The remembered name and the style really active must agree; for "Carbon" both fall back to
    // "Windows", although the file names something else.
    EXPECT_EQ(Style, c.applied);
    EXPECT_EQ(TStyleManager::ActiveStyleName(), c.applied);
    EXPECT_EQ(dialogTexts(), c.messages);
    EXPECT_EQ(main.maximised, 1); // the caller's work goes on
}

// Only the first line counts: "\r\nSand Dune\r\n" has an empty first line and so gives "Windows",
// not "Sand Dune". An unknown name is the one case that shows a message. The last argument turns
// the row's name into the test's name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, StyleFileTest,
    ::testing::Values(
        StyleFileCase{"Empty", QByteArray(""), "Windows", {}},
        StyleFileCase{"EmptyLine", QByteArray("\r\nSand Dune\r\n"), "Windows", {}},
        StyleFileCase{
            "MoreLines", QByteArray("Aqua Light Slate\r\nSand Dune\r\n"), "Aqua Light Slate", {}},
        StyleFileCase{"NoLineEnd", QByteArray("Emerald Meadow"), "Emerald Meadow", {}},
        StyleFileCase{"Missing", std::nullopt, "Windows", {}},
        StyleFileCase{
            "Unknown", QByteArray("Carbon\r\n"), "Windows", {"Stil 'Carbon' nicht gefunden"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The old file has two lines; afterwards neither the second line nor a line end may follow the
// name.
TEST_F(AppearanceTest, SavingAStyleWritesExactlyItsName) {
    folder.write("Styledat.txt", "Windows\r\nalt\r\n");
    Style = "Graphite Slate";
    appearance::style_speichern();
    EXPECT_EQ(folder.read("Styledat.txt"), "Graphite Slate");
}

TEST_F(AppearanceTest, EveryOfferedStyleApplies) {
    const QStringList names = TStyleManager::StyleNames();
    EXPECT_GE(names.size(), 5);
    EXPECT_TRUE(names.contains("Windows"));
    EXPECT_TRUE(names.contains("Aqua Light Slate"));
    for (const QString& name : names) {
        EXPECT_TRUE(TStyleManager::TrySetStyle(name)) << name.toStdString();
        // dark text on a light window: every window stays legible
        const QPalette palette = QApplication::palette();
        // Lightness runs from 0 to 255, so a window of 240 needs a text darker than 140 to pass.
        EXPECT_GT(palette.color(QPalette::Window).lightness(),
                  palette.color(QPalette::WindowText).lightness() + 100)
            << name.toStdString();
        // A disabled button must be recognisable by its text colour, so a style has to set the
        // disabled group apart from the active one.
        EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText),
                  palette.color(QPalette::Active, QPalette::ButtonText))
            << name.toStdString();
    }
    // The style belongs to the whole application, so the loop's last style is undone here.
    TStyleManager::TrySetStyle("Windows");
    EXPECT_TRUE(qApp->styleSheet().isEmpty()); // no sheet left from a styled one
}

// ---------------------------------------------------------------- farb.txt

const QByteArray sampleCustomColours = "Kommentar=bleibt\r\n"
                                       "ColorA=FF0000\r\n"
                                       "colorb=00ff00\r\n"
                                       "ColorC=zzz\r\n"
                                       "ColorD=\r\n"
                                       "ColorE=FFFFFFFF\r\n";

// The letter gives the slot: ColorA fills slot 0 and ColorP slot 15. Lines with other names, such
// as "Kommentar", are passed over without shifting the slots.
TEST_F(AppearanceTest, CustomColoursAreReadFromTheirNames) {
    folder.write("farb.txt", sampleCustomColours);
    TColorDialog dialog;
    appearance::loadCustomColours(dialog);
    EXPECT_EQ(dialog.CustomColors[0], 0xFF0000);
    EXPECT_EQ(dialog.CustomColors[1], 0x00FF00);                // names without regard to case
    EXPECT_EQ(dialog.CustomColors[2], TColorDialog::EmptySlot); // not hexadecimal
    EXPECT_EQ(dialog.CustomColors[3], TColorDialog::EmptySlot);
    // FFFFFFFF is what a confirmed dialog writes for an empty slot, so it has to read back as an
    // empty one.
    EXPECT_EQ(dialog.CustomColors[4], TColorDialog::EmptySlot);
    EXPECT_EQ(dialog.CustomColors[15], TColorDialog::EmptySlot); // no such line
}

TEST_F(AppearanceTest, AMissingCustomColourFileMeansNoCustomColours) {
    TColorDialog dialog;
    // Fill the slots first: this shows that loading without a file clears old colours instead of
    // leaving them in place.
    dialog.CustomColors.fill(0x123456);
    appearance::loadCustomColours(dialog);
    for (int32_t slot : dialog.CustomColors)
        EXPECT_EQ(slot, TColorDialog::EmptySlot);
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(AppearanceTest, ACancelledDialogLeavesTheColourAndTheFileAlone) {
    folder.write("farb.txt", sampleCustomColours);
    TColorDialog dialog;
    platform::TColor colour = 0x0000FF;
    // The answer has to be laid down before the call that shows the dialog, and once more for the
    // second dialog below.
    cancelColour();
    EXPECT_FALSE(appearance::Farben_auswaehlen(dialog, colour));
    EXPECT_EQ(colour, 0x0000FF);
    // Compared byte for byte: even "colorb" and the unreadable "zzz" stay as they were, since a
    // cancel must not rewrite the file.
    EXPECT_EQ(folder.read("farb.txt"), sampleCustomColours);

    cancelColour();
    appearance::colored(dialog);
    // Here the cancel is reported through the global abbruch, where Farben_auswaehlen returns
    // false.
    EXPECT_EQ(appearance::abbruch, 1);
    EXPECT_EQ(folder.read("farb.txt"), sampleCustomColours);
    // The flag is global and would otherwise still be set in the tests that follow.
    appearance::abbruch = 0;
}

TEST_F(AppearanceTest, AConfirmedDialogWritesTheSixteenNames) {
    folder.write("farb.txt", sampleCustomColours);
    TColorDialog dialog;
    platform::TColor colour = 0x0000FF;
    // The answer holds the chosen colour, a slot and the custom colour put into it: slot 5 gets
    // 0A0B0C, which appears below as ColorF.
    platform::dialog_test::answerColourNext({0x00AA00, 5, 0x0A0B0C});
    EXPECT_TRUE(appearance::Farben_auswaehlen(dialog, colour));
    EXPECT_EQ(colour, 0x00AA00);
    // Assert the count before indexing, as an empty list has no element 0.
    ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
    EXPECT_EQ(platform::dialog_test::shown()[0].colour, 0x0000FF); // preset with the colour

    // Known names are rewritten in place and in one form, so "colorb=00ff00" becomes
    // "ColorB=00FF00"; unreadable and empty values become FFFFFFFF. The foreign first line stays,
    // and the names missing from the file, F to P, are added behind.
    const QByteArray expected = "Kommentar=bleibt\r\n"
                                "ColorA=FF0000\r\n"
                                "ColorB=00FF00\r\n"
                                "ColorC=FFFFFFFF\r\n"
                                "ColorD=FFFFFFFF\r\n"
                                "ColorE=FFFFFFFF\r\n"
                                "ColorF=0A0B0C\r\n"
                                "ColorG=FFFFFFFF\r\n"
                                "ColorH=FFFFFFFF\r\n"
                                "ColorI=FFFFFFFF\r\n"
                                "ColorJ=FFFFFFFF\r\n"
                                "ColorK=FFFFFFFF\r\n"
                                "ColorL=FFFFFFFF\r\n"
                                "ColorM=FFFFFFFF\r\n"
                                "ColorN=FFFFFFFF\r\n"
                                "ColorO=FFFFFFFF\r\n"
                                "ColorP=FFFFFFFF\r\n";
    EXPECT_EQ(folder.read("farb.txt"), expected);
}

TEST_F(AppearanceTest, AFirstConfirmedDialogCreatesTheFile) {
    TColorDialog dialog;
    // This call takes no colour argument: the dialog's own Color is both the preset and the place
    // of the result.
    dialog.Color = 0x008000;
    platform::dialog_test::answerColourNext({0x112233, 0, 0x445566});
    appearance::colored(dialog);
    EXPECT_EQ(appearance::abbruch, 0);
    EXPECT_EQ(platform::dialog_test::shown()[0].colour, 0x008000); // the colour it held
    EXPECT_EQ(dialog.Color, 0x112233);
    // Splitting at "\n" leaves the "\r" on each line, which is why the expected lines below end in
    // it.
    const QList<QByteArray> lines = folder.read("farb.txt").split('\n');
    ASSERT_EQ(lines.size(), 17); // 16 lines and the end of the last
    // The answer put 445566 into slot 0, hence ColorA; an untouched slot such as the last is
    // written as FFFFFFFF.
    EXPECT_EQ(lines[0], "ColorA=445566\r");
    EXPECT_EQ(lines[15], "ColorP=FFFFFFFF\r");
}

} // namespace
