// Measures, side by side in one run, with books it writes itself (each
// dropped from the page cache once written and read back once):
// 1. the main table's rebuild for a section of 1,000 rows of a 10,000-recipe
//    book, with the main window shown and up to its repaint, against a plain
//    whole read of the same file into one reused buffer (both from the page
//    cache);
// 2. the rebuild with 100, 1,000 and 10,000 rows shown (10,000-recipe books);
// 3. on an X server (the desktop's, or a private Xvfb when no display is
//    set), the whole process's start-up, from its start until the main
//    window is drawn with its filled table and nothing is left to draw, with
//    an empty folder and with the 10,000-recipe book, against a bare Qt
//    Widgets program that shows one window of the same size the same way;
//    with the peak memory of each; and the same start-up creating only the
//    windows of the first picture (the lower bound of any way of creating
//    the others); and, as a second yardstick, the bare window showing one
//    line of text.
// Every figure is the median of several runs; ratios are taken pair by pair.

#include "BenchBook.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Program.h"
#include "platform/widgets/Dialogs.h"
#include "store/Store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int runs = 7;
constexpr int startUpRuns = 21;

// The book's sections: 1,000 recipes in the first in sorted order (the one
// start-up shows), 100 in the second, the rest in the third.
const QString shownSection = QStringLiteral("Hauptgerichte");
const QString smallSection = QStringLiteral("Kuchen");
const QString restSection = QStringLiteral("Suppen");

QString mixedSections(int i) {
    if (i % 100 == 0)
        return smallSection;
    if (i % 10 == 3)
        return shownSection;
    return restSection;
}

QString oneSection(int) {
    return shownSection;
}

template <class Rec> void writeRecords(const QString& path, const std::vector<Rec>& records) {
    platform::TypedFile<Rec> file;
    file.Assign(path);
    file.Rewrite();
    for (const Rec& rec : records)
        file.Write(rec);
    file.Close();
}

// The help pages the program ships with; without them start-up asks the user.
void writeHelpFile(const QString& folder) {
    QDir().mkpath(folder + "Hilfe");
    QFile(folder + "Hilfe/index.html").open(QIODevice::WriteOnly);
}

void writeBookFolder(const QString& folder) {
    bench::writeBook(folder + "Bench.kul", mixedSections);
    bench::writeBook(folder + "Alle.kul", oneSection);
    writeHelpFile(folder);
    store::optionen options;
    options.kulmetbuch = "Bench";
    options.dbw = 900;
    options.dbh = 600;
    options.db_einaus = 1;
    options.z_hoehe = 18;
    writeRecords<store::optionen>(folder + "Kulmet.opt", {options});
    std::vector<store::rubriken> sections(3);
    sections[0].rubrik = restSection;
    sections[1].rubrik = shownSection;
    sections[2].rubrik = smallSection;
    writeRecords(folder + "Rubriken.rub", sections);
}

// One rebuild as the user waits for it: the table filled and repainted.
double rebuildMs(const QString& book, const QString& section) {
    store::state().kulmetbuch = book;
    store::state().rubrik = section;
    return bench::timeMs([] {
        ::MainWindow->Kulmete_anzeigen();
        QCoreApplication::processEvents();
    });
}

int rowsShown() {
    return ::MainWindow->FilterGrid1->RowCount() - 1;
}

void benchRebuild(const QString& folder) {
    std::vector<char> buffer(1 << 20);
    const QString path = folder + "Bench.kul";
    const qint64 bytes = bench::readWhole(path, buffer);
    rebuildMs("Bench", shownSection);
    std::vector<double> rebuilds, reads, ratios;
    for (int i = 0; i < runs; ++i) {
        rebuilds.push_back(rebuildMs("Bench", shownSection));
        reads.push_back(bench::timeMs([&] { bench::readWhole(path, buffer); }));
        ratios.push_back(rebuilds.back() / reads.back());
    }
    std::printf("book: %d recipes, %lld bytes; rows shown: %d\n", bench::recipes, bytes,
                rowsShown());
    std::printf("rebuild %.1f ms, plain whole read %.1f ms, ratio rebuild/read %.2f\n",
                bench::median(rebuilds), bench::median(reads), bench::median(ratios));

    struct Case {
        const char* book;
        QString section;
    };
    const Case cases[] = {{"Bench", smallSection}, {"Bench", shownSection}, {"Alle", shownSection}};
    std::vector<double> times[3];
    int rows[3] = {};
    for (int i = 0; i < runs; ++i)
        for (int c = 0; c < 3; ++c) {
            times[c].push_back(rebuildMs(cases[c].book, cases[c].section));
            rows[c] = rowsShown();
        }
    for (int c = 0; c < 3; ++c)
        std::printf("rebuild with %5d rows shown: %.1f ms\n", rows[c], bench::median(times[c]));
    std::printf("ratio 10,000 rows / 1,000 rows %.2f\n",
                bench::median(times[2]) / bench::median(times[1]));
}

// The rebuilds in the program's own windows, on the book folder's data, with
// the main window shown and drawn as the start-up leaves it.
void benchRebuildInProgram(const QString& folder) {
    store::initialise(folder);
    mainwindow::createWindows();
    mainwindow::finalStage();
    ::MainWindow->Show();
    QCoreApplication::processEvents();
    std::printf("rebuilds on the %s platform, the main window shown\n",
                qPrintable(QGuiApplication::platformName()));
    benchRebuild(folder);
    mainwindow::destroyWindows();
}

// The X server the start-up programs draw on: the one of DISPLAY, or a
// private Xvfb while no display is set; none when Xvfb is missing. The
// programs get its display and choose their platform themselves, never the
// offscreen one the bench itself runs on.
class StartUpDisplay {
public:
    StartUpDisplay() {
        display = qgetenv("DISPLAY");
        if (display.isEmpty())
            startXvfb();
        if (display.isEmpty())
            return;
        for (char** entry = environ; *entry; ++entry) {
            const QByteArray variable(*entry);
            const bool replaced = variable.startsWith("QT_QPA_PLATFORM=") ||
                                  variable.startsWith("DISPLAY=") ||
                                  (xvfb > 0 && variable.startsWith("WAYLAND_DISPLAY="));
            if (!replaced)
                variables.push_back(variable);
        }
        variables.push_back("DISPLAY=" + display);
        for (QByteArray& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
    }
    ~StartUpDisplay() {
        if (xvfb > 0) {
            ::kill(xvfb, SIGTERM);
            ::waitpid(xvfb, nullptr, 0);
        }
    }
    StartUpDisplay(const StartUpDisplay&) = delete;
    StartUpDisplay& operator=(const StartUpDisplay&) = delete;

    bool available() const { return !display.isEmpty(); }
    QByteArray name() const { return display; }
    bool isPrivate() const { return xvfb > 0; }
    char* const* childEnvironment() const { return environment.data(); }

private:
    // Xvfb on a free display number, which it writes into a pipe on its
    // descriptor 3.
    void startXvfb() {
        const QByteArray path = QFile::encodeName(QStandardPaths::findExecutable("Xvfb"));
        int fds[2];
        if (path.isEmpty() || ::pipe2(fds, O_CLOEXEC) != 0)
            return;
        const char* const args[] = {path.constData(), "-displayfd", "3",   "-screen",  "0",
                                    "1366x768x24",    "-nolisten",  "tcp", "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        pid_t pid = 0;
        const bool started = posix_spawn(&pid, path.constData(), &actions, nullptr,
                                         const_cast<char* const*>(args), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        QByteArray number;
        char c = 0;
        while (started && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!started)
            return;
        if (number.isEmpty()) {
            ::waitpid(pid, nullptr, 0); // it could not start
            return;
        }
        xvfb = pid;
        display = ":" + number;
    }

    QByteArray display;
    pid_t xvfb = 0;
    std::vector<QByteArray> variables;
    std::vector<char*> environment;
};

const StartUpDisplay* startUpDisplay = nullptr;

struct ProcessRun {
    double ms = 0;
    long peakKiB = 0;
};

// Starts the program and waits for its end; its wall time and peak memory.
ProcessRun runProcess(const QString& program, const QStringList& arguments) {
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString& a : arguments)
        args.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    ProcessRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(),
                    startUpDisplay->childEnvironment()) == 0) {
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        run.ms = timer.nsecsElapsed() / 1e6;
        run.peakKiB = usage.ru_maxrss;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "%s ended abnormally\n", argv[0]);
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Takes back the files a start-up in the empty folder wrote (the help pages
// are in a folder of their own).
void emptyFolder(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

// The start-up of one program on the folder against the bare window, run in
// turn; the median time, peak memory and ratio.
struct StartUpFigures {
    double ms = 0, bareMs = 0, ratio = 0;
    long peakKiB = 0, barePeakKiB = 0;
};

StartUpFigures timeStartUp(
    const QString& program, const QStringList& arguments,
    const std::function<void()>& prepare = [] {}) {
    const QString bare = QCoreApplication::applicationDirPath() + "/kulmet-bench-bare";
    const auto start = [&] {
        prepare();
        return runProcess(program, arguments);
    };
    start(); // warms the caches of the programs and of the fonts
    runProcess(bare, {});
    std::vector<double> programMs, bareMs, ratios;
    StartUpFigures figures;
    for (int i = 0; i < startUpRuns; ++i) {
        const ProcessRun a = start();
        const ProcessRun b = runProcess(bare, {});
        programMs.push_back(a.ms);
        bareMs.push_back(b.ms);
        ratios.push_back(a.ms / b.ms);
        figures.peakKiB = std::max(figures.peakKiB, a.peakKiB);
        figures.barePeakKiB = std::max(figures.barePeakKiB, b.peakKiB);
    }
    figures.ms = bench::median(programMs);
    figures.bareMs = bench::median(bareMs);
    figures.ratio = bench::median(ratios);
    return figures;
}

void benchStartUp(const QString& label, const QString& folder, bool empty) {
    const QString dir = QCoreApplication::applicationDirPath() + "/";
    const auto prepare = [&] {
        if (empty)
            emptyFolder(folder);
    };
    const StartUpFigures whole = timeStartUp(dir + "kulmet-bench-start", {folder}, prepare);
    std::printf("start-up %s: %.1f ms (peak %ld KiB), bare window %.1f ms (peak %ld KiB), "
                "ratio start-up/bare %.2f\n",
                qPrintable(label), whole.ms, whole.peakKiB, whole.bareMs, whole.barePeakKiB,
                whole.ratio);
    const StartUpFigures floor = timeStartUp(dir + "kulmet-bench-start-floor", {folder}, prepare);
    std::printf("  of it without the windows kept for later: %.1f ms, bare window %.1f ms, "
                "ratio %.2f\n",
                floor.ms, floor.bareMs, floor.ratio);
}

// The bare window showing one line of text against the bare window.
void benchFirstText() {
    const StartUpFigures text =
        timeStartUp(QCoreApplication::applicationDirPath() + "/kulmet-bench-bare", {"--text"});
    std::printf("bare window with one line of text: %.1f ms, bare window %.1f ms, ratio %.2f\n",
                text.ms, text.bareMs, text.ratio);
}

} // namespace

int main(int argc, char* argv[]) {
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--write") {
        // The book folder alone, for timing kulmet-bench-start by hand.
        const QString folder = QString::fromLocal8Bit(argv[2]) + "/";
        QDir().mkpath(folder);
        writeBookFolder(folder);
        return 0;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--rebuild") {
        // The rebuilds alone on a folder written with --write, for profilers.
        platform::dialog_test::enable();
        benchRebuildInProgram(QString::fromLocal8Bit(argv[2]) + "/");
        return 0;
    }
    platform::dialog_test::enable();
    QTemporaryDir dir;
    const QString bookFolder = dir.path() + "/book/";
    const QString emptyOne = dir.path() + "/empty/";
    QDir().mkpath(bookFolder);
    QDir().mkpath(emptyOne);
    writeBookFolder(bookFolder);
    writeHelpFile(emptyOne);

    const StartUpDisplay display;
    if (display.available()) {
        std::printf("start-ups on the X display %s%s\n", display.name().constData(),
                    display.isPrivate() ? " (a private Xvfb)" : "");
        startUpDisplay = &display;
        benchFirstText();
        benchStartUp("empty folder", emptyOne, true);
        benchStartUp("10,000-recipe book", bookFolder, false);
    } else {
        std::printf("no display set and no Xvfb found: the start-up figures are skipped "
                    "(install xvfb)\n");
    }
    benchRebuildInProgram(bookFolder);
    return 0;
}
