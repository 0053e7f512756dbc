#pragma once
// The picture control.

#include "platform/widgets/ControlBase.h"

#include <QImage>

namespace platform {

// A picture file read by its content, whatever its name's ending says:
// JPEG, PNG, BMP (and what Qt's image plugins read). Null when the file is
// missing or no picture.
QImage readPicture(const QString& path);

// A picture: JPEG, PNG, BMP (and what Qt's image plugins read).
class TImage : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);
    QWidget* widget() override { return this; }
    // Raises an Exception with a German text when the file cannot be read.
    void LoadFromFile(const QString& path);
    void SetPicture(const QImage& image);
    void ClearPicture();
    const QImage& Picture() const { return picture; }
    bool Empty() const { return picture.isNull(); }
    bool Stretch() const { return stretch; }
    void SetStretch(bool value);
    bool Proportional = false;
    bool Center = false;
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value); // true: the control takes the picture's size
protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture;
    bool stretch = false;
    bool autoSize = false;
};

} // namespace platform
