// SPDX-License-Identifier: MIT
// Internal to the EDIT class: the state one edit window keeps, shared by the
// message handling (EditControl.cpp) and the painting and measuring
// (EditPaint.cpp).
#pragma once

#include <string>

#include "win/WinTypes.h"
#include "win/controls/edit/EditModel.h"

#include <string>
#include <vector>

namespace win {

struct TEditWindow {
    HWND Handle = nullptr;
    TEditModel Model;
    TEditLayout Layout;
    HFONT Font = nullptr;
    char32_t PasswordChar = 0;
    std::string CueBanner; // shown while the text is empty and the window has no focus
    RECT FormatRect;
    int LineHeight = 0;
    bool Focused = false;
    // Mouse selection in progress: the capture is ours while the button is held.
    bool MouseDown = false;
    std::size_t DragAnchor = 0;
    std::size_t DragLast = 0;
    // What this edit last offered as the primary selection.
    std::string OfferedPrimary;
    // An input method's text being composed at the caret, its cursor and the
    // pen position after each of its characters.
    std::u32string Composition;
    int CompositionCursor = 0;
    std::vector<int> CompositionWidths;
};

// Measures the shown text (password characters included) into the layout and
// the line height, with the window's font.
void MeasureEdit(TEditWindow& E);
// The same after an edit of the text: only the changed stretch is measured.
void MeasureEditChange(TEditWindow& E);
// The text as the window shows it, from Begin to End: the password character
// in place of each character when one is set.
std::u32string ShownText(const TEditWindow& E, std::size_t Begin, std::size_t End);
void PaintEdit(TEditWindow& E);
// Offers the selection as the desktop's primary selection while the edit has
// the focus (EditPrimary.cpp).
void OfferPrimary(TEditWindow& E);
// The composition (EditCompose.cpp): taken again from the window system on
// each WM_IME_* message; where the caret stands in it; drawn over the text at
// the caret, underlined, on a background of Back.
void CompositionChanged(TEditWindow& E, UINT Msg);
int CompositionCaretOffset(const TEditWindow& E);
void PaintComposition(const TEditWindow& E, HDC Dc, int Y, COLORREF Text, HBRUSH Back);

} // namespace win
