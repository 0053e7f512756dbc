#pragma once
// The program block: start-up behind the splash window and the message loop.

namespace mainwindow {

// The application's default style and every window, created behind the
// splash window in the program's order.
void createWindows();
// Frees the windows createWindows made, the main window last (tests).
void destroyWindows();
// Once every window exists: the user's style, the section lists, the chosen
// section and the refreshed main window.
void finalStage();
// The whole program; the process's exit status.
int runProgram(int argc, char* argv[]);

} // namespace mainwindow
