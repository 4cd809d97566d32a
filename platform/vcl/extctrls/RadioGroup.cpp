// SPDX-License-Identifier: MIT
// TCustomRadioGroup and TRadioGroup: a group box of radio buttons made from Items.
#include "vcl/ExtCtrls.h"

#include "vcl/Exceptions.h"
#include "vcl/Menus.h"

#include <string>

namespace vcl {

// Keeps a row of radio buttons in step with a list of strings and reports the chosen one as
// ItemIndex. A change of the list reaches ItemsChanged, which corrects the index and lets
// UpdateButtons match the buttons to the items; ArrangeButtons then places them in columns. A
// click on a button comes back through ButtonClicked, which FUpdating silences while the buttons
// are being set up. During reading, index and items are merely taken in, and Loaded checks and
// applies them together.
VCL_PUBLISH(TCustomRadioGroup, TCustomGroupBox) {}

VCL_PUBLISH(TRadioGroup, TCustomRadioGroup) {
    // ItemIndex is listed before Items, so the index can arrive while the list is still empty;
    // SetItemIndex allows for that.
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Int("Color", &T::GetColor, &T::SetColor, clBtnFace, ColorToIdent, IdentToColor)
        .Stored([](T& G) { return !G.GetParentColor(); })
        .Int("Columns", &T::GetColumns, &T::SetColumns, 1)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Int("ItemIndex", &T::GetItemIndex, &T::SetItemIndex, -1)
        .Object("Items", &T::GetItems, &T::SetItems)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, true)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& G) { return !G.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, false)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter, &T::OnEnter)
        .Event("OnExit", &T::OnExit, &T::OnExit)
        .Event("OnStartDrag", &T::OnStartDrag);
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FItems(std::make_unique<TStringList>()) {
    FControlStyle += TControlStyle{csSetCaption, csDoubleClicks};
    FItems->OnChange = [this](TObject* Sender) { ItemsChanged(Sender); };
}

TCustomRadioGroup::~TCustomRadioGroup() {
    // The handler holds a pointer to this group, so it is unhooked before the list goes away.
    FItems->OnChange = nullptr;
}

TRadioButton* TCustomRadioGroup::GetButton(int Index) const {
    if (Index < 0 || Index >= GetButtonCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FButtons[static_cast<std::size_t>(Index)];
}

void TCustomRadioGroup::SetColumns(int Value) {
    if (Value < 1 || Value > 16) throw EPropertyError("Columns is 1 to 16, not " + std::to_string(Value));
    if (FColumns == Value) return;
    FColumns = Value;
    ArrangeButtons();
    Invalidate();
}

// -1 stands for no choice: with 3 items, -1 to 2 pass.
void TCustomRadioGroup::CheckItemIndex(int Value) const {
    if (Value < -1 || Value >= FItems->Count())
        throw EListError("ItemIndex " + std::to_string(Value) + " is outside the " +
                         std::to_string(FItems->Count()) + " items");
}

void TCustomRadioGroup::SetItemIndex(int Value) {
    // The items may follow in the description: Loaded checks the index.
    if (GetComponentState().Contains(csReading)) {
        FItemIndex = Value;
        return;
    }
    CheckItemIndex(Value);
    if (FItemIndex == Value) return;
    if (FItemIndex >= 0) FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(false);
    // Set before the new button is checked, so code reacting to the check already reads the new
    // index.
    FItemIndex = Value;
    if (FItemIndex >= 0) FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(true);
}

// ItemsChanged did nothing during reading, so the buttons are made here. An index that does not
// fit the items throws before that.
void TCustomRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    CheckItemIndex(FItemIndex);
    UpdateButtons();
}

void TCustomRadioGroup::ItemsChanged(TObject*) {
    if (GetComponentState().Contains(csReading)) return;
    // Removing the last of 3 items while it is chosen moves the index from 2 to 1, and emptying
    // the list gives -1. Otherwise the index stays by position: an item inserted above shifts the
    // choice to another text.
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
}

void TCustomRadioGroup::ButtonClicked(int Index) {
    // SetChecked calls made by UpdateButtons must not count as the user's choice.
    if (FUpdating) return;
    FItemIndex = Index;
    Click();
}

void TCustomRadioGroup::UpdateButtons() {
    FUpdating = true;
    // Made again from the items: each button knows its index.
    while (GetButtonCount() > FItems->Count()) {
        delete FButtons.back();
        FButtons.pop_back();
    }
    while (GetButtonCount() < FItems->Count()) {
        auto* B = new TRadioButton(this);
        // Read before push_back, so it equals the place the new button is about to take.
        const int Index = GetButtonCount();
        B->OnClick = [this, Index](TObject*) { ButtonClicked(Index); };
        B->SetParent(this);
        FButtons.push_back(B);
    }
    for (int I = 0; I < GetButtonCount(); ++I) {
        TRadioButton* B = FButtons[static_cast<std::size_t>(I)];
        B->SetCaption(FItems->Strings(I));
        B->SetEnabled(GetEnabled());
        B->SetChecked(I == FItemIndex);
        // Only the checked one, or the first while none is, takes the Tab.
        B->SetTabStop(I == FItemIndex || (FItemIndex < 0 && I == 0));
    }
    FUpdating = false;
    ArrangeButtons();
}

// Fills column by column. With 5 buttons, 2 columns, size 200 by 105 and a caption height of 15,
// there are 3 per column, each 95 by 28; button 4 is in column 1, row 1, at 103, 44.
void TCustomRadioGroup::ArrangeButtons() {
    // Also keeps PerColumn from being 0 in the divisions below.
    if (FButtons.empty()) return;
    const int Count = GetButtonCount();
    const int PerColumn = (Count + FColumns - 1) / FColumns;
    const int ButtonWidth = (GetWidth() - 10) / FColumns;
    const int TextHeight = CaptionHeight();
    const int Spare = GetHeight() - TextHeight - 5;
    const int ButtonHeight = Spare / PerColumn;
    // Half of the pixels left over by the division goes above the first row.
    const int TopMargin = TextHeight + 1 + (Spare % PerColumn) / 2;
    for (int I = 0; I < Count; ++I)
        FButtons[static_cast<std::size_t>(I)]->SetBounds((I / PerColumn) * ButtonWidth + 8,
                                                         (I % PerColumn) * ButtonHeight + TopMargin,
                                                         ButtonWidth, ButtonHeight);
}

void TCustomRadioGroup::WMSize(TMessage& Message) {
    TCustomGroupBox::WMSize(Message);
    ArrangeButtons();
}

void TCustomRadioGroup::CMEnabledChanged(TMessage& Message) {
    TCustomGroupBox::CMEnabledChanged(Message);
    for (TRadioButton* B : FButtons)
        B->SetEnabled(GetEnabled());
}

// The caption's height follows the font, and the rows start below it.
void TCustomRadioGroup::CMFontChanged(TMessage& Message) {
    TCustomGroupBox::CMFontChanged(Message);
    ArrangeButtons();
}

// Reports no children, so the buttons are not stored with the group; they are made again from
// Items.
void TCustomRadioGroup::GetChildren(const TGetChildProc&, TComponent*) {}

} // namespace vcl
