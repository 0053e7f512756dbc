#pragma once
// Up and Down as the dialogs with key preview take them: the focus moves to
// the previous or next control of the tab order.

#include "platform/widgets/Controls.h"

namespace ui {

// The key goes on to the control it was pressed in, so a spin field still
// steps. A button has no use for it but would move the focus once more on
// its own, so there the key ends.
inline void arrowKeyMovesFocus(platform::TForm& form, platform::Word& Key) {
    if (Key != platform::VK_UP && Key != platform::VK_DOWN)
        return;
    const int pressedIn = form.FocusedTabIndex();
    form.SelectNext(Key == platform::VK_DOWN);
    if (pressedIn >= 0 && dynamic_cast<platform::TButton*>(form.TabOrder[pressedIn]))
        Key = 0;
}

} // namespace ui
