#include "platform/widgets/Application.h"

#include "platform/core/Errors.h"
#include "platform/widgets/Desktop.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Shell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

namespace {
// Handlers running inside a guarded handler of the same event loop.
int handlerDepth = 0;
} // namespace

EventLoopScope::EventLoopScope() : savedDepth(handlerDepth) {
    handlerDepth = 0;
}

EventLoopScope::~EventLoopScope() {
    handlerDepth = savedDepth;
}

void runHandler(const std::function<void()>& handler) {
    if (!handler)
        return;
    // A handler that another handler's code set off (a setter raising its
    // OnClick) lets its exception travel on to that handler, which the
    // outermost guard then ends.
    if (handlerDepth > 0) {
        handler();
        return;
    }
    ++handlerDepth;
    struct Leave {
        ~Leave() { --handlerDepth; }
    } leave;
    try {
        handler();
    } catch (const std::exception& error) {
        // platform::Exception is a std::exception; ShowException takes its Message.
        Application()->ShowException(error);
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unbekannter Fehler"));
    }
}

void runOwnHandler(const std::function<void()>& handler) {
    EventLoopScope own; // no outer handler to pass the failure to
    runHandler(handler);
}

void TApplication::registerForm(TForm* form) {
    if (!mainForm)
        mainForm = form;
}

void TApplication::formDestroyed(TForm* form) {
    if (mainForm == form)
        mainForm = nullptr;
}

void TApplication::Initialize() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The main form ends the program, not the last window that closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The translation first: the fonts may still be loading on their thread.
    installGermanTranslation();
    installRegionalFileDialogs();
    registerDesignFonts();
    drawDefaultFontInItsStandIn(); // looked up by now: the registration waited for it
}

void TApplication::ProcessMessages() {
    EventLoopScope loop;
    QCoreApplication::processEvents();
}

void TApplication::Run() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QApplication::setQuitOnLastWindowClosed(false);
    if (!mainForm)
        return;
    if (!mainForm->isVisible())
        mainForm->Show();
    // TForm quits the loop when the main form's close is accepted.
    EventLoopScope loop;
    QApplication::exec();
}

void TApplication::HelpContext(int context) {
    Shell().showHelp(HelpFile, context);
}

void TApplication::ShowException(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        ShowErrorBox(own->Message);
    else
        ShowErrorBox(QString::fromUtf8(error.what()));
}

TApplication* Application() {
    static TApplication application;
    return &application;
}

namespace {

TScreen testScreen;
bool testScreenSet = false;

} // namespace

TScreen& Screen() {
    static TScreen screen;
    if (testScreenSet) {
        screen = testScreen;
        return screen;
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* primary = QGuiApplication::primaryScreen()) {
            const QRect all = primary->geometry();
            const QRect work = primary->availableGeometry();
            screen.Width = all.width();
            screen.Height = all.height();
            screen.WorkAreaWidth = work.width();
            screen.WorkAreaHeight = work.height();
            screen.PixelsPerInch = static_cast<int>(std::lround(primary->logicalDotsPerInch()));
        }
    }
    return screen;
}

namespace screen_test {

void set(int width, int height, int workWidth, int workHeight, int pixelsPerInch) {
    testScreen = TScreen{width, height, workWidth, workHeight, pixelsPerInch};
    testScreenSet = true;
}

void reset() {
    testScreenSet = false;
}

} // namespace screen_test

} // namespace platform
