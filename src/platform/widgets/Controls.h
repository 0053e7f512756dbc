#pragma once
// The controls and forms of the windows, in the shape the windows' code
// expects: named controls with Left/Top/Width/Height, Align, Caption, Color,
// Font, Visible and On... handlers. Each family of controls has a header of
// its own; this one brings them all, with the form, to a window.

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Containers.h"
#include "platform/widgets/ControlBase.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Images.h"
#include "platform/widgets/ListControls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/TextControls.h"
