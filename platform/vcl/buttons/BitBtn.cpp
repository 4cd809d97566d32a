// SPDX-License-Identifier: MIT
// TBitBtn: a push button with a glyph, and the standard kinds of dialog button.
#include "vcl/Buttons.h"

#include "vcl/Menus.h"
#include "vcl/buttons/ButtonGlyph.h"

#include "win/Gdi.h"

namespace vcl {

namespace {

// Turns a standard kind of dialog button into a set of ordinary properties and works the kind back
// out of them. SetKind writes Default, Cancel, Caption, ModalResult and the glyph, and GetKind
// reports bkCustom once Default, Cancel or ModalResult no longer match. Glyph changes come back
// through the OnChange handler set in the constructor, which drops the stored kind unless
// FSettingKind says SetKind itself is loading the picture. Paint hands glyph and caption to
// TButtonGlyph::Draw, and Click closes the parent form for bkClose.
struct TKindInfo {
    const char* Caption;
    TModalResult Result;
};

// Caption and modal result of each kind, in the order of TBitBtnKind.
constexpr TKindInfo Kinds[] = {
    {"", mrNone},        {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},     {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
};

// The enum value is the index and nothing here checks its range, so a new kind needs a row at the
// same place in Kinds.
const TKindInfo& KindInfo(TBitBtnKind Kind) {
    return Kinds[static_cast<int>(Kind)];
}

// Read by SetKind to set Default and by GetKind to check it, so both follow a change made here.
bool KindIsDefault(TBitBtnKind Kind) {
    return Kind == bkOK || Kind == bkYes;
}

bool KindIsCancel(TBitBtnKind Kind) {
    return Kind == bkCancel || Kind == bkNo;
}

} // namespace

VCL_PUBLISH(TBitBtn, TButton) {
    // What a kind sets is stored only for bkCustom, as the kind gives it back.
    Published.Bool("Cancel", &T::GetCancel, &T::SetCancel, false)
        .Stored(&T::IsCustom)
        .String("Caption", &T::GetCaption, &T::SetCaption, NoDefault)
        .Stored(&T::IsCustomCaption)
        .Bool("Default", &T::GetDefault, &T::SetDefault, false)
        .Stored(&T::IsCustom)
        .Int("DragCursor", &T::GetDragCursor, &T::SetDragCursor, crDrag, CursorToIdent, IdentToCursor)
        .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, dmManual)
        .Bool("Enabled", &T::GetEnabled, &T::SetEnabled, true)
        .Object("Font", &T::GetFont, &T::SetFont)
        .Stored(&T::IsFontStored)
        .Object("Glyph", &T::GetGlyph, &T::SetGlyph)
        .Stored([](T& B) { return B.IsCustom() && !B.GetGlyph()->GetEmpty(); })
        .Enum("Kind", &T::GetKind, &T::SetKind, bkCustom)
        .Enum("Layout", &T::GetLayout, &T::SetLayout, blGlyphLeft)
        .Int("Margin", &T::GetMargin, &T::SetMargin, -1)
        .Int("ModalResult", &T::GetModalResult, &T::SetModalResult, mrNone)
        .Stored(&T::IsCustom)
        .Int("NumGlyphs", &T::GetNumGlyphs, &T::SetNumGlyphs, 1)
        .Stored(&T::IsCustom)
        .Bool("ParentFont", &T::GetParentFont, &T::SetParentFont, true)
        .Bool("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint, true)
        .Component("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
        .Bool("ShowHint", &T::GetShowHint, &T::SetShowHint, false)
        .Stored([](T& B) { return !B.GetParentShowHint(); })
        .Enum("Style", &T::GetStyle, &T::SetStyle, bsAutoDetect)
        .Int("Spacing", &T::GetSpacing, &T::SetSpacing, 4)
        .Int("TabOrder", &T::GetTabOrder, &T::SetTabOrder, -1)
        .Bool("TabStop", &T::GetTabStop, &T::SetTabStop, true)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true)
        .Bool("WordWrap", &T::GetWordWrap, &T::SetWordWrap, false)
        .Event("OnClick", &T::OnClick, &T::OnClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnEnter", &T::OnEnter, &T::OnEnter)
        .Event("OnExit", &T::OnExit, &T::OnExit)
        .Event("OnKeyDown", &T::OnKeyDown, &T::OnKeyDown)
        .Event("OnKeyPress", &T::OnKeyPress, &T::OnKeyPress)
        .Event("OnKeyUp", &T::OnKeyUp, &T::OnKeyUp)
        .Event("OnMouseDown", &T::OnMouseDown, &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove, &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp, &T::OnMouseUp)
        .Event("OnStartDrag", &T::OnStartDrag);
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<detail::TButtonGlyph>()) {
    // TButtonGlyph raises this for a new picture and for a new NumGlyphs, so either one turns a
    // bkOK button into bkCustom.
    FGlyph->OnChange = [this](TObject*) {
        // A glyph of the user's own makes the button custom.
        if (!FSettingKind) FKind = bkCustom;
        Invalidate();
    };
}

TBitBtn::~TBitBtn() {
    // The handler captures this, so it is unhooked before the members go away.
    FGlyph->OnChange = nullptr;
}

TBitmap* TBitBtn::GetGlyph() const {
    return FGlyph->GetGlyph();
}

void TBitBtn::SetGlyph(TBitmap* Value) {
    FGlyph->SetGlyph(Value);
}

TNumGlyphs TBitBtn::GetNumGlyphs() const {
    return FGlyph->GetNumGlyphs();
}

void TBitBtn::SetNumGlyphs(TNumGlyphs Value) {
    FGlyph->SetNumGlyphs(Value);
}

// FKind keeps its value on a mismatch: a bkOK button with Default turned off reports bkCustom, and
// bkOK again once Default is back on. The caption is not compared, so a bkOK button may read
// "Save".
TBitBtnKind TBitBtn::GetKind() const {
    // Changing what the kind set makes the button custom.
    if (FKind == bkCustom) return bkCustom;
    if (KindIsDefault(FKind) != GetDefault() || KindIsCancel(FKind) != GetCancel() ||
        GetModalResult() != KindInfo(FKind).Result)
        return bkCustom;
    return FKind;
}

void TBitBtn::SetKind(TBitBtnKind Value) {
    // Both are compared because GetKind can say bkCustom while FKind is still bkOK; setting
    // bkCustom then has to go on and store it.
    if (Value == GetKind() && Value == FKind) return;
    if (Value != bkCustom) {
        SetDefault(KindIsDefault(Value));
        SetCancel(KindIsCancel(Value));
        // While loading, a caption read before Kind stays.
        if (!GetComponentState().Contains(csLoading) || GetCaption().empty())
            SetCaption(KindInfo(Value).Caption);
        SetModalResult(KindInfo(Value).Result);
        // Loading the picture and resetting NumGlyphs can raise OnChange; the flag keeps the
        // handler from taking that for a user's change and dropping FKind.
        FSettingKind = true;
        try {
            detail::LoadKindGlyph(Value, FGlyph->GetGlyph());
            FGlyph->SetNumGlyphs(1);
        } catch (...) {
            // Cleared on failure too, or later glyph changes would no longer make the button
            // custom.
            FSettingKind = false;
            throw;
        }
        FSettingKind = false;
    }
    // Stored last, so the previous FKind stays when the glyph fails to load.
    FKind = Value;
    Invalidate();
}

bool TBitBtn::IsCustomCaption() {
    return GetCaption() != KindInfo(GetKind()).Caption;
}

void TBitBtn::SetLayout(TButtonLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TBitBtn::SetMargin(int Value) {
    // -1 asks Draw to work the margin out. The check comes before the assignment, so a refused
    // value changes nothing.
    if (Value < -1) throw EPropertyError("Margin is -1 or more, not " + std::to_string(Value));
    if (FMargin == Value) return;
    FMargin = Value;
    Invalidate();
}

void TBitBtn::SetSpacing(int Value) {
    if (Value < -1) throw EPropertyError("Spacing is -1 or more, not " + std::to_string(Value));
    if (FSpacing == Value) return;
    FSpacing = Value;
    Invalidate();
}

void TBitBtn::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    Invalidate();
}

void TBitBtn::Click() {
    // GetKind is asked, not FKind, so a bkClose button given another ModalResult clicks like a
    // plain TButton. So does one without a parent form.
    if (GetKind() == bkClose)
        if (TCustomForm* Form = GetParentForm(this)) {
            Form->Close();
            return;
        }
    TButton::Click();
}

void TBitBtn::Paint() {
    TCanvas* C = GetCanvas();
    TRect R = PaintFace(C);
    const bool IsFocused = HandleAllocated() && Focused();
    // Draw measures and writes with the canvas font and recolours it for the disabled look, so the
    // font is set before each Draw.
    C->SetFont(GetFont());
    TRect Content = R;
    win::InflateRect(&Content, -2, -2);
    const TButtonState State = !GetEnabled() ? bsDisabled : GetPressed() ? bsDown : bsUp;
    const TPoint Offset = GetPressed() ? TPoint{1, 1} : TPoint{0, 0};
    FGlyph->Draw(C, Content, Offset, GetCaption(), FLayout, FMargin, FSpacing, State, FWordWrap);
    if (IsFocused) {
        win::InflateRect(&R, -3, -3);
        // Draw leaves the brush at bsClear when there is a caption, so style and colour are set
        // again for the focus rectangle.
        C->GetBrush()->SetStyle(bsSolid);
        C->GetBrush()->SetColor(clBtnFace);
        C->DrawFocusRect(R);
    }
}

} // namespace vcl
