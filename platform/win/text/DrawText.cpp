// SPDX-License-Identifier: MIT
// DrawText: lines, word breaks, alignment, mnemonic prefixes and ellipses.
#include "win/text/FontCache.h"
#include "win/text/TextInternal.h"

#include <algorithm>
#include <span>
#include <vector>

namespace win {

using namespace gdi;

namespace {

// Turns UTF-8 text into measured lines and paints them, or only reports their size. DrawText
// decodes the text and passes it to Layout, which splits it at line ends; LayoutParagraph strips
// prefixes, measures and wraps each piece into a TLayout, and ellipses come last, once the lines
// are final. In a measured line Dx runs parallel to Text and Width is the sum of Dx, which cutting
// and painting rely on. The buffers are static and unguarded: a layout holds until the next call,
// and two calls must not run at once.
struct TLine {
    std::u32string Text;
    std::vector<int> Dx; // advance of each character
    int Width = 0;
    int Underline = -1; // index of the mnemonic character in Text
};

// Strips '&' prefixes: "&x" underlines x, "&&" is a literal '&'.
void StripPrefixes(std::u32string_view In, std::u32string& Out, int& Underline) {
    Out.clear();
    Underline = -1;
    for (std::size_t i = 0; i < In.size(); ++i) {
        if (In[i] == U'&') {
            if (i + 1 < In.size() && In[i + 1] == U'&') {
                Out.push_back(U'&');
                ++i;
                continue;
            }
            // The size of Out is the index the next character will get: "a&bc" gives 1. A later
            // prefix replaces an earlier one, and a lone '&' at the end just disappears.
            if (i + 1 < In.size()) Underline = static_cast<int>(Out.size());
            continue;
        }
        Out.push_back(In[i]);
    }
}

void Measure(TSizedFace& Face, TLine& L, bool ExpandTabs) {
    L.Dx.resize(L.Text.size());
    L.Width = 0;
    // A tab reaches to the next multiple of this: with an average width of 6 the stops are 48
    // apart, so a tab at 50 advances 46. The minimum of 1 keeps the modulo from dividing by zero.
    const int tab = std::max(1, 8 * Face.AveCharWidth);
    for (std::size_t i = 0; i < L.Text.size(); ++i) {
        int a = 0;
        if (L.Text[i] == U'\t' && ExpandTabs)
            a = tab - L.Width % tab;
        else if (L.Text[i] != U'\r' && L.Text[i] != U'\n')
            a = Face.Advance(L.Text[i]);
        L.Dx[i] = a;
        L.Width += a;
    }
}

// Cuts the line so that it and "..." fit Width.
void EndEllipsis(TSizedFace& Face, TLine& L, int Width, bool ExpandTabs) {
    if (L.Width <= Width) return;
    const int dots = 3 * Face.Advance(U'.');
    // With Width 50, dots 9 and ten characters of 8, five are dropped: 40 + 9 fits. When even the
    // dots are too wide the text empties and they are added all the same.
    while (!L.Text.empty() && L.Width + dots > Width) {
        L.Width -= L.Dx.back();
        L.Text.pop_back();
        L.Dx.pop_back();
    }
    // Must come before the dots are added, or the mark of a character cut off would land on a dot.
    if (L.Underline >= static_cast<int>(L.Text.size())) L.Underline = -1;
    L.Text += U"...";
    Measure(Face, L, ExpandTabs);
}

// The lines of a text, in buffers kept from one call to the next: every paint
// lays out its captions again, and they rarely change. Lines past Count are
// spare room.
struct TLayout {
    std::vector<TLine> Lines;
    std::size_t Count = 0;

    // Reuses a spare line where there is one; clearing keeps its capacity. The reference lasts
    // only until the next Add, which may move the vector.
    TLine& Add() {
        if (Count == Lines.size()) Lines.emplace_back();
        TLine& l = Lines[Count++];
        l.Text.clear();
        l.Dx.clear();
        l.Width = 0;
        l.Underline = -1;
        return l;
    }
    std::span<const TLine> Used() const { return {Lines.data(), Count}; }
    // A long text once drawn does not keep its room for good.
    void Trim() {
        for (TLine& l : Lines)
            if (l.Text.capacity() > KeptTextRoom) l = TLine{};
        // This can leave fewer lines than Count, so Layout resets Count straight after.
        if (Lines.size() > 64) Lines.resize(64);
    }
};

// One paragraph (a line of the text before word breaks) into Out.
void LayoutParagraph(TSizedFace& Face, std::u32string_view P, UINT Format, int Width, TLine& Whole,
                     TLayout& Out) {
    const bool expand = (Format & DT_EXPANDTABS) != 0;
    if (Format & DT_NOPREFIX) {
        Whole.Text.assign(P);
        Whole.Underline = -1;
    } else {
        StripPrefixes(P, Whole.Text, Whole.Underline);
    }
    if (Format & DT_HIDEPREFIX) Whole.Underline = -1;
    Measure(Face, Whole, expand);
    // An empty paragraph must leave here, since the loop below would add no line for it and a
    // blank line would lose its height.
    if (!(Format & DT_WORDBREAK) || (Format & DT_SINGLELINE) || Whole.Width <= Width || Whole.Text.empty()) {
        TLine& line = Out.Add();
        line.Text.assign(Whole.Text);
        line.Dx.assign(Whole.Dx.begin(), Whole.Dx.end());
        line.Width = Whole.Width;
        line.Underline = Whole.Underline;
        return;
    }
    // Break after the last space that still fits; a word wider than the
    // rectangle stays whole on its own line.
    const std::u32string& text = Whole.Text;
    std::size_t start = 0;
    while (start < text.size()) {
        int w = 0;
        std::size_t end = start, lastBreak = std::u32string::npos;
        // The first character is taken even if it does not fit, so each round moves on. With
        // advances of 10 and Width 35, "ab cd" stops before 'c', goes back to the space at 2 and
        // yields "ab", then "cd".
        while (end < text.size() && (w + Whole.Dx[end] <= Width || end == start)) {
            if (text[end] == U' ') lastBreak = end;
            w += Whole.Dx[end];
            ++end;
        }
        if (end < text.size()) {
            if (lastBreak != std::u32string::npos && lastBreak > start) {
                end = lastBreak;
            } else if (lastBreak == std::u32string::npos) {
                while (end < text.size() && text[end] != U' ')
                    ++end;
            }
        }
        TLine& part = Out.Add();
        part.Text.assign(text, start, end - start);
        if (Whole.Underline >= static_cast<int>(start) && Whole.Underline < static_cast<int>(end))
            part.Underline = Whole.Underline - static_cast<int>(start);
        // If the marked character was one of these spaces, Underline now points past the text;
        // DrawText checks the index before using it.
        while (!part.Text.empty() && part.Text.back() == U' ')
            part.Text.pop_back();
        // Measured afresh rather than copied from Whole, because tab stops count from the start of
        // this line.
        Measure(Face, part, expand);
        start = end;
        while (start < text.size() && text[start] == U' ')
            ++start;
    }
}

void Layout(TSizedFace& Face, std::u32string_view Text, UINT Format, int Width, TLayout& Out) {
    static TLine whole;
    Out.Trim();
    Out.Count = 0;
    if (Format & DT_SINGLELINE) {
        // Line ends are dropped; the common caption has none and is used as it is.
        if (Text.find_first_of(U"\r\n") == std::u32string_view::npos) {
            LayoutParagraph(Face, Text, Format, Width, whole, Out);
        } else {
            static std::u32string one;
            one.clear();
            for (char32_t c : Text)
                if (c != U'\r' && c != U'\n') one.push_back(c);
            LayoutParagraph(Face, one, Format, Width, whole, Out);
        }
    } else {
        std::size_t from = 0;
        for (std::size_t i = 0;; ++i) {
            // The end of the text closes a paragraph too, so an empty text gives one empty line
            // and "a\r\n" gives two lines.
            if (i == Text.size()) {
                LayoutParagraph(Face, Text.substr(from), Format, Width, whole, Out);
                break;
            }
            if (Text[i] == U'\r' || Text[i] == U'\n') {
                LayoutParagraph(Face, Text.substr(from, i - from), Format, Width, whole, Out);
                if (Text[i] == U'\r' && i + 1 < Text.size() && Text[i + 1] == U'\n') ++i;
                from = i + 1;
            }
        }
    }
    if (Format & DT_END_ELLIPSIS)
        for (std::size_t i = 0; i < Out.Count; ++i)
            EndEllipsis(Face, Out.Lines[i], Width, (Format & DT_EXPANDTABS) != 0);
    // The scratch line can shrink now, but Out has to wait for the next call because the caller
    // still reads it.
    if (whole.Text.capacity() > KeptTextRoom) whole = TLine{};
}

} // namespace

int DrawText(HDC Dc, const char* Text, int Count, RECT* R, UINT Format) {
    TDc* dc = FindDc(Dc);
    if (!dc || !R || (Count != 0 && !Text)) return 0;
    TSizedFace& face = FaceOf(*dc);
    // Worked on clamped to +-2^29 (far off any surface) so that no sum overflows.
    auto clampCoord = [](LONG V) { return std::clamp<LONG>(V, -(1 << 29), 1 << 29); };
    const RECT rc{clampCoord(R->left), clampCoord(R->top), clampCoord(R->right), clampCoord(R->bottom)};
    const int width = rc.right - rc.left;
    static std::u32string text;
    static TLayout layout;
    DecodeUtf8Into(Text, Count, text);
    Layout(face, text, Format, width, layout);
    // The lines hold their own copies, so the decoded text can go before painting.
    if (text.capacity() > KeptTextRoom) std::u32string().swap(text);
    const std::span<const TLine> lines = layout.Used();
    const int lineHeight = face.Height;
    const int total = lineHeight * static_cast<int>(lines.size());
    if (Format & DT_CALCRECT) {
        int widest = 0;
        for (const TLine& l : lines)
            widest = std::max(widest, l.Width);
        // The caller's left and top stay as they were. Ellipses have already been applied, so the
        // width is that of the shortened lines.
        R->right = rc.left + widest;
        R->bottom = rc.top + total;
        return total;
    }
    int top = rc.top;
    if (Format & DT_SINGLELINE) {
        if (Format & DT_VCENTER)
            top = rc.top + (rc.bottom - rc.top - total) / 2;
        else if (Format & DT_BOTTOM)
            top = rc.bottom - total;
    }
    RECT clip = dc->ToSurface(rc);
    const RECT* extra = (Format & DT_NOCLIP) ? nullptr : &clip;
    const TDcState& st = dc->State;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TLine& l = lines[i];
        int x = rc.left;
        if (Format & DT_CENTER)
            x = rc.left + (width - l.Width) / 2;
        else if (Format & DT_RIGHT)
            x = rc.right - l.Width;
        const int y = top + static_cast<int>(i) * lineHeight;
        POINT p = dc->ToSurface(x, y);
        // The background goes first, or it would cover the glyphs. It spans the line's own width,
        // not the rectangle's.
        if (st.BkMode == OPAQUE)
            SolidRectClipped(*dc, RECT{p.x, p.y, p.x + l.Width, p.y + lineHeight}, st.BkColor, extra);
        DrawRun(*dc, p.x, p.y + face.Ascent, l.Text, l.Dx.data(), st.TextColor, extra);
        const int baseline = p.y + face.Ascent;
        if (l.Underline >= 0 && l.Underline < static_cast<int>(l.Text.size())) {
            int ux = p.x;
            // Advances before the mark give its left edge: with Dx 7, 6, 8 and Underline 2 it
            // starts 13 to the right and is 8 wide.
            for (int k = 0; k < l.Underline; ++k)
                ux += l.Dx[k];
            SolidRectClipped(*dc,
                             RECT{ux, baseline + face.UnderlinePos, ux + l.Dx[l.Underline],
                                  baseline + face.UnderlinePos + 1},
                             st.TextColor, extra);
        }
        if (st.Font->Log.lfUnderline)
            SolidRectClipped(*dc,
                             RECT{p.x, baseline + face.UnderlinePos, p.x + l.Width,
                                  baseline + face.UnderlinePos + face.UnderlineThickness},
                             st.TextColor, extra);
        if (st.Font->Log.lfStrikeOut)
            SolidRectClipped(*dc,
                             RECT{p.x, baseline - face.StrikeoutPos, p.x + l.Width,
                                  baseline - face.StrikeoutPos + face.UnderlineThickness},
                             st.TextColor, extra);
    }
    // Counts from the rectangle's top to the text's bottom: centred in a height of 40, a total of
    // 16 starts at 12 and returns 28.
    if ((Format & DT_SINGLELINE) && (Format & (DT_VCENTER | DT_BOTTOM))) return top - rc.top + total;
    return total;
}

} // namespace win
