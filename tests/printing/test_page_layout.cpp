// The recipe and shopping-list pages as they come out of the printer: the
// places of labels, values, headings and the header, the line steps, the
// wrapping inside the margins and the breaks onto further pages.

#include "PrintoutTest.h"
#include "platform/core/Errors.h"
#include "platform/widgets/FontFamilies.h"
#include "printing/PrintStyle.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace testing_support;
using printing::composeRecipe;
using printing::composeShoppingList;
using printing::RecipePrintout;

namespace {

// Absolute places get a whole pixel of tolerance, since reading glyph boxes back adds a small
// offset. Distances between two lines of one font carry the same offset on both sides, so it
// cancels and a quarter pixel is enough.
constexpr double Near = 1.0;   // pixels: a position read back from the PDF
constexpr double Exact = 0.25; // pixels: a step between two lines in one font
// The page measures 816 by 1056 pixels with 96 pixels kept free at the right and at the bottom,
// which puts the limits at 720 and 960. Body text has to end inside them; the header is left out
// of these checks.
constexpr int BottomLimit = 1056 - 96;
constexpr int RightLimit = 816 - 96;

// Each helper composes into a preview and hands back the words read from the resulting PDF, so the
// tests judge printed output and not the composer's inner state. Settings must be written with
// writeSettings before printing, because a finished PdfText no longer changes.
class PageLayoutTest : public PrintoutTest {
protected:
    PdfText printRecipe(const RecipePrintout& recipe) {
        return print([&](platform::TNicePreview& p) { composeRecipe(p, recipe); });
    }
    PdfText printList(const QString& list) {
        return print([&](platform::TNicePreview& p) { composeShoppingList(p, list); });
    }
    // The recipe title's height in the default settings (Tahoma 11 point bold).
    static int recipeH() { return heightOf("Tahoma", 11, true); }
};

TEST_F(PageLayoutTest, DefaultRecipeFactLinesStandInTheirColumns) {
    const PdfText pdf = printRecipe(sampleRecipe());
    ASSERT_EQ(pdf.pages, 1);
    const PdfWord first = pdf.first("Schwierigkeitsgrad");
    EXPECT_NEAR(first.box.left(), 26, Near);
    EXPECT_NEAR(first.box.top(), 96, Near);
    // The values follow " : " at 156; the cost amount stands at 166.
    const auto colons = pdf.all(":");
    // The colon is a word of its own in the PDF and occurs on several lines, so the one wanted is
    // picked by sharing its top with the first label.
    const auto colon = std::find_if(colons.begin(), colons.end(), [&](const PdfWord& w) {
        return std::abs(w.box.top() - first.box.top()) < Near;
    });
    // The iterator is dereferenced next, so a missing colon has to end the test here.
    ASSERT_NE(colon, colons.end());
    EXPECT_NEAR(colon->box.left(), 156 + widthOf(" ", "Tahoma", 8), Near);
    // Separator and value share one starting point at 156: the colon stands one blank further
    // right, the value the full width of " : " further right.
    EXPECT_NEAR(pdf.first("Leicht").box.left(), 156 + widthOf(" : ", "Tahoma", 8), Near);
    EXPECT_NEAR(pdf.first("12,50").box.left(), 166, Near);
    EXPECT_EQ(pdf.first("€").page, 0);

    const int h = recipeH();
    const std::vector<QString> labels = {
        "Schwierigkeitsgrad", "Anz.",     "Kosten", "Zubereitungszeit",
        "Koch-/Backzeit",     "Kalorien", "Erfasst"};
    // Starts at 1 because each label is measured against the one above it; the first label's own
    // place was checked before. With a title height of 18, for example, neighbouring fact lines
    // would stand 14 pixels apart.
    for (size_t i = 1; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i].toStdString());
        const PdfWord above = pdf.first(labels[i - 1]), here = pdf.first(labels[i]);
        EXPECT_NEAR(here.box.left(), 26, Near);
        EXPECT_NEAR(here.box.top() - above.box.top(), h - 4, Exact);
    }
    // After the date entered: h + 2 down to the first heading.
    EXPECT_NEAR(pdf.first("Sie").box.top() - pdf.first("Erfasst").box.top(), h + 2, Exact);
    // "Sie" begins the first heading and "Backform" the text under it. Both gaps are h + 2, wider
    // than the h - 4 between fact lines, so the heading stands clear on both sides.
    EXPECT_NEAR(pdf.first("Backform").box.top() - pdf.first("Sie").box.top(), h + 2, Exact);
}

TEST_F(PageLayoutTest, HeaderCentresTheTitleAndPutsTodayAtTheRight) {
    const PdfText pdf = printRecipe(sampleRecipe());
    const PdfWord title = pdf.first("Apfelkuchen");
    // 408 is half the page width of 816, so the title is centred on the sheet and not between the
    // body's margins.
    EXPECT_NEAR(title.box.center().x(), 408, Near);
    EXPECT_NEAR(title.box.top(), 26, Near);
    EXPECT_NEAR(pdf.first("Erstellt").box.left(), 600, Near);
    EXPECT_NEAR(pdf.first("Erstellt").box.top(), 60, Near);
    // ": " + today at 650, or right after "Erstellt am" where that is wider.
    const PdfWord date = pdf.first("15.12.2026");
    // The date starts where the larger of two positions lies: the fixed column 650, or the end of
    // "Erstellt am" drawn from 600. If that caption is 52 pixels wide, for instance, 652 wins over
    // 650. The ": " belongs to the same run, so its width is added before the digits.
    EXPECT_NEAR(date.box.left(),
                std::max(650, 600 + widthOf("Erstellt am", "Tahoma", 8)) +
                    widthOf(": ", "Tahoma", 8),
                Near);
    EXPECT_NEAR(date.box.top(), 60, Near);
    // The printed date is compared with the day held in the shared state as well, so the literal
    // above cannot drift away from the fixture's date.
    EXPECT_EQ(s().tages_datum.str(), "15.12.2026");
}

TEST_F(PageLayoutTest, TheLeftOffsetMovesBodyAndDateButNotTheTitle) {
    // An offset of 40 turns the label column 26 into 66, the value column 156 into 196 and the
    // date caption 600 into 640. The title keeps its centre at 408.
    writeSettings([](store::Drucker& d) {
        d.d.rand = 40;
        d.t.rand = 200; // the shopping list's offset is no recipe's business
    });
    const PdfText pdf = printRecipe(sampleRecipe());
    EXPECT_NEAR(pdf.first("Schwierigkeitsgrad").box.left(), 66, Near);
    EXPECT_NEAR(pdf.first("Leicht").box.left(), 196 + widthOf(" : ", "Tahoma", 8), Near);
    EXPECT_NEAR(pdf.first("Backform").box.left(), 66, Near);
    EXPECT_NEAR(pdf.first("Erstellt").box.left(), 640, Near);
    EXPECT_NEAR(pdf.first("Apfelkuchen").box.center().x(), 408, Near);
}

TEST_F(PageLayoutTest, AnEmptyTextGivesItsHeadingAndNoLines) {
    RecipePrintout recipe = sampleRecipe();
    recipe.utensils.clear();
    writeSettings([](store::Drucker& d) { d.d.zeilen_abstand = 3; });
    const PdfText pdf = printRecipe(recipe);
    // The local s hides the fixture's s() from here to the end of the test, so the shared state
    // cannot be reached by that name below.
    const int h = recipeH(), s = 3;
    // Without spacing, a heading stands h + 2 above its text and the next heading h below the
    // text's end, together 2h + 2. The spacing of 3 enters once for each of the two steps, giving
    // 2h + 8, and an empty text adds no line step of its own.
    EXPECT_NEAR(pdf.first("Zutatenliste:").box.top() - pdf.first("Sie").box.top(),
                2 * h + 2 * s + 2, Exact);
}

TEST_F(PageLayoutTest, LineBreaksStartLinesAndAFinalBreakAddsNone) {
    RecipePrintout recipe = sampleRecipe();
    // A carriage return and line feed pair has to count as one break. Were the two characters
    // counted separately, "Zucker" would land four steps below "Mehl" instead of two.
    recipe.ingredients = "Mehl\r\n\r\nZucker\r\n";
    const PdfText pdf = printRecipe(recipe);
    const int h = recipeH();
    const double mehl = pdf.first("Mehl").box.top();
    // Two breaks in a row: one empty line between.
    EXPECT_NEAR(pdf.first("Zucker").box.top() - mehl, 2 * (h - 5), Exact);
    // The final break gives no line: the next heading follows the last line.
    EXPECT_NEAR(pdf.first("Zubereitung:").box.top() - pdf.first("Zucker").box.top(), (h - 5) + h,
                Exact);
}

TEST_F(PageLayoutTest, CaptionsWithRunsOfBlanksArePrintedAsTheyStand) {
    const PdfText pdf = printRecipe(sampleRecipe());
    const PdfWord word = pdf.first("Zubereitungszeit"), min = pdf.all("(Min)").front();
    // The distance equals the width of the caption with its full run of blanks. Collapsing the run
    // to one blank, as many text layouts do, would pull "(Min)" to the left and fail here.
    EXPECT_NEAR(min.box.left() - word.box.left(), widthOf("Zubereitungszeit       ", "Tahoma", 8),
                Near);
}

TEST_F(PageLayoutTest, TheDateNeverCoversErstelltAm) {
    struct Case {
        bool recipe;
        int size;
    };
    // The small sizes are the two groups' defaults, 8 for the recipe and 10 for the list; 16 and
    // 24 make the header text so wide that its fixed columns no longer suffice.
    for (const Case& c : {Case{true, 8}, Case{false, 10}, Case{true, 16}, Case{false, 24}}) {
        SCOPED_TRACE(testing::Message() << (c.recipe ? "recipe " : "list ") << c.size);
        // The conditional yields a reference to the chosen group, so the assignment changes the
        // settings themselves and leaves the other group alone.
        writeSettings([&](store::Drucker& d) { (c.recipe ? d.d : d.t).text_Hoehe = c.size; });
        const PdfText pdf = c.recipe ? printRecipe(sampleRecipe()) : printList("Milch");
        const PdfWord created = pdf.first("Erstellt"), date = pdf.first("15.12.2026");
        // This is a lower bound only: the date may stand further right, as it does when column 650
        // lies beyond the caption's end.
        EXPECT_GE(date.box.left(), created.box.left() + widthOf("Erstellt am", "Tahoma", c.size) +
                                       widthOf(": ", "Tahoma", c.size) - Near);
        // At 600 where the page has room, moved left at the page's edge.
        if (c.size <= 10) {
            EXPECT_NEAR(created.box.left(), 600, Near);
        }
        // The header is held to the paper's edge at 816, not to the body's right margin at 720.
        EXPECT_LE(date.box.right(), 816);
    }
}

TEST_F(PageLayoutTest, AHeadingIsNeverTheLastLineOfAPage) {
    struct Case {
        int lineCount, spacing;
    };
    // A page ends by the line count or, with none, at the bottom margin;
    // the ingredients push the preparation's heading over every place.
    for (const Case& c : {Case{20, 0}, Case{0, 10}}) {
        // One more ingredient moves the preparation's heading down by one line. Running through 45
        // amounts takes it past the end of a page at different offsets, including the critical one
        // where the heading alone would still fit.
        for (int ingredients = 1; ingredients <= 45; ++ingredients) {
            SCOPED_TRACE(testing::Message()
                         << c.lineCount << " lines per page, " << ingredients << " ingredients");
            writeSettings([&](store::Drucker& d) {
                d.d.anz_zeilen = c.lineCount;
                d.d.zeilen_abstand = c.spacing;
            });
            RecipePrintout recipe = sampleRecipe();
            QStringList lines;
            for (int i = 1; i <= ingredients; ++i)
                lines << QStringLiteral("Zutat%1").arg(i);
            recipe.ingredients = lines.join("\r\n");
            const PdfText pdf = printRecipe(recipe);
            // "Kneten" has to be unique, since the next check takes its first occurrence as the
            // beginning of the preparation text.
            ASSERT_EQ(pdf.all("Kneten").size(), 1u);
            // A heading and the first line under it must share a page. ASSERT ends the test at the
            // first bad amount, which the trace names, instead of repeating the failure through
            // the rest of the sweep.
            ASSERT_EQ(pdf.first("Zubereitung:").page, pdf.first("Kneten").page);
            ASSERT_EQ(pdf.first("Zutatenliste:").page, pdf.first("Zutat1").page);
        }
    }
}

// Words "w0001" ... in a preparation text of about 10,000 characters.
QString longText(int words) {
    // The number is padded to four digits, so 7 becomes "w0007" and each word has five characters
    // up to 9999. With one blank between words, n words give 6n - 1 characters: 1666 words make
    // 9995. Equal lengths also keep one word from being the beginning of another.
    QStringList parts;
    for (int i = 1; i <= words; ++i)
        parts << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    return parts.join(u' ');
}

TEST_F(PageLayoutTest, ALongPreparationRunsOverPagesEveryLineOnce) {
    RecipePrintout recipe = sampleRecipe();
    recipe.preparation = longText(1666); // 9,995 characters
    ASSERT_GE(recipe.preparation.size(), 9990);
    const PdfText pdf = printRecipe(recipe);
    // Later checks read page index 1, so a text that fits on one page must stop the test here.
    ASSERT_GE(pdf.pages, 2);
    for (int i = 1; i <= 1666; ++i) {
        const auto found = pdf.all(QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0')));
        // Exactly one hit shows both failures of a page break: a line dropped between two pages
        // gives none, a line repeated on the next page gives two.
        ASSERT_EQ(found.size(), 1u) << i;
    }
    for (int page = 0; page < pdf.pages; ++page) {
        SCOPED_TRACE(page);
        int lines = 0;
        double lastTop = -1;
        for (const PdfWord& word : pdf.onPage(page)) {
            EXPECT_LE(word.box.bottom(), BottomLimit + Near) << word.text.toStdString();
            // Words on one line share a top, so a new line is counted only when the top grows by
            // more than the tolerance. This relies on the words coming from top to bottom. The
            // limit of 90 lies between the header, whose lower row is at 60, and the body, which
            // starts at 96.
            if (word.box.top() > lastTop + Exact && word.box.top() > 90)
                ++lines, lastTop = word.box.top();
        }
        EXPECT_LE(lines, 50); // the recipe group's line count
        // How the PDF reader splits the header into words depends on the
        // font's spacing; the text itself must be there on every page.
        QString header;
        for (const PdfWord& word : pdf.onPage(page))
            if (word.box.top() < 90)
                header += word.text;
        EXPECT_EQ(header, "ApfelkuchenErstelltam:15.12.2026");
    }
    // Each further page starts at the top margin.
    const auto second = pdf.onPage(1);
    // Starts far below the page so that the first body word replaces it; the minimum is then the
    // top of the highest body line on the second page.
    double top = 1e9;
    for (const PdfWord& word : second)
        if (word.box.top() > 90)
            top = std::min(top, word.box.top());
    EXPECT_NEAR(top, 96, Near);
}

TEST_F(PageLayoutTest, TheLineCountOrOnlyTheHeightEndsAPage) {
    struct Case {
        int lineCount;
        int firstPageLines; // lines below the header on page 1
    };
    // Spacing 12 makes a line step of h + 7; with 0 or less lines per page
    // the bottom margin alone decides.
    const int step = recipeH() - 5 + 12;
    // A count of 20 must give exactly 20 lines. The -1 is a mark for the test itself: no count is
    // expected, and the last line's distance to the bottom margin is checked instead.
    for (const Case& c : {Case{20, 20}, Case{0, -1}, Case{-3, -1}}) {
        SCOPED_TRACE(c.lineCount);
        writeSettings([&](store::Drucker& d) {
            d.d.anz_zeilen = c.lineCount;
            d.d.zeilen_abstand = 12;
        });
        RecipePrintout recipe = sampleRecipe();
        // Turning the blanks into line breaks gives 300 lines of one word, enough to overfill a
        // page by either rule and independent of where wrapping would fall.
        recipe.preparation = longText(300).replace(u' ', QStringLiteral("\r\n"));
        const PdfText pdf = printRecipe(recipe);
        std::vector<double> tops;
        // The empty test has to come first, because back() may not be called on an empty vector.
        // Each entry is the top of one body line.
        for (const PdfWord& word : pdf.onPage(0))
            if (word.box.top() > 90 && (tops.empty() || word.box.top() > tops.back() + Exact))
                tops.push_back(word.box.top());
        if (c.firstPageLines > 0) {
            EXPECT_EQ(static_cast<int>(tops.size()), c.firstPageLines);
        } else {
            ASSERT_FALSE(tops.empty());
            // Full down to the margin: one more line would not have fitted.
            const int lineHeight = heightOf("Tahoma", 8, false);
            // The two checks enclose the break from both sides: the last line still ends above
            // 960, and a line one step lower would have ended below it. A page broken too early
            // fails the second check.
            EXPECT_LE(tops.back() + lineHeight, BottomLimit + Near);
            EXPECT_GT(tops.back() + step + lineHeight, BottomLimit - Near);
        }
        EXPECT_GE(pdf.pages, 2);
    }
}

TEST_F(PageLayoutTest, ALargeFontWrapsInsideTheRightMargin) {
    writeSettings([](store::Drucker& d) { d.d.text_Hoehe = 20; });
    RecipePrintout recipe = sampleRecipe();
    recipe.preparation = longText(200) + " " + QString(120, u'x'); // and one word wider than a line
    const PdfText pdf = printRecipe(recipe);
    int xs = 0;
    for (const PdfWord& word : pdf.words) {
        if (word.box.top() < 90)
            continue; // the header keeps its places
        EXPECT_LE(word.box.right(), RightLimit + Near) << word.text.toStdString();
        // The long word comes back in pieces, one for each line it was broken over. Adding their
        // lengths gives 120 again only if no character was dropped or doubled at a break.
        if (word.text.startsWith(u'x'))
            xs += word.text.size();
    }
    EXPECT_EQ(xs, 120); // broken where it reached the margin, nothing lost
    // Ordinary words fit on a line and must move down whole; a word split at the margin would no
    // longer be found under its full text.
    for (int i = 1; i <= 200; ++i)
        EXPECT_EQ(pdf.all(QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'))).size(), 1u) << i;
}

TEST_F(PageLayoutTest, ACostThatIsNoNumberStopsBeforeAnyPage) {
    RecipePrintout recipe = sampleRecipe();
    recipe.cost = "zwölf";
    platform::TNicePreview preview(nullptr);
    EXPECT_THROW(composeRecipe(preview, recipe), platform::EConvertError);
    // The cost is converted before the first page is begun, so the exception leaves the preview
    // empty and not with half a recipe in it.
    EXPECT_EQ(preview.PageCount(), 0);
    // An empty cost field is no cost.
    recipe.cost.clear();
    const PdfText pdf = printRecipe(recipe);
    // A cleared field passes the same conversion without an exception and is printed as "0,00" in
    // the usual amount column.
    EXPECT_NEAR(pdf.first("0,00").box.left(), 166, Near);
}

TEST_F(PageLayoutTest, TheShoppingListHasItsOwnHeaderAndSteps) {
    const PdfText pdf = printList("Milch\r\nBrot\r\nKäse");
    ASSERT_EQ(pdf.pages, 1);
    // The list's default size is 10, so its title is set in 13 point bold, and its default spacing
    // is 2. The line step h + s - 5 is therefore h - 3. As above, the local s hides the fixture's
    // s().
    const int h = heightOf("Tahoma", 13, true), s = 2;
    EXPECT_NEAR(pdf.first("Einkaufsliste").box.center().x(), 408, Near);
    EXPECT_NEAR(pdf.first("Erstellt").box.top(), 70, Near);
    const PdfWord milk = pdf.first("Milch");
    EXPECT_NEAR(milk.box.left(), 26, Near);
    // Date and body stand 10 pixels lower than in the recipe: 70 instead of 60, and 106 instead of
    // 96.
    EXPECT_NEAR(milk.box.top(), 106, Near);
    EXPECT_NEAR(pdf.first("Brot").box.top() - milk.box.top(), h + s - 5, Exact);
    EXPECT_NEAR(pdf.first("Käse").box.top() - milk.box.top(), 2 * (h + s - 5), Exact);
}

TEST_F(PageLayoutTest, ALongShoppingListRepeatsItsHeaderOnEveryPage) {
    // Seventy items at 30 lines a page fill 30, 30 and 10 lines, so the pages begin with items 1,
    // 31 and 61.
    writeSettings([](store::Drucker& d) { d.t.anz_zeilen = 30; });
    QStringList items;
    for (int i = 1; i <= 70; ++i)
        items << QStringLiteral("Artikel%1").arg(i);
    const PdfText pdf = printList(items.join("\r\n"));
    ASSERT_EQ(pdf.pages, 3);
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(pdf.onPage(page).front().text, "Einkaufsliste") << page;
        EXPECT_EQ(pdf.first(QStringLiteral("Artikel%1").arg(page * 30 + 1)).page, page);
    }
}

// The words of a printout drawn on the screen and on paper, each once.
void expectEveryWordOnce(const PdfText& pdf, const QStringList& words) {
    for (const QString& word : words)
        EXPECT_EQ(pdf.all(word).size(), 1u) << word.toStdString();
}

TEST_F(PageLayoutTest, AnAllZeroSettingsFilePrintsInTheGroupsDefaultFonts) {
    // The file is written directly as raw zero bytes, so each group reaches the composer without a
    // size, a line count or a font name.
    folder.write("Drucker.drk", QByteArray(store::Drucker::Size, '\0'));
    for (const bool recipe : {true, false}) {
        SCOPED_TRACE(recipe ? "recipe" : "shopping list");
        platform::TNicePreview preview(nullptr);
        preview.resize(600, 500);
        if (recipe)
            composeRecipe(preview, sampleRecipe());
        else
            composeShoppingList(preview, "Milch\r\nBrot");
        // Drawing on the screen first checks that it leaves nothing behind in the print job: words
        // drawn into both would be found twice in the PDF.
        preview.grab(); // the pages drawn on the screen
        preview.PrintAll();
        const PdfText pdf = printed();
        ASSERT_EQ(pdf.pages, 1);
        // Size 0 is the group's default size, the empty name its font.
        const QString title = recipe ? "Apfelkuchen" : "Einkaufsliste";
        const int size = recipe ? 8 : 10;
        // The title is three points larger than the text and bold, so the substituted sizes 8 and
        // 10 show up as 11 and 13.
        EXPECT_NEAR(pdf.first(title).box.width(), widthOf(title, "Tahoma", size + 3, true), Near);
        expectEveryWordOnce(pdf, recipe ? QStringList{"Schwierigkeitsgrad", "Backform", "Kneten"}
                                        : QStringList{"Milch", "Brot"});
    }
    // The defaults are put in while composing and are not written back: the file still holds the
    // bytes it had before.
    EXPECT_EQ(folder.read("Drucker.drk"), QByteArray(store::Drucker::Size, '\0'));
}

TEST_F(PageLayoutTest, AFontNameThatIsEmptyOrNotInstalledPrintsInTheDefaultFont) {
    for (const char* name : {"", "   ", "Keine Solche Schrift"}) {
        SCOPED_TRACE(name);
        writeSettings([&](store::Drucker& d) {
            d.d.schrift = name;
            d.d.text_Hoehe = 12;
        });
        const PdfText pdf = printRecipe(sampleRecipe());
        // Only the family is replaced. The stored size 12 stays in force, giving a title of 15
        // points and labels of 12.
        EXPECT_NEAR(pdf.first("Apfelkuchen").box.width(),
                    widthOf("Apfelkuchen", "Tahoma", 15, true), Near);
        EXPECT_NEAR(pdf.first("Schwierigkeitsgrad").box.width(),
                    widthOf("Schwierigkeitsgrad", "Tahoma", 12), Near);
    }
}

TEST(PrintStyle, AFontNameCutToItsFieldPrintsInItsFamily) {
    qtApp();
    const QString family = "DejaVu Serif Condensed";
    if (!platform::fontFamilies().contains(family))
        GTEST_SKIP() << "needs " << family.toStdString();
    store::DruckGruppe group{};
    group.text_Hoehe = 10;
    // Twenty of the 22 characters remain, "DejaVu Serif Condens", which is not the full family
    // name. The style has to find the installed family that the cut name belongs to instead of
    // turning to the default font.
    group.schrift = family.left(20);
    EXPECT_EQ(printing::printStyle(group, printing::GroupD).family, family);
}

TEST(PrintStyle, StoredValuesAreHeldToRangesThatCompose) {
    qtApp();
    // Each case changes one stored field with set and reads the matching value of the finished
    // style with get, so a wrong limit is reported under its own label.
    struct Case {
        const char* label;
        std::function<void(store::DruckGruppe&)> set;
        std::function<int(const printing::PrintStyle&)> get;
        int expected;
    };
    // Being constexpr, both limits can be read inside the lambdas below without a capture.
    constexpr int Max = std::numeric_limits<int32_t>::max();
    constexpr int Min = std::numeric_limits<int32_t>::min();
    // Too large values are cut to the upper limit, but the lower ends differ. A negative size
    // falls back to the group's default 8, a negative line count becomes 0 and so leaves the page
    // end to the bottom margin, and margin and spacing have negative limits of their own. That is
    // why a spacing of -7 passes unchanged.
    const std::vector<Case> cases = {
        {"huge size", [](auto& g) { g.text_Hoehe = Max; }, [](auto& p) { return p.size; },
         printing::MaxPrintFontSize},
        {"negative size", [](auto& g) { g.text_Hoehe = Min; }, [](auto& p) { return p.size; }, 8},
        {"size as stored", [](auto& g) { g.text_Hoehe = 14; }, [](auto& p) { return p.size; }, 14},
        {"huge line count", [](auto& g) { g.anz_zeilen = Max; },
         [](auto& p) { return p.lineCount; }, printing::MaxPrintLineCount},
        {"negative line count", [](auto& g) { g.anz_zeilen = -3; },
         [](auto& p) { return p.lineCount; }, 0},
        {"huge margin", [](auto& g) { g.rand = Max; }, [](auto& p) { return p.margin; },
         printing::MaxPrintMargin},
        {"negative margin", [](auto& g) { g.rand = Min; }, [](auto& p) { return p.margin; },
         printing::MinPrintMargin},
        {"huge spacing", [](auto& g) { g.zeilen_abstand = Max; }, [](auto& p) { return p.spacing; },
         printing::MaxPrintSpacing},
        {"negative spacing as stored", [](auto& g) { g.zeilen_abstand = -7; },
         [](auto& p) { return p.spacing; }, -7},
        {"very negative spacing", [](auto& g) { g.zeilen_abstand = Min; },
         [](auto& p) { return p.spacing; }, -printing::MaxPrintSpacing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        store::DruckGruppe group;
        // The group starts from the recipe's ordinary default values, so the one field changed
        // next is the sole cause of a different result.
        group.set(8, 1, 50, 0, 0, "Tahoma");
        c.set(group);
        EXPECT_EQ(c.get(printing::printStyle(group, printing::GroupD)), c.expected);
    }
}

TEST_F(PageLayoutTest, ExtremeStoredValuesStillComposeAndPrint) {
    constexpr int Max = std::numeric_limits<int32_t>::max();
    constexpr int Min = std::numeric_limits<int32_t>::min();
    for (const int value : {Max, Min}) {
        SCOPED_TRACE(value);
        writeSettings([&](store::Drucker& d) {
            d.d.set(value, value, value, value, value, "Tahoma");
            d.t.set(value, value, value, value, value, "Tahoma");
        });
        // The body is drawn on the page, not lost beyond any coordinate.
        for (const PdfText& pdf : {printRecipe(sampleRecipe()), printList("Milch\r\nBrot")}) {
            // The bound on the pages catches a composer that advances too little or breaks after
            // each line and so runs on without a sensible end.
            EXPECT_LE(pdf.pages, 100);
            const auto first = pdf.onPage(0);
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const PdfWord& word) {
                return word.box.top() > 90 && word.box.left() < 816;
            }));
        }
    }
}

} // namespace
