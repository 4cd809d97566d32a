#include "components/SpinEdit97.h"

#include "win/Windows.h"

#include <algorithm>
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

TSpinEdit97::TSpinEdit97(TComponent* AOwner) : TNumEdit97(AOwner) {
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

    FBtnWindow = new TWinControl(this);
    FBtnWindow->SetParent(this);
    FBtnWindow->SetWidth(2);
    FBtnWindow->SetVisible(true);
    FBtnWindow->SetLeft(FButton->GetLeft() - FBtnWindow->GetWidth());
    FBtnWindow->SetTop(FButton->GetTop());
    // Set once: only the strip's left edge follows the pair later.
    FBtnWindow->SetHeight(FButton->GetHeight() + 4);
    // A colour of its own: following the edit's (a stored colour, the focus
    // colours, clBtnFace when disabled) would hide the divider.
    FBtnWindow->SetColor(clWhite);
}

TSpinEdit97::~TSpinEdit97() {
    // The owned pair and strip go in the inherited destruction; until then
    // the size handling and the frame must not reach for them.
    FButton = nullptr;
    FBtnWindow = nullptr;
}

void TSpinEdit97::CreateWnd() {
    TNumEdit97::CreateWnd();
    SetEditRect();
}

void TSpinEdit97::SetEditRect() {
    if (!FBtnWindow) return;
    // Not placed yet (SpinWidth set in code before Parent): there is no window
    // to make, and CreateWnd applies the rectangle once there is one.
    if (!HandleAllocated() && !GetParent() && !GetParentWindow()) return;
    // The window first: making it runs the size handling, which moves the strip.
    const win::HWND Wnd = GetHandle();
    TRect Loc{0, 0, FBtnWindow->GetLeft() - 1, GetClientHeight() + 1};
    win::SendMessage(Wnd, win::EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&Loc));
}

void TSpinEdit97::WMSize(TMessage& Message) {
    TNumEdit97::WMSize(Message);
    if (!FButton || !FBtnWindow) return;
    const int w = FButton->GetWidth();
    // No minimum height; only the width keeps room for the pair.
    if (GetWidth() < w + 4) SetWidth(w + 4);
    const int W = GetWidth();
    const int H = GetHeight();
    // The pair reaches one pixel past the client area on the right and at the
    // bottom; the frame covers the border ring there. An edit under 5 pixels
    // tall gets an empty pair rather than an inverted one.
    FButton->SetBounds(W - w - 5, 0, w, std::max(H - 5, 0));
    FBtnWindow->SetLeft(FButton->GetLeft() - FBtnWindow->GetWidth());
    SetEditRect();
}

void TSpinEdit97::SetIncrement(double Value) {
    if (Value != FButton->GetIncrement()) FButton->SetIncrement(Value);
}

void TSpinEdit97::SetSpinWidth(int Value) {
    // The edit widens to the pair plus 4 pixels, and a window's size travels
    // in 16 bits: a wider pair (or a negative width) cannot be kept.
    Value = std::clamp(Value, 0, 32767 - 4);
    if (Value == FButton->GetWidth()) return;
    FButton->SetBounds(GetWidth() - Value - 5, 0, Value, std::max(GetHeight() - 5, 0));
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
    FMouseOver = true;
    RedrawButton();
}

void TSpinEdit97::CMMouseLeave(TMessage& Message) {
    TNumEdit97::CMMouseLeave(Message);
    FMouseOver = false;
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

void TSpinEdit97::WMNCPaint(TMessage& Message) {
    TNumEdit97::WMNCPaint(Message);
    RedrawButton();
}

void TSpinEdit97::ButtonMouseEnter(TObject*) {
    FButton->MouseLeft(true);
    FButton->MouseLeft(false);
}

void TSpinEdit97::RedrawButton() {
    if (!FButton || !HandleAllocated()) return;
    const win::HWND Wnd = GetHandle();
    const win::HDC DC = win::GetWindowDC(Wnd);
    if (!DC) return;
    // The pair's rectangle in client coordinates, used in window coordinates:
    // its top, right and bottom lines fall on the border's inner ring, its
    // left line on the separator strip.
    TRect R = FButton->GetBoundsRect();
    R.left += 1;
    R.top += 2;
    R.right += 3;
    R.bottom += 3;
    const bool Active = GetComponentState().Contains(csDesigning) || Focused() ||
                        (FMouseOver && GetMouseBehaviour() == mbEasyStyle);
    if (Active) {
        win::FrameRect(DC, &R, win::GetSysColorBrush(win::COLOR_BTNFACE));
        R.left += 1;
        win::DrawEdge(DC, &R, win::BDR_RAISEDINNER, win::BF_TOPLEFT);
        win::DrawEdge(DC, &R, win::BDR_RAISEDINNER, win::BF_BOTTOMRIGHT);
    } else {
        win::DrawEdge(DC, &R, win::BDR_RAISEDINNER, win::BF_LEFT);
        R.left += 1;
        win::FrameRect(DC, &R, win::GetSysColorBrush(win::COLOR_BTNHIGHLIGHT));
    }
    win::ReleaseDC(Wnd, DC);
}

} // namespace vantrel
