#include "components/NumEdit97.h"

#include "win/Windows.h"

#include <algorithm>
#include <string>

namespace vantrel {

using namespace vcl;

namespace {
constexpr int Precision = 15;
} // namespace

VCL_PUBLISH(TNumEdit97, TPlusEdit97) {
    Published.Enum("DisplayFormat", &T::GetDisplayFormat, &T::SetDisplayFormat, NoDefault)
        .Byte("Decimal", &T::GetDecimal, &T::SetDigits, 0)
        // Before the limits, so that a stored value is applied unlimited.
        .Double("Value", &T::GetValue, &T::SetValue, NoDefault)
        .Double("MaxValue", &T::GetMaxValue, &T::SetMaxValue, NoDefault)
        .Double("MinValue", &T::GetMinValue, &T::SetMinValue, NoDefault);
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
    if (FMaxValue != FMinValue) {
        if (x < FMinValue)
            Result = FMinValue;
        else if (x > FMaxValue)
            Result = FMaxValue;
    }
    if (Result != x && !(Result != Result && x != x)) win::MessageBeep(win::MB_OK);
    return Result;
}

void TNumEdit97::SetValue(double x) {
    const double v = CheckValue(x);
    FValue = v;
    SetText(FloatToStrF(v, FDisplayFormat, Precision, FDecimal));
}

double TNumEdit97::GetValue() {
    std::string S;
    if (FDisplayFormat == ffCurrency) {
        // The currency text is not readable as a number: the stored value is.
        S = FloatToStrF(FValue, ffGeneral, Precision, FDecimal);
    } else {
        S = GetText();
        // The grouping that ffNumber writes would make every number from 1000
        // up unreadable, and the value shown is to be the value read.
        const char Thousands = FormatSettings.ThousandSeparator;
        if (FDisplayFormat == ffNumber && Thousands != '\0' && Thousands != FormatSettings.DecimalSeparator)
            S.erase(std::remove(S.begin(), S.end(), Thousands), S.end());
    }
    double Result = 0;
    if (!TryStrToFloat(S, Result)) Result = FMinValue;
    return Result;
}

void TNumEdit97::SetDigits(std::uint8_t Value) {
    if (FDecimal == Value) return;
    FDecimal = Value;
    SetValue(FValue);
}

void TNumEdit97::SetDisplayFormat(TFloatFormat Value) {
    if (FDisplayFormat == Value) return;
    FDisplayFormat = Value;
    SetValue(FValue);
}

void TNumEdit97::CMExit(TMessage& Message) {
    TPlusEdit97::CMExit(Message);
    const double L = CheckValue(GetValue());
    // Inside the range the text stays as typed; outside, SetValue limits
    // again (a second beep) and shows the limit.
    if (GetValue() != L) SetValue(GetValue());
}

} // namespace vantrel
