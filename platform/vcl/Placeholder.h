// SPDX-License-Identifier: MIT
#pragma once
// Stand-ins for components of classes this program does not have, made by a lenient form read.
// A placeholder answers the stored class name (ClassName, ClassInfo) so that writing the form
// back names the class it stood for; what it could not apply is kept as text on it
// (TComponent::GetKeptText) and written back in place.

#include "vcl/Controls.h"
#include "win/Export.h"

#include <string_view>

namespace vcl {

/// The class information a placeholder of that class name reports: Base's properties under the
/// stored name. Made once per name and base, never registered (GetClass does not find it).
VANTREL_API const TClassInfo& PlaceholderClass(std::string_view ClassName, const TClassInfo& Base);

/// A control of an unknown class: a frame with the class name at its stored bounds, holding its
/// child controls.
class VANTREL_API TPlaceholderControl : public TCustomControl {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo* ClassInfo() const override { return FStoredClass ? FStoredClass : &StaticClass(); }

    explicit TPlaceholderControl(TComponent* AOwner);
    /// Takes the class name it stands for (see PlaceholderClass).
    void SetStoredClassName(std::string_view Name);

protected:
    void Paint() override;

private:
    friend struct VclDescribe_TPlaceholderControl;
    const TClassInfo* FStoredClass = nullptr;
};

/// A component of an unknown class that is no control (a dialog, a timer, a list of actions).
class VANTREL_API TPlaceholderComponent : public TComponent {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo* ClassInfo() const override { return FStoredClass ? FStoredClass : &StaticClass(); }

    explicit TPlaceholderComponent(TComponent* AOwner) : TComponent(AOwner) {}
    void SetStoredClassName(std::string_view Name);

private:
    friend struct VclDescribe_TPlaceholderComponent;
    const TClassInfo* FStoredClass = nullptr;
};

} // namespace vcl
