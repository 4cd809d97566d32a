// SPDX-License-Identifier: MIT
// The window system's built-in control classes ("EDIT", "LISTBOX",
// "SCROLLBAR", "COMBOBOX"). They are
// system classes: registered once, when the window system starts with its
// first backend (before any class lookup), and kept across ResetWindowSystem
// like the window system's own classes.
#pragma once

#include "win/controls/combobox/ComboBoxControl.h"
#include "win/controls/edit/EditControl.h"
#include "win/controls/listbox/ListBoxControl.h"
#include "win/controls/scrollbar/ScrollBarControl.h"

namespace win {

// Registers every built-in control class; does nothing after the first call.
void RegisterNativeControlClasses();

} // namespace win
