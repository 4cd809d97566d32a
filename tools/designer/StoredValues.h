// SPDX-License-Identifier: MIT
// Values a form's description gives that the designer writes back as they
// were read until they change in the designer:
//   - each component's Text, which a control may rewrite as it loads (a
//     numeric edit formats its value with the number settings in force): it
//     is written as stored while the control still shows what it showed once
//     read;
//   - where a desktop draws the frames, the form's place and size, which its
//     window manager changes as it frames the window: they change only when
//     the user sets them.
#pragma once

#include "vcl/TypInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace designer {

// Whether the form's place and size in its description follow its window
// (the platform draws the frame) or stay as read (a desktop frames it).
enum class TFormGeometry { FromWindow, AsStored };

class TStoredValues {
public:
    // Stored: the description as read; Loaded: what the writer gave for the
    // form just read from it. Replaces what was kept before.
    void Read(const std::string& Stored, const std::string& Loaded, TFormGeometry Geometry);
    // The user set a geometry property of the form: its own value is written from now on.
    void GeometryChanged(std::string_view Property);
    void Renamed(const std::string& From, const std::string& To);
    // The writer's text with the kept values in place; FormClass orders the
    // form's geometry lines.
    std::string Apply(const std::string& Text, const vcl::TClassInfo& FormClass) const;

    static bool IsGeometry(std::string_view Property);

private:
    struct TKeptText {
        std::string Component;
        std::string Stored;
        std::string Loaded;
    };
    struct TKeptGeometry {
        std::string Property;
        std::string Value; // empty: the user's, written as the form has it
    };
    std::vector<TKeptText> FTexts;
    std::vector<TKeptGeometry> FGeometry;
    std::string FRoot;
    bool FKeepGeometry = false;
};

} // namespace designer
