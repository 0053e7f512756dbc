#pragma once
// Controls made with the few properties the recipe windows give each one in
// their designs, so that a window's layout code reads as its design.

#include "platform/widgets/Controls.h"

#include <QImage>

namespace ui {

platform::TButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width,
                              int height);
platform::TGroupBox* makeGroup(QWidget* parent, const QString& caption, platform::TAlign align,
                               int height);
// A label sized to its caption.
platform::TLabel* makeLabel(QWidget* parent, const QString& caption, int left, int top);
// A one-line edit of the designs' standard height.
platform::TEdit* makeEdit(QWidget* parent, int left, int top, int width);
// A memo filling its group, with a vertical scroll bar always shown.
platform::TMemo* makeMemo(platform::TWinControl* parent);
// The magnifier on the buttons that enlarge a recipe's picture.
QImage magnifierGlyph();

} // namespace ui
