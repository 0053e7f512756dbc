#pragma once
// The pages of the two printouts, a recipe and the shopping list, composed on
// the preview panel with the stored print settings: the recipe with group d,
// the shopping list with group t of Drucker.drk.
//
// Every page starts with a header (the title centred, the date of today at
// the right) and holds lines down to the bottom margin or up to the group's
// line count, whichever comes first; then a new page begins with the header
// again. Texts are wrapped in the printout's own font inside the margins.

#include "platform/widgets/PreviewPanel.h"

#include <QString>

namespace printing {

// A recipe as the edit window shows it, unsaved changes included: the texts
// of its fields and the captions it prints them under.
struct RecipePrintout {
    QString name;         // the printout's title
    QString difficulty;   // "Schwierigkeitsgrad"
    QString quantityUnit; // the caption of the quantity, e.g. "Anz. Personen"
    QString quantity;
    QString cost; // a number in the regional format; empty: none
    QString preparationMinutes;
    QString cookingMinutes;
    QString calories;
    QString enteredOn; // the date the recipe was entered, as text
    QString utensils, ingredients, preparation;

    QString costCaption = QStringLiteral("Kosten ca.");
    QString preparationMinutesCaption = QStringLiteral("Zubereitungszeit       (Min)");
    QString cookingMinutesCaption = QStringLiteral("Koch-/Backzeit          (Min)");
    QString caloriesCaption = QStringLiteral("Kalorien p. Portion");
    QString enteredOnCaption = QStringLiteral("Erfasst am");
    QString utensilsCaption = QStringLiteral("Sie benötigen folgende Küchenutensilien");
    QString ingredientsCaption = QStringLiteral("Zutatenliste");
    QString preparationCaption = QStringLiteral("Zubereitung");
};

// Both read Drucker.drk afresh and replace every page of the preview. A
// cost that is no number raises the conversion error before any page is
// drawn. The header sets the store's Tag_date and tages_datum to today.
void composeRecipe(platform::TNicePreview& preview, const RecipePrintout& recipe);
void composeShoppingList(platform::TNicePreview& preview, const QString& list);

} // namespace printing
