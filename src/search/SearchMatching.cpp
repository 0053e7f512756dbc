#include "search/SearchMatching.h"

#include "platform/core/Errors.h"
#include "platform/core/SysUtils.h"
#include "search/SearchDialog.h"
#include "store/Store.h"

#include <optional>

namespace search {

namespace {

// The empty date mask; only stored dates that sort after it are dates.
const QByteArray emptyDateMask("  .  .    ");

// End of the last field each kind of test reads.
constexpr int textFieldsEnd = 205;                             // section, name and category
constexpr int rowFieldsEnd = 260;                              // cost, date and preparation time
constexpr int ingredientsStart = 6141, ingredientsEnd = 11142; // the ingredient text

QByteArray trimmed(const QByteArray& ansi) {
    qsizetype first = 0, last = ansi.size();
    while (first < last && static_cast<uint8_t>(ansi[first]) <= ' ')
        ++first;
    while (last > first && static_cast<uint8_t>(ansi[last - 1]) <= ' ')
        --last;
    return ansi.mid(first, last - first);
}

std::optional<double> preparationTime(const store::dateien& rec) {
    try {
        return platform::StrToFloat(rec.zeit.str());
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

std::optional<double> dateEntered(const store::dateien& rec) {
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
    if (was == atLeast)
        return value >= searched;
    if (was == atLeast + 1)
        return value <= searched;
    return value == searched;
}

} // namespace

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
    if (::SearchDialog) {
        c.field = ::SearchDialog->textField();
        c.exact = ::SearchDialog->CheckBox1->Checked();
    }
    return c;
}

SearchMatch::SearchMatch(const Criterion& criterion)
    : criterion(criterion),
      term(criterion.was == mode::Text ? matchForm(criterion.objekt) : trimmed(criterion.objekt)) {}

store::RecordPart ingredientsPart() {
    return {ingredientsEnd, 0, ingredientsStart};
}

store::RecordPart SearchMatch::part() const {
    if (criterion.was == mode::Text)
        return criterion.field == TextField::Ingredients ? ingredientsPart() : textFieldsEnd;
    return rowFieldsEnd;
}

QByteArray SearchMatch::textField(const store::dateien& rec) const {
    switch (criterion.field) {
    case TextField::Section:
        return rec.Rubrik.bytes();
    case TextField::Name:
        return rec.name.bytes();
    case TextField::Ingredients:
        return rec.zutaten.bytes();
    case TextField::Category:
        break;
    }
    return rec.kategorie.bytes();
}

bool SearchMatch::textHit(const store::dateien& rec) const {
    const QByteArray field = matchForm(textField(rec));
    if (criterion.exact)
        return field == term;
    return !term.isEmpty() && field.contains(term);
}

bool SearchMatch::isHit(const store::dateien& rec) const {
    const int was = criterion.was;
    switch (was) {
    case mode::Text:
        return textHit(rec);
    case mode::CostAtLeast:
    case mode::CostAtMost:
    case mode::CostEqual:
        return compare(rec.preis, criterion.objekt_zahl, mode::CostAtLeast, was);
    case mode::DateFrom:
    case mode::DateUntil:
    case mode::DateEqual: {
        const auto date = dateEntered(rec);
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
        return date && platform::FormatDateTime("yyyy", *date).toLatin1() == term;
    }
    case mode::SameName:
        return rec.name.bytes() == term;
    default:
        return false;
    }
}

} // namespace search
