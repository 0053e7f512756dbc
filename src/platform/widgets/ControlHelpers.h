#pragma once
// Small helpers shared by the controls' implementations.

#include "platform/widgets/ControlBase.h"

#include <QEvent>
#include <QObject>
#include <QString>
#include <functional>

class QMouseEvent;

namespace platform::detail {

// Sets a flag for the lifetime of the guard and restores it after.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag(flag), old(flag) { flag = true; }
    ~FlagGuard() { flag = old; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag;
    bool old;
};

// Forwards the events of a Qt object to a function before the object sees
// them (mouse presses in a list view's viewport, key presses of an editor).
class EventHook : public QObject {
public:
    EventHook(QObject* watched, std::function<void(QObject*, QEvent*)> onEvent)
        : QObject(watched), onEvent(std::move(onEvent)) {
        watched->installEventFilter(this);
    }
    EventHook(QObject* watched, const std::function<void(QEvent*)>& onEvent)
        : EventHook(watched, [onEvent](QObject*, QEvent* event) { onEvent(event); }) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        onEvent(watched, event);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*, QEvent*)> onEvent;
};

// The horizontal part of a Qt alignment for a control's Alignment.
Qt::Alignment horizontalOf(TAlignment alignment);

// Captions are drawn as the designer shows them: "&&" is "&", "&x"
// underlines x; CR LF breaks a line.
QString displayText(const QString& caption);

// A left-button release inside the widget ends a click.
bool isClick(const QWidget* widget, const QMouseEvent* event);

// Gives a new control's widget the control's font.
void initControl(TControl* control);

} // namespace platform::detail
