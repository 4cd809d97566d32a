// SPDX-License-Identifier: MIT
// Reading a form description into a form of a host that has no form classes
// of its own. The root's class is used when it is a registered form class;
// a class the host does not know (a program's TForm1) is read as a plain
// TForm. Such a generic form has no handler methods, so event bindings that
// name methods it lacks are refused, naming them all, unless the caller
// chooses to ignore them; they are then reported back so that a tracer can
// still hook them.
#pragma once

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "win/Export.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace script {

/// "FILE:LINE: why" (a description the reader refuses says "FILE:LINE:COLUMN: why").
class VANTREL_API EFormLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct VANTREL_API TUnboundEvent {
    vcl::TComponent* Component = nullptr; // the block's component
    vcl::TPersistent* Instance = nullptr; // what holds the event (the component or a sub-object)
    const vcl::TPropInfo* Prop = nullptr;
    std::string PropPath; // "OnClick", or "Font.OnChange"
    std::string Method;   // the name the description binds
};

struct VANTREL_API TLoadedForm {
    vcl::TCustomForm* Form = nullptr; // owned by the application
    std::vector<TUnboundEvent> Unbound;
};

/// The event a dotted property path of a class names ("OnClick",
/// "Font.OnChange"), found by the class descriptions alone, before anything is
/// created; nullptr when the path names no event.
VANTREL_API const vcl::TPropInfo* FindEventProperty(const vcl::TClassInfo* Class, std::string_view Path);

struct VANTREL_API TFormLoadOptions {
    bool IgnoreEvents = false; // read without the event bindings the form class cannot make
    bool Lenient = false;      // keep what the reader does not understand (vcl::TReadOptions::Lenient)
    /// The skips of a lenient read, when given; they also go to standard error.
    std::vector<vcl::TReadSkip>* Skipped = nullptr;
};

/// Creates the form through Application->CreateForm (the first form created
/// becomes the main form) and reads the description into it. Nothing is left
/// behind when it fails.
VANTREL_API TLoadedForm LoadFormFile(const std::string& FileName, const TFormLoadOptions& Options);
VANTREL_API TLoadedForm LoadFormFile(const std::string& FileName, bool IgnoreEvents);

} // namespace script
