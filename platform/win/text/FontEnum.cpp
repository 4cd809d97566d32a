// SPDX-License-Identifier: MIT
// Font families for enumeration: the font source (fontconfig by default),
// face-name fields and EnumFontFamiliesEx.
#include "win/Ascii.h"
#include "win/Fonts.h"
#include "win/text/FontScan.h"
#include "win/text/FontStore.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace win {

namespace {

// Groups the faces of the current font source into families and passes each family to a callback
// once per matching character set. The faces come from one process-wide source, which
// GetFontSource creates on demand and SetFontSource or a TScopedFontSource replaces. A single
// table ties code-page bits to charset values and script names, and every lookup between them
// searches it. Family names are cut to the face-name field's size before they are compared, so
// merging and filtering see the name the callback gets.
struct TCharsetBit {
    int Bit;
    BYTE Charset;
    const char* Script;
};

// Code-page bits of the OS/2 table and the character sets they stand for, in
// the order enumeration reports them.
constexpr TCharsetBit CharsetBits[] = {
    {0, ANSI_CHARSET, "Western"},          {1, EASTEUROPE_CHARSET, "Central European"},
    {2, RUSSIAN_CHARSET, "Cyrillic"},      {3, GREEK_CHARSET, "Greek"},
    {4, TURKISH_CHARSET, "Turkish"},       {5, HEBREW_CHARSET, "Hebrew"},
    {6, ARABIC_CHARSET, "Arabic"},         {7, BALTIC_CHARSET, "Baltic"},
    {8, VIETNAMESE_CHARSET, "Vietnamese"}, {16, THAI_CHARSET, "Thai"},
    {17, SHIFTJIS_CHARSET, "Japanese"},    {18, GB2312_CHARSET, "CHINESE_GB2312"},
    {19, HANGUL_CHARSET, "Hangul"},        {20, CHINESEBIG5_CHARSET, "CHINESE_BIG5"},
    {31, SYMBOL_CHARSET, "Symbol"},
};

const char* ScriptOf(BYTE Charset) {
    for (const TCharsetBit& b : CharsetBits)
        if (b.Charset == Charset) return b.Script;
    // Enumeration passes only charsets found in the table, so this covers other values such as
    // DEFAULT_CHARSET.
    return "Western";
}

class TFontconfigSource : public TFontSource {
public:
    // The list is a function static shared by all instances, so the reference outlives the source
    // object.
    const std::vector<TFontFaceInfo>& Faces() override {
        // The machine's font list is scanned once per process, or taken from
        // an earlier run's while fontconfig's configuration is unchanged.
        static const std::vector<TFontFaceInfo> faces = [] {
            gdi::TFontStore& store = gdi::TFontStore::Get();
            if (const std::vector<TFontFaceInfo>* known = store.Faces()) return *known;
            std::vector<TFontFaceInfo> scanned = gdi::ScanFontconfigFaces(gdi::frSfntTables);
            store.SetFaces(scanned);
            return scanned;
        }();
        return faces;
    }
};

class TFixedSource : public TFontSource {
public:
    // Unlike the fontconfig list, this one dies with its source, so references from Faces() must
    // not outlast it.
    explicit TFixedSource(std::vector<TFontFaceInfo> Faces) : FFaces(std::move(Faces)) {}
    const std::vector<TFontFaceInfo>& Faces() override { return FFaces; }

private:
    std::vector<TFontFaceInfo> FFaces;
};

std::unique_ptr<TFontSource>& Current() {
    static std::unique_ptr<TFontSource> source;
    return source;
}

} // namespace

std::unique_ptr<TFontSource> CreateFontconfigSource() {
    return std::make_unique<TFontconfigSource>();
}

TFontSource& GetFontSource() {
    auto& s = Current();
    // An empty slot means the default, so SetFontSource(nullptr) brings fontconfig back on the
    // next call here.
    if (!s) s = CreateFontconfigSource();
    return *s;
}

// The caller owns the returned source; it is null if none was installed or requested before.
std::unique_ptr<TFontSource> SetFontSource(std::unique_ptr<TFontSource> Source) {
    std::unique_ptr<TFontSource> old = std::move(Current());
    Current() = std::move(Source);
    return old;
}

TScopedFontSource::TScopedFontSource(std::unique_ptr<TFontSource> Source)
    : FPrevious(SetFontSource(std::move(Source))) {}
TScopedFontSource::TScopedFontSource(std::vector<TFontFaceInfo> Faces)
    : TScopedFontSource(std::make_unique<TFixedSource>(std::move(Faces))) {}
// Nested scopes must end in reverse order, or an older source replaces a newer one. A null
// FPrevious restores the on-demand default.
TScopedFontSource::~TScopedFontSource() {
    SetFontSource(std::move(FPrevious));
}

int CharsetFromCodePageBit(int Bit) {
    for (const TCharsetBit& b : CharsetBits)
        if (b.Bit == Bit) return b.Charset;
    // Reached for bits without an entry, such as 9; -1 cannot collide with a BYTE charset.
    return -1;
}

std::string_view CutUtf8(std::string_view Name, std::size_t MaxBytes) {
    if (Name.size() <= MaxBytes) return Name;
    // Name[n] is the first byte dropped. Cutting the three bytes 61 C3 A9 to 2 finds A9, steps
    // back to C3 and keeps only 61. The result is a view into Name.
    std::size_t n = MaxBytes;
    // Back up over continuation bytes to the start of the sequence that would be split.
    while (n > 0 && (static_cast<unsigned char>(Name[n]) & 0xC0) == 0x80)
        --n;
    return Name.substr(0, n);
}

std::string FaceNameFromField(const char (&Field)[LF_FACESIZE]) {
    std::size_t n = 0;
    // The length test comes first, so a field filled to the end without a NUL is read no further.
    while (n < LF_FACESIZE && Field[n] != '\0')
        ++n;
    return std::string(Field, n);
}

std::size_t SetFaceNameField(char (&Field)[LF_FACESIZE], std::string_view Name) {
    // Stop at an embedded NUL: the field could not hold what follows it.
    Name = Name.substr(0, std::min(Name.find('\0'), Name.size()));
    std::string_view cut = CutUtf8(Name, LF_FACESIZE);
    // Clearing removes the tail of a longer earlier name. Name must not point into Field, as it
    // would be wiped before the copy.
    std::memset(Field, 0, LF_FACESIZE);
    std::memcpy(Field, cut.data(), cut.size());
    return cut.size();
}

int EnumFontFamiliesEx(HDC, const LOGFONT* Font, FONTENUMPROC Proc, LPARAM Data, DWORD) {
    if (!Proc) return 0;
    const BYTE wantCharset = Font ? Font->lfCharSet : DEFAULT_CHARSET;
    const std::string wantFace = Font ? FaceNameFromField(Font->lfFaceName) : std::string();

    // One entry per family, in the order families first appear.
    struct TFamily {
        // Points into the source's own list, so that source must stay alive until enumeration
        // returns, callbacks included.
        const TFontFaceInfo* First;
        DWORD Range1 = 0;
        bool Symbol = false;
        DWORD Type = 0;
    };
    std::vector<TFamily> families;
    std::unordered_map<std::string, std::size_t> byName;
    for (const TFontFaceInfo& f : GetFontSource().Faces()) {
        std::string_view name = CutUtf8(f.Family, LF_FACESIZE);
        if (name.empty()) continue;
        if (!wantFace.empty() && !SameAsciiText(name, wantFace)) continue;
        // The value is the index the family would take. For a known name emplace inserts nothing
        // and yields the earlier index, which stays valid as the vector grows.
        auto [it, fresh] = byName.emplace(AsciiLower(name), families.size());
        if (fresh) {
            families.push_back(TFamily{&f, f.CodePageRange1, f.Symbol, f.FontType});
            continue;
        }
        TFamily& fam = families[it->second];
        // Faces add up: one with bit 0 and another with bit 2 give 0x5, reported as Western and
        // Cyrillic.
        fam.Range1 |= f.CodePageRange1;
        fam.Symbol = fam.Symbol || f.Symbol;
        // The first face sets the type until one with the TrueType flag turns up; later faces then
        // leave it alone.
        if (!(fam.Type & TRUETYPE_FONTTYPE) && (f.FontType & TRUETYPE_FONTTYPE)) fam.Type = f.FontType;
    }

    // Returned as is when nothing matches; otherwise the last callback's value is.
    int result = 1;
    // Both structures are reused for every report, so a callback must copy what it wants to keep.
    ENUMLOGFONTEX elf;
    NEWTEXTMETRICEX ntm;
    auto report = [&](const TFamily& fam, BYTE charset) -> bool {
        elf = ENUMLOGFONTEX{};
        elf.elfLogFont.lfHeight = 16;
        elf.elfLogFont.lfWeight = FW_NORMAL;
        elf.elfLogFont.lfCharSet = charset;
        elf.elfLogFont.lfOutPrecision = (fam.Type & TRUETYPE_FONTTYPE) ? 4 : 1;
        elf.elfLogFont.lfQuality = 1;
        SetFaceNameField(elf.elfLogFont.lfFaceName, fam.First->Family);
        // Leaving out the last byte keeps the zero from the reset above as terminator.
        std::string_view full = CutUtf8(fam.First->Family, sizeof elf.elfFullName - 1);
        std::memcpy(elf.elfFullName, full.data(), full.size());
        const std::string_view styleName =
            fam.First->Style.empty() ? std::string_view("Regular") : fam.First->Style;
        std::string_view style = CutUtf8(styleName, sizeof elf.elfStyle - 1);
        std::memcpy(elf.elfStyle, style.data(), style.size());
        std::string_view script = ScriptOf(charset);
        // Copied without a cut, so any script name added to the table must fit elfScript with its
        // terminator.
        std::memcpy(elf.elfScript, script.data(), script.size());
        ntm = NEWTEXTMETRICEX{};
        ntm.ntmTm.tmHeight = 16;
        ntm.ntmTm.tmWeight = FW_NORMAL;
        ntm.ntmTm.tmCharSet = charset;
        ntm.fsCsb[0] = fam.Range1;
        result = Proc(&elf, &ntm, fam.Type, Data);
        return result != 0;
    };
    for (const TFamily& fam : families) {
        bool any = false;
        for (const TCharsetBit& b : CharsetBits) {
            if (!(fam.Range1 & (1u << b.Bit))) continue;
            // Set before the charset filter: a family with only the Cyrillic bit is skipped when
            // ANSI is wanted, not reported through the fallback below.
            any = true;
            if (wantCharset != DEFAULT_CHARSET && wantCharset != b.Charset) continue;
            if (!report(fam, b.Charset)) return result;
        }
        if (!any) {
            // No bit from the table is set, as with a range of 0, so the family is reported under
            // one assumed charset.
            const BYTE cs = fam.Symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
            if ((wantCharset == DEFAULT_CHARSET || wantCharset == cs) && !report(fam, cs)) return result;
        }
    }
    return result;
}

} // namespace win
