#pragma once
// The screen-resolution font sets of the colour record: which of the eight
// sets fit a screen. The sets come in four size classes, each for screens up
// to 96 pixels per inch (k) and for 97 or more (g).

#include "store/Records.h"

#include <vector>

namespace appearance {

// The screen the rule looks at: its size in pixels and the logical
// resolution of the window that applies the rule.
struct ScreenMetrics {
    int width = 0;
    int height = 0;
    int pixelsPerInch = 96;
};

// The platform's screen (which a test may set).
ScreenMetrics currentScreen();

enum class FontSetRule {
    // the four tests, then the 1280 set when none matched
    Standard,
    // as Standard, with the font panel's extra test for a screen of exactly
    // 819 x 614 before the fallback: that screen stores into the k1024 set
    WithSmallScreenTest,
    // the four tests only: on a screen that passes none, no set
    NoFallback,
};

// The sets the rule matches, in the order of its tests (each later test
// overriding the earlier ones): a reader takes the last, a writer writes
// every one. Empty only under NoFallback.
std::vector<store::FontSet*> matchingFontSets(store::Tcolor1& colours, const ScreenMetrics& screen,
                                              FontSetRule rule = FontSetRule::Standard);

// The set a reader takes: the last match; nullptr only under NoFallback.
store::FontSet* chosenFontSet(store::Tcolor1& colours, const ScreenMetrics& screen,
                              FontSetRule rule = FontSetRule::Standard);

} // namespace appearance
