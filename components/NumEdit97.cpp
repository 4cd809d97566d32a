// SPDX-License-Identifier: MIT
#include "components/NumEdit97.h"

#include "win/Windows.h"

#include "components/internal/WrittenNumber.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace vantrel {

using namespace vcl;

namespace {
constexpr int Precision = 15;

bool SameNumber(double A, double B) {
    return A == B || (std::isnan(A) && std::isnan(B));
}
} // namespace

VCL_PUBLISH(TNumEdit97, TPlusEdit97) {
    Published.Enum("DisplayFormat", &T::GetDisplayFormat, &T::SetDisplayFormat, NoDefault)
        .Byte("Decimal", &T::GetDecimal, &T::SetDigits, 0)
        // Before the limits, so that a stored value is applied unlimited.
        .Double("Value", &T::GetValue, &T::ReadValue, NoDefault)
        .Double("MaxValue", &T::GetMaxValue, &T::SetMaxValue, NoDefault)
        .Double("MinValue", &T::GetMinValue, &T::SetMinValue, NoDefault)
        .Bool("AcceptBothSeparators", &T::GetAcceptBothSeparators, &T::SetAcceptBothSeparators, false)
        .Bool("EscapeReverts", &T::GetEscapeReverts, &T::SetEscapeReverts, false)
        .Event("OnValueChange", &T::OnValueChange);
}

TNumEdit97::TNumEdit97(TComponent* AOwner) : TPlusEdit97(AOwner) {
    // Naming the control must not put its name into the number.
    FControlStyle -= csSetCaption;
    SetValue(0);
}

TNumEdit97::~TNumEdit97() = default;

double TNumEdit97::CheckValue(double x) {
    double Result = x;
    // Equal limits, 0 and 0 included, are no limit at all.
    TRejectReason Reason = rjBelowMin;
    if (FMaxValue != FMinValue) {
        if (x < FMinValue) {
            Result = FMinValue;
        } else if (x > FMaxValue) {
            Result = FMaxValue;
            Reason = rjAboveMax;
        }
    }
    if (!SameNumber(Result, x)) {
        win::MessageBeep(win::MB_OK);
        Reject(Reason, FloatToStrF(x, ffGeneral, Precision, 0));
    }
    return Result;
}

void TNumEdit97::SetValue(double x) {
    const double v = CheckValue(x);
    FValue = v;
    SetText(FloatToStrF(v, FDisplayFormat, Precision, FDecimal));
    FFormattedText = GetText();
    CommitValue();
}

void TNumEdit97::ReadValue(double x) {
    NoteStoredText();
    if (GetComponentState().Contains(csLoading)) FValueStored = true;
    SetValue(x);
}

void TNumEdit97::NoteStoredText() {
    if (!GetComponentState().Contains(csLoading)) return;
    FShowWhenLoaded = true;
    // A text other than the one formatting made came from the description.
    if (GetText() != FFormattedText) FStoredText = GetText();
}

void TNumEdit97::Loaded() {
    TPlusEdit97::Loaded();
    if (!FShowWhenLoaded) return;
    FShowWhenLoaded = false;
    // The text the description stored, after the value or before it (which
    // the value then formatted over): where it reads as the value it stays
    // as written ('01e308' is not made '1E308'), otherwise the value is
    // shown, so that a form saved again is saved the same.
    std::optional<std::string> Stored = std::move(FStoredText);
    FStoredText.reset();
    if (GetText() != FFormattedText) Stored = GetText();
    const bool ValueStored = std::exchange(FValueStored, false);
    if (!Stored) return;
    // An unreadable text reads as MinValue, which is what a description
    // written from it stores as the value.
    double Parsed = 0;
    const bool Readable = ReadText(*Stored, Parsed);
    const double Shown = Readable ? Parsed : FMinValue;
    if (FDisplayFormat != ffCurrency && (Readable || ValueStored) && SameNumber(Shown, FValue))
        SetText(*Stored);
    else
        SetText(FFormattedText = FloatToStrF(FValue, FDisplayFormat, Precision, FDecimal));
    CommitValue();
}

void TNumEdit97::CommitValue() {
    const double v = GetValue();
    FCommittedText = GetText();
    if (SameNumber(v, FCommittedValue)) return;
    FCommittedValue = v;
    if (OnValueChange) OnValueChange(this);
}

double TNumEdit97::GetValue() {
    double Result = 0;
    return ReadText(GetText(), Result) ? Result : FMinValue;
}

bool TNumEdit97::ReadText(std::string S, double& Out) const {
    if (FDisplayFormat == ffCurrency) {
        // The currency text is not readable as a number: the stored value is.
        S = FloatToStrF(FValue, ffGeneral, Precision, FDecimal);
    } else {
        // The grouping that ffNumber writes would make every number from 1000
        // up unreadable, and the value shown is to be the value read.
        const char Thousands = FormatSettings.ThousandSeparator;
        if (FDisplayFormat == ffNumber && Thousands != '\0' && Thousands != FormatSettings.DecimalSeparator)
            S.erase(std::remove(S.begin(), S.end(), Thousands), S.end());
    }
    return TryStrToFloat(S, Out);
}

void TNumEdit97::ShowAgain() {
    NoteStoredText();
    SetValue(FValue);
}

void TNumEdit97::SetDigits(std::uint8_t Value) {
    if (FDecimal == Value) return;
    FDecimal = Value;
    ShowAgain();
}

void TNumEdit97::SetDisplayFormat(TFloatFormat Value) {
    if (FDisplayFormat == Value) return;
    FDisplayFormat = Value;
    ShowAgain();
}

void TNumEdit97::LimitAndCommit() {
    const double L = CheckValue(GetValue());
    // Inside the range the text stays as typed; outside, SetValue limits
    // again (a second beep) and shows the limit.
    if (GetValue() != L) SetValue(GetValue());
    CommitValue();
}

void TNumEdit97::CMExit(TMessage& Message) {
    TPlusEdit97::CMExit(Message);
    LimitAndCommit();
}

void TNumEdit97::KeyDown(win::WORD& Key, TShiftState Shift) {
    if (Key == win::VK_RETURN) {
        // A value that a handler is told of, or that Escape returns to, is a
        // committed one and so within the limits. Without either, Enter leaves
        // the text as typed, as the classic control does.
        if (OnValueChange || FEscapeReverts)
            LimitAndCommit();
        else
            CommitValue();
    } else if (Key == win::VK_ESCAPE && FEscapeReverts) {
        SetText(FCommittedText);
        SelectAll();
    }
    TPlusEdit97::KeyDown(Key, Shift);
}

void TNumEdit97::KeyPress(char32_t& Key) {
    // Ahead of the keyboard filter, which then sees the separator it accepts.
    if (FAcceptBothSeparators && (Key == U'.' || Key == U','))
        Key = static_cast<unsigned char>(FormatSettings.DecimalSeparator);
    TPlusEdit97::KeyPress(Key);
}

void TNumEdit97::WMPaste(TMessage& Message) {
    if (FAcceptBothSeparators && !GetReadOnly()) {
        if (auto Number = ReadWrittenNumber(win::GetClipboardText())) {
            SetSelText(FloatToStrF(*Number, ffGeneral, Precision, 0));
            return;
        }
    }
    // Anything else is pasted as it stands, as without the option.
    TPlusEdit97::WMPaste(Message);
}

} // namespace vantrel
