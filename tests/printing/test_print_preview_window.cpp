// The print preview window: its openers (composing before the calling
// window closes), the view buttons, printing into PDF files, the printer
// error without any printer, and "Beenden".

#include "FakeMainWindow.h"
#include "KeyboardUser.h"
#include "PrintDialogUser.h"
#include "PrintoutTest.h"
#include "platform/core/Errors.h"
#include "printing/PrintPreviewWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPrinterInfo>
#include <algorithm>

using namespace testing_support;
using platform::TNicePreview;
using printing::TPrintPreviewWindow;

namespace {

// The openers store the window they create in the global ::PrintPreviewWindow, and the tests
// follow it from there. The fake main window stands in the shared state and counts how often it is
// hidden or refreshed, while callerClosed counts the callback that closes the calling window.
// Together they show in what state an opener or a button leaves the surrounding windows.
class PrintPreviewTest : public PrintoutTest {
protected:
    void SetUp() override {
        PrintoutTest::SetUp();
        // Set after the base class has prepared the shared state, since the openers look up the
        // main window there.
        s().windows.MainWindow = &main;
    }
    void TearDown() override {
        // Deletes a window the test left open; deleting a null pointer does nothing, so tests that
        // closed theirs need no special case.
        delete ::PrintPreviewWindow;
        // Objects marked with deleteLater are normally destroyed by a running event loop. The
        // tests run none, so those deletions are carried out here, while the main window pointer
        // still leads to a living object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pointer leads to a member of this fixture and must not outlive it.
        s().windows.MainWindow = nullptr;
        PrintoutTest::TearDown();
    }
    // The opener returns nothing, so the window is taken from the global. If composing throws, the
    // exception passes through and the callback has not been counted.
    TPrintPreviewWindow* openRecipe(const printing::RecipePrintout& recipe = sampleRecipe()) {
        printing::openRecipePreview(recipe, [this] { ++callerClosed; });
        return ::PrintPreviewWindow;
    }
    // Picks the error boxes out of the dialogs recorded so far, in their order. The result is a
    // copy, so it has to be fetched again after a further click.
    static std::vector<QString> errorTexts() {
        std::vector<QString> texts;
        for (const auto& d : platform::dialog_test::shown())
            if (d.kind == platform::ShownDialog::Kind::ErrorBox)
                texts.push_back(d.text);
        return texts;
    }

    FakeMainWindow main;
    int callerClosed = 0;
};

TEST_F(PrintPreviewTest, TheOpenerComposesClosesTheCallerAndShowsThePreview) {
    TPrintPreviewWindow* window = openRecipe();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(callerClosed, 1);
    EXPECT_EQ(main.hidden, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->WindowState(), platform::wsMaximized);
    EXPECT_EQ(window->Caption(), "> Kulmet drucken <");
    EXPECT_EQ(window->NicePreview1->PageCount(), 1);
    EXPECT_EQ(window->NicePreview1->ViewMode(), TNicePreview::TViewMode::FitWidth);

    // The second opener puts its own window into the global, while the first one stays visible and
    // is reachable only through the local pointer.
    printing::openShoppingListPreview("Milch", [this] { ++callerClosed; });
    EXPECT_NE(::PrintPreviewWindow, window); // a further window beside the first
    EXPECT_EQ(::PrintPreviewWindow->Caption(), "> Einkaufsliste <");
    EXPECT_TRUE(window->isVisible());
    // TearDown deletes just the window held by the global, so the older one is deleted here.
    delete window;
}

TEST_F(PrintPreviewTest, AFailedComposingLeavesTheCallerOpen) {
    printing::RecipePrintout recipe = sampleRecipe();
    recipe.cost = "viel";
    // The pages are composed before anything else happens to the windows. A cost that cannot be
    // converted therefore leaves the caller open, the main window shown and the global without a
    // window.
    EXPECT_THROW(openRecipe(recipe), platform::EConvertError);
    EXPECT_EQ(callerClosed, 0);
    EXPECT_EQ(main.hidden, 0);
    EXPECT_EQ(::PrintPreviewWindow, nullptr);
}

TEST_F(PrintPreviewTest, TheViewButtonsShareOnePlaceAroundTheCentre) {
    TPrintPreviewWindow* window = openRecipe();
    // With a width of 1280 the centre is 640, which puts the shared place of the two view buttons
    // at 513, printing at 593 and closing at 672. Button5 keeps a fixed place at the left edge.
    const int c = 1280 / 2; // the test screen's width
    EXPECT_TRUE(window->Button1->Visible());
    EXPECT_FALSE(window->Button4->Visible());
    EXPECT_EQ(window->Button1->Left(), c - 127);
    EXPECT_EQ(window->Button4->Left(), c - 127);
    EXPECT_EQ(window->Button2->Left(), c - 47);
    EXPECT_EQ(window->Button3->Left(), c + 32);
    EXPECT_EQ(window->Button5->Left(), 24);

    // A click changes the view and swaps the two buttons, so exactly one of them is visible at a
    // time. The fitted width shown on opening is not part of this cycle: it runs between two pages
    // and actual size.
    window->Button1->Click();
    EXPECT_FALSE(window->Button1->Visible());
    EXPECT_TRUE(window->Button4->Visible());
    EXPECT_EQ(window->NicePreview1->ViewMode(), TNicePreview::TViewMode::TwoPages);
    window->Button4->Click();
    EXPECT_TRUE(window->Button1->Visible());
    EXPECT_FALSE(window->Button4->Visible());
    EXPECT_EQ(window->NicePreview1->ViewMode(), TNicePreview::TViewMode::ActualSize);
}

TEST_F(PrintPreviewTest, TheViewButtonPressedByKeyHandsTheFocusToItsTwin) {
    TPrintPreviewWindow* window = openRecipe();
    // A widget receives the keyboard focus only in an active window, so the activation has to be
    // processed before the button is focused.
    window->activateWindow();
    QCoreApplication::processEvents();
    window->Button1->SetFocus();
    // The button hides itself while handling the key, and Qt would pass the focus on to another
    // widget. The second key is sent to whatever holds the focus by then, so it would show a wrong
    // successor by starting a print job.
    sendKey(QApplication::focusWidget(), Qt::Key_Space, " ");
    EXPECT_TRUE(window->Button4->Focused()); // not "Drucken", which a second key would press
    sendKey(QApplication::focusWidget(), Qt::Key_Return, "\r");
    EXPECT_TRUE(window->Button1->Focused());
    EXPECT_EQ(window->NicePreview1->ViewMode(), TNicePreview::TViewMode::ActualSize);
    EXPECT_EQ(platform::printer_test::pagesPrinted(), 0);
}

TEST_F(PrintPreviewTest, UnmaximisedThePreviewFillsTheWorkAreaWithItsButtonsInside) {
    // Where no window manager maximises it, the window keeps a size of its own.
    TPrintPreviewWindow* window = openRecipe();
    // The opener maximises the window; returning to the normal state brings out the size the
    // window has by itself.
    window->SetWindowState(platform::wsNormal);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Width(), 1280);
    EXPECT_EQ(window->Height(), 984);
    EXPECT_EQ(window->size(), QSize(1280, 984)); // the offscreen platform draws no frame
    const QRect client = window->clientWidget()->rect();
    // Button4 is left out because it is hidden at this point and shares the place of Button1.
    for (platform::TButton* button :
         {window->Button5, window->Button1, window->Button2, window->Button3}) {
        SCOPED_TRACE(button->Caption().toStdString());
        // The button's origin is translated into the client area's coordinates, since its own
        // position counts from its direct parent, which may be another widget.
        const QRect shown(button->widget()->mapTo(window->clientWidget(), QPoint(0, 0)),
                          button->widget()->size());
        EXPECT_TRUE(client.contains(shown)) << shown.x() << "," << shown.y();
    }
}

TEST_F(PrintPreviewTest, DruckenTwicePrintsTwoJobsAndTheWindowStaysOpen) {
    TPrintPreviewWindow* window = openRecipe();
    for (const char* name : {"erster.pdf", "zweiter.pdf"}) {
        SCOPED_TRACE(name);
        // Each round prints into a file of its own, so the second result cannot be mistaken for
        // the first one's.
        platform::printer_test::printToPdf(pdfPath(name));
        window->Button2->Click();
        // One page is expected in the second round too: the count covers the current job and does
        // not add up over both.
        EXPECT_EQ(platform::printer_test::pagesPrinted(), 1);
        const PdfText pdf = printed(name);
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_EQ(pdf.first("Apfelkuchen").page, 0);
    }
    EXPECT_TRUE(errorTexts().empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PrintPreviewTest, APrintedPageKeepsItsProportionsCentredOnThePrinterPage) {
    openRecipe();
    ::PrintPreviewWindow->Button2->Click();
    const QRectF paint =
        platform::Printer()->qprinter()->pageLayout().paintRect(QPageLayout::Point);
    const PdfText pdf = readPdfText(pdfPath(), QRectF(0, 0, 816, 1056)); // in points
    const PdfWord title = pdf.first("Apfelkuchen"), label = pdf.first("Schwierigkeitsgrad"),
                  created = pdf.first("Erstellt");
    // Page pixels 26 to 600 across and 26 to 96 down, in points.
    const double across = (created.box.left() - label.box.left()) / (600 - 26);
    const double down = (label.box.top() - title.box.top()) / (96 - 26);
    EXPECT_NEAR(across / down, 1.0, 0.01);
    // As large as the paint rectangle allows, and centred in it.
    EXPECT_NEAR(across, std::min(paint.width() / 816, paint.height() / 1056), 0.01 * across);
    EXPECT_NEAR(title.box.center().x(), paint.center().x(), 1.0);
    // The page itself leaves no mark in the PDF, so its top is worked out from the title, 26 page
    // pixels below it. The free space above that edge must then match the space under the page's
    // 1056 pixels.
    const double pageTop = title.box.top() - 26 * down;
    EXPECT_NEAR(pageTop - paint.top(), paint.bottom() - (pageTop + 1056 * down), 1.5);
}

TEST_F(PrintPreviewTest, WithoutAnyPrinterDruckenShowsAClearError) {
    // The missing printer cannot be simulated on a machine that has one, so the test is skipped
    // there.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    TPrintPreviewWindow* window = openRecipe();
    platform::printer_test::printToPdf(QString()); // the printer itself
    window->Button2->Click();
    const auto errors = errorTexts();
    ASSERT_EQ(errors.size(), 1u);
    // Only the beginning of the message is fixed. Window and page remain, so printing can be tried
    // again once a printer exists.
    EXPECT_TRUE(errors[0].startsWith("Es ist kein Drucker eingerichtet.")) << errors[0];
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->NicePreview1->PageCount(), 1);
}

TEST_F(PrintPreviewTest, AJobTheQueueRefusesIsReportedAndThePreviewStays) {
    FakePrintSystem cups;
    cups.queue = QStringLiteral("Küche");
    cups.accepts = false;
    cups.reason = QStringLiteral("Er nimmt zurzeit keine Druckaufträge an.");
    // The fake queue takes the place of the real one and is told to refuse, which makes the
    // outcome independent of the machine's printers.
    platform::printer_test::usePrintSystem(&cups);
    platform::printer_test::printToPdf(QString());
    TPrintPreviewWindow* window = openRecipe();

    window->Button2->Click();

    // A refused job is recorded as well: the request did reach the queue, and the error arises
    // from its answer.
    ASSERT_EQ(cups.jobs.size(), 1u);
    EXPECT_EQ(cups.jobs[0].request.title, "Printing ...");
    const auto errors = errorTexts();
    ASSERT_EQ(errors.size(), 1u);
    // The message joins the queue's name and the reason it gave with fixed advice, so both values
    // set above must appear word for word.
    EXPECT_EQ(errors[0], "Der Drucker „Küche“ hat den Druckauftrag nicht angenommen. Er nimmt "
                         "zurzeit keine Druckaufträge an.\n\nBitte prüfen Sie den Drucker oder "
                         "wählen Sie einen anderen Drucker.");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->NicePreview1->PageCount(), 1);

    cups.accepts = true; // the queue takes jobs again
    window->Button2->Click();
    // The count is now two jobs but still one error text, the one from the first try: the refusal
    // has not blocked the preview for later jobs.
    EXPECT_EQ(cups.jobs.size(), 2u);
    EXPECT_EQ(errorTexts().size(), 1u);
}

TEST_F(PrintPreviewTest, AnotherPrinterRunsTheSetupDialogAndKeepsThePages) {
    TPrintPreviewWindow* window = openRecipe();
    // The answer is set before the click because the dialog asks for it while the click is being
    // handled.
    platform::printer_test::answerSetup(false);
    window->Button5->Click();
    EXPECT_EQ(platform::printer_test::setupDialogsShown(), 1);
    EXPECT_EQ(window->NicePreview1->PageCount(), 1);
}

// "Beenden", clicked or reached by Escape where the focus is.
TEST_F(PrintPreviewTest, BeendenOrEscapeClosesForgetsTheWindowAndRefreshesTheMainWindow) {
    for (const bool byEscape : {false, true}) {
        TPrintPreviewWindow* window = openRecipe();
        // Taken after opening, so that a refresh caused by the opener is not counted as one from
        // closing.
        const int before = main.refreshed;
        if (byEscape) {
            bringToFront(window);
            pressInFocus(window, Qt::Key_Escape, "\x1b");
        } else {
            window->Button3->Click();
        }
        // The global is cleared at once, before the deferred deletions below are carried out, so a
        // new window can be opened straight away.
        EXPECT_EQ(::PrintPreviewWindow, nullptr) << byEscape;
        EXPECT_GT(main.refreshed, before) << byEscape;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrintPreviewTest, ClosingThroughTheFrameOnlyHides) {
    TPrintPreviewWindow* window = openRecipe();
    const int before = main.refreshed;
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The frame's close button hides the window without giving it up: the global still holds it,
    // the main window is not refreshed, and TearDown deletes it.
    EXPECT_EQ(::PrintPreviewWindow, window);
    EXPECT_EQ(main.refreshed, before);
}

TEST(PreviewPanelTest, PrintAllWithoutPagesPrintsNothing) {
    qtApp();
    // These tests have no fixture, so they start the application and clear the printer's records
    // themselves; otherwise counts of an earlier test could remain.
    platform::printer_test::reset();
    TNicePreview preview(nullptr);
    preview.PrintAll();
    EXPECT_EQ(platform::printer_test::pagesPrinted(), 0);
    // An empty preview must not leave a job open at the printer either, which the page count alone
    // would not show.
    EXPECT_FALSE(platform::Printer()->Printing());
}

TEST(PreviewPanelTest, WrappingKeepsEveryCharacterAndBreaksAtBlanks) {
    qtApp();
    TNicePreview preview(nullptr);
    // The canvas exists between BeginPage and EndPage. The font has to be set before measuring,
    // since the width below and the wrapping must rest on the same font.
    platform::TCanvas* canvas = preview.BeginPage();
    canvas->Font.Name = "Tahoma";
    canvas->Font.setSize(8);
    // The width is exactly that of two words, so a line that just fills it must still fit, and
    // "drei" is the first word to move down.
    const int width = canvas->TextWidth("eins zwei");
    const QStringList lines = platform::wrapText(*canvas, "eins zwei drei\r\rvier\n", width);
    // Each single carriage return ends a line, so two in a row leave an empty one between "drei"
    // and "vier". The final line feed adds no line, and an empty text gives no lines at all.
    EXPECT_EQ(lines, (QStringList{"eins zwei", "drei", "", "vier"}));
    EXPECT_TRUE(platform::wrapText(*canvas, "", width).isEmpty());
    preview.EndPage();
}

} // namespace
