// The About, thanks, more-programs and offers windows and the "Website
// besuchen" question: texts, the pages and the updater they start, and the
// refresh of the main window when they close.

#include "GuiTest.h"
#include "KeyboardUser.h"
#include "mainwindow/AboutWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MoreProgramsWindow.h"
#include "mainwindow/OffersWindow.h"
#include "mainwindow/ThanksWindow.h"
#include "store/MainWindowRefresh.h"
#include "store/SettingsFiles.h"
#include "ui/WebAddresses.h"

#include <QSet>

using namespace testing_support;
using platform::dialog_test::answerNext;

namespace {

// The checks compare the whole dialog text with this string, so the leading and trailing blanks,
// the lone line break and the break after the last line all count.
const QString websiteQuestion = "  Im Internet finden Sie immer die neusten Versionen  \n"
                                "  all unserer Programme zum sofortigen Download.       \n"
                                "  Sie können von hier aus direkt ins Internet wechseln, \n"
                                "  um nach neuen Updates zu schauen.                   \n"
                                "\n"
                                "  Möchten Sie jetzt unsere Homepage aufrufen?         \n";

// The two colours differ from each other, so a window that took D_bs_fa where form_umr belongs, or
// the reverse, fails its colour check.
constexpr platform::TColor frameColour = 0x00336699;
constexpr platform::TColor borderColour = 0x00996633;

// Fixture in which each test starts with a live main window whose data panel is on and whose logo
// is off. The window tests read the global window pointers directly, because the openers return
// nothing.
class InfoTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The options file is built as raw bytes: a zeroed record of full size, with values put at
        // fixed offsets. These offsets must follow the layout of store::optionen.
        QByteArray opt(store::optionen::Size, 0);
        put(opt, 1116, int32Bytes(1)); // data panel on
        // Toolbar width. A zero left here would lie outside the accepted 41 to 119, and the main
        // window would replace it with 70 and save the file during its creation.
        put(opt, 1416, int32Bytes(70));
        folder.write("Kulmet.opt", opt);
        // Reads the file just written into the shared settings, so it has to run after the write
        // and before the main window is created from those settings.
        store::opt_lesen();
        s().version = "1.10";
        s().colorx.D_bs_fa = frameColour;
        s().colorx.form_umr = borderColour;
        ::MainWindow = new mainwindow::TMainWindow();
        ::MainWindow->Show();
        store::Copy1(); // data panel shown, logo hidden
        // Creating the main window without a help file reports that in a message box. Dropping it
        // here lets the tests count only the dialogs they cause themselves.
        platform::dialog_test::clear();
    }
    void TearDown() override {
        // A test opens only some of these windows. Deleting a null pointer does nothing, so the
        // list needs no checks.
        delete ::AboutWindow;
        delete ::ThanksWindow;
        delete ::MoreProgramsWindow;
        delete ::OffersWindow;
        // The main window goes after the information windows and before the base class clears up.
        delete ::MainWindow;
        GuiTest::TearDown();
    }
    static bool panelShown() { return ::MainWindow->Panel2->Visible(); }
    static bool logoShown() {
        return ::MainWindow->Label1->Visible() && ::MainWindow->Label2->Visible();
    }
    // Not the negation of logoShown: with just one of the two labels visible both functions return
    // false, so a half-hidden logo fails either check.
    static bool logoHidden() {
        return !::MainWindow->Label1->Visible() && !::MainWindow->Label2->Visible();
    }
    // Data panel and logo both shown, to see which of them an opener hides.
    static void showAll() {
        ::MainWindow->Panel2->Show();
        ::MainWindow->Label1->Show();
        ::MainWindow->Label2->Show();
    }
};

// Runs the question once with Yes and once with No. Both passes expect the same dialog and the
// same refresh, and only the list of opened addresses differs.
TEST_F(InfoTest, TheWebsiteQuestionOpensTheHomepageOnlyOnYesAndRefreshesEitherWay) {
    const struct {
        int answer;
        QStringList urls;
    } cases[] = {{platform::mrYes, {"https://www.example.org/"}}, {platform::mrNo, {}}};
    for (const auto& c : cases) {
        // The recorded addresses and dialogs pile up across passes, so both are emptied before the
        // next answer is tried.
        shell->urls.clear();
        platform::dialog_test::clear();
        showAll();
        // The answer must be waiting before visitWebsite runs, because the question is put and
        // answered inside that call.
        answerNext(c.answer);
        mainwindow::visitWebsite();

        // Stops the test when there is no dialog, since the next line reads element 0.
        ASSERT_EQ(platform::dialog_test::shown().size(), 1u);
        const auto& question = platform::dialog_test::shown()[0];
        EXPECT_EQ(question.text, websiteQuestion);
        EXPECT_EQ(question.type, platform::TMsgDlgType::mtConfirmation);
        EXPECT_EQ(question.buttons, platform::mbYes | platform::mbNo);
        EXPECT_EQ(shell->urls, c.urls) << c.answer;
        // Copy1 restores what the options say: panel on, logo off.
        EXPECT_TRUE(panelShown()) << c.answer;
        // showAll made the logo visible just before, so finding it hidden proves that the refresh
        // really ran.
        EXPECT_TRUE(logoHidden()) << c.answer;
    }
}

TEST_F(InfoTest, TheAboutWindowShowsTheVersionLineAndTheContactLines) {
    // Starting with panel and logo both visible makes it possible to tell that the opener hides
    // one and leaves the other.
    showAll();
    mainwindow::openAboutWindow();
    mainwindow::TAboutWindow* about = ::AboutWindow;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Showing());
    EXPECT_EQ(about->Caption(), "Info");
    EXPECT_EQ(about->Label2->Caption(), "Kulmet-Vantor");
    // The text is 13 characters long and is followed by 13 blanks, 26 in total. The blanks keep
    // the right-aligned version away from the edge of the label.
    EXPECT_EQ(about->Label11->Caption(), " Version 1.10" + QString(13, u' '));
    EXPECT_EQ(about->Label11->Alignment, platform::taRightJustify);
    EXPECT_EQ(about->Label4->Caption(), ui::web::makerName);
    EXPECT_TRUE(about->Label7->Caption().startsWith("Tel. "));
    EXPECT_TRUE(about->Label9->Caption().startsWith("Homepage: "));
    EXPECT_TRUE(about->Label10->Caption().startsWith("E-Mail: "));
    EXPECT_TRUE(about->Label10->Caption().endsWith("@example.org"));
    EXPECT_EQ(about->Panel1->Color(), frameColour);
    EXPECT_FALSE(panelShown()); // the opener hides the data panel only
    EXPECT_TRUE(logoShown());
    // Screen 1280 x 1024: the centring rule with offset 50.
    EXPECT_EQ(about->Left(), (1280 - about->Width()) / 2);
    // With a window height of 400, for example, this gives (1024 - 400) / 2 + 50 = 362.
    EXPECT_EQ(about->Top(), (1024 - about->Height()) / 2 + 50);
}

// Clicks four buttons of the About window in turn. Each must close the window, and the Then value
// says which single follow-up is expected, with the other follow-ups checked as absent.
TEST_F(InfoTest, TheAboutButtonsCloseTheWindowAndAct) {
    enum class Then { refreshed, asked, morePrograms, thanks };
    const struct {
        const char* label;
        // A pointer to member names the button without needing a window, and it is applied to the
        // current AboutWindow when the click is made.
        platform::TButton* mainwindow::TAboutWindow::*button;
        Then then;
    } cases[] = {
        {"Beenden", &mainwindow::TAboutWindow::Button1, Then::refreshed},
        {"homepage", &mainwindow::TAboutWindow::Button2, Then::asked},
        {"more programs", &mainwindow::TAboutWindow::Button3, Then::morePrograms},
        {"thanks", &mainwindow::TAboutWindow::Button6, Then::thanks},
    };
    for (const auto& c : cases) {
        // Every button under test closes the window, so each pass opens it again.
        mainwindow::openAboutWindow();
        platform::dialog_test::clear();
        shell->urls.clear();
        // Answering No keeps the homepage case from opening a page, which lets the check for an
        // empty address list hold for all four buttons.
        answerNext(platform::mrNo);
        (::AboutWindow->*c.button)->Click();

        EXPECT_FALSE(::AboutWindow->Showing()) << c.label;
        EXPECT_EQ(dialogTexts(),
                  c.then == Then::asked ? QStringList{websiteQuestion} : QStringList{})
            << c.label;
        EXPECT_TRUE(shell->urls.isEmpty()) << c.label;
        // The pointer is tested first because the window may not have been created yet in the
        // earlier passes.
        EXPECT_EQ(::MoreProgramsWindow && ::MoreProgramsWindow->Showing(),
                  c.then == Then::morePrograms)
            << c.label;
        EXPECT_EQ(::ThanksWindow && ::ThanksWindow->Showing(), c.then == Then::thanks) << c.label;
        // Declining the homepage question still refreshes the main window. When another
        // information window follows, the data panel has to stay hidden, so the comparison below
        // checks both directions.
        const bool refreshed = c.then == Then::refreshed || c.then == Then::asked;
        EXPECT_EQ(panelShown(), refreshed) << c.label;
        // Hidden by hand, as otherwise the window opened in this pass would still count as showing
        // in the next one.
        if (::MoreProgramsWindow)
            ::MoreProgramsWindow->Hide();
        if (::ThanksWindow)
            ::ThanksWindow->Hide();
    }
}

TEST_F(InfoTest, TheUpdateButtonStartsTheUpdaterAndEndsTheProgram) {
    mainwindow::openAboutWindow();
    ::AboutWindow->Button4->Click();
    // The updater is expected under the program folder, which is the test folder here, and it must
    // be started exactly once.
    EXPECT_EQ(shell->started, QStringList{folder.file("Update.Exe")});
    EXPECT_TRUE(platform::dialog_test::shown().empty());
    EXPECT_FALSE(::MainWindow->isVisible());
}

TEST_F(InfoTest, LeavingTheMoreProgramsWindowOpenedFromAboutReturnsToTheMainWindow) {
    mainwindow::openAboutWindow();
    ::AboutWindow->Button3->Click();
    // Without this window the next click would go nowhere, so the test stops here if it did not
    // open.
    ASSERT_TRUE(::MoreProgramsWindow->Showing());
    ::MoreProgramsWindow->Button2->Click();
    EXPECT_FALSE(::MoreProgramsWindow->Showing());
    EXPECT_FALSE(::AboutWindow->Showing());
    EXPECT_TRUE(panelShown());
}

TEST_F(InfoTest, TheThanksWindowThanksTheLibrariesTheProgramIsBuiltOn) {
    mainwindow::openAboutWindow();
    // Opening About has already hidden the panel. Showing everything again means that what is
    // hidden after the click was hidden by the thanks window's opener.
    showAll();
    ::AboutWindow->Button6->Click();
    mainwindow::TThanksWindow* thanks = ::ThanksWindow;
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->Caption(), "Danksagung");
    const QStringList lines = thanks->Memo1->Lines();
    // Guards the two index accesses that follow. The minimum of three covers heading, blank line
    // and at least one line of text.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "Danksagung");
    EXPECT_EQ(lines[1], "");
    const QString text = thanks->Memo1->Text();
    for (const char* library : {"Qt 6", "libjpeg", "zlib", "GoogleTest"})
        EXPECT_TRUE(text.contains(library)) << library;
    // The roles are swapped compared with the About window: here Panel1 takes the border colour
    // and the memo the frame colour.
    EXPECT_EQ(thanks->Panel1->Color(), borderColour);
    EXPECT_EQ(thanks->Memo1->Color(), frameColour);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(logoHidden());

    thanks->Button1->Click();
    EXPECT_FALSE(thanks->Showing());
    EXPECT_TRUE(panelShown());
}

TEST_F(InfoTest, EveryInfoButtonOpensItsOwnProgramPageAndKeepsTheWindowOpen) {
    showAll();
    mainwindow::openMoreProgramsWindow();
    mainwindow::TMoreProgramsWindow* window = ::MoreProgramsWindow;
    EXPECT_EQ(window->Panel1->Color(), frameColour);
    EXPECT_EQ(window->Panel4->Color(), borderColour);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(logoHidden());

    // Collects the opened addresses. A set drops duplicates, so its final size equals the number
    // of programs only if no two buttons lead to the same page.
    QSet<QString> pages;
    for (const auto& program : ui::web::morePrograms) {
        shell->urls.clear();
        platform::TButton* button = window->infoButton(program.button);
        ASSERT_NE(button, nullptr) << program.button;
        EXPECT_EQ(button->Caption(), "Info");
        button->Click();
        EXPECT_EQ(shell->urls, QStringList{program.page}) << program.button;
        // value(0) yields an empty string for an empty list, so a button that opened nothing fails
        // here instead of breaking the test run.
        EXPECT_TRUE(shell->urls.value(0).startsWith("https://www.example.org/"));
        pages.insert(shell->urls.value(0));
    }
    EXPECT_EQ(pages.size(), qsizetype(ui::web::morePrograms.size()));

    shell->urls.clear();
    window->Button1->Click();
    EXPECT_EQ(shell->urls, QStringList{"https://www.example.org/"});
    EXPECT_TRUE(window->Showing());

    window->Button15->Click();
    EXPECT_EQ(shell->helpContexts, std::vector<int>{1050});
    // Opening the help also settles the path of the help file, here the one inside the test
    // folder.
    EXPECT_EQ(s().chmFile, folder.file("Hilfe/index.html"));

    window->Button2->Click();
    EXPECT_FALSE(window->Showing());
    EXPECT_TRUE(panelShown());
}

TEST_F(InfoTest, TheMoreProgramsWindowIsPlacedWithOffsetSeventy) {
    mainwindow::openMoreProgramsWindow();
    mainwindow::TMoreProgramsWindow* window = ::MoreProgramsWindow;
    EXPECT_EQ(window->Left(), (1280 - window->Width()) / 2);
    EXPECT_EQ(window->Top(), (1024 - window->Height()) / 2 + 70);
    // The buttons are placed from the middle of the window, their left edges 105 apart. For a
    // width of 800, c is 400 and the edges lie at 235, 340 and 445.
    const int c = window->Width() / 2;
    EXPECT_EQ(window->Button1->Left(), c - 165);
    EXPECT_EQ(window->Button2->Left(), c - 60);
    EXPECT_EQ(window->Button15->Left(), c + 45);
}

TEST_F(InfoTest, TheOffersWindowCentresItsLinesAndOpensTheOffersPage) {
    showAll();
    mainwindow::openOffersWindow();
    mainwindow::TOffersWindow* offers = ::OffersWindow;
    ASSERT_NE(offers, nullptr);
    EXPECT_EQ(offers->Caption(), "Fendrixs.");
    EXPECT_EQ(offers->Panel1->Caption(), "Fendrixs");
    // A fixed colour that equals neither of the two set in SetUp, so this panel does not follow
    // those colour settings.
    EXPECT_EQ(offers->Panel1->Color(), 13162455);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(logoShown()); // only the data panel is hidden
    const auto lines = offers->lines();
    ASSERT_EQ(lines.size(), 9u);
    for (platform::TLabel* line : lines) {
        EXPECT_FALSE(line->Caption().isEmpty());
        // Each label spans the window's width, so centring the text within the label also centres
        // it in the window.
        EXPECT_EQ(line->Left(), 1);
        EXPECT_EQ(line->Width(), offers->Width());
        EXPECT_EQ(line->Alignment, platform::taCenter);
    }
    EXPECT_EQ(offers->Label1->Font().Color, platform::clMaroon);
    // Style is a set of flags, so only the underline bit is tested and other styles may be set as
    // well.
    EXPECT_TRUE(offers->Label9->Font().Style & platform::fsUnderline);

    offers->Button1->Click();
    EXPECT_EQ(shell->urls, QStringList{"https://www.example.org/angebot1.html"});
    EXPECT_TRUE(offers->Showing());
    offers->Button2->Click();
    EXPECT_FALSE(offers->Showing());
    EXPECT_TRUE(panelShown());
}

// The information windows, each with its opener.
const struct InfoWindow {
    const char* label;
    void (*open)();
    // A function and not a stored pointer, because the global is filled only once the opener has
    // run. The lambdas capture nothing and therefore convert to plain function pointers.
    platform::TForm* (*window)();
} infoWindows[] = {
    {"About", &mainwindow::openAboutWindow, [] { return (platform::TForm*)::AboutWindow; }},
    {"thanks", &mainwindow::openThanksWindow, [] { return (platform::TForm*)::ThanksWindow; }},
    {"more programs", &mainwindow::openMoreProgramsWindow,
     [] { return (platform::TForm*)::MoreProgramsWindow; }},
    {"offers", &mainwindow::openOffersWindow, [] { return (platform::TForm*)::OffersWindow; }},
};

// Escape leaves each window as its "Beenden" does, the main window's data
// panel coming back with it.
TEST_F(InfoTest, EscapeLeavesEachWindowAsBeendenDoes) {
    for (const auto& c : infoWindows) {
        // Puts the panel back to what the options say, so each pass starts from the same state
        // whatever the previous window left behind.
        store::Copy1();
        c.open();
        ASSERT_TRUE(c.window()->Showing()) << c.label;
        // The key is sent to whatever holds the focus, so the window has to be in front first.
        bringToFront(c.window());
        pressInFocus(c.window(), Qt::Key_Escape, "\x1b");
        EXPECT_FALSE(c.window()->Showing()) << c.label;
        EXPECT_TRUE(panelShown()) << c.label;
        EXPECT_TRUE(platform::dialog_test::shown().empty()) << c.label;
    }
}

// Closed through the frame, each window brings the main window's data back
// once the close has run, as its "Beenden" does.
TEST_F(InfoTest, ClosingThroughTheWindowFrameShowsTheMainWindowsDataAgain) {
    for (const auto& c : infoWindows) {
        store::Copy1();
        ASSERT_TRUE(panelShown()) << c.label;
        c.open();
        c.window()->Close();
        // The refresh is left to the event loop and does not happen inside Close, so the queued
        // events must be run before the panel is checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(c.window()->Showing()) << c.label;
        EXPECT_TRUE(panelShown()) << c.label;
    }
}

} // namespace
