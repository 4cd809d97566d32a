// DrawText: lines, word breaks, alignment, mnemonic prefixes and ellipses.
#include "win/FontCache.h"
#include "win/TextPrivate.h"

#include <algorithm>

namespace win {

using namespace gdi;

namespace {

// One laid-out line. Dx runs parallel to Text and Width is the sum of Dx, so code that edits Text
// must adjust both or call Measure again. Underline is -1 when no character is marked.
struct TLine {
    std::u32string Text;
    std::vector<int> Dx; // advance of each character
    int Width = 0;
    int Underline = -1; // index of the mnemonic character in Text
};

// Strips '&' prefixes: "&x" underlines x, "&&" is a literal '&'.
std::u32string StripPrefixes(const std::u32string& In, int& Underline) {
    // The last mark wins: "&Save && E&xit" becomes "Save & Exit" with Underline 8, the x. A lone
    // '&' at the end is dropped and marks nothing.
    std::u32string out;
    Underline = -1;
    for (std::size_t i = 0; i < In.size(); ++i) {
        if (In[i] == U'&') {
            if (i + 1 < In.size() && In[i + 1] == U'&') {
                out.push_back(U'&');
                ++i;
                continue;
            }
            if (i + 1 < In.size()) Underline = static_cast<int>(out.size());
            continue;
        }
        out.push_back(In[i]);
    }
    return out;
}

// A tab reaches to the next stop, so its advance depends on what precedes it: with an average
// width of 7 the stops are 56 apart, and a tab at 60 advances 52 to reach 112. CR and LF take no
// room.
void Measure(TSizedFace& Face, TLine& L, bool ExpandTabs) {
    L.Dx.resize(L.Text.size());
    L.Width = 0;
    // At least 1, or the remainder below would divide by zero for a face whose average width is 0.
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
    while (!L.Text.empty() && L.Width + dots > Width) {
        L.Width -= L.Dx.back();
        L.Text.pop_back();
        L.Dx.pop_back();
    }
    // Checked before the dots are added, or the mark of a cut character could end up under one of
    // them.
    if (L.Underline >= static_cast<int>(L.Text.size())) L.Underline = -1;
    L.Text += U"...";
    Measure(Face, L, ExpandTabs);
}

std::vector<TLine> Layout(TSizedFace& Face, std::u32string Text, UINT Format, int Width) {
    const bool expand = (Format & DT_EXPANDTABS) != 0;
    std::vector<std::u32string> paragraphs;
    if (Format & DT_SINGLELINE) {
        std::u32string one;
        for (char32_t c : Text)
            if (c != U'\r' && c != U'\n') one.push_back(c);
        paragraphs.push_back(std::move(one));
    } else {
        // CR, LF and CR LF each end a paragraph, and the rest is added even when empty. Empty text
        // thus gives one line, and text ending in a break gives an empty last one.
        std::u32string cur;
        for (std::size_t i = 0; i < Text.size(); ++i) {
            if (Text[i] == U'\r' || Text[i] == U'\n') {
                paragraphs.push_back(std::move(cur));
                cur.clear();
                if (Text[i] == U'\r' && i + 1 < Text.size() && Text[i + 1] == U'\n') ++i;
                continue;
            }
            cur.push_back(Text[i]);
        }
        paragraphs.push_back(std::move(cur));
    }
    std::vector<TLine> lines;
    for (std::u32string& p : paragraphs) {
        TLine line;
        line.Text = (Format & DT_NOPREFIX) ? p : StripPrefixes(p, line.Underline);
        if (Format & DT_HIDEPREFIX) line.Underline = -1;
        Measure(Face, line, expand);
        if (!(Format & DT_WORDBREAK) || (Format & DT_SINGLELINE) || line.Width <= Width) {
            lines.push_back(std::move(line));
            continue;
        }
        // Break after the last space that still fits; a word wider than the
        // rectangle stays whole on its own line.
        std::size_t start = 0;
        while (start < line.Text.size()) {
            int w = 0;
            std::size_t end = start, lastBreak = std::u32string::npos;
            // The first character is taken whatever its width, so each pass moves forward even
            // when Width is 0 or negative.
            while (end < line.Text.size() && (w + line.Dx[end] <= Width || end == start)) {
                if (line.Text[end] == U' ') lastBreak = end;
                w += line.Dx[end];
                ++end;
            }
            if (end < line.Text.size()) {
                // With characters 10 wide and a Width of 60, "one two" stops at end 6 with
                // lastBreak 3, so this line is "one" and the next starts at "two".
                if (lastBreak != std::u32string::npos && lastBreak > start) {
                    end = lastBreak;
                } else if (lastBreak == std::u32string::npos) {
                    while (end < line.Text.size() && line.Text[end] != U' ')
                        ++end;
                }
            }
            TLine part;
            part.Text = line.Text.substr(start, end - start);
            if (line.Underline >= static_cast<int>(start) && line.Underline < static_cast<int>(end))
                part.Underline = line.Underline - static_cast<int>(start);
            // Trailing spaces would count in Width and shift centred or right-aligned lines.
            while (!part.Text.empty() && part.Text.back() == U' ')
                part.Text.pop_back();
            // Measured afresh rather than copied from line.Dx, since tab stops count from the
            // start of the new line.
            Measure(Face, part, expand);
            lines.push_back(std::move(part));
            start = end;
            while (start < line.Text.size() && line.Text[start] == U' ')
                ++start;
        }
        // An empty paragraph gets here only when Width is negative; it still takes up a line.
        if (line.Text.empty()) lines.push_back(std::move(line));
    }
    if (Format & DT_END_ELLIPSIS)
        for (TLine& l : lines)
            EndEllipsis(Face, l, Width, expand);
    return lines;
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
    std::vector<TLine> lines = Layout(face, DecodeUtf8(Text, Count), Format, width);
    const int lineHeight = face.Height;
    const int total = lineHeight * static_cast<int>(lines.size());
    if (Format & DT_CALCRECT) {
        int widest = 0;
        for (const TLine& l : lines)
            widest = std::max(widest, l.Width);
        R->right = rc.left + widest;
        R->bottom = rc.top + total;
        return total;
    }
    int top = rc.top;
    // Text 14 high centred in a rectangle 20 high starts 3 below its top; taller text gets a
    // negative offset and starts above it.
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
        // The upper bound matters: a marked space trimmed from the end of a broken line leaves
        // Underline past the text.
        if (l.Underline >= 0 && l.Underline < static_cast<int>(l.Text.size())) {
            int ux = p.x;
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
        // Surface y grows downwards, so StrikeoutPos is subtracted to go above the baseline where
        // UnderlinePos is added to go below it.
        if (st.Font->Log.lfStrikeOut)
            SolidRectClipped(*dc,
                             RECT{p.x, baseline - face.StrikeoutPos, p.x + l.Width,
                                  baseline - face.StrikeoutPos + face.UnderlineThickness},
                             st.TextColor, extra);
    }
    // The distance from the rectangle's top to the bottom of the text: an offset of 3 and a height
    // of 14 give 17.
    if ((Format & DT_SINGLELINE) && (Format & (DT_VCENTER | DT_BOTTOM))) return top - rc.top + total;
    return total;
}

} // namespace win
