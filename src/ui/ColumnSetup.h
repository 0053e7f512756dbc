#pragma once
// Column set-up of the tables: title and data fonts, colours, alignment and
// compare type of one column's settings object.

#include "platform/widgets/FilterGrid.h"

#include <optional>

namespace ui {

using platform::TColor;
using platform::TFilterGrid;

// The column's settings object, created with its defaults when missing; a
// missing title or data font starts as a copy of the grid's font.
platform::TColInfo& columnSettings(TFilterGrid* grd, int aCol);

// Fonts, colours and alignments of a column. Without ausr the data
// alignment is left as it was.
void setColumnFeatures(TFilterGrid* grd, int aCol, int ftsize, int fdsize, TColor tscl, TColor tcol,
                       TColor ftcl, TColor dacl, int tausr, std::optional<int> ausr,
                       const QString& ftname, const QString& fdname);

// The main table's row fonts: the title font in row 0, the data font below
// (the main table and its sample in the colours window).
void paintMainTableRowFont(platform::TCanvas* Can, int ARow);

// Data alignment and compare type of a column.
void setColumnAlignAndType(TFilterGrid* grd, int acol, int ausr, QChar typ);

} // namespace ui
