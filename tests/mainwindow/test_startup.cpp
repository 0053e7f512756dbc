// The start-up's final stage: the chosen section and the refreshed window.

#include "GuiTest.h"
#include "backup/Datensichern.h"
#include "mainwindow/Dateiloeschen.h"
#include "mainwindow/Dateiwechseln.h"
#include "mainwindow/Einstellungen.h"
#include "mainwindow/Info.h"
#include "mainwindow/Kulmete.h"
#include "mainwindow/Programme.h"
#include "mainwindow/Sonderangebot.h"
#include "mainwindow/Splashscreen.h"
#include "mainwindow/Unit1.h"
#include "mainwindow/Unit2.h"
#include "mainwindow/Unit25.h"
#include "mainwindow/Unit27.h"
#include "mainwindow/Unit28.h"
#include "mainwindow/Unit52.h"
#include "mainwindow/dateianlegen.h"
#include "printing/Bildgroesse.h"
#include "store/Unit4.h"

using namespace testing_support;

namespace {

class StartUpTest : public GuiTest {
protected:
    void TearDown() override {
        mainwindow::destroyWindows();
        GuiTest::TearDown();
    }
    void start() {
        mainwindow::createWindows();
        ASSERT_NE(::Form1, nullptr);
        mainwindow::finalStage();
    }
};

TEST_F(StartUpTest, TheAlphabeticallyFirstSectionIsChosen) {
    folder.write("Rubriken.rub",
                 listRecordBytes("Salad") + listRecordBytes("Bread") + listRecordBytes("Soup"));
    QByteArray opt(store::optionen::Size, 0);
    put(opt, 1334, shortBytes("Familie"));
    put(opt, 1116, int32Bytes(1));
    folder.write("Kulmet.opt", opt);
    folder.write("Familie.kul", recipeBytes("Soup", "Suppe") + recipeBytes("Bread", "Brot"));
    store::initialise(folder.path());
    start();
    EXPECT_EQ(s().rubrik, "Bread");
    EXPECT_EQ(::Form1->FilterGrid1->Cells(0, 1), "         2");
    EXPECT_EQ(::Form1->ListBox1->Items().list(), (QStringList{"Bread", "Salad", "Soup"}));
    EXPECT_TRUE(::Form1->Panel2->Visible());
    EXPECT_FALSE(::Form1->Label1->Visible());
    EXPECT_EQ(::Form1->WindowState(), platform::wsMaximized);
    EXPECT_EQ(::Splash, nullptr);
}

TEST_F(StartUpTest, AFirstStartHasNoSectionAndNoListIndexError) {
    store::initialise(folder.path());
    start();
    EXPECT_TRUE(s().rubrik.isEmpty());
    for (const QString& text : dialogTexts())
        EXPECT_FALSE(text.startsWith("Listenindex")) << text;
    EXPECT_EQ(::Form1->FilterGrid1->RowCount(), 2);
    EXPECT_FALSE(::Form1->Panel2->Visible()); // data panel off in a fresh option record
    EXPECT_TRUE(folder.exists("Kulmet.opt"));
}

TEST_F(StartUpTest, TheSplashWindowShowsItsTexts) {
    mainwindow::TSplash splash;
    EXPECT_EQ(splash.Panel1->Caption(), "Kulmet-Vantor 1");
    EXPECT_EQ(splash.Panel2->Caption(), "Bitte warten . . . Die Daten werden eingelesen.");
    EXPECT_EQ(splash.ClientWidth(), 535);
    EXPECT_EQ(splash.ClientHeight(), 381);
    EXPECT_EQ(splash.Image1->Height(), 381 - 41 - 30);
}

TEST_F(StartUpTest, EveryWindowIsCreatedAndTheToolbarReachesThem) {
    store::initialise(folder.path());
    start();
    const std::vector<std::pair<const char*, QWidget*>> windows = {
        {"Sonder", ::Sonder},
        {"d_anlegen", ::d_anlegen},
        {"loeschen", ::loeschen},
        {"Form2", ::Form2},
        {"Wechseln", ::Wechseln},
        {"Form52", ::Form52},
        {"Datensicherung", ::Datensicherung},
        {"Inv", ::Inv},
        {"Programm", ::Programm},
        {"Form25", ::Form25},
        {"Form27", ::Form27},
        {"Bild", ::Bild},
        {"Einst", ::Einst},
        {"Form28", ::Form28}};
    for (const auto& [name, window] : windows)
        EXPECT_NE(window, nullptr) << name;
    ::Form1->SpeedButton1->Click();
    EXPECT_TRUE(::Form2->isVisible());
    ::Form1->SpeedButton11->Click();
    EXPECT_TRUE(::Einst->isVisible());
}

} // namespace
