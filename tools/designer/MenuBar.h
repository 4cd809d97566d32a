// SPDX-License-Identifier: MIT
// A menu bar made of the class library's pieces: a row of flat buttons, each
// opening its pop-up menu below it. Alt and a title's underlined letter, or
// F10 for the first, open a menu from the keyboard; the items' shortcuts work
// wherever the owner passes its keys (see ShortCut).
#pragma once

#include "vcl/Menus.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolbar97 {
class TToolbarButton97;
}

namespace designer {

class TMenuBar {
public:
    // Its buttons go on Parent (owned by Owner) at Top.
    TMenuBar(vcl::TComponent* Owner, vcl::TWinControl* Parent, int Top);
    ~TMenuBar();
    TMenuBar(const TMenuBar&) = delete;
    TMenuBar& operator=(const TMenuBar&) = delete;

    // A menu titled Caption ("&File"), named Name ("FileMenu": its button is
    // "FileMenuTitle").
    vcl::TMenuItem* AddMenu(const std::string& Name, const std::string& Caption);
    // An item of a menu or sub-menu; a caption of "-" is a line.
    vcl::TMenuItem* AddItem(vcl::TMenuItem* Menu, const std::string& Name, const std::string& Caption,
                            vcl::TShortCut Key, std::function<void()> Action);
    // Runs before a menu opens, to set its items' states.
    std::function<void()> OnUpdate;

    // Opens the menu with that index below its title.
    void Open(std::size_t Index);
    // Takes a key that opens a menu or is an item's shortcut; true when taken.
    bool KeyDown(win::WORD Key, vcl::TShiftState Shift);
    int GetBottom() const { return FBottom; }
    // The item of that name in any of the menus, or nullptr.
    vcl::TMenuItem* FindItem(const std::string& Name) const;

private:
    vcl::TComponent* FOwner;
    vcl::TWinControl* FParent;
    int FTop;
    int FNextLeft = 4;
    int FBottom;
    std::vector<std::unique_ptr<vcl::TPopupMenu>> FMenus;
    std::vector<toolbar97::TToolbarButton97*> FTitles;
};

} // namespace designer
