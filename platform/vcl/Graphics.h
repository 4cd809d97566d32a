// SPDX-License-Identifier: MIT
// Colours, fonts, pens, brushes, bitmaps and the canvas that draws with them.
// The objects create their window-system handles lazily and keep them until a
// property changes; a canvas selects its pen, brush and font into its device
// context only when a drawing operation needs them.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Exceptions.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// ---- Colours ------------------------------------------------------------------
/// 0x00BBGGRR for plain colours; a system colour is clSystemColor | its
/// GetSysColor index, which makes it negative as a signed value.
using TColor = std::int32_t;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clScrollBar = clSystemColor | win::COLOR_SCROLLBAR;
constexpr TColor clBackground = clSystemColor | win::COLOR_BACKGROUND;
constexpr TColor clActiveCaption = clSystemColor | win::COLOR_ACTIVECAPTION;
constexpr TColor clInactiveCaption = clSystemColor | win::COLOR_INACTIVECAPTION;
constexpr TColor clMenu = clSystemColor | win::COLOR_MENU;
constexpr TColor clWindow = clSystemColor | win::COLOR_WINDOW;
constexpr TColor clWindowFrame = clSystemColor | win::COLOR_WINDOWFRAME;
constexpr TColor clMenuText = clSystemColor | win::COLOR_MENUTEXT;
constexpr TColor clWindowText = clSystemColor | win::COLOR_WINDOWTEXT;
constexpr TColor clCaptionText = clSystemColor | win::COLOR_CAPTIONTEXT;
constexpr TColor clActiveBorder = clSystemColor | win::COLOR_ACTIVEBORDER;
constexpr TColor clInactiveBorder = clSystemColor | win::COLOR_INACTIVEBORDER;
constexpr TColor clAppWorkSpace = clSystemColor | win::COLOR_APPWORKSPACE;
constexpr TColor clHighlight = clSystemColor | win::COLOR_HIGHLIGHT;
constexpr TColor clHighlightText = clSystemColor | win::COLOR_HIGHLIGHTTEXT;
constexpr TColor clBtnFace = clSystemColor | win::COLOR_BTNFACE;
constexpr TColor clBtnShadow = clSystemColor | win::COLOR_BTNSHADOW;
constexpr TColor clGrayText = clSystemColor | win::COLOR_GRAYTEXT;
constexpr TColor clBtnText = clSystemColor | win::COLOR_BTNTEXT;
constexpr TColor clInactiveCaptionText = clSystemColor | win::COLOR_INACTIVECAPTIONTEXT;
constexpr TColor clBtnHighlight = clSystemColor | win::COLOR_BTNHIGHLIGHT;
constexpr TColor cl3DDkShadow = clSystemColor | win::COLOR_3DDKSHADOW;
constexpr TColor cl3DLight = clSystemColor | win::COLOR_3DLIGHT;
constexpr TColor clInfoText = clSystemColor | win::COLOR_INFOTEXT;
constexpr TColor clInfoBk = clSystemColor | win::COLOR_INFOBK;
constexpr TColor clHotLight = clSystemColor | win::COLOR_HOTLIGHT;
constexpr TColor clGradientActiveCaption = clSystemColor | win::COLOR_GRADIENTACTIVECAPTION;
constexpr TColor clGradientInactiveCaption = clSystemColor | win::COLOR_GRADIENTINACTIVECAPTION;
constexpr TColor clMenuHighlight = clSystemColor | win::COLOR_MENUHILIGHT;
constexpr TColor clMenuBar = clSystemColor | win::COLOR_MENUBAR;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

/// The colour as 0x00BBGGRR, system colours resolved through GetSysColor.
/// clNone and clDefault have no colour of their own and resolve to black.
VANTREL_API win::COLORREF ColorToRGB(TColor Color);
/// Names as form descriptions and scripts write them ("clWindow"); the web colours are read
/// as clWebAliceBlue ... and written so where no older name has the same value.
VANTREL_API std::optional<std::string_view> ColorToIdent(TColor Color);
/// Every colour that has a name, in the order of the names table.
VANTREL_API void GetColorValues(const std::function<void(std::string_view Name)>& Proc);
VANTREL_API std::optional<TColor> IdentToColor(std::string_view Ident);
/// A name where the colour has one, else the number in decimal.
VANTREL_API std::string ColorToString(TColor Color);
/// A name or a number (decimal, or $hex); throws EConvertError otherwise.
VANTREL_API TColor StringToColor(std::string_view Text);

// ---- Character sets -----------------------------------------------------------
using TFontCharset = win::BYTE;
VANTREL_API std::optional<std::string_view> CharsetToIdent(TFontCharset Charset);
VANTREL_API std::optional<TFontCharset> IdentToCharset(std::string_view Ident);

// ---- Graphics objects -----------------------------------------------------------
class VANTREL_API TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    /// Raises OnChange; every property writer that changed something calls it.
    virtual void Changed();
};

VCL_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;
VCL_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
/// How a description asks glyphs to be smoothed; kept and written back: FreeType renders every
/// font the one way.
VCL_ENUM(TFontQuality, fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType,
         fqClearTypeNatural)

class VANTREL_API TFont : public TGraphicsObject {
    VCL_CLASS(TFont)
public:
    static constexpr int PixelsPerInch = 96;

    TFont();
    ~TFont() override;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    void Assign(TPersistent* Source) override;

    /// The window-system font for the current attributes; made on first use and
    /// kept until an attribute changes.
    win::HFONT GetHandle();
    /// The height of a line of text in this font (tmHeight) measured on the
    /// screen, so that sizing a control needs no window of its own; 0 when it
    /// cannot be measured.
    int ScreenTextHeight();

    TFontCharset GetCharset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value);
    /// Pixels; negative for the character height, positive for the cell height.
    int GetHeight() const { return FHeight; }
    void SetHeight(int Value);
    const std::string& GetName() const { return FName; }
    void SetName(const std::string& Value);
    TFontQuality GetQuality() const { return FQuality; }
    void SetQuality(TFontQuality Value) { FQuality = Value; }
    TFontPitch GetPitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    /// Points, derived from Height at PixelsPerInch.
    int GetSize() const;
    void SetSize(int Value);
    TFontStyles GetStyle() const { return FStyle; }
    void SetStyle(TFontStyles Value);

protected:
    void Changed() override;

private:
    void ReleaseHandle();

    TFontCharset FCharset = win::DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    int FHeight = -11;
    std::string FName = "MS Sans Serif";
    TFontPitch FPitch = fpDefault;
    TFontQuality FQuality = fqDefault;
    TFontStyles FStyle;
    win::HFONT FHandle = nullptr;
};

VCL_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
VCL_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
         pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)

class VANTREL_API TPen : public TGraphicsObject {
    VCL_CLASS(TPen)
public:
    TPen();
    ~TPen() override;
    TPen(const TPen&) = delete;
    TPen& operator=(const TPen&) = delete;

    void Assign(TPersistent* Source) override;
    win::HPEN GetHandle();

    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value);
    TPenMode GetMode() const { return FMode; }
    void SetMode(TPenMode Value);
    TPenStyle GetStyle() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    int GetWidth() const { return FWidth; }
    void SetWidth(int Value);

protected:
    void Changed() override;

private:
    void ReleaseHandle();

    TColor FColor = clBlack;
    TPenMode FMode = pmCopy;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
    win::HPEN FHandle = nullptr;
};

/// Hatched styles are accepted and drawn solid.
VCL_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
         bsDiagCross)

class VANTREL_API TBrush : public TGraphicsObject {
    VCL_CLASS(TBrush)
public:
    TBrush();
    ~TBrush() override;
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    void Assign(TPersistent* Source) override;
    /// A null-brush handle while Style is bsClear.
    win::HBRUSH GetHandle();

    TColor GetColor() const { return FColor; }
    /// Setting a colour on a clear brush makes it solid, as painting code expects.
    void SetColor(TColor Value);
    TBrushStyle GetStyle() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

protected:
    void Changed() override;

private:
    void ReleaseHandle();

    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    win::HBRUSH FHandle = nullptr;
};

// ---- Canvas ---------------------------------------------------------------------
class TGraphic;
class TBitmap;

using TRect = win::RECT;
using TPoint = win::POINT;
inline TRect Rect(int Left, int Top, int Right, int Bottom) {
    return TRect{Left, Top, Right, Bottom};
}
inline TPoint Point(int X, int Y) {
    return TPoint{X, Y};
}

class VANTREL_API TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    /// The device context, made through CreateHandle when a derived canvas
    /// knows where to draw, with the font, pen and brush selected into it.
    /// Setting it deselects the objects from the previous one.
    win::HDC GetHandle();
    void SetHandle(win::HDC Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TFont* GetFont() { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TPen* GetPen() { return FPen.get(); }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TBrush* GetBrush() { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    win::DWORD GetCopyMode() const { return FCopyMode; }
    void SetCopyMode(win::DWORD Value) { FCopyMode = Value; }
    TPoint GetPenPos() const { return FPenPos; }
    void SetPenPos(TPoint Value) { MoveTo(Value.x, Value.y); }

    void FillRect(const TRect& R);
    /// A one-pixel frame in the brush colour.
    void FrameRect(const TRect& R);
    /// Outline with the pen, inside filled with the brush.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.left, R.top, R.right, R.bottom); }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    /// Rectangle with its corners rounded by an ellipse of X3 x Y3.
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void Polygon(const std::vector<TPoint>& Points);
    void MoveTo(int X, int Y);
    /// Draws from the pen position to (X, Y), excluding the end point.
    void LineTo(int X, int Y);
    /// The brush paints the text cell unless its Style is bsClear; the pen
    /// position moves to the end of the text.
    void TextOut(int X, int Y, const std::string& Text);
    /// Like TextOut, clipped to R.
    void TextRect(const TRect& R, int X, int Y, const std::string& Text);
    win::SIZE TextExtent(const std::string& Text);
    int TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
    int TextHeight(const std::string& Text) { return TextExtent(Text).cy; }
    /// Copies Source of Bitmap stretched onto Dest and paints every pixel of
    /// Color with the canvas brush (left as it was under a clear brush).
    void BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color);
    /// The dotted, inverting focus frame; drawing it twice restores the pixels.
    void DrawFocusRect(const TRect& R);
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const TRect& R, TGraphic* Graphic);
    /// Copies Source of Canvas onto Dest with CopyMode, stretching if the sizes differ.
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

    /// Pixels[X][Y]. Reading outside the drawing area gives clNone.
    TColor GetPixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    /// Derived canvases make their device context here; the base has none to make.
    virtual void CreateHandle() {}
    /// Puts back what the device context held before the canvas selected its objects.
    void DeselectHandles();
    /// The device context as it stands, without making one.
    win::HDC PeekHandle() const { return FHandle; }
    void Changing();
    void Changed();

private:
    friend class TBitmap;
    enum StateBit : unsigned { csHandleValid = 1, csFontValid = 2, csPenValid = 4, csBrushValid = 8 };
    void RequireState(unsigned Wanted);
    /// The device context alone, for blits that need no font, pen or brush.
    win::HDC PlainHandle() {
        RequireState(csHandleValid);
        return FHandle;
    }
    void ObjectChanged(TObject* Sender);

    win::HDC FHandle = nullptr;
    unsigned FState = 0;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    TPoint FPenPos;
    win::DWORD FCopyMode = win::SRCCOPY;
    /// What the device context held before the canvas selected its own objects.
    win::HGDIOBJ FOldFont = nullptr;
    win::HGDIOBJ FOldPen = nullptr;
    win::HGDIOBJ FOldBrush = nullptr;
};

/// Width rings inside Rect, each lit in TopColor on top and left and in
/// BottomColor below and right; Rect shrinks by Width on every side.
VANTREL_API void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

// ---- Graphics -------------------------------------------------------------------
class VANTREL_API TGraphic : public TPersistent {
public:
    virtual int GetWidth() const = 0;
    virtual void SetWidth(int Value) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetHeight(int Value) = 0;
    virtual bool GetEmpty() const = 0;
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    virtual void LoadFromFile(const std::string& FileName) = 0;
    virtual void SaveToFile(const std::string& FileName) = 0;
    /// The graphic's file image. A bad image throws EInvalidGraphic and leaves
    /// the graphic unchanged.
    virtual void LoadFromBytes(const std::vector<std::uint8_t>& Bytes) = 0;
    virtual std::vector<std::uint8_t> SaveToBytes() const = 0;
    /// The graphic as a picture's stored Data holds it after the class name;
    /// by default the file image itself.
    virtual void ReadData(const std::vector<std::uint8_t>& Data) { LoadFromBytes(Data); }
    virtual std::vector<std::uint8_t> WriteData() const { return SaveToBytes(); }

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    friend class TPicture;
    virtual void Draw(TCanvas* ACanvas, const TRect& R) = 0;
    virtual void Changed();

private:
    bool FTransparent = false;
};

VCL_ENUM(TTransparentMode, tmAuto, tmFixed)

/// A 32-bit device-independent bitmap. In form descriptions it is the binary
/// property Data: a 4-byte little-endian length followed by that many bytes of a
/// BMP file (the length counts the BMP bytes only). Reading also accepts the BMP
/// bytes without the length.
class VANTREL_API TBitmap : public TGraphic {
    VCL_CLASS(TBitmap)
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    /// Copies the pixels of another bitmap; nullptr empties this one.
    void Assign(TPersistent* Source) override;

    win::HBITMAP GetHandle() const { return FHandle; }
    /// Takes ownership of Value (freeing the bitmap held so far); nullptr empties.
    void SetHandle(win::HBITMAP Value);
    /// Gives up ownership of the handle and leaves the bitmap empty.
    win::HBITMAP ReleaseHandle();

    int GetWidth() const override;
    void SetWidth(int Value) override;
    int GetHeight() const override;
    void SetHeight(int Value) override;
    /// Resizes, keeping the pixels that still fit; new pixels are white.
    void SetSize(int AWidth, int AHeight);
    bool GetEmpty() const override { return GetWidth() == 0 || GetHeight() == 0; }

    /// The canvas draws into the bitmap; a bitmap without pixels gets a 0 x 0 one.
    TCanvas* GetCanvas();

    /// With tmAuto the bottom-left pixel's colour; with tmFixed the colour set.
    TColor GetTransparentColor() const;
    void SetTransparentColor(TColor Value);
    TTransparentMode GetTransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);

    /// The pixel as a colour; clNone outside the bitmap.
    TColor GetPixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Value);

    /// Throws EResNotFound for a missing name. (Glyph loading that must leave an
    /// empty glyph instead uses LoadBitmap and SetHandle.)
    void LoadFromResourceName(win::HINSTANCE Instance, const std::string& ResName);
    /// BMP files; a bad file throws EInvalidGraphic and leaves the bitmap unchanged.
    void LoadFromFile(const std::string& FileName) override;
    void SaveToFile(const std::string& FileName) override;
    void LoadFromBytes(const std::vector<std::uint8_t>& Bytes) override;
    /// A BMP file of 24 bits per pixel (32 when the source had an alpha channel).
    std::vector<std::uint8_t> SaveToBytes() const override;

    /// The stored form of the Data property (see the class comment).
    void ReadData(const std::vector<std::uint8_t>& Data) override;
    std::vector<std::uint8_t> WriteData() const override;

protected:
    void Draw(TCanvas* ACanvas, const TRect& R) override;
    void Changed() override;

private:
    void FreeCanvasContext();
    void ResizeHandle(int AWidth, int AHeight); // makes or resizes the bitmap, new pixels white

    win::HBITMAP FHandle = nullptr;
    std::unique_ptr<TCanvas> FCanvas;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
};

/// Raised for unreadable image data.
class VANTREL_API EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

/// Raised by LoadFromResourceName for a name the module does not carry.
class VANTREL_API EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// ---- Control canvas -----------------------------------------------------------------
class TControl;

/// Draws on a control: its own window's client area when it has a window, else
/// its parent's, with the origin moved to the control's top-left corner and the
/// drawing clipped to its bounds. The painting code may hand it a device context
/// instead (SetHandle), which it then neither makes nor releases.
class VANTREL_API TControlCanvas : public TCanvas {
public:
    TControlCanvas() = default;
    ~TControlCanvas() override;

    TControl* GetControl() const { return FControl; }
    void SetControl(TControl* Value);
    /// Releases a device context that the canvas made itself.
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    TControl* FControl = nullptr;
    win::HDC FDeviceContext = nullptr; // made by CreateHandle, released by FreeHandle
    win::HWND FWindowHandle = nullptr;
};

} // namespace vcl
