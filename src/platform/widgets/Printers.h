#pragma once
// The printer: orientation, the printer's font names, print jobs with a page
// canvas. Qt's printer is created only when the program prints; a test sends
// the pages to a PDF file instead.
//
// The printer or PDF file the user confirms in the setup dialog stays chosen
// for the whole run; until then every job goes to the print system's default
// queue, asked anew for each job. A job for a queue is drawn into a PDF file
// and handed to the print system, which must say that it took the job.

#include "platform/core/Errors.h"
#include "platform/widgets/Graphics.h"

#include <QStringList>
#include <memory>

class QPrinter;
class QPainter;

namespace platform {

enum TPrinterOrientation { poPortrait, poLandscape };

// A print job that cannot start or a call outside of one.
class EPrinter : public Exception {
public:
    using Exception::Exception;
};

// A finished document for a print queue.
struct PrintJob {
    QString queue;
    QString file; // the PDF document
    QString title;
    int copies = 1;
    QString media; // the paper's name, e.g. "A4"; empty: the queue's own
    QString sides; // "one-sided", "two-sided-long-edge" ...; empty: the queue's own
};

// Whether the print system took a job, and if not, why (German, may be empty).
struct JobAnswer {
    bool accepted = false;
    QString reason;
};

// The print system the printer hands its jobs to (CUPS).
class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // The queue of a job when the user chose none; empty when there is none.
    virtual QString defaultQueue() = 0;
    virtual JobAnswer submit(const PrintJob& job) = 0;
};

// CUPS: the default queue as Qt sees it, jobs handed over through `lp`.
class CupsPrintSystem : public PrintSystem {
public:
    QString defaultQueue() override;
    JobAnswer submit(const PrintJob& job) override;
};

// The arguments of `lp` for a job.
QStringList lpArguments(const PrintJob& job);
// The print system's answer read from `lp`'s exit code and output (C locale).
JobAnswer lpAnswer(int exitCode, const QString& output, const QString& errors);

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinterOrientation Orientation = poPortrait;
    QString Title;
    // BeginDoc starts a job on the first page (EPrinter when the printer
    // cannot start one, or when there is no printer and no PDF file was
    // chosen); NewPage and EndDoc outside of a job raise EPrinter. EndDoc
    // raises EPrinter, naming the printer, when the print system refuses the
    // job, or naming the file when the PDF file cannot be written.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();
    bool Printing() const;
    // Paints on the current page between BeginDoc and EndDoc; inactive
    // outside of a job.
    TCanvas* Canvas();
    int PageWidth() const; // in device pixels
    int PageHeight() const;
    int PixelsPerInch() const;
    // The fonts the printer offers: the installed families, each once.
    QStringList Fonts() const;
    // Qt's printer with the chosen printer, paper and Orientation: the
    // settings of the next job. Created on first use.
    QPrinter* qprinter();
    // Runs Qt's printer dialog on a copy of the settings and takes them over
    // only when the user confirms.
    bool runSetupDialog(QWidget* owner);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

TPrinter* Printer();

// The printer setup dialog; a test answers it.
class TPrinterSetupDialog {
public:
    bool Execute(QWidget* owner = nullptr);
};

namespace printer_test {
// Pages go to this PDF file instead of a printer; empty restores the printer.
void printToPdf(const QString& path);
// Jobs go to this print system instead of CUPS; nullptr restores CUPS.
void usePrintSystem(PrintSystem* system);
// The answer of the next setup dialog in the dialog test mode; without one
// the dialog is accepted.
void answerSetup(bool accept);
// The setup dialogs the test mode answered.
int setupDialogsShown();
// The pages of the last finished document (0 after an abort or a refusal).
int pagesPrinted();
// Forgets the answer, the counts, the PDF file, the print system and the
// printer the user chose.
void reset();
} // namespace printer_test

} // namespace platform
