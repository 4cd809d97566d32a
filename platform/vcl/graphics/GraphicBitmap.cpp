// SPDX-License-Identifier: MIT
// TGraphic and TBitmap: 32-bit bitmaps behind a window-system handle, their
// canvas, transparency, the BMP files and the stored Data property.
#include "vcl/Graphics.h"

#include "win/Bitmap.h"
#include "win/Files.h"
#include "win/Gdi.h"
#include "win/Resources.h"

#include <algorithm>
#include <unordered_set>

namespace vcl {

// Keeps a bitmap behind one owned handle, with a canvas that draws on it through a memory DC made
// on demand. Loading and resizing end in a change of the handle followed by Changed, which runs
// the owner's OnChange; drawing on the canvas reaches the same event. Because the DC holds the
// bitmap selected, it is freed before the handle is replaced, resized, released or deleted, and
// the next drawing makes a new one. Stored data is a BMP file behind a four-byte length, so it
// passes through the same codec as the byte loaders.
void TGraphic::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    Changed();
}

void TGraphic::Changed() {
    if (OnChange) OnChange(this);
}

namespace {

// The canvas of a bitmap: a memory DC with the bitmap selected, made on first use.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* Bitmap) : FBitmap(Bitmap) {}
    ~TBitmapCanvas() override { FreeContext(); }

    // Can be called again at no cost: without a DC it returns at once, so the destructor may
    // follow a bitmap that has already freed the DC. The drawing objects and the original bitmap
    // change places while the DC still exists, which leaves the TBitmap's own handle unselected
    // and ready to be deleted.
    void FreeContext() {
        if (!FDC) return;
        DeselectHandles();
        SetHandle(nullptr);
        if (FOldBitmap) win::SelectObject(FDC, FOldBitmap);
        win::DeleteDC(FDC);
        FDC = nullptr;
        FOldBitmap = nullptr;
    }

protected:
    // An earlier DC goes first, so FDC and FOldBitmap describe one DC at a time. When no DC can be
    // made, the canvas stays without a handle.
    void CreateHandle() override {
        FreeContext();
        win::HDC DC = win::CreateCompatibleDC(nullptr);
        if (!DC) return;
        // An empty bitmap has nothing to select; FOldBitmap then stays null and FreeContext skips
        // putting it back.
        if (win::HBITMAP B = FBitmap->GetHandle()) FOldBitmap = win::SelectObject(DC, B);
        FDC = DC;
        SetHandle(DC);
    }

private:
    TBitmap* FBitmap;
    win::HDC FDC = nullptr;
    win::HGDIOBJ FOldBitmap = nullptr;
};

constexpr std::uint32_t WhitePixel = 0x00FFFFFF;

// Does not return, and the loaders rely on that: going on would pass a null handle to SetHandle
// and clear the present picture.
void ThrowGraphic(const std::string& What, const std::string& Error) {
    throw EInvalidGraphic(What + ": " + Error);
}

} // namespace

// The GetEmpty test is needed because WriteData by itself answers an empty bitmap with four zero
// bytes, not with nothing.
VCL_PUBLISH(TBitmap, TPersistent) {
    // An empty bitmap stores nothing at all.
    Published.Binary(
        "Data", [](TBitmap& B) { return B.GetEmpty() ? std::vector<std::uint8_t>{} : B.WriteData(); },
        [](TBitmap& B, const std::vector<std::uint8_t>& Data) { B.ReadData(Data); });
}

TBitmap::TBitmap() = default;

// The DC lets go of the bitmap before the bitmap is deleted.
TBitmap::~TBitmap() {
    FreeCanvasContext();
    FCanvas.reset();
    if (FHandle) win::DeleteObject(FHandle);
}

// Drops only the DC. The canvas object stays, so a pointer from GetCanvas remains good across a
// resize or a load. The cast holds because GetCanvas fills FCanvas with a TBitmapCanvas.
void TBitmap::FreeCanvasContext() {
    if (FCanvas) static_cast<TBitmapCanvas*>(FCanvas.get())->FreeContext();
}

void TBitmap::Changed() {
    TGraphic::Changed();
}

void TBitmap::Assign(TPersistent* Source) {
    if (!Source) {
        SetHandle(nullptr);
        return;
    }
    if (auto* B = dynamic_cast<TBitmap*>(Source)) {
        if (B == this) return;
        // The pixels travel through a TDib into a new bitmap, so each object owns a handle of its
        // own. An empty source leaves Copy null, and SetHandle then clears this bitmap.
        win::HBITMAP Copy = nullptr;
        win::TDib Dib;
        if (B->FHandle && win::GetBitmapDib(B->FHandle, Dib)) Copy = win::CreateBitmapFromDib(Dib);
        FTransparentColor = B->FTransparentColor;
        FTransparentMode = B->FTransparentMode;
        SetTransparent(B->GetTransparent());
        SetHandle(Copy);
        return;
    }
    TGraphic::Assign(Source);
}

// Takes ownership of Value and deletes the handle held before. Passing the current handle does
// nothing; without that test it would be deleted and then kept.
void TBitmap::SetHandle(win::HBITMAP Value) {
    if (FHandle == Value) return;
    FreeCanvasContext();
    if (FHandle) win::DeleteObject(FHandle);
    FHandle = Value;
    Changed();
}

// Hands the bitmap to the caller, who has to delete it from then on. FHandle is cleared before
// Changed, so a listener already finds the bitmap empty.
win::HBITMAP TBitmap::ReleaseHandle() {
    FreeCanvasContext();
    win::HBITMAP H = FHandle;
    FHandle = nullptr;
    if (H) Changed();
    return H;
}

int TBitmap::GetWidth() const {
    const win::TSurface* S = FHandle ? win::GetBitmapSurface(FHandle) : nullptr;
    return S ? S->Width() : 0;
}

int TBitmap::GetHeight() const {
    const win::TSurface* S = FHandle ? win::GetBitmapSurface(FHandle) : nullptr;
    return S ? S->Height() : 0;
}

void TBitmap::SetWidth(int Value) {
    SetSize(Value, GetHeight());
}

void TBitmap::SetHeight(int Value) {
    SetSize(GetWidth(), Value);
}

// Negative sides count as 0. The product of the sides is taken in 64 bits so that it cannot wrap:
// 65536 x 65536 is 4294967296, already past 32 bits.
void TBitmap::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    // The handle test matters for 0 x 0: a bitmap without a handle reports that size too, and
    // still goes on to ask for one.
    if (AWidth == GetWidth() && AHeight == GetHeight() && FHandle) return;
    const std::string Size = std::to_string(AWidth) + " x " + std::to_string(AHeight);
    // The BMP codec's bound: a bigger picture could not be stored and read back.
    if (AWidth > win::MaxBmpSide || AHeight > win::MaxBmpSide ||
        static_cast<std::uint64_t>(AWidth) * static_cast<std::uint64_t>(AHeight) > win::MaxBmpPixels)
        throw EInvalidGraphic("Bitmap size " + Size + " is too large (at most " +
                              std::to_string(win::MaxBmpSide) + " pixels a side and " +
                              std::to_string(win::MaxBmpPixels) + " in all)");
    // The DC's clip was made for the old size; the next drawing makes a new one.
    FreeCanvasContext();
    try {
        ResizeHandle(AWidth, AHeight);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Not enough memory for a bitmap of " + Size + " pixels");
    }
    Changed();
}

// Relies on SetSize to check the limits and free the canvas DC beforehand, and to notify
// afterwards.
void TBitmap::ResizeHandle(int AWidth, int AHeight) {
    if (!FHandle) {
        FHandle = win::CreateBitmap(AWidth, AHeight, 1, 32, nullptr);
        if (!FHandle)
            throw EInvalidGraphic("Bitmap size " + std::to_string(AWidth) + " x " + std::to_string(AHeight) +
                                  " is not supported");
        if (win::TSurface* S = win::GetBitmapSurface(FHandle)) S->Fill(S->Bounds(), WhitePixel);
    } else {
        // The old size is read before ResizeBitmap, because the strips to whiten lie between the
        // old size and the new one.
        win::TSurface* S = win::GetBitmapSurface(FHandle);
        int OldW = S ? S->Width() : 0;
        int OldH = S ? S->Height() : 0;
        if (!win::ResizeBitmap(FHandle, AWidth, AHeight))
            throw EInvalidGraphic("Bitmap size " + std::to_string(AWidth) + " x " + std::to_string(AHeight) +
                                  " is not supported");
        if ((S = win::GetBitmapSurface(FHandle))) {
            // New pixels are white, as a freshly sized bitmap is drawn on.
            if (AWidth > OldW) S->Fill(win::RECT{OldW, 0, AWidth, AHeight}, WhitePixel);
            // The two strips never overlap. From 10 x 10 to 15 x 12 they are {10, 0, 15, 12} and
            // {0, 10, 10, 12}; from 10 x 10 to 6 x 12 only {0, 10, 6, 12} is filled, cut to the
            // narrower width by the min.
            if (AHeight > OldH) S->Fill(win::RECT{0, OldH, std::min(OldW, AWidth), AHeight}, WhitePixel);
        }
    }
}

TCanvas* TBitmap::GetCanvas() {
    if (!FCanvas) {
        auto C = std::make_unique<TBitmapCanvas>(this);
        // Drawing on the canvas changes the picture.
        C->OnChange = [this](TObject*) { Changed(); };
        FCanvas = std::move(C);
    }
    return FCanvas.get();
}

TColor TBitmap::GetTransparentColor() const {
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
    int H = GetHeight();
    if (H <= 0 || GetWidth() <= 0) return clDefault;
    // In automatic mode the bottom-left pixel decides, for a bitmap 16 high the one at (0, 15), so
    // drawing there changes the transparent colour.
    return GetPixel(0, H - 1);
}

// Colour and mode move together: a real colour switches to tmFixed, and clDefault goes back to
// tmAuto.
void TBitmap::SetTransparentColor(TColor Value) {
    if (FTransparentColor == Value) return;
    FTransparentColor = Value;
    FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed();
}

// Switching to tmFixed without a colour freezes the one the corner pixel shows at that moment, so
// later drawing no longer alters it. An empty bitmap has no such pixel and the colour stays
// clDefault.
void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (FTransparentMode == Value) return;
    if (Value == tmAuto)
        FTransparentColor = clDefault;
    else if (FTransparentColor == clDefault)
        FTransparentColor = GetTransparentColor();
    FTransparentMode = Value;
    Changed();
}

// Answers clNone outside the picture and for an empty bitmap; SetPixel ignores the same positions
// without a notification.
TColor TBitmap::GetPixel(int X, int Y) const {
    const win::TSurface* S = FHandle ? win::GetBitmapSurface(FHandle) : nullptr;
    if (!S || X < 0 || Y < 0 || X >= S->Width() || Y >= S->Height()) return clNone;
    return static_cast<TColor>(win::ColorFromPixel(S->At(X, Y)));
}

void TBitmap::SetPixel(int X, int Y, TColor Value) {
    win::TSurface* S = FHandle ? win::GetBitmapSurface(FHandle) : nullptr;
    if (!S || X < 0 || Y < 0 || X >= S->Width() || Y >= S->Height()) return;
    // ColorToRGB settles a system colour now; the pixel does not follow a later change of the
    // system colours.
    S->Set(X, Y, win::PixelFromColor(ColorToRGB(Value)));
    Changed();
}

void TBitmap::LoadFromResourceName(win::HINSTANCE Instance, const std::string& ResName) {
    win::HBITMAP B = win::LoadBitmap(Instance, ResName.c_str());
    if (!B) throw EResNotFound("Resource " + ResName + " not found");
    SetHandle(B);
}

// The new bitmap is complete before SetHandle, so bad bytes leave the present picture in place.
void TBitmap::LoadFromBytes(const std::vector<std::uint8_t>& Bytes) {
    std::string Error;
    win::HBITMAP B = win::LoadBitmapFromBmp(Bytes, &Error);
    if (!B) ThrowGraphic("Bitmap image is not valid", Error);
    SetHandle(B);
}

void TBitmap::LoadFromFile(const std::string& FileName) {
    win::TDib Dib;
    std::string Error;
    if (!win::ReadBmpFile(FileName, Dib, Error)) ThrowGraphic(FileName, Error);
    win::HBITMAP B = win::CreateBitmapFromDib(Dib);
    if (!B) ThrowGraphic(FileName, "the picture cannot be held");
    SetHandle(B);
}

namespace {

// The depth to write: the remembered indexed depth when every pixel is still
// one of the palette's colours (so nothing is lost), else 24 or 32 bits.
int DepthToWrite(const win::TDib& Dib) {
    if (Dib.BitsPerPixel == 32) return 32;
    if (Dib.BitsPerPixel > 8 || Dib.Palette.empty()) return 24;
    std::unordered_set<std::uint32_t> Colors(Dib.Palette.begin(), Dib.Palette.end());
    // The top byte is no part of the colour and is masked off. One foreign pixel is enough: a
    // 4-bit picture with a single colour outside its palette is written with 24 bits.
    for (std::uint32_t P : Dib.Pixels)
        if (!Colors.count(P & 0x00FFFFFF)) return 24;
    return Dib.BitsPerPixel;
}

} // namespace

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
    std::vector<std::uint8_t> Out;
    win::TDib Dib;
    if (FHandle && !win::GetBitmapDib(FHandle, Dib)) throw EInvalidGraphic("Bitmap handle is not valid");
    std::string Error;
    if (!win::WriteBmp(Dib, DepthToWrite(Dib), {}, win::TBmpForm::File, Out, Error))
        ThrowGraphic("Bitmap cannot be written", Error);
    return Out;
}

// The bytes are encoded before the file is touched, so a bitmap that cannot be written as BMP
// leaves an existing file alone.
void TBitmap::SaveToFile(const std::string& FileName) {
    std::vector<std::uint8_t> Bytes = SaveToBytes();
    std::string Error;
    if (!win::WriteFileAtomic(FileName, {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()}, Error))
        throw EInvalidGraphic("Cannot write the bitmap: " + Error);
}

// Takes three forms: no bytes at all, a bare BMP file, and the length with the file behind it as
// WriteData makes it.
void TBitmap::ReadData(const std::vector<std::uint8_t>& Data) {
    if (Data.empty()) {
        SetHandle(nullptr);
        return;
    }
    if (Data.size() >= 2 && Data[0] == 'B' && Data[1] == 'M') {
        LoadFromBytes(Data);
        return;
    }
    if (Data.size() < 4) throw EInvalidGraphic("Bitmap data is too short");
    // Lowest byte first: 36 04 00 00 gives 0x436, or 1078. The last byte is cast before the shift
    // because 128 or more moved up by 24 does not fit an int.
    std::uint32_t Length =
        Data[0] | (Data[1] << 8) | (Data[2] << 16) | (static_cast<std::uint32_t>(Data[3]) << 24);
    // The size is known to be at least 4 here, so the subtraction cannot wrap; adding 4 to Length
    // instead could, for a length near the 32-bit limit.
    if (Length > Data.size() - 4)
        throw EInvalidGraphic("Bitmap data is truncated: " + std::to_string(Length) + " bytes announced, " +
                              std::to_string(Data.size() - 4) + " present");
    // Four zero bytes are what WriteData gives for an empty bitmap.
    if (Length == 0) {
        SetHandle(nullptr);
        return;
    }
    LoadFromBytes(std::vector<std::uint8_t>(Data.begin() + 4, Data.begin() + 4 + Length));
}

std::vector<std::uint8_t> TBitmap::WriteData() const {
    std::vector<std::uint8_t> Bmp;
    if (!GetEmpty()) Bmp = SaveToBytes();
    auto Length = static_cast<std::uint32_t>(Bmp.size());
    // The length, little-endian, then the file.
    std::vector<std::uint8_t> Out(4 + Bmp.size());
    for (int I = 0; I < 4; ++I)
        Out[I] = static_cast<std::uint8_t>(Length >> (8 * I));
    std::copy(Bmp.begin(), Bmp.end(), Out.begin() + 4);
    return Out;
}

// Stretches the whole picture over R, whatever its size. The copy mode of ACanvas counts only for
// an opaque bitmap; a transparent one leaves out the pixels of its transparent colour.
void TBitmap::Draw(TCanvas* ACanvas, const TRect& R) {
    if (GetEmpty()) return;
    win::HDC Dest = ACanvas->PlainHandle();
    win::HDC Src = GetCanvas()->PlainHandle();
    int W = GetWidth(), H = GetHeight();
    if (GetTransparent())
        win::TransparentBlt(Dest, R.left, R.top, R.right - R.left, R.bottom - R.top, Src, 0, 0, W, H,
                            ColorToRGB(GetTransparentColor()));
    else
        win::StretchBlt(Dest, R.left, R.top, R.right - R.left, R.bottom - R.top, Src, 0, 0, W, H,
                        ACanvas->GetCopyMode());
}

} // namespace vcl
