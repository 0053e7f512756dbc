#include "platform/widgets/Forms.h"

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------
// Keys

namespace {

// The keys beside the function keys, letters and digits that have a virtual code.
struct KeyCode {
    int qtKey;
    Word virtualKey;
};
constexpr KeyCode otherKeyCodes[] = {
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},      {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Left, VK_LEFT},    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},       {Qt::Key_PageDown, 0x22},   {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},         {Qt::Key_Insert, 0x2D},     {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},      {Qt::Key_Alt, 0x12},
};

} // namespace

Word virtualKeyOf(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<Word>(VK_F1 + (qtKey - Qt::Key_F1));
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<Word>(qtKey); // the upper-case ASCII code
    for (const KeyCode& key : otherKeyCodes)
        if (key.qtKey == qtKey)
            return key.virtualKey;
    return 0;
}

bool noModifierHeld(const QKeyEvent& key) {
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isPlainReturn(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && noModifierHeld(key);
}

TShiftState shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= ssShift;
    if (modifiers & Qt::AltModifier)
        state |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        state |= ssCtrl;
    if (buttons & Qt::LeftButton)
        state |= ssLeft;
    if (buttons & Qt::RightButton)
        state |= ssRight;
    if (buttons & Qt::MiddleButton)
        state |= ssMiddle;
    return state;
}

namespace {

// The key events on their way to a control that the form's preview has
// seen, innermost last. They live only while they are being sent.
std::vector<const QEvent*>& controlKeys() {
    static std::vector<const QEvent*> keys;
    return keys;
}

bool isControlKey(const QEvent* event) {
    const std::vector<const QEvent*>& keys = controlKeys();
    return std::find(keys.begin(), keys.end(), event) != keys.end();
}

// The characters that reach KeyPress: what the key types, and the control
// characters Return, Escape, Backspace and Tab; Delete types nothing.
bool typesCharacter(const QKeyEvent* event) {
    const QString text = event->text();
    return !text.isEmpty() && text.at(0) != QChar(0x7F);
}

// Return (or Enter) on a push button that has the focus is the button's,
// as the desktop's dialog keys are: the button presses itself, and no key
// handler of the form sees the key.
bool returnOnButton(QWidget* target, const QKeyEvent* key) {
    return isPlainReturn(*key) && qobject_cast<QPushButton*>(target);
}

} // namespace

namespace detail {

void sendControlKey(QWidget* target, QEvent* event) {
    controlKeys().push_back(event);
    struct Pop {
        ~Pop() { controlKeys().pop_back(); }
    } pop;
    QCoreApplication::sendEvent(target, event);
}

std::unique_ptr<QKeyEvent> keyWithCharacter(const QKeyEvent& original, QChar character) {
    int key = 0; // a printable character is inserted by its text
    switch (character.unicode()) {
    case '\r':
        key = Qt::Key_Return;
        break;
    case '\n':
        key = Qt::Key_Enter;
        break;
    case '\b':
        key = Qt::Key_Backspace;
        break;
    case '\t':
        key = Qt::Key_Tab;
        break;
    case 0x1B:
        key = Qt::Key_Escape;
        break;
    default:
        break;
    }
    return std::make_unique<QKeyEvent>(original.type(), key, original.modifiers(),
                                       QString(character), original.isAutoRepeat(),
                                       static_cast<quint16>(original.count()));
}

} // namespace detail

// Sees every key on its way to a control of a form first: runs the form's
// key handlers when its KeyPreview is on (except for Return on a push
// button), then sends the key on to the control marked, so that the form
// does not take it again when the control leaves it unhandled.
class KeyPreviewFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        if (isControlKey(event) || !watched->isWidgetType())
            return false;
        auto* target = static_cast<QWidget*>(watched);
        auto* form = dynamic_cast<TForm*>(target->window());
        if (!form || target == form || target == form->client)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool buttonsKey = event->type() == QEvent::KeyPress && returnOnButton(target, key);
        std::unique_ptr<QEvent> onward;
        if (form->KeyPreview && !buttonsKey) {
            if (event->type() == QEvent::KeyRelease) {
                form->keyUp(key);
            } else {
                QChar character = typesCharacter(key) ? key->text().at(0) : QChar();
                const QChar original = character;
                if (!form->keyDown(key, character)) {
                    event->accept();
                    return true; // the form dropped the key
                }
                if (character != original)
                    onward = detail::keyWithCharacter(*key, character);
            }
        }
        if (!onward)
            onward.reset(event->clone());
        QPointer<QWidget> alive(target);
        if (alive)
            detail::sendControlKey(target, onward.get());
        event->accept();
        return true;
    }
};

namespace {

// The area below the menu bar that holds the form's controls.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {}
    std::function<void(QPaintEvent*)> onPaint;
    std::function<void()> onResize;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (onPaint)
            onPaint(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

void installKeyPreview() {
    static QPointer<KeyPreviewFilter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new KeyPreviewFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

std::optional<QMargins> testFrameMargins;

bool fixedSize(TBorderStyle style) {
    return style == bsDialog || style == bsSingle || style == bsToolWindow;
}

} // namespace

// ---------------------------------------------------------------------------
// TForm

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    visible = false; // a form is shown by Show or ShowModal
    auto* area = new ClientArea(this);
    area->onPaint = [this](QPaintEvent* event) { paintClient(event); };
    area->onResize = [this] { AlignControls(); };
    client = area;
    QWidget::setFont(TControl::font.toQFont());
    canvas.Brush.Color = color;
    formWidth = 320;
    formHeight = 240;
    applyGeometry();
    Application()->registerForm(this);
    installKeyPreview();
}

TForm::~TForm() {
    Application()->formDestroyed(this);
}

QString TForm::Caption() const {
    return windowTitle();
}

void TForm::SetCaption(const QString& value) {
    caption = value;
    setWindowTitle(value);
}

void TForm::SetColor(TColor value) {
    // The form paints its colour itself: the controls on it keep theirs.
    // Painting sets the colour too: neither that nor an unchanged colour
    // schedules another paint, or an idle window would paint without end.
    const bool changed = !colorSet || value != color;
    color = value;
    colorSet = true;
    canvas.Brush.Color = value;
    if (changed && !painting) {
        update();
        client->update();
    }
}

void TForm::SetLeft(int value) {
    formLeft = value;
    move(formLeft, formTop);
}

void TForm::SetTop(int value) {
    formTop = value;
    move(formLeft, formTop);
}

void TForm::SetWidth(int value) {
    formWidth = std::max(0, value);
    clientWidthGiven = false;
    applyGeometry();
}

void TForm::SetHeight(int value) {
    formHeight = std::max(0, value);
    clientHeightGiven = false;
    applyGeometry();
}

void TForm::SetClientSize(int width, int height) {
    const int menuHeight = bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
    const QMargins frame = frameMargins();
    formWidth = std::max(0, width) + frame.left() + frame.right();
    formHeight = std::max(0, height) + menuHeight + frame.top() + frame.bottom();
    clientWidthGiven = clientHeightGiven = true;
    applyGeometry();
}

QMargins TForm::frameMargins() const {
    if (appliedBorderStyle == bsNone)
        return {};
    if (testFrameMargins)
        return *testFrameMargins;
    // The window system frames a window once it is shown; until then the
    // frame of the last framed window is the best guess, so that a window
    // placed before it is shown is placed with its frame.
    static QMargins lastFrame;
    if (!isVisible())
        return lastFrame;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins measured(inner.left() - frame.left(), inner.top() - frame.top(),
                            frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (measured.isNull())
        return appliedMargins; // shown, but not framed yet
    lastFrame = measured;
    return measured;
}

void TForm::applyGeometry() {
    // Width and Height include the frame: the window system adds it around
    // the size Qt is given.
    appliedMargins = frameMargins();
    const int width = std::max(0, formWidth - appliedMargins.left() - appliedMargins.right());
    const int height = std::max(0, formHeight - appliedMargins.top() - appliedMargins.bottom());
    if (fixedSize(appliedBorderStyle)) {
        setFixedSize(width, height);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (windowState == wsNormal || !isVisible())
            resize(width, height);
    }
    layoutClient();
    holdNeededSize();
}

void TForm::holdNeededSize() {
    if (fixedSize(appliedBorderStyle) || appliedBorderStyle == bsNone)
        return;
    const int menuHeight = bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
    const QSize needed = NeededClientSize() + QSize(0, menuHeight);
    const QSize given(std::max(0, formWidth - appliedMargins.left() - appliedMargins.right()),
                      std::max(0, formHeight - appliedMargins.top() - appliedMargins.bottom()));
    setMinimumSize(needed.boundedTo(given));
}

void TForm::fitToFrame() {
    // A window that is being shown is not framed yet: resizing it now would
    // make Qt place its client area, not its frame, at Left and Top (a window
    // at the top of the screen would have its title bar above the screen).
    // The move that framing brings fits it.
    if (!isVisible())
        return;
    const QMargins frame = frameMargins();
    if (frame == appliedMargins)
        return;
    // A size given for the client area keeps the client area.
    if (clientWidthGiven)
        formWidth += frame.left() + frame.right() - appliedMargins.left() - appliedMargins.right();
    if (clientHeightGiven)
        formHeight += frame.top() + frame.bottom() - appliedMargins.top() - appliedMargins.bottom();
    applyGeometry();
}

void TForm::layoutClient() {
    int top = 0;
    if (bar) {
        top = bar->isHidden() ? 0 : bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), top);
    }
    client->setGeometry(0, top, width(), std::max(0, height() - top));
    // A hidden client gets its resize event only when shown.
    AlignControls();
}

void TForm::SetWindowState(TWindowState state) {
    windowState = state;
    if (!isVisible())
        return; // Show applies it
    showInState(&QWidget::showNormal);
}

void TForm::showInState(void (QWidget::*showAsNormal)()) {
    switch (windowState) {
    case wsMaximized:
        showMaximized();
        break;
    case wsMinimized:
        showMinimized();
        break;
    case wsNormal:
        (this->*showAsNormal)();
        break;
    }
}

void TForm::applyWindowFlags(Qt::WindowFlags flags) {
    if (flags == windowFlags())
        return;
    const bool shown = isVisible();
    setWindowFlags(flags); // hides the window
    if (shown)
        show();
}

int TForm::FocusedTabIndex() const {
    // A container (a page control) holds the controls placed on it: the
    // innermost one counts.
    int current = -1;
    if (const QWidget* focus = focusWidget()) {
        for (int i = 0; i < static_cast<int>(TabOrder.size()); ++i) {
            const QWidget* w = TabOrder[i]->widget();
            if ((w == focus || w->isAncestorOf(focus)) &&
                (current < 0 || TabOrder[current]->widget()->isAncestorOf(w)))
                current = i;
        }
    }
    return current;
}

namespace {

// The widget that takes the focus for a control: the end of its chain of
// focus proxies (the push button inside a button, the line inside an edit).
const QWidget* focusTarget(const TControl* control) {
    const QWidget* w = control->widget();
    while (const QWidget* proxy = w->focusProxy())
        w = proxy;
    return w;
}

} // namespace

void TForm::SelectNext(bool forward) {
    if (TabOrder.empty()) {
        focusNextPrevChild(forward);
        return;
    }
    focusInTabOrder(forward, Qt::OtherFocusReason);
}

bool TForm::canTakeFocus(const TControl* control) const {
    // A radio button of a group is a tab stop only while it is the checked one.
    const QWidget* w = control->widget();
    return w->isVisibleTo(this) && w->isEnabled() &&
           (focusTarget(control)->focusPolicy() & Qt::TabFocus);
}

bool TForm::focusInTabOrder(bool forward, Qt::FocusReason reason) {
    const int count = static_cast<int>(TabOrder.size());
    int current = FocusedTabIndex();
    if (current < 0)
        current = forward ? count - 1 : 0;
    for (int step = 1; step <= count; ++step) {
        const int index = ((current + (forward ? step : -step)) % count + count) % count;
        if (canTakeFocus(TabOrder[index])) {
            TabOrder[index]->widget()->setFocus(reason);
            return true;
        }
    }
    return false;
}

bool TForm::focusNextPrevChild(bool next) {
    // Tab, Shift+Tab and the move away from a focused control being hidden
    // come here; Qt's own chain follows the order of creation.
    if (TabOrder.empty())
        return QWidget::focusNextPrevChild(next);
    return focusInTabOrder(next, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TForm::dropHiddenFocus() {
    // Qt would start at the control after it, not at the first.
    QWidget* focus = focusWidget();
    if (focus && !focus->isVisibleTo(this))
        focus->clearFocus();
}

void TForm::focusFirstInTabOrder() {
    if (TabOrder.empty() || childHasFocus())
        return;
    for (TControl* control : TabOrder) {
        if (canTakeFocus(control)) {
            control->widget()->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Forms opened by a modal form

namespace {

// The forms whose ShowModal runs, the innermost last.
std::vector<QPointer<TForm>>& runningModals() {
    static std::vector<QPointer<TForm>> forms;
    return forms;
}

// A modal form that has closed no longer holds the others back, also while
// the handler that closed it goes on.
TForm* innermostModal() {
    auto& forms = runningModals();
    forms.erase(std::remove(forms.begin(), forms.end(), nullptr), forms.end());
    for (auto form = forms.rbegin(); form != forms.rend(); ++form)
        if ((*form)->isVisible())
            return form->data();
    return nullptr;
}

QWindow* windowOf(TForm* form) {
    return form ? form->windowHandle() : nullptr;
}

// The form another form stands above: the running modal form, else, with the
// main form on the taskbar, the shown main form (the other windows belong to
// it and stay in front of it, as on the desktop the program was made for).
TForm* ownerOf(const TForm* form) {
    if (TForm* modalOwner = innermostModal(); modalOwner && modalOwner != form)
        return modalOwner;
    TForm* main = Application()->MainForm();
    if (Application()->MainFormOnTaskBar && main && main != form && main->isVisible())
        return main;
    return nullptr;
}

} // namespace

void TForm::joinRunningModal() {
    if (modal)
        return;
    TForm* owner = ownerOf(this);
    if (!owner && !(windowHandle() && windowHandle()->transientParent()))
        return;
    // The window system keeps only a dialog-type window in front of the
    // window it belongs to; the frame stays as the border style asks.
    if (owner && windowType() == Qt::Window && !isVisible())
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    create(); // the native window that carries the link
    windowHandle()->setTransientParent(windowOf(owner));
}

void TForm::releaseJoinedForms() {
    auto& forms = runningModals();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    QWindow* own = windowHandle();
    if (!own)
        return;
    QWindow* next = windowOf(ownerOf(this));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QWindow* window = widget->windowHandle();
        if (window && window != own && window->transientParent() == own)
            window->setTransientParent(next);
    }
}

void TForm::PlaceCentred(int extraTop) {
    SetLeft((Screen().Width - Width()) / 2);
    SetTop((Screen().Height - Height()) / 2 + extraTop);
}

void TForm::SetSystemMenuOnly() {
    SetBorderStyle(bsSingle);
    setWindowFlags((windowFlags() & ~Qt::WindowMinMaxButtonsHint) | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void TForm::SetBorderStyle(TBorderStyle style) {
    BorderStyle = style;
    appliedBorderStyle = style;
    Qt::WindowFlags flags = windowFlags();
    flags &= ~(Qt::FramelessWindowHint | Qt::WindowType_Mask);
    flags |= style == bsToolWindow ? Qt::Tool : (style == bsDialog ? Qt::Dialog : Qt::Window);
    if (style == bsNone)
        flags |= Qt::FramelessWindowHint;
    applyWindowFlags(flags);
    applyGeometry();
}

void TForm::SetFormStyle(TFormStyle style) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, style == fsStayOnTop);
    applyWindowFlags(flags);
}

void TForm::Show() {
    if (BorderStyle != appliedBorderStyle)
        SetBorderStyle(BorderStyle);
    joinRunningModal();
    if (!isVisible())
        dropHiddenFocus(); // hidden while the form was away
    if (Position_ScreenCenter && !isVisible()) {
        const TScreen& screen = Screen();
        formLeft = std::max(0, (screen.WorkAreaWidth - formWidth) / 2);
        formTop = std::max(0, (screen.WorkAreaHeight - formHeight) / 2);
        move(formLeft, formTop);
    }
    const bool wasShown = isVisible();
    visible = true;
    showInState(&QWidget::show);
    focusFirstInTabOrder();
    if (wasShown) {
        // A form shown again comes to the front; a new one is there already.
        raise();
        activateWindow();
    }
}

void TForm::Hide() {
    visible = false;
    hide();
}

bool TForm::Showing() const {
    return isVisible();
}

void TForm::SetModalResult(int result) {
    ModalResult = result;
    if (loop)
        loop->wakeUp();
}

bool TForm::askClose(TCloseAction& action) {
    bool canClose = true;
    runHandler([&] { FormCloseQuery(this, canClose); });
    if (!canClose)
        return false;
    action = caHide;
    runHandler([&] { FormClose(this, action); });
    return action != caNone;
}

int TForm::ShowModal() {
    ModalResult = mrNone;
    if (dialog_test::enabled()) {
        // A test never waits for a window; it sets what it needs and goes on.
        Show();
        return mrNone;
    }
    if (isVisible())
        hide(); // the modality applies when the window is shown
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    modal = true;
    runningModals().push_back(this);
    EventLoopScope nested;
    QEventLoop local;
    loop = &local;
    QPointer<TForm> self(this);
    Show();
    int result = mrCancel;
    while (self) {
        // Each round handles what has come in, then looks at the result.
        while (self && ModalResult == mrNone && isVisible())
            local.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!self)
            break;
        if (!isVisible()) {
            if (ModalResult == mrNone)
                ModalResult = mrCancel;
            result = ModalResult;
            break;
        }
        // A result closes the form as Close does; the close handlers may refuse.
        TCloseAction action = caHide;
        if (!askClose(action)) {
            ModalResult = mrNone;
            continue;
        }
        result = ModalResult;
        hide();
        if (action == caFree)
            deleteLater();
        break;
    }
    if (self) {
        modal = false;
        loop = nullptr;
        visible = false;
        setWindowModality(Qt::NonModal);
        releaseJoinedForms();
    }
    return result;
}

void TForm::Close() {
    if (modal) {
        // The form closes now, before the handler that closes it goes on
        // (to open the next window); ShowModal returns once it is done.
        TCloseAction action = caHide;
        if (!askClose(action))
            return;
        hide();
        SetModalResult(mrCancel);
        if (action == caFree)
            deleteLater();
        return;
    }
    QWidget::close();
}

void TForm::closeEvent(QCloseEvent* event) {
    if (modal) {
        event->ignore();
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = caHide;
    if (!askClose(action)) {
        event->ignore();
        return;
    }
    const bool mainForm = Application()->MainForm() == this;
    if (action == caMinimize && !mainForm) {
        event->ignore();
        showMinimized();
        return;
    }
    event->accept();
    visible = false;
    if (action == caFree)
        deleteLater();
    // Closing the main form ends the program.
    if (mainForm)
        QCoreApplication::quit();
}

void TForm::Repaint() {
    repaint();
    client->repaint();
}

void TForm::SetMenu(TMainMenu* menu) {
    if (!menu) {
        delete bar;
        bar = nullptr;
        layoutClient();
        return;
    }
    if (!bar) {
        bar = new QMenuBar(this);
        // F10 reaches the menu as it does on the desktops the users come
        // from; Qt gives the menu bar only Alt.
        auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), bar);
        QObject::connect(openMenu, &QShortcut::activated, bar, [this] { enterMenuBar(); });
    }
    bar->clear();
    menu->Items.build(bar);
    bar->show();
    layoutClient();
}

void TForm::enterMenuBar() {
    // The menu bar enters its keyboard mode on an Alt pressed and released
    // alone: its first title marked, the arrows walk the titles, Return or
    // Down opens one.
    QKeyEvent altPressed(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altPressed);
    QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altReleased);
}

void TForm::created() {
    // A failed creation handler is shown; the window exists all the same.
    runOwnHandler([this] { FormCreate(this); });
}

bool TForm::buildingLater = false;

TForm::BuildLater::BuildLater() : before(buildingLater) {
    buildingLater = true;
}

TForm::BuildLater::~BuildLater() {
    buildingLater = before;
}

void TForm::buildControls(std::function<void()> build) {
    if (pendingBuild) { // a derived window's controls follow its base's
        pendingBuild = [first = std::move(pendingBuild), then = std::move(build)] {
            first();
            then();
        };
        return;
    }
    if (buildingLater) {
        pendingBuild = std::move(build);
        return;
    }
    build();
}

void TForm::ensureBuilt() {
    if (!pendingBuild)
        return;
    // Taken first: the build may show the window, which asks again.
    const std::function<void()> build = std::move(pendingBuild);
    pendingBuild = nullptr;
    build();
}

void TForm::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

void TForm::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(color));
}

void TForm::paintClient(QPaintEvent* event) {
    (void)event;
    QPainter painter(client);
    painter.fillRect(client->rect(), toQColor(color));
    // The canvas keeps its font and brush from paint to paint.
    const TFont font = canvas.Font;
    const TBrush brush = canvas.Brush;
    canvas = TCanvas(&painter);
    canvas.Font = font;
    canvas.Brush = brush;
    painting = true;
    runHandler([this] { FormPaint(this); });
    painting = false;
    const TFont usedFont = canvas.Font;
    const TBrush usedBrush = canvas.Brush;
    canvas = TCanvas(nullptr);
    canvas.Font = usedFont;
    canvas.Brush = usedBrush;
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutClient();
    runHandler([this] { FormResize(this); });
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // the window system shows it again (after minimising)
    visible = true;
    runHandler([this] { FormShow(this); });
    holdNeededSize(); // the controls stand where the window's code put them now
}

bool TForm::childHasFocus() const {
    const QWidget* focus = focusWidget();
    return focus && focus != this && focus != client && isAncestorOf(focus);
}

bool TForm::keyDown(const QKeyEvent* event, QChar& character) {
    bool keep = true;
    Word key = virtualKeyOf(event->key());
    if (key != 0) {
        runHandler([&] { FormKeyDown(this, key, shiftStateOf(event->modifiers())); });
        // Key = 0 drops a key that types nothing; a character still comes.
        if (key == 0 && !typesCharacter(event))
            keep = false;
    }
    if (!character.isNull()) {
        runHandler([&] { FormKeyPress(this, character); });
        if (character.isNull())
            keep = false;
    }
    return keep;
}

void TForm::keyUp(const QKeyEvent* event) {
    Word key = virtualKeyOf(event->key());
    if (key != 0)
        runHandler([&] { FormKeyUp(this, key, shiftStateOf(event->modifiers())); });
}

namespace {

// Clicks the first shown and enabled button of the form the test picks.
bool clickFirstButton(TForm* form, bool (*picks)(const TButton*)) {
    for (TButton* button : form->findChildren<TButton*>()) {
        if (picks(button) && button->isVisibleTo(form) && button->isEnabled()) {
            button->button()->click();
            return true;
        }
    }
    return false;
}

bool isReturn(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool TForm::pressCancelButton() {
    return clickFirstButton(this, [](const TButton* button) { return button->Cancel; });
}

bool TForm::pressDefaultButton() {
    return clickFirstButton(this, [](const TButton* button) { return button->Default; });
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Escape that no control took is the Cancel button's, as in a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        pressCancelButton()) {
        event->accept();
        return;
    }
    // Return that the focused control left (a field's, not a button's) is the
    // Default button's.
    if (isReturn(event) && pressDefaultButton()) {
        event->accept();
        return;
    }
    // A key a control left unhandled comes up here: the preview has seen it,
    // or the form must not.
    if (isControlKey(event) || (!KeyPreview && childHasFocus())) {
        event->ignore();
        return;
    }
    QChar character = typesCharacter(event) ? event->text().at(0) : QChar();
    keyDown(event, character);
    event->accept();
}

void TForm::keyReleaseEvent(QKeyEvent* event) {
    if (isControlKey(event) || (!KeyPreview && childHasFocus())) {
        event->ignore();
        return;
    }
    keyUp(event);
    event->accept();
}

bool TForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Hide:
        if (!event->spontaneous())
            visible = false;
        break;
    case QEvent::Show:
    case QEvent::Move:
        // The window system tells the frame's size only once it framed the
        // window.
        fitToFrame();
        break;
    case QEvent::WindowStateChange:
        if (isVisible()) {
            const Qt::WindowStates state = QWidget::windowState();
            windowState = state & Qt::WindowMinimized   ? wsMinimized
                          : state & Qt::WindowMaximized ? wsMaximized
                                                        : wsNormal;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

namespace frame_test {

void set(const QMargins& margins) {
    testFrameMargins = margins;
}

void reset() {
    testFrameMargins.reset();
}

} // namespace frame_test

} // namespace platform
