/*
 * Sets up the look of table columns and of the main table's rows. Both column setters reach the
 * settings object through columnSettings, which guarantees that it and its two fonts exist, and
 * end by invalidating the grid so that the change is painted. The row painter bypasses these
 * settings and takes its colours and font names from the shared store.
 */
#include "ui/ColumnSetup.h"

#include "store/Store.h"

namespace ui {

platform::TColInfo& columnSettings(TFilterGrid* grd, int aCol) {
    platform::TColInfo* info = grd->GetColInfo(aCol);
    if (!info)
        info = grd->ColInfo_Create(aCol);
    // The setters write through both fonts without a check of their own, so neither may stay empty
    // here.
    if (!info->TitFont)
        info->TitFont = grd->Font();
    if (!info->DatFont)
        info->DatFont = grd->Font();
    return *info;
}

void setColumnFeatures(TFilterGrid* grd, int aCol, int ftsize, int fdsize, TColor tscl, TColor tcol,
                       TColor ftcl, TColor dacl, int tausr, std::optional<int> ausr,
                       const QString& ftname, const QString& fdname) {
    platform::TColInfo& info = columnSettings(grd, aCol);
    info.TitFont->setSize(ftsize);
    info.TitFont->Name = ftname;
    info.TitFont->Color = tscl;
    info.TitColor = tcol;
    info.DatFont->setSize(fdsize);
    info.DatFont->Name = fdname;
    info.DatFont->Color = ftcl;
    info.DatColor = dacl;
    info.TitAlign = tausr;
    if (ausr)
        info.DatAlign = *ausr;
    grd->Invalidate();
}

void paintMainTableRowFont(platform::TCanvas* Can, int ARow) {
    const store::Tcolor1& c = store::state().colorx;
    if (ARow == 0) {
        // Only colour and font name change; the size stays as the canvas has it.
        Can->Font.Color = c.D_bs_ueb_font;
        Can->Font.Name = c.D_bs_ueb_schrift;
    } else {
        Can->Font.Color = c.D_bs_pan_font;
        Can->Font.Name = c.D_bs_schrift;
    }
}

void setColumnAlignAndType(TFilterGrid* grd, int acol, int ausr, QChar typ) {
    platform::TColInfo& info = columnSettings(grd, acol);
    info.DatAlign = ausr;
    info.Typ = typ;
    grd->Invalidate();
}

} // namespace ui
