/*
 * Drives a TFilterGrid through its public methods and through mouse and key events sent to it,
 * then checks cell texts, column widths, scroll position, sort order and painted pixels. Row 0
 * holds the titles unless a test changes FixedRows, so the first data row is 1. Expected widths
 * are mostly not fixed numbers: they are compared with another column, a second grid or Qt's own
 * font metrics, which keeps the tests independent of the fonts' exact sizes. Painting is part of
 * what is tested, because rows get their grown height while they are painted. The last test
 * compares fillVerticalGradient with a plain row-by-row fill.
 */
#include "QtAppEnvironment.h"
#include "QtPrinters.h"
#include "platform/widgets/FilterGrid.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// TColor holds blue in the high byte and red in the low one: 0x336699 becomes red 0x99, green
// 0x66, blue 0x33. The colour literals in the tests below have to be read this way round.
QColor colorOf(TColor c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Channel-wise nearness; gradients and text rendering may round by one.
::testing::AssertionResult near(const QColor& actual, TColor expected, int tolerance = 2) {
    const QColor e = colorOf(expected);
    if (std::abs(actual.red() - e.red()) <= tolerance &&
        std::abs(actual.green() - e.green()) <= tolerance &&
        std::abs(actual.blue() - e.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    // A result object instead of a bool, so that a failing EXPECT_TRUE prints both colours.
    return ::testing::AssertionFailure()
           << "pixel " << actual.name().toStdString() << ", expected " << e.name().toStdString();
}

// Gives each test a new grid of 400 by 300 pixels, already shown, together with helpers that fill,
// click and paint it.
class FilterGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first: Qt allows no widget before the application object exists.
        qtApp();
        grid = std::make_unique<TFilterGrid>(nullptr);
        grid->resize(400, 300);
        grid->show();
    }

    // Columns of cells, the first row being the titles.
    void fill(const std::vector<QStringList>& rows) {
        // The counts are set before the texts, because writing outside the grid throws. The first
        // row decides the number of columns, so there must be one and no later row may be longer;
        // a shorter one leaves its remaining cells as they were.
        grid->SetRowCount(static_cast<int>(rows.size()));
        grid->SetColCount(static_cast<int>(rows.front().size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                grid->SetCells(c, r, rows[r][c]);
    }

    // The texts of one column from top to bottom, title included.
    QStringList column(int col) const {
        QStringList texts;
        for (int r = 0; r < grid->RowCount(); ++r)
            texts << grid->Cells(col, r);
        return texts;
    }

    // Grabbing runs the real paint code, with its effect on the row heights; some tests call this
    // for that effect alone.
    QImage paint() const { return grid->viewport()->grab().toImage(); }

    // sendEvent delivers the event before it returns, so results can be checked on the next line.
    // Positions are those of the viewport, as CellRect gives them. buttons is the state after the
    // event, which is why a release passes NoButton.
    void mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
        QWidget* view = grid->viewport();
        QMouseEvent event(type, QPointF(pos), QPointF(view->mapToGlobal(pos)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    void click(const QPoint& pos) {
        mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, pos, Qt::NoButton);
    }
    // The cell has to be in view, since CellRect is empty for a row that is scrolled away.
    void clickCell(int col, int row) { click(grid->CellRect(col, row).center()); }
    // Keys go to the grid itself, unlike the mouse events, which go to its viewport.
    void key(int qtKey) {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &event);
    }

    std::unique_ptr<TFilterGrid> grid;
};

// ---------------------------------------------------------------- contents

TEST_F(FilterGridTest, CountsStayAtLeastOneAndGrowingKeepsCells) {
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetCells(1, 1, "kept");
    grid->SetColCount(4);
    grid->SetRowCount(6);
    EXPECT_EQ(grid->Cells(1, 1), "kept");
    EXPECT_EQ(grid->Cells(3, 5), "");
    EXPECT_EQ(grid->ColWidths(3), grid->DefaultColWidth);

    // Zero and negative counts are raised to 1 without an exception.
    grid->SetColCount(0);
    grid->SetRowCount(-3);
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_EQ(grid->RowCount(), 1);
}

// Reading and writing differ outside the grid: a read gives an empty text, a write throws. With 2
// columns and 3 rows the first invalid indexes are 2 and 3.
TEST_F(FilterGridTest, CellsOutsideReadEmptyAndRefuseWrites) {
    grid->SetColCount(2);
    grid->SetRowCount(3);
    EXPECT_EQ(grid->Cells(2, 0), "");
    EXPECT_EQ(grid->Cells(0, -1), "");
    EXPECT_THROW(grid->SetCells(2, 0, "x"), EInvalidGridOperation);
    EXPECT_THROW(grid->SetCells(0, 3, "x"), EInvalidGridOperation);
}

TEST_F(FilterGridTest, RowsOfCellsAtOnceSetFromTheFirstColumnAndRefuseToOverflow) {
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetCells(2, 2, "bleibt");
    // Row 1 takes a, b, c. Row 2 takes only d and e, so its third cell keeps "bleibt": a short
    // list does not clear the rest of its row.
    grid->SetRowsCells(1, {{"a", "b", "c"}, {"d", "e"}});
    EXPECT_EQ(column(0), QStringList({"", "a", "d", ""}));
    EXPECT_EQ(column(1), QStringList({"", "b", "e", ""}));
    EXPECT_EQ(column(2), QStringList({"", "c", "bleibt", ""}));
    // Rows 3 and 4 would be needed, but a grid of four rows ends at 3.
    EXPECT_THROW(grid->SetRowsCells(3, {{"x"}, {"y"}}), EInvalidGridOperation);
    EXPECT_THROW(grid->SetRowsCells(1, {{"w", "x", "y", "z"}}), EInvalidGridOperation);
    EXPECT_THROW(grid->SetRowsCells(-1, {{"x"}}), EInvalidGridOperation);
    // A refused call writes nothing at all: "x" would have fitted into row 3 and "w" into row 1,
    // yet both rows are as before.
    EXPECT_EQ(column(0), QStringList({"", "a", "d", ""}));
    grid->SetRowsCells(0, {});
    EXPECT_EQ(column(1), QStringList({"", "b", "e", ""}));
}

TEST_F(FilterGridTest, RowsTakenWholeSetTheCountAndLeaveTheOtherRows) {
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetCells(0, 0, "Titel");
    grid->SetCells(1, 1, "weg");
    grid->SetCells(2, 2, "weg");
    // Sets the count to 5 and replaces the rows from 1 on. Here a short list does clear its row:
    // {"d"} removes the "weg" in column 2 of row 2, where SetRowsCells would have kept it. The
    // title row lies before the first replaced row and stays.
    grid->SetRowCountTaking(5, 1, {{"a", "b", "c"}, {"d"}});
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(column(0), QStringList({"Titel", "a", "d", "", ""}));
    EXPECT_EQ(column(1), QStringList({"", "b", "", "", ""}));
    EXPECT_EQ(column(2), QStringList({"", "c", "", "", ""}));
    // a text outside the grid changes nothing
    EXPECT_THROW(grid->SetRowCountTaking(2, 1, {{"x"}, {"y"}}), EInvalidGridOperation);
    EXPECT_THROW(grid->SetRowCountTaking(5, 1, {{"w", "x", "y", "z"}}), EInvalidGridOperation);
    EXPECT_THROW(grid->SetRowCountTaking(5, -1, {{"x"}}), EInvalidGridOperation);
    // The checks come before the change, so even the count of 2 asked for in the first refused
    // call has not been applied.
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(column(0), QStringList({"Titel", "a", "d", "", ""}));
    // With no rows to take, this is a plain change of the count: row 1 keeps its text, the rows
    // behind it go.
    grid->SetRowCountTaking(2, 1, {});
    EXPECT_EQ(column(0), QStringList({"Titel", "a"}));
}

TEST_F(FilterGridTest, ClearRowsEmptiesEveryCellAndKeepsTheCounts) {
    fill({{"Titel", "Preis"}, {"Suppe", "5,50 €"}, {"Brot", "2,00 €"}});
    grid->SortByColumn(0, true);
    // Empties the titles too, not only the data rows. As no order is left, the grid also forgets
    // the sorted column.
    grid->ClearRows();
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->ColCount(), 2);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(column(c), QStringList({"", "", ""}));
    EXPECT_EQ(grid->SortedColumn(), -1);
}

TEST_F(FilterGridTest, DefaultRowHeightSetsEveryRow) {
    grid->SetRowCount(3);
    grid->SetDefaultRowHeight(30);
    // Rows added later take the height set before, just as the three that were there.
    grid->SetRowCount(5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(grid->RowHeights(r), 30) << "row " << r;
}

TEST_F(FilterGridTest, GrowingRowByRowEndsAsSettingTheCountOnce) {
    // The way the list windows fill: one row more for each recipe.
    const int rows = 3000;
    // The numbers repeat every 101 rows, so among 3000 rows many cells are equal. The sort below
    // therefore also compares how both grids order ties.
    const auto cellText = [](int c, int r) {
        return QString("Zelle %1/%2").arg(c).arg(r * 7 % 101);
    };
    // The reference grid has the same size, since the scroll range depends on the visible height.
    TFilterGrid once(nullptr);
    once.resize(400, 300);
    once.show();
    for (TFilterGrid* g : {grid.get(), &once}) {
        g->SetColCount(3);
        g->SetRowCount(2);
        g->SetDefaultRowHeight(18);
    }
    for (int r = 1; r < rows; ++r) {
        // Row 1 exists already from the count of 2, so growing starts with the second data row and
        // ends at 3000.
        if (r > 1)
            grid->SetRowCount(grid->RowCount() + 1);
        for (int c = 0; c < 3; ++c)
            grid->SetCells(c, r, cellText(c, r));
    }
    once.SetRowCount(rows);
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            once.SetCells(c, r, cellText(c, r));

    grid->ColSetMaxWidths(false, false, true);
    once.ColSetMaxWidths(false, false, true);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grid->ColWidths(c), once.ColWidths(c)) << "column " << c;
        // ASSERT stops at the first difference instead of reporting thousands of them.
        for (int r = 0; r < rows; ++r)
            ASSERT_EQ(grid->Cells(c, r), once.Cells(c, r)) << c << "/" << r;
    }
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), once.verticalScrollBar()->maximum());
    // A descending sort on the column with repeated numbers; column 0 holds the row number in each
    // text, so it shows exactly which row went where.
    grid->SortByColumn(1, false);
    once.SortByColumn(1, false);
    for (int r = 1; r < rows; ++r)
        ASSERT_EQ(grid->Cells(0, r), once.Cells(0, r)) << "row " << r;

    // Shrinking and growing again scrolls over the new rows only.
    grid->SetRowCount(50);
    // The rows from 50 on are new and empty now, but the scroll range depends on their number and
    // height and must be the same as before.
    grid->SetRowCount(rows);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), once.verticalScrollBar()->maximum());
    grid->SetRowCount(1);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
}

TEST_F(FilterGridTest, EndKeyShowsTheLastRowAtTheBottom) {
    grid->SetRowCount(5000);
    grid->SetDefaultRowHeight(20);
    key(Qt::Key_End);
    EXPECT_EQ(grid->Row(), 4999);
    const QRect last = grid->CellRect(0, 4999);
    ASSERT_FALSE(last.isEmpty());
    EXPECT_LE(last.bottom(), grid->viewport()->height());
    // One row more would not have fitted below the titles.
    const int lw = grid->GridLineWidth;
    // The row is at the bottom only if no further one fits: the first pixel below it, a grid line,
    // 20 pixels of row and another line must pass the lower edge.
    EXPECT_GT(last.bottom() + 1 + lw + 20 + lw, grid->viewport()->height());
    // The scroll bar counts from 0 while the first data row is 1, so the top row is the bar's
    // value plus one.
    EXPECT_EQ(grid->TopRow(), grid->verticalScrollBar()->maximum() + 1);
}

// ---------------------------------------------------------------- selection

TEST_F(FilterGridTest, CurrentCellStartsBelowTheTitlesAndRefusesFixedOrOutsideCells) {
    grid->SetRowCount(4);
    grid->SetColCount(3);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 0);
    grid->SelectCells(2, 3);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 2);
    // SetRow leaves the column alone: it is still 2 from the call before.
    grid->SetRow(2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 2);

    // Row 0 is a title and row 4 is past the end. A refused call throws and leaves the current
    // cell, as the check at the end shows.
    EXPECT_THROW(grid->SetRow(0), EInvalidGridOperation);
    EXPECT_THROW(grid->SetRow(4), EInvalidGridOperation);
    EXPECT_THROW(grid->SelectCells(3, 1), EInvalidGridOperation);
    // Column 0 becomes a title column here, so a cell that could be chosen before is refused.
    grid->FixedCols = 1;
    EXPECT_THROW(grid->SelectCells(0, 1), EInvalidGridOperation);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(FilterGridTest, SelectingARowBelowTheViewScrollsItIn) {
    grid->SetRowCount(100);
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
    grid->SetRow(80);
    EXPECT_GT(grid->TopRow(), 1);
    const QRect cell = grid->CellRect(0, 80);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_LE(cell.bottom(), grid->viewport()->height());
    // The titles stay on top; rows scrolled away have no place.
    EXPECT_EQ(grid->CellRect(0, 0).top(), 0);
    // Being empty is how CellRect says that a row is out of view. Row 0 is exempt, as the titles
    // do not scroll.
    EXPECT_TRUE(grid->CellRect(0, 1).isEmpty());

    // Going back must scroll up as well, as far as the first data row.
    grid->SetRow(1);
    EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(FilterGridTest, ScrollBarMovesTheTopRow) {
    grid->SetRowCount(100);
    grid->verticalScrollBar()->setValue(10);
    // Value 10 means that ten data rows are hidden: with one title row, row 11 is the first one
    // shown.
    EXPECT_EQ(grid->TopRow(), 11);
    EXPECT_EQ(grid->CellRect(0, 11).top(), grid->CellRect(0, 0).bottom() + 1 + grid->GridLineWidth);
}

TEST_F(FilterGridTest, ClickingADataCellMakesItCurrentThenRunsOnClick) {
    fill({{"A", "B"}, {"1", "x"}, {"2", "y"}, {"3", "z"}});
    grid->Options |= goRowSelect;
    std::vector<int> rowsSeen;
    grid->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, grid.get());
        // Reads the row inside the handler, which proves that the grid moves the current cell
        // before it runs OnClick. The other order would record 1 here.
        rowsSeen.push_back(grid->Row());
    };
    clickCell(1, 3);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(rowsSeen, std::vector<int>({3}));

    // A title click sorts instead.
    clickCell(0, 0);
    EXPECT_EQ(rowsSeen.size(), 1u);
}

TEST_F(FilterGridTest, DoubleClickRunsOnDblClick) {
    fill({{"A"}, {"1"}, {"2"}});
    int clicks = 0, doubles = 0;
    grid->OnClick = [&](TObject*) { ++clicks; };
    grid->OnDblClick = [&](TObject*) { ++doubles; };
    // The four events Qt sends for a double click: press, release, double click, release. Only the
    // first pair counts as a click, so the expected counts are one of each.
    const QPoint pos = grid->CellRect(0, 2).center();
    mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, pos, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, pos, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(FilterGridTest, KeysMoveTheRowWithoutOnClick) {
    fill({{"A"}, {"1"}, {"2"}, {"3"}});
    int clicks = 0;
    grid->OnClick = [&](TObject*) { ++clicks; };
    // Starting from row 1, three times Down gives 2, 3 and 3 again, and three times Up gives 2, 1
    // and 1 again: the keys stop at the last data row and below the titles.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(FilterGridTest, WithClickOnKeyMoveAKeyThatMovesTheRowRunsOnClick) {
    fill({{"A"}, {"1"}, {"2"}, {"3"}});
    grid->ClickOnKeyMove = true;
    QList<int> clicked;
    grid->OnClick = [&](TObject*) { clicked << grid->Row(); };
    // Down goes to 2, End to 3, the second End stays, Up goes to 2, Home to 1 and the last Up
    // stays: four moves, four calls. The loop variable hides the helper of the same name, hence
    // this->.
    for (int key : {Qt::Key_Down, Qt::Key_End, Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_Up})
        this->key(key);
    EXPECT_EQ(clicked, (QList<int>{2, 3, 2, 1})); // a key that stays runs nothing
}

TEST_F(FilterGridTest, DraggingATitleBorderSizesTheColumnOnlyWithColSizing) {
    fill({{"A", "B"}, {"1", "2"}});
    grid->SetColWidths(0, 60);
    const QRect title = grid->CellRect(0, 0);
    // QRect::right() is the last pixel inside the title, so one more is the border line itself.
    const QPoint border(title.right() + 1, title.center().y());

    mouse(QEvent::MouseButtonPress, border, Qt::LeftButton);
    mouse(QEvent::MouseMove, border + QPoint(30, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, border + QPoint(30, 0), Qt::NoButton);
    // The same drag as below, but without goColSizing it must change nothing.
    EXPECT_EQ(grid->ColWidths(0), 60);

    grid->Options |= goColSizing;
    mouse(QEvent::MouseButtonPress, border, Qt::LeftButton);
    mouse(QEvent::MouseMove, border + QPoint(30, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, border + QPoint(30, 0), Qt::NoButton);
    // 60 pixels plus the 30 the mouse was moved.
    EXPECT_EQ(grid->ColWidths(0), 90);
    EXPECT_EQ(grid->SortedColumn(), -1); // sizing is no title click
}

// ---------------------------------------------------------------- per-column settings

TEST_F(FilterGridTest, ColInfoCreateGivesTheDefaults) {
    grid->SetColCount(3);
    grid->FixedCols = 1;
    grid->FixedColor = clMoneyGreen;
    grid->SetColor(clSilver);
    grid->DefaultColWidth = 77;
    // Null both for a column without settings and for one outside the grid, so callers have to
    // check the result.
    EXPECT_EQ(grid->GetColInfo(1), nullptr);
    EXPECT_EQ(grid->GetColInfo(5), nullptr);

    // The new object copies the grid's values of this moment: titles take FixedColor, data the
    // grid colour, the width DefaultColWidth. Fonts stay unset, which leaves the grid's own font
    // in use.
    const TColInfo* info = grid->ColInfo_Create(1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(grid->GetColInfo(1), info);
    EXPECT_EQ(info->TitAlign, 36);
    EXPECT_EQ(info->DatAlign, 36);
    EXPECT_FALSE(info->TitFont.has_value());
    EXPECT_FALSE(info->DatFont.has_value());
    EXPECT_EQ(info->TitColor, clMoneyGreen);
    EXPECT_EQ(info->DatColor, clSilver);
    EXPECT_EQ(info->Width, 77);
    EXPECT_EQ(info->Typ, u' ');
    EXPECT_EQ(info->Dez, 0);

    // In a fixed column the data cells look like titles, so their colour comes from FixedColor
    // too.
    EXPECT_EQ(grid->ColInfo_Create(0)->DatColor, clMoneyGreen); // a fixed column
    EXPECT_THROW(grid->ColInfo_Create(3), EInvalidGridOperation);
}

TEST_F(FilterGridTest, ColInfoCreateReturnsAnExistingObjectUnchanged) {
    grid->SetColCount(2);
    TColInfo* info = grid->ColInfo_Create(1);
    // What a window's column setup does to the object.
    TFont title;
    title.setSize(12);
    title.Color = clRed;
    info->TitFont = title;
    info->DatFont = grid->Font();
    info->DatAlign = AlignRight;
    info->Typ = u'C';
    info->TitColor = clNavy;

    // Create on a column that has settings only hands them back. Code may therefore call it to
    // reach a column without losing what was set up before.
    TColInfo* again = grid->ColInfo_Create(1);
    EXPECT_EQ(again, info);
    EXPECT_EQ(again->TitFont->Size, 12);
    EXPECT_EQ(again->DatAlign, AlignRight);
    EXPECT_EQ(again->Typ, u'C');
    EXPECT_EQ(again->TitColor, clNavy);
}

TEST_F(FilterGridTest, ColInfoSetWritesTitlesAndWidthsThenFitsTheRest) {
    fill({{"alt0", "alt1", "alt2"}, {"x", "ein recht langer Text", "y"}});
    TColInfo* first = grid->ColInfo_Create(0);
    first->Titel = "Nummer";
    first->Width = 55;
    TColInfo* second = grid->ColInfo_Create(1);
    // An empty title means "leave the cell's text", so "alt1" stays in place.
    second->Titel = "";
    second->Width = 0; // fitted
    grid->SetColWidths(2, 10);

    // -1 applies the settings of all columns. Column 0 gets its title and its fixed 55 pixels;
    // Width 0 in column 1 asks for fitting, and column 2, without settings, is fitted from its 10
    // pixels too.
    grid->ColInfo_Set(-1);
    EXPECT_EQ(column(0).front(), "Nummer");
    EXPECT_EQ(column(1).front(), "alt1");
    EXPECT_EQ(grid->ColWidths(0), 55);
    // Column 1 (Width 0) and column 2 (no settings) are fitted and stretched.
    EXPECT_GT(grid->ColWidths(1), grid->ColWidths(2));
    EXPECT_GT(grid->ColWidths(2), 10);
}

TEST_F(FilterGridTest, ColInfoSetOfOneColumnLeavesTheOthers) {
    fill({{"a", "b"}, {"1", "2"}});
    grid->ColInfo_Create(0)->Titel = "Eins";
    grid->ColInfo_Create(1)->Titel = "Zwei";
    // Only column 1 is written. Column 0 keeps "a" although a new title waits in its settings.
    grid->ColInfo_Set(1);
    EXPECT_EQ(grid->Cells(0, 0), "a");
    EXPECT_EQ(grid->Cells(1, 0), "Zwei");
    EXPECT_THROW(grid->ColInfo_Set(2), EInvalidGridOperation);
}

// ---------------------------------------------------------------- width fitting

TEST_F(FilterGridTest, FittingFollowsTheWidestTextInItsFont) {
    fill({{"T", "T", "T", "T"}, {"kurz", "ein viel längerer Text", "kurz", "kurz"}});
    TColInfo* big = grid->ColInfo_Create(2);
    TFont large;
    large.setSize(16);
    big->DatFont = large;
    grid->SetColWidths(3, -1); // hidden

    // The third argument asks for stretching; without it nothing is shared out and the result is
    // 0. Column 1 is wider through its text, column 2 through its font, and the hidden column
    // keeps its -1.
    EXPECT_EQ(grid->ColSetMaxWidths(false, false, false), 0);
    EXPECT_GT(grid->ColWidths(1), grid->ColWidths(0));
    EXPECT_GT(grid->ColWidths(2), grid->ColWidths(0));
    EXPECT_EQ(grid->ColWidths(3), -1);

    const int before = grid->ColWidths(0);
    // Distance adds blanks on both sides of a painted text, and fitting has to count them.
    grid->Distance = 4;
    grid->ColSetMaxWidths(false, false, false);
    EXPECT_GT(grid->ColWidths(0), before);
}

TEST_F(FilterGridTest, FittingAgainMeasuresInTheColumnsNewFontAndText) {
    fill({{"T"}, {"Gericht"}, {"Gericht"}});
    TColInfo* info = grid->ColInfo_Create(0);
    // Fits the column in a font of the given size and returns the width. Going from 8 to 20 and
    // back shows that widths remembered for one font are not used for another.
    const auto fitted = [&](int size) {
        TFont font;
        font.setSize(size);
        info->DatFont = font;
        grid->ColSetMaxWidths(false, false, false);
        return grid->ColWidths(0);
    };
    const int small = fitted(8);
    const int large = fitted(20);
    EXPECT_GT(large, small);
    EXPECT_EQ(fitted(8), small);
    EXPECT_EQ(fitted(20), large);

    grid->SetCells(0, 2, "Gericht mit langem Namen");
    EXPECT_GT(fitted(20), large);
    // Emptying the longest text must let the column shrink again to the "Gericht" in row 1, so the
    // old maximum may not stick.
    grid->SetCells(0, 2, "");
    EXPECT_EQ(fitted(20), large);
}

// A column of many texts (whose widths are summed from their characters where
// that is exact) fits as a column of its widest text alone (which is shaped
// whole), whether that text has kerned pairs or none.
TEST_F(FilterGridTest, AColumnOfManyTextsFitsAsItsWidestTextAlone) {
    for (const QString& widest : {QString("AVANTI Tee Wasser"), QString("Gericht 1234567")}) {
        SCOPED_TRACE(widest.toStdString());
        std::vector<QStringList> many{{"T"}};
        // One long text in the middle of 299 short ones. The two long ones are chosen for kerning:
        // pairs such as AV move closer together, so adding up single characters would come out too
        // wide.
        for (int i = 0; i < 300; ++i)
            many.push_back({i == 150 ? widest : QString("Ger %1").arg(i)});
        fill(many);
        grid->ColSetMaxWidths(false, false, false);
        // The reference is a separate grid, so it cannot profit from widths the first one has
        // already measured.
        TFilterGrid alone(nullptr); // widths of its own
        alone.SetColCount(1);
        alone.SetRowCount(2);
        alone.SetCells(0, 0, "T");
        alone.SetCells(0, 1, widest);
        alone.ColSetMaxWidths(false, false, false);
        EXPECT_EQ(grid->ColWidths(0), alone.ColWidths(0));
    }
}

TEST_F(FilterGridTest, FittingManyDifferentContentsInTurnMeasuresEachAlike) {
    // Puts text number i into the single data cell and fits the column. Repeating the text one to
    // three times makes neighbouring numbers differ clearly, so a width left over from the
    // previous text would be noticed.
    const auto fittedIn = [](TFilterGrid& g, int i) {
        g.SetCells(0, 1, QString("Gericht %1").arg(i).repeated(1 + i % 3));
        g.ColSetMaxWidths(false, false, false);
        return g.ColWidths(0);
    };
    fill({{"T"}, {""}});
    // far more texts than the grid keeps widths of for so few cells
    std::vector<int> widths;
    for (int i = 0; i < 3000; ++i)
        widths.push_back(fittedIn(*grid, i));
    // Backwards, the latest texts come first and the oldest last, so both remembered and forgotten
    // widths are asked for; each must be the same as on the first pass.
    for (int i = 2999; i >= 0; --i)
        ASSERT_EQ(fittedIn(*grid, i), widths[i]) << i;
    for (const int i : {0, 1, 2, 1500, 2999}) {
        // A new grid has nothing remembered, so it confirms that the first pass was right and not
        // merely repeatable.
        TFilterGrid fresh(nullptr);
        fresh.SetColCount(1);
        fresh.SetRowCount(2);
        fresh.SetCells(0, 0, "T");
        EXPECT_EQ(fittedIn(fresh, i), widths[i]) << i;
    }
}

TEST_F(FilterGridTest, FittingMeasuresTitlesInTheTitleFont) {
    fill({{"Überschrift", "Überschrift"}, {"a", "a"}});
    TFont large;
    large.setSize(18);
    grid->ColInfo_Create(1)->TitFont = large;
    // New settings start with the default column width, and a width other than 0 counts as fixed
    // when fitting looks at the settings. Without this line column 1 would be skipped.
    grid->GetColInfo(1)->Width = 0;
    grid->ColSetMaxWidths(true, false, false);
    EXPECT_GT(grid->ColWidths(1), grid->ColWidths(0));
}

TEST_F(FilterGridTest, FittingWithColInfoSkipsColumnsWithAFixedWidthAndFixedColumns) {
    fill({{"T", "T", "T"}, {"ein langer Text", "ein langer Text", "ein langer Text"}});
    grid->FixedCols = 1;
    grid->SetColWidths(0, 5);
    grid->SetColWidths(1, 5);
    grid->SetColWidths(2, 5);
    grid->ColInfo_Create(1)->Width = 5;

    // The first argument respects the settings: column 1 with Width 5 is left out, column 0 as a
    // fixed column is too, and only column 2 is fitted.
    grid->ColSetMaxWidths(true, false, false);
    EXPECT_EQ(grid->ColWidths(0), 5);
    EXPECT_EQ(grid->ColWidths(1), 5);
    EXPECT_GT(grid->ColWidths(2), 5);

    // Now the settings are ignored and the second argument takes in fixed columns, so all three,
    // having the same texts, end at the same width.
    grid->ColSetMaxWidths(false, true, false);
    EXPECT_EQ(grid->ColWidths(0), grid->ColWidths(2));
    EXPECT_EQ(grid->ColWidths(1), grid->ColWidths(2));
}

TEST_F(FilterGridTest, AControlCharacterCellPaintsAndMeasuresAsOneBlank) {
    fill({{"T", "T"}, {QString(QChar(7)) + "ein langer Text", ""}});
    grid->Distance = 2;
    // A text that starts with a control character is replaced as a whole by one blank, without the
    // Distance blanks. An empty cell still gets them, two on each side, which makes four.
    EXPECT_EQ(grid->paintedText(0, 1), " ");
    EXPECT_EQ(grid->paintedText(1, 1), "    ");
    EXPECT_EQ(grid->paintedText(1, 0), "  T  ");
    // Both columns are as wide as their title: the long text is not measured.
    grid->ColSetMaxWidths(false, false, false);
    EXPECT_EQ(grid->ColWidths(0), grid->ColWidths(1));
}

// One way of sharing out spare width. rows and scrollRoom belong together: the test asserts that
// 27 goes with a visible scroll bar and 8 with none.
struct StretchCase {
    const char* name;
    int rows;          // many rows show the vertical scroll bar
    int scrollRoom;    // 8 without, 27 with the vertical scroll bar
    int extra;         // grid width beyond fitted widths and scroll room
    int expectedAdded; // per fitted column (three of them)
};

// Three columns are fitted, and the spare width must be more than 3 before anything is shared. So
// 3 gives nothing although 3 / 3 is 1, 4 gives one pixel each, and 32 gives 10 each with 2 left
// over.
const StretchCase stretchCases[] = {
    {"free equals the column count: nothing", 2, 8, 3, 0},
    {"free below the column count: nothing", 2, 8, -20, 0},
    {"one more than the count: one each", 2, 8, 4, 1},
    {"integer division", 2, 8, 3 * 10 + 2, 10},
    {"scroll bar room counts", 60, 27, 3 * 5, 5},
    {"scroll bar room at the limit", 60, 27, 3, 0},
};

// GoogleTest finds this through the type's namespace and prints the name instead of the bytes of
// the struct.
void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.name;
}

class StretchTest : public FilterGridTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchTest, FreeWidthIsSharedByTheFittedColumns) {
    const StretchCase& c = GetParam();
    grid->SetColCount(4);
    grid->SetRowCount(c.rows);
    grid->FixedCols = 1;
    grid->SetColWidths(0, 40); // fixed, not fitted, yet counted
    // Three, six and nine letters give the columns different widths, so the check below shows that
    // each gets the same addition and not the same width.
    for (int col = 1; col < 4; ++col)
        grid->SetCells(col, 1, QString(col * 3, u'x'));
    // Fits without stretching first, to learn the widths that the window size is then built from.
    grid->ColSetMaxWidths(false, false, false);
    int shown = 0;
    std::vector<int> fitted;
    for (int col = 0; col < 4; ++col) {
        shown += grid->ColWidths(col);
        fitted.push_back(grid->ColWidths(col));
    }
    grid->SetRow(1);
    // Leaves exactly extra pixels beyond the columns and the scroll room. The height of 200 is too
    // low for 60 rows but enough for 2.
    grid->resize(shown + c.scrollRoom + c.extra, 200);
    ASSERT_EQ(grid->verticalScrollBar()->maximum() > 0, c.scrollRoom == 27);

    // The result is the addition per column, not the total. Column 0 is fixed: its 40 pixels count
    // as used, but it gets no share.
    EXPECT_EQ(grid->ColSetMaxWidths(false, false, true), c.expectedAdded);
    EXPECT_EQ(grid->ColWidths(0), 40);
    for (int col = 1; col < 4; ++col)
        EXPECT_EQ(grid->ColWidths(col), fitted[col] + c.expectedAdded) << "column " << col;
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->TopRow(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StretchTest, ::testing::ValuesIn(stretchCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite; "integer division"
                             // becomes "integer_division".
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
                             return name.toStdString();
                         });

TEST_F(FilterGridTest, StretchKeepsTheCurrentCellAndTopRow) {
    grid->SetRowCount(100);
    grid->SetCells(0, 50, "x");
    grid->SetRow(60);
    // Stretching changes widths only; the selected row and the scroll position, here far down the
    // list, have to stay.
    const int top = grid->TopRow();
    grid->ColSetMaxWidths(false, false, true);
    EXPECT_EQ(grid->Row(), 60);
    EXPECT_EQ(grid->TopRow(), top);
}

// ---------------------------------------------------------------- sorting

struct SortCase {
    const char* name;
    char16_t typ; // 0: no column settings
    QStringList cells;
    bool ascending;
    QStringList expected;
};

const SortCase sortCases[] = {
    {"text puts 10 before 9", 0, {"9", "10", "2"}, true, {"10", "2", "9"}},
    {"number puts 9 before 10", u'I', {"9", "10", "2"}, true, {"2", "9", "10"}},
    {"number descending", u'I', {"9", "10", "2"}, false, {"10", "9", "2"}},
    {"minutes by their number",
     u'I',
     {"  20 Min", " 100 Min", "   5 Min"},
     true,
     {"   5 Min", "  20 Min", " 100 Min"}},
    {"currency with decimal comma and thousands",
     u'C',
     {"  5,50 €", " 12,00 €", "1.234,50 €", "  5,49 €", "  0,99 €"},
     true,
     {"  0,99 €", "  5,49 €", "  5,50 €", " 12,00 €", "1.234,50 €"}},
    {"no number counts as zero", u'I', {"3", "abc", "-1", ""}, true, {"-1", "abc", "", "3"}},
    {"text German order without case",
     u' ',
     {"Zucker", "äpfel", "Birne", "apfel"},
     true,
     {"apfel", "äpfel", "Birne", "Zucker"}},
    {"text trimmed", 0, {"   b", "a   ", " c"}, true, {"a   ", "   b", " c"}},
    {"unknown type sorts as text", u'X', {"9", "10"}, true, {"10", "9"}},
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class SortTest : public FilterGridTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortTest, KeysFollowTheColumnType) {
    const SortCase& c = GetParam();
    grid->SetColCount(1);
    grid->SetRowCount(c.cells.size() + 1);
    grid->SetCells(0, 0, "Titel");
    for (int i = 0; i < c.cells.size(); ++i)
        grid->SetCells(0, i + 1, c.cells[i]);
    // With 0 the column has no settings object at all, which must sort as text just like the type
    // ' '.
    if (c.typ)
        grid->ColInfo_Create(0)->Typ = QChar(c.typ);
    grid->SortByColumn(0, c.ascending);
    // The title comes first in both directions, whatever its own place in the order would be.
    EXPECT_EQ(column(0), QStringList({"Titel"}) + c.expected);
    EXPECT_EQ(grid->SortedColumn(), 0);
    EXPECT_EQ(grid->SortedAscending(), c.ascending);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortTest, ::testing::ValuesIn(sortCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return name.toStdString();
});

TEST_F(FilterGridTest, SortIsStableAndDescendingIsItsReverse) {
    fill({{"Schlüssel", "Id"}, {"1", "a"}, {"2", "b"}, {"1", "c"}, {"2", "d"}, {"1", "e"}});
    grid->ColInfo_Create(0)->Typ = u'I';
    grid->SortByColumn(0, true);
    EXPECT_EQ(column(1), QStringList({"Id", "a", "c", "e", "b", "d"}));
    // The whole ascending order turned round, ties included: a c e b d becomes d b e c a, not b d
    // a c e, which a stable sort by descending key would give.
    grid->SortByColumn(0, false);
    EXPECT_EQ(column(1), QStringList({"Id", "d", "b", "e", "c", "a"}));
    // Ascending again: equal keys keep the order the descending sort left.
    grid->SortByColumn(0, true);
    EXPECT_EQ(column(1), QStringList({"Id", "e", "c", "a", "d", "b"}));
}

TEST_F(FilterGridTest, SortMovesOnlyDataRowsAndTheCurrentRowFollows) {
    fill({{"Name", "Nr"}, {"Zwiebel", "1"}, {"Apfel", "2"}, {"Milch", "3"}, {"Brot", "4"}});
    grid->FixedRows = 2; // "Zwiebel" is a title row now
    grid->SetRow(3);     // Milch
    grid->SortByColumn(0, true);
    // With two title rows only rows 2 to 4 are sorted, so "Zwiebel" stays on top. "Milch" moves
    // from row 3 to row 4 and the current row goes with it: the selection belongs to the entry,
    // not to the position.
    EXPECT_EQ(column(0), QStringList({"Name", "Zwiebel", "Apfel", "Brot", "Milch"}));
    EXPECT_EQ(column(1), QStringList({"Nr", "1", "2", "4", "3"}));
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Cells(0, grid->Row()), "Milch");
    EXPECT_THROW(grid->SortByColumn(2, true), EInvalidGridOperation);
}

TEST_F(FilterGridTest, TitleClicksAlternateTheDirectionPerColumn) {
    fill({{"Name", "Preis"}, {"b", "2"}, {"a", "3"}, {"c", "1"}});
    grid->ColInfo_Create(1)->Typ = u'C';
    clickCell(0, 0);
    EXPECT_EQ(column(0), QStringList({"Name", "a", "b", "c"}));
    EXPECT_TRUE(grid->SortedAscending());
    clickCell(0, 0);
    EXPECT_EQ(column(0), QStringList({"Name", "c", "b", "a"}));
    EXPECT_FALSE(grid->SortedAscending());
    clickCell(0, 0);
    EXPECT_TRUE(grid->SortedAscending());

    // A sort from code and one by click share the same remembered column and direction, so the
    // click turns the descending order into an ascending one.
    grid->SortByColumn(1, false); // from code, then the next click turns it
    clickCell(1, 0);
    EXPECT_EQ(grid->SortedColumn(), 1);
    EXPECT_TRUE(grid->SortedAscending());
    EXPECT_EQ(column(1), QStringList({"Preis", "1", "2", "3"}));

    clickCell(0, 0); // another column starts ascending
    EXPECT_EQ(grid->SortedColumn(), 0);
    EXPECT_TRUE(grid->SortedAscending());
}

TEST_F(FilterGridTest, TitleClickDoesNotSortWhenSwitchedOff) {
    fill({{"Name"}, {"b"}, {"a"}});
    // Neither the rows move nor is a column remembered, so no sort mark is due either.
    grid->SortOnTitleClick = false;
    clickCell(0, 0);
    EXPECT_EQ(column(0), QStringList({"Name", "b", "a"}));
    EXPECT_EQ(grid->SortedColumn(), -1);
}

// ---------------------------------------------------------------- cell looks

TEST_F(FilterGridTest, CellFontComesFromTheColumnSettingsAndSelection) {
    fill({{"T", "T"}, {"a", "b"}, {"c", "d"}});
    grid->Options |= goRowSelect;
    TFont title, data;
    title.setSize(14);
    data.Name = "Verdana";
    data.Color = clMaroon;
    TColInfo* info = grid->ColInfo_Create(1);
    info->TitFont = title;
    info->DatFont = data;

    EXPECT_EQ(grid->cellFont(0, 0), grid->Font()); // no settings
    EXPECT_EQ(grid->cellFont(1, 0).Size, 14);
    EXPECT_EQ(grid->cellFont(1, 2), data);
    // The selected row is written in the window colour.
    EXPECT_EQ(grid->cellFont(1, 1).Color, clWindow);
    EXPECT_EQ(grid->cellFont(1, 1).Name, "Verdana");
    EXPECT_EQ(grid->cellFont(0, 1).Color, clWindow);
}

TEST_F(FilterGridTest, RowColorProcSeesTheStateAndChangesTheFont) {
    fill({{"T", "T"}, {"a", "b"}, {"c", "d"}});
    grid->Options |= goRowSelect;
    grid->FixedCols = 0;
    grid->ColInfo_Create(1)->DatAlign = AlignRight;
    // The arguments of one call, copied, because ausr is a reference and the canvas changes from
    // cell to cell.
    struct Call {
        int ausr, col, row, state;
    };
    std::vector<Call> calls;
    // Called by cellFont before the font is final: what the handler sets on the canvas comes back
    // as the cell's font. ausr arrives with the alignment of the column, here the right alignment
    // of its data cells.
    grid->RowColorProc = [&](TObject* sender, int& ausr, TCanvas* can, int col, int row,
                             int state) {
        EXPECT_EQ(sender, grid.get());
        calls.push_back({ausr, col, row, state});
        if (row == 2) {
            can->Font.Style = fsBold;
            can->Font.Color = clGreen;
        }
    };
    const TFont changed = grid->cellFont(1, 2);
    EXPECT_EQ(changed.Style, fsBold);
    EXPECT_EQ(changed.Color, clGreen);
    // The bold set for row 2 may not stay on the canvas: the next cell starts from its own font
    // again.
    EXPECT_EQ(grid->cellFont(1, 1).Style, 0);
    grid->cellFont(1, 0);

    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].ausr, AlignRight);
    EXPECT_EQ(calls[0].state & gdSelected, 0);
    EXPECT_EQ(calls[1].state & gdSelected, gdSelected);
    EXPECT_EQ(calls[2].ausr, AlignLeft);
    // Exactly gdFixed: a title carries no selection bit, even with a whole row selected.
    EXPECT_EQ(calls[2].state, gdFixed);
}

// Pixels of a cell away from its text: at its left edge.
QColor topLeft(const QImage& image, const QRect& cell) {
    return image.pixelColor(cell.left(), cell.top());
}
QColor bottomLeft(const QImage& image, const QRect& cell) {
    return image.pixelColor(cell.left(), cell.bottom());
}

// The colours have an order of precedence. A column's own colours win over those of the grid, and
// the selected row wins over both: cell (1, 2) is 0x00AA00 although its column asks for 0xCC0000.
TEST_F(FilterGridTest, ClassicPaintingFillsWithTheCellColours) {
    fill({{"T", "T"}, {"a", "b"}, {"c", "d"}});
    grid->Options |= goRowSelect;
    grid->SetColor(0x336699);
    grid->FixedColor = 0x445566;
    grid->SelectRowColor = 0x00AA00;
    grid->ColInfo_Create(1)->TitColor = 0x0000CC;
    grid->GetColInfo(1)->DatColor = 0xCC0000;
    grid->SetRow(2);

    const QImage image = paint();
    EXPECT_TRUE(near(topLeft(image, grid->CellRect(0, 0)), 0x445566));
    EXPECT_TRUE(near(bottomLeft(image, grid->CellRect(0, 0)), 0x445566));
    EXPECT_TRUE(near(topLeft(image, grid->CellRect(1, 0)), 0x0000CC));
    EXPECT_TRUE(near(topLeft(image, grid->CellRect(0, 1)), 0x336699));
    EXPECT_TRUE(near(topLeft(image, grid->CellRect(1, 1)), 0xCC0000));
    EXPECT_TRUE(near(topLeft(image, grid->CellRect(0, 2)), 0x00AA00));
    EXPECT_TRUE(near(topLeft(image, grid->CellRect(1, 2)), 0x00AA00));
}

TEST_F(FilterGridTest, RowColorProcBrushIsPainted) {
    fill({{"T"}, {"a"}, {"b"}});
    grid->RowColorProc = [](TObject*, int&, TCanvas* can, int, int row, int) {
        // Row 2 is not the current row, so its background comes from the brush alone and not from
        // the selection.
        if (row == 2)
            can->Brush.Color = 0x123456;
    };
    const QImage image = paint();
    EXPECT_TRUE(near(topLeft(image, grid->CellRect(0, 2)), 0x123456));
}

TEST_F(FilterGridTest, GradientStyleShadesOnlyTheTitles) {
    fill({{"T"}, {"a"}, {"b"}});
    grid->SetDefaultRowHeight(30);
    grid->DrawingStyle = gdsGradient;
    grid->GradientStartColor = 0x202020;
    grid->GradientEndColor = 0xE0E0E0;
    grid->SetColor(0x806040);
    const QImage image = paint();
    const QRect title = grid->CellRect(0, 0);
    // The shading runs from the start colour in the top line to the end colour in the bottom one.
    // The data cell has the grid colour in both corners, so it is not shaded.
    EXPECT_TRUE(near(topLeft(image, title), 0x202020));
    EXPECT_TRUE(near(bottomLeft(image, title), 0xE0E0E0));
    const QRect data = grid->CellRect(0, 2);
    EXPECT_TRUE(near(topLeft(image, data), 0x806040));
    EXPECT_TRUE(near(bottomLeft(image, data), 0x806040));
}

TEST_F(FilterGridTest, GradientToAllCellsRunsFromTheBrushByTheGradientsStepClamped) {
    fill({{"T"}, {"a"}, {"b"}});
    grid->SetDefaultRowHeight(30);
    grid->DrawingStyle = gdsClassic;
    // Works even with the classic drawing style, which has no gradient of its own. The two
    // gradient colours now serve only as a difference per channel, added to the colour of each
    // cell from top to bottom.
    grid->SetGradientToAllCells(true);
    // Red +0x40, green -0x40, blue +0x10.
    grid->GradientStartColor = 0x104080;
    grid->GradientEndColor = 0x2000C0;
    grid->SetColor(0x20F020);    // data: red 0x20 -> 0x60, green 0xF0 -> 0xB0, blue 0x20 -> 0x30
    grid->FixedColor = 0xF830E0; // titles: red 0xE0 -> 0xFF (clamped), green 0x30 -> 0x00 (clamped)
    const QImage image = paint();
    const QRect data = grid->CellRect(0, 2);
    EXPECT_TRUE(near(topLeft(image, data), 0x20F020));
    EXPECT_TRUE(near(bottomLeft(image, data), 0x30B060));
    const QRect title = grid->CellRect(0, 0);
    EXPECT_TRUE(near(topLeft(image, title), 0xF830E0));
    // Blue is clamped as well: 0xF8 plus 0x10 would be 0x108 and stays at 0xFF. Without clamping,
    // the overflow would spill into other values and give a wrong colour.
    EXPECT_TRUE(near(bottomLeft(image, title), 0xFF00FF));
}

TEST_F(FilterGridTest, ARowGrowsForWrappedTextAndNeverShrinks) {
    fill({{"T", "T"}, {"ein Text mit vielen Wörtern, der umbrechen muss", "x"}, {"y", "z"}});
    grid->SetColWidths(0, 60);
    TColInfo* info = grid->ColInfo_Create(0);
    info->DatAlign = AlignLeft; // single line: no growth
    // Called for its effect, not for the image: a row's height is worked out while its cells are
    // painted.
    paint();
    EXPECT_EQ(grid->RowHeights(1), grid->DefaultRowHeight());

    // Word wrapping is what makes the text need more lines at 60 pixels. Only the row with the
    // long text grows; row 2 keeps the default height.
    info->DatAlign = DT_LEFT | DT_WORDBREAK;
    paint();
    const int grown = grid->RowHeights(1);
    EXPECT_GT(grown, grid->DefaultRowHeight());
    EXPECT_EQ(grid->RowHeights(2), grid->DefaultRowHeight());

    grid->SetCells(0, 1, "kurz");
    paint();
    // A shorter text does not take the height back; painting only raises it.
    EXPECT_EQ(grid->RowHeights(1), grown);
}

// Dark pixels of a cell.
int ink(const QImage& image, const QRect& cell) {
    // Counts pixels; the comparison adds 1 for each one whose lightness is below 100 of 255.
    int dark = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            dark += image.pixelColor(x, y).lightness() < 100;
    return dark;
}

TEST_F(FilterGridTest, EachCellIsDrawnInItsOwnFontThoughMostShareOne) {
    // Row 1 holds the current cell, drawn in the selection's colours.
    fill({{"T", "T", "T"}, {"", "", ""}, {"MMM", "MMM", "MMM"}, {"MMM", "MMM", "MMM"}});
    grid->FixedCols = 0;
    // Large enough for the 20 point font, so the cells compared below have the same room for their
    // text.
    grid->SetDefaultRowHeight(40);
    for (int col = 0; col < 3; ++col)
        grid->SetColWidths(col, 120);
    grid->SetColor(clWhite);
    TFont large;
    large.setSize(20);
    grid->ColInfo_Create(1)->DatFont = large;
    grid->RowColorProc = [](TObject*, int&, TCanvas* can, int col, int row, int) {
        if (col == 2 && row == 3)
            can->Font.Style = fsBold;
    };
    const QImage image = paint();
    const int plain = ink(image, grid->CellRect(0, 2));
    EXPECT_GT(plain, 0);
    // The cells after a special one must be plain again: column 2 follows the large font of column
    // 1, and row 3 has the bold cell at its end. Equal counts show that no font leaks into a
    // neighbour.
    EXPECT_EQ(ink(image, grid->CellRect(0, 3)), plain);
    EXPECT_EQ(ink(image, grid->CellRect(2, 2)), plain);
    EXPECT_GT(ink(image, grid->CellRect(1, 2)), 2 * plain); // the large font
    EXPECT_GT(ink(image, grid->CellRect(2, 3)), plain);     // bold in the last cell only
}

TEST_F(FilterGridTest, ARowGrowsForATallFont) {
    fill({{"T"}, {"a"}});
    TFont huge;
    huge.setSize(40);
    grid->ColInfo_Create(0)->DatFont = huge;
    // The font belongs to the data cells only, so row 1 grows while the title row keeps its
    // height.
    paint();
    EXPECT_GT(grid->RowHeights(1), grid->DefaultRowHeight());
    EXPECT_EQ(grid->RowHeights(0), grid->DefaultRowHeight());
}

// Dark pixels per line in the upper right quarter of a cell.
std::vector<int> markLines(const QImage& image, const QRect& cell) {
    // Looks only at the right half of the upper half, where the sort mark is and the short title
    // text is not. Lines without dark pixels are left out, so front() and back() are the first and
    // last line of the mark.
    std::vector<int> lines;
    for (int y = cell.top(); y <= cell.center().y(); ++y) {
        int dark = 0;
        for (int x = cell.center().x(); x <= cell.right(); ++x)
            dark += image.pixelColor(x, y).lightness() < 100;
        if (dark > 0)
            lines.push_back(dark);
    }
    return lines;
}

TEST_F(FilterGridTest, TheSortedTitleShowsATrianglePointingTheWay) {
    fill({{"A", "B"}, {"1", "2"}, {"3", "4"}});
    grid->SetColWidths(0, 100);
    grid->SetColWidths(1, 100);
    // The baseline: with nothing sorted this area is empty, so whatever is found later belongs to
    // the mark.
    EXPECT_TRUE(markLines(paint(), grid->CellRect(1, 0)).empty());

    grid->SortByColumn(1, true);
    QImage image = paint();
    EXPECT_TRUE(markLines(image, grid->CellRect(0, 0)).empty());
    std::vector<int> up = markLines(image, grid->CellRect(1, 0));
    ASSERT_GE(up.size(), 2u);
    // Ascending points up: the first line is the narrow tip and the last the wide base.
    // Descending, below, is the other way round.
    EXPECT_LT(up.front(), up.back());

    grid->SortByColumn(1, false);
    std::vector<int> down = markLines(paint(), grid->CellRect(1, 0));
    ASSERT_GE(down.size(), 2u);
    EXPECT_GT(down.front(), down.back());
}

TEST_F(FilterGridTest, DefaultsOfTheGrid) {
    EXPECT_EQ(grid->Color(), clWindow);
    EXPECT_EQ(grid->Font().Name, "Tahoma");
    EXPECT_EQ(grid->Font().Size, 8);
    // One title row and no title column are the starting point that the other tests rely on when
    // they speak of row 1 as the first data row.
    EXPECT_EQ(grid->FixedRows, 1);
    EXPECT_EQ(grid->FixedCols, 0);
    EXPECT_EQ(grid->DefaultColWidth, 64);
    EXPECT_EQ(grid->SortedColumn(), -1);
}

} // namespace

// A first fit of thousands of texts shares the shaping out among threads; the
// widths are those of measuring each text in the column's font, wherever the
// widest text stands.
TEST_F(FilterGridTest, AFitOfManyTextsMeasuresEachAsTheColumnsFontDoes) {
    // The first, a middle, the last but one and the last data row, so that a share of the work
    // that misses its edge would lose the widest text.
    for (const int widestRow : {1, 1500, 2999, 3000}) {
        const int rows = 3001;
        // A new grid for each position, so every fit is a first one. It is not shown, and fitting
        // has to work all the same.
        grid = std::make_unique<TFilterGrid>(nullptr);
        grid->SetRowCount(rows);
        grid->SetColCount(2);
        // Column 0 uses the grid's font and column 1 this one, so widths of the same text in two
        // fonts must not be mixed up.
        TFont bold = pixelFont("Tahoma", 16, fsBold);
        grid->ColInfo_Create(1)->DatFont = bold;
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < 2; ++c)
                grid->SetCells(c, r, QString("AV To Wä %1 Ÿf").arg(r * 7 + c));
        const QString widest = "Wandervögel-Avocado-Torte";
        grid->SetCells(0, widestRow, widest);
        grid->SetCells(1, widestRow, widest);
        grid->ColSetMaxWidths(false, false, false);

        // Works out the expected width independently: the widest text, with one blank on each side
        // as the cell paints it, measured whole by Qt, plus 4 pixels. Row 0 can be left out, since
        // its titles are empty.
        for (const auto& [col, font] : {std::pair{0, grid->Font()}, std::pair{1, bold}}) {
            const QFontMetrics metrics(font.toQFont());
            int expected = 0;
            for (int r = 1; r < rows; ++r)
                expected = std::max(expected,
                                    metrics.horizontalAdvance(" " + grid->Cells(col, r) + " ") + 4);
            EXPECT_EQ(grid->ColWidths(col), expected)
                << "column " << col << ", widest " << widestRow;
        }
    }
}

namespace {
// The gradient as a cell's background was filled before: row by row.
void fillRowByRow(QPainter& p, const QRect& rect, TColor from, TColor to) {
    const int h = rect.height();
    for (int y = 0; y < h; ++y) {
        const double t = h > 1 ? double(y) / (h - 1) : 0.0;
        auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        // TColor is 0x00BBGGRR
        const auto channel = [](TColor c, int shift) { return (c >> shift) & 0xFF; };
        p.fillRect(QRect(rect.left(), rect.top() + y, rect.width(), 1),
                   QColor(mix(channel(from, 0), channel(to, 0)),
                          mix(channel(from, 8), channel(to, 8)),
                          mix(channel(from, 16), channel(to, 16))));
    }
}
} // namespace

TEST(VerticalGradientTest, ACopiedBandFillsEveryPixelAsTheRowsDid) {
    qtApp();
    // Chosen for the edges: a single pixel, two lines, a start left of the image, equal colours
    // and a tall one. The last two repeat colours and height of the first at another width, so a
    // kept strip of 120 pixels is used for 30 and then has to serve 310.
    const struct {
        QRect rect;
        TColor from, to;
    } fills[] = {{{3, 4, 120, 24}, 0x104080, 0x2000C0},
                 {{0, 0, 1, 1}, 0xFFFFFF, 0},
                 {{7, 30, 61, 2}, 0x00B4AF0E, 0x00D2E1E3},
                 {{-5, 40, 300, 45}, 0, 0xFFFFFF},
                 {{200, 90, 33, 17}, 0x808080, 0x808080},
                 {{10, 100, 90, 300}, 0x0000FF, 0xFF0000},
                 // narrower, then wider than the band kept for the same colours
                 {{20, 150, 30, 24}, 0x104080, 0x2000C0},
                 {{0, 180, 310, 24}, 0x104080, 0x2000C0}};
    for (const bool smooth : {false, true}) {
        QImage rows(320, 420, QImage::Format_ARGB32_Premultiplied), strips = rows;
        rows.fill(Qt::white);
        strips.fill(Qt::white);
        QPainter byRows(&rows), byStrips(&strips);
        for (QPainter* p : {&byRows, &byStrips}) {
            p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            // The clip cuts fills on the left, on the right and at the bottom; both painters get
            // the same one.
            p->setClipRect(QRect(5, 0, 250, 400)); // as a cell's clip cuts a fill
        }
        for (const auto& fill : fills) {
            fillRowByRow(byRows, fill.rect, fill.from, fill.to);
            fillVerticalGradient(byStrips, fill.rect, fill.from, fill.to);
            // The colours are opaque, so a second fill leaves the same picture if it is right,
            // while any error in the kept strip would overwrite the first result.
            fillVerticalGradient(byStrips, fill.rect, fill.from, fill.to); // from the kept strip
        }
        // The fill has to give the painter back with the hint it came with, whatever it sets in
        // between.
        EXPECT_TRUE(byStrips.testRenderHint(QPainter::SmoothPixmapTransform) == smooth);
        // Both painters are ended first, so that nothing is still drawing on the images when they
        // are compared.
        byRows.end();
        byStrips.end();
        // Compared pixel for pixel with no tolerance: both ways must round each line alike.
        EXPECT_EQ(strips, rows) << (smooth ? "smooth" : "plain");
    }
}
