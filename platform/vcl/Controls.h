// SPDX-License-Identifier: MIT
// The control tree: TControl (bounds, look, mouse and message routing),
// TWinControl (a control with its own window, children, focus, keys),
// TGraphicControl (windowless, painted by its parent) and TCustomControl
// (windowed with a canvas).
//
// Messages reach a control through WndProc, which routes each one to the
// virtual handler named after it (WMSetFocus, CMMouseEnter ...). An override
// runs the base handler first by calling it explicitly, then adds its part;
// the base-most handler hands the message to DefaultHandler, which for a
// windowed control is the window class's own procedure.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/Layout.h"
#include "vcl/Messages.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"
#include "win/User.h"
#include "win/WinTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TControl;
class TWinControl;
class TCustomForm;
class TPopupMenu;

namespace detail {
struct TDragAccess;
}

// ---- Enumerations and sets -----------------------------------------------------

VCL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
VCL_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum TControlStyleFlag {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TControlStateFlag {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking
};
using TControlState = TSet<TControlStateFlag>;

// ---- Cursors ---------------------------------------------------------------------

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

/// "crArrow" and back, as form descriptions and scripts write cursors.
VANTREL_API std::optional<std::string_view> CursorToIdent(TCursor Cursor);
/// Every cursor that has a name, crDefault first.
VANTREL_API void GetCursorValues(const std::function<void(std::string_view Name)>& Proc);
VANTREL_API std::optional<TCursor> IdentToCursor(std::string_view Ident);

/// A hint is "short|long": the part before the first bar is shown in the hint
/// window, the part after it (or the whole hint without a bar) is the long one.
VANTREL_API std::string GetShortHint(const std::string& Hint);
VANTREL_API std::string GetLongHint(const std::string& Hint);

// ---- Events ------------------------------------------------------------------------

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, win::WORD& Key, TShiftState Shift)>;
/// A typed character is one Unicode code point; setting Key to 0 drops it.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

// ---- Drag and drop ---------------------------------------------------------------

VCL_ENUM(TDragMode, dmManual, dmAutomatic)
VCL_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove)

/// What a source hands out of OnStartDrag to stand for itself in the drag
/// events; without one, Source is the control. The object stays its maker's.
class VANTREL_API TDragObject : public TObject {
public:
    /// The cursor over a target that accepts (Accepted) or refuses the drop.
    virtual TCursor GetDragCursor(bool Accepted, int X, int Y);
};

using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;

/// Docking: descriptions bind these events; this platform docks nothing, so they do not run.
class VANTREL_API TDragDockObject : public TDragObject {};
using TStartDockEvent = std::function<void(TObject* Sender, TDragDockObject*& DragObject)>;
using TDockDropEvent = std::function<void(TObject* Sender, TDragDockObject* Source, int X, int Y)>;
using TDockOverEvent = std::function<void(TObject* Sender, TDragDockObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TUnDockEvent =
    std::function<void(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow)>;
using TGetSiteInfoEvent = std::function<void(TObject* Sender, TControl* DockClient, TRect& InfluenceRect,
                                             TPoint MousePos, bool& CanDock)>;

/// How far the pointer moves with the button held before a drag that was not
/// begun at once starts.
constexpr int DefaultDragThreshold = 5;
/// Ends the running drag, if any, without a drop.
VANTREL_API void CancelDrag();

/// Shift state of a mouse message's key flags (MK_*), with Alt from the keyboard.
VANTREL_API TShiftState KeysToShiftState(win::WPARAM Keys);
/// Shift state of the keyboard as of the message being handled.
VANTREL_API TShiftState KeyboardShiftState();
/// The menu key, or Shift+F10: both ask for the focused control's context menu.
VANTREL_API bool IsContextMenuKey(win::WORD Key, TShiftState Shift);

// ---- Window creation record ----------------------------------------------------------

struct VANTREL_API TCreateParams {
    std::string Caption;
    win::DWORD Style = 0;
    win::DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    win::HWND WndParent = nullptr;
    void* Param = nullptr;
    /// lpszClassName is filled in from WinClassName at registration.
    win::WNDCLASS WindowClass;
    std::string WinClassName;
};

// ---- TControl ------------------------------------------------------------------------

class VANTREL_API TControl : public TComponent {
    VCL_CLASS(TControl)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    /// The parent holds the control in its control list; it is not the owner.
    TWinControl* GetParent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

    int GetLeft() const { return FLeft; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    int GetTop() const { return FTop; }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    int GetWidth() const { return FWidth; }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    int GetHeight() const { return FHeight; }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    /// Windowed controls move their window, which reports WM_SIZE back; windowless
    /// ones are sent WM_SIZE themselves after the new bounds are in place.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect GetBoundsRect() const { return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetBoundsRect(const TRect& R) { SetBounds(R.left, R.top, R.right - R.left, R.bottom - R.top); }
    /// (0, 0, width, height) of the area children and painting use.
    virtual TRect GetClientRect();
    int GetClientWidth() { return GetClientRect().right; }
    virtual void SetClientWidth(int Value);
    int GetClientHeight() { return GetClientRect().bottom; }
    virtual void SetClientHeight(int Value);
    /// Screen position of the client area's top-left corner.
    virtual TPoint GetClientOrigin();
    TPoint ClientToScreen(const TPoint& Point);
    TPoint ScreenToClient(const TPoint& Point);

    bool GetVisible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    virtual bool GetEnabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value);
    bool GetParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* GetFont() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool GetParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    /// Whether a form file keeps Font: not while the parent's font is used,
    /// which the reader takes again from the parent.
    bool IsFontStored() const { return !FParentFont; }
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    const std::string& GetHint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    int GetHelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }
    bool GetShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool GetParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    /// The menu a right click or the menu keys open over the control.
    TPopupMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    TAlign GetAlign() const { return FAlign; }
    void SetAlign(TAlign Value);
    /// The edges whose distance to the parent's edges stays when the parent is resized (both of
    /// a pair: the size follows; neither: the control keeps its place in proportion).
    TAnchors GetAnchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    /// Limits every resize of the control. (This and the other layout objects are made on
    /// first use: most controls of a large form never need them.)
    TSizeConstraints* GetConstraints() const;
    void SetConstraints(TSizeConstraints* Value) { GetConstraints()->Assign(Value); }
    /// Keeps Width and Height within the constraints.
    void ApplyConstraints(int& Width, int& Height) const {
        if (FConstraints) FConstraints->Apply(Width, Height);
    }
    /// Margins keep an aligned control that far from its neighbours, with AlignWithMargins.
    TMargins* GetMargins() const;
    void SetMargins(TMargins* Value) { GetMargins()->Assign(Value); }
    bool GetAlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool Value);
    /// Space around an aligned control, always applied.
    TControlBorderSpacing* GetBorderSpacing() const;
    void SetBorderSpacing(TControlBorderSpacing* Value) { GetBorderSpacing()->Assign(Value); }
    /// The bounds a description recorded from before its alignment (ExplicitLeft, ...): read,
    /// never written, since alignment on load makes them again.
    const TRect& GetExplicitBounds() const { return FExplicitBounds; }
    /// Multiplies position, size, constraints, margins and (unless it follows the parent's) the
    /// font height by M/D, as a description made at another screen density is scaled.
    virtual void ChangeScale(int M, int D);
    TControlStyle GetControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState GetControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    /// Text and Caption are the same string: the window's text once the control
    /// has a window, else kept by the control. The setter compares first.
    std::string GetText();
    void SetText(const std::string& Value);
    std::string GetCaption() { return GetText(); }
    void SetCaption(const std::string& Value) { SetText(Value); }

    /// A windowless control takes the capture through its parent's window.
    bool GetMouseCapture();
    void SetMouseCapture(bool Value);

    /// Sends the message to this control synchronously and returns its result.
    win::LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    virtual void WndProc(TMessage& Message);
    /// Offers a pointer or key message of a designed control to its form's
    /// designer; true when the designer took it.
    bool IsDesignMessage(TMessage& Message);
    /// Routes the message to its handler, or to DefaultHandler when none takes it.
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    /// Naming a csSetCaption control copies the name into its text while the text
    /// still equals the old name (not while the control or its owner loads).
    void SetName(const std::string& Value) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    /// Drag and drop (ControlDrag.cpp). With dmAutomatic a left press starts a drag.
    TDragMode GetDragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TCursor GetDragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    /// Drags this control, holding the capture: at once, or once the pointer has
    /// moved Threshold pixels (negative: DefaultDragThreshold) from where it is.
    void BeginDrag(bool Immediate, int Threshold = -1);
    /// Ends this control's drag: a drop on the target under the pointer when
    /// Drop is set and that target accepts.
    void EndDrag(bool Drop);
    bool Dragging() const;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;
    TStartDockEvent OnStartDock;
    TEndDragEvent OnEndDock;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;

protected:
    /// Accept comes in False, and True when OnDragOver is assigned.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);
    virtual void DoStartDrag(TDragObject*& DragObject);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    virtual void BeginAutoDrag();

    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Resize();
    void RequestAlign();
    /// Invalidates the control's rectangle in its parent's window.
    void InvalidateControl(bool IsVisible, bool IsOpaque);
    /// The window painting happens in: the control's own, or its parent's.
    virtual bool IsWindowed() const { return false; }

    /// Mouse handlers: capture with csCaptureMouse, clicks with csClickEvents,
    /// then the mouse events unless csNoStdEvents.
    virtual void WMLButtonDown(TMessage& Message);
    virtual void WMRButtonDown(TMessage& Message);
    virtual void WMMButtonDown(TMessage& Message);
    virtual void WMLButtonDblClk(TMessage& Message);
    virtual void WMRButtonDblClk(TMessage& Message);
    virtual void WMMButtonDblClk(TMessage& Message);
    virtual void WMLButtonUp(TMessage& Message);
    virtual void WMRButtonUp(TMessage& Message);
    virtual void WMMButtonUp(TMessage& Message);
    virtual void WMMouseMove(TMessage& Message);
    virtual void WMMouseWheel(TMessage& Message);
    virtual void WMSize(TMessage& Message);
    virtual void WMMove(TMessage& Message);
    virtual void WMWindowPosChanged(TMessage& Message);
    virtual void WMPaint(TMessage& Message);
    virtual void WMCancelMode(TMessage& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMCursorChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMShowHintChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);
    /// Raise nothing themselves: they pass the notification on to the parent
    /// with the control that the pointer entered or left as LParam.
    virtual void CMMouseEnter(TMessage& Message);
    virtual void CMMouseLeave(TMessage& Message);
    /// HTCLIENT when the point (client coordinates in LParam) belongs to the control.
    virtual void CMHitTest(TMessage& Message);
    /// Opens PopupMenu (when AutoPopup) at the point in LParam, or below the
    /// control when a key asked (LParam -1); without one the parent is asked.
    virtual void WMContextMenu(TMessage& Message);
    /// Where a WM_CONTEXTMENU asks for the menu, in screen coordinates.
    TPoint ContextMenuPoint(const TMessage& Message);

    TControlStyle FControlStyle;
    TControlState FControlState;

private:
    friend class TWinControl;
    friend struct detail::TDragAccess;
    void FontChanged();
    void LayoutChanged();
    /// Keeps the bounds that anchoring measures from, unless the parent is placing the control.
    void NoteAnchorBounds();
    void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(TMessage& Message, TMouseButton Button);

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TCursor FCursor = crDefault;
    std::string FHint;
    int FHelpContext = 0;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TPopupMenu* FPopupMenu = nullptr;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    TRect FAnchorBounds{};
    TPoint FAnchorParentSize{-1, -1}; // the parent's client size FAnchorBounds is measured in; -1 unknown
    mutable std::unique_ptr<TSizeConstraints> FConstraints;
    mutable std::unique_ptr<TMargins> FMargins;
    mutable std::unique_ptr<TControlBorderSpacing> FBorderSpacing;
    bool FAlignWithMargins = false;
    TRect FExplicitBounds{};
    std::string FText;
    // A text given to SetText that the window holds only in part (cut at a
    // NUL, bytes that are no UTF-8 replaced): reported back as given while
    // the window still holds just that, so reading and writing keep it whole.
    std::string FGivenText;
    bool FHoldsGivenText = false;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
};

// ---- TWinControl -----------------------------------------------------------------------

class VANTREL_API TWinControl : public TControl {
    VCL_CLASS(TWinControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    /// Windowless children first, in z-order, then the windowed ones.
    int GetControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    TControl* GetControl(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(const TControl* Control) const;
    /// The topmost visible child whose bounds hold Pos (client coordinates).
    /// Windowed children count only with AllowWinControls.
    TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false);
    TControl* FindChildControl(const std::string& ControlName) const;
    /// Sends the message to every child; stops at the first that answers.
    void Broadcast(TMessage& Message);
    void NotifyControls(UINT Msg);

    /// The window, created on first use (parents first).
    win::HWND GetHandle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    /// A window of another toolkit that hosts this parentless control.
    win::HWND GetParentWindow() const { return FParentWindow; }
    void SetParentWindow(win::HWND Value);
    /// Destroys the window and makes it again, keeping text, bounds, children
    /// and state; children's windows are made again with it.
    void RecreateWnd();
    bool GetShowing() const { return FShowing; }

    virtual bool CanFocus();
    bool Focused();
    /// Throws EInvalidOperation "Cannot focus a disabled or invisible window".
    virtual void SetFocus();
    int GetTabOrder() const;
    void SetTabOrder(int Value);
    bool GetTabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    /// Every windowed descendant in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& List);
    /// The next focusable control after CurControl (wrapping); nullptr if none.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent);
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    /// The background brush; its colour follows Color.
    TBrush* GetBrush() const { return FBrush.get(); }

    void Realign();
    /// Scales the children, the padding, the border width and the design size too.
    void ChangeScale(int M, int D) override;
    /// Space kept free inside the edges for aligned children.
    TPadding* GetPadding() const;
    void SetPadding(TPadding* Value) { GetPadding()->Assign(Value); }
    /// A blank border inside the edges: aligned children keep that far in.
    int GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    /// The client size the stored positions of anchored children were measured in; a description
    /// gives it as DesignSize, and the first alignment after loading moves the children from it.
    std::optional<TPoint> GetDesignSize() const { return FDesignSize; }
    void SetDesignSize(std::optional<TPoint> Value) { FDesignSize = Value; }
    /// Whether a child anchors to the right or bottom edge (then DesignSize is stored).
    bool HasAnchoredChildren() const { return FAnchoredCount > 0; }

    TRect GetClientRect() override;
    TPoint GetClientOrigin() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    /// With a window: the window class's procedure; without: the control's own.
    void DefaultHandler(TMessage& Message) override;
    /// The window procedure entry: runs WndProc and reports what escapes it
    /// through the application, so no exception crosses the window system.
    win::LRESULT MainWndProc(UINT Msg, WPARAM WParam, LPARAM LParam);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TDockDropEvent OnDockDrop;
    TDockOverEvent OnDockOver;
    TUnDockEvent OnUnDock;
    TGetSiteInfoEvent OnGetSiteInfo;

    /// The child controls Root owns, for writing them as nested blocks.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
    bool IsWindowed() const override { return true; }
    void Loaded() override;

    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& Params);
    virtual void CreateHandle();
    /// Keeps the text for the next window, then destroys this one.
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    /// Children's windows first, then this one.
    void DestroyHandle();
    /// Builds on a window class of the window system ("EDIT"): its procedure
    /// becomes the default handler of this control's window.
    void CreateSubClass(TCreateParams& Params, const char* ControlClassName);
    /// Reads the window's rectangle back into the bounds.
    void UpdateBounds();
    void UpdateShowing();
    void UpdateControlState();
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    /// Paints the window's own content; the default asks the window class.
    virtual void PaintWindow(win::HDC DC);
    /// WM_PAINT: the window, then the windowless children in z-order.
    void PaintHandler(TMessage& Message);
    void PaintControls(win::HDC DC, TControl* First);

    /// WM_KEYDOWN calls KeyDown, which raises OnKeyDown; a Key set to 0 stops
    /// the key there. WM_CHAR and WM_KEYUP likewise.
    virtual void KeyDown(win::WORD& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    virtual void KeyUp(win::WORD& Key, TShiftState Shift);
    bool DoKeyDown(TMessage& Message);
    bool DoKeyPress(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    virtual void DoEnter();
    virtual void DoExit();
    /// Moves the focus out of this control (and its children) in its form.
    void RemoveFocus(bool Removing);

    void WMSize(TMessage& Message) override;
    void WMMove(TMessage& Message) override;
    void WMWindowPosChanged(TMessage& Message) override;
    void WMPaint(TMessage& Message) override;
    virtual void WMSetFocus(TMessage& Message);
    virtual void WMKillFocus(TMessage& Message);
    virtual void WMSetCursor(TMessage& Message);
    virtual void WMNCPaint(TMessage& Message);
    virtual void WMNCHitTest(TMessage& Message);
    virtual void WMEraseBkgnd(TMessage& Message);
    virtual void WMPaste(TMessage& Message);
    virtual void WMCut(TMessage& Message);
    virtual void WMCopy(TMessage& Message);
    virtual void WMClear(TMessage& Message);
    virtual void WMUndo(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMSysKeyDown(TMessage& Message);
    virtual void WMSysKeyUp(TMessage& Message);
    virtual void WMSysChar(TMessage& Message);
    virtual void WMGetDlgCode(TMessage& Message);
    /// Notifications about a child window go back to the child's control as CN_*.
    virtual void WMCommand(TMessage& Message);
    virtual void WMDrawItem(TMessage& Message);
    virtual void WMMeasureItem(TMessage& Message);
    /// From a scroll bar window (lParam) they go back to it as CN_HSCROLL and
    /// CN_VSCROLL; the window's own bars' requests stay here.
    virtual void WMHScroll(TMessage& Message);
    virtual void WMVScroll(TMessage& Message);
    virtual void WMCtlColor(TMessage& Message);
    virtual void WMDestroy(TMessage& Message);
    virtual void WMNCDestroy(TMessage& Message);
    virtual void CMEnter(TMessage& Message);
    virtual void CMExit(TMessage& Message);
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    /// Children that follow their parent's ShowHint hear of the change.
    void CMShowHintChanged(TMessage& Message) override;
    virtual void CMShowingChanged(TMessage& Message);
    virtual void CMRecreateWnd(TMessage& Message);
    /// Default: offered to the children (a default or cancel button takes Enter
    /// or Escape); a form also walks the tab order on Tab.
    virtual void CMDialogKey(TMessage& Message);
    virtual void CMDialogChar(TMessage& Message);
    virtual void CMInvalidate(TMessage& Message);
    virtual void CNCommand(TMessage& Message);
    virtual void CNDrawItem(TMessage& Message);
    virtual void CNMeasureItem(TMessage& Message);
    /// The colours a native child paints with: the font colour on the brush.
    virtual void CNCtlColor(TMessage& Message);
    /// Navigation keys are offered to the form before the control sees them.
    virtual void CNKeyDown(TMessage& Message);
    virtual void CNKeyUp(TMessage& Message);
    virtual void CNChar(TMessage& Message);
    virtual void CNSysKeyDown(TMessage& Message);
    virtual void CNSysChar(TMessage& Message);

    /// The window class's procedure, called by DefaultHandler.
    win::WNDPROC FDefWndProc = nullptr;

private:
    friend class TControl;
    friend class TCustomForm;
    friend TWinControl* FindControl(win::HWND Handle);
    /// The procedure of every window class this library registers.
    static win::LRESULT StdWndProc(win::HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    void InsertChild(TControl* AControl);
    void RemoveChild(TControl* AControl);
    void FixupTabList();
    void AlignAll();
    bool IsControlMouseMsg(TMessage& Message);
    /// Where this control stands in its parent's FWinControls; the hint is
    /// checked before use, since removing an earlier sibling moves it.
    std::size_t WinIndex() const;
    void WindowGained();

    win::HWND FHandle = nullptr;
    win::HWND FParentWindow = nullptr;
    std::vector<TControl*> FControls;       // windowless, bottom to top
    std::vector<TWinControl*> FWinControls; // windowed, in insertion order
    std::vector<TWinControl*> FTabList;     // windowed children in tab order
    std::unique_ptr<TBrush> FBrush;
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FShowing = false;
    void AnchorChildren(const TRect& Client);
    int FAlignLevel = 0;
    int FAlignedCount = 0;                      // children with an Align other than alNone
    int FAnchoredCount = 0;                     // children anchored otherwise than to the left and top
    mutable std::unique_ptr<TPadding> FPadding; // made on first use
    int FBorderWidth = 0;
    std::optional<TPoint> FDesignSize;
    mutable std::size_t FWinIndexHint = 0;
    /// No FWinControls entry from here on has a window: creating N children in
    /// order then finds the sibling to go below at once.
    std::size_t FNoWindowFrom = 0;
};

/// The control of a window made by this class library, or nullptr.
VANTREL_API TWinControl* FindControl(win::HWND Handle);
/// The control (windowless ones included) under a screen point; disabled
/// controls count with AllowDisabled.
VANTREL_API TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled);
/// The form a control sits on (the top of its parent chain), or nullptr.
VANTREL_API TCustomForm* GetParentForm(TControl* Control);

/// The capture as the class library sees it: a windowless control holds it
/// through its parent's window.
VANTREL_API TControl* GetCaptureControl();
VANTREL_API void SetCaptureControl(TControl* Control);

// ---- TGraphicControl -----------------------------------------------------------------

/// Windowless: painted by its parent through WM_PAINT with the parent's DC moved
/// to the control's bounds.
class VANTREL_API TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas* GetCanvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void WMPaint(TMessage& Message) override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

// ---- TCustomControl ------------------------------------------------------------------

class VANTREL_API TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* GetCanvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(win::HDC DC) override;
    void WMPaint(TMessage& Message) override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace vcl
