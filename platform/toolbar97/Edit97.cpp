// SPDX-License-Identifier: MIT
#include "toolbar97/Edit97.h"

#include "vcl/Menus.h"
#include "win/Guards.h"
#include "win/Windows.h"

namespace toolbar97 {

using namespace vcl;

// Defaults given here have to agree with what a new control holds, as AutoSelect does with the
// constructor: as in the VCL, a property at its default is left out of the stored form.
VCL_PUBLISH(TEdit97, TCustomEdit) {
    Published.Bool("AutoSelect", &T::GetAutoSelect, &T::SetAutoSelect, true)
        .Enum("CharCase", &T::GetCharCase, &T::SetCharCase, ecNormal)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Bool("HideSelection", &T::GetHideSelection, &T::SetHideSelection, true)
        .Int("MaxLength", &T::GetMaxLength, &T::SetMaxLength, 0)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Char("PasswordChar", &T::GetPasswordChar, &T::SetPasswordChar, U'\0')
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ReadOnly", &T::GetReadOnly, &T::SetReadOnly, false)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& E) { return !E.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .String("Text", &T::GetText, &T::SetText, NoDefault)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnChange", &T::OnChange)
        .Event("OnClick", &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnExit", &T::OnExit)
        .Event("OnKeyDown", &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp)
        .Event("OnMouseDown", &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

TEdit97::TEdit97(TComponent* AOwner) : TCustomEdit(AOwner) {
    // The border is this class's own: the platform draws none.
    SetAutoSize(false);
    SetCtl3D(false);
    SetBorderStyle(bsNone);
    FControlStyle -= csFramed;
    // Only a starting value, until UpdateHeight fits the height to the font.
    SetHeight(19);
    SetColor(clWindow);
    SetAutoSelect(true);
}

TEdit97::~TEdit97() = default;

void TEdit97::Dispatch(TMessage& Message) {
    if (Message.Msg == win::WM_NCCALCSIZE) {
        WMNCCalcSize(Message);
        return;
    }
    TCustomEdit::Dispatch(Message);
}

void TEdit97::Loaded() {
    TCustomEdit::Loaded();
    // A designer keeps the stored height; a running program fits the font.
    if (!GetComponentState().Contains(csDesigning)) UpdateHeight();
}

void TEdit97::UpdateHeight() {
    const int TextHeight = GetFont()->ScreenTextHeight();
    // The border takes its width at the top and again at the bottom. A text height of zero or less
    // leaves the height as it was.
    if (TextHeight > 0) SetHeight(TextHeight + 2 * BorderWidth);
}

bool TEdit97::BorderSunken() {
    if (GetComponentState().Contains(csDesigning)) return GetEnabled();
    return FMouseInControl || Focused();
}

void TEdit97::InvalidateBorder() {
    if (!HandleAllocated()) return;
    const win::HWND Wnd = GetHandle();
    // The border alone, in client coordinates: a change of its look leaves
    // the text as it is. Painted before the handler goes on, so that the
    // events it raises next (OnExit, OnMouseExit) see the new look.
    win::RECT Window;
    win::RECT Client;
    if (!win::GetWindowRect(Wnd, &Window) || !win::GetClientRect(Wnd, &Client)) return;
    win::POINT Origin{0, 0};
    win::ClientToScreen(Wnd, &Origin);
    win::OffsetRect(&Window, -Origin.x, -Origin.y);
    const win::HRGN Border = win::CreateRectRgn(Window.left, Window.top, Window.right, Window.bottom);
    const win::HRGN Inside = win::CreateRectRgn(Client.left, Client.top, Client.right, Client.bottom);
    win::CombineRgn(Border, Border, Inside, win::RGN_DIFF);
    win::RedrawWindow(Wnd, nullptr, Border,
                      win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_UPDATENOW | win::RDW_NOCHILDREN);
    win::DeleteObject(Inside);
    win::DeleteObject(Border);
}

void TEdit97::DrawSunkenOutline(win::HDC DC, win::RECT& R) {
    win::DrawEdge(DC, &R, win::BDR_SUNKENOUTER, win::BF_RECT | win::BF_ADJUST);
    win::HBRUSH Face = win::GetSysColorBrush(win::COLOR_BTNFACE);
    win::RECT Left{R.left, R.top, R.left + 1, R.bottom - 1};
    win::RECT Top{R.left, R.top, R.right - 1, R.top + 1};
    win::FillRect(DC, &Left, Face);
    win::FillRect(DC, &Top, Face);
}

void TEdit97::PaintNonClient(win::HDC DC) {
    win::RECT R;
    if (!win::GetWindowRect(GetHandle(), &R)) return;
    win::OffsetRect(&R, -R.left, -R.top);
    win::HBRUSH Face = win::GetSysColorBrush(win::COLOR_BTNFACE);
    win::HBRUSH Window = win::GetSysColorBrush(win::COLOR_WINDOW);
    if (BorderSunken()) {
        // The second ring: button face on its left and top (with the
        // outline), the light inner edge on its bottom and right.
        DrawSunkenOutline(DC, R);
        win::DrawEdge(DC, &R, win::BDR_SUNKENINNER, win::BF_BOTTOMRIGHT);
    } else {
        win::FrameRect(DC, &R, Face);
        win::InflateRect(&R, -1, -1);
        win::FrameRect(DC, &R, Face);
    }
    win::InflateRect(&R, -1, -1);
    win::FrameRect(DC, &R, Window);
}

void TEdit97::WMNCCalcSize(TMessage& Message) {
    // The default handling comes first because it may set the rectangle that is then shrunk by the
    // border.
    DefaultHandler(Message);
    // With wParam TRUE the first rectangle of NCCALCSIZE_PARAMS is the one.
    if (auto* R = reinterpret_cast<win::RECT*>(Message.LParam))
        win::InflateRect(R, -BorderWidth, -BorderWidth);
}

void TEdit97::WMNCPaint(TMessage& Message) {
    // The border is the whole non-client area (no frame style, no scroll
    // bars), so the default frame painting would only draw what is painted
    // over next; it is left out.
    Message.Result = 0;
    if (!HandleAllocated()) return;
    if (const auto DC = win::WindowDC::Window(GetHandle())) PaintNonClient(DC);
}

void TEdit97::WMSetFocus(TMessage& Message) {
    TCustomEdit::WMSetFocus(Message);
    if (!GetComponentState().Contains(csDesigning)) InvalidateBorder();
}

void TEdit97::WMKillFocus(TMessage& Message) {
    TCustomEdit::WMKillFocus(Message);
    if (!GetComponentState().Contains(csDesigning)) InvalidateBorder();
}

void TEdit97::CMMouseEnter(TMessage& Message) {
    if (GetEnabled()) {
        FMouseInControl = true;
        InvalidateBorder();
    }
    TCustomEdit::CMMouseEnter(Message);
}

void TEdit97::CMMouseLeave(TMessage& Message) {
    FMouseInControl = false;
    InvalidateBorder();
    TCustomEdit::CMMouseLeave(Message);
}

void TEdit97::CMEnabledChanged(TMessage& Message) {
    TCustomEdit::CMEnabledChanged(Message);
    SetColor(GetEnabled() ? clWindow : clBtnFace);
    // On a designer the look follows Enabled.
    if (GetComponentState().Contains(csDesigning)) InvalidateBorder();
}

void TEdit97::CMFontChanged(TMessage& Message) {
    TCustomEdit::CMFontChanged(Message);
    // While a description is read, Loaded fits the height once at the end.
    if (!GetComponentState().Contains(csLoading)) UpdateHeight();
}

} // namespace toolbar97
