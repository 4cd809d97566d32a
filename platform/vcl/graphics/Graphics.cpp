// Colours and their names, character set names, and the three drawing objects.
#include "vcl/Graphics.h"

#include "win/Fonts.h"
#include "win/Gdi.h"
#include "win/Guards.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vcl {

// ---- Colours ------------------------------------------------------------------

namespace {

// Translates colours and character sets between numbers and names, and wraps fonts, pens and
// brushes around window-system handles. Lookups scan two constant tables, and StringToColor falls
// back to parsing a number when no name matches. A drawing object holds plain property values; its
// handle is built by GetHandle on first use, cached, and owned by the object. Setters do nothing
// when nothing would change; otherwise they store the value and notify through OnChange. Changes
// that affect the window-system object also drop the cached handle, so the next GetHandle builds
// one from the current values.
struct TIdentEntry {
    std::int32_t Value;
    std::string_view Name;
};

// Searched from the top in both directions, so if two entries shared a value the earlier name
// would win. GetColorValues reports the names in this order.
constexpr TIdentEntry ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

// The strings are what IdentToCharset accepts and CharsetToIdent returns, so their spelling
// matters independently of the constant beside them: the Hangul entry is spelt HANGEUL_CHARSET.
constexpr TIdentEntry CharsetNames[] = {
    {win::ANSI_CHARSET, "ANSI_CHARSET"},
    {win::DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {win::SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {win::SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {win::HANGUL_CHARSET, "HANGEUL_CHARSET"},
    {win::GB2312_CHARSET, "GB2312_CHARSET"},
    {win::CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {win::OEM_CHARSET, "OEM_CHARSET"},
    {win::GREEK_CHARSET, "GREEK_CHARSET"},
    {win::TURKISH_CHARSET, "TURKISH_CHARSET"},
    {win::VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {win::HEBREW_CHARSET, "HEBREW_CHARSET"},
    {win::ARABIC_CHARSET, "ARABIC_CHARSET"},
    {win::BALTIC_CHARSET, "BALTIC_CHARSET"},
    {win::RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {win::THAI_CHARSET, "THAI_CHARSET"},
    {win::EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {77, "MAC_CHARSET"},
};

// Compares without regard to ASCII case by setting bit 0x20 on both sides: 'C' is 0x43 and becomes
// 0x63, which is 'c'. The lengths must be compared first, because std::equal reads as many
// characters from B as A has.
bool SameIdent(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return (X | 0x20) == (Y | 0x20) || X == Y;
           });
}

// The view returned points at a string literal in the table, so it stays valid for the life of the
// program.
template <std::size_t N>
std::optional<std::string_view> FindName(const TIdentEntry (&Table)[N], std::int32_t Value) {
    for (const TIdentEntry& E : Table)
        if (E.Value == Value) return E.Name;
    return std::nullopt;
}

template <std::size_t N>
std::optional<std::int32_t> FindValue(const TIdentEntry (&Table)[N], std::string_view Name) {
    for (const TIdentEntry& E : Table)
        if (SameIdent(E.Name, Name)) return E.Value;
    return std::nullopt;
}

} // namespace

// A negative value has its top bit set and stands for a system colour whose index is the low byte:
// clBtnFace is $FF00000F, so index 15 is asked for. The answer is the setting at the time of the
// call.
win::COLORREF ColorToRGB(TColor Color) {
    if (Color < 0) return win::GetSysColor(Color & 0xFF);
    // Neither value is a real colour. Returning 0 means a pen or brush created from one of them is
    // black.
    if (Color == clNone || Color == clDefault) return 0;
    // A COLORREF keeps its three components in the low 24 bits, so the top byte is cleared.
    return static_cast<win::COLORREF>(Color) & 0x00FFFFFF;
}

std::optional<std::string_view> ColorToIdent(TColor Color) {
    return FindName(ColorNames, Color);
}

void GetColorValues(const std::function<void(std::string_view Name)>& Proc) {
    for (const TIdentEntry& E : ColorNames)
        Proc(E.Name);
}

std::optional<TColor> IdentToColor(std::string_view Ident) {
    return FindValue(ColorNames, Ident);
}

// A colour without a name is written as a signed decimal, a form StringToColor reads back to the
// same value.
std::string ColorToString(TColor Color) {
    if (auto Name = ColorToIdent(Color)) return std::string(*Name);
    return std::to_string(Color);
}

// Accepts a name in either case, or an optional sign, an optional $ for hexadecimal, and digits,
// in that order. "-$10" gives -16, while "$-10" throws because the sign is then taken for a digit.
// There is no trimming, so a space makes the text invalid.
TColor StringToColor(std::string_view Text) {
    if (auto Value = IdentToColor(Text)) return *Value;
    std::string_view Digits = Text;
    bool Negative = false;
    if (!Digits.empty() && (Digits.front() == '-' || Digits.front() == '+')) {
        Negative = Digits.front() == '-';
        Digits.remove_prefix(1);
    }
    int Base = 10;
    if (!Digits.empty() && Digits.front() == '$') {
        Base = 16;
        Digits.remove_prefix(1);
    }
    // Counted after the sign and the $ are removed. Ten characters hold the longest decimal
    // needed, 4294967295, and ten hexadecimal digits stay below 2^40, so the 64-bit sum below
    // cannot overflow. Leading zeros count towards the ten.
    if (Digits.empty() || Digits.size() > 10)
        throw EConvertError("'" + std::string(Text) + "' is not a colour");
    std::int64_t Value = 0;
    for (char C : Digits) {
        int D = -1;
        if (C >= '0' && C <= '9')
            D = C - '0';
        else if (Base == 16 && C >= 'a' && C <= 'f')
            D = C - 'a' + 10;
        else if (Base == 16 && C >= 'A' && C <= 'F')
            D = C - 'A' + 10;
        if (D < 0) throw EConvertError("'" + std::string(Text) + "' is not a colour");
        Value = Value * Base + D;
    }
    if (Negative) Value = -Value;
    // Colours are 32 bits; $FF00000F and -16777201 both name clBtnFace.
    if (Value < INT32_MIN || Value > static_cast<std::int64_t>(UINT32_MAX))
        throw EConvertError("'" + std::string(Text) + "' is not a colour");
    // Going through the unsigned type folds the upper half of the range onto the negative colours:
    // $FF00000F is 4278190095 and becomes -16777201.
    return static_cast<TColor>(static_cast<std::uint32_t>(Value));
}

std::optional<std::string_view> CharsetToIdent(TFontCharset Charset) {
    return FindName(CharsetNames, Charset);
}

std::optional<TFontCharset> IdentToCharset(std::string_view Ident) {
    if (auto Value = FindValue(CharsetNames, Ident)) return static_cast<TFontCharset>(*Value);
    return std::nullopt;
}

// ---- Drawing objects --------------------------------------------------------------

void TGraphicsObject::Changed() {
    // A listener is optional. It runs synchronously, after the new values have been stored, and
    // receives the object that changed.
    if (OnChange) OnChange(this);
}

// TFont

VCL_PUBLISH(TFont, TPersistent) {
    Published.Int("Charset", &T::GetCharset, &T::SetCharset, NoDefault, CharsetToIdent, IdentToCharset)
        .Int("Color", &T::GetColor, &T::SetColor, NoDefault, ColorToIdent, IdentToColor)
        .Int("Height", &T::GetHeight, &T::SetHeight, NoDefault)
        .String("Name", &T::GetName, &T::SetName, NoDefault)
        .Enum("Pitch", &T::GetPitch, &T::SetPitch, fpDefault)
        // Size is Height in other units: storing both would say the same twice.
        .Int("Size", &T::GetSize, &T::SetSize, NoDefault)
        .Stored(false)
        .Set("Style", &T::GetStyle, &T::SetStyle, NoDefault);
}

TFont::TFont() = default;

TFont::~TFont() {
    ReleaseHandle();
}

// Clearing FHandle makes the next GetHandle build a new font, and makes a second call harmless.
// Nobody is notified; Changed is the route for that.
void TFont::ReleaseHandle() {
    if (FHandle) win::DeleteObject(FHandle);
    FHandle = nullptr;
}

// Listeners must find the new face when they ask for the handle (a window
// told WM_SETFONT, an edit fitting its height), yet a canvas or window may
// still hold the old one: it is deleted only after every listener moved on.
void TFont::Changed() {
    // Deleted also when a listener throws.
    struct TOldHandle {
        win::HFONT Handle;
        ~TOldHandle() {
            if (Handle) win::DeleteObject(Handle);
        }
    } Old{std::exchange(FHandle, nullptr)};
    // FHandle is already null here, so a listener that calls GetHandle builds a font from the new
    // fields. The old one is deleted when Old leaves scope.
    TGraphicsObject::Changed();
}

// Copies the fields directly instead of calling the setters, so listeners are told once, with
// every value in place, and not once for each property. OnChange and the handle are not copied. A
// source that is not a TFont is left to the base class.
void TFont::Assign(TPersistent* Source) {
    if (auto* F = dynamic_cast<TFont*>(Source)) {
        if (F == this) return;
        // Covers every field that GetHandle puts into the LOGFONT. A new field used there must be
        // compared here too, or Assign would keep an outdated handle.
        bool SameFace = FCharset == F->FCharset && FHeight == F->FHeight && FName == F->FName &&
                        FPitch == F->FPitch && FStyle == F->FStyle;
        if (SameFace && FColor == F->FColor) return;
        FCharset = F->FCharset;
        FColor = F->FColor;
        FHeight = F->FHeight;
        FName = F->FName;
        FPitch = F->FPitch;
        FStyle = F->FStyle;
        // A new colour alone keeps the window-system font.
        if (SameFace)
            TGraphicsObject::Changed();
        else
            Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// Measures on a screen device context, so no window is needed. Returns 0 when the context or the
// metrics cannot be had.
int TFont::ScreenTextHeight() {
    const win::WindowDC DC(nullptr);
    if (!DC) return 0;
    const win::HGDIOBJ Old = win::SelectObject(DC, GetHandle());
    win::TEXTMETRIC Metrics;
    const bool Measured = win::GetTextMetrics(DC, &Metrics) != 0;
    // The previous font goes back before the context is released, so that this one is not left
    // selected in it.
    win::SelectObject(DC, Old);
    return Measured ? Metrics.tmHeight : 0;
}

// The font object keeps ownership of the result, so callers must not delete it, and must ask again
// after a change, since Changed deletes the old handle. If creation fails FHandle stays null and
// the next call tries again.
win::HFONT TFont::GetHandle() {
    if (!FHandle) {
        win::LOGFONT LF;
        // The sign is passed on unchanged: Windows takes a negative height as the character height
        // and a positive one as the cell height, which includes internal leading.
        LF.lfHeight = FHeight;
        LF.lfWeight = FStyle.Contains(fsBold) ? win::FW_BOLD : win::FW_NORMAL;
        LF.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
        LF.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
        LF.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
        LF.lfCharSet = FCharset;
        LF.lfPitchAndFamily = static_cast<win::BYTE>(FPitch == fpFixed ? 1 : FPitch == fpVariable ? 2 : 0);
        win::SetFaceNameField(LF.lfFaceName, FName);
        FHandle = win::CreateFontIndirect(&LF);
    }
    return FHandle;
}

void TFont::SetCharset(TFontCharset Value) {
    if (FCharset == Value) return;
    FCharset = Value;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    // The colour is not part of the window-system font: keep the handle.
    TGraphicsObject::Changed();
}

void TFont::SetHeight(int Value) {
    if (FHeight == Value) return;
    FHeight = Value;
    Changed();
}

// An empty name is ignored and the current face stays, so FName cannot be emptied through this
// setter.
void TFont::SetName(const std::string& Value) {
    if (FName == Value || Value.empty()) return;
    FName = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value) {
    if (FPitch == Value) return;
    FPitch = Value;
    Changed();
}

namespace {
// Value * Numerator / Denominator rounded half away from zero.
int MulDiv(int Value, int Numerator, int Denominator) {
    // The product is formed in 64 bits because two ints can overflow 32.
    long long P = static_cast<long long>(Value) * Numerator;
    // Half the denominator is added away from zero before the truncating division. The denominator
    // must be positive. 960 / 72 becomes (960 + 36) / 72 = 13, and -936 / 96 becomes (-936 - 48) /
    // 96 = -10.
    long long Half = Denominator / 2;
    return static_cast<int>(P >= 0 ? (P + Half) / Denominator : (P - Half) / Denominator);
}
} // namespace

// Size is in points and is derived from FHeight, not stored. The sign flips, so a negative height
// reads as a positive size and a positive height as a negative size.
int TFont::GetSize() const {
    return -MulDiv(FHeight, 72, PixelsPerInch);
}

// At 96 pixels per inch, size 10 becomes height -13, which GetSize turns back into 10. Going
// through SetHeight means that a size rounding to the current height changes nothing and notifies
// nobody.
void TFont::SetSize(int Value) {
    SetHeight(-MulDiv(Value, PixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

// TPen

VCL_PUBLISH(TPen, TPersistent) {
    Published.Int("Color", &T::GetColor, &T::SetColor, clBlack, ColorToIdent, IdentToColor)
        .Enum("Mode", &T::GetMode, &T::SetMode, pmCopy)
        .Enum("Style", &T::GetStyle, &T::SetStyle, psSolid)
        .Int("Width", &T::GetWidth, &T::SetWidth, 1);
}

TPen::TPen() = default;

TPen::~TPen() {
    ReleaseHandle();
}

void TPen::ReleaseHandle() {
    if (FHandle) win::DeleteObject(FHandle);
    FHandle = nullptr;
}

// The old pen is deleted after the listeners have run, as Windows will not delete a pen that is
// still selected into a device context.
void TPen::Changed() {
    TGraphicsObject::Changed();
    ReleaseHandle();
}

void TPen::Assign(TPersistent* Source) {
    if (auto* P = dynamic_cast<TPen*>(Source)) {
        if (P == this) return;
        // An identical pen is not copied, so the handle survives and listeners stay quiet.
        if (FColor == P->FColor && FMode == P->FMode && FStyle == P->FStyle && FWidth == P->FWidth) return;
        FColor = P->FColor;
        FMode = P->FMode;
        FStyle = P->FStyle;
        FWidth = P->FWidth;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// Built on first use and owned by this object. The mode plays no part here.
win::HPEN TPen::GetHandle() {
    if (!FHandle) {
        // Indexed directly by FStyle, so the order must follow TPenStyle, and a style added there
        // needs an entry here.
        static constexpr int Styles[] = {win::PS_SOLID,      win::PS_DASH,       win::PS_DOT,
                                         win::PS_DASHDOT,    win::PS_DASHDOTDOT, win::PS_NULL,
                                         win::PS_INSIDEFRAME};
        // A system colour is resolved now and stays fixed in the pen until the handle is rebuilt.
        // Windows honours the dashed and dotted styles only at widths up to 1; wider pens come out
        // solid.
        FHandle = win::CreatePen(Styles[FStyle], FWidth, ColorToRGB(FColor));
    }
    return FHandle;
}

void TPen::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value) {
    if (FMode == Value) return;
    FMode = Value;
    // The mode is DC state, not part of the pen object.
    TGraphicsObject::Changed();
}

void TPen::SetStyle(TPenStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

void TPen::SetWidth(int Value) {
    // Clamped before the comparison, so setting -5 on a pen of width 0 counts as no change.
    // Windows draws a width of 0 as one pixel.
    if (Value < 0) Value = 0;
    if (FWidth == Value) return;
    FWidth = Value;
    Changed();
}

// TBrush

VCL_PUBLISH(TBrush, TPersistent) {
    Published.Int("Color", &T::GetColor, &T::SetColor, clWhite, ColorToIdent, IdentToColor)
        .Enum("Style", &T::GetStyle, &T::SetStyle, bsSolid);
}

TBrush::TBrush() = default;

TBrush::~TBrush() {
    ReleaseHandle();
}

// Reads FStyle to tell a stock brush from one created here, so it must run while FStyle still
// matches the handle.
void TBrush::ReleaseHandle() {
    // The null brush is a stock object; deleting it would do nothing anyway.
    if (FHandle && FStyle != bsClear) win::DeleteObject(FHandle);
    FHandle = nullptr;
}

void TBrush::Changed() {
    TGraphicsObject::Changed();
    ReleaseHandle();
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* B = dynamic_cast<TBrush*>(Source)) {
        if (B == this) return;
        if (FColor == B->FColor && FStyle == B->FStyle) return;
        ReleaseHandle();
        FColor = B->FColor;
        FStyle = B->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// bsClear yields the shared stock brush, which paints nothing; every other style yields a solid
// brush that this object owns.
win::HBRUSH TBrush::GetHandle() {
    if (!FHandle) {
        if (FStyle == bsClear)
            FHandle = win::GetStockObject(win::NULL_BRUSH);
        else
            FHandle = win::CreateSolidBrush(ColorToRGB(FColor));
    }
    return FHandle;
}

void TBrush::SetColor(TColor Value) {
    // On a clear brush even the same colour is a change, because setting a colour also turns the
    // brush solid.
    if (FColor == Value && FStyle != bsClear) return;
    // Must come before the style changes below: once FStyle is bsSolid, a stock handle would be
    // taken for one created here.
    ReleaseHandle();
    FColor = Value;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (FStyle == Value) return;
    // Release under the old style, which decides whether the handle is ours.
    ReleaseHandle();
    FStyle = Value;
    Changed();
}

} // namespace vcl
