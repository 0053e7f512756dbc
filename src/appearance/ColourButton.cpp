/*
 * Paints a push button whose face is filled with a colour of its own and passes its clicks to
 * OnClick. A paint gathers the state bits with drawState and hands them to DrawButton, which draws
 * the frame, the face, the caption, the handler's additions and the focus rectangle in that order.
 * drawFrame shrinks the rectangle it is given, so each later step works inside what the frame
 * left.
 */
#include "appearance/ColourButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace appearance {

TColourButton::TColourButton(QWidget* parent) : QPushButton(parent) {
    color = platform::clWindow;
    resize(75, 25);
    setFont(Font().toQFont());
    QObject::connect(this, &QPushButton::clicked, this, [this] { fire(OnClick); });
}

void TColourButton::SetCaption(const QString& value) {
    caption = value;
    setText(value);
}

void TColourButton::SetColor(TColor value) {
    color = value; // no palette fill: the button paints every pixel itself
    update();
}

bool TColourButton::IsFocused() const {
    if (hasFocus())
        return true;
    if (!isDefault())
        return false;
    // With the focus in an edit field of this window, or nowhere in the application, the default
    // button still counts as active. A focused push button of the same window takes that role
    // away.
    const QWidget* focused = QApplication::focusWidget();
    const bool otherButtonFocused =
        focused && focused->window() == window() && qobject_cast<const QPushButton*>(focused);
    return !otherButtonFocused;
}

int TColourButton::drawState() const {
    int state = 0;
    if (isDown())
        state |= ODS_SELECTED;
    if (!isEnabled())
        state |= ODS_DISABLED;
    // Tests the real focus and not IsFocused, so a default button without the focus gets the dark
    // frame but no focus rectangle.
    if (hasFocus())
        state |= ODS_FOCUS;
    return state;
}

void TColourButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.save();
    DrawButton(painter, rect(), drawState());
    painter.restore();
}

void TColourButton::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TColourButton::keyPressEvent(QKeyEvent* event) {
    if (platform::isPlainReturn(*event)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TColourButton::drawFrame(QPainter& painter, QRect& r, int state) {
    const QPalette& pal = palette();
    if (IsFocused() || (state & ODS_FOCUS)) {
        // the dark outer frame of the active button
        painter.setPen(QPen(pal.color(QPalette::Shadow), 1));
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen draws along the right and bottom edge just outside the given size, so
        // the rectangle is made one smaller: 75 by 25 becomes 74 by 24 and its outline covers 75
        // by 25.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (state & ODS_SELECTED) {
        painter.setPen(QPen(pal.color(QPalette::Dark), 1));
        painter.setBrush(pal.color(QPalette::Button));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
        return;
    }
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = r;
    option.state |= QStyle::State_Raised;
    if (state & ODS_DISABLED)
        option.state &= ~QStyle::State_Enabled;
    option.state &= ~QStyle::State_HasFocus; // the focus frames are drawn here
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    // At least one pixel, so that the face does not paint over the frame's edge where a style
    // reports a width of 0.
    const int frame =
        std::max(1, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this));
    r.adjust(frame, frame, -frame, -frame);
}

void TColourButton::drawCaption(QPainter& painter, const QRect& r, int state) {
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.setFont(QWidget::font());
    if (state & ODS_DISABLED) {
        // the style's own disabled text look, centred from the face's corner
        const QSize extent = painter.fontMetrics().size(flags, text());
        const QRect at(r.left() + (r.width() - extent.width()) / 2,
                       r.top() + (r.height() - extent.height()) / 2, extent.width(),
                       extent.height());
        style()->drawItemText(&painter, at, flags, palette(), false, text(), QPalette::ButtonText);
        return;
    }
    painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
    painter.drawText(r, flags, text());
}

void TColourButton::DrawButton(QPainter& painter, const QRect& rect, int state) {
    // Works on a copy, as the focus rectangle below is measured from the full rect. A focused,
    // pressed button of 75 by 25 leaves a face of 71 by 21 at (2, 2), which then moves to (3, 3),
    // while the focus rectangle stays at (4, 4).
    QRect r = rect;
    drawFrame(painter, r, state);
    if (state & ODS_SELECTED)
        r.translate(1, 1);
    painter.fillRect(r, platform::toQColor(color));
    drawCaption(painter, r, state);
    if (OnDrawButton) {
        const int ownerDrawState = state & 0xFFFF;
        platform::runHandler([&] { OnDrawButton(this, r, ownerDrawState); });
    }
    if (IsFocused() && (state & ODS_FOCUS)) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect.adjusted(4, 4, -4, -4);
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace appearance
