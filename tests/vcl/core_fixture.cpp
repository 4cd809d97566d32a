// SPDX-License-Identifier: MIT
#include "core_fixture.h"

#include <algorithm>

namespace coretest {

// Registers the published properties of a small component family and implements its part in
// loading, parenting and destruction. The publish blocks tie property names to accessors and
// defaults, and form texts then refer to those names. SetParentComponent and Loaded write to one
// process-wide log, while the Caption setter records the component's state, so a test can check
// the order of a load afterwards. The log outlives a test, so it must be cleared before its lines
// are compared. Buddy and parent links are plain pointers, cleared by Notification and by the
// control's destructor.
TLog& Log() {
    static TLog L;
    return L;
}

VCL_PUBLISH(TCoreFont, TPersistent) {
    Published.String("Name", &T::GetName, &T::SetName, NoDefault)
        .Int("Size", &T::GetSize, &T::SetSize, 8)
        .Set("Style", &T::GetStyle, &T::SetStyle, TCoreStyles{});
}

void TCoreFont::Assign(TPersistent* Source) {
    if (auto* F = dynamic_cast<TCoreFont*>(Source)) {
        FName = F->FName;
        FSize = F->FSize;
        FStyle = F->FStyle;
        return;
    }
    TPersistent::Assign(Source);
}

VCL_PUBLISH(TCoreBlob, TPersistent) {
    Published.Binary("Data", &T::GetData, &T::SetData);
}

VCL_PUBLISH(TCoreItem, TComponent) {
    // The order of this chain is the order of the lines in a written form. Count has no default,
    // so even 0 is written, while a Ratio of 0 is left out.
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, taLeft)
        .Bool("Active", &T::GetActive, &T::SetActive, true)
        .Int("Count", &T::GetCount, &T::SetCount, NoDefault)
        .Byte("Level", &T::GetLevel, &T::SetLevel, 1)
        .Char("Mark", &T::GetMark, &T::SetMark, '-')
        .Double("Ratio", &T::GetRatio, &T::SetRatio, NoDefault)
        .String(
            "Caption", &T::GetCaption,
            [](TCoreItem& Item, const std::string& Value) {
                // Takes a snapshot of the state while the reader is still applying properties;
                // after the read the flags are gone.
                Item.SetCaption(Value);
                Item.SawLoading = Item.GetComponentState().Contains(csLoading);
                Item.SawReading = Item.GetComponentState().Contains(csReading);
            },
            "")
        .Set("Styles", &T::GetStyles, &T::SetStyles, TCoreStyles{tsBold})
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, false)
        .Object("Font", &T::GetFont)
        .Stored(&T::IsFontStored)
        .Object("Items", &T::GetItems)
        .Object("Glyph", &T::GetGlyph)
        .Component("Buddy", &T::GetBuddy, &T::SetBuddy)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnPing", &T::OnPing)
        .Event("OnValue", &T::OnValue);
}

TCoreItem::TCoreItem(TComponent* AOwner) : TComponent(AOwner) {
    ++Live;
}
TCoreItem::~TCoreItem() {
    --Live;
}

void TCoreItem::SetBuddy(TCoreItem* Value) {
    if (FBuddy == Value) return;
    FBuddy = Value;
    // Asks Value to announce its destruction, which may come first when the two belong to
    // different forms; Notification then clears FBuddy.
    if (Value) Value->FreeNotification(this);
}

void TCoreItem::Loaded() {
    TComponent::Loaded();
    Log().Add("Loaded " + GetName() + (OnPing ? " bound" : "") +
              (FBuddy ? " buddy=" + FBuddy->GetName() : ""));
}

void TCoreItem::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

VCL_PUBLISH(TCoreControl, TCoreItem) {}

TCoreControl::~TCoreControl() {
    // Unlinks both ways: the parent drops this control from its list, and surviving children lose
    // their pointer to it.
    if (auto* P = dynamic_cast<TCoreControl*>(FParent))
        P->FChildren.erase(std::remove(P->FChildren.begin(), P->FChildren.end(), this), P->FChildren.end());
    for (TCoreControl* C : FChildren)
        C->FParent = nullptr;
}

void TCoreControl::SetParentComponent(TComponent* Value) {
    // An empty caption stands for "no properties applied yet", so a test's text must set Caption
    // for a late parent to show up.
    Log().Add("Parent " + GetName() + " = " + (Value ? Value->GetName() : "nil") +
              (GetCaption().empty() ? " (no properties yet)" : " (late)"));
    FParent = Value;
    if (auto* P = dynamic_cast<TCoreControl*>(Value)) P->FChildren.push_back(this);
}

void TCoreControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    TCoreItem::GetChildren(Proc, Root);
    // Children owned by another root are left out of Root's description.
    for (TCoreControl* C : FChildren)
        if (C->GetOwner() == Root) Proc(C);
}

VCL_PUBLISH(TCoreDerived, TCoreControl) {
    // Redeclaring keeps the inherited positions: the sample text still has Count first and Visible
    // last, although they are listed the other way round here.
    Published.Bool("Visible", &T::GetListVisible, &T::SetListVisible, false)
        .Int("Count", &T::GetCount, &T::SetCount, 5);
}

VCL_PUBLISH(TCoreForm, TComponent) {
    Published.Method("ItemPing", &T::ItemPing)
        .Method("ItemValue", &T::ItemValue)
        .Field("Item1", &T::Item1)
        .Field("Panel1", &T::Panel1);
}

// Top-level controls are the form's children (their parent is the form itself).
void TCoreForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (int I = 0; I < ComponentCount(); ++I) {
        TComponent* C = Components(I);
        // A control nested in a panel is skipped here, because the panel's own GetChildren passes
        // it on.
        if (!C->GetParentComponent() || C->GetParentComponent() == this) Proc(C);
    }
    (void)Root;
}

} // namespace coretest
