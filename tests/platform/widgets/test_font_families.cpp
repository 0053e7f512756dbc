// The font lists' families and the family a stored font name stands for.

#include "QtAppEnvironment.h"
#include "platform/widgets/FontFamilies.h"
#include "platform/widgets/Graphics.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Qt's font database lists a family installed by several foundries once per
// foundry, tagged.
const QStringList installed = {"Nimbus Sans [urw]",
                               "Nimbus Sans [UKWN]",
                               "Nimbus Sans Narrow [urw]",
                               "Nimbus Sans Narrow [UKWN]",
                               "DejaVu Sans",
                               "DejaVu Sans Condensed",
                               "DejaVu Sans Mono",
                               "Noto Sans Thai",
                               "Noto Sans Lisu",
                               "Tahoma"};

// The name becomes the last part of the generated test's name, so it must be unique among the
// cases and made of letters, digits and underscores.
struct ResolveCase {
    const char* name;
    QString stored;
    QString family; // empty: no family
};

class ResolveFontFamilyTest : public ::testing::TestWithParam<ResolveCase> {};

// Resolving against the fixed list keeps the results independent of the fonts installed on the
// machine.
TEST_P(ResolveFontFamilyTest, StoredNameNamesItsFamily) {
    EXPECT_EQ(resolveFontFamilyIn(installed, GetParam().stored), GetParam().family);
}

// A whole family name, tagged or not, wins over a longer one; a stored beginning counts after
// that. "Nimbus Sans Narrow [" begins just the two tagged names, of 24 and 25 characters, so the
// shorter [urw] wins. "Noto Sans " begins two names of 14 characters, and Lisu wins although Thai
// stands before it in the list.
INSTANTIATE_TEST_SUITE_P(
    Names, ResolveFontFamilyTest,
    ::testing::Values(
        ResolveCase{"Exact", "Tahoma", "Tahoma"},
        ResolveCase{"ExactWithoutRegardToCase", "tAHOMA", "Tahoma"},
        ResolveCase{"ExactBeforeLonger", "DejaVu Sans", "DejaVu Sans"},
        ResolveCase{"FamilyOnlyTagged", "Nimbus Sans", "Nimbus Sans"},
        ResolveCase{"TaggedAsStored", "Nimbus Sans Narrow [UKWN]", "Nimbus Sans Narrow [UKWN]"},
        // cut to the 20 characters of the colour record: the shortest match,
        // and between names of one length always the same
        ResolveCase{"CutInsideTheTag", "Nimbus Sans Narrow [", "Nimbus Sans Narrow [urw]"},
        ResolveCase{"CutInsideTheName", "Nimbus Sans Narr", "Nimbus Sans Narrow"},
        ResolveCase{"ShortestOfSeveral", "DejaVu S", "DejaVu Sans"},
        ResolveCase{"OneLengthInAFixedOrder", "Noto Sans ", "Noto Sans Lisu"},
        ResolveCase{"PrefixWithoutRegardToCase", "dejavu sans m", "DejaVu Sans Mono"},
        ResolveCase{"NoSuchFamily", "Arial", ""},
        ResolveCase{"LongerThanAnyFamily", "Tahoma Bold Extra", ""}, ResolveCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontFamilies, EachFamilyIsListedOnceWithoutItsFoundry) {
    // The ten entries shrink to eight and come back sorted: Lisu stands before Thai here, the
    // other way round in the input.
    EXPECT_EQ(
        distinctFamilies(installed),
        (QStringList{"DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Sans Mono", "Nimbus Sans",
                     "Nimbus Sans Narrow", "Noto Sans Lisu", "Noto Sans Thai", "Tahoma"}));
}

TEST(FontFamilies, TheInstalledListHasNoTaggedDuplicates) {
    // Qt's font database can be queried once the application object exists.
    qtApp();
    const QStringList families = fontFamilies();
    ASSERT_FALSE(families.isEmpty());
    // Reducing a list that is already distinct and sorted must change nothing.
    EXPECT_EQ(families, distinctFamilies(families));
    EXPECT_TRUE(families.contains("Tahoma")); // the program's own fonts are there too
    // A family picked from the list and stored must come back as itself, not as a relative with a
    // similar name.
    for (const QString& family : families)
        EXPECT_EQ(resolveFontFamily(family), family) << family.toStdString();
}

TEST(FontFamilies, AFontFromACutNameIsDrawnInItsFamily) {
    qtApp();
    const QStringList families = fontFamilies();
    // A name longer than 12 characters is needed so that left(12) really cuts something off.
    const auto longName = std::find_if(families.begin(), families.end(),
                                       [](const QString& f) { return f.size() > 12; });
    ASSERT_NE(longName, families.end());
    TFont font;
    font.Name = longName->left(12);
    // QFontInfo tells the family Qt really draws with, so both sides pass through the same font
    // matching.
    EXPECT_EQ(QFontInfo(font.toQFont()).family(), QFontInfo(QFont(*longName)).family());
}

} // namespace
