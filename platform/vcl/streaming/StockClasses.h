// SPDX-License-Identifier: MIT
// The class library's own controls, kept in every program that reads forms.
#pragma once

namespace vcl::detail {

/// Makes sure each stock class is registered: a statically linked program
/// that names a class only in a form description would otherwise lose the
/// class's object file, and with it the registration, to the linker.
void RegisterStockClasses();

} // namespace vcl::detail
