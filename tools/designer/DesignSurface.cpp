// SPDX-License-Identifier: MIT
#include "designer/DesignSurface.h"

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/Messages.h"
#include "win/Gdi.h"
#include "win/User.h"

#include <algorithm>

namespace designer {

namespace {

// Turns the mouse and keyboard messages of the designed form into the designer's commands for
// selecting, moving, resizing, placing and the clipboard. IsDesignMsg takes the messages in;
// MouseDown picks a mode in FDrag, MouseMove acts on it and MouseUp completes it. Resizing goes
// its own way from the grab handles through HandleDown, HandleMove and HandleUp, with FGrabbed set
// while it lasts. Handles, marks and icons are children of the form without being owned by it, and
// the owner tests in the hit searches pass them over. Attach and Detach bracket the time the
// surface works on a form.
constexpr int HandleSize = 6;
// Pixels of travel, on either axis, that make a drag of a press, so that a slightly shaky click
// moves nothing.
constexpr int DragThreshold = 3;

constexpr TGrab GrabOrder[8] = {TGrab::TopLeft,     TGrab::Top,    TGrab::TopRight,   TGrab::Right,
                                TGrab::BottomRight, TGrab::Bottom, TGrab::BottomLeft, TGrab::Left};

// A band can be drawn in any direction: from (50, 40) to (10, 60) it gives left 10, top 40, right
// 50, bottom 60.
vcl::TRect Normalized(vcl::TPoint A, vcl::TPoint B) {
    return vcl::TRect{std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y)};
}

bool AltDown() {
    // The key flags of mouse messages tell of Shift and Ctrl but not of Alt, so Alt is read from
    // the keyboard state.
    return win::GetKeyState(win::VK_MENU) < 0;
}

// A control's rectangle in the form's client coordinates.
vcl::TRect RectInForm(vcl::TControl* C, vcl::TCustomForm* Form) {
    // Goes by way of the screen, since the control may sit several containers deep and its Left
    // and Top count from its direct parent.
    const vcl::TPoint TopLeft = Form->ScreenToClient(C->ClientToScreen(vcl::TPoint{0, 0}));
    return vcl::TRect{TopLeft.x, TopLeft.y, TopLeft.x + C->GetWidth(), TopLeft.y + C->GetHeight()};
}

} // namespace

// A small black square at an edge or corner of the selected control. It is
// no part of the designed form (it is owned by the surface and never
// stored), so it gets the pointer as any control does.
class TGrabHandle final : public vcl::TCustomControl {
public:
    TGrabHandle(TDesignSurface& Surface, TGrab Grab)
        : vcl::TCustomControl(nullptr), FSurface(Surface), FGrab(Grab) {
        SetColor(vcl::clBlack);
        SetBounds(0, 0, HandleSize, HandleSize);
        // Hidden until UpdateHandles finds exactly one selected control.
        SetVisible(false);
        switch (Grab) {
        case TGrab::TopLeft:
        case TGrab::BottomRight: SetCursor(vcl::crSizeNWSE); break;
        case TGrab::TopRight:
        case TGrab::BottomLeft: SetCursor(vcl::crSizeNESW); break;
        case TGrab::Left:
        case TGrab::Right: SetCursor(vcl::crSizeWE); break;
        default: SetCursor(vcl::crSizeNS); break;
        }
    }
    TGrab Grab() const { return FGrab; }

protected:
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override {
        vcl::TCustomControl::MouseDown(Button, Shift, X, Y);
        // Passed in screen coordinates, because the handle travels with the edge it drags and its
        // own coordinates would shift with it.
        if (Button == vcl::mbLeft) FSurface.HandleDown(FGrab, ClientToScreen(vcl::TPoint{X, Y}));
    }
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override {
        vcl::TCustomControl::MouseMove(Shift, X, Y);
        if (Shift.Contains(vcl::ssLeft))
            FSurface.HandleMove(ClientToScreen(vcl::TPoint{X, Y}), Shift.Contains(vcl::ssAlt) || AltDown());
    }
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override {
        vcl::TCustomControl::MouseUp(Button, Shift, X, Y);
        if (Button == vcl::mbLeft) FSurface.HandleUp();
    }

private:
    TDesignSurface& FSurface;
    TGrab FGrab;
};

// A grey square at a corner of each control of a selection of several. Like
// the handles it is no part of the form; what the pointer does on it, it
// does on the form.
class TSelectionMark final : public vcl::TCustomControl {
public:
    explicit TSelectionMark(TDesignSurface& Surface) : vcl::TCustomControl(nullptr), FSurface(Surface) {
        SetColor(vcl::clGray);
        SetBounds(0, 0, MarkSize, MarkSize);
        SetVisible(false);
    }
    static constexpr int MarkSize = 5;

protected:
    vcl::TPoint OnForm(int X, int Y) {
        // A press at (2, 3) on a mark that stands at (100, 60) on the form becomes (102, 63).
        return FSurface.FDesigner.GetForm()->ScreenToClient(ClientToScreen(vcl::TPoint{X, Y}));
    }
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override {
        vcl::TCustomControl::MouseDown(Button, Shift, X, Y);
        if (Button == vcl::mbLeft) FSurface.MouseDown(OnForm(X, Y), Shift);
    }
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override {
        vcl::TCustomControl::MouseMove(Shift, X, Y);
        FSurface.MouseMove(OnForm(X, Y), Shift);
    }
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override {
        vcl::TCustomControl::MouseUp(Button, Shift, X, Y);
        if (Button == vcl::mbLeft) FSurface.MouseUp(OnForm(X, Y), Shift);
    }

private:
    TDesignSurface& FSurface;
};

TDesignSurface::TDesignSurface(TDesigner& Designer)
    : FDesigner(Designer), FMenu(Designer, *this), FIcons(Designer) {
    for (int I = 0; I < 8; ++I)
        FHandles[static_cast<std::size_t>(I)] = std::make_unique<TGrabHandle>(*this, GrabOrder[I]);
    // Comes last, because Attach gives the handles made above their parent and then places them.
    Attach();
}

TDesignSurface::~TDesignSurface() {
    Detach();
}

// Makes this surface the form's designer, which brings the messages of the form and its controls
// to IsDesignMsg. The handles are reused from form to form, and a drag left over from before is
// dropped.
void TDesignSurface::Attach() {
    if (TDesignedForm* Form = FDesigner.GetForm()) {
        Form->SetDesigner(this);
        for (auto& H : FHandles)
            H->SetParent(Form);
    }
    FDrag = TDrag::None;
    FGrabbed = nullptr;
    UpdateHandles();
}

// Must run while the designer still holds the old form, because the form is asked for here to
// unhook the surface, and its children from this class have to leave before it goes. The handles
// are only taken off, ready for the next Attach; marks and icons are destroyed and made again when
// needed.
void TDesignSurface::Detach() {
    for (auto& H : FHandles)
        H->SetParent(nullptr);
    FMarks.clear();
    FIcons.Clear();
    if (TDesignedForm* Form = FDesigner.GetForm()) Form->SetDesigner(nullptr);
    FGrabbed = nullptr;
    FDrag = TDrag::None;
}

// Shows the selection as it is now: eight handles for a single control, corner marks for several,
// neither for none. The handles keep no link to the control, so this has to run again whenever the
// selection or the bounds of a selected control change.
void TDesignSurface::UpdateHandles() {
    TDesignedForm* Form = FDesigner.GetForm();
    std::vector<vcl::TControl*> Controls = FDesigner.SelectedControls();
    FIcons.Update();
    const bool Show = Form && Controls.size() == 1;
    // An empty list hides the marks left from an earlier selection.
    ShowMarks(Form && Controls.size() > 1 ? Controls : std::vector<vcl::TControl*>());
    if (!Show) {
        for (auto& H : FHandles)
            H->SetVisible(false);
        return;
    }
    const vcl::TRect R = RectInForm(Controls.front(), Form);
    // Half a handle is taken off so that each one is centred on its edge. For a control from 20 to
    // 60, the handles start at 17, 37 and 57.
    const int MidX = (R.left + R.right) / 2 - HandleSize / 2;
    const int MidY = (R.top + R.bottom) / 2 - HandleSize / 2;
    const int L = R.left - HandleSize / 2, T = R.top - HandleSize / 2;
    const int Rt = R.right - HandleSize / 2, B = R.bottom - HandleSize / 2;
    for (auto& H : FHandles) {
        vcl::TPoint P{};
        switch (H->Grab()) {
        case TGrab::TopLeft: P = {L, T}; break;
        case TGrab::Top: P = {MidX, T}; break;
        case TGrab::TopRight: P = {Rt, T}; break;
        case TGrab::Right: P = {Rt, MidY}; break;
        case TGrab::BottomRight: P = {Rt, B}; break;
        case TGrab::Bottom: P = {MidX, B}; break;
        case TGrab::BottomLeft: P = {L, B}; break;
        default: P = {L, MidY}; break;
        }
        H->SetBounds(P.x, P.y, HandleSize, HandleSize);
        H->SetVisible(true);
        H->BringToFront();
    }
}

// Uses four marks for each control and keeps them for later: the list grows when needed, and marks
// left over are hidden rather than destroyed. After three controls, a selection of two uses marks
// 0 to 7 and hides 8 to 11.
void TDesignSurface::ShowMarks(const std::vector<vcl::TControl*>& Controls) {
    TDesignedForm* Form = FDesigner.GetForm();
    while (FMarks.size() < 4 * Controls.size()) {
        FMarks.push_back(std::make_unique<TSelectionMark>(*this));
        FMarks.back()->SetParent(Form);
    }
    constexpr int M = TSelectionMark::MarkSize;
    // Marks already shown stay above the controls until the form gets others.
    const bool Raise = Form->GetControlCount() != FMarksControlCount;
    for (std::size_t I = 0; I < FMarks.size(); ++I) {
        TSelectionMark& Mark = *FMarks[I];
        if (I >= 4 * Controls.size()) {
            if (Mark.GetVisible()) Mark.SetVisible(false);
            continue;
        }
        // Inside the corners, so that marks of controls side by side stay apart.
        const vcl::TRect R = RectInForm(Controls[I / 4], Form);
        // The index picks the corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right, then
        // the next control. Mark 6 belongs to control 1 (6 / 4) and sits at its bottom left.
        const int X = I % 2 ? R.right - M : R.left, Y = I % 4 >= 2 ? R.bottom - M : R.top;
        Mark.SetBounds(X, Y, M, M);
        if (Raise || !Mark.GetVisible()) Mark.BringToFront();
        Mark.SetVisible(true);
    }
    // Counted after the new marks were added, as they are children of the form too; an earlier
    // count would make the next call raise all marks again.
    FMarksControlCount = Form->GetControlCount();
}

// Finds the innermost component of the form at P, going down one container at a time, and gives
// the form itself where no control is hit.
vcl::TComponent* TDesignSurface::ComponentAt(vcl::TPoint P) const {
    TDesignedForm* Form = FDesigner.GetForm();
    vcl::TWinControl* Parent = Form;
    vcl::TComponent* Found = Form;
    // Down through the containers; a composite's own parts are not the form's.
    for (;;) {
        vcl::TControl* Hit = nullptr;
        // From the last child back, since later children lie above earlier ones.
        for (int I = Parent->GetControlCount() - 1; I >= 0 && !Hit; --I) {
            vcl::TControl* C = Parent->GetControl(I);
            // Passes over the handles, marks and icons, which have no owner, along with the inner
            // parts of composites.
            if (C->GetOwner() != Form) continue;
            if (const vcl::TRect R = RectInForm(C, Form); win::PtInRect(&R, P)) Hit = C;
        }
        if (!Hit) return Found;
        Found = Hit;
        auto* W = dynamic_cast<vcl::TWinControl*>(Hit);
        if (!W || !W->GetControlStyle().Contains(vcl::csAcceptsControls)) return Found;
        Parent = W;
    }
}

// Climbs from the component at P to the first one that accepts controls, so a point on a button
// inside a panel gives the panel.
vcl::TWinControl* TDesignSurface::ContainerAt(vcl::TPoint P) const {
    for (vcl::TComponent* C = ComponentAt(P); C; C = C->GetParentComponent())
        if (auto* W = dynamic_cast<vcl::TWinControl*>(C);
            W && W->GetControlStyle().Contains(vcl::csAcceptsControls))
            return W;
    return FDesigner.GetForm();
}

// Descends as ComponentAt does, but only through containers, and never enters one that is being
// moved. Otherwise a dragged panel, which lies under the pointer, would become its own target or
// that of its children.
vcl::TWinControl* TDesignSurface::DropTargetAt(vcl::TPoint P,
                                               const std::vector<vcl::TControl*>& Moving) const {
    TDesignedForm* Form = FDesigner.GetForm();
    vcl::TWinControl* Parent = Form;
    for (;;) {
        vcl::TWinControl* Hit = nullptr;
        for (int I = Parent->GetControlCount() - 1; I >= 0 && !Hit; --I) {
            auto* W = dynamic_cast<vcl::TWinControl*>(Parent->GetControl(I));
            if (!W || W->GetOwner() != Form || !W->GetControlStyle().Contains(vcl::csAcceptsControls) ||
                std::find(Moving.begin(), Moving.end(), W) != Moving.end())
                continue;
            if (const vcl::TRect R = RectInForm(W, Form); win::PtInRect(&R, P)) Hit = W;
        }
        if (!Hit) return Parent;
        Parent = Hit;
    }
}

// True means the message is used up and the control does not handle it; painting and other
// messages outside the mouse, cursor and key cases get false and take their normal course.
bool TDesignSurface::IsDesignMsg(vcl::TControl* Sender, vcl::TMessage& Message) {
    TDesignedForm* Form = FDesigner.GetForm();
    if (!Form) return false;
    const win::UINT M = Message.Msg;
    if (M >= win::WM_MOUSEFIRST && M <= win::WM_MOUSELAST) {
        // Used up without effect, and before the conversion below, since the wheel message gives
        // its position in screen coordinates already.
        if (M == win::WM_MOUSEWHEEL) return true;
        const vcl::TPoint P =
            Form->ScreenToClient(Sender->ClientToScreen(vcl::TPoint{Message.XPos(), Message.YPos()}));
        vcl::TShiftState Shift = vcl::KeysToShiftState(Message.WParam);
        if (AltDown()) Shift.Include(vcl::ssAlt);
        switch (M) {
        case win::WM_LBUTTONDOWN: MouseDown(P, Shift); break;
        // The second press of a double-click comes as this message instead of WM_LBUTTONDOWN, so
        // while placing, or with Shift, it has to be passed on as a press.
        case win::WM_LBUTTONDBLCLK:
            if (FDesigner.GetPlacing() || Shift.Contains(vcl::ssShift))
                MouseDown(P, Shift);
            else if (vcl::TComponent* C = ComponentAt(P); C && OnDefaultEvent)
                OnDefaultEvent(FDesigner.BindDefaultEvent(C));
            break;
        case win::WM_MOUSEMOVE: MouseMove(P, Shift); break;
        case win::WM_LBUTTONUP: MouseUp(P, Shift); break;
        case win::WM_RBUTTONDOWN:
            // Selects before the menu opens on release, so that the menu works on what was
            // clicked. A component already in the selection leaves the others selected.
            if (FDrag == TDrag::None && !FDesigner.GetPlacing())
                if (vcl::TComponent* C = ComponentAt(P); !FDesigner.IsSelected(C)) FDesigner.Select(C);
            break;
        case win::WM_RBUTTONUP:
            if (FDrag == TDrag::None) ContextMenu(P);
            break;
        default: break;
        }
        return true;
    }
    if (M == win::WM_SETCURSOR) {
        win::SetCursor(vcl::Screen->GetCursors(vcl::crArrow));
        // A result of 1 ends the handling of the cursor, so the designed controls do not show
        // cursors of their own.
        Message.Result = 1;
        return true;
    }
    if (M == vcl::CN_KEYDOWN || M == vcl::CN_SYSKEYDOWN) {
        vcl::TShiftState Shift = vcl::KeyboardShiftState();
        const auto Key = static_cast<win::WORD>(Message.WParam);
        // The surface's own keys come first; OnKey is asked only about those that KeyDown returns
        // false for.
        Message.Result = KeyDown(Key, Shift) || (OnKey && OnKey(Key, Shift)) ? 1 : 0;
        // Keys the designer leaves alone do nothing on the form either.
        if (!Message.Result) Message.Result = 1;
        return true;
    }
    // The controls see no keys while they are designed.
    return M >= win::WM_KEYFIRST && M <= win::WM_KEYLAST;
}

void TDesignSurface::MouseDown(vcl::TPoint P, vcl::TShiftState Shift) {
    TDesignedForm* Form = FDesigner.GetForm();
    if (Form->HandleAllocated()) {
        win::SetFocus(Form->GetHandle());
        // With the capture the form gets the moves and the release even when the pointer leaves
        // it; MouseUp gives it back.
        win::SetCapture(Form->GetHandle());
    }
    FStart = FLast = P;
    if (FDesigner.GetPlacing()) {
        FDrag = TDrag::Place;
        return;
    }
    vcl::TComponent* C = ComponentAt(P);
    if (Shift.Contains(vcl::ssShift)) {
        FDesigner.ToggleSelected(C);
        // On a control, Shift+press only changes the selection and starts no move. On the form it
        // starts a band, which then adds to the selection.
        FDrag = C == Form ? TDrag::Band : TDrag::None;
        return;
    }
    if (C == Form) {
        FDesigner.Select(Form);
        FDrag = TDrag::Band;
        return;
    }
    // A control already selected leaves the selection alone, so that several can be dragged
    // together.
    if (!FDesigner.IsSelected(C)) FDesigner.Select(C);
    std::vector<vcl::TControl*> Controls = FDesigner.SelectedControls();
    if (Controls.empty()) return;
    // The first selected control leads: MouseMove works out its goal from this origin, and the
    // others move by the same step.
    FOrigin = vcl::TPoint{Controls.front()->GetLeft(), Controls.front()->GetTop()};
    FDrag = TDrag::Move;
}

void TDesignSurface::MouseMove(vcl::TPoint P, vcl::TShiftState Shift) {
    if (!Shift.Contains(vcl::ssLeft) || FDrag == TDrag::None) return;
    if (FDrag == TDrag::Band || FDrag == TDrag::Place) {
        // The old band has to be erased while FLast still holds the corner it was drawn with.
        if (FBandShown) DrawBand();
        FLast = P;
        DrawBand();
        return;
    }
    FLast = P;
    if (std::abs(P.x - FStart.x) < DragThreshold && std::abs(P.y - FStart.y) < DragThreshold) return;
    std::vector<vcl::TControl*> Controls = FDesigner.SelectedControls();
    if (Controls.empty()) return;
    // Begun only past the threshold, so a press without a drag opens no gesture.
    FDesigner.BeginGesture();
    int X = FOrigin.x + P.x - FStart.x, Y = FOrigin.y + P.y - FStart.y;
    if (!Shift.Contains(vcl::ssAlt)) {
        X = FDesigner.OnGrid(X);
        Y = FDesigner.OnGrid(Y);
    }
    // MoveBy takes a step, not a place, so the leader's present position is taken off the goal.
    // From 40 with a travel of 20 and Alt down, the goal is 60; if the control already stands at
    // 55, the step is 5.
    FDesigner.MoveBy(X - Controls.front()->GetLeft(), Y - Controls.front()->GetTop(), TSnap::None);
}

void TDesignSurface::MouseUp(vcl::TPoint P, vcl::TShiftState Shift) {
    TDesignedForm* Form = FDesigner.GetForm();
    win::ReleaseCapture();
    // Copied and cleared first, so that whatever the calls below set off finds no drag in
    // progress.
    const TDrag Drag = FDrag;
    FDrag = TDrag::None;
    // Drawing the same rectangle again removes it, as FLast has not changed since.
    if (FBandShown) DrawBand();
    const vcl::TRect R = Normalized(FStart, P);
    const bool Dragged = R.right - R.left >= DragThreshold || R.bottom - R.top >= DragThreshold;
    if (Drag == TDrag::Place) {
        // The press point decides the container, not the corner of the rectangle, so a band drawn
        // up and to the left still places into the container where it began.
        vcl::TWinControl* Parent = ContainerAt(FStart);
        // Into the container's client coordinates.
        const vcl::TPoint Origin = Parent->ScreenToClient(Form->ClientToScreen(vcl::TPoint{R.left, R.top}));
        // Without a drag this stays empty, and Place gets a position but no size.
        vcl::TRect Local{Origin.x, Origin.y, Origin.x, Origin.y};
        if (Dragged) {
            Local.right = Origin.x + R.right - R.left;
            Local.bottom = Origin.y + R.bottom - R.top;
        }
        FDesigner.Place(Parent, Local, Shift.Contains(vcl::ssAlt) ? TSnap::None : TSnap::Grid);
    } else if (Drag == TDrag::Band && Dragged) {
        std::vector<vcl::TComponent*> Hit;
        // With Shift the band adds to the selection. The form is left out, since it would not
        // belong among the controls hit.
        if (Shift.Contains(vcl::ssShift))
            for (vcl::TComponent* C : FDesigner.GetSelection())
                if (C != Form) Hit.push_back(C);
        // Only direct children of the form are looked at; controls inside a container are not
        // caught by the band.
        for (int I = 0; I < Form->GetControlCount(); ++I) {
            vcl::TControl* C = Form->GetControl(I);
            if (C->GetOwner() != Form) continue;
            const vcl::TRect B = C->GetBoundsRect();
            // Overlapping is enough: a control from 10 to 50 is hit by a band from 40 to 90, since
            // 10 < 90 and 40 < 50. Edges that merely meet do not count.
            if (B.left < R.right && R.left < B.right && B.top < R.bottom && R.top < B.bottom &&
                std::find(Hit.begin(), Hit.end(), C) == Hit.end())
                Hit.push_back(C);
        }
        FDesigner.SelectAll(Hit);
    } else if (Drag == TDrag::Move) {
        // Dropped over another container, the controls move into it.
        if (const std::vector<vcl::TControl*> Moving = FDesigner.SelectedControls();
            Dragged && !Moving.empty())
            if (vcl::TWinControl* Target = DropTargetAt(P, Moving); Target != Moving.front()->GetParent())
                FDesigner.Reparent(Target);
        // Ended after Reparent, so that the move and the change of container fall into one
        // gesture.
        FDesigner.EndGesture();
    }
}

// DrawFocusRect inverts the pixels, so a second call with the same corners restores them. Each
// call flips FBandShown, which tells the mouse methods whether there is a band to remove; FStart
// and FLast must not change in between.
void TDesignSurface::DrawBand() {
    TDesignedForm* Form = FDesigner.GetForm();
    if (!Form->HandleAllocated()) return;
    win::HDC DC = win::GetDC(Form->GetHandle());
    const vcl::TRect R = Normalized(FStart, FLast);
    const win::RECT WR{R.left, R.top, R.right, R.bottom};
    win::DrawFocusRect(DC, &WR);
    win::ReleaseDC(Form->GetHandle(), DC);
    FBandShown = !FBandShown;
}

// Returns true for a key it has used; false lets IsDesignMsg offer the key to OnKey. The Alt+F4
// test stands before the arrow and letter keys, and letters count only with Ctrl.
bool TDesignSurface::KeyDown(win::WORD Key, vcl::TShiftState Shift) {
    const bool Ctrl = Shift.Contains(vcl::ssCtrl), ShiftKey = Shift.Contains(vcl::ssShift);
    if (vcl::IsContextMenuKey(Key, Shift)) {
        // Below the selected control's top left corner, else at the form's.
        std::vector<vcl::TControl*> Controls = FDesigner.SelectedControls();
        const vcl::TRect R =
            Controls.empty() ? vcl::TRect{} : RectInForm(Controls.front(), FDesigner.GetForm());
        ContextMenu(vcl::TPoint{R.left + 4, R.top + 4});
        return true;
    }
    // Alt+F4 on the designed form closes the designer, as it would any window.
    if (Key == win::VK_F4 && Shift.Contains(vcl::ssAlt)) {
        if (vcl::TCustomForm* Main = vcl::Application->GetMainForm()) Main->Close();
        return true;
    }
    int DX = 0, DY = 0;
    switch (Key) {
    case win::VK_LEFT: DX = -1; break;
    case win::VK_RIGHT: DX = 1; break;
    case win::VK_UP: DY = -1; break;
    case win::VK_DOWN: DY = 1; break;
    case win::VK_DELETE: FDesigner.DeleteSelection(); return true;
    case win::VK_TAB: FDesigner.SelectNext(ShiftKey ? -1 : 1); return true;
    case win::VK_RETURN:
        // With a class chosen, Return places it: no pointer needed.
        if (!FDesigner.GetPlacing()) return false;
        FDesigner.PlaceByKeyboard();
        return true;
    case win::VK_ESCAPE: SelectParent(); return true;
    default: break;
    }
    // The arrows go one pixel at a time, off the grid: Shift+Right makes the selection one pixel
    // wider, Right alone moves it.
    if (DX || DY) {
        if (ShiftKey)
            FDesigner.ResizeBy(DX, DY);
        else
            FDesigner.MoveBy(DX, DY, TSnap::None);
        return true;
    }
    if (!Ctrl) return false;
    switch (Key) {
    case 'C': CopySelection(); return true;
    case 'X': CutSelection(); return true;
    case 'V': PasteClipboard(); return true;
    case 'Z': FDesigner.Undo(); return true;
    case 'Y': FDesigner.Redo(); return true;
    default: return false;
    }
}

void TDesignSurface::CopySelection() {
    win::SetClipboardText(FDesigner.CopySelection());
}

void TDesignSurface::CutSelection() {
    // The copy must come first, as it reads the selection that is then deleted.
    CopySelection();
    FDesigner.DeleteSelection();
}

void TDesignSurface::PasteClipboard() {
    const std::string Text = win::GetClipboardText();
    if (!Text.empty()) FDesigner.Paste(Text);
}

// Escape works in steps: it first gives up a placement, and after that each press selects the
// parent of the first selected control. With no control selected it does nothing.
void TDesignSurface::SelectParent() {
    if (FDesigner.GetPlacing())
        FDesigner.SetPlacing(nullptr);
    else if (std::vector<vcl::TControl*> Controls = FDesigner.SelectedControls(); !Controls.empty())
        FDesigner.Select(Controls.front()->GetParent());
}

void TDesignSurface::ContextMenu(vcl::TPoint P) {
    TDesignedForm* Form = FDesigner.GetForm();
    FMenu.Popup(Form->ClientToScreen(P));
}

// Works only for a single selected control, the one case in which the handles show. It keeps the
// pointer and the bounds at the press, from which HandleMove calculates every later size.
void TDesignSurface::HandleDown(TGrab Grab, vcl::TPoint Screen) {
    std::vector<vcl::TControl*> Controls = FDesigner.SelectedControls();
    if (Controls.size() != 1) return;
    FGrab = Grab;
    FGrabbed = Controls.front();
    FGrabStart = Screen;
    FGrabBounds = FGrabbed->GetBoundsRect();
    FDesigner.BeginGesture();
}

void TDesignSurface::HandleMove(vcl::TPoint Screen, bool NoSnap) {
    if (!FGrabbed) return;
    const int DX = Screen.x - FGrabStart.x, DY = Screen.y - FGrabStart.y;
    // Starts from the bounds at the press on each move, so that snapping and the limits below do
    // not pile up.
    vcl::TRect R = FGrabBounds;
    const bool Left = FGrab == TGrab::Left || FGrab == TGrab::TopLeft || FGrab == TGrab::BottomLeft;
    const bool Right = FGrab == TGrab::Right || FGrab == TGrab::TopRight || FGrab == TGrab::BottomRight;
    const bool Top = FGrab == TGrab::Top || FGrab == TGrab::TopLeft || FGrab == TGrab::TopRight;
    const bool Bottom = FGrab == TGrab::Bottom || FGrab == TGrab::BottomLeft || FGrab == TGrab::BottomRight;
    // The dragged edge stops one pixel short of the opposite one, which stays where it is. With
    // left 20, right 60 and DX 50, left becomes min(70, 59) = 59. A corner handle sets two of the
    // flags and moves both of its edges.
    if (Left) R.left = std::min(R.left + DX, R.right - 1);
    if (Right) R.right = std::max(R.right + DX, R.left + 1);
    if (Top) R.top = std::min(R.top + DY, R.bottom - 1);
    if (Bottom) R.bottom = std::max(R.bottom + DY, R.top + 1);
    FDesigner.SetBounds(FGrabbed, R, NoSnap ? TSnap::None : TSnap::Grid);
}

void TDesignSurface::HandleUp() {
    // A release without a grab must not end a gesture that HandleDown did not begin.
    if (!FGrabbed) return;
    FGrabbed = nullptr;
    FDesigner.EndGesture();
}

} // namespace designer
