// SPDX-License-Identifier: MIT
#pragma once
// Writing components as text form descriptions: the root's block with its stored properties,
// then the blocks of its children (GetChildren), nested as their parents hold them. A property is
// written only when TPropInfo::IsStored says so, in stored order; sub-objects as dotted names.
// Text kept on a component (TComponent::GetKeptText) is written back where it stood.

#include "vcl/Classes.h"
#include "vcl/FormParser.h"
#include "win/Export.h"

#include <string>

namespace vcl {

/// How whole floating-point values are written: 1.0, which reads back as a
/// float, or 1, as the class library's own descriptions have them.
enum class TWholeFloats { WithPoint, AsIntegers };

class VANTREL_API TWriter {
public:
    explicit TWriter(TComponent* Root, TWholeFloats Floats = TWholeFloats::WithPoint);
    std::string WriteRoot();
    /// One component of the root with its children, as WriteRoot nests it, for
    /// copying components on their own.
    std::string WriteBranch(TComponent* Instance);

private:
    void WriteComponent(TComponent* Instance, int Indent);
    void WriteProperties(TPersistent* Instance, const std::string& Prefix, int Indent, int Depth);
    /// Text a lenient read kept on the component being written: each line goes right after the
    /// property it followed in the description (Name; empty for the first).
    void WriteKept(size_t Index, int Indent);
    void WriteKeptAfter(const std::string& Name, int Indent);
    bool IsKeptInstead(const std::string& Name) const;
    void WriteKeptValues(TComponent* Instance, const std::string& Name, const std::string& Prefix,
                         int Indent);

    TComponent* FRoot;
    const std::vector<TKeptProperty>* FKept = nullptr;
    std::vector<bool> FKeptWritten;
    TWholeFloats FFloats;
    std::string FOut;
};

VANTREL_API std::string WriteComponent(TComponent* Root, TWholeFloats Floats = TWholeFloats::WithPoint);
VANTREL_API void WriteComponentFile(TComponent* Root, const std::string& FileName);

/// One value in form notation on one line: 'it''s', #13, 12, $FF is written as 255, 0.1, [a, b],
/// ('x' 'y'), {0A0B}. Floats are written with the fewest digits that read back to the same double,
/// with ".0" added to whole numbers.
VANTREL_API std::string FormatValue(const TFormValue& Value);
VANTREL_API std::string FormatFloat(double Value);
VANTREL_API std::string QuoteString(const std::string& S);

} // namespace vcl
