#pragma once
// The main window's refresh after another window closes.

#include "store/Store.h"

namespace store {

// the main window's refresh
void Copy1();
QString mainWindowCaption(); // product, version and today's weekday and date
QString attributionText();   // the second status panel

} // namespace store
