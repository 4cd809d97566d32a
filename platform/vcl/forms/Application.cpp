// SPDX-License-Identifier: MIT
// TApplication: forms, the message loop with its idle work (mouse enter and
// leave), exception reports; TScreen; the two global objects.
#include "vcl/Forms.h"
#include "win/Gdi.h"

#include "vcl/HintWindow.h"
#include "vcl/Menus.h"
#include "vcl/controls/ControlsInternal.h"

#include <cstdio>
#include <exception>

namespace vcl {

// Holds the application and screen objects that the forms share, and runs the loop that feeds
// them. Run calls HandleMessage until termination is asked for or input runs out; each call takes
// one message through ProcessMessage, or does the idle work and waits. Exceptions from handlers
// end in HandleException, so the loop goes on after them. The screen object keeps the list of
// forms and the pointers to the active form and control, and forms and controls must be taken out
// of both objects as they are destroyed.
VCL_PUBLISH(TApplication, TComponent) {}
VCL_PUBLISH(TScreen, TComponent) {}

// ---- The globals -----------------------------------------------------------------------

namespace {

// Set once the object exists, so that ControlDestroyed can tell whether there is anything to clean
// up without creating the object just to ask.
bool ApplicationMade = false;
bool ScreenMade = false;

// The application is built on first use, from whichever caller comes first. The flag is set after
// the static is initialised, so it stays false while the constructor is running.
TApplication& TheApplication() {
    static detail::TImmortal<TApplication> Instance(nullptr);
    ApplicationMade = true;
    return Instance.Get();
}

TScreen& TheScreen() {
    static detail::TImmortal<TScreen> Instance(nullptr);
    ScreenMade = true;
    return Instance.Get();
}

// The nearest window of ours at or above Wnd, or Wnd itself when there is none.
win::HWND NearestControlWindow(win::HWND Wnd) {
    // With a window of ours holding a foreign child, a key aimed at the child is offered to ours.
    // FindControl decides at each step whether a window belongs to a control.
    for (win::HWND W = Wnd; W; W = win::GetParent(W))
        if (FindControl(W)) return W;
    return Wnd;
}

} // namespace

TApplication* TApplicationRef::operator->() const {
    return &TheApplication();
}
TApplicationRef::operator TApplication*() const {
    return &TheApplication();
}
TScreen* TScreenRef::operator->() const {
    return &TheScreen();
}
TScreenRef::operator TScreen*() const {
    return &TheScreen();
}

// The input state lives in the application object, so asking for it creates the application if
// need be.
detail::TInputState& detail::TInputState::Get() {
    return *TheApplication().FInputState;
}

// Both calls only compare and clear stored pointers; a control destroyed before either global was
// used leaves them uncreated.
void detail::ControlDestroyed(TControl* Control) {
    if (ApplicationMade) TheApplication().ControlDestroyed(Control);
    if (ScreenMade) TheScreen().ControlDestroyed(Control);
}

// Must be called from inside a catch block, because HandleException picks up the exception that is
// being handled at that moment.
void detail::HandleCurrentException(TObject* Sender) {
    Application->HandleException(Sender);
}

// ---- TApplication ------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FInputState(std::make_unique<detail::TInputState>()) {}

TApplication::~TApplication() = default;

// Clears a termination asked for earlier. Run does not do this, so a Terminate call made between
// Initialize and Run, for instance from OnCreate, makes Run leave without entering its loop.
void TApplication::Initialize() {
    CancelHint();
    FTerminate = false;
    FInputExhausted = false;
    InstallPump();
}

void TApplication::InstallPump() {
    // Input that the headless backend injects is handled as this loop would:
    // key messages offered to the controls first, then the idle work.
    win::SetMessagePump([] {
        TApplication* App = Application;
        win::MSG Msg;
        while (App->ProcessMessage(Msg)) {
        }
        App->Idle();
        while (App->ProcessMessage(Msg)) {
        }
    });
}

void TApplication::CreateForm(const std::function<TComponent*(TComponent* Owner)>& Factory,
                              TComponent** Reference) {
    TComponent* Instance = Factory(this);
    // The reference is filled in before AfterConstruction raises OnCreate, so that the handler can
    // already reach the form through it.
    if (Reference) *Reference = Instance;
    if (auto* Form = dynamic_cast<TCustomForm*>(Instance)) {
        Form->AfterConstruction();
        // The first form to get here becomes the main form. OnCreate has run by then, so a form
        // that its handler creates through CreateForm gets here earlier and takes the place.
        if (!FMainForm) {
            Form->HandleNeeded();
            FMainForm = Form;
        }
    }
}

int TApplication::Run() {
    // Falling back to the headless backend was not asked for, so a program with a main form
    // reports the reason and returns 1 instead of running unseen.
    if (FMainForm && win::IsHeadlessFallback()) {
        std::string Why = win::GetHeadlessFallbackReason();
        // Puts the prefix on only where it is absent, so the message does not say it twice.
        if (Why.rfind("cannot open display", 0) != 0) Why = "cannot open display: " + Why;
        std::fprintf(
            stderr, "vantrel: %s, so %s cannot be shown (VANTREL_BACKEND=headless runs without one)\n",
            Why.c_str(), FMainForm->GetName().empty() ? "the main form" : FMainForm->GetName().c_str());
        return 1;
    }
    FRunning = true;
    FInputExhausted = false;
    InstallPump();
    // Without a main form there is no loop and the result is 0 at once. With FShowMainForm off the
    // loop still runs, and the form stays hidden.
    if (FMainForm) {
        if (FShowMainForm) FMainForm->SetVisible(true);
        // A loop that can never get another message (the headless backend with
        // nothing more to feed it) ends instead of waiting for ever.
        while (!FTerminate && !FInputExhausted)
            HandleMessage();
    }
    FRunning = false;
    return 0;
}

// The flag ends the loops that test it, and the quit message wakes one that is blocked in
// WaitMessage.
void TApplication::Terminate() {
    FTerminate = true;
    win::PostQuitMessage(0);
}

// Returns true when a message was taken from the queue, even if it was swallowed or its handler
// threw; false means the queue was empty. Callers use this to decide between looping on and going
// idle.
bool TApplication::ProcessMessage(win::MSG& Msg) {
    if (!win::PeekMessage(&Msg, nullptr, 0, 0, win::PM_REMOVE)) return false;
    if (Msg.message == win::WM_QUIT) {
        FTerminate = true;
        return true;
    }
    try {
        CancelHintOn(Msg);
        // An open menu holds the pointer and the keys; the wheel would turn the
        // focused control under it.
        if (Msg.message == win::WM_MOUSEWHEEL && GetOpenPopupMenu()) return true;
        bool Handled = false;
        if (Msg.message >= win::WM_KEYFIRST && Msg.message <= win::WM_KEYLAST) {
            // The control gets the key first as CN_KEYDOWN ...; a key it (or its
            // form) takes there is neither translated nor dispatched.
            win::HWND Target = win::GetCapture();
            // Without a capture the key goes to the nearest control window. If a window that is
            // not one of ours has the capture, no control is asked and the key is dispatched as
            // usual.
            if (!Target)
                Target = NearestControlWindow(Msg.hwnd);
            else if (!FindControl(Target))
                Target = nullptr;
            if (Target && win::SendMessage(Target, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0)
                Handled = true;
        }
        if (!Handled) {
            win::TranslateMessage(&Msg);
            win::DispatchMessage(&Msg);
        }
    } catch (...) {
        HandleException(this);
    }
    return true;
}

// Only existing windows are told here; a form whose window is created later fetches the icon in
// its CreateWnd.
void TApplication::SetIcon(win::HICON Value) {
    if (FIcon == Value) return;
    FIcon = Value;
    for (int I = 0; I < Screen->GetFormCount(); ++I)
        if (TCustomForm* Form = Screen->GetForm(I); Form->HandleAllocated())
            win::SendMessage(Form->GetHandle(), win::WM_SETICON, win::ICON_BIG,
                             reinterpret_cast<LPARAM>(Value));
}

void TApplication::ActivateApp(bool Active) {
    // Every form hears of the change; the application acts once.
    if (FActive == Active) return;
    FActive = Active;
    if (!Active) {
        // Nothing of ours stays in the way of the program that is active now.
        CancelDrag();
        CancelHint();
        if (TPopupMenu* Menu = GetOpenPopupMenu()) Menu->CloseMenu();
    }
    if (const TNotifyEvent& Event = Active ? OnActivate : OnDeactivate) Event(this);
}

// Empties the queue without waiting and without the idle work. Calls handed over by other threads
// normally run in Idle, so they are run here explicitly, or they would stall during a long task
// that relies on this method.
void TApplication::ProcessMessages() {
    win::MSG Msg;
    while (ProcessMessage(Msg)) {
    }
    try {
        TThread::CheckSynchronize();
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::HandleMessage() {
    win::MSG Msg;
    if (ProcessMessage(Msg)) return;
    Idle();
    // Termination is tested again because the idle work may have asked for it, and waiting then
    // could block. A failed wait means that no further message can come, which ends the loops in
    // Run and ShowModal.
    if (!FTerminate && !win::WaitMessage()) FInputExhausted = true;
}

// An exception in one step skips the later ones for this pass. It is reported here, so it does not
// reach the message loop.
void TApplication::Idle() {
    try {
        // What other threads handed over runs first, as if it had been a message.
        TThread::CheckSynchronize();
        DoMouseIdle();
        bool Done = true;
        if (OnIdle) OnIdle(this, Done);
    } catch (...) {
        HandleException(this);
    }
}

// Compares the control under the pointer with the one remembered from the last pass and sends the
// leave and enter notifications for the difference.
void TApplication::DoMouseIdle() {
    win::POINT P;
    if (!win::GetCursorPos(&P)) return;
    auto Target = [&P]() -> TControl* {
        TControl* C = FindDragTarget(P, true);
        // Never at design time, and not over a form that a modal one disabled.
        if (C && C->GetComponentState().Contains(csDesigning)) return nullptr;
        if (C) {
            TControl* Top = C;
            while (Top->GetParent())
                Top = Top->GetParent();
            auto* TopWindow = dynamic_cast<TWinControl*>(Top);
            if (TopWindow && TopWindow->HandleAllocated() && !win::IsWindowEnabled(TopWindow->GetHandle()))
                return nullptr;
        }
        return C;
    };
    TControl* NewControl = Target();
    // Comes before the early return, so the hint text is brought up to date even while the pointer
    // stays on the same control.
    HintMouseIdle(NewControl);
    if (NewControl == FMouseControl) return;
    // While a control holds the capture, only it hears of the pointer coming
    // and going.
    TControl* Capture = GetCaptureControl();
    if (FMouseControl && (!Capture || FMouseControl == Capture)) {
        FMouseControl->Perform(CM_MOUSELEAVE);
        // The handlers may have changed the tree; look again.
        NewControl = Target();
    }
    FMouseControl = NewControl;
    if (FMouseControl && (!Capture || FMouseControl == Capture)) FMouseControl->Perform(CM_MOUSEENTER);
}

// Called while a control is being destroyed, so the pointer is only compared. Any pointer to a
// control that is added to this class needs clearing here too, or later idle passes would use a
// dead object.
void TApplication::ControlDestroyed(TControl* Control) {
    if (FMainForm == Control) FMainForm = nullptr;
    if (FMouseControl == Control) FMouseControl = nullptr;
    if (FHintControl == Control) CancelHint();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

// Does nothing when no exception is being handled. Otherwise the exception is rethrown locally to
// find its type, and OnException gets it, or ShowException when there is no handler.
void TApplication::HandleException(TObject* Sender) {
    std::exception_ptr Current = std::current_exception();
    if (!Current) return;
    auto Report = [&](const std::exception& E) {
        // An exception raised while OnException is still running, say from messages that the
        // handler processes, goes straight to ShowException, which keeps the handler from being
        // entered again.
        if (!OnException || FHandleExceptionBusy) {
            ShowException(E);
            return;
        }
        FHandleExceptionBusy = true;
        // Everything the handler throws is caught, so the busy flag is sure to be cleared
        // afterwards.
        try {
            OnException(Sender, E);
        } catch (const std::exception& Nested) {
            ShowException(Nested);
        } catch (...) {
            ShowException(Exception("Unknown exception"));
        }
        FHandleExceptionBusy = false;
    };
    try {
        std::rethrow_exception(Current);
    } catch (const std::bad_alloc&) {
        Report(EOutOfMemory("Out of memory"));
    } catch (const std::exception& E) {
        Report(E);
    } catch (...) {
        Report(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const std::exception& E) {
    std::string Text = E.what();
    // Line breaks become spaces to keep each report on one line: "a\nb" is printed as "Exception:
    // a b".
    for (char& C : Text)
        if (C == '\n' || C == '\r') C = ' ';
    std::fprintf(stderr, "Exception: %s\n", Text.c_str());
    std::fflush(stderr);
}

// ---- TScreen ---------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TScreen::~TScreen() = default;

int TScreen::GetWidth() const {
    return win::GetSystemMetrics(win::SM_CXSCREEN);
}

int TScreen::GetPixelsPerInch() const {
    win::HDC DC = win::GetDC(nullptr);
    const int Result = win::GetDeviceCaps(DC, win::LOGPIXELSY);
    win::ReleaseDC(nullptr, DC);
    // The fallback keeps the result positive, as form scaling uses it as a factor.
    return Result > 0 ? Result : 96;
}

int TScreen::GetHeight() const {
    return win::GetSystemMetrics(win::SM_CYSCREEN);
}

void TScreen::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    // Choosing crDefault only records the value; the pointer's shape is left as it is at that
    // moment.
    if (Value != crDefault) win::SetCursor(GetCursors(Value));
}

// Several indexes share one system cursor, and an index without a case of its own gets the arrow.
// Only crNone gives a null handle.
win::HCURSOR TScreen::GetCursors(TCursor Index) const {
    int Id = win::IDC_ARROW;
    switch (Index) {
    case crNone: return nullptr;
    case crCross: Id = win::IDC_CROSS; break;
    case crIBeam: Id = win::IDC_IBEAM; break;
    case crSizeNESW: Id = win::IDC_SIZENESW; break;
    case crSizeNS:
    case crVSplit: Id = win::IDC_SIZENS; break;
    case crSizeNWSE: Id = win::IDC_SIZENWSE; break;
    case crSizeWE:
    case crHSplit: Id = win::IDC_SIZEWE; break;
    case crUpArrow: Id = win::IDC_UPARROW; break;
    case crHourGlass:
    case crSQLWait: Id = win::IDC_WAIT; break;
    case crNoDrop:
    case crNo: Id = win::IDC_NO; break;
    case crAppStart: Id = win::IDC_APPSTARTING; break;
    case crHelp: Id = win::IDC_HELP; break;
    case crHandPoint: Id = win::IDC_HAND; break;
    case crDrag:
    case crMultiDrag: Id = win::IDC_DRAG; break;
    case crSizeAll: Id = win::IDC_SIZEALL; break;
    default: break;
    }
    return win::LoadCursor(nullptr, Id);
}

void TScreen::ControlDestroyed(TControl* Control) {
    if (FActiveControl == Control) FActiveControl = nullptr;
    if (FActiveForm == Control) FActiveForm = nullptr;
    if (FFocusedForm == Control) FFocusedForm = nullptr;
}

void TScreen::AddForm(TCustomForm* Form) {
    FForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form) {
    std::erase(FForms, Form);
    if (FActiveForm == Form) FActiveForm = nullptr;
    if (FFocusedForm == Form) FFocusedForm = nullptr;
    // GetParentForm needs a live control, so a form must be removed before its components are
    // destroyed, as the form's destructor does.
    if (FActiveControl && GetParentForm(FActiveControl) == Form) FActiveControl = nullptr;
}

} // namespace vcl
