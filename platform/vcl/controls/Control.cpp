// SPDX-License-Identifier: MIT
// TControl: bounds, look, text, mouse handling and message routing shared by
// windowed and windowless controls.
#include "vcl/Controls.h"
#include "win/Ascii.h"

#include "vcl/Forms.h"
#include "vcl/TypInfo.h"
#include "vcl/controls/ControlsInternal.h"
#include "win/Gdi.h"
#include "win/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vcl {

// ---- Cursor names ------------------------------------------------------------------

namespace {

// Holds what controls with and without a window share: bounds, colour, font, text, capture and
// mouse events. A setter stores a changed value and then tells the control through Perform, which
// runs WndProc at once; WndProc deals with design, drag and double-click cases, and Dispatch picks
// the handler. Handlers typically call DefaultHandler first and then repaint or raise an event.
// Colour, font and hint display follow the parent while their FParent flags are set, and changing
// one on the control itself clears its flag. The cursor table turns cursor values into names and
// back.
struct TCursorName {
    TCursor Cursor;
    std::string_view Name;
};

// The row count is part of the type: a new row needs it raised or the code does not compile, and a
// count too high would add a blank row.
constexpr std::array<TCursorName, 22> CursorNames{
    {{crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
     {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
     {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
     {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
     {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
     {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
     {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
     {crSizeAll, "crSizeAll"}}};

// C is used without a test, so it must not be null.
bool IsDesigning(const TComponent* C) {
    return C->GetComponentState().Contains(csDesigning);
}

} // namespace

// The returned view points at a literal in the table and so stays valid for the whole run. A value
// the table does not list gives nullopt.
std::optional<std::string_view> CursorToIdent(TCursor Cursor) {
    for (const TCursorName& N : CursorNames)
        if (N.Cursor == Cursor) return N.Name;
    return std::nullopt;
}

void GetCursorValues(const std::function<void(std::string_view Name)>& Proc) {
    for (const TCursorName& N : CursorNames)
        Proc(N.Name);
}

// Nullopt marks an unknown name, which keeps it apart from crDefault, itself a valid answer.
std::optional<TCursor> IdentToCursor(std::string_view Ident) {
    for (const TCursorName& N : CursorNames)
        if (win::SameAsciiText(N.Name, Ident)) return N.Cursor;
    return std::nullopt;
}

TShiftState KeysToShiftState(win::WPARAM Keys) {
    TShiftState S;
    if (Keys & win::MK_SHIFT) S.Include(ssShift);
    if (Keys & win::MK_CONTROL) S.Include(ssCtrl);
    if (Keys & win::MK_LBUTTON) S.Include(ssLeft);
    if (Keys & win::MK_RBUTTON) S.Include(ssRight);
    if (Keys & win::MK_MBUTTON) S.Include(ssMiddle);
    // The key flags of a mouse message have no bit for Alt, so it is read from the keyboard state;
    // a negative result means the key is down.
    if (win::GetKeyState(win::VK_MENU) < 0) S.Include(ssAlt);
    return S;
}

// Works without a mouse message by reading the three keys from the keyboard state, so the result
// holds no mouse buttons.
TShiftState KeyboardShiftState() {
    TShiftState S;
    if (win::GetKeyState(win::VK_SHIFT) < 0) S.Include(ssShift);
    if (win::GetKeyState(win::VK_CONTROL) < 0) S.Include(ssCtrl);
    if (win::GetKeyState(win::VK_MENU) < 0) S.Include(ssAlt);
    return S;
}

// ---- Published properties --------------------------------------------------------------

VCL_PUBLISH(TControl, TComponent) {
    // A modifier such as Stored or Unlisted applies to the entry before it. The Explicit
    // properties share one rectangle, FExplicitBounds, whose right and bottom hold a width and a
    // height here, not edges.
    Published.Int("Left", &T::GetLeft, &T::SetLeft, NoDefault)
        .Int("Top", &T::GetTop, &T::SetTop, NoDefault)
        .Int("Width", &T::GetWidth, &T::SetWidth, NoDefault)
        .Int("Height", &T::GetHeight, &T::SetHeight, NoDefault)
        .Int("Cursor", &T::GetCursor, &T::SetCursor, crDefault, CursorToIdent, IdentToCursor)
        .String("Hint", &T::GetHint, &T::SetHint, "")
        .Int("HelpContext", &T::GetHelpContext, &T::SetHelpContext, 0)
        // Unlisted for now: a designer's panel shows the properties its own classes list.
        .Set("Anchors", &T::GetAnchors, &T::SetAnchors, TAnchors{akLeft, akTop})
        .Unlisted()
        .Object("Constraints", &T::GetConstraints, &T::SetConstraints)
        .Unlisted()
        .Bool("AlignWithMargins", &T::GetAlignWithMargins, &T::SetAlignWithMargins, false)
        .Unlisted()
        .Object("Margins", &T::GetMargins, &T::SetMargins)
        .Unlisted()
        .Object("BorderSpacing", &T::GetBorderSpacing, &T::SetBorderSpacing)
        .Unlisted()
        .Int(
            "ExplicitLeft", [](T& C) { return C.FExplicitBounds.left; },
            [](T& C, int V) { C.FExplicitBounds.left = V; }, 0)
        .Stored(false)
        .Unlisted()
        .Int(
            "ExplicitTop", [](T& C) { return C.FExplicitBounds.top; },
            [](T& C, int V) { C.FExplicitBounds.top = V; }, 0)
        .Stored(false)
        .Unlisted()
        .Int(
            "ExplicitWidth", [](T& C) { return C.FExplicitBounds.right; },
            [](T& C, int V) { C.FExplicitBounds.right = V; }, 0)
        .Stored(false)
        .Unlisted()
        .Int(
            "ExplicitHeight", [](T& C) { return C.FExplicitBounds.bottom; },
            [](T& C, int V) { C.FExplicitBounds.bottom = V; }, 0)
        .Stored(false)
        .Unlisted()
        .Event("OnEndDock", &T::OnEndDock)
        .Unlisted()
        .Event("OnStartDock", &T::OnStartDock)
        .Unlisted()
        // Read and written back without acting: docs/guide.md says why for each.
        .Kept("AnchorSideBottom")
        .Kept("AnchorSideLeft")
        .Kept("AnchorSideRight")
        .Kept("AnchorSideTop")
        .Kept("BevelEdges")
        .Kept("BevelInner")
        .Kept("BevelKind")
        .Kept("BevelOuter")
        .Kept("BiDiMode")
        .Kept("CustomHint")
        .Kept("DoubleBuffered")
        .Kept("DragKind")
        .Kept("HelpKeyword")
        .Kept("HelpType")
        .Kept("ImeMode")
        .Kept("ImeName")
        .Kept("ParentBackground")
        .Kept("ParentBiDiMode")
        .Kept("ParentCustomHint")
        .Kept("ParentDoubleBuffered")
        .Kept("StyleElements")
        .Kept("StyleName")
        .Kept("Touch");
}

// ---- Life --------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // A change made directly on the font object reaches the control this way. The lambda holds a
    // bare this, which works because the control owns the font.
    FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
    Destroying();
    detail::ControlDestroyed(this);
    detail::DragControlDestroyed(this);
    // Left in place, this pointer would send later mouse input to a control that no longer exists.
    if (detail::TInputState::Get().CaptureControl == this)
        detail::TInputState::Get().CaptureControl = nullptr;
    // The parent's lists hold plain pointers to its children, so the control has to leave them
    // before its memory goes.
    if (FParent) FParent->RemoveControl(this);
}

// ---- The tree ------------------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    // Walks from the new parent up to the root. Without this test a control moved into its own
    // child would close the chain into a ring, and walks up the parents would not end. It comes
    // before RemoveControl, so a refused call leaves the old parent in place.
    for (TWinControl* P = AParent; P; P = P->FParent)
        if (P == this)
            throw EInvalidOperation("A control cannot have itself or a child of its own as parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

// Null, or a component that is not a TWinControl, is ignored and the present parent stays.
void TControl::SetParentComponent(TComponent* Value) {
    if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

void TControl::Loaded() {
    TComponent::Loaded();
    // While a description was read the parent's look was not passed on; the
    // control's own stored settings are in place now, so inherit what is left.
    if (FParent) {
        Perform(CM_PARENTCOLORCHANGED);
        Perform(CM_PARENTFONTCHANGED);
        Perform(CM_PARENTSHOWHINTCHANGED);
    }
}

void TControl::SetName(const std::string& Value) {
    const TComponent* Own = GetOwner();
    // The text follows the name only while the two are equal: renaming "Button1" to "OkButton"
    // changes a text of "Button1" too, but leaves "Save" alone. Neither the control nor an owning
    // control may be loading, since the text then comes from the description. This is worked out
    // before TComponent::SetName, after which the old name is gone.
    const bool ChangeText = FControlStyle.Contains(csSetCaption) &&
                            !GetComponentState().Contains(csLoading) && GetName() == GetText() &&
                            (Own == nullptr || dynamic_cast<const TControl*>(Own) == nullptr ||
                             !Own->GetComponentState().Contains(csLoading));
    TComponent::SetName(Value);
    if (ChangeText) SetText(Value);
}

// ---- Bounds ----------------------------------------------------------------------------------

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Constraints come first, so whatever size they yield is still clamped below.
    ApplyConstraints(AWidth, AHeight);
    // A negative size names no area; keep it empty rather than inverted. The
    // rest is kept to what a window can hold, so left + width stays an int.
    ALeft = win::ClampWindowCoord(ALeft);
    ATop = win::ClampWindowCoord(ATop);
    AWidth = win::ClampWindowSize(AWidth);
    AHeight = win::ClampWindowSize(AHeight);
    // Compared after clamping, so a request that comes down to the present bounds causes no
    // repaint, resize or alignment.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool Resized = AWidth != FWidth || AHeight != FHeight;
    // Marks the old area while the fields still hold it; the Invalidate below marks the new one.
    // Passing false for opaque lets the background be erased where the control was, unless the
    // parent itself is opaque.
    InvalidateControl(FVisible, false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    NoteAnchorBounds();
    Invalidate();
    // A pure move skips this, so OnResize is not raised for it.
    if (Resized) Perform(win::WM_SIZE, win::SIZE_RESTORED, win::MAKELPARAM(FWidth, FHeight));
    RequestAlign();
}

TRect TControl::GetClientRect() {
    return TRect{0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(int Value) {
    const TRect Client = GetClientRect();
    // Keeps the frame by adding the difference between outer and client width to Value: with a
    // width of 100 and a client of 90, asking for 200 gives 210. The 0LL makes the sum 64 bits
    // wide, so it cannot overflow before the clamp.
    SetBounds(FLeft, FTop, win::ClampWindowSize(0LL + FWidth - Client.right + Value), FHeight);
}

void TControl::SetClientHeight(int Value) {
    const TRect Client = GetClientRect();
    // The same sum as for the width: outer height less client height, plus the height asked for.
    SetBounds(FLeft, FTop, FWidth, win::ClampWindowSize(0LL + FHeight - Client.bottom + Value));
}

// Adds the control's position to its parent's origin: a parent whose client area starts at (100,
// 50) on the screen and a control at (10, 20) give (110, 70). Without a parent there is no screen
// position, so this throws, and with it ClientToScreen and ScreenToClient.
TPoint TControl::GetClientOrigin() {
    if (!FParent) throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
    TPoint P = FParent->GetClientOrigin();
    return TPoint{win::ClampScreenCoord(0LL + P.x + FLeft), win::ClampScreenCoord(0LL + P.y + FTop)};
}

TPoint TControl::ClientToScreen(const TPoint& Point) {
    const TPoint Origin = GetClientOrigin();
    return TPoint{win::ClampScreenCoord(0LL + Point.x + Origin.x),
                  win::ClampScreenCoord(0LL + Point.y + Origin.y)};
}

TPoint TControl::ScreenToClient(const TPoint& Point) {
    const TPoint Origin = GetClientOrigin();
    return TPoint{win::ClampScreenCoord(0LL + Point.x - Origin.x),
                  win::ClampScreenCoord(0LL + Point.y - Origin.y)};
}

// One child's change can move its siblings, so the parent aligns them all. Without a parent there
// is nothing to align.
void TControl::RequestAlign() {
    if (FParent) FParent->AlignAll();
}

// ---- Look ---------------------------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    // The field is set before the message goes out, because CMVisibleChanged reads FVisible. The
    // new value also travels in WParam.
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0);
    RequestAlign();
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    // A colour of its own ends the following of the parent's. Setting the colour it already has
    // returns earlier and leaves the flag alone.
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    // The handler copies the parent's colour only when the flag is now true; turning it off keeps
    // the present colour. While a description is being read this is left to Loaded.
    if (FParent && !GetComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontChanged() {
    // A font set on the control itself stops it following its parent's.
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

// Works as SetParentColor does: turning the flag on takes over the parent's font, turning it off
// keeps the present one.
void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (FParent && !GetComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool Value) {
    if (FShowHint == Value) return;
    FShowHint = Value;
    // A new value set here stops the control following its parent, as with the colour.
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (FParent && !GetComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    // Keeps the parent's count of children with an alignment. The difference is 1 from alNone to
    // another value, -1 on the way back and 0 between two alignments. It needs the old FAlign, so
    // it comes before the assignment.
    if (FParent) FParent->FAlignedCount += (Value != alNone) - (FAlign != alNone);
    FAlign = Value;
    RequestAlign();
}

// ---- Text ------------------------------------------------------------------------------------------

namespace {

// What a window keeps of a text: up to its first NUL, as UTF-8 characters.
std::string AsWindowHoldsIt(const std::string& Text) {
    return win::EncodeUtf8(win::DecodeUtf8(std::string_view(Text.c_str())));
}

} // namespace

// Reads the text through messages, so the same code serves a window's text and the FText of a
// control without one. When SetText has kept a string that the window could not hold in full, that
// string is returned for as long as the window's text still matches it.
std::string TControl::GetText() {
    const auto Len = static_cast<std::size_t>(std::max<win::LRESULT>(Perform(win::WM_GETTEXTLENGTH), 0));
    // One byte more than the length leaves room for the closing NUL.
    std::string Buffer(Len + 1, '\0');
    const auto Got = Perform(win::WM_GETTEXT, Len + 1, reinterpret_cast<LPARAM>(Buffer.data()));
    // Holding the answer between 0 and Len drops the spare byte and keeps a negative or too large
    // result from giving a wrong size.
    Buffer.resize(static_cast<std::size_t>(std::clamp<win::LRESULT>(Got, 0, static_cast<win::LRESULT>(Len))));
    if (FHoldsGivenText) {
        // Either form counts as unchanged: the text after a trip through decoding and encoding, or
        // the plain bytes up to the first NUL, which is what DefaultHandler keeps.
        if (Buffer == AsWindowHoldsIt(FGivenText) || Buffer == std::string_view(FGivenText.c_str()))
            return FGivenText;
        FHoldsGivenText = false; // changed since: the window's text is the text
        FGivenText.clear();
    }
    return Buffer;
}

void TControl::SetText(const std::string& Value) {
    if (GetText() == Value) return;
    // Forgets the old string before the text is read back. Otherwise, with "ab", a NUL and "cd"
    // kept from before, setting plain "ab" would make the GetText below find a match and return
    // the old string.
    FHoldsGivenText = false;
    FGivenText.clear();
    Perform(win::WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
    // A difference means that something was lost on the way. For "ab", a NUL and "cd" just "ab"
    // comes back, so the whole string is kept beside it for GetText.
    if (GetText() != Value) {
        FGivenText = Value;
        FHoldsGivenText = true;
    }
    Perform(CM_TEXTCHANGED);
}

// ---- Capture -----------------------------------------------------------------------------------------

bool TControl::GetMouseCapture() {
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
    // Passing false acts only when this control holds the capture, so it does not take it from
    // another one.
    if (GetMouseCapture() == Value) return;
    SetCaptureControl(Value ? this : nullptr);
}

// ---- Painting ------------------------------------------------------------------------------------------

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
    // In the designer a hidden control is still shown, and so repainted, unless its style has
    // csNoDesignVisible.
    if (!(IsVisible || (IsDesigning(this) && !FControlStyle.Contains(csNoDesignVisible)))) return;
    if (!FParent || !FParent->HandleAllocated()) return;
    const win::RECT R = GetBoundsRect();
    // The bounds are in the parent's coordinates, so it is the parent's window that is marked.
    // Erasing is left out when the control covers its area itself or the parent is opaque.
    win::InvalidateRect(FParent->FHandle, &R,
                        (IsOpaque || FParent->FControlStyle.Contains(csOpaque)) ? win::FALSE : win::TRUE);
}

void TControl::Invalidate() {
    InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// A windowed control moves among its windowed siblings, window and all; a
// windowless one among the windowless, which its parent paints in that order.
// Either way the order is also the order a form description lists them in.
void TControl::BringToFront() {
    if (!FParent) return;
    if (auto* W = dynamic_cast<TWinControl*>(this)) {
        auto& Siblings = FParent->FWinControls;
        auto It = std::find(Siblings.begin(), Siblings.end(), W);
        if (It == Siblings.end()) return;
        Siblings.erase(It);
        // The end of the list is the front, and HWND_TOP puts the window in the matching place. If
        // only one of the two changed, the stored order and the screen would differ.
        Siblings.push_back(W);
        if (W->FHandle) {
            // The flags make Windows ignore the zero position and size and keep the window from
            // being activated.
            win::SetWindowPos(W->FHandle, win::HWND_TOP, 0, 0, 0, 0,
                              win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
            // What the new order uncovers is painted again, siblings included.
            if (FParent->FHandle) {
                // The control's own area in the parent's coordinates, which is how RedrawWindow on
                // the parent's window reads it.
                const win::RECT R{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
                win::RedrawWindow(FParent->FHandle, &R, nullptr,
                                  win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN);
            }
        }
        return;
    }
    auto& List = FParent->FControls;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    List.erase(It);
    // A later place in the list means painted later, so the control now covers its windowless
    // siblings.
    List.push_back(this);
    Invalidate();
}

void TControl::SendToBack() {
    if (!FParent) return;
    if (auto* W = dynamic_cast<TWinControl*>(this)) {
        auto& Siblings = FParent->FWinControls;
        auto It = std::find(Siblings.begin(), Siblings.end(), W);
        if (It == Siblings.end()) return;
        Siblings.erase(It);
        // The start of the list is the back, to match HWND_BOTTOM below.
        Siblings.insert(Siblings.begin(), W);
        if (W->FHandle) {
            win::SetWindowPos(W->FHandle, win::HWND_BOTTOM, 0, 0, 0, 0,
                              win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
            // What the new order uncovers is painted again, siblings included.
            if (FParent->FHandle) {
                const win::RECT R{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
                win::RedrawWindow(FParent->FHandle, &R, nullptr,
                                  win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN);
            }
        }
        return;
    }
    auto& List = FParent->FControls;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    List.erase(It);
    List.insert(List.begin(), this);
    Invalidate();
}

// ---- Messages --------------------------------------------------------------------------------------------

win::LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The handler runs before Perform returns and no window is needed, so windowless controls take
    // messages too. Result starts at 0 and stays so when no handler sets it.
    TMessage Message{Msg, WParam, LParam, 0};
    WndProc(Message);
    return Message.Result;
}

// Offers input to the form's designer and returns true when the designer has taken it; WndProc
// then stops. Keyboard messages are tested in two ranges, the plain one and the one moved up by
// CN_BASE.
bool TControl::IsDesignMessage(TMessage& Message) {
    const UINT M = Message.Msg;
    const bool Input = (M >= win::WM_MOUSEFIRST && M <= win::WM_MOUSELAST) ||
                       (M >= win::WM_KEYFIRST && M <= win::WM_KEYLAST) ||
                       (M >= CN_BASE + win::WM_KEYFIRST && M <= CN_BASE + win::WM_KEYLAST) ||
                       M == win::WM_SETCURSOR;
    if (!Input || !IsDesigning(this)) return false;
    TCustomForm* Form = GetParentForm(this);
    // Without a form or a designer on it, the message goes on its normal way even in design mode.
    return Form && Form->GetDesigner() && Form->GetDesigner()->IsDesignMsg(this, Message);
}

void TControl::WndProc(TMessage& Message) {
    if (IsDesignMessage(Message)) return;
    if (Message.Msg >= win::WM_MOUSEFIRST && Message.Msg <= win::WM_MOUSELAST) {
        // The drag code sees mouse messages first; when it returns true, neither the button state
        // nor a handler is touched.
        if (detail::DragMouseMessage(this, Message)) return;
        if (!FControlStyle.Contains(csDoubleClicks)) {
            switch (Message.Msg) {
            case win::WM_LBUTTONDBLCLK:
            case win::WM_RBUTTONDBLCLK:
            // In each button's group the double-click number is 2 above the press: 0x203 becomes
            // 0x201 for the left button and 0x206 becomes 0x204 for the right. The control then
            // sees two plain presses.
            case win::WM_MBUTTONDBLCLK: Message.Msg -= win::WM_LBUTTONDBLCLK - win::WM_LBUTTONDOWN; break;
            default: break;
            }
        }
        switch (Message.Msg) {
        case win::WM_LBUTTONDOWN:
        case win::WM_LBUTTONDBLCLK:
            if (FDragMode == dmAutomatic && !IsDesigning(this)) {
                // The press is the drag's: the control itself never sees it.
                BeginAutoDrag();
                // Returning here also skips csLButtonDown and Dispatch, so this press takes no
                // capture and prepares no click.
                return;
            }
            // Records that a press is waiting for its release; WMCancelMode reads it to decide
            // whether one must be made up.
            FControlState.Include(csLButtonDown);
            break;
        case win::WM_LBUTTONUP: FControlState.Exclude(csLButtonDown); break;
        default: break;
        }
    }
    Dispatch(Message);
}

// Uses the message number as WndProc left it, so a double click turned into a press arrives in
// WMLButtonDown. Anything without a case of its own goes straight to DefaultHandler.
void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case win::WM_LBUTTONDOWN: WMLButtonDown(Message); break;
    case win::WM_RBUTTONDOWN: WMRButtonDown(Message); break;
    case win::WM_MBUTTONDOWN: WMMButtonDown(Message); break;
    case win::WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); break;
    case win::WM_RBUTTONDBLCLK: WMRButtonDblClk(Message); break;
    case win::WM_MBUTTONDBLCLK: WMMButtonDblClk(Message); break;
    case win::WM_LBUTTONUP: WMLButtonUp(Message); break;
    case win::WM_RBUTTONUP: WMRButtonUp(Message); break;
    case win::WM_MBUTTONUP: WMMButtonUp(Message); break;
    case win::WM_MOUSEMOVE: WMMouseMove(Message); break;
    case win::WM_MOUSEWHEEL: WMMouseWheel(Message); break;
    case win::WM_SIZE: WMSize(Message); break;
    case win::WM_MOVE: WMMove(Message); break;
    case win::WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); break;
    case win::WM_PAINT: WMPaint(Message); break;
    case win::WM_CANCELMODE: WMCancelMode(Message); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); break;
    case CM_COLORCHANGED: CMColorChanged(Message); break;
    case CM_FONTCHANGED: CMFontChanged(Message); break;
    case CM_TEXTCHANGED: CMTextChanged(Message); break;
    case CM_CURSORCHANGED: CMCursorChanged(Message); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); break;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(Message); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); break;
    case CM_MOUSEENTER: CMMouseEnter(Message); break;
    case CM_MOUSELEAVE: CMMouseLeave(Message); break;
    case CM_HITTEST: CMHitTest(Message); break;
    case win::WM_CONTEXTMENU: WMContextMenu(Message); break;
    default: DefaultHandler(Message); break;
    }
}

// Answers the three text messages from FText, as a window would from its own text, which lets
// GetText and SetText work without a window. Other messages leave Result as it was.
void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case win::WM_GETTEXT: {
        auto* Buffer = reinterpret_cast<char*>(Message.LParam);
        if (!Buffer || Message.WParam == 0) {
            Message.Result = 0;
            break;
        }
        // WParam counts the closing NUL too: with a text of 5 bytes and a WParam of 4, 3 bytes are
        // copied, the NUL goes in the fourth and the result is 3. The test above keeps WParam - 1
        // from wrapping round at 0.
        const std::size_t N = std::min<std::size_t>(FText.size(), Message.WParam - 1);
        std::memcpy(Buffer, FText.data(), N);
        Buffer[N] = '\0';
        Message.Result = static_cast<win::LRESULT>(N);
        break;
    }
    case win::WM_GETTEXTLENGTH: Message.Result = static_cast<win::LRESULT>(FText.size()); break;
    case win::WM_SETTEXT: {
        const auto* Text = reinterpret_cast<const char*>(Message.LParam);
        // A null pointer clears the text. The copy ends at the first NUL, one of the cases for
        // which SetText keeps the given string.
        FText = Text ? Text : "";
        Message.Result = win::TRUE;
        break;
    }
    default: break;
    }
}

// ---- Mouse
// -------------------------------------------------------------------------------------------------

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
    // The style csNoStdEvents silences just the event; the callers have dealt with capture and
    // click before this. Shift adds what the message flags cannot tell, such as ssDouble.
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseDown(Button, KeysToShiftState(Message.WParam) + Shift, Message.XPos(), Message.YPos());
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseUp(Button, KeysToShiftState(Message.WParam), Message.XPos(), Message.YPos());
}

void TControl::WMLButtonDown(TMessage& Message) {
    DefaultHandler(Message);
    // With the capture held, the release arrives here even after the pointer has left the control,
    // so WMLButtonUp can end the press.
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // Prepares the click; WMLButtonUp raises it if the button is let go inside the control.
    if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
    DoMouseDown(Message, mbLeft, {});
}

void TControl::WMRButtonDown(TMessage& Message) {
    DefaultHandler(Message);
    DoMouseDown(Message, mbRight, {});
}

void TControl::WMMButtonDown(TMessage& Message) {
    DefaultHandler(Message);
    DoMouseDown(Message, mbMiddle, {});
}

void TControl::WMLButtonDblClk(TMessage& Message) {
    DefaultHandler(Message);
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // The flag csClicked is not set here, so the release after a double click raises no further
    // OnClick. The events run OnClick for the first press, then OnDblClick, then OnMouseDown with
    // ssDouble.
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMRButtonDblClk(TMessage& Message) {
    DefaultHandler(Message);
    DoMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMMButtonDblClk(TMessage& Message) {
    DefaultHandler(Message);
    DoMouseDown(Message, mbMiddle, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message) {
    DefaultHandler(Message);
    // The capture is given back before Click and MouseUp run, so their handlers do not start with
    // it still held by this control.
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
        // Cleared before Click, so one press cannot raise two clicks, even if the handler brings
        // in another release.
        FControlState.Exclude(csClicked);
        const win::RECT Client = GetClientRect();
        // Letting go outside cancels the click. PtInRect leaves out the right and bottom edges, so
        // in a control 50 wide x = 49 still counts and x = 50 does not.
        if (win::PtInRect(&Client, win::POINT{Message.XPos(), Message.YPos()})) Click();
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonUp(TMessage& Message) {
    DefaultHandler(Message);
    DoMouseUp(Message, mbRight);
    // In design mode the control asks for no context menu of its own.
    if (IsDesigning(this)) return;
    // The release of the right button asks for the context menu, as the
    // platform's default handling does; windowless controls ask themselves.
    const TPoint P = ClientToScreen(TPoint{Message.XPos(), Message.YPos()});
    // The position is sent in screen coordinates, while the mouse message gave it relative to the
    // control.
    Perform(win::WM_CONTEXTMENU, 0, win::MAKELPARAM(P.x, P.y));
}

void TControl::WMMButtonUp(TMessage& Message) {
    DefaultHandler(Message);
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TMessage& Message) {
    DefaultHandler(Message);
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(Message.WParam), Message.XPos(), Message.YPos());
}

void TControl::WMMouseWheel(TMessage& Message) {
    DefaultHandler(Message);
}

void TControl::WMSize(TMessage& Message) {
    DefaultHandler(Message);
    // Bounds set while a description is loading raise no OnResize.
    if (!GetComponentState().Contains(csLoading)) Resize();
}

void TControl::WMMove(TMessage& Message) {
    DefaultHandler(Message);
}

void TControl::WMWindowPosChanged(TMessage& Message) {
    DefaultHandler(Message);
}

void TControl::WMPaint(TMessage& Message) {
    DefaultHandler(Message);
}

void TControl::WMCancelMode(TMessage& Message) {
    DefaultHandler(Message);
    if (GetMouseCapture()) {
        SetMouseCapture(false);
        // The point (-1, -1) lies outside the client area, so this release clears the button state
        // and runs MouseUp without raising a click. Without it, a press broken off by the system
        // would stay open.
        if (FControlState.Contains(csLButtonDown)) Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(-1, -1));
    }
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

// ---- Notifications
// -----------------------------------------------------------------------------------------

void TControl::CMEnabledChanged(TMessage& Message) {
    DefaultHandler(Message);
    Invalidate();
}

void TControl::CMVisibleChanged(TMessage& Message) {
    DefaultHandler(Message);
    // Visibility is passed as true because a control just hidden already has FVisible false, and
    // its place must still be repainted. Opaque is claimed only for a visible control, so hiding
    // one can erase what it leaves behind.
    InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
}

void TControl::CMColorChanged(TMessage& Message) {
    DefaultHandler(Message);
    Invalidate();
}

void TControl::CMFontChanged(TMessage& Message) {
    DefaultHandler(Message);
    Invalidate();
}

void TControl::CMTextChanged(TMessage& Message) {
    DefaultHandler(Message);
    Invalidate();
}

void TControl::CMCursorChanged(TMessage& Message) {
    DefaultHandler(Message);
    // Show the new shape at once when the pointer rests on the control.
    if (win::GetCapture()) return;
    win::POINT P;
    if (!win::GetCursorPos(&P)) return;
    if (FindDragTarget(P, true) != this) return;
    // A windowless control has no window to take WM_SETCURSOR, so its parent gets the message for
    // it.
    TWinControl* Host = IsWindowed() ? static_cast<TWinControl*>(this) : FParent;
    if (Host && Host->HandleAllocated())
        Host->Perform(win::WM_SETCURSOR, reinterpret_cast<WPARAM>(Host->FHandle), win::HTCLIENT);
}

void TControl::CMParentColorChanged(TMessage& Message) {
    if (!FParentColor) return;
    // A WParam other than 0 means that the sender gives the colour in LParam; otherwise it is read
    // from the parent.
    if (Message.WParam != 0)
        SetColor(static_cast<TColor>(Message.LParam));
    else if (FParent)
        SetColor(FParent->FColor);
    // SetColor clears this flag when the colour changes. Without setting it again the control
    // would follow its parent once and then stop.
    FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage&) {
    if (!FParentFont || !FParent) return;
    FFont->Assign(FParent->FFont.get());
    // A change to FFont runs FontChanged, which clears the flag, so it is set again for the next
    // change of the parent's font.
    FParentFont = true;
}

void TControl::CMShowHintChanged(TMessage& Message) {
    DefaultHandler(Message);
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!FParentShowHint || !FParent) return;
    if (FShowHint != FParent->FShowHint) {
        // Written directly, because SetShowHint would clear FParentShowHint and end the following.
        FShowHint = FParent->FShowHint;
        Perform(CM_SHOWHINTCHANGED);
    }
}

// The first control puts its own address in LParam and the ones above pass it on unchanged, so an
// ancestor can tell which control the pointer entered.
void TControl::CMMouseEnter(TMessage& Message) {
    if (FParent)
        FParent->Perform(CM_MOUSEENTER, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

// Passes the leaving control up through LParam in the same way as CMMouseEnter.
void TControl::CMMouseLeave(TMessage& Message) {
    if (FParent)
        FParent->Perform(CM_MOUSELEAVE, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMHitTest(TMessage& Message) {
    // The point in the message is not looked at: the whole rectangle counts as the control.
    Message.Result = win::HTCLIENT;
}

} // namespace vcl
