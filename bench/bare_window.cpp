// The yardstick of the start-up: a bare Qt Widgets program that shows one
// window of the main window's size the way the program shows it (maximised)
// and ends at its first paint.

#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    bench::ExitAfterFirstPaint exit([&] { return &window; });
    window.resize(1024, 768);
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return app.exec();
}
