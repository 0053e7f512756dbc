// Measures, in one run:
// 1. the main table's rebuild for one section of a 10,000-recipe book
//    (1,000 rows) against reading the same book file whole from the page
//    cache;
// 2. the program's start-up to the shown main window against a bare window.
// Prints both ratios.

#include "BenchBook.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Program.h"
#include "platform/widgets/Dialogs.h"
#include "store/Store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void waitUntilExposed(QWidget* window) {
    while (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    platform::dialog_test::enable();
    const bench::BookFolder book;
    const QString& folder = book.path;
    QFile(folder + "Kulmet-Hilfe.chm").open(QIODevice::WriteOnly);
    store::optionen options;
    options.kulmetbuch = "Bench";
    options.dbw = 900;
    options.dbh = 600;
    options.db_einaus = 1;
    options.z_hoehe = 18;
    {
        platform::TypedFile<store::optionen> file;
        file.Assign(folder + "Kulmet.opt");
        file.Rewrite();
        file.Write(options);
        file.Close();
    }

    // start-up against a bare window
    const double bare = bench::bestOf(1, [] {
        QWidget window;
        window.resize(800, 600);
        window.show();
        waitUntilExposed(&window);
    });
    QElapsedTimer timer;
    timer.start();
    store::initialise(folder);
    mainwindow::createWindows();
    mainwindow::finalStage();
    ::MainWindow->Show();
    waitUntilExposed(::MainWindow);
    const double startUp = timer.nsecsElapsed() / 1e6;

    // the rebuild against reading the file whole
    store::state().rubrik = "Rubrik 3";
    const double rebuild = bench::bestOf(5, [] { ::MainWindow->Kulmete_anzeigen(); });
    const int rows = ::MainWindow->FilterGrid1->RowCount() - 1;
    qint64 bytes = 0;
    const double wholeRead = bench::wholeRead(folder + "Bench.kul", bytes);

    std::printf("book: %d recipes, %lld bytes; table rows shown: %d\n", bench::recipes, bytes,
                rows);
    std::printf("rebuild %.1f ms, whole read %.1f ms, ratio rebuild/read %.2f\n", rebuild,
                wholeRead, rebuild / wholeRead);
    std::printf("start-up %.1f ms, bare window %.1f ms, ratio start-up/bare %.2f\n", startUp, bare,
                startUp / bare);
    mainwindow::destroyWindows();
    return 0;
}
