// SPDX-License-Identifier: MIT
// The additional and system controls: the panel, the radio group, the bevel,
// the shape, the paint box and the timer.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/Layout.h"
#include "vcl/StdCtrls.h"
#include "vcl/Strings.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

VCL_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
VCL_ENUM(TBevelKind, bkNone, bkTile, bkSoft, bkFlat)
VCL_ENUM(TVerticalAlignment, taAlignTop, taAlignBottom, taVerticalCenter)
using TPanelBevel = TBevelCut;

// ---- TPanel ----------------------------------------------------------------------------

/// A raised (or lowered) container with a caption in its middle. Its children
/// align inside the bevels, the border and the padding.
class VANTREL_API TCustomPanel : public TCustomControl {
    VCL_CLASS(TCustomPanel)
public:
    explicit TCustomPanel(TComponent* AOwner);
    ~TCustomPanel() override;

    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TVerticalAlignment GetVerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment Value);
    /// The panel takes the size that holds its children.
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TBevelCut GetBevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    /// 1 or more.
    int GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    /// The frame around the window outside its client area; bkNone draws none.
    TBevelKind GetBevelKind() const { return FBevelKind; }
    void SetBevelKind(TBevelKind Value);
    /// The band of face colour between the outer and the inner bevel; 0 or more.
    int GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    /// bsSingle puts a sunken edge (a line without Ctl3D) around the window.
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    /// Repaint the whole panel on every resize, not only what the resize uncovered.
    bool GetFullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value) { FFullRepaint = Value; }
    /// Kept and stored; this platform has no in-place objects for it to lock.
    bool GetLocked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }
    /// Kept and stored; without visual themes the panel paints its own Color either way.
    bool GetParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool Value) { FParentBackground = Value; }
    bool GetShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Loaded() override;
    /// Makes room for BevelKind's frame outside the client area.
    void WndProc(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void WMNCPaint(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;

private:
    /// The width the bevels and the border take from each side.
    int EdgeWidth() const;
    void Changed();
    /// Fits the panel around its children (AutoSize).
    void AdjustSize();

    TAlignment FAlignment = taCenter;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
    bool FAutoSize = false;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    TBevelKind FBevelKind = bkNone;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    bool FFullRepaint = true;
    bool FLocked = false;
    bool FParentBackground = true;
    bool FShowCaption = true;
    bool FSizing = false;
};

class VANTREL_API TPanel : public TCustomPanel {
    VCL_CLASS(TPanel)
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

// ---- TRadioGroup -------------------------------------------------------------------------

/// A group box whose radio buttons are made from Items, in Columns columns
/// filled top to bottom. ItemIndex is the checked one, -1 for none; a value
/// outside -1..Items.Count-1 is refused. OnClick runs whenever the checked
/// item changes, by the user or by code.
class VANTREL_API TCustomRadioGroup : public TCustomGroupBox {
    VCL_CLASS(TCustomRadioGroup)
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    ~TCustomRadioGroup() override;

    /// 1 to 16.
    int GetColumns() const { return FColumns; }
    void SetColumns(int Value);
    int GetItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    TStrings* GetItems() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    /// The radio button made for item Index.
    TRadioButton* GetButton(int Index) const;
    int GetButtonCount() const { return static_cast<int>(FButtons.size()); }

protected:
    void Loaded() override;
    void WMSize(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    /// The buttons are not the form's to store.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
    void ItemsChanged(TObject* Sender);
    void ButtonClicked(int Index);
    void UpdateButtons();
    void ArrangeButtons();
    void CheckItemIndex(int Value) const;

    int FColumns = 1;
    int FItemIndex = -1;
    std::unique_ptr<TStringList> FItems;
    std::vector<TRadioButton*> FButtons;
    bool FUpdating = false;
};

class VANTREL_API TRadioGroup : public TCustomRadioGroup {
    VCL_CLASS(TRadioGroup)
public:
    explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
};

// ---- TBevel ------------------------------------------------------------------------------

VCL_ENUM(TBevelStyle, bsLowered, bsRaised)
VCL_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)

/// A lowered or raised box, frame or line; bsSpacer draws nothing.
class VANTREL_API TBevel : public TGraphicControl {
    VCL_CLASS(TBevel)
public:
    explicit TBevel(TComponent* AOwner);

    TBevelShape GetShape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle GetStyle() const { return FStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// ---- TShape -----------------------------------------------------------------------------

VCL_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

/// A figure outlined with Pen and filled with Brush; the square and circle
/// kinds take the smaller side and sit centred.
class VANTREL_API TShape : public TGraphicControl {
    VCL_CLASS(TShape)
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;

    TBrush* GetBrush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    TPen* GetPen() const { return FPen.get(); }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TShapeType GetShape() const { return FShape; }
    void SetShape(TShapeType Value);

protected:
    void Paint() override;

private:
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    TShapeType FShape = stRectangle;
};

// ---- TPaintBox ----------------------------------------------------------------------------

/// A windowless area the program paints in OnPaint, on Canvas.
class VANTREL_API TPaintBox : public TGraphicControl {
    VCL_CLASS(TPaintBox)
public:
    explicit TPaintBox(TComponent* AOwner);

    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

// ---- TTimer --------------------------------------------------------------------------------

/// Raises OnTimer every Interval milliseconds through the message loop, while
/// Enabled, Interval is not 0 and OnTimer is assigned.
class VANTREL_API TTimer : public TComponent {
    VCL_CLASS(TTimer)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    unsigned GetInterval() const { return FInterval; }
    void SetInterval(unsigned Value);
    const TNotifyEvent& GetOnTimer() const { return FOnTimer; }
    void SetOnTimer(const TNotifyEvent& Value);

protected:
    /// Raises OnTimer.
    virtual void Timer();
    void Loaded() override;

private:
    static void TimerProc(win::HWND Wnd, win::UINT Msg, std::uintptr_t Id, win::DWORD Time);
    void UpdateTimer();

    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
    std::uintptr_t FTimerId = 0;
};

} // namespace vcl
