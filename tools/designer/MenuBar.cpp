// SPDX-License-Identifier: MIT
#include "designer/MenuBar.h"

#include "toolbar97/ToolbarButton97.h"

#include <cctype>

namespace designer {

namespace {

// Height in pixels of the title buttons; the constructor adds it to Top to get the bar's bottom.
constexpr int TitleHeight = 20;

// The title as shown: without the '&' of its underlined letter.
std::string Shown(const std::string& Caption) {
    std::string Out;
    // An '&' is kept only when another follows it: "&File" shows as "File" and "A&&B" as "A&B".
    for (std::size_t I = 0; I < Caption.size(); ++I)
        if (Caption[I] != '&' || (I + 1 < Caption.size() && Caption[I + 1] == '&')) Out += Caption[I];
    return Out;
}

} // namespace

TMenuBar::TMenuBar(vcl::TComponent* Owner, vcl::TWinControl* Parent, int Top)
    : FOwner(Owner), FParent(Parent), FTop(Top), FBottom(Top + TitleHeight) {}

TMenuBar::~TMenuBar() = default;

vcl::TMenuItem* TMenuBar::AddMenu(const std::string& Name, const std::string& Caption) {
    // The menu has no owner and belongs to FMenus, while its title button belongs to FOwner.
    // FMenus and FTitles grow together, so one index serves both.
    FMenus.push_back(std::make_unique<vcl::TPopupMenu>(nullptr));
    vcl::TPopupMenu* Menu = FMenus.back().get();
    Menu->SetName(Name);
    auto* Title = new toolbar97::TToolbarButton97(FOwner);
    Title->SetName(Name + "Title");
    Title->SetCaption(Shown(Caption));
    // "&File" shows four letters: 12 + 7 * 4 = 40 wide, so the first title spans 4 to 44 and the
    // next starts at 44.
    const int Width = 12 + 7 * static_cast<int>(Shown(Caption).size());
    Title->SetBounds(FNextLeft, FTop, Width, TitleHeight);
    Title->SetParent(FParent);
    const std::size_t Index = FMenus.size() - 1;
    Title->OnClick = [this, Index](vcl::TObject*) { Open(Index); };
    FTitles.push_back(Title);
    FNextLeft += Width;
    // The title's letter, kept as the item's caption for Alt+letter.
    Menu->GetItems()->SetCaption(Caption);
    return Menu->GetItems();
}

vcl::TMenuItem* TMenuBar::AddItem(vcl::TMenuItem* Menu, const std::string& Name, const std::string& Caption,
                                  vcl::TShortCut Key, std::function<void()> Action) {
    // Owned by the menu at the root, even for an item of a sub-menu, which is how FindItem reaches
    // it through FindComponent.
    vcl::TMenu* Owner = Menu->GetParentMenu();
    auto* Item = new vcl::TMenuItem(Owner);
    Item->SetName(Name);
    Item->SetCaption(Caption);
    Item->SetShortCut(Key);
    // An empty Action leaves OnClick unset, as suits a line or the parent of a sub-menu.
    if (Action) Item->OnClick = [Action = std::move(Action)](vcl::TObject*) { Action(); };
    Menu->Add(Item);
    return Item;
}

void TMenuBar::Open(std::size_t Index) {
    if (Index >= FMenus.size()) return;
    // Before the pop-up shows, so that its items appear in their current state.
    if (OnUpdate) OnUpdate();
    toolbar97::TToolbarButton97* Title = FTitles[Index];
    const vcl::TPoint Below = Title->ClientToScreen(vcl::TPoint{0, Title->GetHeight()});
    FMenus[Index]->Popup(Below.x, Below.y);
}

vcl::TMenuItem* TMenuBar::FindItem(const std::string& Name) const {
    for (const auto& Menu : FMenus)
        if (auto* Item = dynamic_cast<vcl::TMenuItem*>(Menu->FindComponent(Name))) return Item;
    return nullptr;
}

bool TMenuBar::KeyDown(win::WORD Key, vcl::TShiftState Shift) {
    if (Key == win::VK_F10 && !Shift.Contains(vcl::ssShift) && !Shift.Contains(vcl::ssCtrl)) {
        Open(0);
        return true;
    }
    // Ctrl is ruled out because AltGr arrives as Ctrl+Alt and types characters.
    if (Shift.Contains(vcl::ssAlt) && !Shift.Contains(vcl::ssCtrl) && Key >= 'A' && Key <= 'Z')
        for (std::size_t I = 0; I < FMenus.size(); ++I) {
            const char32_t Hot = vcl::GetHotkey(FMenus[I]->GetItems()->GetCaption());
            if (Hot && std::toupper(static_cast<int>(Hot)) == Key) {
                Open(I);
                return true;
            }
        }
    // Shortcuts work with no menu open, so the items' states are brought up to date here too, for
    // each key that gets this far.
    if (OnUpdate) OnUpdate();
    const vcl::TShortCut Wanted = vcl::ShortCut(Key, Shift);
    for (const auto& Menu : FMenus)
        if (Menu->IsShortCut(Wanted)) return true;
    return false;
}

} // namespace designer
