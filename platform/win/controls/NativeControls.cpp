// SPDX-License-Identifier: MIT
#include "win/controls/NativeControls.h"

namespace win {

// Runs the four class registrations once; the flag is set first, so a nested call returns.
void RegisterNativeControlClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterScrollBarClass();
    RegisterComboBoxClass();
}

} // namespace win
