#pragma once
// The operating system's services that the windows call, each behind a
// small interface a test replaces.

#include <QString>
#include <memory>

namespace platform {

// How a mail hand-off ended.
enum class MailResult { Sent, Cancelled, Failed };

class TShell {
public:
    virtual ~TShell() = default;
    // Opens a web address in the user's browser without waiting for it; when
    // the desktop has no browser to hand it to, noBrowserText says so, also
    // when the hand-off fails within browserFailureWatchMs of its start.
    virtual void openUrl(const QString& url);
    // Starts a program by its full path (never through a shell) in the
    // working folder. Returns a value above 32 on success, else an error
    // code (2 file not found, 3 folder not found, 5 access refused, 11 not
    // an executable).
    virtual int startProgram(const QString& path, const QString& workingFolder);
    // The taskbar query: non-zero when the desktop has a panel.
    virtual int taskbarPosition();
    // Opens the help page of a context number (helpPage) in the user's
    // browser, so the context reaches the viewer; a missing help shows
    // missingHelpText instead.
    virtual void showHelp(const QString& helpFile, int context);
    // Hands a mail to the desktop's mail program, which opens its compose
    // window with the subject and body and no recipient. The texts go to the
    // program as arguments of their own, never through a shell. Returns once
    // the hand-off has ended.
    virtual MailResult sendMail(const QString& subject, const QString& body);
};

// The help is a folder of HTML pages whose main page is the help file; the
// page of a context number is "<number>.html" beside it, and a context
// without a page of its own (the contents) opens the main page.
QString helpPage(const QString& helpFile, int context);
// The notice for a help file that is not there.
QString missingHelpText(const QString& helpFile);
// How long after its start a failing browser hand-off is still reported.
inline constexpr int browserFailureWatchMs = 5000;
// The notice for an address (a web address or a local file) that no browser
// could take.
QString noBrowserText(const QString& address);

TShell& Shell();
// Replaces the services (tests); nullptr restores the real ones.
void setShell(std::unique_ptr<TShell> shell);

} // namespace platform
