#pragma once
// What the Linux desktop lacks of the system the windows were designed on:
// their fonts and Qt's German texts.

#include "platform/widgets/FontFallbacks.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

// Starts loading the desktop's font configuration (fontconfig's set-up of
// its configuration and caches) on a thread of its own, so that it overlaps
// the application's own set-up; registerDesignFonts waits for it. The thread
// then looks up the family Qt's default font is drawn in, where it is a
// family the desktop lacks (see drawDefaultFontInItsStandIn). Call it once,
// before the application object exists.
void startFontConfigLoad();

// Starts registering the design fonts (see registerDesignFonts) on a thread
// of its own; registerDesignFonts waits for it. The thread then looks up the
// families Qt would draw the families of lookAhead in where the desktop
// lacks them (see FontFallbacks.h). Call it once the
// application object exists, and finishDesignFontRegistration before it
// goes.
void startDesignFontRegistration(std::vector<FallbackRequest> lookAhead = {});
void finishDesignFontRegistration();

// Starts loading Qt's image-format plug-ins on a thread of its own; the
// first picture or icon read waits for it. Qt finds the reader of one
// image at a time, and the loading is one such search, over every plug-in:
// readsFirst, the start-up's own reads, runs on the thread before it, so
// that they need not wait for it, and thenDraw, work that reads no image,
// after it. Call it once the application object exists, and
// finishImagePluginLoad before it goes.
void startImagePluginLoad(std::function<void()> readsFirst = {},
                          std::function<void()> thenDraw = {});
void finishImagePluginLoad();

// Starts connecting to the desktop's session bus on a thread of its own.
// On X11, Qt's accessibility support (the bridge to screen readers)
// connects when the first control is made and waits until the bus answers
// or, without one, until the attempt to start one failed; begun early, that
// wait overlaps the start-up's own work. Does nothing on other platforms.
// Call it once the application object exists, and finishSessionBusConnection
// before it goes.
void startSessionBusConnection();
void finishSessionBusConnection();

// The metric-compatible Tahoma, Tahoma Bold and MS Sans Serif of the
// installation, registered with Qt once, so that the windows' fonts resolve
// to them instead of a wider stand-in, each measured as Windows measures
// it (accents inside the character cell). Returns the families registered.
QStringList registerDesignFonts();

// Qt's default font, when its family is missing and was looked up at the
// start (see startFontConfigLoad), names the family it is drawn in: the
// same letters without Qt's search for them. Call it after
// registerDesignFonts, by when the look-up has ended.
void drawDefaultFontInItsStandIn();

// Qt's own dialogs and controls (file, print and colour dialogs, the
// calendar) in German, and German as the default locale. False when Qt's
// German translation is not installed; the locale is German all the same.
bool installGermanTranslation();

} // namespace platform
