// SPDX-License-Identifier: MIT
#include "user_fixture.h"

#include <utility>

namespace wintest {

// Gives the window tests a common recorder, window procedure and per-test setup. A message to a
// window of the recording classes reaches RecordingProc, which logs it if watched, offers it to
// the handler set for that window and otherwise passes it to DefWindowProc. Watched messages,
// names, handlers and log share one function-local static, so SetUp and TearDown replace it around
// each test to keep tests apart.
TRecorder& Recorder() {
    static TRecorder recorder;
    return recorder;
}

// A message without a case comes out as "other", so two of those cannot be told apart in a log.
const char* MessageName(UINT Msg) {
    switch (Msg) {
    case WM_CREATE: return "create";
    case WM_DESTROY: return "destroy";
    case WM_NCDESTROY: return "ncdestroy";
    case WM_SIZE: return "size";
    case WM_MOVE: return "move";
    case WM_ACTIVATE: return "activate";
    case WM_ACTIVATEAPP: return "activateapp";
    case WM_SETFOCUS: return "setfocus";
    case WM_KILLFOCUS: return "killfocus";
    case WM_ENABLE: return "enable";
    case WM_PAINT: return "paint";
    case WM_NCPAINT: return "ncpaint";
    case WM_ERASEBKGND: return "erase";
    case WM_SETCURSOR: return "setcursor";
    case WM_MOUSEMOVE: return "mousemove";
    case WM_LBUTTONDOWN: return "ldown";
    case WM_LBUTTONUP: return "lup";
    case WM_LBUTTONDBLCLK: return "ldblclk";
    case WM_RBUTTONDOWN: return "rdown";
    case WM_RBUTTONUP: return "rup";
    case WM_MOUSEWHEEL: return "wheel";
    case WM_KEYDOWN: return "keydown";
    case WM_KEYUP: return "keyup";
    case WM_SYSKEYDOWN: return "syskeydown";
    case WM_SYSKEYUP: return "syskeyup";
    case WM_CHAR: return "char";
    case WM_SYSCHAR: return "syschar";
    case WM_TIMER: return "timer";
    case WM_CAPTURECHANGED: return "capturechanged";
    case WM_NCMOUSEMOVE: return "ncmousemove";
    case WM_NCLBUTTONDOWN: return "ncldown";
    case WM_MOUSEACTIVATE: return "mouseactivate";
    case WM_CLOSE: return "close";
    case WM_USER: return "user";
    case WM_USER + 1: return "user1";
    default: return "other";
    }
}

LRESULT RecordingProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TRecorder& r = Recorder();
    // Logged before the handler runs, so a message that the handler answers itself still shows up.
    if (r.Watched.count(Msg)) r.Log.push_back(r.Name(Wnd) + ":" + MessageName(Msg));
    if (auto it = r.Handlers.find(Wnd); it != r.Handlers.end()) {
        THandler handler = it->second; // the handler may replace itself
        if (std::optional<LRESULT> answer = handler(Wnd, Msg, WParam, LParam)) return *answer;
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

void RegisterTestClasses() {
    WNDCLASS plain;
    plain.lpfnWndProc = RecordingProc;
    plain.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Win32 takes a system colour index plus one in place of a brush, which keeps index 0 distinct
    // from no brush.
    plain.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    plain.lpszClassName = "rec";
    WNDCLASS dbl = plain;
    dbl.style = CS_DBLCLKS;
    dbl.lpszClassName = "recdbl";
    WNDCLASS probe;
    // SetUp runs for each test, so a class that is still registered is left as it is.
    if (!GetClassInfo(nullptr, "rec", &probe)) RegisterClass(&plain);
    if (!GetClassInfo(nullptr, "recdbl", &probe)) RegisterClass(&dbl);
}

void WinTest::SetUp() {
    InitBackend("headless");
    ResetWindowSystem();
    Recorder() = TRecorder{};
    RegisterTestClasses();
}

void WinTest::TearDown() {
    // Handlers may capture the test's locals, which are gone by now.
    Recorder().Handlers.clear();
    ResetWindowSystem();
    // Cleared again after the reset, so nothing recorded during it stays behind.
    Recorder() = TRecorder{};
}

HWND WinTest::Make(const std::string& Name, DWORD Style, RECT R, HWND Parent, DWORD ExStyle,
                   const char* Class) {
    // R holds edges while CreateWindowEx wants a size: {10, 10, 60, 40} becomes 50 by 30 at (10,
    // 10).
    HWND h = CreateWindowEx(ExStyle, Class, Name.c_str(), Style, R.left, R.top, R.right - R.left,
                            R.bottom - R.top, Parent, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr) << Name;
    // The name is known only once creation has returned, so a watched message sent during it is
    // logged under "?".
    Recorder().Names[h] = Name;
    return h;
}

} // namespace wintest
