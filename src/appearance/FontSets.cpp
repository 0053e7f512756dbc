/*
 * Returns pointers into the caller's own colour record, so writing through a result changes that
 * record, which must outlive the list. The pixel density picks the k or g half once; the size
 * tests then append matches from small to large, which is why the last entry is the best fit.
 */
#include "appearance/FontSets.h"

#include "platform/widgets/Application.h"

namespace appearance {

ScreenMetrics currentScreen() {
    const platform::TScreen& screen = platform::Screen();
    return {screen.Width, screen.Height, screen.PixelsPerInch};
}

std::vector<store::FontSet*> matchingFontSets(store::Tcolor1& c, const ScreenMetrics& screen,
                                              FontSetRule rule) {
    const bool large = screen.pixelsPerInch >= 97; // enlarged system fonts
    auto ofClass = [large](store::FontSet& k, store::FontSet& g) { return large ? &g : &k; };
    const int w = screen.width, h = screen.height;

    std::vector<store::FontSet*> sets;
    if (w == 800 && h == 600)
        sets.push_back(ofClass(c.k800, c.g800));
    if (w >= 1024 && h >= 768)
        sets.push_back(ofClass(c.k1024, c.g1024));
    // 1920 x 1080 passes this and the 1024 test but not 1600 x 1200, so the reader gets the 1280
    // set.
    if (w >= 1280 && h >= 1024)
        sets.push_back(ofClass(c.k1280, c.g1280));
    if (w >= 1600 && h >= 1200)
        sets.push_back(ofClass(c.k1600, c.g1600));
    if (rule == FontSetRule::WithSmallScreenTest && w == 819 && h == 614)
        sets.push_back(&c.k1024);
    if (sets.empty() && rule != FontSetRule::NoFallback)
        sets.push_back(ofClass(c.k1280, c.g1280));
    return sets;
}

store::FontSet* chosenFontSet(store::Tcolor1& colours, const ScreenMetrics& screen,
                              FontSetRule rule) {
    const std::vector<store::FontSet*> sets = matchingFontSets(colours, screen, rule);
    return sets.empty() ? nullptr : sets.back();
}

} // namespace appearance
