// SPDX-License-Identifier: MIT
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

// Translates colours and character sets to names and back over two constant tables, and keeps
// fonts, pens and brushes as plain fields with a window-system object made from them. That object
// is a cache: GetHandle builds it on first request and keeps it until a change of a field it
// depends on drops it. Setters compare first, so an equal value raises no notification, then store
// the value and call Changed. A property that is not part of the window-system object, such as the
// colour of a font or the mode of a pen, notifies through TGraphicsObject::Changed and leaves the
// handle alone.
struct TIdentEntry {
    std::int32_t Value;
    std::string_view Name;
};

// Order matters: a lookup by value gives the first entry that matches. clWebMagenta and
// clWebFuchsia share 0xFF00FF, so the later clWebFuchsia is never given as the name of a colour,
// though it is accepted as input. The numbers hold blue, green and red from the high byte down:
// clWebOrange, 0x00A5FF, is red FF, green A5 and blue 00.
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
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {0xFAFAFF, "clWebSnow"},
    {0xF0FAFF, "clWebFloralWhite"},
    {0xF5F0FF, "clWebLavenderBlush"},
    {0xE6F5FD, "clWebOldLace"},
    {0xF0FFFF, "clWebIvory"},
    {0xDCF8FF, "clWebCornSilk"},
    {0xDCF5F5, "clWebBeige"},
    {0xD7EBFA, "clWebAntiqueWhite"},
    {0xB3DEF5, "clWebWheat"},
    {0xFFF8F0, "clWebAliceBlue"},
    {0xFFF8F8, "clWebGhostWhite"},
    {0xFAE6E6, "clWebLavender"},
    {0xEEF5FF, "clWebSeashell"},
    {0xE0FFFF, "clWebLightYellow"},
    {0xD5EFFF, "clWebPapayaWhip"},
    {0xADDEFF, "clWebNavajoWhite"},
    {0xB5E4FF, "clWebMoccasin"},
    {0x87B8DE, "clWebBurlywood"},
    {0xFFFFF0, "clWebAzure"},
    {0xFAFFF5, "clWebMintcream"},
    {0xF0FFF0, "clWebHoneydew"},
    {0xE6F0FA, "clWebLinen"},
    {0xCDFAFF, "clWebLemonChiffon"},
    {0xCDEBFF, "clWebBlanchedAlmond"},
    {0xC4E4FF, "clWebBisque"},
    {0xB9DAFF, "clWebPeachPuff"},
    {0x8CB4D2, "clWebTan"},
    {0x00FFFF, "clWebYellow"},
    {0x008CFF, "clWebDarkOrange"},
    {0x0000FF, "clWebRed"},
    {0x00008B, "clWebDarkRed"},
    {0x000080, "clWebMaroon"},
    {0x5C5CCD, "clWebIndianRed"},
    {0x7280FA, "clWebSalmon"},
    {0x507FFF, "clWebCoral"},
    {0x00D7FF, "clWebGold"},
    {0x4763FF, "clWebTomato"},
    {0x3C14DC, "clWebCrimson"},
    {0x2A2AA5, "clWebBrown"},
    {0x1E69D2, "clWebChocolate"},
    {0x60A4F4, "clWebSandyBrown"},
    {0x7AA0FF, "clWebLightSalmon"},
    {0x8080F0, "clWebLightcoral"},
    {0x00A5FF, "clWebOrange"},
    {0x0045FF, "clWebOrangeRed"},
    {0x2222B2, "clWebFirebrick"},
    {0x13458B, "clWebSaddleBrown"},
    {0x2D52A0, "clWebSienna"},
    {0x3F85CD, "clWebPeru"},
    {0x7A96E9, "clWebDarkSalmon"},
    {0x8F8FBC, "clWebRosyBrown"},
    {0xAAE8EE, "clWebPaleGoldenrod"},
    {0xD2FAFA, "clWebLightGoldenrodYellow"},
    {0x008080, "clWebOlive"},
    {0x228B22, "clWebForestGreen"},
    {0x2FFFAD, "clWebGreenYellow"},
    {0x00FF7F, "clWebChartreuse"},
    {0x90EE90, "clWebLightGreen"},
    {0xD4FF7F, "clWebAquamarine"},
    {0x578B2E, "clWebSeaGreen"},
    {0x20A5DA, "clWebGoldenRod"},
    {0x8CE6F0, "clWebKhaki"},
    {0x238E6B, "clWebOliveDrab"},
    {0x008000, "clWebGreen"},
    {0x32CD9A, "clWebYellowGreen"},
    {0x00FC7C, "clWebLawnGreen"},
    {0x98FB98, "clWebPaleGreen"},
    {0xAACD66, "clWebMediumAquamarine"},
    {0x71B33C, "clWebMediumSeaGreen"},
    {0x0B86B8, "clWebDarkGoldenRod"},
    {0x6BB7BD, "clWebDarkKhaki"},
    {0x2F6B55, "clWebDarkOliveGreen"},
    {0x006400, "clWebDarkgreen"},
    {0x32CD32, "clWebLimeGreen"},
    {0x00FF00, "clWebLime"},
    {0x7FFF00, "clWebSpringGreen"},
    {0x9AFA00, "clWebMediumSpringGreen"},
    {0x8FBC8F, "clWebDarkSeaGreen"},
    {0xAAB220, "clWebLightSeaGreen"},
    {0xEEEEAF, "clWebPaleTurquoise"},
    {0xFFFFE0, "clWebLightCyan"},
    {0xE6D8AD, "clWebLightBlue"},
    {0xFACE87, "clWebLightSkyBlue"},
    {0xED9564, "clWebCornFlowerBlue"},
    {0x8B0000, "clWebDarkBlue"},
    {0x82004B, "clWebIndigo"},
    {0xCCD148, "clWebMediumTurquoise"},
    {0xD0E040, "clWebTurquoise"},
    {0xFFFF00, "clWebCyan"},
    {0xFFFF00, "clWebAqua"},
    {0xE6E0B0, "clWebPowderBlue"},
    {0xEBCE87, "clWebSkyBlue"},
    {0xE16941, "clWebRoyalBlue"},
    {0xCD0000, "clWebMediumBlue"},
    {0x701919, "clWebMidnightBlue"},
    {0xD1CE00, "clWebDarkTurquoise"},
    {0xA09E5F, "clWebCadetBlue"},
    {0x8B8B00, "clWebDarkCyan"},
    {0x808000, "clWebTeal"},
    {0xFFBF00, "clWebDeepskyBlue"},
    {0xFF901E, "clWebDodgerBlue"},
    {0xFF0000, "clWebBlue"},
    {0x800000, "clWebNavy"},
    {0xD30094, "clWebDarkViolet"},
    {0xCC3299, "clWebDarkOrchid"},
    {0xFF00FF, "clWebMagenta"},
    {0xFF00FF, "clWebFuchsia"},
    {0x8B008B, "clWebDarkMagenta"},
    {0x8515C7, "clWebMediumVioletRed"},
    {0x9370DB, "clWebPaleVioletRed"},
    {0xE22B8A, "clWebBlueViolet"},
    {0xD355BA, "clWebMediumOrchid"},
    {0xDB7093, "clWebMediumPurple"},
    {0x800080, "clWebPurple"},
    {0x9314FF, "clWebDeepPink"},
    {0xC1B6FF, "clWebLightPink"},
    {0xEE82EE, "clWebViolet"},
    {0xD670DA, "clWebOrchid"},
    {0xDDA0DD, "clWebPlum"},
    {0xD8BFD8, "clWebThistle"},
    {0xB469FF, "clWebHotPink"},
    {0xCBC0FF, "clWebPink"},
    {0xDEC4B0, "clWebLightSteelBlue"},
    {0xEE687B, "clWebMediumSlateBlue"},
    {0x998877, "clWebLightSlateGray"},
    {0xFFFFFF, "clWebWhite"},
    {0xD3D3D3, "clWebLightgrey"},
    {0x808080, "clWebGray"},
    {0xB48246, "clWebSteelBlue"},
    {0xCD5A6A, "clWebSlateBlue"},
    {0x908070, "clWebSlateGray"},
    {0xF5F5F5, "clWebWhiteSmoke"},
    {0xC0C0C0, "clWebSilver"},
    {0x696969, "clWebDimGray"},
    {0xE1E4FF, "clWebMistyrose"},
    {0x8B3D48, "clWebDarkSlateBlue"},
    {0x4F4F2F, "clWebDarkSlategray"},
    {0xDCDCDC, "clWebGainsboro"},
    {0xA9A9A9, "clWebDarkGray"},
    {0x000000, "clWebBlack"},
};

// Serves both directions, CharsetToIdent by value and IdentToCharset by name, so one entry here is
// enough to add a character set.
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

// Compares names without regard to ASCII case by setting bit 0x20 on both sides: 'C' is 0x43 and
// becomes 0x63, the code of 'c'. The lengths are compared first, since std::equal reads as many
// characters of B as A has.
bool SameIdent(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return (X | 0x20) == (Y | 0x20) || X == Y;
           });
}

// The names are string literals, so the view returned stays valid for the whole run of the
// program.
template <std::size_t N>
std::optional<std::string_view> FindName(const TIdentEntry (&Table)[N], std::int32_t Value) {
    for (const TIdentEntry& E : Table)
        if (E.Value == Value) return E.Name;
    return std::nullopt;
}

// Walks the table from the top; an unknown name gives nullopt, not an exception, and leaves the
// caller to try another reading, as StringToColor does.
template <std::size_t N>
std::optional<std::int32_t> FindValue(const TIdentEntry (&Table)[N], std::string_view Name) {
    for (const TIdentEntry& E : Table)
        if (SameIdent(E.Name, Name)) return E.Value;
    return std::nullopt;
}

} // namespace

// The result is a plain colour that can go to the window system, while a TColor may also be a
// system colour or one of the special values.
win::COLORREF ColorToRGB(TColor Color) {
    // A negative value has its top bit set and carries a system colour index in its low byte:
    // $FF00000F asks for index 15. The answer is looked up on each call, so it follows the current
    // system colours.
    if (Color < 0) return win::GetSysColor(Color & 0xFF);
    // These two are markers without a colour of their own and come out as black; a caller that
    // gives them a meaning has to test for them first.
    if (Color == clNone || Color == clDefault) return 0;
    return static_cast<win::COLORREF>(Color) & 0x00FFFFFF;
}

std::optional<std::string_view> ColorToIdent(TColor Color) {
    return FindName(ColorNames, Color);
}

// Calls Proc in table order, aliases included, so two names with the same value are both reported.
void GetColorValues(const std::function<void(std::string_view Name)>& Proc) {
    for (const TIdentEntry& E : ColorNames)
        Proc(E.Name);
}

std::optional<TColor> IdentToColor(std::string_view Ident) {
    return FindValue(ColorNames, Ident);
}

// Falls back to signed decimal for a colour without a name, a form StringToColor reads back to the
// same value.
std::string ColorToString(TColor Color) {
    if (auto Name = ColorToIdent(Color)) return std::string(*Name);
    return std::to_string(Color);
}

// Tries the names first, then a number: an optional sign, an optional $ for hexadecimal, then
// digits. The sign stands before the $, so -$10 gives -16.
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
    // Ten digits are enough for 4294967295, the longest decimal value allowed. The limit also
    // keeps the sum below from overflowing: ten hexadecimal digits need 40 bits of the 64.
    if (Digits.empty() || Digits.size() > 10)
        throw EConvertError("'" + std::string(Text) + "' is not a colour");
    std::int64_t Value = 0;
    for (char C : Digits) {
        // D stays -1 for a character that is no digit in this base, so a letter in a decimal
        // number is refused, as is a second sign.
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
    // Goes through the unsigned type so that both spellings end in the same 32 bits: $FF00000F is
    // 4278190095, which is 4294967296 - 16777201, and so becomes -16777201.
    return static_cast<TColor>(static_cast<std::uint32_t>(Value));
}

std::optional<std::string_view> CharsetToIdent(TFontCharset Charset) {
    return FindName(CharsetNames, Charset);
}

// The cast narrows the table's 32-bit value to the character set type, so an entry in CharsetNames
// has to fit that type.
std::optional<TFontCharset> IdentToCharset(std::string_view Ident) {
    if (auto Value = FindValue(CharsetNames, Ident)) return static_cast<TFontCharset>(*Value);
    return std::nullopt;
}

// ---- Drawing objects --------------------------------------------------------------

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

// TFont

VCL_PUBLISH(TFont, TPersistent) {
    // The converters given with Charset and Color link the values to their names. They give
    // nullopt for a value or name outside the tables.
    Published.Int("Charset", &T::GetCharset, &T::SetCharset, NoDefault, CharsetToIdent, IdentToCharset)
        .Int("Color", &T::GetColor, &T::SetColor, NoDefault, ColorToIdent, IdentToColor)
        .Int("Height", &T::GetHeight, &T::SetHeight, NoDefault)
        .String("Name", &T::GetName, &T::SetName, NoDefault)
        .Enum("Pitch", &T::GetPitch, &T::SetPitch, fpDefault)
        // Size is Height in other units: storing both would say the same twice.
        .Int("Size", &T::GetSize, &T::SetSize, NoDefault)
        .Stored(false)
        .Set("Style", &T::GetStyle, &T::SetStyle, NoDefault)
        // Unlisted for now: a designer's panel shows the properties its own classes list.
        .Enum("Quality", &T::GetQuality, &T::SetQuality, fqDefault)
        .Unlisted();
}

TFont::TFont() = default;

TFont::~TFont() {
    ReleaseHandle();
}

// Clearing FHandle makes the next GetHandle build a new font, and makes a second release harmless.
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
        // Holds the old font through the notification. FHandle is already null by then, so a
        // listener calling GetHandle gets a font built from the new fields.
        win::HFONT Handle;
        ~TOldHandle() {
            if (Handle) win::DeleteObject(Handle);
        }
    } Old{std::exchange(FHandle, nullptr)};
    // Old is destroyed when this call ends, normally or by an exception, and takes the replaced
    // font with it.
    TGraphicsObject::Changed();
}

// Copies the fields, not the handle: each font owns the object it made, and this one builds its
// own when asked.
void TFont::Assign(TPersistent* Source) {
    if (auto* F = dynamic_cast<TFont*>(Source)) {
        if (F == this) return;
        // Compares just the fields GetHandle puts into the LOGFONT. A field added there belongs in
        // this test too, or an assignment would keep a font made from the old value.
        bool SameFace = FCharset == F->FCharset && FHeight == F->FHeight && FName == F->FName &&
                        FPitch == F->FPitch && FStyle == F->FStyle;
        if (SameFace && FColor == F->FColor && FQuality == F->FQuality) return;
        FCharset = F->FCharset;
        FColor = F->FColor;
        FHeight = F->FHeight;
        FName = F->FName;
        FPitch = F->FPitch;
        FStyle = F->FStyle;
        FQuality = F->FQuality;
        // A new colour alone keeps the window-system font.
        if (SameFace)
            TGraphicsObject::Changed();
        else
            Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// Measures on a screen DC, so it works for a font that is not selected in a canvas or window.
// Gives 0 when there is no DC or the metrics cannot be read.
int TFont::ScreenTextHeight() {
    const win::WindowDC DC(nullptr);
    if (!DC) return 0;
    const win::HGDIOBJ Old = win::SelectObject(DC, GetHandle());
    win::TEXTMETRIC Metrics;
    const bool Measured = win::GetTextMetrics(DC, &Metrics) != 0;
    // The former font goes back before the DC is given up, so this font is not left selected where
    // Changed or the destructor may delete it.
    win::SelectObject(DC, Old);
    return Measured ? Metrics.tmHeight : 0;
}

// The font still belongs to this object: the caller must not delete it, and should ask again after
// a change, since Changed deletes the old one. When creation fails FHandle stays null and the next
// call tries again.
win::HFONT TFont::GetHandle() {
    if (!FHandle) {
        win::LOGFONT LF;
        // Passed on with its sign. To the window system a negative height is the height of the
        // characters and a positive one that of the whole cell, which is why SetSize stores a
        // negative value.
        LF.lfHeight = FHeight;
        LF.lfWeight = FStyle.Contains(fsBold) ? win::FW_BOLD : win::FW_NORMAL;
        LF.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
        LF.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
        LF.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
        LF.lfCharSet = FCharset;
        // Only the pitch bits are filled in, 1 for fixed, 2 for variable and 0 for the default;
        // the family is left open.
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

// An empty name is ignored, so the font keeps the face it has.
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
    // The product is taken in 64 bits, since two ints multiplied may not fit in one.
    long long P = static_cast<long long>(Value) * Numerator;
    long long Half = Denominator / 2;
    // Division cuts toward zero, so half the denominator is added away from zero first. For -13 *
    // 72 / 96 that is -936 - 48 = -984, and -984 / 96 gives -10.
    return static_cast<int>(P >= 0 ? (P + Half) / Denominator : (P - Half) / Denominator);
}
} // namespace

// Computed from the height on each call, as no size is kept. A positive height comes out as a
// negative size, which SetSize turns back into a positive height.
int TFont::GetSize() const {
    return -MulDiv(FHeight, 72, PixelsPerInch);
}

// Points are 72 to the inch. At 96 pixels per inch a size of 10 gives (960 + 36) / 72 = 13 and so
// a height of -13, which GetSize reads back as 10. Rounding to whole pixels means that not every
// size need come back unchanged at a lower resolution.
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

// Deletes the pen if one was made; GetHandle then builds the next from the current fields.
void TPen::ReleaseHandle() {
    if (FHandle) win::DeleteObject(FHandle);
    FHandle = nullptr;
}

void TPen::Changed() {
    TGraphicsObject::Changed();
    ReleaseHandle();
}

// Copies the four fields at once and notifies a single time, where calling the setters one by one
// could notify four times.
void TPen::Assign(TPersistent* Source) {
    if (auto* P = dynamic_cast<TPen*>(Source)) {
        if (P == this) return;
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

// The pen stays the property of this object. A system colour is settled when the pen is made, so a
// cached pen keeps the old colour until something releases it.
win::HPEN TPen::GetHandle() {
    if (!FHandle) {
        // Indexed by the value of FStyle, so the entries have to stay in the order of TPenStyle.
        static constexpr int Styles[] = {win::PS_SOLID,      win::PS_DASH,       win::PS_DOT,
                                         win::PS_DASHDOT,    win::PS_DASHDOTDOT, win::PS_NULL,
                                         win::PS_INSIDEFRAME};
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
    // Clamped before the comparison, so setting -3 on a pen of width 0 changes nothing and
    // notifies nobody.
    if (Value < 0) Value = 0;
    if (FWidth == Value) return;
    FWidth = Value;
    Changed();
}

// TBrush

VCL_PUBLISH(TBrush, TPersistent) {
    // Color stands before Style for a reason that shows in SetColor: setting a colour turns a
    // clear brush solid, so a bsClear set afterwards still holds.
    Published.Int("Color", &T::GetColor, &T::SetColor, clWhite, ColorToIdent, IdentToColor)
        .Enum("Style", &T::GetStyle, &T::SetStyle, bsSolid);
}

TBrush::TBrush() = default;

// FStyle still matches the handle here, which ReleaseHandle needs in order to tell a stock brush
// from one made by this object.
TBrush::~TBrush() {
    ReleaseHandle();
}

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
        // Must come before FStyle is overwritten, because ReleaseHandle judges the handle by the
        // style. Going from bsSolid to bsClear, a later release would take the solid brush for the
        // stock one and never delete it.
        ReleaseHandle();
        FColor = B->FColor;
        FStyle = B->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// Gives either the shared stock brush or a brush owned by this object; the caller deletes neither.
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
    // A clear brush goes on even when the colour is equal, because setting a colour is also what
    // makes it solid again.
    if (FColor == Value && FStyle != bsClear) return;
    ReleaseHandle();
    FColor = Value;
    // Follows ReleaseHandle, which had to see bsClear to leave the stock brush alone.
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
