#pragma once
// One QApplication for the widget tests, created on first use (the test
// runner sets QT_QPA_PLATFORM=offscreen; a run by hand gets it here too),
// with the program's fonts, so that layouts are measured as the user sees them.

#include "platform/widgets/Desktop.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QWidget>

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "kulmet-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* created = new QApplication(argc, argv);
        platform::registerDesignFonts();
        return created;
    }();
    return *app;
}

// A key pressed and released on a widget, as the user would.
inline void sendKey(QWidget* target, int key, const QString& text = {},
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}
