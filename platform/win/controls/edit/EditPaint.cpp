// SPDX-License-Identifier: MIT
#include "win/Gdi.h"
#include "win/User.h"
#include "win/controls/edit/EditWindow.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace win {

std::u32string ShownText(const TEditWindow& E, std::size_t Begin, std::size_t End) {
    End = std::min(End, E.Model.Length());
    Begin = std::min(Begin, End);
    if (E.PasswordChar != 0) return std::u32string(End - Begin, E.PasswordChar);
    return E.Model.Text().substr(Begin, End - Begin);
}

namespace {

// Text is measured and drawn in pieces of this many characters, so that a long
// text needs no second copy of itself, in any encoding, while it is laid out.
constexpr std::size_t MeasureChunk = 4096;

// One memory DC serves every measurement: it needs no surface, and making
// one (with its own bitmap) at every keystroke cost more than measuring.
HDC MeasureDC() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

void MeasureLine(TEditWindow& E, HDC Dc) {
    E.Layout.SetAlign([&] {
        const auto style = static_cast<DWORD>(GetWindowLongPtr(E.Handle, GWL_STYLE));
        if (style & ES_RIGHT) return TEditAlign::Right;
        if (style & ES_CENTER) return TEditAlign::Center;
        return TEditAlign::Left;
    }());
    TEXTMETRIC tm;
    if (GetTextMetrics(Dc, &tm)) E.LineHeight = tm.tmHeight;
}

// Appends to Out the pen position after each shown character from Begin to
// End, counted from the position before Begin. Advances do not depend on the
// neighbours, so a stretch measures the same alone as within the whole text.
void MeasureStretch(const TEditWindow& E, HDC Dc, std::size_t Begin, std::size_t End, std::vector<int>& Out) {
    int base = 0;
    std::vector<int> dx;
    for (std::size_t from = Begin; from < End; from += MeasureChunk) {
        const std::u32string piece = ShownText(E, from, std::min(End, from + MeasureChunk));
        const std::string utf8 = EncodeUtf8(piece);
        dx.assign(piece.size(), 0);
        int fit = 0;
        SIZE size{};
        GetTextExtentExPoint(Dc, utf8.data(), static_cast<int>(utf8.size()), INT_MAX, &fit, dx.data(), &size);
        for (int x : dx)
            Out.push_back(base + x);
        if (!dx.empty()) base += dx.back();
    }
}

} // namespace

void MeasureEdit(TEditWindow& E) {
    const HDC dc = MeasureDC();
    if (!dc) return;
    HGDIOBJ old = E.Font ? SelectObject(dc, E.Font) : nullptr;
    MeasureLine(E, dc);
    E.Model.TakeChangedRange();
    std::vector<int> boundaries;
    boundaries.reserve(E.Model.Length() + 1);
    boundaries.push_back(0);
    MeasureStretch(E, dc, 0, E.Model.Length(), boundaries);
    if (old) SelectObject(dc, old);
    E.Layout.SetBoundaries(std::move(boundaries));
}

void MeasureEditChange(TEditWindow& E) {
    const std::size_t measured = E.Layout.Count();
    const std::size_t length = E.Model.Length();
    const TEditModel::TChangedRange r = E.Model.TakeChangedRange();
    // The layout must be of the text before the change; anything else is laid
    // out whole.
    if (E.Layout.Boundaries().size() != measured + 1 || r.Begin + r.Tail > measured) {
        MeasureEdit(E);
        return;
    }
    const HDC dc = MeasureDC();
    if (!dc) return;
    HGDIOBJ old = E.Font ? SelectObject(dc, E.Font) : nullptr;
    MeasureLine(E, dc);
    std::vector<int> middle;
    MeasureStretch(E, dc, r.Begin, length - r.Tail, middle);
    if (old) SelectObject(dc, old);
    E.Layout.ReplaceBoundaries(r.Begin, measured - r.Tail, middle);
}

namespace {

void DrawRun(const TEditWindow& E, HDC Dc, int Y, std::size_t Begin, std::size_t End) {
    if (Begin >= End) return;
    const std::string utf8 = EncodeUtf8(ShownText(E, Begin, End));
    TextOut(Dc, E.Layout.XOfChar(Begin), Y, utf8.data(), static_cast<int>(utf8.size()));
}

// The characters that can put a pixel between Left and Right: those whose
// place lies within the margin of it, which covers any overhang of a glyph
// past its advance.
void VisibleChars(const TEditWindow& E, int Left, int Right, int Margin, std::size_t& Begin,
                  std::size_t& End) {
    const std::vector<int>& b = E.Layout.Boundaries();
    const int origin = E.Layout.OriginX();
    const int from = Left - Margin - origin;
    const int to = Right + Margin - origin;
    // Character i spans b[i]..b[i+1].
    auto first = std::upper_bound(b.begin(), b.end(), from);
    Begin = first == b.begin() ? 0 : static_cast<std::size_t>(first - b.begin()) - 1;
    auto last = std::lower_bound(b.begin(), b.end(), to);
    End = std::min(static_cast<std::size_t>(last - b.begin()) + 1, E.Layout.Count());
    Begin = std::min(Begin, End);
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
    const COLORREF textColor = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    HGDIOBJ oldFont = E.Font ? SelectObject(dc, E.Font) : nullptr;

    RECT clip;
    if (IntersectRect(&clip, &client, &E.FormatRect)) {
        SaveDC(dc);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        const std::size_t length = E.Model.Length();
        const int y = E.FormatRect.top;
        const auto style = static_cast<DWORD>(GetWindowLongPtr(E.Handle, GWL_STYLE));
        const bool showSel = E.Model.HasSelection() && (E.Focused || (style & ES_NOHIDESEL));
        const std::size_t selStart = showSel ? E.Model.SelStart() : length;
        const std::size_t selEnd = showSel ? E.Model.SelEnd() : length;
        // Only what the clip can show is drawn: a long text costs no more
        // than the few characters in the window.
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        std::size_t first = 0, last = 0;
        VisibleChars(E, clip.left, clip.right, 2 * (tm.tmMaxCharWidth + tm.tmHeight), first, last);
        auto run = [&](std::size_t Begin, std::size_t End) {
            DrawRun(E, dc, y, std::max(Begin, first), std::min(End, last));
        };

        SetBkMode(dc, TRANSPARENT);
        if (length == 0 && !E.Focused && !E.CueBanner.empty()) {
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            TextOut(dc, E.FormatRect.left, y, E.CueBanner.c_str(), static_cast<int>(E.CueBanner.size()));
        }
        SetTextColor(dc, textColor);
        run(0, selStart);
        run(selEnd, length);
        if (selEnd > selStart) {
            const RECT band{E.Layout.XOfChar(selStart), y, E.Layout.XOfChar(selEnd), y + E.LineHeight};
            FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            run(selStart, selEnd);
        }
        PaintComposition(E, dc, y, textColor, brush);
        RestoreDC(dc, -1);
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(E.Handle, &ps);
}

} // namespace win
