#pragma once
// The borderless window shown while the program creates its windows.

#include "platform/widgets/Controls.h"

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
};

} // namespace mainwindow

extern mainwindow::TSplashWindow* SplashWindow;
