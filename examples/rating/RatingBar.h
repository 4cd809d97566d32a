// SPDX-License-Identifier: MIT
// TRatingBar: a row of squares, the first Value of them filled; a click on a
// square or the Left and Right keys change Value, and OnChange follows each
// change. The worked example of docs/writing-a-control.md.
#pragma once

#include <vantrel/vcl/Controls.h>

#include <functional>

namespace rating {

class TRatingBar : public vcl::TCustomControl {
    VCL_CLASS(TRatingBar)
public:
    explicit TRatingBar(vcl::TComponent* AOwner);

    /// How many squares there are, 1 to 20.
    int GetMax() const { return FMax; }
    void SetMax(int Value);
    /// How many squares are filled, 0 to Max.
    int GetValue() const { return FValue; }
    void SetValue(int Value);
    /// The colour of a filled square.
    vcl::TColor GetFillColor() const { return FFillColor; }
    void SetFillColor(vcl::TColor Value);

    /// After every change of Value, by the user or the program.
    vcl::TNotifyEvent OnChange;

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void KeyDown(win::WORD& Key, vcl::TShiftState Shift) override;
    void WMGetDlgCode(vcl::TMessage& Message) override;
    void WMSetFocus(vcl::TMessage& Message) override;
    void WMKillFocus(vcl::TMessage& Message) override;

private:
    int SquareWidth() const;

    int FMax = 5;
    int FValue = 0;
    vcl::TColor FFillColor = vcl::clNavy;
};

} // namespace rating
