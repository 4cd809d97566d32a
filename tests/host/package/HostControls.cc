// SPDX-License-Identifier: MIT
#include "HostControls.h"

#include "vantrel/vcl/Forms.h"
#include "vantrel/vcl/SysUtils.h"
#include "vantrel/win/User.h"

namespace hosttest {

namespace {
// WndProc compares WM_TIMER's WParam with this id, so a timer with another id goes on to the
// inherited handling.
constexpr win::UINT_PTR TickTimer = 1;
}

// Ticks and ValueText are computed by the control: their setters accept a value and drop it, so an
// assignment changes nothing.
VCL_PUBLISH(THostSwatch, vcl::TCustomControl) {
    Published.Int("Color", &T::GetColor, &T::SetColor, vcl::clWindow, vcl::ColorToIdent, vcl::IdentToColor)
        .Double("Value", &T::GetValue, &T::SetValue, 0.0)
        .Enum("Kind", &T::GetKind, &T::SetKind, hkPlain)
        .Set("Options", &T::GetOptions, &T::SetOptions, THostOptions{})
        .Object("Items", &T::GetItems, &T::SetItems)
        .Int("Interval", &T::GetInterval, &T::SetInterval, 0)
        .Int(
            "Ticks", &T::GetTicks, [](T&, int) {}, 0)
        .Stored(false)
        .Component("Buddy", &T::GetBuddy, &T::SetBuddy)
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .String(
            "ValueText", &T::GetValueText, [](T&, const std::string&) {}, "")
        .Stored(false)
        .Event("OnClick", &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnMouseDown", &T::OnMouseDown)
        .Event("OnMouseUp", &T::OnMouseUp)
        .Event("OnKeyPress", &T::OnKeyPress)
        .Event("OnEnter", &T::OnEnter)
        .Event("OnTick", &T::OnTick)
        .Field("Inner", &T::FInner);
}

THostSwatch::THostSwatch(vcl::TComponent* AOwner)
    : vcl::TCustomControl(AOwner), FItems(std::make_unique<vcl::TStringList>()) {
    SetBounds(0, 0, 100, 60);
    SetTabStop(true);
    FInner = new toolbar97::TEdit97(this);
    FInner->SetParent(this);
    FInner->SetBounds(4, 4, 60, 21);
}

THostSwatch::~THostSwatch() = default;

// The old buddy's notification is withdrawn before the new one's is asked for. Buddy is not owned,
// so this request is what lets Notification clear the pointer when the buddy is destroyed first.
void THostSwatch::SetBuddy(vcl::TControl* Value) {
    if (Value == FBuddy) return;
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = Value;
    if (FBuddy) FBuddy->FreeNotification(this);
}

void THostSwatch::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
    vcl::TCustomControl::Notification(AComponent, Operation);
    if (Operation == vcl::opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

// A negative interval is kept as 0, which stops the timer. Setting the value it already has
// returns early and leaves a running timer's phase alone.
void THostSwatch::SetInterval(int Value) {
    if (Value == FInterval) return;
    FInterval = Value < 0 ? 0 : Value;
    StartTimer();
}

void THostSwatch::StartTimer() {
    // Without a window the interval is only remembered; CreateWnd calls here again once there is a
    // handle.
    if (!HandleAllocated()) return;
    win::KillTimer(GetHandle(), TickTimer);
    if (FInterval > 0) win::SetTimer(GetHandle(), TickTimer, static_cast<win::UINT>(FInterval), nullptr);
}

std::string THostSwatch::GetValueText() const {
    return vcl::FloatToStrF(FValue, vcl::ffCurrency, 15, vcl::FormatSettings.CurrencyDecimals);
}

void THostSwatch::CreateWnd() {
    // The inherited call makes the handle that StartTimer needs, so it comes first.
    vcl::TCustomControl::CreateWnd();
    StartTimer();
}

void THostSwatch::Paint() {
    GetCanvas()->GetBrush()->SetColor(GetColor());
    GetCanvas()->FillRect(GetClientRect());
}

void THostSwatch::WndProc(vcl::TMessage& Message) {
    if (Message.Msg == win::WM_TIMER && Message.WParam == TickTimer) {
        // Counted before the event, so a handler reading Ticks sees the current tick included.
        ++FTicks;
        if (OnTick) OnTick(this);
        return;
    }
    if (Message.Msg == win::WM_MOUSEWHEEL) {
        // The high word is a signed distance, 120 to a notch: 0xFF88 must become -120, giving
        // -1.0, where unsigned it would add about 545. Half a notch, 60, adds 0.5.
        FValue += static_cast<std::int16_t>(win::HIWORD(static_cast<std::uintptr_t>(Message.WParam))) / 120.0;
        Message.Result = 1;
        return;
    }
    vcl::TCustomControl::WndProc(Message);
}

void THostSwatch::MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
    if (CanFocus()) SetFocus();
    vcl::TCustomControl::MouseDown(Button, Shift, X, Y);
}

void THostSwatch::KeyPress(char32_t& Key) {
    // Key is passed by reference, so the test below sees what the inherited handling left in it; a
    // key set to 0 there makes no beep.
    vcl::TCustomControl::KeyPress(Key);
    const bool LetterOrDigit =
        (Key >= U'a' && Key <= U'z') || (Key >= U'A' && Key <= U'Z') || (Key >= U'0' && Key <= U'9');
    if (Key && !LetterOrDigit) win::MessageBeep(0);
}

VCL_PUBLISH(THostDialogButton, vcl::TButton) {
    Published.String("DialogName", &T::GetDialogName, &T::SetDialogName, "")
        .Int("LastResult", &T::GetLastResult, &T::SetLastResult, 0)
        .Stored(false);
}

THostDialogButton::THostDialogButton(vcl::TComponent* AOwner) : vcl::TButton(AOwner) {}

// The name is looked up at each click, after the inherited Click, so a DialogName changed by
// OnClick already counts. If no form has that name, LastResult keeps its earlier value.
void THostDialogButton::Click() {
    vcl::TButton::Click();
    if (auto* Dialog = dynamic_cast<vcl::TCustomForm*>(vcl::FindGlobalComponent(FDialogName)))
        FLastResult = Dialog->ShowModal();
}

VCL_PUBLISH(THostForm, vcl::TForm) {
    Published
        .Int(
            "Clicks", &T::GetClicks, [](T&, int) {}, 0)
        .Stored(false)
        .Method("HostClick", &T::HostClick);
}

void THostForm::HostClick(vcl::TObject*) {
    ++FClicks;
}

} // namespace hosttest
