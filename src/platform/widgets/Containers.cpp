/*
 * Implements two containers that paint their own caption and frame and lay out the controls
 * aligned inside them. Whatever can change the inner area, such as a resize, a bevel or a group
 * box caption, ends in AlignControls. The group box asks the style for both its drawing and its
 * inner rectangle with the same option, so layout and painting agree. The panel also turns mouse
 * events into OnClick and OnDblClick.
 */
#include "platform/widgets/Containers.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/ControlHelpers.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace platform {

using detail::displayText;
using detail::horizontalOf;
using detail::initControl;
using detail::isClick;
using detail::paintedTextChanged;

// ---------------------------------------------------------------------------
// TPanel

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    SetBevel(true);
    resize(185, 41);
    initControl(this);
}

void TPanel::SetCaption(const QString& value) {
    if (caption == value)
        return; // nothing to repaint or announce
    caption = value;
    // The caption must be stored before this call, as a listener may ask for the name at once and
    // would otherwise get the old one.
    paintedTextChanged(this);
    update();
}

void TPanel::SetBevel(bool raised) {
    if (raised) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    // The frame's width counts towards contentsRect: with a line width of 1, a panel of 185 by 41
    // keeps 183 by 39 inside.
    AlignControls();
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    // The fill covers the whole panel, so it has to come before the frame and the caption.
    painter.fillRect(rect(), colorSet ? toQColor(color) : palette().color(QPalette::Window));
    drawFrame(&painter);
    if (!caption.isEmpty()) {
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
    AlignControls();
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from going on to the parent and brings the matching release to
    // this panel.
    event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (isClick(this, event))
        fire(OnClick);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a double click in place of the second press, and a release still follows it, so
    // mouseReleaseEvent runs for both clicks.
    if (event->button() == Qt::LeftButton)
        fire(OnDblClick);
}

// ---------------------------------------------------------------------------
// TGroupBox

namespace {

QStyleOptionGroupBox groupBoxOption(QWidget* box, const QString& caption, const TFont& font) {
    QStyleOptionGroupBox option;
    // initFrom fills in the rectangle, state and palette from the widget; the fields set below
    // build on that.
    option.initFrom(box);
    option.text = displayText(caption);
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::AlignLeft;
    option.textColor = box->isEnabled()
                           ? toQColor(font.Color)
                           : box->palette().color(QPalette::Disabled, QPalette::WindowText);
    option.features = QStyleOptionFrame::None;
    option.subControls = QStyle::SC_GroupBoxFrame;
    // Without a caption the label part is left out, so the style draws no gap for it in the frame.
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
    paintedTextChanged(this);
    // The style may reserve room for the title, so a new caption can move the inner rectangle that
    // alignRect returns.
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

} // namespace platform
