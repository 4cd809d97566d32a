// SPDX-License-Identifier: MIT
// The standard combo box on the window system's COMBOBOX class.
#pragma once

#include "vcl/ListBox.h"
#include "vcl/StdCtrls.h"
#include "vcl/Strings.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TCustomComboBox;

/// The Items of a combo box. With a window every operation is a combo box
/// message; without one the strings (and their objects) are kept here, in the
/// sorted order when the combo box is sorted, and handed to the next window.
class VANTREL_API TComboBoxStrings : public TStrings {
    VCL_CLASS(TComboBoxStrings)
public:
    explicit TComboBoxStrings(TCustomComboBox* ACombo) : FCombo(ACombo) {}
    ~TComboBoxStrings() override;

    std::string Get(int Index) const override;
    int GetCount() const override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    /// At the sorted place in a sorted combo box, else at the end.
    int Add(const std::string& S) override;

private:
    friend class TCustomComboBox;
    struct TItem {
        std::string S;
        TObject* Object = nullptr;
    };
    bool Windowed() const;
    win::HWND Handle() const;
    void LoadInto(win::HWND Wnd);
    void SaveFrom(win::HWND Wnd);
    void SortKept();

    TCustomComboBox* FCombo;
    std::vector<TItem> FKept;
    int FItemIndex = -1;
};

/// A selection field with a list. Text is the edit's (csDropDown, csSimple)
/// or the selected item's (the list-only styles). A selection by the user
/// raises OnClick and OnSelect (OnChange when OnSelect is not assigned);
/// typing in the edit raises OnChange; neither comes from code.
class VANTREL_API TCustomComboBox : public TWinControl {
    VCL_CLASS(TCustomComboBox)
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TComboBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    TStrings* GetItems() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    /// -1 for none; an index that names no item raises EListError.
    int GetItemIndex();
    void SetItemIndex(int Value);
    bool GetSorted() const { return FSorted; }
    void SetSorted(bool Value);
    /// Rows the dropped list shows before it scrolls.
    int GetDropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value);
    /// Typing in the edit completes the text with the first item it begins.
    bool GetAutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool Value) { FAutoComplete = Value; }
    /// A typed key drops the list down.
    bool GetAutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
    TEditCharCase GetCharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    /// Characters the edit takes; 0 for no limit.
    int GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    /// The rows' height in the owner-draw styles; values below 1 are refused.
    int GetItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    bool GetDroppedDown();
    void SetDroppedDown(bool Value);
    TCanvas* GetCanvas() const { return FCanvas.get(); }

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnSelect;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    virtual void Change();
    virtual void DropDown();
    virtual void CloseUp();
    virtual void Select();
    /// Raises OnDrawItem; without a handler fills the row and writes the text.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);
    void KeyPress(char32_t& Key) override;

    void CNCommand(TMessage& Message) override;
    void CNDrawItem(TMessage& Message) override;
    void CNMeasureItem(TMessage& Message) override;

private:
    friend class TComboBoxStrings;
    static win::LRESULT EditProc(win::HWND Wnd, win::UINT Msg, win::WPARAM WParam, win::LPARAM LParam);
    void Complete();
    bool ListOnly() const {
        return FStyle == csDropDownList || FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
    }

    std::unique_ptr<TComboBoxStrings> FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    TComboBoxStyle FStyle = csDropDown;
    bool FSorted = false;
    int FDropDownCount = 8;
    bool FAutoComplete = true;
    bool FAutoDropDown = false;
    TEditCharCase FCharCase = ecNormal;
    int FMaxLength = 0;
    int FItemHeight = 16;
    win::HWND FEditHandle = nullptr;
    win::WNDPROC FEditDefProc = nullptr;
    std::size_t FLastTextLength = 0;
};

class VANTREL_API TComboBox : public TCustomComboBox {
    VCL_CLASS(TComboBox)
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

} // namespace vcl
