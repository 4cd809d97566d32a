// SPDX-License-Identifier: MIT
// The designer window's menu bar: what each command does and when it can.
#include "designer/DesignerWindow.h"
#include "designer/TabOrderEditor.h"

#include "win/User.h"

namespace designer {

namespace {

using vcl::scCtrl;
using vcl::scShift;

// Fills the menu bar with named items, each tied to a shortcut and an action, and keeps their
// enabled and checked states in step with the designer. Most actions go straight to the designer
// or the design surface; the file commands go through the window's own methods, which ask before
// unsaved changes are lost. Items are found again by name when the states are updated, so a name
// used in building must be the same in updating. The commands check their own conditions too, so a
// disabled item is a hint to the user and not the only guard.
vcl::TShortCut Ctrl(char Key) {
    // Windows gives letter keys the codes of the capital letters, so Key must be a capital. 'S' is
    // 0x53, the S key, but 's' is 0x73, which is F4.
    return static_cast<vcl::TShortCut>(scCtrl | Key);
}

} // namespace

// Builds every menu once. Items without an action are separator lines or the parents of submenus.
void TDesignerWindow::BuildMenus() {
    TMenuBar& Bar = *FMenuBar;
    // Returns the new item, so that a submenu's heading can be passed back in as the parent of its
    // entries.
    auto Add = [&Bar](vcl::TMenuItem* Menu, const std::string& Name, const std::string& Caption,
                      vcl::TShortCut Key, std::function<void()> Action) {
        return Bar.AddItem(Menu, Name, Caption, Key, std::move(Action));
    };
    vcl::TMenuItem* File = Bar.AddMenu("FileMenu", "&File");
    Add(File, "NewItem", "&New", Ctrl('N'), [this] { NewFile(); });
    Add(File, "OpenItem", "&Open...", Ctrl('O'), [this] {
        // Asked before the dialog, so the user is not made to choose a file first. With unsaved
        // changes the first Open only warns; the second gets here with the warning given, and
        // OpenFile's own question passes for the same reason.
        if (!MayDiscard("Open")) return;
        if (const std::string Name = AskFileName(TFileUse::Open); !Name.empty()) OpenFile(Name);
    });
    Add(File, "SaveItem", "&Save", Ctrl('S'), [this] { SaveOrAsk(false); });
    Add(File, "SaveAsItem", "Save &As...", static_cast<vcl::TShortCut>(scCtrl | scShift | 'S'),
        [this] { SaveOrAsk(true); });
    Add(File, "FileLine", "-", vcl::scNone, nullptr);
    Add(File, "QuitItem", "&Quit", Ctrl('Q'), [this] { Close(); });

    vcl::TMenuItem* Edit = Bar.AddMenu("EditMenu", "&Edit");
    Add(Edit, "UndoItem", "&Undo", Ctrl('Z'), [this] { FDesigner.Undo(); });
    Add(Edit, "RedoItem", "&Redo", Ctrl('Y'), [this] { FDesigner.Redo(); });
    Add(Edit, "EditLine1", "-", vcl::scNone, nullptr);
    Add(Edit, "CutItem", "Cu&t", Ctrl('X'), [this] { FSurface->CutSelection(); });
    Add(Edit, "CopyItem", "&Copy", Ctrl('C'), [this] { FSurface->CopySelection(); });
    Add(Edit, "PasteItem", "&Paste", Ctrl('V'), [this] { FSurface->PasteClipboard(); });
    // The bare Delete key is a shortcut here, so the window's key handler has to leave it to an
    // edit that has the focus.
    Add(Edit, "DeleteItem", "&Delete", win::VK_DELETE, [this] { FDesigner.DeleteSelection(); });
    Add(Edit, "EditLine2", "-", vcl::scNone, nullptr);
    Add(Edit, "SelectAllItem", "Select &All", Ctrl('A'), [this] { FDesigner.SelectAllControls(); });

    using TAlignTo = TDesigner::TAlignTo;
    vcl::TMenuItem* Component = Bar.AddMenu("ComponentMenu", "&Component");
    Add(Component, "FindClassItem", "&Find Class...", static_cast<vcl::TShortCut>(scCtrl | scShift | 'P'),
        [this] { FPalette->FocusFilter(); });
    vcl::TMenuItem* Align = Add(Component, "AlignItem", "&Align", vcl::scNone, nullptr);
    Add(Align, "AlignLeftsItem", "&Left Edges", vcl::scNone,
        [this] { FDesigner.AlignSelection(TAlignTo::Lefts); });
    Add(Align, "AlignCentresItem", "&Centres", vcl::scNone,
        [this] { FDesigner.AlignSelection(TAlignTo::Centres); });
    Add(Align, "AlignRightsItem", "&Right Edges", vcl::scNone,
        [this] { FDesigner.AlignSelection(TAlignTo::Rights); });
    Add(Align, "AlignLine", "-", vcl::scNone, nullptr);
    Add(Align, "AlignTopsItem", "&Top Edges", vcl::scNone,
        [this] { FDesigner.AlignSelection(TAlignTo::Tops); });
    Add(Align, "AlignMiddlesItem", "&Middles", vcl::scNone,
        [this] { FDesigner.AlignSelection(TAlignTo::Middles); });
    Add(Align, "AlignBottomsItem", "&Bottom Edges", vcl::scNone,
        [this] { FDesigner.AlignSelection(TAlignTo::Bottoms); });
    vcl::TMenuItem* Size = Add(Component, "SizeItem", "&Size", vcl::scNone, nullptr);
    Add(Size, "SameWidthItem", "Same &Width", vcl::scNone,
        [this] { FDesigner.SizeSelection(TDesigner::TSizeTo::Width); });
    Add(Size, "SameHeightItem", "Same &Height", vcl::scNone,
        [this] { FDesigner.SizeSelection(TDesigner::TSizeTo::Height); });
    Add(Size, "SizeLine", "-", vcl::scNone, nullptr);
    Add(Size, "SpaceAcrossItem", "Space Evenly &Across", vcl::scNone,
        [this] { FDesigner.SpaceSelection(TDesigner::TAxis::Across); });
    Add(Size, "SpaceDownItem", "Space Evenly &Down", vcl::scNone,
        [this] { FDesigner.SpaceSelection(TDesigner::TAxis::Down); });
    vcl::TMenuItem* Grid = Add(Component, "GridItem", "&Grid", vcl::scNone, nullptr);
    // UpdateMenus goes through the same three steps and makes the same names, such as Grid8Item,
    // so the two lists must change together.
    for (int Step : {4, 8, 16}) {
        vcl::TMenuItem* Item =
            Add(Grid, "Grid" + std::to_string(Step) + "Item", "&" + std::to_string(Step) + " Pixels",
                vcl::scNone, [this, Step] { FDesigner.SetGridStep(Step); });
        // Radio items with one group index exclude each other: checking one unchecks the others of
        // the group.
        Item->SetRadioItem(true);
        Item->SetGroupIndex(1);
    }
    Add(Grid, "GridLine", "-", vcl::scNone, nullptr);
    // The action flips the current setting. The check mark is not touched here but read back from
    // the designer in UpdateMenus.
    Add(Grid, "SnapItem", "&Snap to Grid", vcl::scNone,
        [this] { FDesigner.SetSnapToGrid(!FDesigner.GetSnapToGrid()); });
    Add(Grid, "ShowGridItem", "Sh&ow Grid", vcl::scNone,
        [this] { FDesigner.SetShowGrid(!FDesigner.GetShowGrid()); });
    using TMenuAdd = TDesigner::TMenuAdd;
    vcl::TMenuItem* Menu = Add(Component, "MenuItemsItem", "&Menu", vcl::scNone, nullptr);
    Add(Menu, "AddMenuItemItem", "Add &Item", static_cast<vcl::TShortCut>(scCtrl | win::VK_INSERT),
        [this] { FDesigner.AddMenuItem(TMenuAdd::Item); });
    Add(Menu, "AddSubItemItem", "Add &Sub-item",
        static_cast<vcl::TShortCut>(scCtrl | scShift | win::VK_INSERT),
        [this] { FDesigner.AddMenuItem(TMenuAdd::SubItem); });
    Add(Menu, "AddLineItem", "Add &Line", vcl::scNone, [this] { FDesigner.AddMenuItem(TMenuAdd::Line); });
    Add(Menu, "MenuLine", "-", vcl::scNone, nullptr);
    // Up means a lower index, hence -1.
    Add(Menu, "ItemUpItem", "Item &Up", static_cast<vcl::TShortCut>(scCtrl | win::VK_UP),
        [this] { FDesigner.MoveMenuItem(-1); });
    Add(Menu, "ItemDownItem", "Item &Down", static_cast<vcl::TShortCut>(scCtrl | win::VK_DOWN),
        [this] { FDesigner.MoveMenuItem(1); });
    Add(Component, "TabOrderItem", "&Tab Order...", vcl::scNone, [this] { EditTabOrder(); });
    Add(Component, "ComponentLine", "-", vcl::scNone, nullptr);
    Add(Component, "ToFrontItem", "To &Front", vcl::scNone,
        [this] { FDesigner.Reorder(TDesigner::TOrder::Front); });
    Add(Component, "ToBackItem", "To &Back", vcl::scNone,
        [this] { FDesigner.Reorder(TDesigner::TOrder::Back); });

    vcl::TMenuItem* Run = Bar.AddMenu("RunMenu", "&Run");
    Add(Run, "PreviewItem", "&Preview", Ctrl('R'), [this] { Preview(); });

    // Set last, when every item that UpdateMenus looks up exists.
    Bar.OnUpdate = [this] { UpdateMenus(); };
}

// Sets states from the designer as it is now, keeping none of its own. Each looked-up item is used
// at once without a test for null, so an item renamed or removed in BuildMenus must be changed
// here too.
void TDesignerWindow::UpdateMenus() {
    auto Item = [this](const std::string& Name) { return FMenuBar->FindItem(Name); };
    // Counts controls only; a selected menu or menu item does not add to it.
    const std::size_t Controls = FDesigner.SelectedControls().size();
    Item("UndoItem")->SetEnabled(FDesigner.CanUndo());
    Item("RedoItem")->SetEnabled(FDesigner.CanRedo());
    for (const char* Name : {"CutItem", "CopyItem", "DeleteItem", "ToFrontItem", "ToBackItem"})
        Item(Name)->SetEnabled(Controls > 0);
    // Only asks whether the clipboard holds text. Whether that text describes a form is found out
    // when it is pasted.
    Item("PasteItem")->SetEnabled(!win::GetClipboardText().empty());
    // The same limit of two as in AlignSelection. That method also drops controls with other
    // parents, so an enabled command may still find too few and do nothing.
    Item("AlignItem")->SetEnabled(Controls > 1);
    Item("SizeItem")->SetEnabled(Controls > 1);
    // Spacing needs a control between two others, so three are required inside a submenu that
    // opens at two.
    Item("SpaceAcrossItem")->SetEnabled(Controls > 2);
    Item("SpaceDownItem")->SetEnabled(Controls > 2);
    // A grid step other than these three leaves all of them unchecked.
    for (int Step : {4, 8, 16})
        Item("Grid" + std::to_string(Step) + "Item")->SetChecked(FDesigner.GetGridStep() == Step);
    Item("SnapItem")->SetChecked(FDesigner.GetSnapToGrid());
    // Null when nothing or more than one component is selected. The casts below then give null as
    // well, which disables the menu commands.
    vcl::TComponent* One = FDesigner.GetSelection().size() == 1 ? FDesigner.GetSelection().front() : nullptr;
    const bool OnItem = dynamic_cast<vcl::TMenuItem*>(One) != nullptr;
    // Adding works on a menu or on an item, but moving only on an item, as a menu has no siblings
    // to move among.
    Item("MenuItemsItem")->SetEnabled(OnItem || dynamic_cast<vcl::TMenu*>(One));
    Item("ItemUpItem")->SetEnabled(OnItem);
    Item("ItemDownItem")->SetEnabled(OnItem);
    Item("ShowGridItem")->SetChecked(FDesigner.GetShowGrid());
}

// With unsaved changes the first call only warns, and a second one goes through.
void TDesignerWindow::NewFile() {
    if (!MayDiscard("New")) return;
    FDiscardWarned = false;
    FDesigner.NewForm();
    // An empty name makes the next Save ask for one instead of writing over the previous form's
    // file.
    FFileName->SetText("");
    Status("A new form", false);
}

// Ask forces the dialog, as Save As does; otherwise it opens only while the form has no file name.
// An empty answer means the dialog was cancelled, and nothing is written.
void TDesignerWindow::SaveOrAsk(bool Ask) {
    std::string Name = Ask ? std::string() : FFileName->GetText();
    if (Name.empty()) Name = AskFileName(TFileUse::Save);
    if (!Name.empty()) SaveFile(Name);
}

// Chooses the container whose tab order is edited, starting from the form when no control is
// selected.
void TDesignerWindow::EditTabOrder() {
    vcl::TWinControl* Parent = FDesigner.GetForm();
    if (std::vector<vcl::TControl*> Controls = FDesigner.SelectedControls(); !Controls.empty()) {
        auto* W = dynamic_cast<vcl::TWinControl*>(Controls.front());
        // One selected container that accepts controls means its own children. Anything else means
        // the siblings: a single edit on a panel gives the panel, and several selected controls
        // give the parent of the first.
        Parent = W && W->GetControlStyle().Contains(vcl::csAcceptsControls) && Controls.size() == 1
                     ? W
                     : Controls.front()->GetParent();
    }
    if (!Parent) return;
    std::vector<std::string> Names = TabOrderNames(Parent, FDesigner.GetForm());
    // Fewer than two names leave nothing to order. When the editor returns false the form is not
    // touched.
    if (Names.size() < 2 || !TTabOrderEditor::Edit(Parent->GetName(), Names)) return;
    // SetTabOrder throws when a name is no child of Parent; the message then goes to the status
    // line.
    try {
        FDesigner.SetTabOrder(Parent, Names);
    } catch (const std::exception& E) {
        Status(E.what(), true);
    }
}

} // namespace designer
