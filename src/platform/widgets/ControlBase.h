#pragma once
// What every control has, in the shape the windows' code expects: named
// controls with Left/Top/Width/Height, Align, Caption, Color, Font, Visible
// and On... handlers, and the containers that lay out their aligned
// children. Every handler runs inside runHandler, so an escaped exception
// shows the error box and goes no further.
//
// - A handler runs for the user's action; setting a property from code runs
//   only the handlers each control's header names.
// - A container lays out its aligned children in creation order: top, then
//   bottom, left, right, and client last, as the designer's Align does.

#include "platform/core/SysUtils.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Graphics.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QKeyEvent;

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
// No Shift, Ctrl or Alt is held with the key (the keypad's own flag aside).
bool noModifierHeld(const QKeyEvent& key);
// Return or the keypad's Enter, with no modifier held: the key that presses
// the focused button.
bool isPlainReturn(const QKeyEvent& key);

namespace detail {
// Sends a key event to a control of a form as one the form's key preview
// has already seen: neither the preview nor the form's own key handlers
// take it again.
void sendControlKey(QWidget* target, QEvent* event);
// A key press like original that carries another character.
std::unique_ptr<QKeyEvent> keyWithCharacter(const QKeyEvent& original, QChar character);
} // namespace detail

class TWinControl;

// User text (a book, section or category name) for a caption: "&" shows as
// itself instead of marking the next character.
QString literalCaption(const QString& text);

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

    // After the style changed: the control's own colours on the new style.
    void styleChanged();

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
    bool fontApplied = false; // SetFont gave the widget the font and its colour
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
    // The size the client widget needs to show its visible controls whole:
    // a control at a fixed place up to its right and bottom edge, the
    // aligned ones with their own heights and widths around what the
    // client-aligned ones need in turn.
    QSize NeededClientSize();
    int ClientWidth() const;
    int ClientHeight() const;

protected:
    // The part of clientWidget() the aligned children share.
    virtual QRect alignRect();
};

} // namespace platform
