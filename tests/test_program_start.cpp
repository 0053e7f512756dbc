// The program binary started in an empty folder.

#include "TestFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

// Copies the built program into a fresh folder, starts it there, polls until both data files have
// appeared, then kills it and checks what it wrote.
TEST(ProgramStart, FirstStartInAnEmptyFolderCreatesItsDataFiles) {
    testing_support::TestFolder folder;
    const QString binary = folder.file("kulmet-vantor");
    ASSERT_TRUE(QFile::copy(KULMET_BINARY, binary));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    // The working directory differs from the binary's folder, so a file written to a relative path
    // would not be found below.
    program.setWorkingDirectory("/");
    program.start(binary, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The windows' start-up follows the store's; the data files come first.
    QElapsedTimer clock;
    clock.start();
    // Running out of time only ends the loop; the expectations after the kill then report the
    // failure.
    while (!(folder.exists("Stammdaten.sti") && folder.size("farben.frb") == 1976) &&
           clock.elapsed() < 20000)
        QThread::msleep(20);
    program.kill();
    program.waitForFinished(5000);
    EXPECT_EQ(folder.read("Stammdaten.sti"), QByteArray(156, 0));
    EXPECT_EQ(folder.size("farben.frb"), 1976);
}
