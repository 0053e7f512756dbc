/*
 * Builds the controls as wrappers that hold caption, colour, font and handlers, while an inner Qt
 * widget, where there is one, does the editing, listing or pressing. Size changes made from code
 * run through sizeChanged and realignParent into AlignControls, which places the aligned children
 * and goes on into nested containers. User actions come in as Qt signals or filtered events and
 * leave through fire or runHandler. Flags held by FlagGuard (programChange, settingText,
 * settingChecked, sendingKey) let the signal and event handlers tell a change made by code from
 * one made by the user. List and combo boxes keep their entries in items and copy changes to the
 * Qt widget through mirror. Menu items form a tree that build turns into Qt actions and release
 * takes down again.
 */
#include "platform/widgets/Controls.h"
#include "platform/widgets/ControlHelpers.h"

#include "platform/core/Errors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextBlock>
#include <QToolButton>
#include <algorithm>
#include <qdrawutil.h>

namespace platform {

using detail::EventHook;
using detail::FlagGuard;

// ---------------------------------------------------------------------------
// TControl

namespace {

// The container whose aligned children include the control's widget: the
// parent widget itself, or the control whose client widget it is (a form).
TWinControl* alignParentOf(QWidget* w) {
    QWidget* parent = w ? w->parentWidget() : nullptr;
    // A window can have a Qt parent, its owner, but it has its own place on the screen and takes
    // no part in that parent's layout.
    if (!parent || w->isWindow())
        return nullptr;
    // A cross cast: a control class derives from both QWidget and TControl, so dynamic_cast finds
    // the control side of the same object. The clientWidget() test rejects a container that keeps
    // its children in some other widget.
    if (auto* container = dynamic_cast<TWinControl*>(parent);
        container && container->clientWidget() == parent)
        return container;
    // The parent may also be a plain QWidget that serves as the client area of the control around
    // it, so one level further up is tried.
    if (QWidget* outer = parent->parentWidget()) {
        if (auto* container = dynamic_cast<TWinControl*>(outer);
            container && container->clientWidget() == parent)
            return container;
    }
    return nullptr;
}

// Controls whose colour is the background of an editing area.
bool paintsBase(TControl* control) {
    // Editing areas are filled with the palette's Base role, so setting Window alone would leave
    // them in their old colour.
    return dynamic_cast<TEdit*>(control) || dynamic_cast<TMemo*>(control) ||
           dynamic_cast<TListBox*>(control) || dynamic_cast<TComboBox*>(control);
}

} // namespace

// Counts up from 1, so each control gets its own number. AlignControls sorts by it instead of
// trusting Qt's child list, whose order changes when a widget is raised or lowered.
unsigned long long TControl::nextCreationOrder() {
    static unsigned long long counter = 0;
    return ++counter;
}

int TControl::Left() const {
    return widget()->geometry().x();
}

int TControl::Top() const {
    return widget()->geometry().y();
}

int TControl::Width() const {
    return widget()->width();
}

int TControl::Height() const {
    return widget()->height();
}

// A move leaves the control's own children alone, so only the parent lays out again. For an
// aligned control that overrides the new position: an alTop control moved to 50 goes back to the
// left edge of its container.
void TControl::SetLeft(int value) {
    QWidget* w = widget();
    w->move(value, w->y());
    if (align != alNone)
        realignParent();
}

void TControl::SetTop(int value) {
    QWidget* w = widget();
    w->move(w->x(), value);
    if (align != alNone)
        realignParent();
}

// A negative width counts as 0. The layout reads the width back from the widget, so an alLeft or
// alRight control keeps the new value, while an alTop, alBottom or alClient control is stretched
// to its container again.
void TControl::SetWidth(int value) {
    QWidget* w = widget();
    w->resize(std::max(0, value), w->height());
    sizeChanged();
}

void TControl::SetHeight(int value) {
    QWidget* w = widget();
    w->resize(w->width(), std::max(0, value));
    sizeChanged();
}

// Goes through the virtual setters, so an override of one of them also takes part. An aligned
// control is laid out again after each step, so for alTop only the height has a lasting effect.
void TControl::SetBounds(int left, int top, int width, int height) {
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void TControl::sizeChanged() {
    // A hidden widget gets its resize event only when it is shown; lay out
    // its children now so that their geometry reads back at once.
    if (auto* container = dynamic_cast<TWinControl*>(this))
        container->AlignControls();
    // An unaligned control takes no space from its siblings, so the parent needs no new layout for
    // it. AlignControls sets geometry on the widgets directly and does not come back here, so the
    // two cannot call each other without end.
    if (align != alNone)
        realignParent();
}

void TControl::SetAlign(TAlign value) {
    if (value == align)
        return;
    align = value;
    // Runs for alNone as well: the siblings then take over the space this control gave up, while
    // the control itself stays where it was.
    realignParent();
}

void TControl::SetVisible(bool value) {
    if (auto* form = dynamic_cast<TForm*>(this)) {
        // A window is shown the way Show shows it (state, position, OnShow).
        if (value)
            form->Show();
        else
            form->Hide();
        return;
    }
    // The flag is kept apart from the widget's state because isVisible() is also false while a
    // parent is hidden. AlignControls tests the flag, so it has to be set before the parent lays
    // out again.
    visible = value;
    widget()->setVisible(value);
    if (align != alNone)
        realignParent();
}

// Qt sets WA_ForceDisabled when this very widget was disabled, whereas isEnabled() is also false
// below a disabled parent. The result is therefore the control's own setting.
bool TControl::Enabled() const {
    return !widget()->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool value) {
    widget()->setEnabled(value);
}

void TControl::SetColor(TColor value) {
    color = value;
    // Until a colour has been set, applyPalette leaves the background roles alone and the paint
    // handlers fill with the palette's Window colour.
    colorSet = true;
    applyPalette();
    widget()->update();
}

void TControl::SetFont(const TFont& value) {
    font = value;
    widget()->setFont(font.toQFont());
    // The text colour is part of TFont but not of QFont, so it has to reach the widget through the
    // palette.
    applyPalette();
    widget()->update();
}

// Works on a copy and hands it to the virtual SetFont, as the two setters below do, so that an
// override sees the change; TLabel measures its text again there.
void TControl::SetFontColor(TColor value) {
    TFont changed = font;
    changed.Color = value;
    SetFont(changed);
}

void TControl::SetFontName(const QString& value) {
    TFont changed = font;
    changed.Name = value;
    SetFont(changed);
}

void TControl::SetFontSize(int points) {
    TFont changed = font;
    changed.setSize(points);
    SetFont(changed);
}

// Enough for a control that paints its own caption. One whose inner widget draws the text must
// override this and pass the text on, as TButton and TCheckBox do.
void TControl::SetCaption(const QString& value) {
    caption = value;
    widget()->update();
}

void TControl::SetFocus() {
    widget()->setFocus(Qt::OtherFocusReason);
}

// A wrapper with an inner widget names it as its focus proxy. Qt then sends setFocus to that
// widget and answers hasFocus from it, so both calls work on the wrapper.
bool TControl::Focused() const {
    return widget()->hasFocus();
}

void TControl::Click() {
    // A button needs its own path so that ModalResult reaches the form before OnClick runs, just
    // as for a click with the mouse.
    if (auto* button = dynamic_cast<TButton*>(this)) {
        button->clicked();
        return;
    }
    fire(OnClick);
}

// Handlers get the control's widget() as Sender, not the inner Qt widget that raised the signal.
// An unset handler is skipped, because calling an empty std::function throws.
void TControl::fire(const TNotifyEvent& handler) {
    if (!handler)
        return;
    QObject* sender = widget();
    runHandler([&] { handler(sender); });
}

void TControl::applyPalette() {
    QWidget* w = widget();
    // Starts from the widget's present palette, so roles not named below keep their values. Qt
    // passes the result on to child widgets, which is how an inner editor or button gets the
    // colours.
    QPalette palette = w->palette();
    if (colorSet) {
        const QColor background = toQColor(color);
        palette.setColor(QPalette::Window, background);
        if (paintsBase(this))
            palette.setColor(QPalette::Base, background);
        // A label stays transparent; TLabel paints its colour itself.
        if (!dynamic_cast<TLabel*>(this))
            w->setAutoFillBackground(true);
    }
    const QColor text = toQColor(font.Color);
    // Qt widgets draw text with different roles: labels and check boxes with WindowText, editing
    // areas with Text, push buttons with ButtonText.
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    w->setPalette(palette);
}

// Does nothing for a window or for a control whose parent is no container.
void TControl::realignParent() {
    if (TWinControl* container = alignParentOf(widget()))
        container->AlignControls();
}

// ---------------------------------------------------------------------------
// TWinControl

QRect TWinControl::alignRect() {
    // contentsRect() leaves out a frame, so aligned children do not cover a panel's bevel.
    return clientWidget()->contentsRect();
}

// Each placed control takes a strip off the rectangle that is left. In an area of 400 x 300, an
// alTop control 40 high gets (0, 0, 400, 40), an alBottom one 20 high gets (0, 280, 400, 20), an
// alLeft one 100 wide gets (0, 40, 100, 240), and alClient gets the remaining (100, 40, 300, 240).
void TWinControl::AlignControls() {
    QWidget* area = clientWidget();
    if (!area)
        return;
    std::vector<TControl*> aligned;
    for (QObject* child : area->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        // Plain Qt children, such as the inner editor of a wrapper, have no control side and are
        // left where they are.
        auto* control = dynamic_cast<TControl*>(w);
        if (!control || control->Align() == alNone || !control->Visible())
            continue;
        aligned.push_back(control);
    }
    std::stable_sort(aligned.begin(), aligned.end(),
                     [](TControl* a, TControl* b) { return a->creationOrder < b->creationOrder; });

    const QRect r = alignRect();
    // right and bottom lie one past the last pixel, unlike QRect::right() and QRect::bottom(), so
    // right - left is exactly the width still free.
    int left = r.x(), top = r.y();
    int right = r.x() + r.width(), bottom = r.y() + r.height();
    // A control for which no room is left gets size 0, not a negative one. Equal geometry is not
    // set again. The nested layout is called explicitly because a hidden widget gets its resize
    // event late and an unchanged one gets none.
    auto place = [](TControl* control, int x, int y, int width, int height) {
        QWidget* w = control->widget();
        const QRect target(x, y, std::max(0, width), std::max(0, height));
        if (w->geometry() != target)
            w->setGeometry(target);
        if (auto* container = dynamic_cast<TWinControl*>(control))
            container->AlignControls();
    };
    // One pass per kind makes the kind decide first and the creation order second. The height is
    // read from the widget, since a top or bottom control keeps its own height and gives up only
    // its width.
    for (TControl* c : aligned)
        if (c->Align() == alTop) {
            const int h = c->widget()->height();
            place(c, left, top, right - left, h);
            top += h;
        }
    for (TControl* c : aligned)
        if (c->Align() == alBottom) {
            const int h = c->widget()->height();
            place(c, left, bottom - h, right - left, h);
            bottom -= h;
        }
    for (TControl* c : aligned)
        if (c->Align() == alLeft) {
            const int w = c->widget()->width();
            place(c, left, top, w, bottom - top);
            left += w;
        }
    for (TControl* c : aligned)
        if (c->Align() == alRight) {
            const int w = c->widget()->width();
            place(c, right - w, top, w, bottom - top);
            right -= w;
        }
    // Nothing is subtracted here, so several client controls get the same rectangle and lie on top
    // of each other.
    for (TControl* c : aligned)
        if (c->Align() == alClient)
            place(c, left, top, right - left, bottom - top);
}

// The whole client widget counts, including a frame or caption strip that alignRect() keeps free
// of aligned children.
int TWinControl::ClientWidth() const {
    return const_cast<TWinControl*>(this)->clientWidget()->width();
}

int TWinControl::ClientHeight() const {
    return const_cast<TWinControl*>(this)->clientWidget()->height();
}

// ---------------------------------------------------------------------------
// Helpers of the controls

namespace {

Qt::Alignment horizontalOf(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

// Captions are drawn as the designer shows them: "&&" is "&", "&x"
// underlines x; CR LF breaks a line.
QString displayText(const QString& caption) {
    QString text = caption;
    // The pairs must go first; otherwise each CR LF would end up as two line breaks. The "&" marks
    // stay in the text, and drawing with Qt::TextShowMnemonic interprets them.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// After a press Qt sends the release to the same widget even when the mouse has left it. The
// rectangle test therefore lets the user cancel a click by dragging away.
bool isClick(const QWidget* widget, const QMouseEvent* event) {
    return event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

// The characters that reach KeyPress: what the key types, and the control
// characters Return, Escape, Backspace and Tab; Delete types nothing.
bool typesCharacter(const QKeyEvent* key) {
    // Arrow and function keys have an empty text, while Delete can carry the character 0x7F, which
    // is sorted out here.
    const QString text = key->text();
    return !text.isEmpty() && text.at(0) != QChar(0x7F);
}

// The key handlers of an edit control for one key press: OnKeyDown with
// the virtual key, then OnKeyPress with the character. Returns true when
// the event is consumed (dropped, or sent on with another character).
bool editKeyPress(QObject* sender, QWidget* editor, QKeyEvent* key, const TKeyEvent& onKeyDown,
                  const TKeyPressEvent& onKeyPress, bool& sendingKey) {
    // A key without a virtual code skips OnKeyDown. If the handler sets Key to 0 for the left
    // arrow, code goes from 0x25 to 0 and the editor does not get the key. For a key that types
    // something, 0 is not enough: its character still goes to OnKeyPress below.
    if (onKeyDown) {
        Word code = virtualKeyOf(key->key());
        if (code != 0) {
            runHandler([&] { onKeyDown(sender, code, shiftStateOf(key->modifiers())); });
            // Key = 0 keeps the control from acting on a key without a character.
            if (code == 0 && !typesCharacter(key))
                return true;
        }
    }
    if (!onKeyPress || !typesCharacter(key))
        return false;
    const QString text = key->text();
    const QChar original = text.at(0);
    QChar character = original;
    runHandler([&] { onKeyPress(sender, character); });
    // Returning true from an event filter stops the event, so a dropped character does not reach
    // the editor.
    if (character.isNull())
        return true;
    if (character == original)
        return false;
    // When a handler turns "," into ".", the original event is swallowed and a new one with "." is
    // sent. An unchanged character has already returned above, so the original event goes on
    // untouched.
    const std::unique_ptr<QKeyEvent> replaced = detail::keyWithCharacter(*key, character);
    {
        // The new event meets the same event filter again. The flag makes the filter let it pass;
        // without it OnKeyPress would run a second time for one key press.
        FlagGuard guard(sendingKey);
        detail::sendControlKey(editor, replaced.get());
    }
    return true;
}

// Called from constructor bodies, where the virtual widget() already resolves to the class being
// built. Only the font is set, so the palette stays the style's own until a colour or font setter
// runs.
void initControl(TControl* control) {
    control->widget()->setFont(control->Font().toQFont());
}

} // namespace

// ---------------------------------------------------------------------------
// TPanel

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    SetBevel(true);
    resize(185, 41);
    initControl(this);
}

void TPanel::SetCaption(const QString& value) {
    caption = value;
    update();
}

void TPanel::SetBevel(bool raised) {
    if (raised) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    // The frame changes contentsRect(): with the bevel, aligned children keep one pixel off each
    // edge, and without it they reach the edge.
    AlignControls();
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    // The fill covers the whole widget, so it has to come before the frame and the caption.
    painter.fillRect(rect(), colorSet ? toQColor(color) : palette().color(QPalette::Window));
    drawFrame(&painter);
    if (!caption.isEmpty()) {
        // Both bases have a member called font, QWidget's function and TControl's field, so the
        // name must be qualified here.
        painter.setFont(TControl::font.toQFont());
        painter.setPen(isEnabled() ? toQColor(TControl::font.Color)
                                   : palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(contentsRect(),
                         int(horizontalOf(Alignment) | Qt::AlignVCenter) | Qt::TextShowMnemonic,
                         displayText(caption));
    }
}

void TPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Catches resizes that do not pass through sizeChanged, such as those by the parent's layout.
    AlignControls();
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes Qt send the matching release here. An ignored press would go on to
    // the parent widget, and OnClick would not run for this panel.
    event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (isClick(this, event))
        fire(OnClick);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        fire(OnDblClick);
}

// ---------------------------------------------------------------------------
// TLabel

TLabel::TLabel(QWidget* parent) : QWidget(parent) {
    resize(65, 13);
    initControl(this);
}

void TLabel::SetCaption(const QString& value) {
    caption = value;
    autoSize();
    update();
}

void TLabel::SetFont(const TFont& value) {
    TControl::SetFont(value);
    autoSize();
}

void TLabel::autoSize() {
    if (!AutoSize)
        return;
    // Measures with the same font and mnemonic flag that paintEvent draws with, so "&" marks take
    // no room. An empty caption gives width 0 but the height of one line, so an empty alTop label
    // still holds its row.
    const QFontMetrics metrics(TControl::font.toQFont());
    const QString text = displayText(caption);
    QSize size = metrics.size(Qt::TextShowMnemonic, text);
    if (text.isEmpty())
        size = QSize(0, metrics.height());
    // The parent is laid out again only after a real change. An aligned label may then be
    // stretched beyond its text.
    if (size != this->size()) {
        resize(size);
        sizeChanged();
    }
}

void TLabel::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    if (!Transparent)
        painter.fillRect(rect(), colorSet ? toQColor(color) : palette().color(QPalette::Window));
    painter.setFont(TControl::font.toQFont());
    painter.setPen(isEnabled() ? toQColor(TControl::font.Color)
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), int(horizontalOf(Alignment) | Qt::AlignTop) | Qt::TextShowMnemonic,
                     displayText(caption));
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (isClick(this, event))
        fire(OnClick);
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        fire(OnDblClick);
}

// ---------------------------------------------------------------------------
// TButton

TButton::TButton(QWidget* parent) : QWidget(parent), push(new QPushButton(this)) {
    // Keyboard focus given to the wrapper goes to the push button, which then also handles the
    // keys.
    setFocusProxy(push);
    QObject::connect(push, &QPushButton::clicked, this, [this] { clicked(); });
    resize(75, 25);
    // Resizing a widget that is not shown yet delivers no resize event at once, so the inner
    // widget gets its place by hand here; later resizeEvent keeps it in step. The other wrappers
    // do the same.
    push->setGeometry(rect());
    initControl(this);
}

void TButton::SetCaption(const QString& value) {
    caption = value;
    push->setText(value);
}

void TButton::clicked() {
    // As the designer's buttons do: the form's result first, then OnClick
    // (which may set the result back to 0 to keep the form open).
    if (ModalResult != 0)
        if (auto* form = dynamic_cast<TForm*>(window()))
            form->SetModalResult(ModalResult);
    fire(OnClick);
}

void TButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    push->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TSpeedButton

namespace {

void applyButtonLayout(QToolButton* tool, TButtonLayout layout, bool flat) {
    tool->setAutoRaise(flat);
    // The style depends on what the button has at the moment, so this must run again after its
    // caption or glyph changes. Without a picture the layout does not matter.
    if (tool->icon().isNull()) {
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    if (tool->text().isEmpty()) {
        tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return;
    }
    // One Qt style serves both blGlyphTop and blGlyphBottom. For blGlyphRight the beside-icon
    // style is used with the layout direction reversed, which puts the picture after the text.
    tool->setToolButtonStyle(layout == blGlyphTop || layout == blGlyphBottom
                                 ? Qt::ToolButtonTextUnderIcon
                                 : Qt::ToolButtonTextBesideIcon);
    tool->setLayoutDirection(layout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

// A bitmap glyph without an alpha channel is transparent where it has the
// colour of its bottom left pixel, as the designer's glyphs are.
QPixmap glyphPixmap(const QImage& glyph) {
    // A null image leaves here too, before the code below asks it for a pixel.
    if (glyph.hasAlphaChannel() || glyph.isNull())
        return QPixmap::fromImage(glyph);
    // In this format every pixel is one QRgb, which the cast of the scan line below relies on.
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, because the loop overwrites this very pixel.
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QWidget(parent), tool(new QToolButton(this)) {
    // A click leaves the keyboard focus where it was, so pressing the button does not take it from
    // an edit field and run that field's OnExit.
    tool->setFocusPolicy(Qt::NoFocus);
    QObject::connect(tool, &QToolButton::clicked, this, [this] { fire(OnClick); });
    resize(23, 22);
    tool->setGeometry(rect());
    applyButtonLayout(tool, Layout, Flat);
    initControl(this);
}

void TSpeedButton::SetCaption(const QString& value) {
    caption = value;
    tool->setText(value);
    applyButtonLayout(tool, Layout, Flat);
}

void TSpeedButton::SetGlyph(const QImage& glyph) {
    QIcon icon;
    QSize size = glyph.size();
    // A strip of 2 to 4 square pictures holds the normal and the disabled look.
    const int parts = glyph.height() > 0 && glyph.width() % glyph.height() == 0
                          ? glyph.width() / glyph.height()
                          : 1;
    // A glyph of 64 x 16 has 4 parts: the first 16 x 16 picture is the normal look, the second the
    // disabled one, and the rest is not used. A glyph of 20 x 16 is no strip and is taken whole.
    // The height test above keeps an empty glyph from dividing by zero.
    if (parts >= 2 && parts <= 4) {
        size = QSize(glyph.height(), glyph.height());
        icon.addPixmap(glyphPixmap(glyph.copy(QRect(QPoint(0, 0), size))), QIcon::Normal);
        icon.addPixmap(glyphPixmap(glyph.copy(QRect(QPoint(size.width(), 0), size))),
                       QIcon::Disabled);
    } else if (!glyph.isNull()) {
        icon.addPixmap(glyphPixmap(glyph), QIcon::Normal);
    }
    // A null glyph leaves the icon empty, which removes an earlier picture and brings the button
    // back to text only.
    tool->setIcon(icon);
    tool->setIconSize(size);
    applyButtonLayout(tool, Layout, Flat);
}

void TSpeedButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Reads Layout and Flat afresh, so values changed since the last call take effect here.
    applyButtonLayout(tool, Layout, Flat);
    tool->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TEdit

TEdit::TEdit(QWidget* parent) : QWidget(parent), line(new QLineEdit(this)) {
    setFocusProxy(line);
    line->installEventFilter(this);
    QObject::connect(line, &QLineEdit::textChanged, this, [this] { fire(OnChange); });
    resize(121, 21);
    line->setGeometry(rect());
    initControl(this);
}

QString TEdit::Text() const {
    return line->text();
}

void TEdit::SetText(const QString& value) {
    // Qt's setText would move the cursor and drop the selection and the undo history even for
    // equal text.
    if (value == line->text())
        return;
    line->setText(value); // textChanged runs OnChange
}

int TEdit::MaxLength() const {
    // Qt's default limit of 32767 stands for no limit and reads back as 0. SetMaxLength maps the
    // other way: setting 0 stores 32767, which is reported as 0 again.
    const int length = line->maxLength();
    return length >= 32767 ? 0 : length;
}

void TEdit::SetMaxLength(int value) {
    // Qt cuts off text that is already longer than the new limit.
    line->setMaxLength(value > 0 ? value : 32767);
}

void TEdit::SetReadOnly(bool value) {
    line->setReadOnly(value);
}

void TEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    line->setGeometry(rect());
}

bool TEdit::eventFilter(QObject* watched, QEvent* event) {
    // The inner line edit holds the focus, so its keys and focus changes are caught here. While
    // sendingKey is set, a replaced key passes straight through.
    if (watched == line && !sendingKey) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return editKeyPress(this, line, static_cast<QKeyEvent*>(event), OnKeyDown, OnKeyPress,
                                sendingKey);
        case QEvent::KeyRelease:
            // Key is handed over by reference as the event type asks, but a changed value has no
            // effect here: the release still goes on to the editor.
            if (OnKeyUp) {
                auto* key = static_cast<QKeyEvent*>(event);
                Word code = virtualKeyOf(key->key());
                if (code != 0)
                    runHandler([&] { OnKeyUp(this, code, shiftStateOf(key->modifiers())); });
            }
            break;
        case QEvent::FocusIn:
            fire(OnEnter);
            break;
        // Qt also sends FocusOut when the window loses activation or a popup menu opens, so OnExit
        // runs then as well.
        case QEvent::FocusOut:
            fire(OnExit);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// TMemo

namespace {

QString toEditorText(const QString& text) {
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// Takes one line per text block. Even an empty document has one block, so the result holds at
// least one, possibly empty, string.
QStringList editorLines(const QPlainTextEdit* editor) {
    QStringList lines;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

} // namespace

TMemo::TMemo(QWidget* parent) : QWidget(parent), memo(new QPlainTextEdit(this)) {
    setFocusProxy(memo);
    memo->installEventFilter(this);
    QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        // SetText runs OnChange itself. Qt also emits textChanged when only the formatting
        // changed, so the text is compared with lastText before the handler runs.
        if (settingText)
            return;
        const QString now = Text();
        if (now == lastText)
            return;
        lastText = now;
        fire(OnChange);
    });
    resize(185, 89);
    memo->setGeometry(rect());
    initControl(this);
}

QString TMemo::Text() const {
    return editorLines(memo).join(QLatin1String("\r\n"));
}

void TMemo::SetText(const QString& value) {
    const QString text = toEditorText(value);
    // Both sides use plain line feeds, so setting "a\r\nb" while the editor shows the lines a and
    // b counts as no change and keeps the cursor.
    if (text == editorLines(memo).join(QLatin1Char('\n')))
        return;
    {
        // The guard ends before OnChange runs, and lastText is up to date by then. The handler
        // runs once per call and may itself call SetText.
        FlagGuard guard(settingText);
        memo->setPlainText(text);
    }
    lastText = Text();
    fire(OnChange);
}

QStringList TMemo::Lines() const {
    // The text "a\r\n\r\n" has the blocks "a", "" and "" and gives two lines, since just one empty
    // line is dropped at the end. An empty memo gives none.
    QStringList lines = editorLines(memo);
    // The empty line after a final line break is no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TMemo::SetReadOnly(bool value) {
    memo->setReadOnly(value);
}

void TMemo::SetWordWrap(bool value) {
    memo->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    memo->setGeometry(rect());
}

bool TMemo::eventFilter(QObject* watched, QEvent* event) {
    // A memo passes no OnKeyDown handler, so just the character part of editKeyPress applies to
    // it.
    if (watched == memo && !sendingKey && event->type() == QEvent::KeyPress)
        return editKeyPress(this, memo, static_cast<QKeyEvent*>(event), {}, OnKeyPress, sendingKey);
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// TListBox

TListBox::TListBox(QWidget* parent) : QWidget(parent), view(new QListWidget(this)) {
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(false); // Items keeps the order
    setFocusProxy(view);
    items.setObserver([this](TStrings::Change kind, int index) { mirror(kind, index); });
    // The hook belongs to the viewport and clears the flag before the view handles the press. Qt
    // then changes the selection, which sets the flag and runs OnClick, and emits pressed, which
    // copies the flag to pressSelected. On release itemClicked fires only if pressSelected is
    // false. So a click runs OnClick once: at the press for a newly selected entry, at the release
    // for one already selected.
    new EventHook(view->viewport(), [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress)
            selectionChangedSincePress = false;
    });
    QObject::connect(view, &QListWidget::itemSelectionChanged, this, [this] {
        if (!programChange)
            userSelectionChanged();
    });
    QObject::connect(view, &QAbstractItemView::pressed, this,
                     [this] { pressSelected = selectionChangedSincePress; });
    QObject::connect(view, &QListWidget::itemClicked, this, [this] {
        // A click that selected an entry has run OnClick already.
        if (pressSelected) {
            pressSelected = false;
            return;
        }
        fire(OnClick);
    });
    QObject::connect(view, &QListWidget::itemDoubleClicked, this, [this] { fire(OnDblClick); });
    resize(121, 97);
    view->setGeometry(rect());
    initControl(this);
}

// Arrow keys change the selection too, so OnClick also runs when the user moves through the list
// with the keyboard.
void TListBox::userSelectionChanged() {
    selectionChangedSincePress = true;
    fire(OnClick);
}

void TListBox::mirror(TStrings::Change kind, int index) {
    // Changing entries can change Qt's selection. The flag keeps that from running OnClick as if
    // the user had clicked.
    FlagGuard guard(programChange);
    switch (kind) {
    case TStrings::Change::Inserted:
        // items has already changed when it reports, so index refers to the new entry.
        view->insertItem(index, items[index]);
        break;
    case TStrings::Change::Removed: {
        // Qt moves the selection to a neighbour; the list keeps it where it was.
        QList<QListWidgetItem*> selected = view->selectedItems();
        // Items are remembered by pointer because rows shift. The removed one leaves the list
        // before it is deleted, or the loop below would use a dead pointer. With A, B, C and B
        // selected, removing A leaves B selected, now in row 0; removing B leaves nothing
        // selected.
        QListWidgetItem* current = view->currentItem();
        QListWidgetItem* removed = view->item(index);
        selected.removeAll(removed);
        delete view->takeItem(index);
        view->clearSelection();
        // NoUpdate moves the current row without selecting it; the selection is restored
        // separately.
        view->setCurrentItem(current == removed ? nullptr : current, QItemSelectionModel::NoUpdate);
        for (QListWidgetItem* item : selected)
            item->setSelected(true);
        break;
    }
    case TStrings::Change::Replaced:
        view->item(index)->setText(items[index]);
        break;
    case TStrings::Change::Reset:
        view->clear();
        view->addItems(items.list());
        break;
    }
}

int TListBox::ItemIndex() const {
    // With single selection the current row can exist without being selected, so the selection
    // decides. With multiple selection the result is the row with the keyboard position, selected
    // or not.
    if (view->selectionMode() == QAbstractItemView::SingleSelection) {
        const QList<QListWidgetItem*> selected = view->selectedItems();
        return selected.isEmpty() ? -1 : view->row(selected.first());
    }
    return view->currentRow();
}

void TListBox::SetItemIndex(int index) {
    // -1 is valid and means no entry; other values outside the list throw before anything changes.
    if (index < -1 || index >= Count())
        throw EListError(index);
    FlagGuard guard(programChange);
    const bool single = view->selectionMode() == QAbstractItemView::SingleSelection;
    // With multiple selection, -1 clears just the current row and leaves the selected entries as
    // they are.
    if (index < 0) {
        if (single)
            view->clearSelection();
        view->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return;
    }
    view->setCurrentRow(index, single ? QItemSelectionModel::ClearAndSelect
                                      : QItemSelectionModel::NoUpdate);
}

bool TListBox::Selected(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return view->item(index)->isSelected();
}

void TListBox::SetSelected(int index, bool value) {
    if (index < 0 || index >= Count())
        throw EListError(index);
    FlagGuard guard(programChange);
    // With single selection the entry also becomes the current one and replaces the former choice.
    // Otherwise just the mark of this one entry changes.
    if (value && view->selectionMode() == QAbstractItemView::SingleSelection)
        view->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else
        view->item(index)->setSelected(value);
}

void TListBox::SetMultiSelect(bool value) {
    FlagGuard guard(programChange);
    view->setSelectionMode(value ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
}

int TListBox::SelCount() const {
    return static_cast<int>(view->selectedItems().size());
}

void TListBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TComboBox

TComboBox::TComboBox(QWidget* parent) : QWidget(parent), box(new QComboBox(this)) {
    setFocusProxy(box);
    items.setObserver([this](TStrings::Change kind, int index) { mirror(kind, index); });
    // Qt emits activated for the user's choice, even of the entry already chosen, and not for
    // setCurrentIndex. Both handlers run then, OnClick first.
    QObject::connect(box, qOverload<int>(&QComboBox::activated), this, [this] {
        if (programChange)
            return;
        fire(OnClick);
        fire(OnChange);
    });
    SetStyle(csDropDown);
    resize(145, 21);
    box->setGeometry(rect());
    initControl(this);
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    FlagGuard guard(programChange);
    // Making the box editable creates a line edit, and making it a plain list deletes it again.
    box->setEditable(style == csDropDown);
    QLineEdit* edit = box->lineEdit();
    // The mark sits on the line edit itself: a second call with the same style connects nothing
    // twice, while a newly created line edit gets its own connection.
    if (!edit || edit->property("kulmetTyping").toBool())
        return;
    box->setInsertPolicy(QComboBox::NoInsert); // typed text is no new entry
    edit->setProperty("kulmetTyping", true);
    // textEdited is emitted for typing and not for text set from code, so SetText does not run
    // OnChange.
    QObject::connect(edit, &QLineEdit::textEdited, this, [this] {
        if (!programChange)
            fire(OnChange);
    });
}

QString TComboBox::Text() const {
    return box->currentText();
}

void TComboBox::SetText(const QString& value) {
    FlagGuard guard(programChange);
    const int index = items.IndexOf(value);
    // Without an editing field the box can only show its entries, so text that is none of them
    // leaves nothing chosen.
    if (!box->isEditable()) {
        box->setCurrentIndex(index);
        return;
    }
    // The second test demands the exact text. Should IndexOf find an entry spelled differently,
    // the given spelling is shown instead of the entry's.
    if (index >= 0 && items[index] == value) {
        box->setCurrentIndex(index);
        return;
    }
    // Deselecting empties the editing field, so it has to come before the text is set.
    box->setCurrentIndex(-1);
    box->setEditText(value);
}

int TComboBox::ItemIndex() const {
    // Qt keeps the current index while the user types over the chosen entry, so the index alone
    // does not tell whether the entry still applies.
    const int index = box->currentIndex();
    // Typed text that is no entry selects none.
    if (index >= 0 && box->isEditable() && box->itemText(index) != box->currentText())
        return -1;
    return index;
}

void TComboBox::SetItemIndex(int index) {
    FlagGuard guard(programChange);
    // An index outside the list clears the choice; it does not throw as TListBox does.
    box->setCurrentIndex(index >= 0 && index < items.Count() ? index : -1);
}

void TComboBox::mirror(TStrings::Change kind, int index) {
    FlagGuard guard(programChange);
    // The choice and the text must be read before the box changes. With A, B, C and B chosen,
    // removing A lets Qt move the index from 1 to 0, still on B, and nothing is restored. Removing
    // B clears the choice, but an editable box goes on showing the text "B".
    const int oldIndex = ItemIndex();
    const QString oldText = box->currentText();
    switch (kind) {
    case TStrings::Change::Inserted:
        box->insertItem(index, items[index]);
        break;
    case TStrings::Change::Removed:
        box->removeItem(index);
        break;
    case TStrings::Change::Replaced:
        box->setItemText(index, items[index]);
        break;
    case TStrings::Change::Reset:
        box->clear();
        box->addItems(items.list());
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->clearEditText();
        return;
    }
    // Qt selects the first entry of an empty box and moves the selection
    // off a deleted entry; the list keeps what was chosen instead.
    if (oldIndex < 0 || (kind == TStrings::Change::Removed && index == oldIndex)) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(oldText);
    }
}

void TComboBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    box->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TCheckBox

TCheckBox::TCheckBox(QWidget* parent) : QWidget(parent), box(new QCheckBox(this)) {
    setFocusProxy(box);
    QObject::connect(box, &QCheckBox::toggled, this, [this] {
        if (!settingChecked)
            fire(OnClick);
    });
    resize(97, 17);
    box->setGeometry(rect());
    initControl(this);
}

void TCheckBox::SetCaption(const QString& value) {
    caption = value;
    box->setText(value);
}

bool TCheckBox::Checked() const {
    return box->isChecked();
}

void TCheckBox::SetChecked(bool value) {
    if (value == box->isChecked())
        return;
    {
        // The guard silences toggled, and OnClick runs once below after the guard has ended.
        // Setting the mark from code therefore runs OnClick too, provided the value really
        // changes.
        FlagGuard guard(settingChecked);
        box->setChecked(value);
    }
    fire(OnClick);
}

void TCheckBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    box->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TRadioButton

namespace {

// A click checks a radio button, never unchecks it; TRadioButton unchecks
// the buttons beside it.
class RadioInner : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // Qt's default turns the mark over on each click. With the automatic grouping switched off, a
    // second click would then uncheck the button.
    void nextCheckState() override {
        if (!isChecked())
            setChecked(true);
    }
};

} // namespace

TRadioButton::TRadioButton(QWidget* parent) : QWidget(parent), radio(new RadioInner(this)) {
    // Each button sits in its own container, so Qt's grouping would never
    // see its siblings: the control does it.
    radio->setAutoExclusive(false);
    setFocusProxy(radio);
    QObject::connect(radio, &QRadioButton::toggled, this, [this](bool on) {
        // A button that loses its mark runs no handler. The siblings are unchecked before OnClick,
        // so the handler finds just this button checked.
        if (settingChecked || !on)
            return;
        uncheckSiblings();
        fire(OnClick);
    });
    resize(113, 17);
    radio->setGeometry(rect());
    initControl(this);
}

void TRadioButton::SetCaption(const QString& value) {
    caption = value;
    radio->setText(value);
}

bool TRadioButton::Checked() const {
    return radio->isChecked();
}

void TRadioButton::setCheckedQuietly(bool value) {
    FlagGuard guard(settingChecked);
    radio->setChecked(value);
}

void TRadioButton::uncheckSiblings() {
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // The group is made up of the radio buttons directly inside the same parent, so each panel or
    // group box has a group of its own.
    for (QObject* child : parent->children())
        if (auto* other = qobject_cast<TRadioButton*>(child); other && other != this)
            other->setCheckedQuietly(false);
}

void TRadioButton::SetChecked(bool value) {
    if (value == radio->isChecked())
        return;
    setCheckedQuietly(value);
    // Unchecking from code runs no handler and can leave the whole group without a mark.
    if (value) {
        uncheckSiblings();
        fire(OnClick);
    }
}

void TRadioButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    radio->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// TGroupBox

namespace {

// Shared by alignRect and paintEvent, so the room given to the children fits the frame that is
// drawn. The label part is requested only for a caption, as the style reserves space for it.
QStyleOptionGroupBox groupBoxOption(QWidget* box, const QString& caption, const TFont& font) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = displayText(caption);
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::AlignLeft;
    option.textColor = toQColor(font.Color);
    option.features = QStyleOptionFrame::None;
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!caption.isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    return option;
}

} // namespace

TGroupBox::TGroupBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame); // the style draws the caption frame
    resize(185, 105);
    initControl(this);
}

void TGroupBox::SetCaption(const QString& value) {
    caption = value;
    // Gaining or losing a caption can change the space the style leaves for the contents.
    AlignControls();
    update();
}

QRect TGroupBox::alignRect() {
    const QStyleOptionGroupBox option = groupBoxOption(this, caption, TControl::font);
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
}

void TGroupBox::paintEvent(QPaintEvent* event) {
    (void)event;
    QStylePainter painter(this);
    if (colorSet)
        painter.fillRect(rect(), toQColor(color));
    painter.drawComplexControl(QStyle::CC_GroupBox, groupBoxOption(this, caption, TControl::font));
}

void TGroupBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    AlignControls();
}

// ---------------------------------------------------------------------------
// TImage

TImage::TImage(QWidget* parent) : QWidget(parent) {
    resize(105, 105);
    initControl(this);
}

void TImage::LoadFromFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw Exception(QStringLiteral("Bilddatei nicht gefunden: %1").arg(path));
    QImageReader reader(path);
    // The format is told from the data, so a picture with a wrong file extension still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw Exception(QStringLiteral("Bild konnte nicht geladen werden: %1").arg(path));
    // Reached only after a successful read, so a failed load throws and keeps the former picture.
    SetPicture(image);
}

void TImage::SetPicture(const QImage& image) {
    picture = image;
    // Without a picture the control keeps its size. The comparison saves a new layout when the
    // size already fits.
    if (autoSize && !picture.isNull() && picture.size() != size()) {
        resize(picture.size());
        sizeChanged();
    }
    update();
}

void TImage::ClearPicture() {
    picture = QImage();
    update();
}

void TImage::SetStretch(bool value) {
    stretch = value;
    update();
}

void TImage::SetAutoSize(bool value) {
    autoSize = value;
    if (autoSize && !picture.isNull() && picture.size() != size()) {
        resize(picture.size());
        sizeChanged();
    }
}

void TImage::paintEvent(QPaintEvent* event) {
    (void)event;
    if (picture.isNull())
        return;
    // A 400 x 200 picture in a 100 x 100 control is drawn as 100 x 50 with stretch and
    // Proportional, and Center puts it at (0, 25). Without stretch it keeps its size, and Center
    // gives the origin (-150, -50), which cuts it off evenly on both sides.
    QSize drawn = picture.size();
    if (stretch)
        drawn = Proportional ? picture.size().scaled(size(), Qt::KeepAspectRatio) : size();
    QPoint origin(0, 0);
    if (Center)
        origin = QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(origin, drawn), picture);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (isClick(this, event))
        fire(OnClick);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        fire(OnDblClick);
}

// ---------------------------------------------------------------------------
// TStatusBar

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
    resize(parent ? parent->width() : 200, 19);
    initControl(this);
    // Comes last because it can lay out the parent at once, and that layout takes the height set
    // above.
    SetAlign(alBottom); // as the designer places a status bar
}

void TStatusBar::SetPanelText(int index, const QString& text) {
    if (index < 0)
        throw EListError(index);
    // Panels are created on demand: setting panel 3 of an empty bar creates panels 0 to 3.
    // PanelText, in contrast, returns an empty string for a panel that does not exist and creates
    // nothing.
    if (index >= static_cast<int>(panels.size()))
        panels.resize(static_cast<std::size_t>(index) + 1);
    panels[static_cast<std::size_t>(index)].Text = text;
    update();
}

void TStatusBar::SetPanelWidth(int index, int width) {
    if (index < 0)
        throw EListError(index);
    if (index >= static_cast<int>(panels.size()))
        panels.resize(static_cast<std::size_t>(index) + 1);
    panels[static_cast<std::size_t>(index)].Width = width;
    update();
}

QString TStatusBar::PanelText(int index) const {
    if (index < 0 || index >= static_cast<int>(panels.size()))
        return {};
    return panels[static_cast<std::size_t>(index)].Text;
}

void TStatusBar::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), colorSet ? toQColor(color) : palette().color(QPalette::Window));
    painter.setFont(TControl::font.toQFont());
    painter.setPen(toQColor(TControl::font.Color));
    int x = 0;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const TStatusPanel& panel = panels[i];
        const bool last = i + 1 == panels.size();
        // The last panel takes the rest of the bar and its own Width is ignored. In a bar 300 wide
        // with widths 100, 50 and 80, the panels are 100, 50 and 150 wide.
        const int w = last ? std::max(0, width() - x) : std::max(0, panel.Width);
        const QRect box(x, 0, w, height());
        // Leaving out two pixels on the right makes the gap between neighbouring panels.
        qDrawShadePanel(&painter, box.adjusted(0, 1, -2, 0), palette(), true, 1);
        const QRect textBox = box.adjusted(3, 1, -5, -1);
        painter.drawText(
            textBox, int(horizontalOf(panel.Alignment) | Qt::AlignVCenter),
            painter.fontMetrics().elidedText(panel.Text, Qt::ElideRight, textBox.width()));
        x += w;
    }
}

// ---------------------------------------------------------------------------
// TMenuItem, TMainMenu

TMenuItem::TMenuItem(const QString& caption, const QString& name) : Name(name), caption(caption) {}

TMenuItem::~TMenuItem() {
    // An item owns its children. The list must be cleared before release(), which walks through it
    // and would otherwise call deleted items.
    for (TMenuItem* child : children)
        delete child;
    children.clear();
    release();
}

// The setters store the value first, so it also holds for an item not built yet and survives a
// rebuild of the menu.
void TMenuItem::SetCaption(const QString& value) {
    caption = value;
    applyState();
}

void TMenuItem::SetChecked(bool value) {
    checked = value;
    applyState();
}

void TMenuItem::SetEnabled(bool value) {
    enabled = value;
    applyState();
}

void TMenuItem::SetVisible(bool value) {
    visible = value;
    applyState();
}

TMenuItem* TMenuItem::root() {
    TMenuItem* item = this;
    while (item->parentItem)
        item = item->parentItem;
    return item;
}

TMenuItem* TMenuItem::Add(const QString& caption, const QString& name) {
    auto* child = new TMenuItem(caption, name);
    child->parentItem = this;
    children.push_back(child);
    // A menu already on a form shows the new item at once.
    TMenuItem* top = root();
    // The whole tree is rebuilt, because an item that was a plain action must become a submenu
    // when it gets its first child. QAction pointers taken before this call are dead afterwards.
    if (top->builtInto)
        top->build(top->builtInto);
    return child;
}

// Searches depth first and returns the first match, ignoring case. Items without a name do not
// match, so an empty name finds nothing.
TMenuItem* TMenuItem::find(const QString& name) {
    if (!Name.isEmpty() && Name.compare(name, Qt::CaseInsensitive) == 0)
        return this;
    for (TMenuItem* child : children)
        if (TMenuItem* found = child->find(name))
            return found;
    return nullptr;
}

void TMenuItem::Click() {
    if (!OnClick)
        return;
    // Sender is the item's Qt action, and it is null while the item has not been built.
    QObject* sender = act.data();
    runHandler([&] { OnClick(sender); });
}

// Removes just the Qt side; the items and their settings stay, so build can run again. Children go
// first, while the menu holding their actions still exists. A submenu owns its menu action, so
// deleting both would delete the action twice.
void TMenuItem::release() {
    for (TMenuItem* child : children)
        child->release();
    if (sub)
        delete sub.data(); // with its menu action
    else if (act)
        delete act.data();
    act = nullptr;
    sub = nullptr;
}

void TMenuItem::build(QWidget* owner) {
    // Without this a rebuild would leave the old actions on the owner beside the new ones.
    release();
    if (!parentItem) {
        // The root: its items go onto the menu bar.
        builtInto = owner;
        for (TMenuItem* child : children)
            child->build(owner);
        return;
    }
    if (caption == QLatin1String("-")) {
        act = new QAction(owner);
        act->setSeparator(true);
    } else if (!children.empty()) {
        sub = new QMenu(caption, owner);
        act = sub->menuAction();
        // Opening a menu runs its item's OnClick, as it does on the designer's menus.
        QObject::connect(sub, &QMenu::aboutToShow, sub, [this] { Click(); });
        // The submenu is the children's owner, so their actions appear in it.
        for (TMenuItem* child : children)
            child->build(sub);
    } else {
        act = new QAction(caption, owner);
        QObject::connect(act, &QAction::triggered, act, [this] {
            // Qt has toggled a checkable action; only code sets the mark.
            if (act && act->isChecked() != checked)
                act->setChecked(checked);
            Click();
        });
    }
    owner->addAction(act);
    applyState();
}

void TMenuItem::applyState() {
    // An item not built yet and the root have no action. Nothing is lost, since build calls this
    // at its end with the stored values.
    if (!act)
        return;
    if (sub)
        sub->setTitle(caption);
    else if (!act->isSeparator())
        act->setText(caption);
    act->setEnabled(enabled);
    act->setVisible(visible);
    // Checkable only while checked: then Qt draws the mark, and a trigger
    // of an unchecked item has nothing to toggle.
    act->setCheckable(checked);
    act->setChecked(checked);
}

void TMainMenu::attach(TForm* form) {
    form->SetMenu(this);
}

} // namespace platform
