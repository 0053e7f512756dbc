#pragma once
// Where the list windows' tables take the list-table styling (row height,
// colours, the screen's font set, drawing and cell style) before a fill.

#include "platform/widgets/FilterGrid.h"

namespace search {

// Who styles the table: the search dialog's "Suchen >>", the main table's
// double click, or the book-list opener (no row height, no fixed-cell
// colour, the window colour on the button panel, no font fallback).
enum class ListStyleVariant { SearchDialog, MainTableSearch, BookList };

// The styling of one list table: listWindow takes the window colour, or its
// buttonPanel in the book-list variant; the screen's pixels per inch choose
// the font set.
void styleListTable(platform::TFilterGrid* grid, platform::TForm* listWindow,
                    platform::TPanel* buttonPanel, ListStyleVariant variant);

} // namespace search
