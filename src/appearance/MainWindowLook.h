#pragma once
// What the appearance windows change on the main window beyond the store's
// refresh: the logo and data-panel font colours, the window state and
// border, and a repaint of the background. The main window registers itself.

#include "platform/widgets/Graphics.h"

namespace appearance {

class MainWindowLook {
public:
    virtual ~MainWindowLook() = default;
    virtual void setLogoFontColour(platform::TColor colour) = 0;
    virtual void setDataPanelFontColour(platform::TColor colour) = 0;
    virtual void maximise() = 0;
    virtual void makeSizeable() = 0;
    // Paints the background again from the colour record.
    virtual void paintBackground() = 0;
};

// The main window, once it exists; nullptr before (and in tests without it).
MainWindowLook* mainWindowLook();
void setMainWindowLook(MainWindowLook* look);

} // namespace appearance
