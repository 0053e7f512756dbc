#include "QtPrinters.h"
#include "platform/core/Cp1252.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

struct Mapping {
    unsigned char byte;
    char16_t ch;
};

// Bytes where Windows-1252 differs from Latin-1, the undefined ones, and
// Latin-1 bytes on both sides of that range.
const Mapping mappings[] = {
    {0x41, u'A'},      {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x9C, u'\u0153'}, {0x9F, u'\u0178'},
    {0xE4, u'\u00E4'}, {0xA0, u'\u00A0'}, {0xFF, u'\u00FF'}, {0x81, u'\u0081'}, {0x9D, u'\u009D'},
};

} // namespace

TEST(Cp1252, MapsBytesBothWays) {
    for (const Mapping& m : mappings) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(m.byte));
        EXPECT_EQ(ansiToUnicode(m.byte), m.ch);
        EXPECT_EQ(unicodeToAnsi(m.ch), m.byte);
    }
}

TEST(Cp1252, EveryByteRoundTripsAndNoTwoBytesShareACharacter) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), all);
    EXPECT_EQ(std::set<char16_t>(text.utf16(), text.utf16() + text.size()).size(), 256u);
}

TEST(Cp1252, CharactersTheCodePageLacksBecomeQuestionMarks) {
    // U+0080 is not 0x80 (that byte is the euro sign); U+0100 is just past Latin-1.
    for (const char16_t ch :
         {char16_t(0x4E2D), char16_t(0x0080), char16_t(0x0100), char16_t(0x2264), char16_t(0xD800)})
        EXPECT_EQ(unicodeToAnsi(ch), '?') << std::hex << int(ch);
}

TEST(Cp1252, ConvertsTexts) {
    EXPECT_EQ(toAnsi(u"Grüße 5 €"), QByteArray("Gr\xFC\xDF"
                                               "e 5 \x80"));
    EXPECT_EQ(fromAnsi(QByteArray("\x84Ma\xDF\x93")), u"„Maß“"_qs);
    EXPECT_EQ(toAnsi(u""), QByteArray());
}

TEST(Cp1252, CharacterOutsideTheBmpIsOneQuestionMark) {
    EXPECT_EQ(toAnsi(u"a\U0001F600b"), QByteArray("a?b"));
    // A surrogate without its partner is a character of its own.
    EXPECT_EQ(toAnsi(u"x"_qs + QChar(0xDC00) + u"y"_qs), QByteArray("x?y"));
}

TEST(Cp1252, FromAnsiTakesTheGivenCountIncludingZeroBytes) {
    const QString text = fromAnsi("a\0b\xE4zz", 4);
    EXPECT_EQ(text, u"a"_qs + QChar(0) + u"bä"_qs);
}
