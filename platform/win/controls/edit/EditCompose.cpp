// SPDX-License-Identifier: MIT
// What an input method is composing, shown in the edit at the caret: drawn
// over the text there and underlined, with the caret at the composition's own
// cursor. The text enters the edit only when the input method commits it.
#include "win/Gdi.h"
#include "win/User.h"
#include "win/Utf8.h"
#include "win/controls/edit/EditWindow.h"

#include <algorithm>
#include <climits>

namespace win {

void CompositionChanged(TEditWindow& E, UINT Msg) {
    int cursor = 0;
    const std::string text = Msg == WM_IME_ENDCOMPOSITION ? std::string() : GetCompositionString(&cursor);
    E.Composition = DecodeUtf8(text);
    E.CompositionCursor = std::clamp(cursor, 0, static_cast<int>(E.Composition.size()));
    E.CompositionWidths.assign(E.Composition.size(), 0);
    if (!E.Composition.empty()) {
        static const HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = E.Font ? SelectObject(dc, E.Font) : nullptr;
        int fit = 0;
        SIZE size{};
        GetTextExtentExPoint(dc, text.data(), static_cast<int>(text.size()), INT_MAX, &fit,
                             E.CompositionWidths.data(), &size);
        if (old) SelectObject(dc, old);
    }
    InvalidateRect(E.Handle, nullptr, FALSE);
}

int CompositionCaretOffset(const TEditWindow& E) {
    if (E.CompositionCursor <= 0 || E.CompositionWidths.empty()) return 0;
    return E.CompositionWidths[static_cast<std::size_t>(E.CompositionCursor) - 1];
}

void PaintComposition(const TEditWindow& E, HDC Dc, int Y, COLORREF Text, HBRUSH Back) {
    if (E.Composition.empty()) return;
    const int x = E.Layout.CaretX(E.Model.Caret());
    const int width = E.CompositionWidths.back();
    const RECT band{x, Y, x + width, Y + E.LineHeight};
    FillRect(Dc, &band, Back);
    SetTextColor(Dc, Text);
    const std::string utf8 = EncodeUtf8(E.Composition);
    TextOut(Dc, x, Y, utf8.data(), static_cast<int>(utf8.size()));
    HBRUSH line = CreateSolidBrush(Text);
    const RECT underline{x, Y + E.LineHeight - 1, x + width, Y + E.LineHeight};
    FillRect(Dc, &underline, line);
    DeleteObject(line);
}

} // namespace win
