#pragma once
// What the Linux desktop lacks of the system the windows were designed on:
// their fonts and Qt's German texts.

#include <QStringList>

namespace platform {

// Starts loading the desktop's font configuration (fontconfig's set-up of
// its configuration and caches) on a thread of its own, so that it overlaps
// the application's own set-up; registerDesignFonts waits for it. Call it
// once, before the application object exists.
void startFontConfigLoad();

// Starts registering the design fonts (see registerDesignFonts) on a thread
// of its own; registerDesignFonts waits for it. Call it once the
// application object exists.
void startDesignFontRegistration();

// Starts loading Qt's image-format plug-ins on a thread of its own; the
// first picture or icon read waits for it. Call it once the application
// object exists, and finishImagePluginLoad before it goes.
void startImagePluginLoad();
void finishImagePluginLoad();

// The metric-compatible Tahoma, Tahoma Bold and MS Sans Serif of the
// installation, registered with Qt once, so that the windows' fonts resolve
// to them instead of a wider stand-in, each measured as Windows measures
// it (accents inside the character cell). Returns the families registered.
QStringList registerDesignFonts();

// Qt's own dialogs and controls (file, print and colour dialogs, the
// calendar) in German, and German as the default locale. False when Qt's
// German translation is not installed; the locale is German all the same.
bool installGermanTranslation();

} // namespace platform
