// The program's own start-up with the data files of the folder given as the
// argument, ending once the main window is drawn with its filled table.

#include "FirstPaint.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Program.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Desktop.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    platform::startFontConfigLoad(); // as the program does
    QApplication app(argc, argv);
    // The main window is shown once its table is filled.
    bench::ExitWhenDrawn exit([] { return static_cast<QWidget*>(::MainWindow); });
    QString folder = QString::fromLocal8Bit(argv[1]);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!mainwindow::startProgram(folder))
        return 1;
    platform::Application()->Run();
    return 0;
}
