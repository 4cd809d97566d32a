// SPDX-License-Identifier: MIT
// The spin controls: a pair of arrow buttons, and the integer edit they step.
#pragma once

#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"
#include "win/Export.h"

namespace vcl {

/// Two arrow buttons stacked in one window, up over down. Pressing one gives
/// the focus to FocusControl (or the pair itself when it takes the focus) and
/// holds the button down; holding it repeats its click, first after
/// InitRepeatPause and then every RepeatPause milliseconds, while the pointer
/// stays on it; letting go over it clicks once more.
class VANTREL_API TSpinButton : public TCustomControl {
    VCL_CLASS(TSpinButton)
public:
    static constexpr int InitRepeatPause = 400;
    static constexpr int RepeatPause = 100;

    explicit TSpinButton(TComponent* AOwner);
    ~TSpinButton() override;

    TWinControl* GetFocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);

    enum TSpinPart { spNone, spUp, spDown };
    /// The button held down now.
    TSpinPart GetPressed() const { return FPressed; }

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WndProc(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;

private:
    TSpinPart PartAt(int X, int Y);
    void Fire(TSpinPart Part);
    void StopRepeat();
    void SetPressed(TSpinPart Value);

    TWinControl* FFocusControl = nullptr;
    TSpinPart FPressed = spNone;
    TSpinPart FHeld = spNone; // the button the mouse went down on
    bool FRepeating = false;
};

/// The integer spin edit: Value stepped by Increment with the buttons or the Up
/// and Down keys, limited to MinValue..MaxValue unless the two are equal. Only
/// digits and signs may be typed; with EditorEnabled off nothing may be typed,
/// pasted or cut. A text that is no number reads as MinValue; a typed number
/// beyond the limits stands until the edit is left or stepped. MinValue may not
/// exceed MaxValue: the setter refuses it (raise MaxValue first), and a form
/// description that leaves them so is refused once read.
class VANTREL_API TSpinEdit : public TCustomEdit {
    VCL_CLASS(TSpinEdit)
public:
    explicit TSpinEdit(TComponent* AOwner);
    ~TSpinEdit() override;

    TSpinButton* GetButton() const { return FButton; }
    bool GetEditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    int GetIncrement() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }
    int GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value);
    int GetMinValue() const { return FMinValue; }
    void SetMinValue(int Value);
    int GetValue();
    void SetValue(int Value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Loaded() override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void CMExit(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void WMPaste(TMessage& Message) override;
    void WMCut(TMessage& Message) override;
    /// The buttons are enabled with the edit.
    void CMEnabledChanged(TMessage& Message) override;
    virtual void UpClick(TObject* Sender);
    virtual void DownClick(TObject* Sender);

private:
    int CheckValue(long long Value) const;
    void CheckLimits() const;
    void SetEditRect();
    bool IsValidChar(char32_t Key) const;

    TSpinButton* FButton = nullptr;
    bool FEditorEnabled = true;
    int FIncrement = 1;
    int FMaxValue = 0;
    int FMinValue = 0;
};

} // namespace vcl
