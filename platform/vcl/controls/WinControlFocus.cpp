// SPDX-License-Identifier: MIT
// TWinControl: tab order and focus.
#include "vcl/Controls.h"

#include "vcl/Forms.h"

#include <algorithm>
#include <climits>

namespace vcl {

// ---- Tab order ------------------------------------------------------------------------------

int TWinControl::GetTabOrder() const {
    // The place in the parent's list is the true order; the stored field answers only without a
    // parent or when the control is not in the list.
    if (TWinControl* P = GetParent()) {
        auto It = std::find(P->FTabList.begin(), P->FTabList.end(), this);
        if (It != P->FTabList.end()) return static_cast<int>(It - P->FTabList.begin());
    }
    return FTabOrder;
}

void TWinControl::SetTabOrder(int Value) {
    TWinControl* P = GetParent();
    // While a description is read the order is settled once all siblings exist.
    if (!P || GetComponentState().Contains(csLoading)) {
        // The value is kept unchecked, even if it is beyond the number of siblings; FixupTabList
        // fits it in.
        FTabOrder = Value;
        return;
    }
    auto& List = P->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    const int Count = static_cast<int>(List.size());
    // The control itself is in the list, so Count is at least 1 and the range is valid. Once it is
    // erased, Count - 1 is the end of the list. Moving A to 1 in A, B, C leaves B, C and then
    // gives B, A, C.
    Value = std::clamp(Value, 0, Count - 1);
    List.erase(It);
    List.insert(List.begin() + Value, this);
    for (int I = 0; I < Count; ++I)
        List[static_cast<std::size_t>(I)]->FTabOrder = I;
}

void TWinControl::FixupTabList() {
    // Each stored tab order is the place its control takes among its siblings;
    // the controls without one (a class that does not store it) keep their
    // order and fill the other places. So a description read and written
    // again stores the same orders.
    std::vector<TWinControl*> Stored, Order;
    for (TWinControl* C : FTabList)
        (C->FTabOrder < 0 ? Order : Stored).push_back(C);
    std::stable_sort(Stored.begin(), Stored.end(),
                     [](const TWinControl* A, const TWinControl* B) { return A->FTabOrder < B->FTabOrder; });
    // Going up in stored order lets each control land at its place without being pushed on by a
    // smaller one later. With A and D unstored, C at 0 and B at 2, the list grows from A, D to C,
    // A, D and then C, A, B, D. An order past the end is appended.
    for (TWinControl* C : Stored)
        Order.insert(
            Order.begin() + std::min<std::size_t>(static_cast<std::size_t>(C->FTabOrder), Order.size()), C);
    FTabList = std::move(Order);
    for (std::size_t I = 0; I < FTabList.size(); ++I)
        FTabList[I]->FTabOrder = static_cast<int>(I);
}

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    // An existing window has its style bit changed in place; without one the field alone holds the
    // choice.
    if (FHandle) {
        auto Style = static_cast<win::DWORD>(win::GetWindowLongPtr(FHandle, win::GWL_STYLE));
        Style = Value ? (Style | win::WS_TABSTOP) : (Style & ~win::WS_TABSTOP);
        win::SetWindowLongPtr(FHandle, win::GWL_STYLE, static_cast<win::LONG_PTR>(Style));
    }
    Perform(CM_TABSTOPCHANGED);
}

// Each control is followed directly by its own descendants, so a container's contents are walked
// before its next sibling. The control the call is made on is not in the list.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
    for (TWinControl* C : FTabList) {
        List.push_back(C);
        C->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty()) return nullptr;
    const int Count = static_cast<int>(List.size());
    auto Found = std::find(List.begin(), List.end(), CurControl);
    // For a control not in the list the start is chosen so that the first step reaches the first
    // entry going forward or the last one going back.
    int Start = Found == List.end() ? (GoForward ? Count - 1 : 0) : static_cast<int>(Found - List.begin());
    int I = Start;
    do {
        // Adding Count - 1 steps back without a negative remainder: from 0 in a list of 5 it gives
        // 4.
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TWinControl* C = List[static_cast<std::size_t>(I)];
        if (C->CanFocus() && (!CheckTabStop || C->FTabStop) && (!CheckParent || C->GetParent() == this))
            return C;
    } while (I != Start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // The two checks are opposites: with tab stops the whole subtree is searched, without them
    // only direct children, whether or not they are tab stops.
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        Next->SetFocus();
}

// ---- Focus ------------------------------------------------------------------------------------

bool TWinControl::CanFocus() {
    TCustomForm* Form = GetParentForm(this);
    if (!Form) return false;
    // Each level between the control and the form must be visible and enabled. The form's own
    // state is not tested here.
    for (TWinControl* C = this; C && C != Form; C = C->GetParent())
        if (!(C->GetVisible() && C->GetEnabled())) return false;
    return true;
}

bool TWinControl::Focused() {
    // The handle is tested first because GetFocus returns null when no window of the thread has
    // the focus, which would equal a missing handle.
    return FHandle && win::GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
    // Inside a form, the form moves the focus. A control placed directly in a foreign window
    // checks its own state and sets the focus itself, and one with neither cannot take it and
    // throws.
    if (TCustomForm* Form = GetParentForm(this)) {
        Form->FocusControl(this);
    } else if (FParentWindow) {
        if (!(GetVisible() && GetEnabled()))
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
        win::SetFocus(GetHandle());
    } else {
        throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
    }
}

void TWinControl::RemoveFocus(bool Removing) {
    if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, Removing);
}

void TWinControl::WMSetFocus(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::CMEnter(TMessage& Message) {
    // The inherited handling comes before the event, so OnEnter runs last; CMExit keeps the same
    // order.
    TControl::DefaultHandler(Message);
    DoEnter();
}

void TWinControl::CMExit(TMessage& Message) {
    TControl::DefaultHandler(Message);
    DoExit();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

} // namespace vcl
