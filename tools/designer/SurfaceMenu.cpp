// SPDX-License-Identifier: MIT
#include "designer/SurfaceMenu.h"

#include "designer/DesignSurface.h"
#include "win/User.h"

namespace designer {

// Builds a popup menu whose items forward to the designer or the design surface, and refreshes
// which of them can be used when the menu opens. The constructor creates the items by name;
// UpdateStates, run from the menu's OnPopup, finds them again by those same names, so a name
// changed in one place must change in the other. The actions keep this object and its two
// references, so the designer and the surface must outlive the menu.
TSurfaceMenu::TSurfaceMenu(TDesigner& Designer, TDesignSurface& Surface)
    : FDesigner(Designer), FSurface(Surface), FMenu(std::make_unique<vcl::TPopupMenu>(nullptr)) {
    FMenu->SetName("SurfaceMenu");
    auto Add = [this](const char* Name, const char* Caption, std::function<void()> Action) {
        auto* Item = new vcl::TMenuItem(FMenu.get());
        Item->SetName(Name);
        Item->SetCaption(Caption);
        // A separator passes nullptr, which becomes an empty std::function, so it gets no click
        // handler.
        if (Action) Item->OnClick = [Action = std::move(Action)](vcl::TObject*) { Action(); };
        FMenu->GetItems()->Add(Item);
    };
    Add("CutItem", "Cu&t", [this] { FSurface.CutSelection(); });
    Add("CopyItem", "&Copy", [this] { FSurface.CopySelection(); });
    Add("PasteItem", "&Paste", [this] { FSurface.PasteClipboard(); });
    Add("DeleteItem", "&Delete", [this] { FDesigner.DeleteSelection(); });
    Add("Line1", "-", nullptr);
    Add("FrontItem", "To &front", [this] { FDesigner.Reorder(TDesigner::TOrder::Front); });
    Add("BackItem", "To &back", [this] { FDesigner.Reorder(TDesigner::TOrder::Back); });
    Add("ParentItem", "Select p&arent", [this] { FSurface.SelectParent(); });
    Add("Line2", "-", nullptr);
    // OnPreview is read at the click rather than copied here, so it can be set after construction.
    Add("PreviewItem", "P&review", [this] {
        if (OnPreview) OnPreview();
    });
    FMenu->OnPopup = [this](vcl::TObject*) { UpdateStates(); };
}

TSurfaceMenu::~TSurfaceMenu() = default;

void TSurfaceMenu::Popup(vcl::TPoint Screen) {
    FMenu->Popup(Screen.x, Screen.y);
}

void TSurfaceMenu::UpdateStates() {
    const bool Controls = !FDesigner.SelectedControls().empty();
    for (const char* Name : {"CutItem", "CopyItem", "DeleteItem", "FrontItem", "BackItem", "ParentItem"})
        static_cast<vcl::TMenuItem*>(FMenu->FindComponent(Name))->SetEnabled(Controls);
    // Paste depends on the clipboard's text and not on the selection, so it can be enabled with
    // nothing selected.
    static_cast<vcl::TMenuItem*>(FMenu->FindComponent("PasteItem"))
        ->SetEnabled(!win::GetClipboardText().empty());
    // The second separator is hidden together with the preview item, so no stray line ends the
    // menu.
    const bool Preview = static_cast<bool>(OnPreview);
    static_cast<vcl::TMenuItem*>(FMenu->FindComponent("Line2"))->SetVisible(Preview);
    static_cast<vcl::TMenuItem*>(FMenu->FindComponent("PreviewItem"))->SetVisible(Preview);
}

} // namespace designer
