// SPDX-License-Identifier: MIT
// The combo box: the edit with a side button whose button drops down a list
// of its own, a list box made into a floating window above all others. While
// open the list highlights the item under the pointer and holds the mouse
// capture whenever the pointer is elsewhere, so the next click anywhere
// closes it; a click on an item takes its text. The arrow and page keys select
// items also while the list is closed.
#pragma once

#include "components/LinkEdit97.h"
#include "vcl/ListBox.h"
#include "win/Export.h"

#include <functional>
#include <string>
#include <vector>

namespace vantrel {

using vcl::TComboBoxStyle;
using vcl::TDrawItemEvent;
using vcl::TMeasureItemEvent;
using vcl::TOwnerDrawState;

class TComboBox97;

/// The drop-down list. Its window is made as a child of the combo box's window
/// (which then receives its notifications and owner-draw requests) and taken
/// out of it at once, so that its Left and Top count on the screen.
class VANTREL_API TCBListView : public vcl::TListBox {
    VCL_CLASS(TCBListView)
public:
    using TListBox::TListBox;

    /// From the mouse-enter notification to the mouse-leave notification.
    bool GetMouseOver() const { return FMouseOver; }

    /// Rows above the list's own items and apart from them (they are not
    /// among Items and the keys do not reach them), with a separator line
    /// below; the owner draws and picks them through the two events.
    void SetLeadItems(std::vector<std::string> Value);
    const std::vector<std::string>& GetLeadItems() const { return FLeadItems; }
    /// The height the rows and the separator take; 0 without rows.
    int LeadHeight();
    std::function<void(vcl::TCanvas* Canvas, const std::string& Text, const vcl::TRect& Rect,
                       TOwnerDrawState State)>
        OnDrawLeadItem;
    std::function<void(int Index)> OnLeadPick;

protected:
    /// A top-most tool window with a thin edge that saves what it covers.
    void CreateParams(vcl::TCreateParams& Params) override;
    /// Takes the window out of its parent and has it paint itself as focused
    /// while the keyboard focus stays in the combo box.
    void CreateWnd() override;

    /// Over the list it works without the capture; elsewhere it holds it.
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    /// Highlights the item under the pointer; the text stays.
    void WMMouseMove(TMessage& Message) override;
    /// A press on an item takes it and closes the list; a press elsewhere,
    /// which the capture brought here, only closes it.
    void WMLButtonDown(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    /// The lead rows live in the non-client area, above the client.
    void WndProc(TMessage& Message) override;
    void WMNCPaint(TMessage& Message) override;

private:
    void CloseList();
    void PaintLead();
    /// The lead row under a point in screen coordinates, or -1.
    int LeadAt(vcl::TPoint Screen);
    void SetLeadHot(int Index);

    bool FMouseOver = false;
    std::vector<std::string> FLeadItems;
    vcl::TRect FLeadRect{}; // in window coordinates, set at each frame calculation
    int FLeadHot = -1;      // the lead row under the pointer
};

class VANTREL_API TComboBox97 : public TCustomLinkEdit97 {
    VCL_CLASS(TComboBox97)
public:
    explicit TComboBox97(vcl::TComponent* AOwner);
    ~TComboBox97() override;

    /// Drops the list down under the combo box, as wide as it, with a row for
    /// each item up to DropDownCount, and gives it the mouse capture.
    void BtnClick(vcl::TObject* Sender);

    int GetDropDownCount() const { return FDropDownCount; }
    /// Not validated: 0 or less gives a list without rows.
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    TComboBoxStyle GetStyle() const { return FStyle; }
    /// Applies the style's button, editing and list settings; runs in full also
    /// for the current style.
    void SetStyle(TComboBoxStyle Value);
    int GetItemIndex() const { return List->GetItemIndex(); }
    /// Selects the item and shows its text; the selected index changes nothing.
    void SetItemIndex(int Value);
    vcl::TStrings* GetItems() const { return List->GetItems(); }
    void SetItems(vcl::TStrings* Value) { List->GetItems()->Assign(Value); }
    bool GetSorted() const { return List->GetSorted(); }
    void SetSorted(bool Value) { List->SetSorted(Value); }
    int GetItemHeight() const { return List->GetItemHeight(); }
    void SetItemHeight(int Value) { List->SetItemHeight(Value); }
    /// The published Visible: the list's visibility, and nothing else.
    bool GetListVisible() const { return List->GetVisible(); }
    void SetListVisible(bool Value);
    /// Typed characters pick the next item that starts with them, in the open
    /// list and, in the list-only style, with the list closed.
    bool GetTypeAhead() const { return FTypeAhead; }
    void SetTypeAhead(bool Value) { FTypeAhead = Value; }
    using TCustomLinkEdit97::GetWheelPolicy;
    using TCustomLinkEdit97::SetWheelPolicy;

    /// The list, published as a list box.
    vcl::TListBox* List = nullptr;

    TNotifyEvent OnDropDown;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(vcl::TCreateParams& Params) override;
    /// Keyboard selection, then the inherited key handling (OnKeyDown).
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    /// While the list is closed a notch selects as Up or Down does.
    void WMMouseWheel(TMessage& Message) override;
    /// The open list closes before the context menu opens.
    void WMContextMenu(TMessage& Message) override;
    /// The text becomes the selected item's; without a selection it stays.
    void SelectionTextUpdate();
    /// The list closed with the item at Index picked, by a click or Enter.
    virtual void Picked(int Index);

    /// Installed on the list by the owner-draw styles; Control is the list.
    void ListOnDrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect, TOwnerDrawState State);
    void ListOnMeasureItem(vcl::TWinControl* Control, int Index, int& Height);

private:
    friend class TCBListView;

    /// The selection one item up (Delta -1) or down (1), its text shown; with
    /// none, the first item.
    void MoveSelection(int Delta);
    /// Closes the list without a pick, the button up again.
    void CloseDropDown();
    void TypeAheadKey(char32_t Key);

    int FDropDownCount = 8;
    TComboBoxStyle FStyle = vcl::csDropDown;
    bool FTypeAhead = false;
    std::string FSearch; // characters typed within a second of each other
    win::DWORD FSearchTime = 0;
};

} // namespace vantrel
