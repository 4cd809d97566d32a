// TWinControl: alignment of its children.
#include "vcl/Controls.h"
#include "win/Guards.h"

namespace vcl {

// ---- Alignment ------------------------------------------------------------------------------

void TWinControl::Realign() {
    AlignAll();
}

void TWinControl::AlignAll() {
    // Kept as a count: every child added, moved or shown asks for this.
    if (FAlignLevel > 0 || FAlignedCount == 0 || GetComponentState().Contains(csLoading)) return;
    ++FAlignLevel;
    win::ScopeExit Done([&] { --FAlignLevel; });
    TRect R = GetClientRect();
    AlignControls(nullptr, R);
}

void TWinControl::AlignControls(TControl*, TRect& Rect) {
    for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (int I = 0; I < GetControlCount(); ++I) {
            TControl* C = GetControl(I);
            if (C->GetAlign() != Align || !C->GetVisible()) continue;
            const int W = C->GetWidth();
            const int H = C->GetHeight();
            switch (Align) {
            case alTop:
                C->SetBounds(Rect.left, Rect.top, Rect.right - Rect.left, H);
                Rect.top += C->GetHeight();
                break;
            case alBottom:
                C->SetBounds(Rect.left, Rect.bottom - H, Rect.right - Rect.left, H);
                Rect.bottom -= C->GetHeight();
                break;
            case alLeft:
                C->SetBounds(Rect.left, Rect.top, W, Rect.bottom - Rect.top);
                Rect.left += C->GetWidth();
                break;
            case alRight:
                C->SetBounds(Rect.right - W, Rect.top, W, Rect.bottom - Rect.top);
                Rect.right -= C->GetWidth();
                break;
            case alClient:
                C->SetBounds(Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top);
                break;
            case alNone: break;
            }
        }
    }
}

} // namespace vcl
