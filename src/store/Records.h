#pragma once
// The record types of the data files. Each record lists its fields with their
// byte offsets once, in layout(); load and save place every field at its
// offset (little-endian numbers, Windows-1252 texts). Gap bytes are written
// as zero and ignored when read.

#include "platform/core/AnsiText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace store {

using platform::ShortString;
using platform::TextBuffer;
using TColor = int32_t; // $00BBGGRR

namespace detail {
struct FieldLoader {
    const uint8_t* record;
    template <class Text> void operator()(int offset, Text& field) const {
        field.load(record + offset);
    }
    void operator()(int offset, int32_t& value) const {
        value = platform::getInt32(record + offset);
    }
    void operator()(int offset, double& value) const {
        value = platform::getDouble(record + offset);
    }
};

// Loads the fields that lie wholly within the first `limit` bytes and
// outside the run from skipFrom up to skipTo.
struct FieldHeadLoader {
    const uint8_t* record;
    int limit;
    int skipFrom = 0, skipTo = 0;
    bool holds(int offset, int size) const {
        return offset + size <= limit && (offset + size <= skipFrom || offset >= skipTo);
    }
    template <class Text> void operator()(int offset, Text& field) const {
        if (holds(offset, Text::StoredSize))
            field.load(record + offset);
    }
    void operator()(int offset, int32_t& value) const {
        if (holds(offset, 4))
            value = platform::getInt32(record + offset);
    }
    void operator()(int offset, double& value) const {
        if (holds(offset, 8))
            value = platform::getDouble(record + offset);
    }
};

struct FieldSaver {
    uint8_t* record;
    template <class Text> void operator()(int offset, Text& field) const {
        field.save(record + offset);
    }
    void operator()(int offset, int32_t& value) const {
        platform::putInt32(record + offset, value);
    }
    void operator()(int offset, double& value) const {
        platform::putDouble(record + offset, value);
    }
};
} // namespace detail

// Gives a record with a layout() member its load and save.
template <class Rec> struct StoredRecord {
    void load(const uint8_t* bytes) { static_cast<Rec*>(this)->layout(detail::FieldLoader{bytes}); }
    // Loads the fields within the first count bytes but outside the run from
    // skipFrom up to skipTo; the other fields keep their values.
    void loadHead(const uint8_t* bytes, int count, int skipFrom = 0, int skipTo = 0) {
        static_cast<Rec*>(this)->layout(detail::FieldHeadLoader{bytes, count, skipFrom, skipTo});
    }
    // Gap bytes are written as zero. save reads the fields only; layout()
    // takes them by reference for both directions.
    void save(uint8_t* bytes) const {
        std::memset(bytes, 0, Rec::Size);
        const_cast<Rec*>(static_cast<const Rec*>(this))->layout(detail::FieldSaver{bytes});
    }
};

// One recipe, the element of every recipe-book file.
struct dateien : StoredRecord<dateien> {
    static constexpr int Size = 21144;
    // Where the fields that are compared on their stored bytes lie.
    static constexpr int RubrikOffset = 0, NameOffset = 123, KategorieOffset = 164;
    static constexpr int ZutatenOffset = 6141;

    ShortString<40> Rubrik;      // section
    ShortString<40> artikel;     // no data
    ShortString<40> gekauft_bei; // no data
    ShortString<40> name;        // name of the dish
    ShortString<40> kategorie;
    double preis = 0;             // cost
    ShortString<10> erfasst_am;   // date entered, dd.mm.yyyy
    ShortString<10> garantie_bis; // no data
    ShortString<10> anzahl;       // quantity
    ShortString<10> zeit;         // preparation time in minutes
    ShortString<10> k_zeit;       // cooking time in minutes
    ShortString<40> personen;     // unit of anzahl
    ShortString<40> kulmet;       // no data
    ShortString<40> schwer;       // difficulty
    ShortString<40> kalorien;
    ShortString<40> bild;                       // picture file name inside Bilder/
    std::array<ShortString<40>, 5> str_1to5{};  // no data
    std::array<ShortString<80>, 5> str_6to10{}; // no data
    std::array<int32_t, 10> int1to10{};         // no data
    std::array<int32_t, 3> long1to3{};          // no data
    TextBuffer<5000> utensielien;
    TextBuffer<5000> zutaten;
    TextBuffer<10000> zubereitung;

    template <class F> void layout(F&& at) {
        at(RubrikOffset, Rubrik);
        at(41, artikel);
        at(82, gekauft_bei);
        at(NameOffset, name);
        at(KategorieOffset, kategorie);
        at(208, preis);
        at(216, erfasst_am);
        at(227, garantie_bis);
        at(238, anzahl);
        at(249, zeit);
        at(260, k_zeit);
        at(271, personen);
        at(312, kulmet);
        at(353, schwer);
        at(394, kalorien);
        at(435, bild);
        for (int i = 0; i < 5; ++i)
            at(476 + 41 * i, str_1to5[i]);
        for (int i = 0; i < 5; ++i)
            at(681 + 81 * i, str_6to10[i]);
        for (int i = 0; i < 10; ++i)
            at(1088 + 4 * i, int1to10[i]);
        for (int i = 0; i < 3; ++i)
            at(1128 + 4 * i, long1to3[i]);
        at(1140, utensielien);
        at(ZutatenOffset, zutaten);
        at(11142, zubereitung);
    }
};

// One section (Rubriken.rub) or one category (kategorien.kat).
struct rubriken : StoredRecord<rubriken> {
    static constexpr int Size = 360;

    ShortString<60> rubrik;
    ShortString<60> kategorie;
    ShortString<60> str1, str2, str3;  // no data
    std::array<int32_t, 3> int1to3{};  // no data
    std::array<int32_t, 3> long1to3{}; // no data
    std::array<double, 3> doub1to3{};  // no data

    template <class F> void layout(F&& at) {
        at(0, rubrik);
        at(61, kategorie);
        at(122, str1);
        at(183, str2);
        at(244, str3);
        for (int i = 0; i < 3; ++i) {
            at(308 + 4 * i, int1to3[i]);
            at(320 + 4 * i, long1to3[i]);
            at(336 + 8 * i, doub1to3[i]);
        }
    }
};
using kategorien = rubriken;

// The program options, the one record of Kulmet.opt.
struct optionen : StoredRecord<optionen> {
    static constexpr int Size = 1424;

    ShortString<255> wort, pass4, pass2;       // no data
    double doub1 = 0, doub2 = 0;               // no data
    int32_t Backup = 0;                        // 1 = automatic backup at the exit button
    int32_t bildgroesse = 0;                   // picture size setting
    int32_t sonst3 = 0;                        // print factor of the picture window
    std::array<ShortString<20>, 5> str1to5{};  // no data
    std::array<ShortString<40>, 5> str6to10{}; // no data
    int32_t dbw = 0;                           // data panel width
    int32_t dbh = 0;                           // data panel height
    int32_t db_einaus = 0;                     // data panel shown: 1 on, 0 off
    ShortString<200> lwpf;                     // backup folder
    int32_t z_hoehe = 0;                       // table row height
    ShortString<5> waehrung;                   // currency text
    ShortString<80> kulmetbuch;                // active recipe book
    int32_t Pr_But = 0;                        // toolbar button width

    static constexpr int MaxRowHeight = 100; // the settings field's bound
    // The row height as the settings field allows it: a file may hold any
    // number.
    int rowHeight() const { return std::clamp<int32_t>(z_hoehe, 0, MaxRowHeight); }

    template <class F> void layout(F&& at) {
        at(0, wort);
        at(256, pass4);
        at(512, pass2);
        at(768, doub1);
        at(776, doub2);
        at(784, Backup);
        at(788, bildgroesse);
        at(792, sonst3);
        for (int i = 0; i < 5; ++i)
            at(796 + 21 * i, str1to5[i]);
        for (int i = 0; i < 5; ++i)
            at(901 + 41 * i, str6to10[i]);
        at(1108, dbw);
        at(1112, dbh);
        at(1116, db_einaus);
        at(1120, lwpf);
        at(1324, z_hoehe);
        at(1328, waehrung);
        at(1334, kulmetbuch);
        at(1416, Pr_But);
    }
};

// One group of print settings.
struct DruckGruppe {
    static constexpr int Size = 52;

    int32_t text_Hoehe = 0;
    int32_t pen_strich = 0;
    int32_t anz_zeilen = 0;
    int32_t rand = 0;
    int32_t zeilen_abstand = 0;
    ShortString<30> schrift;

    template <class F> void layout(int base, F&& at) {
        at(base + 0, text_Hoehe);
        at(base + 4, pen_strich);
        at(base + 8, anz_zeilen);
        at(base + 12, rand);
        at(base + 16, zeilen_abstand);
        at(base + 20, schrift);
    }
    void set(int32_t hoehe, int32_t strich, int32_t zeilen, int32_t rand_, int32_t abstand,
             const char* font) {
        text_Hoehe = hoehe;
        pen_strich = strich;
        anz_zeilen = zeilen;
        rand = rand_;
        zeilen_abstand = abstand;
        schrift = font;
    }
};

// The print settings, the one record of Drucker.drk.
struct Drucker : StoredRecord<Drucker> {
    static constexpr int Size = 416;

    DruckGruppe t, k, f, d, b, e, s, u;

    template <class F> void layout(F&& at) {
        DruckGruppe* groups[] = {&t, &k, &f, &d, &b, &e, &s, &u};
        for (int i = 0; i < 8; ++i)
            groups[i]->layout(DruckGruppe::Size * i, at);
    }
};

// The user's personal data, the one record of Stammdaten.sti.
struct Stamm_inh : StoredRecord<Stamm_inh> {
    static constexpr int Size = 156;

    ShortString<25> Name, vorname, Strasse, ort, tel, fax;

    template <class F> void layout(F&& at) {
        at(0, Name);
        at(26, vorname);
        at(52, Strasse);
        at(78, ort);
        at(104, tel);
        at(130, fax);
    }
};

// The version record, the one record of Version.ver.
struct welcheversion : StoredRecord<welcheversion> {
    static constexpr int Size = 168;

    double ver_1 = 0, ver_2 = 0;               // no data
    int32_t version = 0;                       // program version number
    std::array<int32_t, 5> int_1to5{};         // no data
    std::array<ShortString<20>, 6> str_1to6{}; // no data

    template <class F> void layout(F&& at) {
        at(0, ver_1);
        at(8, ver_2);
        at(16, version);
        for (int i = 0; i < 5; ++i)
            at(20 + 4 * i, int_1to5[i]);
        for (int i = 0; i < 6; ++i)
            at(40 + 21 * i, str_1to6[i]);
    }
};

// One saved shopping list, a record of Einkaufsliste.Ekl.
struct Einkaufstliste : StoredRecord<Einkaufstliste> {
    static constexpr int Size = 10001;

    TextBuffer<10000> e_liste;

    template <class F> void layout(F&& at) { at(0, e_liste); }
};

// One screen-resolution font set of the colour record.
struct FontSet {
    static constexpr int Size = 100;

    ShortString<20> D_bs_schrift;     // main table: data font
    ShortString<20> D_bs_ueb_schrift; // main table: title font
    ShortString<20> ue_grid_s;        // list tables: title font
    ShortString<20> grid_s;           // list tables: data font
    int32_t D_bs_schrift_groesse = 0;
    int32_t D_bs_ueb_schrift_groesse = 0;
    int32_t ue_grid_g = 0;
    int32_t grid_g = 0;

    template <class F> void layout(int base, F&& at) {
        at(base + 0, D_bs_schrift);
        at(base + 21, D_bs_ueb_schrift);
        at(base + 42, ue_grid_s);
        at(base + 63, grid_s);
        at(base + 84, D_bs_schrift_groesse);
        at(base + 88, D_bs_ueb_schrift_groesse);
        at(base + 92, ue_grid_g);
        at(base + 96, grid_g);
    }
};

// Colours and fonts of every window, the one record of farben.frb.
struct Tcolor1 : StoredRecord<Tcolor1> {
    static constexpr int Size = 1976;

    // colours
    TColor H_bs_hg = 0, D_bs_umr_inn = 0, D_bs_umr_aus = 0, D_bs_ueb = 0, D_bs_ueb_font = 0,
           D_bs_pan = 0, D_bs_pan_font = 0, D_bs_pan_alarm = 0, D_bs_fa = 0, D_bs_fa_font = 0,
           menuebar = 0, form_umr = 0, listb = 0, listb_font = 0, String_box_sum = 0,
           String_box_mark_Row = 0, String_box_mark_Row_font = 0, String_box = 0,
           String_box_ueb = 0, String_box_font = 0, String_box_ueb_Font = 0;

    // fonts and colours of views this program does not have
    ShortString<30> fa2_s, rue_s, list_s, ue_chart_s, chart_s;
    int32_t fa2_g = 0, rue_g = 0, ueb_g = 0, list_g = 0, ue_chart_g = 0, chart_g = 0;
    TColor chart_umr = 0, chart_Hg = 0, chart_li = 0, chart_bo = 0, chart_balken_p = 0,
           chart_balken_n = 0, chart_font_l_u = 0, chart_font_ueber = 0;
    std::array<int32_t, 5> bmi{}; // bmi18, bmi20, bmi25, bmi30, bmi40

    // the screen-resolution font sets, in file order
    FontSet k800, g800, k1024, g1024, k1280, g1280, k1600, g1600;

    // the fonts in use
    int32_t ue_grid_g = 0, grid_g = 0;
    ShortString<20> ue_grid_s, grid_s;
    int32_t D_bs_ueb_schrift_groesse = 0, D_bs_schrift_groesse = 0;
    ShortString<20> D_bs_ueb_schrift, D_bs_schrift;

    // background, gradients, reserve
    std::array<int32_t, 10> long1to10{};
    std::array<int32_t, 10> Int1to10{};
    int32_t f_b_haupt = 0; // main background: 0 the picture, else the colour
    std::array<int32_t, 10> l_int1to10{};
    ShortString<50> hg_bild; // background bitmap inside Hintergrund/
    std::array<ShortString<50>, 10> str1to10{};
    TColor end_gradient = 0, end_gradient1 = 0;
    int32_t draw_style = 0, draw_style1 = 0, cell_style = 0, cell_style1 = 0;
    std::array<double, 5> Doub1to5{};

    std::array<FontSet*, 8> fontSets() {
        return {&k800, &g800, &k1024, &g1024, &k1280, &g1280, &k1600, &g1600};
    }

    template <class F> void layout(F&& at) {
        TColor* colours[] = {&H_bs_hg,
                             &D_bs_umr_inn,
                             &D_bs_umr_aus,
                             &D_bs_ueb,
                             &D_bs_ueb_font,
                             &D_bs_pan,
                             &D_bs_pan_font,
                             &D_bs_pan_alarm,
                             &D_bs_fa,
                             &D_bs_fa_font,
                             &menuebar,
                             &form_umr,
                             &listb,
                             &listb_font,
                             &String_box_sum,
                             &String_box_mark_Row,
                             &String_box_mark_Row_font,
                             &String_box,
                             &String_box_ueb,
                             &String_box_font,
                             &String_box_ueb_Font};
        for (int i = 0; i < 21; ++i)
            at(4 * i, *colours[i]);
        at(84, fa2_s);
        at(115, rue_s);
        at(146, list_s);
        at(177, ue_chart_s);
        at(208, chart_s);
        int32_t* group2[] = {&fa2_g,          &rue_g,           &ueb_g,          &list_g,
                             &ue_chart_g,     &chart_g,         &chart_umr,      &chart_Hg,
                             &chart_li,       &chart_bo,        &chart_balken_p, &chart_balken_n,
                             &chart_font_l_u, &chart_font_ueber};
        for (int i = 0; i < 14; ++i)
            at(240 + 4 * i, *group2[i]);
        for (int i = 0; i < 5; ++i)
            at(296 + 4 * i, bmi[i]);
        const auto sets = fontSets();
        for (int i = 0; i < 8; ++i)
            sets[i]->layout(316 + FontSet::Size * i, at);
        at(1116, ue_grid_g);
        at(1120, grid_g);
        at(1124, ue_grid_s);
        at(1145, grid_s);
        at(1168, D_bs_ueb_schrift_groesse);
        at(1172, D_bs_schrift_groesse);
        at(1176, D_bs_ueb_schrift);
        at(1197, D_bs_schrift);
        for (int i = 0; i < 10; ++i) {
            at(1220 + 4 * i, long1to10[i]);
            at(1260 + 4 * i, Int1to10[i]);
            at(1304 + 4 * i, l_int1to10[i]);
            at(1395 + 51 * i, str1to10[i]);
        }
        at(1300, f_b_haupt);
        at(1344, hg_bild);
        at(1908, end_gradient);
        at(1912, end_gradient1);
        at(1916, draw_style);
        at(1920, draw_style1);
        at(1924, cell_style);
        at(1928, cell_style1);
        for (int i = 0; i < 5; ++i)
            at(1936 + 8 * i, Doub1to5[i]);
    }
};

} // namespace store
