/*
 * Declares two framed containers that draw themselves and get the layout of their aligned children
 * from TWinControl, the group box narrowing the area to the inside of its caption frame.
 */
#pragma once
// Controls that hold others: the panel and the group box.

#include "platform/widgets/ControlBase.h"

#include <QFrame>

class QGroupBox;

namespace platform {

class TPanel : public QFrame, public TWinControl {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    // Read at each paint; as a plain field it schedules no repaint, so a change shows with the
    // next one.
    TAlignment Alignment = taCenter;
    void SetBevel(bool raised); // false: no bevel
protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TGroupBox : public QFrame, public TWinControl {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QRect alignRect() override; // inside the caption frame
};

} // namespace platform
