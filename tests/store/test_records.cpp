// Every record type: each field read from and written to its own offset.

#include "TestFolder.h"
#include "store/Records.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace store;
using namespace testing_support;

namespace {

// Pins the byte layout of the store's record types, since files already on disk stay readable only
// while sizes and offsets hold. A FieldCase joins a field's bytes at its offset with a function
// that sets the same value in memory and one that checks it; two macros build most of these, and
// expectLayout runs them both ways, through load and through save. The later tests turn to texts:
// cutting, overlong length bytes, characters outside the code page, and StoredTextMatch, which
// must answer on stored bytes as load followed by a string comparison does.
template <class Rec> struct FieldCase {
    const char* field;
    int offset;
    QByteArray stored;                     // the field's bytes in the file
    std::function<void(Rec&)> assign;      // the same value set in memory
    std::function<bool(const Rec&)> holds; // the value read back
};

// The buffer starts out as 0x55, not zero, so a byte that save skips shows up where a test expects
// zero.
template <class Rec> QByteArray saved(const Rec& rec) {
    QByteArray bytes(Rec::Size, char(0x55));
    rec.save(reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

// Reading and writing are checked apart, so a wrong offset used in both directions cannot cancel
// itself out, as it would in a plain save and load. Bytes between the listed fields are not
// compared here.
template <class Rec> void expectLayout(const std::vector<FieldCase<Rec>>& cases) {
    QByteArray fixture(Rec::Size, 0);
    for (const auto& c : cases)
        put(fixture, c.offset, c.stored);
    Rec read;
    read.load(reinterpret_cast<const uint8_t*>(fixture.constData()));
    Rec written;
    // Every value is assigned before the one save below, so a field that overlaps another listed
    // one spoils its bytes and is reported by name.
    for (const auto& c : cases) {
        EXPECT_TRUE(c.holds(read)) << c.field << " read at " << c.offset;
        c.assign(written);
    }
    const QByteArray bytes = saved(written);
    for (const auto& c : cases)
        EXPECT_EQ(bytes.mid(c.offset, c.stored.size()).toHex(), c.stored.toHex())
            << c.field << " written at " << c.offset;
}

// Takes the text twice: ansi as the single bytes of the file, text as the string in memory. They
// differ as soon as a character lies outside ASCII, as with the euro sign, which is "\x80" in the
// file. shortBytes puts the length byte in front.
#define TEXT_FIELD(Rec, f, off, ansi, text)                                                        \
    FieldCase<Rec> {                                                                               \
#f, off, shortBytes(ansi),                                                                 \
            [](Rec &                                                                               \
               r) { r.f = QString(text); },                                                        \
                                         [](const Rec& r) { return r.f.str() == QString(text); }   \
    }
// bytesOf chooses the stored width: int32Bytes for four bytes, doubleBytes for eight. The value is
// compared exactly, so fractions should be ones a double holds without rounding, such as 5.5 or
// 0.25.
#define NUMBER_FIELD(Rec, f, off, bytesOf, value)                                                  \
    FieldCase<Rec> {                                                                               \
#f, off, bytesOf(value),                                                                   \
            [](Rec & r) { r.f = value; }, [](const Rec& r) { return r.f == value; }                \
    }

// Literals such as "St\xFC" "ck" are split because a hex escape takes in every hex digit that
// follows, and c, e and f are hex digits.
TEST(RecordLayout, RecipeRecord) {
    using R = dateien;
    // The last buffer starts at 11142 and takes 10001 bytes, which ends at 21143; one filler byte
    // makes the size a multiple of eight, as the double in the record asks for.
    EXPECT_EQ(R::Size, 21144);
    // Five texts of 41 bytes end at 205, so three filler bytes precede the number at 208. The
    // dates and times take 11 bytes, and "15.12.2026" fills its ten characters completely. For
    // arrays the first and last elements are checked, which fixes the element size: 476 + 4 * 41 =
    // 640, but 681 + 4 * 81 = 1005. The three long texts at the end have no length byte and stop
    // at a zero byte, hence the cases written out by hand.
    std::vector<FieldCase<R>> cases = {
        TEXT_FIELD(R, Rubrik, 0, "Suppen", "Suppen"),
        TEXT_FIELD(R, artikel, 41, "a", "a"),
        TEXT_FIELD(R, gekauft_bei, 82, "g", "g"),
        TEXT_FIELD(R, name, 123, "Erbsensuppe", "Erbsensuppe"),
        TEXT_FIELD(R, kategorie, 164, "Vorspeise", "Vorspeise"),
        NUMBER_FIELD(R, preis, 208, doubleBytes, 5.5),
        TEXT_FIELD(R, erfasst_am, 216, "15.12.2026", "15.12.2026"),
        TEXT_FIELD(R, garantie_bis, 227, "x", "x"),
        TEXT_FIELD(R, anzahl, 238, "4", "4"),
        TEXT_FIELD(R, zeit, 249, "20", "20"),
        TEXT_FIELD(R, k_zeit, 260, "45", "45"),
        TEXT_FIELD(R, personen, 271,
                   "St\xFC"
                   "ck",
                   "Stück"),
        TEXT_FIELD(R, kulmet, 312, "k", "k"),
        TEXT_FIELD(R, schwer, 353, "Mittel ", "Mittel "),
        TEXT_FIELD(R, kalorien, 394, "350 kcal", "350 kcal"),
        TEXT_FIELD(R, bild, 435, "suppe.jpg", "suppe.jpg"),
        TEXT_FIELD(R, str_1to5[0], 476, "s1", "s1"),
        TEXT_FIELD(R, str_1to5[4], 640, "s5", "s5"),
        TEXT_FIELD(R, str_6to10[0], 681, "s6", "s6"),
        TEXT_FIELD(R, str_6to10[4], 1005, "s10", "s10"),
        NUMBER_FIELD(R, int1to10[0], 1088, int32Bytes, -7),
        NUMBER_FIELD(R, int1to10[9], 1124, int32Bytes, 9),
        NUMBER_FIELD(R, long1to3[0], 1128, int32Bytes, 11),
        NUMBER_FIELD(R, long1to3[2], 1136, int32Bytes, 13),
        {"utensielien", 1140,
         QByteArray("Topf\r\nL\xF6"
                    "ffel") +
             '\0',
         [](R& r) { r.utensielien = QString("Topf\r\nLöffel"); },
         [](const R& r) { return r.utensielien.str() == "Topf\r\nLöffel"; }},
        {"zutaten", 6141, QByteArray("1 \x80 Erbsen") + '\0',
         [](R& r) { r.zutaten = QString("1 € Erbsen"); },
         [](const R& r) { return r.zutaten.str() == "1 € Erbsen"; }},
        {"zubereitung", 11142, QByteArray("Kochen.") + '\0',
         [](R& r) { r.zubereitung = QString("Kochen."); },
         [](const R& r) { return r.zubereitung.str() == "Kochen."; }},
    };
    expectLayout(cases);
}

TEST(RecordLayout, SectionAndCategoryRecord) {
    using R = rubriken;
    // Five texts of 61 bytes end at 305 and the numbers start at 308; the six integers end at 332,
    // and four filler bytes bring the doubles to 336. Three of them reach 360.
    EXPECT_EQ(R::Size, 360);
    expectLayout<R>({
        TEXT_FIELD(R, rubrik, 0, "Suppen", "Suppen"),
        TEXT_FIELD(R, kategorie, 61, "Vorspeise", "Vorspeise"),
        TEXT_FIELD(R, str1, 122, "1", "1"),
        TEXT_FIELD(R, str2, 183, "2", "2"),
        TEXT_FIELD(R, str3, 244, "3", "3"),
        NUMBER_FIELD(R, int1to3[0], 308, int32Bytes, 1),
        NUMBER_FIELD(R, int1to3[2], 316, int32Bytes, 3),
        NUMBER_FIELD(R, long1to3[0], 320, int32Bytes, 4),
        NUMBER_FIELD(R, long1to3[2], 328, int32Bytes, 6),
        NUMBER_FIELD(R, doub1to3[0], 336, doubleBytes, 1.5),
        NUMBER_FIELD(R, doub1to3[2], 352, doubleBytes, -2.5),
    });
}

// The stored order has pass4 before pass2, each text taking 256 bytes. The two string arrays
// differ in element size, 21 bytes from 796 and 41 bytes from 901, so they cannot be treated as
// one array of ten.
TEST(RecordLayout, OptionRecord) {
    using R = optionen;
    EXPECT_EQ(R::Size, 1424);
    expectLayout<R>({
        TEXT_FIELD(R, wort, 0, "w", "w"),
        TEXT_FIELD(R, pass4, 256, "p4", "p4"),
        TEXT_FIELD(R, pass2, 512, "p2", "p2"),
        NUMBER_FIELD(R, doub1, 768, doubleBytes, 0.25),
        NUMBER_FIELD(R, doub2, 776, doubleBytes, 0.5),
        NUMBER_FIELD(R, Backup, 784, int32Bytes, 1),
        NUMBER_FIELD(R, bildgroesse, 788, int32Bytes, 3),
        NUMBER_FIELD(R, sonst3, 792, int32Bytes, 150),
        TEXT_FIELD(R, str1to5[0], 796, "a", "a"),
        TEXT_FIELD(R, str1to5[4], 880, "e", "e"),
        TEXT_FIELD(R, str6to10[0], 901, "f", "f"),
        TEXT_FIELD(R, str6to10[4], 1065, "j", "j"),
        NUMBER_FIELD(R, dbw, 1108, int32Bytes, 800),
        NUMBER_FIELD(R, dbh, 1112, int32Bytes, 600),
        NUMBER_FIELD(R, db_einaus, 1116, int32Bytes, 1),
        TEXT_FIELD(R, lwpf, 1120, "/home/u/Kulmet_Backup/", "/home/u/Kulmet_Backup/"),
        NUMBER_FIELD(R, z_hoehe, 1324, int32Bytes, 22),
        TEXT_FIELD(R, waehrung, 1328, "\x80", "€"),
        TEXT_FIELD(R, kulmetbuch, 1334, "Familie", "Familie"),
        NUMBER_FIELD(R, Pr_But, 1416, int32Bytes, 70),
    });
}

// Eight blocks of 52 bytes, in the order t, k, f, d, b, e, s, u, make up the 416. A field's offset
// is the block's start plus its place inside: f starts at 104, so its schrift lies at 104 + 20 =
// 124. Each block is probed at one field at least, and t at all six.
TEST(RecordLayout, PrintSettingsRecord) {
    using R = Drucker;
    EXPECT_EQ(R::Size, 416);
    expectLayout<R>({
        NUMBER_FIELD(R, t.text_Hoehe, 0, int32Bytes, 10),
        NUMBER_FIELD(R, t.pen_strich, 4, int32Bytes, 1),
        NUMBER_FIELD(R, t.anz_zeilen, 8, int32Bytes, 59),
        NUMBER_FIELD(R, t.rand, 12, int32Bytes, 3),
        NUMBER_FIELD(R, t.zeilen_abstand, 16, int32Bytes, 2),
        TEXT_FIELD(R, t.schrift, 20, "Tahoma", "Tahoma"),
        NUMBER_FIELD(R, k.text_Hoehe, 52, int32Bytes, 8),
        TEXT_FIELD(R, f.schrift, 124, "Verdana", "Verdana"),
        NUMBER_FIELD(R, d.anz_zeilen, 164, int32Bytes, 50),
        NUMBER_FIELD(R, b.zeilen_abstand, 224, int32Bytes, 1),
        NUMBER_FIELD(R, e.text_Hoehe, 260, int32Bytes, 12),
        NUMBER_FIELD(R, s.rand, 324, int32Bytes, 5),
        TEXT_FIELD(R, u.schrift, 384, "Arial", "Arial"),
    });
}

TEST(RecordLayout, PersonalDataRecord) {
    using R = Stamm_inh;
    // Six texts of 26 bytes, a length byte and 25 characters each, follow one another without
    // filler: 6 * 26 = 156.
    EXPECT_EQ(R::Size, 156);
    expectLayout<R>({
        TEXT_FIELD(R, Name, 0, "M\xFCller", "Müller"),
        TEXT_FIELD(R, vorname, 26, "Anna", "Anna"),
        TEXT_FIELD(R, Strasse, 52,
                   "Hauptstra\xDF"
                   "e 1",
                   "Hauptstraße 1"),
        TEXT_FIELD(R, ort, 78, "12345 Ort", "12345 Ort"),
        TEXT_FIELD(R, tel, 104, "0123", "0123"),
        TEXT_FIELD(R, fax, 130, "0456", "0456"),
    });
}

TEST(RecordLayout, VersionRecord) {
    using R = welcheversion;
    // The six texts start at 40 and take 21 bytes each, ending at 166; two filler bytes round the
    // record up to a multiple of eight.
    EXPECT_EQ(R::Size, 168);
    expectLayout<R>({
        NUMBER_FIELD(R, ver_1, 0, doubleBytes, 1.0),
        NUMBER_FIELD(R, ver_2, 8, doubleBytes, 2.0),
        NUMBER_FIELD(R, version, 16, int32Bytes, 110),
        NUMBER_FIELD(R, int_1to5[0], 20, int32Bytes, 1),
        NUMBER_FIELD(R, int_1to5[4], 36, int32Bytes, 5),
        TEXT_FIELD(R, str_1to6[0], 40, "a", "a"),
        TEXT_FIELD(R, str_1to6[5], 145, "f", "f"),
    });
}

TEST(RecordLayout, ShoppingListRecord) {
    using R = Einkaufstliste;
    // The record is a single text buffer, 10000 characters and the closing zero byte, with no
    // number that would call for filler.
    EXPECT_EQ(R::Size, 10001);
    expectLayout<R>({
        {"e_liste", 0, QByteArray("Milch\r\nBrot") + '\0',
         [](R& r) { r.e_liste = QString("Milch\r\nBrot"); },
         [](const R& r) { return r.e_liste.str() == "Milch\r\nBrot"; }},
    });
}

// Numbers after texts start at the next multiple of four: the ten texts from 1395 take 51 bytes
// each and end at 1905, so end_gradient lies at 1908. The doubles need a multiple of eight, which
// moves them from 1932 to 1936; five of them end at 1976.
TEST(RecordLayout, ColourRecord) {
    using R = Tcolor1;
    EXPECT_EQ(R::Size, 1976);
    expectLayout<R>({
        NUMBER_FIELD(R, H_bs_hg, 0, int32Bytes, 0xC1E6DE),
        NUMBER_FIELD(R, D_bs_ueb, 12, int32Bytes, 0x0EAFB4),
        NUMBER_FIELD(R, D_bs_fa_font, 36, int32Bytes, 0xEDECE0),
        NUMBER_FIELD(R, String_box_mark_Row, 60, int32Bytes, 0xBBFFBB),
        NUMBER_FIELD(R, String_box_ueb_Font, 80, int32Bytes, 0x800000),
        TEXT_FIELD(R, fa2_s, 84, "Times New Roman", "Times New Roman"),
        TEXT_FIELD(R, chart_s, 208, "Verdana", "Verdana"),
        NUMBER_FIELD(R, fa2_g, 240, int32Bytes, 10),
        NUMBER_FIELD(R, chart_g, 260, int32Bytes, 8),
        NUMBER_FIELD(R, chart_umr, 264, int32Bytes, 0xDCD5C0),
        NUMBER_FIELD(R, chart_font_ueber, 292, int32Bytes, 0xFF),
        NUMBER_FIELD(R, bmi[0], 296, int32Bytes, 10),
        NUMBER_FIELD(R, bmi[4], 312, int32Bytes, 10),
        TEXT_FIELD(R, k800.D_bs_schrift, 316, "Arial", "Arial"),
        TEXT_FIELD(R, k800.grid_s, 379, "Tahoma", "Tahoma"),
        NUMBER_FIELD(R, k800.D_bs_schrift_groesse, 400, int32Bytes, 8),
        NUMBER_FIELD(R, k800.grid_g, 412, int32Bytes, 8),
        TEXT_FIELD(R, g800.D_bs_ueb_schrift, 437, "Verdana", "Verdana"),
        NUMBER_FIELD(R, g1600.grid_g, 1112, int32Bytes, 8),
        NUMBER_FIELD(R, ue_grid_g, 1116, int32Bytes, 10),
        NUMBER_FIELD(R, grid_g, 1120, int32Bytes, 8),
        TEXT_FIELD(R, ue_grid_s, 1124, "Arial", "Arial"),
        TEXT_FIELD(R, grid_s, 1145, "Georgia", "Georgia"),
        NUMBER_FIELD(R, D_bs_ueb_schrift_groesse, 1168, int32Bytes, 10),
        NUMBER_FIELD(R, D_bs_schrift_groesse, 1172, int32Bytes, 8),
        TEXT_FIELD(R, D_bs_ueb_schrift, 1176, "Arial", "Arial"),
        TEXT_FIELD(R, D_bs_schrift, 1197, "Tahoma", "Tahoma"),
        NUMBER_FIELD(R, long1to10[0], 1220, int32Bytes, 1),
        NUMBER_FIELD(R, Int1to10[9], 1296, int32Bytes, 2),
        NUMBER_FIELD(R, f_b_haupt, 1300, int32Bytes, 1),
        NUMBER_FIELD(R, l_int1to10[9], 1340, int32Bytes, 3),
        TEXT_FIELD(R, hg_bild, 1344, "marbl24m.bmp", "marbl24m.bmp"),
        TEXT_FIELD(R, str1to10[0], 1395, "a", "a"),
        TEXT_FIELD(R, str1to10[9], 1854, "j", "j"),
        NUMBER_FIELD(R, end_gradient, 1908, int32Bytes, 0xAEECE9),
        NUMBER_FIELD(R, end_gradient1, 1912, int32Bytes, 0xAEECE8),
        NUMBER_FIELD(R, draw_style, 1916, int32Bytes, 1),
        NUMBER_FIELD(R, draw_style1, 1920, int32Bytes, 0),
        NUMBER_FIELD(R, cell_style, 1924, int32Bytes, 1),
        NUMBER_FIELD(R, cell_style1, 1928, int32Bytes, 2),
        NUMBER_FIELD(R, Doub1to5[0], 1936, doubleBytes, 0.5),
        NUMBER_FIELD(R, Doub1to5[4], 1968, doubleBytes, 4.5),
    });
}

// Texts at the edges of their fields.
TEST(RecordTexts, LongTextsAreCutAndOverlongLengthBytesClamped) {
    dateien rec;
    // One character more than fits; the cut happens on assignment, before anything is saved.
    rec.name = QString(41, u'x');
    EXPECT_EQ(rec.name.size(), 40);
    // Assignment keeps one byte of the 10001 free for the closing zero, which the check at 11142 +
    // 10000 finds.
    rec.zubereitung = QString(10001, u'z');
    EXPECT_EQ(rec.zubereitung.size(), 10000);
    const QByteArray bytes = saved(rec);
    EXPECT_EQ(uint8_t(bytes[123]), 40);
    EXPECT_EQ(bytes[11142 + 10000], '\0');

    // a length byte above the field's capacity reads as the capacity
    QByteArray fixture(dateien::Size, 'y');
    // With the length byte at 200 a reader that trusted it would run on into the fields behind
    // name; clamped to 40 it stops at this field's end.
    fixture[123] = char(200);
    dateien read;
    read.load(reinterpret_cast<const uint8_t*>(fixture.constData()));
    EXPECT_EQ(read.name.str(), QString(40, u'y'));
    // a buffer without zero byte reads whole
    EXPECT_EQ(read.zubereitung.size(), 10001);
}

TEST(RecordTexts, MissingCharactersBecomeQuestionMarksAndEmptyFieldsAreZero) {
    dateien rec;
    // U+4E2D has no place in the code page and turns into a question mark already on assignment,
    // while the euro sign survives as the byte 0x80. The stored field is the length byte 9 and
    // nine characters, ten bytes in all.
    rec.name = QString("Suppe ") + QChar(0x4E2D) + " €";
    EXPECT_EQ(rec.name.str(), "Suppe ? €");
    const QByteArray bytes = saved(rec);
    EXPECT_EQ(bytes.mid(123, 10), shortBytes("Suppe ? \x80"));
    EXPECT_EQ(bytes[0], '\0');    // empty Rubrik: zero length byte
    EXPECT_EQ(bytes[1140], '\0'); // empty utensils: zero first byte
    EXPECT_EQ(bytes[205], '\0');  // gap bytes are written as zero
}

// The section field compared on its stored bytes answers as the decoded field
// compared with the text does.
struct StoredMatchCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    QByteArray stored; // the section field's bytes: length byte and characters
    QString text;
};

class StoredTextMatchTest : public ::testing::TestWithParam<StoredMatchCase> {};

// No expected answer is listed with the cases: the decoded field compared with the text supplies
// it, so a new case needs only bytes and a text.
TEST_P(StoredTextMatchTest, AnswersAsTheDecodedField) {
    const StoredMatchCase& c = GetParam();
    // The filler also serves as field content: a case that stores nothing but the length byte 200
    // finds its forty characters here.
    QByteArray bytes(dateien::Size, 'y');
    put(bytes, dateien::RubrikOffset, c.stored);
    const auto* field = reinterpret_cast<const uint8_t*>(bytes.constData());
    dateien rec;
    rec.load(field);
    // 40 is the character capacity of Rubrik and must match the field, since it limits how far an
    // overlong length byte is followed.
    const platform::StoredTextMatch<40> match(c.text);
    EXPECT_EQ(match(field + dateien::RubrikOffset), rec.Rubrik.str() == c.text);
}

// Exactly the capacity of the section field; with one more "y" it becomes a text that no stored
// field can equal.
const QString fortyYs(40, u'y');

// Some cases guard against shortcuts. In NotInCodePage the file holds a real question mark;
// encoding the text first would turn its last character into one as well and report a false match.
// In TextTooLongForTheField, cutting the 41 characters to 40 would do the same. Prefix and Longer
// make sure that the lengths are compared and not just the characters both sides share.
INSTANTIATE_TEST_SUITE_P(
    Sections, StoredTextMatchTest,
    ::testing::Values(
        StoredMatchCase{"Same", shortBytes("Suppen"), "Suppen"},
        StoredMatchCase{"Other", shortBytes("Suppen"), "Kuchen"},
        StoredMatchCase{"Prefix", shortBytes("Suppen"), "Suppe"},
        StoredMatchCase{"Longer", shortBytes("Suppe"), "Suppen"},
        StoredMatchCase{"CaseDiffers", shortBytes("suppen"), "Suppen"},
        StoredMatchCase{"Umlauts", shortBytes("Gem\xfcse & S\xfc\xdf"), u"Gemüse & Süß"_qs},
        StoredMatchCase{"UmlautDiffers", shortBytes("Gem\xfcse"), "Gemuse"},
        StoredMatchCase{"Euro", shortBytes("5 \x80"), u"5 €"_qs},
        StoredMatchCase{"UndefinedByte", shortBytes("a\x81"), QString("a") + QChar(0x81)},
        StoredMatchCase{"NotInCodePage", shortBytes("Nudeln ?"),
                        QString("Nudeln ") + QChar(0x4E2D)},
        StoredMatchCase{"BothEmpty", shortBytes(""), ""},
        StoredMatchCase{"EmptyField", shortBytes(""), "Suppen"},
        // a length byte above the field's size reads as the whole field
        StoredMatchCase{"OverlongLengthByte", QByteArray(1, char(200)), fortyYs},
        StoredMatchCase{"OverlongLengthByteAgainstLongerText", QByteArray(1, char(200)),
                        fortyYs + "y"},
        StoredMatchCase{"TextTooLongForTheField", QByteArray(1, char(40)) + QByteArray(40, 'y'),
                        fortyYs + "y"},
        StoredMatchCase{"FullField", QByteArray(1, char(40)) + QByteArray(40, 'y'), fortyYs}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
