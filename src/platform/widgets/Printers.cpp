/*
 * Prints by drawing each job into a PDF file, which is either the target itself or a temporary
 * file handed to a print queue through lp. BeginDoc picks the target and opens the painter,
 * NewPage goes on to a further page, EndDoc closes the document and submits it if it is for a
 * queue, and Abort drops it. The settings are kept apart from the running job, and the setup
 * dialog edits a copy of them. The printer_test functions change a shared state that redirects
 * output, replaces the print system or answers the dialog.
 */
#include "platform/widgets/Printers.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FontFamilies.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Written by the printer_test functions and by the printing code itself: EndDoc and Abort set
// pagesPrinted, also outside a test, and Execute counts setupShown. A setupAnswer serves one
// dialog and is then empty again.
struct PrinterTestState {
    QString pdfPath;
    PrintSystem* printSystem = nullptr;
    std::optional<bool> setupAnswer;
    int setupShown = 0;
    int pagesPrinted = 0;
};

PrinterTestState& testState() {
    static PrinterTestState state;
    return state;
}

// Counts the test resets: the printer starts afresh after each.
int& resets() {
    static int count = 0;
    return count;
}

// Looked up at each call, so a replacement takes effect at once. The replacement is not owned and
// must live as long as it is set.
PrintSystem& printSystem() {
    static CupsPrintSystem cups;
    PrintSystem* test = testState().printSystem;
    return test ? *test : cups;
}

// Qt's print dialog confirms with "Drucken"; as the setup dialog it prints
// nothing, so its button says what it does: it takes the choice.
void confirmWithOk(QPrintDialog& dialog) {
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
}

// Where a job goes: a print queue, a PDF file, or nowhere.
struct Target {
    enum Kind { None, Queue, File } kind = None;
    QString name;
};

// The printer, file and paper of one printer carried onto another; the
// orientation is part of the paper's layout.
void copySettings(const QPrinter& from, QPrinter& to) {
    if (from.outputFormat() == QPrinter::NativeFormat) {
        to.setPrinterName(from.printerName());
    } else {
        to.setOutputFormat(QPrinter::PdfFormat);
        // An empty name would switch back to the default printer.
        if (!from.outputFileName().isEmpty())
            to.setOutputFileName(from.outputFileName());
    }
    // The paper is copied after the printer or format is set, because switching those can bring a
    // different paper with it.
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setDuplex(from.duplex());
    to.setColorMode(from.colorMode());
}

// Gives the value for lp's sides option. DuplexAuto leaves the switch and is settled by the
// orientation: landscape turns on the short edge, portrait on the long one.
QString sidesOf(const QPrinter& printer) {
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexAuto:
        break;
    }
    return printer.pageLayout().orientation() == QPageLayout::Landscape
               ? QStringLiteral("two-sided-short-edge")
               : QStringLiteral("two-sided-long-edge");
}

QString noPrinterMessage() {
    return QStringLiteral("Es ist kein Drucker eingerichtet.\n\nBitte wählen Sie in der "
                          "Druckereinrichtung einen Drucker oder die Ausgabe in eine PDF-Datei.");
}

QString refusalMessage(const QString& queue, const QString& reason) {
    QString message =
        QStringLiteral("Der Drucker „%1“ hat den Druckauftrag nicht angenommen.").arg(queue);
    if (!reason.isEmpty())
        message += QLatin1Char(' ') + reason;
    return message + QStringLiteral("\n\nBitte prüfen Sie den Drucker oder wählen Sie einen "
                                    "anderen Drucker.");
}

QString unwritableFileMessage(const QString& file) {
    return QStringLiteral("Die PDF-Datei „%1“ konnte nicht geschrieben werden.")
        .arg(QDir::toNativeSeparators(file));
}

} // namespace

// Two A4 copies titled Report for the queue office become -d office -t Report -n 2 -o media=A4 -o
// sides=one-sided, with the file last. Each argument is a list entry of its own, so a title with
// blanks needs no quoting. An empty title, media or sides and a single copy add nothing, which
// leaves lp to its defaults.
QStringList lpArguments(const PrintJob& job) {
    QStringList arguments{QStringLiteral("-d"), job.queue};
    if (!job.title.isEmpty())
        arguments << QStringLiteral("-t") << job.title;
    if (job.copies > 1)
        arguments << QStringLiteral("-n") << QString::number(job.copies);
    if (!job.media.isEmpty())
        arguments << QStringLiteral("-o") << QStringLiteral("media=") + job.media;
    if (!job.sides.isEmpty())
        arguments << QStringLiteral("-o") << QStringLiteral("sides=") + job.sides;
    arguments << job.file;
    return arguments;
}

// Success needs both exit code 0 and the request id in the output. The texts compared are English,
// which is why CupsPrintSystem::submit runs lp with LC_ALL=C. An unrecognised error returns no
// reason, and refusalMessage then leaves it out.
JobAnswer lpAnswer(int exitCode, const QString& output, const QString& errors) {
    if (exitCode == 0 && output.contains(QLatin1String("request id is")))
        return {true, {}};
    if (errors.contains(QLatin1String("not accepting jobs"), Qt::CaseInsensitive))
        return {false, QStringLiteral("Er nimmt zurzeit keine Druckaufträge an.")};
    // Without a running print service lp knows no printer at all.
    for (const char* unknown :
         {"does not exist", "No default destination", "Unable to connect", "Connection refused"})
        if (errors.contains(QLatin1String(unknown), Qt::CaseInsensitive))
            return {false, QStringLiteral("Er ist nicht eingerichtet, oder der Druckdienst "
                                          "(CUPS) läuft nicht.")};
    return {false, {}};
}

QString CupsPrintSystem::defaultQueue() {
    // As Qt's own printer does: the default queue, else the first one.
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? QPrinterInfo::availablePrinterNames().value(0) : name;
}

JobAnswer CupsPrintSystem::submit(const PrintJob& job) {
    QProcess lp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C")); // answers we can read
    lp.setProcessEnvironment(environment);
    lp.start(QStringLiteral("lp"), lpArguments(job));
    if (!lp.waitForStarted())
        return {false, QStringLiteral("Das Druckprogramm „lp“ (Paket cups-client) ist nicht "
                                      "installiert.")};
    // With its standard input closed, lp cannot sit waiting for data there.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60'000)) {
        lp.kill();
        lp.waitForFinished();
        return {false, QStringLiteral("Der Druckdienst antwortet nicht.")};
    }
    // A crashed lp has no usable exit code; -1 makes lpAnswer treat it as a refusal.
    const int exitCode = lp.exitStatus() == QProcess::NormalExit ? lp.exitCode() : -1;
    return lpAnswer(exitCode, QString::fromLocal8Bit(lp.readAllStandardOutput()),
                    QString::fromLocal8Bit(lp.readAllStandardError()));
}

struct TPrinter::Impl {
    // The settings of the next job: the printer or file and the paper.
    std::unique_ptr<QPrinter> settings;
    QString madeForPdf; // the test's PDF file the settings were made for
    int madeAfterReset = 0;
    bool chosen = false; // confirmed in the setup dialog; else the default queue

    // The running job: drawn into a PDF file, for a queue a temporary one.
    Target target;
    std::unique_ptr<QPrinter> job;
    std::unique_ptr<QTemporaryFile> spoolFile;
    std::unique_ptr<QPainter> painter;
    TCanvas canvas;
    bool printing = false;
    int pages = 0;

    QPrinter& settingsPrinter() {
        const QString& pdf = testState().pdfPath;
        // The settings are rebuilt when the test's PDF path has changed or a reset has happened
        // since they were made. That drops the user's choice, and a reference returned earlier no
        // longer holds.
        if (!settings || madeForPdf != pdf || madeAfterReset != resets()) {
            // Talks to the print system (CUPS), so only once the program prints.
            settings = std::make_unique<QPrinter>(QPrinter::HighResolution);
            if (!pdf.isEmpty()) {
                settings->setOutputFormat(QPrinter::PdfFormat);
                settings->setOutputFileName(pdf);
            }
            madeForPdf = pdf;
            madeAfterReset = resets();
            chosen = false;
        }
        return *settings;
    }

    // Where the next job goes. Until the user chooses, the default queue is
    // asked anew: a print service started later is found, none is never
    // remembered.
    Target nextTarget() {
        // Runs first because it may rebuild the settings and with them madeForPdf and chosen,
        // which the checks below read. The test's file comes before the user's choice, and that
        // before the default queue.
        QPrinter& printer = settingsPrinter();
        if (!madeForPdf.isEmpty())
            return {Target::File, madeForPdf};
        if (chosen) {
            // A PDF choice without a file name gives None, which BeginDoc reports as a missing
            // printer.
            if (printer.outputFormat() == QPrinter::PdfFormat)
                return {printer.outputFileName().isEmpty() ? Target::None : Target::File,
                        printer.outputFileName()};
            return {Target::Queue, printer.printerName()};
        }
        const QString queue = printSystem().defaultQueue();
        if (queue.isEmpty())
            return {};
        followDefault(queue);
        // Returns the queue's name rather than the printer's, since the settings may still hold
        // another printer when Qt does not know the queue.
        return {Target::Queue, queue};
    }

    // The settings take the queue's paper as long as the user chose none.
    void followDefault(const QString& queue) {
        QPrinter& printer = settingsPrinter();
        if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != queue)
            printer.setPrinterName(queue); // Qt ignores a queue it does not know
    }

    // Expects target to be set already. The job gets a PDF printer of its own, so drawing leaves
    // the settings alone. Copies and duplex are not carried over here; for a queue they go to lp
    // in submit.
    void start(const QPrinter& from, const QString& title) {
        job = std::make_unique<QPrinter>(QPrinter::HighResolution);
        job->setOutputFormat(QPrinter::PdfFormat);
        QString file = target.name;
        if (target.kind == Target::Queue) {
            spoolFile = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                         QStringLiteral("/kulmet-XXXXXX.pdf"));
            if (!spoolFile->open())
                throw EPrinter(QStringLiteral("Der Druckauftrag konnte nicht angelegt werden."));
            file = spoolFile->fileName();
        }
        job->setOutputFileName(file);
        job->setPageLayout(from.pageLayout());
        job->setResolution(from.resolution());
        job->setFullPage(from.fullPage());
        job->setDocName(title);
        auto started = std::make_unique<QPainter>();
        if (!started->begin(job.get())) {
            const Target failed = target;
            finish();
            throw EPrinter(failed.kind == Target::File
                               ? unwritableFileMessage(failed.name)
                               : QStringLiteral("Der Druckauftrag konnte nicht gestartet werden."));
        }
        painter = std::move(started);
        canvas = TCanvas(painter.get());
        // Set only now, so that a start that fails never counts as printing. The painter has
        // already opened the first page, hence a count of 1.
        printing = true;
        pages = 1;
    }

    // Hands a finished document for a queue to the print system.
    void submit(const QPrinter& from, const QString& title) {
        // Runs after the painter has ended, when the PDF is complete, and only for a Queue target,
        // since no other target has a spool file.
        PrintJob request;
        request.queue = target.name;
        request.file = spoolFile->fileName();
        request.title = title;
        request.copies = from.copyCount();
        // A custom paper has no standard name to pass on, so media stays empty and lp gets no
        // media option.
        const QPageSize paper = from.pageLayout().pageSize();
        if (paper.id() != QPageSize::Custom)
            request.media = paper.key();
        request.sides = sidesOf(from);
        const JobAnswer answer = printSystem().submit(request);
        if (!answer.accepted)
            throw EPrinter(refusalMessage(target.name, answer.reason));
    }

    // The order matters: the painter goes before the printer it draws on, and the spool file after
    // both, because deleting it removes the PDF from disk. It also cleans up after a painter that
    // could not begin, when the painter member is still null.
    void finish() {
        painter.reset();
        canvas = TCanvas();
        job.reset();
        spoolFile.reset();
        target = {};
        printing = false;
    }
};

TPrinter::TPrinter() : d(std::make_unique<Impl>()) {}

TPrinter::~TPrinter() {
    if (d->printing)
        Abort();
}

// Writes Orientation into the settings on each call, so the public field wins over what they held.
// That is why runSetupDialog copies the dialog's orientation back into the field.
QPrinter* TPrinter::qprinter() {
    QPrinter& printer = d->settingsPrinter();
    printer.setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
    return &printer;
}

void TPrinter::BeginDoc() {
    if (d->printing)
        throw EPrinter(QStringLiteral("Der Drucker druckt bereits."));
    // Comes before qprinter, because following the default queue can change the paper, on which
    // qprinter then sets the orientation.
    const Target target = d->nextTarget();
    if (target.kind == Target::None)
        throw EPrinter(noPrinterMessage());
    d->target = target;
    d->start(*qprinter(), Title);
}

void TPrinter::NewPage() {
    if (!d->printing)
        throw EPrinter(QStringLiteral("Der Drucker druckt gerade nicht."));
    // A failure here leaves the job running; the caller has to end it with Abort, as PrintAll
    // does.
    if (!d->job->newPage())
        throw EPrinter(QStringLiteral("Eine neue Seite konnte nicht begonnen werden."));
    ++d->pages;
}

void TPrinter::EndDoc() {
    if (!d->printing)
        throw EPrinter(QStringLiteral("Der Drucker druckt gerade nicht."));
    // Cleared first, so a job that fails below leaves 0; the real count is stored only after
    // everything has succeeded.
    testState().pagesPrinted = 0;
    const bool written = d->painter->end();
    const int pages = d->pages;
    const Target target = d->target;
    try {
        if (!written)
            throw EPrinter(target.kind == Target::File
                               ? unwritableFileMessage(target.name)
                               : QStringLiteral("Der Druckauftrag konnte nicht beendet werden."));
        if (target.kind == Target::Queue)
            d->submit(*d->settings, Title);
    } catch (...) {
        d->finish();
        throw;
    }
    d->finish();
    testState().pagesPrinted = pages;
}

void TPrinter::Abort() {
    if (!d->printing)
        return;
    // Aborting before the painter ends keeps the unfinished document from being completed like a
    // normal job.
    d->job->abort();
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

namespace {
// During a job the job's printer measures the page, else the settings.
QPrinter* measuring(TPrinter* printer, QPrinter* job) {
    return job ? job : printer->qprinter();
}
} // namespace

// Gives the width of the printable area in whole device pixels. Outside a job qprinter updates the
// settings and may first create them, which is why the const is cast away.
int TPrinter::PageWidth() const {
    QPrinter* printer = measuring(const_cast<TPrinter*>(this), d->job.get());
    return static_cast<int>(std::lround(printer->pageRect(QPrinter::DevicePixel).width()));
}

int TPrinter::PageHeight() const {
    QPrinter* printer = measuring(const_cast<TPrinter*>(this), d->job.get());
    return static_cast<int>(std::lround(printer->pageRect(QPrinter::DevicePixel).height()));
}

int TPrinter::PixelsPerInch() const {
    return measuring(const_cast<TPrinter*>(this), d->job.get())->resolution();
}

QStringList TPrinter::Fonts() const {
    return fontFamilies(); // the screen's families print
}

bool TPrinter::runSetupDialog(QWidget* owner) {
    if (d->printing)
        throw EPrinter(QStringLiteral("Der Drucker druckt bereits."));
    // Preselects the default queue unless the user has chosen before or a test prints to a file.
    if (!d->chosen && d->madeForPdf.isEmpty()) {
        const QString queue = printSystem().defaultQueue();
        if (!queue.isEmpty())
            d->followDefault(queue);
    }
    // Qt's dialog writes into its printer while the user picks: it gets a
    // copy, taken over only on OK, so that cancelling changes nothing.
    auto edited = std::make_unique<QPrinter>(QPrinter::HighResolution);
    copySettings(*qprinter(), *edited);
    QPrintDialog dialog(edited.get(), owner ? owner : QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    confirmWithOk(dialog);
    bool accepted = false;
    {
        EventLoopScope loop;
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    // The dialog keeps a plain pointer to this printer; the move changes its owner, not its
    // address. The qprinter call above has brought madeForPdf and madeAfterReset up to date, so
    // settingsPrinter keeps the result instead of rebuilding it.
    d->settings = std::move(edited);
    d->chosen = true;
    Orientation = d->settings->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape
                                                                                    : poPortrait;
    return true;
}

TPrinter* Printer() {
    // Never destroyed: Qt's print plugins may be gone when statics end.
    static TPrinter* const printer = new TPrinter;
    return printer;
}

bool TPrinterSetupDialog::Execute(QWidget* owner) {
    PrinterTestState& state = testState();
    // In the dialog test mode no dialog opens and the printer's settings stay as they are. A
    // prepared answer counts once; without one the dialog counts as accepted.
    if (dialog_test::enabled()) {
        ++state.setupShown;
        const bool answer = state.setupAnswer.value_or(true);
        state.setupAnswer.reset();
        return answer;
    }
    return Printer()->runSetupDialog(owner);
}

namespace printer_test {

// Takes effect at the next use of the settings, when settingsPrinter sees a different path and
// rebuilds them.
void printToPdf(const QString& path) {
    testState().pdfPath = path;
}

void usePrintSystem(PrintSystem* system) {
    testState().printSystem = system;
}

void answerSetup(bool accept) {
    testState().setupAnswer = accept;
}

int setupDialogsShown() {
    return testState().setupShown;
}

// Pages of the last finished job, or 0 after an Abort or an EndDoc that failed.
int pagesPrinted() {
    return testState().pagesPrinted;
}

// The reset counter lies outside the state replaced here, so the printer, which lives on, notices
// the reset even when the PDF path is the same, and drops a choice made in the setup dialog.
void reset() {
    testState() = PrinterTestState();
    ++resets();
}

} // namespace printer_test

} // namespace platform
