/*
 * Keeps a row of text panels in one vector and paints them directly, with no child widgets. The
 * setters grow the vector as needed and ask for a repaint; paintEvent then walks it from left to
 * right, each panel starting where the one before ended.
 */
#include "platform/widgets/StatusBar.h"
#include "platform/core/Errors.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/ControlHelpers.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

namespace platform {

using detail::horizontalOf;
using detail::initControl;

// ---------------------------------------------------------------------------
// TStatusBar

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
    resize(parent ? parent->width() : 200, 19);
    initControl(this);
    SetAlign(alBottom); // as the designer places a status bar
}

void TStatusBar::SetPanelText(int index, const QString& text) {
    // A negative index throws, but one past the end adds the panels up to it with their default
    // values: index 2 on an empty bar makes three panels.
    if (index < 0)
        throw EListError(index);
    if (index >= static_cast<int>(panels.size()))
        panels.resize(static_cast<std::size_t>(index) + 1);
    panels[static_cast<std::size_t>(index)].Text = text;
    detail::paintedTextChanged(this);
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
    // Reading outside the range gives an empty text and adds no panel, unlike the setters.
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
        // The last panel ignores its Width and takes the rest: with widths 50, 80 and 100 in a bar
        // of 300 it gets 300 - 130 = 170. The lower limit 0 holds when the earlier panels already
        // fill the bar.
        const int w = last ? std::max(0, width() - x) : std::max(0, panel.Width);
        const QRect box(x, 0, w, height());
        qDrawShadePanel(&painter, box.adjusted(0, 1, -2, 0), palette(), true, 1);
        const QRect textBox = box.adjusted(3, 1, -5, -1);
        painter.drawText(
            textBox, int(horizontalOf(panel.Alignment) | Qt::AlignVCenter),
            painter.fontMetrics().elidedText(panel.Text, Qt::ElideRight, textBox.width()));
        x += w;
    }
}

} // namespace platform
