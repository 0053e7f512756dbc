// Printing through a print system of its own: a cupsd started for these
// tests in a temporary folder, reached through CUPS_SERVER, with two queues
// that write to /dev/null. Skipped where cupsd is not installed or does not
// start.

#include "PrintDialogUser.h"
#include "QtAppEnvironment.h"
#include "QtPrinters.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <grp.h>
#include <gtest/gtest.h>
#include <memory>
#include <pwd.h>
#include <unistd.h>

using namespace platform;

namespace {

// Looks only in the four named folders, not in PATH, so the sbin tools are found for an ordinary
// user too. The result is empty when the program is in none of them, which prepare() takes as not
// installed.
QString tool(const QString& name) {
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
}

void write(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

// A cupsd of the tests' own: its folders, its socket, its queues.
class OwnCups {
public:
    bool prepare(QString* why) {
        for (const char* name : {"cupsd", "lpadmin", "cupsreject", "cupsaccept", "lpstat", "lp"})
            if (tool(name).isEmpty()) {
                *why = QStringLiteral("%1 is not installed (scripts/setup.sh installs cups-daemon "
                                      "and cups-client)")
                           .arg(name);
                return false;
            }
        // A short path: a socket's name has room for about 100 characters.
        folder = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/kv-cups-XXXXXX"));
        const QString root = folder->path();
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
            QDir(root).mkpath(sub);
        // The digits are hexadecimal groups of Qt flags for owner, user, group and others, so
        // 0x7777 corresponds to mode 0777 in a shell.
        QFile::setPermissions(root + "/tmp", QFileDevice::Permissions(0x7777));
        socket = root + "/cups.sock";
        write(root + "/cupsd.conf", QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\n"
                                                   "WebInterface No\nDefaultAuthType None\n"
                                                   "<Location />\n  Order allow,deny\n"
                                                   "  Allow all\n</Location>\n"
                                                   // Queues are set up without a password.
                                                   "<Policy default>\n  <Limit All>\n"
                                                   "    Order deny,allow\n  </Limit>\n"
                                                   "</Policy>\n")
                                        .arg(socket));
        // One arg() call replaces every %1, so all the paths land below the same root. FileDevice
        // Yes is what lets addQueue() use a file: address as its device.
        QString files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                       "StateDir %1/state\nTempDir %1/tmp\n"
                                       "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                       "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                       "PageLog %1/log/page_log\nFileDevice Yes\n"
                                       "Sandboxing Relaxed\n")
                            .arg(root);
        if (geteuid() != 0) // as root cupsd keeps its own user for the filters
            files += QStringLiteral("User %1\nGroup %2\n")
                         .arg(QString::fromLocal8Bit(getpwuid(geteuid())->pw_name),
                              QString::fromLocal8Bit(getgrgid(getegid())->gr_name));
        write(root + "/cups-files.conf", files);
        return true;
    }

    // True once the scheduler answers, false if it cannot be launched, exits early or stays
    // silent. After a failure the daemon member remains set, and stop() clears it.
    bool start() {
        daemon = std::make_unique<QProcess>();
        daemon->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With -f cupsd stays in the foreground, so the process held here is the server itself and
        // its state and termination can be followed.
        daemon->start(tool("cupsd"), {"-f", "-c", folder->path() + "/cupsd.conf", "-s",
                                      folder->path() + "/cups-files.conf"});
        if (!daemon->waitForStarted(5000))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            // The socket file is checked first because that is cheap; only then is lpstat launched
            // to ask the scheduler. The limit is tested between rounds, so a slow lpstat can
            // stretch the wait beyond five seconds.
            if (QFileInfo::exists(socket) && run("lpstat", {"-r"}))
                return true;
            if (daemon->state() == QProcess::NotRunning)
                return false;
            QThread::msleep(20);
        }
        return false;
    }

    // Does nothing when no daemon is held, so a second call does no harm. On return the process
    // has been waited for, and a later start() creates a new one.
    void stop() {
        if (!daemon)
            return;
        daemon->terminate();
        if (!daemon->waitForFinished(5000)) {
            daemon->kill();
            daemon->waitForFinished();
        }
        daemon.reset();
        // CupsTest::SetUp also reads the missing file as the sign that the service must be started
        // again.
        QFile::remove(socket); // as a stopped service leaves it: nobody answers
    }

    // Runs a tool to its end and is true only for a normal exit with code 0. The child inherits
    // CUPS_SERVER, so that variable must be set before the first call. Output is filled even when
    // the exit code is not 0, but stays untouched if the tool does not finish within ten seconds.
    bool run(const QString& name, const QStringList& arguments, QString* output = nullptr) {
        QProcess process;
        process.start(tool(name), arguments);
        if (!process.waitForFinished(10000))
            return false;
        if (output)
            *output = QString::fromLocal8Bit(process.readAllStandardOutput());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    bool addQueue(const QString& name) {
        // The place of -E matters: after -p it enables the queue and lets it accept jobs, while
        // before -p it would ask for encryption.
        return run("lpadmin", {"-p", name, "-E", "-v", "file:///dev/null"});
    }

    // The jobs a queue took, finished or not.
    int jobsOf(const QString& queue) {
        QString listing;
        run("lpstat", {"-W", "all", "-o", queue}, &listing);
        // lpstat prints one line for each job. Two jobs give two lines and an empty piece after
        // the last line break; skipping empty pieces leaves 2, and no output gives 0.
        return int(listing.split('\n', Qt::SkipEmptyParts).size());
    }

    QString socket;

private:
    // Declared before the daemon so that it is destroyed after it: the process is gone before its
    // folder is deleted.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QProcess> daemon;
};

// Set only after the server runs and both queues exist. While it is null, SetUp skips the test
// with skipReason as the explanation.
OwnCups* cups = nullptr;
QString skipReason;

// One server serves the whole suite, so jobs pile up in its queues from test to test. The tests
// therefore compare a count taken before printing with one taken after it, not with fixed numbers.
class CupsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A reason found once is kept, so a later call does not try to set up the server again.
        if (cups || !skipReason.isEmpty())
            return;
        auto own = std::make_unique<OwnCups>();
        if (!own->prepare(&skipReason))
            return;
        // Read once by the CUPS library, before Qt's first look at printers.
        qputenv("CUPS_SERVER", own->socket.toLocal8Bit());
        qtApp();
        if (!own->start() || !own->addQueue("Kueche") || !own->addQueue("Keller") ||
            !own->run("lpadmin", {"-d", "Kueche"})) {
            own->stop();
            skipReason = QStringLiteral("cupsd did not start in a folder of its own");
            return;
        }
        // From here the global pointer owns the server, until TearDownTestSuite deletes it.
        cups = own.release();
    }
    static void TearDownTestSuite() {
        if (cups)
            cups->stop();
        delete cups;
        cups = nullptr;
    }
    void SetUp() override {
        if (!cups)
            GTEST_SKIP() << skipReason.toStdString();
        // A test may leave the service stopped, as the last one in this file does. Restarting here
        // keeps the tests independent of their order.
        if (!QFileInfo::exists(cups->socket)) {
            ASSERT_TRUE(cups->start());
        }
        dialog_test::enable();
        printer_test::reset();
        Printer()->Orientation = poPortrait;
        ASSERT_TRUE(folder.isValid());
    }
    // Runs after a skipped SetUp as well, hence the check of cups. A document left open by a
    // failed printout is aborted before the reset.
    void TearDown() override {
        if (Printer()->Printing())
            Printer()->Abort();
        printer_test::reset();
        // Undoes cupsreject in case a test ended before its own cupsaccept. The result is ignored,
        // since the service may be stopped at this point.
        if (cups)
            cups->run("cupsaccept", {"Keller"});
    }
    // One page printed; the printer's error message, empty when it printed.
    static QString printOnePage() {
        try {
            Printer()->Orientation = poPortrait; // as each printout sets it
            Printer()->BeginDoc();
            Printer()->Canvas()->TextOut(100, 100, "Apfelkuchen");
            Printer()->EndDoc();
            return {};
        } catch (const EPrinter& error) {
            return error.Message;
        }
    }

    // Each test gets a new fixture object and so an empty folder of its own, removed when the test
    // ends.
    QTemporaryDir folder;
};

TEST_F(CupsTest, DruckenGoesToTheDefaultQueueWithoutAsking) {
    const int before = cups->jobsOf("Kueche");
    EXPECT_EQ(printOnePage(), "");
    EXPECT_EQ(cups->jobsOf("Kueche"), before + 1);
    EXPECT_EQ(printer_test::pagesPrinted(), 1);
}

TEST_F(CupsTest, TheDialogListsTheQueuesAndCancellingKeepsTheDefault) {
    QStringList entries;
    // The dialog is answered by the callback, and the result is false because it ends in cancel().
    EXPECT_FALSE(setupDialogAnswered([&](QPrintDialog& dialog) {
        entries = printerEntries(dialog);
        pickPrinter(dialog, "Keller"); // Qt writes the pick into its printer at once
        cancel(dialog);
    }));
    EXPECT_TRUE(entries.contains("Kueche"));
    EXPECT_TRUE(entries.contains("Keller"));

    // The listing alone would not show a pick that survived the cancelling, so a page is printed
    // and must not arrive at Keller.
    const int before = cups->jobsOf("Keller");
    EXPECT_EQ(printOnePage(), "");
    EXPECT_EQ(cups->jobsOf("Keller"), before);
}

TEST_F(CupsTest, AChosenQueueThatRejectsJobsIsNamedInTheError) {
    ASSERT_TRUE(setupDialogAnswered([](QPrintDialog& dialog) {
        pickPrinter(dialog, "Keller");
        confirm(dialog);
    }));
    // Rejecting starts only after the queue was confirmed in the dialog, so the refusal meets the
    // printout and not the choice.
    ASSERT_TRUE(cups->run("cupsreject", {"Keller"}));
    EXPECT_TRUE(printOnePage().startsWith("Der Drucker „Keller“ hat den Druckauftrag nicht "
                                          "angenommen. Er nimmt zurzeit keine"));
    EXPECT_EQ(printer_test::pagesPrinted(), 0);

    ASSERT_TRUE(cups->run("cupsaccept", {"Keller"}));
    const int before = cups->jobsOf("Keller");
    EXPECT_EQ(printOnePage(), ""); // still the chosen queue
    EXPECT_EQ(cups->jobsOf("Keller"), before + 1);
}

TEST_F(CupsTest, APdfFileChosenWhileQueuesExistStaysChosen) {
    const QString chosen = folder.filePath("gewaehlt.pdf");
    ASSERT_TRUE(setupDialogAnswered([&](QPrintDialog& dialog) {
        pickFile(dialog, chosen);
        confirm(dialog);
    }));
    const int before = cups->jobsOf("Kueche");
    // The second round shows that the choice outlasts one printout. Removing the file first proves
    // that each round writes it anew.
    for (int job = 0; job < 2; ++job) {
        QFile::remove(chosen);
        EXPECT_EQ(printOnePage(), "");
        EXPECT_TRUE(QFileInfo::exists(chosen));
    }
    // Nothing may have gone to the default queue beside the file.
    EXPECT_EQ(cups->jobsOf("Kueche"), before);
}

TEST_F(CupsTest, AServiceStartedLaterIsFoundAtTheNextDruckenEvenAfterACancelledDialog) {
    // No printer has been chosen here, so the message is the general one; with a chosen queue the
    // error names that queue, as the last test expects.
    cups->stop();
    EXPECT_TRUE(printOnePage().startsWith("Es ist kein Drucker eingerichtet."));
    // The dialog opened meanwhile offers only the PDF file; cancelled, it
    // leaves the printer to follow the service.
    EXPECT_FALSE(setupDialogAnswered([](QPrintDialog& dialog) {
        EXPECT_EQ(printerEntries(dialog).size(), 1);
        cancel(dialog);
    }));
    // The queues are not added again: cupsd reads them back from its folder, including the
    // default.
    ASSERT_TRUE(cups->start());
    const int before = cups->jobsOf("Kueche");
    EXPECT_EQ(printOnePage(), "");
    EXPECT_EQ(cups->jobsOf("Kueche"), before + 1);
}

TEST_F(CupsTest, AChosenQueueWhoseServiceStoppedIsNamedInTheError) {
    ASSERT_TRUE(setupDialogAnswered([](QPrintDialog& dialog) {
        pickPrinter(dialog, "Kueche");
        confirm(dialog);
    }));
    // The stop comes after the confirmed choice, so the printer still holds the name Kueche while
    // nobody answers for it.
    cups->stop();
    EXPECT_TRUE(printOnePage().startsWith("Der Drucker „Kueche“ hat den Druckauftrag nicht "
                                          "angenommen. Er ist nicht eingerichtet"));
}

} // namespace
