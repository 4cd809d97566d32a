#include "components/internal/SideButton.h"

#include "win/Guards.h"
#include "win/Windows.h"

#include <algorithm>

namespace vantrel::side_button {

using namespace vcl;

int ClampWidth(int Value) {
    return std::clamp(Value, 0, 32767 - 4);
}

void PlaceButton(TWinControl& Edit, TControl& Button, int Width) {
    Button.SetBounds(Edit.GetWidth() - Width - 5, 0, Width, std::max(Edit.GetHeight() - 5, 0));
}

void Layout(TWinControl& Edit, TControl& Button, TControl& Separator) {
    const int Width = Button.GetWidth();
    // The size notification this brings has placed everything already; the
    // outer one does it again with the same result.
    if (Edit.GetWidth() < Width + 4) Edit.SetWidth(Width + 4);
    PlaceButton(Edit, Button, Width);
    Separator.SetLeft(Button.GetLeft() - Separator.GetWidth());
}

TWinControl* MakeSeparator(TWinControl& Edit, const TControl& Button) {
    auto* Separator = new TWinControl(&Edit);
    Separator->SetParent(&Edit);
    Separator->SetWidth(2);
    Separator->SetVisible(true);
    // Left of the button, which still stands at 0: the first size
    // notification puts both in place.
    Separator->SetLeft(Button.GetLeft() - Separator->GetWidth());
    Separator->SetTop(Button.GetTop());
    Separator->SetHeight(Button.GetHeight());
    return Separator;
}

void DrawFrame(TWinControl& Edit, const TControl& Button, bool Active) {
    if (!Edit.HandleAllocated()) return;
    const auto DC = win::WindowDC::Window(Edit.GetHandle());
    if (!DC) return;
    // The button's rectangle in client coordinates, used in window
    // coordinates: its top, right and bottom lines fall on the border's inner
    // ring, its left line on the separator strip.
    const TRect B = Button.GetBoundsRect();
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

} // namespace vantrel::side_button
