// SPDX-License-Identifier: MIT
// The component palette of a registration host: pages in the order they were
// first named, each with its classes in the order they were registered.
#pragma once

#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace vcl {

struct VANTREL_API TPalettePage {
    std::string Name;
    std::vector<const TClassInfo*> Classes;
};

/// Puts the classes on the page (created at the end of the palette when new) and
/// registers them by name. A class already on that page keeps its place. An
/// empty page name, a null class or a class that cannot be created by name is
/// refused with EInvalidOperation before anything is registered.
VANTREL_API void RegisterComponents(const std::string& Page,
                                    std::initializer_list<const TClassInfo*> Classes);
VANTREL_API void RegisterComponents(const std::string& Page, const std::vector<const TClassInfo*>& Classes);
/// RegisterComponents<TA, TB>("Page").
template <class... T> void RegisterComponents(const std::string& Page) {
    RegisterComponents(Page, {&T::StaticClass()...});
}

/// The palette as registered so far.
VANTREL_API const std::vector<TPalettePage>& GetPalettePages();
/// The page of that name (case-insensitive), or nullptr.
VANTREL_API const TPalettePage* FindPalettePage(const std::string& Page);
/// Empties the palette; the classes stay registered by name.
VANTREL_API void ClearPalette();

} // namespace vcl
