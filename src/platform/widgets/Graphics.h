#pragma once
// Colours, fonts and canvases as the windows use them.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class QPainter;

namespace platform {

// A colour as the data files store it: $00BBGGRR, red in the lowest byte.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clBtnFace = 0xF0F0F0;
constexpr TColor clWindow = 0xFFFFFF;
constexpr TColor clWindowText = 0x000000;
constexpr TColor clHighlight = 0xD77800;
constexpr TColor clHighlightText = 0xFFFFFF;

QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

// The contrast ratio of two colours by their relative luminance (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);
// The text colour itself when it stands out from the background by at least
// minimum : 1; else the nearest colour on its way to black (to white on a
// dark background) that does.
QColor readableOn(const QColor& text, const QColor& background, double minimum = 4.5);
// Makes the disabled texts of a palette readable on their backgrounds: the
// window, base and button texts on their own colours. The disabled colours
// start from those of look, the palette of the style in use.
void makeDisabledTextReadable(QPalette& palette, const QPalette& look);

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font: name, size in points (or height in pixels when set negative, as
// the designer's "Height" does), colour and style flags.
struct TFont {
    QString Name = QStringLiteral("Tahoma");
    int Size = 8; // points
    TColor Color = clWindowText;
    int Style = 0;       // TFontStyle flags
    int pixelHeight = 0; // > 0: the font is given by its height in pixels

    void setHeightPixels(int pixels) { pixelHeight = pixels; }
    void setSize(int points) {
        Size = points;
        pixelHeight = 0;
    }
    QFont toQFont() const;
    // toQFont with the family the name resolved to, resolved beforehand: the
    // resolver serves the main thread only.
    QFont toQFontAs(const QString& family) const;
    bool operator==(const TFont&) const = default;
};

// A font given by its height in pixels, as the windows' designs give them.
TFont pixelFont(const QString& name, int pixelHeight, int style = 0);

} // namespace platform

namespace platform {

struct TBrush {
    TColor Color = clWhite;
};

// The canvas a paint handler or a grid callback draws on; valid only while
// its painter is active.
class TCanvas {
public:
    TFont Font;
    TBrush Brush;

    explicit TCanvas(QPainter* painter = nullptr, int fontResolution = 0)
        : painter(painter), fontResolution(fontResolution) {}
    QPainter* Painter() const { return painter; }
    // The font as drawn: with a font resolution, a size in points becomes a
    // height in pixels at that many pixels per inch, whatever the device.
    QFont resolvedFont() const;
    bool active() const { return painter != nullptr; }

    void Draw(int x, int y, const QImage& image);
    void StretchDraw(const QRect& rect, const QImage& image);
    void FillRect(const QRect& rect); // with Brush
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

private:
    QPainter* painter;
    int fontResolution; // 0: points at the device's own resolution
};

} // namespace platform
