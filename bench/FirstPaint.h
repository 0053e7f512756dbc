#pragma once
// Ends the process once a window has painted what it is shown for and
// nothing is left to draw, so that the process's run time is its start-up as
// the user sees it. Shared by the start-up children.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace bench {

// After the window's first paint, the next time the event loop would wait
// (every posted paint and layout request handled), the drawing is synced
// with the window system; when that brought nothing more to paint the
// process ends, otherwise it waits for the loop to be idle again.
class ExitWhenDrawn : public QObject {
public:
    // window: the window whose paint counts (looked up per event, as it may
    // not exist yet when this is made).
    explicit ExitWhenDrawn(std::function<QWidget*()> window) : window(std::move(window)) {
        QCoreApplication::instance()->installEventFilter(this);
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, this, [this] { idle(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            QWidget* target = window();
            if (widget && target && widget->window() == target)
                ++paints;
        }
        return false;
    }

private:
    void idle() {
        if (paints == 0 || checking)
            return;
        checking = true;
        QTimer::singleShot(0, this, [this] { endIfDrawn(); });
    }
    void endIfDrawn() {
        const int before = paints;
        QGuiApplication::sync(); // the drawing has reached the window system
        if (paints != before) {
            checking = false; // more came to draw: wait for the loop again
            return;
        }
        std::fflush(nullptr);
        ::_exit(0);
    }

    std::function<QWidget*()> window;
    int paints = 0;
    bool checking = false;
};

} // namespace bench
