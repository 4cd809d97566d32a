// SPDX-License-Identifier: MIT
// Input methods: the text being composed goes to the focus window as the
// WM_IME_* messages, and the caret tells the backend where the input method's
// own window belongs.
#include "win/user/WindowInternal.h"

namespace win {

std::string GetCompositionString(int* Cursor) {
    const TState& s = State();
    if (Cursor) *Cursor = s.CompositionCursor;
    return s.Composition;
}

void EndComposition() {
    TState& s = State();
    if (s.Composition.empty()) return;
    s.Composition.clear();
    s.CompositionCursor = 0;
    const HWND wnd = s.CompositionWnd;
    s.CompositionWnd = nullptr;
    if (FindWnd(wnd)) SendMessage(wnd, WM_IME_ENDCOMPOSITION, 0, 0);
}

bool Composing() {
    return !State().Composition.empty();
}

void ConvertComposition(const TInputEvent& E) {
    TState& s = State();
    // A composition belongs to the window it started in: one that the focus
    // left is over there.
    if (!s.Composition.empty() && s.CompositionWnd != s.Focus) EndComposition();
    if (E.Text.empty() || !FindWnd(s.Focus)) {
        EndComposition();
        return;
    }
    const bool starting = s.Composition.empty();
    s.Composition = E.Text;
    s.CompositionCursor = E.Cursor;
    s.CompositionWnd = s.Focus;
    if (starting) SendMessage(s.Focus, WM_IME_STARTCOMPOSITION, 0, 0);
    if (FindWnd(s.CompositionWnd)) SendMessage(s.CompositionWnd, WM_IME_COMPOSITION, 0, GCS_COMPSTR);
}

void CaretPlaced() {
    const TState& s = State();
    TWnd* w = s.CaretExists ? FindWnd(s.Caret.Owner) : nullptr;
    if (!w) return;
    const POINT o = ClientScreenOrigin(*w);
    const RECT r{o.x + s.Caret.Pos.x, o.y + s.Caret.Pos.y, o.x + s.Caret.Pos.x + s.Caret.Width,
                 o.y + s.Caret.Pos.y + s.Caret.Height};
    Backend().SetTextInputRect(RootOf(*w)->Handle, r);
}

} // namespace win
