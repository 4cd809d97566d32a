// SPDX-License-Identifier: MIT
// The standard controls: the edit built on the window system's EDIT class,
// the label, the group box, the push button, the check box, the radio button
// and the static text.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <memory>
#include <string>

namespace vcl {

VCL_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
VCL_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
VCL_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

/// Edits know only these two of the border styles.
using TBorderStyle = TFormBorderStyle;

// ---- TCustomEdit -------------------------------------------------------------------

/// One line of text in a window of the EDIT class. The text lives in the window
/// once it exists and in the control before that and across RecreateWnd.
/// OnChange reports every change of the text: the window's EN_CHANGE while it
/// has a window, the text setter before. Writing the same text is no change.
/// Typing, the clipboard and undo are the window's; the WMPaste/WMCut/WMCopy
/// handlers inherited from TWinControl hand those messages to it, so a derived
/// class can refuse them.
class VANTREL_API TCustomEdit : public TWinControl {
    VCL_CLASS(TCustomEdit)
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    /// Select all on entry; acts on single-line windows only (not ES_MULTILINE).
    bool GetAutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    /// The height follows the font (text height plus the border) while True.
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    /// bsSingle or bsNone; other values count as bsSingle.
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    /// With Ctl3D a single border is the sunken client edge, else a flat line.
    bool GetCtl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    TEditCharCase GetCharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    bool GetHideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    /// Characters (code points); 0 for no limit.
    /// Only digits can be typed (others beep); pasted text is taken as it is.
    bool GetNumbersOnly() const { return FNumbersOnly; }
    void SetNumbersOnly(bool Value);
    /// Shown in grey while the edit is empty and has no focus.
    const std::string& GetTextHint() const { return FTextHint; }
    void SetTextHint(const std::string& Value);
    int GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    bool GetModified();
    void SetModified(bool Value);
    char32_t GetPasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char32_t Value);
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    /// Selection in characters; reading or writing it makes the window.
    int GetSelStart();
    void SetSelStart(int Value);
    int GetSelLength();
    void SetSelLength(int Value);
    std::string GetSelText();
    /// Replaces the selection (undoably, as typing would).
    void SetSelText(const std::string& Value);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(""); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    bool CanUndo();
    void ClearUndo();

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    /// Raises OnChange.
    virtual void Change();
    /// The height AutoSize gives: the font's text height plus the border.
    void AdjustHeight();

    void CMEnter(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CNCommand(TMessage& Message) override;
    /// Without a PopupMenu the edit shows its own menu of editing commands.
    void WMContextMenu(TMessage& Message) override;

private:
    /// The edit's own context menu, made when first shown.
    std::unique_ptr<TPopupMenu> FEditMenu;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    int FMaxLength = 0;
    bool FNumbersOnly = false;
    std::string FTextHint;
    bool FModified = false;
    char32_t FPasswordChar = 0;
    bool FReadOnly = false;
    /// Set while the window is being made: its first text is no change.
    bool FCreating = false;
};

class VANTREL_API TEdit : public TCustomEdit {
    VCL_CLASS(TEdit)
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// ---- TCustomLabel / TLabel -----------------------------------------------------------

/// Windowless text. With AutoSize the label takes the size of its caption in
/// its font (keeping its right edge for right-aligned text and its width when
/// it wraps words).
class VANTREL_API TCustomLabel : public TGraphicControl {
    VCL_CLASS(TCustomLabel)
public:
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TWinControl* GetFocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    TTextLayout GetLayout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    /// '&' marks the next character as the accelerator ("&&" is one '&').
    bool GetShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    /// A transparent label leaves its background unpainted.
    bool GetTransparent() const;
    void SetTransparent(bool Value);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    /// Takes the accelerator (CM_DIALOGCHAR) for its FocusControl.
    void WndProc(TMessage& Message) override;
    virtual void AdjustBounds();

private:
    /// Draws (or with DT_CALCRECT measures) the caption in R with the canvas font.
    void DoDrawText(TRect& R, win::UINT Flags);

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TWinControl* FFocusControl = nullptr;
    TTextLayout FLayout = tlTop;
    bool FShowAccelChar = true;
    bool FWordWrap = false;
};

class VANTREL_API TLabel : public TCustomLabel {
    VCL_CLASS(TLabel)
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// ---- TGroupBox -------------------------------------------------------------------------

/// A windowed frame for other controls: an etched line with the caption set
/// into its top edge, in the group box's font.
class VANTREL_API TCustomGroupBox : public TCustomControl {
    VCL_CLASS(TCustomGroupBox)
public:
    explicit TCustomGroupBox(TComponent* AOwner);

protected:
    /// The height of a line of the caption in the box's font.
    int CaptionHeight() const;
    void Paint() override;
    /// Children sit inside the frame, below the caption.
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
};

class VANTREL_API TGroupBox : public TCustomGroupBox {
    VCL_CLASS(TGroupBox)
public:
    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

// ---- TButton --------------------------------------------------------------------------

/// A push button in the classic raised look, drawn by the control itself: sunken
/// while pressed, a focus frame while focused and a dark ring while it is the
/// form's default button. A click (mouse release over it, Space, or Enter while
/// it has the focus) sets the form's ModalResult to the button's own, when that
/// is not mrNone, and raises OnClick. Enter anywhere in the form clicks the
/// Default button and Escape the Cancel button.
class VANTREL_API TButton : public TCustomControl {
    VCL_CLASS(TButton)
public:
    explicit TButton(TComponent* AOwner);

    bool GetCancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    bool GetDefault() const { return FDefault; }
    void SetDefault(bool Value);
    TModalResult GetModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    /// Presses the button from code, exactly as a click does.
    void Click() override;
    /// Whether the button shows as pressed now (mouse held over it, or Space held).
    bool GetPressed() const { return FPressed; }

protected:
    void Paint() override;
    /// The frame of the current look (default ring, raised or pressed) and the
    /// face; returns the area inside the frame that the content goes in.
    TRect PaintFace(TCanvas* Canvas);
    /// The default look (dark ring) belongs to the focused button, or to the
    /// Default one while no other button has the focus.
    bool ShowsDefault();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void KeyUp(win::WORD& Key, TShiftState Shift) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    /// The caption's accelerator ("&Yes": Y) clicks the button.
    void CMDialogChar(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;

private:
    void SetPressed(bool Value);

    bool FCancel = false;
    bool FDefault = false;
    TModalResult FModalResult = mrNone;
    bool FPressed = false;
    bool FMouseHeld = false;
    bool FSpaceHeld = false;
};

// ---- TButtonControl ------------------------------------------------------------------

/// The base of the check box and the radio button: a mark beside a caption,
/// pressed by the left button (released over the control) or by Space
/// (released while focused), with the focus frame around the caption.
class VANTREL_API TButtonControl : public TCustomControl {
    VCL_CLASS(TButtonControl)
public:
    explicit TButtonControl(TComponent* AOwner);

    virtual bool GetChecked() const = 0;
    virtual void SetChecked(bool Value) = 0;
    /// Which side of the caption the mark is on: taRightJustify puts the caption
    /// right of the mark. taCenter is refused.
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    /// Whether the mark shows as pressed now (pointer or Space held).
    bool GetPressed() const { return FPressed; }

protected:
    /// The user's press: a release of the pointer over the control or of Space.
    virtual void Toggle() = 0;
    /// Draws the mark in Box (13 x 13 for the check box).
    virtual void DrawMark(TCanvas* Canvas, const TRect& Box) = 0;
    /// Set while a change made by code must not raise OnClick.
    bool ClicksDisabled() const { return FClicksDisabled > 0; }
    struct TClicksOff {
        explicit TClicksOff(TButtonControl& C) : Control(C) { ++Control.FClicksDisabled; }
        ~TClicksOff() { --Control.FClicksDisabled; }
        TClicksOff(const TClicksOff&) = delete;
        TClicksOff& operator=(const TClicksOff&) = delete;
        TButtonControl& Control;
    };

    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void KeyUp(win::WORD& Key, TShiftState Shift) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;
    /// The caption's accelerator focuses the control and presses it.
    void CMDialogChar(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;

private:
    void SetPressed(bool Value);

    TAlignment FAlignment = taRightJustify;
    bool FWordWrap = false;
    bool FPressed = false;
    bool FMouseHeld = false;
    bool FSpaceHeld = false;
    int FClicksDisabled = 0;
};

// ---- TCheckBox -------------------------------------------------------------------------

/// A box that is unchecked, checked or (with AllowGrayed) grayed. OnClick runs
/// on every change of State, whether the user or code made it.
class VANTREL_API TCustomCheckBox : public TButtonControl {
    VCL_CLASS(TCustomCheckBox)
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    bool GetAllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    TCheckBoxState GetState() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool GetChecked() const override { return FState == cbChecked; }
    void SetChecked(bool Value) override { SetState(Value ? cbChecked : cbUnchecked); }

protected:
    /// Unchecked, then grayed when allowed, then checked, then unchecked again.
    void Toggle() override;
    void DrawMark(TCanvas* Canvas, const TRect& Box) override;

private:
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};

class VANTREL_API TCheckBox : public TCustomCheckBox {
    VCL_CLASS(TCheckBox)
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

// ---- TRadioButton ----------------------------------------------------------------------

/// Radio buttons with the same parent form one group: checking one unchecks the
/// others. Only the checked one is a tab stop, so Tab enters the group at it;
/// the arrow keys move to the previous or next button of the group and check it.
/// OnClick runs when the button becomes checked.
class VANTREL_API TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton)
public:
    explicit TRadioButton(TComponent* AOwner);

    bool GetChecked() const override { return FChecked; }
    void SetChecked(bool Value) override;

protected:
    void Toggle() override { SetChecked(true); }
    void DrawMark(TCanvas* Canvas, const TRect& Box) override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    /// Raises OnDblClick; the double click's press still checks the button.
    void WMLButtonDblClk(TMessage& Message) override;

private:
    void TurnSiblingsOff();
    bool FChecked = false;
};

// ---- TStaticText ---------------------------------------------------------------------------

VCL_ENUM(TStaticBorderStyle, sbsNone, sbsSingle, sbsSunken)

/// Text in a window of its own, with an optional border. Its accelerator moves
/// the focus to FocusControl. With AutoSize it takes the size of its caption.
class VANTREL_API TCustomStaticText : public TCustomControl {
    VCL_CLASS(TCustomStaticText)
public:
    explicit TCustomStaticText(TComponent* AOwner);

    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TStaticBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle Value);
    TWinControl* GetFocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    bool GetShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CMDialogChar(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void AdjustBounds();

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TStaticBorderStyle FBorderStyle = sbsNone;
    TWinControl* FFocusControl = nullptr;
    bool FShowAccelChar = true;
};

class VANTREL_API TStaticText : public TCustomStaticText {
    VCL_CLASS(TStaticText)
public:
    explicit TStaticText(TComponent* AOwner) : TCustomStaticText(AOwner) {}
};

} // namespace vcl

#include "vcl/Memo.h"
#include "vcl/ScrollBar.h"
