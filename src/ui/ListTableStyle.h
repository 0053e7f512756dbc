#pragma once
// The look of the list tables (search results, book lists, the colours
// window's list preview): colours, base font by screen size and the
// gradients, all from the colour record.

#include "appearance/FontSets.h"
#include "platform/widgets/FilterGrid.h"

namespace ui {

enum class ListTableVariant {
    // the search dialog and the main table's double click
    Full,
    // the book-list opener: no row height and no fixed-cell colour, and no
    // fallback font set (a screen that passes no test keeps the font)
    BookList,
};

// Styles a list window's table before it is filled. framing takes the
// window colour: the list window itself, or its button panel for the book
// list.
void styleListTable(platform::TFilterGrid* grid, platform::TControl* framing,
                    ListTableVariant variant,
                    const appearance::ScreenMetrics& screen = appearance::currentScreen());

// The pieces: the table's own font from the list-table data font of the set
// that fits the screen (false when no set applied), and the drawing style and
// cell gradients.
bool setListTableFont(platform::TFilterGrid* grid, const appearance::ScreenMetrics& screen,
                      appearance::FontSetRule rule);
void setListTableGradients(platform::TFilterGrid* grid);

// A table's drawing style and cell gradients: titles as a gradient from
// fixedColour to endColour when drawStyle is 1 (else flat in fixedColour),
// and every cell a gradient from cellColour when cellStyle is 1.
void setTableGradients(platform::TFilterGrid* grid, int drawStyle, int cellStyle,
                       platform::TColor fixedColour, platform::TColor cellColour,
                       platform::TColor endColour);

} // namespace ui
