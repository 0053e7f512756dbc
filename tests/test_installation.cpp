// What a new user's installation provides: the program folder beside the
// built program (help pages, picture folder), the start script and the
// install into a program folder in the user's home.

#include "TestFolder.h"
#include "platform/widgets/Shell.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The path comes from the build as a macro and gets a closing slash, so names can be appended
// directly. mainPage is built from this constant, and objects in one file are initialized in the
// order of their definition, so this one has to stay above it.
const QString programFolder = QStringLiteral(KULMET_PROGRAM_FOLDER) + u'/';
const QString sourceFolder = QStringLiteral(KULMET_SOURCE_DIR) + u'/';
const QString mainPage = programFolder + "Hilfe/index.html";

// Every context number the windows open the help at.
const int helpContexts[] = {100, 150, 200, 250, 300, 350, 400,  500,  550,
                            600, 700, 750, 800, 850, 900, 1000, 1050, 1100};

// A file that can't be opened reads as an empty string, so a caller sees no difference between a
// missing and an empty file.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Gives the first capture group without the blanks around it, or an empty string where nothing
// matches. The dot also matches line ends, so a heading may run over several lines.
QString firstMatch(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .captured(1)
        .trimmed();
}

TEST(ProgramFolder, HoldsThePictureFolderAndTheHelpsMainPage) {
    EXPECT_TRUE(QFileInfo(programFolder + "Bilder").isDir());
    EXPECT_TRUE(QFileInfo(mainPage).isFile());
}

// scripts/run.sh builds the program alone, then installs what lies beside it:
// in a fresh build folder that must be the whole program folder.
TEST(ProgramFolder, TheProgramsOwnTargetLaysOutEverythingTheInstallTakes) {
    testing_support::TestFolder build;
    // True only when cmake started, ended within 60 seconds and returned 0. Its error output goes
    // through to the test's own, so a failed configure can be read in the test log.
    const auto cmake = [&](const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(KULMET_CMAKE), arguments);
        return process.waitForFinished(60000) && process.exitCode() == 0;
    };
    // Configuring comes first, since the build step needs the build tree this creates. Both are
    // assertions, because the checks on the folder mean nothing after a failure.
    ASSERT_TRUE(cmake({"-S", sourceFolder, "-B", build.path()}));
    // The program's dependencies without compiling it: its folder target.
    ASSERT_TRUE(cmake({"--build", build.path(), "--target", "kulmet_program_folder"}));
    const QString laidOut = build.file("bin/");
    EXPECT_TRUE(QFileInfo(laidOut + "Bilder").isDir());
    EXPECT_TRUE(QFileInfo(laidOut + "Hilfe/index.html").isFile());
    EXPECT_TRUE(QFileInfo(laidOut + "kulmet-vantor.png").isFile());
    EXPECT_FALSE(QDir(laidOut + "Hintergrund").entryList({"*.bmp"}).isEmpty());
}

// Follows each context number through platform::helpPage to its file and reads that page. The
// headings gathered in the set show two contexts sharing a topic, and a page needs at least three
// paragraphs and list items together, so two <p> and one <li> are enough.
TEST(HelpPages, EveryContextHasAGermanTopicOfItsOwn) {
    QSet<QString> titles;
    for (int context : helpContexts) {
        const QString page = platform::helpPage(mainPage, context);
        ASSERT_TRUE(QFileInfo(page).isFile()) << context;
        if (context != 100) { // the contents are the main page
            // Context 150, for example, has to lead to 150.html.
            EXPECT_EQ(QFileInfo(page).fileName(), QString::number(context) + ".html");
        }
        const QString text = readText(page);
        EXPECT_TRUE(text.contains("<html lang=\"de\">")) << context;
        // The lazy group ends at the first closing tag. A greedy one would run on to the last
        // closing tag of the page.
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
    // Matches only targets without a colon or a hash sign: 150.html is captured, while a link with
    // a scheme, a bare #anchor and 150.html#part are passed over altogether.
    const QRegularExpression link("(?:href|src)=\"([^\"#:]+)\"");
    for (const QString& name : help.entryList({"*.html"}, QDir::Files)) {
        const QString text = readText(help.filePath(name));
        for (auto m = link.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            // Targets are resolved against the help folder, which is right because the pages
            // listed lie directly in it.
            EXPECT_TRUE(QFileInfo(help.filePath(target)).isFile())
                << name.toStdString() << " -> " << target.toStdString();
        }
        // The pages are the program's own: nothing is fetched from elsewhere.
        EXPECT_FALSE(text.contains("http://") || text.contains("https://")) << name.toStdString();
    }
}

// A copy of a script in a folder of its own, its helpers replaced by stubs
// that write down how they were called. The home folder is one of the test's
// own, its name with a blank as a user's may have.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.file("scripts"));
        QDir().mkpath(home());
    }
    QString home() const { return folder.file("Mein Heim"); }
    // QFile::copy doesn't overwrite, so copying the same script twice within one test fails unless
    // the first copy is removed.
    void copyScript(const QString& name) {
        const QString target = folder.file("scripts/" + name);
        ASSERT_TRUE(QFile::copy(sourceFolder + "scripts/" + name, target));
    }
    // Each call appends one line with its arguments joined by blanks, as in [--target
    // kulmet-vantor]. A call without arguments writes [], which keeps the line from being empty
    // and dropped by calls(). The owner's execute right is needed for a script to start the stub
    // by its path or through PATH.
    void stub(const QString& path, const QString& log) {
        QDir().mkpath(QFileInfo(folder.file(path)).path());
        folder.write(path, QString("#!/usr/bin/env bash\necho \"[$*]\" >> \"%1\"\n")
                               .arg(folder.file(log))
                               .toUtf8());
        QFile::setPermissions(folder.file(path),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Runs the copied script in bash and returns its exit code. The stubs folder leads PATH, so a
    // stub there hides the real tool while the others are still found. The variables removed would
    // otherwise carry the tester's own folders into the script; extra goes in last, so a case can
    // set one of them again.
    int run(const QString& script, const QStringList& arguments = {},
            const QProcessEnvironment& extra = {}) {
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", folder.file("stubs") + ":" + env.value("PATH"));
        env.insert("HOME", home());
        env.remove("XDG_DATA_HOME");
        env.remove("KULMET_FOLDER");
        env.insert(extra);
        bash.setProcessEnvironment(env);
        bash.start("bash", QStringList{folder.file("scripts/" + script)} + arguments);
        bash.waitForFinished(20000);
        return bash.exitCode();
    }
    // One entry per call, in the order the calls were made.
    QStringList calls(const QString& log) const {
        return QString::fromUtf8(folder.read(log)).split(u'\n', Qt::SkipEmptyParts);
    }
    testing_support::TestFolder folder;
};

TEST_F(ScriptTest, RunBuildsOnlyTheProgramAndStartsItFromTheInstalledFolder) {
    struct Case {
        const char* folderVariable; // empty: none set
        QString installed;          // relative to the test's folder
    };
    // The first case is the default, named as home() names the home folder; the second passes an
    // absolute path in KULMET_FOLDER. Both run in the same test folder, so the loop has to clean
    // up after itself.
    const Case cases[] = {{"", "Mein Heim/Kulmet-Vantor"}, {"Rezepte", "Rezepte"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folderVariable);
        copyScript("run.sh");
        stub("scripts/setup.sh", "setup.log");
        stub("scripts/build.sh", "build.log");
        stub("scripts/install.sh", "install.log");
        const QString installed = folder.file(c.installed);
        // The install script is a stub too and installs nothing, so the program has to stand in
        // the target folder beforehand.
        stub(c.installed + "/kulmet-vantor", "program.log");
        QProcessEnvironment extra;
        if (*c.folderVariable)
            extra.insert("KULMET_FOLDER", folder.file(c.folderVariable));
        ASSERT_EQ(run("run.sh", {"-style", "Fusion"}, extra), 0);
        EXPECT_EQ(calls("setup.log").size(), 1);
        EXPECT_EQ(calls("build.log"), QStringList{"[--target kulmet-vantor]"});
        EXPECT_EQ(calls("install.log"), QStringList{"[" + installed + "]"});
        EXPECT_EQ(calls("program.log"), QStringList{"[-style Fusion]"});
        // The stubs append to their logs, so a log left over would show two calls in the second
        // case. The script has to go as well, or copyScript would fail on it.
        for (const char* log : {"setup.log", "build.log", "install.log", "program.log"})
            QFile::remove(folder.file(log));
        QFile::remove(folder.file("scripts/run.sh"));
    }
}

TEST_F(ScriptTest, BuildHandsItsArgumentsToTheBuildAndBuildsEverythingWithoutThem) {
    copyScript("build.sh");
    stub("stubs/cmake", "cmake.log");
    ASSERT_EQ(run("build.sh", {"--target", "kulmet-vantor"}), 0);
    ASSERT_EQ(run("build.sh"), 0);
    // The stub also records calls that only configure; the filter keeps those that build.
    QStringList builds = calls("cmake.log").filter("--build");
    ASSERT_EQ(builds.size(), 2);
    // The bracket closing the logged line shows that nothing follows the arguments handed on.
    EXPECT_TRUE(builds[0].endsWith("--target kulmet-vantor]")) << builds[0].toStdString();
    EXPECT_FALSE(builds[1].contains("--target")) << builds[1].toStdString();
}

// The install script run on a copy of the built program folder.
class InstallTest : public ScriptTest {
protected:
    // Only build is created here, not build/bin: cp would put the copy inside an existing target
    // instead of giving it that name. The -a option keeps the execute rights. A fatal failure here
    // keeps the test body from running.
    void SetUp() override {
        ScriptTest::SetUp();
        copyScript("install.sh");
        QDir().mkpath(folder.file("build"));
        ASSERT_EQ(QProcess::execute("cp", {"-a", programFolder, folder.file("build/bin")}), 0);
    }
    QString installed(const QString& name = {}) const { return home() + "/Kulmet-Vantor/" + name; }
    // A missing file gives a text of its own, so it can't pass for an empty one.
    QByteArray readInstalled(const QString& name) const {
        QFile file(installed(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Opening a file for writing doesn't create its folder, so an install has to come first.
    void writeInstalled(const QString& name, const QByteArray& bytes) const {
        QFile file(installed(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QString menuEntry() const {
        return readText(home() + "/.local/share/applications/kulmet-vantor.desktop");
    }
};

TEST_F(InstallTest, ASecondInstallKeepsTheUsersFilesAndRenewsTheProgramsOwn) {
    ASSERT_EQ(run("install.sh"), 0);
    ASSERT_TRUE(QFileInfo(installed("kulmet-vantor")).isExecutable());
    ASSERT_TRUE(QFileInfo(installed("Bilder")).isDir());
    ASSERT_EQ(readInstalled("Hilfe/index.html"), folder.read("build/bin/Hilfe/index.html"));
    ASSERT_FALSE(QDir(installed("Hintergrund")).entryList({"*.bmp"}).isEmpty());

    // The user's books, settings and pictures, and a help page gone stale.
    const QStringList usersFiles = {
        "Familie.kul",    "Familie.Aul", "Rubriken.rub",    "kategorien.kat", "Einkaufsliste.Ekl",
        "Stammdaten.sti", "Drucker.drk", "Version.ver",     "Kulmet.opt",     "farben.frb",
        "Styledat.txt",   "farb.txt",    "Bilder/Torte.jpg"};
    // Each file holds its own name, so a mix-up between two of them would show as well as an
    // overwrite.
    for (const QString& name : usersFiles)
        writeInstalled(name, "des Benutzers " + name.toUtf8());
    writeInstalled("Hilfe/index.html", "alt");
    // Files of the same names beside the built program must not win.
    QDir().mkpath(folder.file("build/bin/Bilder"));
    for (const QString& name : usersFiles)
        folder.write("build/bin/" + name, "vom Bau");

    ASSERT_EQ(run("install.sh"), 0);
    for (const QString& name : usersFiles)
        EXPECT_EQ(readInstalled(name), "des Benutzers " + name.toUtf8()) << name.toStdString();
    EXPECT_EQ(readInstalled("Hilfe/index.html"), folder.read("build/bin/Hilfe/index.html"));
}

TEST_F(InstallTest, AFirstInstallTakesAlongTheDataKeptBesideTheBuiltProgram) {
    folder.write("build/bin/Familie.kul", "Buch");
    folder.write("build/bin/Bilder/Torte.jpg", "Bild");
    ASSERT_EQ(run("install.sh"), 0);
    EXPECT_EQ(readInstalled("Familie.kul"), "Buch");
    EXPECT_EQ(readInstalled("Bilder/Torte.jpg"), "Bild");
    // Later installs leave the folder to the user: a deleted book stays gone.
    ASSERT_TRUE(QFile::remove(installed("Familie.kul")));
    // The book still lies beside the built program at this point, so its absence afterwards shows
    // that the second install didn't copy it again.
    ASSERT_EQ(run("install.sh"), 0);
    EXPECT_FALSE(QFileInfo::exists(installed("Familie.kul")));
}

TEST_F(InstallTest, TheMenuEntryStartsTheInstalledProgramWithItsIcon) {
    ASSERT_EQ(run("install.sh"), 0);
    const QString entry = menuEntry();
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
    // The home folder's blank needs the quotes.
    EXPECT_TRUE(entry.contains("\nExec=\"" + installed("kulmet-vantor") + "\"\n"))
        << entry.toStdString();
    // The group stops at the line end by its character class; a greedy dot would take the rest of
    // the entry, since firstMatch lets it match line ends.
    const QString icon = firstMatch(entry, "\nIcon=([^\n]*)");
    EXPECT_EQ(icon, installed("kulmet-vantor.png"));
    // An image that can't be loaded has the size 0 x 0, so this also shows that the icon file is
    // readable.
    EXPECT_EQ(QImage(icon).size(), QSize(64, 64));
}

TEST_F(InstallTest, AFolderGivenAsArgumentIsTheProgramFolder) {
    // This path adds no blank, so the Exec line is expected without quotes.
    const QString chosen = folder.file("Küche");
    ASSERT_EQ(run("install.sh", {chosen}), 0);
    EXPECT_TRUE(QFileInfo(chosen + "/kulmet-vantor").isExecutable());
    EXPECT_FALSE(QFileInfo::exists(installed()));
    EXPECT_TRUE(menuEntry().contains("\nExec=" + chosen + "/kulmet-vantor\n"))
        << menuEntry().toStdString();
}

TEST_F(InstallTest, WithoutABuiltProgramNothingIsInstalled) {
    ASSERT_TRUE(QFile::remove(folder.file("build/bin/kulmet-vantor")));
    EXPECT_NE(run("install.sh"), 0);
    EXPECT_FALSE(QFileInfo::exists(installed()));
    EXPECT_TRUE(menuEntry().isEmpty());
}

TEST_F(InstallTest, TheInstalledProgramKeepsItsDataInTheInstalledFolder) {
    ASSERT_EQ(run("install.sh"), 0);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home());
    program.setProcessEnvironment(env);
    // The working folder is neither the installed nor the built one, so data found in the
    // installed folder didn't get there by way of the working folder.
    program.setWorkingDirectory(folder.path());
    program.start(installed("kulmet-vantor"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for at most 20 seconds. A missing file has size 0, and waiting for the
    // full size keeps the kill from hitting a half-written file. The QFileInfo is made anew each
    // round because it caches what it has read.
    while (QFileInfo(installed("farben.frb")).size() != 1976 && clock.elapsed() < 20000)
        QThread::msleep(20);
    program.kill();
    program.waitForFinished(5000);
    // The loop may also have ended by its time limit, so the size is checked again.
    EXPECT_EQ(QFileInfo(installed("farben.frb")).size(), 1976);
    EXPECT_TRUE(QFileInfo::exists(installed("Stammdaten.sti")));
    EXPECT_FALSE(folder.exists("build/bin/Stammdaten.sti"));
}

} // namespace
