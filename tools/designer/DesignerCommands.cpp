// SPDX-License-Identifier: MIT
// The designer's commands on the selection beyond placing, moving and
// editing: lining controls up, sizing and spacing them, their tab order,
// selecting by the keyboard, and a pop-up menu's items.
#include "designer/Designer.h"

#include "vcl/Controls.h"
#include "vcl/Exceptions.h"
#include "vcl/Menus.h"

#include <algorithm>

namespace designer {

// Works on the controls, tab order and menu items of the designed form, starting from what is
// selected. The layout commands take their controls from here: the first selected control decides
// the parent, and selected controls with another parent are dropped, since positions only compare
// within one parent. Selection order is kept, so the front of the list is the reference that
// aligning and sizing copy from. Edits to the form are worked out or checked first and then made
// inside Change, while the select commands only alter the selection.
std::vector<vcl::TControl*> TDesigner::Siblings() const {
    std::vector<vcl::TControl*> List = SelectedControls();
    if (List.empty()) return List;
    vcl::TWinControl* Parent = List.front()->GetParent();
    std::erase_if(List, [&](vcl::TControl* C) { return C->GetParent() != Parent; });
    return List;
}

// Lines the others up with the first selected control. Only one coordinate changes per call, and
// width and height are passed back as they were.
void TDesigner::AlignSelection(TAlignTo Edge) {
    const std::vector<vcl::TControl*> List = Siblings();
    if (List.size() < 2) return;
    // Copied before the loop, so moving controls cannot shift the reference.
    const vcl::TRect First = List.front()->GetBoundsRect();
    Change([&] {
        for (vcl::TControl* C : List) {
            int X = C->GetLeft(), Y = C->GetTop();
            const int W = C->GetWidth(), H = C->GetHeight();
            switch (Edge) {
            case TAlignTo::Lefts: X = First.left; break;
            // Twice the centre less the width, halved, gives the left edge. With a first control
            // from 10 to 110 and a width of 40, (10 + 110 - 40) / 2 = 40, so the control runs from
            // 40 to 80 around the same centre, 60. The first control comes out where it already
            // was.
            case TAlignTo::Centres: X = (First.left + First.right - W) / 2; break;
            case TAlignTo::Rights: X = First.right - W; break;
            case TAlignTo::Tops: Y = First.top; break;
            case TAlignTo::Middles: Y = (First.top + First.bottom - H) / 2; break;
            case TAlignTo::Bottoms: Y = First.bottom - H; break;
            }
            C->SetBounds(X, Y, W, H);
        }
    });
}

// Gives the others the width or the height of the first selected control. The other dimension and
// the top left corner stay.
void TDesigner::SizeSelection(TSizeTo What) {
    const std::vector<vcl::TControl*> List = Siblings();
    if (List.size() < 2) return;
    const int W = List.front()->GetWidth(), H = List.front()->GetHeight();
    Change([&] {
        for (vcl::TControl* C : List)
            C->SetBounds(C->GetLeft(), C->GetTop(), What == TSizeTo::Width ? W : C->GetWidth(),
                         What == TSizeTo::Height ? H : C->GetHeight());
    });
}

// Makes the gaps between neighbours equal along one axis. Fewer than three controls have nothing
// between the outer two to move.
void TDesigner::SpaceSelection(TAxis Axis) {
    std::vector<vcl::TControl*> List = Siblings();
    if (List.size() < 3) return;
    const bool Across = Axis == TAxis::Across;
    auto Start = [&](vcl::TControl* C) { return Across ? C->GetLeft() : C->GetTop(); };
    auto Extent = [&](vcl::TControl* C) { return Across ? C->GetWidth() : C->GetHeight(); };
    // Selection order means nothing here, so the controls are put in order of position. The stable
    // sort keeps selection order for controls that start at the same place.
    std::stable_sort(List.begin(), List.end(),
                     [&](vcl::TControl* A, vcl::TControl* B) { return Start(A) < Start(B); });
    // The outermost two stay; the others share what is left between them.
    long long Used = 0;
    // Widths or heights are summed before anything moves. Span - Used is then the free room to
    // share, and it is negative when the controls overlap, which gives equal overlaps instead of
    // gaps.
    for (vcl::TControl* C : List)
        Used += Extent(C);
    const long long Span = Start(List.back()) + Extent(List.back()) - Start(List.front());
    const long long Gaps = static_cast<long long>(List.size()) - 1;
    const long long First = Start(List.front());
    Change([&] {
        long long Before = 0; // the extents of the controls before this one
        for (std::size_t I = 0; I < List.size(); ++I) {
            vcl::TControl* C = List[I];
            // Starts 0, 50 and 100 with widths 20, 10 and 30 give Span 130, Used 60 and 70 free
            // over 2 gaps. The middle one goes to 0 + 20 + 70 * 1 / 2 = 55 and has 35 on each
            // side. Multiplying before dividing keeps rounding from adding up: 10 free over 3 gaps
            // gives 3, 3 and 4.
            const int At =
                static_cast<int>(First + Before + (Span - Used) * static_cast<long long>(I) / Gaps);
            if (I > 0 && I + 1 < List.size())
                C->SetBounds(Across ? At : C->GetLeft(), Across ? C->GetTop() : At, C->GetWidth(),
                             C->GetHeight());
            Before += Extent(C);
        }
    });
}

// Numbers the named controls from 0 in the order given. All names are looked up before Change
// starts, so a wrong one throws with no tab order altered.
void TDesigner::SetTabOrder(vcl::TWinControl* Parent, const std::vector<std::string>& Names) {
    std::vector<vcl::TWinControl*> Controls;
    for (const std::string& N : Names) {
        // An unknown name and a component that is no windowed control both end as null here, and
        // both are refused below.
        auto* W = dynamic_cast<vcl::TWinControl*>(FForm->FindComponent(N));
        if (!W || W->GetParent() != Parent)
            throw vcl::EInvalidOperation(N + " is no control of " + Parent->GetName());
        Controls.push_back(W);
    }
    Change([&] {
        for (std::size_t I = 0; I < Controls.size(); ++I)
            Controls[I]->SetTabOrder(static_cast<int>(I));
    });
}

// Adds an item or line and selects it. With a menu selected it goes at the end of the menu. With
// an item selected it goes right after that item, or at the end of its children for SubItem.
// Returns null when the selection is anything else.
vcl::TComponent* TDesigner::AddMenuItem(TMenuAdd What) {
    if (FSelection.size() != 1) return nullptr;
    vcl::TMenuItem* Parent = nullptr;
    int Index = 0;
    if (auto* Menu = dynamic_cast<vcl::TMenu*>(FSelection.front())) {
        Parent = Menu->GetItems();
        Index = Parent->GetCount();
    } else if (auto* Item = dynamic_cast<vcl::TMenuItem*>(FSelection.front())) {
        if (What == TMenuAdd::SubItem) {
            Parent = Item;
            Index = Item->GetCount();
        } else if (Item->GetParent()) {
            Parent = Item->GetParent();
            // An item at index 2 gets its new neighbour at index 3.
            Index = Parent->IndexOf(Item) + 1;
        }
    }
    if (!Parent) return nullptr;
    vcl::TMenuItem* Made = nullptr;
    Change([&] {
        auto Item = std::make_unique<vcl::TMenuItem>(FForm.get());
        // Lines are N1, N2...; items are named after their class until a caption names them.
        Item->SetName(UniqueName(FForm.get(), What == TMenuAdd::Line ? "TN" : "TMenuItem"));
        // A caption of a single hyphen is what makes a menu item a separator line.
        Item->SetCaption(What == TMenuAdd::Line ? "-" : Item->GetName());
        Parent->Insert(Index, Item.get());
        // The item is let go only after Insert has succeeded; until then an exception frees it.
        // From here the form, its owner, frees it.
        Made = Item.release();
    });
    FSelection.assign(1, Made);
    Changed();
    return Made;
}

// Moves the one selected item among its siblings. A move past either end does nothing.
void TDesigner::MoveMenuItem(int By) {
    auto* Item = FSelection.size() == 1 ? dynamic_cast<vcl::TMenuItem*>(FSelection.front()) : nullptr;
    vcl::TMenuItem* Parent = Item ? Item->GetParent() : nullptr;
    if (!Parent) return;
    // The target is found while the item is still in place, and it is also the right index after
    // removal. Moving B down in A B C D gives 2; without B the list is A C D, and inserting at 2
    // gives A C B D.
    const int To = Parent->IndexOf(Item) + By;
    if (To < 0 || To >= Parent->GetCount()) return;
    Change([&] {
        Parent->Remove(Item);
        Parent->Insert(To, Item);
    });
}

// Steps through the controls that share the first selected control's parent, or through the form's
// own when none is selected, wrapping at both ends.
void TDesigner::SelectNext(int By) {
    std::vector<vcl::TControl*> Selected = SelectedControls();
    vcl::TWinControl* Parent = Selected.empty() ? FForm.get() : Selected.front()->GetParent();
    std::vector<vcl::TControl*> Controls;
    // Controls the form does not own are passed over. A null parent leaves the list empty and the
    // selection as it is.
    for (int I = 0; Parent && I < Parent->GetControlCount(); ++I)
        if (vcl::TControl* C = Parent->GetControl(I); C->GetOwner() == FForm.get()) Controls.push_back(C);
    if (Controls.empty()) return;
    const auto At =
        Selected.empty() ? Controls.end() : std::find(Controls.begin(), Controls.end(), Selected.front());
    const int N = static_cast<int>(Controls.size());
    // With no starting control, the step begins just outside the list, so +1 lands on the first
    // and -1 on the last.
    const int From = At == Controls.end() ? (By > 0 ? -1 : N) : static_cast<int>(At - Controls.begin());
    // Adding N before the second remainder keeps the index from going negative: from 0 by -1 with
    // 3 controls, -1 % 3 is -1, plus 3 is 2, the last one.
    Select(Controls[static_cast<std::size_t>(((From + By) % N + N) % N)]);
}

// Selects within one parent only: that of the first selected control, or the form when no control
// is selected.
void TDesigner::SelectAllControls() {
    vcl::TWinControl* Parent = FForm.get();
    if (std::vector<vcl::TControl*> Controls = SelectedControls(); !Controls.empty())
        Parent = Controls.front()->GetParent();
    std::vector<vcl::TComponent*> List;
    for (int I = 0; Parent && I < Parent->GetControlCount(); ++I)
        if (vcl::TControl* C = Parent->GetControl(I); C->GetOwner() == FForm.get()) List.push_back(C);
    SelectAll(List);
}

} // namespace designer
