#pragma once
// A push button that draws itself so that its face shows a colour of its
// own: the colour face inside the current style's raised, pushed or inactive
// frame, the focus frames, and the caption centred or in the disabled look.

#include "platform/widgets/Controls.h"

#include <QPushButton>
#include <QRect>
#include <functional>

class QPainter;

namespace appearance {

using platform::TColor;

// Owner-draw state bits of one paint.
constexpr int ODS_SELECTED = 0x01; // the button is down
constexpr int ODS_DISABLED = 0x04;
constexpr int ODS_FOCUS = 0x10;

// Called after the standard drawing with the face rectangle as the frame
// left it and the paint's state bits.
using TDrawButtonEvent = std::function<void(QWidget* Control, QRect& Rect, int State)>;

class TColourButton : public QPushButton, public platform::TControl {
    Q_OBJECT
public:
    explicit TColourButton(QWidget* parent);
    QWidget* widget() override { return this; }

    void SetCaption(const QString& value) override;
    // The face colour; the face repaints at once.
    void SetColor(TColor value) override;

    // The window's active button: the one with the focus or, while no push
    // button has it, the default button.
    bool IsFocused() const;
    // The state bits of a paint now.
    int drawState() const;

    TDrawButtonEvent OnDrawButton;

    // Draws the button into rect for the given state bits.
    void DrawButton(QPainter& painter, const QRect& rect, int state);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The second click of a double click presses the button again.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Return presses it, as it presses the window's other buttons.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawFrame(QPainter& painter, QRect& r, int state);
    void drawCaption(QPainter& painter, const QRect& r, int state);
};

} // namespace appearance
