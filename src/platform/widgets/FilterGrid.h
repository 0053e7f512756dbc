#pragma once
// A string grid with a settings object per column (TColInfo): per-column
// fonts, colours and alignment, classic or gradient painting with a per-cell
// callback, width fitting, whole-row selection and sorting by a title click.

#include "platform/core/Errors.h"
#include "platform/widgets/Controls.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// DrawText flag values used as alignments.
constexpr int DT_LEFT = 0x00, DT_CENTER = 0x01, DT_RIGHT = 0x02, DT_VCENTER = 0x04,
              DT_SINGLELINE = 0x20, DT_WORDBREAK = 0x10, DT_NOPREFIX = 0x800;
constexpr int AlignLeft = 36, AlignCentre = 37, AlignRight = 38;

struct TColInfo {
    QString Titel;
    int TitAlign = AlignLeft;
    std::optional<TFont> TitFont;
    TColor TitColor = clBtnFace;
    int Width = 0;    // fixed width; 0 fitted to the content
    QChar Typ = u' '; // compare type: ' ' text, 'I' number, 'C' currency
    int Dez = 0;
    int DatAlign = AlignLeft;
    std::optional<TFont> DatFont;
    TColor DatColor = clWindow;
};

enum TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };

// Grid options.
enum TGridOption {
    goFixedVertLine = 1,
    goFixedHorzLine = 2,
    goVertLine = 4,
    goHorzLine = 8,
    goRangeSelect = 16,
    goDrawFocusSelected = 32,
    goRowSizing = 64,
    goColSizing = 128,
    goRowSelect = 256,
    goEditing = 512,
};

// State of a painted cell.
enum TGridDrawFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

// A cell index outside the grid, or a fixed cell made current.
class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};

// The texts of one grid row, from column 0 on.
using TGridRow = std::vector<QString>;

class TFilterGrid;

// Fills rect with a gradient from top to bottom, each row one colour: the
// first row from, the last to, the rows between mixed in even steps.
void fillVerticalGradient(QPainter& p, const QRect& rect, TColor from, TColor to);

using TRowColorProc =
    std::function<void(TObject* Sender, int& Ausr, TCanvas* Can, int ACol, int ARow, int State)>;

class TFilterGrid : public QAbstractScrollArea, public TControl {
    Q_OBJECT
public:
    explicit TFilterGrid(QWidget* parent);
    ~TFilterGrid() override;
    QWidget* widget() override { return this; }
    void SetColor(TColor value) override;      // repaints
    void SetFont(const TFont& value) override; // repaints

    // contents
    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedRows = 1;
    int FixedCols = 0;
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // Sets the cells of rows firstRow, firstRow + 1, … from column 0 on, one
    // row of texts a row, with one repaint for them all; nothing changes
    // when a text would fall outside the grid. The texts move into the grid.
    void SetRowsCells(int firstRow, std::vector<QStringList>&& rows);
    // SetRowCount(count) with rows firstRow, firstRow + 1, … taken whole from
    // rows, without a copy and without making those rows first; a row's
    // cells past its texts are empty. Nothing changes when a text would fall
    // outside the grid.
    void SetRowCountTaking(int count, int firstRow, std::vector<TGridRow>&& rows);
    void ClearRows(); // empties every cell

    // geometry
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    int DefaultColWidth = 64;
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    int GridLineWidth = 1;
    TColor GridLineColor = clSilver;
    // The cell's place in the viewport; empty while it is scrolled away.
    QRect CellRect(int col, int row) const;

    // selection
    int Row() const;
    int Col() const;
    void SetRow(int row);
    int TopRow() const;
    void SelectCells(int col, int row);

    // looks
    int Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    TGridDrawingStyle DrawingStyle = gdsClassic;
    TColor FixedColor = clBtnFace;
    TColor SelectRowColor = clHighlight;
    TColor GradientStartColor = clWhite;
    TColor GradientEndColor = clBtnFace;
    int Distance = 1; // blanks before and after every cell text
    bool GradientToAllCells() const { return gradientToAllCells; }
    void SetGradientToAllCells(bool value);
    bool SortOnTitleClick = true;
    TRowColorProc RowColorProc;

    // per-column settings
    TColInfo* GetColInfo(int col);
    TColInfo* ColInfo_Create(int col);
    void ColInfo_Set(int col); // -1: every column
    // Returns the width the stretch added.
    int ColSetMaxWidths(bool readColInfo, bool changeFixCol, bool stretch);

    // Widths of cell texts in a font, measured ahead of a fit on a thread of
    // their own; a later fit in that font and distance takes them instead of
    // measuring those texts again. The widths are the ones the fit measures.
    struct MeasuredTexts {
        TFont font;
        int distance = 1;
        QFont measuredIn;
        QHash<QString, int> widths;
    };
    // family: font's name as resolveFontFamily resolved it.
    static MeasuredTexts MeasureTextsAhead(const TFont& font, const QString& family, int distance,
                                           const std::vector<QString>& texts);
    void TakeMeasuredTexts(MeasuredTexts measured);

    // sorting
    void SortByColumn(int col, bool ascending);
    int SortedColumn() const { return sortCol; }
    bool SortedAscending() const { return sortAscending; }

    // The size that shows every cell without a scroll bar, the frame
    // included: the columns as wide as they are, the rows as tall as their
    // texts need.
    QSize ContentSize() const;

    // what the grid would paint for a cell (tests and measuring)
    QString paintedText(int col, int row) const;
    TFont cellFont(int col, int row) const;

    // OnClick: the user clicked a data cell; OnDblClick likewise.
    // With ClickOnKeyMove a key that moves the current cell runs OnClick too,
    // so that a list can be worked from the keyboard.
    bool ClickOnKeyMove = false;
    void Invalidate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    bool gradientToAllCells = false;
    int sortCol = -1;
    bool sortAscending = true;
};

} // namespace platform
