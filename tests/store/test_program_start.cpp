// The program binary started in an empty folder.

#include "TestFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

// Runs a copy of the built program from an empty folder with "/" as working directory, so the data
// files can land beside the binary only if the program does not rely on the current directory for
// its folder.
TEST(ProgramStart, FirstStartInAnEmptyFolderCreatesItsDataFiles) {
    testing_support::TestFolder folder;
    const QString binary = folder.file("kulmet-vantor");
    ASSERT_TRUE(QFile::copy(KULMET_BINARY, binary));
    QProcess program;
    program.setWorkingDirectory("/");
    program.start(binary, {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(folder.read("Stammdaten.sti"), QByteArray(156, 0));
    EXPECT_EQ(folder.size("farben.frb"), 1976);
    EXPECT_EQ(folder.entries(), (QStringList{"Stammdaten.sti", "farben.frb", "kulmet-vantor"}));
}
