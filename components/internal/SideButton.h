// What the edits with a button at their right edge (TSpinEdit97's spin pair,
// TCustomLinkEdit97's button) share: the button's width limit, its place with
// the separator strip beside it, and the frame painted over the border.
#pragma once

#include "vcl/Controls.h"

namespace vantrel::side_button {

/// The edit widens to the button plus 4 pixels, and a window's size travels
/// in 16 bits: a wider button (or a negative width) cannot be kept.
int ClampWidth(int Value);

/// Puts Button at Width against the edit's right edge. It reaches one pixel
/// past the client area on the right and at the bottom, where the frame
/// covers the border ring; an edit under 5 pixels tall gets an empty button
/// rather than an inverted one.
void PlaceButton(vcl::TWinControl& Edit, vcl::TControl& Button, int Width);

/// The size handling: keeps the edit at least the button plus 4 pixels wide
/// (no minimum height), then places the button and the strip left of it.
void Layout(vcl::TWinControl& Edit, vcl::TControl& Button, vcl::TControl& Separator);

/// The 2-pixel strip between the text and the button, left of Button as it
/// stands and as tall as it; the edit owns it.
vcl::TWinControl* MakeSeparator(vcl::TWinControl& Edit, const vcl::TControl& Button);

/// Paints the frame around Button in the edit's window DC: raised and framed
/// in the face colour while Active, a single left line otherwise.
void DrawFrame(vcl::TWinControl& Edit, const vcl::TControl& Button, bool Active);

} // namespace vantrel::side_button
