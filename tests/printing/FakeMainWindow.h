#pragma once
// The main window as the printing windows' openers and Copy1 see it: counts
// the hidings of its data panel with the logo and the refreshes of its table.

#include "store/WindowLinks.h"

struct FakeMainWindow : store::MainWindowView {
    int hidden = 0, refreshed = 0;
    void setColor(int32_t) override {}
    void setCaption(const QString&) override {}
    void setStatusText(int, const QString&) override {}
    void showDataPanel(bool, const QString&) override {}
    void Kulmete_anzeigen() override { ++refreshed; }
    void fitColumns() override {}
    void hideDataPanel(bool alsoLogo) override { hidden += alsoLogo ? 1 : 0; }
};
