/*
 * Runs print jobs through the shared Printer() and checks what comes out: PDF files in a temporary
 * folder, or documents handed to a fake print system. A job goes from BeginDoc over the canvas and
 * NewPage to EndDoc or Abort, and its destination is settled beforehand by printToPdf, a confirmed
 * setup dialog or the fake's queue. As the printer outlives a single test, the fixture resets it
 * and its orientation before and after each one. The lp tests stand apart and check plain
 * functions that build arguments and interpret answers.
 */
#include "PrintDialogUser.h"
#include "QtAppEnvironment.h"
#include "QtPrinters.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printers.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class PrintersTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        dialog_test::enable();
        printer_test::reset();
        ASSERT_TRUE(folder.isValid());
        Printer()->Orientation = poPortrait;
    }
    void TearDown() override {
        // An assertion that ends a test halfway can leave a job running, and BeginDoc raises while
        // one is.
        if (Printer()->Printing())
            Printer()->Abort();
        Printer()->Orientation = poPortrait;
        printer_test::reset();
    }
    QString pdf(const QString& name) { return folder.filePath(name); }

    QTemporaryDir folder;
};

// A file that cannot be opened gives an empty array, in which pdfPages counts 0.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects of a PDF: "/Type /Page" that is not "/Type /Pages".
int pdfPages(const QByteArray& bytes) {
    // A match counts unless an 's' follows: one "/Type /Pages" node and two "/Type /Page" objects
    // give 2. The size check comes first, so a match at the very end reads no byte beyond the data
    // and counts as a page.
    int pages = 0;
    const QByteArray tag("/Type /Page");
    for (qsizetype at = bytes.indexOf(tag); at >= 0; at = bytes.indexOf(tag, at + 1))
        if (at + tag.size() >= bytes.size() || bytes.at(at + tag.size()) != 's')
            ++pages;
    return pages;
}

// BeginDoc opens the first page itself, so one NewPage makes two. The count is checked twice, by
// the printer's tally and by the page objects in the file.
TEST_F(PrintersTest, PrintsTwoPagesWithAPictureToPdf) {
    const QString path = pdf("bild.pdf");
    printer_test::printToPdf(path);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);

    TPrinter* printer = Printer();
    printer->Title = "Kulmet";
    EXPECT_FALSE(printer->Canvas()->active());
    printer->BeginDoc();
    ASSERT_TRUE(printer->Printing());
    TCanvas* canvas = printer->Canvas();
    ASSERT_TRUE(canvas->active());
    EXPECT_TRUE(canvas->Painter()->isActive());
    canvas->StretchDraw(QRect(100, 100, 800, 600), picture);
    printer->NewPage();
    canvas->TextOut(100, 100, "Seite 2");
    printer->EndDoc();

    EXPECT_FALSE(printer->Printing());
    EXPECT_FALSE(printer->Canvas()->active());
    EXPECT_EQ(printer_test::pagesPrinted(), 2);
    ASSERT_TRUE(QFileInfo::exists(path));
    const QByteArray bytes = contentsOf(path);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(bytes), 2);
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
}

TEST_F(PrintersTest, EachDocumentGoesToTheFileNamedForIt) {
    for (const char* name : {"erste.pdf", "zweite.pdf"}) {
        SCOPED_TRACE(name);
        // The destination is named anew before each job. pagesPrinted is 1 after the second job as
        // well, so it counts the last job and is no running sum.
        printer_test::printToPdf(pdf(name));
        Printer()->BeginDoc();
        Printer()->Canvas()->TextOut(10, 10, name);
        Printer()->EndDoc();
        EXPECT_EQ(printer_test::pagesPrinted(), 1);
        EXPECT_EQ(pdfPages(contentsOf(pdf(name))), 1);
    }
}

TEST_F(PrintersTest, OrientationAndPageSizeInDevicePixels) {
    printer_test::printToPdf(pdf("format.pdf"));
    TPrinter* printer = Printer();
    printer->BeginDoc();
    // The bounds are multiples of the resolution, so they hold for whatever dpi the printer picks.
    // A4 is about 8.3 by 11.7 inches, which leaves room for margins above 7 and 10.
    const int dpi = printer->PixelsPerInch();
    EXPECT_GE(dpi, 300);
    // A4 less the margins: about 8 by 11 inches.
    EXPECT_GT(printer->PageWidth(), 7 * dpi);
    EXPECT_GT(printer->PageHeight(), 10 * dpi);
    EXPECT_EQ(printer->PageWidth(), printer->Canvas()->Painter()->device()->width());
    // Changed while printing, it waits for the next document.
    printer->Orientation = poLandscape;
    EXPECT_LT(printer->PageWidth(), printer->PageHeight());
    printer->EndDoc();

    printer->BeginDoc();
    EXPECT_GT(printer->PageWidth(), printer->PageHeight());
    EXPECT_EQ(printer->PageHeight(), printer->Canvas()->Painter()->device()->height());
    printer->EndDoc();
}

TEST_F(PrintersTest, CallsOutsideAJobAndFailedStartsRaise) {
    TPrinter* printer = Printer();
    EXPECT_THROW(printer->NewPage(), EPrinter);
    EXPECT_THROW(printer->EndDoc(), EPrinter);

    printer_test::printToPdf(pdf("doppelt.pdf"));
    printer->BeginDoc();
    EXPECT_THROW(printer->BeginDoc(), EPrinter);
    EXPECT_TRUE(printer->Printing());
    printer->EndDoc();

    // The subfolder is not created, so BeginDoc cannot open the file. The error is caught by hand
    // because its message has to name the path.
    const QString unwritable = folder.filePath("fehlt/kein.pdf");
    printer_test::printToPdf(unwritable);
    try {
        printer->BeginDoc();
        ADD_FAILURE() << "a file in a missing folder was opened";
    } catch (const EPrinter& error) {
        EXPECT_TRUE(error.Message.contains(unwritable)) << error.Message;
    }
    EXPECT_FALSE(printer->Printing());
    EXPECT_FALSE(printer->Canvas()->active());
}

TEST_F(PrintersTest, AbortEndsTheJobWithoutPages) {
    printer_test::printToPdf(pdf("abbruch.pdf"));
    TPrinter* printer = Printer();
    printer->BeginDoc();
    // Two pages have been begun here, yet the aborted job counts 0.
    printer->NewPage();
    printer->Abort();
    EXPECT_FALSE(printer->Printing());
    EXPECT_FALSE(printer->Canvas()->active());
    EXPECT_EQ(printer_test::pagesPrinted(), 0);
    // The printer takes the next job.
    printer->BeginDoc();
    printer->EndDoc();
    EXPECT_EQ(printer_test::pagesPrinted(), 1);
}

TEST_F(PrintersTest, SetupDialogIsAnsweredByTheTest) {
    TPrinterSetupDialog dialog;
    EXPECT_TRUE(dialog.Execute());
    // Without a prepared answer Execute returns true, as the first and third calls show. A refused
    // dialog still counts as shown.
    printer_test::answerSetup(false);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog.Execute()); // the answer was for one dialog
    EXPECT_EQ(printer_test::setupDialogsShown(), 3);
}

// A whole job of one page. An EPrinter raised on the way passes through to the caller, which the
// queue tests rely on.
void printOnePage(const QString& text = QStringLiteral("Seite")) {
    Printer()->BeginDoc();
    Printer()->Canvas()->TextOut(100, 100, text);
    Printer()->EndDoc();
}

TEST_F(PrintersTest, CancellingTheSetupDialogKeepsPrinterFileAndPaper) {
    const QString chosen = pdf("gewaehlt.pdf");
    const QString dismissed = pdf("verworfen.pdf");
    ASSERT_TRUE(setupDialogAnswered([&](QPrintDialog& dialog) {
        pickFile(dialog, chosen);
        confirm(dialog);
    }));
    // Taken after the confirmed dialog, so it holds the state that has to survive the cancelled
    // one.
    const QPageLayout before = Printer()->qprinter()->pageLayout();

    EXPECT_FALSE(setupDialogAnswered([&](QPrintDialog& dialog) {
        // Qt writes a picked entry into the dialog's printer at once.
        if (printerEntries(dialog).size() > 1)
            printerList(dialog)->setCurrentIndex(0);
        // File, paper and orientation are changed straight on the dialog's printer, so cancelling
        // has to leave the real settings as they were even after such writes.
        dialog.printer()->setOutputFileName(dismissed);
        dialog.printer()->setPageSize(QPageSize(QPageSize::A5));
        dialog.printer()->setPageOrientation(QPageLayout::Landscape);
        pickFile(dialog, dismissed);
        cancel(dialog);
    }));

    EXPECT_EQ(Printer()->Orientation, poPortrait);
    EXPECT_TRUE(Printer()->qprinter()->pageLayout().isEquivalentTo(before));
    printOnePage();
    EXPECT_EQ(pdfPages(contentsOf(chosen)), 1);
    EXPECT_FALSE(QFileInfo::exists(dismissed));
}

TEST_F(PrintersTest, AConfirmedFileStaysChosenForLaterJobs) {
    const QString chosen = pdf("gewaehlt.pdf");
    ASSERT_TRUE(setupDialogAnswered([&](QPrintDialog& dialog) {
        pickFile(dialog, chosen);
        confirm(dialog);
    }));
    for (const char* text : {"erster", "zweiter"}) {
        SCOPED_TRACE(text);
        // remove returns false when there is no file, as may be the case in the first round; the
        // second condition lets that pass. With the old file gone, the page counted below must
        // come from this job.
        ASSERT_TRUE(QFile::remove(chosen) || !QFileInfo::exists(chosen));
        Printer()->Orientation = poPortrait; // as every new printout sets it
        printOnePage(text);
        EXPECT_EQ(pdfPages(contentsOf(chosen)), 1);
    }
}

class QueueTest : public PrintersTest {
protected:
    void SetUp() override {
        // The base resets the printer, so the fake is put in place only after it.
        PrintersTest::SetUp();
        system.queue = QStringLiteral("Küche");
        printer_test::usePrintSystem(&system);
    }
    // The printer is given a pointer to this member, which lives until after TearDown has run.
    FakePrintSystem system;
};

TEST_F(QueueTest, AJobTakenByTheQueueIsItsFinishedDocument) {
    Printer()->Title = "Kulmet";
    Printer()->BeginDoc();
    Printer()->Canvas()->TextOut(100, 100, "eins");
    Printer()->NewPage();
    Printer()->EndDoc();

    // The size is asserted before jobs[0] is read. The fake holds the document's bytes itself, so
    // they can be checked although the spooled file is deleted.
    ASSERT_EQ(system.jobs.size(), 1u);
    const FakePrintSystem::Job& job = system.jobs[0];
    EXPECT_EQ(job.request.queue, "Küche");
    EXPECT_EQ(job.request.title, "Kulmet");
    EXPECT_EQ(job.request.copies, 1);
    EXPECT_TRUE(job.document.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(job.document), 2);
    EXPECT_EQ(printer_test::pagesPrinted(), 2);
    EXPECT_FALSE(QFileInfo::exists(job.request.file)); // the spooled copy is gone
}

TEST_F(QueueTest, ARefusedJobRaisesAnErrorNamingThePrinter) {
    system.accepts = false;
    system.reason = QStringLiteral("Er nimmt zurzeit keine Druckaufträge an.");
    try {
        printOnePage();
        ADD_FAILURE() << "the refusal went unreported";
    } catch (const EPrinter& error) {
        EXPECT_TRUE(error.Message.startsWith(
            "Der Drucker „Küche“ hat den Druckauftrag nicht angenommen. Er nimmt zurzeit"))
            << error.Message;
    }
    // The fake records a job it refuses too: one entry, but no page counted as printed.
    EXPECT_EQ(system.jobs.size(), 1u);
    EXPECT_EQ(printer_test::pagesPrinted(), 0);
    EXPECT_FALSE(Printer()->Printing());
    // The printer takes the next job.
    system.accepts = true;
    printOnePage();
    EXPECT_EQ(printer_test::pagesPrinted(), 1);
}

TEST_F(QueueTest, TheDefaultQueueIsAskedAnewForEveryJob) {
    system.queue.clear(); // the print service is not running yet
    try {
        printOnePage();
        ADD_FAILURE() << "printed without a printer";
    } catch (const EPrinter& error) {
        EXPECT_TRUE(error.Message.startsWith("Es ist kein Drucker eingerichtet."));
    }
    for (const char* queue : {"Küche", "Keller"}) {
        system.queue = QString::fromUtf8(queue);
        printOnePage();
        ASSERT_FALSE(system.jobs.empty());
        EXPECT_EQ(system.jobs.back().request.queue, system.queue);
    }
    // Only the two successful rounds appear; the attempt without a queue handed over no job.
    EXPECT_EQ(system.jobs.size(), 2u);
}

struct LpCase {
    const char* label;
    int exitCode;
    const char* output;
    const char* errors;
    bool accepted;
    const char* reasonStart; // nullptr: no reason
};

class LpAnswerTest : public ::testing::TestWithParam<LpCase> {};

TEST_P(LpAnswerTest, TheExitCodeAndTheRequestIdSayWhetherTheJobWasTaken) {
    const LpCase& c = GetParam();
    const JobAnswer answer = lpAnswer(c.exitCode, c.output, c.errors);
    EXPECT_EQ(answer.accepted, c.accepted);
    if (c.reasonStart)
        EXPECT_TRUE(answer.reason.startsWith(QString::fromUtf8(c.reasonStart))) << answer.reason;
    else
        EXPECT_TRUE(answer.reason.isEmpty()) << answer.reason;
}

// Exit code 0 alone is not enough: NoRequestId ends with 0 but prints no request id, and is
// refused without a reason. An error that fits no known case is refused with an empty reason too.
// The labels become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, LpAnswerTest,
    ::testing::Values(
        LpCase{"Taken", 0, "request id is Kueche-7 (1 file(s))\n", "", true, nullptr},
        LpCase{"NoRequestId", 0, "", "", false, nullptr},
        LpCase{"Rejecting", 1, "", "lp: Destination \"Keller\" is not accepting jobs.\n", false,
               "Er nimmt zurzeit keine"},
        LpCase{"ServiceDown", 1, "", "lp: Error - The printer or class does not exist.\n", false,
               "Er ist nicht eingerichtet"},
        LpCase{"NoDefault", 1, "", "lp: Error - No default destination.\n", false,
               "Er ist nicht eingerichtet"},
        LpCase{"Other", 1, "", "lp: Error - client-error-document-format-not-supported\n", false,
               nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LpArgumentsTest, TheJobsSettingsBecomeOptionsBeforeTheFile) {
    PrintJob job;
    job.queue = "Küche";
    job.file = "/tmp/auftrag.pdf";
    job.title = "Printing ...";
    job.copies = 2;
    job.media = "A4";
    job.sides = "one-sided";
    // Each option and value is an entry of its own, so the blank in the title needs no quoting.
    // The outer parentheses keep the macro from splitting at the commas inside the braces.
    EXPECT_EQ(lpArguments(job),
              (QStringList{"-d", "Küche", "-t", "Printing ...", "-n", "2", "-o", "media=A4", "-o",
                           "sides=one-sided", "/tmp/auftrag.pdf"}));
}

TEST_F(PrintersTest, FontsAreTheInstalledFamilies) {
    const QStringList fonts = Printer()->Fonts();
    EXPECT_FALSE(fonts.isEmpty());
}

} // namespace
