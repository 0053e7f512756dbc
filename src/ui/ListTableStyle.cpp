/*
 * Applies the stored colours, fonts and gradients to a list table. styleListTable sets the plain
 * colours first, then the font chosen for the screen, then the gradients; the two later steps can
 * also be called alone. Apart from the values passed in, everything is read from the shared store
 * at the moment of the call, so a table shows changed settings only after it is styled again.
 */
#include "ui/ListTableStyle.h"

#include "store/Store.h"

namespace ui {

bool setListTableFont(platform::TFilterGrid* grid, const appearance::ScreenMetrics& screen,
                      appearance::FontSetRule rule) {
    const store::FontSet* set = appearance::chosenFontSet(store::state().colorx, screen, rule);
    if (!set)
        return false;
    // Starting from the grid's present font keeps attributes other than name and size as they
    // were.
    platform::TFont font = grid->Font();
    font.Name = set->grid_s;
    font.setSize(set->grid_g);
    grid->SetFont(font);
    return true;
}

void setTableGradients(platform::TFilterGrid* grid, int drawStyle, int cellStyle,
                       platform::TColor fixedColour, platform::TColor cellColour,
                       platform::TColor endColour) {
    grid->FixedColor = fixedColour;
    if (drawStyle == 1) {
        grid->DrawingStyle = platform::gdsGradient;
        grid->GradientStartColor = fixedColour;
        grid->GradientEndColor = endColour;
    } else {
        grid->DrawingStyle = platform::gdsClassic;
    }
    grid->SetGradientToAllCells(cellStyle == 1);
    // Cell gradients need the end colour even when the titles are flat: with drawStyle 0 and
    // cellStyle 1 the classic branch above has not set it. With both at 0 the grid keeps its
    // earlier end colour.
    if (cellStyle == 1)
        grid->GradientEndColor = endColour;
    grid->SetColor(cellColour);
}

void setListTableGradients(platform::TFilterGrid* grid) {
    const store::Tcolor1& c = store::state().colorx;
    setTableGradients(grid, c.draw_style1, c.cell_style1, c.String_box_ueb, c.String_box,
                      c.end_gradient1);
}

void styleListTable(platform::TFilterGrid* grid, platform::TControl* framing,
                    ListTableVariant variant, const appearance::ScreenMetrics& screen) {
    const store::SharedState& s = store::state();
    const store::Tcolor1& c = s.colorx;
    const bool full = variant == ListTableVariant::Full;
    if (full)
        grid->SetDefaultRowHeight(s.option.z_hoehe);
    grid->SetColor(c.String_box);
    grid->SetFontColor(c.String_box_font);
    grid->SelectRowColor = c.String_box_mark_Row;
    if (framing)
        framing->SetColor(c.form_umr);
    // The result is ignored on purpose of the variant: under NoFallback no set may apply, and the
    // table then simply keeps its font while the gradients still follow.
    setListTableFont(grid, screen,
                     full ? appearance::FontSetRule::Standard
                          : appearance::FontSetRule::NoFallback);
    setListTableGradients(grid);
}

} // namespace ui
