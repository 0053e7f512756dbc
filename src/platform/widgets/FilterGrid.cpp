#include "platform/widgets/FilterGrid.h"

#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/LaidOutTexts.h"
#include "platform/widgets/TextWidthTable.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <deque>
#include <numeric>
#include <thread>

namespace platform {

namespace {

// Room left and right of a cell's text (2 px each side), in painting and in
// width fitting alike.
constexpr int TextPadding = 4;
// Room above and below a cell's text when a row grows to fit it.
constexpr int TextPaddingV = 2;
// How close to a column border a press in the title row starts sizing.
constexpr int SizingGrip = 3;
constexpr int DefaultRowHeightPx = 24;

// Gradient sums leave the byte range: a red of 10 + 20 - 60 gives -30 and is held at 0. Without
// this, a negative or too large value would spill into the other channels when rgb() joins them.
int clampChannel(int value) {
    return std::clamp(value, 0, 255);
}

// Red is the lowest byte and blue the third: 0x204080 has red 0x80, green 0x40 and blue 0x20. An
// RGB-ordered value would swap red and blue.
int red(TColor c) {
    return c & 0xFF;
}
int green(TColor c) {
    return (c >> 8) & 0xFF;
}
int blue(TColor c) {
    return (c >> 16) & 0xFF;
}
TColor rgb(int r, int g, int b) {
    return TColor(clampChannel(r) | (clampChannel(g) << 8) | (clampChannel(b) << 16));
}

QColor qcolor(TColor c) {
    return QColor(red(c), green(c), blue(c));
}

// Qt flags for a DrawText alignment value.
int qtTextFlags(int ausr) {
    int flags = 0;
    // The low two bits form one field, so they are compared as a whole and not tested bit by bit;
    // a value matching neither case aligns left.
    switch (ausr & 0x03) {
    case DT_CENTER:
        flags |= Qt::AlignHCenter;
        break;
    case DT_RIGHT:
        flags |= Qt::AlignRight;
        break;
    default:
        flags |= Qt::AlignLeft;
        break;
    }
    if (ausr & DT_VCENTER)
        flags |= Qt::AlignVCenter;
    else if (ausr & 0x08) // DT_BOTTOM
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    // Word breaking wins when both bits are set. neededHeight depends on this choice: only a text
    // flagged as single line is taken to be one font height tall.
    if (ausr & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    else if (ausr & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    return flags;
}

// The number a cell of a number or currency column sorts by: the text up to
// the first blank, read with the regional separators; 0 when it is none.
double numberKey(const QString& text) {
    // With "." for thousands and "," for decimals, "1.234,50 EUR" is cut to "1.234,50", becomes
    // "1234,50", then "1234.50", and sorts as 1234.5. The thousands separators must go before the
    // decimal separator turns into a point, or the two could no longer be told apart.
    QString t = Trim(text);
    const qsizetype blank = t.indexOf(u' ');
    if (blank >= 0)
        t.truncate(blank);
    const TFormatSettings& fs = FormatSettings();
    // Were both separators the same character, removing the one would also delete the decimal
    // separator and turn 1,5 into 15.
    if (fs.ThousandSeparator != fs.DecimalSeparator)
        t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// What a cell shows of its text: a text starting with a control character
// shows as one blank, any other between `distance` blanks each side.
QString paddedText(const QString& text, int distance) {
    if (!text.isEmpty() && text[0].unicode() < 32)
        return QStringLiteral(" ");
    // With a distance of 2, "ab" becomes "  ab  " and an empty text four blanks. A negative
    // distance counts as 0.
    const QString blanks(std::max(0, distance), u' ');
    return blanks + text + blanks;
}

// The fitted widths of cell texts in one font and padding, by the cell's own
// text: each distinct text is padded and shaped once, and looked up on every
// later fit.
class TextWidths {
public:
    TextWidths(const TFont& tfont, int distance) : TextWidths(tfont, tfont.toQFont(), distance) {}
    // With the font built already (on a thread other than the main one).
    TextWidths(const TFont& tfont, const QFont& font, int distance)
        : tfont(tfont), font(font), distance(distance), metrics(font), table(font) {}

    const TFont tfont;
    const QFont font;
    const int distance;

    // Widths measured elsewhere in the same font, for the texts not known yet.
    void adopt(const QHash<QString, int>& measured) {
        for (auto it = measured.cbegin(); it != measured.cend(); ++it) {
            const auto known = widths.constFind(it.key());
            if (known == widths.cend() || *known < 0)
                widths.insert(it.key(), it.value());
        }
    }
    // Every width measured, for a fit that takes them (no text left wanted).
    QHash<QString, int> measuredWidths() {
        measureWanted();
        return widths;
    }

    int width(const QString& text) {
        if (const auto it = widths.constFind(text); it != widths.cend() && *it >= 0)
            return *it;
        const int w = measure(metrics, text);
        widths.insert(text, w);
        return w;
    }
    // The text's width when it was measured before; otherwise -1, and the
    // text is noted for measureWanted.
    int widthOrWant(const QString& text) {
        const auto it = widths.constFind(text);
        if (it != widths.cend())
            return *it;
        widths.insert(text, -1);
        wanted.push_back(text);
        return -1;
    }
    // Measures the wanted texts. Shaping thousands of texts one by one is
    // the cost of a first fit, so many are shared out among a few threads;
    // each measures with a font of its own, as a font's engine belongs to
    // the thread that loaded it. The widths are the same either way.
    void measureWanted() {
        // Of many texts most sum from the table, the rest are shaped whole;
        // a few are shaped whole sooner than their characters and pairs.
        if (wanted.size() >= TableFrom)
            std::erase_if(wanted, [this](const QString& text) {
                const int summed = fromTable(text);
                if (summed < 0)
                    return false;
                widths.insert(text, summed);
                return true;
            });
        const size_t count = wanted.size();
        const size_t helpers =
            count < TextsPerHelper ? 0 : std::min(count / TextsPerHelper, MaxHelpers);
        std::vector<int> measured(count);
        const size_t share = (count + helpers) / (helpers + 1);
        std::vector<std::thread> threads;
        for (size_t h = 1; h <= helpers; ++h)
            threads.emplace_back([this, &measured, share, h, count] {
                const QFontMetrics own(tfont.toQFontAs(font.family()));
                for (size_t i = h * share; i < std::min(count, (h + 1) * share); ++i)
                    measured[i] = measure(own, wanted[i]);
            });
        for (size_t i = 0; i < std::min(count, share); ++i)
            measured[i] = measure(metrics, wanted[i]);
        for (std::thread& thread : threads)
            thread.join();
        for (size_t i = 0; i < count; ++i)
            widths.insert(wanted[i], measured[i]);
        wanted.clear();
    }
    qsizetype size() const { return widths.size(); }

private:
    // Below this many texts a thread costs more than it saves (it loads the
    // font anew). The threads load their fonts one after the other, so more
    // than two gained nothing on a first fit of 1,000 rows.
    static constexpr size_t TextsPerHelper = 300;
    static constexpr size_t MaxHelpers = 2;
    static constexpr size_t TableFrom = 64;

    int measure(const QFontMetrics& in, const QString& text) const {
        return in.horizontalAdvance(paddedText(text, distance)) + TextPadding;
    }
    // The width measure gives, or -1 when the table cannot sum the text.
    int fromTable(const QString& text) {
        const int summed = table.width(paddedText(text, distance));
        return summed < 0 ? -1 : summed + TextPadding;
    }

    QFontMetrics metrics;
    TextWidthTable table;
    QHash<QString, int> widths; // -1: wanted, not measured yet
    std::vector<QString> wanted;
};

// The widths the fits have measured, by font. A font's widths are forgotten
// when they grow well past the grid's cells, and the fonts least recently
// fitted in beyond a few, so that the memory stays about the size of the
// contents while refilling the same or partly the same contents shapes
// little.
class FitWidths {
public:
    // Call this before in(): replacing a grown cache destroys the object that an earlier reference
    // points to. For 100 rows of 10 columns the limit is 2 * 1000 + 1024 = 3024 texts. The
    // replacement keeps the font and distance but starts empty.
    void beginFit(qsizetype cellCount) {
        ++fit;
        const qsizetype limit = 2 * cellCount + 1024;
        for (Font& f : fonts)
            if (f.widths->size() > limit)
                f.widths = std::make_unique<TextWidths>(f.widths->tfont, f.widths->distance);
    }
    // Call this when the references from in() are no longer used, since it may destroy what they
    // point to. A single fit may use more than 8 fonts; the surplus goes only here, the oldest fit
    // first.
    void endFit() {
        while (fonts.size() > MaxFonts)
            fonts.erase(
                std::min_element(fonts.begin(), fonts.end(), [](const Font& a, const Font& b) {
                    return a.lastFit < b.lastFit;
                }));
    }
    void clear() { fonts.clear(); }

    // Finds or creates the cache for a font and distance. The comparison uses the QFont, which has
    // no colour, so fonts that differ in colour alone share their widths.
    TextWidths& in(const TFont& tfont, int distance) {
        const QFont font = tfont.toQFont();
        for (Font& f : fonts)
            if (f.widths->font == font && f.widths->distance == distance) {
                f.lastFit = fit;
                return *f.widths;
            }
        return *fonts.emplace_back(Font{std::make_unique<TextWidths>(tfont, distance), fit}).widths;
    }
    void measureWanted() {
        for (Font& f : fonts)
            f.widths->measureWanted();
    }

private:
    static constexpr size_t MaxFonts = 8;
    struct Font {
        // Held by pointer so that references given out by in() survive when the vector of fonts
        // grows and moves its elements.
        std::unique_ptr<TextWidths> widths;
        int lastFit; // the fit that last measured in it
    };
    std::vector<Font> fonts;
    int fit = 0; // counts the fits
};

[[noreturn]] void outsideGrid(qsizetype col, qsizetype row) {
    throw EInvalidGridOperation(
        QStringLiteral("Gitterindex außerhalb des gültigen Bereichs (%1, %2)").arg(col).arg(row));
}

// The texts of one column met in a walk over its rows, kept by their data in
// a few slots. The texts live through the walk, so the same data and length
// are the same text.
class MetInColumn {
public:
    // Whether text was met already; notes it when not.
    bool met(const QString& text) {
        // Compares addresses and not characters, so it costs the same for long texts. Equal texts
        // in different buffers count as different, which costs the fit one more lookup and does
        // not alter its result.
        const auto data = reinterpret_cast<quintptr>(text.constData());
        // The top 8 bits of the product choose one of 256 slots. Each slot holds one text, so a
        // newcomer simply replaces the one before it.
        Entry& entry = entries[(data * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits)];
        if (entry.data == data && entry.size == text.size())
            return true;
        entry = {data, text.size()};
        return false;
    }

private:
    static constexpr int SlotBits = 8;
    struct Entry {
        quintptr data = 0;
        // No text has this length, so an unused slot never passes for a text met before.
        qsizetype size = -1;
    };
    std::array<Entry, size_t(1) << SlotBits> entries{};
};

// The gradient of fillVerticalGradient as an image of the size given.
QImage verticalGradientBand(int width, int height, TColor from, TColor to) {
    QImage band(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    for (int y = 0; y < band.height(); ++y) {
        const double t = height > 1 ? double(y) / (height - 1) : 0.0;
        auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        const QRgb colour =
            qRgb(mix(red(from), red(to)), mix(green(from), green(to)), mix(blue(from), blue(to)));
        auto* line = reinterpret_cast<QRgb*>(band.scanLine(y));
        std::fill(line, line + band.width(), colour);
    }
    return band;
}

} // namespace

void fillVerticalGradient(QPainter& p, const QRect& rect, TColor from, TColor to) {
    if (rect.height() <= 0 || rect.width() <= 0)
        return;
    // Every row one colour: a band made once per height and colours, as wide
    // as the widest fill yet, is copied pixel for pixel, which is far quicker
    // than filling row by row or stretching a narrower picture.
    static QHash<quint64, QImage> bands;
    static qsizetype bandBytes = 0;
    const quint64 key = (quint64(std::min(rect.height(), 0xFFFF)) << 48) |
                        (quint64(from & 0xFFFFFF) << 24) | quint64(to & 0xFFFFFF);
    auto found = bands.find(key);
    if (found == bands.end() || found->height() != rect.height() || found->width() < rect.width()) {
        const int wider = found == bands.end() ? 0 : found->width() * 2;
        const int width = (std::max(rect.width(), wider) + 63) / 64 * 64;
        if (found != bands.end())
            bandBytes -= found->sizeInBytes();
        if (bandBytes > (4 << 20)) { // a few hundred bands: start again
            bands.clear();
            bandBytes = 0;
        }
        found = bands.insert(key, verticalGradientBand(width, rect.height(), from, to));
        bandBytes += found->sizeInBytes();
    }
    // Under a scaling transform (a print) the rows stay apart.
    const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth)
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(rect.topLeft(), *found, QRect(0, 0, rect.width(), rect.height()));
    if (smooth)
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// The fonts of one paint, each made once: its hundreds of cells share a
// few, and a font made anew is looked up anew by its metrics and drawing.
class PaintFonts {
public:
    QFont of(const TFont& font) {
        for (const auto& [face, made] : fonts)
            if (sameFace(face, font))
                return made;
        fonts.emplace_back(font, font.toQFont());
        return fonts.back().second;
    }

private:
    // The colour is not part of the font made.
    static bool sameFace(const TFont& a, const TFont& b) {
        return a.Name == b.Name && a.Size == b.Size && a.Style == b.Style &&
               a.pixelHeight == b.pixelHeight;
    }
    std::vector<std::pair<TFont, QFont>> fonts;
};

struct TFilterGrid::Impl {
    explicit Impl(TFilterGrid* grid) : q(grid) {}

    TFilterGrid* q;
    int colCount = 5;
    int rowCount = 5;
    std::vector<std::vector<QString>> cells; // [row][col]
    int cellsCols = 0;                       // the column count the rows are sized to
    std::vector<int> colWidths;
    std::vector<int> rowHeights;
    // The sum of rowHeights, kept as rows come, go and grow, so that the
    // layout does not walk every row.
    qint64 rowHeightSum = 0;
    std::vector<std::unique_ptr<TColInfo>> colInfo;
    int defaultRowHeight = DefaultRowHeightPx;
    // The text widths the fits have measured (see FitWidths).
    FitWidths fitWidths;
    // The layouts of the texts painted, for the next paints.
    LaidOutTexts laidOutTexts;

    // The selected cell as last set. It can lie inside the fixed rows or columns when their counts
    // change afterwards, so read it through Row() and Col(), which bring it into range.
    int row = 1;
    int col = 0;
    // An absolute row index, whereas the vertical scroll bar counts from the first data row: with
    // one fixed row, top row 4 is bar value 3.
    int topRow = 1;
    int leftOffset = 0; // pixels the scrolling columns are scrolled left

    // True while updateScrollBars writes to the bars, so that their valueChanged handlers do not
    // take those writes for scrolling by the user.
    bool settingBars = false;
    bool barsQueued = false;

    // mouse
    int sizingCol = -1;
    int sizingStartX = 0;
    int sizingStartWidth = 0;
    // The title cell the left button went down on, -1 for none. The release sorts only when it
    // lands on the same cell.
    int pressedTitleCol = -1;
    int pressedTitleRow = -1;

    // Computed anew by layout() on each call and not stored, so it need not be kept in step with
    // the widths and heights.
    struct Layout {
        bool vBar = false;
        bool hBar = false;
        int viewWidth = 0;
        int viewHeight = 0;
        int maxTop = 0;      // the last top row that still fills the view
        int visibleRows = 1; // data rows a page shows
        int hMax = 0;
    };

    struct CellStyle {
        QString text;
        TFont font;
        TColor brush = clWindow;
        int align = AlignLeft;
        int state = 0;
    };

    // The fixed count may exceed the rows: FixedRows 3 with a single row gives 1, which leaves no
    // data rows.
    int fixedRows() const { return std::clamp(q->FixedRows, 0, rowCount); }
    int fixedCols() const { return std::clamp(q->FixedCols, 0, colCount); }
    int lineWidth() const { return std::max(0, q->GridLineWidth); }

    // A hidden column takes no room at all. A column of width 0 with a line of 1 px still takes 1
    // px.
    int colExtent(int c) const { return colWidths[c] < 0 ? 0 : colWidths[c] + lineWidth(); }
    int rowExtent(int r) const { return rowHeights[r] + lineWidth(); }

    int fixedWidth() const {
        int w = 0;
        for (int c = 0; c < fixedCols(); ++c)
            w += colExtent(c);
        return w;
    }
    int fixedHeight() const {
        int h = 0;
        for (int r = 0; r < fixedRows(); ++r)
            h += rowExtent(r);
        return h;
    }

    int firstDataRow() const { return std::min(fixedRows(), rowCount - 1); }

    // Calls take with the texts of column col's data rows; a text that rows
    // share comes once, or again only when another displaced it in between,
    // which a fit after the widest text does not mind.
    template <class Take> void forDistinctData(int col, Take&& take) const {
        MetInColumn met;
        for (int r = fixedRows(); r < rowCount; ++r)
            if (!met.met(cells[r][col]))
                take(cells[r][col]);
    }

    // Sizes the rows and columns to the counts; a change of the row count
    // touches only the rows that come or go. Rows from takenFrom on are
    // taken from taken, when given.
    void resize(size_t takenFrom = 0, std::vector<TGridRow>* taken = nullptr) {
        // The rows that already have the right number of texts. Growing from 100 to 120 rows with
        // the same columns sizes only rows 100 to 119; a new column count gives 0 here and so
        // sizes them all.
        const size_t keptRows =
            colCount == cellsCols ? std::min(cells.size(), size_t(rowCount)) : 0;
        cells.resize(rowCount);
        if (taken)
            for (size_t i = 0; i < taken->size(); ++i) {
                // takenFrom plus the number of taken rows must not exceed rowCount;
                // SetRowCountTaking checks that beforehand. A taken row may replace a kept one,
                // which the next loop passes over, so it is sized here, with empty texts for
                // missing columns.
                cells[takenFrom + i] = std::move((*taken)[i]);
                cells[takenFrom + i].resize(colCount);
            }
        for (size_t r = keptRows; r < cells.size(); ++r)
            cells[r].resize(colCount);
        cellsCols = colCount;
        colWidths.resize(colCount, q->DefaultColWidth);
        // The sum has to be adjusted while the heights of the leaving rows are still there.
        // Heights 24, 30 and 24 cut to two rows lower it from 78 to 54; two new rows of 24 raise
        // it by 48.
        for (size_t r = rowCount; r < rowHeights.size(); ++r)
            rowHeightSum -= rowHeights[r];
        if (size_t(rowCount) > rowHeights.size())
            rowHeightSum += qint64(defaultRowHeight) * qint64(rowCount - rowHeights.size());
        rowHeights.resize(rowCount, defaultRowHeight);
        // Destroys the settings of dropped columns, and with them the pointers that GetColInfo
        // gave out for those. Pointers for the remaining columns stay valid, as only their owners
        // move.
        colInfo.resize(colCount);
    }

    void setRowHeight(int r, int height) {
        // Uses the old height, so it comes before the assignment. Writing to rowHeights directly
        // would leave the sum, and with it the scroll range, wrong.
        rowHeightSum += height - rowHeights[r];
        rowHeights[r] = height;
    }

    Layout layout() const {
        Layout l;
        // The viewport's size as if no bars were shown. Using the present size would make the
        // result depend on the bars it is meant to decide about.
        const QSize avail = q->maximumViewportSize();
        const int bar = q->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, q);
        int totalW = 0;
        for (int c = 0; c < colCount; ++c)
            totalW += colExtent(c);
        const qint64 totalH = rowHeightSum + qint64(rowCount) * lineWidth();
        // Each bar takes room from the other direction. With 300 x 200 px available, bars of 16 px
        // and contents of 310 x 190, the height fits at first; the horizontal bar then leaves only
        // 184 px, so the vertical bar is needed too.
        l.vBar = totalH > avail.height();
        l.hBar = totalW > avail.width() - (l.vBar ? bar : 0);
        if (l.hBar && !l.vBar)
            l.vBar = totalH > avail.height() - bar;
        l.viewWidth = std::max(0, avail.width() - (l.vBar ? bar : 0));
        l.viewHeight = std::max(0, avail.height() - (l.hBar ? bar : 0));

        const int fr = fixedRows();
        const int room = l.viewHeight - fixedHeight();
        // Walks up from the last row while rows still fit. With 11 rows, one of them fixed,
        // extents of 25 px and room for 100, top stops at 7: that is the last useful top row, and
        // a page shows 4 rows.
        int top = rowCount;
        int used = 0;
        while (top > fr && used + rowExtent(top - 1) <= room) {
            used += rowExtent(top - 1);
            --top;
        }
        // When even the last row is taller than the room, top stays at rowCount; the last row is
        // then still allowed to become the top row.
        l.maxTop = std::max(fr, std::min(top, rowCount - 1));
        if (!l.vBar)
            l.maxTop = fr;
        l.visibleRows = std::max(1, rowCount - top);
        l.hMax = std::max(0, totalW - l.viewWidth);
        return l;
    }

    void clampScroll(const Layout& l) {
        // Row counts, widths or the window may have changed since the last scroll, so both
        // positions are brought back into what the new layout allows.
        topRow = std::clamp(topRow, fixedRows(), std::max(fixedRows(), l.maxTop));
        leftOffset = std::clamp(leftOffset, 0, l.hMax);
    }

    void updateScrollBars() {
        const Layout l = layout();
        clampScroll(l);
        // Narrowing a range can make Qt change the bar's value and report it before setValue runs;
        // without the flag, the handler would overwrite topRow with that value.
        settingBars = true;
        QScrollBar* v = q->verticalScrollBar();
        // The vertical bar moves in rows, the horizontal one in pixels. With one fixed row and a
        // last top row of 7, the range is 0 to 6.
        v->setRange(0, l.maxTop - fixedRows());
        v->setPageStep(l.visibleRows);
        v->setSingleStep(1);
        v->setValue(topRow - fixedRows());
        QScrollBar* h = q->horizontalScrollBar();
        h->setRange(0, l.hMax);
        // A page to the side is what shows next to the fixed columns, so that paging skips no
        // column part.
        h->setPageStep(std::max(1, l.viewWidth - fixedWidth()));
        h->setSingleStep(20);
        h->setValue(leftOffset);
        settingBars = false;
    }

    // Lets paint notice a layout that changed without changed() being called; a new GridLineWidth,
    // for instance, moves both maxima. Only the maxima are compared, not page steps or values.
    bool barsCurrent() const {
        const Layout l = layout();
        return q->verticalScrollBar()->maximum() == l.maxTop - fixedRows() &&
               q->horizontalScrollBar()->maximum() == l.hMax;
    }

    // Brings the row (and in cell selection the column) into view.
    void ensureVisible(int r, int c) {
        const Layout l = layout();
        if (r >= fixedRows()) {
            if (r < topRow) {
                topRow = r;
            } else {
                const int room = l.viewHeight - fixedHeight();
                // The bottom of row r below the top row, counted once and
                // lessened as the top row moves down.
                qint64 bottom = 0;
                // Stops as soon as the room is exceeded, so a jump over thousands of rows does not
                // add them all up.
                for (int i = topRow; i <= r && bottom <= room; ++i)
                    bottom += rowExtent(i);
                if (bottom > room) {
                    // Counts again, upwards from row r, so that r becomes the last full row. With
                    // extents of 25 px, room for 100 and r = 10, the top row becomes 7. If r alone
                    // is too tall, top stays at r + 1 and the minimum puts r itself at the top.
                    bottom = 0;
                    int top = r + 1;
                    while (top > topRow && bottom + rowExtent(top - 1) <= room)
                        bottom += rowExtent(--top);
                    topRow = std::min(top, r);
                }
            }
        }
        // In row selection the horizontal position is left alone, and a hidden column cannot be
        // shown.
        if (!(q->Options & goRowSelect) && c >= fixedCols() && colWidths[c] >= 0) {
            int x = 0;
            for (int i = fixedCols(); i < c; ++i)
                x += colExtent(i);
            // x counts from the first scrolling column, as leftOffset does. A column at 250 with
            // an extent of 80 and room for 200 scrolls to 330 - 200 = 130. One of extent 300 would
            // give 350, so the minimum keeps its left edge in view at 250.
            const int room = l.viewWidth - fixedWidth();
            if (x < leftOffset)
                leftOffset = x;
            else if (x + colExtent(c) - leftOffset > room)
                leftOffset = std::min(x, x + colExtent(c) - room);
        }
        updateScrollBars();
    }

    // Left edges of the columns in the viewport (INT_MIN for a hidden one).
    std::vector<int> columnLefts() const {
        std::vector<int> xs(colCount, INT_MIN);
        int x = 0;
        const int fc = fixedCols();
        for (int c = 0; c < fc; ++c) {
            if (colWidths[c] >= 0)
                xs[c] = x;
            x += colExtent(c);
        }
        // A scrolling column may begin beneath the fixed ones: behind 60 px of fixed columns and
        // scrolled by 50, the first starts at 10. Callers have to clip or test against
        // fixedWidth().
        x -= leftOffset;
        for (int c = fc; c < colCount; ++c) {
            if (colWidths[c] >= 0)
                xs[c] = x;
            x += colExtent(c);
        }
        return xs;
    }

    // Top edges of the rows in the viewport (INT_MIN while scrolled away).
    std::vector<int> rowTops() const {
        std::vector<int> ys(rowCount, INT_MIN);
        int y = 0;
        const int fr = fixedRows();
        for (int r = 0; r < fr; ++r) {
            ys[r] = y;
            y += rowExtent(r);
        }
        // Rows below the lower edge get their positions too; only those between the fixed rows and
        // the top row keep INT_MIN.
        for (int r = topRow; r < rowCount; ++r) {
            ys[r] = y;
            y += rowExtent(r);
        }
        return ys;
    }

    // The cell under a viewport point; false outside every cell.
    bool cellAt(const QPoint& pos, int& c, int& r) const {
        const std::vector<int> xs = columnLefts();
        const std::vector<int> ys = rowTops();
        const int fw = fixedWidth();
        // Column and row are found independently, and one may be set even when the result is
        // false. The mouse handlers use this to find a title row to the right of the last column,
        // where its border can still be grabbed.
        c = r = -1;
        for (int i = 0; i < colCount; ++i) {
            if (xs[i] == INT_MIN)
                continue;
            // Left of this edge a scrolling column is covered by the fixed ones, so a point there
            // belongs to them.
            if (i >= fixedCols() && pos.x() < fw)
                continue;
            if (pos.x() >= xs[i] && pos.x() < xs[i] + colExtent(i)) {
                c = i;
                break;
            }
        }
        for (int i = 0; i < rowCount; ++i) {
            if (ys[i] == INT_MIN)
                continue;
            if (pos.y() >= ys[i] && pos.y() < ys[i] + rowExtent(i)) {
                r = i;
                break;
            }
        }
        return c >= 0 && r >= 0;
    }

    // The column whose right border is at x (within the grip), or -1.
    int borderAt(int x) const {
        const std::vector<int> xs = columnLefts();
        int best = -1;
        // One more than the grip, so that a distance of exactly 3 is still accepted. A column 50
        // px wide at x = 0 with a 1 px line has its edge at 50 and answers from 47 to 53.
        int bestDistance = SizingGrip + 1;
        for (int c = 0; c < colCount; ++c) {
            if (xs[c] == INT_MIN)
                continue;
            const int edge = xs[c] + colWidths[c] + lineWidth() / 2;
            const int distance = std::abs(x - edge);
            // The nearest edge wins, the left one on a tie. A column of width 0 next to that one
            // has its edge at 51, so a press at 52 picks it and can draw it open again.
            if (distance < bestDistance) {
                best = c;
                bestDistance = distance;
            }
        }
        return best;
    }

    int stateOf(int c, int r) const {
        // Fixed cells report gdFixed alone, so they take no selection colours.
        if (r < fixedRows() || c < fixedCols())
            return gdFixed;
        int state = 0;
        const bool current = r == q->Row() && c == q->Col();
        // In row selection the whole row counts as selected, but only the current cell can have
        // the focus.
        if ((q->Options & goRowSelect) ? r == q->Row() : current)
            state |= gdSelected;
        if (current && q->hasFocus())
            state |= gdFocused;
        return state;
    }

    // Builds the look in layers: the grid's values, then the column's settings, then the
    // selection, and last RowColorProc, which can override them. Measuring and drawing must both
    // use the result, as the handler may change the font and alignment.
    CellStyle styleOf(int c, int r, QPainter* painter) const {
        CellStyle s;
        s.text = q->paintedText(c, r);
        s.state = stateOf(c, r);
        s.font = q->Font();
        const TColInfo* info = colInfo[c].get();
        if (r < fixedRows()) {
            if (info && info->TitFont)
                s.font = *info->TitFont;
            s.align = info ? info->TitAlign : AlignLeft;
            s.brush = info ? info->TitColor : q->FixedColor;
        } else {
            if (info && info->DatFont)
                s.font = *info->DatFont;
            s.align = info ? info->DatAlign : AlignLeft;
            s.brush = info ? info->DatColor : (c < fixedCols() ? q->FixedColor : q->Color());
            if (s.state & (gdSelected | gdFocused))
                s.font.Color = clWindow;
            if (s.state & gdSelected)
                s.brush = q->SelectRowColor;
        }
        if (q->RowColorProc) {
            // The handler works on copies in the canvas. Font, brush colour and alignment are read
            // back; the text and the state stay as they were.
            TCanvas canvas(painter);
            canvas.Font = s.font;
            canvas.Brush.Color = s.brush;
            int ausr = s.align;
            const int state = s.state;
            runHandler([&] { q->RowColorProc(q, ausr, &canvas, c, r, state); });
            s.font = canvas.Font;
            s.brush = canvas.Brush.Color;
            s.align = ausr;
        }
        return s;
    }

    static QRect textRect(const QRect& cell) {
        // 2 px come off each side. Halving and taking the remainder keeps the sum at TextPadding
        // even for an odd value.
        return cell.adjusted(TextPadding / 2, 0, -(TextPadding - TextPadding / 2), 0);
    }

    static int neededHeight(const CellStyle& s, int width) {
        return neededHeight(s, s.font.toQFont(), width);
    }
    // The same with the cell's font made already.
    static int neededHeight(const CellStyle& s, const QFont& font, int width) {
        const QFontMetrics fm(font);
        const int flags = qtTextFlags(s.align);
        int h = 0;
        if (flags & Qt::TextSingleLine)
            h = fm.height();
        else
            h = fm.boundingRect(QRect(0, 0, std::max(1, width - TextPadding), 1 << 20), flags,
                                s.text)
                    .height();
        return h + TextPaddingV;
    }

    void paintBackground(QPainter& p, const QRect& rect, const CellStyle& s) const {
        const bool fixed = s.state & gdFixed;
        if (q->GradientToAllCells()) {
            const TColor start = q->GradientStartColor;
            const TColor end = q->GradientEndColor;
            // Carries the step from the start to the end colour over to the cell's own colour: a
            // red of 200 with a gradient from 255 to 215 ends at 160. Coloured cells thus keep
            // their hue and get the same shading.
            const TColor to = rgb(red(s.brush) + red(end) - red(start),
                                  green(s.brush) + green(end) - green(start),
                                  blue(s.brush) + blue(end) - blue(start));
            fillVerticalGradient(p, rect, s.brush, to);
        } else if (q->DrawingStyle == gdsGradient && fixed) {
            fillVerticalGradient(p, rect, q->GradientStartColor, q->GradientEndColor);
        } else {
            p.fillRect(rect, qcolor(s.brush));
        }
    }

    void paintSortMark(QPainter& p, const QRect& rect, TColor color) const {
        // A height of 24 gives 24 / 3 = 8, made odd as 9, and a mark 5 px high; a height of 18
        // gives 7 and 4.
        const int w = std::clamp(rect.height() / 3, 5, 9) | 1; // odd: a sharp apex
        const int h = w / 2 + 1;
        const int right = rect.right() - 3;
        const int top = rect.top() + 3;
        // In a column too narrow for it the mark is left out, so that it does not reach beyond the
        // cell's left edge.
        if (right - w < rect.left())
            return;
        QPolygon triangle;
        if (q->SortedAscending())
            triangle << QPoint(right - w / 2, top) << QPoint(right, top + h - 1)
                     << QPoint(right - w + 1, top + h - 1);
        else
            triangle << QPoint(right - w + 1, top) << QPoint(right, top)
                     << QPoint(right - w / 2, top + h - 1);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(qcolor(color));
        p.setBrush(qcolor(color));
        p.drawPolygon(triangle);
        p.restore();
    }

    // The rows a paint shows, in order: the fixed rows, then the rows from
    // the top row on.
    int firstPaintedRow() const { return fixedRows() > 0 ? 0 : topRow; }
    // After the last fixed row comes the top row: with one fixed row and top row 40 the order is
    // 0, 40, 41. Without fixed rows the jump never happens, as firstPaintedRow already starts at
    // the top row.
    int nextPaintedRow(int r) const {
        return r + 1 == fixedRows() ? std::max(r + 1, topRow) : r + 1;
    }

    void paint(QPainter& p, const QRect& area) {
        p.fillRect(area, qcolor(q->Color()));
        const std::vector<int> xs = columnLefts();
        const int fr = fixedRows();
        const int fc = fixedCols();
        const int fw = fixedWidth();
        const int lw = lineWidth();
        const QColor lineColor = qcolor(q->GridLineColor);
        bool grew = false;

        int y = 0;
        std::vector<CellStyle> styles(colCount);
        std::vector<QFont> fonts(colCount);
        PaintFonts made;
        for (int r = firstPaintedRow(); r < rowCount; r = nextPaintedRow(r)) {
            if (y >= area.bottom() + 1)
                break;
            // Styles first: the row grows to the tallest text before painting.
            int height = rowHeights[r];
            for (int c = 0; c < colCount; ++c) {
                if (xs[c] == INT_MIN || xs[c] >= area.right() + 1 ||
                    xs[c] + colExtent(c) <= (c < fc ? 0 : fw))
                    continue;
                styles[c] = styleOf(c, r, &p);
                fonts[c] = made.of(styles[c].font);
                height = std::max(height, neededHeight(styles[c], fonts[c], colWidths[c]));
            }
            if (height > rowHeights[r]) {
                setRowHeight(r, height);
                grew = true;
            }
            for (int c = 0; c < colCount; ++c) {
                if (xs[c] == INT_MIN || xs[c] >= area.right() + 1 ||
                    xs[c] + colExtent(c) <= (c < fc ? 0 : fw))
                    continue;
                const CellStyle& s = styles[c];
                const QRect cell(xs[c], y, colWidths[c], height);
                const bool fixed = r < fr || c < fc;
                const bool vLine = q->Options & (fixed ? goFixedVertLine : goVertLine);
                const bool hLine = q->Options & (fixed ? goFixedHorzLine : goHorzLine);
                p.save();
                QRect clip(xs[c], y, colExtent(c), height + lw);
                if (c >= fc)
                    clip = clip.intersected(QRect(fw, 0, area.width(), area.height() + y + lw));
                p.setClipRect(clip);
                // Without a line the cell's background fills the line's room.
                const QRect back = cell.adjusted(0, 0, vLine ? 0 : lw, hLine ? 0 : lw);
                paintBackground(p, back, s);
                if (colWidths[c] > 0) {
                    p.setFont(fonts[c]);
                    p.setPen(qcolor(s.font.Color));
                    laidOutTexts.draw(p, textRect(cell), qtTextFlags(s.align), s.text);
                }
                if (r == 0 && c == q->SortedColumn())
                    paintSortMark(p, cell, s.font.Color);
                if (lw > 0) {
                    if (vLine)
                        p.fillRect(QRect(cell.right() + 1, y, lw, height + lw), lineColor);
                    if (hLine)
                        p.fillRect(QRect(xs[c], cell.bottom() + 1, colExtent(c), lw), lineColor);
                }
                p.restore();
            }
            y += height + lw;
        }
        if (grew)
            queueScrollBars();
        else if (!barsCurrent())
            queueScrollBars();
    }

    // Scroll bars change the viewport; never while it paints.
    void queueScrollBars() {
        // Several paints before the event loop runs lead to one update only.
        if (barsQueued)
            return;
        barsQueued = true;
        // With q as the context object, Qt drops the call if the grid is destroyed before it is
        // delivered, so the captured pointer is not used after its end.
        QMetaObject::invokeMethod(
            q,
            [this] {
                // Cleared first, so that a paint following this update can queue another one if
                // rows grow again.
                barsQueued = false;
                updateScrollBars();
                q->viewport()->update();
            },
            Qt::QueuedConnection);
    }

    void changed() {
        updateScrollBars();
        q->viewport()->update();
    }

    void checkCell(int c, int r) const {
        if (c < 0 || c >= colCount || r < 0 || r >= rowCount)
            outsideGrid(c, r);
    }

    // Does not check its arguments. SelectCells tests them, the mouse handlers pass a cell that
    // was hit, and the key handler clamps.
    void select(int c, int r) {
        row = r;
        col = c;
        ensureVisible(r, c);
        q->viewport()->update();
    }

    void sortRows(int sortColumn, bool ascending) {
        const int fr = fixedRows();
        if (rowCount - fr < 1)
            return;
        const TColInfo* info = colInfo[sortColumn].get();
        const QChar typ = info ? info->Typ.toUpper() : QChar(u' ');
        const bool numeric = typ == u'I' || typ == u'C';

        const int n = rowCount - fr;
        // order[i] is the present index of the row that shall become the i-th data row. Only these
        // indices are sorted; the texts move once, at the end.
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), fr);
        if (numeric) {
            // Keys are worked out once per row instead of in each comparison. They are indexed by
            // the absolute row, like order, so the entries of the fixed rows stay unused.
            std::vector<double> keys(rowCount);
            for (int r = fr; r < rowCount; ++r)
                keys[r] = numberKey(cells[r][sortColumn]);
            // Rows with equal keys keep their order: keys 1, 2, 1 in rows A, B, C give A, C, B.
            // Turned round for descending this becomes B, C, A, so equal rows swap as well.
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return keys[a] < keys[b]; });
        } else {
            std::vector<QString> keys(rowCount);
            for (int r = fr; r < rowCount; ++r)
                keys[r] = Trim(cells[r][sortColumn]);
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return compareGerman(keys[a], keys[b]) < 0; });
        }
        // Descending is the stable ascending order turned round.
        if (!ascending)
            std::reverse(order.begin(), order.end());

        // Taken before the rows move, so that the selection can follow its contents. The scroll
        // position does not follow, and the selected row may end up out of view.
        const int current = q->Row();
        std::vector<std::vector<QString>> sorted(n);
        std::vector<int> heights(n);
        for (int i = 0; i < n; ++i) {
            // Each old row occurs exactly once in order, so it can be moved out. The separate
            // vector is needed because the target row may still hold texts not yet moved.
            sorted[i] = std::move(cells[order[i]]);
            heights[i] = rowHeights[order[i]];
            if (order[i] == current)
                row = fr + i;
        }
        // A permutation: the sum of the heights stays.
        for (int i = 0; i < n; ++i) {
            cells[fr + i] = std::move(sorted[i]);
            rowHeights[fr + i] = heights[i];
        }
        changed();
    }
};

// ---------------------------------------------------------------- construction

TFilterGrid::TFilterGrid(QWidget* parent) : QAbstractScrollArea(parent), d(new Impl(this)) {
    color = clWindow;
    d->resize();
    d->row = FixedRows;
    d->col = FixedCols;
    d->topRow = FixedRows;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (d->settingBars)
            return;
        d->topRow = d->fixedRows() + value;
        d->clampScroll(d->layout());
        viewport()->update();
    });
    // Fonts added or removed may measure the same font anew.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        d->fitWidths.clear();
        d->laidOutTexts.clear();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (d->settingBars)
            return;
        d->leftOffset = value;
        viewport()->update();
    });
    d->updateScrollBars();
}

TFilterGrid::~TFilterGrid() = default;

void TFilterGrid::SetColor(TColor value) {
    TControl::SetColor(value);
    viewport()->update();
}

// Column widths stay as they are until the next ColSetMaxWidths, while rows too low for the new
// font grow with the next paint.
void TFilterGrid::SetFont(const TFont& value) {
    TControl::SetFont(value);
    viewport()->update();
}

void TFilterGrid::Invalidate() {
    d->changed();
}

// ---------------------------------------------------------------- contents

int TFilterGrid::ColCount() const {
    return d->colCount;
}

void TFilterGrid::SetColCount(int count) {
    d->colCount = std::max(1, count);
    d->resize();
    // The sorted column is gone, so no other column may show the mark.
    if (sortCol >= d->colCount)
        sortCol = -1;
    d->col = std::min(d->col, d->colCount - 1);
    d->changed();
}

int TFilterGrid::RowCount() const {
    return d->rowCount;
}

// At least one row remains, so a count of 0 leaves row 0 with its texts and height.
void TFilterGrid::SetRowCount(int count) {
    d->rowCount = std::max(1, count);
    d->resize();
    d->row = std::min(d->row, d->rowCount - 1);
    d->changed();
}

// Reading outside the grid gives an empty text, whereas SetCells throws there.
QString TFilterGrid::Cells(int col, int row) const {
    if (col < 0 || col >= d->colCount || row < 0 || row >= d->rowCount)
        return {};
    return d->cells[row][col];
}

void TFilterGrid::SetCells(int col, int row, const QString& text) {
    d->checkCell(col, row);
    d->cells[row][col] = text;
    viewport()->update();
}

void TFilterGrid::SetRowsCells(int firstRow, std::vector<QStringList>&& rows) {
    if (rows.empty())
        return;
    qsizetype widest = 0;
    for (const QStringList& texts : rows)
        widest = std::max(widest, texts.size());
    // Both corners are tested before a text is moved, so a failing call leaves the grid unchanged.
    // The maximum with 0 covers rows that have no texts at all.
    d->checkCell(std::max<int>(0, int(widest) - 1), firstRow);
    d->checkCell(0, firstRow + int(rows.size()) - 1);
    // A row shorter than the grid overwrites only its own columns and leaves the rest of the
    // cells, unlike SetRowCountTaking, which replaces whole rows.
    for (size_t r = 0; r < rows.size(); ++r)
        std::move(rows[r].begin(), rows[r].end(), d->cells[firstRow + r].begin());
    viewport()->update();
}

void TFilterGrid::SetRowCountTaking(int count, int firstRow, std::vector<TGridRow>&& rows) {
    const int rowCount = std::max(1, count);
    qsizetype widest = 0;
    for (const TGridRow& texts : rows)
        widest = std::max(widest, qsizetype(texts.size()));
    // 100 rows from row 1 on end at row 100, so the count must be at least 101. The test precedes
    // the first change, so a failure leaves the grid as it was.
    const qsizetype lastRow = firstRow + qsizetype(rows.size()) - 1;
    if (!rows.empty() && (firstRow < 0 || lastRow >= rowCount || widest > d->colCount))
        outsideGrid(widest - 1, lastRow);
    d->rowCount = rowCount;
    // A negative firstRow gets here only when there are no rows to take, and then the value is not
    // used.
    d->resize(size_t(std::max(0, firstRow)), &rows);
    d->row = std::min(d->row, d->rowCount - 1);
    d->changed();
}

void TFilterGrid::ClearRows() {
    // Titles in the fixed rows are emptied as well. Counts, widths and grown row heights stay.
    for (auto& r : d->cells)
        std::fill(r.begin(), r.end(), QString());
    // The new contents are not sorted by anything yet.
    sortCol = -1;
    viewport()->update();
}

// ---------------------------------------------------------------- geometry

int TFilterGrid::DefaultRowHeight() const {
    return d->defaultRowHeight;
}

void TFilterGrid::SetDefaultRowHeight(int height) {
    d->defaultRowHeight = std::max(1, height);
    // Overwrites heights that rows have grown to; the next paint lets the shown ones grow again.
    // The sum is set afresh to match.
    std::fill(d->rowHeights.begin(), d->rowHeights.end(), d->defaultRowHeight);
    d->rowHeightSum = qint64(d->defaultRowHeight) * qint64(d->rowHeights.size());
    d->changed();
}

int TFilterGrid::ColWidths(int col) const {
    if (col < 0 || col >= d->colCount)
        return DefaultColWidth;
    return d->colWidths[col];
}

void TFilterGrid::SetColWidths(int col, int width) {
    d->checkCell(col, 0);
    // Values below -1 become -1 and hide the column.
    d->colWidths[col] = std::max(-1, width);
    d->changed();
}

int TFilterGrid::RowHeights(int row) const {
    if (row < 0 || row >= d->rowCount)
        return d->defaultRowHeight;
    return d->rowHeights[row];
}

QRect TFilterGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= d->colCount || row < 0 || row >= d->rowCount)
        return {};
    const std::vector<int> xs = d->columnLefts();
    const std::vector<int> ys = d->rowTops();
    if (xs[col] == INT_MIN || ys[row] == INT_MIN)
        return {};
    // The size excludes the grid lines. The rectangle may lie outside the viewport or beneath the
    // fixed columns, as only hidden columns and rows scrolled away at the top give an empty one.
    return QRect(xs[col], ys[row], d->colWidths[col], d->rowHeights[row]);
}

void TFilterGrid::SetGradientToAllCells(bool value) {
    gradientToAllCells = value;
    viewport()->update();
}

// ---------------------------------------------------------------- selection

int TFilterGrid::Row() const {
    // Without data rows this equals rowCount: one row that is fixed gives 1, which is no valid
    // index. Cells() answers it with an empty text, and SelectCells throws.
    const int first = d->fixedRows();
    return std::clamp(d->row, first, std::max(first, d->rowCount - 1));
}

int TFilterGrid::Col() const {
    const int first = d->fixedCols();
    return std::clamp(d->col, first, std::max(first, d->colCount - 1));
}

void TFilterGrid::SetRow(int row) {
    SelectCells(Col(), row);
}

int TFilterGrid::TopRow() const {
    return std::clamp(d->topRow, d->fixedRows(), std::max(d->fixedRows(), d->rowCount - 1));
}

void TFilterGrid::SelectCells(int col, int row) {
    d->checkCell(col, row);
    if (row < d->fixedRows() || col < d->fixedCols())
        throw EInvalidGridOperation(
            QStringLiteral("Eine feste Zelle kann nicht gewählt werden (%1, %2)")
                .arg(col)
                .arg(row));
    d->select(col, row);
}

// ---------------------------------------------------------------- per-column settings

TColInfo* TFilterGrid::GetColInfo(int col) {
    if (col < 0 || col >= d->colCount)
        return nullptr;
    // The grid keeps ownership; null also stands for a column without settings.
    return d->colInfo[col].get();
}

TColInfo* TFilterGrid::ColInfo_Create(int col) {
    d->checkCell(col, 0);
    // An existing entry is returned as it stands, so calling this again does not reset it.
    if (TColInfo* existing = d->colInfo[col].get())
        return existing;
    auto info = std::make_unique<TColInfo>();
    info->TitAlign = AlignLeft;
    info->DatAlign = info->TitAlign;
    info->TitColor = FixedColor;
    // A copy of the present colours: once a column has settings, later changes of the grid's
    // colours no longer reach it.
    info->DatColor = col < d->fixedCols() ? FixedColor : Color();
    // While Width is not 0, a fit that reads the settings leaves the column alone; set it to 0 to
    // have the column fitted.
    info->Width = DefaultColWidth;
    info->Typ = u' ';
    info->Dez = 0;
    d->colInfo[col] = std::move(info);
    return d->colInfo[col].get();
}

void TFilterGrid::ColInfo_Set(int col) {
    // -1 stands for all columns; the other values that get in here are outside the grid, so
    // checkCell throws.
    if (col < -1 || col >= d->colCount)
        d->checkCell(col, 0);
    const int first = col < 0 ? 0 : col;
    const int last = col < 0 ? d->colCount - 1 : col;
    for (int c = first; c <= last; ++c) {
        const TColInfo* info = d->colInfo[c].get();
        if (!info)
            continue;
        // An empty title keeps the text already in row 0, and a width of 0 leaves the sizing to
        // the fit below.
        if (!info->Titel.isEmpty())
            d->cells[0][c] = info->Titel;
        if (info->Width != 0)
            d->colWidths[c] = std::max(-1, info->Width);
    }
    // Fits over the whole grid even when a single column was given, since stretching shares out
    // the room among all fitted columns.
    ColSetMaxWidths(true, false, true);
}

TFilterGrid::MeasuredTexts TFilterGrid::MeasureTextsAhead(const TFont& font, const QString& family,
                                                          int distance,
                                                          const std::vector<QString>& texts) {
    TextWidths widths(font, font.toQFontAs(family), distance);
    for (const QString& text : texts)
        widths.widthOrWant(text);
    return {font, distance, widths.font, widths.measuredWidths()};
}

void TFilterGrid::TakeMeasuredTexts(MeasuredTexts measured) {
    if (measured.distance != Distance)
        return;
    TextWidths& widths = d->fitWidths.in(measured.font, measured.distance);
    if (widths.font == measured.measuredIn) // measured in the font the fit uses
        widths.adopt(measured.widths);
}

// Fits columns to their widest text and returns the pixels that stretching added to each. Texts of
// all rows count, not just those in view. With readColInfo, columns with a width of their own are
// left alone.
int TFilterGrid::ColSetMaxWidths(bool readColInfo, bool changeFixCol, bool stretch) {
    const int first = changeFixCol ? 0 : d->fixedCols();
    const int fr = d->fixedRows();
    std::vector<int> fitted;
    FitWidths& widths = d->fitWidths;
    widths.beginFit(qsizetype(d->rowCount) * d->colCount);
    // The columns to fit, with the widths of their title and data texts.
    struct Fit {
        // The references point into the width cache and hold until endFit; the text pointers lead
        // into the cells, which must not change while the fit runs.
        int col;
        TextWidths& titles;
        TextWidths& data;
        int width = 0;
        // The texts whose widths the fit waits for, with where they are kept.
        std::vector<std::pair<TextWidths*, const QString*>> unmeasured{};
    };
    std::vector<Fit> fits;
    for (int c = first; c < d->colCount; ++c) {
        // Hidden columns stay hidden, whatever their texts.
        if (d->colWidths[c] == -1)
            continue;
        const TColInfo* info = d->colInfo[c].get();
        if (readColInfo && info && info->Width != 0)
            continue;
        fits.push_back({c, widths.in(info && info->TitFont ? *info->TitFont : Font(), Distance),
                        widths.in(info && info->DatFont ? *info->DatFont : Font(), Distance)});
    }
    // The widths known from earlier fits count at once; the texts not
    // measured before are measured afterwards, all at once.
    for (Fit& f : fits) {
        const auto take = [&f](TextWidths& in, const QString& text) {
            const int known = in.widthOrWant(text);
            if (known < 0)
                f.unmeasured.push_back({&in, &text});
            // An unknown width is -1 and leaves the maximum as it is; the second pass below adds
            // it once it is measured.
            f.width = std::max(f.width, known);
        };
        // The fixed rows are measured in the title font, the data rows in the data font, as
        // styleOf chooses them.
        for (int r = 0; r < fr; ++r)
            take(f.titles, d->cells[r][f.col]);
        d->forDistinctData(f.col, [&](const QString& text) { take(f.data, text); });
    }
    widths.measureWanted();
    for (Fit& f : fits) {
        for (const auto& [in, text] : f.unmeasured)
            f.width = std::max(f.width, in->width(*text));
        d->colWidths[f.col] = f.width;
        fitted.push_back(f.col);
    }
    widths.endFit();

    int added = 0;
    if (stretch && !fitted.empty()) {
        // The layout is taken after the new widths are set, but a hidden vertical bar decides only
        // how much room is deducted.
        const Impl::Layout l = d->layout();
        int shown = 0;
        for (int c = 0; c < d->colCount; ++c)
            shown += std::max(0, d->colWidths[c]);
        const int free = Width() - (l.vBar ? 27 : 8) - shown;
        const int count = static_cast<int>(fitted.size());
        // Requires more than one pixel for each column on average. With 73 px free and 3 fitted
        // columns each gets 24, and the remaining pixel stays unused.
        if (free > count) {
            added = free / count;
            for (const int c : fitted)
                d->colWidths[c] += added;
        }
    }
    d->changed();
    return added;
}

// ---------------------------------------------------------------- sorting

void TFilterGrid::SortByColumn(int col, bool ascending) {
    // Tested before the sort state is stored, so a wrong column leaves the old mark in place.
    d->checkCell(col, 0);
    sortCol = col;
    sortAscending = ascending;
    d->sortRows(col, ascending);
}

// ---------------------------------------------------------------- painting

QSize TFilterGrid::ContentSize() const {
    int width = 0;
    for (int c = 0; c < d->colCount; ++c)
        width += d->colExtent(c);
    int height = 0;
    for (int r = 0; r < d->rowCount; ++r) {
        int rowHeight = d->rowHeights[r];
        for (int c = 0; c < d->colCount; ++c)
            rowHeight =
                std::max(rowHeight, Impl::neededHeight(d->styleOf(c, r, nullptr), d->colWidths[c]));
        height += rowHeight + d->lineWidth();
    }
    const int frame = 2 * frameWidth();
    return QSize(width + frame, height + frame);
}

QString TFilterGrid::paintedText(int col, int row) const {
    return paddedText(Cells(col, row), Distance);
}

TFont TFilterGrid::cellFont(int col, int row) const {
    if (col < 0 || col >= d->colCount || row < 0 || row >= d->rowCount)
        return Font();
    return d->styleOf(col, row, nullptr).font;
}

void TFilterGrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    d->paint(p, viewport()->rect());
}

// ---------------------------------------------------------------- user input

void TFilterGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    int c = -1, r = -1;
    const bool hit = d->cellAt(pos, c, r);
    // Only the row has to be valid here, since the grip reaches past the last column. Sizing comes
    // before the title press, so grabbing a border does not also sort.
    if ((Options & goColSizing) && r >= 0 && r < d->fixedRows()) {
        const int border = d->borderAt(pos.x());
        if (border >= 0) {
            d->sizingCol = border;
            d->sizingStartX = pos.x();
            d->sizingStartWidth = std::max(0, d->colWidths[border]);
            return;
        }
    }
    if (!hit)
        return;
    if (r < d->fixedRows()) {
        d->pressedTitleCol = c;
        d->pressedTitleRow = r;
        return;
    }
    if (c < d->fixedCols())
        return;
    // The selection is set before the handler runs, so OnClick reads the new Row() and Col().
    d->select(c, r);
    if (OnClick)
        runHandler([this] { OnClick(this); });
}

void TFilterGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    int c = -1, r = -1;
    // Qt delivers the second press of a quick pair as a double click, so without passing it on,
    // fast title clicks would sort only every other time.
    if (!d->cellAt(pos, c, r) || r < d->fixedRows()) {
        // A second click on a title counts as a click of its own.
        mousePressEvent(event);
        return;
    }
    if (c < d->fixedCols())
        return;
    d->select(c, r);
    if (OnDblClick)
        runHandler([this] { OnDblClick(this); });
}

void TFilterGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (d->sizingCol >= 0) {
        // Always worked out from the press, so rounding or clamping does not add up: a start width
        // of 100, pressed at 205 and now at 180, gives 75. The limit of 0 keeps a drag from hiding
        // the column with -1.
        d->colWidths[d->sizingCol] = std::max(0, d->sizingStartWidth + pos.x() - d->sizingStartX);
        d->changed();
        return;
    }
    bool overBorder = false;
    if (Options & goColSizing) {
        int c = -1, r = -1;
        d->cellAt(pos, c, r);
        overBorder = r >= 0 && r < d->fixedRows() && d->borderAt(pos.x()) >= 0;
    }
    if (overBorder)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
}

void TFilterGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Ends the sizing without looking at title clicks; none was noted at the press.
    if (d->sizingCol >= 0) {
        d->sizingCol = -1;
        return;
    }
    const int pressedCol = d->pressedTitleCol;
    const int pressedRow = d->pressedTitleRow;
    // Forgotten before any return below, so an abandoned press cannot pair with a later release.
    d->pressedTitleCol = d->pressedTitleRow = -1;
    if (pressedCol < 0 || !SortOnTitleClick)
        return;
    int c = -1, r = -1;
    if (!d->cellAt(event->position().toPoint(), c, r) || c != pressedCol || r != pressedRow)
        return;
    // The first click on a column sorts ascending, and each further one turns the order round.
    const bool ascending = c == sortCol ? !sortAscending : true;
    runHandler([&] { SortByColumn(c, ascending); });
}

void TFilterGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    d->updateScrollBars();
}

void TFilterGrid::keyPressEvent(QKeyEvent* event) {
    const int first = d->fixedRows();
    const int last = d->rowCount - 1;
    // With fixed rows only there is nothing to select, and the clamp below would get an upper
    // limit beneath its lower one.
    if (last < first) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int page = d->layout().visibleRows;
    int r = Row();
    int c = Col();
    switch (event->key()) {
    case Qt::Key_Up:
        --r;
        break;
    case Qt::Key_Down:
        ++r;
        break;
    case Qt::Key_PageUp:
        r -= page;
        break;
    case Qt::Key_PageDown:
        r += page;
        break;
    case Qt::Key_Home:
        r = first;
        break;
    case Qt::Key_End:
        r = last;
        break;
    case Qt::Key_Left:
        // With whole rows selected there is no column to move, so the base class gets the key and
        // can scroll sideways.
        if (Options & goRowSelect) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        --c;
        break;
    case Qt::Key_Right:
        if (Options & goRowSelect) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        ++c;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The steps above may overshoot: Page Up from row 3 with a page of 10 gives -7 and ends on the
    // first data row.
    r = std::clamp(r, first, last);
    c = std::clamp(c, d->fixedCols(), std::max(d->fixedCols(), d->colCount - 1));
    // Compared before select() changes the position. At the edge the key still brings the cell
    // into view but raises no OnClick.
    const bool moved = r != Row() || c != Col();
    d->select(c, r);
    if (moved && ClickOnKeyMove && OnClick)
        runHandler([this] { OnClick(this); });
}

} // namespace platform
