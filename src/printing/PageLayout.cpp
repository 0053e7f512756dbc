#include "printing/PageLayout.h"

#include "platform/core/SysUtils.h"
#include "platform/widgets/Printers.h"
#include "printing/PrintStyle.h"
#include "store/SettingsFiles.h"

#include <algorithm>
#include <optional>

namespace printing {

using namespace platform;

namespace {

// Where the two headers differ: the date's line and the first body line
// below the top margin.
struct HeaderPlace {
    int dateTop;
    int bodyBelowMargin;
};
constexpr HeaderPlace RecipeHeader{60, 0};
constexpr HeaderPlace ShoppingListHeader{70, 10};

QString padded(const QString& text) {
    return Format(QStringLiteral("%-30s"), {text});
}

// Draws one printout line by line onto as many pages as it needs.
class PageComposer {
public:
    PageComposer(TNicePreview& preview, const PrintStyle& style, const QString& title,
                 HeaderPlace place)
        : preview(preview), style(style), title(title), place(place),
          left(preview.MarginLeft() - 90 + style.margin) {
        preview.Clear();
        Printer()->Orientation = poPortrait;
        beginPage();
    }

    int L() const { return left; }
    int h() const { return titleHeight; }
    int s() const { return style.spacing; }
    int y = 0;

    // Starts a line at y, on a new page when this one is full. A line kept
    // with the next (a heading) needs room for both; stepToNext is the
    // distance down to the next one.
    void startLine(std::optional<int> stepToNext = std::nullopt) {
        const int bottom = preview.PageHeight() - preview.MarginBottom();
        const int lowestTop = stepToNext ? std::max(y, y + *stepToNext) : y;
        const bool tooLow = lowestTop + canvas->TextHeight(QStringLiteral("Ag")) > bottom;
        const int lines = stepToNext ? 2 : 1;
        const bool countReached = style.lineCount > 0 && linesOnPage + lines > style.lineCount;
        // A page holds at least one line, however large the font.
        if (linesOnPage > 0 && (tooLow || countReached)) {
            preview.EndPage();
            beginPage();
        }
        ++linesOnPage;
    }
    void text(int x, const QString& line) { canvas->TextOut(x, y, line); }
    void setBold(bool bold) { canvas->Font.Style = bold ? fsBold : 0; }

    // The lines of a text wrapped inside the margins at L + 20.
    QStringList wrapped(const QString& body) const {
        const int x = L() + 20;
        return wrapText(*canvas, body, preview.PageWidth() - preview.MarginRight() - x);
    }
    // Wrapped lines one after the other at L + 20, each followed by the
    // step of h + s - 5.
    void lines(const QStringList& wrappedLines) {
        for (const QString& line : wrappedLines) {
            startLine();
            text(L() + 20, line);
            y += h() + s() - 5;
        }
    }

    void finish() { preview.EndPage(); }

private:
    void beginPage() {
        canvas = preview.BeginPage();
        canvas->Font.Name = style.family;
        canvas->Font.setSize(style.size);
        linesOnPage = 0;
        kopf_zeile();
    }

    // The header of every page: the title centred on the page, "Erstellt am"
    // and today's date at the right.
    void kopf_zeile() {
        auto& st = store::state();
        st.Tag_date = Date();
        st.tages_datum = DateToStr(st.Tag_date).left(10);
        canvas->Font.setSize(style.size + 3);
        setBold(true);
        const int w = canvas->TextWidth(title);
        titleHeight = canvas->TextHeight(title);
        canvas->TextOut((preview.PageWidth() - w) / 2, preview.MarginTop() - 70, title);
        canvas->Font.setSize(style.size);
        setBold(false);
        dateLine(": " + st.tages_datum.str());
        y = preview.MarginTop() + place.bodyBelowMargin;
    }

    // "Erstellt am" at R + 600 and the date at R + 650, or right after the
    // words where a larger font makes them wider; moved left where they
    // would pass the page's edge (kept as far from it as the body from the
    // left edge).
    void dateLine(const QString& date) {
        const QString created = QStringLiteral("Erstellt am");
        const int dateOffset = std::max(50, canvas->TextWidth(created));
        const int rightEdge = preview.PageWidth() - (preview.MarginLeft() - 90);
        const int overrun = style.margin + 600 + dateOffset + canvas->TextWidth(date) - rightEdge;
        const int left = style.margin + 600 - std::clamp(overrun, 0, style.margin + 600);
        canvas->TextOut(left, place.dateTop, created);
        canvas->TextOut(left + dateOffset, place.dateTop, date);
    }

    TNicePreview& preview;
    PrintStyle style;
    QString title;
    HeaderPlace place;
    int left;
    TCanvas* canvas = nullptr;
    int titleHeight = 0;
    int linesOnPage = 0;
};

void factLine(PageComposer& page, const QString& label, const QString& value, int step) {
    page.startLine();
    page.text(page.L() + 20, padded(label));
    page.text(page.L() + 150, padded(" : " + value));
    page.y += step;
}

// A heading and its text. The heading stands on the page of the line below
// it: the text's first line, or with no text the next heading (stepToNext
// down from the text's place; none after the last section).
void section(PageComposer& page, const QString& caption, const QString& body,
             std::optional<int> nextHeadingBelowText) {
    const QStringList lines = page.wrapped(body);
    const int down = page.h() + page.s() + 2;
    std::optional<int> stepToNext;
    if (!lines.isEmpty())
        stepToNext = down;
    else if (nextHeadingBelowText)
        stepToNext = down + *nextHeadingBelowText;
    page.startLine(stepToNext);
    page.setBold(true);
    page.text(page.L() + 20, padded(caption + ":"));
    page.setBold(false);
    page.y += down;
    page.lines(lines);
}

// The cost as the regional money format shows it, two decimals, at least
// six characters; an empty field has no cost.
QString costText(const QString& cost) {
    const double amount = cost.trimmed().isEmpty() ? 0.0 : StrToFloat(cost);
    return Format(QStringLiteral("%6.2m"), {amount});
}

} // namespace

void composeRecipe(TNicePreview& preview, const RecipePrintout& recipe) {
    const QString cost = costText(recipe.cost);
    store::druck_lesen();
    PageComposer page(preview, printStyle(store::state().drucke.d, GroupD), recipe.name,
                      RecipeHeader);
    const int fact = page.h() + page.s() - 4;
    factLine(page, QStringLiteral("Schwierigkeitsgrad"), recipe.difficulty, fact);
    factLine(page, recipe.quantityUnit, recipe.quantity, fact);
    page.startLine();
    page.text(page.L() + 20, padded(recipe.costCaption));
    page.text(page.L() + 150, padded(QStringLiteral(" : ")));
    page.text(page.L() + 160, cost);
    page.y += fact;
    factLine(page, recipe.preparationMinutesCaption, recipe.preparationMinutes, fact);
    factLine(page, recipe.cookingMinutesCaption, recipe.cookingMinutes, fact);
    factLine(page, recipe.caloriesCaption, recipe.calories, fact);
    factLine(page, recipe.enteredOnCaption, recipe.enteredOn, page.h() + page.s() + 2);
    const int betweenSections = page.h() + page.s();
    section(page, recipe.utensilsCaption, recipe.utensils, betweenSections);
    page.y += betweenSections;
    section(page, recipe.ingredientsCaption, recipe.ingredients, betweenSections);
    page.y += betweenSections;
    section(page, recipe.preparationCaption, recipe.preparation, std::nullopt);
    page.finish();
}

void composeShoppingList(TNicePreview& preview, const QString& list) {
    store::druck_lesen();
    PageComposer page(preview, printStyle(store::state().drucke.t, GroupT),
                      QStringLiteral("Einkaufsliste"), ShoppingListHeader);
    page.lines(page.wrapped(list));
    page.finish();
}

} // namespace printing
