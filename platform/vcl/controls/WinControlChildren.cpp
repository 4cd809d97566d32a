// SPDX-License-Identifier: MIT
// TWinControl: its children.
#include "vcl/Controls.h"
#include "win/Ascii.h"

#include "win/Gdi.h"

#include <algorithm>

namespace vcl {

// ---- Children ------------------------------------------------------------------------------

TControl* TWinControl::GetControl(int Index) const {
    const auto I = static_cast<std::size_t>(Index);
    // Windowless children come first in the common numbering, then the windowed ones. With two in
    // FControls and three in FWinControls, index 3 is FWinControls[1]. The sign is tested on the
    // int, because the cast turns a negative index into a huge one.
    if (Index < 0 || I >= FControls.size() + FWinControls.size())
        throw EListError("Control index out of bounds (" + std::to_string(Index) + ")");
    return I < FControls.size() ? FControls[I] : FWinControls[I - FControls.size()];
}

void TWinControl::InsertChild(TControl* AControl) {
    AControl->FParent = this;
    if (AControl->GetAlign() != alNone) ++FAlignedCount;
    if (AControl->GetAnchors() != TAnchors{akLeft, akTop}) ++FAnchoredCount;
    // A size measured in an earlier parent means nothing here, so it is marked as not measured.
    AControl->FAnchorParentSize = {-1, -1};
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        // This is the place at the time of insertion; removing an earlier sibling shifts the list
        // without updating it.
        W->FWinIndexHint = FWinControls.size();
        FWinControls.push_back(W);
        FTabList.push_back(W);
        // A child that arrives with a window moves the mark to just past itself, the end of the
        // list.
        if (W->FHandle) FNoWindowFrom = FWinControls.size();
    } else {
        FControls.push_back(AControl);
    }
}

namespace {

// Children are taken out from the last one when a parent goes, so the search
// starts there.
template <class T> void EraseOne(std::vector<T*>& List, const TControl* Item) {
    auto It = std::find(List.rbegin(), List.rend(), Item);
    // The base of a reverse iterator lies one element further on. If B is found in A, B, C,
    // It.base() points at C, and only std::next(It).base() points at B.
    if (It != List.rend()) List.erase(std::next(It).base());
}

} // namespace

void TWinControl::RemoveChild(TControl* AControl) {
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        // The index is asked for while the child is still in the list. Removing a child below the
        // mark moves the elements behind it down by one, so the mark follows.
        if (W->WinIndex() < FNoWindowFrom) --FNoWindowFrom;
        EraseOne(FWinControls, AControl);
        EraseOne(FTabList, AControl);
    } else {
        EraseOne(FControls, AControl);
    }
    // These tests mirror InsertChild. AlignAll skips its work when both counts are 0, so they must
    // match the children actually held.
    if (AControl->GetAlign() != alNone) --FAlignedCount;
    if (AControl->GetAnchors() != TAnchors{akLeft, akTop}) --FAnchoredCount;
    AControl->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* AControl) {
    if (!AControl || AControl->FParent == this) return;
    InsertChild(AControl);
    // A control still being read from a description gets no parent notifications and no alignment
    // here; Loaded realigns the parent later.
    if (!AControl->GetComponentState().Contains(csReading)) {
        AControl->Perform(CM_PARENTCOLORCHANGED);
        AControl->Perform(CM_PARENTFONTCHANGED);
        AControl->Perform(CM_PARENTSHOWHINTCHANGED);
        if (auto* W = dynamic_cast<TWinControl*>(AControl))
            W->UpdateControlState();
        else if (FHandle)
            AControl->Invalidate();
        AControl->RequestAlign();
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
    if (!AControl || AControl->FParent != this) return;
    // The notice goes out first, while the control is still a child with its parent set. The last
    // argument is 0 for removal and 1 for insertion.
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        // Focus is given up before the window goes, and both happen while FParent still leads to
        // the form that RemoveFocus looks for.
        W->RemoveFocus(true);
        W->DestroyHandle();
    } else if (FHandle) {
        AControl->InvalidateControl(AControl->GetVisible(), false);
    }
    RemoveChild(AControl);
    // Only after the child has left the lists can its neighbours take over the freed space.
    Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
    // The walk starts at the control itself, so a control contains itself; null gives false.
    for (; Control; Control = Control->GetParent())
        if (Control == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls) {
    const bool Designing = GetComponentState().Contains(csDesigning);
    // The tests run from cheap to costly, and the child has the last word through CM_HITTEST, in
    // its own coordinates: point (50, 40) over a child at (30, 30) is sent as (20, 10).
    auto Hit = [&](TControl* C) {
        const win::RECT R = C->GetBoundsRect();
        return win::PtInRect(&R, Pos) &&
               (C->GetVisible() || (Designing && !C->FControlStyle.Contains(csNoDesignVisible))) &&
               (C->GetEnabled() || AllowDisabled) &&
               C->Perform(CM_HITTEST, 0, win::MAKELPARAM(Pos.x - C->GetLeft(), Pos.y - C->GetTop())) != 0;
    };
    // Windowed children lie above the windowless ones, which their parent paints.
    if (AllowWinControls)
        for (auto It = FWinControls.rbegin(); It != FWinControls.rend(); ++It)
            if (Hit(*It)) return *It;
    // The search runs backwards because later children lie above earlier ones.
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
        if (Hit(*It)) return *It;
    return nullptr;
}

TControl* TWinControl::FindChildControl(const std::string& ControlName) const {
    for (int I = 0; I < GetControlCount(); ++I) {
        TControl* C = GetControl(I);
        if (win::SameAsciiText(C->GetName(), ControlName)) return C;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
    for (int I = 0; I < GetControlCount(); ++I) {
        GetControl(I)->WndProc(Message);
        // The first child that leaves a nonzero Result ends the round, which is how a dialog key
        // is taken only once. The caller must therefore pass a Result of 0.
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    TMessage Message{Msg, 0, 0, 0};
    Broadcast(Message);
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    TControl::GetChildren(Proc, Root);
    for (int I = 0; I < GetControlCount(); ++I)
        if (TControl* C = GetControl(I); C->GetOwner() == Root) Proc(C);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // The tab order can be settled only now that all siblings exist. Realign comes after the
    // inherited Loaded, since AlignAll does nothing while csLoading is set.
    FixupTabList();
    Realign();
}

} // namespace vcl
