// SPDX-License-Identifier: MIT
// TCanvas: drawing through a device context with lazily selected objects.
#include "vcl/Graphics.h"

#include "win/Gdi.h"

namespace vcl {

namespace {

// Draws on a device context while putting off the selection of font, pen and brush until an
// operation needs them. FState records what is currently valid: ObjectChanged clears a bit when an
// object changes, and RequireState selects whatever is wanted but not valid. Operations that alter
// pixels call Changing first, then RequireState, then GDI, then Changed. SetHandle and the
// destructor go through DeselectHandles before they let go of a context.
int RopFromMode(TPenMode Mode) {
    // TPenMode indexes this table directly, so the entries must stay in the order of that
    // enumeration, with values from 0 to 15.
    static constexpr int Rops[] = {
        win::R2_BLACK,       win::R2_WHITE,      win::R2_NOP,         win::R2_NOT,
        win::R2_COPYPEN,     win::R2_NOTCOPYPEN, win::R2_MERGEPENNOT, win::R2_MASKPENNOT,
        win::R2_MERGENOTPEN, win::R2_MASKNOTPEN, win::R2_MERGEPEN,    win::R2_NOTMERGEPEN,
        win::R2_MASKPEN,     win::R2_NOTMASKPEN, win::R2_XORPEN,      win::R2_NOTXORPEN};
    return Rops[Mode];
}

} // namespace

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    // The hooks capture this, so the canvas must stay at one address for as long as its objects
    // can report changes.
    FFont->OnChange = [this](TObject* Sender) { ObjectChanged(Sender); };
    FPen->OnChange = [this](TObject* Sender) { ObjectChanged(Sender); };
    FBrush->OnChange = [this](TObject* Sender) { ObjectChanged(Sender); };
}

TCanvas::~TCanvas() {
    // The objects go before the DC could be asked about them again.
    DeselectHandles();
    FHandle = nullptr;
}

// Code that draws on the handle itself finds the canvas's font, pen and brush
// in place.
win::HDC TCanvas::GetHandle() {
    RequireState(csHandleValid | csFontValid | csPenValid | csBrushValid);
    return FHandle;
}

// Setting the same handle again keeps the current selections. A new one starts with only its
// handle bit, so the objects are selected on next use; null clears every bit, and the next drawing
// operation calls CreateHandle.
void TCanvas::SetHandle(win::HDC Value) {
    if (FHandle == Value) return;
    DeselectHandles();
    FHandle = Value;
    FState = Value ? unsigned{csHandleValid} : 0u;
}

void TCanvas::DeselectHandles() {
    if (!FHandle) return;
    if (FState & csFontValid) win::SelectObject(FHandle, FOldFont);
    if (FState & csPenValid) win::SelectObject(FHandle, FOldPen);
    if (FState & csBrushValid) win::SelectObject(FHandle, FOldBrush);
    FOldFont = FOldPen = FOldBrush = nullptr;
    // Only the handle stays valid, so a later RequireState on the same context selects the objects
    // afresh.
    FState &= csHandleValid;
}

void TCanvas::ObjectChanged(TObject* Sender) {
    // The new object is selected when a drawing operation next needs it. The
    // old one may be deleted meanwhile; the DC keeps using it until then.
    if (Sender == FFont.get())
        FState &= ~csFontValid;
    else if (Sender == FPen.get())
        FState &= ~csPenValid;
    else if (Sender == FBrush.get())
        FState &= ~csBrushValid;
}

// Does only the missing work: if handle and brush are valid and handle, pen and brush are wanted,
// just the pen is selected. The handle comes first because the other steps select into it.
void TCanvas::RequireState(unsigned Wanted) {
    unsigned Needed = Wanted & ~FState;
    if (!Needed) return;
    if (Needed & csHandleValid) {
        CreateHandle();
        if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
        FState |= csHandleValid;
    }
    if (Needed & csFontValid) {
        win::HGDIOBJ Old = win::SelectObject(FHandle, FFont->GetHandle());
        // Only the first replaced object is kept. On later selections Old is an earlier object of
        // this canvas, not the one the context came with.
        if (!FOldFont) FOldFont = Old;
        win::SetTextColor(FHandle, ColorToRGB(FFont->GetColor()));
    }
    if (Needed & csPenValid) {
        win::HGDIOBJ Old = win::SelectObject(FHandle, FPen->GetHandle());
        if (!FOldPen) FOldPen = Old;
        // The mix mode belongs to the pen, so it is renewed together with it.
        win::SetROP2(FHandle, RopFromMode(FPen->GetMode()));
    }
    if (Needed & csBrushValid) {
        win::HGDIOBJ Old = win::SelectObject(FHandle, FBrush->GetHandle());
        if (!FOldBrush) FOldBrush = Old;
        win::SetBkColor(FHandle, ColorToRGB(FBrush->GetColor()));
        // The background mode decides whether the gaps in text and broken lines are filled, which
        // is why text and line drawing ask for the brush too.
        win::SetBkMode(FHandle, FBrush->GetStyle() == bsClear ? win::TRANSPARENT : win::OPAQUE);
    }
    // The bits are set last, so an exception on the way leaves the objects marked as still to be
    // selected.
    FState |= Needed;
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

void TCanvas::FillRect(const TRect& R) {
    Changing();
    RequireState(csHandleValid | csBrushValid);
    win::FillRect(FHandle, &R, FBrush->GetHandle());
    Changed();
}

// GDI draws this frame with the brush, one unit wide, so the pen is not required.
void TCanvas::FrameRect(const TRect& R) {
    Changing();
    RequireState(csHandleValid | csBrushValid);
    win::FrameRect(FHandle, &R, FBrush->GetHandle());
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    Changing();
    RequireState(csHandleValid | csPenValid | csBrushValid);
    win::Rectangle(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    Changing();
    RequireState(csHandleValid | csPenValid | csBrushValid);
    win::Ellipse(FHandle, X1, Y1, X2, Y2);
    Changed();
}

// X3 and Y3 are the width and height of the ellipse that rounds the corners.
void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    Changing();
    RequireState(csHandleValid | csPenValid | csBrushValid);
    win::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
    // Nothing is drawn for an empty list, so no change is announced either.
    if (Points.empty()) return;
    Changing();
    RequireState(csHandleValid | csPenValid | csBrushValid);
    win::Polygon(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

// Moving alters no pixels, hence no Changing or Changed. FPenPos mirrors the position held by the
// context.
void TCanvas::MoveTo(int X, int Y) {
    RequireState(csHandleValid);
    win::MoveToEx(FHandle, X, Y, nullptr);
    FPenPos = TPoint{X, Y};
}

// GDI leaves the end point itself undrawn, but the position still moves there.
void TCanvas::LineTo(int X, int Y) {
    Changing();
    RequireState(csHandleValid | csPenValid | csBrushValid);
    win::LineTo(FHandle, X, Y);
    FPenPos = TPoint{X, Y};
    Changed();
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
    Changing();
    RequireState(csHandleValid | csFontValid | csBrushValid);
    win::TextOut(FHandle, X, Y, Text.data(), static_cast<int>(Text.size()));
    win::SIZE Extent{};
    win::GetTextExtentPoint32(FHandle, Text.data(), static_cast<int>(Text.size()), &Extent);
    // The pen ends at the right of the text: a 40-wide string drawn at X 10 leaves it at 50, ready
    // for more text on the same line.
    MoveTo(X + Extent.cx, Y);
    Changed();
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
    Changing();
    RequireState(csHandleValid | csFontValid | csBrushValid);
    win::UINT Options = win::ETO_CLIPPED;
    // The opaque option fills all of R with the background colour, not just the cells behind the
    // text.
    if (FBrush->GetStyle() != bsClear) Options |= win::ETO_OPAQUE;
    win::ExtTextOut(FHandle, X, Y, Options, &R, Text.data(), static_cast<int>(Text.size()), nullptr);
    Changed();
}

win::SIZE TCanvas::TextExtent(const std::string& Text) {
    RequireState(csHandleValid | csFontValid);
    win::SIZE Extent{};
    win::GetTextExtentPoint32(FHandle, Text.data(), static_cast<int>(Text.size()), &Extent);
    return Extent;
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    if (!Bitmap || Bitmap->GetEmpty()) return;
    Changing();
    RequireState(csHandleValid | csBrushValid);
    win::HDC Src = Bitmap->GetCanvas()->PlainHandle();
    // A clear brush has nothing to fill with, so null is passed in its place.
    win::HBRUSH Fill = FBrush->GetStyle() == bsClear ? nullptr : FBrush->GetHandle();
    win::BrushCopyBlt(FHandle, &Dest, Src, &Source, ColorToRGB(Color), Fill);
    Changed();
}

// GDI draws this by XOR, so a second call with the same rectangle removes it.
void TCanvas::DrawFocusRect(const TRect& R) {
    Changing();
    RequireState(csHandleValid | csBrushValid);
    win::DrawFocusRect(FHandle, &R);
    Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    if (!Graphic || Graphic->GetEmpty()) return;
    Changing();
    RequireState(csHandleValid);
    // The graphic keeps its own size: 32 by 16 at (10, 20) gives the rectangle 10, 20, 42, 36.
    Graphic->Draw(this, TRect{X, Y, X + Graphic->GetWidth(), Y + Graphic->GetHeight()});
    Changed();
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic) {
    if (!Graphic || Graphic->GetEmpty()) return;
    Changing();
    RequireState(csHandleValid);
    Graphic->Draw(this, R);
    Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    Changing();
    // StretchBlt colours a monochrome source with the text and background colours of the target,
    // which are set along with the font and brush.
    RequireState(csHandleValid | csFontValid | csBrushValid);
    win::HDC Src = Canvas->PlainHandle();
    win::StretchBlt(FHandle, Dest.left, Dest.top, Dest.right - Dest.left, Dest.bottom - Dest.top, Src,
                    Source.left, Source.top, Source.right - Source.left, Source.bottom - Source.top,
                    FCopyMode);
    Changed();
}

TColor TCanvas::GetPixels(int X, int Y) {
    RequireState(csHandleValid);
    win::COLORREF C = win::GetPixel(FHandle, X, Y);
    // GDI returns CLR_INVALID for a point outside the clipping region.
    if (C == win::CLR_INVALID) return clNone;
    return static_cast<TColor>(C);
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    Changing();
    RequireState(csHandleValid | csPenValid);
    win::SetPixel(FHandle, X, Y, ColorToRGB(Value));
    Changed();
}

// Rect is shrunk in place and ends as the area inside the frame: 0, 0, 10, 10 with Width 2 becomes
// 2, 2, 8, 8. The canvas's brush stays solid and keeps the last colour set.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    // Each ring: the top and left lines, then the bottom and right ones over
    // their shared corners.
    Canvas->GetBrush()->SetStyle(bsSolid);
    for (; Width > 0; --Width) {
        const TRect& R = Rect;
        // Stops early once the rings have used up the rectangle, so a large Width cannot draw
        // inverted ones.
        if (R.right <= R.left || R.bottom <= R.top) break;
        Canvas->GetBrush()->SetColor(TopColor);
        // The qualifier is needed because the parameter Rect hides the function of that name.
        Canvas->FillRect(vcl::Rect(R.left, R.top, R.right - 1, R.top + 1));
        Canvas->FillRect(vcl::Rect(R.left, R.top, R.left + 1, R.bottom - 1));
        Canvas->GetBrush()->SetColor(BottomColor);
        Canvas->FillRect(vcl::Rect(R.right - 1, R.top, R.right, R.bottom));
        Canvas->FillRect(vcl::Rect(R.left, R.bottom - 1, R.right, R.bottom));
        win::InflateRect(&Rect, -1, -1);
    }
}

} // namespace vcl
