#pragma once
// Controls made with the few properties the recipe windows give each one in
// their designs, so that a window's layout code reads as its design.

#include "platform/widgets/Controls.h"
#include "platform/widgets/RxControls.h"

#include <QImage>
#include <QStyle>
#include <functional>
#include <vector>

namespace ui {

// A borderless column of a window: aligned to one side at a fixed width.
platform::TPanel* makeColumn(QWidget* parent, platform::TAlign align, int width);
// The bar along a window's bottom that holds its row of buttons.
platform::TPanel* makeBottomBar(QWidget* parent, int height);
platform::TButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width,
                              int height);
platform::TGroupBox* makeGroup(QWidget* parent, const QString& caption, platform::TAlign align,
                               int height);
// A label sized to its caption.
platform::TLabel* makeLabel(QWidget* parent, const QString& caption, int left, int top);
// A one-line edit of the designs' standard height.
platform::TEdit* makeEdit(QWidget* parent, int left, int top, int width);
// A drop-down box that takes typed text beside its items.
platform::TComboBox* makeCombo(QWidget* parent, const QStringList& items);
// A spin field of the designs' standard height.
platform::TRxSpinEdit* makeSpin(QWidget* parent, int left, int top, int width);
// The recipe name across the top of its group, centred in large maroon type.
platform::TEdit* makeNameEdit(platform::TGroupBox* group);
// A memo filling its group, with a vertical scroll bar always shown.
platform::TMemo* makeMemo(platform::TWinControl* parent);
// The magnifier on the buttons that enlarge a recipe's picture.
QImage magnifierGlyph();

// The picture group at the foot of a recipe window's right column.
struct PictureGroup {
    platform::TGroupBox* group;   // "Bild"
    platform::TImage* image;      // the picture, stretched to the frame
    platform::TButton* add;       // "Bild hinzufügen"
    platform::TButton* remove;    // "Bild löschen"
    platform::TSpeedButton* zoom; // "Bild vergrößern"
};
PictureGroup makePictureGroup(QWidget* column);

// The picture group built into a recipe window under the designer's names.
template <class Window> void addPictureGroup(Window* w, QWidget* column) {
    const PictureGroup parts = makePictureGroup(column);
    w->GroupBox6 = parts.group;
    w->Image1 = parts.image;
    w->Button5 = parts.add;
    w->Button6 = parts.remove;
    w->SpeedButton1 = parts.zoom;
}

// The picture the style's standard icon shows at 32 pixels, read without the
// icon's decoding of every size where Qt's own file serves.
QImage standardGlyph(QStyle::StandardPixmap glyph);
// The work that decodes the pictures of these glyphs that standardGlyph reads
// from Qt's own files, to run on another thread for standardGlyph to take
// them then; none (an empty function) when the desktop's icon theme draws
// the glyphs. Call it on the main thread.
std::function<void()> standardGlyphsAhead(const std::vector<QStyle::StandardPixmap>& glyphs);

} // namespace ui
