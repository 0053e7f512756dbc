#include "platform/widgets/LaidOutTexts.h"

#include <QPaintDevice>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>

namespace platform {

namespace {

constexpr int SimpleFlags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine;

// Characters of right-to-left scripts and the marks that steer directions.
bool steersDirection(char16_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF) || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// A text of one line that drawText lays out as it stands: no control
// characters, no mnemonic, nothing outside the basic plane, and nothing
// that could turn a painter's automatic direction to right to left.
bool plainLine(const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == u'&' || ch.isSurrogate() ||
            steersDirection(c))
            return false;
    }
    return !text.isEmpty();
}

bool decorated(const QFont& font) {
    return font.underline() || font.overline() || font.strikeOut();
}

} // namespace

LaidOutTexts::Font& LaidOutTexts::keptFor(const QFont& font, const QPaintDevice* device) {
    // A layout holds the font's metrics for the device's resolution.
    const QSize dpi = device ? QSize(device->logicalDpiX(), device->logicalDpiY()) : QSize();
    const auto kept = std::find_if(fonts.begin(), fonts.end(), [&](const Font& f) {
        return f.font == font && f.font.resolveMask() == font.resolveMask() && f.dpi == dpi;
    });
    if (kept != fonts.end())
        return *kept;
    if (fonts.size() >= MaxFonts)
        fonts.clear();
    return fonts.emplace_back(Font{font, dpi, {}});
}

QTextLayout& LaidOutTexts::layoutOf(Font& kept, const QString& text) {
    if (const auto found = kept.layouts.constFind(text); found != kept.layouts.cend())
        return **found;
    if (kept.layouts.size() >= MaxTextsPerFont)
        kept.layouts.clear();
    // As drawText lays out a text that is not wrapped.
    auto layout = std::make_shared<QTextLayout>(text, kept.font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    kept.layouts.insert(text, layout);
    return *layout;
}

void LaidOutTexts::draw(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    const QFont font(painter.font(), painter.device());
    // Without wrapping, a text without line breaks is one line either way.
    if ((flags & ~SimpleFlags) != 0 || painter.layoutDirection() == Qt::RightToLeft ||
        decorated(font) || !plainLine(text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    QTextLayout& layout = layoutOf(keptFor(font, painter.device()), text);
    const QTextLine line = layout.lineAt(0);
    // drawText centres the line's own height, which QTextLine::height()
    // rounds up to whole pixels.
    const qreal height = line.ascent() + line.descent();
    const qreal advance = line.horizontalAdvance();
    qreal yoff = 0, xoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (rect.height() - height) / 2;
    if (flags & Qt::AlignRight)
        xoff = rect.width() - advance;
    else if (flags & Qt::AlignHCenter)
        xoff = (rect.width() - advance) / 2;
    // A text larger than its rectangle is cut at it, as drawText cuts it;
    // drawText places the text's ink (without trailing blanks) for that.
    const qreal width = line.naturalTextWidth();
    qreal inkOff = 0;
    if (flags & Qt::AlignRight)
        inkOff = rect.width() - width;
    else if (flags & Qt::AlignHCenter)
        inkOff = (rect.width() - width) / 2;
    const QRectF bounds(rect.x() + inkOff, rect.y() + yoff, width, height);
    const bool clip = !QRectF(rect).contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(rect.x() + xoff, rect.y() + yoff));
    if (clip)
        painter.restore();
}

} // namespace platform
