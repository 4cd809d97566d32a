// SPDX-License-Identifier: MIT
// The numeric edit: the enhanced edit holding one floating-point value, shown
// in one of the five float formats with a number of decimals, kept between
// optional limits (equal limits mean none) and read back from the text.
#pragma once

#include "components/PlusEdit97.h"
#include "vcl/SysUtils.h"
#include "win/Export.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vantrel {

using vcl::TFloatFormat;

class VANTREL_API TNumEdit97 : public TPlusEdit97 {
    VCL_CLASS(TNumEdit97)
public:
    explicit TNumEdit97(vcl::TComponent* AOwner);
    ~TNumEdit97() override;

    /// The number in the text (ffNumber without its thousands separators); in
    /// ffCurrency the stored value. Unreadable text reads as MinValue. Neither
    /// limits the result nor stores it.
    double GetValue();
    /// Limits x (with a beep when it had to), stores it and shows it formatted.
    void SetValue(double x);
    /// Value as a description sets it: like SetValue once the description is
    /// read, but a text that reads as the value already is kept as written.
    void ReadValue(double x);
    /// x limited to MinValue..MaxValue, with a beep when that changed it.
    double CheckValue(double x);

    std::uint8_t GetDecimal() const { return FDecimal; }
    /// Re-formats the stored value, replacing any text typed since.
    void SetDigits(std::uint8_t Value);
    TFloatFormat GetDisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(TFloatFormat Value);
    /// Plain: the value and text are not checked against new limits.
    double GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value) { FMaxValue = Value; }
    double GetMinValue() const { return FMinValue; }
    void SetMinValue(double Value) { FMinValue = Value; }
    /// Escape puts back the text of the last committed value.
    bool GetEscapeReverts() const { return FEscapeReverts; }
    void SetEscapeReverts(bool Value) { FEscapeReverts = Value; }
    /// "." and "," both type the decimal separator; a pasted number in a
    /// common written form is cleaned to the text of its value.
    bool GetAcceptBothSeparators() const { return FAcceptBothSeparators; }
    void SetAcceptBothSeparators(bool Value) { FAcceptBothSeparators = Value; }

    /// Raised when Value as a number changes: a write of Value (a step
    /// included) or typed text committed by Enter or by leaving the control;
    /// never while typing.
    TNotifyEvent OnValueChange;

protected:
    /// A typed value outside the limits becomes the nearest limit.
    void CMExit(TMessage& Message) override;
    /// Enter commits the typed value; Escape may revert to the committed one.
    void KeyDown(win::WORD& Key, vcl::TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void WMPaste(TMessage& Message) override;
    /// Shows the value a description stored, or re-formats for the stored
    /// format and digits.
    void Loaded() override;
    /// The value read now becomes the committed one, raising OnValueChange
    /// when it differs from the last.
    void CommitValue();
    /// What leaving does: a value outside the limits becomes the nearest
    /// limit (with the beeps and refusals of writing it), then it is committed.
    void LimitAndCommit();

private:
    double FValue = 0;
    double FMinValue = 0;
    double FMaxValue = 0;
    std::uint8_t FDecimal = 0;
    TFloatFormat FDisplayFormat = vcl::ffGeneral;
    bool FEscapeReverts = false;
    bool FAcceptBothSeparators = false;
    bool FShowWhenLoaded = false;           // read from a description: settled in Loaded
    bool FValueStored = false;              // the description stored Value
    std::string FFormattedText;             // the text formatting the value last made
    std::optional<std::string> FStoredText; // a text the description stored, formatted over
    /// The value Text reads as; false when it does not read.
    bool ReadText(std::string Text, double& Out) const;
    /// The value shown again for a new format or digits.
    void ShowAgain();
    /// While a description is read: keeps the text it stored, before
    /// formatting goes over it.
    void NoteStoredText();
    double FCommittedValue = 0;
    std::string FCommittedText;
};

} // namespace vantrel
