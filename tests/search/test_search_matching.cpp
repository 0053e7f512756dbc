// The matching rules: text match with its case and umlaut rules, numbers,
// dates, years and names with their ties and unconvertible records.

#include "SearchFixture.h"
#include "search/SearchMatching.h"

using search::Criterion;
using search::SearchMatch;
using search::TextField;
namespace mode = search::mode;

namespace {

bool hit(const Recipe& recipe, const Criterion& criterion) {
    return SearchMatch(criterion).isHit(recordOf(recipe));
}

Criterion textSearch(TextField field, const QByteArray& term, bool exact) {
    Criterion c;
    c.was = mode::Text;
    c.field = field;
    c.objekt = term;
    c.exact = exact;
    return c;
}

QByteArray ansi(const char* utf8) {
    return platform::toAnsi(QString::fromUtf8(utf8));
}

TEST(SearchMatchingTest, TextMatchByFieldTermAndExactness) {
    const struct {
        TextField field;
        const char* stored;
        const char* term;
        bool exact, expected;
    } cases[] = {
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
        Recipe r;
        const QString stored = QString::fromUtf8(c.stored);
        switch (c.field) {
        case TextField::Name:
            r.name = stored;
            break;
        case TextField::Category:
            r.category = stored;
            break;
        case TextField::Section:
            r.section = stored;
            break;
        case TextField::Ingredients:
            r.ingredients = stored;
            break;
        }
        EXPECT_EQ(hit(r, textSearch(c.field, ansi(c.term), c.exact)), c.expected)
            << c.stored << " / " << c.term << (c.exact ? " exact" : "");
    }
}

TEST(SearchMatchingTest, NumbersAndDatesCountTiesAsHits) {
    platform::clock::setToday(QDate(2026, 12, 15));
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
        criterion.objekt_zahl = c.number;
        criterion.mask1date = c.number;
        EXPECT_EQ(hit(c.recipe, criterion), c.expected)
            << "mode " << c.was << " number " << c.number << " cost " << c.recipe.cost << " time "
            << c.recipe.time.toStdString() << " date " << c.recipe.date.toStdString();
    }
    platform::clock::reset();
}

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
        criterion.objekt = c.term;
        EXPECT_EQ(hit(c.recipe, criterion), c.expected) << c.was << " " << c.term;
    }
}

} // namespace
