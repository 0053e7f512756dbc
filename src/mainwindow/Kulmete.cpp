#include "Kulmete.h"

#include "Splashscreen.h"
#include "Unit1.h"
#include "Unit27.h"
#include "Unit28.h"
#include "backup/Datensichern.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Styles.h"
#include "store/Unit4.h"

#include <QApplication>

namespace mainwindow {

namespace {
// Creates one window; a failure in its creation is shown and the next
// window follows.
template <class Form> void create(Form*& instance) {
    runHandler([&] { instance = new Form(); });
}
} // namespace

void createWindows() {
    Application()->MainFormOnTaskBar = true;
    TStyleManager::SetStyle("Aqua Light Slate");
    create(::Form1);
    if (::Form1)
        ::Form1->Hide();
    create(::Splash);
    if (::Splash) {
        ::Splash->Show();
        ::Splash->Repaint();
        Application()->ProcessMessages();
    }
    // The windows of data entry, lists, printing and appearance join here in
    // their order as they are built.
    create(::Datensicherung);
    create(::Form27);
    create(::Form28);
    if (::Splash)
        ::Splash->Hide();
    delete ::Splash;
    ::Splash = nullptr;
    Application()->ProcessMessages();
    Application()->ProcessMessages();
}

void finalStage() {
    runHandler([] {
        auto& s = store::state();
        ::Form1->SetWindowState(wsMaximized);
        store::Rubriken_lesen();
        // Without any section the program starts with none chosen.
        const platform::TStrings& sections = *s.windows.Form1_ListBox1;
        s.rubrik = sections.Count() > 0 ? sections[0] : QString();
        ::Form1->Kulmete_anzeigen();
        store::Copy1();
        ::Form1->FilterGrid1->ColSetMaxWidths(false, false, true);
    });
}

int Kulmete(int argc, char* argv[]) {
    QApplication app(argc, argv);
    try {
        store::initialise(QCoreApplication::applicationDirPath() + u'/');
    } catch (const platform::Exception& error) {
        ShowErrorBox(error.Message);
        return 1;
    }
    Application()->Initialize();
    createWindows();
    if (!::Form1)
        return 1;
    finalStage();
    ::Form1->Show();
    Application()->Run();
    return 0;
}

} // namespace mainwindow
