// SPDX-License-Identifier: MIT
// Waking the message loop from another thread. Everything else of the window
// system belongs to the main thread; this flag and the backend's Wake are the
// only things another thread touches.
#include "win/Backend.h"
#include "win/User.h"
#include "win/user/WindowInternal.h"

#include <atomic>

namespace win {

namespace {
std::atomic<bool> Woken{false};
} // namespace

void WakeMessageLoop() {
    // The flag first: a loop that wakes for the backend's event must find it.
    Woken.store(true, std::memory_order_release);
    Backend().Wake();
}

bool TakeWake() {
    return Woken.exchange(false, std::memory_order_acq_rel);
}

} // namespace win
