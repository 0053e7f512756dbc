/*
 * Drives real windows through Qt's event loop and checks focus order, geometry, closing, modal
 * loops, painting, key handling and the end of the program. TestForm overrides the form's event
 * handlers to count calls and to answer as a test asks; the fixtures put a main form in place
 * first, so that the forms under test are secondary windows. The dialog test mode, the simulated
 * window frame and the application's main form are shared by the whole process, so a test that
 * changes one has to put it back. Tests that enter a blocking loop post their steps with zero
 * timers beforehand, since nothing after the blocking call runs until it returns.
 */
#include "QtAppEnvironment.h"
#include "QtPrinters.h"
#include "platform/core/Errors.h"
#include "platform/widgets/ControlHelpers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// A window that records its events and does what the test tells it.
class TestForm : public TForm {
public:
    // FormCreate has already run once when the constructor returns, so creates starts at 1 for a
    // test.
    int creates = 0, shows = 0, paints = 0, closeQueries = 0, closes = 0;
    bool canClose = true;
    // FormClose hands this on as the action to take; caHide leaves the object alive, which suits
    // forms living on the stack.
    TCloseAction closeAction = caHide;
    bool throwOnCreate = false;
    bool canvasActiveInPaint = false;
    std::vector<std::pair<Word, TShiftState>> keyDowns;
    std::vector<Word> keyUps;
    QString typed;
    std::function<void(QChar&)> onKeyPress;
    std::function<void()> onPaint;

    // Called from this class's own constructor, created() reaches the FormCreate override below;
    // in a base constructor the call would still go to the base version. The members above already
    // have their initial values by then.
    TestForm() { created(); }

    void FormCreate(TObject*) override {
        ++creates;
        if (throwOnCreate)
            throw Exception(QStringLiteral("never thrown from the constructor"));
    }
    // Runs from a zero timer, so after FormShow has returned and the event loop has turned. With
    // the form as the timer's context, a form destroyed earlier takes the pending call with it.
    std::function<void()> onShown;
    void FormShow(TObject*) override {
        ++shows;
        if (onShown)
            QTimer::singleShot(0, this, onShown);
    }
    void FormPaint(TObject*) override {
        ++paints;
        // Noted inside the handler because the canvas is inactive again once painting is over.
        canvasActiveInPaint = Canvas()->active();
        // The red 10 by 10 corner tells what the handler drew from the background the form fills
        // in itself.
        Canvas()->Brush.Color = clRed;
        Canvas()->FillRect(QRect(0, 0, 10, 10));
        // Comes after the count has gone up, so a hook that reads paints sees a new number at each
        // call.
        if (onPaint)
            onPaint();
    }
    void FormKeyDown(TObject*, Word& key, TShiftState shift) override {
        keyDowns.emplace_back(key, shift);
    }
    void FormKeyUp(TObject*, Word& key, TShiftState) override { keyUps.push_back(key); }
    void FormKeyPress(TObject*, QChar& key) override {
        // The hook may replace the character or set it to null. It runs first, so typed holds what
        // is left after the change, and a dropped character leaves no trace.
        if (onKeyPress)
            onKeyPress(key);
        if (!key.isNull())
            typed += key;
    }
    void FormCloseQuery(TObject*, bool& allowed) override {
        // Counts refused attempts as well, so comparing closeQueries with closes shows how many
        // closes were turned down.
        ++closeQueries;
        allowed = canClose;
    }
    void FormClose(TObject*, TCloseAction& action) override {
        ++closes;
        action = closeAction;
    }
};

class ThrowingForm : public TForm {
public:
    // The exception is raised while the object is still being constructed. If created() let it
    // out, there would be no form to look at.
    ThrowingForm() { created(); }
    bool afterThrow = false;
    void FormCreate(TObject*) override {
        throw EConvertError(QStringLiteral("'x' ist kein gültiger Integerwert"));
        afterThrow = true; // never runs
    }
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object has to exist before the first widget is built. The dialog test
        // mode comes next, so that an error box is recorded instead of waiting for a user.
        qtApp();
        dialog_test::enable();
        dialog_test::clear();
        // A fatal failure here skips the test body; with a foreign main form still registered, the
        // form made below would not become the main one.
        ASSERT_EQ(Application()->MainForm(), nullptr) << "a test left a form behind";
        // The first form created while there is no main form takes that role, so this one must
        // precede the forms of a test.
        mainForm = std::make_unique<TForm>(); // the tests' forms are secondary windows
        ASSERT_EQ(Application()->MainForm(), mainForm.get());
    }
    void TearDown() override {
        mainForm.reset();
        // Forms that asked to be deleted later still wait in the event queue. Outside an event
        // loop they go when the deferred deletions are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Application()->MainForm(), nullptr);
        dialog_test::clear();
    }
    std::unique_ptr<TForm> mainForm;
};

TEST_F(FormsTest, SelectNextFollowsTheTabOrderSkippingWhatCannotTakeTheFocus) {
    TForm form;
    auto* first = new TEdit(form.clientWidget());
    auto* hidden = new TEdit(form.clientWidget());
    auto* disabled = new TEdit(form.clientWidget());
    auto* last = new TEdit(form.clientWidget());
    hidden->SetVisible(false);
    disabled->SetEnabled(false);
    // FocusedTabIndex counts positions in this list, not in the order of creation: last is 0,
    // first is 1.
    form.TabOrder = {last, first, hidden, disabled};
    form.Show();
    form.activateWindow();
    last->SetFocus();
    EXPECT_EQ(form.FocusedTabIndex(), 0);
    form.SelectNext(true);
    EXPECT_EQ(form.FocusedTabIndex(), 1); // first
    form.SelectNext(true);
    EXPECT_EQ(form.FocusedTabIndex(), 0); // past the hidden and the disabled one, wrapping
    // Backwards from index 0 the search wraps to the end of the list, passes over the disabled and
    // the hidden edit and stops at index 1.
    form.SelectNext(false);
    EXPECT_EQ(form.FocusedTabIndex(), 1);
}

TEST_F(FormsTest, TabFollowsTheTabOrderAndAShownFormStartsAtItsFirstControl) {
    TForm form;
    auto* first = new TEdit(form.clientWidget());
    auto* second = new TEdit(form.clientWidget());
    auto* disabled = new TEdit(form.clientWidget());
    auto* last = new TEdit(form.clientWidget());
    disabled->SetEnabled(false);
    form.TabOrder = {last, disabled, second, first}; // against the order of creation
    form.Show();
    form.activateWindow();
    QCoreApplication::processEvents();
    // The focus widget is the Qt line edit inside the control, hence the comparison with edit().
    EXPECT_EQ(form.focusWidget(), last->edit());

    // The steps build on one another, each starting where the one before ended. From last, Tab
    // skips index 1 and reaches second, then first, then wraps to last; Backtab wraps the other
    // way, to first.
    const struct {
        int key;
        TEdit* reached;
    } steps[] = {{Qt::Key_Tab, second}, // past the disabled one
                 {Qt::Key_Tab, first},
                 {Qt::Key_Tab, last}, // wrapping
                 {Qt::Key_Backtab, first}};
    for (const auto& step : steps) {
        sendKey(form.focusWidget(), step.key);
        EXPECT_EQ(form.focusWidget(), step.reached->edit());
    }
    // A focused control that is disabled gives the focus up; Tab then starts
    // the order anew.
    first->SetEnabled(false);
    EXPECT_EQ(form.focusWidget(), nullptr);
    sendKey(&form, Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget(), last->edit());
}

TEST_F(FormsTest, AFormWithoutTabOrderKeepsQtsChainAndAFocusGivenOnShowStays) {
    TForm plain;
    auto* a = new TEdit(plain.clientWidget());
    auto* b = new TEdit(plain.clientWidget());
    plain.Show();
    a->SetFocus();
    // No TabOrder is set here, so the order in which the edits were created decides.
    sendKey(plain.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(plain.focusWidget(), b->edit());

    TForm ordered;
    auto* early = new TEdit(ordered.clientWidget());
    auto* chosen = new TEdit(ordered.clientWidget());
    ordered.TabOrder = {early, chosen};
    chosen->SetFocus(); // as a FormShow handler does
    ordered.Show();
    EXPECT_EQ(ordered.focusWidget(), chosen->edit());
}

TEST_F(FormsTest, AFormWhoseFocusedControlWasHiddenMeanwhileStartsAtItsFirstControl) {
    TForm form;
    auto* first = new TEdit(form.clientWidget());
    auto* second = new TEdit(form.clientWidget());
    form.TabOrder = {first, second};
    form.Show();
    second->SetFocus();
    form.Hide();
    // Hidden while the window itself is hidden, so the form has to notice at the next Show that
    // the focus it remembers can no longer be used.
    second->SetVisible(false);
    form.Show();
    EXPECT_EQ(form.focusWidget(), first->edit()); // not the control Qt finds after it
}

// F10 from a control marks the first menu title as Alt does, as on the
// desktops the users come from: the arrows walk the titles, also past one
// without a menu, and Return opens the marked menu.
TEST_F(FormsTest, F10MarksTheFirstMenuTitleAndTheArrowsWalkTheTitles) {
    TForm form;
    auto* edit = new TEdit(form.clientWidget());
    TMainMenu menu;
    TMenuItem* file = menu.Items.Add(QStringLiteral("&Datei"));
    file->Add(QStringLiteral("&Beenden"));
    TMenuItem* search = menu.Items.Add(QStringLiteral("&Suchen")); // no menu of its own
    TMenuItem* print = menu.Items.Add(QStringLiteral("&Drucken"));
    print->Add(QStringLiteral("Einstellungen"));
    menu.attach(&form);
    form.Show();
    form.activateWindow();
    QCoreApplication::processEvents();
    // The key has to come from a control, so the edit gets the focus before F10 is sent.
    edit->SetFocus();
    QMenuBar* bar = form.menuBar();

    QTest::keyClick(form.focusWidget(), Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), file->action());
    EXPECT_FALSE(file->menu()->isVisible());
    // The focus widget is asked for again before each key, because marking a title may move the
    // focus away from the edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), search->action());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), print->action());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_NE(print->menu(), nullptr);
    EXPECT_TRUE(print->menu()->isVisible());
    // An open popup would go on taking the input, so it is closed before the form goes.
    print->menu()->close();
}

TEST_F(FormsTest, GeometryReadsBackAsTheCodeSetIt) {
    TestForm form;
    EXPECT_NE(Application()->MainForm(), &form);
    form.SetBounds(30, 40, 500, 350);
    form.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Left(), 30);
    EXPECT_EQ(form.Top(), 40);
    EXPECT_EQ(form.Width(), 500);
    EXPECT_EQ(form.Height(), 350);
    // The window system's frame is part of Width and Height.
    const QMargins frame = form.frameMargins();
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    EXPECT_EQ(form.ClientWidth(), 500 - frameWidth);
    EXPECT_EQ(form.ClientHeight(), 350 - frameHeight);

    TMainMenu menu;
    menu.Items.Add(QStringLiteral("&Datei"))->Add(QStringLiteral("&Beenden"));
    menu.attach(&form);
    // The bar takes its room from the client area, not from the window: Height stays 350 while
    // ClientHeight shrinks by the bar and the client widget moves down by as much.
    const int barHeight = form.menuBar()->height();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(form.Height(), 350);
    EXPECT_EQ(form.ClientHeight(), 350 - frameHeight - barHeight);
    EXPECT_EQ(form.clientWidget()->y(), barHeight);

    form.SetClientSize(300, 200);
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);
    // Going from client size to window size, the bar and the frame are both added to the 200.
    EXPECT_EQ(form.Height(), 200 + barHeight + frameHeight);

    form.SetWindowState(wsMaximized);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.WindowState(), wsMaximized);
    EXPECT_TRUE(form.isMaximized());
    // While maximised, Width and Left still give the bounds the window returns to, not those of
    // the screen.
    EXPECT_EQ(form.Width(), 300 + frameWidth);
    EXPECT_EQ(form.Left(), 30);
}

TEST_F(FormsTest, WidthAndHeightIncludeTheWindowFrame) {
    // Left 4, top 23, right 5 and bottom 6 make a frame 9 pixels wide and 29 high in total; the
    // differences below come from these two sums.
    frame_test::set(QMargins(4, 23, 5, 6));
    TestForm form;
    form.SetBounds(0, 0, 800, 600);
    form.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Width(), 800);
    EXPECT_EQ(form.Height(), 600);
    // The lower-case width() and height() are Qt's own and leave the frame out: 800 - 9 = 791 and
    // 600 - 29 = 571.
    EXPECT_EQ(form.width(), 800 - 9);
    EXPECT_EQ(form.height(), 600 - 29);
    EXPECT_EQ(form.ClientHeight(), 600 - 29);

    form.SetClientSize(300, 200);
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);
    EXPECT_EQ(form.Width(), 309);
    EXPECT_EQ(form.Height(), 229);

    TestForm fixed; // a dialog frame keeps the size fixed, frame included
    fixed.SetBorderStyle(bsDialog);
    fixed.SetBounds(0, 0, 400, 300);
    // 400 - 9 = 391 and 300 - 29 = 271; equal minimum and maximum are what keeps Qt from resizing
    // the window.
    EXPECT_EQ(fixed.minimumSize(), QSize(391, 271));
    EXPECT_EQ(fixed.maximumSize(), QSize(391, 271));

    TestForm borderless;
    borderless.SetBorderStyle(bsNone);
    borderless.SetBounds(0, 0, 400, 300);
    // Without a border nothing is subtracted, although the simulated frame is still set.
    EXPECT_EQ(borderless.size(), QSize(400, 300));
    // The simulated frame outlives the test. The checks above are non-fatal, so this line is
    // reached even when one of them fails.
    frame_test::reset();
}

TEST_F(FormsTest, AFrameKnownOnlyOnceShownKeepsAGivenClientSizeOrAGivenWindowSize) {
    // Empty margins play the time before the window manager has framed the window.
    frame_test::set(QMargins());
    TestForm byClient;
    byClient.SetClientSize(300, 200);
    TestForm byWindow;
    byWindow.SetBounds(0, 0, 300, 200);
    frame_test::set(QMargins(4, 23, 5, 6)); // the window manager framed them
    for (TestForm* form : {&byClient, &byWindow})
        form->Show();
    // What the code gave last stays fixed and the other size follows. The client height of 200
    // makes a window of 200 + 29 = 229; the window height of 200 leaves a client area of 200 - 29
    // = 171.
    EXPECT_EQ(byClient.ClientWidth(), 300);
    EXPECT_EQ(byClient.ClientHeight(), 200);
    EXPECT_EQ(byClient.Height(), 229);
    EXPECT_EQ(byWindow.Height(), 200);
    EXPECT_EQ(byWindow.ClientHeight(), 171);
    frame_test::reset();
}

// Qt places a window's client area, not its frame, at the position given
// once the native window is resized before it is shown: a window at the top
// of the screen would have its title bar above the screen.
TEST_F(FormsTest, AFormIsFittedToItsFrameOnlyOnceItIsShown) {
    frame_test::set(QMargins());
    TestForm form;
    form.SetBounds(0, 0, 400, 300);
    frame_test::set(QMargins(1, 20, 1, 5)); // the frame the window manager draws
    std::vector<QSize> sizesWhileBeingShown;
    new detail::EventHook(&form, std::function<void(QEvent*)>([&](QEvent* event) {
        // Picks out the resizes that arrive after the native window exists but before it is
        // visible, the span in which a new size would shift the position.
        if (event->type() == QEvent::Resize && form.testAttribute(Qt::WA_WState_Created) &&
            !form.isVisible())
            sizesWhileBeingShown.push_back(static_cast<QResizeEvent*>(event)->size());
    }));
    form.Show();
    QCoreApplication::processEvents();
    // No event at all in that span is fine too; one that does arrive must carry the old size.
    for (const QSize& size : sizesWhileBeingShown)
        EXPECT_EQ(size, QSize(400, 300));    // the size it was given before it was shown
    // 400 - 1 - 1 = 398 and 300 - 20 - 5 = 275.
    EXPECT_EQ(form.size(), QSize(398, 275)); // fitted once shown
    frame_test::reset();
}

TEST_F(FormsTest, MaximisedStateIsAppliedWhenShown) {
    TestForm form;
    form.SetWindowState(wsMaximized);
    // Asking for the maximised state must not show the window by itself; the state waits for Show.
    EXPECT_FALSE(form.isVisible());
    form.Show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isMaximized());
    EXPECT_EQ(form.WindowState(), wsMaximized);
    // Maximising as part of showing must not run FormShow a second time.
    EXPECT_EQ(form.shows, 1);
}

// A form like the shopping list: a button bar at the bottom, a group with a
// line of text over a memo filling the rest.
struct BarForm {
    TestForm form;
    TPanel* bar;
    // The rightmost button; its right edge decides how narrow the form may become.
    TButton* last;
    TGroupBox* group;
    // The parameter is where the last button ends, in pixels from the left of the bar. Up to 300
    // it fits the client width set here; beyond that it sticks out.
    explicit BarForm(int buttonsRightEdge) {
        form.SetClientSize(300, 489);
        bar = new TPanel(form.clientWidget());
        bar->SetAlign(alBottom);
        bar->SetHeight(41);
        bar->SetBevel(false);
        group = new TGroupBox(form.clientWidget());
        group->SetAlign(alClient);
        group->SetCaption("Einkaufsliste");
        auto* line = new TPanel(group->clientWidget());
        line->SetAlign(alTop);
        line->SetHeight(18);
        auto* memo = new TMemo(group->clientWidget());
        memo->SetAlign(alClient);
        // These three end at 81, 149 and 217, so the last button is the one that counts as long as
        // it is visible and ends further right.
        for (const int left : {16, 84, 152}) {
            auto* button = new TButton(bar->clientWidget());
            button->SetBounds(left, 8, 65, 25);
        }
        last = new TButton(bar->clientWidget());
        // With an edge of 286 the button starts at 221 and keeps the width of 65 the others have.
        last->SetBounds(buttonsRightEdge - 65, 8, 65, 25);
    }
};

TEST_F(FormsTest, ASizeableFormKeepsTheRoomItsControlsNeed) {
    BarForm shopping(286);
    shopping.form.Show();
    QCoreApplication::processEvents();
    const QSize least = shopping.form.minimumSize();
    // No margin is added to the button's right edge: 221 + 65 = 286.
    EXPECT_EQ(least.width(), 286);
    // The bar, the group's frame and caption, the line of text; the memo may shrink.
    EXPECT_GE(least.height(), 41 + 18);
    // The frame and caption of the group depend on the style, so they get up to 60 pixels of play:
    // the minimum must lie from 59 to 118.
    EXPECT_LT(least.height(), 41 + 18 + 60);

    shopping.form.resize(120, 40); // the user drags the frame inwards
    QCoreApplication::processEvents();
    // The button's position is relative to the bar, so it is mapped to the form before the two
    // rectangles are compared.
    const QRect button(shopping.last->widget()->mapTo(&shopping.form, QPoint(0, 0)),
                       shopping.last->widget()->size());
    EXPECT_TRUE(shopping.form.rect().contains(button));

    // A hidden control needs no room; a fixed frame keeps its own size.
    shopping.last->SetVisible(false);
    shopping.form.Hide();
    shopping.form.Show();
    // With the last button hidden, the third one, ending at 217, sets the width. The minimum is
    // read after a fresh Show.
    EXPECT_EQ(shopping.form.minimumSize().width(), 152 + 65);
    shopping.form.SetSystemMenuOnly();
    EXPECT_EQ(shopping.form.minimumSize(), shopping.form.maximumSize());
}

TEST_F(FormsTest, TheRoomHeldNeverExceedsTheSizeTheCodeGave) {
    BarForm wide(400); // its last button stands beyond the window's 300 pixels
    wide.form.Show();
    // The controls would need 400, but the code gave the window 300, and the smaller of the two is
    // held.
    EXPECT_EQ(wide.form.minimumSize().width(), 300);
    wide.form.SetClientSize(500, 489);
    // At 500 wide the 400 the controls need fit, so their need becomes the minimum.
    EXPECT_EQ(wide.form.minimumSize().width(), 400);
    EXPECT_EQ(wide.form.width(), 500);
}

TEST_F(FormsTest, BorderAndFormStyleSetTheWindowFlags) {
    TestForm form;
    form.SetBorderStyle(bsNone);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Each style is also taken back, to show that the flag is cleared and not just added.
    form.SetBorderStyle(bsSizeable);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    form.SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form.SetFormStyle(fsNormal);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FormsTest, CreatedRunsFormCreateGuarded) {
    // The counterpart without an exception: FormCreate runs once and no box is recorded.
    TestForm plain;
    EXPECT_EQ(plain.creates, 1);
    EXPECT_TRUE(dialog_test::shown().empty());

    ThrowingForm form; // the constructor finishes
    EXPECT_FALSE(form.afterThrow);
    // Fatal, because the lines below read the first element.
    ASSERT_EQ(dialog_test::shown().size(), 1u);
    EXPECT_EQ(dialog_test::shown()[0].kind, ShownDialog::Kind::ErrorBox);
    EXPECT_EQ(dialog_test::shown()[0].text, QStringLiteral("'x' ist kein gültiger Integerwert"));
}

TEST_F(FormsTest, CloseAsksTheFormAndFollowsItsAction) {
    // Each row gives the answer to the close query, the action, and what must be left afterwards.
    // With caFree the form is gone, so its visibility is not looked at. A minimised window still
    // counts as visible.
    const struct {
        const char* name;
        bool canClose;
        TCloseAction action;
        bool visibleAfter;
        bool deleted;
    } table[] = {
        {"refused", false, caHide, true, false},       {"caNone", true, caNone, true, false},
        {"caHide", true, caHide, false, false},        {"caFree", true, caFree, false, true},
        {"caMinimize", true, caMinimize, true, false},
    };
    for (const auto& row : table) {
        // On the heap, because caFree makes the form delete itself.
        auto* form = new TestForm();
        // Becomes null when the form is destroyed, so the test can ask without touching a dead
        // object.
        QPointer<TestForm> alive(form);
        form->canClose = row.canClose;
        form->closeAction = row.action;
        form->Show();
        form->Close();
        // The deletion is deferred, so it has to be carried out before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(alive.isNull(), row.deleted) << row.name;
        if (alive) {
            EXPECT_EQ(form->closeQueries, 1) << row.name;
            // A refused query ends the close before FormClose is asked for an action.
            EXPECT_EQ(form->closes, row.canClose ? 1 : 0) << row.name;
            EXPECT_EQ(form->isVisible(), row.visibleAfter) << row.name;
            EXPECT_EQ(form->Visible(), row.visibleAfter) << row.name;
            delete form;
        }
    }
}

TEST_F(FormsTest, ShowModalInTheTestModeShowsAndReturnsAtOnce) {
    TestForm form;
    // Set beforehand to show that an old result is not handed back: the call returns mrNone.
    form.ModalResult = mrOk;
    EXPECT_EQ(form.ShowModal(), mrNone);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.shows, 1);
}

TEST_F(FormsTest, ShowModalRunsUntilAButtonSetsTheResult) {
    // In the test mode ShowModal returns at once, so it is switched off for the real loop and on
    // again as soon as the call returns.
    dialog_test::disable();
    TestForm form;
    auto* ok = new TButton(form.clientWidget());
    ok->ModalResult = mrOk;
    int okClicks = 0;
    // The button has passed its result to the form by the time OnClick runs; in the other order
    // mrOk would overwrite the handler's mrNone and the first click would close the form.
    ok->OnClick = [&](TObject*) {
        // The first click is refused, as a window whose input is incomplete does.
        if (++okClicks == 1)
            form.ModalResult = mrNone;
    };
    bool rescued = false;
    // Posted before ShowModal and run by its loop, because the call itself blocks.
    QTimer::singleShot(0, ok->button(), [&] {
        ok->button()->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.Modal());
        form.canClose = false; // the form refuses the next close once
        ok->button()->click();
        // Another turn of the loop lets the refused close take its course before the form is
        // checked and clicked a third time.
        QTimer::singleShot(0, ok->button(), [&] {
            EXPECT_TRUE(form.isVisible());
            form.canClose = true;
            ok->button()->click();
        });
    });
    // If the form does not close, this ends the loop after five seconds, so the test fails instead
    // of hanging.
    QTimer::singleShot(5000, &form, [&] {
        rescued = true;
        form.Hide();
    });
    const int result = form.ShowModal();
    dialog_test::enable();
    EXPECT_FALSE(rescued);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(okClicks, 3);
    // Three clicks, two queries: the first click left no result, so no close was tried.
    EXPECT_EQ(form.closeQueries, 2);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Modal());
}

TEST_F(FormsTest, AModalFormThatClosesIsGoneBeforeItsHandlerOpensTheNextWindow) {
    dialog_test::disable();
    TestForm first;
    TestForm next;
    // Starts as true so that the test also fails if onShown does not run.
    bool firstShownWithNext = true;
    next.onShown = [&] {
        firstShownWithNext = first.isVisible();
        next.Close();
    };
    QTimer::singleShot(0, &first, [&] {
        first.Close(); // as a button that closes this window and opens another
        // Runs inside the loop of first, whose ShowModal has not returned yet; first must be
        // hidden already although its call is still on the stack.
        next.ShowModal();
    });
    QTimer::singleShot(5000, &first, [&] {
        next.Hide();
        first.Hide();
    });
    const int result = first.ShowModal();
    dialog_test::enable();
    // The form was closed without a result being set, which ShowModal reports as mrCancel.
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(first.closes, 1);
    EXPECT_FALSE(firstShownWithNext);
}

TEST_F(FormsTest, ShowModalEndsWithCancelWhenTheFormCloses) {
    dialog_test::disable();
    TestForm form;
    bool rescued = false;
    QTimer::singleShot(0, &form, [&] { form.Close(); });
    QTimer::singleShot(5000, &form, [&] {
        rescued = true;
        form.Hide();
    });
    const int result = form.ShowModal();
    dialog_test::enable();
    EXPECT_FALSE(rescued);
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(form.closes, 1);
    EXPECT_FALSE(form.isVisible());
}

// A click as the window system delivers it: Qt drops it when a modal
// window blocks the form.
bool clickThroughWindow(TForm& form, TButton* button) {
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    // The click goes to the native window, so the button's centre is given in the form's
    // coordinates.
    const QPoint centre = button->button()->mapTo(&form, button->button()->rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, centre);
    return clicks == 1;
}

TEST_F(FormsTest, AFormOpenedFromAModalFormTakesInputBesideIt) {
    dialog_test::disable();
    TestForm main, modalForm, opened, nested;
    auto* mainButton = new TButton(main.clientWidget());
    auto* openedButton = new TButton(opened.clientWidget());
    main.Show();
    bool mainBlocked = false, openedTakesInput = false, stillAfterNested = false;
    QTimer::singleShot(0, &modalForm, [&] {
        // Shown from within the modal loop; without special treatment the modal form would block
        // this window as it does main.
        opened.Show(); // as a handler of the modal form does
        mainBlocked = !clickThroughWindow(main, mainButton);
        openedTakesInput = clickThroughWindow(opened, openedButton);
        // The closing is posted first, because the next line blocks until nested has closed.
        QTimer::singleShot(0, &nested, [&] { nested.Close(); });
        nested.ShowModal();
        // Tried again because the end of an inner modal window must not leave opened blocked.
        stillAfterNested = clickThroughWindow(opened, openedButton);
        modalForm.Close();
    });
    QTimer::singleShot(5000, &modalForm, [&] { modalForm.Hide(); });
    modalForm.ShowModal();
    dialog_test::enable();
    EXPECT_TRUE(mainBlocked);
    EXPECT_TRUE(openedTakesInput);
    EXPECT_TRUE(stillAfterNested);
    // Once the modal form has closed, the opened form stands on its own.
    EXPECT_TRUE(opened.isVisible());
    // A window left tied to the closed modal form would still depend on it, so the link has to be
    // gone.
    EXPECT_EQ(opened.windowHandle()->transientParent(), nullptr);
    EXPECT_TRUE(clickThroughWindow(main, mainButton));
}

TEST_F(FormsTest, WithTheMainFormOnTheTaskbarOtherFormsStayInFrontOfIt) {
    // The destructor resets the application-wide flag however the test ends. Declared before the
    // forms, the object outlives them.
    struct TaskbarMainForm {
        TaskbarMainForm() { Application()->MainFormOnTaskBar = true; }
        ~TaskbarMainForm() { Application()->MainFormOnTaskBar = false; }
    } onTaskbar;
    TestForm before, secondary;
    // A window cannot be kept in front of a main form that is not on screen, so this one gets no
    // parent window.
    before.Show(); // the main form not shown yet (the splash window's time)
    EXPECT_EQ(before.windowHandle()->transientParent(), nullptr);
    mainForm->Show();
    secondary.Show();
    // The transient parent is what makes the window system keep one window in front of another.
    EXPECT_EQ(secondary.windowHandle()->transientParent(), mainForm->windowHandle());
    EXPECT_EQ(mainForm->windowHandle()->transientParent(), nullptr);
}

TEST_F(FormsTest, PaintGivesFormPaintAnActiveCanvasOnTheFormsColor) {
    TestForm form;
    form.SetClientSize(100, 80);
    form.SetColor(clMoneyGreen);
    // grab() renders the form into a picture without showing it, paint handler included.
    const QImage image = form.grab().toImage();
    EXPECT_GE(form.paints, 1);
    EXPECT_TRUE(form.canvasActiveInPaint);
    EXPECT_FALSE(form.Canvas()->active());
    // (5, 5) lies inside the red corner drawn by FormPaint, (50, 50) outside it on the form's own
    // colour.
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(50, 50)), toQColor(clMoneyGreen));
}

// Runs the event loop for a while, as an idle program would.
void idle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // processEvents returns early when nothing is waiting, so the loop goes on until the time is
    // up and also catches paints scheduled late.
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST_F(FormsTest, SettingTheColourWhilePaintingSchedulesNoFurtherPaint) {
    // A window that sets its background colour in its paint handler, the
    // same colour or a new one each time.
    for (const bool newColourEachPaint : {false, true}) {
        TestForm form;
        form.SetClientSize(100, 80);
        // FormPaint raises paints before calling this, so in the second round each paint sets a
        // different colour.
        form.onPaint = [&] { form.SetColor(newColourEachPaint ? TColor(form.paints) : clNavy); };
        form.Show();
        idle(100);
        // Showing may take more than one paint, so the number reached after settling is the
        // measure, not a fixed 1.
        const int paintsWhenShown = form.paints;
        EXPECT_GE(paintsWhenShown, 1);
        idle(300);
        EXPECT_EQ(form.paints, paintsWhenShown) << newColourEachPaint;
    }
}

TEST_F(FormsTest, AnUnchangedColourSchedulesNoPaintButANewOneDoes) {
    TestForm form;
    form.SetClientSize(100, 80);
    form.SetColor(clNavy);
    form.Show();
    idle(100);
    const int shown = form.paints;
    // The same colour again; a repaint here would be wasted.
    form.SetColor(clNavy);
    idle(100);
    EXPECT_EQ(form.paints, shown);
    form.SetColor(clMoneyGreen);
    idle(100);
    EXPECT_GT(form.paints, shown);
}

class FormKeysTest : public FormsTest {
protected:
    void SetUp() override {
        // The base goes first, since it creates the main form; the form made below would otherwise
        // become it.
        FormsTest::SetUp();
        form = std::make_unique<TestForm>();
        edit = new TEdit(form->clientWidget());
        button = new TButton(form->clientWidget());
        button->SetTop(40);
        form->Show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Destroyed before the base checks that no main form is left.
        form.reset();
        FormsTest::TearDown();
    }
    std::unique_ptr<TestForm> form;
    TEdit* edit = nullptr;
    TButton* button = nullptr;
};

TEST_F(FormKeysTest, FormKeyHandlersRunOnlyWithKeyPreviewOrWithoutFocusedControl) {
    const struct {
        const char* name;
        bool keyPreview;
        int focus; // 0 none, 1 the edit, 2 the button
        int key;
        const char* text;
        // Serves for the key-up count as well, as each key sent gives one of both or none.
        std::size_t formKeyDowns;
        const char* formTyped;
        const char* editText;
    } table[] = {
        {"edit focused", false, 1, Qt::Key_A, "a", 0, "", "a"},
        {"edit focused, preview", true, 1, Qt::Key_A, "a", 1, "a", "a"},
        {"button leaves F1 unhandled", false, 2, Qt::Key_F1, "", 0, "", ""},
        {"button, preview", true, 2, Qt::Key_F1, "", 1, "", ""},
        {"no control focused", false, 0, Qt::Key_F1, "", 1, "", ""},
        {"no control focused, a letter", false, 0, Qt::Key_B, "b", 1, "b", ""},
    };
    for (const auto& row : table) {
        form->keyDowns.clear();
        form->keyUps.clear();
        form->typed.clear();
        edit->SetText(QString());
        form->KeyPreview = row.keyPreview;
        // Without a focused control the key goes to the form itself.
        QWidget* target = form.get();
        if (row.focus == 1)
            target = edit->edit();
        else if (row.focus == 2)
            target = button->button();
        if (row.focus) {
            target->setFocus();
        } else if (QWidget* focused = form->focusWidget()) {
            focused->clearFocus();
        }
        // Qt passes a key a control leaves unhandled on to its parents. The F1 row without preview
        // shows that this alone must not run the form's handlers.
        sendKey(target, row.key, QString::fromLatin1(row.text));
        EXPECT_EQ(form->keyDowns.size(), row.formKeyDowns) << row.name;
        EXPECT_EQ(form->keyUps.size(), row.formKeyDowns) << row.name;
        EXPECT_EQ(form->typed, QString::fromLatin1(row.formTyped)) << row.name;
        EXPECT_EQ(edit->Text(), QString::fromLatin1(row.editText)) << row.name;
    }
}

TEST_F(FormKeysTest, KeyPreviewMayDropOrReplaceACharacterBeforeTheControl) {
    form->KeyPreview = true;
    // x is dropped, a becomes b and c passes unchanged, so the edit ends up with "bc".
    form->onKeyPress = [](QChar& key) {
        if (key == u'x')
            key = QChar();
        else if (key == u'a')
            key = u'b';
    };
    edit->edit()->setFocus();
    // Qt's key codes for letters equal the upper-case character codes, so x is sent with the code
    // of X.
    for (const char* c : {"x", "a", "c"})
        sendKey(edit->edit(), QChar::fromLatin1(c[0]).toUpper().unicode(), QString::fromLatin1(c));
    EXPECT_EQ(edit->Text(), QStringLiteral("bc"));
    // Dropping happens at the character, after the key-down handler has run, so x is counted too.
    EXPECT_EQ(form->keyDowns.size(), 3u);
}

TEST_F(FormKeysTest, ReturnPressesTheFocusedButtonAndOnlyThat) {
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    // Plain Return and the keypad's Enter press the button; with Shift or Ctrl they do not, and in
    // the edit they leave it alone.
    const struct {
        const char* name;
        bool keyPreview;
        bool onButton; // else in the edit
        int key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    } table[] = {
        {"Return", false, true, Qt::Key_Return, Qt::NoModifier, 1},
        {"Enter of the keypad", false, true, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Return, preview", true, true, Qt::Key_Return, Qt::NoModifier, 1},
        {"Shift+Return", false, true, Qt::Key_Return, Qt::ShiftModifier, 0},
        {"Ctrl+Return", false, true, Qt::Key_Return, Qt::ControlModifier, 0},
        {"Return in the edit", false, false, Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const auto& row : table) {
        clicks = 0;
        form->KeyPreview = row.keyPreview;
        // The cast gives both branches of the choice the common type QWidget.
        QWidget* target = row.onButton ? static_cast<QWidget*>(button->button()) : edit->edit();
        target->setFocus();
        sendKey(target, row.key, QStringLiteral("\r"), row.modifiers);
        EXPECT_EQ(clicks, row.clicks) << row.name;
    }
}

TEST_F(FormKeysTest, WithKeyPreviewReturnOnAButtonReachesNoKeyHandlerOfTheForm) {
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->KeyPreview = true;
    button->button()->setFocus();
    sendKey(button->button(), Qt::Key_Return, "\r");
    EXPECT_EQ(clicks, 1);
    // The button takes Return before the preview, so neither the key-down nor the key-press
    // handler of the form hears of it.
    EXPECT_TRUE(form->keyDowns.empty());
    EXPECT_EQ(form->typed, QString()); // a window that moves on with Return does not
    edit->edit()->setFocus();
    sendKey(edit->edit(), Qt::Key_Return, "\r");
    EXPECT_EQ(form->typed, QStringLiteral("\r")); // in an edit the form sees it
}

TEST_F(FormKeysTest, KeyDownGetsVirtualKeyAndShiftState) {
    // KeyPreview is off here, so the form's handlers run just when no control has the focus.
    if (QWidget* focused = form->focusWidget())
        focused->clearFocus();
    sendKey(form.get(), Qt::Key_F4, {}, Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_EQ(form->keyDowns.size(), 1u);
    // The Qt key arrives as a virtual key, and both modifiers are combined in one shift state.
    EXPECT_EQ(form->keyDowns[0], std::make_pair(VK_F4, TShiftState(ssAlt | ssShift)));
    EXPECT_EQ(form->keyUps, std::vector<Word>{VK_F4});
}

// Uses no fixture, because its main form would take the role that the first TestForm needs here.
TEST(Application, RunEndsWhenTheMainFormCloses) {
    qtApp();
    dialog_test::enable();
    ASSERT_EQ(Application()->MainForm(), nullptr);
    auto main = std::make_unique<TestForm>();
    // Must be created after main, or it would be the main form itself.
    TestForm other;
    ASSERT_EQ(Application()->MainForm(), main.get());
    bool rescued = false;
    QTimer::singleShot(0, main.get(), [&] {
        other.Show();
        other.Close(); // a secondary window closing does not end the program
        // Posted from inside the first step, so the loop has turned once more after the secondary
        // window closed; had that ended the program, main would still be visible at the end.
        QTimer::singleShot(0, main.get(), [&] { main->Close(); });
    });
    QTimer::singleShot(5000, main.get(), [&] {
        rescued = true;
        // Ends the loop even if closing the main form does not, and rescued then makes the test
        // fail.
        QCoreApplication::exit(1);
    });
    Application()->Run();
    EXPECT_FALSE(rescued);
    // Nothing in the test shows main, so the one FormShow comes from Run.
    EXPECT_EQ(main->shows, 1);
    EXPECT_FALSE(main->isVisible());
    main.reset();
    // The secondary form still exists at this point and must not move up into the free place.
    EXPECT_EQ(Application()->MainForm(), nullptr);
}

} // namespace
