// A vertical scroll bar as a window draws it in its non-client area: arrows at
// both ends, the track between them, and a thumb whose size shows the page and
// whose place shows the position. Geometry and hit-testing need no window;
// Paint draws into any DC.
#pragma once

#include "win/WinTypes.h"

namespace win {

enum class TScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// The range Min..Max holds Max - Min + 1 steps, Page of which show at once;
// Pos runs from Min to Max - Page + 1.
struct TScrollRange {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Pos = 0;
};

class TVScrollBar {
public:
    static constexpr int DefaultWidth = 16;
    static constexpr int MinThumb = 8;

    void SetRect(const RECT& Value) { FRect = Value; }
    const RECT& Rect() const { return FRect; }
    void SetRange(const TScrollRange& Value) { FRange = Value; }
    const TScrollRange& Range() const { return FRange; }

    RECT UpArrow() const;
    RECT DownArrow() const;
    RECT Track() const;
    // Empty when there is nothing to scroll or no room for it.
    RECT Thumb() const;
    bool CanScroll() const { return FRange.Max - FRange.Min + 1 > FRange.Page && FRange.Page >= 0; }
    int MaxPos() const;

    TScrollPart HitTest(POINT P) const;
    // The position that puts the thumb's top edge at Y, clamped to the range.
    int PosFromThumbTop(int Y) const;

    // Pressed: the part held down by the mouse, drawn pushed in.
    void Paint(HDC Dc, TScrollPart Pressed) const;

private:
    int ArrowHeight() const;

    RECT FRect;
    TScrollRange FRange;
};

} // namespace win
