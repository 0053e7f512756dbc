/*
 * Drives the widget layer the way a program and its user would, and checks the state that both the
 * wrapper controls and the Qt widgets inside them report. The fixture builds a fresh hidden form
 * for every test; controls are created on its client widget, changed through their setters, and
 * then compared by bounds, grabbed pixels, accessible interfaces or counted handler calls. Much of
 * the checking separates changes made by code from changes made by the user, the latter being
 * imitated with synthetic key and mouse events or with click() and trigger() on the inner Qt
 * objects. Tests that need focus, paint events or item geometry show the form and let the event
 * loop run before they look. Active style and recorded dialogs outlive a single form, so they are
 * put back or cleared around the tests that touch them.
 */
#include "QtAppEnvironment.h"
#include "QtPrinters.h"
#include "platform/core/Errors.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Styles.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Sends one key per character: the upper-case code stands for the key, the character itself for
// the text typed. For "x" that is key code 'X' with the text "x", because Qt's codes for letter
// keys are those of the capitals.
void type(QWidget* target, const QString& text) {
    for (const QChar c : text)
        sendKey(target, c.toUpper().unicode(), QString(c));
}

// Presses and releases the left button at a point in the target's own coordinates. sendEvent
// delivers at once, so the handlers have run by the time this returns.
void clickAt(QWidget* target, QPoint pos) {
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // The buttons argument holds the state after the event: the left button is down after the
    // press, and none is down after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Gathers the four position and size getters into one rectangle, so that a single comparison
// covers all of them and a failure prints the whole geometry.
QRect boundsOf(const TControl* control) {
    return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

// Owns the form under test. Controls are created with client() as their parent and most tests
// never delete them, since a Qt parent destroys its children when the form goes.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object has to exist before the first widget is made, so this comes ahead
        // of the form.
        qtApp();
        dialog_test::enable();
        // Starts with no recorded dialogs, since tests count the entries of dialog_test::shown().
        dialog_test::clear();
        form = std::make_unique<TForm>();
        // A fixed client size, which the alignment tests rely on when they expect an alClient
        // control to measure 400 by 300.
        form->SetClientSize(400, 300);
    }
    void TearDown() override {
        // The form goes before the records are cleared, so a dialog recorded during its
        // destruction does not reach the next test. A test may already have reset the form; a
        // second reset does nothing.
        form.reset();
        dialog_test::clear();
    }
    QWidget* client() { return form->clientWidget(); }
    // A list box of "a", "b", "c" on the shown form; each OnClick records
    // the chosen entry.
    TListBox* shownListOfThree(QList<int>& clicked) {
        auto* list = new TListBox(client());
        list->SetBounds(0, 0, 150, 120);
        list->Items().Assign({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // The handler keeps a reference to the caller's list, which therefore has to live for as
        // long as the list box can be clicked.
        list->OnClick = [list, &clicked](TObject*) { clicked << list->ItemIndex(); };
        form->Show();
        return list;
    }

    // Null after a test has reset it, and client() must not be called from then on.
    std::unique_ptr<TForm> form;
};

// ---------------------------------------------------------------------------
// Align

TEST_F(ControlsTest, AlignLaysOutTopBottomLeftRightClientInCreationOrder) {
    auto* host = new TPanel(client());
    // Without the bevel the whole 200 by 100 is available to the children, so the table can hold
    // plain numbers.
    host->SetBevel(false);
    host->SetBounds(10, 10, 200, 100);

    struct Child {
        const char* name;
        TAlign align;
        int size; // height for top/bottom, width for left/right
        bool visible;
        QRect before; // with the hidden panel hidden
        QRect after;  // after it is shown
    };
    // Before: the tops take 10 + 15 = 25 rows and the bottom 12, which leaves 100 - 25 - 12 = 63
    // for the middle; left 30 and right 40 leave 200 - 70 = 130 for the client. Showing the hidden
    // panel takes 20 more rows, so the middle starts at 45 and is 43 high.
    const Child table[] = {
        {"top1", alTop, 10, true, {0, 0, 200, 10}, {0, 0, 200, 10}},
        {"hidden", alTop, 20, false, {}, {0, 10, 200, 20}},
        {"top2", alTop, 15, true, {0, 10, 200, 15}, {0, 30, 200, 15}},
        {"bottom", alBottom, 12, true, {0, 88, 200, 12}, {0, 88, 200, 12}},
        {"left", alLeft, 30, true, {0, 25, 30, 63}, {0, 45, 30, 43}},
        {"right", alRight, 40, true, {160, 25, 40, 63}, {160, 45, 40, 43}},
        {"client", alClient, 0, true, {30, 25, 130, 63}, {30, 45, 130, 43}},
    };
    std::vector<TPanel*> panels;
    for (const Child& c : table) {
        auto* p = new TPanel(host);
        p->Name = QString::fromLatin1(c.name);
        // Width and height both get the size; alignment keeps the one that matters for the side
        // and replaces the other. The client panel starts at 0 by 0 and gets its whole size from
        // the layout.
        p->SetBounds(0, 0, c.size, c.size);
        p->SetVisible(c.visible);
        panels.push_back(p);
    }
    // Aligned in reverse: the creation order decides, not the order of SetAlign.
    for (int i = static_cast<int>(panels.size()) - 1; i >= 0; --i)
        panels[static_cast<std::size_t>(i)]->SetAlign(table[i].align);
    // A child that was given no alignment must neither be moved by the layout nor take space away
    // from the others.
    auto* fixed = new TPanel(host);
    fixed->SetBounds(5, 5, 7, 7);

    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (table[i].visible) {
            EXPECT_EQ(boundsOf(panels[i]), table[i].before) << table[i].name;
        }
    }

    // Showing the panel has to lay out the host again by itself. As the second child created, it
    // goes between top1 and top2, at y = 10.
    panels[1]->Show();
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_EQ(boundsOf(panels[i]), table[i].after) << table[i].name;
    EXPECT_EQ(boundsOf(fixed), QRect(5, 5, 7, 7));
}

TEST_F(ControlsTest, AlignFollowsSizeChangesOfContainerAndChild) {
    auto* outer = new TPanel(client());
    outer->SetAlign(alClient);
    // The inner panels are children of outer, so their positions count from outer's corner and
    // include its border.
    auto* top = new TPanel(outer->widget());
    top->SetAlign(alTop);
    top->SetHeight(40);
    auto* rest = new TPanel(outer->widget());
    rest->SetAlign(alClient);
    // The border width is read from the control instead of being written down. With a border of 2,
    // for example, rest would be 400 - 4 = 396 wide and start at y = 42.
    const int border = outer->contentsRect().x(); // the raised bevel

    EXPECT_EQ(boundsOf(outer), QRect(0, 0, 400, 300));
    EXPECT_EQ(rest->Top(), border + 40);
    EXPECT_EQ(rest->Width(), 400 - 2 * border);

    form->SetClientSize(500, 200); // the form re-aligns outer, which re-aligns its children
    EXPECT_EQ(outer->Width(), 500);
    EXPECT_EQ(rest->Width(), 500 - 2 * border);
    EXPECT_EQ(rest->Height(), 200 - 2 * border - 40);

    // Here it is a child that changes, not the container: a taller top panel must push its
    // alClient sibling down and shorten it by the same 20 pixels.
    top->SetHeight(60);
    EXPECT_EQ(rest->Top(), border + 60);
    EXPECT_EQ(rest->Height(), 200 - 2 * border - 60);
}

TEST_F(ControlsTest, GroupBoxAlignsInsideItsCaptionFrame) {
    auto* box = new TGroupBox(client());
    box->SetCaption(QStringLiteral("Rubrik"));
    box->SetBounds(0, 0, 200, 120);
    auto* inner = new TPanel(box->widget());
    inner->SetAlign(alClient);

    // The space the caption takes depends on the font and style, so the checks are limits and not
    // exact numbers: below half a line of text, inside the box on all sides, and still more than
    // half of the box's 120 pixels high.
    const QFontMetrics metrics(box->Font().toQFont());
    EXPECT_GE(inner->Top(), metrics.height() / 2);
    EXPECT_GT(inner->Left(), 0);
    EXPECT_LE(inner->Left() + inner->Width(), 200);
    EXPECT_LE(inner->Top() + inner->Height(), 120);
    EXPECT_GT(inner->Height(), 60);
}

// Visible() answers with the flag of the control alone, whereas Qt's isVisible() also needs every
// ancestor to be shown. On a form not yet shown the two differ, and a control hidden then must
// stay hidden when the form appears.
TEST_F(ControlsTest, VisibleIsTheControlsOwnFlag) {
    auto* panel = new TPanel(client());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(panel->Visible());
    panel->Hide();
    EXPECT_FALSE(panel->Visible());
    form->Show();
    EXPECT_FALSE(panel->isVisible());
    panel->Show();
    EXPECT_TRUE(panel->isVisible());
}

// ---------------------------------------------------------------------------
// Colours, fonts, painting

TEST(Graphics, ColorsAreStoredBlueGreenRed) {
    // The lowest byte is red and the highest of the three is blue: 0x123456 gives red 0x56, green
    // 0x34, blue 0x12. Its three different bytes reveal any mix-up, which clMoneyGreen, with red
    // and blue equal, could not do.
    const struct {
        TColor color;
        QColor qt;
    } table[] = {
        {clRed, QColor(255, 0, 0)},
        {clBlue, QColor(0, 0, 255)},
        {clMoneyGreen, QColor(0xC0, 0xDC, 0xC0)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
    };
    for (const auto& row : table) {
        EXPECT_EQ(toQColor(row.color), row.qt) << row.color;
        // The way back must give the same number, so the two conversions are checked as inverses
        // of each other.
        EXPECT_EQ(fromQColor(row.qt), row.color);
    }
}

TEST(Graphics, FontTakesPointsOrPixelsAndStyles) {
    // This test runs without the fixture, so it sees to the application object itself before it
    // uses fonts.
    qtApp();
    TFont font;
    font.Name = QStringLiteral("Arial");
    font.setSize(12);
    font.Style = fsBold | fsUnderline;
    QFont qt = font.toQFont();
    EXPECT_EQ(qt.pointSize(), 12);
    EXPECT_TRUE(qt.bold());
    EXPECT_TRUE(qt.underline());
    EXPECT_FALSE(qt.italic());
    EXPECT_FALSE(qt.strikeOut());

    // The unit set last counts: after this call the QFont is sized by 20 pixels, and the 12 points
    // set earlier no longer apply.
    font.setHeightPixels(20);
    qt = font.toQFont();
    EXPECT_EQ(qt.pixelSize(), 20);
}

TEST(Graphics, CanvasMeasuresTextWithoutPainter) {
    qtApp();
    TCanvas canvas;
    // Makes sure that the measuring below really happens with no painter behind the canvas.
    ASSERT_FALSE(canvas.active());
    const int shortWidth = canvas.TextWidth(QStringLiteral("ab"));
    EXPECT_GT(shortWidth, 0);
    EXPECT_GT(canvas.TextWidth(QStringLiteral("abcdef")), shortWidth);
    const int smallHeight = canvas.TextHeight(QStringLiteral("X"));
    // The font is changed in place, so the next measurement has to use its present size and not
    // metrics kept from the first call.
    canvas.Font.setSize(24);
    EXPECT_GT(canvas.TextHeight(QStringLiteral("X")), smallHeight);
}

TEST_F(ControlsTest, PanelPaintsItsColor) {
    auto* panel = new TPanel(client());
    panel->SetBounds(0, 0, 40, 30);
    panel->SetColor(clMaroon);
    // grab() renders the widget into a pixmap, which works although the form is not shown. The
    // pixel at (20, 15) is the middle of the 40 by 30 panel, away from the bevel.
    const QImage image = panel->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(20, 15)), toQColor(clMaroon));
}

// A colour, font, caption or cleared picture set again unchanged repaints
// nothing; a changed one repaints and shows.
TEST_F(ControlsTest, UnchangedColoursFontsAndPicturesRepaintNothing) {
    auto* panel = new TPanel(client());
    panel->SetBounds(0, 0, 40, 30);
    auto* image = new TImage(client());
    image->SetBounds(50, 0, 40, 30);
    // Hidden widgets get no paint events, so nothing could be counted without showing the form.
    form->Show();
    // Counts paint events per widget. The filter returns false so that the events still reach the
    // controls and they really paint.
    struct Paints : QObject {
        std::map<QObject*, int> count;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++count[watched];
            return false;
        }
    } paints;
    panel->installEventFilter(&paints);
    image->installEventFilter(&paints);
    // Paints that are already pending are worked off and forgotten first, so that what is counted
    // afterwards comes from the change alone. Qt delays a requested repaint until events are
    // processed, hence the second processEvents().
    const auto paintsAfter = [&](QObject* control, const std::function<void()>& change) {
        QCoreApplication::processEvents();
        paints.count.clear();
        change();
        QCoreApplication::processEvents();
        // Looking up a control that did not paint inserts it with a count of 0, which is the
        // answer wanted.
        return paints.count[control];
    };
    // A copy of the panel's own font that differs in colour only. Once it is set, giving the panel
    // clNavy or the same font name again changes nothing and must not paint.
    TFont font = panel->Font();
    font.Color = clNavy;
    EXPECT_GT(paintsAfter(panel, [&] { panel->SetColor(clMaroon); }), 0);
    EXPECT_EQ(paintsAfter(panel, [&] { panel->SetColor(clMaroon); }), 0);
    EXPECT_GT(paintsAfter(panel, [&] { panel->SetFont(font); }), 0);
    EXPECT_EQ(paintsAfter(panel, [&] { panel->SetFontColor(clNavy); }), 0);
    EXPECT_EQ(paintsAfter(panel, [&] { panel->SetFontName(font.Name); }), 0);
    EXPECT_GT(paintsAfter(panel, [&] { panel->SetFontColor(clGreen); }), 0);
    // Counting paints is not enough: the new colour must have arrived in the palette, and the
    // background set earlier must have survived the font changes.
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), toQColor(clGreen));
    EXPECT_EQ(QColor(panel->grab().toImage().pixel(20, 15)), toQColor(clMaroon));

    EXPECT_GT(paintsAfter(panel, [&] { panel->SetCaption("Suppen"); }), 0);
    EXPECT_EQ(paintsAfter(panel, [&] { panel->SetCaption("Suppen"); }), 0);
    EXPECT_EQ(panel->Caption(), "Suppen");

    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The repaint this asks for is worked off by the first processEvents() inside paintsAfter, so
    // the count below belongs to ClearPicture() alone.
    image->SetPicture(picture);
    EXPECT_GT(paintsAfter(image, [&] { image->ClearPicture(); }), 0);
    EXPECT_TRUE(image->Picture().isNull());
    EXPECT_EQ(paintsAfter(image, [&] { image->ClearPicture(); }), 0);
}

TEST_F(ControlsTest, LabelSizesItselfToCaptionAndFont) {
    auto* label = new TLabel(client());
    label->SetCaption(QStringLiteral("ab"));
    // A copy of the size, taken before the longer caption makes the label grow.
    const QSize small = label->size();
    label->SetCaption(QStringLiteral("abcdef"));
    EXPECT_GT(label->Width(), small.width());
    const int height = label->Height();
    // The caption stays as it is here, so the gain in height comes from the font alone.
    label->SetFontSize(20);
    EXPECT_GT(label->Height(), height);

    label->AutoSize = false;
    label->SetCaption(QStringLiteral("a much longer caption than before"));
    EXPECT_EQ(label->Height(), label->size().height());
    EXPECT_EQ(label->Width(), label->size().width());
}

// ---------------------------------------------------------------------------
// Check boxes and radio buttons

TEST_F(ControlsTest, CheckBoxRunsOnClickOncePerChange) {
    auto* box = new TCheckBox(client());
    int clicks = 0;
    box->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, box);
        ++clicks;
    };
    // A new box is unchecked, so this sets the value it already has and must not run the handler.
    box->SetChecked(false); // no change
    EXPECT_EQ(clicks, 0);
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box->SetChecked(false);
    EXPECT_EQ(clicks, 2);

    // The click goes to the Qt check box inside the control. It toggles the unchecked state left
    // by the last call, so the box ends up checked and the count goes from 2 to 3.
    box->findChild<QCheckBox*>()->click(); // the user
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(box->Checked());
}

// A handler may be running because another handler changed a control. Its exception must then pass
// through the setter to the outer runHandler, which stops the outer handler and reports the error
// once. Were it caught nearer the control, the rest of the outer handler would go on as if nothing
// had happened.
TEST_F(ControlsTest, AnErrorInAHandlerThatCodeSetOffEndsTheOuterHandler) {
    auto* box = new TCheckBox(client());
    auto* edit = new TEdit(client());
    box->OnClick = [](TObject*) { throw EInOutError(io::AccessDenied); };
    edit->OnChange = [](TObject*) { throw EInOutError(io::FileNotFound); };
    // Both actions are sure to change something, by flipping the check or adding a letter to the
    // text, so OnClick or OnChange does run and throw.
    for (const auto& setOff :
         std::vector<std::function<void()>>{[&] { box->SetChecked(!box->Checked()); },
                                            [&] { edit->SetText(edit->Text() + "x"); }}) {
        // Cleared in each round, so that the count of one error box holds for this action alone.
        dialog_test::clear();
        bool rest = false;
        runHandler([&] {
            setOff();
            rest = true;
        });
        EXPECT_FALSE(rest);
        EXPECT_EQ(dialog_test::shown().size(), 1u); // one error box, from the outer guard
    }
}

TEST_F(ControlsTest, RadioButtonsUncheckTheirSiblingsWithoutTheirOnClick) {
    auto* first = new TRadioButton(client());
    auto* second = new TRadioButton(client());
    // Sits in a panel of its own, so it has a different parent from the other two and must keep
    // its check throughout.
    auto* elsewhere = new TRadioButton(new TPanel(client()));
    int firstClicks = 0, secondClicks = 0;
    first->OnClick = [&](TObject*) { ++firstClicks; };
    second->OnClick = [&](TObject*) { ++secondClicks; };
    elsewhere->SetChecked(true);

    first->SetChecked(true);
    EXPECT_EQ(firstClicks, 1);
    // Checking the second button unchecks the first, but only the button that becomes checked runs
    // its OnClick; the first one's count stays at 1.
    second->SetChecked(true);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_FALSE(first->Checked());
    EXPECT_EQ(firstClicks, 1);
    EXPECT_TRUE(elsewhere->Checked()); // another parent, another group

    // The same rules must hold for a click on the inner Qt button: the check moves back, the
    // clicked button's handler runs and the other's does not.
    first->findChild<QRadioButton*>()->click(); // the user
    EXPECT_TRUE(first->Checked());
    EXPECT_FALSE(second->Checked());
    EXPECT_EQ(firstClicks, 2);
    EXPECT_EQ(secondClicks, 1);

    first->findChild<QRadioButton*>()->click(); // a checked button stays checked
    EXPECT_TRUE(first->Checked());
    EXPECT_EQ(firstClicks, 2);
}

TEST_F(ControlsTest, RadioButtonsAreRadioButtonsToAssistiveTechnology) {
    auto* first = new TRadioButton(client());
    auto* second = new TRadioButton(client());
    first->SetCaption("&Rubrik");
    second->SetCaption("Kategorie");
    int secondClicks = 0;
    second->OnClick = [&](TObject*) { ++secondClicks; };
    first->SetChecked(true);
    // The interface is asked of the inner QRadioButton, the widget that has to carry the role, the
    // name and the state.
    QAccessibleInterface* a =
        QAccessible::queryAccessibleInterface(first->findChild<QRadioButton*>());
    QAccessibleInterface* b =
        QAccessible::queryAccessibleInterface(second->findChild<QRadioButton*>());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->role(), QAccessible::RadioButton);
    // The ampersand that marks the shortcut letter in the caption must not appear in the name.
    EXPECT_EQ(a->text(QAccessible::Name), "Rubrik");
    EXPECT_TRUE(a->state().checkable);
    EXPECT_TRUE(a->state().checked);
    EXPECT_FALSE(b->state().checked);

    // Choosing the other button the way assistive technology does.
    ASSERT_NE(b->actionInterface(), nullptr);
    ASSERT_TRUE(
        b->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // The action has to take the same path as a click: the check moves, the sibling loses its own,
    // and OnClick runs once.
    b->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked());
    EXPECT_EQ(secondClicks, 1);
    // The interface fetched at the start must report the present state, not the one it had when it
    // was fetched.
    EXPECT_FALSE(a->state().checked);
}

TEST_F(ControlsTest, PaintedCaptionsAreTheControlsAccessibleNames) {
    struct Case {
        const char* kind;
        TControl* control;
        QAccessible::Role role;
    };
    // One control of each kind that paints its caption itself, with the role it must report. They
    // share the form but are checked one at a time.
    const Case cases[] = {{"label", new TLabel(client()), QAccessible::StaticText},
                          {"panel", new TPanel(client()), QAccessible::Pane},
                          {"group box", new TGroupBox(client()), QAccessible::Grouping}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.control->widget());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        // The leading blank and the single ampersand are dropped from the name. In the next
        // caption the doubled ampersand becomes one and the line break becomes a single blank.
        c.control->SetCaption(" Zeichen&größe");
        EXPECT_EQ(a->text(QAccessible::Name), "Zeichengröße");
        c.control->SetCaption("Salz && Pfeffer\r\nund Öl"); // a new caption is the new name
        EXPECT_EQ(a->text(QAccessible::Name), "Salz & Pfeffer und Öl");
    }
}

TEST_F(ControlsTest, AStatusBarIsReadOutAsTheTextsOfItsPanels) {
    auto* bar = new TStatusBar(client());
    bar->SetPanelText(0, "Aktives Kulmetbuch: Familie");
    // Setting panel 2 leaves panel 1 empty in between. The name joins the texts with one blank,
    // and the empty panel must not add a second one.
    bar->SetPanelText(2, "© Kulmet-Vantor");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::StatusBar);
    EXPECT_EQ(a->text(QAccessible::Name), "Aktives Kulmetbuch: Familie © Kulmet-Vantor");
}

TEST_F(ControlsTest, RadioButtonsOfAGroupAreOneTabStopAndTheArrowsCheckTheirNeighbour) {
    auto* before = new TEdit(client());
    std::vector<TRadioButton*> group;
    QStringList clicked;
    for (const char* caption : {"eins", "zwei", "drei", "vier"}) {
        auto* radio = new TRadioButton(client());
        radio->SetCaption(caption);
        // The caption is recorded rather than counted, so that the order of the clicks can be
        // checked as well.
        radio->OnClick = [&clicked, radio](TObject*) { clicked << radio->Caption(); };
        group.push_back(radio);
    }
    auto* after = new TEdit(client());
    group[2]->SetEnabled(false);
    group[0]->SetChecked(true);
    // The order is spelled out with all four radio buttons in it; that Tab nevertheless stops at
    // one of them is what the test is about.
    form->TabOrder = {before, group[0], group[1], group[2], group[3], after};
    form->Show();
    // Keyboard focus needs an active window, so the form is activated and the events are handled
    // before any key is sent.
    form->activateWindow();
    QCoreApplication::processEvents();
    // Checking the first button above has already recorded "eins".
    clicked.clear();

    // Tab stops at the checked button only.
    before->SetFocus();
    // Keys go to whichever widget has the focus at that moment, so the presses follow the focus
    // from control to control.
    sendKey(form->focusWidget(), Qt::Key_Tab, "\t");
    EXPECT_TRUE(group[0]->Focused());
    sendKey(form->focusWidget(), Qt::Key_Tab, "\t");
    EXPECT_TRUE(after->Focused());

    // The arrows move through the group, past the disabled button, round at
    // the ends, and check the button they reach.
    const struct {
        int key;
        int reached;
    } presses[] = {{Qt::Key_Down, 1}, {Qt::Key_Right, 3}, {Qt::Key_Down, 0}, {Qt::Key_Up, 3}};
    // From button 0, Down reaches 1; Right skips the disabled 2 and reaches 3; Down goes round the
    // end to 0; Up goes round the other way to 3. Each step checks a new button, which gives the
    // four captions expected below.
    group[0]->SetFocus();
    for (const auto& press : presses) {
        sendKey(form->focusWidget(), press.key);
        TRadioButton* reached = group[press.reached];
        EXPECT_TRUE(reached->Focused() && reached->Checked()) << press.reached;
    }
    EXPECT_EQ(clicked, (QStringList{"zwei", "vier", "eins", "vier"}));
    EXPECT_FALSE(group[0]->Checked());
    sendKey(form->focusWidget(), Qt::Key_Tab, "\t");
    EXPECT_TRUE(after->Focused()); // the stop moved with the check
}

TEST_F(ControlsTest, ButtonClickSetsTheFormsModalResultThenRunsOnClick) {
    auto* button = new TButton(client());
    button->ModalResult = mrOk;
    // A value the form's result does not take here, so a handler that never ran could not pass for
    // one that saw mrOk.
    int seen = -1;
    // Reads the result while the click is being handled: it must be set before OnClick runs, so
    // that a handler can look at it or replace it.
    button->OnClick = [&](TObject*) { seen = form->ModalResult; };
    button->button()->click();
    EXPECT_EQ(seen, mrOk);
    EXPECT_EQ(form->ModalResult, mrOk);
}

// ---------------------------------------------------------------------------
// Edits and memos

TEST_F(ControlsTest, EditRunsOnChangeForEveryTextChangeAlsoFromCode) {
    auto* edit = new TEdit(client());
    QStringList seen;
    // Records the text as the handler sees it, which shows that the edit already holds the new
    // text when OnChange runs.
    edit->OnChange = [&](TObject*) { seen << edit->Text(); };
    edit->SetText(QStringLiteral("Salz"));
    // The same text again is no change, so the list of three expected below has no second "Salz".
    edit->SetText(QStringLiteral("Salz"));
    edit->SetText(QString());
    type(edit->edit(), QStringLiteral("x"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Salz"), QString(), QStringLiteral("x")}));
}

TEST_F(ControlsTest, EditKeyPressReplacesOrDropsCharacters) {
    auto* edit = new TEdit(client());
    // The key comes by reference: the handler may put another character in its place, and a null
    // QChar drops it. Of "1.5x0" the point becomes a comma and the x disappears, which leaves
    // "1,50".
    edit->OnKeyPress = [](TObject*, QChar& key) {
        if (key == u'.')
            key = u',';
        else if (key == u'x')
            key = QChar();
    };
    type(edit->edit(), QStringLiteral("1.5x0"));
    EXPECT_EQ(edit->Text(), QStringLiteral("1,50"));
}

TEST_F(ControlsTest, EditKeyDownSeesVirtualKeysAndMayStopAKey) {
    auto* edit = new TEdit(client());
    edit->SetText(QStringLiteral("abc"));
    // With the cursor in front of the "a", a Delete that got through would leave "bc"; at the end
    // of the text it would change nothing and prove nothing.
    edit->edit()->setCursorPosition(0);
    std::vector<std::pair<Word, TShiftState>> downs;
    // Sets the key to 0 for Delete, which must keep it from the edit. The code and shift state are
    // recorded before that, so the list holds what arrived.
    edit->OnKeyDown = [&](TObject*, Word& key, TShiftState shift) {
        downs.emplace_back(key, shift);
        if (key == VK_DELETE)
            key = 0;
    };
    sendKey(edit->edit(), Qt::Key_F4, {}, Qt::ShiftModifier);
    sendKey(edit->edit(), Qt::Key_Delete, QStringLiteral("\x7f"));
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0], std::make_pair(VK_F4, TShiftState(ssShift)));
    EXPECT_EQ(downs[1].first, VK_DELETE);
    EXPECT_EQ(edit->Text(), QStringLiteral("abc"));
}

TEST(Keys, VirtualKeysAndShiftStates) {
    // Letters and digits have their character codes as virtual keys, the two Enter keys share
    // VK_RETURN, and a key without an entry, such as the umlaut, gives 0.
    const struct {
        int qt;
        Word vk;
    } table[] = {
        {Qt::Key_F1, VK_F1},
        {Qt::Key_F12, 0x7B},
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_5, '5'},
        {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Backspace, VK_BACK},
        {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},
        {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Adiaeresis, 0},
    };
    for (const auto& row : table)
        EXPECT_EQ(virtualKeyOf(row.qt), row.vk) << std::hex << row.qt;
    // Modifiers and mouse buttons come as separate Qt values and end up in one set of flags; each
    // must keep its place when several are given together.
    EXPECT_EQ(shiftStateOf(Qt::ShiftModifier | Qt::ControlModifier, Qt::RightButton),
              ssShift | ssCtrl | ssRight);
    EXPECT_EQ(shiftStateOf(Qt::AltModifier, Qt::LeftButton | Qt::MiddleButton),
              ssAlt | ssLeft | ssMiddle);
}

// Pixels of exactly the colour: text drawn in it leaves some.
int pixelsOf(QWidget* widget, const QColor& colour) {
    // Only an exact match counts, so the blended pixels at the smoothed edges of letters are left
    // out.
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == colour;
    return count;
}

TEST_F(ControlsTest, DisabledControlsShowGreyedTextInEveryStyle) {
    // The style belongs to the whole program, so the one in use is remembered and set again at the
    // end for the tests that follow.
    const QString styleBefore = TStyleManager::ActiveStyleName();
    auto* button = new TButton(client());
    auto* check = new TCheckBox(client());
    auto* edit = new TEdit(client());
    auto* label = new TLabel(client());
    auto* box = new TGroupBox(client());
    const std::vector<TControl*> controls = {button, check, edit, label, box};
    button->SetCaption("Speichern");
    check->SetCaption("Sichern");
    edit->SetText("Suppen");
    label->SetCaption("Rubrik");
    box->SetCaption("Gruppe");
    int top = 0;
    for (TControl* control : controls) {
        // Placed 50 apart and 40 high, so that the five controls do not overlap. The form then
        // becomes 5 * 50 = 250 high and shows all of them.
        control->SetBounds(0, top, 120, 40);
        control->SetFontColor(clRed);
        control->SetFontSize(14);
        top += 50;
    }
    form->SetClientSize(200, top);
    form->Show();
    for (const QString& style : TStyleManager::StyleNames()) {
        ASSERT_TRUE(TStyleManager::TrySetStyle(style));
        for (TControl* control : controls) {
            SCOPED_TRACE(style.toStdString() + " " + control->Caption().toStdString());
            // The previous style's round left the control disabled, so it is enabled again before
            // the picture for comparison is taken.
            control->SetEnabled(true);
            const QImage enabled = control->widget()->grab().toImage();
            // A style sheet may give the text its own colour.
            if (qApp->styleSheet().isEmpty()) {
                EXPECT_GT(pixelsOf(control->widget(), Qt::red), 0);
            }
            control->SetEnabled(false);
            // Red was set as the font colour, so no pure red may be left once the control is
            // disabled, whatever the style. The check after it makes sure that the disabled state
            // looks different at all, also where a style sheet had replaced the red.
            EXPECT_EQ(pixelsOf(control->widget(), Qt::red), 0);
            EXPECT_NE(control->widget()->grab().toImage(), enabled);
        }
    }
    TStyleManager::TrySetStyle(styleBefore);
}

TEST_F(ControlsTest, MemoTextUsesCrLf) {
    // Any of the three line breaks comes back as CR LF. A break at the end stays in the text but
    // adds no entry to the lines, empty lines at the start do count, and an empty text has no
    // lines instead of one empty line.
    const struct {
        const char* input;
        const char* text;
        QStringList lines;
    } table[] = {
        {"a\r\nb", "a\r\nb", {"a", "b"}},
        {"a\nb", "a\r\nb", {"a", "b"}},
        {"a\rb", "a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", "a\r\nb\r\n", {"a", "b"}},
        {"\r\n\r\nx", "\r\n\r\nx", {"", "", "x"}},
        {"", "", {}},
    };
    // One memo serves for all rows, so setting a text must also replace everything the row before
    // left behind.
    auto* memo = new TMemo(client());
    for (const auto& row : table) {
        memo->SetText(QString::fromUtf8(row.input));
        EXPECT_EQ(memo->Text(), QString::fromUtf8(row.text)) << row.input;
        EXPECT_EQ(memo->Lines(), row.lines) << row.input;
    }
}

TEST_F(ControlsTest, ALiteralCaptionShowsAnAmpersandAsItself) {
    // Drawn as a caption, the literal "&" differs from no "&" at all, and a
    // caption of "&&" is the same picture as the literal "&".
    const auto drawn = [&](const QString& caption) {
        auto* panel = new TPanel(client());
        panel->SetBevel(false);
        panel->SetBounds(0, 0, 200, 30);
        panel->SetCaption(caption);
        const QImage image = panel->grab().toImage();
        // The image is independent of the widget, so the panel can go at once and none pile up on
        // the form.
        delete panel;
        return image;
    };
    // Every ampersand is doubled, also those that stand in pairs already: two become four, which
    // are drawn as two.
    EXPECT_EQ(literalCaption("Kuchen & Torten"), "Kuchen && Torten");
    EXPECT_EQ(literalCaption("&&x"), "&&&&x");
    // The text with two blanks is what would remain if the ampersand were swallowed; the literal
    // caption has to look different from that.
    EXPECT_NE(drawn(literalCaption("Kuchen & Torten")), drawn("Kuchen  Torten"));
    // The same text without the doubling takes its ampersand as a shortcut mark, so its picture
    // must differ from the literal one.
    EXPECT_NE(drawn(literalCaption("Kuchen & Torten")), drawn("Kuchen & Torten"));
}

TEST_F(ControlsTest, TabInAMemoMovesToTheNextControlAndTypesNothing) {
    auto* memo = new TMemo(client());
    auto* next = new TEdit(client());
    next->SetTop(100);
    memo->SetText("Mehl");
    form->Show();
    form->activateWindow();
    memo->SetFocus();
    // The memo's focus lies on the Qt editor inside it. This has to hold before Tab is sent, or
    // the move checked below would say nothing.
    ASSERT_EQ(form->focusWidget(), memo->editor());
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QApplication::sendEvent(memo->editor(), &tab);
    EXPECT_EQ(memo->Text(), "Mehl");
    // The edit also passes its focus on to an inner widget, so the test asks whether the focus
    // lies somewhere within it.
    EXPECT_TRUE(next->widget()->isAncestorOf(form->focusWidget()));
}

TEST_F(ControlsTest, MemoRunsOnChangeOnlyWhenTheTextChanges) {
    auto* memo = new TMemo(client());
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    // A text of two lines set in one call counts as one change, not as one per line.
    memo->SetText(QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(changes, 1);
    memo->SetText(QStringLiteral("Zeile 1\nZeile 2")); // the same text
    EXPECT_EQ(changes, 1);
    // Setting the text does not put the cursor at its end, and the "!" is expected behind the last
    // line.
    memo->editor()->moveCursor(QTextCursor::End);
    type(memo->editor(), QStringLiteral("!"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(memo->Text(), QStringLiteral("Zeile 1\r\nZeile 2!"));
    // Emptying a memo that holds text is a change like any other and runs the handler.
    memo->Clear();
    EXPECT_EQ(changes, 3);
}

// ---------------------------------------------------------------------------
// List boxes and combo boxes

QStringList rowsOf(const QListWidget* view) {
    // Reads the rows from the Qt list itself, so that they can be compared with the strings the
    // control keeps.
    QStringList rows;
    for (int i = 0; i < view->count(); ++i)
        rows << view->item(i)->text();
    return rows;
}

TEST_F(ControlsTest, ListBoxIndexOutsideTheListIsAnError) {
    auto* list = new TListBox(client());
    list->Items().Assign({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // With three entries 0 to 2 are valid and -1 means none. So 3 is the first index past the end
    // and -2 the first one below the range.
    for (const int bad : {5, 3, -2}) {
        try {
            list->SetItemIndex(bad);
            // Reached only when SetItemIndex did not throw; it records the failure and goes on
            // with the next index.
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EListError& error) {
            EXPECT_EQ(error.Message,
                      QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(bad));
        }
    }
    list->SetItemIndex(2);
    EXPECT_EQ(list->ItemIndex(), 2);
    list->SetItemIndex(-1);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_THROW(list->Selected(3), EListError);
}

TEST_F(ControlsTest, ListBoxMirrorsItemsAndKeepsTheSelectedEntry) {
    auto* list = new TListBox(client());
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    // The strings belong to the list box. Changes made through this reference have to show up in
    // the Qt list without any further call.
    TStrings& items = list->Items();
    items.Add(QStringLiteral("Suppen"));
    items.Add(QStringLiteral("Salate"));
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(1);
    // Salate was chosen at index 1 and moves to 2. The choice belongs to the entry and not to the
    // position, so the index has to follow.
    items.Insert(0, QStringLiteral("Brot"));
    EXPECT_EQ(rowsOf(list->list()), items.list());
    EXPECT_EQ(list->ItemIndex(), 2); // still "Salate"
    items.Put(0, QStringLiteral("Brote"));
    EXPECT_EQ(rowsOf(list->list()), items.list());
    EXPECT_EQ(list->ItemIndex(), 2);
    // Removes the chosen entry itself. No neighbour may take over the choice, so the index becomes
    // -1.
    items.Delete(2);
    EXPECT_EQ(rowsOf(list->list()), items.list());
    EXPECT_EQ(list->ItemIndex(), -1);
    items.Clear();
    EXPECT_EQ(list->list()->count(), 0);
    EXPECT_EQ(clicks, 0); // nothing of this is the user's
}

TEST_F(ControlsTest, SortedListBoxShowsTheGermanOrder) {
    auto* list = new TListBox(client());
    // Set before anything is added, so that each Add has to find the right place by itself.
    list->SetSorted(true);
    for (const char16_t* text : {u"Zwiebel", u"birne", u"Äpfel", u"Apfel", u"Öl", u"Obst"})
        list->Items().Add(QString::fromUtf16(text));
    // Umlauts stand beside their base letters and case does not separate words: Äpfel follows
    // Apfel, birne comes before Obst, and Öl comes after Obst because b precedes l. By plain
    // character codes birne and both umlauts would come after Zwiebel.
    const QStringList expected{QStringLiteral("Apfel"), QStringLiteral("Äpfel"),
                               QStringLiteral("birne"), QStringLiteral("Obst"),
                               QStringLiteral("Öl"),    QStringLiteral("Zwiebel")};
    // The order must be the same in the strings and in the Qt list, since an index is used for
    // both.
    EXPECT_EQ(list->Items().list(), expected);
    EXPECT_EQ(rowsOf(list->list()), expected);
}

// With no entry chosen, the first arrow key chooses the first entry, also
// after Qt gave the list a current entry of its own on taking the focus.
TEST_F(ControlsTest, ListBoxWithoutAChosenEntryStartsAtTheFirstOnAnArrowKey) {
    // Up and Down both have to choose entry 0 from the state with nothing chosen, each on a new
    // list box.
    for (const int key : {Qt::Key_Down, Qt::Key_Up}) {
        QList<int> clicked;
        TListBox* list = shownListOfThree(clicked);
        form->activateWindow();
        list->SetFocus();
        QCoreApplication::processEvents();
        // Taking the focus must not count as choosing, although Qt may have made an entry current
        // by now.
        ASSERT_EQ(list->ItemIndex(), -1);

        sendKey(list->list(), key);
        EXPECT_EQ(list->ItemIndex(), 0) << key;
        EXPECT_EQ(clicked, QList<int>{0}) << key;
        sendKey(list->list(), Qt::Key_Down); // from there on the keys move
        EXPECT_EQ(list->ItemIndex(), 1) << key;
        // The handler refers to clicked, which ends with this round of the loop, so the list box
        // has to go first.
        delete list;
    }
}

TEST_F(ControlsTest, ListBoxOnClickRunsOnceForTheUsersClick) {
    QList<int> clicked;
    TListBox* list = shownListOfThree(clicked);
    // Lets the list lay out its rows, because the click positions below are taken from their
    // rectangles.
    QCoreApplication::processEvents();
    QListWidget* view = list->list();

    // Rows are measured in the coordinates of the viewport, which is also the widget that receives
    // the mouse events of a list view.
    clickAt(view->viewport(), view->visualItemRect(view->item(1)).center());
    EXPECT_EQ(clicked, QList<int>{1});
    // The entry is already chosen, so the selection does not change; the click must run the
    // handler all the same.
    clickAt(view->viewport(), view->visualItemRect(view->item(1)).center()); // again
    EXPECT_EQ(clicked, (QList<int>{1, 1}));
    list->Click();
    EXPECT_EQ(clicked, (QList<int>{1, 1, 1}));
}

TEST_F(ControlsTest, ComboBoxRunsOnChangeOnlyForTheUser) {
    auto* combo = new TComboBox(client());
    int changes = 0, clicks = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->OnClick = [&](TObject*) { ++clicks; };
    // A plain QComboBox makes its first entry the current one when it is filled. Here nothing may
    // be chosen until code or the user does so.
    combo->Items().Assign({QStringLiteral("Gramm"), QStringLiteral("Liter")});
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->Items().Add(QStringLiteral("Stück"));
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), QStringLiteral("Liter"));
    // A text that matches no entry stays in the box with the index at -1, while one that does
    // match, as "Gramm" below, also chooses its entry.
    combo->SetText(QStringLiteral("Prise"));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), QStringLiteral("Prise"));
    combo->SetText(QStringLiteral("Gramm"));
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(changes, 0);

    // Typing changes the text but chooses no entry, so OnChange runs and OnClick does not.
    type(combo->combo()->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 0);

    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(0);
    // Choosing an entry with the keyboard runs both handlers, once each. The count of 2 also shows
    // that changing the style and the index from code added nothing.
    sendKey(combo->combo(), Qt::Key_Down); // the user chooses the next entry
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks, 1);
}

// The drop-down list's scroll bar, decided when the box becomes editable or
// stops being so and set when it is first shown, is the one a plain box's
// setEditable gives it.
TEST_F(ControlsTest, ComboBoxListScrollBarIsAsAPlainBoxsSetEditableLeavesIt) {
    // Each row is a series of style changes made before the box is shown. The first has none and
    // checks the state a new control starts with.
    const std::vector<std::vector<TComboBoxStyle>> changes = {
        {},
        {csDropDownList},
        {csDropDownList, csDropDown},
        {csDropDownList, csDropDown, csDropDownList},
    };
    for (const auto& styles : changes) {
        SCOPED_TRACE(styles.size());
        auto* combo = new TComboBox(client());
        // The reference: it goes through the same changes with setEditable, so the expected policy
        // comes from Qt itself and not from a constant.
        QComboBox plain;
        plain.setEditable(true); // as a new control starts
        for (const TComboBoxStyle style : styles) {
            combo->SetStyle(style);
            plain.setEditable(style != csDropDownList);
        }
        combo->Show();
        client()->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(combo->combo()->view()->verticalScrollBarPolicy(),
                  plain.view()->verticalScrollBarPolicy());
        delete combo;
    }
}

QStringList entriesOf(const QComboBox* box) {
    // Reads the entries from the Qt box, to be compared with the strings of the control.
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// A box that was never shown answers from what its line edit would hold; shown,
// it answers the same and its line edit holds the text.
TEST_F(ControlsTest, ComboBoxAnswersTheSameBeforeAndAfterItIsFirstShown) {
    struct Case {
        const char* name;
        TComboBoxStyle style;
        std::function<void(TComboBox*)> change;
        QString text;
        int index;
    };
    // Each row starts with the entries Gramm and Liter, applies one change and names the text and
    // index expected from it. Entries are matched with regard to case, so "liter" stays as typed
    // text with the index -1.
    const Case table[] = {
        {"entry", csDropDown, [](TComboBox* c) { c->SetText("Liter"); }, "Liter", 1},
        {"no entry", csDropDown, [](TComboBox* c) { c->SetText("Prise"); }, "Prise", -1},
        {"other case", csDropDown, [](TComboBox* c) { c->SetText("liter"); }, "liter", -1},
        {"index", csDropDown, [](TComboBox* c) { c->SetItemIndex(1); }, "Liter", 1},
        {"index none", csDropDown,
         [](TComboBox* c) {
             c->SetText("Prise");
             // The index was -1 already, since "Prise" is no entry, but setting it again still has
             // to empty the text.
             c->SetItemIndex(-1);
         },
         "", -1},
        {"chosen deleted", csDropDown,
         [](TComboBox* c) {
             c->SetItemIndex(1);
             // Deleting the chosen entry takes away the choice but leaves its text standing in the
             // box.
             c->Items().Delete(1);
         },
         "Liter", -1},
        {"entry before deleted", csDropDown,
         [](TComboBox* c) {
             c->SetItemIndex(1);
             // Liter moves from 1 to 0 when the entry in front of it goes; it stays chosen and the
             // text does not change.
             c->Items().Delete(0);
         },
         "Liter", 0},
        {"chosen renamed", csDropDown,
         [](TComboBox* c) {
             c->SetItemIndex(0);
             // Renaming the chosen entry changes the box's text with it, and the entry remains
             // chosen.
             c->Items().Put(0, "Kilo");
         },
         "Kilo", 0},
        {"text becomes entry", csDropDown,
         [](TComboBox* c) {
             c->SetText("Prise");
             // The text is matched when it is set, not when entries change: an equal entry added
             // later is not chosen, so the index stays -1.
             c->Items().Add("Prise");
         },
         "Prise", -1},
        {"entry inserted before", csDropDown,
         [](TComboBox* c) {
             c->SetText("Liter");
             // The mirror image of deleting in front: an entry inserted at 0 moves the chosen one
             // from 1 to 2.
             c->Items().Insert(0, "Brise");
         },
         "Liter", 2},
        {"entries assigned", csDropDown,
         [](TComboBox* c) {
             c->SetText("Liter");
             // Replacing all the entries empties the text as well, unlike the deletion of the
             // single chosen entry.
             c->Items().Assign({"Tasse", "Prise"});
         },
         "", -1},
        {"all deleted", csDropDown,
         [](TComboBox* c) {
             c->SetText("Prise");
             // Clearing the list also empties a text that never was one of its entries.
             c->Items().Clear();
         },
         "", -1},
        {"list entry", csDropDownList, [](TComboBox* c) { c->SetText("Liter"); }, "Liter", 1},
        {"list no entry", csDropDownList, [](TComboBox* c) { c->SetText("Prise"); }, "", -1},
        {"back to drop-down", csDropDownList,
         [](TComboBox* c) {
             c->SetItemIndex(0);
             // Becoming editable again must keep the chosen entry and show its text in the new
             // line edit.
             c->SetStyle(csDropDown);
         },
         "Gramm", 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // A form for each case, so that the box has certainly not been shown when the first
        // answers are taken.
        TForm hidden;
        auto* combo = new TComboBox(hidden.clientWidget());
        combo->Items().Assign({"Gramm", "Liter"});
        combo->SetStyle(c.style);
        c.change(combo);
        // First round of answers, from a box that was never shown. The same two checks follow
        // after Show(), and neither answer may have changed.
        EXPECT_EQ(combo->Text(), c.text);
        EXPECT_EQ(combo->ItemIndex(), c.index);
        const QStringList entries = combo->Items().list();

        hidden.Show();
        QCoreApplication::processEvents();
        EXPECT_EQ(combo->Text(), c.text);
        EXPECT_EQ(combo->ItemIndex(), c.index);
        EXPECT_EQ(entriesOf(combo->combo()), entries);
        QLineEdit* edit = combo->combo()->lineEdit();
        // A drop-down list has no line edit, so its text is checked through the control alone.
        if (combo->combo()->isEditable()) {
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), c.text);
        }
    }
}

TEST_F(ControlsTest, TypingInAComboBoxFirstShownRunsOnChangeOncePerKey) {
    auto* combo = new TComboBox(client());
    combo->Items().Assign({"Gramm", "Liter"});
    combo->SetText("Prise");
    int changes = 0, clicks = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    QCoreApplication::processEvents();
    // Showing the box puts "Prise" into its line edit, which is no change by the user and must not
    // be reported.
    EXPECT_EQ(changes, 0);
    QLineEdit* edit = combo->combo()->lineEdit();
    ASSERT_NE(edit, nullptr);
    // With the cursor at the end the typed letter makes "Prisen". One key has to give exactly one
    // OnChange, however the line edit is connected when it is first shown.
    edit->setCursorPosition(edit->text().size());
    type(edit, "n");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(combo->Text(), "Prisen");
}

// The line edit a box gets when it is first shown is the one the box made with
// it: it stands behind the box in the tab order, and takes the font and colours
// given to the box, also under the program's style.
TEST_F(ControlsTest, ComboBoxFirstShownKeepsItsTabOrderFontAndColours) {
    const QString styleBefore = TStyleManager::ActiveStyleName();
    // Switched on before the controls are made, because a program style could otherwise override
    // the font and colours checked below.
    ASSERT_TRUE(TStyleManager::TrySetStyle("Aqua Light Slate"));
    auto* before = new TEdit(client());
    auto* combo = new TComboBox(client());
    combo->SetTop(30);
    auto* after = new TEdit(client());
    after->SetTop(60);
    TFont font = combo->Font();
    font.Name = "Arial";
    font.setSize(14);
    font.Color = clRed;
    // Font and colour are given to the box before it is shown, so they have to reach the line edit
    // it shows later.
    combo->SetFont(font);
    combo->SetColor(clMoneyGreen);
    form->Show();
    form->activateWindow();
    QCoreApplication::processEvents();

    QLineEdit* edit = combo->combo()->lineEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->font().family(), "Arial");
    EXPECT_EQ(edit->font().pointSize(), 14);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(edit->palette().color(QPalette::Base), toQColor(clMoneyGreen));

    // Round the form from the first edit: backwards, then forwards.
    const struct {
        bool forward;
        TControl* reached;
    } presses[] = {{false, after}, {false, combo}, {false, before}, {true, combo}, {true, after}};
    before->SetFocus();
    for (const auto& press : presses) {
        if (press.forward)
            sendKey(form->focusWidget(), Qt::Key_Tab, "\t");
        else
            sendKey(form->focusWidget(), Qt::Key_Backtab, {}, Qt::ShiftModifier);
        // The focus sits in a widget inside the control, so the check asks whether the control
        // contains it.
        EXPECT_TRUE(press.reached->widget()->isAncestorOf(form->focusWidget()))
            << press.forward << " " << qPrintable(form->focusWidget()->objectName());
    }
    TStyleManager::TrySetStyle(styleBefore);
}

// ---------------------------------------------------------------------------
// Images

class ImageTest : public ControlsTest {
protected:
    // Saves an 8 by 6 picture in the folder of the test and returns its path. The format is given
    // apart from the name, so the two can disagree. The check is an EXPECT because ASSERT_TRUE
    // cannot be used in a function that returns a value.
    QString write(const char* name, const char* format) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 200));
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // A new folder for each test, removed together with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(ImageTest, LoadsPngJpegBmpAndGif) {
    const struct {
        const char* name;
        const char* format;
    } table[] = {{"bild.png", "PNG"},
                 {"bild.jpg", "JPEG"},
                 {"bild.bmp", "BMP"},
                 {"bild.jpeg.bmp", "JPEG"}}; // the content decides, not the name
    for (const auto& row : table) {
        const QString path = write(row.name, row.format);
        // A new image for each row, so that a load that did nothing would leave it empty instead
        // of holding the picture from the row before.
        auto* image = new TImage(client());
        image->LoadFromFile(path);
        EXPECT_EQ(image->Picture().size(), QSize(8, 6)) << row.name;
        EXPECT_FALSE(image->Empty());
    }

    // Qt reads GIF but does not write it: a 1 x 1 picture.
    static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                              "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01"
                              "\x00\x00\x02\x02D\x01\x00;";
    QFile file(dir.filePath(QStringLiteral("bild.gif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The data contains zero bytes, so its length has to come from sizeof and not from a string
    // function; the 1 taken off is the terminator of the literal.
    file.write(gif, sizeof gif - 1);
    // Closing writes out what is still buffered, so that the image finds the complete file.
    file.close();
    auto* image = new TImage(client());
    image->LoadFromFile(file.fileName());
    EXPECT_EQ(image->Picture().size(), QSize(1, 1));
}

TEST_F(ImageTest, RefusesABrokenOrMissingFileAndKeepsThePicture) {
    auto* image = new TImage(client());
    // A good picture first, so that there is something to keep when the later loads fail.
    image->LoadFromFile(write("gut.png", "PNG"));
    QFile broken(dir.filePath(QStringLiteral("kaputt.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\xFF\xD8 kein Bild");
    broken.close();

    // Two ways to fail: a file that is there but holds no picture, and one that does not exist.
    // Both must throw, name the path in the message and leave the 8 by 6 picture in place.
    for (const QString& path : {broken.fileName(), dir.filePath(QStringLiteral("fehlt.png"))}) {
        try {
            image->LoadFromFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message.contains(path)) << error.Message;
        }
        EXPECT_EQ(image->Picture().size(), QSize(8, 6));
    }
}

TEST_F(ImageTest, StretchProportionalCenterDrawsTheScaledPictureInTheMiddle) {
    auto* image = new TImage(client());
    image->SetBounds(0, 0, 100, 50);
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    image->SetPicture(red);
    image->SetStretch(true);
    image->Proportional = true;
    image->Center = true;
    // The 10 by 10 picture fits into 100 by 50 at five times its size, so 50 by 50, and centred it
    // covers the columns 25 to 74. The pixel at (27, 48) lies just inside its lower left corner;
    // the columns 10 and 90 lie in the margins beside it.
    const QImage shown = image->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(50, 25)), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(27, 48)), QColor(Qt::red));
    EXPECT_NE(QColor(shown.pixel(10, 25)), QColor(Qt::red));
    EXPECT_NE(QColor(shown.pixel(90, 25)), QColor(Qt::red));

    image->SetStretch(false);
    image->Center = false;
    // Unstretched, the picture covers the pixels 0 to 9 from the top left corner: (9, 9) is its
    // last one and column 11 is already outside.
    const QImage natural = image->grab().toImage();
    EXPECT_EQ(QColor(natural.pixel(9, 9)), QColor(Qt::red));
    EXPECT_NE(QColor(natural.pixel(11, 5)), QColor(Qt::red));

    // The control takes the size of its picture and keeps its position.
    image->SetAutoSize(true);
    EXPECT_EQ(boundsOf(image), QRect(0, 0, 10, 10));
}

// ---------------------------------------------------------------------------
// Status bar and menus

TEST_F(ControlsTest, StatusBarCreatesMissingPanels) {
    auto* bar = new TStatusBar(client());
    EXPECT_EQ(bar->Align(), alBottom);
    // Setting the text of panel 2 on a new bar has to create the panels 0 and 1 as well, with
    // empty texts.
    bar->SetPanelText(2, QStringLiteral("12 Kulmete"));
    ASSERT_EQ(bar->Panels().size(), 3u);
    EXPECT_EQ(bar->PanelText(2), QStringLiteral("12 Kulmete"));
    EXPECT_EQ(bar->PanelText(0), QString());
    // Reading past the last panel gives an empty text and no error.
    EXPECT_EQ(bar->PanelText(7), QString());
}

TEST_F(ControlsTest, MenuCheckMarkIsSetOnlyByCode) {
    TMainMenu menu;
    TMenuItem* view = menu.Items.Add(QStringLiteral("&Ansicht"), QStringLiteral("Ansicht1"));
    TMenuItem* data = view->Add(QStringLiteral("Datenbildschirm"), QStringLiteral("Daten1"));
    view->Add(QStringLiteral("-"));
    TMenuItem* info = menu.Items.Add(QStringLiteral("Info"), QStringLiteral("Info1"));
    int dataClicks = 0, infoClicks = 0;
    data->OnClick = [&](TObject*) { ++dataClicks; };
    info->OnClick = [&](TObject*) { ++infoClicks; };
    // The items are built first and then attached, which gives them their Qt actions. The item
    // "Später" further down takes the other way and joins a menu that is already attached.
    menu.attach(form.get());
    data->SetChecked(true);

    ASSERT_NE(form->menuBar(), nullptr);
    ASSERT_NE(view->menu(), nullptr);
    // Info has no items below it, so it is not a menu but an action that sits on the bar and can
    // be clicked there.
    EXPECT_TRUE(form->menuBar()->actions().contains(info->action())); // directly on the bar
    EXPECT_TRUE(view->Items(1)->action()->isSeparator());
    EXPECT_TRUE(data->action()->isChecked());

    // Qt flips the mark of a checkable action by itself when it is triggered. The item must undo
    // that, so the mark stays as code has set it, here checked and further down unchecked.
    data->action()->trigger(); // the user
    EXPECT_EQ(dataClicks, 1);
    EXPECT_TRUE(data->Checked());
    EXPECT_TRUE(data->action()->isChecked());

    data->SetChecked(false);
    data->action()->trigger();
    EXPECT_EQ(dataClicks, 2);
    EXPECT_FALSE(data->action()->isChecked());

    info->action()->trigger();
    // Calling Click() from code runs the same handler as triggering the action, so the two
    // together give 2.
    info->Click();
    EXPECT_EQ(infoClicks, 2);

    // Items are found by name without regard to case, at any depth: Daten1 lies under Ansicht1. An
    // unknown name gives null.
    EXPECT_EQ(menu.Items.find(QStringLiteral("daten1")), data);
    EXPECT_EQ(menu.Items.find(QStringLiteral("nichtda")), nullptr);
    TMenuItem* later = view->Add(QStringLiteral("Später"), QStringLiteral("Spaeter1"));
    // An item added after attaching must get its action, and its place in the open menu, at once.
    ASSERT_NE(later->action(), nullptr);
    EXPECT_TRUE(view->menu()->actions().contains(later->action()));

    form.reset(); // the menu outlives the form's menu bar
    // With the form gone the item has no action any more. It must have let go of the old one,
    // since setting the mark would otherwise reach a destroyed object.
    data->SetChecked(true);
    EXPECT_EQ(data->action(), nullptr);
}

} // namespace
