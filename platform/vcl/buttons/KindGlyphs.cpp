// SPDX-License-Identifier: MIT
// The glyphs of the bit button kinds, compiled into the library from pixel maps.
#include "vcl/buttons/ButtonGlyph.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vcl::detail {

struct TEmbeddedFile {
    const char* Name;
    const std::uint8_t* Data;
    std::size_t Size;
};
extern const TEmbeddedFile KindGlyphFiles[];
extern const std::size_t KindGlyphFilesCount;

void LoadKindGlyph(TBitBtnKind Kind, TBitmap* Glyph) {
    // The map of each kind is named after it: BBOK, BBCANCEL, ...
    static constexpr const char* Names[] = {"",        "BBOK",    "BBCANCEL", "BBHELP",   "BBYES", "BBNO",
                                            "BBCLOSE", "BBABORT", "BBRETRY",  "BBIGNORE", "BBALL"};
    const char* Name = Names[static_cast<int>(Kind)];
    for (std::size_t I = 0; I < KindGlyphFilesCount; ++I)
        if (std::strcmp(KindGlyphFiles[I].Name, Name) == 0) {
            Glyph->LoadFromBytes(std::vector<std::uint8_t>(KindGlyphFiles[I].Data,
                                                           KindGlyphFiles[I].Data + KindGlyphFiles[I].Size));
            return;
        }
    Glyph->Assign(nullptr);
}

} // namespace vcl::detail
