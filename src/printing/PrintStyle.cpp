#include "printing/PrintStyle.h"

#include "platform/widgets/FontFamilies.h"
#include "store/SettingsFiles.h"

#include <algorithm>

namespace printing {

namespace {

// The default of a group; groups without one (e, s, u) take the recipe's.
const store::DruckGruppe& defaultGroup(int groupIndex) {
    static const store::Drucker defaults = [] {
        store::Drucker drucke;
        store::setDruckDefaults(drucke);
        return drucke;
    }();
    const store::DruckGruppe* groups[] = {&defaults.t, &defaults.k, &defaults.f, &defaults.d,
                                          &defaults.b};
    if (groupIndex >= GroupT && groupIndex <= GroupB)
        return *groups[groupIndex];
    return defaults.d;
}

} // namespace

QString printFontFamily(const QString& storedName, int groupIndex) {
    // A name stored cut to its field still finds the family it begins.
    const QString family = platform::resolveFontFamily(storedName);
    return family.isEmpty() ? QString(defaultGroup(groupIndex).schrift) : family;
}

PrintStyle printStyle(const store::DruckGruppe& group, int groupIndex) {
    const int size = group.text_Hoehe > 0 ? std::min(group.text_Hoehe, MaxPrintFontSize)
                                          : defaultGroup(groupIndex).text_Hoehe;
    return PrintStyle{printFontFamily(group.schrift, groupIndex), size,
                      std::clamp(group.anz_zeilen, 0, MaxPrintLineCount),
                      std::clamp(group.rand, MinPrintMargin, MaxPrintMargin),
                      std::clamp(group.zeilen_abstand, -MaxPrintSpacing, MaxPrintSpacing)};
}

} // namespace printing
