// SPDX-License-Identifier: MIT
// The check list box: a list box with a check box before every item.
#pragma once

#include "vcl/ListBox.h"
#include "win/Export.h"

#include <memory>
#include <unordered_map>

namespace vcl {

/// A list box whose items each carry a check box state (and may be disabled).
/// A click on an item's check box, or Space on the selected item, moves its
/// state on (unchecked, grayed with AllowGrayed, checked) and raises
/// OnClickCheck. The states travel with their items through sorting and window
/// re-creation; Items.Objects still holds the program's own objects. The
/// standard style is drawn as fixed owner-draw, the check box in its own
/// column left of the item.
class VANTREL_API TCheckListBox : public TCustomListBox {
    VCL_CLASS(TCheckListBox)
public:
    explicit TCheckListBox(TComponent* AOwner);
    ~TCheckListBox() override;

    bool GetAllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    /// Flat check boxes have a one-pixel frame, the others a sunken edge.
    bool GetFlat() const { return FFlat; }
    void SetFlat(bool Value);

    /// Index outside the items raises EListError.
    bool GetChecked(int Index);
    /// Checked sets cbChecked, unchecked cbUnchecked; no OnClickCheck.
    void SetChecked(int Index, bool Value);
    TCheckBoxState GetState(int Index);
    void SetState(int Index, TCheckBoxState Value);
    bool GetItemEnabled(int Index);
    void SetItemEnabled(int Index, bool Value);

    /// The width of the check box column.
    static constexpr int CheckWidth = 15;

    TNotifyEvent OnClickCheck;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CNDrawItem(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyPress(char32_t& Key) override;
    /// A disabled item's text is grey.
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    TObject* GetItemData(int Index) override;
    void SetItemData(int Index, TObject* AData) override;
    /// Raises OnClickCheck.
    virtual void ClickCheck();

private:
    struct TItemState;
    TItemState* Wrapper(int Index, bool Make);
    void ToggleClickCheck(int Index);
    void DrawCheck(win::HDC DC, const TRect& Column, TCheckBoxState State, bool Enabled);
    void InvalidateItem(int Index);
    /// Frees the records of items that are gone.
    void Sweep();

    bool FAllowGrayed = false;
    bool FFlat = true;
    std::unordered_map<const TObject*, std::unique_ptr<TItemState>> FStates;
};

} // namespace vcl
