// SPDX-License-Identifier: MIT
// What the shared libraries export. Every library is built with hidden
// visibility, so a class or free function is part of the ABI only when its
// declaration in a public header carries VANTREL_API:
//
//     class VANTREL_API TMyControl : public vcl::TWinControl { ... };
//     VANTREL_API int MyFunction(int Value);
//     extern VANTREL_API TMySettings MySettings;
//
// Put it on every class with a body and every free function or variable
// declared in an installed header; leave it off templates, inline functions,
// enums and anything declared in an internal header or a .cpp file. The same
// spelling serves building the library and using it: with ELF there is no
// import side to mark.
#pragma once

#define VANTREL_API __attribute__((visibility("default")))
