// SPDX-License-Identifier: MIT
// The window system's graphics side: device contexts, drawing objects, regions,
// drawing, text and system colours.
//
// Handles of drawing objects and device contexts are never reused: a deleted
// object's handle stays invalid for the life of the process, and every function
// refuses an invalid handle cleanly (FALSE / 0 / nullptr / CLR_INVALID) instead
// of reaching a dead object. Everything runs on the user-interface thread.
//
// Coordinates given to a DC are logical: a point P lands on the device at
// P - window origin + viewport origin (plus, for a window DC, the window's
// place on its surface). Rectangles are right/bottom exclusive throughout.
#pragma once

#include "win/Export.h"
#include "win/WinTypes.h"

#include <cstdint>

namespace win {

// ---- Constants --------------------------------------------------------------------

/// GetStockObject.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

/// GetObjectType / GetCurrentObject.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_DC = 3;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;
constexpr UINT OBJ_REGION = 8;
constexpr UINT OBJ_MEMDC = 10;

/// Pens and brushes.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_PATTERN = 3;

/// SetROP2 mix modes.
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

/// More raster operations for BitBlt / StretchBlt.
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATPAINT = 0x00FB0A09;

/// Regions: CombineRgn modes and results.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

/// Text alignment (SetTextAlign).
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

/// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

/// More DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;

/// GetDeviceCaps.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// ---- Object descriptions ---------------------------------------------------------

struct VANTREL_API LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uintptr_t lbHatch = 0;
};

struct VANTREL_API LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth; // x is the width
    COLORREF lopnColor = 0;
};

/// GetObject of a bitmap. Pixels are kept as 32-bit 0x00RRGGBB rows top-down;
/// bmBitsPixel reports the depth the bitmap was made with or loaded from
/// (a 4-bit BMP file says 4), which the class library shows as PixelFormat.
struct VANTREL_API BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0; // of the 32-bit pixel rows
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    void* bmBits = nullptr;
};

// ---- Rectangles ---------------------------------------------------------------------

VANTREL_API BOOL SetRect(RECT* R, int Left, int Top, int Right, int Bottom);
VANTREL_API BOOL InflateRect(RECT* R, int Dx, int Dy);
VANTREL_API BOOL OffsetRect(RECT* R, int Dx, int Dy);
/// Both return FALSE (and an empty Dest) when the result is empty.
VANTREL_API BOOL IntersectRect(RECT* Dest, const RECT* A, const RECT* B);
VANTREL_API BOOL UnionRect(RECT* Dest, const RECT* A, const RECT* B);
/// Left/top inclusive, right/bottom exclusive.
VANTREL_API BOOL PtInRect(const RECT* R, POINT P);
VANTREL_API BOOL IsRectEmpty(const RECT* R);

// ---- System colours ---------------------------------------------------------------

/// The classic scheme; 0 for an index out of range.
VANTREL_API COLORREF GetSysColor(int Index);
/// One shared brush per index, never deleted (DeleteObject on it does nothing and
/// returns TRUE); nullptr for an index out of range. Follows SetSysColors.
VANTREL_API HBRUSH GetSysColorBrush(int Index);
VANTREL_API BOOL SetSysColors(int Count, const int* Elements, const COLORREF* Colors);
/// Back to the classic scheme (tests).
VANTREL_API void ResetSysColors();

// ---- Drawing objects -----------------------------------------------------------------

VANTREL_API HBRUSH CreateSolidBrush(COLORREF Color);
/// A brush that tiles a copy of the bitmap (taken now), aligned to the device origin.
VANTREL_API HBRUSH CreatePatternBrush(HBITMAP Bitmap);
/// PS_SOLID, PS_NULL, PS_INSIDEFRAME (drawn solid), PS_DOT/PS_DASH (width 1).
VANTREL_API HPEN CreatePen(int Style, int Width, COLORREF Color);
/// Stock objects are shared and survive DeleteObject.
VANTREL_API HGDIOBJ GetStockObject(int Object);
/// A deleted object that is still selected into a DC stays usable by that DC
/// until it is deselected or the DC is deleted; its handle is invalid at once.
VANTREL_API BOOL DeleteObject(HGDIOBJ Object);
/// OBJ_* or 0 for an invalid handle.
VANTREL_API DWORD GetObjectType(HGDIOBJ Object);
/// Fills Out with a LOGBRUSH, LOGPEN, LOGFONT or BITMAP; Size is the size of the
/// buffer. Returns the bytes written, 0 when the handle is invalid or the buffer
/// is too small. Out nullptr: the size needed.
VANTREL_API int GetObject(HGDIOBJ Object, int Size, void* Out);

// ---- Device contexts -------------------------------------------------------------------

/// A memory DC with a 1x1 bitmap selected; select a bitmap to draw into it.
/// Dc may be nullptr or any valid DC (its font is not inherited, as usual).
VANTREL_API HDC CreateCompatibleDC(HDC Dc);
/// Deletes a memory DC; a window DC must go back through ReleaseDC/EndPaint.
VANTREL_API BOOL DeleteDC(HDC Dc);
/// Bitmaps, brushes, pens and fonts; returns the previous object of that kind.
/// A region is applied as SelectClipRgn would and returns nullptr. nullptr
/// for an invalid handle, or for a bitmap already selected into another DC.
VANTREL_API HGDIOBJ SelectObject(HDC Dc, HGDIOBJ Object);
VANTREL_API HGDIOBJ GetCurrentObject(HDC Dc, UINT Type);
VANTREL_API int GetDeviceCaps(HDC Dc, int Index);
/// Returns the new saved-state level (1, 2, ...), 0 on failure. RestoreDC with
/// a negative Level counts back from the latest (-1: the latest).
VANTREL_API int SaveDC(HDC Dc);
VANTREL_API BOOL RestoreDC(HDC Dc, int Level);

VANTREL_API COLORREF SetTextColor(HDC Dc, COLORREF Color); // returns the old one, CLR_INVALID on failure
VANTREL_API COLORREF GetTextColor(HDC Dc);
VANTREL_API COLORREF SetBkColor(HDC Dc, COLORREF Color);
VANTREL_API COLORREF GetBkColor(HDC Dc);
VANTREL_API int SetBkMode(HDC Dc, int Mode); // TRANSPARENT or OPAQUE; returns the old one, 0 on failure
VANTREL_API UINT SetTextAlign(HDC Dc, UINT Align);
VANTREL_API UINT GetTextAlign(HDC Dc);
VANTREL_API int SetROP2(HDC Dc, int Mode);

VANTREL_API BOOL SetViewportOrgEx(HDC Dc, int X, int Y, POINT* Old);
VANTREL_API BOOL OffsetViewportOrgEx(HDC Dc, int Dx, int Dy, POINT* Old);
VANTREL_API BOOL SetWindowOrgEx(HDC Dc, int X, int Y, POINT* Old);
VANTREL_API BOOL GetWindowOrgEx(HDC Dc, POINT* Out);
VANTREL_API BOOL SetBrushOrgEx(HDC Dc, int X, int Y, POINT* Old);
/// Logical to device (DC space, before the window DC's own offset) and back.
VANTREL_API BOOL LPtoDP(HDC Dc, POINT* Points, int Count);

// ---- Regions and clipping -----------------------------------------------------------------

VANTREL_API HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom);
/// Dest may be one of the sources. RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY.
VANTREL_API int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode);
VANTREL_API int GetRgnBox(HRGN Rgn, RECT* Out);
VANTREL_API BOOL PtInRegion(HRGN Rgn, int X, int Y);

/// The application clip, intersected with the system clip of window DCs.
/// Regions are in device units of the DC (not moved by later origin changes),
/// rectangles for Intersect/Exclude are logical, as on the platform.
VANTREL_API int SelectClipRgn(HDC Dc, HRGN Rgn); // nullptr: no application clip
VANTREL_API int IntersectClipRect(HDC Dc, int Left, int Top, int Right, int Bottom);
VANTREL_API int ExcludeClipRect(HDC Dc, int Left, int Top, int Right, int Bottom);
/// Bounds of what can be drawn, logical coordinates.
VANTREL_API int GetClipBox(HDC Dc, RECT* Out);
VANTREL_API BOOL PtVisible(HDC Dc, int X, int Y);
VANTREL_API BOOL RectVisible(HDC Dc, const RECT* R);

// ---- Drawing -------------------------------------------------------------------------------

VANTREL_API COLORREF SetPixel(HDC Dc, int X, int Y, COLORREF Color); // the colour set, CLR_INVALID if clipped
VANTREL_API COLORREF GetPixel(HDC Dc, int X, int Y);                 // CLR_INVALID outside the clip
VANTREL_API BOOL MoveToEx(HDC Dc, int X, int Y, POINT* Old);
VANTREL_API BOOL GetCurrentPositionEx(HDC Dc, POINT* Out);
/// Draws with the pen and the ROP2 mode, leaving out the end point.
VANTREL_API BOOL LineTo(HDC Dc, int X, int Y);
/// Interiors with the brush, outlines with the pen.
VANTREL_API BOOL Rectangle(HDC Dc, int Left, int Top, int Right, int Bottom);
VANTREL_API BOOL Ellipse(HDC Dc, int Left, int Top, int Right, int Bottom);
/// A rectangle with corners rounded by an ellipse of Width x Height.
VANTREL_API BOOL RoundRect(HDC Dc, int Left, int Top, int Right, int Bottom, int Width, int Height);
VANTREL_API BOOL Polygon(HDC Dc, const POINT* Points, int Count);

/// Brush may also be a system colour index + 1 cast to HBRUSH, as the platform
/// allows for class backgrounds. Nothing is drawn for a null brush.
VANTREL_API int FillRect(HDC Dc, const RECT* R, HBRUSH Brush);
VANTREL_API int FrameRect(HDC Dc, const RECT* R, HBRUSH Brush);
VANTREL_API BOOL InvertRect(HDC Dc, const RECT* R);
/// Every BDR_* combination and BF_* flag; BF_ADJUST shrinks R by the edge drawn.
VANTREL_API BOOL DrawEdge(HDC Dc, RECT* R, UINT Edge, UINT Flags);
/// A dotted frame drawn by inverting every other pixel: drawing it twice restores.
VANTREL_API BOOL DrawFocusRect(HDC Dc, const RECT* R);

VANTREL_API BOOL PatBlt(HDC Dc, int X, int Y, int Width, int Height, DWORD Rop);
VANTREL_API BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int SrcX, int SrcY,
                        DWORD Rop);
/// Nearest-neighbour; negative widths or heights mirror.
VANTREL_API BOOL StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int SrcX, int SrcY,
                            int SrcWidth, int SrcHeight, DWORD Rop);
/// Stretched copy leaving the pixels of colour Transparent untouched.
VANTREL_API BOOL TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int SrcX, int SrcY,
                                int SrcWidth, int SrcHeight, UINT Transparent);
struct TDib;
/// Draws a picture stretched (nearest-neighbour) onto Dest's rectangle, laid
/// over what is there by its Alpha where it has one. FALSE for a picture whose
/// pixel count does not match its size.
VANTREL_API BOOL StretchDib(HDC Dest, int X, int Y, int Width, int Height, const TDib& Src);
/// Stretched copy painting the pixels of colour Transparent with Brush instead
/// (the class library's BrushCopy). Brush nullptr leaves them untouched.
VANTREL_API BOOL BrushCopyBlt(HDC Dest, const RECT* DestRect, HDC Src, const RECT* SrcRect,
                              COLORREF Transparent, HBRUSH Brush);

// ---- Text ------------------------------------------------------------------------------------
// Text is UTF-8; Count is in bytes, -1 for a NUL-terminated string. Invalid
// UTF-8 bytes are drawn as U+FFFD, one each.

VANTREL_API HFONT CreateFontIndirect(const LOGFONT* Font);
VANTREL_API HFONT CreateFont(int Height, int Width, int Escapement, int Orientation, int Weight, DWORD Italic,
                             DWORD Underline, DWORD StrikeOut, DWORD CharSet, DWORD OutPrecision,
                             DWORD ClipPrecision, DWORD Quality, DWORD PitchAndFamily, const char* FaceName);

VANTREL_API BOOL TextOut(HDC Dc, int X, int Y, const char* Text, int Count);
/// Rect: the opaque background (ETO_OPAQUE) and/or the clip (ETO_CLIPPED).
/// Dx: per-character advances (one per code point), or nullptr.
VANTREL_API BOOL ExtTextOut(HDC Dc, int X, int Y, UINT Options, const RECT* Rect, const char* Text, int Count,
                            const int* Dx);
/// Returns the height of the text drawn (DT_CALCRECT: measured, R updated to
/// fit, nothing drawn). '&' marks an underlined mnemonic unless DT_NOPREFIX.
VANTREL_API int DrawText(HDC Dc, const char* Text, int Count, RECT* R, UINT Format);
VANTREL_API BOOL GetTextExtentPoint32(HDC Dc, const char* Text, int Count, SIZE* Out);
/// How many code points fit in MaxExtent pixels; Dx (optional, Fit entries)
/// gets the cumulative extents, as the platform gives them.
VANTREL_API BOOL GetTextExtentExPoint(HDC Dc, const char* Text, int Count, int MaxExtent, int* Fit, int* Dx,
                                      SIZE* Out);
VANTREL_API BOOL GetTextMetrics(HDC Dc, TEXTMETRIC* Out);
/// The face name of the selected font as asked for (not the face matched); returns its length.
VANTREL_API int GetTextFace(HDC Dc, int Count, char* Out);
/// The glyph index of each code point of Text in the face matched for the
/// selected font, into Out (room for one entry per code point); returns the
/// number of entries. With GGI_MARK_NONEXISTING_GLYPHS a character the face
/// lacks gets 0xFFFF instead of 0, also where drawing would borrow it from
/// another face.
VANTREL_API DWORD GetGlyphIndices(HDC Dc, const char* Text, int Count, WORD* Out, DWORD Flags);

} // namespace win
