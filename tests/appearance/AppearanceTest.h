#pragma once
// Fixture for the appearance windows: the window tests' fixture with the
// default colour record and a main window that records what it was told.

#include "GuiTest.h"
#include "appearance/MainWindowLook.h"
#include "store/ColourFile.h"

#include <QDir>
#include <QImage>

// The record's bytes, to compare a whole record.
inline QByteArray recordBytes(const store::Tcolor1& record) {
    QByteArray bytes(store::Tcolor1::Size, 0);
    record.save(reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

struct RecordingMainWindow : appearance::MainWindowLook, store::MainWindowView {
    platform::TColor logoColour = -1, dataPanelFontColour = -1, colour = -1;
    int maximised = 0, madeSizeable = 0, backgroundPaints = 0, hiddenPanels = 0, refreshed = 0;

    void setLogoFontColour(platform::TColor c) override { logoColour = c; }
    void setDataPanelFontColour(platform::TColor c) override { dataPanelFontColour = c; }
    void maximise() override { ++maximised; }
    void makeSizeable() override { ++madeSizeable; }
    void paintBackground() override { ++backgroundPaints; }

    void setColor(int32_t c) override { colour = c; }
    void setCaption(const QString&) override {}
    void setStatusText(int, const QString&) override {}
    void showDataPanel(bool, const QString&) override {}
    void Kulmete_anzeigen() override { ++refreshed; }
    void fitColumns() override {}
    void hideDataPanel(bool) override { ++hiddenPanels; }
};

class AppearanceTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        store::farben_lesen(); // the default record in farben.frb
        appearance::setMainWindowLook(&main);
        s().windows.MainWindow = &main;
    }
    void TearDown() override {
        appearance::setMainWindowLook(nullptr);
        s().windows.MainWindow = nullptr;
        GuiTest::TearDown();
    }
    // A bitmap in the program folder's Hintergrund/.
    void writePicture(const QString& name, QColor colour = Qt::darkCyan) {
        QDir().mkpath(folder.file("Hintergrund"));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        image.save(folder.file("Hintergrund/" + name), "BMP");
    }
    // The next colour dialogs: confirmed with a colour, or cancelled.
    static void confirmColour(platform::TColor colour) {
        platform::dialog_test::answerColourNext({colour});
    }
    static void cancelColour() { platform::dialog_test::answerColourNext({std::nullopt}); }

    RecordingMainWindow main;
};
