// SPDX-License-Identifier: MIT
#pragma once

#include "win/Export.h"
// The exceptions the class library raises. Every one derives from vcl::Exception so that
// the message loop can report any of them through Application->OnException.

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vcl {

class VANTREL_API Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Msg) : std::runtime_error(Msg) {}
    std::string Message() const { return what(); }
};

/// A text or value that cannot be converted, or an Assign between unrelated classes.
class VANTREL_API EConvertError : public Exception {
public:
    using Exception::Exception;
};

/// An operation the object's state does not allow (focusing a hidden control, ...).
class VANTREL_API EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

/// Naming and ownership errors: an invalid or duplicate component name.
class VANTREL_API EComponentError : public Exception {
public:
    using Exception::Exception;
};

/// A class name that the class registry does not know.
class VANTREL_API EClassNotFound : public Exception {
public:
    using Exception::Exception;
};

/// An unknown property, a value of the wrong type, or a property path that leads nowhere.
class VANTREL_API EPropertyError : public Exception {
public:
    using Exception::Exception;
};

/// An index out of range or an operation a list does not allow (Insert into a sorted list).
class VANTREL_API EListError : public Exception {
public:
    using Exception::Exception;
};

class VANTREL_API EStringListError : public EListError {
public:
    using EListError::EListError;
};

/// Memory that could not be had: raised where the library asks for something large (a
/// bitmap) and put in place of a bare std::bad_alloc when one is reported.
class VANTREL_API EOutOfMemory : public Exception {
public:
    using Exception::Exception;
};

/// The text to report for E: its message, or "Out of memory" for a std::bad_alloc,
/// whose own text says nothing to a user.
inline std::string ExceptionMessage(const std::exception& E) {
    if (dynamic_cast<const std::bad_alloc*>(&E)) return "Out of memory";
    return E.what();
}

/// Text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD, so that a
/// message quoting broken input stays valid UTF-8.
VANTREL_API std::string ValidUtf8(std::string_view Text);

/// A malformed or unusable form description. The message reads "file:line:column: reason";
/// the parts are kept for callers that want to point at the place themselves.
class VANTREL_API EReadError : public Exception {
public:
    EReadError(std::string AFile, int ALine, int AColumn, std::string AReason)
        : Exception(ValidUtf8(AFile + ":" + std::to_string(ALine) + ":" + std::to_string(AColumn) + ": " +
                              AReason)),
          File(std::move(AFile)), Line(ALine), Column(AColumn), Reason(ValidUtf8(AReason)) {}

    std::string File;
    int Line;   // 1-based
    int Column; // 1-based, counted in bytes
    std::string Reason;
};

} // namespace vcl
