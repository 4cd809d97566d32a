// SPDX-License-Identifier: MIT
// Timers on the virtual clock.
#include "user_fixture.h"

namespace wintest {
namespace {

using Timers = WinTest;

// Drives window and thread timers by stepping a virtual clock, so each expected tick falls on an
// exact millisecond. The tests hook a window's messages or pass a TIMERPROC, record what arrives
// while headless::AdvanceTime runs, and compare it with the order, ids and counts that SetTimer,
// KillTimer and DestroyWindow should lead to.
TEST_F(Timers, FireInTimeOrderAtTheirDueTimes) {
    HWND w = Make("w", WS_POPUP, {0, 0, 10, 10});
    std::vector<std::string> fired;
    On(w, [&](HWND, UINT m, WPARAM id, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER) fired.push_back(std::to_string(id) + "@" + std::to_string(headless::Now()));
        return std::nullopt;
    });
    SetTimer(w, 1, 300, nullptr);
    SetTimer(w, 2, 200, nullptr);
    SetTimer(w, 3, 300, nullptr); // equal due times go in creation order
    headless::AdvanceTime(650);
    EXPECT_EQ(fired,
              (std::vector<std::string>{"2@200", "1@300", "3@300", "2@400", "1@600", "2@600", "3@600"}));
    EXPECT_EQ(headless::Now(), 650u);
}

TEST_F(Timers, KillStopsAndSetAgainRestarts) {
    HWND w = Make("w", WS_POPUP, {0, 0, 10, 10});
    int ticks = 0;
    On(w, [&](HWND h, UINT m, WPARAM id, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_TIMER) return std::nullopt;
        ++ticks;
        if (ticks == 2) KillTimer(h, id); // from inside its own tick
        return 0;
    });
    SetTimer(w, 7, 100, nullptr);
    headless::AdvanceTime(1000);
    EXPECT_EQ(ticks, 2);
    // The callback has already removed the timer, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(w, 7));
    SetTimer(w, 7, 100, nullptr);
    headless::AdvanceTime(50);
    // Set at 0 and again at 50, the timer is due at 150 and no longer at 100: the advance to 110
    // brings no tick, the one to 150 brings the third.
    SetTimer(w, 7, 100, nullptr); // restarts the period
    headless::AdvanceTime(60);
    EXPECT_EQ(ticks, 2);
    headless::AdvanceTime(40);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Timers, ProcTimersAndThreadTimersCallTheirProc) {
    // Static because a lambda that becomes a plain TIMERPROC cannot capture; cleared so that a
    // repeated run starts empty.
    static std::vector<std::pair<HWND, UINT_PTR>> calls;
    calls.clear();
    TIMERPROC proc = [](HWND h, UINT, UINT_PTR id, DWORD) { calls.push_back({h, id}); };
    HWND w = Make("w", WS_POPUP, {0, 0, 10, 10});
    Watch({WM_TIMER});
    SetTimer(w, 5, 100, proc);
    // Without a window the system picks the id, and the proc and KillTimer go by the returned
    // value.
    UINT_PTR thread = SetTimer(nullptr, 0, 150, proc);
    EXPECT_NE(thread, 0u);
    headless::AdvanceTime(150);
    EXPECT_EQ(calls, (std::vector<std::pair<HWND, UINT_PTR>>{{w, 5}, {nullptr, thread}}));
    EXPECT_TRUE(TakeLog().empty()) << "the proc replaces the window procedure";
    EXPECT_TRUE(KillTimer(nullptr, thread));
}

TEST_F(Timers, DestroyingTheWindowKillsItsTimers) {
    HWND w = Make("w", WS_POPUP, {0, 0, 10, 10});
    SetTimer(w, 1, 100, nullptr);
    DestroyWindow(w);
    headless::AdvanceTime(500); // nothing to deliver, nothing dangling
    EXPECT_FALSE(KillTimer(w, 1));
}

} // namespace
} // namespace wintest
