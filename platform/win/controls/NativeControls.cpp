#include "win/controls/NativeControls.h"

namespace win {

void RegisterNativeControlClasses() {
    static bool registering = false;
    static bool done = false;
    // RegisterClass looks class names up too; a lookup that calls back here
    // while the classes are being registered must not start again.
    if (done || registering) return;
    registering = true;
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterScrollBarClass();
    RegisterComboBoxClass();
    registering = false;
    done = true;
}

} // namespace win
