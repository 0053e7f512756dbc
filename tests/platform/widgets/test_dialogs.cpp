/*
 * Drives the message dialogs, the error handling of event handlers, the help and program launcher,
 * the screen data and the styles, mostly without a window on screen. With dialog_test enabled, a
 * dialog call returns at once with a queued or default answer and leaves a ShownDialog record,
 * which the tests read back through shown() or last(). The fixture switches this mode on and
 * empties the record around each test; askForReal switches it off for a moment to drive a real
 * modal box. The help and browser tests replace the shell's openUrl or put a stub xdg-open on the
 * PATH, so that no real browser starts.
 */
#include "QtAppEnvironment.h"
#include "QtPrinters.h"
#include "platform/core/Errors.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Shell.h"
#include "platform/widgets/Styles.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace platform;

namespace {

// Gives each test an empty dialog record in recording mode. The record is shared by the whole
// process, so without the clear() on both sides the size checks of one test would count dialogs of
// another.
class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        // Recording comes on before anything else: a test that calls MessageDlg outside this mode
        // would block in a modal loop with nobody to close it.
        dialog_test::enable();
        dialog_test::clear();
    }
    void TearDown() override { dialog_test::clear(); }
    // Needs at least one recorded dialog, since back() of an empty container is undefined; tests
    // that are not sure of one assert the size first.
    static const ShownDialog& last() { return dialog_test::shown().back(); }
};

// The buttons are bits of one int, so the order in which a row writes them is lost. "First" means
// the dialogs' own order: Retry with Cancel answers mrCancel although Retry is written first, and
// Abort comes before Retry and Ignore.
TEST_F(DialogsTest, UnansweredMessageDlgTakesYesThenOkThenTheFirstButton) {
    const struct {
        int buttons;
        int result;
    } table[] = {
        {mbYes | mbNo, mrYes},
        {mbOK, mrOk},
        {mbOK | mbCancel, mrOk},
        {mbNo | mbCancel, mrNo},
        {mbYes | mbNo | mbCancel, mrYes},
        {mbRetry | mbCancel, mrCancel},
        {mbAbort | mbRetry | mbIgnore, mrAbort},
    };
    for (const auto& row : table) {
        EXPECT_EQ(MessageDlg(QStringLiteral("?"), TMsgDlgType::mtConfirmation, row.buttons),
                  row.result)
            << row.buttons;
        EXPECT_EQ(last().result, row.result);
        EXPECT_EQ(last().buttons, row.buttons);
    }
}

// UTF-16 literals carry the umlaut of "Bestätigen" whatever the narrow character set is; fromUtf16
// turns them into a QString for the comparison.
TEST_F(DialogsTest, MessageDlgCaptionFollowsItsType) {
    const struct {
        TMsgDlgType type;
        const char16_t* caption;
    } table[] = {
        {TMsgDlgType::mtInformation, u"Information"},
        {TMsgDlgType::mtWarning, u"Warnung"},
        {TMsgDlgType::mtError, u"Fehler"},
        {TMsgDlgType::mtConfirmation, u"Bestätigen"},
    };
    for (const auto& row : table) {
        MessageDlg(QStringLiteral("Text"), row.type, mbOK);
        EXPECT_EQ(last().caption, QString::fromUtf16(row.caption));
        EXPECT_EQ(last().type, row.type);
        EXPECT_EQ(last().kind, ShownDialog::Kind::MessageDlg);
    }
}

// Answers leave the queue in the order they were put in, and MessageDlg and MessageBox draw from
// the same queue. A queued answer is handed out as it is, not matched against the buttons: the
// Yes/No box here returns mrCancel.
TEST_F(DialogsTest, QueuedAnswersAreUsedInOrderAndRecorded) {
    dialog_test::answerNext(mrNo);
    dialog_test::answerNext(mrCancel);
    EXPECT_EQ(MessageDlg(QStringLiteral("Löschen?"), TMsgDlgType::mtConfirmation, mbYes | mbNo),
              mrNo);
    EXPECT_EQ(MessageBox(QStringLiteral("Speichern?"), QStringLiteral("Kulmetbuch"),
                         MB_YESNO | MB_ICONQUESTION),
              mrCancel);
    EXPECT_EQ(MessageDlg(QStringLiteral("Noch einmal?"), TMsgDlgType::mtConfirmation, mbYes | mbNo),
              mrYes); // the queue is empty again

    const auto& shown = dialog_test::shown();
    // An ASSERT, because the lines below index the record and must not run if an entry is absent.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Löschen?"));
    EXPECT_EQ(shown[0].result, mrNo);
    EXPECT_EQ(shown[1].kind, ShownDialog::Kind::MessageBox);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Kulmetbuch"));
    // A MessageBox record keeps the raw flags, icon bit included, while the type next to it is
    // worked out from that icon.
    EXPECT_EQ(shown[1].buttons, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(shown[1].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(shown[1].result, mrCancel);

    dialog_test::clear();
    EXPECT_TRUE(dialog_test::shown().empty());
}

// Without a queued answer the result is the first button of the MB_ group: 1 for MB_OK, 6 for
// MB_YESNO. The icon bits choose only the type; flags without an icon give mtCustom.
TEST_F(DialogsTest, MessageBoxAnswersWithItsFirstButtonAndTypeFromTheIcon) {
    const struct {
        int flags;
        int result;
        TMsgDlgType type;
    } table[] = {
        {MB_OK, 1, TMsgDlgType::mtCustom},
        {MB_OK | MB_ICONSTOP, 1, TMsgDlgType::mtError},
        {MB_YESNO | MB_ICONQUESTION, 6, TMsgDlgType::mtConfirmation},
        {MB_YESNO | MB_ICONWARNING, 6, TMsgDlgType::mtWarning},
        {MB_OK | MB_ICONINFORMATION, 1, TMsgDlgType::mtInformation},
    };
    for (const auto& row : table) {
        EXPECT_EQ(MessageBox(QStringLiteral("t"), QStringLiteral("c"), row.flags), row.result)
            << row.flags;
        EXPECT_EQ(last().type, row.type) << row.flags;
    }
    dialog_test::answerNext(7);
    EXPECT_EQ(MessageBox(QStringLiteral("t"), QStringLiteral("c"), MB_YESNO), 7); // IDNO
}

TEST_F(DialogsTest, ShowMessageAndErrorBoxCarryTheApplicationTitle) {
    // The title belongs to the one application object, so it is saved here and put back below
    // before the first check. A failing ASSERT leaves the test at once and would otherwise carry
    // the changed title into later tests.
    const QString title = Application()->Title;
    Application()->Title = QStringLiteral("Kulmet-Vantor Test");
    ShowMessage(QStringLiteral("Gespeichert"));
    ShowErrorBox(QStringLiteral("Datei fehlt"));
    Application()->Title = title;

    const auto& shown = dialog_test::shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, ShownDialog::Kind::ShowMessage);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Kulmet-Vantor Test"));
    EXPECT_EQ(shown[0].result, mrOk);
    EXPECT_EQ(shown[1].kind, ShownDialog::Kind::ErrorBox);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Kulmet-Vantor Test"));
    EXPECT_EQ(shown[1].type, TMsgDlgType::mtError);
    EXPECT_EQ(shown[1].buttons, mbOK);
}

// The box a question really shows: which button has the focus and is the
// default, and what Return answers. The box is read and closed from a timer,
// as the user would.
struct RealBox {
    // Button texts as shown; each stays empty if the box has no focused button or no default
    // button.
    QString focused, defaultOne;
    int answer = 0;
};
// Runs one MessageDlg with a real modal box. The call blocks until the box closes, so everything
// that must happen meanwhile is put into timers beforehand, which fire from the box's own event
// loop.
RealBox askForReal(int buttons, std::optional<TMsgDlgBtn> defaultButton) {
    dialog_test::disable();
    RealBox seen;
    QTimer::singleShot(0, [&] {
        // The ASSERT leaves only this lambda. The box then stays open until the second timer
        // closes it.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (auto* focus = qobject_cast<QAbstractButton*>(box->focusWidget()))
            seen.focused = focus->text();
        if (QPushButton* button = box->defaultButton())
            seen.defaultOne = button->text();
        // Focus and default button are read before this key, because Return ends the box. The key
        // goes to the widget with the focus, as a real key press would, or to the box itself if
        // there is none.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    // Closes a box that Return did not end, so that a failure shows up as a wrong answer after
    // five seconds and not as a test run that hangs.
    QTimer::singleShot(5000, [] {
        if (QWidget* stuck = QApplication::activeModalWidget())
            stuck->close();
    });
    // Two calls, so that MessageDlg is also run without its default button argument and has to
    // choose one itself.
    seen.answer = defaultButton
                      ? MessageDlg(QStringLiteral("Löschen?"), TMsgDlgType::mtWarning, buttons, 0,
                                   *defaultButton)
                      : MessageDlg(QStringLiteral("Löschen?"), TMsgDlgType::mtWarning, buttons);
    // Back to recording before the next dialog is called, or that one would block.
    dialog_test::enable();
    return seen;
}

// Focus, default button and answer must agree in each row. With Yes and No and no wish given, "Ja"
// is chosen and Return answers mrYes; with mbNo as the wish, "Nein" has the focus and the same key
// answers mrNo.
TEST_F(DialogsTest, TheDefaultButtonHasTheFocusAndReturnPressesIt) {
    const struct {
        int buttons;
        // nullopt stands for a call that leaves the argument out.
        std::optional<TMsgDlgBtn> defaultButton;
        const char* expected;
        int answer;
    } table[] = {
        {mbYes | mbNo, std::nullopt, "Ja", mrYes},
        {mbYes | mbNo, mbNo, "Nein", mrNo},
        {mbYes | mbAbort, mbAbort, "Abbrechen", mrAbort},
        {mbOK, mbNo, "OK", mrOk}, // a button the dialog lacks: its first one
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.expected);
        const RealBox seen = askForReal(row.buttons, row.defaultButton);
        EXPECT_EQ(seen.focused, QString::fromUtf8(row.expected));
        EXPECT_EQ(seen.defaultOne, QString::fromUtf8(row.expected));
        EXPECT_EQ(seen.answer, row.answer);
    }
}

// The recorded default and the recorded answer are independent: asking for mbNo is recorded as the
// default, yet the automatic answer stays mrYes. A wished button that the dialog lacks is recorded
// as the one really used, so mbNo on an OK box becomes mbOK.
TEST_F(DialogsTest, TheTestAnswerRecordsTheDefaultButton) {
    MessageDlg(QStringLiteral("?"), TMsgDlgType::mtWarning, mbYes | mbNo);
    EXPECT_EQ(last().defaultButton, mbYes);
    MessageDlg(QStringLiteral("?"), TMsgDlgType::mtWarning, mbYes | mbNo, 0, mbNo);
    EXPECT_EQ(last().defaultButton, mbNo);
    EXPECT_EQ(last().result, mrYes); // an unanswered dialog still answers with its first button
    MessageDlg(QStringLiteral("?"), TMsgDlgType::mtWarning, mbOK, 0, mbNo);
    EXPECT_EQ(last().defaultButton, mbOK);
}

// How many lines a shown message box takes for a message.
int shownLines(const QString& message) {
    // Builds the box directly, but passes the text through messageBoxText with the box's own font
    // and the width of its screen, so wrapping is decided by the same measures that the label is
    // drawn with.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), QString());
    box.setText(messageBoxText(message, box.font(), box.screen()->availableGeometry().width()));
    // The label has its final height only after the box has been shown and the layout events have
    // run.
    box.show();
    QCoreApplication::processEvents();
    // Qt's own object name for the text label of a QMessageBox.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // Whole lines by integer division: a label 45 pixels high with a line spacing of 15 gives 3. A
    // label that is not found gives 0, which fails each comparison made with it.
    return label ? label->height() / label->fontMetrics().lineSpacing() : 0;
}

// The first text has two line feeds and must take exactly 3 lines, so its long middle line may not
// be wrapped. The second has no line feed at all: 27 characters repeated 12 times make 324, and
// more than one line can come from wrapping alone.
TEST_F(DialogsTest, AMessageBoxKeepsTheLinesAMessageLaysOutAndWrapsOnlyWhatExceedsTheScreen) {
    const QString laidOut =
        QStringLiteral("          Sie können ein aktives Kulmetbuch nicht löschen.        \n"
                       " Bitte wählen erst im Menüpunkt >Datei< \"Kulmetbuch wechseln\" ein "
                       "anderes Kulmetbuch aus,  \n"
                       "                         ein neues Kulmetbuch an.                ");
    EXPECT_EQ(shownLines(laidOut), 3);
    EXPECT_GT(shownLines(QStringLiteral("Ein Wort nach dem anderen. ").repeated(12)), 1);
}

// All three spellings must give two lines. CR LF is one break, not two, or its row would show 3.
// The second check looks at the text itself: no carriage return may be left for the label to deal
// with.
TEST_F(DialogsTest, ACarriageReturnBreaksTheLineAsALineFeedDoes) {
    const struct {
        const char* label;
        QString message;
    } cases[] = {
        {"CR", QStringLiteral("Hilfe-Datei nicht gefunden\r/home/anna/Hilfe/index.html")},
        {"CR LF", QStringLiteral("Erste Zeile\r\nzweite Zeile")},
        {"LF", QStringLiteral("Erste Zeile\nzweite Zeile")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownLines(c.message), 2) << c.label;
        EXPECT_FALSE(messageBoxText(c.message, QFont(), 1366).contains(u'\r')) << c.label;
    }
}

// ---------------------------------------------------------------------------
// runHandler

TEST_F(DialogsTest, RunHandlerShowsTheErrorBoxAndStopsTheHandler) {
    const struct {
        const char* name;
        // Throws one kind of exception: two of the platform's own, a standard one, and an int that
        // has no message to ask for.
        std::function<void()> raise;
        // The expected text. A null string, which isEmpty() alone would not tell from an empty
        // one, means that any text will do as long as there is one.
        QString message;
    } table[] = {
        {"platform", [] { throw EInOutError(io::FileNotFound); },
         EInOutError::textFor(io::FileNotFound)},
        {"list", [] { throw EListError(5); },
         QStringLiteral("Listenindex außerhalb des gültigen Bereichs (5)")},
        {"std", [] { throw std::runtime_error("Ümlaut kaputt"); }, QStringLiteral("Ümlaut kaputt")},
        {"anything", [] { throw 42; }, QString()},
    };
    for (const auto& row : table) {
        dialog_test::clear();
        bool after = false;
        runHandler([&] {
            // Throws, so the assignment after it is reached only if the exception were swallowed
            // inside the handler. runHandler itself must return normally, or the loop would end
            // here.
            row.raise();
            after = true;
        });
        EXPECT_FALSE(after) << row.name;
        ASSERT_EQ(dialog_test::shown().size(), 1u) << row.name;
        EXPECT_EQ(last().kind, ShownDialog::Kind::ErrorBox) << row.name;
        EXPECT_EQ(last().caption, Application()->Title) << row.name;
        if (!row.message.isNull()) {
            EXPECT_EQ(last().text, row.message) << row.name;
        } else {
            EXPECT_FALSE(last().text.isEmpty()) << row.name;
        }
    }

    // The counterpart: a handler that does not throw runs to its end and leaves no dialog.
    dialog_test::clear();
    bool ran = false;
    runHandler([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialog_test::shown().empty());
}

// ---------------------------------------------------------------------------
// Shell, help, screen

struct RecordingShell : TShell {
    QString helpFile;
    // Starts at a value the test does not pass, so a call that never arrived can be told from one
    // with context 120.
    int context = -1;
    void showHelp(const QString& file, int ctx) override {
        helpFile = file;
        context = ctx;
    }
};

TEST_F(DialogsTest, HelpContextGoesToTheShellWhichATestMayReplace) {
    auto owned = std::make_unique<RecordingShell>();
    // setShell takes over ownership, so a plain pointer is kept for reading the recorded values.
    // It is used only until the shell is replaced below.
    RecordingShell* shell = owned.get();
    setShell(std::move(owned));
    EXPECT_EQ(&Shell(), shell);
    Application()->HelpFile = QStringLiteral("/opt/kulmet/Kulmet.chm");
    Application()->HelpContext(120);
    EXPECT_EQ(shell->helpFile, QStringLiteral("/opt/kulmet/Kulmet.chm"));
    EXPECT_EQ(shell->context, 120);

    // A null shell means going back to the standard one: Shell() still returns an object, only no
    // longer the recording one.
    setShell(nullptr);
    EXPECT_EQ(dynamic_cast<RecordingShell*>(&Shell()), nullptr);
    EXPECT_EQ(Shell().taskbarPosition(), 1);
}

// The real help viewer with the browser replaced: what it would open.
struct BrowserRecordingShell : TShell {
    QStringList urls;
    // Only the last step is replaced. The search for the page and the building of the address in
    // showHelp run as they do in the program.
    void openUrl(const QString& url) override { urls << url; }
};

TEST_F(DialogsTest, AHelpRequestOpensThePageOfItsContextAsAFileAddress) {
    QTemporaryDir dir;
    // The space and the # are there on purpose. Unescaped, the # would start the fragment of a URL
    // and cut the path off, so the address has to survive the way back through toLocalFile().
    const QString help = dir.filePath("Meine Hilfe #1/");
    ASSERT_TRUE(QDir().mkpath(help));
    for (const char* name : {"index.html", "150.html", "1100.HTML"}) {
        QFile page(help + name);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
    }
    const struct {
        int context;
        const char* page;
    } cases[] = {
        {150, "150.html"},
        {1100, "1100.HTML"},  // found without regard to letter case
        {100, "index.html"},  // the contents are the main page
        {4711, "index.html"}, // a context without a page of its own
    };
    for (const auto& c : cases) {
        // A new shell per case, so that exactly one address is expected each time.
        BrowserRecordingShell shell;
        shell.showHelp(help + "index.html", c.context);
        ASSERT_EQ(shell.urls.size(), 1) << c.context;
        const QUrl url(shell.urls[0]);
        EXPECT_TRUE(url.isLocalFile()) << c.context;
        EXPECT_EQ(url.toLocalFile(), help + c.page) << c.context;
    }
    EXPECT_TRUE(dialog_test::shown().empty());
}

// An environment variable as it was before the test.
class EnvironmentGuard {
public:
    // Keeps whether the variable existed as well as its value, since qgetenv returns an empty
    // array both for an unset and for an empty one. The name is held as a pointer, so it has to
    // outlive the guard; the tests pass literals.
    explicit EnvironmentGuard(const char* name)
        : name(name), value(qgetenv(name)), set(qEnvironmentVariableIsSet(name)) {}
    // Restores at the end of the scope, also when an ASSERT leaves the test early. A variable that
    // was not set is removed, not set to empty.
    ~EnvironmentGuard() { set ? qputenv(name, value) : qunsetenv(name); }

private:
    const char* name;
    QByteArray value;
    bool set;
};

// The real shell on a desktop that finds no browser, then on one whose
// xdg-open takes the page: only the first says so.
TEST_F(DialogsTest, AHelpPageNoBrowserCanOpenShowsANoticeInsteadOfNothing) {
    QTemporaryDir dir;
    const QString help = dir.filePath("Hilfe/");
    ASSERT_TRUE(QDir().mkpath(help));
    QFile page(help + "index.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    // Declared after the temporary folder and so destroyed before it: PATH is back to its old
    // value before the folder it pointed to goes away.
    const EnvironmentGuard path("PATH"), browser("BROWSER"), defaultBrowser("DEFAULT_BROWSER");
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    const QString tools = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(tools));
    // PATH names one empty folder, so no browser and no xdg-open can be found.
    qputenv("PATH", tools.toLocal8Bit());

    TShell shell;
    shell.showHelp(help + "index.html", 100);
    ASSERT_EQ(dialog_test::shown().size(), 1u);
    EXPECT_EQ(dialog_test::shown()[0].text, noBrowserText(help + "index.html"));

    dialog_test::clear();
    const QString opened = dir.filePath("opened");
    QFile xdgOpen(tools + "/xdg-open");
    ASSERT_TRUE(xdgOpen.open(QIODevice::WriteOnly));
    // The stub writes its first argument to a file, which proves that the address was handed over.
    // It needs nothing from the PATH: the shell is named by its full path and echo is built into
    // it.
    xdgOpen.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(opened).toUtf8());
    xdgOpen.close();
    // Without the execute bit the stub would not count as a program, and the notice would appear
    // again.
    xdgOpen.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    shell.showHelp(help + "index.html", 100);
    EXPECT_TRUE(dialog_test::shown().empty());
    QElapsedTimer waited;
    waited.start();
    // showHelp does not wait for the script, so the test polls for the file for up to five
    // seconds.
    while (!QFileInfo::exists(opened) && waited.elapsed() < 5000)
        QThread::msleep(20);
    QFile handedOver(opened);
    ASSERT_TRUE(handedOver.open(QIODevice::ReadOnly));
    // trimmed() takes off the line feed that echo adds.
    EXPECT_EQ(QUrl(QString::fromUtf8(handedOver.readAll()).trimmed()).toLocalFile(),
              help + "index.html");
}

// xdg-open that starts but cannot hand the address on (no browser set up:
// it ends with 3) is reported once it ends, without the program waiting
// for it; one that takes long is not waited for either.
TEST_F(DialogsTest, ABrowserHandOffThatFailsSoonAfterItsStartShowsTheNotice) {
    QTemporaryDir dir;
    const EnvironmentGuard path("PATH");
    // The stub's folder comes first, so it wins over an installed xdg-open; the system folders
    // follow because the scripts call sleep.
    qputenv("PATH", (dir.path() + ":/usr/bin:/bin").toLocal8Bit());
    auto installXdgOpen = [&](const QByteArray& body) {
        QFile xdgOpen(dir.filePath("xdg-open"));
        ASSERT_TRUE(xdgOpen.open(QIODevice::WriteOnly | QIODevice::Truncate));
        xdgOpen.write("#!/bin/sh\n" + body + "\n");
        xdgOpen.close();
        xdgOpen.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // Runs the event loop for up to ms milliseconds, since the notice arrives through events. With
    // untilShown it ends as soon as a dialog is recorded; without, it waits the full time, so that
    // a notice which should not come has its chance to appear.
    auto settle = [](int ms, bool untilShown) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms && !(untilShown && !dialog_test::shown().empty())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
    };
    const struct {
        const char* body;
        bool reported;
    } cases[] = {
        {"sleep 0.3; exit 3", true},
        {"exit 4", true},
        {"kill -9 $$", true},
        {"exit 0", false},
    };
    for (const auto& c : cases) {
        installXdgOpen(c.body);
        dialog_test::clear();
        QElapsedTimer call;
        call.start();
        // The shell is a temporary that is gone after this statement, so the later notice may not
        // depend on it.
        TShell().openUrl(QStringLiteral("https://www.example.org/seite"));
        // 250 ms is less than the 0.3 s the first script sleeps: a call that waited for the script
        // to end would fail here.
        EXPECT_LT(call.elapsed(), 250) << c.body;
        EXPECT_TRUE(dialog_test::shown().empty()) << c.body;
        settle(c.reported ? 4000 : 800, c.reported);
        ASSERT_EQ(dialog_test::shown().size(), c.reported ? 1u : 0u) << c.body;
        if (c.reported) {
            EXPECT_EQ(dialog_test::shown()[0].text,
                      noBrowserText(QStringLiteral("https://www.example.org/seite")));
        }
    }

    // A slow hand-off that ends well. The 2600 ms below outlast its two seconds, so the check
    // covers both its running time and its end.
    installXdgOpen("sleep 2");
    dialog_test::clear();
    QElapsedTimer call;
    call.start();
    TShell().openUrl(QStringLiteral("https://www.example.org/"));
    EXPECT_LT(call.elapsed(), 250);
    settle(2600, false);
    EXPECT_TRUE(dialog_test::shown().empty());
}

// Neither the file nor its folder exists. The notice must replace the browser call, not follow it,
// hence the empty list of addresses.
TEST_F(DialogsTest, AHelpRequestWithoutTheHelpShowsTheMissingHelpNotice) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("Hilfe/index.html");
    BrowserRecordingShell shell;
    shell.showHelp(missing, 150);
    EXPECT_TRUE(shell.urls.isEmpty());
    ASSERT_EQ(dialog_test::shown().size(), 1u);
    EXPECT_EQ(dialog_test::shown()[0].text, "Hilfe-Datei nicht gefunden\r" + missing);
}

TEST_F(DialogsTest, StartProgramReportsWhyItCannotStart) {
    QTemporaryDir dir;
    // Writes a file with exactly the given permissions and returns its full path.
    auto makeFile = [&](const char* name, const QByteArray& content,
                        QFileDevice::Permissions permissions) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        file.setPermissions(permissions);
        return path;
    };
    // Both files lack the execute bit and differ only in content: the one starting with #! must be
    // reported as 5, the plain text as 11.
    const auto readWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString text = makeFile("liesmich.txt", "kein Programm", readWrite);
    const QString program = makeFile("programm", "#!/bin/sh\nexit 0\n", readWrite);
    const QString runnable = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(runnable.isEmpty());

    const struct {
        const char* name;
        QString path;
        QString folder;
        int result; // 0: any value above 32
    } table[] = {
        {"missing file", dir.filePath(QStringLiteral("fehlt")), dir.path(), 2},
        {"missing folder", runnable, dir.filePath(QStringLiteral("kein/ordner")), 3},
        {"program without execute bit", program, dir.path(), 5},
        {"not a program", text, dir.path(), 11},
        {"started", runnable, QDir::tempPath(), 0},
    };
    // Failures have small codes of their own, and anything above 32 means started, the convention
    // of ShellExecute. The row with the missing folder uses a program that does run, so the 3 can
    // only come from the folder.
    TShell shell;
    for (const auto& row : table) {
        const int result = shell.startProgram(row.path, row.folder);
        if (row.result == 0) {
            EXPECT_GT(result, 32) << row.name;
        } else {
            EXPECT_EQ(result, row.result) << row.name;
        }
    }
}

TEST_F(DialogsTest, ScreenComesFromThePrimaryScreenUnlessATestSetsIt) {
    screen_test::reset();
    EXPECT_EQ(Screen().Width, 800); // the offscreen platform's screen
    EXPECT_EQ(Screen().Height, 800);
    EXPECT_EQ(Screen().PixelsPerInch, 96);
    // Width and height, then the work area's width and height, then the pixels per inch. Height
    // 1024 and work area height 984 differ, so mixing them up would be noticed.
    screen_test::set(1280, 1024, 1280, 984, 120);
    EXPECT_EQ(Screen().Width, 1280);
    EXPECT_EQ(Screen().WorkAreaHeight, 984);
    EXPECT_EQ(Screen().PixelsPerInch, 120);
    screen_test::reset();
    EXPECT_EQ(Screen().Width, 800);
}

// ---------------------------------------------------------------------------
// Styles

TEST_F(DialogsTest, StylesAreSetByNameAndAnUnknownNameIsReported) {
    EXPECT_TRUE(TStyleManager::StyleNames().contains(QStringLiteral("Windows")));
    EXPECT_TRUE(TStyleManager::StyleNames().contains(QStringLiteral("Aqua Light Slate")));

    ASSERT_TRUE(TStyleManager::TrySetStyle(QStringLiteral("Aqua Light Slate")));
    EXPECT_EQ(TStyleManager::ActiveStyleName(), QStringLiteral("Aqua Light Slate"));
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    const QColor slateWindow = QApplication::palette().color(QPalette::Window);

    // TrySetStyle tells of an unknown name only by its result: the active style stays and no
    // dialog appears. SetStyle with the same name, below, shows an error that quotes it.
    EXPECT_FALSE(TStyleManager::TrySetStyle(QStringLiteral("Carbon")));
    EXPECT_EQ(TStyleManager::ActiveStyleName(), QStringLiteral("Aqua Light Slate"));
    EXPECT_TRUE(dialog_test::shown().empty());

    TStyleManager::SetStyle(QStringLiteral("Carbon"));
    ASSERT_EQ(dialog_test::shown().size(), 1u);
    EXPECT_EQ(last().type, TMsgDlgType::mtError);
    EXPECT_TRUE(last().text.contains(QStringLiteral("'Carbon'"))) << last().text;

    TStyleManager::SetStyle(QStringLiteral("Windows"));
    // Still the one dialog from 'Carbon': setting a known style adds none.
    EXPECT_EQ(dialog_test::shown().size(), 1u);
    EXPECT_EQ(TStyleManager::ActiveStyleName(), QStringLiteral("Windows"));
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("windows"));
    // A style change must bring its own colours as well as another Qt style, so the window colour
    // kept from before has to be gone.
    EXPECT_NE(QApplication::palette().color(QPalette::Window), slateWindow);
}

} // namespace
