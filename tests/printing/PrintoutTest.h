#pragma once
// Fixture for printout tests: a fresh store, printing into a PDF file of
// the test folder, read back word by word in page pixels.

#include "GuiTest.h"
#include "PdfText.h"
#include "platform/widgets/PreviewPanel.h"
#include "platform/widgets/Printers.h"
#include "printing/PageLayout.h"
#include "store/SettingsFiles.h"

#include <QPainter>
#include <QPicture>
#include <functional>

class PrintoutTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        platform::printer_test::reset();
        platform::printer_test::printToPdf(pdfPath());
        store::druck_anlegen(); // as the print settings window does at start-up
    }
    void TearDown() override {
        platform::printer_test::reset();
        GuiTest::TearDown();
    }
    QString pdfPath(const QString& name = QStringLiteral("seiten.pdf")) const {
        return folder.file(name);
    }
    // What the last job printed into the file.
    testing_support::PdfText printed(const QString& name = QStringLiteral("seiten.pdf")) const {
        const QRectF paint =
            platform::Printer()->qprinter()->pageLayout().paintRect(QPageLayout::Point);
        return testing_support::readPdfText(pdfPath(name), paint);
    }
    testing_support::PdfText print(const std::function<void(platform::TNicePreview&)>& compose) {
        platform::TNicePreview preview(nullptr);
        compose(preview);
        preview.PrintAll();
        return printed();
    }
    // Drucker.drk with the defaults as changed by the test.
    static void writeSettings(const std::function<void(store::Drucker&)>& change) {
        store::druck_anlegen();
        change(s().drucke);
        store::druck_speichern();
    }
    // Height and width of a text on a page in a font of the settings.
    static int heightOf(const QString& font, int points, bool bold) {
        return measure(font, points, bold, [](platform::TCanvas& c) { return c.TextHeight("Ag"); });
    }
    static int widthOf(const QString& text, const QString& font, int points, bool bold = false) {
        return measure(font, points, bold, [&](platform::TCanvas& c) { return c.TextWidth(text); });
    }

    static printing::RecipePrintout sampleRecipe() {
        printing::RecipePrintout r;
        r.name = "Apfelkuchen";
        r.difficulty = "Leicht";
        r.quantityUnit = "Anz. Personen";
        r.quantity = "4";
        r.cost = "12,50";
        r.preparationMinutes = "30";
        r.cookingMinutes = "45";
        r.calories = "350";
        r.enteredOn = "01.02.2025";
        r.utensils = "Backform";
        r.ingredients = "Mehl";
        r.preparation = "Kneten";
        return r;
    }

private:
    static int measure(const QString& font, int points, bool bold,
                       const std::function<int(platform::TCanvas&)>& what) {
        QPicture picture;
        QPainter painter(&picture);
        platform::TCanvas canvas(&painter, 96);
        canvas.Font.Name = font;
        canvas.Font.setSize(points);
        canvas.Font.Style = bold ? platform::fsBold : 0;
        return what(canvas);
    }
};
