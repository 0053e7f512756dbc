#pragma once
// A keyboard user's look at a window: keys go to the control that holds
// the focus, as the window system delivers them.

#include "QtAppEnvironment.h"
#include "platform/widgets/Forms.h"

#include <QCoreApplication>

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
