// The colour record's file.

#include "StoreFixture.h"
#include "platform/core/Errors.h"
#include "store/ColourFile.h"

using namespace testing_support;

namespace {

// Takes the colour record through creation with defaults, reading, saving, resetting and a failed
// write, comparing raw bytes at fixed offsets with the values in memory. farben_lesen fills
// s().colorx from farben.frb and writes the defaults first where the file is missing or cut short;
// farben_speichern leaves a missing file missing. The helper here clears the state, so it has to
// set lpf again before reading, and it hands back the default bytes that later tests alter and
// write back.
QByteArray defaultColourFile(TestFolder& folder) {
    store::resetState();
    store::state().lpf = folder.path();
    store::farben_lesen();
    return folder.read("farben.frb");
}

TEST_F(StoreTest, MissingColourFileIsCreatedWithTheDefaults) {
    store::farben_lesen();
    const QByteArray file = folder.read("farben.frb");
    ASSERT_EQ(file.size(), 1976);
    // The blocks from 316 on take 100 bytes, four texts of 21 and four numbers, so eight of them
    // end at 1116. Offset 504 is thus 416 + 84 + 4, the second number of g800.
    struct {
        int offset;
        QByteArray bytes;
    } expected[] = {
        {0, int32Bytes(0xC1E6DE)},
        {36, int32Bytes(0xEDECE0)},
        {60, int32Bytes(0xBBFFBB)},
        {80, int32Bytes(0x800000)},
        {84, shortBytes("Times New Roman")},
        {146, shortBytes("Verdana")},
        {244, int32Bytes(12)},
        {292, int32Bytes(0xFF)},
        {312, int32Bytes(10)},
        {316, shortBytes("Arial")},
        {400, int32Bytes(8)},
        {504, int32Bytes(9)}, // g800 main title size
        {1008, int32Bytes(13)},
        {1012, int32Bytes(11)}, // k1600 lists
        {1116, int32Bytes(10)},
        {1172, int32Bytes(8)},
        {1197, shortBytes("Arial")},
        {1300, int32Bytes(0)},
        {1344, shortBytes("marbl24m.bmp")},
        {1395, QByteArray(51, 0)},
        {1908, int32Bytes(0xAEECE9)},
        {1916, int32Bytes(1)},
        {1928, int32Bytes(1)},
        {1936, QByteArray(40, 0)},
    };
    for (const auto& e : expected)
        EXPECT_EQ(file.mid(e.offset, e.bytes.size()).toHex(), e.bytes.toHex()) << e.offset;
    // Five 31-byte texts from 84 on end at 239; one filler byte brings the next number to 240.
    EXPECT_EQ(file.mid(239, 1), QByteArray(1, 0));       // gap
    EXPECT_EQ(file.mid(316 + 6, 15), QByteArray(15, 0)); // behind a stored text
    EXPECT_EQ(s().colorx.k1024.ue_grid_g, 11);
    EXPECT_EQ(s().colorx.hg_bild.str(), "marbl24m.bmp");
}

TEST_F(StoreTest, AnEarlierColourFileIsReadUnchanged) {
    QByteArray file = defaultColourFile(folder);
    put(file, 4, int32Bytes(0x123456));                              // a field without meaning
    // Length byte, 8 characters and 42 zeros make 51 bytes, up to 1395; without the zeros the end
    // of the longer default name would stay behind the new one.
    put(file, 1344, shortBytes("holz.bmp") + QByteArray(50 - 8, 0)); // the whole field
    folder.write("farben.frb", file);
    store::farben_lesen();
    EXPECT_EQ(s().colorx.D_bs_umr_inn, 0x123456);
    EXPECT_EQ(s().colorx.hg_bild.str(), "holz.bmp");
    store::farben_speichern();
    EXPECT_EQ(folder.read("farben.frb"), file);
}

TEST_F(StoreTest, ALongerColourFileKeepsItsLengthOnSave) {
    // 1024 bytes follow the record; saving must neither cut them off nor change them.
    QByteArray file = defaultColourFile(folder) + QByteArray(3000 - 1976, 'z');
    folder.write("farben.frb", file);
    store::farben_lesen();
    s().colorx.H_bs_hg = 0x0000FF;
    store::farben_speichern();
    const QByteArray after = folder.read("farben.frb");
    ASSERT_EQ(after.size(), 3000);
    EXPECT_EQ(after.left(4), int32Bytes(0xFF));
    EXPECT_EQ(after.mid(1976), file.mid(1976));
}

TEST_F(StoreTest, AnEmptyColourFileIsResetToTheDefaults) {
    const QByteArray defaults = defaultColourFile(folder);
    folder.write("farben.frb", QByteArray());
    // Differs from the default, so the last check shows that the values in memory are replaced
    // too.
    s().colorx.H_bs_hg = 1;
    store::farben_lesen();
    EXPECT_EQ(folder.read("farben.frb"), defaults);
    EXPECT_EQ(s().colorx.H_bs_hg, 0xC1E6DE);
}

TEST_F(StoreTest, SavingColoursWithoutTheFileWritesNothing) {
    store::farben_speichern();
    EXPECT_FALSE(folder.exists("farben.frb"));
}

TEST_F(StoreTest, DefaultsThatCannotBeWrittenEndWithTheIoError) {
    // Ten bytes are too few for a record, so reading has to write the defaults, and that first
    // write fails.
    folder.write("farben.frb", QByteArray(10, 0));
    platform::RecordFile::failWritesAfter(0);
    try {
        store::farben_lesen();
        FAIL() << "an unwritable colour file must report its failure";
    } catch (const platform::EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, platform::io::WriteFailed);
    }
    EXPECT_EQ(folder.size("farben.frb"), 10);
}

TEST_F(StoreTest, ResettingTheColoursRestoresBackgroundAndGradients) {
    store::farben_lesen();
    s().colorx.hg_bild = "holz.bmp";
    s().colorx.f_b_haupt = 1;
    s().colorx.draw_style1 = 0;
    store::Farben_anlegen(s().colorx);
    EXPECT_EQ(s().colorx.hg_bild.str(), "marbl24m.bmp");
    EXPECT_EQ(s().colorx.f_b_haupt, 0);
    EXPECT_EQ(s().colorx.draw_style1, 1);
}

} // namespace
