// SPDX-License-Identifier: MIT
// The first font scan: the sfnt reader against FreeType on every font of this
// machine, and against hand-built, malformed and truncated sfnt data.
#include "win/text/FontCache.h"
#include "win/text/FontScan.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win;
using namespace win::gdi;
using TBytes = std::vector<std::uint8_t>;

// Builds sfnt font files byte by byte and checks what the code page reader makes of them, then
// compares the reader with FreeType on the installed fonts. Put16 and Put32 store big-endian
// numbers into space that must already exist; Os2 and Cmap make single tables, Tables groups them,
// and AppendFace lays them out as a face for Sfnt or Collection. The entries in Cases damage such
// files at known offsets, so they depend on the table order and sizes chosen in Tables. Read then
// passes the bytes to the reader, whose status and code page ranges are compared with the expected
// ones.
void Put16(TBytes& B, std::size_t At, std::uint32_t V) {
    B[At] = static_cast<std::uint8_t>(V >> 8);
    B[At + 1] = static_cast<std::uint8_t>(V);
}
void Put32(TBytes& B, std::size_t At, std::uint32_t V) {
    Put16(B, At, V >> 16);
    Put16(B, At + 2, V & 0xFFFF);
}
void Append32(TBytes& B, std::uint32_t V) {
    // The space has to be added first, because Put32 writes in place and does not grow the vector.
    B.resize(B.size() + 4);
    Put32(B, B.size() - 4, V);
}

struct TTable {
    std::string Tag;
    TBytes Data;
};

TBytes Os2(std::uint16_t Version, std::size_t Length, DWORD Range1 = 0x2000009F, DWORD Range2 = 0xDFD70000) {
    TBytes t(Length);
    if (Length >= 2) Put16(t, 0, Version);
    // The two ranges fill bytes 78 to 85, so a shorter table gets none. Length 78 gives a plain
    // version 0 table, and length 1 a table too short even for its version.
    if (Length >= 86) {
        Put32(t, 78, Range1);
        Put32(t, 82, Range2);
    }
    return t;
}

// A cmap header with (platform, encoding) records; the reader looks no further.
TBytes Cmap(std::vector<std::pair<int, int>> Records, std::uint16_t Version = 0) {
    // The header takes 4 bytes and each record 8. Only platform and encoding are filled in; the
    // last 4 bytes of a record, its subtable offset, stay zero.
    TBytes t(4 + 8 * Records.size());
    Put16(t, 0, Version);
    Put16(t, 2, static_cast<std::uint32_t>(Records.size()));
    for (std::size_t i = 0; i < Records.size(); ++i) {
        Put16(t, 4 + 8 * i, static_cast<std::uint32_t>(Records[i].first));
        Put16(t, 6 + 8 * i, static_cast<std::uint32_t>(Records[i].second));
    }
    return t;
}

std::vector<TTable> Tables(TBytes Os2Table = Os2(4, 96), TBytes CmapTable = Cmap({{0, 3}, {3, 1}})) {
    // The order matters to Cases: cmap is entry 0, head 1, maxp 2 and OS/2 3. Erasing the first
    // element removes cmap, and pop_back removes OS/2.
    return {{"cmap", std::move(CmapTable)},
            {"head", TBytes(54)},
            {"maxp", TBytes(6)},
            {"OS/2", std::move(Os2Table)}};
}

// Appends one face (offset table, directory, tables) with absolute offsets;
// the last table ends the data so that every shorter prefix cuts into it.
void AppendFace(TBytes& File, const std::vector<TTable>& T, std::uint32_t Version = 0x00010000) {
    const std::size_t start = File.size();
    // Header and directory are reserved before any table is added, so that File.size() is the
    // position of the next table. With the four default tables, cmap starts at 12 + 4 * 16 = 76,
    // head at 96, maxp at 150 and OS/2 at 156, and the file ends at 252.
    File.resize(start + 12 + 16 * T.size());
    Put32(File, start, Version);
    Put16(File, start + 4, static_cast<std::uint32_t>(T.size()));
    for (std::size_t i = 0; i < T.size(); ++i) {
        const std::size_t e = start + 12 + 16 * i;
        for (int c = 0; c < 4; ++c)
            File[e + c] = static_cast<std::uint8_t>(T[i].Tag[c]);
        // The offset has to be taken before the insert below moves the end. It counts from the
        // start of the file, not of the face, as collections require. The checksum at e + 4 stays
        // zero.
        Put32(File, e + 8, static_cast<std::uint32_t>(File.size()));
        Put32(File, e + 12, static_cast<std::uint32_t>(T[i].Data.size()));
        File.insert(File.end(), T[i].Data.begin(), T[i].Data.end());
    }
}

TBytes Sfnt(const std::vector<TTable>& T = Tables(), std::uint32_t Version = 0x00010000) {
    TBytes f;
    AppendFace(f, T, Version);
    return f;
}

// A collection of faces whose OS/2 tables carry Range1 = face number + 1.
TBytes Collection(int Faces) {
    TBytes f;
    Append32(f, 0x74746366); // 'ttcf'
    Append32(f, 0x00010000);
    Append32(f, static_cast<std::uint32_t>(Faces));
    const std::size_t offsets = f.size();
    // The offset list is reserved first and filled in as each face is appended, because a face's
    // position is known only then. Two faces give a header of 12 + 2 * 4 = 20 bytes, so face 0
    // starts at 20 and face 1 at 272.
    f.resize(f.size() + 4 * static_cast<std::size_t>(Faces));
    for (int i = 0; i < Faces; ++i) {
        Put32(f, offsets + 4 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(f.size()));
        AppendFace(f, Tables(Os2(3, 96, static_cast<DWORD>(i + 1), 0)));
    }
    return f;
}

// Byte offset of table I's directory entry in a face starting at Face.
std::size_t Entry(std::size_t I, std::size_t Face = 0) {
    return Face + 12 + 16 * I;
}

// Data is a function, so each input is built when its case runs. Range1 and Range2 are compared
// only for srOk and srNeedsFullLoad; in the other rows their zeros are not checked.
struct TCase {
    const char* Name;
    std::function<TBytes()> Data;
    unsigned FaceIndex;
    TSfntRead Expected;
    DWORD Range1;
    DWORD Range2;
};

const TCase Cases[] = {
    {"plain TrueType face", [] { return Sfnt(); }, 0, srOk, 0x2000009F, 0xDFD70000},
    {"CFF outlines ('OTTO')", [] { return Sfnt(Tables(), 0x4F54544F); }, 0, srOk, 0x2000009F, 0xDFD70000},
    {"OS/2 version 1 of 86 bytes", [] { return Sfnt(Tables(Os2(1, 86))); }, 0, srOk, 0x2000009F, 0xDFD70000},
    {"OS/2 version 0 has no code pages", [] { return Sfnt(Tables(Os2(0, 78))); }, 0, srOk, 0, 0},
    {"OS/2 version 0xFFFF counts as missing", [] { return Sfnt(Tables(Os2(0xFFFF, 100))); }, 0, srOk, 0, 0},
    {"no OS/2 table",
     [] {
         auto t = Tables();
         t.pop_back();
         return Sfnt(t);
     },
     0, srOk, 0, 0},
    {"no cmap table",
     [] {
         auto t = Tables();
         t.erase(t.begin());
         return Sfnt(t);
     },
     0, srOk, 0x2000009F, 0xDFD70000},
    {"symbol cmap is left to FreeType",
     [] {
         // Platform 3 with encoding 0 marks a symbol font. The reader asks for a full load but
         // still has to report the ranges it found.
         return Sfnt(Tables(Os2(4, 96), Cmap({{1, 0}, {3, 0}})));
     },
     0, srNeedsFullLoad, 0x2000009F, 0xDFD70000},
    {"version 2 OS/2 cut to 86 bytes", [] { return Sfnt(Tables(Os2(2, 86))); }, 0, srMalformed, 0, 0},
    {"version 5 OS/2 cut to 96 bytes", [] { return Sfnt(Tables(Os2(5, 96))); }, 0, srMalformed, 0, 0},
    {"OS/2 of one byte", [] { return Sfnt(Tables(Os2(0, 1))); }, 0, srMalformed, 0, 0},
    {"OS/2 offset past the end",
     [] {
         auto f = Sfnt();
         Put32(f, Entry(3) + 8, 0x7FFFFFF0);
         return f;
     },
     0, srMalformed, 0, 0},
    {"OS/2 offset + length wraps 32 bits",
     [] {
         auto f = Sfnt();
         // 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, which would look like a place inside the
         // file. A bounds check has to avoid that sum.
         Put32(f, Entry(3) + 8, 0xFFFFFFF0);
         Put32(f, Entry(3) + 12, 0x20);
         return f;
     },
     0, srMalformed, 0, 0},
    {"OS/2 length past the end",
     [] {
         auto f = Sfnt();
         // OS/2 starts at 156 and really has 96 bytes, so a length of 97 ends at 253, a single
         // byte past the end of the file.
         Put32(f, Entry(3) + 12, 97);
         return f;
     },
     0, srMalformed, 0, 0},
    {"two OS/2 tables",
     [] {
         auto t = Tables();
         t.push_back(t.back());
         return Sfnt(t);
     },
     0, srMalformed, 0, 0},
    {"no head table",
     [] {
         auto t = Tables();
         t.erase(t.begin() + 1);
         return Sfnt(t);
     },
     0, srMalformed, 0, 0},
    {"empty maxp table",
     [] {
         auto t = Tables();
         t[2].Data.clear();
         return Sfnt(t);
     },
     0, srMalformed, 0, 0},
    {"no tables", [] { return Sfnt({}); }, 0, srMalformed, 0, 0},
    {"65535 tables claimed",
     [] {
         auto f = Sfnt();
         Put16(f, 4, 0xFFFF);
         return f;
     },
     0, srMalformed, 0, 0},
    {"directory longer than the file",
     [] {
         auto f = Sfnt();
         // 400 entries need 12 + 400 * 16 = 6412 bytes, while the file has 252.
         Put16(f, 4, 400);
         return f;
     },
     0, srMalformed, 0, 0},
    {"cmap records past the table",
     [] {
         auto f = Sfnt();
         // Entry(4) is one past the last directory entry, which is byte 76, where the cmap data
         // begins. Its count becomes 3, needing 28 bytes, but the table has 20.
         Put16(f, Entry(4) + 2, 3);
         return f;
     },
     0, srMalformed, 0, 0},
    {"cmap version 1",
     [] {
         return Sfnt(Tables(Os2(4, 96), Cmap({{3, 1}}, 1)));
     },
     0, srMalformed, 0, 0},
    {"face 1 of a single face", [] { return Sfnt(); }, 1, srMalformed, 0, 0},
    {"collection, first face", [] { return Collection(3); }, 0, srOk, 1, 0},
    {"collection, third face", [] { return Collection(3); }, 2, srOk, 3, 0},
    {"collection, face past the count", [] { return Collection(3); }, 3, srMalformed, 0, 0},
    {"collection claims 2^32-1 faces",
     [] {
         auto f = Collection(1);
         // Bytes 8 to 11 hold the face count. With that claim index 100000 passes a check against
         // the count, but its offset entry would lie near byte 400012, far past the end.
         Put32(f, 8, 0xFFFFFFFF);
         return f;
     },
     100000, srMalformed, 0, 0},
    {"collection face offset past the end",
     [] {
         auto f = Collection(2);
         // Offsets start at byte 12, so byte 16 holds the one for face 1, the face this case asks
         // for.
         Put32(f, 16, 0xFFFFFFFF);
         return f;
     },
     1, srMalformed, 0, 0},
    {"collection face that is no sfnt",
     [] {
         auto f = Collection(2);
         // Offset 0 leads back to the collection's own header, whose tag is no valid start of a
         // face.
         Put32(f, 12, 0);
         return f;
     },
     0, srMalformed, 0, 0},
    {"collection header cut short",
     [] {
         auto f = Collection(1);
         // Ten bytes end in the middle of the face count.
         f.resize(10);
         return f;
     },
     0, srMalformed, 0, 0},
    {"WOFF wrapper", [] { return Sfnt(Tables(), 0x774F4646); }, 0, srNotSfnt, 0, 0},
    {"Type 1 in sfnt ('typ1')", [] { return Sfnt(Tables(), 0x74797031); }, 0, srNotSfnt, 0, 0},
    {"PCF font", [] { return TBytes{1, 'f', 'c', 'p', 0, 0, 0, 0}; }, 0, srNotSfnt, 0, 0},
    {"three bytes",
     [] {
         // Fewer than four bytes cannot hold the leading tag, so the answer is srNotSfnt, not
         // srMalformed.
         return TBytes{0, 1, 0};
     },
     0, srNotSfnt, 0, 0},
    {"empty file", [] { return TBytes{}; }, 0, srNotSfnt, 0, 0},
};

// Exactly Size bytes on the heap, so that a read past them shows under the address sanitizer.
TSfntRead Read(const TBytes& Data, std::size_t Size, unsigned FaceIndex, TSfntCodePages& Out) {
    // Size must not exceed Data.size(). With Size 0 the span is empty and its pointer may be null.
    std::vector<std::uint8_t> copy(Data.begin(), Data.begin() + static_cast<std::ptrdiff_t>(Size));
    return ReadSfntCodePages(std::span<const std::uint8_t>(copy.data(), copy.size()), FaceIndex, Out);
}

TEST(SfntReader, TableOfWellFormedAndMalformedInputs) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const TBytes data = c.Data();
        TSfntCodePages got;
        EXPECT_EQ(Read(data, data.size(), c.FaceIndex, got), c.Expected);
        // After a refusal the contents of got are not checked, so callers should not count on
        // them.
        if (c.Expected == srOk || c.Expected == srNeedsFullLoad) {
            EXPECT_EQ(got.CodePageRange1, c.Range1);
            EXPECT_EQ(got.CodePageRange2, c.Range2);
        }
    }
}

TEST(SfntReader, EveryTruncationAndEveryCorruptedHeaderByteIsRefusedSafely) {
    // The collection is read at face 1, its last, so that a prefix of any length lacks part of the
    // face asked for.
    for (const auto& [data, face] : {std::pair{Sfnt(), 0u}, std::pair{Collection(2), 1u}}) {
        TSfntCodePages got;
        for (std::size_t n = 0; n < data.size(); ++n) {
            SCOPED_TRACE(n);
            const TSfntRead r = Read(data, n, face, got);
            // Below four bytes the tag itself is incomplete and either refusal is accepted; from
            // four bytes on it has to be srMalformed.
            EXPECT_TRUE(r == srMalformed || (n < 4 && r == srNotSfnt)) << r;
        }
        // Any value in the header, directory or OS/2 and cmap fronts: no read out of bounds.
        for (std::size_t at = 0; at < std::min<std::size_t>(data.size(), 200); ++at)
            for (std::uint8_t v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                TBytes bad = data;
                bad[at] = v;
                // The result is dropped on purpose: some changes leave a valid font, or the very
                // same byte. What counts is that the read stays within the copy, over 200 * 5 =
                // 1000 variants of each input.
                Read(bad, bad.size(), face, got);
            }
    }
}

TEST(SfntReader, MissingFileIsRefused) {
    TSfntCodePages got;
    EXPECT_EQ(ReadSfntFileCodePages("/nonexistent/font.ttf", 0, got), srMalformed);
    // A folder has no bytes to read as a font, and is refused with the same status as a missing
    // file.
    EXPECT_EQ(ReadSfntFileCodePages("/", 0, got), srMalformed);
}

// Every face fontconfig lists: where the reader answers, FreeType agrees on the
// code pages and finds no symbol charmap; and the scans built on each agree.
TEST(SfntReader, AgreesWithFreeTypeOnEveryFontOfThisMachine) {
    FcConfig* cfg = FontConfig();
    ASSERT_NE(cfg, nullptr);
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    // An empty pattern matches every font, and the object set limits the answer to the file and
    // index of each.
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(cfg, pat, os);
    ASSERT_NE(set, nullptr);
    int answered = 0;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        const char* path = reinterpret_cast<const char*>(file);
        SCOPED_TRACE(std::string(path) + ":" + std::to_string(index));
        TSfntCodePages got;
        // The low 16 bits of the index choose the face in the file and the high bits a named
        // instance of a variable font: 0x00010002 means face 2, instance 1. The reader takes the
        // face number alone, FreeType the full index. Faces without srOk are left out of the
        // comparison.
        if (ReadSfntFileCodePages(path, static_cast<unsigned>(index) & 0xFFFF, got) != srOk) continue;
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(lib, path, index, &face), 0);
        DWORD r1 = 0, r2 = 0;
        auto* t = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // FreeType gives no table, or version 0xFFFF, when OS/2 is missing, and version 0 has no
        // ranges. In these cases r1 and r2 stay 0, the reader's own answer.
        if (t && t->version >= 1 && t->version != 0xFFFF) {
            r1 = static_cast<DWORD>(t->ulCodePageRange1);
            r2 = static_cast<DWORD>(t->ulCodePageRange2);
        }
        EXPECT_EQ(got.CodePageRange1, r1);
        EXPECT_EQ(got.CodePageRange2, r2);
        for (int c = 0; c < face->num_charmaps; ++c)
            EXPECT_NE(face->charmaps[c]->encoding, FT_ENCODING_MS_SYMBOL);
        // The OS/2 table and the charmaps belong to the face, so it is released only after the
        // last comparison.
        FT_Done_Face(face);
        ++answered;
    }
    FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    FT_Done_FreeType(lib);
    // Without this check the loop would pass even if the reader had answered for no font at all.
    EXPECT_GT(answered, 0) << "no sfnt font on this machine";

    const std::vector<TFontFaceInfo> fast = ScanFontconfigFaces(frSfntTables);
    const std::vector<TFontFaceInfo> full = ScanFontconfigFaces(frFreeType);
    // The scans are compared index by index, so they have to list the same faces in the same
    // order. Unequal sizes stop the test before full[i] could run past its end.
    ASSERT_EQ(fast.size(), full.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
        SCOPED_TRACE(full[i].Family + " " + full[i].Style);
        EXPECT_EQ(fast[i].Family, full[i].Family);
        EXPECT_EQ(fast[i].Style, full[i].Style);
        EXPECT_EQ(fast[i].CodePageRange1, full[i].CodePageRange1);
        EXPECT_EQ(fast[i].CodePageRange2, full[i].CodePageRange2);
        EXPECT_EQ(fast[i].FontType, full[i].FontType);
        EXPECT_EQ(fast[i].Symbol, full[i].Symbol);
    }
}

} // namespace
