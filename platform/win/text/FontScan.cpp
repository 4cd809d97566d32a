// SPDX-License-Identifier: MIT
// The first scan of this machine's fonts. fontconfig already knows each face's
// family, style, format and file; only the OS/2 code-page bits and whether the
// face has a symbol cmap come from the file. A full FreeType load of every file
// (cmaps, metrics, names) cost most of the demo's start-up, so sfnt files are
// read directly: the table directory, 100 bytes of OS/2 and the cmap records.
#include "win/text/FontScan.h"
#include "win/Ascii.h"

#include "win/text/FontCache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

namespace win::gdi {

namespace {

constexpr std::uint32_t Tag(const char (&S)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(S[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(S[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(S[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(S[3]));
}

std::uint16_t U16(const std::uint8_t* P) {
    return static_cast<std::uint16_t>(P[0] << 8 | P[1]);
}
std::uint32_t U32(const std::uint8_t* P) {
    return static_cast<std::uint32_t>(P[0]) << 24 | static_cast<std::uint32_t>(P[1]) << 16 |
           static_cast<std::uint32_t>(P[2]) << 8 | P[3];
}

struct TTable {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
    bool Present = false;
};

constexpr std::size_t MaxTables = 512; // real fonts carry a few dozen

// Bytes the OS/2 table must hold for FreeType to accept a table of Version;
// shorter ones are left to FreeType, which reads on past the table's end.
std::uint32_t Os2LengthFor(std::uint16_t Version) {
    if (Version >= 5) return 100;
    if (Version >= 2) return 96;
    if (Version >= 1) return 86;
    return 78;
}

} // namespace

TSfntRead ReadSfntCodePages(const TReadAt& Read, std::uint64_t FileSize, unsigned FaceIndex,
                            TSfntCodePages& Out) {
    Out = TSfntCodePages{};
    // Every read is checked against FileSize first, in 64 bits, so no offset
    // taken from the file can wrap or reach past its end.
    auto get = [&](std::uint64_t Offset, std::size_t Size, std::uint8_t* Dst) {
        return Offset <= FileSize && Size <= FileSize - Offset && Read(Offset, Size, Dst);
    };
    std::uint8_t b[16];
    if (!get(0, 4, b)) return FileSize < 4 ? srNotSfnt : srMalformed;
    auto isSfnt = [](std::uint32_t Version) {
        return Version == 0x00010000u || Version == Tag("OTTO") || Version == Tag("true");
    };
    std::uint64_t face = 0;
    if (U32(b) == Tag("ttcf")) {
        if (!get(4, 8, b)) return srMalformed;
        const std::uint32_t count = U32(b + 4);
        if (FaceIndex >= count) return srMalformed;
        if (!get(12 + 4 * static_cast<std::uint64_t>(FaceIndex), 4, b)) return srMalformed;
        face = U32(b);
    } else if (!isSfnt(U32(b))) {
        return srNotSfnt;
    } else if (FaceIndex != 0) {
        return srMalformed;
    }
    if (!get(face, 12, b) || !isSfnt(U32(b))) return srMalformed;
    const std::uint16_t numTables = U16(b + 4);
    if (numTables == 0 || numTables > MaxTables) return srMalformed;

    std::array<std::uint8_t, 16 * MaxTables> dir;
    if (!get(face + 12, 16u * numTables, dir.data())) return srMalformed;
    TTable os2, cmap;
    bool head = false, maxp = false;
    for (std::size_t i = 0; i < numTables; ++i) {
        const std::uint8_t* e = dir.data() + 16 * i;
        const std::uint32_t tag = U32(e);
        TTable t{U32(e + 8), U32(e + 12), true};
        const bool inFile = t.Offset <= FileSize && t.Length <= FileSize - t.Offset;
        if (tag == Tag("head") || tag == Tag("bhed"))
            head = head || (inFile && t.Length > 0);
        else if (tag == Tag("maxp"))
            maxp = maxp || (inFile && t.Length > 0);
        else if (tag == Tag("OS/2") || tag == Tag("cmap")) {
            TTable& slot = tag == Tag("OS/2") ? os2 : cmap;
            // A duplicate or a table past the end: FreeType's choice, not ours.
            if (slot.Present || !inFile) return srMalformed;
            slot = t;
        }
    }
    // Without these FreeType refuses the face, and so reports no code pages.
    if (!head || !maxp) return srMalformed;

    if (os2.Present) {
        std::uint8_t t[100];
        if (os2.Length < 2 || !get(os2.Offset, 2, t)) return srMalformed;
        const std::uint16_t v = U16(t);
        if (os2.Length < Os2LengthFor(v)) return srMalformed;
        // Version 0 has no code-page fields; 0xFFFF is how FreeType marks a missing table.
        if (v >= 1 && v != 0xFFFF) {
            if (!get(os2.Offset + 78, 8, t)) return srMalformed;
            Out.CodePageRange1 = U32(t);
            Out.CodePageRange2 = U32(t + 4);
        }
    }

    if (cmap.Present) {
        std::uint8_t h[4];
        if (cmap.Length < 4 || !get(cmap.Offset, 4, h)) return srMalformed;
        if (U16(h) != 0) return srMalformed;
        const std::uint32_t n = U16(h + 2);
        if (8u * n > cmap.Length - 4) return srMalformed;
        // The records in batches: a font rarely has more than a handful.
        std::array<std::uint8_t, 8 * 64> records;
        for (std::uint32_t first = 0; first < n; first += 64) {
            const std::uint32_t batch = std::min<std::uint32_t>(64, n - first);
            if (!get(cmap.Offset + 4 + 8u * first, 8u * batch, records.data())) return srMalformed;
            for (std::uint32_t i = 0; i < batch; ++i)
                if (U16(records.data() + 8 * i) == 3 && U16(records.data() + 8 * i + 2) == 0)
                    return srNeedsFullLoad;
        }
    }
    return srOk;
}

TSfntRead ReadSfntCodePages(std::span<const std::uint8_t> Data, unsigned FaceIndex, TSfntCodePages& Out) {
    auto read = [Data](std::uint64_t Offset, std::size_t Size, std::uint8_t* Dst) {
        if (Offset > Data.size() || Size > Data.size() - Offset) return false;
        std::memcpy(Dst, Data.data() + Offset, Size);
        return true;
    };
    return ReadSfntCodePages(read, Data.size(), FaceIndex, Out);
}

TSfntRead ReadSfntFileCodePages(const char* Path, unsigned FaceIndex, TSfntCodePages& Out) {
    Out = TSfntCodePages{};
    const int fd = ::open(Path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return srMalformed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return srMalformed;
    }
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    // The header and table directory sit at the start, often with the OS/2
    // table; one read of a page serves them. A read elsewhere fetches a block
    // from its offset on, which usually also covers the next table (cmap
    // often follows OS/2), so a file takes one to three reads in all.
    struct TBlock {
        std::uint64_t Offset = 0;
        std::size_t Have = 0;
        std::array<std::uint8_t, 4096> Data;
    };
    auto fill = [&](TBlock& B, std::uint64_t Offset, std::size_t Want) {
        B.Offset = Offset;
        B.Have = 0;
        while (B.Have < Want) {
            const ssize_t got =
                ::pread(fd, B.Data.data() + B.Have, Want - B.Have, static_cast<off_t>(Offset + B.Have));
            if (got <= 0) break;
            B.Have += static_cast<std::size_t>(got);
        }
    };
    auto serves = [](const TBlock& B, std::uint64_t Offset, std::size_t Size) {
        return Offset >= B.Offset && Offset - B.Offset <= B.Have && Size <= B.Have - (Offset - B.Offset);
    };
    TBlock first, other;
    fill(first, 0, static_cast<std::size_t>(std::min<std::uint64_t>(size, first.Data.size())));
    constexpr std::size_t OtherBlock = 512;
    auto read = [&](std::uint64_t Offset, std::size_t Size, std::uint8_t* Dst) {
        TBlock* b = serves(first, Offset, Size) ? &first : serves(other, Offset, Size) ? &other : nullptr;
        if (!b && Size <= other.Data.size()) {
            const std::uint64_t left = size > Offset ? size - Offset : 0;
            fill(other, Offset,
                 static_cast<std::size_t>(std::min<std::uint64_t>(left, std::max(Size, OtherBlock))));
            if (serves(other, Offset, Size)) b = &other;
        }
        if (b) {
            std::memcpy(Dst, b->Data.data() + (Offset - b->Offset), Size);
            return true;
        }
        for (std::size_t done = 0; done < Size;) {
            const ssize_t got = ::pread(fd, Dst + done, Size - done, static_cast<off_t>(Offset + done));
            if (got <= 0) return false;
            done += static_cast<std::size_t>(got);
        }
        return true;
    };
    const TSfntRead r = ReadSfntCodePages(read, size, FaceIndex, Out);
    ::close(fd);
    return r;
}

namespace {

// The full load: every format FreeType knows, and the reference for sfnt files.
void ReadWithFreeType(FT_Library Lib, const char* File, int Index, TFontFaceInfo& Info) {
    FT_Face face = nullptr;
    if (!Lib || FT_New_Face(Lib, File, Index, &face) != 0) return;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        // Version 0 tables have no code-page fields.
        if (os2->version >= 1 && os2->version != 0xFFFF) {
            Info.CodePageRange1 = static_cast<DWORD>(os2->ulCodePageRange1);
            Info.CodePageRange2 = static_cast<DWORD>(os2->ulCodePageRange2);
        }
    }
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) Info.Symbol = true;
    FT_Done_Face(face);
}

class TFreeType {
public:
    ~TFreeType() {
        if (FLib) FT_Done_FreeType(FLib);
    }
    // Initialised on first need: a machine of sfnt fonts never needs it.
    FT_Library Get() {
        if (!FTried) {
            FTried = true;
            if (FT_Init_FreeType(&FLib) != 0) FLib = nullptr;
        }
        return FLib;
    }

private:
    FT_Library FLib = nullptr;
    bool FTried = false;
};

const char* StringOf(FcPattern* P, const char* Object) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(P, Object, 0, &s) != FcResultMatch || !s) return nullptr;
    return reinterpret_cast<const char*>(s);
}

} // namespace

std::vector<TFontFaceInfo> ScanFontconfigFaces(TFaceReader Reader) {
    std::vector<TFontFaceInfo> out;
    FcConfig* cfg = FontConfig();
    if (!cfg) return out;
    TFreeType freeType;
    // FcFontList keeps one entry per distinct combination of these objects, so
    // the set decides the list as much as it decides the cost: keep it as is.
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os =
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_FONTFORMAT, FC_OUTLINE, nullptr);
    FcFontSet* set = FcFontList(cfg, pat, os);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    if (!set) return out;
    std::vector<std::pair<std::string, TFontFaceInfo>> keyed;
    keyed.reserve(static_cast<std::size_t>(set->nfont));
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        const char* family = StringOf(p, FC_FAMILY);
        if (!family) continue;
        TFontFaceInfo info;
        info.Family = family;
        if (const char* style = StringOf(p, FC_STYLE)) info.Style = style;
        const char* format = StringOf(p, FC_FONTFORMAT);
        FcBool outline = FcFalse;
        FcPatternGetBool(p, FC_OUTLINE, 0, &outline);
        const std::string_view fmt = format ? format : "";
        const bool sfntFormat = fmt == "TrueType" || fmt == "CFF";
        if (outline && sfntFormat)
            info.FontType = TRUETYPE_FONTTYPE;
        else if (!outline)
            info.FontType = RASTER_FONTTYPE;
        else
            info.FontType = DEVICE_FONTTYPE;
        int index = 0;
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        const char* file = StringOf(p, FC_FILE);
        // Code pages live in an sfnt's OS/2 table and a symbol charmap in its
        // cmap; FreeType finds neither in another format (Type 1, PCF, BDF ...),
        // so loading such a file would only cost time: it adds no code pages.
        if (Reader == frSfntTables && !fmt.empty() && !sfntFormat) file = nullptr;
        if (file) {
            TSfntCodePages pages;
            // The upper 16 bits name a variable font's instance, which shares the face's tables.
            if (Reader == frSfntTables && index >= 0 &&
                ReadSfntFileCodePages(file, static_cast<unsigned>(index) & 0xFFFF, pages) == srOk) {
                info.CodePageRange1 = pages.CodePageRange1;
                info.CodePageRange2 = pages.CodePageRange2;
            } else {
                ReadWithFreeType(freeType.Get(), file, index, info);
            }
        }
        std::string key = AsciiLower(info.Family);
        keyed.emplace_back(std::move(key), std::move(info));
    }
    FcFontSetDestroy(set);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    out.reserve(keyed.size());
    for (auto& k : keyed)
        out.push_back(std::move(k.second));
    return out;
}

} // namespace win::gdi
