/*
 * A widget that paints its panels from the vector it owns, with setters that add missing panels on
 * demand.
 */
#pragma once
// The status bar with its panels of text.

#include "platform/widgets/ControlBase.h"

#include <vector>

namespace platform {

struct TStatusPanel {
    QString Text;
    // In pixels; not used for the last panel, which fills the bar.
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
};

class TStatusBar : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent);
    QWidget* widget() override { return this; }
    // A change made through this reference asks for no repaint, so the caller must call update().
    std::vector<TStatusPanel>& Panels() { return panels; }
    void SetPanelText(int index, const QString& text);
    void SetPanelWidth(int index, int width);
    QString PanelText(int index) const;
    int PanelCount() const { return static_cast<int>(panels.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TStatusPanel> panels;
};

} // namespace platform
