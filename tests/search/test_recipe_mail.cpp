// The mail of a recipe: the subject and text built from the personal data
// and the edit window's fields, exactly, and what reaches the mail program
// of characters the code page lacks.

#include "search/RecipeMail.h"

#include <gtest/gtest.h>

using search::RecipeMailFields;

namespace {

// The trailing blank in the difficulty, the runs of blanks in two labels and the \r\n in the
// ingredients turn up unchanged in the body that BodyOfAFilledRecipe expects. A changed value here
// has to be changed there as well.
RecipeMailFields filledRecipe() {
    return RecipeMailFields{
        .name = "Gulasch",
        .difficulty = "Mittel ",
        .quantityUnit = "Anz. Personen",
        .quantity = "4",
        .costLabel = "Kosten ca.",
        .cost = "12,5",
        .currency = "€",
        .preparationLabel = "Zubereitungszeit       (Min)",
        .preparationMinutes = "20",
        .cookingLabel = "Koch-/Backzeit          (Min)",
        .cookingMinutes = "90",
        .caloriesLabel = "Kalorien p. Portion",
        .calories = "650",
        .ingredients = "500 g Rind\r\n2 Zwiebeln",
        .preparation = "Anbraten, schmoren.",
    };
}

TEST(RecipeMail, SubjectNamesTheUser) {
    store::Stamm_inh personal;
    personal.vorname = "Anna";
    personal.Name = "Müller";
    EXPECT_EQ(search::mailSubject(personal), "Post von Anna Müller");
    // With both names empty the blank after "von" and the blank between first and last name still
    // stand, so the subject ends in two blanks.
    EXPECT_EQ(search::mailSubject(store::Stamm_inh{}), "Post von  ");
}

TEST(RecipeMail, BodyOfAFilledRecipe) {
    // Each line is label, blank, value; the cost line adds a blank and the currency. The body's
    // own breaks are a bare \n, while the ingredients keep the \r\n they came with.
    EXPECT_EQ(search::mailBody(filledRecipe()), "Gulasch\n\n"
                                                "Schwierigkeitsgrad Mittel \n"
                                                "Anz. Personen 4\n"
                                                "Kosten ca. 12,5 €\n"
                                                "Zubereitungszeit       (Min) 20\n"
                                                "Koch-/Backzeit          (Min) 90\n"
                                                "Kalorien p. Portion 650\n\n"
                                                "Zutatenliste\n\n"
                                                "500 g Rind\r\n2 Zwiebeln\n\n"
                                                "Zubereitung\n\n"
                                                "Anbraten, schmoren.\n\n");
}

TEST(RecipeMail, BodyOfAnEmptyRecipeKeepsLabelsAndBlanks) {
    RecipeMailFields empty;
    empty.costLabel = "Kosten ca.";
    empty.preparationLabel = "Zubereitungszeit       (Min)";
    empty.cookingLabel = "Koch-/Backzeit          (Min)";
    empty.caloriesLabel = "Kalorien p. Portion";
    // The unit serves as the label of the quantity line, so without one that line is a single
    // blank. The cost line ends in two blanks, one before the empty cost and one before the empty
    // currency. After each heading two breaks before the empty text and two after it add up to
    // four.
    EXPECT_EQ(search::mailBody(empty), "\n\n"
                                       "Schwierigkeitsgrad \n"
                                       " \n"
                                       "Kosten ca.  \n"
                                       "Zubereitungszeit       (Min) \n"
                                       "Koch-/Backzeit          (Min) \n"
                                       "Kalorien p. Portion \n\n"
                                       "Zutatenliste\n\n\n\n"
                                       "Zubereitung\n\n\n\n");
}

TEST(RecipeMail, CharactersTheCodePageLacksArriveAsQuestionMarks) {
    RecipeMailFields recipe = filledRecipe();
    recipe.name = "Phở Bò ŝ";
    recipe.preparation = "ŝ €";
    const QString body = search::mailBody(recipe);
    // The letters ở and ŝ become one question mark each, while ò and the euro sign come through.
    EXPECT_TRUE(body.startsWith("Ph? Bò ?\n\n")) << body.toStdString();
    EXPECT_TRUE(body.endsWith("Zubereitung\n\n? €\n\n")) << body.toStdString();

    store::Stamm_inh personal;
    personal.vorname = "Zoë";
    // The subject keeps the ë and, as the last name is empty, ends in the separating blank.
    EXPECT_EQ(search::mailSubject(personal), "Post von Zoë ");
}

} // namespace
