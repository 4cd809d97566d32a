// SPDX-License-Identifier: MIT
// TImage: a windowless control that shows a picture.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Picture.h"
#include "win/Export.h"

#include <memory>

namespace vcl {

/// Shows its Picture at the top-left corner, centred (Center), stretched to the
/// client area (Stretch), scaled keeping its shape (Proportional: also shrinks
/// a picture larger than the control, never enlarges one unless Stretch), and
/// with AutoSize takes the picture's size. Transparent draws a bitmap without
/// the pixels of its transparent colour; PNG and icon pictures always show
/// through where they are transparent. Pictures decode whole when read, so
/// IncrementalDisplay is kept and stored but shows nothing partial.
class VANTREL_API TImage : public TGraphicControl {
    VCL_CLASS(TImage)
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* GetPicture() const { return FPicture.get(); }
    void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
    /// The bitmap's canvas, for drawing into the picture; an empty picture gets
    /// a bitmap of the control's size first. A picture of another class raises
    /// EInvalidOperation, as only bitmaps can be drawn on.
    TCanvas* GetCanvas();

    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool GetCenter() const { return FCenter; }
    void SetCenter(bool Value);
    bool GetIncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool Value) { FIncrementalDisplay = Value; }
    bool GetProportional() const { return FProportional; }
    void SetProportional(bool Value);
    bool GetStretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    /// Where the picture is drawn, in client coordinates.
    TRect DestRect();

protected:
    void Paint() override;
    void Loaded() override;

private:
    void PictureChanged();
    void AdjustToPicture();

    std::unique_ptr<TPicture> FPicture;
    bool FAutoSize = false;
    bool FCenter = false;
    bool FIncrementalDisplay = false;
    bool FProportional = false;
    bool FStretch = false;
    bool FTransparent = false;
};

} // namespace vcl
