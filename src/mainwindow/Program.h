#pragma once
// The program block: start-up behind the splash window and the message loop.

#include <QString>

namespace mainwindow {

// When the splash window, hidden once the windows are made, is freed.
enum class SplashEnd { FreedAtOnce, FreedOnceMainWindowDrawn };
// The application's default style and every window, created behind the
// splash window in the program's order.
void createWindows(SplashEnd splashEnd = SplashEnd::FreedAtOnce);
// Hides the splash window and frees it as asked.
void endSplash(SplashEnd end);
// Frees the windows createWindows made, the main window last (tests).
void destroyWindows();
// Once every window exists: the user's style, the section lists, the chosen
// section and the refreshed main window.
void finalStage();
// Everything before the message loop, with the data files of folder (ending
// in "/"): the store, the windows, the final stage and the shown main window.
// False when the program cannot go on (the reason was shown).
bool startProgram(const QString& folder);
// Starts registering the design fonts on a thread of their own, which then
// looks up the stand-ins of the families the first windows show where the
// desktop lacks them. Call it once the application object exists.
void startDesignFontRegistration();
// Starts loading the image plug-ins on a thread of their own, which also
// makes the toolbar's pictures (before) and the splash window's (after) for
// the windows to take. Call it once the application object exists.
void startImagePluginLoad();
// The whole program; the process's exit status.
int runProgram(int argc, char* argv[]);

} // namespace mainwindow
