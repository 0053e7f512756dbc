#pragma once
// The application object, the screen, and the guard every event handler
// runs in.

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

class TForm;

// Runs one event handler. An exception that escapes it is shown in the
// error box (application title, stop icon, OK); the rest of the handler does
// not run, and nothing crosses Qt's event loop.
void runHandler(const std::function<void()>& handler);

// Runs a handler that ends on its own, also inside another handler: an
// escaped exception is shown and goes no further (a window's creation
// handler, which the code that creates the window never sees fail).
void runOwnHandler(const std::function<void()>& handler);

// Marks a nested event loop (a modal window, pending messages): the handlers
// it runs are guarded on their own, so nothing crosses the loop.
class EventLoopScope {
public:
    EventLoopScope();
    ~EventLoopScope();
    EventLoopScope(const EventLoopScope&) = delete;
    EventLoopScope& operator=(const EventLoopScope&) = delete;

private:
    int savedDepth;
};

class TApplication {
public:
    QString Title = QStringLiteral("Kulmet-Vantor");
    QString HelpFile;
    bool MainFormOnTaskBar = false;

    TForm* MainForm() const { return mainForm; }
    // The first form created becomes the main form.
    void registerForm(TForm* form);
    void formDestroyed(TForm* form);

    void Initialize();
    void ProcessMessages();
    // Runs the message loop until the main form closes.
    void Run();
    // Opens the help file at a context number through the help viewer.
    void HelpContext(int context);
    // Shows an escaped exception in the error box.
    void ShowException(const std::exception& error);

private:
    TForm* mainForm = nullptr;
};

TApplication* Application();

// The screen the windows lay themselves out on. A test may set it.
struct TScreen {
    int Width = 0;
    int Height = 0;
    int WorkAreaWidth = 0;
    int WorkAreaHeight = 0;
    int PixelsPerInch = 96;
};
TScreen& Screen();
namespace screen_test {
void set(int width, int height, int workWidth, int workHeight, int pixelsPerInch = 96);
void reset(); // back to the real screen
} // namespace screen_test

} // namespace platform
