// SPDX-License-Identifier: MIT
// The caret: one per thread, drawn by inverting the owner's pixels on its
// top-level surface, blinking with the backend's clock.
#include "win/user/WindowInternal.h"

namespace win {

namespace {

std::uint64_t Now() {
    return Backend().NowMs();
}

// The caret shows in even blink intervals counted from PhaseStart. With a blink of 500 and
// PhaseStart 1000, time 1700 gives 700 / 500 = 1, so off, and 2000 gives 2, so on. A time before
// PhaseStart counts as on, which also keeps the unsigned subtraction from wrapping.
bool InOnPhase(const TCaret& C, std::uint64_t At) {
    UINT blink = State().CaretBlinkTime;
    // The phase is computed from the clock rather than toggled per tick, so it
    // does not depend on how often the loop happens to look.
    return At < C.PhaseStart || ((At - C.PhaseStart) / blink) % 2 == 0;
}

// XOR with the same mask is its own inverse, so a second call with the same rectangles and Grey
// restores the pixels.
void Invert(TWnd& Root, const std::vector<RECT>& Rects, bool Grey) {
    TSurface& surface = *Root.Surface;
    std::uint32_t mask = Grey ? 0x808080u : 0xFFFFFFu;
    for (const RECT& r0 : Rects) {
        RECT r = CutRect(r0, surface.Bounds());
        for (LONG y = r.top; y < r.bottom; ++y) {
            std::uint32_t* row = surface.Row(y);
            for (LONG x = r.left; x < r.right; ++x)
                row[x] ^= mask;
        }
        surface.MarkDirty(r);
    }
}

void RestartBlink() {
    State().Caret.PhaseStart = Now();
}

} // namespace

// Undoes the drawing from the recorded root and rectangles, not from Pos, so it works after the
// owner has moved. The record is cleared even when the root or its surface is gone.
void CaretOff() {
    TCaret& c = State().Caret;
    if (!c.DrawnRoot) return;
    if (TWnd* root = FindWnd(c.DrawnRoot); root && root->Surface) Invert(*root, c.DrawnRects, c.Grey);
    c.DrawnRoot = nullptr;
    c.DrawnRects.clear();
}

void CaretOn() {
    TState& s = State();
    TCaret& c = s.Caret;
    // A caret already drawn must not be inverted again, as that would erase it. Open DCs also hold
    // it back: pixels painted over an inverted caret would come out wrong when it is inverted
    // back.
    if (!s.CaretExists || c.DrawnRoot || c.HideLevel > 0 || s.OpenDCs > 0 || !InOnPhase(c, Now())) return;
    TWnd* owner = FindWnd(c.Owner);
    if (!owner) return;
    TWnd* root = RootOf(*owner);
    if (!root->Surface) return;
    // Pos is in the owner's client coordinates. With the window at (100, 50) on the root, the
    // client area at (4, 22) and Pos (10, 5), the caret lands at (114, 77).
    POINT o = WindowOriginOnRoot(*owner);
    RECT r{c.Pos.x, c.Pos.y, c.Pos.x + c.Width, c.Pos.y + c.Height};
    r = MoveRect(r, o.x + owner->Client.left, o.y + owner->Client.top);
    std::vector<RECT> area =
        rects::Intersect(VisibleRects(*owner, TDCArea::Client, owner->Style & WS_CLIPCHILDREN), r);
    // Fully covered, the caret stays recorded as not drawn, so a later tick in the on phase tries
    // again.
    if (area.empty()) return;
    Invert(*root, area, c.Grey);
    c.DrawnRoot = root->Handle;
    c.DrawnRects = std::move(area);
}

void CaretTick(std::uint64_t At) {
    TState& s = State();
    if (!s.CaretExists || s.Caret.HideLevel > 0) return;
    bool on = InOnPhase(s.Caret, At);
    if (on && !s.Caret.DrawnRoot)
        CaretOn();
    else if (!on && s.Caret.DrawnRoot)
        CaretOff();
}

std::optional<std::uint64_t> CaretNextBlink() {
    TState& s = State();
    if (!s.CaretExists || s.Caret.HideLevel > 0) return std::nullopt;
    UINT blink = s.CaretBlinkTime;
    std::uint64_t now = Now();
    if (now < s.Caret.PhaseStart) return s.Caret.PhaseStart;
    // The next multiple of the blink time strictly after now: PhaseStart 1000, blink 500 and now
    // 1700 give 1000 + (1 + 1) * 500 = 2000.
    return s.Caret.PhaseStart + ((now - s.Caret.PhaseStart) / blink + 1) * blink;
}

void CaretWindowDestroyed(HWND Wnd) {
    if (State().CaretExists && State().Caret.Owner == Wnd) DestroyCaret();
}

BOOL CreateCaret(HWND Wnd, HBITMAP Bitmap, int Width, int Height) {
    TState& s = State();
    if (!FindWnd(Wnd)) return FALSE;
    // The old caret has to be erased before its record is overwritten below.
    if (s.CaretExists) DestroyCaret();
    s.Caret = TCaret{};
    s.Caret.Owner = Wnd;
    // Zero sizes mean the system border width, one pixel.
    s.Caret.Width = Width > 0 ? Width : 1;
    s.Caret.Height = Height > 0 ? Height : 1;
    // The handle value 1 asks for a grey caret; any other bitmap is ignored and a solid block is
    // drawn.
    s.Caret.Grey = Bitmap == reinterpret_cast<HBITMAP>(1);
    s.CaretExists = true;
    RestartBlink();
    CaretPlaced();
    return TRUE;
}

BOOL DestroyCaret() {
    TState& s = State();
    if (!s.CaretExists) return FALSE;
    CaretOff();
    s.CaretExists = false;
    s.Caret = TCaret{};
    return TRUE;
}

BOOL ShowCaret(HWND Wnd) {
    TState& s = State();
    if (!s.CaretExists || (Wnd && Wnd != s.Caret.Owner)) return FALSE;
    // Hides nest: two HideCaret calls need two ShowCaret calls. Extra shows stop at zero and are
    // not saved up against a later hide.
    if (s.Caret.HideLevel > 0 && --s.Caret.HideLevel == 0) {
        RestartBlink();
        CaretOn();
    }
    return TRUE;
}

BOOL HideCaret(HWND Wnd) {
    TState& s = State();
    if (!s.CaretExists || (Wnd && Wnd != s.Caret.Owner)) return FALSE;
    CaretOff();
    ++s.Caret.HideLevel;
    return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
    TState& s = State();
    if (!s.CaretExists) return FALSE;
    // Erase first, since CaretOn does nothing while a caret is drawn. Restarting the blink then
    // makes the caret visible at once in its new place.
    CaretOff();
    s.Caret.Pos = {X, Y};
    RestartBlink();
    CaretOn();
    CaretPlaced();
    return TRUE;
}

BOOL GetCaretPos(POINT* Out) {
    TState& s = State();
    if (!s.CaretExists || !Out) return FALSE;
    *Out = s.Caret.Pos;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return State().CaretBlinkTime;
}

HWND GetCaretOwner() {
    return State().CaretExists ? State().Caret.Owner : nullptr;
}
bool IsCaretDrawn() {
    return State().Caret.DrawnRoot != nullptr;
}

} // namespace win
