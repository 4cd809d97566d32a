// SPDX-License-Identifier: MIT
// RegisterComponents and the palette a registration host shows: pages in the
// order first named, classes in the order registered.
#include "vcl/Palette.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

class Palette : public ::testing::Test {
protected:
    void SetUp() override { ClearPalette(); }
    void TearDown() override { ClearPalette(); }

    static std::vector<std::string> Names(const TPalettePage& Page) {
        std::vector<std::string> Result;
        for (const TClassInfo* C : Page.Classes)
            Result.push_back(C->Name());
        return Result;
    }
};

} // namespace

TEST_F(Palette, PagesKeepTheirFirstPlaceAndClassesTheirRegistrationOrder) {
    RegisterComponents("Standard", {&TEdit::StaticClass(), &TLabel::StaticClass()});
    RegisterComponents<TButton>("Extra");
    RegisterComponents("standard", {&TGroupBox::StaticClass(), &TEdit::StaticClass()});

    const auto& Pages = GetPalettePages();
    ASSERT_EQ(Pages.size(), 2u);
    EXPECT_EQ(Pages[0].Name, "Standard");
    EXPECT_EQ(Names(Pages[0]), (std::vector<std::string>{"TEdit", "TLabel", "TGroupBox"}));
    EXPECT_EQ(Pages[1].Name, "Extra");
    EXPECT_EQ(Names(Pages[1]), (std::vector<std::string>{"TButton"}));
    ASSERT_NE(FindPalettePage("EXTRA"), nullptr);
    EXPECT_EQ(FindPalettePage("Missing"), nullptr);
    EXPECT_EQ(GetClass("TGroupBox"), &TGroupBox::StaticClass());
}

TEST_F(Palette, BadRegistrationsAreRefusedWhole) {
    EXPECT_THROW(RegisterComponents("", {&TEdit::StaticClass()}), EInvalidOperation);
    EXPECT_THROW(RegisterComponents("Page", {&TEdit::StaticClass(), nullptr}), EInvalidOperation);
    // A class that cannot be made by name cannot be placed from the palette.
    EXPECT_THROW(RegisterComponents("Page", {&TPersistent::StaticClass()}), EInvalidOperation);
    EXPECT_TRUE(GetPalettePages().empty());
}
