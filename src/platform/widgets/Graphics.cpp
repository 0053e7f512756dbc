/*
 * Converts between stored colours and Qt's, adjusts text colours until they read on their
 * background, and turns font descriptions into QFonts for drawing and measuring. The contrast
 * functions build on each other: luminance gives a ratio, the ratio steers a search for a readable
 * colour, and that search repairs a palette's disabled texts. The canvas keeps its own font and
 * brush and applies them on each call, so changing them needs no call to the painter. Drawing and
 * measuring share one font resolution step, which keeps measured sizes in line with drawn text.
 */
#include "platform/widgets/Graphics.h"

#include "platform/widgets/FontFallbacks.h"
#include "platform/widgets/FontFamilies.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

// Bits above the low 24 are ignored. 0x800000 gives red 0, green 0, blue 128.
QColor toQColor(TColor color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Alpha is lost, so a translucent colour comes back opaque after a round trip.
TColor fromQColor(const QColor& color) {
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

namespace {

double relativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        // Undoes the sRGB curve first, because the weights below hold only for linear light.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The 0.05 keeps the division defined for black: white on black gives 1.05 / 0.05 = 21, equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& background, double minimum) {
    if (contrastRatio(text, background) >= minimum)
        return text;
    // Toward the end that differs most from the background.
    const QColor end = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    // high starts at the pure end colour and afterwards takes only shares that passed. The black
    // and white ratios multiply to 21, so the better one is at least about 4.58 and the default
    // minimum can be met; with a larger minimum the result may be just the end colour.
    double low = 0, high = 1; // the smallest share of end that reads
    // Twelve halvings narrow the share to 1/4096, finer than one step of an 8-bit channel.
    for (int step = 0; step < 12; ++step) {
        const double middle = (low + high) / 2;
        (contrastRatio(mixed(text, end, middle), background) >= minimum ? high : low) = middle;
    }
    return mixed(text, end, high);
}

void makeDisabledTextReadable(QPalette& palette, const QPalette& look) {
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::PlaceholderText, QPalette::Base}};
    // Text colours come from look, not from the palette being changed, so a repeated call does not
    // push them further.
    for (const auto& [text, background] : pairs)
        palette.setColor(QPalette::Disabled, text,
                         readableOn(look.color(QPalette::Disabled, text),
                                    palette.color(QPalette::Disabled, background)));
}

QFont TFont::toQFont() const {
    return toQFontAs(resolveFontFamily(Name));
}

QFont TFont::toQFontAs(const QString& family) const {
    // A name no family has is drawn in the family the start-up looked up for
    // it, else it keeps its name: fontconfig may know it by an alias, and Qt
    // finds its stand-in itself.
    QString name = family;
    if (name.isEmpty())
        name = fallbackFamily(Name, (Style & fsItalic) != 0);
    QFont result(name.isEmpty() ? Name : name);
    // Qt accepts only sizes above zero, hence the fallback to 8 points.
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
    // 10 points at 300 per inch become 41.67, rounded to 42 pixels. The floor of 1 matters because
    // a height of 0 would switch the font back to points.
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
    // The caller's pen and font survive the call.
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

// A height of zero or less leaves the font at its default 8 points.
TFont pixelFont(const QString& name, int pixelHeight, int style) {
    TFont font;
    font.Name = name;
    font.setHeightPixels(pixelHeight);
    font.Style = style;
    return font;
}

} // namespace platform
