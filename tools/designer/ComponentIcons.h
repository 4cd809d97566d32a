// SPDX-License-Identifier: MIT
// The components of the designed form that are no controls (pop-up menus,
// dialogs, timers) as small icons at their design place, their Left and Top:
// the class's palette image in a raised box, framed while selected. A click
// selects (Shift+click adds or removes), a drag moves on the grid; the rest
// (Delete, the clipboard, undo) is the selection's, as for controls. A
// component whose class stores no place shows at the first free spot.
#pragma once

#include "designer/Designer.h"

#include <memory>
#include <vector>

namespace designer {

class TComponentIcon;

class TComponentIcons {
public:
    explicit TComponentIcons(TDesigner& Designer);
    ~TComponentIcons();
    TComponentIcons(const TComponentIcons&) = delete;
    TComponentIcons& operator=(const TComponentIcons&) = delete;

    // Icons for the form's components as they are now, above its controls.
    void Update();
    // Lets go of the form (before it is replaced).
    void Clear();

    static constexpr int Size = 28;
    // Whether the component shows as an icon.
    static bool IsIconComponent(const vcl::TComponent* C, const vcl::TComponent* Form);
    // Its design place, and a new one (through its Left and Top, where it has them).
    static vcl::TPoint PlaceOf(vcl::TComponent* C);

private:
    TDesigner& FDesigner;
    std::vector<std::unique_ptr<TComponentIcon>> FIcons;
};

} // namespace designer
