#pragma once
// Ends the process as soon as a window has painted for the first time, so that
// the process's run time is its start-up. Shared by the start-up children.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace bench {

class ExitAfterFirstPaint : public QObject {
public:
    // window: the window whose first paint ends the run (looked up per event,
    // as it may not exist yet when the filter is installed).
    explicit ExitAfterFirstPaint(std::function<QWidget*()> window) : window(std::move(window)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !scheduled) {
            auto* widget = qobject_cast<QWidget*>(watched);
            QWidget* target = window();
            if (widget && target && widget->window() == target) {
                scheduled = true;
                // Once the whole window has painted and been flushed.
                QTimer::singleShot(0, [] {
                    std::fflush(nullptr);
                    ::_exit(0);
                });
            }
        }
        return false;
    }

private:
    std::function<QWidget*()> window;
    bool scheduled = false;
};

} // namespace bench
