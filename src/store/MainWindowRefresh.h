#pragma once
// The main window's refresh after another window closes.

#include "store/Store.h"

namespace store {

// the main window's refresh
void Copy1();
// The data panel shown or hidden (the logo the other way round) as the
// option says; the refresh's step for it.
void showDataPanelAsOptions();
QString mainWindowCaption(); // product, version and today's weekday and date
QString attributionText();   // the second status panel

} // namespace store
