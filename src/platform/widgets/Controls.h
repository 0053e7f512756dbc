#pragma once
// Forms and controls on Qt Widgets, in the shape the windows' code expects:
// named controls with Left/Top/Width/Height, Align, Caption, Color, Font,
// Visible and On... handlers. Every handler runs inside runHandler, so an
// escaped exception shows the error box and goes no further.
//
// Rules kept here, one per control kind:
// - A handler runs for the user's action; setting a property from code runs
//   only the handlers named below (TEdit/TMemo OnChange on every text change;
//   TCheckBox OnClick when Checked changes, TRadioButton OnClick when it
//   becomes checked).
// - A form keeps the geometry it was given: Left/Top/Width/Height read back
//   what the code set, whatever the window system made of it.
// - A container lays out its aligned children in creation order: top, then
//   bottom, left, right, and client last, as the designer's Align does.

#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Graphics.h"

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;
class QKeyEvent;
class QMenuBar;
class QMenu;
class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QComboBox;
class QCheckBox;
class QRadioButton;
class QGroupBox;

namespace platform {

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Shift state flags of key and mouse events.
enum TShiftFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = int;

// Virtual key codes of the keys the windows test.
constexpr Word VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_F1 = 0x70,
               VK_F4 = 0x73, VK_DELETE = 0x2E, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
               VK_DOWN = 0x28;

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
// Key may be replaced; setting it to 0 drops the character.
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;

// The virtual key code of a Qt key (0 when it has none).
Word virtualKeyOf(int qtKey);
TShiftState shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = {});

namespace detail {
// Sends a key event to a control of a form as one the form's key preview
// has already seen: neither the preview nor the form's own key handlers
// take it again.
void sendControlKey(QWidget* target, QEvent* event);
// A key press like original that carries another character.
std::unique_ptr<QKeyEvent> keyWithCharacter(const QKeyEvent& original, QChar character);
} // namespace detail

class TWinControl;

// What every control has. Geometry reads back the widget's place (for an
// aligned control the place the alignment gave it).
class TControl {
public:
    virtual ~TControl() = default;
    virtual QWidget* widget() = 0;
    const QWidget* widget() const { return const_cast<TControl*>(this)->widget(); }

    QString Name;
    int Tag = 0;

    virtual int Left() const;
    virtual int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    virtual void SetLeft(int value);
    virtual void SetTop(int value);
    virtual void SetWidth(int value);
    virtual void SetHeight(int value);
    void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align; }
    void SetAlign(TAlign value);

    // Visible is the control's own flag, also while its parent is hidden.
    bool Visible() const { return visible; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const;
    void SetEnabled(bool value);

    TColor Color() const { return color; }
    virtual void SetColor(TColor value);
    const TFont& Font() const { return font; }
    virtual void SetFont(const TFont& value);
    // Changes one part of the font.
    void SetFontColor(TColor value);
    void SetFontName(const QString& value);
    void SetFontSize(int points);

    virtual QString Caption() const { return caption; }
    virtual void SetCaption(const QString& value);

    void SetFocus();
    bool Focused() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // Runs OnClick as the user's click would.
    void Click();

protected:
    void fire(const TNotifyEvent& handler);
    void applyPalette();
    void realignParent();
    // After the widget's size changed from code: lays out its own aligned
    // children and re-aligns the parent.
    void sizeChanged();

    TAlign align = alNone;
    bool visible = true;
    TColor color = clBtnFace;
    bool colorSet = false;
    TFont font;
    QString caption;

private:
    friend class TWinControl;
    // Aligned controls of one kind are laid out in the order of creation.
    unsigned long long creationOrder = nextCreationOrder();
    static unsigned long long nextCreationOrder();
};

// A control that holds others and lays out their Align.
class TWinControl : public TControl {
public:
    // The widget the children are placed in.
    virtual QWidget* clientWidget() { return widget(); }
    void AlignControls();
    int ClientWidth() const;
    int ClientHeight() const;

protected:
    // The part of clientWidget() the aligned children share.
    virtual QRect alignRect();
};

class TPanel : public QFrame, public TWinControl {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    TAlignment Alignment = taCenter;
    void SetBevel(bool raised); // false: no bevel
protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TLabel : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    void SetFont(const TFont& value) override;
    bool AutoSize = true; // the label sizes itself to its text
    bool Transparent = true;
    TAlignment Alignment = taLeftJustify;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void autoSize();
};

class TButton : public QWidget, public TControl { /* a QPushButton inside */
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    int ModalResult = 0; // a button of a modal form ends it with this result
    bool Default = false;
    bool Cancel = false;
    QPushButton* button() const { return push; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TControl;
    void clicked(); // sets the form's ModalResult, then runs OnClick
    QPushButton* push;
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    void SetGlyph(const QImage& glyph);
    bool Flat = true;
    TButtonLayout Layout = blGlyphTop;
    QToolButton* button() const { return tool; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* tool;
};

class TEdit : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Text() const;
    void SetText(const QString& value); // runs OnChange when the text changes
    int MaxLength() const;
    void SetMaxLength(int value); // 0: no limit
    void SetReadOnly(bool value);
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter, OnExit;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;
    QLineEdit* edit() const { return line; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* line;
    bool sendingKey = false; // a replaced character on its way into the editor
};

// A memo's Text uses CR LF line breaks, as the files do.
class TMemo : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Text() const;
    void SetText(const QString& value); // runs OnChange when the text changes
    QStringList Lines() const;
    void Clear() { SetText(QString()); }
    void SetReadOnly(bool value);
    void SetWordWrap(bool value);
    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;
    QPlainTextEdit* editor() const { return memo; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* memo;
    QString lastText;         // the text OnChange last reported
    bool settingText = false; // SetText runs OnChange itself
    bool sendingKey = false;
};

class TListBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent);
    QWidget* widget() override { return this; }
    TStrings& Items() { return items; }
    bool Sorted() const { return items.Sorted(); }
    void SetSorted(bool value) { items.SetSorted(value); }
    int Count() const { return items.Count(); }
    int ItemIndex() const;
    void SetItemIndex(int index); // -1 clears; outside the list raises EListError
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    void SetMultiSelect(bool value);
    int SelCount() const;
    // OnClick runs for the user's click on an entry (and Click()).
    QListWidget* list() const { return view; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mirror(TStrings::Change kind, int index);
    void userSelectionChanged();
    TStrings items;
    QListWidget* view;
    bool programChange = false;
    bool selectionChangedSincePress = false; // the press that started a click selected
    bool pressSelected = false;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent);
    QWidget* widget() override { return this; }
    TStrings& Items() { return items; }
    QString Text() const;
    void SetText(const QString& value); // no handler runs
    int ItemIndex() const;
    void SetItemIndex(int index); // no handler runs
    void SetStyle(TComboBoxStyle style);
    void SetSorted(bool value) { items.SetSorted(value); }
    // OnChange: the user typed or chose; OnClick: the user chose an entry.
    TNotifyEvent OnChange;
    QComboBox* combo() const { return box; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mirror(TStrings::Change kind, int index);
    TStrings items;
    QComboBox* box;
    bool programChange = false;
};

class TCheckBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    bool Checked() const;
    void SetChecked(bool value); // runs OnClick when the state changes
protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* box;
    bool settingChecked = false; // SetChecked runs OnClick itself
};

class TRadioButton : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    bool Checked() const;
    // Runs OnClick when the button becomes checked, and unchecks the radio
    // buttons beside it (without running theirs).
    void SetChecked(bool value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setCheckedQuietly(bool value);
    void uncheckSiblings();
    QRadioButton* radio;
    bool settingChecked = false; // SetChecked runs OnClick itself
};

class TGroupBox : public QFrame, public TWinControl {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QRect alignRect() override; // inside the caption frame
};

// A picture: JPEG, PNG, BMP (and what Qt's image plugins read).
class TImage : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);
    QWidget* widget() override { return this; }
    // Raises an Exception with a German text when the file cannot be read.
    void LoadFromFile(const QString& path);
    void SetPicture(const QImage& image);
    void ClearPicture();
    const QImage& Picture() const { return picture; }
    bool Empty() const { return picture.isNull(); }
    bool Stretch() const { return stretch; }
    void SetStretch(bool value);
    bool Proportional = false;
    bool Center = false;
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value); // true: the control takes the picture's size
protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture;
    bool stretch = false;
    bool autoSize = false;
};

struct TStatusPanel {
    QString Text;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
};

class TStatusBar : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent);
    QWidget* widget() override { return this; }
    std::vector<TStatusPanel>& Panels() { return panels; }
    void SetPanelText(int index, const QString& text);
    void SetPanelWidth(int index, int width);
    QString PanelText(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TStatusPanel> panels;
};

class TForm;

// A menu item: a command, or a sub-menu when it has items. The check mark is
// set only by code; a click never toggles it.
class TMenuItem {
public:
    explicit TMenuItem(const QString& caption = {}, const QString& name = {});
    ~TMenuItem();
    QString Name;
    QString Caption() const { return caption; }
    void SetCaption(const QString& value);
    bool Checked() const { return checked; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool Visible() const { return visible; }
    void SetVisible(bool value);
    TNotifyEvent OnClick;
    // Adds a sub-item (the menu item owns it); a caption "-" is a separator.
    TMenuItem* Add(const QString& caption, const QString& name = {});
    int Count() const { return static_cast<int>(children.size()); }
    TMenuItem* Items(int index) const { return children.at(index); }
    TMenuItem* find(const QString& name); // by Name, in the whole tree
    // Runs OnClick as the user's click would.
    void Click();
    QAction* action() const { return act; }
    QMenu* menu() const { return sub; }

private:
    friend class TMainMenu;
    friend class TForm;
    void build(QWidget* owner);
    void release(); // removes the built action and menu
    void applyState();
    TMenuItem* root();
    QString caption;
    bool checked = false, enabled = true, visible = true;
    std::vector<TMenuItem*> children;
    TMenuItem* parentItem = nullptr;
    QPointer<QWidget> builtInto; // the menu bar, for the root item
    QPointer<QAction> act;
    QPointer<QMenu> sub;
};

class TMainMenu {
public:
    TMenuItem Items;
    // Builds the menu bar of the form from the item tree.
    void attach(TForm* form);
};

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
    void SetClientSize(int width, int height);

    TWindowState WindowState() const { return windowState; }
    void SetWindowState(TWindowState state);
    TBorderStyle BorderStyle = bsSizeable;
    void SetBorderStyle(TBorderStyle style);
    // A fixed frame with the system menu only: no minimise or maximise box.
    void SetSystemMenuOnly();
    // The tab order of the form's controls, as the designer sets it; empty:
    // the order the controls were created in.
    std::vector<TControl*> TabOrder;
    // Moves the focus to the next (or previous) visible, enabled control of
    // the tab order, wrapping at both ends.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class KeyPreviewFilter;
    void layoutClient();  // the menu bar at the top, the client below
    void applyGeometry(); // the stored geometry to the window
    void paintClient(QPaintEvent* event);
    void applyWindowFlags(Qt::WindowFlags flags);
    bool childHasFocus() const;
    // The form's key handlers for a key press; character may be replaced.
    // false: the key is dropped.
    bool keyDown(const QKeyEvent* event, QChar& character);
    void keyUp(const QKeyEvent* event);
    bool askClose(TCloseAction& action); // FormCloseQuery and FormClose
    QWidget* client;
    QMenuBar* bar = nullptr;
    TCanvas canvas;
    TBorderStyle appliedBorderStyle = bsSizeable;
    int formLeft = 0, formTop = 0;
    int formWidth = 0, formHeight = 0;
    TWindowState windowState = wsNormal;
    bool modal = false;
    QEventLoop* loop = nullptr;
};

// The form held in a window's global variable, created (its constructor
// runs FormCreate) when there is none yet.
template <class Form> Form* heldForm(Form*& instance) {
    if (!instance)
        instance = new Form();
    return instance;
}

} // namespace platform
