// SPDX-License-Identifier: MIT
// The designer's palette: a tab per palette page, the pointer and a button
// per class of the page (its image from the module that holds the class, its
// name as the hint), and a filter field that shows the classes of every page
// whose names hold what is typed. A click chooses a class for one placement,
// Shift+click for as many as follow, until the pointer or Escape.
#pragma once

#include "designer/Designer.h"

#include "vcl/StdCtrls.h"

#include <string>
#include <vector>

namespace toolbar97 {
class TToolbarButton97;
}

namespace designer {

class TComponentPalette {
public:
    // Builds its controls on Parent (owned by Owner) from Top down.
    TComponentPalette(TDesigner& Designer, vcl::TComponent* Owner, vcl::TWinControl* Parent, int Top,
                      int Width);

    // Below the palette's lowest row.
    int GetBottom() const { return FBottom; }
    // Shows the page of that index; the filter is emptied.
    void ShowPage(std::size_t Index);
    // The next (1) or previous (-1) page, round the end.
    void ShowNextPage(int By);
    // The buttons' look follows the class being placed.
    void Refresh();
    // Gives the filter field the focus, for the keyboard.
    void FocusFilter();
    // After Return in the filter chose a class.
    std::function<void()> OnClassChosen;

private:
    void Layout();
    bool Matches(const vcl::TClassInfo* Class) const;
    void Choose(const vcl::TClassInfo* Class, bool Keep);

    struct TClassButton {
        toolbar97::TToolbarButton97* Button;
        const vcl::TClassInfo* Class;
        std::size_t Page;
    };
    TDesigner& FDesigner;
    std::vector<toolbar97::TToolbarButton97*> FTabs;
    std::vector<TClassButton> FButtons;
    toolbar97::TToolbarButton97* FPointer = nullptr;
    vcl::TEdit* FFilter = nullptr;
    std::size_t FPage = 0;
    int FRowsTop = 0;
    int FWidth = 0;
    int FBottom = 0;
};

} // namespace designer
