// SPDX-License-Identifier: MIT
// Text output and measuring: TextOut, ExtTextOut, extents and metrics.
#include "win/Fonts.h"
#include "win/gdi/GdiInternal.h"
#include "win/text/FontCache.h"
#include "win/text/TextInternal.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace win {
namespace gdi {

// Decodes UTF-8 into code points, lays them out with the sized face of the DC's font and blends
// the glyphs onto the DC's surface. ExtTextOut decodes, measures, aligns and fills backgrounds,
// then hands the run to DrawRun; the measuring calls share the same decoding and face. DrawRun
// places the glyphs and tries to copy a kept image when the pixels behind are of one colour, else
// it blends glyph by glyph. Two thread-local caches back this, one for blended pixels and one for
// run images. Past the decoder, counts and spacing go by code point, not by byte.
std::u32string DecodeUtf8(const char* Text, int Count) {
    std::u32string out;
    DecodeUtf8Into(Text, Count, out);
    return out;
}

// A null Text leaves out empty. A negative Count means the text ends at its zero byte; otherwise
// exactly Count bytes are read, and a zero among them is decoded like any other character.
void DecodeUtf8Into(const char* Text, int Count, std::u32string& out) {
    out.clear();
    if (!Text) return;
    const std::size_t n = Count < 0 ? std::strlen(Text) : static_cast<std::size_t>(Count);
    const auto* s = reinterpret_cast<const unsigned char*>(Text);
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The first byte gives the length. 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1
        // could start nothing but overlong forms, so they get 0.
        int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // Bytes from 0xF5 up also pass the c >= 0xE0 test above and would be left with length 3.
        if (c >= 0xF5) len = 0;
        // Keeps the first byte's payload bits, to which each continuation byte adds six: E2 82 AC
        // goes 0x2, 0x82, 0x20AC.
        char32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // A sequence cut off by the end of the text fails here, before the loop could read past n.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            // Moves on by one byte, not by len, so a good character right after a broken start is
            // still found: E2 41 gives U+FFFD and then 'A'.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
}

// The face is resolved on first use and kept in the font, so later calls for that font skip
// ResolveFont. Dc.State.Font must be set.
TSizedFace& FaceOf(TDc& Dc) {
    TFont& f = *Dc.State.Font;
    if (!f.Face) f.Face = ResolveFont(f.Log);
    return *f.Face;
}

int MeasureRun(TSizedFace& Face, std::u32string_view Text) {
    int w = 0;
    for (char32_t c : Text)
        w += Face.Advance(c);
    return w;
}

namespace {

using rects::Clip;
using rects::IsEmpty;

// Text mostly lies on a few plain backgrounds in a few colours, so the blends
// of a text colour onto a destination pixel at a coverage are remembered:
// keyed by (colour, pixel, coverage) plus one, so that zero marks a free slot.
constexpr int BlendSlotBits = 11;
constexpr int BlendSlotShift = 64 - BlendSlotBits;
struct TBlendCache {
    std::array<std::uint64_t, 1u << BlendSlotBits> Key;
    std::array<std::uint32_t, 1u << BlendSlotBits> Out;
};

// The empty braces zero the keys, so a new thread starts with free slots; being per thread, the
// cache needs no lock.
TBlendCache& BlendCache() {
    thread_local TBlendCache cache{};
    return cache;
}

// Blends the part R (surface coordinates) of glyph G placed at GR onto the
// rows that RowAt gives, in the text colour Tc.
template <class TRowAt>
void BlendGlyph(const TGlyph& G, const RECT& GR, const RECT& R, std::uint32_t Tc, TRowAt&& RowAt) {
    TBlendCache& blends = BlendCache();
    const int tr = (Tc >> 16) & 0xFF, tg = (Tc >> 8) & 0xFF, tb = Tc & 0xFF;
    const std::uint64_t keyBase = static_cast<std::uint64_t>(Tc) << 32;
    for (int y = R.top; y < R.bottom; ++y) {
        // Biased by GR.left so that the surface x indexes the coverage directly: with GR.left 100,
        // a[103] is the fourth byte of the row. R must lie inside GR, which holds because callers
        // pass the box itself or a cut of it.
        const std::uint8_t* a = G.Alpha.data() + static_cast<std::size_t>(y - GR.top) * G.Width - GR.left;
        std::uint32_t* row = RowAt(y);
        for (int x = R.left; x < R.right; ++x) {
            const int al = a[x];
            if (al == 0) continue;
            if (al == 255) {
                row[x] = Tc;
                continue;
            }
            const std::uint32_t d = row[x];
            // Coverage fills the low 8 bits, the pixel starts at bit 8 and the colour at bit 32.
            // The fields stay apart as long as the pixel's top byte is zero, as it is in the
            // blends stored below.
            const std::uint64_t key = keyBase | (static_cast<std::uint64_t>(d) << 8) | al;
            const std::size_t slot =
                static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> BlendSlotShift);
            if (blends.Key[slot] != key + 1) {
                const int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
                // Moves the channel al/255 of the way to the text colour: from 0 to 200 at
                // coverage 128 it is (25600 + 127) / 255 = 100. The result stays between the two
                // values, so no clamp is needed.
                const int nr = dr + ((tr - dr) * al + 127) / 255;
                const int ng = dg + ((tg - dg) * al + 127) / 255;
                const int nb = db + ((tb - db) * al + 127) / 255;
                blends.Key[slot] = key + 1;
                blends.Out[slot] = (static_cast<std::uint32_t>(nr) << 16) |
                                   (static_cast<std::uint32_t>(ng) << 8) | static_cast<std::uint32_t>(nb);
            }
            row[x] = blends.Out[slot];
        }
    }
}

// A run's glyphs, placed.
struct TPlaced {
    const TGlyph* Glyph;
    RECT Box;   // surface coordinates
    bool Shows; // reaches into the clip's bounds
};

// Runs drawn onto a plain background come out the same every time: labels,
// captions and field texts repainted over freshly filled areas. Their pixels
// are kept, by face, colours, text and spacing, and copied in again.
struct TRunImage {
    std::uint64_t Hash = 0;
    const TSizedFace* Face = nullptr;
    std::uint32_t Color = 0;
    std::uint32_t Back = 0;
    std::u32string Text;
    // Empty when the run used the glyphs' own advances. A run kept here has at least one
    // character, so a given Dx never yields an empty vector.
    std::vector<int> Dx;
    int Width = 0; // the box around all the run's glyphs
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::uint64_t LastUse = 0;
};

// At most 64 runs and 2^18 pixels (1 MiB) kept; a run over 2^14 pixels is
// drawn as it comes.
constexpr std::size_t RunCacheSize = 64;
// A sixteenth of the pixel budget below, so a new run fits once enough older ones are dropped. A
// run of 500 by 20 pixels (10000) is kept, one of 1000 by 20 is over the 16384.
constexpr long long MaxRunPixels = 1 << 14;
constexpr std::size_t RunCachePixels = 1 << 18;

struct TRunCache {
    std::vector<TRunImage> Entries;
    std::uint64_t Clock = 0;
};

TRunCache& RunCache() {
    thread_local TRunCache cache;
    return cache;
}

// Dx, when given, must hold one entry per character of Text. The hash just narrows the search:
// FindRun still compares the full key, so a collision cannot bring up the wrong image.
std::uint64_t RunHash(const TSizedFace* Face, std::uint32_t Color, std::uint32_t Back,
                      std::u32string_view Text, const int* Dx) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t V) { h = (h ^ V) * 1099511628211ull; };
    mix(reinterpret_cast<std::uintptr_t>(Face));
    mix((static_cast<std::uint64_t>(Color) << 32) | Back);
    for (std::size_t i = 0; i < Text.size(); ++i) {
        mix(Text[i]);
        if (Dx) mix(static_cast<std::uint32_t>(Dx[i]));
    }
    mix(Text.size() | (Dx ? 1ull << 40 : 0));
    return h;
}

// The pointer leads into the cache's vector and holds until NewRun next adds or drops an entry.
const TRunImage* FindRun(std::uint64_t Hash, const TSizedFace* Face, std::uint32_t Color, std::uint32_t Back,
                         std::u32string_view Text, const int* Dx) {
    TRunCache& cache = RunCache();
    for (TRunImage& e : cache.Entries) {
        // The order matters: Text is found equal before the spacing is compared, and a stored Dx
        // is as long as its Text, so std::equal reads no further than the caller's array.
        if (e.Hash != Hash || e.Face != Face || e.Color != Color || e.Back != Back || e.Text != Text ||
            e.Dx.empty() != (Dx == nullptr) || (Dx && !std::equal(e.Dx.begin(), e.Dx.end(), Dx)))
            continue;
        e.LastUse = ++cache.Clock;
        return &e;
    }
    return nullptr;
}

// A slot for a run of Pixels pixels, the least recently used ones given up
// as the limits require.
TRunImage& NewRun(std::size_t Pixels) {
    TRunCache& cache = RunCache();
    auto kept = [&] {
        std::size_t n = 0;
        for (const TRunImage& e : cache.Entries)
            n += e.Pixels.size();
        return n;
    };
    // Drops one run per pass until both limits hold: with 250000 pixels kept, a new run of 16000
    // would make 266000, over 262144, so the oldest goes. An empty cache ends the loop.
    while (!cache.Entries.empty() &&
           (cache.Entries.size() >= RunCacheSize || kept() + Pixels > RunCachePixels)) {
        auto oldest =
            std::min_element(cache.Entries.begin(), cache.Entries.end(),
                             [](const TRunImage& A, const TRunImage& B) { return A.LastUse < B.LastUse; });
        std::swap(*oldest, cache.Entries.back());
        cache.Entries.pop_back();
    }
    // Starts with LastUse 0, below any used entry, so the caller must stamp it or it would be the
    // next to go.
    return cache.Entries.emplace_back();
}

// Draws the run from its kept image when every pixel it may touch is the
// same colour; false when it is not (nothing drawn then). Glyphs holds all
// the run's glyphs with any pixels and Run the box around them, which are the
// same, relative to the pen, for the same face, text and spacing.
bool DrawRunOnPlainBackground(TDc& Dc, TSurface& S, const std::vector<TPlaced>& Glyphs, const RECT& Run,
                              std::u32string_view Text, const int* Dx, std::uint32_t Tc, const RECT* Extra) {
    const long long width = static_cast<long long>(Run.right) - Run.left;
    const long long height = static_cast<long long>(Run.bottom) - Run.top;
    if (width > MaxRunPixels || height > MaxRunPixels || width * height > MaxRunPixels) return false;
    const long long area = width * height;
    // The pixels that drawing may change: the run's box within each clip piece.
    bool any = false;
    std::uint32_t back = 0;
    for (const RECT& c0 : Dc.Clip()) {
        const RECT r = Clip(Run, Extra ? Clip(c0, *Extra) : c0);
        if (IsEmpty(r)) continue;
        if (!any) back = S.Row(r.top)[r.left];
        any = true;
        for (int y = r.top; y < r.bottom; ++y) {
            // A whole row at a time, which vectorises, rather than stopping early.
            const std::uint32_t* row = S.Row(y);
            std::uint32_t differs = 0;
            for (int x = r.left; x < r.right; ++x)
                differs |= row[x] ^ back;
            if (differs) return false;
        }
    }
    if (!any) return true; // nothing of it can show
    const TSizedFace* face = &FaceOf(Dc);
    const std::uint64_t hash = RunHash(face, Tc, back, Text, Dx);
    const TRunImage* image = FindRun(hash, face, Tc, back, Text, Dx);
    if (!image) {
        // Drawn once into a plain block: each pixel gets the glyphs over it in
        // the same order as on the surface, so the block is what they leave.
        TRunImage& e = NewRun(static_cast<std::size_t>(area));
        e.Hash = hash;
        e.Face = face;
        e.Color = Tc;
        e.Back = back;
        e.Text.assign(Text);
        if (Dx)
            e.Dx.assign(Dx, Dx + Text.size());
        else
            e.Dx.clear();
        e.Width = Run.right - Run.left;
        e.Height = Run.bottom - Run.top;
        e.Pixels.assign(static_cast<std::size_t>(area), back);
        auto rowAt = [&](int Y) {
            return e.Pixels.data() + static_cast<std::size_t>(Y - Run.top) * e.Width - Run.left;
        };
        for (const TPlaced& p : Glyphs)
            BlendGlyph(*p.Glyph, p.Box, p.Box, Tc, rowAt);
        e.LastUse = ++RunCache().Clock;
        image = &e;
    }
    for (const RECT& c0 : Dc.Clip()) {
        const RECT r = Clip(Run, Extra ? Clip(c0, *Extra) : c0);
        if (IsEmpty(r)) continue;
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(S.Row(y) + r.left,
                        image->Pixels.data() + static_cast<std::size_t>(y - Run.top) * image->Width +
                            (r.left - Run.left),
                        static_cast<std::size_t>(r.right - r.left) * sizeof(std::uint32_t));
    }
    // The same dirty pieces, in the same order, as drawing glyph by glyph.
    for (const TPlaced& p : Glyphs)
        for (const RECT& c0 : Dc.Clip()) {
            if (!p.Shows) break;
            const RECT r = Clip(p.Box, Extra ? Clip(c0, *Extra) : c0);
            if (!IsEmpty(r)) S.MarkDirty(r);
        }
    return true;
}

} // namespace

void DrawRun(TDc& Dc, int X, int Baseline, std::u32string_view Text, const int* Dx, COLORREF Color,
             const RECT* Extra) {
    TSurface* s = Dc.Surface();
    if (!s) return;
    TSizedFace& face = FaceOf(Dc);
    const TSizedFace::TPin pin(face); // the placed glyphs stay until drawn
    const std::uint32_t tc = PixelFromColor(Color);
    RECT box = Dc.ClipBounds();
    if (Extra) box = Clip(box, *Extra);
    if (IsEmpty(box)) return;
    // The glyphs with pixels, placed, and the box around them.
    thread_local std::vector<TPlaced> glyphs;
    glyphs.clear();
    RECT run{};
    bool shows = false;
    int pen = X;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const TGlyph& g = face.Glyph(Text[i]);
        const int advance = Dx ? Dx[i] : g.Advance;
        const RECT gr{pen + g.Left, Baseline - g.Top, pen + g.Left + g.Width, Baseline - g.Top + g.Height};
        pen += advance;
        if (g.Width == 0) continue;
        const bool inBox =
            !(gr.right <= box.left || gr.left >= box.right || gr.bottom <= box.top || gr.top >= box.bottom);
        shows = shows || inBox;
        run = glyphs.empty() ? gr
                             : RECT{std::min(run.left, gr.left), std::min(run.top, gr.top),
                                    std::max(run.right, gr.right), std::max(run.bottom, gr.bottom)};
        glyphs.push_back({&g, gr, inBox});
    }
    if (!shows) return;
    if (DrawRunOnPlainBackground(Dc, *s, glyphs, run, Text, Dx, tc, Extra)) return;
    auto rowAt = [s](int Y) { return s->Row(Y); };
    for (const TPlaced& p : glyphs)
        for (const RECT& c0 : Dc.Clip()) {
            if (!p.Shows) break;
            const RECT r = Clip(p.Box, Extra ? Clip(c0, *Extra) : c0);
            if (IsEmpty(r)) continue;
            BlendGlyph(*p.Glyph, p.Box, r, tc, rowAt);
            s->MarkDirty(r);
        }
}

void SolidRectClipped(TDc& Dc, RECT R, COLORREF Color, const RECT* Extra) {
    if (Extra)
        R = RECT{std::max(R.left, Extra->left), std::max(R.top, Extra->top), std::min(R.right, Extra->right),
                 std::min(R.bottom, Extra->bottom)};
    SolidSurfaceRect(Dc, R, Color);
}

} // namespace gdi

using namespace gdi;

// Works in the order the pixels need: opaque rectangle, background behind the text, glyphs, then
// underline and strikeout on top. Dx holds one advance per decoded character, so a two-byte
// sequence uses one entry.
BOOL ExtTextOut(HDC Dc, int X, int Y, UINT Options, const RECT* Rect, const char* Text, int Count,
                const int* Dx) {
    TDc* dc = FindDc(Dc);
    // A null Text passes with a Count of 0 or less and counts as empty, so a rectangle can be
    // filled without any text.
    if (!dc || (Count > 0 && !Text)) return FALSE;
    // Kept between calls: text is drawn on every paint, and nothing below
    // draws text again.
    static std::u32string text;
    DecodeUtf8Into(Text, Count, text);
    TSizedFace& face = FaceOf(*dc);
    const TDcState& st = dc->State;
    int width = 0;
    if (Dx)
        for (std::size_t i = 0; i < text.size(); ++i)
            width += Dx[i];
    else
        width = MeasureRun(face, text);
    POINT at{X, Y};
    // The current position replaces X and Y, and moves on at the end.
    if (st.TextAlign & TA_UPDATECP) at = st.CurPos;
    // On the platform TA_CENTER contains the bit of TA_RIGHT and TA_LEFT is zero, so the field is
    // masked out and compared as a whole rather than bit by bit.
    const UINT h = st.TextAlign & (TA_LEFT | TA_RIGHT | TA_CENTER);
    int left = at.x;
    if (h == TA_RIGHT)
        left -= width;
    else if (h == TA_CENTER)
        left -= width / 2;
    const UINT v = st.TextAlign & (TA_TOP | TA_BOTTOM | TA_BASELINE);
    int top = at.y;
    if (v == TA_BASELINE)
        top -= face.Ascent;
    else if (v == TA_BOTTOM)
        top -= face.Height;

    RECT extra{};
    const RECT* clip = nullptr;
    if (Rect) {
        extra = dc->ToSurface(*Rect);
        if (Options & ETO_OPAQUE) SolidSurfaceRect(*dc, extra, st.BkColor);
        if (Options & ETO_CLIPPED) clip = &extra;
    }
    POINT p = dc->ToSurface(left, top);
    if (st.BkMode == OPAQUE && !(Rect && (Options & ETO_OPAQUE)))
        SolidRectClipped(*dc, RECT{p.x, p.y, p.x + width, p.y + face.Height}, st.BkColor, clip);
    DrawRun(*dc, p.x, p.y + face.Ascent, text, Dx, st.TextColor, clip);
    // Clearing would keep the room of one very long text; swapping with an empty string gives it
    // back. Nothing past DrawRun needs the text.
    if (text.capacity() > KeptTextRoom) std::u32string().swap(text);
    const TFont& f = *st.Font;
    if (f.Log.lfUnderline) {
        // UnderlinePos counts down from the baseline, StrikeoutPos further on counts up: with p.y
        // 10, Ascent 12 and UnderlinePos 2 the line starts at y 24.
        const int y = p.y + face.Ascent + face.UnderlinePos;
        SolidRectClipped(*dc, RECT{p.x, y, p.x + width, y + face.UnderlineThickness}, st.TextColor, clip);
    }
    if (f.Log.lfStrikeOut) {
        const int y = p.y + face.Ascent - face.StrikeoutPos;
        SolidRectClipped(*dc, RECT{p.x, y, p.x + width, y + face.UnderlineThickness}, st.TextColor, clip);
    }
    // Centred text leaves the position where it was, and y does not move.
    if (st.TextAlign & TA_UPDATECP) {
        if (h == TA_LEFT)
            dc->State.CurPos.x = at.x + width;
        else if (h == TA_RIGHT)
            dc->State.CurPos.x = at.x - width;
    }
    return TRUE;
}

BOOL TextOut(HDC Dc, int X, int Y, const char* Text, int Count) {
    if (Count < 0) return FALSE;
    return ExtTextOut(Dc, X, Y, 0, nullptr, Text, Count, nullptr);
}

BOOL GetTextExtentPoint32(HDC Dc, const char* Text, int Count, SIZE* Out) {
    TDc* dc = FindDc(Dc);
    if (!dc || !Out || Count < 0 || (Count > 0 && !Text)) return FALSE;
    TSizedFace& face = FaceOf(*dc);
    Out->cx = MeasureRun(face, DecodeUtf8(Text, Count));
    Out->cy = face.Height;
    return TRUE;
}

// Dx receives running totals per character, and Fit a count of characters, not bytes. With
// advances of 7 and MaxExtent 15, three letters give 7, 14, 21 and a fit of 2. Dx needs room for
// up to Count entries.
BOOL GetTextExtentExPoint(HDC Dc, const char* Text, int Count, int MaxExtent, int* Fit, int* Dx, SIZE* Out) {
    TDc* dc = FindDc(Dc);
    if (!dc || Count < 0 || (Count > 0 && !Text)) return FALSE;
    TSizedFace& face = FaceOf(*dc);
    std::u32string text = DecodeUtf8(Text, Count);
    int w = 0, fit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += face.Advance(text[i]);
        if (Dx) Dx[i] = w;
        if (w <= MaxExtent) fit = static_cast<int>(i) + 1;
    }
    if (Fit) *Fit = fit;
    if (Out) *Out = SIZE{w, face.Height};
    return TRUE;
}

BOOL GetTextMetrics(HDC Dc, TEXTMETRIC* Out) {
    TDc* dc = FindDc(Dc);
    if (!dc || !Out) return FALSE;
    TSizedFace& face = FaceOf(*dc);
    // Sizes come from the resolved face, while weight, styles, charset and pitch come from what
    // the font was asked for.
    const LOGFONT& lf = dc->State.Font->Log;
    TEXTMETRIC tm;
    tm.tmHeight = face.Height;
    tm.tmAscent = face.Ascent;
    tm.tmDescent = face.Descent;
    tm.tmInternalLeading = face.InternalLeading;
    tm.tmExternalLeading = face.ExternalLeading;
    tm.tmAveCharWidth = face.AveCharWidth;
    tm.tmMaxCharWidth = face.MaxCharWidth;
    tm.tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
    tm.tmPitchAndFamily = lf.lfPitchAndFamily;
    *Out = tm;
    return TRUE;
}

// A null Out asks for the size with the terminator, 6 for a five-byte name; a filled buffer
// returns the length without it.
int GetTextFace(HDC Dc, int Count, char* Out) {
    TDc* dc = FindDc(Dc);
    if (!dc) return 0;
    std::string name = FaceNameFromField(dc->State.Font->Log.lfFaceName);
    if (!Out) return static_cast<int>(name.size()) + 1;
    if (Count <= 0) return 0;
    std::string_view cut = CutUtf8(name, static_cast<std::size_t>(Count - 1));
    std::memcpy(Out, cut.data(), cut.size());
    Out[cut.size()] = '\0';
    return static_cast<int>(cut.size());
}

DWORD GetGlyphIndices(HDC Dc, const char* Text, int Count, WORD* Out, DWORD Flags) {
    TDc* dc = FindDc(Dc);
    if (!dc || (Count > 0 && (!Text || !Out))) return GDI_ERROR;
    if (Count < 0) Count = Text ? static_cast<int>(std::strlen(Text)) : 0;
    TSizedFace& face = FaceOf(*dc);
    const std::u32string text = DecodeUtf8(Text, Count);
    const WORD missing = (Flags & GGI_MARK_NONEXISTING_GLYPHS) ? 0xFFFF : 0;
    for (std::size_t I = 0; I < text.size(); ++I) {
        const unsigned index = face.GlyphIndex(text[I]);
        // Index 0 stands for a missing glyph, and 0xFFFF is the mark for one, so it cannot be
        // passed on as a real index.
        Out[I] = index == 0 || index > 0xFFFE ? missing : static_cast<WORD>(index);
    }
    return static_cast<DWORD>(text.size());
}

bool GetFontMatch(HFONT Font, TFontMatch& Out) {
    auto f = FindAs<TFont>(Font, TKind::Font);
    if (!f) return false;
    // The same lazy step as in FaceOf, for a font that need not be selected into a DC.
    if (!f->Face) f->Face = ResolveFont(f->Log);
    Out.Family = f->Face->Family;
    Out.File = f->Face->File;
    Out.PixelSize = f->Face->PixelSize;
    Out.Bold = f->Face->Weight >= 600;
    Out.Italic = f->Face->Italic;
    return true;
}

} // namespace win
