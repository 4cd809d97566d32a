// TWinControl: its children, alignment, tab order, focus and keyboard.
#include "vcl/Controls.h"
#include "win/Ascii.h"
#include "win/Guards.h"

#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/controls/ControlsInternal.h"
#include "win/Gdi.h"

#include <algorithm>
#include <climits>

namespace vcl {

namespace {

// What a control answers to WM_GETDLGCODE: the keys it wants for itself.
constexpr win::LRESULT DLGC_WANTTAB = 0x0002;
// CNKeyDown tests this bit for Return and Escape: a control that answers with it keeps those keys
// from the form.
constexpr win::LRESULT DLGC_WANTALLKEYS = 0x0004;
// CNChar tests this bit: without it a typed character is offered to the form before the control.
constexpr win::LRESULT DLGC_WANTCHARS = 0x0080;

} // namespace

// ---- Children ------------------------------------------------------------------------------

TControl* TWinControl::GetControl(int Index) const {
    // One index runs over both lists, windowless children first. With 2 windowless and 3 windowed
    // children, index 3 gives FWinControls[1], and index 5 throws.
    const auto I = static_cast<std::size_t>(Index);
    if (Index < 0 || I >= FControls.size() + FWinControls.size())
        throw EListError("Control index out of bounds (" + std::to_string(Index) + ")");
    return I < FControls.size() ? FControls[I] : FWinControls[I - FControls.size()];
}

// Only links the child into the lists; InsertControl adds the notifications and the alignment. The
// aligned count is kept here and in RemoveChild, because AlignAll returns at once when it is zero.
void TWinControl::InsertChild(TControl* AControl) {
    AControl->FParent = this;
    if (AControl->GetAlign() != alNone) ++FAlignedCount;
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        // Taken before the push, so it is the index the child is about to get. RemoveChild does
        // not renumber it, so it can be out of date once an earlier sibling has gone.
        W->FWinIndexHint = FWinControls.size();
        FWinControls.push_back(W);
        FTabList.push_back(W);
        // A child that arrives with a window moves the mark past itself, so that it lies below
        // FNoWindowFrom.
        if (W->FHandle) FNoWindowFrom = FWinControls.size();
    } else {
        FControls.push_back(AControl);
    }
}

namespace {

// Children are taken out from the last one when a parent goes, so the search
// starts there.
template <class T> void EraseOne(std::vector<T*>& List, const TControl* Item) {
    // A reverse iterator's base() is one past its element, so erasing needs the base of the next
    // one. For index 1 of 3, It.base() is index 2 and std::next(It).base() is index 1. An item
    // that is not listed changes nothing.
    auto It = std::find(List.rbegin(), List.rend(), Item);
    if (It != List.rend()) List.erase(std::next(It).base());
}

} // namespace

void TWinControl::RemoveChild(TControl* AControl) {
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        // Must come before the erase, while the child still has its index. With the mark at 3,
        // removing index 1 brings it to 2; removing index 3 leaves it alone.
        if (W->WinIndex() < FNoWindowFrom) --FNoWindowFrom;
        EraseOne(FWinControls, AControl);
        EraseOne(FTabList, AControl);
    } else {
        EraseOne(FControls, AControl);
    }
    if (AControl->GetAlign() != alNone) --FAlignedCount;
    AControl->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* AControl) {
    if (!AControl || AControl->FParent == this) return;
    InsertChild(AControl);
    // A child being read from a description skips the inherited colour, font and hint updates and
    // the alignment; Loaded settles the layout later.
    if (!AControl->GetComponentState().Contains(csReading)) {
        AControl->Perform(CM_PARENTCOLORCHANGED);
        AControl->Perform(CM_PARENTFONTCHANGED);
        AControl->Perform(CM_PARENTSHOWHINTCHANGED);
        // A windowless child is painted on this control's window, so there is something to
        // invalidate only once that window exists.
        if (auto* W = dynamic_cast<TWinControl*>(AControl))
            W->UpdateControlState();
        else if (FHandle)
            AControl->Invalidate();
        AControl->RequestAlign();
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
    if (!AControl || AControl->FParent != this) return;
    // Sent while the child is still linked, so handlers can still find it among the children. The
    // last parameter is 0 for a removal and 1 for an insertion.
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        // Focus goes first, while FParent is still set: RemoveFocus finds the form by walking up
        // the parents and would do nothing after RemoveChild.
        W->RemoveFocus(true);
        W->DestroyHandle();
    } else if (FHandle) {
        AControl->InvalidateControl(AControl->GetVisible(), false);
    }
    RemoveChild(AControl);
    Realign();
}

// A control counts as containing itself; null gives false.
bool TWinControl::ContainsControl(const TControl* Control) const {
    for (; Control; Control = Control->GetParent())
        if (Control == this) return true;
    return false;
}

// Pos is in this control's client coordinates, the same ones the children's bounds use. Both lists
// are searched from the end, so the child added last wins where siblings overlap. Null means that
// only this control itself lies there.
TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls) {
    const bool Designing = GetComponentState().Contains(csDesigning);
    // The cheap tests come first and CM_HITTEST last, so a child can still refuse a point inside
    // its bounds. It gets the point relative to itself: (30, 40) on a child at (10, 15) becomes
    // (20, 25). While designing, hidden children are hit too, unless their style forbids it.
    auto Hit = [&](TControl* C) {
        const win::RECT R = C->GetBoundsRect();
        return win::PtInRect(&R, Pos) &&
               (C->GetVisible() || (Designing && !C->FControlStyle.Contains(csNoDesignVisible))) &&
               (C->GetEnabled() || AllowDisabled) &&
               C->Perform(CM_HITTEST, 0, win::MAKELPARAM(Pos.x - C->GetLeft(), Pos.y - C->GetTop())) != 0;
    };
    // Windowed children lie above the windowless ones, which their parent paints.
    if (AllowWinControls)
        for (auto It = FWinControls.rbegin(); It != FWinControls.rend(); ++It)
            if (Hit(*It)) return *It;
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
        if (Hit(*It)) return *It;
    return nullptr;
}

// Looks at direct children only. If two names match, a windowless child is found before a windowed
// one, as GetControl orders them.
TControl* TWinControl::FindChildControl(const std::string& ControlName) const {
    for (int I = 0; I < GetControlCount(); ++I) {
        TControl* C = GetControl(I);
        if (win::SameAsciiText(C->GetName(), ControlName)) return C;
    }
    return nullptr;
}

// The first child to leave a nonzero Result ends the round, so the later ones never see the
// message. The count is read again at each step because a handler may add or remove children.
void TWinControl::Broadcast(TMessage& Message) {
    for (int I = 0; I < GetControlCount(); ++I) {
        GetControl(I)->WndProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    TMessage Message{Msg, 0, 0, 0};
    Broadcast(Message);
}

// Reports only the children that Root owns; one placed here but owned by another component is
// passed over.
void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    TControl::GetChildren(Proc, Root);
    for (int I = 0; I < GetControlCount(); ++I)
        if (TControl* C = GetControl(I); C->GetOwner() == Root) Proc(C);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // All siblings exist by now, so the tab orders that SetTabOrder merely stored while loading
    // can be turned into positions.
    FixupTabList();
    Realign();
}

// ---- Alignment ------------------------------------------------------------------------------

void TWinControl::Realign() {
    AlignAll();
}

void TWinControl::AlignAll() {
    // Kept as a count: every child added, moved or shown asks for this.
    if (FAlignLevel > 0 || FAlignedCount == 0 || GetComponentState().Contains(csLoading)) return;
    // SetBounds on a child can ask for another alignment; the raised level turns that nested call
    // away. The guard lowers it again even if a handler throws.
    ++FAlignLevel;
    win::ScopeExit Done([&] { --FAlignLevel; });
    TRect R = GetClientRect();
    AlignControls(nullptr, R);
}

// Each pass cuts its strip off Rect and the next one shares what is left, so top and bottom span
// the full width and left and right fit between them. In 200 by 100, a top child 20 high leaves
// 200 by 80, a left child 50 wide then gets 50 by 80, and a client child gets 150 by 80 at (50,
// 20).
void TWinControl::AlignControls(TControl*, TRect& Rect) {
    for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (int I = 0; I < GetControlCount(); ++I) {
            TControl* C = GetControl(I);
            if (C->GetAlign() != Align || !C->GetVisible()) continue;
            const int W = C->GetWidth();
            const int H = C->GetHeight();
            switch (Align) {
            case alTop:
                C->SetBounds(Rect.left, Rect.top, Rect.right - Rect.left, H);
                // The height is read again after SetBounds, so the strip matches the size the
                // child really took, not the one asked for.
                Rect.top += C->GetHeight();
                break;
            case alBottom:
                C->SetBounds(Rect.left, Rect.bottom - H, Rect.right - Rect.left, H);
                Rect.bottom -= C->GetHeight();
                break;
            case alLeft:
                C->SetBounds(Rect.left, Rect.top, W, Rect.bottom - Rect.top);
                Rect.left += C->GetWidth();
                break;
            case alRight:
                C->SetBounds(Rect.right - W, Rect.top, W, Rect.bottom - Rect.top);
                Rect.right -= C->GetWidth();
                break;
            case alClient:
                // Rect is not reduced here, so several client children all get the same area.
                C->SetBounds(Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top);
                break;
            case alNone: break;
            }
        }
    }
}

// ---- Tab order ------------------------------------------------------------------------------

int TWinControl::GetTabOrder() const {
    // The place in the parent's list is the real tab order; the stored number only serves while
    // there is no parent or no entry in its list.
    if (TWinControl* P = GetParent()) {
        auto It = std::find(P->FTabList.begin(), P->FTabList.end(), this);
        if (It != P->FTabList.end()) return static_cast<int>(It - P->FTabList.begin());
    }
    return FTabOrder;
}

void TWinControl::SetTabOrder(int Value) {
    TWinControl* P = GetParent();
    // While a description is read the order is settled once all siblings exist.
    if (!P || GetComponentState().Contains(csLoading)) {
        FTabOrder = Value;
        return;
    }
    auto& List = P->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    const int Count = static_cast<int>(List.size());
    // The upper limit is also the list's size after the erase, so the insert position is valid. In
    // A, B, C, D, moving A to 2 gives B, C, A, D; a value of 9 becomes 3. All siblings are then
    // renumbered to match.
    Value = std::clamp(Value, 0, Count - 1);
    List.erase(It);
    List.insert(List.begin() + Value, this);
    for (int I = 0; I < Count; ++I)
        List[static_cast<std::size_t>(I)]->FTabOrder = I;
}

void TWinControl::FixupTabList() {
    // Stored tab orders first, in their order; the others keep theirs after them.
    std::stable_sort(FTabList.begin(), FTabList.end(), [](const TWinControl* A, const TWinControl* B) {
        // A negative order means none was stored, and INT_MAX sends it to the end. Orders -1, 2, 0
        // are sorted to 0, 2, -1 and renumbered 0, 1, 2.
        const int KA = A->FTabOrder < 0 ? INT_MAX : A->FTabOrder;
        const int KB = B->FTabOrder < 0 ? INT_MAX : B->FTabOrder;
        return KA < KB;
    });
    for (std::size_t I = 0; I < FTabList.size(); ++I)
        FTabList[I]->FTabOrder = static_cast<int>(I);
}

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    if (FHandle) {
        auto Style = static_cast<win::DWORD>(win::GetWindowLongPtr(FHandle, win::GWL_STYLE));
        Style = Value ? (Style | win::WS_TABSTOP) : (Style & ~win::WS_TABSTOP);
        win::SetWindowLongPtr(FHandle, win::GWL_STYLE, static_cast<win::LONG_PTR>(Style));
    }
    Perform(CM_TABSTOPCHANGED);
}

// Each control is followed at once by its own descendants, and List is appended to, not cleared,
// which the recursion relies on.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
    for (TWinControl* C : FTabList) {
        List.push_back(C);
        C->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty()) return nullptr;
    const int Count = static_cast<int>(List.size());
    auto Found = std::find(List.begin(), List.end(), CurControl);
    // An unknown or null CurControl starts one step outside the range: with 4 entries, forward
    // starts at 3 so that 0 is tried first, and backward starts at 0 so that 3 is.
    int Start = Found == List.end() ? (GoForward ? Count - 1 : 0) : static_cast<int>(Found - List.begin());
    int I = Start;
    do {
        // Adding Count - 1 steps back without going negative: from 0 of 4 it gives 3. The starting
        // control is tried last, so it can be returned itself.
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TWinControl* C = List[static_cast<std::size_t>(I)];
        if (C->CanFocus() && (!CheckTabStop || C->FTabStop) && (!CheckParent || C->GetParent() == this))
            return C;
    } while (I != Start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // When tab stops are ignored the search is held to direct children instead. If nothing
    // qualifies, the focus stays where it is.
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        Next->SetFocus();
}

// ---- Focus ------------------------------------------------------------------------------------

bool TWinControl::CanFocus() {
    TCustomForm* Form = GetParentForm(this);
    if (!Form) return false;
    // The walk stops before the form, so a hidden or disabled form does not count against its
    // controls.
    for (TWinControl* C = this; C && C != Form; C = C->GetParent())
        if (!(C->GetVisible() && C->GetEnabled())) return false;
    return true;
}

bool TWinControl::Focused() {
    // Without the handle test, a control with no window would seem focused whenever GetFocus
    // returns null.
    return FHandle && win::GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
    if (TCustomForm* Form = GetParentForm(this)) {
        // Inside a form the form moves the focus; the direct call below is for a control placed in
        // a foreign parent window.
        Form->FocusControl(this);
    } else if (FParentWindow) {
        if (!(GetVisible() && GetEnabled()))
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
        win::SetFocus(GetHandle());
    } else {
        throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
    }
}

void TWinControl::RemoveFocus(bool Removing) {
    if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, Removing);
}

void TWinControl::WMSetFocus(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::CMEnter(TMessage& Message) {
    TControl::DefaultHandler(Message);
    DoEnter();
}

void TWinControl::CMExit(TMessage& Message) {
    TControl::DefaultHandler(Message);
    DoExit();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// ---- Keyboard -----------------------------------------------------------------------------------

void TWinControl::KeyDown(win::WORD& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(win::WORD& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// Returns true when the key is used up, which a handler signals by setting it to 0. A form with
// key preview goes first, and the Form != this test keeps it from previewing its own keys.
// csNoStdEvents silences this control's events but not the form's preview.
bool TWinControl::DoKeyDown(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->GetKeyPreview() && Form->DoKeyDown(Message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        auto Key = static_cast<win::WORD>(Message.WParam);
        KeyDown(Key, KeyboardShiftState());
        // Written back so that a key changed by a handler is what the caller's default handling
        // sees. DoKeyPress and DoKeyUp do the same.
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->GetKeyPreview() && Form->DoKeyPress(Message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        auto Key = static_cast<char32_t>(Message.WParam);
        KeyPress(Key);
        Message.WParam = static_cast<WPARAM>(Key);
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->GetKeyPreview() && Form->DoKeyUp(Message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        auto Key = static_cast<win::WORD>(Message.WParam);
        KeyUp(Key, KeyboardShiftState());
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

namespace {
// The shortcut of an item of the control's popup menu, or of a parent's,
// picks that item before the control sees the key.
bool PickedMenuShortCut(TWinControl& Control, const TMessage& Message) {
    const TShortCut Key = ShortCut(static_cast<win::WORD>(Message.WParam), KeyboardShiftState());
    for (TControl* C = &Control; C; C = C->GetParent())
        if (TPopupMenu* Menu = C->GetPopupMenu(); Menu && Menu->IsShortCut(Key)) return true;
    return false;
}

// A menu key that no handler took opens the control's context menu.
bool AskedForContextMenu(TWinControl& Control, const TMessage& Message) {
    if (!IsContextMenuKey(static_cast<win::WORD>(Message.WParam), KeyboardShiftState())) return false;
    // The -1 tells ContextMenuPoint that a key asked, so the menu opens below the control and not
    // at a pointer position.
    Control.Perform(win::WM_CONTEXTMENU, 0, -1);
    return true;
}
} // namespace

void TWinControl::WMKeyDown(TMessage& Message) {
    if (DoKeyDown(Message)) return;
    if (!AskedForContextMenu(*this, Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
    if (!DoKeyPress(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TMessage& Message) {
    if (DoKeyDown(Message)) return;
    // Tested here as well as in WMKeyDown because Windows reports F10 as a system key, so
    // Shift+F10 arrives this way.
    if (!AskedForContextMenu(*this, Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyUp(TMessage& Message) {
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysChar(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMGetDlgCode(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMPaste(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMCut(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMCopy(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMClear(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMUndo(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::CNKeyDown(TMessage& Message) {
    // A Result of 1 means the key was taken. It is set first so that the early returns leave it,
    // and cleared at the end for a key the control should handle itself.
    Message.Result = 1;
    if (!GetComponentState().Contains(csDesigning)) {
        if (PickedMenuShortCut(*this, Message)) return;
        win::LRESULT Mask = 0;
        switch (Message.WParam) {
        // The mask is the answer that would keep the key here. For Tab, a WM_GETDLGCODE reply of
        // 0x0002 keeps it, while 0x0080 lets the form have it. Other keys leave the mask 0 and are
        // never offered.
        case win::VK_TAB: Mask = DLGC_WANTTAB; break;
        case win::VK_RETURN:
        case win::VK_ESCAPE: Mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        // Keys the control does not want are offered to the form (Tab walks the
        // tab order); a key the form takes goes no further.
        if (Mask != 0 && Perform(CM_WANTSPECIALKEY, Message.WParam) == 0 &&
            (Perform(win::WM_GETDLGCODE) & Mask) == 0)
            if (TCustomForm* Form = GetParentForm(this);
                Form && Form->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0)
                return;
    }
    Message.Result = 0;
}

void TWinControl::CNKeyUp(TMessage& Message) {
    Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) {
    Message.Result = 1;
    // A control that wants characters gets them directly; otherwise the form may take one first
    // through CM_DIALOGCHAR.
    if (!GetComponentState().Contains(csDesigning) && (Perform(win::WM_GETDLGCODE) & DLGC_WANTCHARS) == 0)
        if (TCustomForm* Form = GetParentForm(this);
            Form && Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0)
            return;
    Message.Result = 0;
}

void TWinControl::CNSysKeyDown(TMessage& Message) {
    Message.Result = 1;
    if (!GetComponentState().Contains(csDesigning) && PickedMenuShortCut(*this, Message)) return;
    Message.Result = 0;
}

void TWinControl::CNSysChar(TMessage& Message) {
    Message.Result = 0;
}

void TWinControl::CMDialogKey(TMessage& Message) {
    // Goes down the tree until a child sets Result, and that Result is what CNKeyDown reads from
    // the form as "taken".
    Broadcast(Message);
}

void TWinControl::CMDialogChar(TMessage& Message) {
    Broadcast(Message);
}

} // namespace vcl
