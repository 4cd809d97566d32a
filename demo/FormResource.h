// SPDX-License-Identifier: MIT
// The stored form descriptions travel inside the program as RCDATA resources
// named after their form class, as the class library keeps them; a form's
// constructor reads its own.
#pragma once

#include "vcl/Classes.h"

#include <string>
#include <string_view>

namespace orlenby {

// The text of the RCDATA resource Name of the module that holds the demo's
// code. Throws vcl::EReadError naming FileName when the module lacks it.
std::string_view FormResourceText(const char* Name, const std::string& FileName);

// Fills Root from that description; errors read "FileName:line:column: why".
void ReadFormResource(vcl::TComponent* Root, const char* Name, const std::string& FileName);

} // namespace orlenby
