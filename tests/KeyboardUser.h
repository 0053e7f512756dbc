#pragma once
// A keyboard user's look at a window: keys go to the control that holds
// the focus, as the window system delivers them.

#include "QtAppEnvironment.h"
#include "platform/widgets/Forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <vector>

// The window in front, as after the user opened it.
inline void bringToFront(platform::TForm* form) {
    form->activateWindow();
    QCoreApplication::processEvents();
}

// Whether the control (or a part of it, as the line of a spin field) holds
// the window's focus.
inline bool holdsFocus(const platform::TForm* form, const platform::TControl* control) {
    const QWidget* focus = form->focusWidget();
    return focus && (focus == control->widget() || control->widget()->isAncestorOf(focus));
}

// A key pressed and released where the window's focus is.
inline void pressInFocus(platform::TForm* form, int key, const QString& text = {}) {
    QWidget* focus = form->focusWidget();
    sendKey(focus ? focus : form, key, text);
}

// Presses Tab once for each control of order, from the control that has
// the focus: the index in order of the control each press reached (-1 for
// any other). From order's first control a window whose Tab follows order
// gives 1, 2, ... and 0 last.
inline std::vector<int> tabRound(const std::vector<platform::TControl*>& order) {
    std::vector<int> reached;
    for (std::size_t press = 0; press < order.size(); ++press) {
        if (QWidget* focus = QApplication::focusWidget())
            sendKey(focus, Qt::Key_Tab, "\t");
        int index = -1;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i]->Focused())
                index = static_cast<int>(i);
        reached.push_back(index);
    }
    return reached;
}

// What tabRound gives for a window whose Tab follows the order: 1, 2, ..., 0.
inline std::vector<int> roundFromFirst(std::size_t controls) {
    std::vector<int> round;
    for (std::size_t i = 1; i <= controls; ++i)
        round.push_back(static_cast<int>(i % controls));
    return round;
}
