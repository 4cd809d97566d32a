// SPDX-License-Identifier: MIT
// The palette store behind RegisterComponents.
#include "vcl/Palette.h"
#include "win/Ascii.h"

#include <algorithm>

namespace vcl {

namespace {

// Holds one program-wide list of palette pages, each a name with the classes registered on it.
// Registration checks its whole input, then finds or adds the page and appends the classes not yet
// there. The lookup functions hand out the stored pages themselves, so a pointer to a page lasts
// only until a new page is added or the palette is cleared.
std::vector<TPalettePage>& Pages() {
    static std::vector<TPalettePage> Palette;
    return Palette;
}

TPalettePage* FindPage(const std::string& Page) {
    for (TPalettePage& P : Pages())
        if (win::SameAsciiText(P.Name, Page)) return &P;
    return nullptr;
}

} // namespace

void RegisterComponents(const std::string& Page, const std::vector<const TClassInfo*>& Classes) {
    if (Page.empty()) throw EInvalidOperation("A palette page needs a name");
    // The whole list is checked before anything is stored, so one bad class leaves the palette and
    // the class registry as they were.
    for (const TClassInfo* Class : Classes) {
        if (!Class) throw EInvalidOperation("No class to register on page " + Page);
        if (!Class->Factory())
            throw EInvalidOperation("Class " + Class->Name() +
                                    " cannot be created and so cannot go on page " + Page);
    }
    TPalettePage* Target = FindPage(Page);
    if (!Target) {
        Pages().push_back(TPalettePage{Page, {}});
        Target = &Pages().back();
    }
    for (const TClassInfo* Class : Classes) {
        RegisterClass(*Class);
        if (std::find(Target->Classes.begin(), Target->Classes.end(), Class) == Target->Classes.end())
            Target->Classes.push_back(Class);
    }
}

void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Classes) {
    RegisterComponents(Page, std::vector<const TClassInfo*>(Classes));
}

const std::vector<TPalettePage>& GetPalettePages() {
    return Pages();
}

const TPalettePage* FindPalettePage(const std::string& Page) {
    return FindPage(Page);
}

void ClearPalette() {
    Pages().clear();
}

} // namespace vcl
