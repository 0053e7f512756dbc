// Brings the main window up to date with the shared state.

#include "store/MainWindowRefresh.h"

namespace store {

QString mainWindowCaption() {
    // Read once, so the weekday and the printed date agree even if midnight passes during the
    // call.
    const platform::TDateTime today = platform::Date();
    // DayOfWeek counts from 1 but the name list from 0, so day 1 takes entry 0.
    const QString weekday = platform::FormatSettings().LongDayNames[platform::DayOfWeek(today) - 1];
    return QStringLiteral("Kulmet-Vantor V") + "  " + state().version.str() + "      -      " +
           "Heute ist " + " " + weekday + " der" + "  " +
           platform::FormatDateTime("dd.mm.yyyy", today);
}

// The end year comes from the system date at each call: in 2025 the range reads "2019 - 2025".
QString attributionText() {
    platform::Word year, month, day;
    platform::DecodeDate(platform::Date(), year, month, day);
    const QString makers = QStringLiteral("Kulmet-Vantor");
    const QString rights = QStringLiteral("Alle Rechte vorbehalten");
    return "\u00A9 " + makers + " " + "2019 - " + QString::number(year) + " " + rights + "  ";
}

void showDataPanelAsOptions() {
    auto& s = state();
    MainWindowView* form = s.windows.MainWindow;
    if (!form)
        return;
    // The text offers the opposite of the current state; a value other than 0 or 1 leaves panel
    // and text untouched.
    if (s.option.db_einaus == 0)
        form->showDataPanel(false, "Datenbildschirm einschalten");
    else if (s.option.db_einaus == 1)
        form->showDataPanel(true, "Datenbildschirm ausschalten");
}

void Copy1() {
    auto& s = state();
    MainWindowView* form = s.windows.MainWindow;
    if (form) {
        form->setColor(s.colorx.H_bs_hg);
        form->setStatusText(0, "  Aktives Kulmetbuch: " + s.kulmetbuch);
        form->setStatusText(1, attributionText());
        form->setCaption(mainWindowCaption());
        showDataPanelAsOptions();
    }
    // Reset even without a main window, and before Kulmete_anzeigen runs, so that call already
    // finds 0 here.
    s.auswahl = 0;
    if (form) {
        form->Kulmete_anzeigen();
        form->fitColumns();
    }
}

} // namespace store
