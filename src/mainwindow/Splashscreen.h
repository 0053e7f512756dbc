#pragma once
// The borderless window shown while the program creates its windows.

#include "platform/Controls.h"

namespace mainwindow {

using namespace platform;

class TSplash : public TForm {
    Q_OBJECT
public:
    TSplash();
    TPanel* Panel1;
    TImage* Image1;
    TPanel* Panel2;

    // The picture between the two text lines.
    static QImage picture(int width, int height);
};

} // namespace mainwindow

extern mainwindow::TSplash* Splash;
