// The matching rules: text match with its case and umlaut rules, numbers,
// dates, years and names with their ties and unconvertible records.

#include "SearchFixture.h"
#include "search/SearchMatching.h"

#include <algorithm>
#include <vector>

using search::Criterion;
using search::SearchMatch;
using search::TextField;
namespace mode = search::mode;

namespace {

// Asks the decoded record only. The test on stored bytes has its own cases further down, where
// both answers are compared.
bool hit(const Recipe& recipe, const Criterion& criterion) {
    return SearchMatch(criterion).isHit(recordOf(recipe));
}

// The term is expected in the code page of the stored text, so one with umlauts has to pass
// through ansi() first. Fields not set here keep their defaults.
Criterion textSearch(TextField field, const QByteArray& term, bool exact) {
    Criterion c;
    c.was = mode::Text;
    c.field = field;
    c.objekt = term;
    c.exact = exact;
    return c;
}

// Literals in these tests are UTF-8, in which an umlaut takes two bytes. The conversion gives the
// term the form in which the records hold their text.
QByteArray ansi(const char* utf8) {
    return platform::toAnsi(QString::fromUtf8(utf8));
}

// A text search's case: the stored text of a field, the term, exact or not.
struct TextCase {
    TextField field;
    const char* stored;
    const char* term;
    bool exact, expected;
};

// A recipe whose field holds stored (UTF-8).
Recipe withField(TextField field, const char* stored) {
    // Only the chosen field is filled, so a hit cannot come from another one.
    Recipe r;
    const QString text = QString::fromUtf8(stored);
    switch (field) {
    case TextField::Name:
        r.name = text;
        break;
    case TextField::Category:
        r.category = text;
        break;
    case TextField::Section:
        r.section = text;
        break;
    case TextField::Ingredients:
        r.ingredients = text;
        break;
    }
    return r;
}

// Without exactness the term may stand anywhere in the field; with it the two must be equal.
// Blanks around either side are dropped first, so "  Kuchen " equals " kuchen  ", while
// "Apfelkuchen" is no exact hit for "kuchen". The inner line break of the ingredients counts as
// text, which is why "mehl\r\n3" is found.
TEST(SearchMatchingTest, TextMatchByFieldTermAndExactness) {
    const TextCase cases[] = {
        {TextField::Name, "Apfelkuchen", "kuchen", false, true},
        {TextField::Name, "KUCHEN", "kuchen", false, true},
        {TextField::Name, "  Kuchen  ", "kuchen", false, true},
        {TextField::Name, "Apfelkuchen", "kuchen", true, false},
        {TextField::Name, "KUCHEN", "kuchen", true, true},
        {TextField::Name, "  Kuchen ", " kuchen  ", true, true},
        // only a to z change case: umlauts and ß stay as they are
        {TextField::Name, "KÄSE", "käse", true, false},
        {TextField::Name, "Käse", "käse", true, true},
        {TextField::Name, "KäSE", "käse", true, true},
        {TextField::Name, "Grüße", "GRÜSSE", false, false},
        // an empty term is never a substring; exactly it matches an empty field
        {TextField::Name, "Kuchen", "  ", false, false},
        {TextField::Name, "", "  ", true, true},
        {TextField::Category, "Mittag", "mitt", false, true},
        {TextField::Category, "Abend", "mitt", false, false},
        {TextField::Section, "Suppen", "SUPPEN", true, true},
        {TextField::Section, "Suppen", "Supp", true, false},
        // the ingredients are one text over all their lines
        {TextField::Ingredients, "200 g Mehl\r\n3 Eier", "eier", false, true},
        {TextField::Ingredients, "200 g Mehl\r\n3 Eier", "mehl\r\n3", false, true},
        {TextField::Ingredients, "200 g Mehl\r\n3 Eier", "3 eier", true, false},
    };
    for (const auto& c : cases) {
        const Recipe r = withField(c.field, c.stored);
        EXPECT_EQ(hit(r, textSearch(c.field, ansi(c.term), c.exact)), c.expected)
            << c.stored << " / " << c.term << (c.exact ? " exact" : "");
    }
}

// The bounds belong to the range: a cost of 5 is a hit for at most 5, 5.01 is not. Times are
// stored as text and converted, with a comma allowed as in "1,5". The cases with failing
// conversions use bounds that a fallback value of 0 would satisfy, such as at least 0 or at most
// 100, so they show that such a record is left out, not counted as 0.
TEST(SearchMatchingTest, NumbersAndDatesCountTiesAsHits) {
    platform::clock::setToday(QDate(2026, 12, 15));
    // The date criterion is a plain number, so it fits the same column as costs and times.
    const double day = platform::EncodeDate(2026, 5, 15);
    const struct {
        int was;
        double number;
        Recipe recipe;
        bool expected;
    } cases[] = {
        {mode::CostAtMost, 5, {.cost = 5}, true},
        {mode::CostAtMost, 5, {.cost = 0}, true},
        {mode::CostAtMost, 5, {.cost = 5.01}, false},
        {mode::CostAtLeast, 5, {.cost = 5}, true},
        {mode::CostAtLeast, 5, {.cost = 4.99}, false},
        {mode::CostEqual, 3.5, {.cost = 3.5}, true},
        {mode::CostEqual, 3.5, {.cost = 3.51}, false},
        {mode::TimeAtLeast, 20, {.time = "20"}, true},
        {mode::TimeAtMost, 20, {.time = "20"}, true},
        {mode::TimeAtMost, 2, {.time = "1,5"}, true},
        {mode::TimeEqual, 20, {.time = "25"}, false},
        // a time that is no number is no hit
        {mode::TimeAtLeast, 0, {.time = "lang"}, false},
        {mode::TimeAtMost, 100, {.time = ""}, false},
        {mode::DateFrom, day, {.date = "15.05.2026"}, true},
        {mode::DateUntil, day, {.date = "15.05.2026"}, true},
        {mode::DateEqual, day, {.date = "15.05.2026"}, true},
        {mode::DateFrom, day, {.date = "14.05.2026"}, false},
        {mode::DateUntil, day, {.date = "14.05.2026"}, true},
        // an empty or damaged date is no hit, whatever the operator
        {mode::DateUntil, day, {.date = ""}, false},
        {mode::DateUntil, day, {.date = "  .  .    "}, false},
        {mode::DateFrom, 0, {.date = "31.02.2026"}, false},
    };
    for (const auto& c : cases) {
        Criterion criterion;
        criterion.was = c.was;
        // The number goes into both fields, which spares the table a column saying whether a mode
        // reads the amount or the date.
        criterion.objekt_zahl = c.number;
        criterion.mask1date = c.number;
        EXPECT_EQ(hit(c.recipe, criterion), c.expected)
            << "mode " << c.was << " number " << c.number << " cost " << c.recipe.cost << " time "
            << c.recipe.time.toStdString() << " date " << c.recipe.date.toStdString();
    }
    // A plain TEST has no TearDown, so the fixed date is undone here or it would carry over into
    // later tests. The checks in the loop are EXPECT, which do not leave the function, so this
    // line is reached after a failed case too.
    platform::clock::reset();
}

// The term is trimmed, the stored name is not: "  Suppe" finds "Suppe", but "Suppe" does not find
// "Suppe ". Upper and lower case differ here, unlike in a text search. A year is a hit only if the
// date converts, so "xx.04.2024" fails although 2024 stands in it.
TEST(SearchMatchingTest, YearAndSameNameCompareTrimmedTermsCaseSensitively) {
    const struct {
        int was;
        const char* term;
        Recipe recipe;
        bool expected;
    } cases[] = {
        {mode::Year, "2024", {.date = "03.04.2024"}, true},
        {mode::Year, " 2024 ", {.date = "03.04.2024"}, true},
        {mode::Year, "2023", {.date = "03.04.2024"}, false},
        {mode::Year, "2024", {.date = ""}, false},
        {mode::Year, "2024", {.date = "xx.04.2024"}, false},
        {mode::SameName, "  Suppe", {.name = "Suppe"}, true},
        {mode::SameName, "Suppe", {.name = "Suppe "}, false},
        {mode::SameName, "suppe", {.name = "Suppe"}, false},
    };
    for (const auto& c : cases) {
        Criterion criterion;
        criterion.was = c.was;
        // The terms of this table are plain ASCII and need no conversion to the code page.
        criterion.objekt = c.term;
        EXPECT_EQ(hit(c.recipe, criterion), c.expected) << c.was << " " << c.term;
    }
}

// The stored bytes of a recipe, as a walk of the book hands them over.
std::vector<uint8_t> storedBytes(const store::dateien& rec) {
    // The buffer has the full record size, since save() writes a whole record into it.
    std::vector<uint8_t> bytes(store::dateien::Size);
    rec.save(bytes.data());
    return bytes;
}

// Each case is put to both paths, the decoded record and the raw bytes, and both must give the
// expected answer. Folding case by flipping one bit is right for a to z only: in ASCII "@" and
// "`", or "[" and "{", also differ by just that bit, and the cases with them must not match.
TEST(SearchMatchingTest, StoredBytesDecideATextSearchAsTheDecodedRecordDoes) {
    const TextCase cases[] = {
        {TextField::Ingredients, "1 TL Zimt", "zimt", false, true},
        {TextField::Ingredients, "1 TL zimt", "ZIMT", false, true},
        {TextField::Ingredients, "1 TL Zi mt", "zimt", false, false},
        {TextField::Ingredients, "Zimt", "zimt", true, true},
        {TextField::Ingredients, "Zimt", "zimtstern", false, false},
        // umlauts and ß keep their case, though they differ from it by one bit
        {TextField::Ingredients, "ÄÖÜ", "äöü", false, false},
        {TextField::Ingredients, "äöü", "ÄÖÜ", false, false},
        {TextField::Ingredients, "Grießbrei", "GRIEßBREI", true, true},
        {TextField::Ingredients, "Grießbrei", "grießbrei", true, true},
        {TextField::Ingredients, "Grießbrei", "griessbrei", false, false},
        {TextField::Ingredients, "Äpfel, Öl und Übriges", "äpfel", false, false},
        {TextField::Ingredients, "Äpfel, Öl und Übriges", "Öl UND Ü", false, true},
        {TextField::Name, "@Home", "`home", false, false},
        {TextField::Name, "[Brot]", "{brot}", true, false},
        {TextField::Name, "Crème brûlée", "CRèME BRûLéE", true, true},
        // blanks and control characters are trimmed, a no-break space is not
        {TextField::Name, "\tKuchen\r\n", "kuchen", true, true},
        {TextField::Name, "\xc2\xa0Kuchen", "kuchen", true, false},
        {TextField::Name, "Kuchen", "  ", true, false},
        {TextField::Section, "Suppen", "suppen", true, true},
        {TextField::Section, "Suppen", "n", false, true},
        {TextField::Category, "Süß", "süß", true, true},
        {TextField::Category, "Süß", "SÜß", true, false},
        {TextField::Category, "Süß", "", false, false},
    };
    for (const auto& c : cases) {
        const Recipe r = withField(c.field, c.stored);
        const store::dateien rec = recordOf(r);
        const SearchMatch match(textSearch(c.field, ansi(c.term), c.exact));
        // For a text search the answer from the stored bytes is final, not a mere preselection.
        // The exact comparison of storedMayHit below rests on that.
        ASSERT_TRUE(match.decidedOnStoredBytes());
        EXPECT_EQ(match.isHit(rec), c.expected) << c.stored << " / " << c.term;
        // The temporary vector lives until the end of this expression, so the pointer is valid for
        // the whole call.
        EXPECT_EQ(match.storedMayHit(storedBytes(rec).data()), c.expected)
            << c.stored << " / " << c.term;
    }
}

TEST(SearchMatchingTest, StoredFieldsReadAsTheirTypesLoadThem) {
    // The name holds 40 characters, so the x at the end is cut off and 40 times n remains.
    std::vector<uint8_t> bytes = storedBytes(recordOf({.name = QString(40, u'n') + "x"}));
    // a length byte past the field's capacity reads as the capacity
    bytes[store::dateien::NameOffset] = 200;
    // Were the length of 200 believed, the bytes of the following fields would join the name and
    // the exact match would fail.
    EXPECT_TRUE(SearchMatch(textSearch(TextField::Name, QByteArray(40, 'N'), true))
                    .storedMayHit(bytes.data()));
    // an ingredient text without its zero byte fills the whole field
    const int field = decltype(store::dateien::zutaten)::StoredSize;
    std::fill_n(bytes.begin() + store::dateien::ZutatenOffset, field, uint8_t('a'));
    // The last two bytes are now "az". Finding AZ shows that the search reaches the very end of
    // the field; ZA stands nowhere in it and must be missed.
    bytes[store::dateien::ZutatenOffset + field - 1] = 'z';
    EXPECT_TRUE(
        SearchMatch(textSearch(TextField::Ingredients, "AZ", false)).storedMayHit(bytes.data()));
    EXPECT_FALSE(
        SearchMatch(textSearch(TextField::Ingredients, "ZA", false)).storedMayHit(bytes.data()));
}

// For such searches storedMayHit() answers true because it cannot rule the record out, not because
// it matched. Here a cost of 5 passes it although the limit is 1, and isHit() then refuses the
// record. A caller has to ask isHit() whenever decidedOnStoredBytes() is false.
TEST(SearchMatchingTest, OtherSearchesLeaveTheDecisionToTheDecodedRecord) {
    Criterion criterion;
    criterion.was = mode::CostAtMost;
    criterion.objekt_zahl = 1;
    const SearchMatch match(criterion);
    const store::dateien rec = recordOf({.cost = 5});
    EXPECT_FALSE(match.decidedOnStoredBytes());
    EXPECT_TRUE(match.storedMayHit(storedBytes(rec).data()));
    EXPECT_FALSE(match.isHit(rec));
}

} // namespace
