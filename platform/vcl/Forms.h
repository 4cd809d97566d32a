// SPDX-License-Identifier: MIT
// Forms (top-level windows holding controls), the application object with the
// message loop, and the screen.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Exceptions.h"
#include "win/Export.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vcl {

class THintWindow;

VCL_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
VCL_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
         poDesktopCenter, poMainFormCenter, poOwnerFormCenter)
VCL_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)
VCL_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
VCL_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
VCL_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
/// Files dragged from another program and dropped on the form: their paths
/// (UTF-8) and the drop point in the form's client coordinates.
using TDropFilesEvent =
    std::function<void(TObject* Sender, const std::vector<std::string>& Files, TPoint At)>;

// ---- TDesignerHook --------------------------------------------------------------------

/// A form designer: while a form is designed (csDesigning), the pointer and key
/// messages of the form and of every control on it go to its designer first,
/// so that a click selects a control instead of pressing it.
class VANTREL_API TDesignerHook {
public:
    virtual ~TDesignerHook() = default;
    /// True when the designer took the message; the control then ignores it.
    virtual bool IsDesignMsg(TControl* Sender, TMessage& Message) = 0;
};

// ---- TCustomForm ---------------------------------------------------------------------

class VANTREL_API TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm)
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    /// Runs OnCreate; Application->CreateForm calls it once the form is built and
    /// its description read. A form made by hand calls it itself.
    virtual void AfterConstruction();
    /// Runs OnDestroy while the whole form still exists: Release calls it before
    /// freeing the form; code that deletes a form itself calls it first.
    virtual void BeforeDestruction();

    void Show();
    void Hide() { SetVisible(false); }
    /// Disables the other forms and runs a nested loop until ModalResult is set
    /// or Close is called; returns ModalResult. Can be called again later.
    TModalResult ShowModal();
    /// OnCloseQuery, then OnClose with caHide (caFree for none of ours); closing the
    /// main form ends the application's loop. A modal form just gets mrCancel.
    void Close();
    bool CloseQuery();
    /// Frees the form once the loop is back from the handler that asked.
    void Release();

    TFormBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TPosition GetPosition() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TModalResult GetModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    /// Stored with the description; at 96 dpi nothing is scaled.
    int GetPixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    int GetTextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }
    /// Scaled: a description stored at another density than the screen's is scaled on load
    /// (positions, sizes, fonts, constraints) from DesignTimePPI, or PixelsPerInch without one.
    bool GetScaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    int GetDesignTimePPI() const { return FDesignTimePPI; }
    void SetDesignTimePPI(int Value) { FDesignTimePPI = Value; }
    /// Maximized takes the whole screen and restores the bounds it had; minimized keeps the
    /// window off the screen while Visible stays.
    TWindowState GetWindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    /// fsStayOnTop keeps the window above the others; the MDI styles are refused
    /// (EInvalidOperation): this platform has no MDI frames.
    TFormStyle GetFormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    /// The window-menu buttons the frame asks for (WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX).
    TBorderIcons GetBorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    /// Kept for writing back: the backends draw windows opaque.
    bool GetAlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool Value) { FAlphaBlend = Value; }
    std::uint8_t GetAlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(std::uint8_t Value) { FAlphaBlendValue = Value; }
    /// The client area fits the children (and BorderWidth), at load and when set.
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    /// Multiplies positions, sizes, font heights and constraints of the form's controls by M/D.
    void ScaleBy(int M, int D);
    bool GetKeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    /// Kept for descriptions that store it; it changes nothing.
    bool GetOldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    bool GetActive() const { return FActive; }
    bool IsModal() const { return FModal; }
    /// While a description is read the client size is kept and applied once the
    /// frame is known.
    void SetClientWidth(int Value) override;
    void SetClientHeight(int Value) override;

    /// The control that has (or gets, when the form is activated) the focus.
    TWinControl* GetActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);
    /// Makes Control the active control and gives it the focus.
    void FocusControl(TWinControl* Control);
    /// Called as a control of this form receives the window focus: sends CM_EXIT
    /// to the controls losing it and CM_ENTER to those gaining it. False when a
    /// handler moved the focus elsewhere meanwhile.
    bool SetFocusedControl(TWinControl* Control);
    void DefocusControl(TWinControl* Control, bool Removing);
    bool CanFocus() override;
    void SetFocus() override;
    TCanvas* GetCanvas() const { return FCanvas.get(); }
    /// Not owned; the designer clears it before it goes.
    TDesignerHook* GetDesigner() const { return FDesigner; }
    void SetDesigner(TDesignerHook* Value) { FDesigner = Value; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    /// A form whose OnDropFiles is assigned when its window is made accepts
    /// dropped files (otherwise win::DragAcceptFiles turns that on).
    TDropFilesEvent OnDropFiles;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Loaded() override;
    void PaintWindow(win::HDC DC) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void Paint();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();

    void WndProc(TMessage& Message) override;
    virtual void WMActivate(TMessage& Message);
    virtual void WMClose(TMessage& Message);
    /// Reads the drop (DragQueryFile, DragQueryPoint), raises OnDropFiles and
    /// finishes with it.
    virtual void WMDropFiles(TMessage& Message);
    void WMSetFocus(TMessage& Message) override;
    void CMShowingChanged(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    virtual void CMRelease(TMessage& Message);

    bool IsFormSizeStored() const { return FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin; }
    bool IsClientSizeStored() const { return !IsFormSizeStored(); }

private:
    friend class TApplication;
    void SetActive(bool Value);
    void SetWindowFocus();
    void PlaceOnScreen();
    void CloseModal();
    void ApplyWindowState(TWindowState Old);
    void FitToChildren();
    void ScaleOnLoad();

    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    TModalResult FModalResult = mrNone;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    int FClientWidth = 0;
    int FClientHeight = 0;
    bool FScaled = true;
    int FDesignTimePPI = 96;
    TWindowState FWindowState = wsNormal;
    TRect FRestoreBounds{};
    TFormStyle FFormStyle = fsNormal;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    bool FAlphaBlend = false;
    std::uint8_t FAlphaBlendValue = 255;
    bool FAutoSize = false;
    bool FKeyPreview = false;
    bool FActive = false;
    bool FModal = false;
    bool FCreated = false;
    bool FDestroyRaised = false;
    bool FOldCreateOrder = false;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TDesignerHook* FDesigner = nullptr;
    std::unique_ptr<TControlCanvas> FCanvas;
};

class VANTREL_API TForm : public TCustomForm {
    VCL_CLASS(TForm)
public:
    explicit TForm(TComponent* AOwner);
};

// ---- TApplication ----------------------------------------------------------------

namespace detail {
struct TInputState;
} // namespace detail

class VANTREL_API TApplication : public TComponent {
    VCL_CLASS(TApplication)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize();
    /// Makes a form owned by the application and stores it in *Reference; the
    /// first form made this way becomes the main form.
    template <class T> void CreateForm(T** Reference) {
        static_assert(std::is_base_of_v<TComponent, T>, "CreateForm makes components");
        CreateForm([](TComponent* Owner) -> TComponent* { return new T(Owner); },
                   reinterpret_cast<TComponent**>(Reference));
    }
    /// The same with a factory that builds the component for the given owner.
    void CreateForm(const std::function<TComponent*(TComponent* Owner)>& Factory, TComponent** Reference);

    /// Shows the main form and handles messages until it closes (or Terminate),
    /// then returns 0. When no display could be opened and nobody chose the
    /// headless backend, nobody could see or use the form: Run says so on
    /// standard error and returns 1 at once.
    int Run();
    /// Handles every waiting message, then the idle work, and returns.
    void ProcessMessages();
    /// Handles one message, or runs the idle work and waits for the next.
    void HandleMessage();
    void Terminate();
    bool GetTerminated() const { return FTerminate; }

    TCustomForm* GetMainForm() const { return FMainForm; }
    const std::string& GetTitle() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    win::HICON GetIcon() const { return FIcon; }
    /// The icon of every form's window, shown by the desktop.
    void SetIcon(win::HICON Value);
    bool GetShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool Value) { FShowMainForm = Value; }

    /// Reports the exception being handled (call from a catch block) through
    /// OnException, or as one line on standard error: "Exception: <message>".
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& E);

    /// The control the pointer was last found over by the idle work.
    TControl* GetMouseControl() const { return FMouseControl; }
    /// One message: key messages are offered to the focused control first
    /// (CN_KEYDOWN ...), so navigation keys are taken before any WM_CHAR is made.
    bool ProcessMessage(win::MSG& Msg);
    /// After the queue empties: mouse enter and leave notifications, OnIdle.
    void Idle();
    /// Drops every reference to a control that is going away.
    void ControlDestroyed(TControl* Control);

    TExceptionEvent OnException;
    TIdleEvent OnIdle;

    /// Whether the desktop has the application active; OnActivate and
    /// OnDeactivate tell when it comes back from or goes to another program.
    bool GetActive() const { return FActive; }
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    // ---- Hints ----
    /// A control's short hint shows in the hint window HintPause ms after the
    /// pointer came to rest on it (HintShortPause when another hint was already
    /// showing) and goes after HintHidePause ms, on a press or a key, or when the
    /// pointer leaves it. ShowHint False shows none anywhere.
    bool GetShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    int GetHintPause() const { return FHintPause; }
    void SetHintPause(int Value) { FHintPause = Value; }
    int GetHintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int Value) { FHintShortPause = Value; }
    int GetHintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int Value) { FHintHidePause = Value; }
    TColor GetHintColor() const { return FHintColor; }
    void SetHintColor(TColor Value) { FHintColor = Value; }
    /// The long hint of the control under the pointer; OnHint runs when it changes.
    const std::string& GetHint() const { return FHint; }
    void SetHint(const std::string& Value);
    /// Hides the hint window; the next pointer move starts over.
    void CancelHint();
    /// The hint window, made when first needed; nullptr before.
    THintWindow* GetHintWindow() const { return FHintWindow.get(); }
    TNotifyEvent OnHint;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TCustomForm;
    friend struct detail::TInputState;
    void DoMouseIdle();
    void InstallPump();
    /// WM_ACTIVATEAPP, which each form passes on.
    void ActivateApp(bool Active);
    /// The pointer moved to a screen point.
    void HintMouseMessage(TPoint Screen);
    /// After the mouse idle work found the control under the pointer.
    void HintMouseIdle(TControl* Control);
    void HintTimerExpired();
    static void HintTimerProc(win::HWND Wnd, win::UINT Msg, std::uintptr_t Id, win::DWORD Time);
    void StartHintTimer(int Ms, bool ShowNext);
    void StopHintTimer();
    void ShowHintNow();
    void HideHintWindow();
    /// Input messages that end a hint.
    void CancelHintOn(const win::MSG& Msg);

    bool FShowHint = true;
    int FHintPause = 500;
    int FHintShortPause = 50;
    int FHintHidePause = 2500;
    TColor FHintColor = clInfoBk;
    std::string FHint;
    std::unique_ptr<THintWindow> FHintWindow;
    TControl* FHintControl = nullptr; // the control whose hint is due or showing
    bool FHintShowing = false;
    bool FHintTimerShows = false; // the running timer shows a hint (else it hides one)
    bool FHintTimerRunning = false;

    TCustomForm* FMainForm = nullptr;
    TControl* FMouseControl = nullptr;
    std::string FTitle;
    win::HICON FIcon = nullptr;
    bool FTerminate = false;
    bool FShowMainForm = true;
    bool FRunning = false;
    bool FInputExhausted = false;
    bool FHandleExceptionBusy = false;
    bool FActive = true;
    std::unique_ptr<detail::TInputState> FInputState;
};

// ---- TScreen ---------------------------------------------------------------------

class VANTREL_API TScreen : public TComponent {
    VCL_CLASS(TScreen)
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;

    int GetWidth() const;
    int GetHeight() const;
    /// The screen's density, as the display reports it (96 on the classic screen).
    int GetPixelsPerInch() const;
    TCustomForm* GetActiveForm() const { return FActiveForm; }
    TWinControl* GetActiveControl() const { return FActiveControl; }
    int GetFormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* GetForm(int Index) const { return FForms.at(static_cast<std::size_t>(Index)); }
    /// crDefault lets each control choose; anything else overrides them all.
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    /// The window-system cursor behind a cursor value (nullptr for crNone).
    win::HCURSOR GetCursors(TCursor Index) const;
    /// Drops every reference to a control that is going away.
    void ControlDestroyed(TControl* Control);

private:
    friend class TCustomForm;
    friend class TApplication;
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);

    std::vector<TCustomForm*> FForms;
    TCustomForm* FActiveForm = nullptr;
    TCustomForm* FFocusedForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    TCursor FCursor = crDefault;
};

// ---- The globals ---------------------------------------------------------------------

/// `Application->Run()`, `Screen->GetWidth()`: both objects are made on first use
/// and live until the process ends (their forms may outlive the window system's
/// own state at exit, so they are never torn down by static destruction).
struct VANTREL_API TApplicationRef {
    TApplication* operator->() const;
    operator TApplication*() const;
};
struct VANTREL_API TScreenRef {
    TScreen* operator->() const;
    operator TScreen*() const;
};
inline constexpr TApplicationRef Application{};
inline constexpr TScreenRef Screen{};

} // namespace vcl
