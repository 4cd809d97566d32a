// SPDX-License-Identifier: MIT
// Internal to the EDIT class: the state of a multi-line edit window, shared by
// its message handling (MultiLineEdit.cpp) and its layout, painting and scroll
// bars (MultiLinePaint.cpp).
#pragma once

#include "win/WinTypes.h"
#include "win/controls/edit/EditModel.h"
#include "win/controls/edit/EditRows.h"
#include "win/user/ScrollTrack.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace win {

struct TMultiLineEdit {
    HWND Handle = nullptr;
    TEditModel Model;
    TEditRows Rows;
    HFONT Font = nullptr;
    RECT FormatRect;
    int LineHeight = 1;
    int AveCharWidth = 1;
    std::size_t TopRow = 0;
    int XScroll = 0; // pixels scrolled sideways
    // The x the caret keeps across Up and Down, -1 until a vertical move.
    int GoalX = -1;
    bool Focused = false;
    bool MouseDown = false;
    std::size_t DragAnchor = 0;
    // What this edit last offered as the desktop's primary selection.
    std::string OfferedPrimary;
    TScrollTracker VTrack;
    TScrollTracker HTrack;
    int WheelRest = 0;
    // The selection as last shown, so that a move repaints only the rows
    // it touches.
    std::size_t ShownSelStart = 0;
    std::size_t ShownSelEnd = 0;
    // The bars as last painted: a keystroke that moves neither paints neither.
    TScrollRange ShownV{-1, -1, -1, -1};
    TScrollRange ShownH{-1, -1, -1, -1};
    TScrollPart ShownVPart = TScrollPart::None;
    TScrollPart ShownHPart = TScrollPart::None;
};

constexpr std::uintptr_t EditScrollTimer = 0x4544; // the scroll bars' repeat
constexpr std::uintptr_t EditDragTimer = 0x4545;   // selection beyond the edges

DWORD EditStyle(HWND Wnd);
bool EditWraps(HWND Wnd);

// Font metrics and the rows for the whole text, or after an edit.
void MeasureMultiLine(TMultiLineEdit& E);
// Returns the rows the edit touched, first and last.
std::pair<std::size_t, std::size_t> MeasureMultiLineChange(TMultiLineEdit& E);
// Repaints the rows First to Last (clamped to the view).
void InvalidateRows(TMultiLineEdit& E, std::size_t First, std::size_t Last);
// The rows that fit the formatting rectangle (at least one).
std::size_t PageRows(const TMultiLineEdit& E);
// Client x of the start of Row, alignment and sideways scrolling applied.
int RowOriginX(const TMultiLineEdit& E, std::size_t Row);
int RowY(const TMultiLineEdit& E, std::size_t Row);
POINT PosOfChar(const TMultiLineEdit& E, std::size_t Pos);
std::size_t CharFromPoint(const TMultiLineEdit& E, POINT P);
// Scrolls as little as needed to show the caret; returns whether it scrolled.
bool ScrollToCaret(TMultiLineEdit& E);
// Keeps TopRow and XScroll within what the text needs.
void ClampScroll(TMultiLineEdit& E);

void PaintMultiLine(TMultiLineEdit& E);

// The scroll bars of WS_VSCROLL and WS_HSCROLL, in window coordinates.
TScrollBarGeometry VBarOf(const TMultiLineEdit& E);
TScrollBarGeometry HBarOf(const TMultiLineEdit& E);
enum class TBarPaint { IfChanged, Always };
void PaintEditScrollBars(TMultiLineEdit& E, TBarPaint When = TBarPaint::IfChanged);
LRESULT EditNcCalcSize(TMultiLineEdit& E, WPARAM WParam, LPARAM LParam);
LRESULT EditNcHitTest(TMultiLineEdit& E, WPARAM WParam, LPARAM LParam);
POINT EditClientToWindow(HWND Wnd, POINT P);

// Whether the window is a multi-line edit, and its procedure.
bool IsMultiLineEdit(HWND Wnd);
LRESULT MultiLineEditWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

} // namespace win
