// SPDX-License-Identifier: MIT
// TScrollBar: the class library's side of the SCROLLBAR window class.
#include "vcl/ScrollBar.h"

#include "vcl/Exceptions.h"
#include "vcl/Menus.h"
#include "vcl/Messages.h"
#include "win/User.h"

#include <algorithm>

namespace vcl {

// Keeps a scroll bar's kind, range, page and position in fields and copies them to the system
// control whenever its window exists. SetParams checks and clamps range and position together,
// updates the window and then reports a move through OnChange. User scrolling comes in through
// Dispatch as notification messages; DoScroll turns each into a proposed position, offers it to
// OnScroll and hands the result to SetPosition. Because the fields hold the state, properties can
// be set before there is a window, and CreateWnd brings a new window up to date.
VCL_PUBLISH(TScrollBar, TWinControl) {
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Enum("Kind", &T::GetKind, &T::SetKind, sbHorizontal)
        .Int("LargeChange", &T::GetLargeChange, &T::SetLargeChange, 1)
        .Int("Max", &T::GetMax, &T::SetMax, 100)
        .Int("Min", &T::GetMin, &T::SetMin, 0)
        .Int("PageSize", &T::GetPageSize, &T::SetPageSize, 0)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Int("Position", &T::GetPosition, &T::SetPosition, 0)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& S) { return !S.GetParentShowHint(); })
        .Int("SmallChange", &T::GetSmallChange, &T::SetSmallChange, 1)
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnChange", &T::OnChange)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnExit", &T::OnExit)
        .Event("OnKeyDown", &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp)
        .Event("OnScroll", &T::OnScroll)
        .Event("OnStartDrag", &T::OnStartDrag);
}

namespace {

const char* const RangeError = "Scroll bar property out of range";

} // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle = TControlStyle{csFramed, csDoubleClicks, csOpaque};
    // The thickness follows the system's horizontal bar height; 16 stands in when the metric comes
    // back as zero.
    const int Thick = win::GetSystemMetrics(win::SM_CYHSCROLL);
    SetBounds(GetLeft(), GetTop(), 121, Thick > 0 ? Thick : 16);
    SetTabStop(true);
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    CreateSubClass(Params, win::SCROLLBAR_CLASS);
    // Orientation is a style given at window creation, so a later change of kind needs
    // RecreateWnd.
    Params.Style |= FKind == sbVertical ? win::SBS_VERT : win::SBS_HORZ;
}

void TScrollBar::CreateWnd() {
    TWinControl::CreateWnd();
    // A fresh control starts with its own default range, so the fields have to be sent after the
    // window is created.
    UpdateWindow();
}

void TScrollBar::UpdateWindow() {
    if (!HandleAllocated()) return;
    win::SCROLLINFO Info;
    // Range, page and position travel in one message, so the control never judges a new position
    // against an old range. The wParam of 1 asks it to redraw.
    Info.fMask = win::SIF_ALL;
    Info.nMin = FMin;
    Info.nMax = FMax;
    Info.nPage = static_cast<win::UINT>(FPageSize);
    Info.nPos = FPosition;
    win::SendMessage(GetHandle(), win::SBM_SETSCROLLINFO, 1, reinterpret_cast<win::LPARAM>(&Info));
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    // Swapping width and height turns the bar about its top left corner: 121 by 17 becomes 17 by
    // 121. The swap is left out while loading, so that bounds read from the stream are not turned.
    if (!GetComponentState().Contains(csLoading)) SetBounds(GetLeft(), GetTop(), GetHeight(), GetWidth());
    RecreateWnd();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    // The check comes before any field changes, so a refused call leaves the control as it was.
    if (AMax < AMin || AMax < FPageSize) throw EInvalidOperation(RangeError);
    // With a page showing, the last position is the one that shows the end.
    const int Last = FPageSize > 0 ? std::max(AMin, AMax - FPageSize + 1) : AMax;
    // With a range of 0 to 100 and a page of 10, Last is 91, so a request for 100 is stored as 91.
    // The check above and the std::max keep AMin from exceeding Last, which std::clamp requires.
    APosition = std::clamp(APosition, AMin, Last);
    if (FMin == AMin && FMax == AMax && FPosition == APosition) return;
    const bool Moved = FPosition != APosition;
    FMin = AMin;
    FMax = AMax;
    FPosition = APosition;
    UpdateWindow();
    // OnChange fires after fields and window agree, so a handler reads the new state. A change of
    // range that leaves the position alone does not fire it.
    if (Moved) Change();
}

void TScrollBar::SetPageSize(int Value) {
    if (FPageSize == Value) return;
    if (Value < 0 || Value > FMax - FMin + 1) throw EInvalidOperation(RangeError);
    FPageSize = Value;
    // A larger page lowers the last position: at 100 in a range of 0 to 100, a page of 10 moves
    // the position to 91 and fires OnChange.
    SetParams(FPosition, FMin, FMax);
    // SetParams returns early when range and position stay the same and takes no notice of the
    // page, so the new page is sent from here.
    UpdateWindow();
}

void TScrollBar::Change() {
    if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (OnScroll) OnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_HSCROLL: CNHScroll(Message); break;
    case CN_VSCROLL: CNVScroll(Message); break;
    default: TWinControl::Dispatch(Message); break;
    }
}

void TScrollBar::CNHScroll(TMessage& Message) {
    DoScroll(Message);
}

void TScrollBar::CNVScroll(TMessage& Message) {
    DoScroll(Message);
}

void TScrollBar::DoScroll(TMessage& Message) {
    // Codes above scEndScroll are treated as scEndScroll, which leaves the position alone.
    const auto Code =
        static_cast<TScrollCode>(std::min<win::WPARAM>(win::LOWORD(Message.WParam), scEndScroll));
    const int Last = FPageSize > 0 ? std::max(FMin, FMax - FPageSize + 1) : FMax;
    int Pos = FPosition;
    switch (Code) {
    case scLineUp: Pos -= FSmallChange; break;
    case scLineDown: Pos += FSmallChange; break;
    case scPageUp: Pos -= FLargeChange; break;
    case scPageDown: Pos += FLargeChange; break;
    case scPosition:
    // The high word carries 16 bits; going through short keeps the sign, so 0xFFFB is read as -5.
    case scTrack: Pos = static_cast<short>(win::HIWORD(Message.WParam)); break;
    case scTop: Pos = FMin; break;
    case scBottom: Pos = Last; break;
    case scEndScroll: break;
    }
    // Clamping comes before the handler sees the value: a line up by 5 from position 2 with FMin 0
    // proposes 0, not -3. OnScroll gets Pos by reference, so what SetPosition receives is the
    // handler's choice.
    Pos = std::clamp(Pos, FMin, Last);
    Scroll(Code, Pos);
    SetPosition(Pos);
    Message.Result = 0;
}

} // namespace vcl
