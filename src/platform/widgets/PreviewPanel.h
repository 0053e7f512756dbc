#pragma once
// The print preview panel: a printout's pages, recorded once while they are
// composed and never composed again, shown fitted to the panel's width, two
// side by side or at actual size, and printed each as large as a printer page
// allows, in its own proportions.
//
// A page is 816 x 1056 pixels (8.5 x 11 inches at 96 pixels per inch) with
// margins of 96. Its canvas draws font sizes in points as pixel heights at
// 96 pixels per inch, so a page looks the same on the screen and on paper.

#include "platform/widgets/Controls.h"

#include <QPicture>
#include <QScrollArea>
#include <memory>
#include <vector>

class QPainter;

namespace platform {

class TNicePreview : public QScrollArea, public TControl {
    Q_OBJECT
public:
    enum class TViewMode { FitWidth, TwoPages, ActualSize };

    explicit TNicePreview(QWidget* parent);
    ~TNicePreview() override;
    QWidget* widget() override { return this; }

    QString Title = QStringLiteral("Printing ...");
    // The page measures, in page pixels.
    int PageWidth() const { return 816; }
    int PageHeight() const { return 1056; }
    int MarginLeft() const { return 96; }
    int MarginTop() const { return 96; }
    int MarginRight() const { return 96; }
    int MarginBottom() const { return 96; }

    // Removes every page.
    void Clear();
    // Appends an empty page and returns its canvas (an open page is ended
    // first). The canvas lives until EndPage.
    TCanvas* BeginPage();
    void EndPage();
    int PageCount() const { return static_cast<int>(pages.size()); }
    const QPicture& Page(int index) const { return *pages.at(index); }

    void ViewTwoPage();
    void ViewActualSize();
    TViewMode ViewMode() const { return viewMode; }
    // Page pixels per screen pixel in the current view.
    double Scale() const;

    // One print job titled Title, each page as large as the printer's page
    // allows, in its own proportions and centred, a new printer page
    // between pages. Without pages nothing
    // is printed. A job that fails is aborted and its error raised.
    void PrintAll();

    // Draws a page stretched over a rectangle of the painter's device.
    void drawPage(QPainter& painter, int index, const QRectF& target) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageStrip;
    void layoutPages();
    std::vector<std::unique_ptr<QPicture>> pages;
    std::unique_ptr<QPainter> recorder;
    TCanvas canvas;
    TViewMode viewMode = TViewMode::FitWidth;
    PageStrip* strip;
};

// A page scaled by one factor in both directions to fill as much of the
// room as it can, centred in it.
QRectF fittedPage(const QSizeF& page, const QSizeF& room);

// The lines a text takes on a page when wrapped at width in the canvas's
// font: a line break (CR LF, CR or LF) starts a new line, a long line breaks
// at a word boundary (a word wider than the width where it reaches the
// edge), an empty paragraph gives an empty line, a break at the very end
// gives none. Blanks at the end of a wrapped line are dropped.
QStringList wrapText(const TCanvas& canvas, const QString& text, int width);

} // namespace platform
