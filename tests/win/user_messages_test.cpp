// SPDX-License-Identifier: MIT
// Messages, the queue, subclassing, destruction and the loop's behaviour when
// the headless backend runs out of input.
#include "user_fixture.h"

namespace wintest {
namespace {

using Messages = WinTest;

// Each of the three mouse events is preceded by its own WM_SETCURSOR round, so the cursor is
// settled before the window sees the move or the button. The expected list is therefore three
// groups of three entries.
TEST_F(Messages, ClickSendsSetCursorMoveDownUpInOrder) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {100, 100, 300, 250});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, {10, 20, 110, 70}, top);
    Watch({WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    // The click is in screen coordinates. The child's origin is (100 + 10, 100 + 20) = (110, 120),
    // so (115, 125) lands at (5, 5) inside the child and the parent gets no mouse message of its
    // own.
    headless::Click(100 + 15, 100 + 25);
    // The child's default cursor handling asks its parent first.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"child:setcursor", "top:setcursor", "child:mousemove",
                                                   "child:setcursor", "top:setcursor", "child:ldown",
                                                   "child:setcursor", "top:setcursor", "child:lup"}));
    (void)child;
}

TEST_F(Messages, MouseMessagesCarryClientCoordinatesAndKeyFlags) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE | WS_BORDER, {100, 100, 300, 250});
    std::vector<std::pair<WPARAM, POINT>> got;
    On(top, [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        // The coordinates are signed 16-bit halves of LPARAM, which is why the GET_X/GET_Y macros
        // are used rather than LOWORD and HIWORD.
        if (m == WM_LBUTTONDOWN) got.push_back({w, {GET_X_LPARAM(l), GET_Y_LPARAM(l)}});
        return std::nullopt;
    });
    // Shift is still held when the click arrives, which puts MK_SHIFT beside MK_LBUTTON in WPARAM.
    headless::KeyDown(VK_SHIFT);
    // Client coordinates count from inside the border: 150 - 100 - 1 = 49 and 160 - 100 - 1 = 59.
    headless::Click(150, 160);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(got[0].second, (POINT{49, 59})); // 1 px border
}

TEST_F(Messages, FocusChangeKillsOldThenSetsNewWithEachOtherInWParam) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, top);
    HWND b = Make("b", WS_CHILD | WS_VISIBLE, {0, 30, 50, 50}, top);
    // The focus goes to a before the handlers are attached, so this first change stays out of the
    // recorded list.
    SetFocus(a);
    std::vector<std::pair<std::string, HWND>> seen;
    // One handler serves both windows, which keeps their messages in a single list and so proves
    // the order between them. WPARAM names the other party: the window gaining the focus for
    // WM_KILLFOCUS, the one that lost it for WM_SETFOCUS.
    auto note = [&](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_KILLFOCUS || m == WM_SETFOCUS) {
            seen.push_back({Recorder().Name(h) + ":" + MessageName(m), reinterpret_cast<HWND>(w)});
            EXPECT_EQ(GetFocus(), b) << "the focus has moved by the time either message arrives";
        }
        return std::nullopt;
    };
    On(a, note);
    On(b, note);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, HWND>>{{"a:killfocus", b}, {"b:setfocus", a}}));
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(Messages, SubclassingChainsThroughCallWindowProc) {
    HWND w = Make("w", WS_POPUP, {0, 0, 10, 10});
    // A lambda converts to a plain WNDPROC only if it captures nothing, so the state it shares
    // with the test has to be static. It outlives one run of the test, hence the clear() before
    // use.
    static WNDPROC previous = nullptr;
    static std::vector<UINT> seen;
    seen.clear();
    WNDPROC sub = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER) {
            seen.push_back(m);
            return CallWindowProc(previous, h, m, wp, lp) + 100;
        }
        return CallWindowProc(previous, h, m, wp, lp);
    };
    On(w, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) return 7;
        return std::nullopt;
    });
    // The swap hands back the procedure that was in place. It must be stored before any message
    // goes through sub, which forwards everything to previous.
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sub)));
    EXPECT_EQ(previous, &RecordingProc);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(sub));
    // The handler beneath answers 7 and the subclass adds 100 on the way back, so 107 shows that
    // both ran, in that nesting.
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 107);
    EXPECT_EQ(seen.size(), 1u);
    // The class keeps its own procedure: a direct call reaches it unsubclassed.
    EXPECT_EQ(CallWindowProc(reinterpret_cast<WNDPROC>(GetClassLongPtr(w, GCLP_WNDPROC)), w, WM_USER, 0, 0),
              7);
}

// Any depth below counts; a window is not its own child, and another top-level
// window owns nothing of this tree.
TEST_F(Messages, IsChildFollowsTheWholeParentChain) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top);
    HWND grandchild = Make("grandchild", WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, child);
    HWND other = Make("other", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    EXPECT_TRUE(IsChild(top, child));
    EXPECT_TRUE(IsChild(top, grandchild));
    EXPECT_FALSE(IsChild(child, top));
    EXPECT_FALSE(IsChild(top, top));
    EXPECT_FALSE(IsChild(other, child));
    EXPECT_FALSE(IsChild(nullptr, child));
    // Destroying child takes grandchild with it, so the last check asks about a handle that no
    // longer names a window.
    DestroyWindow(child);
    EXPECT_FALSE(IsChild(top, grandchild));
}

TEST_F(Messages, DestroyedHandlesAreRefusedEverywhere) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top);
    // Focus and capture both sit on the child, so destroying its parent has to give up both, as
    // the checks after the loop require.
    SetFocus(child);
    SetCapture(child);
    ASSERT_TRUE(DestroyWindow(top));
    // The child was destroyed only through its parent, yet its handle has to be refused in the
    // same way as the parent's.
    for (HWND h : {top, child}) {
        RECT r;
        POINT p{1, 1};
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
        EXPECT_FALSE(GetWindowRect(h, &r));
        EXPECT_FALSE(ClientToScreen(h, &p));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_EQ(SetFocus(h), nullptr);
        EXPECT_EQ(SetCapture(h), nullptr);
        EXPECT_EQ(GetDC(h), nullptr);
        EXPECT_EQ(SetTimer(h, 1, 100, nullptr), 0u);
        EXPECT_EQ(GetWindowLongPtr(h, GWL_STYLE), 0);
    }
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // A new window never gets an old handle back.
    HWND again = Make("again", WS_POPUP, {0, 0, 10, 10});
    EXPECT_NE(again, top);
    EXPECT_NE(again, child);
}

TEST_F(Messages, DestroyNotifiesParentFirstAndFreesChildrenBeforeTheParent) {
    HWND top = Make("top", WS_POPUP, {0, 0, 100, 100});
    Make("child", WS_CHILD, {0, 0, 50, 50}, top);
    // For a WS_POPUP window the last argument sets an owner, not a parent. It is therefore reached
    // through GW_OWNER, and it is destroyed ahead of the owner's own WM_DESTROY rather than among
    // the children.
    HWND owned = Make("owned", WS_POPUP, {0, 0, 20, 20}, top);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
    Watch({WM_DESTROY, WM_NCDESTROY});
    DestroyWindow(top);
    // Between its WM_DESTROY and WM_NCDESTROY the parent outlives its children, so state that the
    // children use may be released in WM_NCDESTROY but not before.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"owned:destroy", "owned:ncdestroy", "top:destroy",
                                                   "child:destroy", "child:ncdestroy", "top:ncdestroy"}));
}

TEST_F(Messages, PostedMessagesComeInOrderAndQuitEndsGetMessage) {
    HWND w = Make("w", WS_POPUP, {0, 0, 10, 10});
    PostMessage(w, WM_USER, 1, 0);
    PostMessage(w, WM_USER + 1, 2, 0);
    // Quitting does not overtake posted messages: both come out first, and then GetMessage returns
    // 0 with the exit code 3 in wParam.
    PostQuitMessage(3);
    MSG m;
    ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_USER + 1);
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(Messages, GetMessageGivesUpInsteadOfHangingWhenInputRunsOut) {
    Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    SetTimer(nullptr, 0, 1000, nullptr); // pending, but the virtual clock will not move by itself
    // The pending paint must be used up here, or the GetMessage below would return it instead of
    // reaching the empty queue.
    PumpMessages();                      // the first paint
    MSG m;
    // With no feeder set nothing more can arrive. The result is negative, not 0, so a loop has to
    // test for > 0 to stop on it.
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), -1);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_FALSE(WaitMessage());
}

TEST_F(Messages, IdleFeederDrivesAModalLoopMessageByMessage) {
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    SetFocus(w);
    int step = 0;
    // The feeder is asked when the loop has no message left. Each call supplies one piece of input
    // and returns true to say that it is worth looking again; false means the input is finished.
    headless::SetIdleFeeder([&] {
        switch (step++) {
        case 0: headless::TypeText("a"); return true;
        case 1: headless::AdvanceTime(250); return true;
        case 2: headless::TypeText("b"); return true;
        default: return false;
        }
    });
    UINT_PTR timer = SetTimer(w, 9, 100, nullptr);
    std::vector<std::string> seen;
    bool done = false;
    On(w, [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CHAR) {
            seen.push_back(std::string("char ") + static_cast<char>(wp));
            // The 'b' ends the loop through its condition, before another GetMessage could ask the
            // feeder a fourth time.
            done = wp == 'b';
        }
        if (m == WM_TIMER) seen.push_back("timer at " + std::to_string(headless::Now()));
        return std::nullopt;
    });
    // A modal loop of the usual shape: its condition is checked after each message.
    MSG m;
    while (!done && GetMessage(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    EXPECT_TRUE(done);
    // One step of 250 passes two due times of the 100 ms timer. The clock stands at each due time
    // while its message is handled, so the entries read 100 and 200, not 250, and 300 is not
    // reached.
    EXPECT_EQ(seen, (std::vector<std::string>{"char a", "timer at 100", "timer at 200", "char b"}));
    EXPECT_EQ(headless::Now(), 250u);
    KillTimer(w, timer);
    // Once the feeder has nothing more the loop ends rather than waiting.
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), -1);
}

// One key press with the modifiers held around it. Char is compared only when Msg is not 0.
struct TTranslateRow {
    const char* Name;
    std::vector<WORD> Held;
    WORD Key;
    UINT Msg; // expected character message, 0 for none
    WPARAM Char;
};

TEST_F(Messages, TranslateMessageMakesControlCharactersOnly) {
    // Ctrl with a letter gives the letter's place in the alphabet: V is the 22nd, so Ctrl+V gives
    // 22. Printable keys give nothing here, because the text event brings their character and a
    // second one would double it.
    const TTranslateRow rows[] = {
        {"backspace", {}, VK_BACK, WM_CHAR, 8},
        {"tab", {}, VK_TAB, WM_CHAR, 9},
        {"enter", {}, VK_RETURN, WM_CHAR, 13},
        {"escape", {}, VK_ESCAPE, WM_CHAR, 27},
        {"ctrl+a", {VK_CONTROL}, 'A', WM_CHAR, 1},
        {"ctrl+v", {VK_CONTROL}, 'V', WM_CHAR, 22},
        {"ctrl+z", {VK_CONTROL}, 'Z', WM_CHAR, 26},
        {"plain letter: text events bring it", {}, 'A', 0, 0},
        {"space: text events bring it too", {}, VK_SPACE, 0, 0},
        {"arrow", {}, VK_LEFT, 0, 0},
        {"alt+escape is a system character", {VK_MENU}, VK_ESCAPE, WM_SYSCHAR, 27},
    };
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    SetFocus(w);
    for (const TTranslateRow& row : rows) {
        std::vector<std::pair<UINT, WPARAM>> chars;
        // Installing the handler anew for each row ties it to that row's own chars vector.
        On(w, [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_CHAR || m == WM_SYSCHAR) chars.push_back({m, wp});
            return std::nullopt;
        });
        for (WORD k : row.Held)
            headless::KeyDown(k);
        headless::Key(row.Key);
        // Modifiers are released before the next row, which would otherwise run with Ctrl or Alt
        // still down.
        for (WORD k : row.Held)
            headless::KeyUp(k);
        if (row.Msg)
            EXPECT_EQ(chars, (std::vector<std::pair<UINT, WPARAM>>{{row.Msg, row.Char}})) << row.Name;
        else
            EXPECT_TRUE(chars.empty()) << row.Name;
    }
}

TEST_F(Messages, KeysGoToTheFocusWindowAndAltMakesSystemKeys) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND edit = Make("edit", WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, top);
    SetFocus(edit);
    Watch({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR});
    std::int16_t shiftDuringKey = 0;
    On(edit, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Shift's own WM_KEYDOWN sets this too, but the Down key's message comes later and
        // overwrites it, so the value checked is the one seen during Down. The high bit means that
        // the key is held.
        if (m == WM_KEYDOWN) shiftDuringKey = GetKeyState(VK_SHIFT);
        return std::nullopt;
    });
    headless::KeyDown(VK_SHIFT);
    headless::Key(VK_DOWN);
    headless::KeyUp(VK_SHIFT);
    // The two UTF-8 bytes make one WM_CHAR, not two.
    headless::TypeText("\xC3\xA9"); // one code point, U+00E9
    // From here until Alt is up, both Alt and Down arrive as WM_SYSKEY messages, which accounts
    // for the last four log entries.
    headless::KeyDown(VK_MENU);
    headless::Key(VK_DOWN);
    headless::KeyUp(VK_MENU);
    EXPECT_TRUE(shiftDuringKey & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"edit:keydown", "edit:keydown", "edit:keyup", "edit:keyup",
                                                   "edit:char", "edit:syskeydown", "edit:syskeydown",
                                                   "edit:syskeyup", "edit:syskeyup"}));
}

TEST_F(Messages, AFilteredGetMessageWaitsInsteadOfSpinningOnWorkItPassesOver) {
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    SetFocus(a);
    PumpMessages(); // both painted
    // Waiting or coming for a only: a posted message, its timer, a key.
    PostMessage(a, WM_USER, 0, 0);
    SetTimer(a, 1, 10, nullptr);
    SetTimer(b, 2, 50, nullptr);
    int feeds = 0;
    headless::SetIdleFeeder([&] {
        // A second call would raise feeds to 2 and fail the check below, so this also catches a
        // GetMessage that asks again although b's timer is already on its way.
        if (++feeds > 1) return false;
        // The key goes to the focus window a, so the filter on b has to pass over it. Of the work
        // this feeder brings, only b's 50 ms timer can satisfy the call.
        headless::KeyDown('A');
        headless::AdvanceTime(100);
        return true;
    });
    MSG m;
    ASSERT_EQ(GetMessage(&m, b, 0, 0), 1);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.hwnd, b);
    EXPECT_EQ(headless::Now(), 50u) << "the clock stepped to b's timer";
    EXPECT_EQ(feeds, 1);
    // What the filter passed over is still there, in order.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.hwnd, a);
}

} // namespace
} // namespace wintest
