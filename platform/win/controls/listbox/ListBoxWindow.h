// SPDX-License-Identifier: MIT
// Internal to the LISTBOX class: the state one list window keeps, shared by the
// message handling (ListBoxControl.cpp) and the painting and scroll bar
// (ListBoxPaint.cpp).
#pragma once

#include "win/WinTypes.h"
#include "win/controls/listbox/ListBoxModel.h"
#include "win/user/ScrollBar.h"

#include <cstdint>

namespace win {

enum class TListTracking { None, Items, ScrollBar };

struct TListBoxWindow {
    HWND Handle = nullptr;
    HWND Owner = nullptr; // the parent at creation: the notifications' target
    TListBoxModel Model;
    HFONT Font = nullptr;
    bool OwnerDraw = false;
    bool HasStrings = true;
    bool Sorted = false;
    bool Focused = false;
    bool WantsScroll = false; // made with WS_VSCROLL
    bool ScrollShown = false;
    bool Redraw = true; // WM_SETREDRAW
    int WheelRest = 0;  // wheel movement short of a whole step

    // Mouse tracking: items (selection follows the pointer) or the scroll bar.
    TListTracking Tracking = TListTracking::None;
    TScrollPart BarPart = TScrollPart::None; // part pressed
    bool BarPartHot = false;                 // the pointer is still over it
    int ThumbGrab = 0;                       // pointer offset from the thumb's top
    POINT LastPointer;                       // client coordinates
};

constexpr std::uintptr_t ListRepeatTimer = 1;
constexpr UINT ListRepeatDelay = 400;
constexpr UINT ListRepeatInterval = 50;

HWND NotifyTarget(const TListBoxWindow& L);
// The row height the font gives a standard list: character height plus 2.
int FontItemHeight(const TListBoxWindow& L);
// The scroll bar's place in window coordinates (empty while hidden) and state.
TVScrollBar ScrollBarOf(const TListBoxWindow& L);
void PaintScrollBar(TListBoxWindow& L);
void PaintList(TListBoxWindow& L);
LRESULT ListNcCalcSize(TListBoxWindow& L, WPARAM WParam, LPARAM LParam);
LRESULT ListNcHitTest(TListBoxWindow& L, WPARAM WParam, LPARAM LParam);
void ListNcPaint(TListBoxWindow& L, WPARAM WParam, LPARAM LParam);
// Top index and selection as the user moves them: scrolled and repainted,
// and (selection) told to the owner when it changed.
void ListSetTop(TListBoxWindow& L, int Index);
void ListSelectByUser(TListBoxWindow& L, int Index);

// Mouse, keys and scrolling (ListBoxInput.cpp).
void ListButtonDown(TListBoxWindow& L, LPARAM Pos);
void ListMouseMove(TListBoxWindow& L, LPARAM Pos);
void ListStartBarTracking(TListBoxWindow& L, POINT WindowPt);
// Release: give the capture back (not when it was taken away).
void ListEndTracking(TListBoxWindow& L, bool Release);
void ListTimer(TListBoxWindow& L, WPARAM Id);
void ListKeyDown(TListBoxWindow& L, WPARAM Key);
void ListChar(TListBoxWindow& L, WPARAM Char);
void ListVScroll(TListBoxWindow& L, WPARAM WParam);
void ListWheel(TListBoxWindow& L, WPARAM WParam);

// Client point to window coordinates.
POINT ClientToWindowPoint(HWND Wnd, POINT P);

} // namespace win
