// SPDX-License-Identifier: MIT
// Layout, painting and the standard scroll bars of multi-line EDIT windows.
// Only the rows inside the formatting rectangle are measured for painting,
// so a long text paints as fast as a short one.
#include "win/Gdi.h"
#include "win/User.h"
#include "win/controls/edit/MultiLineWindow.h"

#include <algorithm>
#include <climits>

namespace win {

// Turns the state in TMultiLineEdit into pixels and back: it measures the text into rows, maps
// characters to points and points to characters, keeps the scroll position within bounds, and
// paints both the text and the scroll bars. MeasureMultiLine has to run first, because the line
// height, character width and rows it stores feed the rest. After an edit, MeasureMultiLineChange
// updates the rows and reports which of them need InvalidateRows. TopRow and XScroll are the
// shared scroll state: RowY and RowOriginX apply them, while ClampScroll and ScrollToCaret change
// them. The bars are rebuilt from that state whenever they are painted or hit-tested.
DWORD EditStyle(HWND Wnd) {
    return static_cast<DWORD>(GetWindowLongPtr(Wnd, GWL_STYLE));
}

// Without ES_AUTOHSCROLL and without a horizontal bar the rows wrap at the
// formatting rectangle's width, as on the platform.
bool EditWraps(HWND Wnd) {
    return (EditStyle(Wnd) & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0;
}

namespace {

// Text is measured in pieces of this many characters, so that a long line
// needs no second copy of itself in UTF-8.
constexpr std::size_t MeasureChunk = 4096;

// One memory DC is created on first use and shared by every edit, so whoever selects a font into
// it must put the old one back.
HDC MeasureDC() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// EditNcCalcSize reserves this size and the bar rectangles use it, so both must go through here to
// stay in step. A metric of zero or less falls back to the default width.
int ScrollBarSize(int Metric) {
    const int w = GetSystemMetrics(Metric);
    return w > 0 ? w : TScrollBarGeometry::DefaultWidth;
}

// Appends one x per character, the right edge counted from the start of Text. Without a DC nothing
// is appended.
void MeasureWith(HFONT Font, std::u32string_view Text, std::vector<int>& Out) {
    const HDC dc = MeasureDC();
    if (!dc) return;
    HGDIOBJ old = Font ? SelectObject(dc, Font) : nullptr;
    int base = 0;
    std::vector<int> dx;
    for (std::size_t from = 0; from < Text.size(); from += MeasureChunk) {
        const std::u32string_view piece = Text.substr(from, std::min(Text.size() - from, MeasureChunk));
        const std::string utf8 = EncodeUtf8(piece);
        dx.assign(piece.size(), 0);
        int fit = 0;
        SIZE size{};
        GetTextExtentExPoint(dc, utf8.data(), static_cast<int>(utf8.size()), INT_MAX, &fit, dx.data(), &size);
        for (int x : dx)
            Out.push_back(base + x);
        // Each piece is measured from zero, so the width so far is carried over: if 4096
        // characters of 8 pixels end at 32768, the next character ends at 32776.
        if (!dx.empty()) base += dx.back();
    }
    if (old) SelectObject(dc, old);
}

int FormatWidth(const TMultiLineEdit& E) {
    return std::max(0, static_cast<int>(E.FormatRect.right - E.FormatRect.left));
}

} // namespace

// Must run again whenever the font, the style or the formatting rectangle changes, since rows, tab
// width and wrap width all derive from them. The metrics come first because the tab stops use
// AveCharWidth, and the rows are built last, once all settings are in place.
void MeasureMultiLine(TMultiLineEdit& E) {
    if (const HDC dc = MeasureDC()) {
        HGDIOBJ old = E.Font ? SelectObject(dc, E.Font) : nullptr;
        TEXTMETRIC tm;
        if (GetTextMetrics(dc, &tm)) {
            // At least 1, because PageRows and CharFromPoint divide by the line height.
            E.LineHeight = std::max<int>(1, tm.tmHeight);
            E.AveCharWidth = std::max<int>(1, tm.tmAveCharWidth);
        }
        if (old) SelectObject(dc, old);
    }
    const HFONT font = E.Font;
    E.Rows.SetMeasure(
        [font](std::u32string_view Text, std::vector<int>& Out) { MeasureWith(font, Text, Out); });
    // The platform's default tab stops: every 32 dialog units, 8 average characters.
    E.Rows.SetTabWidth(8 * E.AveCharWidth);
    // Zero means no wrapping, so a wrapping edit with an empty rectangle gets 1 instead.
    E.Rows.SetWrapWidth(EditWraps(E.Handle) ? std::max(1, FormatWidth(E)) : 0);
    // The full build covers any pending edit, so its range is taken and dropped here rather than
    // left for the next MeasureMultiLineChange.
    E.Model.TakeChangedRange();
    E.Rows.Build(E.Model.Text());
    ClampScroll(E);
}

// The range is given as Begin characters kept at the front and Tail characters kept at the back.
// With a new length of 10, Begin 4 and Tail 3, the edit spans positions 4 to 7. Scrolling is not
// clamped here, unlike in MeasureMultiLine.
std::pair<std::size_t, std::size_t> MeasureMultiLineChange(TMultiLineEdit& E) {
    const TEditModel::TChangedRange r = E.Model.TakeChangedRange();
    E.Rows.Update(E.Model.Text(), r.Begin, r.Tail);
    // A row before the edit can take in a word from it when it wraps.
    const std::size_t row = E.Rows.RowOf(r.Begin);
    return {row > 0 && E.Rows.WrapWidth() > 0 ? row - 1 : row, E.Rows.RowOf(E.Model.Length() - r.Tail)};
}

void InvalidateRows(TMultiLineEdit& E, std::size_t First, std::size_t Last) {
    // Bottom is the row after the last whole one, which may show in part. With TopRow 5 and a page
    // of 10 it is row 15.
    const std::size_t top = E.TopRow, bottom = E.TopRow + PageRows(E);
    First = std::max(First, top);
    Last = std::min(Last, bottom);
    if (First > Last) return;
    RECT client;
    GetClientRect(E.Handle, &client);
    // At either end of the view the rectangle is stretched to the client edge, so the margin
    // around the formatting rectangle is repainted too.
    const RECT r{client.left, First == top ? client.top : RowY(E, First), client.right,
                 Last == bottom ? client.bottom : RowY(E, Last) + E.LineHeight};
    // No erase is requested, because PaintMultiLine fills the background itself.
    InvalidateRect(E.Handle, &r, FALSE);
}

std::size_t PageRows(const TMultiLineEdit& E) {
    const int h = E.FormatRect.bottom - E.FormatRect.top;
    // A row that fits only in part does not count: 50 pixels at a line height of 16 give 3 rows.
    return static_cast<std::size_t>(std::max(1, h / E.LineHeight));
}

int RowOriginX(const TMultiLineEdit& E, std::size_t Row) {
    const DWORD style = EditStyle(E.Handle);
    const int room = FormatWidth(E) - E.Rows.Width(Row) - 1; // a pixel for the caret
    int offset = 0;
    // Alignment applies only while the row fits; a wider row starts at the left edge so that
    // scrolling can reach its beginning. With a width of 200 and a row of 120, room is 79 and a
    // centred row is shifted by 39.
    if (room > 0) {
        if (style & ES_RIGHT)
            offset = room;
        else if (style & ES_CENTER)
            offset = room / 2;
    }
    return E.FormatRect.left + offset - E.XScroll;
}

int RowY(const TMultiLineEdit& E, std::size_t Row) {
    // The rows are subtracted as signed numbers, so a row above TopRow gets a y above the
    // rectangle instead of wrapping around.
    return E.FormatRect.top + (static_cast<int>(Row) - static_cast<int>(E.TopRow)) * E.LineHeight;
}

POINT PosOfChar(const TMultiLineEdit& E, std::size_t Pos) {
    const std::size_t row = E.Rows.RowOf(Pos);
    const std::vector<int> b = E.Rows.Boundaries(E.Model.Text(), row);
    // A position past the row's last boundary is placed at that boundary.
    const std::size_t i = std::min(Pos - E.Rows.Start(row), b.size() - 1);
    return {RowOriginX(E, row) + b[i], RowY(E, row)};
}

std::size_t CharFromPoint(const TMultiLineEdit& E, POINT P) {
    const int dy = P.y - E.FormatRect.top;
    // Division rounds toward zero, so points above the rectangle need the adjustment to round
    // down: with a line height of 16, dy -1 and -16 both give one row up, and -17 gives two.
    // Dragging above the view thus reaches earlier rows.
    const long rowAt =
        static_cast<long>(E.TopRow) + (dy < 0 ? (dy - E.LineHeight + 1) / E.LineHeight : dy / E.LineHeight);
    const std::size_t row =
        static_cast<std::size_t>(std::clamp<long>(rowAt, 0, static_cast<long>(E.Rows.Count()) - 1));
    const std::vector<int> b = E.Rows.Boundaries(E.Model.Text(), row);
    const int x = P.x - RowOriginX(E, row);
    // The nearer boundary of the character under the pointer.
    std::size_t i = static_cast<std::size_t>(std::upper_bound(b.begin(), b.end(), x) - b.begin());
    if (i == 0) return E.Rows.Start(row);
    if (i >= b.size()) return E.Rows.Start(row) + b.size() - 1;
    // On a tie the left boundary wins. With boundaries 0, 8 and 16, x 12 yields index 1 and x 13
    // yields index 2.
    if (x - b[i - 1] > b[i] - x) return E.Rows.Start(row) + i;
    std::size_t at = E.Rows.Start(row) + i - 1;
    // A wrapped row ends before the first character of the next one.
    if (row + 1 < E.Rows.Count() && at == E.Rows.Start(row + 1)) --at;
    return at;
}

void ClampScroll(TMultiLineEdit& E) {
    const std::size_t page = PageRows(E);
    const std::size_t count = E.Rows.Count();
    // The last page stays full: 30 rows with a page of 10 allow a TopRow of at most 20.
    const std::size_t maxTop = count > page ? count - page : 0;
    E.TopRow = std::min(E.TopRow, maxTop);
    if (E.Rows.WrapWidth() > 0) {
        E.XScroll = 0;
        return;
    }
    // The extra pixel is the one RowOriginX keeps for the caret. A widest row of 300 in a width of
    // 200 allows scrolling by 101.
    const int maxX = std::max(0, E.Rows.MaxWidth() + 1 - FormatWidth(E));
    E.XScroll = std::clamp(E.XScroll, 0, maxX);
}

bool ScrollToCaret(TMultiLineEdit& E) {
    const std::size_t oldTop = E.TopRow;
    const int oldX = E.XScroll;
    const std::size_t row = E.Rows.RowOf(E.Model.Caret());
    const std::size_t page = PageRows(E);
    if (row < E.TopRow) E.TopRow = row;
    // Puts the caret's row last in the view: row 25 with a page of 10 makes TopRow 16.
    if (row >= E.TopRow + page) E.TopRow = row - page + 1;
    if (E.Rows.WrapWidth() == 0) {
        const std::vector<int> b = E.Rows.Boundaries(E.Model.Text(), row);
        // Adding XScroll back and taking off the left edge gives an x within the text that does
        // not depend on the current scroll position, so it can be compared with XScroll directly.
        const int x = RowOriginX(E, row) + E.XScroll - E.FormatRect.left +
                      b[std::min(E.Model.Caret() - E.Rows.Start(row), b.size() - 1)];
        const int width = FormatWidth(E);
        // Sideways the view jumps by a third of its width, so that typing at
        // the right edge does not scroll at every character.
        if (x < E.XScroll) E.XScroll = std::max(0, x - width / 3);
        if (x >= E.XScroll + width) E.XScroll = x - width + 1 + width / 3;
    }
    ClampScroll(E);
    // Compared after the clamp, so a correction made by ClampScroll alone also counts as
    // scrolling.
    return E.TopRow != oldTop || E.XScroll != oldX;
}

void PaintMultiLine(TMultiLineEdit& E) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(E.Handle, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(E.Handle, &client);
    // The default colours are set before the parent is asked, so that its WM_CTLCOLOREDIT handler
    // can replace them in the DC; the text colour is read back below.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(E.Handle))
        brush = reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(E.Handle)));
    if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
    FillRect(dc, &client, brush);

    const bool enabled = IsWindowEnabled(E.Handle) != FALSE;
    // A disabled edit is drawn in the system's grey even if the parent chose a colour.
    const COLORREF textColor = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    HGDIOBJ oldFont = E.Font ? SelectObject(dc, E.Font) : nullptr;
    RECT clip;
    if (IntersectRect(&clip, &client, &E.FormatRect) && IntersectRect(&clip, &clip, &ps.rcPaint)) {
        // Saved after the font is selected, so RestoreDC undoes the clip, background mode and text
        // colours but leaves the font, which is put back separately.
        SaveDC(dc);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        SetBkMode(dc, TRANSPARENT);
        const std::u32string& text = E.Model.Text();
        const bool showSel = E.Model.HasSelection() && (E.Focused || (EditStyle(E.Handle) & ES_NOHIDESEL));
        const std::size_t selStart = showSel ? E.Model.SelStart() : 0;
        const std::size_t selEnd = showSel ? E.Model.SelEnd() : 0;
        // Rows above the clip are skipped: a clip starting 40 pixels down at a line height of 16
        // begins two rows below TopRow.
        const std::size_t first =
            E.TopRow + static_cast<std::size_t>(std::max(0, (clip.top - E.FormatRect.top) / E.LineHeight));
        for (std::size_t row = first; row < E.Rows.Count(); ++row) {
            const int y = RowY(E, row);
            if (y >= clip.bottom) break;
            const std::size_t begin = E.Rows.Start(row), end = E.Rows.End(text, row);
            const std::vector<int> b = E.Rows.Boundaries(text, row);
            const int x0 = RowOriginX(E, row);
            // Tabs are drawn as the gap they leave: each run between them goes
            // to its own place.
            auto run = [&](std::size_t From, std::size_t To) {
                std::size_t s = From;
                while (s < To) {
                    std::size_t t = s;
                    while (t < To && text[t] != U'\t')
                        ++t;
                    if (t > s) {
                        const std::string utf8 = EncodeUtf8(std::u32string_view(text).substr(s, t - s));
                        TextOut(dc, x0 + b[s - begin], y, utf8.data(), static_cast<int>(utf8.size()));
                    }
                    s = t + 1;
                }
            };
            // Only the characters inside the clip are drawn, in a long row too.
            const auto visFrom = static_cast<std::size_t>(std::max<long>(
                0, std::upper_bound(b.begin(), b.end(), clip.left - x0 - 2 * E.LineHeight) - b.begin() - 1));
            // Two line heights of slack on each side keep glyphs that start outside the clip but
            // reach into it. The limit is needed because the boundaries have one entry more than
            // the row has characters.
            const auto visTo = std::min(
                end - begin,
                static_cast<std::size_t>(
                    std::lower_bound(b.begin(), b.end(), clip.right - x0 + 2 * E.LineHeight) - b.begin()));
            const std::size_t from = begin + std::min(visFrom, end - begin), to = begin + visTo;
            // Cuts the selection to the drawn part: with 20 to 60 visible and 30 to 100 selected,
            // s0 is 30 and s1 is 60. Without a shown selection both ends collapse to one point,
            // and the two plain runs cover the row between them.
            const std::size_t s0 = std::clamp(selStart, from, to), s1 = std::clamp(selEnd, from, to);
            SetTextColor(dc, textColor);
            run(from, s0);
            run(s1, to);
            if (s1 > s0) {
                // The band spans boundaries rather than glyphs, so selected tabs are highlighted
                // although run draws nothing for them.
                const RECT band{x0 + b[s0 - begin], y, x0 + b[s1 - begin], y + E.LineHeight};
                FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                run(s0, s1);
            }
        }
        RestoreDC(dc, -1);
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(E.Handle, &ps);
}

// ---- the standard scroll bars ----------------------------------------------------------

namespace {

// The distance from the window's corner to the client area's corner, which is the border thickness
// at the left and top.
POINT ClientOffset(HWND Wnd) {
    POINT origin{0, 0};
    ClientToScreen(Wnd, &origin);
    RECT wr;
    GetWindowRect(Wnd, &wr);
    return {origin.x - wr.left, origin.y - wr.top};
}

} // namespace

// Gives the coordinates that the rectangles of VBarOf and HBarOf use, so a client mouse position
// can be tested against them.
POINT EditClientToWindow(HWND Wnd, POINT P) {
    const POINT o = ClientOffset(Wnd);
    return {P.x + o.x, P.y + o.y};
}

TScrollBarGeometry VBarOf(const TMultiLineEdit& E) {
    TScrollBarGeometry bar(TScrollBarKind::Vertical);
    if (!(EditStyle(E.Handle) & WS_VSCROLL)) return bar;
    const POINT o = ClientOffset(E.Handle);
    RECT client;
    GetClientRect(E.Handle, &client);
    // The bar lies just outside the client area, in the strip EditNcCalcSize took from it.
    bar.SetRect(
        {o.x + client.right, o.y, o.x + client.right + ScrollBarSize(SM_CXVSCROLL), o.y + client.bottom});
    // Max is the last row's index. By the platform's rule the highest position is Max - Page + 1,
    // so 30 rows with a page of 10 give 20, the same limit as in ClampScroll.
    bar.SetRange(
        {0, static_cast<int>(E.Rows.Count()) - 1, static_cast<int>(PageRows(E)), static_cast<int>(E.TopRow)});
    bar.SetEnabled(IsWindowEnabled(E.Handle) != FALSE);
    return bar;
}

TScrollBarGeometry HBarOf(const TMultiLineEdit& E) {
    TScrollBarGeometry bar(TScrollBarKind::Horizontal);
    if (!(EditStyle(E.Handle) & WS_HSCROLL)) return bar;
    const POINT o = ClientOffset(E.Handle);
    RECT client;
    GetClientRect(E.Handle, &client);
    bar.SetRect(
        {o.x, o.y + client.bottom, o.x + client.right, o.y + client.bottom + ScrollBarSize(SM_CYHSCROLL)});
    // Max is the full width, not one less, which accounts for the caret's pixel: 300 wide with a
    // page of 200 ends at 101, as in ClampScroll.
    bar.SetRange({0, std::max(0, E.Rows.MaxWidth()), FormatWidth(E), E.XScroll});
    bar.SetEnabled(IsWindowEnabled(E.Handle) != FALSE);
    return bar;
}

void PaintEditScrollBars(TMultiLineEdit& E, TBarPaint When) {
    const DWORD style = EditStyle(E.Handle);
    // A hidden window returns before the shown state is recorded, so changes made meanwhile still
    // count once it is visible.
    if (!(style & (WS_VSCROLL | WS_HSCROLL)) || !IsWindowVisible(E.Handle)) return;
    const TScrollBarGeometry v = VBarOf(E), h = HBarOf(E);
    auto same = [](const TScrollRange& A, const TScrollRange& B) {
        return A.Min == B.Min && A.Max == B.Max && A.Page == B.Page && A.Pos == B.Pos;
    };
    if (When == TBarPaint::IfChanged && same(v.Range(), E.ShownV) && same(h.Range(), E.ShownH) &&
        E.VTrack.Pressed() == E.ShownVPart && E.HTrack.Pressed() == E.ShownHPart)
        return;
    E.ShownV = v.Range();
    E.ShownH = h.Range();
    E.ShownVPart = E.VTrack.Pressed();
    E.ShownHPart = E.HTrack.Pressed();
    // A window DC is needed because the bars lie outside the client area.
    HDC dc = GetWindowDC(E.Handle);
    if (!dc) return;
    if (style & WS_VSCROLL) v.Paint(dc, E.VTrack.Pressed());
    if (style & WS_HSCROLL) h.Paint(dc, E.HTrack.Pressed());
    if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
        // The square where the bars meet.
        const RECT corner{v.Rect().left, h.Rect().top, v.Rect().right, h.Rect().bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
    ReleaseDC(E.Handle, dc);
}

LRESULT EditNcCalcSize(TMultiLineEdit& E, WPARAM WParam, LPARAM LParam) {
    const LRESULT result = DefWindowProc(E.Handle, WM_NCCALCSIZE, WParam, LParam);
    // LParam points to a RECT, or to an NCCALCSIZE_PARAMS whose first member is that RECT, so one
    // cast serves both forms. DefWindowProc has already taken off the borders, and the limits keep
    // a tiny window from getting an inverted rectangle.
    if (auto* r = reinterpret_cast<RECT*>(LParam)) {
        const DWORD style = EditStyle(E.Handle);
        if (style & WS_VSCROLL) r->right = std::max(r->left, r->right - ScrollBarSize(SM_CXVSCROLL));
        if (style & WS_HSCROLL) r->bottom = std::max(r->top, r->bottom - ScrollBarSize(SM_CYHSCROLL));
    }
    return result;
}

LRESULT EditNcHitTest(TMultiLineEdit& E, WPARAM WParam, LPARAM LParam) {
    RECT wr;
    GetWindowRect(E.Handle, &wr);
    // The message carries screen coordinates, which can be negative on a monitor left of or above
    // the primary one, hence the signed macros.
    const POINT p{GET_X_LPARAM(LParam) - wr.left, GET_Y_LPARAM(LParam) - wr.top};
    auto inside = [&](const RECT& R) {
        return p.x >= R.left && p.x < R.right && p.y >= R.top && p.y < R.bottom;
    };
    if (inside(VBarOf(E).Rect())) return HTVSCROLL;
    if (inside(HBarOf(E).Rect())) return HTHSCROLL;
    return DefWindowProc(E.Handle, WM_NCHITTEST, WParam, LParam);
}

} // namespace win
