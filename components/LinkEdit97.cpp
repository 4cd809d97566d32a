// SPDX-License-Identifier: MIT
#include "components/LinkEdit97.h"

#include "components/internal/HInstance.h"
#include "components/internal/SideButton.h"
#include "win/Windows.h"

namespace vantrel {

using namespace vcl;

VCL_PUBLISH(TCustomLinkEdit97, TPlusEdit97) {}

VCL_PUBLISH(TLinkEdit97, TCustomLinkEdit97) {
    // The defaults for width (15) and glyph count (1) repeat what the constructor sets. A value
    // equal to its default is left out of a stored form, so the two places must change together.
    Published.Bool("BtnAllowDown", &T::GetBtnAllowDown, &T::SetBtnAllowDown, false)
        .String("BtnCaption", &T::GetBtnCaption, &T::SetBtnCaption, NoDefault)
        .Object("BtnGlyph", &T::GetBtnGlyph, &T::SetBtnGlyph)
        .Enum("BtnLayout", &T::GetBtnLayout, &T::SetBtnLayout, NoDefault)
        .Int("BtnMargin", &T::GetBtnMargin, &T::SetBtnMargin, -1)
        .Object("BtnMask", &T::GetBtnMask, &T::SetBtnMask)
        .Int("BtnNumGlyphs", &T::GetBtnNumGlyphs, &T::SetBtnNumGlyphs, 1)
        .Int("BtnSpacing", &T::GetBtnSpacing, &T::SetBtnSpacing, 4)
        .Int("BtnWidth", &T::GetBtnWidth, &T::SetBtnwidth, 15)
        .Event("OnButtonClick", &T::OnButtonClick)
        .Event("OnButtonDblClick", &T::OnButtonDblClick)
        .Event("OnButtonMouseDown", &T::OnButtonMouseDown)
        .Event("OnButtonMouseEnter", &T::OnButtonMouseEnter)
        .Event("OnButtonMouseExit", &T::OnButtonMouseExit)
        .Event("OnButtonMouseMove", &T::OnButtonMouseMove)
        .Event("OnButtonMouseUp", &T::OnButtonMouseUp);
}

TCustomLinkEdit97::TCustomLinkEdit97(TComponent* AOwner)
    : TPlusEdit97(AOwner), FFrame(std::make_unique<TSideButtonFrame>(*this)) {
    FButton = new TToolbarButton97(this);
    FButton->SetParent(this);
    SetBtnAllowDown(false);
    FButton->SetAllowAllUp(true);
    // A missing resource leaves the glyph empty.
    FButton->GetGlyph()->SetHandle(win::LoadBitmap(HInstance(), "ELLIPSIS"));
    FButton->SetNumGlyphs(1);
    FButton->SetWidth(15);
    FButton->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
    FButton->OnDblClick = [this](TObject* Sender) { ButtonDblClick(Sender); };
    FButton->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        ButtonMouseDown(Sender, Button, Shift, X, Y);
    };
    FButton->OnMouseEnter = [this](TObject* Sender) { ButtonMouseEnter(Sender); };
    FButton->OnMouseExit = [this](TObject* Sender) { ButtonMouseExit(Sender); };
    FButton->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
        ButtonMouseMove(Sender, Shift, X, Y);
    };
    FButton->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        ButtonMouseUp(Sender, Button, Shift, X, Y);
    };

    // The strip keeps the button's first height for good.
    TWinControl& Separator = FFrame->Attach(*FButton);
    // Only the brush: the strip still follows its parent's colour later.
    Separator.GetBrush()->SetColor(clWhite);
    FBtnVisible = true;
}

TCustomLinkEdit97::~TCustomLinkEdit97() {
    // Notifications that arrive while the owned controls go find no button.
    FButton = nullptr;
    FFrame->Detach();
}

void TCustomLinkEdit97::CreateWnd() {
    TCustomEdit::CreateWnd();
    // A formatting rectangle belongs to one window and is lost with it, so each newly created
    // window needs it set again.
    SetEditRect();
}

// ---- Layout ------------------------------------------------------------------------------

void TCustomLinkEdit97::SetEditRect() {
    const TWinControl* Separator = FFrame->Separator();
    if (!HandleAllocated() || !Separator) return;
    const TRect Client = GetClientRect();
    win::RECT R{0, 0, Client.right, Client.bottom + 1};
    if (FBtnVisible) R.right = Separator->GetLeft() - 1;
    win::SendMessage(GetHandle(), win::EM_SETRECTNP, 0, reinterpret_cast<win::LPARAM>(&R));
}

void TCustomLinkEdit97::WMSize(TMessage& Message) {
    TPlusEdit97::WMSize(Message);
    if (!FFrame->Attached()) return;
    FFrame->Layout();
    SetEditRect();
}

void TCustomLinkEdit97::SetBtnVisible(bool Value) {
    FBtnVisible = Value;
    FButton->SetVisible(Value);
    FFrame->Separator()->SetVisible(Value);
    SetEditRect();
}

void TCustomLinkEdit97::SetBtnwidth(int Value) {
    Value = TSideButtonFrame::ClampWidth(Value);
    if (Value == FButton->GetWidth()) return;
    FFrame->PlaceButton(Value);
    RecreateWnd();
    SetEditRect();
}

// ---- Cursor and frame -------------------------------------------------------------------------

void TCustomLinkEdit97::WMSetCursor(TMessage& Message) {
    TWinControl* Separator = FFrame->Separator();
    if (!FButton || !Separator) {
        TPlusEdit97::WMSetCursor(Message);
        return;
    }
    // Over the strip the edit's cursor stays: asked on the strip's behalf,
    // the edit answers as for itself, or the strip's class would give the arrow.
    if (Separator->HandleAllocated() && reinterpret_cast<win::HWND>(Message.WParam) == Separator->GetHandle())
        Message.WParam = reinterpret_cast<win::WPARAM>(GetHandle());
    win::POINT Screen;
    win::GetCursorPos(&Screen);
    const TPoint P = ScreenToClient(Screen);
    const TRect Client = GetClientRect();
    // From three columns into the button (past the strip's width from its
    // left edge) to the client area's right and bottom edges.
    const win::RECT Zone{GetWidth() - FButton->GetWidth() - Separator->GetWidth(), 0, Client.right,
                         Client.bottom};
    if (win::PtInRect(&Zone, P) && FBtnVisible) {
        win::SetCursor(win::LoadCursor(nullptr, win::IDC_ARROW));
        Message.Result = 1;
        return;
    }
    TPlusEdit97::WMSetCursor(Message);
}

void TCustomLinkEdit97::RedrawButton() {
    if (FButton) InvalidateBorder();
}

bool TCustomLinkEdit97::FrameActive() {
    return GetComponentState().Contains(csDesigning) ||
           (FBtnVisible && (Focused() || (FFrame->GetMouseOver() && GetMouseBehaviour() == mbEasyStyle)));
}

void TCustomLinkEdit97::PaintNonClient(win::HDC DC) {
    TPlusEdit97::PaintNonClient(DC);
    FFrame->Paint(DC, FrameActive());
}

// ---- Focus, mouse and clipboard notifications ---------------------------------------------------

void TCustomLinkEdit97::CMEnter(TMessage& Message) {
    TCustomEdit::CMEnter(Message);
    RedrawButton();
}

void TCustomLinkEdit97::WMSetFocus(TMessage& Message) {
    TPlusEdit97::WMSetFocus(Message);
    RedrawButton();
}

void TCustomLinkEdit97::WMKillFocus(TMessage& Message) {
    // Hover frame and active frame both wait for the pointer's next enter.
    HideHoverFrame();
    FFrame->SetMouseOver(false);
    TEdit97::WMKillFocus(Message);
    RedrawButton();
}

void TCustomLinkEdit97::CMMouseEnter(TMessage& Message) {
    TPlusEdit97::CMMouseEnter(Message);
    FFrame->SetMouseOver(true);
    RedrawButton();
}

void TCustomLinkEdit97::CMMouseLeave(TMessage& Message) {
    TPlusEdit97::CMMouseLeave(Message);
    FFrame->SetMouseOver(false);
    RedrawButton();
}

// On refusal, OnReject receives the clipboard text that would have been pasted.
void TCustomLinkEdit97::WMPaste(TMessage& Message) {
    // Dropped without a beep unless the text may be edited.
    if (GetEditorEnabled() && !GetReadOnly())
        TPlusEdit97::WMPaste(Message);
    else
        Reject(rjPaste, win::GetClipboardText());
}

// A refused cut leaves text and clipboard unchanged and, unlike a refused paste, raises no
// OnReject.
void TCustomLinkEdit97::WMCut(TMessage& Message) {
    if (GetEditorEnabled() && !GetReadOnly()) TPlusEdit97::WMCut(Message);
}

// ---- The side button -------------------------------------------------------------------------

void TCustomLinkEdit97::ButtonClick(TObject*) {
    // This only marks the button for repainting; the painting itself waits until messages are next
    // processed.
    FButton->Invalidate();
    if (OnButtonClick) OnButtonClick(this);
}

void TCustomLinkEdit97::ButtonDblClick(TObject*) {
    if (OnButtonDblClick) OnButtonDblClick(this);
}

// SetFocus raises an exception on a control that cannot take the focus, hence the CanFocus test.
// The event follows either way.
void TCustomLinkEdit97::ButtonMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The application hears of the press with the focus already here.
    if (!Focused() && CanFocus()) SetFocus();
    // X and Y stay as the button reported them, although Sender is the edit.
    if (OnButtonMouseDown) OnButtonMouseDown(this, Button, Shift, X, Y);
}

void TCustomLinkEdit97::ButtonMouseEnter(TObject*) {
    // Only the frame marks the active state: the button's own hot look goes.
    FButton->MouseLeft();
    if (OnButtonMouseEnter) OnButtonMouseEnter(this);
}

void TCustomLinkEdit97::ButtonMouseExit(TObject*) {
    if (OnButtonMouseExit) OnButtonMouseExit(this);
}

void TCustomLinkEdit97::ButtonMouseMove(TObject*, TShiftState Shift, int X, int Y) {
    if (OnButtonMouseMove) OnButtonMouseMove(this, Shift, X, Y);
}

void TCustomLinkEdit97::ButtonMouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnButtonMouseUp) OnButtonMouseUp(this, Button, Shift, X, Y);
}

// ---- Btn properties: read from and written to the button ---------------------------------------

void TCustomLinkEdit97::SetBtnAllowDown(bool Value) {
    if (FBtnAllowDown == Value) return;
    FBtnAllowDown = Value;
    // Group 0 makes a plain push button; a nonzero group lets it stay down.
    FButton->SetGroupIndex(Value ? 1 : 0);
}

} // namespace vantrel
