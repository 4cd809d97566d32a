// SPDX-License-Identifier: MIT
// The flat edit: a platform edit without a frame of its own, which keeps a
// 3-pixel border around its client area and paints it itself: flat (two
// button-face rings and a window-colour ring) while it has no focus, sunken
// while it has the focus or the pointer is over it (hot tracking).
#pragma once

#include "vcl/StdCtrls.h"
#include "win/Export.h"

namespace toolbar97 {

using vcl::TMessage;

class VANTREL_API TEdit97 : public vcl::TCustomEdit {
    VCL_CLASS(TEdit97)
public:
    explicit TEdit97(vcl::TComponent* AOwner);
    ~TEdit97() override;

    void Dispatch(TMessage& Message) override;

    /// Width of the border on every side of the client area.
    static constexpr int BorderWidth = 3;
    bool GetMouseInControl() const { return FMouseInControl; }

protected:
    void Loaded() override;
    /// Has the border painted in its current look, now: handlers change the
    /// state the look follows and call this; WMNCPaint paints. Nothing while
    /// the window does not exist or shows.
    void InvalidateBorder();
    /// Paints the non-client area into DC, a DC of the whole window: the
    /// border in its current look (sunken or flat). Derived classes paint
    /// what they draw over the border after calling this.
    virtual void PaintNonClient(win::HDC DC);
    /// Whether the border shows sunken: focused or hot, on a designer enabled.
    bool BorderSunken();
    /// The sunken outline and, inside it, button face on the left column and
    /// the top row; R, the window's rectangle, shrinks by the outline.
    static void DrawSunkenOutline(win::HDC DC, win::RECT& R);
    /// Height := the font's text height plus the two borders.
    void UpdateHeight();

    /// Reserves the border on every side.
    virtual void WMNCCalcSize(TMessage& Message);
    void WMNCPaint(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    /// Sets the hot-tracking flag (when enabled) and asks for the border;
    /// then passes the notification on to the parent.
    void CMMouseEnter(TMessage& Message) override;
    /// Clears the hot-tracking flag and asks for the border; then passes it on.
    void CMMouseLeave(TMessage& Message) override;
    /// An enabled edit is window-coloured, a disabled one button-face coloured.
    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;

private:
    bool FMouseInControl = false;
};

} // namespace toolbar97
