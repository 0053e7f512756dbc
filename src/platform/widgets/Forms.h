#pragma once
// A window in the shape the windows' code expects: a form with named
// controls on it, its On... events as virtual functions, Show and
// ShowModal. A form keeps the geometry it was given: Left/Top/Width/Height
// read back what the code set, whatever the window system made of it.

#include "platform/widgets/ControlBase.h"
#include "platform/widgets/Graphics.h"

#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QEventLoop;
class QMenuBar;

namespace platform {

class TMainMenu;

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TBorderStyle { bsSizeable, bsDialog, bsNone, bsSingle, bsToolWindow };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// A window. The controls are children of clientWidget(), below the menu bar.
class TForm : public QWidget, public TWinControl {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;
    QWidget* widget() override { return this; }
    QWidget* clientWidget() override { return client; }

    QString Caption() const override;
    void SetCaption(const QString& value) override;
    void SetColor(TColor value) override;

    // Geometry as the code set it.
    int Left() const override { return formLeft; }
    int Top() const override { return formTop; }
    int Width() const override { return formWidth; }
    int Height() const override { return formHeight; }
    void SetLeft(int value) override;
    void SetTop(int value) override;
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    // The client area of that size, the frame and the menu bar around it.
    void SetClientSize(int width, int height);
    // The frame the window system puts around the window (nothing while it
    // has not framed the window yet).
    QMargins frameMargins() const;

    TWindowState WindowState() const { return windowState; }
    void SetWindowState(TWindowState state);
    TBorderStyle BorderStyle = bsSizeable;
    void SetBorderStyle(TBorderStyle style);
    // A fixed frame with the system menu only: no minimise or maximise box.
    void SetSystemMenuOnly();
    // The tab order of the form's controls, as the designer sets it; empty:
    // the order the controls were created in. Tab and Shift+Tab follow it,
    // and a form shown with nothing focused (or with its focused control
    // hidden while it was away) starts at its first control.
    std::vector<TControl*> TabOrder;
    // Moves the focus to the next (or previous) control of the tab order that
    // is visible, enabled and a tab stop, wrapping at both ends.
    void SelectNext(bool forward);
    // The index in TabOrder of the innermost control holding the focus; -1.
    int FocusedTabIndex() const;
    // The dialog placement: half the free screen width from the left, half
    // the free height plus extraTop from the top, both truncated.
    void PlaceCentred(int extraTop = 50);
    void SetFormStyle(TFormStyle style);
    bool KeyPreview = false;
    bool Position_ScreenCenter = false;

    void Show();
    void Hide();
    // A local event loop until the form closes or ModalResult is set.
    // In the dialog test mode it shows the form and returns mrNone at once.
    int ShowModal();
    void Close();
    bool Showing() const;
    bool Modal() const { return modal; }
    int ModalResult = 0;
    void SetModalResult(int result);
    void Repaint();
    void SetMenu(TMainMenu* menu);
    QMenuBar* menuBar() const { return bar; }
    TCanvas* Canvas() { return &canvas; }

    // Events; the windows override the ones they handle.
    virtual void FormCreate(TObject* Sender) { (void)Sender; }
    virtual void FormShow(TObject* Sender) { (void)Sender; }
    virtual void FormPaint(TObject* Sender) { (void)Sender; }
    virtual void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
        (void)Sender;
        (void)Key;
        (void)Shift;
    }
    virtual void FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift) {
        (void)Sender;
        (void)Key;
        (void)Shift;
    }
    virtual void FormKeyPress(TObject* Sender, QChar& Key) {
        (void)Sender;
        (void)Key;
    }
    virtual void FormCloseQuery(TObject* Sender, bool& CanClose) {
        (void)Sender;
        (void)CanClose;
    }
    virtual void FormClose(TObject* Sender, TCloseAction& Action) {
        (void)Sender;
        (void)Action;
    }
    virtual void FormResize(TObject* Sender) { (void)Sender; }

    // Runs FormCreate guarded; the constructors of the windows call it last.
    void created();

    // Builds the window's controls and runs its creation handler now, or,
    // while a BuildLater is alive, when the window is first needed: shown,
    // fetched with heldForm or asked by ensureBuilt. The constructors of the
    // windows made behind the splash hand their controls to it.
    void buildControls(std::function<void()> build);
    // The controls built, if their building was put off.
    void ensureBuilt();
    bool controlsBuilt() const { return !pendingBuild; }
    // While one lives, windows made put off building their controls.
    class BuildLater {
    public:
        BuildLater();
        ~BuildLater();
        BuildLater(const BuildLater&) = delete;
        BuildLater& operator=(const BuildLater&) = delete;

    private:
        bool before;
    };
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Puts the menu bar in its keyboard mode, as Alt does.
    void enterMenuBar();
    // Clicks the first visible, enabled button marked Cancel; false without one.
    bool pressCancelButton();
    bool pressDefaultButton();
    friend class KeyPreviewFilter;
    void layoutClient();  // the menu bar at the top, the client below
    void applyGeometry(); // the stored geometry to the window
    void fitToFrame();    // again, when the frame changed
    // A window the user sizes keeps the room its controls need, up to the
    // size the code gave it.
    void holdNeededSize();
    void paintClient(QPaintEvent* event);
    void applyWindowFlags(Qt::WindowFlags flags);
    bool childHasFocus() const;
    // Shown, enabled and a tab stop.
    bool canTakeFocus(const TControl* control) const;
    // The next (or previous) control of TabOrder that can take the focus,
    // focused for the reason given; false when there is none.
    bool focusInTabOrder(bool forward, Qt::FocusReason reason);
    // A focused control hidden while the form was away gives up the focus.
    void dropHiddenFocus();
    // The first such control, when no control holds the focus yet.
    void focusFirstInTabOrder();
    // The form's key handlers for a key press; character may be replaced.
    // false: the key is dropped.
    bool keyDown(const QKeyEvent* event, QChar& character);
    void keyUp(const QKeyEvent* event);
    bool askClose(TCloseAction& action); // FormCloseQuery and FormClose
    // A form shown while another one runs modal belongs to that one, so
    // that it takes input beside it (Qt blocks every other window); with the
    // main form on the taskbar any other form belongs to the shown main form
    // and stays in front of it.
    void joinRunningModal();
    // Shows the window in its window state; a normal one through showAsNormal
    // (a first show, or a return from maximised or minimised).
    void showInState(void (QWidget::*showAsNormal)());
    // At the end of this form's modal run the forms it opened go over to
    // the next outer modal form or the main form, or stand on their own.
    void releaseJoinedForms();
    QWidget* client;
    QMenuBar* bar = nullptr;
    TCanvas canvas;
    TBorderStyle appliedBorderStyle = bsSizeable;
    int formLeft = 0, formTop = 0;
    int formWidth = 0, formHeight = 0;
    QMargins appliedMargins;
    bool clientWidthGiven = false, clientHeightGiven = false; // by SetClientSize
    TWindowState windowState = wsNormal;
    bool modal = false;
    bool painting = false; // FormPaint runs
    QEventLoop* loop = nullptr;
    std::function<void()> pendingBuild; // the controls, until first needed
    static bool buildingLater;
};

namespace frame_test {
// Every form's frame, as a window manager would draw it, until reset.
void set(const QMargins& margins);
void reset();
} // namespace frame_test

// The form held in a window's global variable, created (its constructor
// runs FormCreate) when there is none yet, its controls built.
template <class Form> Form* heldForm(Form*& instance) {
    if (!instance)
        instance = new Form();
    instance->ensureBuilt();
    return instance;
}

} // namespace platform
