#pragma once
// The borderless window shown while the program creates its windows.

#include "platform/widgets/Controls.h"

#include <functional>

namespace mainwindow {

using namespace platform;

class TSplashWindow : public TForm {
    Q_OBJECT
public:
    TSplashWindow();
    TPanel* Panel1;
    TImage* Image1;
    TPanel* Panel2;

    // The picture between the two text lines.
    static QImage picture(int width, int height);
    // The work that draws it, to run on another thread, for the next splash
    // window to take instead of drawing it.
    static std::function<void()> pictureAhead();
};

} // namespace mainwindow

extern mainwindow::TSplashWindow* SplashWindow;
