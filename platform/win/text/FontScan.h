// SPDX-License-Identifier: MIT
// Internal to font enumeration: the first scan of this machine's fonts, and the
// small sfnt reader that spares it a full FreeType load of every file.
#pragma once

#include "win/Fonts.h"
#include "win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace win::gdi {

// What a face's OS/2 table says about code pages (zero without the fields).
struct TSfntCodePages {
    DWORD CodePageRange1 = 0;
    DWORD CodePageRange2 = 0;
};

enum TSfntRead {
    srOk,            // read; Out holds the face's code pages, and it is no symbol font
    srNotSfnt,       // another format (PCF, Type 1, WOFF ...): FreeType has to answer
    srMalformed,     // refused: truncated, out of bounds, inconsistent or absent face
    srNeedsFullLoad, // a symbol-encoded cmap: whether FreeType accepts it needs the whole subtable
};

// Reads Size bytes at Offset into Out; false when they are not all there.
using TReadAt = std::function<bool(std::uint64_t Offset, std::size_t Size, std::uint8_t* Out)>;

// Reads face FaceIndex (0 unless a 'ttcf' collection) of an sfnt of FileSize
// bytes. Never reads outside [0, FileSize); anything the reader cannot vouch
// for is srMalformed so that the caller can let FreeType decide.
TSfntRead ReadSfntCodePages(const TReadAt& Read, std::uint64_t FileSize, unsigned FaceIndex,
                            TSfntCodePages& Out);
TSfntRead ReadSfntCodePages(std::span<const std::uint8_t> Data, unsigned FaceIndex, TSfntCodePages& Out);
// The same from a file, with a few positioned reads (srMalformed when it cannot be opened).
TSfntRead ReadSfntFileCodePages(const char* Path, unsigned FaceIndex, TSfntCodePages& Out);

enum TFaceReader {
    frSfntTables, // the sfnt reader, FreeType only for what it refuses
    frFreeType,   // FreeType for every face (the reference the reader is tested against)
};

// One fontconfig listing of this machine's faces with their code pages, sorted
// by family (case-insensitive, stable). Not cached: TFontSource caches.
std::vector<TFontFaceInfo> ScanFontconfigFaces(TFaceReader Reader);

} // namespace win::gdi
