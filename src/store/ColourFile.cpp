// The colour record's file farben.frb: created with the defaults when missing
// or unreadable, read at start-up, saved by the colours windows.

#include "store/ColourFile.h"
#include "store/BookReader.h"
#include "store/FirstRecordRewrite.h"

namespace store {

namespace {
QString colourFile() {
    return dataFile("farben.frb");
}

// True while Farben_anlegen reads its own file back: a second failure then
// ends with the I/O error instead of creating the file again and again.
bool readingBackDefaults = false;

// The sizes come as main data, main title, list title, list data. For k1024 the values 8, 10, 11,
// 10 give grid_g 10 and ue_grid_g 11.
void setFontSet(FontSet& set, int dataMain, int titleMain, int titleLists, int dataLists) {
    set.D_bs_schrift = "Arial";
    set.D_bs_ueb_schrift = "Arial";
    set.ue_grid_s = "Arial";
    set.grid_s = "Arial";
    set.D_bs_schrift_groesse = dataMain;
    set.D_bs_ueb_schrift_groesse = titleMain;
    set.ue_grid_g = titleLists;
    set.grid_g = dataLists;
}

// Changes the record in memory only; Farben_anlegen writes it to the file afterwards.
void assignDefaults(Tcolor1& c) {
    c.H_bs_hg = 0xC1E6DE;
    c.D_bs_umr_inn = 0xDAD5C0;
    c.D_bs_umr_aus = 0xA3DACF;
    c.D_bs_ueb = 0x0EAFB4;
    c.D_bs_ueb_font = 0x804000;
    c.D_bs_pan = 0xA7D1CC;
    c.D_bs_pan_font = 0x804000;
    c.D_bs_pan_alarm = 0xDAD5C0;
    c.D_bs_fa = 0xC1E6DE;
    c.D_bs_fa_font = 0xEDECE0;
    c.menuebar = 0xA3DACF;
    c.form_umr = 0xA3DACF;
    c.listb = 0xE3E1D2;
    c.listb_font = 0xFF8080;
    c.String_box_sum = 0xDAD5C0;
    c.String_box_mark_Row = 0xBBFFBB;
    c.String_box_mark_Row_font = 0x000080;
    c.String_box = 0xA7D1CC;
    c.String_box_ueb = 0x0EAFB4;
    c.String_box_font = 0x800000;
    c.String_box_ueb_Font = 0x800000;

    c.fa2_s = "Times New Roman";
    c.rue_s = "Times New Roman";
    c.list_s = "Verdana";
    c.ue_chart_s = "Verdana";
    c.chart_s = "Verdana";
    c.fa2_g = 10;
    c.rue_g = 12;
    c.ueb_g = 10;
    c.list_g = 8;
    c.ue_chart_g = 10;
    c.chart_g = 8;
    c.chart_umr = 0xDCD5C0;
    c.chart_Hg = 0x80F0EB;
    c.chart_li = 0x9FBEFF;
    c.chart_bo = 0x9570ED;
    c.chart_balken_p = 0x80FF80;
    c.chart_balken_n = 0xFF80FF;
    c.chart_font_l_u = 0x800080;
    c.chart_font_ueber = 0x0000FF;
    c.bmi.fill(10);

    setFontSet(c.k800, 8, 10, 10, 8);
    setFontSet(c.g800, 7, 9, 8, 7);
    setFontSet(c.k1024, 8, 10, 11, 10);
    setFontSet(c.g1024, 7, 9, 10, 8);
    setFontSet(c.k1280, 9, 11, 10, 8);
    setFontSet(c.g1280, 8, 9, 10, 8);
    setFontSet(c.k1600, 12, 13, 13, 11);
    setFontSet(c.g1600, 10, 11, 10, 8);

    // The record's own font fields, apart from the sets above, start with the same sizes and font
    // as k800: 8 and 10 for the main fields, 10 and 8 for the grid.
    c.ue_grid_g = 10;
    c.grid_g = 8;
    c.ue_grid_s = "Arial";
    c.grid_s = "Arial";
    c.D_bs_ueb_schrift_groesse = 10;
    c.D_bs_schrift_groesse = 8;
    c.D_bs_ueb_schrift = "Arial";
    c.D_bs_schrift = "Arial";

    c.long1to10.fill(0);
    c.Int1to10.fill(0);
    c.f_b_haupt = 0;
    c.l_int1to10.fill(0);
    c.hg_bild = "marbl24m.bmp";
    for (auto& text : c.str1to10)
        text = "";
    c.end_gradient = 0xAEECE9;
    c.end_gradient1 = 0xAEECE9;
    c.draw_style = 1;
    c.draw_style1 = 1;
    c.cell_style = 1;
    c.cell_style1 = 1;
    c.Doub1to5.fill(0.0);
}
} // namespace

// Works in a pair with Farben_anlegen: a missing or too short file is created there with the
// defaults, and that function calls back here to load it.
void farben_lesen() {
    auto& s = state();
    if (!platform::FileExists(colourFile())) {
        Farben_anlegen(s.colorx);
        return;
    }
    // false means the file ended before a full record. Other failures, such as a refused open,
    // leave as exceptions and do not replace the file with defaults.
    const bool read = inOpenFile(s.farb_dat, colourFile(), [&] { s.farb_dat.Read(s.colorx); });
    if (read)
        return;
    if (readingBackDefaults)
        throw platform::EInOutError(platform::io::ReadPastEnd);
    Farben_anlegen(s.colorx);
}

// Fills the given record, but the read back at the end loads state().colorx. A caller passing
// another record therefore has both changed.
void Farben_anlegen(Tcolor1& record) {
    auto& s = state();
    s.farb_dat.Assign(colourFile());
    // If creating or writing fails, the exception leaves from here, before the flag is set and the
    // read back starts.
    guarded(s.farb_dat, [&] {
        s.farb_dat.Rewrite();
        assignDefaults(record);
        s.farb_dat.Write(record);
        s.farb_dat.Close();
    });
    readingBackDefaults = true;
    // Clears the flag even when the read back throws; otherwise a later short read would raise the
    // error instead of restoring the defaults.
    struct Reset {
        ~Reset() { readingBackDefaults = false; }
    } resetAfterReadBack;
    farben_lesen();
}

void farben_speichern() {
    auto& s = state();
    // Saving never creates the file: when it is missing, the colours in memory stay unsaved and
    // the caller is not told.
    if (!platform::FileExists(colourFile()))
        return;
    rewriteFirstRecord(colourFile(), s.colorx);
}

} // namespace store
