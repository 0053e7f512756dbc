/*
 * Runs whole print jobs on the shared printer that Printer() returns and checks both its state and
 * the PDF files it writes to a temporary folder. A test names the output with
 * printer_test::printToPdf before BeginDoc, draws on the printer's canvas and closes the job with
 * EndDoc or Abort. Orientation and the test hooks outlast a single test, so the fixture resets
 * them before and after it. Page counts are checked twice where it matters: as reported by
 * printer_test and as page objects found in the file's bytes.
 */
#include "QtAppEnvironment.h"
#include "QtPrinters.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printers.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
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
        // A failed ASSERT can leave a test in the middle of its job. The open job is aborted here,
        // because BeginDoc throws while another job is running and the next test would fail for no
        // fault of its own.
        if (Printer()->Printing())
            Printer()->Abort();
        Printer()->Orientation = poPortrait;
        printer_test::reset();
    }
    QString pdf(const QString& name) { return folder.filePath(name); }

    QTemporaryDir folder;
};

// A file that cannot be opened gives an empty array, so a missing PDF shows up in the callers as
// zero pages.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects of a PDF: "/Type /Page" that is not "/Type /Pages".
int pdfPages(const QByteArray& bytes) {
    int pages = 0;
    const QByteArray tag("/Type /Page");
    // The size check keeps at() within the data when the tag ends the file, and such a tag counts
    // as a page. For example "/Type /Pages /Type /Page" gives 1.
    for (qsizetype at = bytes.indexOf(tag); at >= 0; at = bytes.indexOf(tag, at + 1))
        if (at + tag.size() >= bytes.size() || bytes.at(at + tag.size()) != 's')
            ++pages;
    return pages;
}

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
    // BeginDoc opens the first page by itself, so one NewPage makes two.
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
        printer_test::printToPdf(pdf(name));
        Printer()->BeginDoc();
        Printer()->Canvas()->TextOut(10, 10, name);
        Printer()->EndDoc();
        // Still 1 on the second pass: the count belongs to the latest job and does not add up over
        // jobs.
        EXPECT_EQ(printer_test::pagesPrinted(), 1);
        EXPECT_EQ(pdfPages(contentsOf(pdf(name))), 1);
    }
}

TEST_F(PrintersTest, OrientationAndPageSizeInDevicePixels) {
    printer_test::printToPdf(pdf("format.pdf"));
    TPrinter* printer = Printer();
    printer->BeginDoc();
    const int dpi = printer->PixelsPerInch();
    EXPECT_GE(dpi, 300);
    // A4 less the margins: about 8 by 11 inches.
    EXPECT_GT(printer->PageWidth(), 7 * dpi);
    // A4 is about 8.27 by 11.69 inches, so at 300 dpi the height must exceed 3000 pixels.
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
    // The refused second start must leave the first job untouched, which is why EndDoc still
    // succeeds below.
    EXPECT_THROW(printer->BeginDoc(), EPrinter);
    EXPECT_TRUE(printer->Printing());
    printer->EndDoc();

    // The folder "fehlt" is never created, so the output file cannot be opened. A start that fails
    // must not leave a job or an active canvas behind.
    printer_test::printToPdf(folder.filePath("fehlt/kein.pdf"));
    EXPECT_THROW(printer->BeginDoc(), EPrinter);
    EXPECT_FALSE(printer->Printing());
    EXPECT_FALSE(printer->Canvas()->active());
}

TEST_F(PrintersTest, AbortEndsTheJobWithoutPages) {
    printer_test::printToPdf(pdf("abbruch.pdf"));
    TPrinter* printer = Printer();
    printer->BeginDoc();
    printer->NewPage();
    printer->Abort();
    EXPECT_FALSE(printer->Printing());
    EXPECT_FALSE(printer->Canvas()->active());
    // Two pages were begun, yet an aborted job reports none.
    EXPECT_EQ(printer_test::pagesPrinted(), 0);
    // The printer takes the next job.
    printer->BeginDoc();
    printer->EndDoc();
    EXPECT_EQ(printer_test::pagesPrinted(), 1);
}

TEST_F(PrintersTest, SetupDialogIsAnsweredByTheTest) {
    TPrinterSetupDialog dialog;
    EXPECT_TRUE(dialog.Execute());
    printer_test::answerSetup(false);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog.Execute()); // the answer was for one dialog
    // The cancelled dialog counts as shown too: accepted, cancelled, accepted makes three.
    EXPECT_EQ(printer_test::setupDialogsShown(), 3);
}

TEST_F(PrintersTest, FontsAreTheInstalledFamilies) {
    const QStringList fonts = Printer()->Fonts();
    EXPECT_FALSE(fonts.isEmpty());
}

} // namespace
