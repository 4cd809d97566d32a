// SPDX-License-Identifier: MIT
#include "designer/Designer.h"
#include "designer/ComponentIcons.h"

#include "vcl/Controls.h"
#include "vcl/Exceptions.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "win/Png.h"

#include <algorithm>

namespace designer {

namespace {

// Holds the form under design with its selection and turns edits into steps that can be undone. An
// edit runs as an action inside Change, which compares the form's kept text before and after it
// and stores just the piece that differs. Undo and redo put such a piece back into the text and
// read a new form from it through ReplaceForm, so a component pointer held across them is dead and
// the selection is found again by name. BeginGesture and EndGesture make one step of many changes,
// and Changed tells the listener after the state has settled.
const char* const EmptyForm = "object Form1: TForm1\n"
                              "  Left = 744\n"
                              "  Top = 8\n"
                              "  Width = 400\n"
                              "  Height = 300\n"
                              "  Caption = 'Form1'\n"
                              "  Color = clBtnFace\n"
                              "  PixelsPerInch = 96\n"
                              "  TextHeight = 13\n"
                              "end\n";

} // namespace

// Rounds to the nearest multiple of Step, halves going up; Step must be above 0. Down is the
// multiple at or below Value, for negative values too, where plain division would round towards
// zero. With Step 8, 11 gives 8 and 12 gives 16; for -3, Down is -8, the distance 5 reaches 4, and
// the result is 0.
int SnapToGrid(int Value, int Step) {
    const int Down = Value >= 0 ? Value / Step * Step : -((-Value + Step - 1) / Step * Step);
    return Value - Down >= (Step + 1) / 2 ? Down + Step : Down;
}

void TDesigner::SetGridStep(int Value) {
    // Clamped before the comparison, so a value out of range that ends at the present step changes
    // nothing. The lower bound also keeps the step from being 0, which SnapToGrid would divide by.
    Value = std::clamp(Value, 2, 64);
    if (Value == FGridStep) return;
    FGridStep = Value;
    ShowGridOnForm();
    Changed();
}

void TDesigner::SetSnapToGrid(bool Value) {
    if (Value == FSnapToGrid) return;
    FSnapToGrid = Value;
    Changed();
}

void TDesigner::SetShowGrid(bool Value) {
    if (Value == FShowGrid) return;
    FShowGrid = Value;
    ShowGridOnForm();
    Changed();
}

// A step of 0 tells the form to draw no dots. A new form starts without a grid, so ReplaceForm has
// to call this again for each one.
void TDesigner::ShowGridOnForm() {
    if (FForm) FForm->SetGridStep(FShowGrid ? FGridStep : 0);
}

TDesigner::TDesigner() = default;

TDesigner::~TDesigner() {
    // Listeners let go of the form while it still exists; the members, the form among them, are
    // destroyed after this body.
    if (FForm && OnFormReplacing) OnFormReplacing();
}

void TDesigner::NewForm() {
    ReplaceForm(ReadDesignedForm(EmptyForm, "<new form>"), EmptyForm);
    FUndo.clear();
    FRedo.clear();
    MarkSaved();
    Changed();
}

void TDesigner::OpenText(const std::string& Text, const std::string& FileName) {
    // The text is read before ReplaceForm starts, so a description that fails to read throws here
    // and leaves the present form, its history and its saved state as they were.
    ReplaceForm(ReadDesignedForm(Text, FileName), Text);
    FUndo.clear();
    FRedo.clear();
    MarkSaved();
    Changed();
}

// Writes the whole form afresh, where KeptText starts from the pieces held in FText. Both pass
// through FStored and give an empty string without a form.
std::string TDesigner::FormText() const {
    return FForm ? FStored.Apply(WriteDesignedForm(FForm.get()), *FForm->ClassInfo()) : std::string();
}

std::string TDesigner::KeptText() const {
    return FForm ? FStored.Apply(FText.Text(), *FForm->ClassInfo()) : std::string();
}

void TDesigner::MarkSaved() {
    // Written whole: what the kept pieces say is checked against the form.
    if (FForm) FText.Reset(FForm.get());
    // Taken after the reset, so the saved text is compared later with text made in the same way.
    FSavedText = KeptText();
}

// Puts Form in the place of the present one. Listeners hear of it twice: before, while the old
// form can still be let go, and after, when text, stored values, grid and selection all belong to
// the new one. It neither touches the history nor calls Changed; that is left to the callers.
void TDesigner::ReplaceForm(std::unique_ptr<TDesignedForm> Form, const std::string& Text) {
    if (FForm && OnFormReplacing) OnFormReplacing();
    // A gesture under way (undo in the middle of a drag) ends with the form it moved.
    FInGesture = false;
    FGestureBefore.clear();
    FGestureTouched.clear();
    // These pointers belong to the old form, which the assignment below destroys.
    FSelection.clear();
    FForm = std::move(Form);
    FText.Reset(FForm.get());
    FStored.Read(Text, WriteDesignedForm(FForm.get()), FGeometry);
    ShowGridOnForm();
    // The form itself stands for an empty selection, so code that reads the selection finds
    // something in it.
    FSelection.push_back(FForm.get());
    if (OnFormReplaced) OnFormReplaced();
}

void TDesigner::Changed() {
    if (OnChange) OnChange();
}

// Describes a change as one replaced piece: the common start and the common end are cut off and
// the middle is kept. From "Left = 8" to "Left = 16" the step is offset 7, removed "8", inserted
// "16".
TDesigner::TStep TDesigner::Difference(const std::string& Before, const std::string& After) {
    const std::size_t Shorter = std::min(Before.size(), After.size());
    std::size_t Head = 0;
    while (Head < Shorter && Before[Head] == After[Head])
        ++Head;
    std::size_t Tail = 0;
    // The tail may not reach back into the head. From "aa" to "aaa" the head takes both letters;
    // without the bound the tail would count them again and the lengths below would wrap around.
    while (Tail < Shorter - Head && Before[Before.size() - 1 - Tail] == After[After.size() - 1 - Tail])
        ++Tail;
    return TStep{Head, Before.substr(Head, Before.size() - Head - Tail),
                 After.substr(Head, After.size() - Head - Tail)};
}

std::size_t TDesigner::UndoBytes() const {
    std::size_t Bytes = 0;
    for (const auto* List : {&FUndo, &FRedo})
        for (const TStep& S : *List)
            Bytes += S.Removed.size() + S.Inserted.size();
    return Bytes;
}

// Before is the text from ahead of the change; FText must already be refreshed, as the step ends
// at what KeptText gives now. The redo steps go, since their offsets fit a text that this change
// has left behind.
void TDesigner::AddUndoStep(const std::string& Before) {
    FUndo.push_back(Difference(Before, KeptText()));
    FRedo.clear();
    std::size_t Bytes = 0;
    for (const TStep& S : FUndo)
        Bytes += S.Removed.size() + S.Inserted.size();
    std::size_t Oldest = 0;
    // Drops the oldest steps until the rest fit. The newest one stays even when it is larger than
    // the limit by itself, so the last change can be undone.
    while (Bytes > MaxUndoBytes && Oldest + 1 < FUndo.size()) {
        Bytes -= FUndo[Oldest].Removed.size() + FUndo[Oldest].Inserted.size();
        ++Oldest;
    }
    FUndo.erase(FUndo.begin(), FUndo.begin() + static_cast<std::ptrdiff_t>(Oldest));
}

namespace {

// The components a change to List may touch, when that is List alone: none of
// them, nor a sibling of theirs, is aligned (aligning one moves the others).
// Empty (anything) otherwise.
template <class T> std::vector<vcl::TComponent*> OnlyThese(const std::vector<T*>& List) {
    std::vector<vcl::TComponent*> Out;
    for (T* C : List) {
        auto* Control = dynamic_cast<vcl::TControl*>(C);
        // Every control of the parent is looked at, C itself included. A component that is no
        // control, or a control without a parent, has no siblings to move and is taken as it is.
        if (vcl::TWinControl* Parent = Control ? Control->GetParent() : nullptr)
            for (int I = 0; I < Parent->GetControlCount(); ++I)
                if (Parent->GetControl(I)->GetAlign() != vcl::alNone) return {};
        Out.push_back(C);
    }
    return Out;
}

// Properties whose change reaches other components' descriptions: names
// (references name them), tab orders and alignment (the siblings move),
// radio buttons' checks (the others in the group clear theirs).
bool ReachesOthers(const std::string& Path) {
    // The whole path has to match, so a nested one such as Font.Name does not count as Name.
    for (const char* P : {"Name", "TabOrder", "Align", "Checked"})
        if (vcl::detail::SameTextAscii(Path, P)) return true;
    return false;
}

// Step's text applied to Text, forward (Removed gives way to Inserted) or
// back; false when Text does not hold what the step expects there.
template <class TStepT> bool Apply(const TStepT& Step, bool Forward, std::string& Text) {
    const std::string& Out = Forward ? Step.Removed : Step.Inserted;
    const std::string& In = Forward ? Step.Inserted : Step.Removed;
    // The length is checked first because compare throws when the offset lies past the end of the
    // text.
    if (Step.Offset + Out.size() > Text.size() || Text.compare(Step.Offset, Out.size(), Out) != 0)
        return false;
    Text.replace(Step.Offset, Out.size(), In);
    return true;
}

} // namespace

// Runs Action and records what it did to the text as one undo step. Touched names the components
// whose descriptions may change; an empty list means any, and the whole form is written again.
// Components in Touched must still exist after Action, so an action that deletes components or
// replaces the form has to leave it empty.
void TDesigner::Change(const std::function<void()>& Action, const std::vector<vcl::TComponent*>& Touched) {
    if (FInGesture) {
        // The gesture's step is taken when it ends, with all it touched.
        if (Touched.empty()) FGestureAnything = true;
        FGestureTouched.insert(FGestureTouched.end(), Touched.begin(), Touched.end());
        Action();
        Changed();
        return;
    }
    const std::string Before = KeptText();
    const auto Refresh = [&] {
        if (Touched.empty())
            FText.Reset(FForm.get());
        else
            FText.Refresh(FForm.get(), Touched);
    };
    try {
        Action();
    } catch (...) {
        // The action may have done half its work. Refreshing shows whether the text changed; only
        // then is the form read again from the old text, since that replaces every component. The
        // exception goes on to the caller either way.
        Refresh();
        if (KeptText() != Before) Restore(Before);
        throw;
    }
    Refresh();
    // An action that leaves the text the same adds no step and keeps the redo steps, though
    // listeners are still told.
    if (KeptText() != Before) AddUndoStep(Before);
    Changed();
}

void TDesigner::BeginGesture() {
    // A second call within a gesture is ignored, so the step still starts from the text of the
    // first one.
    if (FInGesture) return;
    FGestureBefore = KeptText();
    FGestureTouched.clear();
    FGestureAnything = false;
    FInGesture = true;
}

void TDesigner::EndGesture() {
    // Also the way out when ReplaceForm has ended the gesture already, as an undo in the middle of
    // a drag does.
    if (!FInGesture) return;
    FInGesture = false;
    if (FGestureAnything)
        FText.Reset(FForm.get());
    else
        FText.Refresh(FForm.get(), FGestureTouched);
    if (KeptText() != FGestureBefore) AddUndoStep(FGestureBefore);
    FGestureBefore.clear();
    FGestureTouched.clear();
    Changed();
}

// Reads the form again from Text. The selection is carried over by name because its components are
// destroyed; names that are gone are skipped, and when none is left the form that ReplaceForm
// selected stays. If the text cannot be read, the present form is untouched.
void TDesigner::Restore(const std::string& Text) {
    std::vector<std::string> Names;
    for (vcl::TComponent* C : FSelection)
        if (C != FForm.get()) Names.push_back(C->GetName());
    ReplaceForm(ReadDesignedForm(Text, "<undo>"), Text);
    std::vector<vcl::TComponent*> Again;
    for (const std::string& N : Names)
        if (vcl::TComponent* C = FForm->FindComponent(N)) Again.push_back(C);
    if (!Again.empty()) FSelection = Again;
}

// Shared by Undo and Redo: takes the last step of From, applies it to the kept text, reads the
// form from the result and puts the matching step on To. A step always runs from the older text to
// the newer one, and Forward says which way it is applied.
void TDesigner::Retake(std::vector<TStep>& From, std::vector<TStep>& To, bool Forward) {
    if (From.empty()) return;
    TStep Step = std::move(From.back());
    From.pop_back();
    const std::string Current = KeptText();
    std::string Text = Current;
    if (!Apply(Step, Forward, Text)) {
        // The kept text no longer holds what the step changed: the history
        // does not belong to this text any more.
        From.clear();
        To.clear();
        return;
    }
    try {
        Restore(Text);
    } catch (const vcl::Exception&) {
        // The form stays as it was; the history cannot be trusted past it.
        From.clear();
        To.clear();
        throw;
    }
    // A description need not read back to itself exactly: the steps next
    // to this one are made to fit the text the form now writes.
    const std::string Now = KeptText();
    // Redo went from older to newer, undo from newer to older, so the arguments swap to keep the
    // older text first.
    To.push_back(Forward ? Difference(Current, Now) : Difference(Now, Current));
    // The next step in From was made to fit Text, but the form now writes Now. Far is the text
    // that step would have led to from Text, and the step is made again to lead there from Now. If
    // it does not even fit Text, the rest of From is dropped.
    if (Now != Text && !From.empty()) {
        std::string Far = Text;
        if (Apply(From.back(), Forward, Far))
            From.back() = Forward ? Difference(Now, Far) : Difference(Far, Now);
        else
            From.clear();
    }
    Changed();
}

void TDesigner::Undo() {
    Retake(FUndo, FRedo, false);
}

void TDesigner::Redo() {
    Retake(FRedo, FUndo, true);
}

bool TDesigner::IsSelected(const vcl::TComponent* C) const {
    return std::find(FSelection.begin(), FSelection.end(), C) != FSelection.end();
}

// A null C selects the form.
void TDesigner::Select(vcl::TComponent* C) {
    FSelection.assign(1, C ? C : FForm.get());
    Changed();
}

void TDesigner::ToggleSelected(vcl::TComponent* C) {
    // The form is not toggled but selected alone; adding any other component takes the form out of
    // the selection first, and removing the last one brings it back.
    if (!C || C == FForm.get()) return Select(C);
    std::erase(FSelection, FForm.get());
    if (IsSelected(C))
        std::erase(FSelection, C);
    else
        FSelection.push_back(C);
    if (FSelection.empty()) FSelection.push_back(FForm.get());
    Changed();
}

void TDesigner::SelectAll(const std::vector<vcl::TComponent*>& List) {
    FSelection = List;
    if (FSelection.empty()) FSelection.push_back(FForm.get());
    Changed();
}

// Keeps the order of selection, on which MoveBy relies for the control that lands on the grid. The
// form is a control too but is left out, so it is not moved or resized with the others.
std::vector<vcl::TControl*> TDesigner::SelectedControls() const {
    std::vector<vcl::TControl*> Out;
    for (vcl::TComponent* C : FSelection)
        if (auto* Control = dynamic_cast<vcl::TControl*>(C); Control && C != FForm.get())
            Out.push_back(Control);
    return Out;
}

void TDesigner::SetPlacing(const vcl::TClassInfo* Class, TPlacing Mode) {
    FPlacing = Class;
    FPlacingMode = Mode;
    Changed();
}

vcl::TComponent* TDesigner::Place(vcl::TWinControl* Parent, vcl::TRect R, TSnap Snap) {
    const vcl::TClassInfo* Class = FPlacing;
    if (!Class) return nullptr;
    // Cleared before anything is created, so placing once ends even if the creation throws; Class
    // still holds what to create.
    if (FPlacingMode == TPlacing::Once) FPlacing = nullptr;
    vcl::TComponent* Made = nullptr;
    Change([&] {
        // Held here until the end, so that a failure in naming or placing destroys the half-made
        // component before Change looks at the form.
        std::unique_ptr<vcl::TComponent> C(Class->Create(FForm.get()));
        C->SetName(UniqueName(FForm.get(), Class->Name()));
        if (auto* Control = dynamic_cast<vcl::TControl*>(C.get())) {
            if (Snap == TSnap::Grid) {
                R.left = OnGrid(R.left);
                R.top = OnGrid(R.top);
                // A click comes as a rectangle without size and has to stay one. If OnGrid rounds
                // to eights, a click at 11 has left 8 and right 11 here; right becomes 8 as well,
                // and the width below falls back to the control's own.
                if (R.right > R.left) R.right = OnGrid(R.right);
                if (R.bottom > R.top) R.bottom = OnGrid(R.bottom);
            }
            const int W = R.right > R.left ? R.right - R.left : Control->GetWidth();
            const int H = R.bottom > R.top ? R.bottom - R.top : Control->GetHeight();
            Control->SetBounds(R.left, R.top, W, H);
            vcl::TWinControl* Into = Parent ? Parent : FForm.get();
            Control->SetParent(Into);
            // Needs the parent set above, as the place in the tab order is counted among its
            // controls.
            if (auto* W = dynamic_cast<vcl::TWinControl*>(Control)) PutLastInTabOrder(W);
        } else if (C->ClassInfo()->FindProperty("Left") && C->ClassInfo()->FindProperty("Top")) {
            // Its place is on the form, wherever the click was.
            vcl::TWinControl* In = Parent ? Parent : FForm.get();
            // The rectangle is in Parent's client area but an icon's Left and Top count from the
            // form, so the point goes over by way of the screen.
            const vcl::TPoint At = FForm->ScreenToClient(In->ClientToScreen(vcl::TPoint{R.left, R.top}));
            vcl::SetPropText(C.get(), "Left", std::to_string(std::max(0, OnGrid(At.x))));
            vcl::SetPropText(C.get(), "Top", std::to_string(std::max(0, OnGrid(At.y))));
        }
        Made = C.release();
    });
    // Change has already called Changed with the old selection; the second call shows the new one.
    FSelection.assign(1, Made);
    Changed();
    return Made;
}

// Places without a pointer: into the single selected control if it accepts controls, else beside
// it, and on the form when none or several are selected.
vcl::TComponent* TDesigner::PlaceByKeyboard() {
    if (!FPlacing) return nullptr;
    vcl::TWinControl* Parent = FForm.get();
    if (std::vector<vcl::TControl*> Controls = SelectedControls(); Controls.size() == 1) {
        auto* W = dynamic_cast<vcl::TWinControl*>(Controls.front());
        Parent =
            W && W->GetControlStyle().Contains(vcl::csAcceptsControls) ? W : Controls.front()->GetParent();
    }
    int X = FGridStep, Y = FGridStep;
    auto Taken = [&] {
        for (int I = 0; I < Parent->GetControlCount(); ++I) {
            vcl::TControl* C = Parent->GetControl(I);
            // Only controls the form owns count, so the designer's own windows on the form do not
            // block a place.
            if (C->GetOwner() == FForm.get() && C->GetLeft() == X && C->GetTop() == Y) return true;
        }
        return false;
    };
    // Goes down the diagonal until the corner is free: with a grid step of 8 and a control at 8,8,
    // the new one goes to 16,16. After 256 steps it takes the place it has reached.
    for (int Step = 0; Step < 256 && Taken(); ++Step) {
        X += FGridStep;
        Y += FGridStep;
    }
    // A rectangle without size makes Place use the component's own width and height.
    return Place(Parent, vcl::TRect{X, Y, X, Y}, TSnap::Grid);
}

void TDesigner::MoveBy(int DX, int DY, TSnap Snap) {
    std::vector<vcl::TControl*> List = SelectedControls();
    // Components shown as icons move by their design place.
    std::vector<vcl::TComponent*> Icons;
    for (vcl::TComponent* C : FSelection)
        if (TComponentIcons::IsIconComponent(C, FForm.get()) && C->ClassInfo()->FindProperty("Left") &&
            C->ClassInfo()->FindProperty("Top"))
            Icons.push_back(C);
    if (List.empty() && Icons.empty()) return;
    if (Snap == TSnap::Grid) {
        // The first of them lands on the grid; the others keep their places beside it.
        const vcl::TPoint First = List.empty() ? TComponentIcons::PlaceOf(Icons.front())
                                               : vcl::TPoint{List.front()->GetLeft(), List.front()->GetTop()};
        // The distance is corrected, not each place. If OnGrid rounds to eights, a first control
        // at 13 moved by 5 would reach 18, goes to 16 instead, and so everything moves by 3.
        DX = OnGrid(First.x + DX) - First.x;
        DY = OnGrid(First.y + DY) - First.y;
    }
    // Checked after snapping, since a short drag can round to no movement.
    if (DX == 0 && DY == 0) return;
    std::vector<vcl::TComponent*> Touched = OnlyThese(List);
    // When there are controls, an empty result of OnlyThese means that anything may change. Adding
    // the icons to it would make it look like a full list, and the moved siblings would be missing
    // from the kept text.
    if (!Touched.empty() || List.empty()) Touched.insert(Touched.end(), Icons.begin(), Icons.end());
    Change(
        [&] {
            for (vcl::TControl* C : List)
                C->SetBounds(C->GetLeft() + DX, C->GetTop() + DY, C->GetWidth(), C->GetHeight());
            for (vcl::TComponent* C : Icons) {
                const vcl::TPoint P = TComponentIcons::PlaceOf(C);
                // Icons stop at the form's left and top edges, each by itself; controls may go to
                // negative places.
                vcl::SetPropText(C, "Left", std::to_string(std::max(0, P.x + DX)));
                vcl::SetPropText(C, "Top", std::to_string(std::max(0, P.y + DY)));
            }
        },
        Touched);
}

void TDesigner::ResizeBy(int DW, int DH) {
    std::vector<vcl::TControl*> List = SelectedControls();
    if (List.empty()) return;
    Change(
        [&] {
            for (vcl::TControl* C : List)
                C->SetBounds(C->GetLeft(), C->GetTop(), std::max(1, C->GetWidth() + DW),
                             std::max(1, C->GetHeight() + DH));
        },
        OnlyThese(List));
}

void TDesigner::SetBounds(vcl::TControl* C, vcl::TRect R, TSnap Snap) {
    if (Snap == TSnap::Grid) {
        // The old bounds tell which edges moved; the others stay where they are, even off the
        // grid.
        const vcl::TRect Old = C->GetBoundsRect();
        // Only the edges the handle moves are snapped.
        if (R.left != Old.left) R.left = OnGrid(R.left);
        if (R.top != Old.top) R.top = OnGrid(R.top);
        if (R.right != Old.right) R.right = OnGrid(R.right);
        if (R.bottom != Old.bottom) R.bottom = OnGrid(R.bottom);
    }
    // A left edge dragged past the right one pushes it along: with the right edge at 50 and the
    // left dragged to 60, the control becomes 60 to 61.
    if (R.right <= R.left) R.right = R.left + 1;
    if (R.bottom <= R.top) R.bottom = R.top + 1;
    if (R == C->GetBoundsRect()) return;
    Change([&] { C->SetBoundsRect(R); }, OnlyThese(std::vector<vcl::TControl*>{C}));
}

// Moves the selected controls into Parent without moving them on the screen. False means it cannot
// be done: no parent, no controls, or a target that is one of them or lies inside one. True also
// covers the case where all of them are there already.
bool TDesigner::Reparent(vcl::TWinControl* Parent) {
    std::vector<vcl::TControl*> List = SelectedControls();
    if (!Parent || List.empty()) return false;
    for (vcl::TControl* C : List)
        if (auto* W = dynamic_cast<vcl::TWinControl*>(C); W && (W == Parent || W->ContainsControl(Parent)))
            return false;
    std::erase_if(List, [&](vcl::TControl* C) { return C->GetParent() == Parent; });
    if (List.empty()) return true;
    Change([&] {
        for (vcl::TControl* C : List) {
            // Where it is on the screen, in its new parent's client area.
            const vcl::TPoint At = Parent->ScreenToClient(
                C->GetParent()->ClientToScreen(vcl::TPoint{C->GetLeft(), C->GetTop()}));
            C->SetParent(Parent);
            C->SetBounds(At.x, At.y, C->GetWidth(), C->GetHeight());
            if (auto* W = dynamic_cast<vcl::TWinControl*>(C)) PutLastInTabOrder(W);
        }
    });
    return true;
}

void TDesigner::DeleteSelection() {
    std::vector<vcl::TComponent*> List;
    for (vcl::TComponent* C : FSelection)
        if (C != FForm.get()) List.push_back(C);
    if (List.empty()) return;
    // Set before the change, because Change calls Changed and listeners would otherwise meet
    // deleted components in the selection.
    FSelection.assign(1, FForm.get());
    Change([&] {
        // A selected control inside another selected one goes with its parent.
        for (vcl::TComponent* C : List) {
            bool Inside = false;
            for (auto* P = dynamic_cast<vcl::TControl*>(C) ? static_cast<vcl::TControl*>(C)->GetParent()
                                                           : nullptr;
                 P; P = P->GetParent())
                Inside = Inside || std::find(List.begin(), List.end(), P) != List.end();
            if (!Inside) delete C;
        }
    });
}

void TDesigner::Reorder(TOrder Where) {
    std::vector<vcl::TControl*> List = SelectedControls();
    if (List.empty()) return;
    Change([&] {
        // Taken in the order of selection, so of several controls brought to the front the last
        // selected ends up foremost.
        for (vcl::TControl* C : List)
            Where == TOrder::Front ? C->BringToFront() : C->SendToBack();
    });
}

std::string TDesigner::CopySelection() const {
    std::vector<vcl::TComponent*> List;
    for (vcl::TComponent* C : FSelection)
        if (C != FForm.get()) List.push_back(C);
    // With just the form selected the list is empty and so is the text.
    return WriteComponents(FForm.get(), List);
}

namespace {

// Whether a control other than those pasted sits where C sits, of C's class:
// the copy's source, or an earlier copy of it.
bool LandsOnAnother(vcl::TControl* C, const std::vector<vcl::TComponent*>& Pasted) {
    vcl::TWinControl* Parent = C->GetParent();
    for (int I = 0; Parent && I < Parent->GetControlCount(); ++I) {
        vcl::TControl* S = Parent->GetControl(I);
        // Those pasted together are left out, since they move together and an overlap among them
        // would never end.
        if (S != C && S->GetOwner() == C->GetOwner() && S->ClassInfo() == C->ClassInfo() &&
            S->GetLeft() == C->GetLeft() && S->GetTop() == C->GetTop() &&
            std::find(Pasted.begin(), Pasted.end(), S) == Pasted.end())
            return true;
    }
    return false;
}

} // namespace

// Moves all the pasted controls together while any one lands on another, so their arrangement is
// kept. With a grid step of 8, a source at 16,16 and an earlier copy at 24,24, the new copy ends
// at 32,32. Controls deeper inside are left out, as they move with their parents.
void TDesigner::OffsetFromSources(vcl::TWinControl* Parent, const std::vector<vcl::TComponent*>& Made) {
    std::vector<vcl::TControl*> Controls;
    for (vcl::TComponent* C : Made)
        if (auto* Control = dynamic_cast<vcl::TControl*>(C); Control && Control->GetParent() == Parent)
            Controls.push_back(Control);
    // A copy pasted beside its source moves one grid step down and right,
    // and on while an earlier copy is there, so that each paste is seen.
    for (int Step = 0; Step < 256 && std::any_of(Controls.begin(), Controls.end(),
                                                 [&](vcl::TControl* C) { return LandsOnAnother(C, Made); });
         ++Step)
        for (vcl::TControl* C : Controls)
            C->SetBounds(C->GetLeft() + FGridStep, C->GetTop() + FGridStep, C->GetWidth(), C->GetHeight());
    // Icons the same way, on the form.
    for (vcl::TComponent* C : Made) {
        if (!TComponentIcons::IsIconComponent(C, FForm.get()) || !C->ClassInfo()->FindProperty("Left"))
            continue;
        auto Occupied = [&] {
            const vcl::TPoint P = TComponentIcons::PlaceOf(C);
            for (int I = 0; I < FForm->ComponentCount(); ++I)
                if (vcl::TComponent* S = FForm->Components(I);
                    S != C && S->ClassInfo() == C->ClassInfo() && TComponentIcons::PlaceOf(S) == P &&
                    std::find(Made.begin(), Made.end(), S) == Made.end())
                    return true;
            return false;
        };
        // Unlike the controls, each icon looks for its free place by itself.
        for (int Step = 0; Step < 256 && Occupied(); ++Step) {
            const vcl::TPoint P = TComponentIcons::PlaceOf(C);
            vcl::SetPropText(C, "Left", std::to_string(P.x + FGridStep));
            vcl::SetPropText(C, "Top", std::to_string(P.y + FGridStep));
        }
    }
}

void TDesigner::Paste(const std::string& Text) {
    // Into the selected container, or beside the selected control.
    vcl::TWinControl* Parent = FForm.get();
    if (FSelection.size() == 1) {
        auto* C = dynamic_cast<vcl::TControl*>(FSelection.front());
        auto* W = dynamic_cast<vcl::TWinControl*>(C);
        // The form has no parent to fall back on, so it remains the target whether or not it
        // accepts controls by its style.
        if (W && W->GetControlStyle().Contains(vcl::csAcceptsControls))
            Parent = W;
        else if (C && C->GetParent())
            Parent = C->GetParent();
    }
    std::vector<vcl::TComponent*> Made;
    Change([&] {
        Made = PasteComponents(FForm.get(), Parent, Text);
        // Inside the same change, so that one undo takes back the paste and the shift together.
        OffsetFromSources(Parent, Made);
    });
    // A paste that made nothing leaves the selection as it was.
    if (!Made.empty()) FSelection = Made;
    Changed();
}

// Sets the property on everything selected. Outside a gesture, if one component refuses the value,
// Change brings back those already set. Setting Name can replace the whole form, which is safe for
// the list of touched components because ReachesOthers leaves it empty for that path.
void TDesigner::SetProperty(const std::string& Path, const std::string& Text) {
    std::vector<vcl::TComponent*> List = FSelection;
    Change(
        [&] {
            bool FormRenamed = false;
            std::string OldFormName;
            for (vcl::TComponent* C : List) {
                const std::string OldName = C->GetName();
                vcl::SetPropText(C, Path, Text);
                // FStored has to follow the new name, as its values are applied to the form's
                // text, where the component now appears under that name.
                if (C->GetName() != OldName) FStored.Renamed(OldName, C->GetName());
                if (C == FForm.get() && TStoredValues::IsGeometry(Path)) FStored.GeometryChanged(Path);
                if (C == FForm.get() && C->GetName() != OldName) {
                    FormRenamed = true;
                    OldFormName = OldName;
                }
            }
            // The form's class follows its name (Form1: TForm1 becomes OrderForm:
            // TOrderForm) unless the user gave it a class of another name.
            if (FormRenamed && vcl::detail::SameTextAscii(FForm->ClassName(), "T" + OldFormName))
                RenameFormClass("T" + FForm->GetName());
        },
        ReachesOthers(Path) ? std::vector<vcl::TComponent*>{} : OnlyThese(List));
}

// A designed form gets its class name when it is constructed, so the name is changed in the text
// and the form read again. All component pointers are dead afterwards, which is why SetProperty
// calls this after its loop.
void TDesigner::RenameFormClass(const std::string& ClassName) {
    std::string Text = FormText();
    const std::size_t Colon = Text.find(':'), Eol = Text.find('\n');
    // The class name stands after the colon of the first line; a colon found only further down
    // belongs to something else, and then nothing is renamed.
    if (Colon == std::string::npos || Eol == std::string::npos || Colon > Eol) return;
    // Replaces from the colon to the end of the line: "object OrderForm: TForm1" becomes "object
    // OrderForm: TOrderForm".
    Text.replace(Colon, Eol - Colon, ": " + ClassName);
    std::vector<std::string> Names;
    for (vcl::TComponent* C : FSelection)
        if (C != FForm.get()) Names.push_back(C->GetName());
    ReplaceForm(ReadDesignedForm(Text, "<rename>"), Text);
    for (const std::string& N : Names)
        if (vcl::TComponent* C = FForm->FindComponent(N)) FSelection.push_back(C);
}

void TDesigner::LoadBitmap(const std::string& Path, const std::string& FileName) {
    std::vector<vcl::TComponent*> List = FSelection;
    Change([&] {
        for (vcl::TComponent* C : List) {
            const vcl::TPropTarget T = vcl::FindPropPath(C, Path);
            auto* Bitmap = T.Prop->Kind() == vcl::tkClass
                               ? dynamic_cast<vcl::TBitmap*>(T.Prop->GetObject(T.Instance))
                               : nullptr;
            if (!Bitmap) throw vcl::EPropertyError(Path + " is not a bitmap");
            // An empty file name takes the picture away.
            if (FileName.empty()) {
                Bitmap->SetHandle(nullptr);
            } else if (win::IsPngFile(FileName)) {
                win::TDib Picture;
                std::string Error;
                // The reader reports failure by its result; thrown as an exception, it makes
                // Change bring back the bitmaps already replaced.
                if (!win::ReadPngFile(FileName, Picture, Error)) throw vcl::EInvalidGraphic(Error);
                Bitmap->SetHandle(win::CreateBitmapFromDib(Picture));
            } else {
                Bitmap->LoadFromFile(FileName);
            }
        }
    });
}

// Returns the event's name, not the handler's, even if a handler was bound before, which is then
// kept. The result is empty when C has neither event.
std::string TDesigner::BindDefaultEvent(vcl::TComponent* C) {
    // BindEvent works on the selection, so C has to be the only one in it.
    Select(C);
    // The order decides: a component with both events gets OnChange.
    for (const char* Event : {"OnChange", "OnClick"}) {
        const vcl::TPropInfo* P = C->ClassInfo()->FindProperty(Event);
        if (!P || P->Kind() != vcl::tkMethod) continue;
        // Event + 2 skips "On", so OnClick of Button1 gives Button1Click.
        if (!P->IsAssigned(C)) BindEvent(Event, C->GetName() + std::string(Event + 2));
        return Event;
    }
    return {};
}

void TDesigner::BindEvent(const std::string& Event, const std::string& Handler) {
    std::vector<vcl::TComponent*> List = FSelection;
    Change([&] {
        for (vcl::TComponent* C : List) {
            const vcl::TPropTarget T = vcl::FindPropPath(C, Event);
            if (T.Prop->Kind() != vcl::tkMethod) throw vcl::EPropertyError(Event + " is not an event");
            // An empty name unbinds the event. Otherwise DeclareHandler returns the method already
            // declared under that name, so several components share it, or throws if its
            // parameters do not fit this event.
            if (Handler.empty())
                T.Prop->SetHandler(T.Instance, nullptr, nullptr);
            else
                T.Prop->SetHandler(T.Instance, &FForm->DeclareHandler(Handler, *T.Prop), FForm.get());
        }
    });
}

} // namespace designer
