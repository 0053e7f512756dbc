/*
 * Shows a borderless start window with a title, a drawn picture and a waiting message. The picture
 * can be drawn beforehand by running the work pictureAhead returns; the constructor takes that
 * result, or draws the picture itself if there is none.
 */
#include "mainwindow/SplashWindow.h"

#include "ui/MadeAhead.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

mainwindow::TSplashWindow* SplashWindow = nullptr;

namespace mainwindow {

namespace {
// The space left between the two panels: 381 - 41 - 30 = 310. Change it together with the client
// size or the panel heights, or the picture is stretched.
constexpr int pictureWidth = 535, pictureHeight = 310;

// Built on first use and shared by pictureAhead and the constructor, so both see the same result.
ui::MadeAhead<QImage>& pictureDrawnAhead() {
    static ui::MadeAhead<QImage> ahead;
    return ahead;
}
} // namespace

std::function<void()> TSplashWindow::pictureAhead() {
    // QPainter draws on an image on any thread.
    return pictureDrawnAhead().work([] { return picture(pictureWidth, pictureHeight); });
}

TSplashWindow::TSplashWindow() {
    Name = "SplashWindow";
    SetBorderStyle(bsNone);
    Position_ScreenCenter = true;
    SetClientSize(535, 381);
    SetColor(clSilver);

    Panel1 = new TPanel(clientWidget());
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(41);
    Panel1->SetBevel(false);
    Panel1->SetFont(pixelFont("Georgia", 32, fsBold | fsItalic));
    Panel1->SetCaption("Kulmet-Vantor 1");

    Panel2 = new TPanel(clientWidget());
    Panel2->SetAlign(alBottom);
    Panel2->SetHeight(30);
    Panel2->SetBevel(false);
    Panel2->SetFont(pixelFont("Tahoma", 11));
    Panel2->SetCaption("Bitte warten . . . Die Daten werden eingelesen.");

    Image1 = new TImage(clientWidget());
    Image1->SetAlign(alClient);
    Image1->SetStretch(true);
    std::optional<QImage> drawnAhead = pictureDrawnAhead().take();
    // An empty result only costs time, as the same drawing is made here on the spot.
    Image1->SetPicture(drawnAhead ? *drawnAhead : picture(pictureWidth, pictureHeight));
    created();
}

QImage TSplashWindow::picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0xF4, 0xE7, 0xC9));
    sky.setColorAt(1, QColor(0xC9, 0x8B, 0x4A));
    // Covers the whole image, which is needed because a new QImage starts with undefined pixels.
    painter.fillRect(image.rect(), sky);
    // a cooking pot with steam
    const QRectF pot(width * 0.3, height * 0.45, width * 0.4, height * 0.38);
    painter.setPen(QPen(QColor(0x40, 0x30, 0x20), 4));
    painter.setBrush(QColor(0x70, 0x70, 0x78));
    painter.drawRoundedRect(pot, 18, 18);
    painter.drawRect(QRectF(pot.left() - 20, pot.top() - 12, pot.width() + 40, 14));
    // Without this the steam curves would be filled with the pot's colour.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 170), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        // Places the three plumes at 25, 50 and 75 percent of the pot's width. At 535 pixels the
        // pot starts at 160.5 and is 214 wide, giving x = 214, 267.5 and 321. The heights are
        // fixed pixels, so a much lower picture would cut the steam off at the top.
        const double x = pot.left() + pot.width() * (0.25 + 0.25 * i);
        QPainterPath steam(QPointF(x, pot.top() - 20));
        steam.cubicTo(x - 20, pot.top() - 50, x + 20, pot.top() - 80, x, pot.top() - 110);
        painter.drawPath(steam);
    }
    return image;
}

} // namespace mainwindow
