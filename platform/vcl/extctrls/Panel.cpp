// SPDX-License-Identifier: MIT
// TCustomPanel and TPanel: a beveled container with a caption.
#include "vcl/ExtCtrls.h"

#include "vcl/Exceptions.h"
#include "vcl/Menus.h"

#include "win/Gdi.h"
#include "win/Guards.h"
#include "win/User.h"

#include <algorithm>

namespace vcl {

// Draws a container framed by an outer bevel, a border and an inner bevel, with a caption inside,
// and lays out its children within that frame. EdgeWidth sums the three for the layout, and Paint
// draws them in turn from the outside in, so the two must agree. BevelKind and BorderStyle are
// different: they lie outside the client area, so changing them recreates the window. With
// AutoSize, each alignment of the children ends in AdjustSize, which fits the panel round them,
// with FSizing guarding against re-entry.
VCL_PUBLISH(TCustomPanel, TCustomControl) {}

VCL_PUBLISH(TPanel, TCustomPanel) {
    // Color is stored only while ParentColor is off. That is off by default here, unlike the other
    // parent settings, and the constructor sets clBtnFace itself.
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, taCenter)
        .Bool("AutoSize", &T::GetAutoSize, &T::SetAutoSize, false)
        .Enum("BevelInner", &T::GetBevelInner, &T::SetBevelInner, bvNone)
        .Enum("BevelKind", &T::GetBevelKind, &T::SetBevelKind, bkNone)
        .Enum("BevelOuter", &T::GetBevelOuter, &T::SetBevelOuter, bvRaised)
        .Int("BevelWidth", &T::GetBevelWidth, &T::SetBevelWidth, 1)
        .Int("BorderWidth", &T::GetBorderWidth, &T::SetBorderWidth, 0)
        .Enum("BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle, bsNone)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Int("Color", &T::GetColor, &T::SetColor, clBtnFace, ColorToIdent, IdentToColor)
        .Stored([](T& P) { return !P.GetParentColor(); })
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Bool("FullRepaint", &T::GetFullRepaint, &T::SetFullRepaint, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Bool("Locked", &T::GetLocked, &T::SetLocked, false)
        .Object("Padding", &T::GetPadding, &T::SetPadding)
        .Bool("ParentBackground", &T::GetParentBackground, &T::SetParentBackground, true)
        .Bool("ParentColor", &T::GetParentColor, &T::SetParentColor, false)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowCaption", &T::GetShowCaption, &T::SetShowCaption, true)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& P) { return !P.GetParentShowHint(); })
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, false)
        .Enum("VerticalAlignment", &T::GetVerticalAlignment, &T::SetVerticalAlignment, taVerticalCenter)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick, &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter, &T::OnEnter)
        .Event("OnExit", &T::OnExit, &T::OnExit)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnResize", &T::OnResize, &T::OnResize)
        .Event("OnStartDrag", &T::OnStartDrag);
}

namespace {

// BevelKind's frame: two pixels on each side.
constexpr int BevelKindWidth = 2;

} // namespace

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csOpaque,          csDoubleClicks, csReplicatable};
    SetBounds(GetLeft(), GetTop(), 185, 41);
    SetColor(clBtnFace);
}

TCustomPanel::~TCustomPanel() = default;

// The sunken edge is an extended window style fixed at creation, which is why SetBorderStyle
// recreates the window.
void TCustomPanel::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    if (FBorderStyle == bsSingle) Params.ExStyle |= win::WS_EX_CLIENTEDGE;
}

// For settings that change EdgeWidth: the children move as well as the drawing. Setters that touch
// only the caption call Invalidate alone.
void TCustomPanel::Changed() {
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment Value) {
    if (FVerticalAlignment == Value) return;
    FVerticalAlignment = Value;
    Invalidate();
}

// Turning it off keeps the present size, since AdjustSize checks the flag itself.
void TCustomPanel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    AdjustSize();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
    if (FBevelInner == Value) return;
    FBevelInner = Value;
    Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
    if (FBevelOuter == Value) return;
    FBevelOuter = Value;
    Changed();
}

void TCustomPanel::SetBevelWidth(int Value) {
    // Checked before anything is stored, so a refused value leaves the panel as it was.
    if (Value < 1) throw EPropertyError("BevelWidth is 1 or more, not " + std::to_string(Value));
    if (FBevelWidth == Value) return;
    FBevelWidth = Value;
    Changed();
}

void TCustomPanel::SetBevelKind(TBevelKind Value) {
    if (FBevelKind == Value) return;
    FBevelKind = Value;
    // The frame is outside the client area: the window measures it again.
    if (HandleAllocated()) RecreateWnd();
    Realign();
}

void TCustomPanel::SetBorderWidth(int Value) {
    if (Value < 0) throw EPropertyError("BorderWidth is 0 or more, not " + std::to_string(Value));
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
    // The type has values that mean nothing for a panel; these are refused, not ignored.
    if (Value != bsNone && Value != bsSingle)
        throw EPropertyError("BorderStyle of a panel is bsNone or bsSingle");
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    if (HandleAllocated()) RecreateWnd();
    Realign();
}

void TCustomPanel::SetShowCaption(bool Value) {
    if (FShowCaption == Value) return;
    FShowCaption = Value;
    Invalidate();
}

// The space taken on one side inside the client area. BorderWidth 3 and BevelWidth 2 with both
// bevels give 7; a bevel set to bvNone adds nothing.
int TCustomPanel::EdgeWidth() const {
    // Summed wide, as huge widths read from a description must not overflow.
    long long W = FBorderWidth;
    if (FBevelOuter != bvNone) W += FBevelWidth;
    if (FBevelInner != bvNone) W += FBevelWidth;
    return static_cast<int>(std::min<long long>(W, win::MaxWindowSize));
}

// Narrows the area before the base places the children in it: with an edge of 3, a rectangle of 0,
// 0, 100, 40 becomes 3, 3, 97, 37. The sums are made in 64 bits and clamped to window coordinates.
void TCustomPanel::AlignControls(TControl* AControl, TRect& Rect) {
    const long long Edge = EdgeWidth();
    auto Clamp = [](long long V) { return win::ClampWindowCoord(V); };
    // The padding is taken off by the base, before this.
    Rect.left = Clamp(Rect.left + Edge);
    Rect.top = Clamp(Rect.top + Edge);
    Rect.right = Clamp(Rect.right - Edge);
    Rect.bottom = Clamp(Rect.bottom - Edge);
    TCustomControl::AlignControls(AControl, Rect);
    // Has to follow the base call, as it measures the children where they have just been placed.
    AdjustSize();
}

void TCustomPanel::AdjustSize() {
    // FSizing stops the resize below from coming back here through AlignControls. A panel without
    // children keeps its size, as there is nothing to fit.
    if (!FAutoSize || FSizing || GetComponentState().Contains(csLoading) || GetControlCount() == 0) return;
    // The extent of the visible children, plus the edges and the padding.
    int Right = 0, Bottom = 0;
    for (int I = 0; I < GetControlCount(); ++I) {
        TControl* C = GetControl(I);
        if (!C->GetVisible()) continue;
        Right = std::max(Right, C->GetLeft() + C->GetWidth());
        Bottom = std::max(Bottom, C->GetTop() + C->GetHeight());
    }
    // Child positions already include the left and top edges, so only the right and bottom ones
    // are added. A child at 10 with width 80, edge 1, right padding 4 and a frame of 4 gives 10 +
    // 80 + 1 + 4 + 4 = 99.
    const int Edge = EdgeWidth();
    // What the window takes outside the client area, both sides together: the client edge and the
    // BevelKind frame.
    const int Frame = GetWidth() - GetClientWidth();
    const int FrameH = GetHeight() - GetClientHeight();
    FSizing = true;
    try {
        SetBounds(GetLeft(), GetTop(),
                  win::ClampWindowSize(0LL + Right + Edge + GetPadding()->GetRight() + Frame),
                  win::ClampWindowSize(0LL + Bottom + Edge + GetPadding()->GetBottom() + FrameH));
    } catch (...) {
        // The flag is cleared on failure too, or the panel would stop sizing itself from then on.
        FSizing = false;
        throw;
    }
    FSizing = false;
}

void TCustomPanel::Loaded() {
    TCustomControl::Loaded();
    AdjustSize();
}

// Reserves the room that WMNCPaint draws the BevelKind frame in. The base goes first, as the
// rectangle it leaves is the one to shrink. LParam starts with that rectangle in both forms of
// WM_NCCALCSIZE.
void TCustomPanel::WndProc(TMessage& Message) {
    TCustomControl::WndProc(Message);
    if (Message.Msg == win::WM_NCCALCSIZE && FBevelKind != bkNone && Message.LParam) {
        auto* R = reinterpret_cast<TRect*>(Message.LParam);
        win::InflateRect(R, -BevelKindWidth, -BevelKindWidth);
    }
}

void TCustomPanel::WMNCPaint(TMessage& Message) {
    TCustomControl::WMNCPaint(Message);
    if (FBevelKind == bkNone) return;
    // A window DC has its origin at the window's corner and reaches outside the client area, so
    // the frame is given in window coordinates. At width 100 with bsSingle it spans 2 to 98.
    const win::WindowDC DC = win::WindowDC::Window(GetHandle());
    if (!DC) return;
    // Inside the client edge, if there is one.
    const int Outer = FBorderStyle == bsSingle ? 2 : 0;
    TRect R = Rect(Outer, Outer, GetWidth() - Outer, GetHeight() - Outer);
    win::UINT Flags = win::BF_RECT;
    if (FBevelKind == bkSoft) Flags |= win::BF_SOFT;
    if (FBevelKind == bkFlat) Flags |= win::BF_FLAT;
    win::DrawEdge(DC, &R, win::EDGE_ETCHED, Flags);
}

void TCustomPanel::WMSize(TMessage& Message) {
    TCustomControl::WMSize(Message);
    // The bevels and a centred caption move with the size; without FullRepaint
    // only what the resize uncovered is painted again.
    if (FFullRepaint) Invalidate();
}

void TCustomPanel::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    Invalidate();
}

void TCustomPanel::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    Invalidate();
}

void TCustomPanel::CMColorChanged(TMessage& Message) {
    TCustomControl::CMColorChanged(Message);
    Invalidate();
}

// Frame3D shrinks R by the width it draws, so the order of the calls sets the nesting, and what is
// left of R is filled and holds the caption.
void TCustomPanel::Paint() {
    TCanvas* C = GetCanvas();
    TRect R = GetClientRect();
    // bvSpace draws as raised, as the classic panel does.
    auto Colors = [](TBevelCut Bevel, TColor& Top, TColor& Bottom) {
        Top = Bevel == bvLowered ? clBtnShadow : clBtnHighlight;
        Bottom = Bevel == bvLowered ? clBtnHighlight : clBtnShadow;
    };
    TColor Top, Bottom;
    if (FBevelOuter != bvNone) {
        Colors(FBevelOuter, Top, Bottom);
        Frame3D(C, R, Top, Bottom, FBevelWidth);
    }
    // The border is a frame in the panel's own colour, which shows as a plain gap between the
    // bevels.
    Frame3D(C, R, GetColor(), GetColor(), FBorderWidth);
    if (FBevelInner != bvNone) {
        Colors(FBevelInner, Top, Bottom);
        Frame3D(C, R, Top, Bottom, FBevelWidth);
    }
    C->GetBrush()->SetColor(GetColor());
    C->GetBrush()->SetStyle(bsSolid);
    C->FillRect(R);

    std::string Text = GetCaption();
    if (!FShowCaption || Text.empty()) return;
    // Both tables are indexed by the enum's value, so their order must follow the declarations of
    // TAlignment and TVerticalAlignment.
    static constexpr win::UINT Alignments[] = {win::DT_LEFT, win::DT_RIGHT, win::DT_CENTER};
    static constexpr win::UINT Vertical[] = {0, win::DT_BOTTOM, win::DT_VCENTER};
    C->SetFont(GetFont());
    C->GetBrush()->SetStyle(bsClear);
    // DrawText heeds the bottom and centre flags only together with DT_SINGLELINE, so line breaks
    // in the caption do not start new lines.
    const win::UINT Flags =
        win::DT_EXPANDTABS | win::DT_SINGLELINE | Alignments[FAlignment] | Vertical[FVerticalAlignment];
    // Disabled text is drawn twice for an embossed look: a light copy one pixel down and right,
    // then a dark one over it. R must be moved back in between.
    if (!GetEnabled()) {
        win::OffsetRect(&R, 1, 1);
        C->GetFont()->SetColor(clBtnHighlight);
        win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &R, Flags);
        win::OffsetRect(&R, -1, -1);
        C->GetFont()->SetColor(clBtnShadow);
    }
    win::DrawText(C->GetHandle(), Text.c_str(), static_cast<int>(Text.size()), &R, Flags);
}

} // namespace vcl
