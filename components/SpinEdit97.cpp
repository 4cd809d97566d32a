// SPDX-License-Identifier: MIT
#include "components/SpinEdit97.h"

#include "components/internal/SideButton.h"
#include "win/Windows.h"

#include <cstdlib>

namespace vantrel {

using namespace vcl;

VCL_PUBLISH(TSpinEdit97, TNumEdit97) {
    Published.String("DownCaption", &T::GetDownCaption, &T::SetDownCaption, NoDefault)
        .Object("DownGlyph", &T::GetDownGlyph, &T::SetDownGlyph)
        .Enum("DownLayout", &T::GetDownLayout, &T::SetDownLayout, NoDefault)
        .Int("DownMargin", &T::GetDownMargin, &T::SetDownMargin, -1)
        .Object("DownMask", &T::GetDownMask, &T::SetDownMask)
        .Int("DownNumGlyphs", &T::GetDownNumGlyphs, &T::SetDownNumGlyphs, 1)
        .Int("DownSpacing", &T::GetDownSpacing, &T::SetDownSpacing, 4)
        .Double("Increment", &T::GetIncrement, &T::SetIncrement, NoDefault)
        .Enum("SpinKind", &T::GetSpinKind, &T::SetSpinKind, skVertical)
        .Int("SpinWidth", &T::GetSpinWidth, &T::SetSpinWidth, NoDefault)
        .String("UpCaption", &T::GetUpCaption, &T::SetUpCaption, NoDefault)
        .Object("UpGlyph", &T::GetUpGlyph, &T::SetUpGlyph)
        .Enum("UpLayout", &T::GetUpLayout, &T::SetUpLayout, NoDefault)
        .Int("UpMargin", &T::GetUpMargin, &T::SetUpMargin, -1)
        .Object("UpMask", &T::GetUpMask, &T::SetupMask)
        .Int("UpNumGlyphs", &T::GetUpNumGlyphs, &T::SetUpNumGlyphs, 1)
        .Int("UpSpacing", &T::GetUpSpacing, &T::SetUpSpacing, 4)
        .Int("RepeatAcceleration", &T::GetRepeatAcceleration, &T::SetRepeatAcceleration, 0)
        .Int("RepeatMaxFactor", &T::GetRepeatMaxFactor, &T::SetRepeatMaxFactor, 1000)
        .Enum("WheelPolicy", &T::GetWheelPolicy, &T::SetWheelPolicy, wpNone);
}

TSpinEdit97::TSpinEdit97(TComponent* AOwner)
    : TNumEdit97(AOwner), FFrame(std::make_unique<TSideButtonFrame>(*this)) {
    FControlStyle -= csSetCaption;
    SetText("0");

    FButton = new TSpin97(this);
    FButton->SetParent(this);
    FButton->SetWidth(15);
    FButton->SetVisible(true);
    FButton->SetFocusControl(FButton->GetParent());
    // Through the virtual table at each click, so a derived class's override runs.
    FButton->OnUpClick = [this](TObject* Sender) { UpClick(Sender); };
    FButton->OnDownClick = [this](TObject* Sender) { DownClick(Sender); };
    FButton->OnMouseEnter = [this](TObject* Sender) { ButtonMouseEnter(Sender); };
    FButton->SetRepeating(true);
    FButton->SetKind(skVertical);

    TWinControl& Separator = FFrame->Attach(*FButton);
    // Set once: only the strip's left edge follows the pair later.
    Separator.SetHeight(FButton->GetHeight() + 4);
    // A colour of its own: following the edit's (a stored colour, the focus
    // colours, clBtnFace when disabled) would hide the divider.
    Separator.SetColor(clWhite);
}

TSpinEdit97::~TSpinEdit97() {
    // The owned pair and strip go in the inherited destruction; until then
    // the size handling and the frame must not reach for them.
    FButton = nullptr;
    FFrame->Detach();
}

void TSpinEdit97::CreateWnd() {
    TNumEdit97::CreateWnd();
    SetEditRect();
}

void TSpinEdit97::SetEditRect() {
    const TWinControl* Separator = FFrame->Separator();
    if (!Separator) return;
    // Not placed yet (SpinWidth set in code before Parent): there is no window
    // to make, and CreateWnd applies the rectangle once there is one.
    if (!HandleAllocated() && !GetParent() && !GetParentWindow()) return;
    // The window first: making it runs the size handling, which moves the strip.
    const win::HWND Wnd = GetHandle();
    TRect Loc{0, 0, Separator->GetLeft() - 1, GetClientHeight() + 1};
    win::SendMessage(Wnd, win::EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&Loc));
}

void TSpinEdit97::WMSize(TMessage& Message) {
    TNumEdit97::WMSize(Message);
    if (!FFrame->Attached()) return;
    FFrame->Layout();
    SetEditRect();
}

void TSpinEdit97::SetIncrement(double Value) {
    if (Value != FButton->GetIncrement()) FButton->SetIncrement(Value);
}

void TSpinEdit97::SetSpinWidth(int Value) {
    Value = TSideButtonFrame::ClampWidth(Value);
    if (Value == FButton->GetWidth()) return;
    FFrame->PlaceButton(Value);
    RecreateWnd();
    SetEditRect();
}

void TSpinEdit97::SetSpinKind(TSpin97Kind Value) {
    if (Value != FButton->GetKind()) FButton->SetKind(Value);
}

void TSpinEdit97::Step(double Amount) {
    if (GetReadOnly()) {
        win::MessageBeep(win::MB_OK);
        Reject(rjReadOnly, GetText());
        return;
    }
    SetValue(GetValue() + Amount);
}

void TSpinEdit97::UpClick(TObject*) {
    Step(FButton->GetIncrement() * FButton->GetRepeatFactor());
}

void TSpinEdit97::DownClick(TObject*) {
    Step(-(FButton->GetIncrement() * FButton->GetRepeatFactor()));
}

void TSpinEdit97::WMMouseWheel(TMessage& Message) {
    // Not passed on first: the parents would scroll as well.
    if (!WheelWanted(Message)) {
        TNumEdit97::WMMouseWheel(Message);
        return;
    }
    Message.Result = 1;
    const auto Keys = static_cast<win::WPARAM>(Message.WParam);
    double Amount = FButton->GetIncrement();
    if (Keys & win::MK_CONTROL)
        Amount *= 10;
    else if (Keys & win::MK_SHIFT)
        Amount /= 10;
    const int Notches = TakeWheelNotches(Message);
    for (int I = 0; I < std::abs(Notches); ++I)
        Step(Notches > 0 ? Amount : -Amount);
}

void TSpinEdit97::KeyDown(win::WORD& Key, TShiftState Shift) {
    // Before OnKeyDown, and the edit window still gets the arrow key.
    if (Key == win::VK_UP)
        UpClick(this);
    else if (Key == win::VK_DOWN)
        DownClick(this);
    TNumEdit97::KeyDown(Key, Shift);
}

void TSpinEdit97::CMEnter(TMessage& Message) {
    TNumEdit97::CMEnter(Message);
    RedrawButton();
}

void TSpinEdit97::CMExit(TMessage& Message) {
    TNumEdit97::CMExit(Message);
    if (CheckValue(GetValue()) != GetValue()) SetValue(GetValue());
    RedrawButton();
}

void TSpinEdit97::WMPaste(TMessage& Message) {
    if (!GetReadOnly())
        TNumEdit97::WMPaste(Message);
    else
        Reject(rjPaste, win::GetClipboardText());
}

void TSpinEdit97::WMCut(TMessage& Message) {
    if (!GetReadOnly()) TNumEdit97::WMCut(Message);
}

void TSpinEdit97::CMMouseEnter(TMessage& Message) {
    // Also when the notification comes from the pair's buttons: the flag
    // stays set while the pointer is anywhere over the edit.
    TNumEdit97::CMMouseEnter(Message);
    FFrame->SetMouseOver(true);
    RedrawButton();
}

void TSpinEdit97::CMMouseLeave(TMessage& Message) {
    TNumEdit97::CMMouseLeave(Message);
    FFrame->SetMouseOver(false);
    RedrawButton();
}

void TSpinEdit97::WMSetFocus(TMessage& Message) {
    TNumEdit97::WMSetFocus(Message);
    RedrawButton();
}

void TSpinEdit97::WMKillFocus(TMessage& Message) {
    TNumEdit97::WMKillFocus(Message);
    RedrawButton();
}

void TSpinEdit97::ButtonMouseEnter(TObject*) {
    FButton->MouseLeft(true);
    FButton->MouseLeft(false);
}

void TSpinEdit97::RedrawButton() {
    if (FButton) InvalidateBorder();
}

bool TSpinEdit97::FrameActive() {
    return GetComponentState().Contains(csDesigning) || Focused() ||
           (FFrame->GetMouseOver() && GetMouseBehaviour() == mbEasyStyle);
}

void TSpinEdit97::PaintNonClient(win::HDC DC) {
    TNumEdit97::PaintNonClient(DC);
    FFrame->Paint(DC, FrameActive());
}

} // namespace vantrel
