// SPDX-License-Identifier: MIT
#include "designer/ComponentIcons.h"

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "win/Gdi.h"
#include "win/Resources.h"
#include "win/User.h"

#include <algorithm>
#include <cstdlib>

namespace designer {

namespace {

// Keeps a small child control on the designed form for each component that is no control, and
// turns mouse actions on it into calls to the designer. Update matches the icons to the form's
// components, places them and copies the selection state. A drag does not move the icon directly:
// it asks the designer to move the selection, and the icon takes its new place from the component
// at the next Update. Places are read by property name, and only where Left and Top are both
// integers.
bool HasPlace(vcl::TComponent* C) {
    const vcl::TPropInfo* L = C->ClassInfo()->FindProperty("Left");
    const vcl::TPropInfo* T = C->ClassInfo()->FindProperty("Top");
    return L && T && L->Kind() == vcl::tkInteger && T->Kind() == vcl::tkInteger;
}

} // namespace

// Made with a null owner: the unique_ptr in TComponentIcons owns it and the form is only its
// parent, so it never counts among the form's components.
class TComponentIcon final : public vcl::TCustomControl {
public:
    TComponentIcon(TDesigner& Designer, vcl::TComponent* Component)
        : vcl::TCustomControl(nullptr), FDesigner(Designer), FComponent(Component) {
        SetBounds(0, 0, TComponentIcons::Size, TComponentIcons::Size);
        SetColor(vcl::clBtnFace);
        FImage.SetTransparent(true);
        const vcl::TClassInfo* Class = Component->ClassInfo();
        // Looked up by class name in the module that holds the class. Without an image FImage
        // stays empty and Paint draws only the box.
        if (win::HBITMAP Image = win::LoadBitmap(win::ModuleFromAddress(Class), Class->Name().c_str()))
            FImage.SetHandle(Image);
        SetHint(Component->GetName() + ": " + Component->ClassName());
        SetShowHint(true);
    }
    vcl::TComponent* Component() const { return FComponent; }
    void SetSelected(bool Value) {
        if (FSelected == Value) return;
        FSelected = Value;
        Invalidate();
    }

protected:
    void Paint() override {
        vcl::TCanvas* Canvas = GetCanvas();
        const vcl::TRect R{0, 0, GetWidth(), GetHeight()};
        Canvas->GetBrush()->SetColor(vcl::clBtnFace);
        Canvas->FillRect(R);
        win::RECT Edge{R.left, R.top, R.right, R.bottom};
        win::DrawEdge(Canvas->GetHandle(), &Edge, win::BDR_RAISEDINNER, win::BF_RECT);
        if (!FImage.GetEmpty())
            Canvas->Draw((R.right - FImage.GetWidth()) / 2, (R.bottom - FImage.GetHeight()) / 2, &FImage);
        if (FSelected) {
            Canvas->GetBrush()->SetColor(vcl::clHighlight);
            Canvas->FrameRect(R);
            Canvas->FrameRect(vcl::TRect{1, 1, R.right - 1, R.bottom - 1});
        }
    }
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override {
        vcl::TCustomControl::MouseDown(Button, Shift, X, Y);
        if (Button != vcl::mbLeft) return;
        // Only changes the selection; FDragging stays false, so no move follows.
        if (Shift.Contains(vcl::ssShift)) {
            FDesigner.ToggleSelected(FComponent);
            return;
        }
        // An icon already selected leaves the selection as it is, so dragging one of several moves
        // them all.
        if (!FDesigner.IsSelected(FComponent)) FDesigner.Select(FComponent);
        FDragging = true;
        // Kept in screen coordinates, because the icon can move under the pointer during the drag
        // and its client coordinates would move with it.
        FStart = ClientToScreen(vcl::TPoint{X, Y});
        FOrigin = TComponentIcons::PlaceOf(FComponent);
    }
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override {
        vcl::TCustomControl::MouseMove(Shift, X, Y);
        if (!FDragging || !Shift.Contains(vcl::ssLeft)) return;
        const vcl::TPoint Now = ClientToScreen(vcl::TPoint{X, Y});
        if (std::abs(Now.x - FStart.x) < 3 && std::abs(Now.y - FStart.y) < 3) return;
        // Reached only past the three pixel threshold, so a plain click begins no gesture.
        FDesigner.BeginGesture();
        const vcl::TPoint Place = TComponentIcons::PlaceOf(FComponent);
        // The goal comes from the origin and the whole travel, and MoveBy gets only what is still
        // missing, so rounding does not add up. From 40 with a travel of 11, if OnGrid makes 48 of
        // 51 and the component is already at 48, the step is 0.
        const int ToX = FDesigner.OnGrid(FOrigin.x + Now.x - FStart.x);
        const int ToY = FDesigner.OnGrid(FOrigin.y + Now.y - FStart.y);
        FDesigner.MoveBy(ToX - Place.x, ToY - Place.y, TSnap::None);
    }
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override {
        vcl::TCustomControl::MouseUp(Button, Shift, X, Y);
        if (Button != vcl::mbLeft || !FDragging) return;
        FDragging = false;
        FDesigner.EndGesture();
    }

private:
    TDesigner& FDesigner;
    vcl::TComponent* FComponent;
    vcl::TBitmap FImage;
    bool FSelected = false;
    bool FDragging = false;
    vcl::TPoint FStart{};
    vcl::TPoint FOrigin{};
};

TComponentIcons::TComponentIcons(TDesigner& Designer) : FDesigner(Designer) {}

TComponentIcons::~TComponentIcons() = default;

bool TComponentIcons::IsIconComponent(const vcl::TComponent* C, const vcl::TComponent* Form) {
    // Menu items and the like belong to a component of their own, not to the form's face.
    return C->GetOwner() == Form && !dynamic_cast<const vcl::TControl*>(C) && !C->GetParentComponent();
}

// Gives {0, 0} when there is no place to read; a caller that must tell this from a real corner
// position asks HasPlace.
vcl::TPoint TComponentIcons::PlaceOf(vcl::TComponent* C) {
    if (!HasPlace(C)) return {};
    return {static_cast<int>(std::strtol(vcl::GetPropText(C, "Left").c_str(), nullptr, 10)),
            static_cast<int>(std::strtol(vcl::GetPropText(C, "Top").c_str(), nullptr, 10))};
}

void TComponentIcons::Clear() {
    FIcons.clear();
}

void TComponentIcons::Update() {
    TDesignedForm* Form = FDesigner.GetForm();
    if (!Form) return Clear();
    std::vector<vcl::TComponent*> Wanted;
    for (int I = 0; I < Form->ComponentCount(); ++I)
        if (vcl::TComponent* C = Form->Components(I); IsIconComponent(C, Form)) Wanted.push_back(C);
    // Icons of components that went, go; new ones come.
    std::erase_if(FIcons, [&](const std::unique_ptr<TComponentIcon>& Icon) {
        // Compares addresses only, since the component behind an icon may already be deleted. The
        // parent test also drops icons left on an earlier form.
        return std::find(Wanted.begin(), Wanted.end(), Icon->Component()) == Wanted.end() ||
               Icon->GetParent() != Form;
    });
    int Free = 0; // the next spot for a component that stores no place
    for (vcl::TComponent* C : Wanted) {
        auto It =
            std::find_if(FIcons.begin(), FIcons.end(),
                         [&](const std::unique_ptr<TComponentIcon>& Icon) { return Icon->Component() == C; });
        if (It == FIcons.end()) {
            FIcons.push_back(std::make_unique<TComponentIcon>(FDesigner, C));
            FIcons.back()->SetParent(Form);
            // push_back may have moved the storage, so the iterator is taken afresh.
            It = FIcons.end() - 1;
        }
        TComponentIcon& Icon = **It;
        vcl::TPoint P = PlaceOf(C);
        // Each such component moves the next spot on by Size + GridSize: with a grid of 8, x is 8,
        // then 44, then 80.
        if (!HasPlace(C)) P = {GridSize + Free++ * (Size + GridSize), GridSize};
        Icon.SetBounds(P.x, P.y, Size, Size);
        Icon.SetSelected(FDesigner.IsSelected(C));
        Icon.SetVisible(true);
        Icon.BringToFront();
    }
}

} // namespace designer
