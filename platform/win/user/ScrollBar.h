// SPDX-License-Identifier: MIT
// A scroll bar as a window draws it, in its non-client area (WS_VSCROLL,
// WS_HSCROLL) or as the whole of a SCROLLBAR window: arrows at both ends, the
// track between them, and a thumb whose size shows the page and whose place
// shows the position. Geometry and hit-testing need no window; Paint draws
// into any DC. A horizontal bar is the vertical one with x and y swapped.
#pragma once

#include "win/WinTypes.h"

namespace win {

enum class TScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };
enum class TScrollBarKind { Vertical, Horizontal };

// The range Min..Max holds Max - Min + 1 steps, Page of which show at once;
// Pos runs from Min to Max - Page + 1.
struct TScrollRange {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Pos = 0;
};

class TScrollBarGeometry {
public:
    static constexpr int DefaultWidth = 16;
    static constexpr int MinThumb = 8;

    TScrollBarGeometry() = default;
    explicit TScrollBarGeometry(TScrollBarKind Kind) : FKind(Kind) {}

    TScrollBarKind Kind() const { return FKind; }
    void SetRect(const RECT& Value) { FRect = Value; }
    const RECT& Rect() const { return FRect; }
    void SetRange(const TScrollRange& Value) { FRange = Value; }
    const TScrollRange& Range() const { return FRange; }
    // A disabled bar (SB_DISABLE, a disabled window) paints grey and hits nothing.
    void SetEnabled(bool Value) { FEnabled = Value; }

    // Left and right arrows of a horizontal bar.
    RECT UpArrow() const;
    RECT DownArrow() const;
    RECT Track() const;
    // Empty when there is nothing to scroll or no room for it.
    RECT Thumb() const;
    bool CanScroll() const {
        return FEnabled && FRange.Max - FRange.Min + 1 > FRange.Page && FRange.Page >= 0;
    }
    int MaxPos() const;

    TScrollPart HitTest(POINT P) const;
    // The position that puts the thumb's leading edge (top, or left) at the
    // coordinate Along, clamped to the range.
    int PosFromThumbTop(int Along) const;
    // The coordinate along the bar of P: y for a vertical bar, x otherwise.
    int Along(POINT P) const { return FKind == TScrollBarKind::Vertical ? P.y : P.x; }

    // Pressed: the part held down by the mouse, drawn pushed in.
    void Paint(HDC Dc, TScrollPart Pressed) const;

private:
    // Rectangles as if the bar were vertical, and back.
    RECT Upright(const RECT& R) const;
    int ArrowHeight() const;
    RECT UprightThumb() const;

    TScrollBarKind FKind = TScrollBarKind::Vertical;
    RECT FRect;
    TScrollRange FRange;
    bool FEnabled = true;
};

// The vertical bar, as the list box uses it.
using TVScrollBar = TScrollBarGeometry;

} // namespace win
