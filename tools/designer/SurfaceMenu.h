// SPDX-License-Identifier: MIT
// The design surface's context menu: the surface's and the file row's
// commands for the selection, each enabled only where it would do something.
#pragma once

#include "designer/Designer.h"

#include "vcl/Menus.h"

#include <functional>
#include <memory>

namespace designer {

class TDesignSurface;

class TSurfaceMenu {
public:
    TSurfaceMenu(TDesigner& Designer, TDesignSurface& Surface);
    ~TSurfaceMenu();
    TSurfaceMenu(const TSurfaceMenu&) = delete;
    TSurfaceMenu& operator=(const TSurfaceMenu&) = delete;

    // At a screen point.
    void Popup(vcl::TPoint Screen);
    vcl::TPopupMenu* GetMenu() const { return FMenu.get(); }

    // Runs the form as a program would; no item while unset.
    std::function<void()> OnPreview;

private:
    void UpdateStates();

    TDesigner& FDesigner;
    TDesignSurface& FSurface;
    std::unique_ptr<vcl::TPopupMenu> FMenu;
};

} // namespace designer
