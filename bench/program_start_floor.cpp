// A lower bound of the program's start-up: the same steps as the program,
// with the data files of the folder given as the argument, but only the
// windows the first picture needs (the main window, the window created
// beside it, and the splash window shown and painted). The windows the
// program creates behind the splash for later use are left out, so the
// difference to kulmet-bench-start is what they cost, and the ratio of this
// one to the bare window is the best any way of creating them could reach.

#include "FirstPaint.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OffersWindow.h"
#include "mainwindow/Program.h"
#include "mainwindow/SplashWindow.h"
#include "mainwindow/TableAhead.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Desktop.h"
#include "platform/widgets/Styles.h"
#include "store/Store.h"

#include <QApplication>
#include <cstdio>

namespace {

void createFirstPictureWindows() {
    using namespace platform;
    Application()->MainFormOnTaskBar = true;
    TStyleManager::SetStyle("Aqua Light Slate");
    ::MainWindow = new mainwindow::TMainWindow();
    const TForm::BuildLater buildLater; // as the program does
    ::OffersWindow = new mainwindow::TOffersWindow();
    ::MainWindow->Hide();
    ::SplashWindow = new mainwindow::TSplashWindow();
    ::SplashWindow->Show();
    ::SplashWindow->Repaint();
    Application()->ProcessMessages();
    mainwindow::endSplash(mainwindow::SplashEnd::FreedOnceMainWindowDrawn); // as the program does
    Application()->ProcessMessages();
    Application()->ProcessMessages();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    platform::startFontConfigLoad();
    QApplication app(argc, argv);
    // The main window is shown once its table is filled.
    bench::ExitWhenDrawn exit([] { return static_cast<QWidget*>(::MainWindow); });
    QString folder = QString::fromLocal8Bit(argv[1]);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    mainwindow::startDesignFontRegistration();
    mainwindow::startImagePluginLoad();
    store::initialise(folder);
    platform::Application()->Initialize();
    mainwindow::readTableAhead(); // as the program does
    createFirstPictureWindows();
    mainwindow::finalStage();
    ::MainWindow->Show();
    platform::finishImagePluginLoad();
    platform::finishDesignFontRegistration();
    platform::Application()->Run();
    return 0;
}
