// SPDX-License-Identifier: MIT
// TMenuItem, TMenu and TPopupMenu's own state; the pop-up windows and their
// tracking are in MenuWindow.cpp.
#include "vcl/Menus.h"

#include "vcl/FormParser.h"
#include "vcl/menus/MenuWindow.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vcl {

// Keeps a tree of menu items under one hidden root item per menu, searches it by caption or
// shortcut, and shows a popup menu through a tracker. An item holds plain pointers to its
// sub-items and deletes them when it goes, while a dying item takes itself out of its parent's
// list, so list and ownership stay in step. The menu pointer sits on the root item, and other
// items reach their menu by climbing to it. A popup menu creates its tracker on the first Popup
// and asks it for the open state from then on.
VCL_PUBLISH(TMenuItem, TComponent) {
    Published.Object("Bitmap", &T::GetBitmap, &T::SetBitmap)
        .Stored([](T& I) { return !I.GetBitmap()->GetEmpty(); })
        .String("Caption", &T::GetCaption, &T::SetCaption, "")
        .Bool("Checked", &T::GetChecked, &T::SetChecked, false)
        .Bool("Default", &T::GetDefault, &T::SetDefault, false)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Int("GroupIndex", &T::GetGroupIndex, &T::SetGroupIndex, 0)
        .String("Hint", &T::GetHint, &T::SetHint, "")
        .Bool("RadioItem", &T::GetRadioItem, &T::SetRadioItem, false)
        .Int("ShortCut", &T::GetShortCut, &T::SetShortCut, 0)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick);
}

VCL_PUBLISH(TMenu, TComponent) {
    Published.Int("Left", &T::GetDesignLeft, &T::SetDesignLeft, 0)
        .Int("Top", &T::GetDesignTop, &T::SetDesignTop, 0);
}

VCL_PUBLISH(TPopupMenu, TMenu) {
    Published.Enum("Alignment", &T::GetAlignment, &T::SetAlignment, paLeft)
        .Bool("AutoPopup", &T::GetAutoPopup, &T::SetAutoPopup, true)
        .Int("HelpContext", &T::GetHelpContext, &T::SetHelpContext, 0)
        .Event("OnPopup", &T::OnPopup);
}

// ---- Shortcuts and hot keys ---------------------------------------------------------------

TShortCut ShortCut(win::WORD Key, TShiftState Shift) {
    // The key has to fit the low byte, because the modifier bits are added to the same value and
    // ShortCutToText reads the key back with the mask 0xFF.
    if (Key & 0xFF00) return scNone;
    TShortCut S = Key;
    if (Shift.Contains(ssShift)) S |= scShift;
    if (Shift.Contains(ssCtrl)) S |= scCtrl;
    if (Shift.Contains(ssAlt)) S |= scAlt;
    return S;
}

namespace {

// An empty result means that the key has no name here; ShortCutToText then gives no text at all,
// even if modifiers are set.
std::string KeyName(win::WORD Key) {
    struct TKeyName {
        win::WORD Key;
        const char* Name;
    };
    static constexpr std::array<TKeyName, 16> Names{{{win::VK_BACK, "BkSp"},
                                                     {win::VK_TAB, "Tab"},
                                                     {win::VK_RETURN, "Enter"},
                                                     {win::VK_ESCAPE, "Esc"},
                                                     {win::VK_SPACE, "Space"},
                                                     {win::VK_PRIOR, "PgUp"},
                                                     {win::VK_NEXT, "PgDn"},
                                                     {win::VK_END, "End"},
                                                     {win::VK_HOME, "Home"},
                                                     {win::VK_LEFT, "Left"},
                                                     {win::VK_UP, "Up"},
                                                     {win::VK_RIGHT, "Right"},
                                                     {win::VK_DOWN, "Down"},
                                                     {win::VK_INSERT, "Ins"},
                                                     {win::VK_DELETE, "Del"},
                                                     {win::VK_APPS, "Menu"}}};
    for (const TKeyName& N : Names)
        if (N.Key == Key) return N.Name;
    // The virtual key codes of letters and digits equal their upper-case ASCII characters, so the
    // code itself is the name.
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
        return std::string(1, static_cast<char>(Key));
    // F1 to F12 have consecutive codes: VK_F1 + 4 gives "F5".
    if (Key >= win::VK_F1 && Key < win::VK_F1 + 12) return "F" + std::to_string(Key - win::VK_F1 + 1);
    return {};
}

} // namespace

std::string ShortCutToText(TShortCut Value) {
    const std::string Name = KeyName(static_cast<win::WORD>(Value & 0xFF));
    if (Name.empty()) return {};
    // The order is fixed, however the value was put together: Ctrl, Shift and S read
    // "Shift+Ctrl+S".
    std::string Text;
    if (Value & scShift) Text += "Shift+";
    if (Value & scCtrl) Text += "Ctrl+";
    if (Value & scAlt) Text += "Alt+";
    return Text + Name;
}

// Gives the character after the first single ampersand, or 0 if there is none. ASCII letters come
// back in upper case; other characters come back as they are written.
char32_t GetHotkey(const std::string& Caption) {
    // Stopping one short of the end keeps Caption[I + 1] in range, so an ampersand at the very end
    // marks nothing.
    for (std::size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&') continue;
        // A doubled ampersand stands for a literal one. Both are skipped, or the second would be
        // taken for a marker: "R&&D &x" gives X, not D.
        if (Caption[I + 1] == '&') {
            ++I;
            continue;
        }
        const auto Lead = static_cast<unsigned char>(Caption[I + 1]);
        if (Lead < 0x80) return static_cast<char32_t>(std::toupper(Lead));
        // The lead byte tells the length of the UTF-8 sequence: 0xC3 starts one of two bytes, 0xE2
        // one of three. A sequence that does not decode gives 0.
        const std::size_t Len = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : 2;
        char32_t C = 0;
        return detail::DecodeSingleUtf8(std::string_view(Caption).substr(I + 1, Len), C) ? C : 0;
    }
    return 0;
}

// Follows the same ampersand rules as GetHotkey: a marker goes, a pair becomes one, and a lone one
// at the end is dropped. "&Save && E&xit&" gives "Save & Exit".
std::string StripHotkey(const std::string& Caption) {
    std::string Out;
    for (std::size_t I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == '&') {
            if (I + 1 < Caption.size() && Caption[I + 1] == '&') Out += '&';
            if (I + 1 < Caption.size())
                ++I;
            else
                break;
            if (Caption[I] == '&') continue;
        }
        Out += Caption[I];
    }
    return Out;
}

// ---- TMenuItem ------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FBitmap(std::make_unique<TBitmap>()) {}

// The sub-items go first, while this item can still serve the Remove call that each of their
// destructors makes. Leaving the parent's list comes last and keeps the parent from holding a dead
// pointer.
TMenuItem::~TMenuItem() {
    Destroying();
    Clear();
    if (FParent) FParent->Remove(this);
}

TMenuItem* TMenuItem::GetItem(int Index) const {
    if (Index < 0 || Index >= GetCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)];
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

// Moves the item if it already has a parent. The index counts in the list as it is after that
// removal: inserting A at 2 into A, B, C gives B, C, A. An index out of range is clamped to the
// nearest end.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    // The climb starts at this item, so adding an item to itself is refused as well. A cycle would
    // make GetParentMenu loop forever.
    for (const TMenuItem* P = this; P; P = P->FParent)
        if (P == Item) throw EInvalidOperation("A menu item cannot contain itself");
    if (Item->FParent) Item->FParent->Remove(Item);
    Index = std::clamp(Index, 0, GetCount());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

// Only unlinks the item and does not delete it; an item that is not in this list is left alone.
void TMenuItem::Remove(TMenuItem* Item) {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    if (It == FItems.end()) return;
    FItems.erase(It);
    Item->FParent = nullptr;
    // An item that goes away while its menu is open must not stay on screen.
    if (auto* Popup = dynamic_cast<TPopupMenu*>(GetParentMenu()); Popup && Popup->IsOpen())
        Popup->CloseMenu();
}

void TMenuItem::Clear() {
    while (!FItems.empty())
        delete FItems.back(); // its destructor takes it out of the list
}

// Gives null for a tree that is not attached to a menu.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* Root = this;
    while (Root->FParent)
        Root = Root->FParent;
    return Root->FMenu;
}

// Checking a radio item clears the other radio items of the same group under the same parent.
// Their fields are written directly, and clearing an item never checks another, so a group may
// have none checked.
void TMenuItem::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    if (Value && FRadioItem && FParent)
        for (TMenuItem* Sibling : FParent->FItems)
            if (Sibling != this && Sibling->FRadioItem && Sibling->FGroupIndex == FGroupIndex)
                Sibling->FChecked = false;
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

// The root item stays hidden: an item directly below it reports the menu as its parent.
// SetParentComponent does the reverse and turns a menu into its root item.
TComponent* TMenuItem::GetParentComponent() const {
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

// A null value leaves the item where it is.
void TMenuItem::SetParentComponent(TComponent* Value) {
    if (auto* Item = dynamic_cast<TMenuItem*>(Value))
        Item->Add(this);
    else if (auto* Menu = dynamic_cast<TMenu*>(Value))
        Menu->GetItems()->Add(this);
    else if (Value)
        throw EInvalidOperation("A menu item belongs in a menu or another menu item, not in a " +
                                Value->ClassName());
}

// Walks a copy of the list, so the callback may move items without upsetting the loop. Items with
// an owner other than Root are passed over.
void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TMenuItem* Item : std::vector<TMenuItem*>(FItems))
        if (Item->GetOwner() == Root) Proc(Item);
}

// ---- TMenu ------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    // This link marks the root; GetParentMenu and GetParentComponent depend on it.
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    Destroying();
    // The items are owned by the form, which may outlive the menu: they go
    // with the menu all the same, as its tree.
    FItems.reset();
}

namespace {
// Searches depth first, so an item's whole sub-menu comes before its next sibling. Item captions
// are compared without their markers, and the caller's text is taken as given.
TMenuItem* FindIn(const TMenuItem* Parent, const std::string& Caption) {
    for (int I = 0; I < Parent->GetCount(); ++I) {
        TMenuItem* Item = Parent->GetItem(I);
        if (detail::SameTextAscii(StripHotkey(Item->GetCaption()), Caption)) return Item;
        if (TMenuItem* Found = FindIn(Item, Caption)) return Found;
    }
    return nullptr;
}
} // namespace

TMenuItem* TMenu::FindItem(const std::string& Caption) const {
    return FindIn(FItems.get(), Caption);
}

namespace {
TMenuItem* FindShortCut(const TMenuItem* Parent, TShortCut Value) {
    for (int I = 0; I < Parent->GetCount(); ++I) {
        TMenuItem* Item = Parent->GetItem(I);
        // A disabled or hidden item also shuts off everything below it, even sub-items that are
        // themselves enabled and visible.
        if (!Item->GetEnabled() || !Item->GetVisible()) continue;
        if (Item->GetShortCut() == Value) return Item;
        if (TMenuItem* Found = FindShortCut(Item, Value)) return Found;
    }
    return nullptr;
}
} // namespace

// The result tells whether an item took the shortcut, and is true even if that item has no OnClick
// handler.
bool TMenu::IsShortCut(TShortCut Value) {
    // Items without a shortcut would otherwise match.
    if (Value == scNone) return false;
    TMenuItem* Item = FindShortCut(FItems.get(), Value);
    if (!Item) return false;
    Item->Click();
    return true;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    FItems->GetChildren(Proc, Root);
}

// ---- TPopupMenu -------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
    Destroying();
    // The tracker's windows point to the items, so it has to go before the TMenu destructor
    // deletes them.
    FTracker.reset();
}

// The menu does not own this component. The free notification lets Notification clear the pointer
// when the component goes away, and the old one is cancelled before the switch.
void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (FPopupComponent == Value) return;
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

// The order matters: the menu that is open now, perhaps this one, closes first, and OnPopup runs
// before the levels are built, so its handler can still change the items.
void TPopupMenu::Popup(int X, int Y) {
    if (GetComponentState().Contains(csDesigning)) return;
    if (TPopupMenu* Open = GetOpenPopupMenu()) Open->CloseMenu();
    if (OnPopup) OnPopup(this);
    if (!FTracker) FTracker = std::make_unique<detail::TMenuTracker>(*this);
    FTracker->Open(TPoint{X, Y});
}

void TPopupMenu::CloseMenu() {
    if (FTracker) FTracker->Close();
}

bool TPopupMenu::IsOpen() const {
    return FTracker && FTracker->IsOpen();
}

std::vector<TMenuItem*> TPopupMenu::GetOpenLevels() const {
    return FTracker ? FTracker->OpenLevels() : std::vector<TMenuItem*>{};
}

TMenuItem* TPopupMenu::GetSelectedItem(int Level) const {
    return FTracker ? FTracker->SelectedItem(Level) : nullptr;
}

std::optional<TRect> TPopupMenu::GetItemScreenRect(const TMenuItem* Item) const {
    if (!FTracker) return std::nullopt;
    return FTracker->ItemScreenRect(Item);
}

// Goes by the active tracker, so it finds the open menu whichever form or owner it belongs to.
TPopupMenu* GetOpenPopupMenu() {
    detail::TMenuTracker* T = detail::TMenuTracker::Active();
    return T ? &T->Menu() : nullptr;
}

} // namespace vcl
