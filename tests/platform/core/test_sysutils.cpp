/*
 * Checks error texts, the shared format settings, Format, the conversions between text and numbers
 * or dates, and trimming. Most tests walk a table of inputs and expected results, and refused
 * inputs go through convertErrorOf, which turns the raised error into its message for comparison.
 * The settings object and the clock are shared beyond a single test, so a test that changes one
 * must put it back before it ends. Dates are day counts whose fraction is the time of day.
 */
#include "QtPrinters.h"
#include "platform/core/Errors.h"
#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

using namespace platform;

namespace {

// The message of the EConvertError body raised; "no error" when it returned.
template <class Body> QString convertErrorOf(Body&& body) {
    // Only EConvertError and types derived from it are caught; another exception leaves the helper
    // and fails the test instead of passing for a conversion error.
    try {
        body();
    } catch (const EConvertError& e) {
        return e.Message;
    }
    return QStringLiteral("no error");
}

// Fixes today's date for one test.
class FixedToday : public testing::Test {
protected:
    // Texts without a year or with a short one are read relative to today, so their expected
    // results hold only under a fixed date.
    void SetUp() override { clock::setToday(QDate(2026, 6, 15)); }
    // GoogleTest runs this even after a failed check, so later tests get the real date back.
    void TearDown() override { clock::reset(); }
};

} // namespace

// ---------------------------------------------------------------- errors

TEST(Errors, InOutErrorCarriesCodeAndGermanText) {
    // The last two rows have no text of their own and fall back to a general one that contains the
    // number.
    const std::pair<int, const char16_t*> texts[] = {
        {2, u"Die angegebene Datei wurde nicht gefunden"},
        {4, u"Zu viele geöffnete Dateien"},
        {5, u"Dateizugriff verweigert"},
        {100, u"Versuch hinter dem Dateiende zu lesen"},
        {101, u"Zu wenig Speicherplatz"},
        {103, u"Datei nicht geöffnet"},
        {123, u"E/A-Fehler 123"},
        {3, u"E/A-Fehler 3"},
    };
    for (const auto& [code, text] : texts) {
        const EInOutError error(code);
        EXPECT_EQ(error.ErrorCode, code);
        EXPECT_EQ(error.Message, QString::fromUtf16(text));
        EXPECT_EQ(EInOutError::textFor(code), QString::fromUtf16(text));
    }
    // The temporary error lives until the comparison is done, so the pointer from what() is still
    // valid there.
    EXPECT_STREQ(EInOutError(5).what(), "Dateizugriff verweigert");
}

// ---------------------------------------------------------------- settings

TEST(FormatSettings, AreGermanAndShared) {
    TFormatSettings& fs = FormatSettings();
    // Equal addresses show that each call hands out the same object, so a change through one
    // reference is seen through the next.
    EXPECT_EQ(&fs, &FormatSettings());
    EXPECT_EQ(fs.DecimalSeparator, u',');
    EXPECT_EQ(fs.ThousandSeparator, u'.');
    // The sizes are asserted because the checks below index into the lists, and a shorter list
    // would be read past its end.
    ASSERT_EQ(fs.LongDayNames.size(), 7);
    ASSERT_EQ(fs.ShortDayNames.size(), 7);
    ASSERT_EQ(fs.LongMonthNames.size(), 12);
    ASSERT_EQ(fs.ShortMonthNames.size(), 12);
    // Day names begin with Sunday, the day that DayOfWeek numbers as 1.
    EXPECT_EQ(fs.LongDayNames.first(), u"Sonntag"_qs);
    EXPECT_EQ(fs.LongDayNames.last(), u"Samstag"_qs);
    EXPECT_EQ(fs.ShortDayNames.first(), u"So"_qs);
    EXPECT_EQ(fs.ShortDayNames.last(), u"Sa"_qs);
    EXPECT_EQ(fs.LongMonthNames[2], u"März"_qs);
    EXPECT_EQ(fs.LongMonthNames.last(), u"Dezember"_qs);
    EXPECT_EQ(fs.ShortMonthNames.first(), u"Jan"_qs);
    EXPECT_EQ(fs.ShortMonthNames.last(), u"Dez"_qs);
}

// ---------------------------------------------------------------- Format

TEST(Format, FormatsEachKindOfArgument) {
    const QString forty(40, u'x');
    // Width is a minimum: "%10s" leaves 40 characters uncut, and "%6.2m" adds nothing to "5,50 €",
    // which already has six. Precision cuts text, pads integers with zeros without counting the
    // sign (-7 gives -007) and counts significant digits for "%e". Halves round away from zero, as
    // 0.125 gives 0,13. Negative numbers under "%x" and "%u" appear as their 32-bit pattern.
    const struct {
        // A label for the failure message; it may carry a remark and is not the format that runs.
        const char* call;
        // Computed while the table is built, so an exception in one row ends the test before any
        // row is compared.
        QString got;
        QString expected;
    } cases[] = {
        {"%10d", Format(u"%10d"_qs, {7}), u"         7"_qs},
        {"%-5d|", Format(u"%-5d|"_qs, {42}), u"42   |"_qs},
        {"%.3d", Format(u"%.3d"_qs, {-7}), u"-007"_qs},
        {"%d long", Format(u"%d"_qs, {5000000000LL}), u"5000000000"_qs},
        {"%-30s", Format(u"%-30s"_qs, {u"Suppe"_qs}), u"Suppe"_qs + QString(25, u' ')},
        {"%10s uncut", Format(u"%10s"_qs, {forty}), forty},
        {"%.3s", Format(u"%.3s"_qs, {u"Suppe"_qs}), u"Sup"_qs},
        {"%6.2m", Format(u"%6.2m"_qs, {5.5}), u"5,50 €"_qs},
        {"%6.2m zero", Format(u"%6.2m"_qs, {0.0}), u"0,00 €"_qs},
        {"%8.2m", Format(u"%8.2m"_qs, {1.0}), u"  1,00 €"_qs},
        {"%m", Format(u"%m"_qs, {1234.5}), u"1.234,50 €"_qs},
        {"%m negative", Format(u"%m"_qs, {-1234.5}), u"-1.234,50 €"_qs},
        {"%m millions", Format(u"%m"_qs, {1234567.891}), u"1.234.567,89 €"_qs},
        {"%m int", Format(u"%m"_qs, {3}), u"3,00 €"_qs},
        {"%.0m half", Format(u"%.0m"_qs, {2.5}), u"3 €"_qs},
        {"%m 0.1+0.2", Format(u"%m"_qs, {0.1 + 0.2}), u"0,30 €"_qs},
        {"%f", Format(u"%f"_qs, {2.5}), u"2,50"_qs},
        {"%.2f half", Format(u"%.2f"_qs, {0.125}), u"0,13"_qs},
        {"%.1f", Format(u"%.1f"_qs, {-1234.56}), u"-1234,6"_qs},
        {"%.0f", Format(u"%.0f"_qs, {0.4}), u"0"_qs},
        {"%f int", Format(u"%f"_qs, {3}), u"3,00"_qs},
        {"%n", Format(u"%n"_qs, {1234567.5}), u"1.234.567,50"_qs},
        {"%.0n carry", Format(u"%.0n"_qs, {999.5}), u"1.000"_qs},
        {"%g", Format(u"%g"_qs, {3.5}), u"3,5"_qs},
        {"%e", Format(u"%e"_qs, {1234.5}), u"1,23450000000000E+003"_qs},
        {"%.3e", Format(u"%.3e"_qs, {-0.00012345}), u"-1,23E-004"_qs},
        {"%x", Format(u"%x"_qs, {255}), u"FF"_qs},
        {"%.4x", Format(u"%.4x"_qs, {26}), u"001A"_qs},
        {"%x negative", Format(u"%x"_qs, {-1}), u"FFFFFFFF"_qs},
        {"%u negative", Format(u"%u"_qs, {-1}), u"4294967295"_qs},
        {"%%", Format(u"100%% %s"_qs, {u"Rind"_qs}), u"100% Rind"_qs},
        {"two", Format(u"%s: %d g"_qs, {u"Mehl"_qs, 500}), u"Mehl: 500 g"_qs},
        {"index", Format(u"%1:s %0:s"_qs, {u"a"_qs, u"b"_qs}), u"b a"_qs},
        {"star", Format(u"%*d"_qs, {4, 7}), u"   7"_qs},
        {"upper", Format(u"%D"_qs, {5}), u"5"_qs},
        {"plain", Format(u"Nichts"_qs, {}), u"Nichts"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.call;
}

TEST(Format, MismatchedOrMissingArgumentRaisesConvertError) {
    // The rows cover a wrong type (a real number or a text for "%d", an integer for "%s"), too few
    // arguments, an unknown letter, and a format that ends inside a placeholder. An integer does
    // serve "%m" and "%f", but a real number does not serve "%d".
    const struct {
        QString format;
        // Deferred in a function so the error is raised inside convertErrorOf and not while the
        // table is built.
        std::function<QString()> call;
    } cases[] = {
        {u"%d"_qs, [] { return Format(u"%d"_qs, {1.5}); }},
        {u"%d"_qs, [] { return Format(u"%d"_qs, {u"7"_qs}); }},
        {u"%s"_qs, [] { return Format(u"%s"_qs, {5}); }},
        {u"%m"_qs, [] { return Format(u"%m"_qs, {u"5"_qs}); }},
        {u"%d"_qs, [] { return Format(u"%d"_qs, {}); }},
        {u"%s %s"_qs, [] { return Format(u"%s %s"_qs, {u"a"_qs}); }},
        {u"%z"_qs, [] { return Format(u"%z"_qs, {1}); }},
        {u"50 %"_qs, [] { return Format(u"50 %"_qs, {}); }},
        {u"%5"_qs, [] { return Format(u"%5"_qs, {1}); }},
    };
    // The message quotes the whole format, not just the placeholder that failed.
    for (const auto& c : cases)
        EXPECT_EQ(convertErrorOf(c.call),
                  u"Format '"_qs + c.format + u"' ungültig oder nicht kompatibel mit Argument"_qs)
            << c.format;
}

TEST(Format, CurrencyFollowsTheSettings) {
    TFormatSettings& fs = FormatSettings();
    // Changes the shared settings. Both texts are made before the values go back, and compared
    // afterwards; the last two checks confirm that the German layout has returned.
    fs.CurrencyFormat = 0;
    fs.NegCurrFormat = 0;
    const QString positive = Format(u"%m"_qs, {1.5});
    const QString negative = Format(u"%m"_qs, {-1.5});
    fs.CurrencyFormat = 3;
    fs.NegCurrFormat = 8;
    EXPECT_EQ(positive, u"€1,50"_qs);
    EXPECT_EQ(negative, u"(€1,50)"_qs);
    EXPECT_EQ(FormatCurr2(5.5), u"5,50 €"_qs);
    EXPECT_EQ(FormatCurr2(-1234.5), u"-1.234,50 €"_qs);
}

// ---------------------------------------------------------------- numbers

TEST(FloatToStr, WritesGeneralFormat) {
    // Output is limited to 15 significant digits, so the tiny excess in 0.1 + 0.2 disappears and
    // 2/3 ends in a rounded 7. Plain notation reaches up to 1e14 and down to 0.0001; 1e15 and
    // 0.00001 switch to an exponent, written without plus sign or leading zeros.
    const struct {
        double value;
        const char16_t* expected;
    } cases[] = {
        {3.5, u"3,5"},
        {0, u"0"},
        {100, u"100"},
        {0.1 + 0.2, u"0,3"},
        {-2.25, u"-2,25"},
        {1.0 / 3, u"0,333333333333333"},
        {2.0 / 3, u"0,666666666666667"},
        {1e14, u"100000000000000"},
        {1e15, u"1E15"},
        {1e20, u"1E20"},
        {123456789012345678.0, u"1,23456789012346E17"},
        {0.0001, u"0,0001"},
        {0.00001, u"1E-5"},
        {1.5e-7, u"1,5E-7"},
        {-4.5e-300, u"-4,5E-300"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf16(c.expected)) << c.value;
}

TEST(StrToFloat, ReadsNumbersWithDecimalComma) {
    // Blanks around the number are accepted, and digits may be missing on one side of the comma:
    // ",5" is 0.5 and "7," is 7.
    const struct {
        const char16_t* text;
        double expected;
    } cases[] = {
        {u"3,5", 3.5},         {u"  -2,25  ", -2.25}, {u"+1", 1}, {u"1,5E-7", 1.5e-7},
        {u"2e3", 2000},        {u",5", 0.5},          {u"7,", 7}, {u"0", 0},
        {u"1234567", 1234567},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf16(c.text)), c.expected)
            << QString::fromUtf16(c.text);
}

TEST(StrToFloat, RejectsOtherTexts) {
    // A point is refused both as decimal sign and as thousands separator, so "1.000" is neither 1
    // nor 1000. "1E999" is well formed but too large for a double.
    for (const char16_t* text :
         {u"", u" ", u"abc", u"3.5", u"3,5,1", u"1.000", u"1E", u"-", u"1 2", u"3,5x", u"1E999"}) {
        const QString t = QString::fromUtf16(text);
        // The message repeats the text untrimmed, so the single blank appears between the quotes.
        EXPECT_EQ(convertErrorOf([&] { StrToFloat(t); }),
                  u"'"_qs + t + u"' ist kein gültiger Gleitkommawert"_qs);
    }
}

TEST(StrToInt, ReadsDecimalAndHexadecimal) {
    // Hexadecimal may use all 32 bits, so $FFFFFFFF is read as the pattern of -1, and a minus sign
    // may precede the prefix. Leading blanks are skipped.
    const struct {
        const char16_t* text;
        int expected;
    } cases[] = {
        {u"42", 42},
        {u"  -17", -17},
        {u"+5", 5},
        {u"$1F", 31},
        {u"0x1F", 31},
        {u"0X1f", 31},
        {u"-$10", -16},
        {u"2147483647", 2147483647},
        {u"-2147483648", std::numeric_limits<int>::min()},
        {u"$FFFFFFFF", -1},
        {u"007", 7},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf16(c.text);
        EXPECT_EQ(StrToInt(t), c.expected) << t;
        // No row expects 99, so a wrong fall back to the default would show.
        EXPECT_EQ(StrToIntDef(t, 99), c.expected) << t;
    }
}

TEST(Val, ReadsTheNumberUpToTheFirstCharacterThatIsNone) {
    // errorPos is 0 when the whole text was read, otherwise the one-based position of the first
    // character not used: "12pt" gives 12 and 3. For "2147483648" the last digit would overflow,
    // so the value stays 214748364 and the position is 10. Leading blanks are skipped, but a
    // trailing one is reported.
    const struct {
        const char16_t* text;
        int value;
        int errorPos;
    } cases[] = {
        {u"42", 42, 0},
        {u"  -7", -7, 0},
        {u"+3", 3, 0},
        {u"12pt", 12, 3},
        {u"$1F", 31, 0},
        {u"0x10", 16, 0},
        {u"$FFFFFFFF", -1, 0},
        {u"", 0, 1},
        {u"abc", 0, 1},
        {u"3,5", 3, 2},
        {u"12 ", 12, 3},
        {u"2147483647", 2147483647, 0},
        {u"-2147483648", std::numeric_limits<int>::min(), 0},
        {u"2147483648", 214748364, 10}, // stops before the integer range ends
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf16(c.text);
        // Starts at a value no row expects, so Val has to set it on success as well.
        int errorPos = -1;
        EXPECT_EQ(Val(t, errorPos), c.value) << t;
        EXPECT_EQ(errorPos, c.errorPos) << t;
    }
}

TEST(StrToInt, RejectsOtherTexts) {
    // Unlike StrToFloat, a trailing blank is refused. The two long decimals lie one outside the
    // int range on either side, and $100000000 needs a 33rd bit.
    for (const char16_t* text : {u"", u" ", u"3,5", u"12a", u"12 ", u"- 5", u"2147483648",
                                 u"-2147483649", u"$", u"0x", u"$G", u"1e3", u"$100000000"}) {
        const QString t = QString::fromUtf16(text);
        EXPECT_EQ(convertErrorOf([&] { StrToInt(t); }),
                  u"'"_qs + t + u"' ist kein gültiger Integerwert"_qs);
        EXPECT_EQ(StrToIntDef(t, 99), 99) << t;
    }
}

TEST(IntToStr, WritesPlainDigits) {
    EXPECT_EQ(IntToStr(-1234), u"-1234"_qs);
    // This value does not fit in 32 bits, so the argument must be taken as a 64-bit integer.
    EXPECT_EQ(IntToStr(5000000000LL), u"5000000000"_qs);
}

TEST(CurrToStr, WritesUpToFourDecimals) {
    EXPECT_EQ(CurrToStr(5.5), u"5,5"_qs);
    // Rounds to four decimals and then drops trailing zeros: 1.23456 becomes 1,2346, while 0.00004
    // becomes 0,0000 and so a plain 0.
    EXPECT_EQ(CurrToStr(1.23456), u"1,2346"_qs);
    EXPECT_EQ(CurrToStr(0.00004), u"0"_qs);
    EXPECT_EQ(CurrToStr(-1234.5), u"-1234,5"_qs);
    EXPECT_EQ(CurrToStr(100), u"100"_qs);
}

// ---------------------------------------------------------------- dates

TEST(Dates, EncodeCountsDaysFromTheEpoch) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    // From day 0 it is 2 days to 1 January 1900, then 31 for January and 28 for February, as 1900
    // was no leap year: 61.
    EXPECT_EQ(EncodeDate(1900, 3, 1), 61);
    EXPECT_EQ(EncodeDate(2025, 12, 9), 46000);
    EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
}

TEST(Dates, EncodeRejectsInvalidDates) {
    // Covers 29 February in a common year, months 0 and 13, day 31 of a 30-day month, and the
    // years just outside 1 to 9999.
    const Word invalid[][3] = {{2026, 2, 29}, {2026, 13, 1}, {2026, 0, 1},
                               {2026, 4, 31}, {0, 1, 1},     {10000, 1, 1}};
    for (const auto& d : invalid)
        EXPECT_EQ(convertErrorOf([&] { EncodeDate(d[0], d[1], d[2]); }),
                  u"Ungültiges Argument für Datumskodierung"_qs)
            << d[0] << "-" << d[1] << "-" << d[2];
}

TEST(Dates, DecodeIgnoresTheTimeOfDay) {
    Word y = 0, m = 0, d = 0;
    DecodeDate(46000.75, y, m, d);
    EXPECT_EQ(y, 2025);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 9);
    // The fraction is cut towards zero, so -1.5 belongs to day -1, the 29th. Rounding down would
    // give day -2, the 28th.
    DecodeDate(-1.5, y, m, d);
    EXPECT_EQ(y, 1899);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 29);
}

TEST(Dates, DayOfWeekCountsFromSunday) {
    EXPECT_EQ(DayOfWeek(0), 7);                       // Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2025, 12, 7)), 1); // Sunday
    // 46000 is 6571 * 7 + 3, so it lies three weekdays after the Saturday of day 0.
    EXPECT_EQ(DayOfWeek(46000), 3);                   // Tuesday
    EXPECT_EQ(DayOfWeek(46000.9), 3);
}

TEST(Dates, QDateConversionsMeetTheEpoch) {
    EXPECT_EQ(toQDate(0), QDate(1899, 12, 30));
    EXPECT_EQ(toQDate(46000.5), QDate(2025, 12, 9));
    EXPECT_EQ(fromQDate(QDate(2025, 12, 9)), 46000);
    // Dates before day 0 convert too and give negative numbers.
    EXPECT_EQ(fromQDate(QDate(1800, 1, 1)), EncodeDate(1800, 1, 1));
}

TEST(Dates, ClockCanBeFixedAndReset) {
    clock::setToday(QDate(2001, 2, 3));
    EXPECT_EQ(clock::today(), QDate(2001, 2, 3));
    // Date() follows the fixed clock and not the system date.
    EXPECT_EQ(Date(), EncodeDate(2001, 2, 3));
    clock::reset();
    // The fixed year is long past, so a later year shows that the real date is back.
    EXPECT_GT(clock::today().year(), 2001);
}

TEST(Dates, DateToStrWritesTwoDigitDayAndMonth) {
    EXPECT_EQ(DateToStr(46000), u"09.12.2025"_qs);
    // Half a day is added to show that the time does not reach the text.
    EXPECT_EQ(DateToStr(EncodeDate(2026, 1, 5) + 0.5), u"05.01.2026"_qs);
}

TEST_F(FixedToday, StrToDateReadsGermanDates) {
    // With today in 2026, "5.3" takes the current year, and the century for two digits is chosen
    // so that the year falls in 1976 to 2075: 76 becomes 1976 and 75 becomes 2075. Blanks around
    // the parts and a point after the year are accepted.
    const struct {
        const char16_t* text;
        Word y, m, d;
    } cases[] = {
        {u"09.12.2025", 2025, 12, 9},  {u"9.1.2026", 2026, 1, 9},    {u"  1.2.2026  ", 2026, 2, 1},
        {u"1 . 2 . 2026", 2026, 2, 1}, {u"1.2.2026.", 2026, 2, 1},   {u"5.3", 2026, 3, 5},
        {u"5.3.26", 2026, 3, 5},       {u"5.3.76", 1976, 3, 5},      {u"5.3.75", 2075, 3, 5},
        {u"5.3.0", 2000, 3, 5},        {u"29.02.2024", 2024, 2, 29},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf16(c.text);
        EXPECT_EQ(StrToDate(t), EncodeDate(c.y, c.m, c.d)) << t;
    }
}

TEST_F(FixedToday, StrToDateRejectsOtherTexts) {
    // Besides impossible days and months, this refuses a lone number, a point after the month with
    // no year behind it, a year of five digits and separators other than the point.
    for (const char16_t* text :
         {u"31.02.2026", u"abc", u"", u"  .  .    ", u"1.2.", u"1.2.2026x", u"32.1.2026",
          u"1-2-2026", u"1.13.2026", u"0.1.2026", u"12", u"1.2.20261"}) {
        const QString t = QString::fromUtf16(text);
        EXPECT_EQ(convertErrorOf([&] { StrToDate(t); }),
                  u"'"_qs + t + u"' ist kein gültiges Datum"_qs);
    }
}

TEST(FormatDateTime, ReplacesTokensAndKeepsLiterals) {
    const TDateTime tuesday = 46000; // 09.12.2025
    const TDateTime monday = EncodeDate(2026, 1, 5);
    // The number of repeated letters selects the form: d is 9, dd is 09, ddd is Di and dddd is
    // Dienstag. Upper case works alike. Quotes keep a literal from being read as tokens, which
    // matters for the d in "Stand:".
    const struct {
        QString format;
        TDateTime value;
        QString expected;
    } cases[] = {
        {u"dddd, dd.mm.yyyy"_qs, tuesday, u"Dienstag, 09.12.2025"_qs},
        {u"d.m.yy"_qs, monday, u"5.1.26"_qs},
        {u"ddd d. mmmm"_qs, tuesday, u"Di 9. Dezember"_qs},
        {u"mmm yyyy"_qs, monday, u"Jan 2026"_qs},
        {u"\"Stand:\" dd.mm."_qs, tuesday, u"Stand: 09.12."_qs},
        {u"DD.MM.YYYY"_qs, monday, u"05.01.2026"_qs},
        {u"dddd"_qs, EncodeDate(2025, 12, 7), u"Sonntag"_qs},
        {u"dddd"_qs, EncodeDate(2025, 12, 13), u"Samstag"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.value), c.expected) << c.format;
}

// ---------------------------------------------------------------- trimming

TEST(Trim, RemovesControlCharactersAndBlanksAtTheEnds) {
    // The blank between a and b must survive in every variant, as only the ends are trimmed.
    const QString text = u" \t a b \r\n"_qs;
    EXPECT_EQ(Trim(text), u"a b"_qs);
    EXPECT_EQ(TrimLeft(text), u"a b \r\n"_qs);
    EXPECT_EQ(TrimRight(text), u" \t a b"_qs);
    // A text of nothing but blanks and control characters trims to an empty one.
    EXPECT_EQ(Trim(u"  \n "_qs), QString());
    // A no-break space is above U+0020 and stays.
    EXPECT_EQ(Trim(u"\u00A0x "_qs), u"\u00A0x"_qs);
}
