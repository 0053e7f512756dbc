#pragma once
// One-line texts drawn as QPainter::drawText(rect, flags, text) draws them,
// from a layout kept from earlier paints: a table that paints the same
// cells again (a scroll, a refill with the same values) shapes each text
// once instead of at every paint. Texts it cannot draw that way (wrapped,
// mnemonics, tabs, right-to-left scripts, decorated fonts) are drawn by
// QPainter::drawText.

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace platform {

class LaidOutTexts {
public:
    // QPainter::drawText(rect, flags, text) in the painter's font.
    void draw(QPainter& painter, const QRect& rect, int flags, const QString& text);
    // Forgets every layout kept (texts and fonts alike).
    void clear() { fonts.clear(); }

private:
    // A few screens of a table; then the font's layouts start anew.
    static constexpr qsizetype MaxTextsPerFont = 1024;
    static constexpr size_t MaxFonts = 16;
    struct Font {
        QFont font; // as the painter has it for its device
        QSize dpi;  // the device's
        QHash<QString, std::shared_ptr<QTextLayout>> layouts;
    };
    Font& keptFor(const QFont& font, const QPaintDevice* device);
    QTextLayout& layoutOf(Font& kept, const QString& text);
    std::vector<Font> fonts;
};

} // namespace platform
