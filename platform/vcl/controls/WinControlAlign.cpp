// SPDX-License-Identifier: MIT
// The place of controls in their parent: alignment with margins and padding, anchors measured
// from the parent's design size, and the properties that change them.
#include "vcl/Controls.h"
#include "vcl/controls/ControlsInternal.h"
#include "win/Guards.h"

namespace vcl {

namespace {

// Left and top alone keep a control's place and size whatever the parent does, so any other set
// counts as anchored. InsertChild and RemoveChild make the same comparison, and all of them must
// agree or FAnchoredCount drifts.
bool IsAnchored(TAnchors Anchors) {
    return Anchors != TAnchors{akLeft, akTop};
}

// The space kept around an aligned control on each side.
TRect SpaceAround(TControl* C) {
    const TControlBorderSpacing* B = C->GetBorderSpacing();
    // The common Around value is added to each side's own, and the margins come on top when they
    // are switched on. Around 2, Left 3 and a left margin of 4 keep 9 pixels free on the left.
    TRect R{B->GetAround() + B->GetLeft(), B->GetAround() + B->GetTop(), B->GetAround() + B->GetRight(),
            B->GetAround() + B->GetBottom()};
    if (C->GetAlignWithMargins()) {
        const TMargins* M = C->GetMargins();
        R.left += M->GetLeft();
        R.top += M->GetTop();
        R.right += M->GetRight();
        R.bottom += M->GetBottom();
    }
    return R;
}

// One axis of anchoring: where a control that stood at Pos with Size in a parent of OldExtent
// goes in a parent of NewExtent.
void AnchorAxis(bool Near, bool Far, int OldExtent, int NewExtent, int& Pos, int& Size) {
    // For a control at 10 with size 30, in a parent going from 100 to 150, both edges give size 80
    // and the far edge alone gives position 60. With neither edge the centre moves from 25 to 37,
    // so the position is 22. The product is formed in 64 bits, and an old extent of 0 leaves the
    // position alone, as it would be the divisor.
    const int Delta = NewExtent - OldExtent;
    if (Near && Far)
        Size += Delta;
    else if (Far)
        Pos += Delta;
    else if (!Near && OldExtent > 0)
        // Neither edge: the centre keeps its proportion of the parent.
        Pos = static_cast<int>((2LL * Pos + Size) * NewExtent / OldExtent / 2) - Size / 2;
}

} // namespace

// ---- The control's side -------------------------------------------------------------------------

TSizeConstraints* TControl::GetConstraints() const {
    // The object is made on first request, even from a const getter, so callers never get null.
    // Code that only wants to know whether constraints exist reads FConstraints itself.
    if (!FConstraints) {
        FConstraints = std::make_unique<TSizeConstraints>();
        auto* Self = const_cast<TControl*>(this);
        // The lambda holds a plain pointer to the control, which owns the constraints object. A
        // changed limit sends the present bounds through SetBounds once more.
        FConstraints->OnChange = [Self](TObject*) {
            Self->SetBounds(Self->FLeft, Self->FTop, Self->FWidth, Self->FHeight);
        };
    }
    return FConstraints.get();
}

TMargins* TControl::GetMargins() const {
    if (!FMargins) {
        FMargins = std::make_unique<TMargins>();
        auto* Self = const_cast<TControl*>(this);
        FMargins->OnChange = [Self](TObject*) { Self->LayoutChanged(); };
    }
    return FMargins.get();
}

TControlBorderSpacing* TControl::GetBorderSpacing() const {
    if (!FBorderSpacing) {
        FBorderSpacing = std::make_unique<TControlBorderSpacing>();
        auto* Self = const_cast<TControl*>(this);
        FBorderSpacing->OnChange = [Self](TObject*) { Self->LayoutChanged(); };
    }
    return FBorderSpacing.get();
}

void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    // The difference of the two tests is -1, 0 or 1. It has to be taken while FAnchors still holds
    // the old value.
    if (FParent) FParent->FAnchoredCount += IsAnchored(Value) - IsAnchored(FAnchors);
    FAnchors = Value;
    // A negative size means "not measured yet": the next AnchorChildren pass fills in the parent
    // size that FAnchorBounds belongs to.
    FAnchorParentSize = {-1, -1};
    RequestAlign();
}

void TControl::SetAlignWithMargins(bool Value) {
    if (FAlignWithMargins == Value) return;
    FAlignWithMargins = Value;
    LayoutChanged();
}

void TControl::LayoutChanged() {
    // Margins and border spacing are read only when AlignControls places a child, so a control
    // with alNone has nothing to redo.
    if (FAlign != alNone) RequestAlign();
}

void TControl::NoteAnchorBounds() {
    // Bounds set during the parent's own pass are results, not a new reference. Recording them
    // would make the next resize start from rounded values, and the errors would add up.
    if (FParent && FParent->FAlignLevel > 0) return;
    FAnchorBounds = GetBoundsRect();
    FAnchorParentSize = {-1, -1};
}

namespace {
// D must be positive. Scaling -11 by 3/2 gives P = -33, then -34 / 2 = -17, the mirror image of 11
// becoming 17.
int Scale(int V, int M, int D) {
    // Rounded half away from zero, so that a scaled-down negative font height stays negative.
    const long long P = 1LL * V * M;
    return static_cast<int>((P >= 0 ? P + D / 2 : P - D / 2) / D);
}
} // namespace

void TControl::ChangeScale(int M, int D) {
    if (M == D || D <= 0) return;
    auto S = [&](int V) { return Scale(V, M, D); };
    // The field is read instead of calling GetConstraints, which would create an object for each
    // control that has none.
    if (TSizeConstraints* C = FConstraints.get()) {
        const TNotifyEvent Keep = std::move(C->OnChange);
        C->SetMinWidth(S(C->GetMinWidth()));
        C->SetMinHeight(S(C->GetMinHeight()));
        C->SetMaxWidth(S(C->GetMaxWidth()));
        C->SetMaxHeight(S(C->GetMaxHeight()));
        // The handler that applies the bounds again returns only once all four limits are in the
        // new scale.
        C->OnChange = Keep;
    }
    if (TMargins* Mg = FMargins.get()) {
        Mg->SetLeft(S(Mg->GetLeft()));
        Mg->SetTop(S(Mg->GetTop()));
        Mg->SetRight(S(Mg->GetRight()));
        Mg->SetBottom(S(Mg->GetBottom()));
    }
    // The bounds follow the constraints, so that SetBounds meets limits and sizes of the same
    // scale.
    SetBounds(S(FLeft), S(FTop), S(FWidth), S(FHeight));
    // Only a font of the control's own is scaled. With FParentFont set the height belongs to the
    // parent's font, and scaling it here as well could count the factor twice.
    if (!FParentFont) FFont->SetHeight(S(FFont->GetHeight()));
}

void TWinControl::ChangeScale(int M, int D) {
    if (M == D || D <= 0) return;
    TControl::ChangeScale(M, D);
    auto S = [&](int V) { return Scale(V, M, D); };
    if (FPadding) {
        FPadding->SetLeft(S(FPadding->GetLeft()));
        FPadding->SetTop(S(FPadding->GetTop()));
        FPadding->SetRight(S(FPadding->GetRight()));
        FPadding->SetBottom(S(FPadding->GetBottom()));
    }
    FBorderWidth = S(FBorderWidth);
    // The children's described bounds are measured in this size, so both must be scaled by the
    // same factor. If a design width of 400 stayed at 400 while the children grew by 3/2,
    // AnchorAxis would see a growth that never happened.
    if (FDesignSize) FDesignSize = TPoint{S(FDesignSize->x), S(FDesignSize->y)};
    for (int I = 0; I < GetControlCount(); ++I)
        GetControl(I)->ChangeScale(M, D);
}

// ---- The parent's side ----------------------------------------------------------------------------

TPadding* TWinControl::GetPadding() const {
    if (!FPadding) {
        FPadding = std::make_unique<TPadding>();
        auto* Self = const_cast<TWinControl*>(this);
        FPadding->OnChange = [Self](TObject*) { Self->Realign(); };
    }
    return FPadding.get();
}

void TWinControl::SetBorderWidth(int Value) {
    Value = std::max(Value, 0);
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    Realign();
    Invalidate();
}

void TWinControl::Realign() {
    AlignAll();
}

void TWinControl::AlignAll() {
    // Kept as a count: every child added, moved or shown asks for this.
    if (FAlignLevel > 0 || (FAlignedCount == 0 && FAnchoredCount == 0) ||
        GetComponentState().Contains(csLoading))
        return;
    // SetBounds on a child may ask for alignment again, and the raised level makes that nested
    // call return at once. NoteAnchorBounds reads the same level. The scope guard lowers it on the
    // early return below and when an exception passes through.
    ++FAlignLevel;
    win::ScopeExit Done([&] { --FAlignLevel; });
    const TRect Client = GetClientRect();
    // Anchored children are measured against the whole client area; border width and padding
    // narrow only the space for aligned ones.
    if (FAnchoredCount > 0) AnchorChildren(Client);
    if (FAlignedCount == 0) return;
    TRect R = Client;
    R.left += FBorderWidth;
    R.top += FBorderWidth;
    R.right -= FBorderWidth;
    R.bottom -= FBorderWidth;
    if (FPadding) {
        R.left += FPadding->GetLeft();
        R.top += FPadding->GetTop();
        R.right -= FPadding->GetRight();
        R.bottom -= FPadding->GetBottom();
    }
    AlignControls(nullptr, R);
}

// Each pass starts from the recorded FAnchorBounds and FAnchorParentSize and not from where the
// child stands now, so shrinking a parent and growing it back restores the same bounds.
void TWinControl::AnchorChildren(const TRect& Client) {
    const TPoint Size{Client.right - Client.left, Client.bottom - Client.top};
    for (int I = 0; I < GetControlCount(); ++I) {
        TControl* C = GetControl(I);
        if (C->FAlign != alNone || !IsAnchored(C->FAnchors)) continue;
        // Bounds set since the last time were set in the size the parent has now, except those
        // a description gave, which were measured in its DesignSize.
        if (C->FAnchorParentSize.x < 0) C->FAnchorParentSize = FDesignSize.value_or(Size);
        const TRect& B = C->FAnchorBounds;
        int X = B.left, W = B.right - B.left, Y = B.top, H = B.bottom - B.top;
        AnchorAxis(C->FAnchors.Contains(akLeft), C->FAnchors.Contains(akRight), C->FAnchorParentSize.x,
                   Size.x, X, W);
        AnchorAxis(C->FAnchors.Contains(akTop), C->FAnchors.Contains(akBottom), C->FAnchorParentSize.y,
                   Size.y, Y, H);
        // This runs with FAlignLevel raised, so the recorded reference survives the call.
        C->SetBounds(X, Y, W, H);
    }
    // The design size served the positions read with it.
    FDesignSize.reset();
}

// Rect is what is still free, and each placed child cuts its strip off it. In 100 by 80, a top
// child of height 20 takes the full width, a left child of width 30 then gets height 60, and the
// client child gets 70 by 60 at (30, 20). Among children with the same alignment, the order of
// GetControl decides who is nearer the edge.
void TWinControl::AlignControls(TControl*, TRect& Rect) {
    for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (int I = 0; I < GetControlCount(); ++I) {
            TControl* C = GetControl(I);
            // Hidden children take no space, so the others close the gap.
            if (C->GetAlign() != Align || !C->GetVisible()) continue;
            const TRect M = SpaceAround(C);
            const int W = C->GetWidth();
            const int H = C->GetHeight();
            const int InnerW = Rect.right - Rect.left - M.left - M.right;
            const int InnerH = Rect.bottom - Rect.top - M.top - M.bottom;
            switch (Align) {
            case alTop:
                C->SetBounds(Rect.left + M.left, Rect.top + M.top, InnerW, H);
                // The height is read back after SetBounds, so the strip matches the size the child
                // really has, even if it differs from H.
                Rect.top += C->GetHeight() + M.top + M.bottom;
                break;
            case alBottom:
                C->SetBounds(Rect.left + M.left, Rect.bottom - M.bottom - H, InnerW, H);
                Rect.bottom -= C->GetHeight() + M.top + M.bottom;
                break;
            case alLeft:
                C->SetBounds(Rect.left + M.left, Rect.top + M.top, W, InnerH);
                Rect.left += C->GetWidth() + M.left + M.right;
                break;
            case alRight:
                C->SetBounds(Rect.right - M.right - W, Rect.top + M.top, W, InnerH);
                Rect.right -= C->GetWidth() + M.left + M.right;
                break;
            // Rect is not reduced here, so several alClient children share the same area.
            case alClient: C->SetBounds(Rect.left + M.left, Rect.top + M.top, InnerW, InnerH); break;
            case alNone: break;
            }
        }
    }
}

// ---- DesignSize -------------------------------------------------------------------------------------

namespace detail {

namespace {

class TDesignSizeProp final : public TPropInfo {
public:
    TDesignSizeProp() : TPropInfo("DesignSize", tkList, "TPoint") {}

    // Reading gives the present client size, not FDesignSize, which AnchorChildren clears once it
    // has used it.
    TFormValue GetValue(TPersistent* Instance, const TPropContext&) const override {
        auto* W = static_cast<TWinControl*>(Instance);
        const TRect R = W->GetClientRect();
        return TFormValue::MakeList(
            {TFormValue::MakeInt(R.right - R.left), TFormValue::MakeInt(R.bottom - R.top)});
    }
    void SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext&) const override {
        if (Value.Kind != TValueKind::List || Value.Items.size() != 2 ||
            Value.Items[0].Kind != TValueKind::Integer || Value.Items[1].Kind != TValueKind::Integer)
            typinfo::Expected("a list of two integers (width height)", Value);
        // The integers of a description have 64 bits, so they are brought into the window size
        // range before they go into a TPoint.
        const auto Clamp = [](std::int64_t V) { return win::ClampWindowSize(V); };
        static_cast<TWinControl*>(Instance)->SetDesignSize(
            TPoint{Clamp(Value.Items[0].Int), Clamp(Value.Items[1].Int)});
    }

protected:
    // The value matters only for working out anchors, so it counts as changed only when there are
    // anchored children.
    bool DiffersFromDefault(TPersistent* Instance, const TPropContext&) const override {
        return static_cast<TWinControl*>(Instance)->HasAnchoredChildren();
    }
};

} // namespace

std::unique_ptr<TPropInfo> MakeDesignSizeProp() {
    return std::make_unique<TDesignSizeProp>();
}

} // namespace detail

} // namespace vcl
