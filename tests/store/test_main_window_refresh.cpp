// The main window's refresh, seen through a recording view.

#include "StoreFixture.h"
#include "store/MainWindowRefresh.h"

namespace {

// Checks what Copy1 sends to the main window without opening one: this view stores the last value
// of each setter and lists the table and column calls in order. The fixture hangs it into
// s().windows.MainWindow, the tests change the state, call Copy1 and read the view. Wording,
// weekday and years depend on the version and on the clock's date.
struct RecordingView : store::MainWindowView {
    int32_t colour = -1;
    QString caption;
    // Two entries have to exist from the start, because setStatusText assigns by index.
    QStringList status{"", ""};
    // Tells a panel that was never addressed from one that was told to hide; panelShown is false
    // in both cases.
    int panelCalls = 0;
    bool panelShown = false;
    QString menuCaption;
    QStringList calls;

    void setColor(int32_t c) override { colour = c; }
    void setCaption(const QString& c) override { caption = c; }
    void setStatusText(int panel, const QString& text) override { status[panel] = text; }
    void showDataPanel(bool shown, const QString& menu) override {
        ++panelCalls;
        panelShown = shown;
        menuCaption = menu;
    }
    void Kulmete_anzeigen() override { calls << "table"; }
    void fitColumns() override { calls << "fit"; }
    void hideDataPanel(bool) override { calls << "hide"; }
};

class Copy1Test : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        s().windows.MainWindow = &view;
        s().version = "1.10";
    }
    RecordingView view;
};

TEST_F(Copy1Test, CaptionNamesProductVersionWeekdayAndDate) {
    store::Copy1();
    EXPECT_EQ(view.caption,
              "Kulmet-Vantor V  1.10      -      Heute ist  Dienstag der  15.12.2026");
}

TEST_F(Copy1Test, StatusBarNamesTheActiveBookAndTheYears) {
    s().kulmetbuch = "";
    store::Copy1();
    EXPECT_EQ(view.status[0], "  Aktives Kulmetbuch: ");
    EXPECT_TRUE(view.status[1].contains(" 2019 - 2026 ")) << view.status[1];
    EXPECT_TRUE(view.status[1].endsWith("  "));
    s().kulmetbuch = "Familie";
    // Only the clock moves; the end year and the weekday must follow at the next Copy1.
    platform::clock::setToday(QDate(2027, 1, 1));
    store::Copy1();
    EXPECT_EQ(view.status[0], "  Aktives Kulmetbuch: Familie");
    EXPECT_TRUE(view.status[1].contains("2019 - 2027"));
    EXPECT_TRUE(view.caption.endsWith("Freitag der  01.01.2027"));
}

TEST_F(Copy1Test, DataPanelFollowsTheOption) {
    struct {
        int option;
        int calls;
        bool shown;
        const char* menu;
    } cases[] = {{0, 1, false, "Datenbildschirm einschalten"},
                 {1, 1, true, "Datenbildschirm ausschalten"},
                 {2, 0, false, ""}};
    for (const auto& c : cases) {
        // Assigning in place clears the record but keeps the address that MainWindow points to.
        view = RecordingView();
        s().option.db_einaus = c.option;
        store::Copy1();
        EXPECT_EQ(view.panelCalls, c.calls) << c.option;
        EXPECT_EQ(view.panelShown, c.shown) << c.option;
        EXPECT_EQ(view.menuCaption, c.menu) << c.option;
    }
}

TEST_F(Copy1Test, ResetsTheListRequestAndRebuildsTheTable) {
    s().auswahl = 2;
    s().colorx.H_bs_hg = 0x123456;
    store::Copy1();
    EXPECT_EQ(s().auswahl, 0);
    EXPECT_EQ(view.colour, 0x123456);
    // The exact list also proves that hideDataPanel was not called.
    EXPECT_EQ(view.calls, (QStringList{"table", "fit"}));
}

} // namespace
