#pragma once
// Regional settings (German) and the conversion and format routines that
// windows and the store call with them.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <variant>

namespace platform {

using Word = uint16_t;
// Days since 30.12.1899, the fraction being the time of day.
using TDateTime = double;

// The user's regional settings, one object for the whole program.
struct TFormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'.';
    QString ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString CurrencyString = QStringLiteral("€");
    int CurrencyDecimals = 2;
    // Windows-style currency placement: 3 = "1 €"; negative 8 = "-1 €".
    int CurrencyFormat = 3;
    int NegCurrFormat = 8;
    QStringList LongDayNames; // Sunday first, as DayOfWeek counts
    QStringList ShortDayNames;
    QStringList LongMonthNames; // January first
    QStringList ShortMonthNames;
};

TFormatSettings& FormatSettings();

// Today's date comes from this clock; a test may fix it.
namespace clock {
void setToday(const QDate& day);
void reset();
QDate today();
} // namespace clock

TDateTime Date(); // today, no time of day
TDateTime EncodeDate(Word year, Word month, Word day);
void DecodeDate(TDateTime value, Word& year, Word& month, Word& day);
QDate toQDate(TDateTime value);
TDateTime fromQDate(const QDate& day);
int DayOfWeek(TDateTime value); // 1 = Sunday .. 7 = Saturday

// One argument of Format: %d takes an integer, %s a text, %m/%f/%n/%g a number.
using FormatArg = std::variant<int, long long, double, QString>;

// Format with %[-][width][.prec](d|s|m|f|n|g|x|u|e) and "%%".
// Widths pad and never cut.
QString Format(const QString& format, std::initializer_list<FormatArg> args);

QString IntToStr(long long value);
int StrToInt(const QString& text); // EConvertError when not an integer
int StrToIntDef(const QString& text, int fallback);
// The lenient whole-number reading: blanks before the number are skipped, a
// sign and the prefixes "$" and "0x" (hexadecimal) are taken, and reading
// stops at the first character that does not belong to the number (or would
// leave the integer range). Returns the number read up to there (0 for an
// empty text); errorPos is that character's position counted from 1, or 0
// when the whole text was a number.
int Val(const QString& text, int& errorPos);
QString FloatToStr(double value);       // up to 15 significant digits
double StrToFloat(const QString& text); // EConvertError when not a number
QString CurrToStr(double value);
QString FormatCurr2(double value);        // "5,50 €", the %m form with 2 decimals
QString DateToStr(TDateTime value);       // short date format
TDateTime StrToDate(const QString& text); // EConvertError when not a date
QString FormatDateTime(const QString& format, TDateTime value); // dd, mm, yyyy, dddd, ddd
QString Trim(const QString& text); // removes characters up to blank at both ends
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);

} // namespace platform
