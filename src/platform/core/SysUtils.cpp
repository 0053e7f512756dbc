/*
 * Converts numbers, currency amounts and dates to text and back under one shared set of regional
 * settings. Floating-point output first becomes a Decimal, a string of digits with an exponent,
 * which is then laid out with the configured separators; Format and the single-value routines
 * share this path. The strict readers return an empty optional on bad input, and the public
 * wrappers turn that into an EConvertError or a fallback. Dates travel as day counts from a fixed
 * epoch, with QDate doing the calendar work.
 */
#include "platform/core/SysUtils.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// The object is built on the first call, and callers get a mutable reference to it, so an
// assignment to a field changes every later conversion in the program. FormatDateTime indexes the
// name lists with weekday - 1 and month - 1, so the order of the entries must stay as it is.
TFormatSettings& FormatSettings() {
    static TFormatSettings settings = [] {
        TFormatSettings s;
        s.LongDayNames = {QStringLiteral("Sonntag"),    QStringLiteral("Montag"),
                          QStringLiteral("Dienstag"),   QStringLiteral("Mittwoch"),
                          QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                          QStringLiteral("Samstag")};
        s.ShortDayNames = {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"),
                           QStringLiteral("Mi"), QStringLiteral("Do"), QStringLiteral("Fr"),
                           QStringLiteral("Sa")};
        s.LongMonthNames = {
            QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
            QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
            QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
            QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
        s.ShortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"),
                             QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                             QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                             QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
        return s;
    }();
    return settings;
}

// ---------------------------------------------------------------- clock

namespace {
// Holds the override for today's date; empty means that the system date counts. As a
// function-local static it is constructed on first use, whatever the initialization order of other
// translation units.
std::optional<QDate>& fixedToday() {
    static std::optional<QDate> day;
    return day;
}
} // namespace

namespace clock {
// The override applies to the whole program and stays until reset() is called, so a test that sets
// it has to clear it again.
void setToday(const QDate& day) {
    fixedToday() = day;
}
void reset() {
    fixedToday().reset();
}
// Both Date() and the completion of short years in tryStrToDate ask here, so a fixed day governs
// them together.
QDate today() {
    return fixedToday() ? *fixedToday() : QDate::currentDate();
}
} // namespace clock

// ---------------------------------------------------------------- dates

namespace {

// Day 0 of TDateTime. 31.12.1899 is therefore 1 and 01.01.1900 is 2.
const QDate& epoch() {
    static const QDate day(1899, 12, 30);
    return day;
}

// The whole days of a date-time value; the time of day does not move the
// date, also before the epoch.
qint64 dayNumber(TDateTime value) {
    // Truncation goes toward zero, not down: -1.25 gives -1, the day before the epoch, where floor
    // would give -2 and move the date by a day.
    return static_cast<qint64>(std::trunc(value));
}

// The non-throwing core of EncodeDate and tryStrToDate. The year limit comes on top of the
// calendar check, because QDate itself accepts years outside 1 to 9999.
std::optional<TDateTime> tryEncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return static_cast<TDateTime>(epoch().daysTo(QDate(year, month, day)));
}

} // namespace

TDateTime Date() {
    return fromQDate(clock::today());
}

// Throws instead of adjusting an impossible date: 30 February is rejected, not carried over into
// March.
TDateTime EncodeDate(Word year, Word month, Word day) {
    const auto value = tryEncodeDate(year, month, day);
    if (!value)
        throw EConvertError(QStringLiteral("Ungültiges Argument für Datumskodierung"));
    return *value;
}

// Does not throw. A value that is not finite or lies outside the years 1 to 9999 yields 0 for all
// three parts, which can't be mistaken for a real date because months and days start at 1.
void DecodeDate(TDateTime value, Word& year, Word& month, Word& day) {
    const QDate d = toQDate(value);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
        year = month = day = 0;
        return;
    }
    year = static_cast<Word>(d.year());
    month = static_cast<Word>(d.month());
    day = static_cast<Word>(d.day());
}

// NaN and the infinities have no whole day number, so they are turned away before the cast to an
// integer and give an invalid QDate.
QDate toQDate(TDateTime value) {
    if (!std::isfinite(value))
        return QDate();
    return epoch().addDays(dayNumber(value));
}

// An invalid date maps to 0, which is also the value of the epoch day, so the result alone does
// not tell the two apart.
TDateTime fromQDate(const QDate& day) {
    if (!day.isValid())
        return 0;
    return static_cast<TDateTime>(epoch().daysTo(day));
}

// The remainder turns Sunday's 7 into 0 and so into 1, while Monday becomes 2 and Saturday 7. An
// invalid QDate reports weekday 0 and ends up as 1, which keeps the result usable as a list index
// after subtracting 1.
int DayOfWeek(TDateTime value) {
    // QDate counts Monday = 1 .. Sunday = 7.
    return toQDate(value).dayOfWeek() % 7 + 1;
}

// ---------------------------------------------------------------- numbers

namespace {

// A number as decimal digits: value = 0.digits * 10^exponent. No digits
// means zero; the digits never end in '0'.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool isZero() const { return digits.empty(); }
};

// Restores the normal form after every change to the digits. Clearing the sign of an empty number
// is what keeps a small negative value that rounds to zero from printing as "-0,00".
void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.negative = false;
        d.exponent = 0;
    }
}

// The value rounded to `precision` significant digits. Works on the shortest
// correct digits of the binary value and does not depend on the C locale.
Decimal toDecimal(double value, int precision) {
    Decimal d;
    // This also catches negative zero, which compares equal to 0 and so loses its sign here.
    if (value == 0)
        return d;
    char buf[64];
    // The value must be finite and the precision at least 1; the format routines check for
    // infinities and NaN before they call. One digit stands before the point in scientific form,
    // hence precision - 1 after it.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    const std::string text(buf, res.ptr);
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    // The text has the form d.ddde+XX, while Decimal puts the point in front of the first digit,
    // so the exponent grows by one: 1.2345e+03 becomes 0.12345 * 10^4.
    d.exponent = std::atoi(text.c_str() + i + 1) + 1;
    stripTrailingZeros(d);
    return d;
}

// Rounds half away from zero to `decimals` digits after the decimal point.
void roundToDecimals(Decimal& d, int decimals) {
    // The number of leading digits that survive. For 9.995 with two decimals the digits are
    // "9995", the exponent is 1 and keep is 3. When no more digits than that exist, there is
    // nothing to round.
    const int keep = d.exponent + decimals;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The first digit lies at least one place beyond the rounding position, so the result is zero:
    // 0.004 with one decimal has keep = -1. With keep = 0 the first digit still decides, so 0.5
    // without decimals becomes 1.
    if (keep < 0) {
        d.digits.clear();
        stripTrailingZeros(d);
        return;
    }
    // Has to be read before the resize, which drops this digit.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // Carries through the nines. In the 9.995 example "999" turns into "000" and i drops below
        // 0.
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran out of the front, so a new leading 1 is needed and the point moves one
            // place: "1000" with exponent 2, which is 10 once the zeros are stripped.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    stripTrailingZeros(d);
}

// Going through 15 significant digits first hides the binary error. 1.005 is stored slightly below
// its decimal value, yet its 15 digits read 1.00500000000000, so two decimals give 1.01 rather
// than 1.00.
Decimal toFixedDecimal(double value, int decimals) {
    Decimal d = toDecimal(value, 15);
    roundToDecimals(d, decimals);
    return d;
}

// Positions outside the stored digits read as '0', which supplies both the zeros stripped from the
// end and those between the decimal point and the first digit.
char digitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// The digits without sign: integer part (grouped in thousands when asked),
// then `decimals` digits after the decimal separator.
QString fixedDigits(const Decimal& d, int decimals, bool thousands) {
    const TFormatSettings& fs = FormatSettings();
    QString out;
    // At least one integer digit is written, so 0.05 becomes "0,05". Its exponent is -1, so the
    // integer digit is looked up at index -2 and the decimals at -1 and 0, giving 0, 0 and 5.
    const int intDigits = std::max(d.exponent, 1);
    for (int i = 0; i < intDigits; ++i) {
        // Counts the digits still to come, so groups align from the right: with seven integer
        // digits a separator goes before i = 1 and i = 4, as in 1.234.567. The check on i keeps
        // one from leading the number.
        if (thousands && i > 0 && (intDigits - i) % 3 == 0)
            out += fs.ThousandSeparator;
        out += QLatin1Char(digitAt(d, d.exponent - intDigits + i));
    }
    if (decimals > 0) {
        out += fs.DecimalSeparator;
        for (int i = 0; i < decimals; ++i)
            out += QLatin1Char(digitAt(d, d.exponent + i));
    }
    return out;
}

// The number is padded with zeros to minDigits and never cut. Exponent 4 gives "E4" with minDigits
// 0 and no forced sign, but "E+004" with 3 and a forced sign.
QString exponentText(int exponent, int minDigits, bool alwaysSign) {
    QString out = QStringLiteral("E");
    if (exponent < 0)
        out += u'-';
    else if (alwaysSign)
        out += u'+';
    out += QString::number(std::abs(exponent)).rightJustified(minDigits, u'0');
    return out;
}

QString specialValue(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// General format: the shortest of fixed and scientific notation, without
// trailing zeros; scientific when the decimal exponent reaches `precision`
// or the value is below 0.0001.
QString formatGeneral(double value, int precision, int expDigits) {
    if (!std::isfinite(value))
        return specialValue(value);
    const Decimal d = toDecimal(value, precision);
    if (d.isZero())
        return QStringLiteral("0");
    const QChar sep = FormatSettings().DecimalSeparator;
    QString out = d.negative ? QStringLiteral("-") : QString();
    const int n = static_cast<int>(d.digits.size());
    // Decimal's exponent is one higher than the scientific one, which explains the limits. With
    // precision 15, 1E14 has exponent 15 and is written out, while 1E15 has 16 and turns
    // scientific; 0.0001 has -3 and is written out, while 0.00001 becomes "1E-5".
    if (d.exponent > precision || d.exponent < -3) {
        out += QLatin1Char(d.digits[0]);
        if (n > 1) {
            out += sep;
            out += QString::fromLatin1(d.digits.data() + 1, n - 1);
        }
        out += exponentText(d.exponent - 1, expDigits, false);
        return out;
    }
    // Asks for exactly as many decimals as there are stored digits after the point: "12345" with
    // exponent 4 needs one, and a whole number such as 1200, stored as "12" with exponent 4, needs
    // none.
    out += fixedDigits(d, std::max(n - d.exponent, 0), false);
    return out;
}

// Scientific notation with `precision` digits in all: "-d,ddd E+ddd".
QString formatExponent(double value, int precision) {
    if (!std::isfinite(value))
        return specialValue(value);
    Decimal d = toDecimal(value, precision);
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Zero has no digits and exponent 0, so subtracting 1 would print it with E-001.
    const int exponent = d.isZero() ? 0 : d.exponent - 1;
    // Puts back the zeros that toDecimal stripped, so the mantissa has a constant length. This
    // also gives zero a first digit, which the next statement relies on.
    d.digits.resize(precision, '0');
    out += QLatin1Char(d.digits[0]);
    if (precision > 1) {
        out += FormatSettings().DecimalSeparator;
        out += QString::fromLatin1(d.digits.data() + 1, precision - 1);
    }
    out += exponentText(exponent, 3, true);
    return out;
}

QString formatFixed(double value, int decimals, bool thousands) {
    if (!std::isfinite(value))
        return specialValue(value);
    const Decimal d = toFixedDecimal(value, decimals);
    const QString digits = fixedDigits(d, decimals, thousands);
    return d.negative ? QStringLiteral("-") + digits : digits;
}

// The sign is decided after rounding: -0.001 with two decimals is no longer negative and takes the
// positive layout. Numbers are always grouped in thousands here. Format numbers without a case of
// their own fall to the default layouts, positive 3 and negative 8.
QString formatCurrency(double value, int decimals) {
    if (!std::isfinite(value))
        return specialValue(value);
    const TFormatSettings& fs = FormatSettings();
    const Decimal d = toFixedDecimal(value, decimals);
    const QString n = fixedDigits(d, decimals, true);
    const QString& c = fs.CurrencyString;
    if (!d.negative) {
        switch (fs.CurrencyFormat) {
        case 0:
            return c + n;
        case 1:
            return n + c;
        case 2:
            return c + u' ' + n;
        default:
            return n + u' ' + c;
        }
    }
    switch (fs.NegCurrFormat) {
    case 0:
        return u'(' + c + n + u')';
    case 1:
        return u'-' + c + n;
    case 2:
        return c + u'-' + n;
    case 3:
        return c + n + u'-';
    case 4:
        return u'(' + n + c + u')';
    case 5:
        return u'-' + n + c;
    case 6:
        return n + u'-' + c;
    case 7:
        return n + c + u'-';
    case 9:
        return u'-' + c + u' ' + n;
    case 10:
        return n + u' ' + c + u'-';
    case 11:
        return c + u' ' + n + u'-';
    case 12:
        return c + u' ' + u'-' + n;
    case 13:
        return n + u'-' + u' ' + c;
    case 14:
        return QStringLiteral("(") + c + u' ' + n + u')';
    case 15:
        return u'(' + n + u' ' + c + u')';
    default:
        return u'-' + n + u' ' + c;
    }
}

// Only the space counts as blank for the number and date readers; a tab or a no-break space makes
// the text invalid.
bool isBlank(QChar c) {
    return c == u' ';
}

} // namespace

// ---------------------------------------------------------------- Format

namespace {

// Declared noreturn so that the functions ending in this call need no return value after it.
[[noreturn]] void formatError(const QString& format) {
    throw EConvertError(
        QStringLiteral("Format '%1' ungültig oder nicht kompatibel mit Argument").arg(format));
}

// Expands one format string, with run() copying plain text and spec() handling each placeholder.
// Arguments are consumed through take() and the shared counter next, so the order of the reads
// decides which argument goes where: width first, then precision, then the value. Any mismatch
// raises EConvertError, and no partial text is returned.
class Formatter {
public:
    Formatter(const QString& format, std::initializer_list<FormatArg> args)
        : format(format), args(args) {}

    QString run() {
        QString out;
        const qsizetype n = format.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = format[i++];
            if (c != u'%') {
                out += c;
                continue;
            }
            // A lone '%' at the end of the string has no type letter and is an error, not literal
            // text.
            if (i >= n)
                formatError(format);
            if (format[i] == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            out += spec(i);
        }
        return out;
    }

private:
    // One "%[index:][-][width][.prec]type" after its '%'; i moves past it.
    QString spec(qsizetype& i) {
        const qsizetype n = format.size();
        // The first number can be an argument index or a width; only the character after it tells.
        // In "%1:5d" the colon makes 1 the index and 5 is read later as the width, while in "%5d"
        // the 5 is kept as the width.
        std::optional<int> number = readNumber(i);
        if (i < n && format[i] == u':') {
            if (!number)
                formatError(format);
            // Later placeholders without an index continue from here: after "%0:s" the next one
            // takes argument 1, so an argument can be used twice.
            next = *number;
            ++i;
            number.reset();
        }
        bool left = false;
        if (!number && i < n && format[i] == u'-') {
            left = true;
            ++i;
        }
        int width = -1;
        // A number already read without a colon is the width, and reading again here would swallow
        // digits that do not belong to it.
        if (!number)
            number = readNumber(i);
        if (number)
            width = *number;
        int prec = -1;
        if (i < n && format[i] == u'.') {
            ++i;
            const auto p = readNumber(i);
            if (!p)
                formatError(format);
            prec = *p;
        }
        if (i >= n)
            formatError(format);
        const char16_t letter = format[i++].toUpper().unicode();
        // Characters beyond ASCII become '\0' and end in the error case. A plain cast would drop
        // their high byte and could turn them into a valid type letter.
        const char type = letter < 0x80 ? static_cast<char>(letter) : '\0';
        QString text = convert(type, prec);
        // A negative width taken from a '*' argument fails this test and simply means no padding;
        // it does not switch to left alignment.
        if (width > text.size())
            text = left ? text.leftJustified(width, u' ') : text.rightJustified(width, u' ');
        return text;
    }

    // Digits or '*' (taking an integer argument); nothing when neither.
    std::optional<int> readNumber(qsizetype& i) {
        const qsizetype n = format.size();
        // A '*' uses up an argument before the value does: "%*.*f" with 8, 2 and 3.14159 gives
        // "3,14" padded with four spaces on the left.
        if (i < n && format[i] == u'*') {
            ++i;
            const FormatArg& arg = take();
            if (const int* v = std::get_if<int>(&arg))
                return *v;
            formatError(format);
        }
        if (i >= n || format[i] < u'0' || format[i] > u'9')
            return std::nullopt;
        long long value = 0;
        while (i < n && format[i] >= u'0' && format[i] <= u'9') {
            value = value * 10 + (format[i].unicode() - u'0');
            // Checked after every digit, so value stays small enough for the int returned below
            // however long the digit run is.
            if (value > 1'000'000)
                formatError(format);
            ++i;
        }
        return static_cast<int>(value);
    }

    // The lower bound matters as well, because an index given through '*' can be negative.
    const FormatArg& take() {
        if (next < 0 || next >= static_cast<int>(args.size()))
            formatError(format);
        return args.begin()[next++];
    }

    long long integer() {
        const FormatArg& arg = take();
        if (const int* v = std::get_if<int>(&arg))
            return *v;
        if (const long long* v = std::get_if<long long>(&arg))
            return *v;
        formatError(format);
    }

    // An int argument counts as 32 bits for %u and %x, as on Windows; a long
    // long as 64.
    unsigned long long unsignedInteger() {
        const FormatArg& arg = take();
        if (const int* v = std::get_if<int>(&arg))
            return static_cast<uint32_t>(*v);
        if (const long long* v = std::get_if<long long>(&arg))
            return static_cast<unsigned long long>(*v);
        formatError(format);
    }

    double floating() {
        const FormatArg& arg = take();
        if (const double* v = std::get_if<double>(&arg))
            return *v;
        if (const int* v = std::get_if<int>(&arg))
            return *v;
        if (const long long* v = std::get_if<long long>(&arg))
            return static_cast<double>(*v);
        formatError(format);
    }

    // Precision counts digits without the sign, so -5 with precision 3 becomes "-005". A longer
    // number is left whole.
    static QString minDigits(QString digits, int prec) {
        const bool negative = digits.startsWith(u'-');
        if (negative)
            digits.remove(0, 1);
        if (prec > digits.size())
            digits = digits.rightJustified(prec, u'0');
        return negative ? u'-' + digits : digits;
    }

    QString convert(char type, int prec) {
        switch (type) {
        case 'D':
            return minDigits(QString::number(integer()), prec);
        case 'U':
            return minDigits(QString::number(unsignedInteger()), prec);
        case 'X':
            return minDigits(QString::number(unsignedInteger(), 16).toUpper(), prec);
        case 'S': {
            const FormatArg& arg = take();
            const QString* s = std::get_if<QString>(&arg);
            if (!s)
                formatError(format);
            // For text the precision is a maximum length, unlike for integers, where it is a
            // minimum.
            return prec >= 0 && prec < s->size() ? s->left(prec) : *s;
        }
        case 'F':
            return formatFixed(floating(), fixedPrec(prec, 2), false);
        case 'N':
            return formatFixed(floating(), fixedPrec(prec, 2), true);
        case 'M':
            return formatCurrency(floating(), fixedPrec(prec, FormatSettings().CurrencyDecimals));
        case 'G':
            return formatGeneral(floating(), generalPrec(prec), 3);
        case 'E':
            return formatExponent(floating(), generalPrec(prec));
        default:
            formatError(format);
        }
    }

    // Out-of-range precision falls back to the default rather than to the nearest limit: "%.19f"
    // shows two decimals, not 18.
    static int fixedPrec(int prec, int fallback) { return prec < 0 || prec > 18 ? fallback : prec; }
    // Stays within the 15 significant digits that a double reproduces reliably; "%.0g" also means
    // 15.
    static int generalPrec(int prec) { return prec <= 0 || prec > 15 ? 15 : prec; }

    // Both members refer to data owned by the caller, since copying an initializer_list does not
    // copy its elements. A Formatter must not outlive the call that supplied them.
    const QString& format;
    std::initializer_list<FormatArg> args;
    int next = 0;
};

} // namespace

QString Format(const QString& format, std::initializer_list<FormatArg> args) {
    // The temporary is used and destroyed within this statement, while the caller's string and
    // arguments are still alive.
    return Formatter(format, args).run();
}

// ---------------------------------------------------------------- conversions

QString IntToStr(long long value) {
    return QString::number(value);
}

namespace {

// Accepts leading spaces, one sign and an optional "$" or "0x" prefix, then digits up to the very
// end. Unlike the float reader it refuses trailing spaces, so "12 " is not an integer.
std::optional<int> tryStrToInt(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Rejects an empty text, a lone sign and a bare prefix, which would otherwise be read as 0.
    if (i >= n)
        return std::nullopt;
    unsigned long long value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        // Tested in every round, so the 64-bit value can't overflow on a long digit string. The
        // tighter limits for decimal numbers follow after the loop.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (hex) {
        // Hexadecimal digits give the 32 bits: $FFFFFFFF is -1.
        const auto bits = static_cast<uint32_t>(value);
        // Negates in unsigned arithmetic, which wraps by definition: "-$1" gives 0xFFFFFFFF and so
        // -1.
        return static_cast<int32_t>(negative ? 0u - bits : bits);
    }
    // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" is not.
    // Negating as long long keeps that lowest value representable.
    if (negative ? value > 2147483648ull : value > 2147483647ull)
        return std::nullopt;
    return static_cast<int>(negative ? -static_cast<long long>(value)
                                     : static_cast<long long>(value));
}

// Rebuilds the text in the notation of from_chars, with '.' as the decimal point. Thousand
// separators are not accepted: under the German settings "1.234,5" stops at the first point and is
// rejected.
std::optional<double> tryStrToFloat(const QString& text) {
    const TFormatSettings& fs = FormatSettings();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    std::string number;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    int digits = 0;
    auto readDigits = [&] {
        int count = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            number += static_cast<char>(text[i].unicode());
            ++i;
            ++count;
        }
        return count;
    };
    digits += readDigits();
    if (i < n && text[i] == fs.DecimalSeparator) {
        number += '.';
        ++i;
        digits += readDigits();
    }
    // One digit on either side of the separator is enough, so "3," and ",5" are numbers, but a
    // lone separator is not.
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        number += 'e';
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            number += static_cast<char>(text[i].unicode());
            ++i;
        }
        // Exponent digits are left out of the count above, and an exponent mark without any digit
        // makes the whole text invalid.
        if (readDigits() == 0)
            return std::nullopt;
    }
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    // from_chars takes no leading '+' and ignores the C locale.
    double value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number beyond the range of double, such as "1e999", is reported through ec and rejected
    // rather than returned as infinity.
    if (res.ec != std::errc() || res.ptr != number.data() + number.size())
        return std::nullopt;
    return value;
}

} // namespace

int StrToInt(const QString& text) {
    const auto value = tryStrToInt(text);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return *value;
}

// The fallback covers every failure alike: empty text, foreign characters and numbers out of
// range.
int StrToIntDef(const QString& text, int fallback) {
    return tryStrToInt(text).value_or(fallback);
}

namespace {
// The value of an ASCII digit or hexadecimal letter; -1 for anything else.
int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
} // namespace

int Val(const QString& text, int& errorPos) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && text[i + 1].toLower() == u'x') {
        base = 16;
        i += 2;
    }
    // Hexadecimal takes all 32 bits, as StrToInt does ("$FFFFFFFF" is -1).
    const long long limit =
        base == 16 ? 0xFFFFFFFFLL : std::numeric_limits<int>::max() + (negative ? 1LL : 0LL);
    // Remembered so that a text ending before any digit, such as "$" or "-", is reported as an
    // error at the end.
    const qsizetype firstDigit = i;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i]);
        // The test comes before the digit is taken, so the value stops just short of the limit:
        // "99999999999" returns 999999999 with errorPos 10. A hexadecimal letter in a decimal
        // number also stops here, so "12a" gives 12 and errorPos 3.
        if (digit < 0 || digit >= base || value * base + digit > limit)
            break;
        value = value * base + digit;
    }
    // An empty text sets errorPos to 1, since success needs at least one digit.
    errorPos = (i == text.size() && i > firstDigit) ? 0 : static_cast<int>(i) + 1;
    const auto bits = static_cast<int32_t>(static_cast<uint32_t>(value));
    return negative ? -bits : bits;
}

QString FloatToStr(double value) {
    return formatGeneral(value, 15, 0);
}

double StrToFloat(const QString& text) {
    const auto value = tryStrToFloat(text);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    return *value;
}

// Rounds to four decimals and then shows only those needed, without currency sign or thousand
// separators: 12.5 gives "12,5" and 1200 gives "1200".
QString CurrToStr(double value) {
    if (!std::isfinite(value))
        return specialValue(value);
    const Decimal d = toFixedDecimal(value, 4);
    if (d.isZero())
        return QStringLiteral("0");
    const int decimals = std::max(static_cast<int>(d.digits.size()) - d.exponent, 0);
    const QString digits = fixedDigits(d, decimals, false);
    return d.negative ? QStringLiteral("-") + digits : digits;
}

QString FormatCurr2(double value) {
    return formatCurrency(value, 2);
}

// ---------------------------------------------------------------- date texts

QString DateToStr(TDateTime value) {
    return FormatDateTime(FormatSettings().ShortDateFormat, value);
}

namespace {

// A run of up to four digits after optional blanks, as the date reader takes
// it; `length` is the count of digits.
bool scanNumber(const QString& s, qsizetype& pos, int& number, int& length) {
    while (pos < s.size() && isBlank(s[pos]))
        ++pos;
    qsizetype i = pos;
    int value = 0;
    // Stops once the value reaches 1000, so "20245" yields 2024 and leaves the 5 for the next
    // scan, which then fails on it.
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && value < 1000) {
        value = value * 10 + (s[i].unicode() - u'0');
        ++i;
    }
    if (i == pos)
        return false;
    length = static_cast<int>(i - pos);
    number = value;
    pos = i;
    return true;
}

// Skips spaces even when the character is not found, so pos can move although the result is false.
bool scanChar(const QString& s, qsizetype& pos, QChar c) {
    while (pos < s.size() && isBlank(s[pos]))
        ++pos;
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

enum class DateOrder { DMY, MDY, YMD };

// The first of d, m or y in the short date format decides the order; the rest of the format is not
// looked at.
DateOrder dateOrder(const QString& format) {
    for (const QChar c : format) {
        switch (c.toLower().unicode()) {
        case u'd':
            return DateOrder::DMY;
        case u'm':
            return DateOrder::MDY;
        case u'y':
            return DateOrder::YMD;
        default:
            break;
        }
    }
    return DateOrder::DMY;
}

constexpr int TwoDigitYearCenturyWindow = 50;

// Reads the parts in the order of the short date format and leaves the calendar check to
// tryEncodeDate. Two numbers without a year are taken as day and month of the current year, so
// "5.3" is 5 March under the German settings.
std::optional<TDateTime> tryStrToDate(const QString& s) {
    const TFormatSettings& fs = FormatSettings();
    const DateOrder order = dateOrder(fs.ShortDateFormat);
    const int currentYear = clock::today().year();
    qsizetype pos = 0;
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!scanNumber(s, pos, n1, l1) || !scanChar(s, pos, fs.DateSeparator) ||
        !scanNumber(s, pos, n2, l2))
        return std::nullopt;
    int year, month, day;
    if (scanChar(s, pos, fs.DateSeparator)) {
        if (!scanNumber(s, pos, n3, l3))
            return std::nullopt;
        int yearLength;
        switch (order) {
        case DateOrder::MDY:
            year = n3, yearLength = l3, month = n1, day = n2;
            break;
        case DateOrder::YMD:
            year = n1, yearLength = l1, month = n2, day = n3;
            break;
        default:
            year = n3, yearLength = l3, month = n2, day = n1;
            break;
        }
        // The number of digits typed decides, not the value: "24" is completed to a full year,
        // while "0024" stays the year 24.
        if (yearLength <= 2) {
            // Within the fifty years either side of the current year.
            const int windowStart = currentYear - TwoDigitYearCenturyWindow;
            // With 2024 as the current year the window starts at 1974. Both 24 and 80 are first
            // placed in the 1900s; 1980 stays, while 1924 lies before the window and becomes 2024.
            // The range covered is 1974 to 2073.
            year += windowStart / 100 * 100;
            if (year < windowStart)
                year += 100;
        }
    } else {
        year = currentYear;
        if (order == DateOrder::DMY) {
            day = n1, month = n2;
        } else {
            month = n1, day = n2;
        }
    }
    scanChar(s, pos, fs.DateSeparator); // a closing separator is allowed
    while (pos < s.size() && isBlank(s[pos]))
        ++pos;
    // Text left over after the date, such as a time of day, makes the whole input invalid.
    if (pos != s.size())
        return std::nullopt;
    return tryEncodeDate(year, month, day);
}

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

TDateTime StrToDate(const QString& text) {
    const auto value = tryStrToDate(text);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
    return *value;
}

// Walks the format once, ignoring the case of the letters d, m and y. There are no time letters:
// an "h", for example, is copied as it stands, and the fraction of the value is not used.
QString FormatDateTime(const QString& format, TDateTime value) {
    const TFormatSettings& fs = FormatSettings();
    const QDate date = toQDate(value);
    const int year = date.isValid() ? date.year() : 0;
    const int month = date.isValid() ? date.month() : 1;
    const int day = date.isValid() ? date.day() : 0;
    const int weekday = DayOfWeek(value); // 1 = Sunday
    QString out;
    const qsizetype n = format.size();
    qsizetype i = 0;
    // Consumes a run of the same letter and returns its length, which selects the form. It moves i
    // itself, so the letter cases must not advance i again.
    auto run = [&](QChar c) {
        qsizetype count = 0;
        while (i < n && format[i].toLower() == c) {
            ++i;
            ++count;
        }
        return count;
    };
    while (i < n) {
        const QChar c = format[i];
        const char16_t lower = c.toLower().unicode();
        switch (lower) {
        case u'"':
        case u'\'': {
            const qsizetype end = format.indexOf(c, i + 1);
            // A quoted part without a closing quote runs to the end of the format. Only the same
            // kind of quote closes it, so the other kind can appear inside as text.
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(format).mid(i + 1, stop - i - 1);
            i = end < 0 ? n : end + 1;
            break;
        }
        case u'd': {
            const qsizetype count = run(u'd');
            if (count == 1)
                out += QString::number(day);
            else if (count == 2)
                out += twoDigits(day);
            else if (count == 3)
                out += fs.ShortDayNames.value(weekday - 1);
            else if (count == 4)
                out += fs.LongDayNames.value(weekday - 1);
            else
                out += DateToStr(value);
            break;
        }
        case u'm': {
            const qsizetype count = run(u'm');
            if (count == 1)
                out += QString::number(month);
            else if (count == 2)
                out += twoDigits(month);
            else if (count == 3)
                out += fs.ShortMonthNames.value(month - 1);
            else
                out += fs.LongMonthNames.value(month - 1);
            break;
        }
        case u'y': {
            const qsizetype count = run(u'y');
            // One or two letters give the last two digits, so 2005 becomes "05"; three or more
            // give the year with at least four digits.
            out +=
                count <= 2 ? twoDigits(year % 100) : QString::number(year).rightJustified(4, u'0');
            break;
        }
        case u'/':
            out += fs.DateSeparator;
            ++i;
            break;
        default:
            out += c;
            ++i;
            break;
        }
    }
    return out;
}

// ---------------------------------------------------------------- trimming

namespace {
// Covers the space and all control characters below it, such as tab and line breaks. A no-break
// space has a higher code and is kept.
bool isTrimmed(QChar c) {
    return c.unicode() <= u' ';
}
} // namespace

QString Trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    // The bound on begin makes a text of nothing but blanks end with both positions equal, which
    // gives an empty result.
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString TrimLeft(const QString& text) {
    qsizetype begin = 0;
    while (begin < text.size() && isTrimmed(text[begin]))
        ++begin;
    return text.mid(begin);
}

QString TrimRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && isTrimmed(text[end - 1]))
        --end;
    return text.left(end);
}

} // namespace platform
