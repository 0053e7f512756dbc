#pragma once
// The row of three buttons below a dialog: placed around the window's centre
// line breit (half its width) by offsets taken from each button's width.

#include "platform/widgets/Controls.h"

#include <cmath>

namespace ui {

inline void placeButtonRow(double breit, platform::TButton* left, platform::TButton* middle,
                           platform::TButton* right) {
    const int centre = static_cast<int>(std::trunc(breit));
    left->SetLeft(centre - (static_cast<int>(std::trunc(1.5 * left->Width())) + 15));
    middle->SetLeft(centre - (static_cast<int>(std::trunc(middle->Width() / 2.0)) + 10));
    right->SetLeft(centre + (static_cast<int>(std::trunc(right->Width() / 2.0)) - 5));
}

} // namespace ui
