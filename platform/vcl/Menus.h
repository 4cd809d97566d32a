// SPDX-License-Identifier: MIT
// Popup menus: TMenuItem (a caption, its states and sub-items), TMenu (the
// root item) and TPopupMenu, which shows its items in pop-up windows of its
// own and tracks the pointer and the keyboard until an item is picked or the
// menu is closed.
//
// In a form description a menu's items are nested blocks of the menu's block,
// sub-items nested in their item's, all owned by the form:
//
//   object PopupMenu1: TPopupMenu
//     object Open1: TMenuItem
//       Caption = '&Open'
//       OnClick = Open1Click
//     end
//   end
#pragma once

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

class TMenu;
class TPopupMenu;

namespace detail {
class TMenuTracker;
} // namespace detail

/// A key code with scShift, scCtrl and scAlt added, as menus store shortcuts.
using TShortCut = win::WORD;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

VANTREL_API TShortCut ShortCut(win::WORD Key, TShiftState Shift);
/// "Ctrl+V", "Shift+Del", "F10"; empty for scNone.
VANTREL_API std::string ShortCutToText(TShortCut Value);
/// The character after the single '&' of a caption ('&&' is a literal '&'),
/// upper-cased for ASCII letters; 0 when there is none.
VANTREL_API char32_t GetHotkey(const std::string& Caption);
/// The caption as shown: '&' markers taken out, '&&' as '&'.
VANTREL_API std::string StripHotkey(const std::string& Caption);

VCL_ENUM(TPopupAlignment, paLeft, paRight, paCenter)

class VANTREL_API TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem)
public:
    explicit TMenuItem(TComponent* AOwner);
    /// Takes its sub-items with it and leaves its parent item.
    ~TMenuItem() override;

    const std::string& GetCaption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    /// A caption of "-" makes the item a separator line.
    bool IsLine() const { return FCaption == "-"; }
    /// Checking a radio item unchecks the other radio items of its group.
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value);
    bool GetDefault() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    int GetGroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value) { FGroupIndex = Value; }
    const std::string& GetHint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool GetRadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value) { FRadioItem = Value; }
    TShortCut GetShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value) { FShortCut = Value; }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    TBitmap* GetBitmap() const { return FBitmap.get(); }
    void SetBitmap(TBitmap* Value) { FBitmap->Assign(Value); }

    /// Sub-items.
    int GetCount() const { return static_cast<int>(FItems.size()); }
    /// Throws EListError outside 0..Count-1.
    TMenuItem* GetItem(int Index) const;
    int IndexOf(const TMenuItem* Item) const;
    /// The item is taken out of any other item first. Throws EInvalidOperation
    /// for an item that would contain itself.
    void Add(TMenuItem* Item) { Insert(GetCount(), Item); }
    void Insert(int Index, TMenuItem* Item);
    /// Takes the item out without deleting it.
    void Remove(TMenuItem* Item);
    /// Deletes every sub-item.
    void Clear();
    TMenuItem* GetParent() const { return FParent; }
    /// The menu whose item tree this item belongs to, or nullptr.
    TMenu* GetParentMenu() const;

    /// Raises OnClick; a picked item of a menu is clicked this way.
    virtual void Click();
    TNotifyEvent OnClick;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
    friend class TMenu;
    std::string FCaption;
    bool FChecked = false;
    bool FDefault = false;
    bool FEnabled = true;
    int FGroupIndex = 0;
    std::string FHint;
    bool FRadioItem = false;
    TShortCut FShortCut = scNone;
    bool FVisible = true;
    std::unique_ptr<TBitmap> FBitmap;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr; // set on the root item of a menu
};

class VANTREL_API TMenu : public TComponent {
    VCL_CLASS(TMenu)
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    /// The root item: its sub-items are the menu's items.
    TMenuItem* GetItems() const { return FItems.get(); }
    /// The item whose caption (without '&') is Caption, searched depth first;
    /// nullptr when none.
    TMenuItem* FindItem(const std::string& Caption) const;
    /// Clicks the enabled, visible item (at any depth, inside enabled, visible
    /// items) whose ShortCut is Value; false when none has it.
    bool IsShortCut(TShortCut Value);

    /// Where a designer placed the menu on the form; stored, never shown.
    int GetDesignLeft() const { return FDesignLeft; }
    void SetDesignLeft(int Value) { FDesignLeft = Value; }
    int GetDesignTop() const { return FDesignTop; }
    void SetDesignTop(int Value) { FDesignTop = Value; }

    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
    std::unique_ptr<TMenuItem> FItems;
    int FDesignLeft = 0;
    int FDesignTop = 0;
};

class VANTREL_API TPopupMenu : public TMenu {
    VCL_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    /// Raises OnPopup, then shows the menu with its top-left corner at the screen
    /// point (moved by Alignment and kept on the screen) and returns at once:
    /// the menu holds the mouse capture and takes the keys until it closes.
    /// Another menu that is open closes first.
    virtual void Popup(int X, int Y);
    /// Closes the menu and every sub-menu without picking anything.
    void CloseMenu();
    bool IsOpen() const;

    /// The control the menu was last opened for (set before Popup by the control).
    TComponent* GetPopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    /// Whether a control's right click and menu keys open it.
    bool GetAutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    TPopupAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
    int GetHelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }

    /// The open levels, outermost first: each the item whose sub-items it shows
    /// (the first is GetItems()). Empty while closed.
    std::vector<TMenuItem*> GetOpenLevels() const;
    /// The highlighted item of an open level, or nullptr.
    TMenuItem* GetSelectedItem(int Level) const;
    /// Where an item of an open level is shown, in screen coordinates.
    std::optional<TRect> GetItemScreenRect(const TMenuItem* Item) const;

    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::unique_ptr<detail::TMenuTracker> FTracker;
    TComponent* FPopupComponent = nullptr;
    bool FAutoPopup = true;
    TPopupAlignment FAlignment = paLeft;
    int FHelpContext = 0;
};

/// The popup menu open now, or nullptr.
VANTREL_API TPopupMenu* GetOpenPopupMenu();

} // namespace vcl
