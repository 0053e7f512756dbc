/*
 * Records each page of a printout as a QPicture and replays it on screen and on the printer.
 * BeginPage opens a recorder on a new picture, EndPage closes it and lays out the strip again, and
 * drawPage replays a picture into a given rectangle. The strip takes its page positions from
 * Scale, which depends on the view mode and the viewport, so a change to either is followed by
 * layoutPages. PrintAll sends the same pictures to the shared printer. wrapText stands apart and
 * breaks text into lines with the canvas's font.
 */
#include "platform/widgets/PreviewPanel.h"

#include "platform/widgets/Printers.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int PagePixelsPerInch = 96;
constexpr int Gap = 12; // screen pixels around and between the pages

int columnsOf(TNicePreview::TViewMode mode) {
    return mode == TNicePreview::TViewMode::TwoPages ? 2 : 1;
}
} // namespace

// The pages as the panel shows them, in rows of one or two.
class TNicePreview::PageStrip : public QWidget {
public:
    explicit PageStrip(TNicePreview* owner) : QWidget(owner), preview(owner) {}

    // Places a page, counted from 0, by its row and column. At scale 1 in a single column, page 1
    // starts 12 + 1056 + 12 = 1080 pixels from the top.
    QRectF pageRect(int index) const {
        const double scale = preview->Scale();
        const int columns = columnsOf(preview->viewMode);
        const double w = preview->PageWidth() * scale, h = preview->PageHeight() * scale;
        const int row = index / columns, column = index % columns;
        // The pages stand in the middle of a strip wider than they need.
        const double left = std::max(0, width() - wantedSize().width()) / 2.0;
        return QRectF(left + Gap + column * (w + Gap), Gap + row * (h + Gap), w, h);
    }
    QSize wantedSize() const {
        const int columns = columnsOf(preview->viewMode);
        // An empty preview keeps the size of one page. The row count below rounds up: 3 pages in
        // two columns take (3 + 1) / 2 = 2 rows.
        const int count = std::max(1, preview->PageCount());
        const int rows = (count + columns - 1) / columns;
        const double scale = preview->Scale();
        const double w = preview->PageWidth() * scale, h = preview->PageHeight() * scale;
        return QSize(static_cast<int>(std::ceil(columns * (w + Gap) + Gap)),
                     static_cast<int>(std::ceil(rows * (h + Gap) + Gap)));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(128, 128, 128));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < preview->PageCount(); ++i) {
            const QRectF target = pageRect(i);
            // The margin covers the shadow, which lies 3 pixels to the right and below, so a page
            // of which only the shadow needs repainting is not skipped.
            if (!target.adjusted(-2, -2, 4, 4).intersects(event->rect()))
                continue;
            painter.fillRect(target.translated(3, 3), QColor(64, 64, 64));
            preview->drawPage(painter, i, target);
        }
    }

private:
    TNicePreview* preview;
};

TNicePreview::TNicePreview(QWidget* parent) : QScrollArea(parent), strip(new PageStrip(this)) {
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidgetResizable(false);
    setWidget(strip);
    layoutPages();
}

TNicePreview::~TNicePreview() {
    EndPage();
}

void TNicePreview::Clear() {
    // The recorder paints into the last picture, so it has to close before that picture is
    // deleted.
    EndPage();
    pages.clear();
    layoutPages();
}

TCanvas* TNicePreview::BeginPage() {
    EndPage();
    // The recorder keeps a plain pointer to the picture; holding the pictures by unique_ptr keeps
    // that address valid when the vector grows.
    pages.push_back(std::make_unique<QPicture>());
    recorder = std::make_unique<QPainter>(pages.back().get());
    // The page is white where nothing is drawn, on screen and on paper.
    recorder->fillRect(QRect(0, 0, PageWidth(), PageHeight()), Qt::white);
    canvas = TCanvas(recorder.get(), PagePixelsPerInch);
    return &canvas;
}

// Does nothing without an open page, so other methods call it without checking first. The canvas
// is replaced because it refers to the recorder just deleted.
void TNicePreview::EndPage() {
    if (!recorder)
        return;
    recorder->end();
    recorder.reset();
    canvas = TCanvas();
    layoutPages();
}

void TNicePreview::ViewTwoPage() {
    viewMode = TViewMode::TwoPages;
    layoutPages();
}

void TNicePreview::ViewActualSize() {
    viewMode = TViewMode::ActualSize;
    layoutPages();
}

double TNicePreview::Scale() const {
    const QSize room = viewport()->size();
    switch (viewMode) {
    case TViewMode::ActualSize:
        return 1.0;
    case TViewMode::TwoPages:
        // Two pages side by side have three gaps across and two down; the smaller factor lets a
        // whole row fit into the view.
        return std::max(0.05, std::min((room.width() - 3.0 * Gap) / (2.0 * PageWidth()),
                                       (room.height() - 2.0 * Gap) / PageHeight()));
    case TViewMode::FitWidth:
        break;
    }
    // The width a vertical scroll bar takes stays free, so fitting the page
    // never makes a horizontal one necessary.
    const int bar = verticalScrollBar()->sizeHint().width();
    return std::max(0.05, (room.width() - bar - 2.0 * Gap) / PageWidth());
}

void TNicePreview::layoutPages() {
    // The strip covers the whole view, so the background around the pages
    // is the same everywhere.
    strip->resize(strip->wantedSize().expandedTo(viewport()->size()));
    strip->update();
}

void TNicePreview::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layoutPages();
}

void TNicePreview::drawPage(QPainter& painter, int index, const QRectF& target) const {
    const QPicture& page = Page(index);
    // Playing a picture scales it from its own resolution to the device's;
    // the target rectangle alone decides the size here.
    const QPaintDevice* device = painter.device();
    const double dpiX = double(page.logicalDpiX()) / device->logicalDpiX();
    const double dpiY = double(page.logicalDpiY()) / device->logicalDpiY();
    painter.save();
    painter.translate(target.topLeft());
    // Playback on a 1200 dpi device enlarges a 96 dpi picture 12.5 times; the factor 96 / 1200
    // cancels that.
    painter.scale(target.width() / PageWidth() * dpiX, target.height() / PageHeight() * dpiY);
    painter.drawPicture(0, 0, page);
    painter.restore();
}

void TNicePreview::PrintAll() {
    EndPage();
    if (pages.empty())
        return;
    TPrinter* printer = Printer();
    printer->Title = Title;
    // Stays outside the try block: while another job is running this call throws, and Abort would
    // then end that job.
    printer->BeginDoc();
    try {
        // Measured after BeginDoc, so the size is that of the job's own printer. BeginDoc has also
        // opened the first page, hence NewPage only from the second one on.
        const QRectF target = fittedPage(QSizeF(PageWidth(), PageHeight()),
                                         QSizeF(printer->PageWidth(), printer->PageHeight()));
        for (int i = 0; i < PageCount(); ++i) {
            if (i > 0)
                printer->NewPage();
            drawPage(*printer->Canvas()->Painter(), i, target);
        }
    } catch (...) {
        printer->Abort();
        throw;
    }
    printer->EndDoc();
}

QRectF fittedPage(const QSizeF& page, const QSizeF& room) {
    // The smaller ratio wins: 816 x 1056 in a room of 1632 x 2200 gives 2 rather than 2.08, so a
    // page of 1632 x 2112 with 44 free above and below.
    const double scale = std::min(room.width() / page.width(), room.height() / page.height());
    const QSizeF size = page * scale;
    return QRectF(QPointF((room.width() - size.width()) / 2, (room.height() - size.height()) / 2),
                  size);
}

namespace {
QStringList paragraphsOf(const QString& text) {
    // CR LF stands first in the pattern so that it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList paragraphs = text.split(lineBreak);
    if (paragraphs.last().isEmpty())
        paragraphs.removeLast(); // a break at the end starts no further line
    return paragraphs;
}

QString withoutTrailingBlanks(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && line[end - 1].isSpace())
        --end;
    return line.left(end);
}
} // namespace

QStringList wrapText(const TCanvas& canvas, const QString& text, int width) {
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const QFont font = canvas.resolvedFont();
    const QPaintDevice* device = canvas.Painter() ? canvas.Painter()->device() : nullptr;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : paragraphsOf(text)) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        // A line needs its width before its text range is read, because the width decides where it
        // ends and where the next createLine goes on.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Widths are whole pixels (rounded advances): a text whose rounded width
            // fits must fit here too.
            line.setLineWidth(std::max(1, width) + 0.5);
            lines << withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace platform
