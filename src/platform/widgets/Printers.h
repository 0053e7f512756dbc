#pragma once
// The printer: orientation, the printer's font names, print jobs with a page
// canvas. Qt's printer is created only when the program prints; a test sends
// the pages to a PDF file instead.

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

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinterOrientation Orientation = poPortrait;
    QString Title;
    // BeginDoc starts a job on the first page (EPrinter when the printer
    // cannot start one, or when there is no printer and no PDF file was
    // chosen); NewPage and EndDoc outside of a job raise EPrinter.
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
    // Qt's printer, created on first use, with Orientation applied.
    QPrinter* qprinter();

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
// The answer of the next setup dialog in the dialog test mode; without one
// the dialog is accepted.
void answerSetup(bool accept);
// The setup dialogs the test mode answered.
int setupDialogsShown();
// The pages of the last finished document (0 after an abort).
int pagesPrinted();
// Forgets the answer, the counts and the PDF file.
void reset();
} // namespace printer_test

} // namespace platform
