#include "platform/widgets/Graphics.h"

#include "platform/widgets/FontFamilies.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

QColor toQColor(TColor color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor fromQColor(const QColor& color) {
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

QFont TFont::toQFont() const {
    // A name no family has keeps its name: fontconfig may know it by an alias.
    const QString family = resolveFontFamily(Name);
    QFont result(family.isEmpty() ? Name : family);
    if (pixelHeight > 0)
        result.setPixelSize(pixelHeight);
    else
        result.setPointSize(Size > 0 ? Size : 8);
    result.setBold((Style & fsBold) != 0);
    result.setItalic((Style & fsItalic) != 0);
    result.setUnderline((Style & fsUnderline) != 0);
    result.setStrikeOut((Style & fsStrikeOut) != 0);
    return result;
}

void TCanvas::Draw(int x, int y, const QImage& image) {
    if (painter && !image.isNull())
        painter->drawImage(x, y, image);
}

void TCanvas::StretchDraw(const QRect& rect, const QImage& image) {
    if (painter && !image.isNull())
        painter->drawImage(rect, image);
}

void TCanvas::FillRect(const QRect& rect) {
    if (painter)
        painter->fillRect(rect, toQColor(Brush.Color));
}

QFont TCanvas::resolvedFont() const {
    if (fontResolution <= 0 || Font.pixelHeight > 0)
        return Font.toQFont();
    const int points = Font.Size > 0 ? Font.Size : 8; // as toQFont
    TFont pixels = Font;
    pixels.setHeightPixels(
        std::max(1, static_cast<int>(std::lround(points * fontResolution / 72.0))));
    // Unhinted, a text measures the same on the screen and on paper.
    QFont font = pixels.toQFont();
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (!painter)
        return;
    const QFont qfont = resolvedFont();
    const QFontMetrics metrics(qfont, painter->device());
    // (x, y) is the top left of the text, which stands on the brush colour.
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter->fillRect(box, toQColor(Brush.Color));
    painter->save();
    painter->setFont(qfont);
    painter->setPen(toQColor(Font.Color));
    painter->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();
}

int TCanvas::TextWidth(const QString& text) const {
    const QFont qfont = resolvedFont();
    if (painter && painter->device())
        return QFontMetrics(qfont, painter->device()).horizontalAdvance(text);
    return QFontMetrics(qfont).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text) const {
    (void)text; // one line: the height of the font
    const QFont qfont = resolvedFont();
    if (painter && painter->device())
        return QFontMetrics(qfont, painter->device()).height();
    return QFontMetrics(qfont).height();
}

TFont pixelFont(const QString& name, int pixelHeight, int style) {
    TFont font;
    font.Name = name;
    font.setHeightPixels(pixelHeight);
    font.Style = style;
    return font;
}

} // namespace platform
