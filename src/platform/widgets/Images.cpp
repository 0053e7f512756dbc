/*
 * Shows a picture decoded from a file or handed over as a QImage. Loading ends in SetPicture,
 * which stores the image, fits the control to it under autoSize and requests a repaint. Painting
 * works out size and place afresh from the stored image and the flags, leaving the image unscaled.
 */
#include "platform/widgets/Images.h"
#include "platform/core/Errors.h"
#include "platform/widgets/ControlHelpers.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

using detail::initControl;
using detail::isClick;

// ---------------------------------------------------------------------------
// TImage

TImage::TImage(QWidget* parent) : QWidget(parent) {
    resize(105, 105);
    initControl(this);
}

QImage readPicture(const QString& path) {
    if (!QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

void TImage::LoadFromFile(const QString& path) {
    // Checked here too because readPicture returns null both for a missing file and an undecodable
    // one, and each has its own message.
    if (!QFileInfo(path).isFile())
        throw Exception(QStringLiteral("Bilddatei nicht gefunden: %1").arg(path));
    const QImage image = readPicture(path);
    if (image.isNull())
        throw Exception(QStringLiteral("Bild konnte nicht geladen werden: %1").arg(path));
    // Reached only after a successful decode, so a failed load keeps the old picture.
    SetPicture(image);
}

void TImage::SetPicture(const QImage& image) {
    picture = image;
    if (autoSize && !picture.isNull() && picture.size() != size()) {
        resize(picture.size());
        sizeChanged();
    }
    update();
}

void TImage::ClearPicture() {
    if (picture.isNull())
        return; // nothing to clear or repaint
    picture = QImage();
    update();
}

void TImage::SetStretch(bool value) {
    stretch = value;
    update();
}

void TImage::SetAutoSize(bool value) {
    autoSize = value;
    // Switching autoSize off keeps the current size.
    if (autoSize && !picture.isNull() && picture.size() != size()) {
        resize(picture.size());
        sizeChanged();
    }
}

void TImage::paintEvent(QPaintEvent* event) {
    (void)event;
    if (picture.isNull())
        return;
    QSize drawn = picture.size();
    // A 200x100 picture in a 100x100 control is drawn 100x50 with Proportional, and Center then
    // puts it at y = 25.
    if (stretch)
        drawn = Proportional ? picture.size().scaled(size(), Qt::KeepAspectRatio) : size();
    QPoint origin(0, 0);
    if (Center)
        origin = QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(origin, drawn), picture);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // QWidget's own handler would ignore the press and pass it to the parent.
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (isClick(this, event))
        fire(OnClick);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        fire(OnDblClick);
}

} // namespace platform
