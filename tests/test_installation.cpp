// What a new user's installation provides: the program folder beside the
// built program (help pages, picture folder) and the start script.

#include "TestFolder.h"
#include "platform/widgets/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks what lies around the program and not its code: the picture folder and help pages in the
// built program's folder, and the shell scripts that build and start it. The help tests read the
// pages as plain text and judge them by patterns. The script tests copy one real script into a
// test folder and put stubs in place of what it calls; each stub adds its arguments to a log, and
// the test then looks at the logs, so no real build has to run.
const QString programFolder = QStringLiteral(KULMET_PROGRAM_FOLDER) + u'/';
const QString sourceFolder = QStringLiteral(KULMET_SOURCE_DIR) + u'/';
const QString mainPage = programFolder + "Hilfe/index.html";

// Every context number the windows open the help at.
const int helpContexts[] = {100, 150, 200, 250, 300, 350, 400,  500,  550,
                            600, 700, 750, 800, 850, 900, 1000, 1050, 1100};

QString readText(const QString& path) {
    QFile file(path);
    // An unreadable page gives an empty text, which fails the checks that look for something in
    // it.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString firstMatch(const QString& text, const QString& pattern) {
    // The option lets a heading run over several lines. Without a match captured(1) is empty, so a
    // missing heading and a blank one look the same to the caller.
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .captured(1)
        .trimmed();
}

TEST(ProgramFolder, HoldsThePictureFolderAndTheHelpsMainPage) {
    EXPECT_TRUE(QFileInfo(programFolder + "Bilder").isDir());
    EXPECT_TRUE(QFileInfo(mainPage).isFile());
}

TEST(HelpPages, EveryContextHasAGermanTopicOfItsOwn) {
    QSet<QString> titles;
    for (int context : helpContexts) {
        const QString page = platform::helpPage(mainPage, context);
        ASSERT_TRUE(QFileInfo(page).isFile()) << context;
        if (context != 100) { // the contents are the main page
            // The file check above would also pass if a missing topic led back to the main page;
            // the file name shows that the topic has a page.
            EXPECT_EQ(QFileInfo(page).fileName(), QString::number(context) + ".html");
        }
        const QString text = readText(page);
        EXPECT_TRUE(text.contains("<html lang=\"de\">")) << context;
        const QString heading = firstMatch(text, "<h1>(.*?)</h1>");
        EXPECT_FALSE(heading.isEmpty()) << context;
        EXPECT_FALSE(titles.contains(heading)) << context << " " << heading.toStdString();
        titles.insert(heading);
        // A topic tells how to use its window, not just its name.
        EXPECT_GT(text.count("<p>") + text.count("<li>"), 2) << context;
    }
}

TEST(HelpPages, TheContentsLeadToEveryTopicAndNoLinkIsBroken) {
    const QString contents = readText(mainPage);
    for (int context : helpContexts) {
        if (context != 100) {
            EXPECT_TRUE(contents.contains(QString("href=\"%1.html\"").arg(context))) << context;
        }
    }

    const QDir help(programFolder + "Hilfe");
    // Takes relative targets: "150.html" matches, while "#top", "150.html#top" and targets with a
    // scheme do not, as # and : are excluded.
    const QRegularExpression link("(?:href|src)=\"([^\"#:]+)\"");
    for (const QString& name : help.entryList({"*.html"}, QDir::Files)) {
        const QString text = readText(help.filePath(name));
        for (auto m = link.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(QFileInfo(help.filePath(target)).isFile())
                << name.toStdString() << " -> " << target.toStdString();
        }
        // The pages are the program's own: nothing is fetched from elsewhere.
        EXPECT_FALSE(text.contains("http://") || text.contains("https://")) << name.toStdString();
    }
}

// A copy of a script in a folder of its own, its helpers replaced by stubs
// that write down how they were called.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(folder.file("scripts")); }
    void copyScript(const QString& name) {
        const QString target = folder.file("scripts/" + name);
        // copy() refuses to overwrite, and a failed ASSERT leaves just this helper, so the test
        // itself runs on.
        ASSERT_TRUE(QFile::copy(sourceFolder + "scripts/" + name, target));
    }
    void stub(const QString& path, const QString& log) {
        QDir().mkpath(QFileInfo(folder.file(path)).path());
        // Called with --target x the stub logs "[--target x]", without arguments "[]". The
        // brackets keep such a call from being an empty line, which calls() would drop.
        folder.write(path, QString("#!/usr/bin/env bash\necho \"[$*]\" >> \"%1\"\n")
                               .arg(folder.file(log))
                               .toUtf8());
        QFile::setPermissions(folder.file(path),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    int run(const QString& script, const QStringList& arguments = {}) {
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The stubs folder comes first in the search path, so build.sh finds the stub cmake and
        // not an installed one; the rest stays for bash and its tools.
        env.insert("PATH", folder.file("stubs") + ":" + env.value("PATH"));
        bash.setProcessEnvironment(env);
        bash.start("bash", QStringList{folder.file("scripts/" + script)} + arguments);
        bash.waitForFinished(20000);
        return bash.exitCode();
    }
    QStringList calls(const QString& log) const {
        return QString::fromUtf8(folder.read(log)).split(u'\n', Qt::SkipEmptyParts);
    }
    testing_support::TestFolder folder;
};

TEST_F(ScriptTest, RunBuildsOnlyTheProgramBeforeStartingIt) {
    copyScript("run.sh");
    stub("scripts/setup.sh", "setup.log");
    stub("scripts/build.sh", "build.log");
    stub("build/bin/kulmet-vantor", "program.log");
    ASSERT_EQ(run("run.sh"), 0);
    EXPECT_EQ(calls("setup.log").size(), 1);
    EXPECT_EQ(calls("build.log"), QStringList{"[--target kulmet-vantor]"});
    EXPECT_EQ(calls("program.log").size(), 1);
}

TEST_F(ScriptTest, BuildHandsItsArgumentsToTheBuildAndBuildsEverythingWithoutThem) {
    copyScript("build.sh");
    stub("stubs/cmake", "cmake.log");
    ASSERT_EQ(run("build.sh", {"--target", "kulmet-vantor"}), 0);
    ASSERT_EQ(run("build.sh"), 0);
    // cmake may also be called to configure; "--build" picks out the build calls, one for each run
    // of the script.
    QStringList builds = calls("cmake.log").filter("--build");
    ASSERT_EQ(builds.size(), 2);
    EXPECT_TRUE(builds[0].endsWith("--target kulmet-vantor]")) << builds[0].toStdString();
    EXPECT_FALSE(builds[1].contains("--target")) << builds[1].toStdString();
}

} // namespace
