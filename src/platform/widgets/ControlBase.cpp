/*
 * Reads and writes Qt widgets through TControl's properties and lays out a container's aligned
 * children. Geometry has no copy here: getters ask the widget, and setters change it and then go
 * through sizeChanged or realignParent to lay out again. Layout runs downwards, as AlignControls
 * places the aligned children and recurses into those that are containers, while NeededClientSize
 * answers the opposite question of how large the client area has to be. Colour and font are kept
 * in the control and reach the widget's palette through applyPalette.
 */
#include "platform/widgets/ControlBase.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ControlHelpers.h"
#include "platform/widgets/FileControls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ListControls.h"
#include "platform/widgets/TextControls.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------
// TControl

namespace {

// The container whose aligned children include the control's widget: the
// parent widget itself, or the control whose client widget it is (a form).
TWinControl* alignParentOf(QWidget* w) {
    QWidget* parent = w ? w->parentWidget() : nullptr;
    // A window can have a parent widget too, but no container lays it out.
    if (!parent || w->isWindow())
        return nullptr;
    // A parent whose client widget is a different widget does not count: AlignControls looks only
    // at the children of clientWidget().
    if (auto* container = dynamic_cast<TWinControl*>(parent);
        container && container->clientWidget() == parent)
        return container;
    // Looks one level further up only, so a separate client widget has to be a direct child of its
    // container's widget.
    if (QWidget* outer = parent->parentWidget()) {
        if (auto* container = dynamic_cast<TWinControl*>(outer);
            container && container->clientWidget() == parent)
            return container;
    }
    return nullptr;
}

// Controls whose colour is the background of an editing area.
bool paintsBase(TControl* control) {
    return dynamic_cast<TEdit*>(control) || dynamic_cast<TMemo*>(control) ||
           dynamic_cast<TListBox*>(control) || dynamic_cast<TComboBox*>(control) ||
           dynamic_cast<TFileListBox*>(control) || dynamic_cast<TDirectoryListBox*>(control) ||
           dynamic_cast<TDriveComboBox*>(control);
}

} // namespace

// Each call returns a greater number than the last, starting at 1, so creation order can be
// compared without ties.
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

void TControl::SetLeft(int value) {
    QWidget* w = widget();
    w->move(value, w->y());
    // The container overrides the move: an alTop control set to Left 40 goes back to the left edge
    // of the shared area.
    if (align != alNone)
        realignParent();
}

void TControl::SetTop(int value) {
    QWidget* w = widget();
    w->move(w->x(), value);
    if (align != alNone)
        realignParent();
}

void TControl::SetWidth(int value) {
    QWidget* w = widget();
    // A negative width counts as 0.
    w->resize(std::max(0, value), w->height());
    sizeChanged();
}

void TControl::SetHeight(int value) {
    QWidget* w = widget();
    w->resize(w->width(), std::max(0, value));
    sizeChanged();
}

// Goes through the virtual setters, so overrides take part. On an aligned control only the side
// its alignment leaves free lasts, such as the height for alTop.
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
    // The parent comes second because a new size moves the siblings: an alTop control that grows
    // by 10 pushes the next one down by 10.
    if (align != alNone)
        realignParent();
}

void TControl::SetAlign(TAlign value) {
    if (value == align)
        return;
    align = value;
    // Needed for alNone as well: the control stays where it is, but its siblings take over the
    // room it gave up.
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
    // The flag has to be set before the parent is realigned, since the layout picks its controls
    // by Visible(). A hidden control thus gives up its room.
    visible = value;
    widget()->setVisible(value);
    if (align != alNone)
        realignParent();
}

bool TControl::Enabled() const {
    // Qt sets this attribute only when the widget itself was disabled, so a control on a disabled
    // parent still reads as enabled.
    return !widget()->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool value) {
    widget()->setEnabled(value);
}

// colorSet makes the first call count even when the value equals the default clBtnFace; until then
// the widget keeps the style's background.
void TControl::SetColor(TColor value) {
    // A refill sets the colours and fonts it sets every time: an unchanged
    // one leaves the control as it is, unpainted.
    if (colorSet && color == value)
        return;
    color = value;
    colorSet = true;
    applyPalette();
    widget()->update();
}

// The first call always goes through, even with an equal font: initControl gives the widget the
// font but not its text colour, which applyPalette adds here.
void TControl::SetFont(const TFont& value) {
    if (fontApplied && font == value)
        return;
    font = value;
    fontApplied = true;
    widget()->setFont(font.toQFont());
    applyPalette();
    widget()->update();
}

void TControl::SetFontColor(TColor value) {
    // The change is made on a copy. Written straight into font, it would look unchanged to SetFont
    // and never reach the widget.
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

void TControl::SetCaption(const QString& value) {
    caption = value;
    widget()->update();
}

void TControl::SetFocus() {
    widget()->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
    return widget()->hasFocus();
}

void TControl::Click() {
    if (auto* button = dynamic_cast<TButton*>(this)) {
        button->clicked();
        return;
    }
    fire(OnClick);
}

void TControl::fire(const TNotifyEvent& handler) {
    if (!handler)
        return;
    // Handlers receive the widget as Sender, since TObject is QObject and TControl is not one.
    QObject* sender = widget();
    runHandler([&] { handler(sender); });
}

void TControl::applyPalette() {
    QWidget* w = widget();
    // Starting from the widget's present palette keeps the roles that are not set below.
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
    // The disabled group keeps the style's greyed text, readable on a colour
    // of the control's own; the controls on it take the same.
    const QColor text = toQColor(font.Color);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
    // Runs last so that it is handed the palette with the new background and text colours already
    // in it.
    if (colorSet)
        makeDisabledTextReadable(palette, QApplication::palette());
    w->setPalette(palette);
}

void TControl::styleChanged() {
    // The disabled text is worked out against the application's palette, so a control with its own
    // colour needs this again after a style change.
    if (colorSet)
        applyPalette();
}

// "Q&A" becomes "Q&&A", which is drawn as "Q&A". Apply it once only, as a second pass would double
// the ampersands again.
QString literalCaption(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void TControl::realignParent() {
    if (TWinControl* container = alignParentOf(widget()))
        container->AlignControls();
}

// ---------------------------------------------------------------------------
// TWinControl

QRect TWinControl::alignRect() {
    return clientWidget()->contentsRect();
}

namespace {

// The visible controls placed on a client area (windows of their own are not).
std::vector<TControl*> visibleControlsOn(QWidget* area) {
    std::vector<TControl*> controls;
    for (QObject* child : area->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        auto* control = dynamic_cast<TControl*>(w);
        // Tests the control's own flag rather than QWidget::isVisible(), so that a form can be
        // laid out before it is shown.
        if (control && control->Visible())
            controls.push_back(control);
    }
    return controls;
}

} // namespace

void TWinControl::AlignControls() {
    QWidget* area = clientWidget();
    if (!area)
        return;
    std::vector<TControl*> aligned;
    for (TControl* control : visibleControlsOn(area))
        if (control->Align() != alNone)
            aligned.push_back(control);
    // Qt reorders a widget's children when one is raised or lowered, so their order in the list
    // cannot stand in for creation order.
    std::stable_sort(aligned.begin(), aligned.end(),
                     [](TControl* a, TControl* b) { return a->creationOrder < b->creationOrder; });

    const QRect r = alignRect();
    // These edges bound the room still free, and each pass moves one inwards. In a 200x100 area,
    // an alTop of height 20, an alBottom of height 10 and an alLeft of width 50 leave the client
    // control x 50, y 20, 150 wide and 70 high. Right and bottom are exclusive, unlike
    // QRect::right() and QRect::bottom(), which are one less.
    int left = r.x(), top = r.y();
    int right = r.x() + r.width(), bottom = r.y() + r.height();
    auto place = [](TControl* control, int x, int y, int width, int height) {
        QWidget* w = control->widget();
        // Once the aligned controls use up the area, the remaining room turns negative; such a
        // control gets size 0.
        const QRect target(x, y, std::max(0, width), std::max(0, height));
        if (w->geometry() != target)
            w->setGeometry(target);
        // Done even when the rectangle did not change, because the container's own children may
        // still need placing.
        if (auto* container = dynamic_cast<TWinControl*>(control))
            container->AlignControls();
    };
    for (TControl* c : aligned)
        if (c->Align() == alTop) {
            const int h = c->widget()->height();
            place(c, left, top, right - left, h);
            top += h;
        }
    for (TControl* c : aligned)
        if (c->Align() == alBottom) {
            // The first one created lies at the very bottom and later ones stack above it.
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
    // Client controls do not use up the room, so several of them share the same rectangle.
    for (TControl* c : aligned)
        if (c->Align() == alClient)
            place(c, left, top, right - left, bottom - top);
}

namespace {

// What an aligned control needs beyond its own fixed side: a container the
// room of its controls plus its frame around its client widget.
QSize neededSizeOf(TControl* control) {
    auto* container = dynamic_cast<TWinControl*>(control);
    if (!container || !container->clientWidget())
        return {0, 0};
    QWidget* outer = control->widget();
    QWidget* inner = container->clientWidget();
    // For an outer widget of 200x120 around a client widget of 190x100 the frame is 10x20. A
    // negative difference counts as 0 below.
    const QSize frame = inner == outer ? QSize(0, 0) : outer->size() - inner->size();
    return container->NeededClientSize() + frame.expandedTo(QSize(0, 0));
}

} // namespace

QSize TWinControl::NeededClientSize() {
    QWidget* area = clientWidget();
    if (!area)
        return {0, 0};
    QSize placed(0, 0);
    std::vector<TControl*> aligned;
    for (TControl* control : visibleControlsOn(area)) {
        if (control->Align() != alNone) {
            aligned.push_back(control);
            continue;
        }
        const QRect place = control->widget()->geometry();
        // QRect::right() is x + width - 1, so a control at x -500 with width 100 ends at -401 and
        // is left out. One that is partly in view counts.
        if (place.right() >= 0 && place.bottom() >= 0) // not put aside out of sight
            placed =
                placed.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
    }
    if (aligned.empty())
        return placed;
    int width = 0, height = 0;
    for (TControl* c : aligned) {
        const QSize needed = neededSizeOf(c);
        switch (c->Align()) {
        case alClient:
            width = std::max(width, needed.width());
            height = std::max(height, needed.height());
            break;
        case alLeft:
        case alRight:
            // The alignment keeps this width, so it counts as it is. The height is imposed by the
            // container, so only what the contents need matters.
            width += c->widget()->width();
            height = std::max(height, needed.height());
            break;
        default:
            break;
        }
    }
    // Top and bottom controls span the full width, so their heights add to the tallest need found
    // so far: 70 between a top of 20 and a bottom of 10 makes 100. This needs the first loop to be
    // complete.
    int bottomStack = 0, rightStack = 0;
    for (TControl* c : aligned) {
        if (c->Align() == alTop || c->Align() == alBottom) {
            height += c->widget()->height();
            width = std::max(width, neededSizeOf(c).width());
        }
        if (c->Align() == alBottom)
            bottomStack += c->widget()->height();
        if (c->Align() == alRight)
            rightStack += c->widget()->width();
    }
    const QRect shared = alignRect();
    // The margin between the client widget and the part that aligned children share, added back
    // because the result is for the whole client widget.
    const QSize frame = (area->size() - shared.size()).expandedTo(QSize(0, 0));
    const QSize alignedNeed = QSize(width, height) + frame;
    if (placed.isEmpty())
        return alignedNeed;
    // The controls at fixed places stay clear of those aligned to the bottom
    // and right edges, which move in as the area shrinks.
    const int bottomInset = std::max(0, area->height() - shared.y() - shared.height());
    const int rightInset = std::max(0, area->width() - shared.x() - shared.width());
    // Fixed places are measured from the top left, so only the right and bottom sides are added:
    // controls reaching down to 80, a bottom stack of 20 and an inset of 10 need a height of 110.
    const QSize clearOfEdges(placed.width() + rightStack + rightInset,
                             placed.height() + bottomStack + bottomInset);
    return alignedNeed.expandedTo(clearOfEdges);
}

int TWinControl::ClientWidth() const {
    // The cast is needed because clientWidget() is a non-const virtual; only the width is read.
    return const_cast<TWinControl*>(this)->clientWidget()->width();
}

int TWinControl::ClientHeight() const {
    return const_cast<TWinControl*>(this)->clientWidget()->height();
}

// ---------------------------------------------------------------------------
// Helpers of the controls

namespace detail {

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
    // The pair has to go first, or the next replacement would turn one CR LF into two line breaks.
    // Ampersands pass through for the drawing code to interpret.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool isClick(const QWidget* widget, const QMouseEvent* event) {
    // The position is relative to the widget that received the event, so that has to be the widget
    // passed in. Releasing outside it cancels the click.
    return event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

void initControl(TControl* control) {
    installAccessibility();
    // Sets the widget's font directly rather than through SetFont, so fontApplied stays false and
    // the palette is untouched.
    control->widget()->setFont(control->Font().toQFont());
}

} // namespace detail

} // namespace platform
