/*
 * Keeps one pointer, not owned, which each registration replaces and callers must null-check.
 */
#include "appearance/MainWindowLook.h"

namespace appearance {

namespace {
MainWindowLook* registered = nullptr;
}

MainWindowLook* mainWindowLook() {
    return registered;
}

void setMainWindowLook(MainWindowLook* look) {
    registered = look;
}

} // namespace appearance
