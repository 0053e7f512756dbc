// The yardstick of the start-up: a bare Qt Widgets program that shows one
// window of the main window's size the way the program shows it (maximised)
// and ends once it is drawn. With --text the window shows one line of text,
// which is what the first text on screen costs any program (the font
// configuration, one font engine).

#include "FirstPaint.h"

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    if (argc == 2 && QByteArray(argv[1]) == "--text") {
        auto* label = new QLabel(QStringLiteral("Kulmet-Vantor"), &window);
        label->move(8, 8);
    }
    bench::ExitWhenDrawn exit([&] { return &window; });
    window.resize(1024, 768);
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return app.exec();
}
