#pragma once
// A recipe as plain text handed to the desktop's mail program: the subject
// from the user's personal data, the text from the edit window's fields as
// they stand, both passed through Windows-1252 as the recipe files hold text.

#include "store/Records.h"

#include <QString>

namespace search {

// The edit window's texts that go into the mail, in the mail's order.
struct RecipeMailFields {
    QString name;
    QString difficulty;
    QString quantityUnit, quantity;
    QString costLabel, cost, currency;
    QString preparationLabel, preparationMinutes;
    QString cookingLabel, cookingMinutes;
    QString caloriesLabel, calories;
    QString ingredients; // with the memo's own line breaks
    QString preparation;
};

// "Post von " + first name + " " + name.
QString mailSubject(const store::Stamm_inh& personal);
// The recipe's lines, ended by line feeds only.
QString mailBody(const RecipeMailFields& recipe);

// Hands the mail over and tells the user when it did not reach the mail
// program: "Nutzerabbruch" for a cancelled mail, "Fehler" for any failure;
// a mail handed over shows nothing.
void sendRecipeMail(const QString& subject, const QString& body);

} // namespace search
