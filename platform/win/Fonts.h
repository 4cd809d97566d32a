// SPDX-License-Identifier: MIT
// Font families for enumeration, the source they come from, and face-name
// handling. Drawing with fonts is in Gdi.h (CreateFontIndirect, TextOut ...).
#pragma once

#include "win/Export.h"
#include "win/WinTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win {

/// One face as a font source knows it. Several entries may share a family
/// (regular, bold, ...); enumeration reports each family once per character set.
struct VANTREL_API TFontFaceInfo {
    std::string Family;                 // UTF-8, any length (cut to the face-name field when reported)
    DWORD CodePageRange1 = 0;           // OS/2 ulCodePageRange1 (bit 0 ANSI ... bit 31 SYMBOL)
    DWORD CodePageRange2 = 0;           // OS/2 ulCodePageRange2
    DWORD FontType = TRUETYPE_FONTTYPE; // RASTER_FONTTYPE, DEVICE_FONTTYPE, TRUETYPE_FONTTYPE bits
    bool Symbol = false;                // a symbol font (reported as SYMBOL_CHARSET when it has no bits)
    std::string Style;                  // "Regular", "Bold" ... (informational)
};

class VANTREL_API TFontSource {
public:
    virtual ~TFontSource() = default;
    /// The faces in a stable order; the reference stays valid until the next call.
    virtual const std::vector<TFontFaceInfo>& Faces() = 0;
};

/// This machine's fonts through fontconfig, code pages read from each file's
/// OS/2 table (FreeType only for what is no plain sfnt). Scanned once on first
/// use, then cached.
VANTREL_API std::unique_ptr<TFontSource> CreateFontconfigSource();

/// The source enumeration uses (fontconfig unless replaced).
VANTREL_API TFontSource& GetFontSource();
/// Replaces it; returns the previous one (nullptr stands for the default).
VANTREL_API std::unique_ptr<TFontSource> SetFontSource(std::unique_ptr<TFontSource> Source);

/// Puts Source in place for the life of this object (tests).
class VANTREL_API TScopedFontSource {
public:
    explicit TScopedFontSource(std::unique_ptr<TFontSource> Source);
    explicit TScopedFontSource(std::vector<TFontFaceInfo> Faces); // a fixed list
    ~TScopedFontSource();
    TScopedFontSource(const TScopedFontSource&) = delete;
    TScopedFontSource& operator=(const TScopedFontSource&) = delete;

private:
    std::unique_ptr<TFontSource> FPrevious;
};

/// Reports, through Proc, each family once for every character set its code-page
/// bits cover, in the order of the bits, families in source order:
///   bit 0 ANSI, 1 EASTEUROPE, 2 RUSSIAN, 3 GREEK, 4 TURKISH, 5 HEBREW, 6 ARABIC,
///   7 BALTIC, 8 VIETNAMESE, 16 THAI, 17 SHIFTJIS, 18 GB2312, 19 HANGUL,
///   20 CHINESEBIG5, 31 SYMBOL.
/// A family with none of these bits is reported once, as SYMBOL_CHARSET for a
/// symbol font and ANSI_CHARSET otherwise. Font->lfCharSet other than
/// DEFAULT_CHARSET keeps only that character set; a non-empty lfFaceName keeps
/// only that family (compared case-insensitively, as reported). The face name of
/// each report fills the 32-byte lfFaceName field: up to 32 bytes, NUL-terminated
/// when shorter, cut before a byte that would split a UTF-8 sequence. A Proc
/// result of 0 stops the enumeration; the last result is returned (1 when
/// nothing was reported). Dc may be nullptr.
VANTREL_API int EnumFontFamiliesEx(HDC Dc, const LOGFONT* Font, FONTENUMPROC Proc, LPARAM Data, DWORD Flags);

/// The character set of a code-page bit, or -1 for a bit with none.
VANTREL_API int CharsetFromCodePageBit(int Bit);

/// The face name held in a LOGFONT-style field: bytes up to the first NUL, or
/// all LF_FACESIZE of them when there is none.
VANTREL_API std::string FaceNameFromField(const char (&Field)[LF_FACESIZE]);
/// Copies Name into the field, cut to LF_FACESIZE bytes at a UTF-8 boundary,
/// NUL-padded. Returns the bytes kept.
VANTREL_API std::size_t SetFaceNameField(char (&Field)[LF_FACESIZE], std::string_view Name);
/// Name cut to at most MaxBytes bytes without splitting a UTF-8 sequence.
VANTREL_API std::string_view CutUtf8(std::string_view Name, std::size_t MaxBytes);

/// What a logical font resolves to on this machine (for diagnostics and tests):
/// the family and file fontconfig matched, and the pixel size (em) used.
struct VANTREL_API TFontMatch {
    std::string Family;
    std::string File;
    int PixelSize = 0;
    bool Bold = false;
    bool Italic = false;
};
VANTREL_API bool GetFontMatch(HFONT Font, TFontMatch& Out);

} // namespace win
