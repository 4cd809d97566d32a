// SPDX-License-Identifier: MIT
// The native list box as a drop-down list: a 10,000-item list taken out of its
// parent, placed and sized under a control, shown and painted for the first
// time; and one page of scrolling through it, repainted. Headless backend.
#include "win/Gdi.h"
#include "win/HeadlessBackend.h"
#include "win/User.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace win;

namespace {

constexpr int ItemCount = 10000;

// Answers the two messages an owner-drawn list sends its owner and leaves the rest to the default
// procedure. The standard list does not need these answers.
LRESULT OwnerProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_DRAWITEM) {
        // What an owner-drawn list's owner typically does: fill, then the text.
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(LParam);
        const bool selected = d->itemState & ODS_SELECTED;
        FillRect(d->hDC, &d->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        char text[64];
        // LB_GETTEXT is given no buffer size, so item texts must stay under 64 characters; the
        // longest here, "Font face 9999", has 14. The test of n skips both an empty text and the
        // negative LB_ERR.
        const LRESULT n = SendMessage(d->hwndItem, LB_GETTEXT, d->itemID, reinterpret_cast<LPARAM>(text));
        if (n > 0) TextOut(d->hDC, d->rcItem.left + 17, d->rcItem.top, text, static_cast<int>(n));
        return TRUE;
    }
    if (Msg == WM_MEASUREITEM) {
        // Must agree with the row height of 14 that BM_DropDown10000OwnerDrawn passes, or the list
        // would no longer be eight rows high.
        reinterpret_cast<MEASUREITEMSTRUCT*>(LParam)->itemHeight = 14;
        return TRUE;
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

struct TDropDown {
    HWND Owner = nullptr;
    HWND List = nullptr;
    HFONT Font = nullptr;

    explicit TDropDown(DWORD ListStyle) {
        setenv("VANTREL_BACKEND", "headless", 0);
        ResetWindowSystem();
        WNDCLASS cls;
        // A TDropDown is made for every benchmark run, so the class is registered only when it is
        // not already there.
        if (!GetClassInfo(nullptr, "BenchListOwner", &cls)) {
            cls = WNDCLASS{};
            cls.lpfnWndProc = OwnerProc;
            cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            cls.lpszClassName = "BenchListOwner";
            RegisterClass(&cls);
        }
        Owner = CreateWindowEx(0, "BenchListOwner", "", WS_POPUP | WS_VISIBLE, 100, 200, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
        Font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        // A hidden child of the owner, then a floating list of the desktop, as a
        // combo box makes its drop-down list.
        List = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_STATICEDGE, LISTBOX_CLASS, "",
                              WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | ListStyle, 0, 0, 0, 100,
                              Owner, nullptr, nullptr, nullptr);
        SendMessage(List, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
        SetParent(List, nullptr);
        // Sends WM_SETFOCUS straight to the list's own procedure: the list behaves as focused
        // while the real focus stays where it is.
        CallWindowProc(reinterpret_cast<WNDPROC>(GetWindowLongPtr(List, GWLP_WNDPROC)), List, WM_SETFOCUS, 0,
                       0);
        // With redrawing off, adding 10,000 items does not ask for a repaint each time. It must be
        // turned on again before the list is first shown.
        SendMessage(List, WM_SETREDRAW, FALSE, 0);
        for (int i = 0; i < ItemCount; ++i) {
            const std::string s = "Font face " + std::to_string(i);
            SendMessage(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        }
        SendMessage(List, WM_SETREDRAW, TRUE, 0);
        SendMessage(List, LB_SETCURSEL, 42, 0);
        PumpMessages();
    }
    // The windows go first, because the list still uses the font until it is destroyed.
    ~TDropDown() {
        ResetWindowSystem();
        DeleteObject(Font);
    }
    void Drop(int Height) {
        // Places, sizes and shows the list in one call without activating it. UpdateWindow then
        // paints at once instead of waiting for the message loop.
        SetWindowPos(List, HWND_TOPMOST, 112, 539, 225, Height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        UpdateWindow(List);
        PumpMessages(); // presents the new pixels
    }
    void Close() {
        ShowWindow(List, SW_HIDE);
        PumpMessages();
    }
};

void DropDown(benchmark::State& State, DWORD ListStyle, int RowHeight) {
    TDropDown d(ListStyle);
    for (auto _ : State) {
        // Eight rows plus a one-pixel static edge above and below: 8 * 13 + 2 = 106 for the
        // standard list, 114 for the owner-drawn one.
        d.Drop(8 * RowHeight + 2);
        State.PauseTiming();
        // Each pass must start from a hidden list, or the next Drop would have nothing to show.
        d.Close();
        State.ResumeTiming();
    }
}

void BM_DropDown10000Standard(benchmark::State& State) {
    DropDown(State, 0, 13);
}
void BM_DropDown10000OwnerDrawn(benchmark::State& State) {
    DropDown(State, LBS_OWNERDRAWFIXED, 14);
}

void BM_PageScroll10000(benchmark::State& State) {
    TDropDown d(0);
    d.Drop(8 * 13 + 2);
    for (auto _ : State) {
        // With eight rows visible, 9992 is the last possible top index. A page down from there
        // would move nothing and time an empty step, so the list goes back to the top, and is
        // repainted there, with the clock stopped.
        if (SendMessage(d.List, LB_GETTOPINDEX, 0, 0) >= ItemCount - 8) {
            State.PauseTiming();
            SendMessage(d.List, WM_VSCROLL, SB_TOP, 0);
            UpdateWindow(d.List);
            State.ResumeTiming();
        }
        SendMessage(d.List, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(d.List);
        PumpMessages();
    }
}

} // namespace

BENCHMARK(BM_DropDown10000Standard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropDown10000OwnerDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageScroll10000)->Unit(benchmark::kMicrosecond);
