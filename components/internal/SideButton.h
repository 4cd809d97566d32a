// SPDX-License-Identifier: MIT
// What the edits with a button at their right edge (TSpinEdit97's spin pair,
// TCustomLinkEdit97's button) share: the button's width limit, its place with
// the separator strip beside it, the pointer's presence over the edit, and the
// frame painted over the border.
#pragma once

#include "vcl/Controls.h"

namespace vantrel {

class TSideButtonFrame {
public:
    explicit TSideButtonFrame(vcl::TWinControl& Edit) : FEdit(Edit) {}
    TSideButtonFrame(const TSideButtonFrame&) = delete;
    TSideButtonFrame& operator=(const TSideButtonFrame&) = delete;

    /// The edit widens to the button plus 4 pixels, and a window's size
    /// travels in 16 bits: a wider button (or a negative width) cannot be kept.
    static int ClampWidth(int Value);

    /// Takes Button as the edit's side button and makes the 2-pixel strip
    /// between the text and it, left of Button as it stands and as tall as it;
    /// the edit owns the strip.
    vcl::TWinControl& Attach(vcl::TControl& Button);
    /// The owned button and strip are going: nothing reaches for them again.
    void Detach() {
        FButton = nullptr;
        FSeparator = nullptr;
    }
    bool Attached() const { return FButton && FSeparator; }
    vcl::TWinControl* Separator() const { return FSeparator; }

    /// Puts the button at Width against the edit's right edge. It reaches one
    /// pixel past the client area on the right and at the bottom, where the
    /// frame covers the border ring; an edit under 5 pixels tall gets an empty
    /// button rather than an inverted one.
    void PlaceButton(int Width);
    /// The size handling: keeps the edit at least the button plus 4 pixels
    /// wide (no minimum height), then places the button and the strip left of it.
    void Layout();

    /// From the mouse-enter notification to the mouse-leave notification,
    /// also while the pointer is over the button or the strip.
    bool GetMouseOver() const { return FMouseOver; }
    void SetMouseOver(bool Value) { FMouseOver = Value; }

    /// Paints the frame around the button into DC, a DC of the edit's whole
    /// window: raised and framed in the face colour while Active, a single
    /// left line otherwise. The edits call it from their non-client paint.
    void Paint(win::HDC DC, bool Active) const;

private:
    vcl::TWinControl& FEdit;
    vcl::TControl* FButton = nullptr;
    vcl::TWinControl* FSeparator = nullptr;
    bool FMouseOver = false;
};

} // namespace vantrel
