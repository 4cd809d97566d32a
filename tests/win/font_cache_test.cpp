// SPDX-License-Identifier: MIT
// The font cache's bounds: names that resolve to one file share one sized
// face, and no cache keeps every name, size or character it was asked for.
#include "win/Fonts.h"
#include "win/text/FontCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace win;

LOGFONT Logical(const std::string& Name, LONG Height) {
    LOGFONT L{};
    L.lfHeight = Height;
    L.lfWeight = FW_NORMAL;
    SetFaceNameField(L.lfFaceName, Name);
    return L;
}

TEST(FontCache, NamesResolvingToOneFileShareOneFaceAndItsGlyphs) {
    const auto first = gdi::ResolveFont(Logical("No Such Family 0", -13));
    ASSERT_FALSE(first->File.empty()) << "this machine has no font";
    const gdi::TGlyph* glyph = &first->Glyph(U'\u00E9');
    for (int I = 1; I < 4000; ++I) {
        const auto face = gdi::ResolveFont(Logical("No Such Family " + std::to_string(I), -13));
        ASSERT_EQ(face.get(), first.get()) << I;
    }
    EXPECT_EQ(&first->Glyph(U'\u00E9'), glyph); // still the one rendered at first
}

TEST(FontCache, FacesNoLongerAskedForAreGivenUp) {
    std::vector<std::weak_ptr<gdi::TSizedFace>> Sizes;
    for (LONG H = 8; H < 8 + 400; ++H)
        Sizes.push_back(gdi::ResolveFont(Logical("Sans", -H)));
    EXPECT_TRUE(Sizes.front().expired());
    EXPECT_FALSE(Sizes.back().expired());
}

TEST(FontCache, GlyphsOfAnyNumberOfCharactersStayBoundedButPinnedOnesHold) {
    const auto face = gdi::ResolveFont(Logical("Sans", -12));
    const char32_t Many = 3 * gdi::TSizedFace::MaxKeptGlyphs;
    {
        const gdi::TSizedFace::TPin pin(*face);
        const gdi::TGlyph& held = face->Glyph(0x100);
        const gdi::TGlyph copy = held;
        for (char32_t C = 0x101; C < 0x101 + Many; ++C)
            face->Glyph(C);
        EXPECT_EQ(held.Alpha, copy.Alpha); // not freed while pinned
        EXPECT_GT(face->KeptGlyphs(), gdi::TSizedFace::MaxKeptGlyphs);
    }
    for (char32_t C = 0x4E00; C < 0x4E00 + Many; ++C)
        face->Glyph(C);
    EXPECT_LE(face->KeptGlyphs(), gdi::TSizedFace::MaxKeptGlyphs);
}

} // namespace
