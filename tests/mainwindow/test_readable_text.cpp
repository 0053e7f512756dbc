// Every window of the program in every offered style: a text whose colours
// the style gives stands out from its background by a contrast ratio of at
// least 4.5 : 1, also where the control is disabled.

#include "GuiTest.h"
#include "appearance/ColoursWindow.h"
#include "backup/BackupWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OffersWindow.h"
#include "mainwindow/Program.h"
#include "mainwindow/ShoppingListWindow.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/FilterGrid.h"
#include "platform/widgets/Styles.h"
#include "store/Store.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <cmath>

using namespace testing_support;

namespace {

// WCAG 2 relative luminance and contrast ratio.
double relativeLuminance(const QColor& colour) {
    // Channels arrive as 0 to 1. Up to 0.04045 the curve is a straight line, above it a power.
    // Both ends stay fixed: 0 gives 0, and 1 gives (1.055 / 1.055) to the power 2.4, which is 1.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so black yields 0, white yields 1, and other opaque colours
    // lie between.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Gives the same result whichever colour comes first, so callers need not know which of text and
// background is lighter.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter one is the numerator, so the ratio is 1 for equal colours and at most (1 + 0.05)
    // / (0 + 0.05) = 21 for white against black. The 0.05 also keeps black from causing a division
    // by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours of the colour record: a text and background both taken from
// it are the user's choice, not the style's.
QSet<QRgb> recordColours() {
    // Reads the live state of the store, so the store must be initialised before the call.
    const store::Tcolor1& c = store::state().colorx;
    QSet<QRgb> colours;
    // rgb() leaves the alpha out of account, so membership depends on red, green and blue alone.
    // measurePair looks its colours up in the same form; fields that share a colour become one
    // entry.
    for (const int32_t value : {c.H_bs_hg,
                                c.D_bs_umr_inn,
                                c.D_bs_umr_aus,
                                c.D_bs_ueb,
                                c.D_bs_ueb_font,
                                c.D_bs_pan,
                                c.D_bs_pan_font,
                                c.D_bs_pan_alarm,
                                c.D_bs_fa,
                                c.D_bs_fa_font,
                                c.menuebar,
                                c.form_umr,
                                c.listb,
                                c.listb_font,
                                c.String_box_sum,
                                c.String_box_mark_Row,
                                c.String_box_mark_Row_font,
                                c.String_box,
                                c.String_box_ueb,
                                c.String_box_font,
                                c.String_box_ueb_Font,
                                c.end_gradient,
                                c.end_gradient1})
        colours.insert(platform::toQColor(value).rgb());
    return colours;
}

// The text a widget shows, empty when it shows none.
QString shownText(const QWidget* w) {
    // Check boxes and radio buttons are QAbstractButtons too and are answered here. A button
    // without a caption gives an empty text, and measureShownWindows then skips it.
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    // The first tab's caption stands for the whole bar, since the colours are read from the bar's
    // palette and not per tab.
    if (const auto* tabs = qobject_cast<const QTabBar*>(w))
        return tabs->count() > 0 ? tabs->tabText(0) : QString();
    // An input may be empty at the moment it is measured, yet text will appear in it later. Its
    // object name or a fixed word stands in for the content, so that it isn't skipped as textless.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return w->objectName().isEmpty() ? QString("(Eingabe)") : w->objectName();
    const auto* control = dynamic_cast<const platform::TControl*>(w);
    if (dynamic_cast<const platform::TLabel*>(w) || dynamic_cast<const platform::TPanel*>(w) ||
        dynamic_cast<const platform::TGroupBox*>(w))
        return control->Caption();
    return {};
}

// The background a widget's text is drawn on: a transparent label shows its
// parent's.
QColor backgroundOf(const QWidget* w, QPalette::ColorGroup group) {
    // Needs the dynamic type of the widget, because Transparent belongs to TLabel and plain
    // widgets lack it. A transparent label without a parent falls through to its own palette.
    const auto* label = dynamic_cast<const platform::TLabel*>(w);
    if (label && label->Transparent && w->parentWidget())
        return w->parentWidget()->palette().color(group, w->parentWidget()->backgroundRole());
    return w->palette().color(group, w->backgroundRole());
}

// One text below the limit. The ratio stays a number until the report formats it with two
// decimals.
struct Finding {
    QString where;
    double ratio;
};

class ReadableTextTest : public GuiTest {
protected:
    void TearDown() override {
        // Windows go first and the base class's TearDown runs last, so that no window outlives
        // what the fixture set up. The pointer is cleared because it is global and would otherwise
        // dangle.
        delete ::BackupWindow;
        ::BackupWindow = nullptr;
        mainwindow::destroyWindows();
        // and the print previews, which live until their own "Beenden"
        QList<QPointer<QWidget>> left;
        // The forms are collected before any is deleted. Deleting a form also deletes its
        // children, which may be forms in this list; their QPointer then turns null, and deleting
        // null does nothing.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<platform::TForm*>(window))
                left << window;
        for (const QPointer<QWidget>& window : left)
            delete window.data();
        // The style is global to the process, so the last one tried would otherwise carry over
        // into the next test.
        platform::TStyleManager::TrySetStyle("Windows");
        GuiTest::TearDown();
    }

    // Hides without closing, so the windows keep existing for the next style. Dialog texts
    // recorded by an opener are dropped too, so that they don't pile up from step to step.
    static void hideAllBut(QWidget* main) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != main && dynamic_cast<platform::TForm*>(window))
                window->hide();
        platform::dialog_test::clear();
    }

    // Every text of the shown windows, in the enabled and the disabled look.
    void measureShownWindows(const QString& style, const QString& step) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Hidden forms exist all the time after createWindows; without this check each step
            // would measure them as well.
            if (!window->isVisible() || !dynamic_cast<platform::TForm*>(window))
                continue;
            // Noted before the texts are looked at, so a window without a single text also counts
            // as done and isn't shown again by the last loop of the test.
            measured.insert(window);
            // findChildren searches the whole tree, so controls nested in panels and group boxes
            // are included. The window itself isn't part of the list.
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            for (QWidget* w : widgets) {
                // Visibility is asked relative to the window, which leaves out controls on a
                // hidden panel; they are measured in the step that shows the panel.
                if (!w->isVisibleTo(window) || dynamic_cast<platform::TFilterGrid*>(w))
                    continue;
                // The offers window's title keeps the fixed colours of its
                // design, which no style changes.
                if (::OffersWindow && w == ::OffersWindow->Panel1)
                    continue;
                const QString text = shownText(w);
                if (text.trimmed().isEmpty())
                    continue;
                const QString where = step + " " + window->metaObject()->className() + " " + text;
                // No control is really disabled here: the disabled colours are read from the same
                // palette. A control that happens to be enabled now is thereby checked for both
                // looks.
                for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
                    measure(w, group, style, where);
                // Lists and line edits draw their selection in a second pair of colours, which can
                // be unreadable even where the normal pair is fine.
                if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w))
                    measurePair(w->palette().color(QPalette::Active, QPalette::HighlightedText),
                                w->palette().color(QPalette::Active, QPalette::Highlight), style,
                                where + " (markiert)");
            }
        }
    }

    void measure(const QWidget* w, QPalette::ColorGroup group, const QString& style,
                 const QString& where) {
        // Starts from the roles the widget itself names, which suits labels, panels, push buttons
        // and inputs; the exception follows.
        QColor text = w->palette().color(group, w->foregroundRole());
        QColor background = backgroundOf(w, group);
        // A check box or radio button draws its text on the window behind it.
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            text = w->palette().color(group, QPalette::WindowText);
            background = w->palette().color(group, QPalette::Window);
        }
        measurePair(text, background, style,
                    where + (group == QPalette::Disabled ? " (gesperrt)" : ""));
    }

    void measurePair(const QColor& text, const QColor& background, const QString& style,
                     const QString& where) {
        const double ratio = contrastRatio(text, background);
        // Exactly 4.5 passes.
        if (ratio >= 4.5)
            return;
        const QString place =
            style + ": " + where + " " + text.name() + " auf " + background.name();
        // Both colours must come from the record. A record colour on a background of the style
        // still counts as a finding, since the style is then responsible for half of the pair. The
        // set also drops repeats of the same place, while findings keeps each one.
        if (record.contains(text.rgb()) && record.contains(background.rgb()))
            byRecord.insert(place);
        else
            findings.push_back({place, ratio});
    }

    // Serves as a set of identities: the pointers are compared, not followed. The test empties it
    // at the start of each style.
    QSet<const QWidget*> measured; // the windows measured so far
    // Filled by the test before the first measurement; while it is empty, each weak pair would
    // count as a finding.
    QSet<QRgb> record;
    std::vector<Finding> findings;
    QSet<QString> byRecord;
};

TEST_F(ReadableTextTest, EveryWindowReadsInEveryStyle) {
    store::initialise(folder.path());
    mainwindow::createWindows();
    mainwindow::finalStage();
    record = recordColours();
    mainwindow::TMainWindow* main = ::MainWindow;
    using Opener = void (mainwindow::TMainWindow::*)(platform::TObject*);
    // The labels name the step in the report. "Einkaufsliste" and "Farben" are also compared in
    // the loop below to trigger extra steps, so a label changed here alone would drop those steps
    // without any failure.
    const std::vector<std::pair<const char*, Opener>> openers = {
        {"Erfassen", &mainwindow::TMainWindow::Kulmeteerfassen1Click},
        {"Wechseln", &mainwindow::TMainWindow::Kulmetbuchwechseln1Click},
        {"Anlegen", &mainwindow::TMainWindow::Kulmetbuchanlegen1Click},
        {"Loeschen", &mainwindow::TMainWindow::Kulmetbuchlschne1Click},
        {"Bearbeiten", &mainwindow::TMainWindow::Kulmetebearbeiten1Click},
        {"Einkaufsliste", &mainwindow::TMainWindow::Einkaufslistebearbeiten1Click},
        {"Kategorien", &mainwindow::TMainWindow::Kategorieenerfassenndern1Click},
        {"Rubriken", &mainwindow::TMainWindow::Rubrikenerfassenndern1Click},
        {"Suchen", &mainwindow::TMainWindow::Suchen1Click},
        {"Druckoptionen", &mainwindow::TMainWindow::Druckoptionen1Click},
        {"Einstellungen", &mainwindow::TMainWindow::Einstellungen1Click},
        {"Bildgroesse", &mainwindow::TMainWindow::Bildgrssendern1Click},
        {"Datensicherung", &mainwindow::TMainWindow::Datensicherung1Click},
        {"Wiederherstellung", &mainwindow::TMainWindow::Datenwiederherstellung1Click},
        {"Farben", &mainwindow::TMainWindow::Farbenndern1Click},
        {"Programme", &mainwindow::TMainWindow::WeitereProgrammedesAutors1Click},
        {"Info", &mainwindow::TMainWindow::Info1Click},
    };
    for (const QString& style : platform::TStyleManager::StyleNames()) {
        // Without this, windows measured in the first style would be left out of the last loop in
        // the styles after it.
        measured.clear();
        folder.write("Styledat.txt", style.toLatin1()); // the colours window applies it again
        ASSERT_TRUE(platform::TStyleManager::TrySetStyle(style));
        QCoreApplication::processEvents(); // the windows take the style's palette
        main->Show();
        measureShownWindows(style, "Hauptfenster");
        // The main window stays visible beside the opened one, so it is measured again after each
        // opener and changes an opener makes to it are seen as well.
        for (const auto& [name, opener] : openers) {
            (main->*opener)(nullptr);
            measureShownWindows(style, name);
            if (std::string(name) == "Einkaufsliste") {
                ::ShoppingListWindow->Button4->Click(); // the print preview
                measureShownWindows(style, "Druckvorschau");
            }
            if (std::string(name) == "Farben") {
                // The modes are clicked one by one with a measurement after each, because a mode
                // can show controls that were hidden before and so were skipped by
                // measureShownWindows.
                for (platform::TControl* mode : std::initializer_list<platform::TControl*>{
                         ::ColoursWindow->RadioButton3, ::ColoursWindow->RadioButton5}) {
                    mode->Click();
                    measureShownWindows(style, name);
                }
                ::ColoursWindow->RadioButton1->Click();
                ::ColoursWindow->Button27->Click(); // the font panel
                measureShownWindows(style, name);
            }
            hideAllBut(main);
        }
        // The windows no opener of the main window shows, as they were made.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Catches windows that no step above had on screen. They are shown without an opener,
            // so their fields hold whatever they were created with.
            if (!dynamic_cast<platform::TForm*>(window) || measured.contains(window))
                continue;
            window->show();
            measureShownWindows(style, "Fenster");
            hideAllBut(main);
        }
    }
    QStringList report;
    for (const Finding& f : findings)
        report << QString("%1 (%2)").arg(f.where).arg(f.ratio, 0, 'f', 2);
    // An EXPECT, so that the list of record pairs below is still printed when findings exist. The
    // message holds one line per finding.
    EXPECT_TRUE(findings.empty()) << report.join("\n").toStdString();
    // What the colour record's defaults themselves pair, for the record.
    QStringList recordPairs(byRecord.begin(), byRecord.end());
    // A QSet has no fixed order; sorting makes the output of two runs comparable.
    recordPairs.sort();
    std::cout << "[ record  ] " << recordPairs.join("\n[ record  ] ").toStdString() << "\n";
}

} // namespace
