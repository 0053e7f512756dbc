/*
 * Decides whether a recipe record meets the current search and turns the hits of the active book
 * into grid rows. The store's search state and the dialog's choices are copied into a criterion
 * first, and a match object built from it prepares the term once for the whole scan. Text searches
 * are settled on the raw stored bytes, before a record is decoded; cost, date, time, year and
 * same-name searches need the decoded record. The match also tells the walk which bytes of a
 * record its test needs, so the rest can stay unread.
 */
#include "search/SearchMatching.h"

#include "platform/core/Errors.h"
#include "platform/core/SysUtils.h"
#include "search/SearchDialog.h"
#include "store/Store.h"

#include <array>
#include <optional>

namespace search {

namespace {

// The empty date mask; only stored dates that sort after it are dates.
const QByteArray emptyDateMask("  .  .    ");

// End of the last field each kind of test reads.
constexpr int textFieldsEnd = 205; // section, name and category
constexpr int rowFieldsEnd = 260;  // cost, date and preparation time
// The ingredient text.
constexpr int ingredientsStart = store::dateien::ZutatenOffset;
constexpr int ingredientsEnd = ingredientsStart + decltype(store::dateien::zutaten)::StoredSize;

// Returns a view into the caller's bytes, so it lives no longer than they do. The casts to
// unsigned matter: where char is signed, an umlaut such as 0xE4 would be negative and be trimmed
// like a blank.
QByteArrayView trimmedView(QByteArrayView ansi) {
    qsizetype first = 0, last = ansi.size();
    while (first < last && static_cast<uint8_t>(ansi[first]) <= ' ')
        ++first;
    while (last > first && static_cast<uint8_t>(ansi[last - 1]) <= ' ')
        --last;
    return ansi.sliced(first, last - first);
}

QByteArray trimmed(const QByteArray& ansi) {
    return trimmedView(ansi).toByteArray();
}

// Each byte as the text match compares it: the letters a to z in upper case.
constexpr std::array<uint8_t, 256> makeMatchCase() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
    return table;
}
constexpr std::array<uint8_t, 256> matchCase = makeMatchCase();

// Whether the text at from reads as term in the match's case; term is in
// match form, text holds at least its length.
bool matchesAt(const char* from, QByteArrayView term) {
    // Folds the text side alone, so a term holding a lower-case a to z could match nothing.
    for (qsizetype i = 0; i < term.size(); ++i)
        if (matchCase[static_cast<uint8_t>(from[i])] != static_cast<uint8_t>(term[i]))
            return false;
    return true;
}

// Whether the trimmed field contains term (in match form) in the match's
// case; matchForm(field).contains(term) without the copy.
bool containsInMatchCase(QByteArrayView field, QByteArrayView term) {
    // Negative when the term is longer than the field: 3 bytes against 5 give -2, and the loop
    // does not run. The term must not be empty, as its first byte is read below.
    const qsizetype last = field.size() - term.size();
    const uint8_t first = static_cast<uint8_t>(term[0]);
    for (qsizetype i = 0; i <= last; ++i)
        if (matchCase[static_cast<uint8_t>(field[i])] == first && matchesAt(field.data() + i, term))
            return true;
    return false;
}

std::optional<double> preparationTime(const store::dateien& rec) {
    try {
        return platform::StrToFloat(rec.zeit.str());
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

std::optional<double> dateEntered(const store::dateien& rec) {
    // The comparison goes byte by byte: "05.03.2001" passes because '0' sorts after the mask's
    // leading blank, while an empty field or the bare mask does not.
    if (!(rec.erfasst_am.bytes() > emptyDateMask))
        return std::nullopt;
    try {
        return platform::StrToDate(rec.erfasst_am.str());
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

// The record's value against the searched one, by the mode's operator.
bool compare(double value, double searched, int atLeast, int was) {
    // Relies on each group of modes being numbered in the order at least, at most, equal. With
    // atLeast 4, was 5 tests value <= searched and was 6 falls through to equality.
    if (was == atLeast)
        return value >= searched;
    if (was == atLeast + 1)
        return value <= searched;
    return value == searched;
}

} // namespace

// Must fold the same letters as the matchCase table, since the term is compared with that table's
// output. " Käse " becomes "KäSE", the ä byte unchanged.
QByteArray matchForm(const QByteArray& ansi) {
    QByteArray text = trimmed(ansi);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

Criterion currentCriterion() {
    const auto& s = store::state();
    Criterion c;
    c.was = s.was;
    c.objekt = s.objekt.bytes();
    c.objekt_zahl = s.objekt_zahl;
    c.mask1date = s.mask1date;
    // Without a dialog the field stays Category and the match inexact, the defaults of Criterion.
    if (::SearchDialog) {
        ::SearchDialog->ensureBuilt();
        c.field = ::SearchDialog->textField();
        c.exact = ::SearchDialog->CheckBox1->Checked();
    }
    return c;
}

SearchMatch::SearchMatch(const Criterion& criterion)
    : criterion(criterion),
      term(criterion.was == mode::Text ? matchForm(criterion.objekt) : trimmed(criterion.objekt)) {}

// Skips everything before the ingredients and marks them as zero-ended text, so the bytes after
// the zero are not read.
store::RecordPart ingredientsPart() {
    return {ingredientsEnd, 0, ingredientsStart, ingredientsStart};
}

store::RecordPart SearchMatch::part() const {
    if (criterion.was != mode::Text)
        return rowFieldsEnd;
    if (criterion.field != TextField::Ingredients)
        return textFieldsEnd;
    // The stored test reads the ingredients alone.
    store::RecordPart ingredients = ingredientsPart();
    // Lets the walk test the ingredients first and read the head just for records taken. If a
    // caller adds the first 205 bytes through with(), those are read after the test succeeds.
    ingredients.tailTested = true;
    return ingredients;
}

QByteArrayView SearchMatch::textField(const store::dateien& rec) const {
    switch (criterion.field) {
    case TextField::Section:
        return rec.Rubrik.view();
    case TextField::Name:
        return rec.name.view();
    case TextField::Ingredients:
        return rec.zutaten.bytes();
    case TextField::Category:
        break;
    }
    return rec.kategorie.view();
}

// Has to choose the same field as textField, because hitRows does not repeat a text test on the
// decoded record.
QByteArrayView SearchMatch::storedTextField(const uint8_t* stored) const {
    using Rec = store::dateien;
    switch (criterion.field) {
    case TextField::Section:
        return decltype(Rec::Rubrik)::stored(stored + Rec::RubrikOffset);
    case TextField::Name:
        return decltype(Rec::name)::stored(stored + Rec::NameOffset);
    case TextField::Ingredients:
        return decltype(Rec::zutaten)::stored(stored + Rec::ZutatenOffset);
    case TextField::Category:
        break;
    }
    return decltype(Rec::kategorie)::stored(stored + Rec::KategorieOffset);
}

// As matchForm(field) == term, or contains it, on the field's own bytes.
bool SearchMatch::textHit(QByteArrayView field) const {
    field = trimmedView(field);
    // The size check comes first because matchesAt reads term.size() bytes. An empty term hits
    // blank fields in an exact search and nothing otherwise.
    if (criterion.exact)
        return field.size() == term.size() && matchesAt(field.data(), term);
    return !term.isEmpty() && containsInMatchCase(field, term);
}

bool SearchMatch::storedMayHit(const uint8_t* stored) const {
    return !decidedOnStoredBytes() || textHit(storedTextField(stored));
}

bool SearchMatch::isHit(const store::dateien& rec) const {
    const int was = criterion.was;
    switch (was) {
    case mode::Text:
        return textHit(textField(rec));
    case mode::CostAtLeast:
    case mode::CostAtMost:
    case mode::CostEqual:
        return compare(rec.preis, criterion.objekt_zahl, mode::CostAtLeast, was);
    case mode::DateFrom:
    case mode::DateUntil:
    case mode::DateEqual: {
        const auto date = dateEntered(rec);
        // An empty optional makes the record no hit before its value is read.
        return date && compare(*date, criterion.mask1date, mode::DateFrom, was);
    }
    case mode::TimeAtLeast:
    case mode::TimeAtMost:
    case mode::TimeEqual: {
        const auto time = preparationTime(rec);
        return time && compare(*time, criterion.objekt_zahl, mode::TimeAtLeast, was);
    }
    case mode::Year: {
        const auto date = dateEntered(rec);
        // Compares text, not numbers: a date in 2001 gives "2001", which must equal the trimmed
        // term.
        return date && platform::FormatDateTime("yyyy", *date).toLatin1() == term;
    }
    case mode::SameName:
        // Byte for byte, so case counts here, unlike in a text search.
        return rec.name.bytes() == term;
    default:
        return false;
    }
}

std::vector<platform::TGridRow> hitRows(const SearchMatch& match, int rowBytes, const RowMaker& row,
                                        int& firstNumber) {
    // For a text search storedMayHit has already given the final answer, so isHit is skipped; in
    // the other modes storedMayHit passes every record and isHit decides.
    const bool decided = match.decidedOnStoredBytes();
    return activeBookRows(
        match.part().with(rowBytes),
        [&](int number, const store::dateien& rec,
            ListRowCells& cells) -> std::optional<platform::TGridRow> {
            if (!decided && !match.isHit(rec))
                return std::nullopt;
            return row(number, rec, cells);
        },
        [&](const uint8_t* stored) { return match.storedMayHit(stored); }, firstNumber);
}

} // namespace search
