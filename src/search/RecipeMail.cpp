/*
 * Turns the texts of a recipe into a mail subject and a plain body and hands both to the desktop's
 * mail program. The two builders only compute strings, and each converts its finished text once
 * through the code page. sendRecipeMail takes the strings as they come, so text from elsewhere
 * would go out unconverted.
 */
#include "search/RecipeMail.h"

#include "platform/core/Cp1252.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Shell.h"

namespace search {

namespace {

// What the text looks like once it has been through the code page: a
// character the code page lacks arrives as "?".
QString throughCodePage(const QString& text) {
    return platform::fromAnsi(platform::toAnsi(text));
}

} // namespace

QString mailSubject(const store::Stamm_inh& personal) {
    return throughCodePage("Post von " + personal.vorname.str() + " " + personal.Name.str());
}

QString mailBody(const RecipeMailFields& r) {
    // An empty field keeps its label and its line: with no cost entered, the line still holds the
    // cost label, two blanks and the currency.
    const QString body = r.name + "\n\n"                                          //
                         + "Schwierigkeitsgrad " + r.difficulty + "\n"            //
                         + r.quantityUnit + " " + r.quantity + "\n"               //
                         + r.costLabel + " " + r.cost + " " + r.currency + "\n"   //
                         + r.preparationLabel + " " + r.preparationMinutes + "\n" //
                         + r.cookingLabel + " " + r.cookingMinutes + "\n"         //
                         + r.caloriesLabel + " " + r.calories + "\n\n"            //
                         + "Zutatenliste\n\n" + r.ingredients + "\n\n"            //
                         + "Zubereitung\n\n" + r.preparation + "\n\n";
    return throughCodePage(body);
}

void sendRecipeMail(const QString& subject, const QString& body) {
    // Sent has its own silent case, so a message box appears for the other two results alone.
    switch (platform::Shell().sendMail(subject, body)) {
    case platform::MailResult::Sent:
        break;
    case platform::MailResult::Cancelled:
        platform::ShowMessage("Nutzerabbruch");
        break;
    case platform::MailResult::Failed:
        platform::ShowMessage("Fehler");
        break;
    }
}

} // namespace search
