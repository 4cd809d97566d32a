// SPDX-License-Identifier: MIT
// Font matching (fontconfig), faces and glyph rendering (FreeType), cached.
//
// Faces stay open for the process and the library is never shut down, so the
// order in which static objects die at exit cannot matter; a sized face frees
// only its own FreeType size, on a face that is still open. The caches keyed
// by what programs ask for (names, sizes, characters) are bounded, and every
// name that resolves to one file at one size shares one sized face.
#include "win/text/FontCache.h"
#include "win/Ascii.h"
#include "win/Fonts.h"
#include "win/text/FontStore.h"
#include "win/text/LruMap.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

namespace win::gdi {

class TFaceFile {
public:
    FT_Face Face = nullptr;
    std::string Path;
    int Index = 0;
    std::string Family;
    int Weight = 400; // OS/2 class of the file itself
    bool Italic = false;
    int WinAscent = 0, WinDescent = 0; // font units
    int AvgWidth = 0;                  // font units
};

#if defined(__SANITIZE_ADDRESS__)
// fontconfig leaks a little while it parses its configuration files, inside the
// library and out of our reach; keep the sanitizer builds' leak check about
// our own memory.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

// One fontconfig configuration for matching and enumeration, kept for the
// process so that its font list is loaded once.
FcConfig* FontConfig() {
    static FcConfig* cfg = [] {
        FcConfig* c = FcInitLoadConfigAndFonts();
        if (c) TFontStore::Get().ConfigLoaded(c);
        return c;
    }();
    return cfg;
}

namespace {

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

std::shared_ptr<TFaceFile> OpenFace(const std::string& Path, int Index) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<TFaceFile>> open;
    auto key = std::make_pair(Path, Index);
    auto it = open.find(key);
    if (it != open.end()) return it->second;
    std::shared_ptr<TFaceFile> f;
    FT_Face face = nullptr;
    if (Library() && FT_New_Face(Library(), Path.c_str(), Index, &face) == 0) {
        f = std::make_shared<TFaceFile>();
        f->Face = face;
        f->Path = Path;
        f->Index = Index;
        f->Family = face->family_name ? face->family_name : "";
        f->Weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
        f->Italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        f->WinAscent = face->ascender;
        f->WinDescent = -face->descender;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
            if (os2->version != 0xFFFF) {
                if (os2->usWinAscent + os2->usWinDescent > 0) {
                    f->WinAscent = os2->usWinAscent;
                    f->WinDescent = os2->usWinDescent;
                }
                f->AvgWidth = os2->xAvgCharWidth;
                f->Weight = os2->usWeightClass ? os2->usWeightClass : f->Weight;
            }
        }
    }
    open.emplace(key, f);
    return f;
}

using TMatch = TFontAnswer;

bool IsClassicDialogFace(const std::string& Family) {
    const std::string f = AsciiLower(Family);
    return f == "ms sans serif" || f == "ms shell dlg" || f == "ms shell dlg 2" ||
           f == "microsoft sans serif";
}

// The cell heights of the classic dialog face at its common sizes, kept by its
// stand-in so that forms laid out for it keep their heights: 0 where the
// stand-in's own metrics hold.
int ClassicCellHeight(LONG Height) {
    switch (Height) {
    case -11: return 13;
    case -13: return 16;
    default: return 0;
    }
}

// fontconfig's best match for a family and style; cached.
// The language fontconfig should favour for a character set, so that asking
// for, say, RUSSIAN_CHARSET prefers a face that covers Cyrillic.
const char* LanguageOf(BYTE Charset) {
    switch (Charset) {
    case EASTEUROPE_CHARSET: return "pl";
    case RUSSIAN_CHARSET: return "ru";
    case GREEK_CHARSET: return "el";
    case TURKISH_CHARSET: return "tr";
    case HEBREW_CHARSET: return "he";
    case ARABIC_CHARSET: return "ar";
    case BALTIC_CHARSET: return "lt";
    case VIETNAMESE_CHARSET: return "vi";
    case THAI_CHARSET: return "th";
    case SHIFTJIS_CHARSET: return "ja";
    case GB2312_CHARSET: return "zh-cn";
    case HANGUL_CHARSET: return "ko";
    case CHINESEBIG5_CHARSET: return "zh-tw";
    default: return nullptr;
    }
}

// fontconfig's best match for one family. Exact tells whether the face found
// carries that family name, rather than standing in for it.
TMatch QueryFontconfig(FcConfig* Config, const std::string& Family, bool Bold, bool Italic, char32_t NeedChar,
                       const char* Lang, bool& Exact) {
    TMatch m;
    Exact = false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(Family.empty() ? "sans-serif" : Family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    if (Lang) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(Lang));
    if (NeedChar) {
        FcCharSet* cs = FcCharSetCreate();
        FcCharSetAddChar(cs, NeedChar);
        FcPatternAddCharSet(pat, FC_CHARSET, cs);
        FcCharSetDestroy(cs);
    }
    FcConfigSubstitute(Config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(Config, pat, &result);
    if (found) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
            m.File = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) m.Index = index;
        FcChar8* name = nullptr;
        for (int i = 0; !Exact && FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            Exact = name && FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(Family.c_str())) == 0;
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pat);
    return m;
}

// A classic dialog face, matched by fontconfig's choice where the machine
// lacks it: a sans with the same widths, not the default sans, which runs
// wider and pushes texts laid out for the classic face out of their fields.
TMatch MatchClassicFace(FcConfig* Config, const std::string& Family, bool Bold, bool Italic,
                        char32_t NeedChar, const char* Lang) {
    bool exact = false;
    TMatch m = QueryFontconfig(Config, Family, Bold, Italic, NeedChar, Lang, exact);
    if (exact) return m;
    for (const char* substitute : {"Liberation Sans", "Arimo", "Nimbus Sans"}) {
        TMatch s = QueryFontconfig(Config, substitute, Bold, Italic, NeedChar, Lang, exact);
        if (exact && !s.File.empty()) return s;
    }
    return QueryFontconfig(Config, "sans-serif", Bold, Italic, NeedChar, Lang, exact);
}

bool MatchFace(const std::string& Family, bool Bold, bool Italic, char32_t NeedChar, BYTE Charset,
               TMatch& Out) {
    static TLruMap<std::tuple<std::string, bool, bool, char32_t, const char*>, TMatch> cache(1024);
    auto key = std::make_tuple(AsciiLower(Family), Bold, Italic, NeedChar, LanguageOf(Charset));
    if (const TMatch* kept = cache.Find(key)) {
        Out = *kept;
        return !Out.File.empty();
    }
    TMatch m;
    const char* lang = LanguageOf(Charset);
    const TFontRequest request{std::get<0>(key), Bold, Italic, NeedChar, lang ? lang : ""};
    const TFontAnswer* known = TFontStore::Get().Find(request);
    if (known && !known->File.empty() && !OpenFace(known->File, known->Index)) {
        TFontStore::Get().Distrust(); // names a file that is no face: ask fontconfig
        known = nullptr;
    }
    if (known) {
        m = *known;
    } else if (FcConfig* cfg = FontConfig()) {
        bool exact = false;
        m = IsClassicDialogFace(Family) ? MatchClassicFace(cfg, Family, Bold, Italic, NeedChar, lang)
                                        : QueryFontconfig(cfg, Family, Bold, Italic, NeedChar, lang, exact);
        TFontStore::Get().Add(request, m);
    }
    cache.Put(key, m);
    Out = m;
    return !m.File.empty();
}

int Round26_6(long V) {
    return static_cast<int>((V + 32) >> 6);
}

} // namespace

std::shared_ptr<TSizedFace> MakeSizedFace(std::shared_ptr<TFaceFile> File, long Em26_6, int CellHeight,
                                          bool Bold, bool Italic) {
    auto sf = std::make_shared<TSizedFace>();
    sf->Weight = Bold ? 700 : 400;
    sf->Italic = Italic;
    if (!File) {
        // No usable font on this machine: keep text measurable.
        sf->Height = CellHeight > 0 ? CellHeight : 13;
        sf->Ascent = sf->Height * 4 / 5;
        sf->Descent = sf->Height - sf->Ascent;
        sf->AveCharWidth = sf->MaxCharWidth = std::max(1, sf->Height / 2);
        sf->PixelSize = sf->Height;
        return sf;
    }
    FT_Face face = File->Face;
    const int upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    const int cellUnits = std::max(1, File->WinAscent + File->WinDescent);
    if (CellHeight > 0) Em26_6 = static_cast<long>(std::lround(64.0 * CellHeight * upem / cellUnits));
    Em26_6 = std::clamp(Em26_6, 64L, 64L * 2048);
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) == 0) {
        FT_Activate_Size(size);
        if (FT_IS_SCALABLE(face)) {
            FT_Set_Char_Size(face, 0, Em26_6, 72, 72);
        } else if (face->num_fixed_sizes > 0) {
            int best = 0;
            for (int i = 1; i < face->num_fixed_sizes; ++i)
                if (std::abs(face->available_sizes[i].y_ppem - Em26_6) <
                    std::abs(face->available_sizes[best].y_ppem - Em26_6))
                    best = i;
            FT_Select_Size(face, best);
            Em26_6 = face->available_sizes[best].y_ppem;
        }
    }
    sf->FFace = File;
    sf->FSize = size;
    sf->FEm26_6 = Em26_6;
    sf->FSynthBold = Bold && File->Weight < 600;
    sf->FSynthItalic = Italic && !File->Italic;
    sf->Family = File->Family;
    sf->File = File->Path;
    sf->PixelSize = Round26_6(Em26_6);
    const double scale = Em26_6 / 64.0 / upem;
    if (FT_IS_SCALABLE(face)) {
        // Each rounded up, as the platform does, so that no ink is cut.
        const std::int64_t units = 64LL * upem;
        sf->Ascent = static_cast<int>((File->WinAscent * std::int64_t{Em26_6} + units - 1) / units);
        sf->Descent = static_cast<int>((File->WinDescent * std::int64_t{Em26_6} + units - 1) / units);
    } else if (size) {
        sf->Ascent = Round26_6(size->metrics.ascender);
        sf->Descent = Round26_6(-size->metrics.descender);
    }
    if (CellHeight > 0) sf->Descent = CellHeight - sf->Ascent; // the cell is what was asked for
    sf->Height = sf->Ascent + sf->Descent;
    sf->InternalLeading = std::max(0, sf->Height - sf->PixelSize);
    if (FT_IS_SCALABLE(face)) {
        const int lineGap = face->height - (face->ascender - face->descender);
        sf->ExternalLeading = std::max(0, static_cast<int>(std::lround(lineGap * scale)));
        sf->MaxCharWidth = static_cast<int>(std::lround(face->max_advance_width * scale));
        sf->UnderlinePos = std::max(1, static_cast<int>(std::lround(-face->underline_position * scale)));
        sf->UnderlineThickness =
            std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
    } else {
        sf->MaxCharWidth = sf->PixelSize;
    }
    sf->UnderlinePos = std::min(sf->UnderlinePos, std::max(1, sf->Descent - 1));
    sf->StrikeoutPos = std::max(1, sf->Ascent / 3);
    sf->AveCharWidth = File->AvgWidth > 0 && FT_IS_SCALABLE(face)
                           ? static_cast<int>(std::lround(File->AvgWidth * scale))
                           : sf->Advance(U'x');
    if (sf->FSynthBold) sf->AveCharWidth += 1;
    return sf;
}

bool TSizedFace::RenderFrom(TFaceFile& File, void* Size, unsigned GlyphIndex, TGlyph& Out) {
    FT_Face face = File.Face;
    if (Size) FT_Activate_Size(static_cast<FT_Size>(Size));
    if (FT_Load_Glyph(face, GlyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (FSynthItalic && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
    if (FSynthBold) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bm = slot->bitmap;
    Out.Left = slot->bitmap_left;
    Out.Top = slot->bitmap_top;
    Out.Width = static_cast<int>(bm.width);
    Out.Height = static_cast<int>(bm.rows);
    Out.Advance = Round26_6(slot->advance.x);
    Out.Alpha.assign(static_cast<std::size_t>(Out.Width) * Out.Height, 0);
    for (int y = 0; y < Out.Height; ++y) {
        const unsigned char* row =
            bm.pitch >= 0 ? bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch
                          : bm.buffer + static_cast<std::ptrdiff_t>(Out.Height - 1 - y) * -bm.pitch;
        std::uint8_t* out = Out.Alpha.data() + static_cast<std::size_t>(y) * Out.Width;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(out, row, Out.Width);
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < Out.Width; ++x)
                out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
        } else if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
            for (int x = 0; x < Out.Width; ++x)
                out[x] = row[4 * x + 3];
        }
    }
    return true;
}

TSizedFace* TSizedFace::Fallback(char32_t CodePoint) {
    TMatch m;
    if (!MatchFace(Family, Weight >= 600, Italic, CodePoint, DEFAULT_CHARSET, m) || m.File == File)
        return nullptr;
    auto it = FFallbacks.find(m.File);
    if (it == FFallbacks.end()) {
        auto file = OpenFace(m.File, m.Index);
        if (!file) return nullptr;
        it = FFallbacks.emplace(m.File, MakeSizedFace(file, FEm26_6, 0, Weight >= 600, Italic)).first;
    }
    return it->second.get();
}

TGlyph TSizedFace::Render(char32_t CodePoint) {
    TGlyph g;
    if (!FFace) {
        g.Advance = AveCharWidth;
        return g;
    }
    FT_UInt index = FT_Get_Char_Index(FFace->Face, CodePoint);
    if (index == 0 && CodePoint >= 0x80) {
        // Characters the face lacks come from fontconfig's choice for them.
        if (TSizedFace* fb = Fallback(CodePoint)) {
            TGlyph other = fb->Glyph(CodePoint);
            if (other.Advance > 0 || other.Width > 0) return other;
        }
    }
    if (!RenderFrom(*FFace, FSize, index, g)) g = TGlyph{};
    return g;
}

unsigned TSizedFace::GlyphIndex(char32_t CodePoint) const {
    return FFace ? FT_Get_Char_Index(FFace->Face, CodePoint) : 0;
}

const TGlyph& TSizedFace::Glyph(char32_t CodePoint) {
    if (CodePoint < 128) {
        auto& slot = FAscii[CodePoint];
        if (!slot) slot = std::make_unique<TGlyph>(Render(CodePoint));
        return *slot;
    }
    auto it = FGlyphs.find(CodePoint);
    if (it != FGlyphs.end()) return it->second;
    // Past the bound the kept glyphs go at once (cheaper than ordering them
    // by use); not while a run holds some of them.
    if (FGlyphs.size() >= MaxKeptGlyphs && FPinned == 0) FGlyphs.clear();
    return FGlyphs.emplace(CodePoint, Render(CodePoint)).first->second;
}

TSizedFace::~TSizedFace() {
    if (FSize) FT_Done_Size(static_cast<FT_Size>(FSize));
}

std::shared_ptr<TSizedFace> ResolveFont(const LOGFONT& Font) {
    const std::string family = FaceNameFromField(Font.lfFaceName);
    const bool bold = Font.lfWeight >= 600;
    const bool italic = Font.lfItalic != 0;
    const LONG height = Font.lfHeight == 0 ? 13 : Font.lfHeight;
    static TLruMap<std::tuple<std::string, LONG, bool, bool, BYTE>, std::shared_ptr<TSizedFace>> byName(256);
    auto key = std::make_tuple(AsciiLower(family), height, bold, italic, Font.lfCharSet);
    if (std::shared_ptr<TSizedFace>* kept = byName.Find(key)) return *kept;
    TMatch m;
    std::shared_ptr<TFaceFile> file;
    if (MatchFace(family, bold, italic, 0, Font.lfCharSet, m)) file = OpenFace(m.File, m.Index);
    if (!file) {
        // fontconfig substitutes any face it has, so this means none at all:
        // say it once rather than draw blank texts without a word.
        static bool warned = false;
        if (!warned)
            std::fprintf(stderr,
                         "vantrel: no font found for \"%s\" (fontconfig lists no usable font); "
                         "texts are not drawn\n",
                         family.c_str());
        warned = true;
    }
    // Heights beyond any sensible size are clamped rather than refused.
    const LONG h = std::clamp<LONG>(height, -2048, 2048);
    const int classicCell =
        file && IsClassicDialogFace(family) && AsciiLower(file->Family) != AsciiLower(family)
            ? ClassicCellHeight(h)
            : 0;
    // Names that resolve to the same file share its sized face and glyphs.
    static TLruMap<std::tuple<std::string, int, LONG, bool, bool, int>, std::shared_ptr<TSizedFace>> byFile(
        64);
    const auto fileKey = std::make_tuple(file ? file->Path : std::string(), file ? file->Index : 0, h, bold,
                                         italic, classicCell);
    if (std::shared_ptr<TSizedFace>* shared = byFile.Find(fileKey)) return byName.Put(key, *shared);
    std::shared_ptr<TSizedFace> sf = h < 0 ? MakeSizedFace(file, 64L * -h, 0, bold, italic)
                                           : MakeSizedFace(file, 0, static_cast<int>(h), bold, italic);
    if (classicCell > sf->Descent) {
        // The classic face's extra rows are leading above the text.
        sf->Ascent = classicCell - sf->Descent;
        sf->Height = classicCell;
        sf->InternalLeading = std::max(0, classicCell - sf->PixelSize);
        sf->StrikeoutPos = std::max(1, sf->Ascent / 3);
    }
    byFile.Put(fileKey, sf);
    return byName.Put(key, sf);
}

} // namespace win::gdi
