// SPDX-License-Identifier: MIT
#include "vcl/Placeholder.h"

#include <map>
#include <memory>
#include <mutex>

namespace vcl {

// Stands in for classes by giving a placeholder control or component a class record under the
// stored name. SetStoredClassName asks PlaceholderClass for that record, which is made once for
// each pair of lower-cased name and base, then reused with its first spelling. The lock covers
// both lookup and Finish, so no other thread gets a half-built record. Records are never removed,
// so the references kept in FStoredClass stay good.
const TClassInfo& PlaceholderClass(std::string_view ClassName, const TClassInfo& Base) {
    static std::mutex Lock;
    static std::map<std::pair<std::string, const TClassInfo*>, std::unique_ptr<TClassInfo>> Made;
    std::lock_guard<std::mutex> Hold(Lock);
    auto& Slot = Made[{detail::LowerAscii(ClassName), &Base}];
    if (!Slot) {
        Slot = std::make_unique<TClassInfo>(std::string(ClassName), &Base);
        Slot->Finish();
    }
    return *Slot;
}

// Only what places the frame and its children is applied; everything else stays text.
VCL_PUBLISH(TPlaceholderControl, TCustomControl) {
    Published.Enum("Align", &T::GetAlign, &T::SetAlign, alNone)
        .Bool("Visible", &T::GetVisible, &T::SetVisible, true);
}

TPlaceholderControl::TPlaceholderControl(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle += csAcceptsControls;
    SetColor(clBtnFace);
}

void TPlaceholderControl::SetStoredClassName(std::string_view Name) {
    FStoredClass = &PlaceholderClass(Name, StaticClass());
}

void TPlaceholderControl::Paint() {
    TCanvas* C = GetCanvas();
    const TRect R = GetClientRect();
    C->GetBrush()->SetColor(GetColor());
    C->FillRect(R);
    C->GetBrush()->SetColor(clBtnShadow);
    C->FrameRect(R);
    C->SetFont(GetFont());
    C->GetBrush()->SetStyle(bsClear);
    // The text is clipped one pixel inside the client area, so a long name cannot overwrite the
    // frame.
    C->TextRect(Rect(R.left + 1, R.top + 1, R.right - 1, R.bottom - 1), 3, 2, ClassName());
}

VCL_PUBLISH(TPlaceholderComponent, TComponent) {}

void TPlaceholderComponent::SetStoredClassName(std::string_view Name) {
    FStoredClass = &PlaceholderClass(Name, StaticClass());
}

} // namespace vcl
