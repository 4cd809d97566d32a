// SPDX-License-Identifier: MIT
#include "toolbar97/ToolbarButton97.h"

#include "toolbar97/GlyphCache.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "win/Guards.h"
#include "win/Windows.h"

#include <algorithm>
#include <unordered_map>

namespace toolbar97 {

using namespace vcl;

// A windowless button has no window to receive WM_TIMER, so the repeat timers
// are thread timers whose procedure finds the button by the timer's id.
struct TRepeatTimers {
    static std::unordered_map<win::UINT_PTR, TToolbarButton97*>& Map() {
        static std::unordered_map<win::UINT_PTR, TToolbarButton97*> Timers;
        return Timers;
    }

    static void Proc(win::HWND, win::UINT, std::uintptr_t Id, win::DWORD) {
        auto It = Map().find(Id);
        if (It == Map().end()) {
            win::KillTimer(nullptr, Id);
            return;
        }
        TToolbarButton97* Button = It->second;
        // No exception may cross the window system's dispatch.
        try {
            Button->TimerExpired();
        } catch (...) {
            Application->HandleException(Button);
        }
    }
};

VCL_PUBLISH(TToolbarButton97, TGraphicControl) {
    Published.Bool("AllowAllUp", &T::GetAllowAllUp, &T::SetAllowAllUp, false)
        .Int("GroupIndex", &T::GetGroupIndex, &T::SetGroupIndex, 0)
        .Bool("Down", &T::GetDown, &T::SetDown, false)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Object("Glyph", &T::GetGlyph, &T::SetGlyph)
        .Object("GlyphMask", &T::GetGlyphMask, &T::SetGlyphMask)
        .Enum("Layout", &T::GetLayout, &T::SetLayout, blGlyphLeft)
        .Int("Margin", &T::GetMargin, &T::SetMargin, -1)
        .Int("NumGlyphs", &T::GetNumGlyphs, &T::SetNumGlyphs, 1)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Int("RepeatDelay", &T::RepeatDelay, &T::RepeatDelay, 400)
        .Int("RepeatInterval", &T::RepeatInterval, &T::RepeatInterval, 100)
        .Bool("Repeating", &T::Repeating, &T::Repeating, false)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Int("Spacing", &T::GetSpacing, &T::SetSpacing, 4)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnMouseDown", &T::OnMouseDown)
        .Event("OnMouseEnter", &T::OnMouseEnter)
        .Event("OnMouseExit", &T::OnMouseExit)
        .Event("OnMouseMove", &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp);
}

TToolbarButton97::TToolbarButton97(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()), FGlyphMask(std::make_unique<TBitmap>()) {
    // Clicks are made here, not by the base: their order against OnMouseUp
    // and the repeat rule are the button's own. Naming a button leaves its
    // caption empty (no csSetCaption): toolbar buttons mostly show a glyph.
    // The face covers the whole button, yet it is not csOpaque: letting the
    // parent erase under a small button costs less than cutting every button
    // out of the parent's clip on each of its paints.
    FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
    SetParentColor(false);
    SetColor(clBtnFace);
    FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
    FGlyphMask->OnChange = [this](TObject*) { GlyphChanged(); };
    SetBounds(GetLeft(), GetTop(), 23, 22);
}

TToolbarButton97::~TToolbarButton97() {
    StopTimer();
    FGlyph->OnChange = nullptr;
    FGlyphMask->OnChange = nullptr;
}

void TToolbarButton97::GlyphChanged() {
    FGlyphCache.reset();
    Invalidate();
}

void TToolbarButton97::SetGlyph(TBitmap* Value) {
    FGlyph->Assign(Value);
}

void TToolbarButton97::SetGlyphMask(TBitmap* Value) {
    FGlyphMask->Assign(Value);
}

void TToolbarButton97::SetNumGlyphs(TNumGlyphs Value) {
    Value = std::clamp(Value, 1, 4);
    if (Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    GlyphChanged();
}

void TToolbarButton97::SetLayout(TButtonLayout Value) {
    if (Value == FLayout) return;
    FLayout = Value;
    Invalidate();
}

void TToolbarButton97::SetMargin(int Value) {
    if (Value == FMargin || Value < -1) return;
    FMargin = Value;
    Invalidate();
}

void TToolbarButton97::SetSpacing(int Value) {
    if (Value == FSpacing || Value < -1) return;
    FSpacing = Value;
    Invalidate();
}

// ---- Down and groups -------------------------------------------------------------

void TToolbarButton97::SetDown(bool Value) {
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = Value;
    Invalidate();
    if (Value) UpdateExclusive();
}

void TToolbarButton97::SetGroupIndex(int Value) {
    if (Value == FGroupIndex) return;
    FGroupIndex = Value;
    if (Value == 0 && FDown) {
        FDown = false;
        Invalidate();
    } else if (FDown) {
        UpdateExclusive();
    }
}

void TToolbarButton97::SetAllowAllUp(bool Value) {
    if (Value == FAllowAllUp) return;
    FAllowAllUp = Value;
    if (FGroupIndex == 0 || !GetParent()) return;
    for (int I = 0; I < GetParent()->GetControlCount(); ++I) {
        auto* Other = dynamic_cast<TToolbarButton97*>(GetParent()->GetControl(I));
        if (Other && Other != this && Other->FGroupIndex == FGroupIndex) Other->FAllowAllUp = Value;
    }
}

// Releases the other buttons of this one's group: one button of a group is down.
void TToolbarButton97::UpdateExclusive() {
    if (FGroupIndex == 0 || !GetParent()) return;
    for (int I = 0; I < GetParent()->GetControlCount(); ++I) {
        auto* Other = dynamic_cast<TToolbarButton97*>(GetParent()->GetControl(I));
        if (!Other || Other == this || Other->FGroupIndex != FGroupIndex || !Other->FDown) continue;
        Other->FDown = false;
        Other->Invalidate();
    }
}

// ---- Hover -----------------------------------------------------------------------

void TToolbarButton97::MouseEntered() {
    if (!GetEnabled() || FMouseInControl) return;
    FMouseInControl = true;
    Invalidate();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TToolbarButton97::MouseLeft() {
    if (FMouseIsDown || !FMouseInControl) return;
    FMouseInControl = false;
    Invalidate();
    if (OnMouseExit) OnMouseExit(this);
}

void TToolbarButton97::CMMouseEnter(TMessage& Message) {
    TGraphicControl::CMMouseEnter(Message);
    MouseEntered();
}

void TToolbarButton97::CMMouseLeave(TMessage& Message) {
    TGraphicControl::CMMouseLeave(Message);
    MouseLeft();
}

// ---- Pressing and auto-repeat ----------------------------------------------------

bool TToolbarButton97::PointerInside() {
    win::POINT P;
    if (!win::GetCursorPos(&P)) return FPointerInside;
    TPoint C = ScreenToClient(P);
    return C.x >= 0 && C.y >= 0 && C.x < GetWidth() && C.y < GetHeight();
}

void TToolbarButton97::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    bool Press = Button == mbLeft && GetEnabled();
    if (Press) {
        FMouseIsDown = true;
        FPointerInside = true;
        FRepeatStarted = false;
        Invalidate();
    }
    {
        // A refused press (the handler threw) leaves nothing held.
        win::ScopeFail Undo([&] {
            if (Press) EndPress();
        });
        TGraphicControl::MouseDown(Button, Shift, X, Y);
    }
    // Repeating is read only now, after OnMouseDown, which may switch it on.
    if (!Press || !FMouseIsDown || !Repeating) return;
    StartTimer(RepeatDelay);
    Click();
}

void TToolbarButton97::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (FMouseIsDown) {
        bool Inside = X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight();
        if (Inside != FPointerInside) {
            FPointerInside = Inside;
            Invalidate();
        }
    } else if (!FMouseInControl && GetEnabled() && win::GetActiveWindow()) {
        // Hot tracking follows the pointer too, so a button whose hover was
        // cancelled (MouseLeft) turns hot again at the next movement.
        MouseEntered();
    }
}

void TToolbarButton97::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    bool WasHeld = Button == mbLeft && FMouseIsDown;
    if (WasHeld) EndPress();
    bool Inside = X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight();
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!WasHeld) return;
    if (!Inside) {
        // The leave notification was ignored while held; drop the hover now.
        MouseLeft();
        return;
    }
    if (Repeating) return;
    if (FGroupIndex != 0) SetDown(!FDown);
    Click();
}

void TToolbarButton97::WMLButtonDblClk(TMessage& Message) {
    TGraphicControl::WMLButtonDblClk(Message);
    DblClick();
}

void TToolbarButton97::EndPress() {
    StopTimer();
    if (!FMouseIsDown) return;
    FMouseIsDown = false;
    FPointerInside = false;
    Invalidate();
}

void TToolbarButton97::StartTimer(int Elapse) {
    StopTimer();
    auto Ms = static_cast<win::UINT>(std::max(Elapse, 1));
    FTimerId = win::SetTimer(nullptr, 0, Ms, &TRepeatTimers::Proc);
    if (FTimerId) TRepeatTimers::Map()[FTimerId] = this;
}

void TToolbarButton97::StopTimer() {
    if (!FTimerId) return;
    win::KillTimer(nullptr, FTimerId);
    TRepeatTimers::Map().erase(FTimerId);
    FTimerId = 0;
}

void TToolbarButton97::TimerExpired() {
    // The press may have ended without a release reaching this button: a
    // modal form took the capture, or the window went away.
    if (!FMouseIsDown || GetCaptureControl() != this) {
        EndPress();
        return;
    }
    if (!FRepeatStarted) {
        FRepeatStarted = true;
        StartTimer(RepeatInterval);
    }
    FPointerInside = PointerInside();
    // Last: a click handler may free the button.
    if (FPointerInside) Click();
}

void TToolbarButton97::WMCancelMode(TMessage& Message) {
    TGraphicControl::WMCancelMode(Message);
    EndPress();
}

// ---- Notifications ---------------------------------------------------------------

void TToolbarButton97::CMEnabledChanged(TMessage& Message) {
    TGraphicControl::CMEnabledChanged(Message);
    if (!GetEnabled()) {
        EndPress();
        FMouseInControl = false;
    }
    Invalidate();
}

void TToolbarButton97::CMFontChanged(TMessage& Message) {
    TGraphicControl::CMFontChanged(Message);
    FTextSize = win::SIZE{-1, -1};
    Invalidate();
}

void TToolbarButton97::CMTextChanged(TMessage& Message) {
    TGraphicControl::CMTextChanged(Message);
    FTextSize = win::SIZE{-1, -1};
    Invalidate();
}

void TToolbarButton97::Paint() {
    PaintButton(GetCanvas()->GetHandle());
}

} // namespace toolbar97
