// SPDX-License-Identifier: MIT
// A drop-down chooser of file filters, built from the class library's own
// pieces: a field that shows the chosen filter's description and a list box
// that drops below it (inside the form) to pick another.
#pragma once

#include "vcl/Controls.h"
#include "vcl/ListBox.h"
#include "vcl/dialogs/FileList.h"

#include <string>
#include <vector>

namespace vcl {

class TFilterDropList;

class TFilterComboBox : public TCustomControl {
    VCL_CLASS(TFilterComboBox)
public:
    explicit TFilterComboBox(TComponent* AOwner);
    ~TFilterComboBox() override;

    // The choices, from a dialog's Filter string; the first one is chosen.
    void SetFilter(const std::string& Value);
    // The chosen filter, -1 for none. OnChange follows a choice by the user.
    int GetItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    // The chosen filter's masks; empty (everything) without a choice.
    std::vector<std::string> GetMasks() const;

    bool GetDroppedDown() const;
    void SetDroppedDown(bool Value);

    TNotifyEvent OnChange;

protected:
    void Paint() override;
    // Up and Down step through the choices, F4 and Alt+Down drop the list.
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    virtual void Change();

private:
    friend class TFilterDropList;
    // A choice made by the user: sets the index, closes the list, raises OnChange.
    void Choose(int Index);

    std::vector<TFileFilter> FFilters;
    int FItemIndex = -1;
    TFilterDropList* FList = nullptr;
};

} // namespace vcl
