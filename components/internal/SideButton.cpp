// SPDX-License-Identifier: MIT
#include "components/internal/SideButton.h"

#include "win/Windows.h"

#include <algorithm>

namespace vantrel {

using namespace vcl;

int TSideButtonFrame::ClampWidth(int Value) {
    return std::clamp(Value, 0, 32767 - 4);
}

TWinControl& TSideButtonFrame::Attach(TControl& Button) {
    FButton = &Button;
    FSeparator = new TWinControl(&FEdit);
    FSeparator->SetParent(&FEdit);
    FSeparator->SetWidth(2);
    FSeparator->SetVisible(true);
    // Left of the button, which still stands at 0: the first size
    // notification puts both in place.
    FSeparator->SetLeft(Button.GetLeft() - FSeparator->GetWidth());
    FSeparator->SetTop(Button.GetTop());
    FSeparator->SetHeight(Button.GetHeight());
    return *FSeparator;
}

void TSideButtonFrame::PlaceButton(int Width) {
    if (!FButton) return;
    FButton->SetBounds(FEdit.GetWidth() - Width - 5, 0, Width, std::max(FEdit.GetHeight() - 5, 0));
}

void TSideButtonFrame::Layout() {
    if (!Attached()) return;
    const int Width = FButton->GetWidth();
    // The size notification this brings has placed everything already; the
    // outer one does it again with the same result.
    if (FEdit.GetWidth() < Width + 4) FEdit.SetWidth(Width + 4);
    PlaceButton(Width);
    FSeparator->SetLeft(FButton->GetLeft() - FSeparator->GetWidth());
}

void TSideButtonFrame::Paint(win::HDC DC, bool Active) const {
    if (!FButton) return;
    // The button's rectangle in client coordinates, used in window
    // coordinates: its top, right and bottom lines fall on the border's inner
    // ring, its left line on the separator strip.
    const TRect B = FButton->GetBoundsRect();
    win::RECT R{B.left + 1, B.top + 2, B.right + 3, B.bottom + 3};
    if (Active) {
        win::FrameRect(DC, &R, win::GetSysColorBrush(win::COLOR_BTNFACE));
        ++R.left;
        win::DrawEdge(DC, &R, win::BDR_RAISEDINNER, win::BF_TOPLEFT);
        win::DrawEdge(DC, &R, win::BDR_RAISEDINNER, win::BF_BOTTOMRIGHT);
    } else {
        win::DrawEdge(DC, &R, win::BDR_RAISEDINNER, win::BF_LEFT);
        ++R.left;
        win::FrameRect(DC, &R, win::GetSysColorBrush(win::COLOR_BTNHIGHLIGHT));
    }
}

} // namespace vantrel
