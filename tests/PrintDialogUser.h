#pragma once
// Qt's printer dialog as the user meets it: shown for real (not answered by
// the dialog test mode), with the test acting in it once it is open, and
// the print system stood in for by a test double.

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Printers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

// Runs `open` (which shows the setup dialog) while `user` acts in the
// dialog; `user` must end it, through pickFile/confirm/cancel below.
inline void withPrintDialog(const std::function<void()>& open,
                            const std::function<void(QPrintDialog&)>& user) {
    platform::dialog_test::disable();
    bool acted = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QPrintDialog*>(widget);
            if (dialog && dialog->isVisible() && !acted) {
                acted = true;
                poll.stop();
                user(*dialog);
            }
        }
    });
    poll.start();
    open();
    platform::dialog_test::enable();
}

inline bool setupDialogAnswered(const std::function<void(QPrintDialog&)>& user) {
    bool answer = false;
    withPrintDialog([&] { answer = platform::TPrinterSetupDialog().Execute(); }, user);
    return answer;
}

inline QComboBox* printerList(QPrintDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("printers"));
}

// The entries of the printer list, the PDF file last.
inline QStringList printerEntries(QPrintDialog& dialog) {
    QStringList entries;
    QComboBox* list = printerList(dialog);
    for (int i = 0; list && i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

inline void pickPrinter(QPrintDialog& dialog, const QString& name) {
    QComboBox* list = printerList(dialog);
    list->setCurrentIndex(list->findText(name));
}

// Picks the PDF file entry (the last of the list) and types the file's name.
inline void pickFile(QPrintDialog& dialog, const QString& path) {
    QComboBox* list = printerList(dialog);
    list->setCurrentIndex(list->count() - 1);
    dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(path);
}

inline void pressButton(QPrintDialog& dialog, QDialogButtonBox::StandardButton which) {
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* button = buttons->button(which)) {
            button->click();
            return;
        }
}
inline void confirm(QPrintDialog& dialog) {
    pressButton(dialog, QDialogButtonBox::Ok);
}
inline void cancel(QPrintDialog& dialog) {
    pressButton(dialog, QDialogButtonBox::Cancel);
}

// Stands in for CUPS: a default queue to report and an answer to every job,
// recording each job with its document.
struct FakePrintSystem : platform::PrintSystem {
    QString queue;
    bool accepts = true;
    QString reason;
    struct Job {
        platform::PrintJob request;
        QByteArray document;
    };
    std::vector<Job> jobs;

    QString defaultQueue() override { return queue; }
    platform::JobAnswer submit(const platform::PrintJob& job) override {
        QFile file(job.file);
        jobs.push_back({job, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
        return {accepts, reason};
    }
};
