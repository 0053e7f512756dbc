// The font-set rule over a table of screens: the set a reader takes and the
// sets a writer writes, with the font panel's 819 x 614 test and the rule
// without fallback.

#include "appearance/FontSets.h"
#include "store/Records.h"

#include <gtest/gtest.h>

using appearance::FontSetRule;
using appearance::ScreenMetrics;

namespace {

// The prefix of a set of the record, for readable failures.
std::string prefixOf(store::Tcolor1& c, const store::FontSet* set) {
    const char* names[] = {"k800", "g800", "k1024", "g1024", "k1280", "g1280", "k1600", "g1600"};
    const auto sets = c.fontSets();
    for (int i = 0; i < 8; ++i)
        if (sets[i] == set)
            return names[i];
    return "?";
}

std::string matched(const ScreenMetrics& screen, FontSetRule rule) {
    store::Tcolor1 c;
    std::string text;
    for (const store::FontSet* set : appearance::matchingFontSets(c, screen, rule)) {
        if (!text.empty())
            text += ' ';
        text += prefixOf(c, set);
    }
    return text;
}

struct ScreenCase {
    ScreenMetrics screen;
    const char* standard;   // every set the rule matches; a reader takes the last
    const char* smallTest;  // with the font panel's 819 x 614 test
    const char* noFallback; // the four tests only
};

class FontSetRuleTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FontSetRuleTest, MatchesTheSetsOfItsTests) {
    const ScreenCase& c = GetParam();
    EXPECT_EQ(matched(c.screen, FontSetRule::Standard), c.standard);
    EXPECT_EQ(matched(c.screen, FontSetRule::WithSmallScreenTest), c.smallTest);
    EXPECT_EQ(matched(c.screen, FontSetRule::NoFallback), c.noFallback);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FontSetRuleTest,
    ::testing::Values(
        ScreenCase{{800, 600, 96}, "k800", "k800", "k800"},
        ScreenCase{{800, 600, 120}, "g800", "g800", "g800"},
        ScreenCase{{1024, 768, 96}, "k1024", "k1024", "k1024"},
        ScreenCase{{1366, 768, 96}, "k1024", "k1024", "k1024"},
        ScreenCase{{1280, 1024, 96}, "k1024 k1280", "k1024 k1280", "k1024 k1280"},
        ScreenCase{{1280, 1024, 120}, "g1024 g1280", "g1024 g1280", "g1024 g1280"},
        ScreenCase{{1920, 1080, 96}, "k1024 k1280", "k1024 k1280", "k1024 k1280"},
        ScreenCase{{1920, 1200, 96}, "k1024 k1280 k1600", "k1024 k1280 k1600", "k1024 k1280 k1600"},
        ScreenCase{{1920, 1200, 97}, "g1024 g1280 g1600", "g1024 g1280 g1600", "g1024 g1280 g1600"},
        // no test matches: the 1280 set of the class, except without fallback
        ScreenCase{{1280, 720, 96}, "k1280", "k1280", ""},
        ScreenCase{{1024, 600, 96}, "k1280", "k1280", ""},
        ScreenCase{{1024, 600, 144}, "g1280", "g1280", ""},
        // the font panel's own test stores into k1024 whatever the resolution
        ScreenCase{{819, 614, 96}, "k1280", "k1024", ""},
        ScreenCase{{819, 614, 120}, "g1280", "k1024", ""}));

TEST(FontSetRule, AReaderTakesTheLastMatch) {
    store::Tcolor1 c;
    EXPECT_EQ(appearance::chosenFontSet(c, {1920, 1200, 96}), &c.k1600);
    EXPECT_EQ(appearance::chosenFontSet(c, {1280, 1024, 120}), &c.g1280);
    EXPECT_EQ(appearance::chosenFontSet(c, {1024, 600, 96}, FontSetRule::NoFallback), nullptr);
}

} // namespace
