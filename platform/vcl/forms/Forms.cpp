// SPDX-License-Identifier: MIT
// TCustomForm and TForm: top-level windows, their active control and the
// focus notifications, showing (also modally) and closing.
#include "vcl/Forms.h"

#include "vcl/Menus.h"
#include "vcl/controls/ControlsInternal.h"
#include "win/Gdi.h"
#include "win/Guards.h"

#include <algorithm>

namespace vcl {

namespace {

// Turns window messages into form behaviour: creation, showing, modal running, closing and focus.
// Showing and hiding go through visibility, which leads to CMShowingChanged, where the events, the
// placing and the activation happen. Closing asks CloseQuery and then DoClose; a modal form only
// sets its result, and the loop in ShowModal does the asking. Focus is tracked twice, as the
// control that should have it and the one last told that it has, and SetFocusedControl brings the
// second into line with the first. Handlers can re-enter much of this, so state is usually updated
// before an event is raised.
const char* const CannotFocus = "Cannot focus a disabled or invisible window";

// Sends a focus notification; false when its handlers moved the focus on.
bool SendFocusMessage(TWinControl* Control, UINT Msg) {
    // Each accepted focus change raises FocusCount, so a different count after the message means
    // that a handler moved the focus and the caller's own walk is out of date.
    const int Count = detail::TInputState::Get().FocusCount;
    if (Control->HandleAllocated())
        win::SendMessage(Control->GetHandle(), Msg, 0, 0);
    else
        Control->Perform(Msg);
    return detail::TInputState::Get().FocusCount == Count;
}

} // namespace

VCL_PUBLISH(TCustomForm, TWinControl) {}

VCL_PUBLISH(TForm, TCustomForm) {
    // A form with a fixed border stores its client size, a sizeable one its
    // outer size.
    Published.Int("Width", &T::GetWidth, &T::SetWidth, NoDefault)
        .Stored(&T::IsFormSizeStored)
        .Int("Height", &T::GetHeight, &T::SetHeight, NoDefault)
        .Stored(&T::IsFormSizeStored)
        .Component("ActiveControl", &T::GetActiveControl, &T::SetActiveControl)
        .Enum("BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle, bsSizeable)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Int("ClientHeight", &T::GetClientHeight, &T::SetClientHeight, NoDefault)
        .Stored(&T::IsClientSizeStored)
        .Int("ClientWidth", &T::GetClientWidth, &T::SetClientWidth, NoDefault)
        .Stored(&T::IsClientSizeStored)
        // The stored default is the control's, not the form's own clBtnFace, so
        // a form always stores its colour, as descriptions of the class library do.
        .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
        .Object("Constraints", &T::GetConstraints, &T::SetConstraints)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Bool("KeyPreview", &T::GetKeyPreview, &T::SetKeyPreview, false)
        .Bool("OldCreateOrder", &T::GetOldCreateOrder, &T::SetOldCreateOrder, NoDefault)
        .Enum("Position", &T::GetPosition, &T::SetPosition, poDesigned)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, false)
        .Event("OnActivate", &T::OnActivate)
        .Event("OnClick", &T::OnClick)
        .Event("OnClose", &T::OnClose)
        .Event("OnCloseQuery", &T::OnCloseQuery)
        .Event("OnCreate", &T::OnCreate)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnDeactivate", &T::OnDeactivate)
        .Event("OnDestroy", &T::OnDestroy)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnDropFiles", &T::OnDropFiles)
        .Event("OnHide", &T::OnHide)
        .Event("OnKeyDown", &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp)
        .Event("OnMouseDown", &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp)
        .Event("OnPaint", &T::OnPaint)
        .Event("OnResize", &T::OnResize)
        .Event("OnShow", &T::OnShow)
        .Int("PixelsPerInch", &T::GetPixelsPerInch, &T::SetPixelsPerInch, NoDefault)
        .Int("TextHeight", &T::GetTextHeight, &T::SetTextHeight, NoDefault)
        // Unlisted for now: a designer's panel shows the properties its own classes list.
        .Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Unlisted()
        .Bool("AlphaBlend", &T::GetAlphaBlend, &T::SetAlphaBlend, false)
        .Unlisted()
        .Byte("AlphaBlendValue", &T::GetAlphaBlendValue, &T::SetAlphaBlendValue, 255)
        .Unlisted()
        .Bool("AutoSize", &T::GetAutoSize, &T::SetAutoSize, false)
        .Unlisted()
        .Set("BorderIcons", &T::GetBorderIcons, &T::SetBorderIcons,
             TBorderIcons{biSystemMenu, biMinimize, biMaximize})
        .Unlisted()
        .Int("DesignTimePPI", &T::GetDesignTimePPI, &T::SetDesignTimePPI, 96)
        .Unlisted()
        .Enum("FormStyle", &T::GetFormStyle, &T::SetFormStyle, fsNormal)
        .Unlisted()
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, false)
        .Unlisted()
        .Bool("Scaled", &T::GetScaled, &T::SetScaled, true)
        .Unlisted()
        .Enum("WindowState", &T::GetWindowState, &T::SetWindowState, wsNormal)
        .Unlisted()
        // Read and written back without acting: docs/guide.md says why for each.
        .Kept("AutoScroll")
        .Kept("Ctl3D")
        .Kept("HelpFile")
        .Kept("HorzScrollBar")
        .Kept("Icon")
        .Kept("LCLVersion")
        .Kept("ParentCtl3D")
        .Kept("ShowInTaskBar")
        .Kept("VertScrollBar");
}

// ---- Life --------------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    TSizeConstraints* Constraints = GetConstraints();
    // The handler already installed is captured before it is replaced and is called first, so the
    // base class still applies the limits to the form's size.
    Constraints->OnChange = [this, Applied = Constraints->OnChange](TObject* Sender) {
        if (Applied) Applied(Sender);
        // The desktop hears of the new limits with the window's next update.
        if (HandleAllocated())
            win::SetWindowPos(GetHandle(), nullptr, 0, 0, 0, 0,
                              win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    };
    FControlStyle =
        TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 320, 240);
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    FCanvas->SetControl(this);
    // The screen holds a plain pointer from here on, and the destructor takes it out again.
    Screen->AddForm(this);
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

// The form leaves the screen's list and the application's pointers first, while its controls still
// exist, because RemoveForm looks up the parent form of the active control. After that nothing
// global leads to a half-destroyed form.
TCustomForm::~TCustomForm() {
    Destroying();
    Screen->RemoveForm(this);
    detail::ControlDestroyed(this);
    FActiveControl = nullptr;
    FFocusedControl = nullptr;
    // The canvas is a member and outlives this body, so its link to the form is cut here.
    FCanvas->SetControl(nullptr);
    // The window goes first, taking its children's windows with it, so that the
    // components go without repainting or refocusing one another.
    if (HandleAllocated()) DestroyWindowHandle();
    DestroyComponents();
}

// Raises OnCreate at most once, however often it is called. It is separate from the constructor so
// that derived classes are complete when the handler runs.
void TCustomForm::AfterConstruction() {
    if (FCreated) return;
    FCreated = true;
    if (OnCreate) OnCreate(this);
}

// Raises OnDestroy at most once, and has to be called before the destructor starts, while the
// derived parts and the components are still usable.
void TCustomForm::BeforeDestruction() {
    if (FDestroyRaised) return;
    FDestroyRaised = true;
    if (OnDestroy) OnDestroy(this);
}

// The order matters: scaling changes the stored client size, the anchors then take that size as
// their reference, and only afterwards is it turned into the real size of the window.
void TCustomForm::Loaded() {
    ScaleOnLoad();
    // Without a DesignSize, anchored children were placed in the stored client size.
    if (!GetDesignSize() && FClientWidth > 0 && FClientHeight > 0)
        SetDesignSize(TPoint{FClientWidth, FClientHeight});
    TWinControl::Loaded();
    // The frame is known once the window exists; the stored client size then
    // gives the outer size.
    if (FClientWidth > 0) TControl::SetClientWidth(FClientWidth);
    if (FClientHeight > 0) TControl::SetClientHeight(FClientHeight);
    // These fields carry the size only from reading to this point; zero marks them as used up.
    FClientWidth = FClientHeight = 0;
    if (FAutoSize) FitToChildren();
    // The form has been in its normal bounds until now, so wsNormal is passed as the old state and
    // those bounds are what a maximized form returns to.
    if (FWindowState != wsNormal) ApplyWindowState(wsNormal);
}

// During loading the frame's size is not yet known, so the value waits in FClientWidth until
// Loaded applies it.
void TCustomForm::SetClientWidth(int Value) {
    if (GetComponentState().Contains(csLoading))
        FClientWidth = Value;
    else
        TControl::SetClientWidth(Value);
}

void TCustomForm::SetClientHeight(int Value) {
    if (GetComponentState().Contains(csLoading))
        FClientHeight = Value;
    else
        TControl::SetClientHeight(Value);
}

// Clears pointers to a control that is going away, so that later focus changes do not touch it.
void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FActiveControl) FActiveControl = nullptr;
    if (AComponent == FFocusedControl) FFocusedControl = nullptr;
}

// ---- The window ------------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    // The base class prepares a child window. A form is a top-level one, and it stays invisible
    // until CMShowingChanged shows it.
    Params.Style &= ~(win::WS_CHILD | win::WS_TABSTOP | win::WS_VISIBLE);
    Params.WndParent = nullptr;
    Params.WindowClass.style = win::CS_DBLCLKS;
    switch (FBorderStyle) {
    case bsNone: Params.Style |= win::WS_POPUP; break;
    case bsSingle:
    case bsToolWindow: Params.Style |= win::WS_CAPTION | win::WS_BORDER | win::WS_SYSMENU; break;
    case bsSizeable:
    case bsSizeToolWin: Params.Style |= win::WS_CAPTION | win::WS_THICKFRAME | win::WS_SYSMENU; break;
    case bsDialog:
        Params.Style |= win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU;
        Params.ExStyle |= win::WS_EX_DLGMODALFRAME | win::WS_EX_WINDOWEDGE;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin)
        Params.ExStyle |= win::WS_EX_TOOLWINDOW;
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= win::WS_EX_TOPMOST;
    // Comes before the test for the minimize and maximize boxes, so a form without the system menu
    // gets neither box, whatever else its border icons hold.
    if (!FBorderIcons.Contains(biSystemMenu)) Params.Style &= ~win::WS_SYSMENU;
    // Dialog and tool window borders get no boxes even when the border icons ask for them. A
    // sizeable form with the default icons gets both.
    if ((Params.Style & win::WS_SYSMENU) && FBorderStyle != bsDialog && FBorderStyle != bsToolWindow &&
        FBorderStyle != bsSizeToolWin) {
        if (FBorderIcons.Contains(biMinimize)) Params.Style |= win::WS_MINIMIZEBOX;
        if (FBorderIcons.Contains(biMaximize)) Params.Style |= win::WS_MAXIMIZEBOX;
    }
    // Looked at while the window is being created, so the handler has to be assigned before that
    // for the window to accept files.
    if (OnDropFiles) Params.ExStyle |= win::WS_EX_ACCEPTFILES;
    if (FPosition == poDefault || FPosition == poDefaultPosOnly) Params.X = Params.Y = win::CW_USEDEFAULT;
}

void TCustomForm::CreateWnd() {
    // Makes sure injected input is handled even in a program that creates forms without calling
    // Initialize or Run.
    Application->InstallPump();
    TWinControl::CreateWnd();
    if (win::HICON Icon = Application->GetIcon())
        win::SendMessage(GetHandle(), win::WM_SETICON, win::ICON_BIG, reinterpret_cast<LPARAM>(Icon));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomForm::PaintWindow(win::HDC DC) {
    FCanvas->SetHandle(DC);
    // Takes the device context away from the canvas even if OnPaint throws, as the handle is good
    // only for this painting.
    win::ScopeExit Done([&] { FCanvas->SetHandle(nullptr); });
    Paint();
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

void TCustomForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    // Without a usable active control, or at design time, the message goes on to the base class
    // and the form's own window keeps the focus.
    case win::WM_SETFOCUS:
        // The form's window passes the focus on to its active control.
        if (!GetComponentState().Contains(csDesigning) && FActiveControl && FActiveControl != this &&
            FActiveControl->HandleAllocated() && FActiveControl->CanFocus()) {
            win::SetFocus(FActiveControl->GetHandle());
            return;
        }
        break;
    case win::WM_ACTIVATE: WMActivate(Message); return;
    case win::WM_ACTIVATEAPP: Application->ActivateApp(Message.WParam != 0); return;
    case win::WM_CLOSE: WMClose(Message); return;
    case win::WM_DROPFILES: WMDropFiles(Message); return;
    case win::WM_GETMINMAXINFO: {
        auto* Info = reinterpret_cast<win::MINMAXINFO*>(Message.LParam);
        const TSizeConstraints* C = GetConstraints();
        Info->ptMinTrackSize = {C->GetMinWidth(), C->GetMinHeight()};
        Info->ptMaxTrackSize = {C->GetMaxWidth(), C->GetMaxHeight()};
        return;
    }
    case CM_ACTIVATE: Activate(); return;
    case CM_DEACTIVATE: Deactivate(); return;
    // The form no longer exists after this call, so the method returns at once and touches no
    // member.
    case CM_RELEASE: CMRelease(Message); return;
    default: break;
    }
    TWinControl::WndProc(Message);
}

void TCustomForm::WMActivate(TMessage& Message) {
    const bool Active = Message.WParamLo() != win::WA_INACTIVE;
    // An open menu would keep the capture from the form that is active now.
    if (!Active)
        if (TPopupMenu* Menu = GetOpenPopupMenu()) Menu->CloseMenu();
    SetActive(Active);
}

void TCustomForm::WMDropFiles(TMessage& Message) {
    const auto Drop = reinterpret_cast<win::HDROP>(Message.WParam);
    std::vector<std::string> Files;
    // This index asks for the number of files instead of a name.
    const win::UINT Count = win::DragQueryFile(Drop, 0xFFFFFFFFu, nullptr, 0);
    for (win::UINT I = 0; I < Count; ++I) {
        // The first call returns the length without the terminator, and the second gets room for
        // one more character. A path of 12 characters makes a string of 12 and passes a size of
        // 13; the terminator lands on the string's own.
        std::string Path(win::DragQueryFile(Drop, I, nullptr, 0), '\0');
        win::DragQueryFile(Drop, I, Path.data(), static_cast<win::UINT>(Path.size() + 1));
        Files.push_back(std::move(Path));
    }
    win::POINT At{};
    win::DragQueryPoint(Drop, &At);
    // All data has been copied out by now, so the drop is released before the handler runs and is
    // not leaked if that throws.
    win::DragFinish(Drop);
    if (OnDropFiles) OnDropFiles(this, Files, TPoint{At.x, At.y});
}

void TCustomForm::WMClose(TMessage&) {
    Close();
}

void TCustomForm::WMSetFocus(TMessage& Message) {
    TWinControl::WMSetFocus(Message);
}

// OnDestroy is raised while the object is still whole, and then the form deletes itself. The form
// must have been created with new.
void TCustomForm::CMRelease(TMessage&) {
    BeforeDestruction();
    delete this;
}

// The deletion is posted, not done here, so a form may release itself from one of its own
// handlers: that handler returns before the message is processed.
void TCustomForm::Release() {
    win::PostMessage(GetHandle(), CM_RELEASE, 0, 0);
}

// ---- Showing -----------------------------------------------------------------------------------

void TCustomForm::Show() {
    // This leads to CMShowingChanged for a hidden form. The call below also brings a form to the
    // front that was already visible.
    SetVisible(true);
    if (HandleAllocated())
        win::SetWindowPos(GetHandle(), win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
}

void TCustomForm::PlaceOnScreen() {
    // A designed form stays where its description puts it, so that saving it
    // gives back the Left and Top it was read with.
    if (GetComponentState().Contains(csDesigning)) return;
    TCustomForm* Center = nullptr;
    if (FPosition == poMainFormCenter)
        Center = Application->GetMainForm();
    else if (FPosition == poOwnerFormCenter)
        Center = dynamic_cast<TCustomForm*>(GetOwner());
    else if (FPosition != poScreenCenter && FPosition != poDesktopCenter)
        return;
    int X, Y;
    // A missing or hidden reference form, or the form itself, falls back to the centre of the
    // screen. With a reference at 100 that is 800 wide, a form of 320 is placed at 100 + 240 =
    // 340.
    if (Center && Center != this && Center->GetVisible()) {
        X = Center->GetLeft() + (Center->GetWidth() - GetWidth()) / 2;
        Y = Center->GetTop() + (Center->GetHeight() - GetHeight()) / 2;
    } else {
        X = (Screen->GetWidth() - GetWidth()) / 2;
        Y = (Screen->GetHeight() - GetHeight()) / 2;
    }
    // A form larger than the space would get a negative position, so it is held at 0 and its top
    // left corner stays reachable.
    SetBounds(std::max(X, 0), std::max(Y, 0), GetWidth(), GetHeight());
}

void TCustomForm::CMShowingChanged(TMessage&) {
    if (GetShowing()) {
        // OnShow runs before the placing, so a size that its handler sets is taken into account
        // when the form is centred.
        DoShow();
        PlaceOnScreen();
        // A minimized form stays off the screen until it is restored.
        if (FWindowState == wsMinimized) return;
        win::ShowWindow(GetHandle(), win::SW_SHOWNORMAL);
        if (win::GetActiveWindow() != GetHandle() && GetEnabled()) win::SetActiveWindow(GetHandle());
    } else {
        DoHide();
        // Read before the window is hidden, since hiding may itself change which window is active.
        const bool WasActive = win::GetActiveWindow() == GetHandle();
        win::ShowWindow(GetHandle(), win::SW_HIDE);
        if (WasActive) {
            // Hand the activation to the topmost other visible and enabled form.
            for (win::HWND W = win::GetTopWindow(nullptr); W; W = win::GetWindow(W, win::GW_HWNDNEXT))
                if (auto* Form = dynamic_cast<TCustomForm*>(FindControl(W));
                    Form && Form != this && win::IsWindowVisible(W) && win::IsWindowEnabled(W)) {
                    win::SetActiveWindow(W);
                    break;
                }
        }
    }
}

// Exceptions are reported here and go no further, so CMShowingChanged still finishes showing the
// window when a handler fails.
void TCustomForm::DoShow() {
    try {
        if (OnShow) OnShow(this);
    } catch (...) {
        detail::HandleCurrentException(this);
    }
}

void TCustomForm::DoHide() {
    try {
        if (OnHide) OnHide(this);
    } catch (...) {
        detail::HandleCurrentException(this);
    }
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

// Runs a message loop of its own until a result is set and accepted, then returns that result. The
// form must be hidden, enabled and not already modal. It stays in existence afterwards unless its
// close action is caFree.
TModalResult TCustomForm::ShowModal() {
    if (GetVisible() || !GetEnabled() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    // Whatever is tracking the mouse, such as a drag, is told to stop, as the mouse input it waits
    // for would now go to this form.
    if (win::HWND Capture = win::GetCapture()) win::SendMessage(Capture, win::WM_CANCELMODE, 0, 0);
    win::ReleaseCapture();
    FModal = true;
    const win::HWND ActiveWindow = win::GetActiveWindow();
    // The other forms take no input while this one runs.
    std::vector<win::HWND> Disabled;
    for (int I = 0; I < Screen->GetFormCount(); ++I) {
        TCustomForm* Form = Screen->GetForm(I);
        if (Form == this || !Form->HandleAllocated()) continue;
        win::HWND W = Form->GetHandle();
        // Only windows that were enabled are noted, so a nested modal form does not re-enable on
        // its way out those that an outer one had disabled.
        if (win::IsWindowVisible(W) && win::IsWindowEnabled(W)) {
            win::EnableWindow(W, win::FALSE);
            Disabled.push_back(W);
        }
    }
    // Enabling comes before activating, because a disabled window cannot take the activation.
    // Windows may have been destroyed in the meantime, hence the IsWindow tests.
    auto Restore = [&] {
        for (win::HWND W : Disabled)
            if (win::IsWindow(W)) win::EnableWindow(W, win::TRUE);
        if (ActiveWindow && win::IsWindow(ActiveWindow)) win::SetActiveWindow(ActiveWindow);
        FModal = false;
    };
    {
        // Runs when the block is left, after Hide or on an exception, so the other forms do not
        // stay disabled.
        win::ScopeExit Done([&] { Restore(); });
        Show();
        // Reset after showing, so neither an earlier run nor the OnShow handler ends the loop
        // before it starts.
        FModalResult = mrNone;
        Application->FInputExhausted = false;
        do {
            Application->HandleMessage();
            // When the program is ending or no input can come, the form is cancelled without
            // asking CloseQuery, because a refusal would keep the loop going for ever.
            if (Application->GetTerminated() || Application->FInputExhausted)
                FModalResult = mrCancel;
            else if (FModalResult != mrNone)
                CloseModal();
        } while (FModalResult == mrNone);
        Hide();
    }
    return FModalResult;
}

// Checks whether the result that has been set may end the modal loop. A refusal, a close action of
// caNone or an exception resets the result and so keeps the form open.
void TCustomForm::CloseModal() {
    try {
        // Starting from caNone makes a refused CloseQuery take the same path as a handler that
        // chose not to close.
        TCloseAction Action = caNone;
        if (CloseQuery()) {
            Action = caHide;
            DoClose(Action);
        }
        if (Action == caNone)
            FModalResult = mrNone;
        else if (Action == caFree)
            Release();
    } catch (...) {
        FModalResult = mrNone;
        detail::HandleCurrentException(this);
    }
}

bool TCustomForm::CloseQuery() {
    bool CanClose = true;
    if (OnCloseQuery) OnCloseQuery(this, CanClose);
    return CanClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Close() {
    // The modal loop sees this result and calls CloseModal, which asks the handlers; asking here
    // as well would raise their events twice.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction Action = caHide;
    DoClose(Action);
    if (Action == caNone) return;
    // Closing the main form ends the program whatever the action is, except for caNone, which has
    // already returned.
    if (Application->GetMainForm() == this)
        Application->Terminate();
    else if (Action == caFree)
        Release();
    else
        Hide();
}

// ---- Focus -------------------------------------------------------------------------------------

void TCustomForm::SetActive(bool Value) {
    // Set before a control is chosen, because SetActiveControl moves the real focus only while the
    // form is active.
    FActive = Value;
    if (!Value) return;
    if (!FActiveControl && !GetComponentState().Contains(csDesigning))
        SetActiveControl(FindNextControl(nullptr, true, true, false));
    SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
    win::HWND Target =
        FActiveControl && FActiveControl->HandleAllocated() ? FActiveControl->GetHandle() : nullptr;
    // With no active control, or one whose window does not exist yet, the form's own window takes
    // the focus so that keys still reach the form.
    if (!Target && HandleAllocated()) Target = GetHandle();
    // Asking for the focus again where it already is would only repeat the notifications.
    if (Target && win::GetFocus() != Target) win::SetFocus(Target);
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (FActiveControl == Control) return;
    const bool Loading = GetComponentState().Contains(csLoading);
    // The control must lie inside this form and be able to take the focus. While loading, the
    // second condition is waived, as parents and visibility may not be complete yet. A null
    // control is accepted and means none.
    if (Control && (Control == this || GetParentForm(Control) != this || !(Loading || Control->CanFocus())))
        throw EInvalidOperation(CannotFocus);
    FActiveControl = Control;
    if (!Loading && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
    if (Control && Control != this && !Control->CanFocus()) throw EInvalidOperation(CannotFocus);
    // On an active form SetActiveControl moves the focus itself. Otherwise it only records the
    // choice, and SetFocus must follow, which throws if the form is hidden or disabled.
    const bool WasActive = FActive;
    SetActiveControl(Control);
    if (!WasActive) SetFocus();
}

bool TCustomForm::CanFocus() {
    return GetVisible() && GetEnabled();
}

void TCustomForm::SetFocus() {
    if (FActive) {
        SetWindowFocus();
        return;
    }
    if (!(GetVisible() && GetEnabled())) throw EInvalidOperation(CannotFocus);
    SetWindowFocus();
}

// Records the control that gets the focus and sends the deactivate, activate, exit and enter
// notifications between the old and the new place. The result is false when the form is being
// destroyed, when the control is already being focused, or when a handler moved the focus
// elsewhere; the rest of the walk is then dropped.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (GetComponentState().Contains(csDestroying)) return false;
    ++detail::TInputState::Get().FocusCount;
    // The form itself is not kept as its own active control; null stands for that case.
    FActiveControl = Control != this ? Control : nullptr;
    Screen->FActiveControl = Control;
    Screen->FActiveForm = this;
    // A handler below may focus the same control again. The flag stops that inner call here, after
    // it has raised the count.
    if (Control->GetControlState().Contains(csFocusing)) return false;
    Control->SetControlState(Control->GetControlState() + csFocusing);
    // Takes the flag off on each way out, including the early returns and exceptions; a flag left
    // behind would block later focusing of the control.
    struct TClearFocusing {
        TWinControl* C;
        ~TClearFocusing() { C->SetControlState(C->GetControlState() - csFocusing); }
    } Clear{Control};
    if (Screen->FFocusedForm != this) {
        if (TCustomForm* Old = Screen->FFocusedForm) {
            // Cleared before the message is sent, so a focus change made by the handler does not
            // deactivate the old form a second time.
            Screen->FFocusedForm = nullptr;
            if (!SendFocusMessage(Old, CM_DEACTIVATE)) return false;
        }
        Screen->FFocusedForm = this;
        if (!SendFocusMessage(this, CM_ACTIVATE)) return false;
    }
    // On the first focus the walk starts at the form, so the controls from there down to the new
    // one each get their enter notification.
    if (!FFocusedControl) FFocusedControl = this;
    if (FFocusedControl != Control) {
        // Exits from the controls losing the focus, innermost first, then enters
        // into those gaining it, outermost first.
        while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
            TWinControl* Leaving = FFocusedControl;
            // Moved on before the message is sent, so a handler that changes the focus starts its
            // own walk from the right place and does not send this exit again.
            FFocusedControl = FFocusedControl->GetParent();
            if (!SendFocusMessage(Leaving, CM_EXIT)) return false;
        }
        while (FFocusedControl && FFocusedControl != Control) {
            TWinControl* Entering = Control;
            // Climbs from the target to the child directly below the current position, which is
            // the next one to enter.
            while (Entering->GetParent() != FFocusedControl)
                Entering = Entering->GetParent();
            FFocusedControl = Entering;
            if (!SendFocusMessage(Entering, CM_ENTER)) return false;
        }
    }
    return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    // A control being removed is skipped without an exit notification; its parent becomes the
    // starting point of the next walk.
    if (Removing && Control->ContainsControl(FFocusedControl)) FFocusedControl = Control->GetParent();
    if (Control->ContainsControl(FActiveControl)) {
        // During destruction only the pointer is dropped. Otherwise SetActiveControl also moves
        // the real focus to the form's window if the form is active.
        if (GetComponentState().Contains(csDestroying))
            FActiveControl = nullptr;
        else
            SetActiveControl(nullptr);
    }
}

void TCustomForm::CMDialogKey(TMessage& Message) {
    // A key is down when its state is negative, so this accepts Tab with neither Alt nor Ctrl
    // held. Shift reverses the direction, and other keys go to the base class.
    if (win::GetKeyState(win::VK_MENU) >= 0 && Message.WParam == win::VK_TAB &&
        win::GetKeyState(win::VK_CONTROL) >= 0) {
        SelectNext(FActiveControl, win::GetKeyState(win::VK_SHIFT) >= 0, true);
        // A result other than zero reports the key as used, so it is not processed further.
        Message.Result = 1;
        return;
    }
    TWinControl::CMDialogKey(Message);
}

} // namespace vcl
