// SPDX-License-Identifier: MIT
// The scroll bar control on the window system's SCROLLBAR class.
#pragma once

#include "vcl/Controls.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <functional>

namespace vcl {

VCL_ENUM(TScrollBarKind, sbHorizontal, sbVertical)
VCL_ENUM(TScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom,
         scEndScroll)

/// ScrollPos may be changed by the handler; the bar takes what it leaves.
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

/// A bar the user drags or clicks to choose a Position between Min and Max
/// (less PageSize - 1 when a page shows). Each request of the user raises
/// OnScroll with the position it would give; a changed Position raises
/// OnChange, by the user or by code.
class VANTREL_API TScrollBar : public TWinControl {
    VCL_CLASS(TScrollBar)
public:
    explicit TScrollBar(TComponent* AOwner);
    ~TScrollBar() override;

    /// A new kind turns the bar, its width and height changing places.
    TScrollBarKind GetKind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    /// Max below Min, or below PageSize, raises EInvalidOperation; Position
    /// is kept within the range.
    int GetMin() const { return FMin; }
    void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
    int GetMax() const { return FMax; }
    void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
    int GetPosition() const { return FPosition; }
    void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
    void SetParams(int APosition, int AMin, int AMax);
    /// The step of the arrows and of the arrow keys.
    int GetSmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value) { FSmallChange = Value; }
    /// The step of a click on the track and of Page Up and Page Down.
    int GetLargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value) { FLargeChange = Value; }
    /// The part of the range one page shows (the thumb's size); beyond
    /// Max - Min + 1 raises EInvalidOperation.
    int GetPageSize() const { return FPageSize; }
    void SetPageSize(int Value);

    void Dispatch(TMessage& Message) override;

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    /// Raises OnChange.
    virtual void Change();
    /// Raises OnScroll.
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
    virtual void CNHScroll(TMessage& Message);
    virtual void CNVScroll(TMessage& Message);

private:
    void DoScroll(TMessage& Message);
    void UpdateWindow();

    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
    int FPageSize = 0;
};

} // namespace vcl
