// The stored form descriptions travel inside the program as RCDATA resources
// named after their form class, as the class library keeps them; a form's
// constructor reads its own.
#pragma once

#include "vcl/Classes.h"

#include <string>

namespace orlenby {

// Fills Root from that description; errors read "FileName:line:column: why".
void ReadFormResource(vcl::TComponent* Root, const char* Name, const std::string& FileName);

} // namespace orlenby
