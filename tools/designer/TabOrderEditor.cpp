// SPDX-License-Identifier: MIT
#include "designer/TabOrderEditor.h"

#include <algorithm>

namespace designer {

// Lists a parent's windowed children by name in tab order and lets the user rearrange such a list
// in a modal dialog. TabOrderNames gathers the names; Edit shows the form and hands the new order
// back through the vector it was given, without touching any control's tab order. Inside the form
// the list box is the only store of the order: Move swaps its items, UpdateButtons follows its
// selection and GetNames reads it out.
std::vector<std::string> TabOrderNames(vcl::TWinControl* Parent, vcl::TComponent* Root) {
    std::vector<vcl::TWinControl*> Controls;
    for (int I = 0; I < Parent->GetControlCount(); ++I)
        if (auto* W = dynamic_cast<vcl::TWinControl*>(Parent->GetControl(I)); W && W->GetOwner() == Root)
            Controls.push_back(W);
    // A stable sort leaves controls with equal tab orders in the parent's own control order.
    std::stable_sort(Controls.begin(), Controls.end(), [](vcl::TWinControl* A, vcl::TWinControl* B) {
        return A->GetTabOrder() < B->GetTabOrder();
    });
    std::vector<std::string> Names;
    for (vcl::TWinControl* W : Controls)
        Names.push_back(W->GetName());
    return Names;
}

TTabOrderEditor::TTabOrderEditor(const std::string& ParentName, const std::vector<std::string>& Names)
    : vcl::TForm(nullptr) {
    SetName("TabOrderEditor");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetCaption("Tab order of " + ParentName);
    SetClientWidth(300);
    SetClientHeight(220);
    FList = new vcl::TListBox(this);
    FList->SetName("TabOrderList");
    FList->SetBounds(8, 8, 200, 204);
    FList->SetParent(this);
    for (const std::string& N : Names)
        FList->GetItems()->Add(N);
    // -1 means no selection, which Move and UpdateButtons both take as nothing to move.
    FList->SetItemIndex(Names.empty() ? -1 : 0);
    FList->OnClick = [this](vcl::TObject*) { UpdateButtons(); };
    FList->OnKeyDown = [this](vcl::TObject*, win::WORD& Key, vcl::TShiftState Shift) {
        // Arrows without Ctrl are left to the list box, which uses them to change the selection.
        if (!Shift.Contains(vcl::ssCtrl) || (Key != win::VK_UP && Key != win::VK_DOWN)) return;
        Move(Key == win::VK_UP ? -1 : 1);
        // Zeroing the key stops the list box from also acting on the same press and shifting the
        // selection again.
        Key = 0;
    };
    // Each button goes 29 pixels below the one before: Up at 8, Down at 37. Y then jumps to 154,
    // which puts OK at 154 and Cancel at 183.
    int Y = 8;
    auto AddButton = [&](const char* Name, const char* Caption) {
        auto* B = new vcl::TButton(this);
        B->SetName(Name);
        B->SetCaption(Caption);
        B->SetBounds(216, Y, 75, 25);
        B->SetParent(this);
        Y += 29;
        return B;
    };
    FUp = AddButton("UpButton", "&Up");
    FUp->OnClick = [this](vcl::TObject*) { Move(-1); };
    FDown = AddButton("DownButton", "Do&wn");
    FDown->OnClick = [this](vcl::TObject*) { Move(1); };
    Y = 154;
    vcl::TButton* Ok = AddButton("OkButton", "OK");
    Ok->SetModalResult(vcl::mrOk);
    Ok->SetDefault(true);
    vcl::TButton* Cancel = AddButton("CancelButton", "Cancel");
    Cancel->SetModalResult(vcl::mrCancel);
    Cancel->SetCancel(true);
    SetActiveControl(FList);
    // This has to come after both buttons exist, since it uses FUp and FDown.
    UpdateButtons();
}

bool TTabOrderEditor::Edit(const std::string& ParentName, std::vector<std::string>& Names) {
    TTabOrderEditor Editor(ParentName, Names);
    const bool Kept = Editor.ShowModal() == vcl::mrOk;
    // Names is written only on OK, so any other way out leaves the caller's order as it was.
    if (Kept) Names = Editor.GetNames();
    Editor.BeforeDestruction();
    return Kept;
}

std::vector<std::string> TTabOrderEditor::GetNames() const {
    return FList->GetItems()->ToVector();
}

// Swaps the selected name with its neighbour. The bounds are checked here as well as in
// UpdateButtons because Ctrl+Up and Ctrl+Down arrive without passing through the buttons. With
// three names and the second selected, By = 1 swaps indexes 1 and 2.
void TTabOrderEditor::Move(int By) {
    const int I = FList->GetItemIndex(), To = I + By;
    if (I < 0 || To < 0 || To >= FList->GetItems()->GetCount()) return;
    FList->GetItems()->Exchange(I, To);
    // The selection follows the moved name, so repeated moves carry the same one along.
    FList->SetItemIndex(To);
    UpdateButtons();
}

void TTabOrderEditor::UpdateButtons() {
    const int I = FList->GetItemIndex();
    FUp->SetEnabled(I > 0);
    FDown->SetEnabled(I >= 0 && I + 1 < FList->GetItems()->GetCount());
}

} // namespace designer
