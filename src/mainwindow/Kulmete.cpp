/*
 * Starts the program, builds its windows and runs its event loop. Kulmete sets up the store,
 * creates the windows behind a splash window, lets finalStage fill the main window and shows it
 * before entering the loop. The windows live in global pointers; one whose creation failed stays
 * null, and without Form1 the start ends with 1.
 */
#include "Kulmete.h"

#include "Dateiloeschen.h"
#include "Dateiwechseln.h"
#include "Einstellungen.h"
#include "Info.h"
#include "Programme.h"
#include "Sonderangebot.h"
#include "Splashscreen.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit25.h"
#include "Unit27.h"
#include "Unit28.h"
#include "Unit52.h"
#include "backup/Datensichern.h"
#include "dateianlegen.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Styles.h"
#include "printing/Bildgroesse.h"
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
    create(::Sonder);
    if (::Form1)
        ::Form1->Hide();
    create(::Splash);
    if (::Splash) {
        ::Splash->Show();
        ::Splash->Repaint();
        // Lets the splash window paint itself before the following constructors keep the thread
        // busy.
        Application()->ProcessMessages();
    }
    // In the program's order; the list, search, printing, colours and
    // shopping-list windows join in their places as they are built.
    create(::d_anlegen);
    create(::loeschen);
    create(::Form2);
    create(::Wechseln);
    create(::Form52);
    create(::Datensicherung);
    create(::Inv);
    create(::Programm);
    create(::Form25);
    create(::Form27);
    create(::Bild);
    create(::Einst);
    create(::Form28);
    if (::Splash)
        ::Splash->Hide();
    // Gone from here on, which is why destroyWindows has no entry for it.
    delete ::Splash;
    ::Splash = nullptr;
    Application()->ProcessMessages();
    Application()->ProcessMessages();
}

namespace {
template <class Form> void destroy(Form*& instance) {
    // Deleting null does nothing, so a window that was never created needs no test.
    delete instance;
    instance = nullptr;
}
} // namespace

// Exactly the reverse of the creation order, with Form1 last; a new window has to be added in both
// places.
void destroyWindows() {
    destroy(::Form28);
    destroy(::Einst);
    destroy(::Bild);
    destroy(::Form27);
    destroy(::Form25);
    destroy(::Programm);
    destroy(::Inv);
    destroy(::Datensicherung);
    destroy(::Form52);
    destroy(::Wechseln);
    destroy(::Form2);
    destroy(::loeschen);
    destroy(::d_anlegen);
    destroy(::Sonder);
    destroy(::Form1);
}

// Needs Form1, which Kulmete has checked before the call. One handler surrounds all steps, so a
// failure skips those after it.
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
        // QApplication must exist before this; applicationDirPath gives the folder without a
        // closing slash, so one is added.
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
