#pragma once
// What assistive technology is told of the controls whose Qt widget would
// tell it otherwise: the controls that paint their own text carry it as
// their name, and a radio button, which does its grouping itself, is still
// a radio button.

class QWidget;

namespace platform::detail {

// Installs the controls' accessibility once; every control's creation asks.
void installAccessibility();

// Tells assistive technology that the text a control paints has changed.
void paintedTextChanged(QWidget* widget);

} // namespace platform::detail
