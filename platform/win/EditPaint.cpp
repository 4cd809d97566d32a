/*
 * Measures and paints the text of a single-line edit window. MeasureEdit stores the alignment,
 * line height and character boundaries in the window's state, and PaintEdit only reads them, so
 * measuring has to come first and again after the text, font, password character or alignment
 * changes. Both work on ShownText, which keeps the measured positions and the drawn characters in
 * step.
 */
#include "win/EditWindow.h"
#include "win/Gdi.h"
#include "win/User.h"

#include <climits>
#include <vector>

namespace win {

std::u32string ShownText(const TEditWindow& E) {
    // One mask character for each real one, so selection indices of the model also fit the shown
    // text.
    if (E.PasswordChar != 0) return std::u32string(E.Model.Length(), E.PasswordChar);
    return E.Model.Text();
}

void MeasureEdit(TEditWindow& E) {
    E.Layout.SetAlign([&] {
        const auto style = static_cast<DWORD>(GetWindowLongPtr(E.Handle, GWL_STYLE));
        if (style & ES_RIGHT) return TEditAlign::Right;
        if (style & ES_CENTER) return TEditAlign::Center;
        return TEditAlign::Left;
    }());
    // One memory DC serves every measurement: it needs no surface, and making
    // one (with its own bitmap) at every keystroke cost more than measuring.
    static const HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    HGDIOBJ old = E.Font ? SelectObject(dc, E.Font) : nullptr;
    TEXTMETRIC tm;
    if (GetTextMetrics(dc, &tm)) E.LineHeight = tm.tmHeight;
    const std::u32string shown = ShownText(E);
    // Entry i is the left edge of character i and the last entry the full width: advances 7, 5 and
    // 6 give 0, 7, 12, 18. Empty text leaves the single 0.
    std::vector<int> boundaries(shown.size() + 1, 0);
    if (!shown.empty()) {
        const std::string utf8 = EncodeUtf8(shown);
        int fit = 0;
        SIZE size;
        GetTextExtentExPoint(dc, utf8.data(), static_cast<int>(utf8.size()), INT_MAX, &fit,
                             boundaries.data() + 1, &size);
    }
    // The DC outlives this call, so it must not keep the window's font selected.
    if (old) SelectObject(dc, old);
    E.Layout.SetBoundaries(std::move(boundaries));
}

namespace {

void DrawRun(HDC Dc, int X, int Y, std::u32string_view Run) {
    if (Run.empty()) return;
    const std::string utf8 = EncodeUtf8(Run);
    TextOut(Dc, X, Y, utf8.data(), static_cast<int>(utf8.size()));
}

} // namespace

void PaintEdit(TEditWindow& E) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(E.Handle, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(E.Handle, &client);

    // The parent chooses the colours: it answers with a brush and may set the
    // DC's text and background colours, which start at the window colours.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(E.Handle))
        brush = reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(E.Handle)));
    if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
    FillRect(dc, &client, brush);

    const bool enabled = IsWindowEnabled(E.Handle) != FALSE;
    // Read after the parent has answered, to pick up its colour; a disabled window ignores that
    // colour.
    const COLORREF textColor = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    HGDIOBJ oldFont = E.Font ? SelectObject(dc, E.Font) : nullptr;

    RECT clip;
    if (IntersectRect(&clip, &client, &E.FormatRect)) {
        SaveDC(dc);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        const std::u32string shown = ShownText(E);
        const std::u32string_view view(shown);
        const int y = E.FormatRect.top;
        const auto style = static_cast<DWORD>(GetWindowLongPtr(E.Handle, GWL_STYLE));
        const bool showSel = E.Model.HasSelection() && (E.Focused || (style & ES_NOHIDESEL));
        // Without a visible selection both ends lie at the text's end, so the first run draws
        // everything and the others are empty. Selecting 2 to 4 in "abcdef" draws "ab", "ef", then
        // "cd" on the band.
        const std::size_t selStart = showSel ? E.Model.SelStart() : shown.size();
        const std::size_t selEnd = showSel ? E.Model.SelEnd() : shown.size();

        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, textColor);
        DrawRun(dc, E.Layout.XOfChar(0), y, view.substr(0, selStart));
        DrawRun(dc, E.Layout.XOfChar(selEnd), y, view.substr(selEnd));
        if (selEnd > selStart) {
            const RECT band{E.Layout.XOfChar(selStart), y, E.Layout.XOfChar(selEnd), y + E.LineHeight};
            FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            DrawRun(dc, band.left, y, view.substr(selStart, selEnd - selStart));
        }
        // Undoes the clip, background mode and text colour set since SaveDC.
        RestoreDC(dc, -1);
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(E.Handle, &ps);
}

} // namespace win
