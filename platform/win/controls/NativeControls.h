// The window system's built-in control classes ("EDIT", "LISTBOX", "SCROLLBAR",
// "COMBOBOX"). They are
// system classes: registered once, before the first lookup of a class name,
// and kept across ResetWindowSystem like the window system's own classes.
#pragma once

#include "win/controls/combobox/ComboBoxControl.h"
#include "win/controls/edit/EditControl.h"
#include "win/controls/listbox/ListBoxControl.h"
#include "win/controls/scrollbar/ScrollBarControl.h"

namespace win {

// Registers every built-in control class that is not registered yet. Cheap
// after the first call, so class lookups may call it each time.
void RegisterNativeControlClasses();

} // namespace win
