// SPDX-License-Identifier: MIT
// TImage: a picture on a form.
#include "vcl/Image.h"

#include "vcl/Menus.h"

#include "win/Gdi.h"
#include "win/User.h"

namespace vcl {

VCL_PUBLISH(TImage, TGraphicControl) {
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Bool("AutoSize", &T::GetAutoSize, &T::SetAutoSize, false)
        .Bool("Center", &T::GetCenter, &T::SetCenter, false)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Bool("IncrementalDisplay", &T::GetIncrementalDisplay, &T::SetIncrementalDisplay, false)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Object("Picture", &T::GetPicture, &T::SetPicture)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("Proportional", &T::GetProportional, &T::SetProportional, false)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& I) { return !I.GetParentShowHint(); })
        .Bool("Stretch", &T::GetStretch, &T::SetStretch, false)
        .Bool("Transparent", &T::GetTransparent, &T::SetTransparent, false)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    FControlStyle.Include(csReplicatable);
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
    SetBounds(GetLeft(), GetTop(), 105, 105);
}

TImage::~TImage() {
    FPicture->OnChange = nullptr;
}

TCanvas* TImage::GetCanvas() {
    if (!FPicture->GetGraphic()) {
        auto Bitmap = std::make_unique<TBitmap>();
        Bitmap->SetSize(GetWidth(), GetHeight());
        FPicture->SetGraphic(Bitmap.get());
    }
    auto* Bitmap = dynamic_cast<TBitmap*>(FPicture->GetGraphic());
    if (!Bitmap) throw EInvalidOperation("Can only modify an image if it contains a bitmap");
    return Bitmap->GetCanvas();
}

TRect TImage::DestRect() {
    int W = FPicture->GetWidth(), H = FPicture->GetHeight();
    const int CW = GetClientWidth(), CH = GetClientHeight();
    if (FStretch || (FProportional && (W > CW || H > CH))) {
        if (FProportional && W > 0 && H > 0) {
            const double Aspect = static_cast<double>(W) / H;
            if (W > H) {
                W = CW;
                H = static_cast<int>(CW / Aspect);
                if (H > CH) {
                    H = CH;
                    W = static_cast<int>(CH * Aspect);
                }
            } else {
                H = CH;
                W = static_cast<int>(CH * Aspect);
                if (W > CW) {
                    W = CW;
                    H = static_cast<int>(CW / Aspect);
                }
            }
        } else {
            W = CW;
            H = CH;
        }
    }
    TRect R{0, 0, W, H};
    if (FCenter) win::OffsetRect(&R, (CW - W) / 2, (CH - H) / 2);
    return R;
}

void TImage::Paint() {
    TCanvas* C = TGraphicControl::GetCanvas();
    if (GetComponentState().Contains(csDesigning)) {
        // The outline shows where an empty image sits on a form being designed.
        C->GetPen()->SetStyle(psDash);
        C->GetBrush()->SetStyle(bsClear);
        C->Rectangle(0, 0, GetWidth(), GetHeight());
    }
    if (TGraphic* G = FPicture->GetGraphic(); G && !G->GetEmpty()) C->StretchDraw(DestRect(), G);
}

void TImage::PictureChanged() {
    TGraphic* G = FPicture->GetGraphic();
    if (G && G->GetTransparent() != FTransparent) {
        // Taking the image's setting changes the graphic, which comes back here.
        G->SetTransparent(FTransparent);
        return;
    }
    AdjustToPicture();
    // A picture that covers the control hides what lies behind it.
    const TRect D = DestRect();
    const bool Covers = G && !G->GetEmpty() && !FTransparent && D.left <= 0 && D.top <= 0 &&
                        D.right >= GetWidth() && D.bottom >= GetHeight() &&
                        (dynamic_cast<TBitmap*>(G) || dynamic_cast<TJPEGImage*>(G));
    if (Covers)
        FControlStyle.Include(csOpaque);
    else
        FControlStyle.Exclude(csOpaque);
    Invalidate();
}

void TImage::AdjustToPicture() {
    if (!FAutoSize || GetComponentState().Contains(csLoading)) return;
    const int W = FPicture->GetWidth(), H = FPicture->GetHeight();
    if (W > 0 && H > 0) SetBounds(GetLeft(), GetTop(), W, H);
}

void TImage::Loaded() {
    TGraphicControl::Loaded();
    PictureChanged();
}

void TImage::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    AdjustToPicture();
}

void TImage::SetCenter(bool Value) {
    if (FCenter == Value) return;
    FCenter = Value;
    PictureChanged();
}

void TImage::SetProportional(bool Value) {
    if (FProportional == Value) return;
    FProportional = Value;
    PictureChanged();
}

void TImage::SetStretch(bool Value) {
    if (FStretch == Value) return;
    FStretch = Value;
    PictureChanged();
}

void TImage::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    PictureChanged();
}

} // namespace vcl
