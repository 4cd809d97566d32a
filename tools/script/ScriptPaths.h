// SPDX-License-Identifier: MIT
// Names in scripts. A path starts at the main form (`NumEdit971.Value`,
// `Caption`); a first step that names nothing there names another form
// (`Form2.Label1.Caption`, `Form2.Caption`). Later steps walk owned components,
// published fields (`ComboBox971.List`) and published object-valued properties
// (`NumEdit971.Font.Name`).
#pragma once

#include "vcl/Classes.h"
#include "win/Export.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace vcl {
class TControl;
}

namespace script {

/// A name that leads nowhere, or a value that is refused: the message says which.
class VANTREL_API ERunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct VANTREL_API TPathStart {
    vcl::TComponent* Root = nullptr; // the main form or the form the path names
    std::string Rest;                // the path from there
};

/// Where a path starts. Throws ERunError when its first step names nothing.
VANTREL_API TPathStart ResolvePathStart(std::string_view Path, vcl::TComponent* MainForm);

/// The component a path names. Throws ERunError.
VANTREL_API vcl::TComponent* ResolveComponent(std::string_view Path, vcl::TComponent* MainForm);
/// The control a path names; ERunError for a component that is not a control.
VANTREL_API vcl::TControl* ResolveControl(std::string_view Path, vcl::TComponent* MainForm);

/// The path scripts use for a component: names up the owners, a field or
/// property name for an unnamed part, the form's name for a component of
/// another form ("Form2.Label1") and for a form itself.
VANTREL_API std::string ComponentPath(const vcl::TComponent* Component, const vcl::TComponent* MainForm);

} // namespace script
