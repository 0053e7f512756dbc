#pragma once
// What the Linux desktop lacks of the system the windows were designed on:
// their fonts and Qt's German texts.

#include <QStringList>

namespace platform {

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
