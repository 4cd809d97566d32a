// SPDX-License-Identifier: MIT
// Pointer routing: capture, disabled windows, double clicks, hit testing,
// pop-up windows at screen coordinates and activation.
#include "user_fixture.h"

#include <algorithm>

namespace wintest {
namespace {

using Input = WinTest;

// Drives the headless pointer, keyboard and desktop requests and checks which window hears of
// them, in what order and at which coordinates. A test builds a few windows with Make, installs
// handlers with On or picks messages with Watch, acts through the headless calls and compares the
// log or its own captured values. TakeLog empties the log as it reads it, so a call without a
// check drops what the setup caused. Child rectangles are relative to the parent's client area,
// while pointer positions are screen coordinates, so expected values are the difference between
// the two.
struct TMouseSeen {
    std::string Where;
    UINT Msg;
    POINT Pt;
    friend bool operator==(const TMouseSeen&, const TMouseSeen&) = default;
};

// Lets gtest print a mismatch readably, for example as a:mousemove(95,5).
std::ostream& operator<<(std::ostream& Out, const TMouseSeen& S) {
    return Out << S.Where << ":" << MessageName(S.Msg) << "(" << S.Pt.x << "," << S.Pt.y << ")";
}

TEST_F(Input, CaptureRoutesEverythingToTheHolderInItsClientCoordinates) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {100, 100, 400, 300});
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, {10, 10, 60, 40}, top);
    HWND b = Make("b", WS_CHILD | WS_VISIBLE, {100, 10, 150, 40}, top);
    std::vector<TMouseSeen> seen;
    // Returns nullopt even for the messages it notes, so the default handling still runs. The
    // GET_X_LPARAM and GET_Y_LPARAM macros keep the sign, which the negative positions below need.
    auto note = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST)
            seen.push_back({Recorder().Name(h), m, {GET_X_LPARAM(l), GET_Y_LPARAM(l)}});
        return std::nullopt;
    };
    On(a, note);
    On(b, note);
    Watch({WM_SETCURSOR, WM_CAPTURECHANGED});
    SetCapture(a);
    // Drops whatever the setup and SetCapture logged, so the later check sees only the pointer's
    // effects.
    TakeLog();
    // The screen point is (205, 115). The client area of a starts at (110, 110), so a is told (95,
    // 5) although the pointer is over b.
    headless::MovePointer(100 + 100 + 5, 100 + 10 + 5); // over b
    // Left of and above a: (50, 60) less (110, 110) gives (-60, -50), and the two button messages
    // repeat that position.
    headless::MovePointer(50, 60);                      // outside the top-level window
    headless::ButtonDown();
    headless::ButtonUp();
    EXPECT_EQ(seen, (std::vector<TMouseSeen>{{"a", WM_MOUSEMOVE, {95, 5}},
                                             {"a", WM_MOUSEMOVE, {-60, -50}},
                                             {"a", WM_LBUTTONDOWN, {-60, -50}},
                                             {"a", WM_LBUTTONUP, {-60, -50}}}));
    EXPECT_TRUE(TakeLog().empty()) << "no WM_SETCURSOR while captured";
    seen.clear();
    ReleaseCapture();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:capturechanged"}));
    // The same screen point as the first move now goes to b, whose client area starts at (200,
    // 110), hence (5, 5).
    headless::MovePointer(100 + 100 + 5, 100 + 10 + 5);
    EXPECT_EQ(seen, (std::vector<TMouseSeen>{{"b", WM_MOUSEMOVE, {5, 5}}}));
}

TEST_F(Input, TakingTheCaptureTellsTheLoserWhoTookIt) {
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, {20, 0, 30, 10});
    HWND taker = nullptr;
    // WM_CAPTURECHANGED carries the new holder in its LPARAM, which is how the loser learns who
    // took over.
    On(a, [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_CAPTURECHANGED) taker = reinterpret_cast<HWND>(l);
        return std::nullopt;
    });
    SetCapture(a);
    // SetCapture returns the previous holder, so a is expected here and not b.
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(taker, b);
    EXPECT_EQ(GetCapture(), b);
}

TEST_F(Input, DisabledWindowsAndTheirChildrenGetNoMouseInput) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, top);
    Make("other", WS_POPUP | WS_VISIBLE, {300, 0, 400, 100});
    Watch({WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_ENABLE});
    EnableWindow(top, FALSE); // as a modal loop does with its owner
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"top:enable"}));
    EXPECT_FALSE(IsWindowEnabled(top));
    EXPECT_TRUE(IsWindowEnabled(child)) << "its own flag is untouched";
    // The first click lands on the child and the second on bare top. Both must stay silent,
    // because a disabled ancestor blocks a child whose own flag is still set.
    headless::Click(20, 20);
    headless::Click(150, 150);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(WindowFromPoint({20, 20}), child) << "disabled windows are still there";
    // An enabled top-level window still gets input. Only the last entry is compared, as a click
    // ends with the button's release and other watched messages may come before it.
    headless::Click(350, 50);
    EXPECT_EQ(TakeLog().back(), "other:lup");
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskForThem) {
    struct TRow {
        const char* Name;
        const char* Class;
        std::uint64_t Gap;
        int Dx;
        std::vector<std::string> Expected;
    };
    // Each row varies one condition around the limits: a distance of 4 still pairs and 5 does not,
    // and a gap of 501 ms is just past the 500 ms checked at the end.
    const TRow rows[] = {
        {"quick second press", "recdbl", 200, 0, {"w:ldown", "w:lup", "w:ldblclk", "w:lup"}},
        {"within 4 px", "recdbl", 200, 4, {"w:ldown", "w:lup", "w:ldblclk", "w:lup"}},
        {"5 px away", "recdbl", 200, 5, {"w:ldown", "w:lup", "w:ldown", "w:lup"}},
        {"after the double-click time", "recdbl", 501, 0, {"w:ldown", "w:lup", "w:ldown", "w:lup"}},
        {"class without CS_DBLCLKS", "rec", 100, 0, {"w:ldown", "w:lup", "w:ldown", "w:lup"}},
    };
    for (const TRow& row : rows) {
        // A fresh system per row keeps the last press of one row from pairing with the first press
        // of the next. The rows rely on the window classes outliving this reset, since they are
        // not registered again here.
        ResetWindowSystem();
        Recorder().Names.clear();
        HWND w = Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr, 0, row.Class);
        Watch({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
        TakeLog();
        headless::Click(50, 50);
        headless::AdvanceTime(row.Gap);
        headless::Click(50 + row.Dx, 50);
        EXPECT_EQ(TakeLog(), row.Expected) << row.Name;
        (void)w;
    }
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

// A double click uses up its pair. Four presses at one spot with no time advanced between them
// therefore alternate between down and double click, instead of giving one down and three double
// clicks.
TEST_F(Input, AThirdQuickPressStartsANewPair) {
    Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr, 0, "recdbl");
    Watch({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    for (int i = 0; i < 4; ++i)
        headless::Click(10, 10);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"w:ldown", "w:ldblclk", "w:ldown", "w:ldblclk"}));
}

TEST_F(Input, WindowFromPointFindsTheDeepestVisibleWindowAndSkipsTransparentOnes) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
    HWND panel = Make("panel", WS_CHILD | WS_VISIBLE, {10, 10, 110, 110}, top);
    HWND button = Make("button", WS_CHILD | WS_VISIBLE, {10, 10, 40, 40}, panel);
    HWND hidden = Make("hidden", WS_CHILD, {50, 50, 90, 90}, panel);
    HWND glass = Make("glass", WS_CHILD | WS_VISIBLE, {0, 0, 200, 200}, top); // topmost child
    // The glass covers the whole of top and was made last, so it would win each hit inside top if
    // it did not answer HTTRANSPARENT.
    On(glass, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_NCHITTEST) return HTTRANSPARENT;
        return std::nullopt;
    });
    // In screen coordinates the panel spans 110 to 210 and the button 120 to 150 on both axes, so
    // 125 hits the button. The hidden child spans 160 to 200, so 170 falls through to the panel,
    // and 250 lies outside the panel.
    EXPECT_EQ(WindowFromPoint({125, 125}), button);
    EXPECT_EQ(WindowFromPoint({170, 170}), panel) << "a hidden child does not count";
    EXPECT_EQ(WindowFromPoint({250, 250}), top) << "everything above is transparent there";
    EXPECT_EQ(WindowFromPoint({50, 50}), nullptr);
    EXPECT_EQ(ChildWindowFromPoint(top, {15, 15}), glass) << "no hit test, and hidden windows count";
    // These calls take client coordinates of the given parent. (55, 55) lies in the hidden child
    // alone, so skipping invisible windows leaves the panel itself as the answer, while the plain
    // call below finds the hidden child.
    EXPECT_EQ(ChildWindowFromPointEx(panel, {55, 55}, CWP_SKIPINVISIBLE), panel);
    EXPECT_EQ(ChildWindowFromPoint(panel, {55, 55}), hidden);
}

TEST_F(Input, APopUpMadeFromAChildFloatsAtScreenCoordinatesAboveItsOldParent) {
    HWND form = Make("form", WS_POPUP | WS_VISIBLE | WS_CAPTION, {100, 200, 500, 600});
    HWND combo = Make("combo", WS_CHILD | WS_VISIBLE, {12, 300, 237, 319}, form);
    // The drop-down list's way: created as a child, then given to the desktop.
    HWND list =
        Make("list", WS_CHILD, {0, 0, 0, 0}, combo, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_STATICEDGE);
    // SetParent returns the old parent. Afterwards GetParent gives null although GA_PARENT names
    // the desktop, so code that needs the real parent cannot rely on GetParent.
    EXPECT_EQ(SetParent(list, nullptr), combo);
    EXPECT_EQ(GetParent(list), nullptr);
    EXPECT_EQ(GetAncestor(list, GA_PARENT), GetDesktopWindow());
    // The combo's lower left corner in the form's client coordinates. ClientToScreen accounts for
    // the form's position and any frame, so the expected rectangle is built from its result and
    // not from fixed numbers.
    POINT below{12, 319};
    ClientToScreen(form, &below);
    SetWindowPos(list, HWND_TOP, below.x, below.y, 225, 300, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RECT r;
    GetWindowRect(list, &r);
    EXPECT_EQ(r, (RECT{below.x, below.y, below.x + 225, below.y + 300}));
    EXPECT_EQ(GetTopWindow(nullptr), list);
    // The form's bottom edge is at 600, so 590 is inside both windows and 650 is below the form.
    // The second point shows that the list is not clipped to its old parent.
    POINT inside{below.x + 5, 590};
    EXPECT_EQ(WindowFromPoint(inside), list) << "above the form where they overlap";
    POINT beyond{below.x + 5, 650};
    EXPECT_EQ(WindowFromPoint(beyond), list);
    // A click into it neither activates it nor takes the form's activation.
    SetActiveWindow(form);
    headless::Click(inside.x, inside.y);
    EXPECT_EQ(GetActiveWindow(), form);
    // A non-topmost window raised later still stays below it.
    HWND later = Make("later", WS_POPUP | WS_VISIBLE, {0, 0, 800, 800});
    EXPECT_EQ(GetTopWindow(nullptr), list);
    EXPECT_EQ(WindowFromPoint(inside), list);
    (void)later;
}

TEST_F(Input, AClickActivatesAnInactiveTopLevelWindow) {
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    HWND bChild = Make("bchild", WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, b);
    SetActiveWindow(a);
    Watch({WM_ACTIVATE, WM_MOUSEACTIVATE, WM_LBUTTONDOWN});
    std::vector<WPARAM> how;
    // Only b has this handler, so the deactivation of a does not end up in how. For WM_ACTIVATE
    // the WPARAM tells a click from other ways of activating.
    On(b, [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_ACTIVATE) how.push_back(w);
        return std::nullopt;
    });
    // The point is inside bchild, which spans (210, 10) to (250, 50) on screen. The default
    // handling passes WM_MOUSEACTIVATE from the child up to b, and activation finishes before the
    // button message arrives.
    headless::Click(215, 15);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"bchild:mouseactivate", "b:mouseactivate", "a:activate",
                                                   "b:activate", "bchild:ldown"}));
    EXPECT_EQ(how, (std::vector<WPARAM>{WA_CLICKACTIVE}));
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b) << "the default activation handling focuses the window";
    EXPECT_EQ(GetTopWindow(nullptr), b);
    (void)bChild;
}

TEST_F(Input, LosingTheApplicationFocusDeactivatesAndComingBackRestoresIt) {
    HWND form = Make("form", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND edit = Make("edit", WS_CHILD | WS_VISIBLE, {10, 10, 100, 30}, form);
    SetFocus(edit);
    Watch({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
    // Shift goes down before the focus leaves and no release is ever sent, so the key state can
    // only become clear through the loss of focus itself.
    headless::KeyDown(VK_SHIFT);
    headless::SetAppFocus(false);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000) << "keys held while away are not stuck";
    headless::SetAppFocus(true);
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_EQ(GetFocus(), edit) << "the window that had the focus gets it back";
    // Activation is reported before the matching focus change in both directions. The form gets no
    // setfocus of its own on return, because the focus goes straight back to the edit.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"form:activate", "edit:killfocus", "form:activate",
                                                   "edit:setfocus"}));
}

TEST_F(Input, TheDesktopActivatesWindowsAndTheApplication) {
    HWND a = Make("a", WS_POPUP | WS_VISIBLE | WS_CAPTION, {0, 0, 200, 200});
    HWND b = Make("b", WS_POPUP | WS_VISIBLE | WS_CAPTION, {300, 0, 400, 100});
    HWND hidden = Make("hidden", WS_POPUP | WS_CAPTION, {0, 300, 50, 350});
    HWND bChild = Make("bchild", WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, b);
    SetActiveWindow(a);
    Watch({WM_ACTIVATE, WM_ACTIVATEAPP});
    struct Row {
        const char* Name;
        std::function<void()> Do;
        HWND Active;
        std::vector<std::string> Log;
    };
    // The rows run in order and build on each other: b stays active from the first row until the
    // application loses the focus, and the last row starts with nothing active. Reordering them
    // changes the expected logs.
    const std::vector<Row> Rows = {
        {"another window of ours",
         [&] { headless::ActivateWindow(bChild); },
         b,
         {"a:activate", "b:activate"}},
        {"the active one again: nothing", [&] { headless::ActivateWindow(b); }, b, {}},
        {"a hidden window cannot be active", [&] { headless::ActivateWindow(hidden); }, b, {}},
        // Every top-level window hears of the application's activation, hidden
        // ones too, before the active window hears of its own.
        {"another program",
         [] { headless::SetAppFocus(false); },
         nullptr,
         {"a:activateapp", "b:activateapp", "hidden:activateapp", "b:activate"}},
        {"back, straight onto a",
         [&] { headless::ActivateWindow(a); },
         a,
         {"a:activateapp", "b:activateapp", "hidden:activateapp", "a:activate"}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        R.Do();
        EXPECT_EQ(GetActiveWindow(), R.Active);
        std::vector<std::string> Got = TakeLog();
        // The last entry keeps its place, because the window's own activation has to come after
        // the rest. An empty log subtracts 0, since stepping back from the end of an empty vector
        // is undefined.
        std::sort(Got.begin(), Got.end() - (Got.empty() ? 0 : 1)); // the window system's z-order aside
        EXPECT_EQ(Got, R.Log);
    }
}

TEST_F(Input, ACloseRequestFromTheDesktopDestroysByDefault) {
    HWND form = Make("form", WS_POPUP | WS_VISIBLE | WS_CAPTION, {0, 0, 200, 200});
    HWND keeper = Make("keeper", WS_POPUP | WS_VISIBLE | WS_CAPTION, {300, 0, 400, 100});
    On(keeper, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answering the message keeps it from DefWindowProc, whose handling of WM_CLOSE destroys
        // the window. The form above has no handler and so is destroyed.
        if (m == WM_CLOSE) return 0; // a form that asks first and is told no
        return std::nullopt;
    });
    headless::RequestClose(form);
    headless::RequestClose(keeper);
    EXPECT_FALSE(IsWindow(form));
    EXPECT_TRUE(IsWindow(keeper));
}

TEST_F(Input, WheelGoesToTheFocusWindowAndBubblesUp) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top);
    HWND elsewhere = Make("elsewhere", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    SetFocus(child);
    int delta = 0;
    // The focus is on child, which has no handler, so top sees the turn only because the default
    // handling passes it to the parent. The cast restores the sign: -120 arrives in the high word
    // as 65416.
    On(top, [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MOUSEWHEEL) delta = static_cast<std::int16_t>(HIWORD(w));
        return std::nullopt;
    });
    headless::MovePointer(250, 50); // over another window: the wheel still follows the focus
    headless::Wheel(-120);
    EXPECT_EQ(delta, -120);
    (void)elsewhere;
}

TEST_F(Input, AWheelTurnNotTakenGoesToTheWindowUnderThePointer) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top);
    HWND other = Make("other", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    HWND inner = Make("inner", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, other);
    SetFocus(child);
    bool focusTakes = false;
    std::vector<std::string> got;
    // Builds a handler that notes its window's name and then either takes the turn by answering 1
    // or leaves it to the default handling. Takes is copied into the handler, while got is shared
    // by reference.
    auto log = [&](const char* Name, bool Takes) {
        return [&got, Name, Takes](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_MOUSEWHEEL) return std::nullopt;
            got.push_back(Name);
            return Takes ? std::optional<LRESULT>(1) : std::nullopt;
        };
    };
    // Builds the inner handler anew for each message so that it reads the current focusTakes.
    // Installing log's result directly, as for the others, would freeze the value at false.
    On(child, [&](HWND h, UINT m, WPARAM w, LPARAM l) { return log("child", focusTakes)(h, m, w, l); });
    On(top, log("top", false));
    On(inner, log("inner", false));
    On(other, log("other", true));

    // Over inner, which spans 200 to 250 across and 0 to 50 down on screen.
    headless::MovePointer(210, 10);
    headless::Wheel(120);
    // The focus window and its parent are asked first. Only when neither takes the turn does it go
    // to the window under the pointer and up from there.
    EXPECT_EQ(got, (std::vector<std::string>{"child", "top", "inner", "other"}));

    got.clear();
    focusTakes = true;
    // The pointer is still over inner, but an answer from the focus window ends the search, so
    // neither its parent nor the windows under the pointer are asked.
    headless::Wheel(120);
    EXPECT_EQ(got, (std::vector<std::string>{"child"}));

    got.clear();
    focusTakes = false;
    headless::MovePointer(60, 60); // over the focus window's own parent: asked once only
    headless::Wheel(120);
    EXPECT_EQ(got, (std::vector<std::string>{"child", "top"}));
}

TEST_F(Input, DestroyingTheFocusAndCaptureHoldersClearsBoth) {
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top);
    SetFocus(child);
    SetCapture(child);
    // The child holds both roles when it goes. Neither passes to the parent, so both queries must
    // give null.
    DestroyWindow(child);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    headless::Click(10, 10); // reaches the parent now, nothing dangles
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(Input, CursorsAreStandardShapesByName) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR ibeam = LoadCursor(nullptr, IDC_IBEAM);
    // Loading the same shape twice gives the same handle, which lets the checks below compare
    // cursors by handle.
    EXPECT_EQ(arrow, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_NE(arrow, ibeam);
    EXPECT_EQ(LoadCursor(nullptr, 12345), nullptr);
    SetCursor(ibeam);
    // SetCursor returns the cursor it replaces, so this checks the call before it as well.
    EXPECT_EQ(SetCursor(arrow), ibeam);
    EXPECT_STREQ(GetCursorShapeName(GetCursor()), "arrow");
    EXPECT_STREQ(GetCursorShapeName(LoadCursor(nullptr, IDC_SIZEWE)), "sizewe");
    // Moving over a window sets its class cursor.
    SetCursor(ibeam);
    Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    headless::MovePointer(10, 10);
    EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(Input, BeepsAndClipboardGoToTheBackend) {
    MessageBeep(MB_OK);
    MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_EQ(headless::BeepCount(), 2);
    EXPECT_EQ(headless::Beeps(), (std::vector<UINT>{MB_OK, MB_ICONEXCLAMATION}));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    // The two escaped bytes are the UTF-8 form of an accented e. They must come back unchanged,
    // and the text is also offered as CF_UNICODETEXT.
    SetClipboardText("caf\xC3\xA9");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(GetClipboardText(), "caf\xC3\xA9");
    // The reset clears the beep count and the clipboard too, so neither carries over into the next
    // test through SetUp.
    ResetWindowSystem();
    EXPECT_EQ(headless::BeepCount(), 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

} // namespace
} // namespace wintest
