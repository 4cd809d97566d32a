// SPDX-License-Identifier: MIT
// Test controls of the host's test package: enough published state to read
// every kind of value by script, a timer, a beep, an inner part reached
// through a published field, and a button that shows a form modally.
#pragma once

#include "vantrel/toolbar97/Edit97.h"
#include "vantrel/vcl/Controls.h"
#include "vantrel/vcl/Forms.h"
#include "vantrel/vcl/StdCtrls.h"
#include "vantrel/vcl/Strings.h"

#include <memory>

namespace hosttest {

VCL_ENUM(THostKind, hkPlain, hkFramed, hkRound)
VCL_ENUM(THostOption, hoOne, hoTwo, hoThree)
using THostOptions = vcl::TSet<THostOption>;

// A windowed area filled with its Color. It counts the ticks of a timer of
// Interval milliseconds (0: none), raising OnTick on each, takes the focus
// when clicked, beeps at a typed character that is not a letter or digit, adds
// one to Value per wheel notch, and shows Value as currency in ValueText.
// Inner is a flat edit at (4, 4) it owns, without a name; Buddy refers to any
// control, of this form or another.
class THostSwatch : public vcl::TCustomControl {
    VCL_CLASS(THostSwatch)
public:
    explicit THostSwatch(vcl::TComponent* AOwner);
    ~THostSwatch() override;

    double GetValue() const { return FValue; }
    void SetValue(double Value) { FValue = Value; }
    THostKind GetKind() const { return FKind; }
    void SetKind(THostKind Value) { FKind = Value; }
    THostOptions GetOptions() const { return FOptions; }
    void SetOptions(THostOptions Value) { FOptions = Value; }
    vcl::TStrings* GetItems() const { return FItems.get(); }
    void SetItems(vcl::TStrings* Value) { FItems->Assign(Value); }
    int GetInterval() const { return FInterval; }
    void SetInterval(int Value);
    int GetTicks() const { return FTicks; }
    vcl::TControl* GetBuddy() const { return FBuddy; }
    void SetBuddy(vcl::TControl* Value);
    std::string GetValueText() const;
    toolbar97::TEdit97* GetInner() const { return FInner; }

    vcl::TNotifyEvent OnTick;

protected:
    void CreateWnd() override;
    void Paint() override;
    void WndProc(vcl::TMessage& Message) override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void KeyPress(char32_t& Key) override;
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
    void StartTimer();

    double FValue = 0;
    THostKind FKind = hkPlain;
    THostOptions FOptions;
    std::unique_ptr<vcl::TStringList> FItems;
    int FInterval = 0;
    int FTicks = 0;
    toolbar97::TEdit97* FInner = nullptr;
    vcl::TControl* FBuddy = nullptr;
};

// A button that shows the form named DialogName modally when clicked, after
// OnClick, and keeps the result. (By name: a description cannot refer to a
// form that is read after it.)
class THostDialogButton : public vcl::TButton {
    VCL_CLASS(THostDialogButton)
public:
    explicit THostDialogButton(vcl::TComponent* AOwner);

    const std::string& GetDialogName() const { return FDialogName; }
    void SetDialogName(const std::string& Value) { FDialogName = Value; }
    int GetLastResult() const { return FLastResult; }
    void SetLastResult(int Value) { FLastResult = Value; }
    void Click() override;

private:
    std::string FDialogName;
    int FLastResult = 0;
};

// A form class of the package, with one published handler method: its
// descriptions bind events to HostClick, which counts in Clicks.
class THostForm : public vcl::TForm {
    VCL_CLASS(THostForm)
public:
    explicit THostForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

    int GetClicks() const { return FClicks; }
    void HostClick(vcl::TObject* Sender);

private:
    int FClicks = 0;
};

} // namespace hosttest
