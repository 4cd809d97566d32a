// SPDX-License-Identifier: MIT
// TWinControl: the window's life (creation parameters, window classes, the
// window procedure that finds the control), message routing and painting.
#include "vcl/Controls.h"

#include "vcl/Forms.h"
#include "vcl/TypInfo.h"
#include "vcl/controls/ControlsInternal.h"
#include "win/Gdi.h"
#include "win/Guards.h"

#include <algorithm>

namespace vcl {

namespace detail {

std::unordered_set<const TWinControl*>& LiveWinControls() {
    // The static is built on the first call, so a control constructed during static initialization
    // finds the set ready whatever the order of the source files.
    static TImmortal<std::unordered_set<const TWinControl*>> Live;
    return Live.Get();
}

} // namespace detail

VCL_PUBLISH(TWinControl, TControl) {
    Published.Int("BorderWidth", &T::GetBorderWidth, &T::SetBorderWidth, 0)
        .Unlisted()
        .Object("Padding", &T::GetPadding, &T::SetPadding)
        .Unlisted()
        .Custom(detail::MakeDesignSizeProp())
        .Unlisted()
        .Event("OnDockDrop", &T::OnDockDrop)
        .Unlisted()
        .Event("OnDockOver", &T::OnDockOver)
        .Unlisted()
        .Event("OnGetSiteInfo", &T::OnGetSiteInfo)
        .Unlisted()
        .Event("OnUnDock", &T::OnUnDock)
        .Unlisted()
        // Read and written back without acting: docs/guide.md says why for each.
        .Kept("ChildSizing")
        .Kept("DockSite")
        .Kept("UseDockManager");
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(std::make_unique<TBrush>()) {
    FBrush->SetColor(GetColor());
    // Registration has to come before any window exists: FindControl refuses a control that is not
    // in this set, and the window's messages would then miss it.
    detail::LiveWinControls().insert(this);
}

TWinControl::~TWinControl() {
    Destroying();
    if (GetParent()) RemoveFocus(true);
    // The window goes without DestroyWnd, since the text need not be saved for a later window. The
    // system destroys the child windows along with it, and the child controls are still alive here
    // to receive their last messages.
    if (FHandle) DestroyWindowHandle();
    // Children go with their parent, whoever owns them; deleting one takes it
    // out of its owner's list.
    while (!FWinControls.empty() || !FControls.empty()) {
        TControl* Child =
            !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
        // The child leaves the lists before it is deleted, so the loop gets shorter with each
        // round and the lists hold no pointer to a deleted control.
        RemoveChild(Child);
        delete Child;
    }
    if (GetParent()) GetParent()->RemoveControl(this);
    // If the control dies while its window is still being created, the pending binding is dropped,
    // or StdWndProc would attach the next window to a dead object.
    if (detail::TInputState::Get().CreationControl == this)
        detail::TInputState::Get().CreationControl = nullptr;
    detail::LiveWinControls().erase(this);
}

TWinControl* FindControl(win::HWND Handle) {
    if (!Handle) return nullptr;
    auto* Control = reinterpret_cast<TWinControl*>(win::GetWindowLongPtr(Handle, win::GWLP_USERDATA));
    // The user data is only a number until the live set confirms it, so the pointer is looked up
    // before FHandle is read through it. The handle must match as well, which rules out a control
    // that has since let go of this window or taken another.
    if (!Control || !detail::LiveWinControls().count(Control) || Control->FHandle != Handle) return nullptr;
    return Control;
}

// ---- The window procedure --------------------------------------------------------------

win::LRESULT TWinControl::StdWndProc(win::HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control) {
        // The first message of a window made by CreateWnd binds it to its control.
        Control = detail::TInputState::Get().CreationControl;
        // With no control bound and none waiting, as for messages that come after WMNCDestroy has
        // unbound the window, the system's default procedure answers.
        if (!Control) return win::DefWindowProc(Wnd, Msg, WParam, LParam);
        // Cleared before the message is handled, so that a second window made by a handler is not
        // bound to this control.
        detail::TInputState::Get().CreationControl = nullptr;
        // The handle is stored before the first message is passed on, because DefaultHandler and
        // the handlers need it while CreateWindowEx is still running.
        Control->FHandle = Wnd;
        Control->WindowGained();
        win::SetWindowLongPtr(Wnd, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(Control));
    }
    return Control->MainWndProc(Msg, WParam, LParam);
}

win::LRESULT TWinControl::MainWndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage Message{Msg, WParam, LParam, 0};
    // An exception must not travel through the window system's code that called the window
    // procedure. It is reported here, and the caller gets the Result set so far, which starts at
    // 0.
    try {
        WndProc(Message);
    } catch (...) {
        detail::HandleCurrentException(this);
    }
    return Message.Result;
}

void TWinControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case win::WM_SETFOCUS:
        // The form hears of the focus first. If it answers false the message ends here, and
        // WMSetFocus does not run for this control.
        if (TCustomForm* Form = GetParentForm(this); Form && !Form->SetFocusedControl(this)) return;
        break;
    case win::WM_KILLFOCUS:
        // While csFocusing is set, the loss of focus is swallowed and WMKillFocus is not reached.
        if (FControlState.Contains(csFocusing)) return;
        break;
    case win::WM_CAPTURECHANGED:
        detail::DragCaptureChanged(this, reinterpret_cast<win::HWND>(Message.LParam));
        // The parent window lost the capture its windowless child held.
        if (detail::TInputState::Get().CapturedChildOf(this) &&
            reinterpret_cast<win::HWND>(Message.LParam) != FHandle)
            detail::TInputState::Get().CaptureControl = nullptr;
        break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        // Keys go to the capture's window first: Escape ends a drag there.
        if (detail::DragKeyMessage(Message)) return;
        break;
    case win::WM_CANCELMODE:
        // Only the window that holds the capture passes the cancellation on to its captured
        // windowless child. The message then continues to this control's own handling as well.
        if (win::GetCapture() != FHandle) break;
        if (TControl* Child = detail::TInputState::Get().CapturedChildOf(this))
            Child->Perform(win::WM_CANCELMODE);
        break;
    default:
        // The designer sees the pointer over a windowless control as the
        // parent's message, before it would be passed on.
        if (Message.Msg >= win::WM_MOUSEFIRST && Message.Msg <= win::WM_MOUSELAST && IsDesignMessage(Message))
            return;
        // The wheel is left out because its position is in screen coordinates, while
        // IsControlMouseMsg looks up and shifts client coordinates. The window's own control
        // handles it.
        if (Message.Msg >= win::WM_MOUSEFIRST && Message.Msg <= win::WM_MOUSELAST &&
            Message.Msg != win::WM_MOUSEWHEEL && IsControlMouseMsg(Message))
            return;
        break;
    }
    TControl::WndProc(Message);
}

// Offers a mouse message to a windowless child and returns true if one took it. While this window
// has the capture, only the child holding it is considered, wherever the pointer is; if the window
// captured the mouse for itself there is no such child, and the window keeps the message.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
    TControl* Control = nullptr;
    if (FHandle && win::GetCapture() == FHandle) {
        Control = detail::TInputState::Get().CapturedChildOf(this);
    } else {
        Control = ControlAtPos(TPoint{Message.XPos(), Message.YPos()}, false);
    }
    if (!Control) return false;
    // The position is moved into the child's own coordinates: a click at (50, 30) on a child whose
    // Left is 40 and Top is 20 arrives as (10, 10).
    const LPARAM Pos =
        win::MAKELPARAM(Message.XPos() - Control->GetLeft(), Message.YPos() - Control->GetTop());
    Message.Result = Control->Perform(Message.Msg, Message.WParam, Pos);
    return true;
}

// Sends each message to its handler method. Messages without a case, WM_SIZE and WM_MOVE among
// them, go on to TControl::Dispatch.
void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case win::WM_SETFOCUS: WMSetFocus(Message); break;
    case win::WM_KILLFOCUS: WMKillFocus(Message); break;
    case win::WM_SETCURSOR: WMSetCursor(Message); break;
    case win::WM_NCPAINT: WMNCPaint(Message); break;
    case win::WM_NCHITTEST: WMNCHitTest(Message); break;
    case win::WM_ERASEBKGND: WMEraseBkgnd(Message); break;
    case win::WM_PASTE: WMPaste(Message); break;
    case win::WM_CUT: WMCut(Message); break;
    case win::WM_COPY: WMCopy(Message); break;
    case win::WM_CLEAR: WMClear(Message); break;
    case win::WM_UNDO: WMUndo(Message); break;
    case win::WM_CHAR: WMChar(Message); break;
    case win::WM_KEYDOWN: WMKeyDown(Message); break;
    case win::WM_KEYUP: WMKeyUp(Message); break;
    case win::WM_SYSKEYDOWN: WMSysKeyDown(Message); break;
    case win::WM_SYSKEYUP: WMSysKeyUp(Message); break;
    case win::WM_SYSCHAR: WMSysChar(Message); break;
    case win::WM_GETDLGCODE: WMGetDlgCode(Message); break;
    case win::WM_COMMAND: WMCommand(Message); break;
    case win::WM_DRAWITEM: WMDrawItem(Message); break;
    case win::WM_MEASUREITEM: WMMeasureItem(Message); break;
    case win::WM_HSCROLL: WMHScroll(Message); break;
    case win::WM_VSCROLL: WMVScroll(Message); break;
    case win::WM_CTLCOLOREDIT:
    case win::WM_CTLCOLORLISTBOX:
    case win::WM_CTLCOLORSTATIC: WMCtlColor(Message); break;
    case win::WM_DESTROY: WMDestroy(Message); break;
    case win::WM_NCDESTROY: WMNCDestroy(Message); break;
    case CM_ENTER: CMEnter(Message); break;
    case CM_EXIT: CMExit(Message); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(Message); break;
    case CM_RECREATEWND: CMRecreateWnd(Message); break;
    case CM_DIALOGKEY: CMDialogKey(Message); break;
    case CM_DIALOGCHAR: CMDialogChar(Message); break;
    case CM_INVALIDATE: CMInvalidate(Message); break;
    case CN_COMMAND: CNCommand(Message); break;
    case CN_DRAWITEM: CNDrawItem(Message); break;
    case CN_MEASUREITEM: CNMeasureItem(Message); break;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORSTATIC: CNCtlColor(Message); break;
    case CN_KEYDOWN: CNKeyDown(Message); break;
    case CN_KEYUP: CNKeyUp(Message); break;
    case CN_CHAR: CNChar(Message); break;
    case CN_SYSKEYDOWN: CNSysKeyDown(Message); break;
    case CN_SYSCHAR: CNSysChar(Message); break;
    default: TControl::Dispatch(Message); break;
    }
}

void TWinControl::DefaultHandler(TMessage& Message) {
    if (FHandle) {
        // FDefWndProc is the procedure the window class had before StdWndProc took its place, so a
        // control built on a native class gets that class's behaviour here. Handlers call this to
        // let the window do its own part.
        Message.Result = win::CallWindowProc(FDefWndProc ? FDefWndProc : &win::DefWindowProc, FHandle,
                                             Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    TControl::DefaultHandler(Message);
}

// ---- Window life -----------------------------------------------------------------------

win::HWND TWinControl::GetHandle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    // The parent's window must exist first, since a child window is created inside it. The call
    // climbs to the topmost control and the windows are then made from there downwards.
    if (GetParent()) GetParent()->HandleNeeded();
    CreateHandle();
}

void TWinControl::SetParentWindow(win::HWND Value) {
    // A control with a parent control takes its window from that, so the raw handle is ignored.
    if (GetParent() || FParentWindow == Value) return;
    if (FHandle) {
        if (Value)
            win::SetParent(FHandle, Value);
        else
            DestroyHandle();
    }
    FParentWindow = Value;
    UpdateControlState();
}

void TWinControl::CreateParams(TCreateParams& Params) {
    // Everything is reset first, so changes to Params made before this call are lost. An override
    // has to call this method and then adjust the result.
    Params = TCreateParams{};
    Params.Caption = GetText();
    Params.Style = win::WS_CHILD | win::WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) Params.Style |= win::WS_CLIPCHILDREN;
    // The system sends no mouse or keyboard input to a disabled window, so in the designer the
    // style is left out and the control can still be worked with.
    if (!GetComponentState().Contains(csDesigning) && !GetEnabled()) Params.Style |= win::WS_DISABLED;
    if (FTabStop) Params.Style |= win::WS_TABSTOP;
    Params.X = GetLeft();
    Params.Y = GetTop();
    Params.Width = GetWidth();
    Params.Height = GetHeight();
    // Asking for the parent's handle creates the parent's window if there is none yet.
    Params.WndParent = GetParent() ? GetParent()->GetHandle() : FParentWindow;
    Params.WindowClass.style = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS;
    // CreateWnd moves this procedure into FDefWndProc and registers StdWndProc in its place.
    Params.WindowClass.lpfnWndProc = &win::DefWindowProc;
    Params.WindowClass.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    // Without a class brush the system does not clear the background itself; that is left to the
    // handling of WM_ERASEBKGND.
    Params.WindowClass.hbrBackground = nullptr;
    Params.WinClassName = ClassName();
}

// Bases the window on a registered native class by taking over its settings, window procedure
// included, which CreateWnd then keeps in FDefWndProc. It must follow CreateParams, which would
// reset the result. A null name changes nothing.
void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName) {
    if (!ControlClassName) return;
    const win::HINSTANCE Instance = Params.WindowClass.hInstance;
    win::WNDCLASS Native;
    if (!win::GetClassInfo(nullptr, ControlClassName, &Native))
        throw EInvalidOperation(std::string("Window class ") + ControlClassName + " is not registered");
    Params.WindowClass = Native;
    // The native class brings its own instance; the one from Params is put back because the new
    // class is looked up and registered under it.
    Params.WindowClass.hInstance = Instance;
    Params.WindowClass.style |= win::CS_VREDRAW | win::CS_HREDRAW;
}

void TWinControl::CreateWnd() {
    TCreateParams Params;
    CreateParams(Params);
    // A child window cannot exist without a parent window. While the owner is still being read,
    // its window stands in; otherwise creation stops with an error naming the control.
    if (!Params.WndParent && (Params.Style & win::WS_CHILD)) {
        auto* OwnerControl = dynamic_cast<TWinControl*>(GetOwner());
        if (OwnerControl && OwnerControl->GetComponentState().Contains(csReading))
            Params.WndParent = OwnerControl->GetHandle();
        else
            throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
    }
    // Must be set before the window is created, because messages already reach DefaultHandler
    // during CreateWindowEx.
    FDefWndProc = Params.WindowClass.lpfnWndProc;
    win::WNDCLASS Registered;
    const bool Known =
        win::GetClassInfo(Params.WindowClass.hInstance, Params.WinClassName.c_str(), &Registered);
    // A class registered earlier with StdWndProc is used again as it is. If the name belongs to a
    // class with another procedure, that one is removed first, since its windows would never reach
    // StdWndProc.
    if (!Known || Registered.lpfnWndProc != &StdWndProc) {
        if (Known) win::UnregisterClass(Params.WinClassName.c_str(), Params.WindowClass.hInstance);
        win::WNDCLASS Class = Params.WindowClass;
        Class.lpfnWndProc = &StdWndProc;
        Class.lpszClassName = Params.WinClassName.c_str();
        if (!win::RegisterClass(&Class))
            throw EInvalidOperation("Cannot register the window class " + Params.WinClassName);
    }
    detail::TInputState::Get().CreationControl = this;
    {
        // StdWndProc normally clears this at the first message. The guard covers a creation that
        // failed before any message came or that threw, so no later window is bound to this
        // control by mistake.
        win::ScopeExit Done([&] { detail::TInputState::Get().CreationControl = nullptr; });
        CreateWindowHandle(Params);
    }
    if (!FHandle) throw EInvalidOperation("Cannot create a window for '" + GetName() + "'");
    // The window keeps the text from now on; where it cannot hold it whole,
    // the text as given stands for what it holds.
    if (!TControl::FText.empty() && !FHoldsGivenText) {
        FGivenText = std::move(TControl::FText);
        FHoldsGivenText = true;
    }
    // From here the window is the one holder of the text; DestroyWnd reads it back before the
    // window goes.
    TControl::FText.clear();
    // The window may have ended up with another position or size than was asked for, so the fields
    // are read back from it.
    UpdateBounds();
    Perform(win::WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()->GetHandle()), 1);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
    win::HWND Wnd = win::CreateWindowEx(
        Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(), Params.Style, Params.X, Params.Y,
        Params.Width, Params.Height, Params.WndParent, nullptr, Params.WindowClass.hInstance, Params.Param);
    // A window whose creation failed was never bound, or was destroyed again.
    FHandle = Wnd && FindControl(Wnd) == this ? Wnd : nullptr;
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    // Kept aside because CreateWnd ends with UpdateBounds, which overwrites both fields with what
    // the window reports.
    const int Left = GetLeft();
    const int Top = GetTop();
    CreateWnd();
    TWinControl* P = GetParent();
    if (P && FHandle && !win::GetParent(FHandle)) {
        // CreateWnd took the window out of its parent window (a floating list):
        // as on the platform, the numbers of its position now count on the
        // screen, which is what the control's Left and Top then mean.
        win::SetWindowPos(FHandle, nullptr, Left, Top, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        UpdateBounds();
        return;
    }
    if (P && FHandle && win::GetParent(FHandle) == P->FHandle) {
        // Later siblings stay above: the window goes just below the first of them
        // that has a window.
        win::HWND After = win::HWND_TOP;
        const std::vector<TWinControl*>& List = P->FWinControls;
        // No sibling at or past FNoWindowFrom has had a window, so the search can stop there. When
        // siblings are created in list order, the range is empty and nothing is searched.
        const std::size_t End = std::min(List.size(), P->FNoWindowFrom);
        for (std::size_t I = WinIndex() + 1; I < End; ++I)
            if (List[I]->FHandle) {
                // Example: of five siblings, 0 and 3 have windows and 1 is being created. The
                // search skips 2, finds 3, and the new window is placed directly below it.
                After = List[I]->FHandle;
                break;
            }
        if (After != win::HWND_TOP)
            win::SetWindowPos(FHandle, After, 0, 0, 0, 0,
                              win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
}

std::size_t TWinControl::WinIndex() const {
    const TWinControl* P = GetParent();
    if (!P) return 0;
    const std::vector<TWinControl*>& List = P->FWinControls;
    // The last known index is tried first and the list is searched only when the hint no longer
    // fits, which keeps creating many siblings from searching the list each time. A control
    // missing from the list gets the list's size, so callers must check the range.
    if (FWinIndexHint >= List.size() || List[FWinIndexHint] != this) {
        auto It = std::find(List.begin(), List.end(), this);
        FWinIndexHint = static_cast<std::size_t>(It - List.begin());
    }
    return FWinIndexHint;
}

// Raises the parent's FNoWindowFrom past this control. The mark is not lowered when windows go, so
// it is an upper bound: siblings below it may have no window, and CreateHandle still tests each
// one.
void TWinControl::WindowGained() {
    if (TWinControl* P = GetParent())
        if (const std::size_t I = WinIndex(); I < P->FWinControls.size())
            P->FNoWindowFrom = std::max(P->FNoWindowFrom, I + 1);
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    // Children go first, each through its own DestroyWnd, so that their texts are saved while
    // their windows still exist. The loop runs over a copy because handlers may change the list
    // meanwhile.
    for (TWinControl* Child : std::vector<TWinControl*>(FWinControls))
        Child->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    // The text must be read before the window is destroyed. CreateParams passes it on as the
    // caption of the next window.
    TControl::FText = GetText();
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
    FControlState.Include(csDestroyingHandle);
    // WMNCDestroy clears FHandle during the DestroyWindow call, so the old handle is kept to tell
    // afterwards whether that happened.
    win::HWND Wnd = FHandle;
    win::DestroyWindow(Wnd);
    FControlState.Exclude(csDestroyingHandle);
    if (FHandle == Wnd) {
        // The window system refused (or the window was gone already).
        win::SetWindowLongPtr(Wnd, win::GWLP_USERDATA, 0);
        FHandle = nullptr;
        FShowing = false;
    }
}

void TWinControl::RecreateWnd() {
    if (FHandle) Perform(CM_RECREATEWND);
}

void TWinControl::CMRecreateWnd(TMessage&) {
    // The focus has to be noted before the window goes, since destroying it loses the focus.
    const bool WasFocused = Focused();
    DestroyHandle();
    UpdateControlState();
    // UpdateControlState makes a new window only if the control and its parents are showing, so
    // FHandle can still be null here. The window is then made later, when it is needed.
    if (WasFocused && FHandle) win::SetFocus(FHandle);
}

void TWinControl::WMDestroy(TMessage& Message) {
    // The window still exists at this message, so the handle is kept until WMNCDestroy.
    DefaultHandler(Message);
}

void TWinControl::WMNCDestroy(TMessage& Message) {
    // The window's own procedure gets the message first, because DefaultHandler can reach it only
    // while FHandle is set. This is the last message of the window, so the binding is undone right
    // after.
    DefaultHandler(Message);
    if (FHandle) win::SetWindowLongPtr(FHandle, win::GWLP_USERDATA, 0);
    FHandle = nullptr;
    FShowing = false;
    // A windowless child held the capture through this window and loses it together with the
    // window.
    if (detail::TInputState::Get().CapturedChildOf(this)) detail::TInputState::Get().CaptureControl = nullptr;
}

void TWinControl::UpdateBounds() {
    if (!FHandle) return;
    win::RECT R;
    win::GetWindowRect(FHandle, &R);
    if (win::HWND ParentWnd = win::GetParent(FHandle)) {
        // The window rectangle is in screen coordinates, while a child's Left and Top count from
        // its parent's client area. With that area starting at (100, 200), a window from (110,
        // 220) to (210, 270) gives Left 10, Top 20, Width 100 and Height 50.
        win::POINT Corners[2] = {{R.left, R.top}, {R.right, R.bottom}};
        win::MapWindowPoints(nullptr, ParentWnd, Corners, 2);
        R = win::RECT{Corners[0].x, Corners[0].y, Corners[1].x, Corners[1].y};
    }
    FLeft = R.left;
    FTop = R.top;
    FWidth = R.right - R.left;
    FHeight = R.bottom - R.top;
}

// Brings the window in line with whether the control should be seen. A control that should be seen
// gets a window if it lacks one, then its children are updated, and only then is it shown itself,
// so the children are ready when it appears. A hidden control gets no window here.
void TWinControl::UpdateShowing() {
    const bool ShowControl = (GetVisible() || (GetComponentState().Contains(csDesigning) &&
                                               !FControlStyle.Contains(csNoDesignVisible))) &&
                             !FControlState.Contains(csReadingState);
    if (ShowControl) {
        if (!FHandle) CreateHandle();
        for (TWinControl* Child : std::vector<TWinControl*>(FWinControls))
            Child->UpdateShowing();
    }
    if (FHandle && FShowing != ShowControl) {
        FShowing = ShowControl;
        // If a handler throws, the old value returns, so a later call sees the difference and
        // tries again.
        win::ScopeFail Undo([&] { FShowing = !ShowControl; });
        Perform(CM_SHOWINGCHANGED);
    }
}

void TWinControl::UpdateControlState() {
    TWinControl* Control = this;
    while (Control->GetParent()) {
        Control = Control->GetParent();
        // Under a parent that is not showing there is nothing to do now: when that parent is
        // shown, its UpdateShowing reaches this control.
        if (!Control->FShowing) return;
    }
    // The topmost control must be a form or sit in a given parent window; otherwise there is no
    // place for a window yet.
    if (dynamic_cast<TCustomForm*>(Control) || Control->FParentWindow) UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&) {
    win::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE |
                          (FShowing ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW));
}

// ---- Bounds ------------------------------------------------------------------------------

TRect TWinControl::GetClientRect() {
    // A control that cannot have a window yet measures its bounds.
    if (!FHandle && !GetParent() && !FParentWindow && !dynamic_cast<TCustomForm*>(this))
        return TControl::GetClientRect();
    // GetHandle makes the window if there is none, so merely asking for the client area can create
    // this window and those of its parents.
    win::RECT R;
    win::GetClientRect(GetHandle(), &R);
    return R;
}

TPoint TWinControl::GetClientOrigin() {
    win::POINT P{0, 0};
    win::ClientToScreen(GetHandle(), &P);
    return P;
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The limits are applied before the comparison below, so a request that ends at the present
    // size does nothing: with a maximum width of 300 already reached, asking for 500 returns
    // early.
    ApplyConstraints(AWidth, AHeight);
    ALeft = win::ClampWindowCoord(ALeft);
    ATop = win::ClampWindowCoord(ATop);
    AWidth = win::ClampWindowSize(AWidth);
    AHeight = win::ClampWindowSize(AHeight);
    if (ALeft == GetLeft() && ATop == GetTop() && AWidth == GetWidth() && AHeight == GetHeight()) return;
    if (FHandle) {
        // The window reports the new rectangle back through WM_SIZE / WM_MOVE.
        win::SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight,
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        // The fields take what the window really became, which may differ from the request.
        UpdateBounds();
    } else {
        FLeft = ALeft;
        FTop = ATop;
        FWidth = AWidth;
        FHeight = AHeight;
    }
    NoteAnchorBounds();
    RequestAlign();
}

void TWinControl::WMSize(TMessage& Message) {
    UpdateBounds();
    // A size the window system chose (a frame dragged) still keeps to the constraints.
    int W = GetWidth(), H = GetHeight();
    ApplyConstraints(W, H);
    // SetBounds resizes the window again, and this handler runs afresh for the corrected size.
    // Returning here keeps Realign and Resize from running for the size that was refused.
    if (W != GetWidth() || H != GetHeight()) return SetBounds(GetLeft(), GetTop(), W, H);
    DefaultHandler(Message);
    Realign();
    // No Resize while the control is still loading, when the rest of its properties may not be in
    // place.
    if (!GetComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& Message) {
    UpdateBounds();
    DefaultHandler(Message);
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
    UpdateBounds();
    DefaultHandler(Message);
}

// ---- Reflected notifications ------------------------------------------------------------------

namespace {

// Hands a notification about a child window back to that window's control.
bool DoControlMsg(win::HWND ControlHandle, TMessage& Message) {
    TWinControl* Control = FindControl(ControlHandle);
    if (!Control) return false;
    // The child's control gets the message under a number shifted by CN_BASE, so it can tell a
    // notification about itself from one sent by its own children. Its Result becomes the answer
    // to the system.
    Message.Result = Control->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
    return true;
}

} // namespace

void TWinControl::WMCommand(TMessage& Message) {
    // A command from a menu carries no window in LParam; FindControl then finds nothing and the
    // default handling applies.
    if (!DoControlMsg(reinterpret_cast<win::HWND>(Message.LParam), Message)) DefaultHandler(Message);
}

void TWinControl::WMDrawItem(TMessage& Message) {
    const auto* Item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(Message.LParam);
    if (!Item || !DoControlMsg(Item->hwndItem, Message)) DefaultHandler(Message);
}

void TWinControl::WMMeasureItem(TMessage& Message) {
    const auto* Item = reinterpret_cast<const win::MEASUREITEMSTRUCT*>(Message.LParam);
    if (!Item || !DoControlMsg(Item->hwndItem, Message)) DefaultHandler(Message);
}

void TWinControl::WMHScroll(TMessage& Message) {
    // A zero LParam means the window's own scroll bar and not a scroll bar control, so there is no
    // child to pass the message to.
    if (!Message.LParam || !DoControlMsg(reinterpret_cast<win::HWND>(Message.LParam), Message))
        DefaultHandler(Message);
}

void TWinControl::WMVScroll(TMessage& Message) {
    if (!Message.LParam || !DoControlMsg(reinterpret_cast<win::HWND>(Message.LParam), Message))
        DefaultHandler(Message);
}

void TWinControl::WMCtlColor(TMessage& Message) {
    if (!DoControlMsg(reinterpret_cast<win::HWND>(Message.LParam), Message)) DefaultHandler(Message);
}

void TWinControl::CNCommand(TMessage& Message) {
    // TControl's handler is named on purpose: the one in TWinControl would hand the shifted
    // message number to the native window procedure.
    TControl::DefaultHandler(Message);
}

void TWinControl::CNDrawItem(TMessage& Message) {
    TControl::DefaultHandler(Message);
}

void TWinControl::CNMeasureItem(TMessage& Message) {
    TControl::DefaultHandler(Message);
}

void TWinControl::CNCtlColor(TMessage& Message) {
    auto DC = reinterpret_cast<win::HDC>(Message.WParam);
    win::SetTextColor(DC, ColorToRGB(GetFont()->GetColor()));
    win::SetBkColor(DC, ColorToRGB(FBrush->GetColor()));
    // The system paints the background with the returned brush. FBrush still owns it, so the
    // caller must not delete it.
    Message.Result = reinterpret_cast<win::LRESULT>(FBrush->GetHandle());
}

// ---- Look -------------------------------------------------------------------------------------

void TWinControl::CMEnabledChanged(TMessage& Message) {
    TControl::CMEnabledChanged(Message);
    // The focus is moved away before the window is disabled, so a disabled control does not keep
    // it.
    if (!GetEnabled() && GetParent()) RemoveFocus(false);
    if (FHandle && !GetComponentState().Contains(csDesigning))
        win::EnableWindow(FHandle, GetEnabled() ? win::TRUE : win::FALSE);
}

void TWinControl::CMVisibleChanged(TMessage&) {
    // The window shows or hides itself; the parent has nothing to repaint for it.
    if (!GetVisible() && GetParent()) RemoveFocus(false);
    // In the designer a control stays visible whatever Visible says, unless it has
    // csNoDesignVisible; UpdateShowing uses the same rule.
    if (!GetComponentState().Contains(csDesigning) || FControlStyle.Contains(csNoDesignVisible))
        UpdateControlState();
}

void TWinControl::CMColorChanged(TMessage& Message) {
    TControl::CMColorChanged(Message);
    // The brush follows the colour before the children are told, so it is current if they ask for
    // it.
    FBrush->SetColor(GetColor());
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
    TControl::CMFontChanged(Message);
    // Without a window nothing is sent; CreateWnd sets the font when it makes one.
    if (FHandle) Perform(win::WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()->GetHandle()), 0);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::WMSetCursor(TMessage& Message) {
    // The message also climbs from child windows to their parents, so only the client area of this
    // very window is handled. The hit code is a signed 16-bit value and is widened as such before
    // the comparison.
    if (reinterpret_cast<win::HWND>(Message.WParam) == FHandle &&
        static_cast<win::LRESULT>(static_cast<std::int16_t>(Message.LParamLo())) == win::HTCLIENT) {
        // The screen's cursor goes before all others, then that of the windowless child under the
        // pointer, then the control's own. If all are crDefault, the default handling chooses.
        TCursor Cursor = Screen->GetCursor();
        if (Cursor == crDefault) {
            win::POINT P;
            win::GetCursorPos(&P);
            TControl* Control = ControlAtPos(ScreenToClient(P), false);
            if (Control && Control->GetComponentState().Contains(csDesigning)) Control = nullptr;
            Cursor = Control && Control->GetCursor() != crDefault ? Control->GetCursor() : GetCursor();
        }
        if (Cursor != crDefault) {
            win::SetCursor(Screen->GetCursors(Cursor));
            // A nonzero result tells the system that the cursor is set and that no further window
            // should change it.
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

} // namespace vcl
