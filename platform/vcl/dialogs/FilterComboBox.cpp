// SPDX-License-Identifier: MIT
// TFilterComboBox: the filter chooser of the file dialogs.
#include "vcl/dialogs/FilterComboBox.h"

#include "vcl/Forms.h"
#include "win/Gdi.h"

#include <algorithm>

namespace vcl {

// Implements a drop-down filter chooser out of a custom-drawn field and a separate list box that
// is filled from FFilters on each opening. A pick by mouse or Enter in the list, or an arrow, Home
// or End key in the field, goes through Choose, which closes the list, sets FItemIndex and fires
// OnChange. SetFilter and SetItemIndex change the selection without that event. The list's
// visibility is the dropped state; opening moves the focus to the list, and closing returns it to
// the field if that can take it.
VCL_PUBLISH(TFilterComboBox, TCustomControl) {}

// The dropped list: a child of the form above the other controls. A release of
// the mouse button picks (a move of the selection by keys does not); Enter
// picks and Escape closes, so both are kept from the form's default buttons.
class TFilterDropList : public TListBox {
public:
    explicit TFilterDropList(TFilterComboBox* ACombo) : TListBox(ACombo), FCombo(ACombo) {
        SetName("DropList");
        SetVisible(false);
        SetTabStop(false);
    }

protected:
    void WndProc(TMessage& Message) override {
        if (Message.Msg == CM_WANTSPECIALKEY &&
            (Message.WParam == win::VK_RETURN || Message.WParam == win::VK_ESCAPE)) {
            Message.Result = 1;
            return;
        }
        TListBox::WndProc(Message);
    }
    void KeyDown(win::WORD& Key, TShiftState Shift) override {
        // The list box handles the key first, so that GetItemIndex below reflects any move it
        // made.
        TListBox::KeyDown(Key, Shift);
        if (Key == win::VK_RETURN) {
            Key = 0;
            FCombo->Choose(GetItemIndex());
        } else if (Key == win::VK_ESCAPE || Key == win::VK_F4) {
            Key = 0;
            FCombo->SetDroppedDown(false);
        }
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TListBox::MouseUp(Button, Shift, X, Y);
        // A negative index from ItemAtPos only closes the list, as Choose returns before
        // selecting.
        if (Button == mbLeft && GetVisible()) FCombo->Choose(ItemAtPos(TPoint{X, Y}, true));
    }
    void CMExit(TMessage& Message) override {
        TListBox::CMExit(Message);
        // Closing hides the list before it moves the focus, so an exit caused by that move finds
        // it invisible and does not close it twice.
        if (GetVisible()) FCombo->SetDroppedDown(false);
    }

private:
    TFilterComboBox* FCombo;
};

TFilterComboBox::TFilterComboBox(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle.Include(csOpaque);
    SetBounds(GetLeft(), GetTop(), 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    FList = new TFilterDropList(this);
}

TFilterComboBox::~TFilterComboBox() = default;

void TFilterComboBox::SetFilter(const std::string& Value) {
    // An open list shows the old filters, and its indices would no longer fit FFilters.
    SetDroppedDown(false);
    FFilters = ParseFilter(Value);
    FItemIndex = FFilters.empty() ? -1 : 0;
    Invalidate();
}

void TFilterComboBox::SetItemIndex(int Value) {
    // Out-of-range values mean no selection. GetMasks then returns an empty list, which
    // MatchesAnyMask lets match every file.
    if (Value < 0 || Value >= static_cast<int>(FFilters.size())) Value = -1;
    if (FItemIndex == Value) return;
    FItemIndex = Value;
    Invalidate();
}

std::vector<std::string> TFilterComboBox::GetMasks() const {
    if (FItemIndex < 0) return {};
    return FFilters[static_cast<std::size_t>(FItemIndex)].Masks;
}

bool TFilterComboBox::GetDroppedDown() const {
    return FList->GetVisible();
}

void TFilterComboBox::SetDroppedDown(bool Value) {
    if (GetDroppedDown() == Value) return;
    TCustomForm* Form = GetParentForm(this);
    if (!Value) {
        FList->SetVisible(false);
        if (Form && Form->GetVisible() && CanFocus()) SetFocus();
        return;
    }
    if (!Form || FFilters.empty()) return;
    // The constructor has no form yet to use as parent, so this waits until the list opens.
    FList->SetParent(Form);
    TStrings* Items = FList->GetItems();
    Items->BeginUpdate();
    Items->Clear();
    for (const TFileFilter& F : FFilters)
        Items->Add(F.Description);
    Items->EndUpdate();
    // Below the field, or above it when the form has no room below.
    const int Rows = std::min<int>(static_cast<int>(FFilters.size()), 8);
    // Four filters at an item height of 13 give 56. With At.y 253, a field height of 21 and a
    // client height of 284, the list would end at 274 + 56 = 330, so it opens above, with Top at
    // 253 - 56 = 197.
    const int Height = Rows * FList->GetItemHeight() + 4;
    const TPoint At = Form->ScreenToClient(ClientToScreen(TPoint{0, 0}));
    int Top = At.y + GetHeight();
    if (Top + Height > Form->GetClientHeight() && At.y - Height >= 0) Top = At.y - Height;
    FList->SetBounds(At.x, Top, GetWidth(), Height);
    // Starting on the current item means that Enter without a move picks it again, and Choose
    // returns without firing OnChange.
    FList->SetItemIndex(FItemIndex);
    FList->BringToFront();
    FList->SetVisible(true);
    FList->SetFocus();
}

void TFilterComboBox::Choose(int Index) {
    // Closing first covers a pick of nothing or of the current item as well, and the list is gone
    // before OnChange runs.
    SetDroppedDown(false);
    if (Index < 0 || Index == FItemIndex) return;
    SetItemIndex(Index);
    Change();
}

void TFilterComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TFilterComboBox::KeyDown(win::WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    const int Last = static_cast<int>(FFilters.size()) - 1;
    // Alt+Down has to be tested before the plain Down key of the next branch.
    if (Key == win::VK_F4 || (Key == win::VK_DOWN && Shift.Contains(ssAlt))) {
        SetDroppedDown(true);
        Key = 0;
    } else if (Key == win::VK_UP || Key == win::VK_DOWN || Key == win::VK_HOME || Key == win::VK_END) {
        int Next = FItemIndex;
        // Next is clamped, so a key at either end gives the current index and Choose ignores it:
        // with three filters, Down at 2 gives min(2, 3) = 2.
        if (Key == win::VK_UP) Next = std::max(0, FItemIndex - 1);
        if (Key == win::VK_DOWN) Next = std::min(Last, FItemIndex + 1);
        if (Key == win::VK_HOME) Next = 0;
        if (Key == win::VK_END) Next = Last;
        Choose(Next);
        Key = 0;
    }
}

void TFilterComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // Taking the focus closes a dropped list (it loses the focus), so a click
    // on the field toggles from the state before it.
    const bool WasDropped = GetDroppedDown();
    if (CanFocus()) SetFocus();
    SetDroppedDown(!WasDropped);
}

void TFilterComboBox::WMSetFocus(TMessage& Message) {
    TCustomControl::WMSetFocus(Message);
    // The highlight in Paint depends on the focus, so a change of focus needs a repaint.
    Invalidate();
}

void TFilterComboBox::WMKillFocus(TMessage& Message) {
    TCustomControl::WMKillFocus(Message);
    Invalidate();
}

void TFilterComboBox::Paint() {
    TCanvas* C = GetCanvas();
    TRect R = GetClientRect();
    // BF_ADJUST shrinks R to the area inside the edge, and the rest is laid out within it.
    win::DrawEdge(C->GetHandle(), &R, win::EDGE_SUNKEN, win::BF_RECT | win::BF_ADJUST);
    C->GetBrush()->SetColor(GetColor());
    C->FillRect(R);

    // The arrow button at the right end.
    const int ButtonWidth = std::min<int>(16, R.right - R.left);
    TRect B{R.right - ButtonWidth, R.top, R.right, R.bottom};
    win::DrawEdge(C->GetHandle(), &B, win::EDGE_RAISED, win::BF_RECT | win::BF_MIDDLE);
    const int Cx = (B.left + B.right) / 2, Cy = (B.top + B.bottom) / 2;
    C->GetBrush()->SetColor(GetEnabled() ? clBtnText : clGrayText);
    C->GetPen()->SetColor(GetEnabled() ? clBtnText : clGrayText);
    C->Polygon({TPoint{Cx - 3, Cy - 1}, TPoint{Cx + 3, Cy - 1}, TPoint{Cx, Cy + 2}});

    TRect T{R.left + 1, R.top + 1, B.left - 1, R.bottom - 1};
    const bool Focus = HandleAllocated() && Focused() && !GetDroppedDown();
    C->SetFont(GetFont());
    if (Focus) {
        C->GetBrush()->SetColor(clHighlight);
        C->FillRect(T);
        C->GetFont()->SetColor(clHighlightText);
    }
    if (FItemIndex >= 0) {
        const std::string& Text = FFilters[static_cast<std::size_t>(FItemIndex)].Description;
        // With a clear brush the text does not paint over the highlight behind it.
        C->GetBrush()->SetStyle(bsClear);
        TRect Inner{T.left + 2, T.top, T.right, T.bottom};
        win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &Inner,
                      win::DT_LEFT | win::DT_VCENTER | win::DT_SINGLELINE | win::DT_NOPREFIX);
    }
    if (Focus) C->DrawFocusRect(T);
}

} // namespace vcl
