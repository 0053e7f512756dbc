#include "platform/widgets/Shell.h"

#include "platform/core/FileSystem.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// Whether a file looks like a program: an ELF binary or a script with "#!".
bool looksLikeProgram(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.startsWith("\x7f"
                           "ELF") ||
           head.startsWith("#!");
}

// Starts xdg-open on the address without waiting for it. When it fails to
// start, or ends unsuccessfully within the watch time (no browser
// configured: exit code 3 or 4), the notice names the address. Once the
// watch time has passed its end says nothing: xdg-open may wait for a
// browser the user closes hours later.
void watchBrowserHandOff(const QString& xdgOpen, const QString& argument,
                         const QString& shownAddress) {
    // Never deleted while running: deleting a QProcess kills what it runs,
    // and the browser must outlive the program.
    auto* handOff = new QProcess;
    handOff->setStandardOutputFile(QProcess::nullDevice());
    handOff->setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer since;
    since.start();
    auto failedInTime = [since] { return since.elapsed() <= browserFailureWatchMs; };
    QObject::connect(handOff, &QProcess::finished, handOff,
                     [handOff, shownAddress, failedInTime](int code, QProcess::ExitStatus status) {
                         const bool failed = status != QProcess::NormalExit || code != 0;
                         handOff->deleteLater();
                         if (failed && failedInTime())
                             runHandler([&] { ShowMessage(noBrowserText(shownAddress)); });
                     });
    QObject::connect(handOff, &QProcess::errorOccurred, handOff,
                     [handOff, shownAddress](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         handOff->deleteLater();
                         runHandler([&] { ShowMessage(noBrowserText(shownAddress)); });
                     });
    handOff->start(xdgOpen, {argument});
}

} // namespace

void TShell::openUrl(const QString& url) {
    const QUrl address = QUrl::fromUserInput(url);
    const QString shownAddress = address.isLocalFile() ? address.toLocalFile() : url;
    // xdg-open hands the address to the desktop's browser; without it
    // nothing would open and nobody would know.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        ShowMessage(noBrowserText(shownAddress));
        return;
    }
    watchBrowserHandOff(xdgOpen, address.toString(QUrl::FullyEncoded), shownAddress);
}

int TShell::startProgram(const QString& path, const QString& workingFolder) {
    const QFileInfo file(path);
    if (!file.exists())
        return 2;
    if (!workingFolder.isEmpty() && !QDir(workingFolder).exists())
        return 3;
    if (file.isDir())
        return 11;
    if (!file.isExecutable())
        return looksLikeProgram(path) ? 5 : 11;
    // QProcess runs the file itself, never a shell.
    if (!QProcess::startDetached(file.absoluteFilePath(), {}, workingFolder))
        return 11;
    return 42;
}

int TShell::taskbarPosition() {
    return 1; // the desktops the program runs on have a panel
}

void TShell::showHelp(const QString& helpFile, int context) {
    const QString page = helpPage(helpFile, context);
    if (!FileExists(page)) {
        ShowMessage(missingHelpText(helpFile));
        return;
    }
    // A file address of the page itself: the browser takes it as it is.
    openUrl(QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded));
}

QString helpPage(const QString& helpFile, int context) {
    const QString ownPage = resolveCase(
        QFileInfo(helpFile).dir().filePath(QString::number(context) + QStringLiteral(".html")));
    return FileExists(ownPage) ? ownPage : resolveCase(helpFile);
}

QString missingHelpText(const QString& helpFile) {
    return QStringLiteral("Hilfe-Datei nicht gefunden\r") + helpFile;
}

QString noBrowserText(const QString& address) {
    return QStringLiteral("Kein Webbrowser gefunden, der diese Seite öffnen kann:\r") + address;
}

MailResult TShell::sendMail(const QString& subject, const QString& body) {
    // xdg-email finds the desktop's mail program; it ends with 0 once the
    // compose window has the mail, and with 3 when the desktop has none.
    QProcess mailer;
    mailer.setStandardOutputFile(QProcess::nullDevice());
    mailer.setStandardErrorFile(QProcess::nullDevice());
    mailer.start(QStringLiteral("xdg-email"),
                 {QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                  QStringLiteral("--body"), body});
    if (!mailer.waitForStarted() || !mailer.waitForFinished(-1))
        return MailResult::Failed;
    const bool handedOver = mailer.exitStatus() == QProcess::NormalExit && mailer.exitCode() == 0;
    return handedOver ? MailResult::Sent : MailResult::Failed;
}

namespace {

TShell defaultShell;
std::unique_ptr<TShell> replacement;

} // namespace

TShell& Shell() {
    return replacement ? *replacement : defaultShell;
}

void setShell(std::unique_ptr<TShell> shell) {
    replacement = std::move(shell);
}

} // namespace platform
