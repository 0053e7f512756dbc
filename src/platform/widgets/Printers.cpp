#include "platform/widgets/Printers.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FontFamilies.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <cmath>
#include <optional>

namespace platform {

namespace {

struct PrinterTestState {
    QString pdfPath;
    std::optional<bool> setupAnswer;
    int setupShown = 0;
    int pagesPrinted = 0;
};

PrinterTestState& testState() {
    static PrinterTestState state;
    return state;
}

// Qt's print dialog confirms with "Drucken"; as the setup dialog it prints
// nothing, so its button says what it does: it takes the choice.
void confirmWithOk(QPrintDialog& dialog) {
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
}

} // namespace

struct TPrinter::Impl {
    std::unique_ptr<QPrinter> printer;
    QString madeForPdf; // the PDF file the printer writes; empty: a real printer
    std::unique_ptr<QPainter> painter;
    TCanvas canvas;
    bool printing = false;
    int pages = 0;

    void finish() {
        painter.reset();
        canvas = TCanvas();
        printing = false;
    }
};

TPrinter::TPrinter() : d(std::make_unique<Impl>()) {}

TPrinter::~TPrinter() {
    if (d->printing)
        Abort();
}

QPrinter* TPrinter::qprinter() {
    const QString& pdf = testState().pdfPath;
    // Between BeginDoc and EndDoc the job keeps its printer.
    if (!d->printing && (!d->printer || d->madeForPdf != pdf)) {
        // Talks to the print system (CUPS), so only once the program prints.
        d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!pdf.isEmpty()) {
            d->printer->setOutputFormat(QPrinter::PdfFormat);
            d->printer->setOutputFileName(pdf);
        }
        d->madeForPdf = pdf;
    }
    if (!d->printing)
        d->printer->setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    return d->printer.get();
}

void TPrinter::BeginDoc() {
    if (d->printing)
        throw EPrinter(QStringLiteral("Der Drucker druckt bereits."));
    QPrinter* printer = qprinter();
    // Without any printer Qt falls back to a PDF file that nobody named.
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty())
        throw EPrinter(QStringLiteral("Es ist kein Drucker eingerichtet.\n\nBitte wählen Sie in "
                                      "der Druckereinrichtung einen Drucker oder die Ausgabe in "
                                      "eine PDF-Datei."));
    printer->setDocName(Title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer))
        throw EPrinter(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden."));
    d->painter = std::move(painter);
    d->canvas = TCanvas(d->painter.get());
    d->printing = true;
    d->pages = 1;
}

void TPrinter::NewPage() {
    if (!d->printing)
        throw EPrinter(QStringLiteral("Der Drucker druckt gerade nicht."));
    if (!d->printer->newPage())
        throw EPrinter(QStringLiteral("Eine neue Seite konnte nicht begonnen werden."));
    ++d->pages;
}

void TPrinter::EndDoc() {
    if (!d->printing)
        throw EPrinter(QStringLiteral("Der Drucker druckt gerade nicht."));
    const bool written = d->painter->end();
    const int pages = d->pages;
    d->finish();
    testState().pagesPrinted = written ? pages : 0;
    if (!written)
        throw EPrinter(QStringLiteral("Der Druckauftrag konnte nicht beendet werden."));
}

void TPrinter::Abort() {
    if (!d->printing)
        return;
    d->printer->abort();
    d->painter->end();
    d->finish();
    testState().pagesPrinted = 0;
}

bool TPrinter::Printing() const {
    return d->printing;
}

TCanvas* TPrinter::Canvas() {
    return &d->canvas;
}

int TPrinter::PageWidth() const {
    QPrinter* printer = const_cast<TPrinter*>(this)->qprinter();
    return static_cast<int>(std::lround(printer->pageRect(QPrinter::DevicePixel).width()));
}

int TPrinter::PageHeight() const {
    QPrinter* printer = const_cast<TPrinter*>(this)->qprinter();
    return static_cast<int>(std::lround(printer->pageRect(QPrinter::DevicePixel).height()));
}

int TPrinter::PixelsPerInch() const {
    return const_cast<TPrinter*>(this)->qprinter()->resolution();
}

QStringList TPrinter::Fonts() const {
    return fontFamilies(); // the screen's families print
}

TPrinter* Printer() {
    // Never destroyed: Qt's print plugins may be gone when statics end.
    static TPrinter* const printer = new TPrinter;
    return printer;
}

bool TPrinterSetupDialog::Execute(QWidget* owner) {
    PrinterTestState& state = testState();
    if (dialog_test::enabled()) {
        ++state.setupShown;
        const bool answer = state.setupAnswer.value_or(true);
        state.setupAnswer.reset();
        return answer;
    }
    TPrinter* printer = Printer();
    QPrinter* qprinter = printer->qprinter();
    QPrintDialog dialog(qprinter, owner ? owner : QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    confirmWithOk(dialog);
    bool accepted = false;
    {
        EventLoopScope loop;
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted)
        printer->Orientation = qprinter->pageLayout().orientation() == QPageLayout::Landscape
                                   ? poLandscape
                                   : poPortrait;
    return accepted;
}

namespace printer_test {

void printToPdf(const QString& path) {
    testState().pdfPath = path;
}

void answerSetup(bool accept) {
    testState().setupAnswer = accept;
}

int setupDialogsShown() {
    return testState().setupShown;
}

int pagesPrinted() {
    return testState().pagesPrinted;
}

void reset() {
    testState() = PrinterTestState();
}

} // namespace printer_test

} // namespace platform
