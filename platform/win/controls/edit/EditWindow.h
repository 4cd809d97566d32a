// Internal to the EDIT class: the state one edit window keeps, shared by the
// message handling (EditControl.cpp) and the painting and measuring
// (EditPaint.cpp).
#pragma once

#include <string>

#include "win/WinTypes.h"
#include "win/controls/edit/EditModel.h"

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

} // namespace win
