// SPDX-License-Identifier: MIT
// The list box: the class library's side of the LISTBOX window class, with
// items that live in the window once it exists and in the control before that
// and across re-creation, owner drawing on a prepared canvas, and the types
// the combo boxes share with it.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/Strings.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

VCL_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)
VCL_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)

/// The item state of an owner-draw request; the values are the bit positions
/// of the window system's ODS_* flags.
enum TOwnerDrawStateFlag { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

class TCustomListBox;

/// The Items of a list box. With a window every operation is a list box
/// message; without one the strings (and their objects) are kept here, in the
/// sorted order when the list is sorted, together with the selection and the
/// top index, and handed to the next window.
class VANTREL_API TListBoxStrings : public TStrings {
    VCL_CLASS(TListBoxStrings)
public:
    explicit TListBoxStrings(TCustomListBox* AListBox) : FListBox(AListBox) {}
    ~TListBoxStrings() override;

    std::string Get(int Index) const override;
    int GetCount() const override;
    TObject* GetObject(int Index) const override;
    void Put(int Index, const std::string& S) override;
    void PutObject(int Index, TObject* AObject) override;
    /// As the list box does: at the index asked for, also in a sorted list.
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    /// At the sorted place in a sorted list, else at the end.
    int Add(const std::string& S) override;
    int IndexOf(const std::string& S) const override;

protected:
    /// Redrawing waits for the end of a bulk change.
    void SetUpdateState(bool Updating) override;

private:
    friend class TCustomListBox;
    struct TItem {
        std::string S;
        TObject* Object = nullptr;
    };
    bool Windowed() const;
    win::HWND Handle() const;
    /// The data the window (or the kept item) holds for an item.
    TObject* RawData(int Index) const;
    void PutRawData(int Index, TObject* AData);
    const TItem& Kept(int Index) const { return FSlots[FOrder[static_cast<std::size_t>(Index)]]; }
    TItem& Kept(int Index) { return FSlots[FOrder[static_cast<std::size_t>(Index)]]; }
    int KeptCount() const { return static_cast<int>(FOrder.size()); }
    void InsertKept(int Index, TItem Item);
    void DeleteKept(int Index);
    void ClearKept();
    int SortedPlace(const std::string& S) const;
    /// Puts the kept items in the sorted order; the selection follows its item.
    void SortKept();
    /// Moves the kept items into the list's new window, or takes them back
    /// from the window that is about to go.
    void LoadInto(win::HWND Wnd);
    void SaveFrom(win::HWND Wnd);

    TCustomListBox* FListBox;
    /// The items while the list has no window. They stay where they are stored;
    /// the list order is a vector of slot numbers, so an insert into a long
    /// sorted list moves four bytes per later item, not the item. Slots of
    /// deleted items are used again.
    std::vector<TItem> FSlots;
    std::vector<std::uint32_t> FOrder;
    std::vector<std::uint32_t> FFree;
    int FItemIndex = -1;
    int FTopIndex = 0;
};

class VANTREL_API TCustomListBox : public TWinControl {
    VCL_CLASS(TCustomListBox)
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* GetItems() const { return FItems.get(); }
    /// Takes a copy of Value's strings.
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    /// The selected item, -1 for none. Setting the selected index again changes
    /// nothing; an index that names no item clears the selection.
    int GetItemIndex();
    void SetItemIndex(int Value);
    /// The first item shown.
    int GetTopIndex();
    void SetTopIndex(int Value);
    bool GetSorted() const { return FSorted; }
    void SetSorted(bool Value);
    TListBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    /// 16 until set. In the standard style, once the window exists, the height
    /// of its rows (the font decides); the owner-draw styles use the value set.
    int GetItemHeight();
    /// Values below 1 are refused.
    void SetItemHeight(int Value);
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool GetCtl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    TCanvas* GetCanvas() const { return FCanvas.get(); }

    /// The item whose row holds Pos (client coordinates), scanning from the top
    /// item; -1 outside the client area. Inside it but below the last item: the
    /// item count, or -1 with Existing.
    int ItemAtPos(const TPoint& Pos, bool Existing);
    TRect ItemRect(int Index);

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    /// Raises OnDrawItem; without a handler fills the row and writes the text.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    /// Raises OnMeasureItem.
    virtual void MeasureItem(int Index, int& Height);
    /// The object Items.Objects shows for an item, and the one stored with it.
    /// A list box that keeps more for each item (the check list box) keeps it
    /// in the item's data, wrapped around the object, and unwraps it here.
    virtual TObject* GetItemData(int Index);
    virtual void SetItemData(int Index, TObject* AData);
    /// The item's data as the window or the kept item holds it; it follows the
    /// item through sorting, re-creation and replacing its string.
    TObject* InternalGetItemData(int Index) const;
    void InternalSetItemData(int Index, TObject* AData);

    /// Selection changes by the user raise OnClick, a double click OnDblClick.
    void CNCommand(TMessage& Message) override;
    /// The canvas gets the window's device context, the list's font and brush,
    /// and the highlight colours for a selected item; the focus rectangle goes
    /// on top after the handler.
    void CNDrawItem(TMessage& Message) override;
    void CNMeasureItem(TMessage& Message) override;

private:
    friend class TListBoxStrings;
    std::unique_ptr<TListBoxStrings> FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    bool FSorted = false;
    TListBoxStyle FStyle = lbStandard;
    int FItemHeight = 16;
};

class VANTREL_API TListBox : public TCustomListBox {
    VCL_CLASS(TListBox)
public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

} // namespace vcl

// The combo box shares the owner-draw types above.
#include "vcl/ComboBox.h"
