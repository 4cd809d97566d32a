// SPDX-License-Identifier: MIT
// The hint window: a small pop-up window of its own class that shows a
// control's short hint below the pointer, on the info colours with a
// one-pixel frame. The application shows and hides it (see TApplication).
#pragma once

#include "vcl/Controls.h"
#include "win/Export.h"

#include <string>

namespace vcl {

class VANTREL_API THintWindow : public TCustomControl {
    VCL_CLASS(THintWindow)
public:
    explicit THintWindow(TComponent* AOwner);
    ~THintWindow() override;

    /// The window rectangle (at 0, 0) that shows Hint, lines broken at
    /// MaxWidth pixels.
    virtual TRect CalcHintRect(int MaxWidth, const std::string& Hint);
    /// Shows Hint in Rect (screen coordinates, frame included), kept on the
    /// screen, above every other window and without taking the focus.
    virtual void ActivateHint(TRect Rect, const std::string& Hint);
    void ReleaseHint();
    bool IsShowing();

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    /// Transparent to the pointer: what lies below keeps getting the mouse.
    void WMNCHitTest(TMessage& Message) override;
};

} // namespace vcl
