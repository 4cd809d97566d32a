// SPDX-License-Identifier: MIT
// The scope guards and the ASCII case folding of names.
#include "user_fixture.h"

#include "win/Ascii.h"
#include "win/Guards.h"
#include "win/Surface.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace wintest;

// The tests leave scopes both normally and by an exception and then look at what the guards left
// behind. For the DC guards that is whether the DC still has a surface and whether the window
// still has an area to repaint. For ScopeExit and ScopeFail it is a counter, or which exception
// reaches the handler. The name tests check that case folding stops at the ASCII letters.
TEST_F(WinTest, DCGuardsGiveBackTheirDCAlsoWhenDrawingThrows) {
    HWND W = Make("w", WS_POPUP | WS_VISIBLE, {0, 0, 100, 80});
    win::HDC Kept = nullptr;
    // Notes the DC before throwing, so that it can be looked up after the guard has gone. The
    // guard is a temporary in the calling expression and lives until the call is left.
    auto Draw = [&](win::HDC DC) {
        Kept = DC;
        ASSERT_NE(win::GetDCSurface(DC), nullptr);
        throw std::runtime_error("drawing failed");
    };
    EXPECT_THROW(Draw(win::WindowDC(W)), std::runtime_error);
    EXPECT_EQ(win::GetDCSurface(Kept), nullptr);
    EXPECT_THROW(Draw(win::WindowDC::Window(W)), std::runtime_error);
    EXPECT_EQ(win::GetDCSurface(Kept), nullptr);

    // The paint guard validates what it painted: nothing is owed afterwards.
    win::InvalidateRect(W, nullptr, FALSE);
    // The guard stands in the block, so unwinding destroys it before EXPECT_THROW sees the
    // exception.
    EXPECT_THROW(
        {
            win::PaintDC DC(W);
            Draw(DC);
        },
        std::runtime_error);
    EXPECT_EQ(win::GetDCSurface(Kept), nullptr);
    win::RECT R{};
    EXPECT_FALSE(win::GetUpdateRect(W, &R, FALSE));
}

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
    struct Row {
        const char* In;
        const char* Lower;
    };
    // "@" and "[" are the neighbours of A and Z, and "`" comes just before a, so a range that is
    // off by one would show.
    const Row Rows[] = {{"", ""},
                        {"MS Sans Serif", "ms sans serif"},
                        {"@[Z]`", "@[z]`"},
                        // UTF-8 bytes pass through: "ÄÖ" stays upper case.
                        {"\xC3\x84\xC3\x96x", "\xC3\x84\xC3\x96x"}};
    for (const Row& R : Rows)
        EXPECT_EQ(win::AsciiLower(R.In), R.Lower) << R.In;
    EXPECT_TRUE(win::SameAsciiText("Edit", "eDIT"));
    EXPECT_FALSE(win::SameAsciiText("Edit", "Edit1"));
    EXPECT_FALSE(win::SameAsciiText("\xC3\x84", "\xC3\xA4")); // Ä and ä: not ASCII
}

TEST(ScopeGuards, ScopeExitRunsOnEveryExitUnlessReleased) {
    int Runs = 0;
    {
        win::ScopeExit Guard([&] { ++Runs; });
    }
    EXPECT_EQ(Runs, 1);
    EXPECT_THROW(
        {
            win::ScopeExit Guard([&] { ++Runs; });
            throw std::runtime_error("x");
        },
        std::runtime_error);
    EXPECT_EQ(Runs, 2);
    {
        win::ScopeExit Guard([&] { ++Runs; });
        Guard.Release();
    }
    EXPECT_EQ(Runs, 2);
}

// An exception leaving a destructor during unwinding would end the program. A guard therefore lets
// its clean-up's exception out when no other is under way, and otherwise drops it so that the
// first arrives.
TEST(ScopeGuards, AThrowingCleanUpGoesOnUnlessAnotherExceptionIsOnItsWay) {
    auto Throwing = [] { throw std::logic_error("clean-up"); };
    EXPECT_THROW({ win::ScopeExit Guard(Throwing); }, std::logic_error);
    try {
        win::ScopeExit Guard(Throwing);
        throw std::runtime_error("first");
    } catch (const std::runtime_error& E) {
        EXPECT_STREQ(E.what(), "first");
    }
    try {
        // ScopeFail runs its clean-up just when another exception is passing, so what the clean-up
        // throws is dropped here.
        win::ScopeFail Guard(Throwing);
        throw std::runtime_error("first");
    } catch (const std::runtime_error& E) {
        EXPECT_STREQ(E.what(), "first");
    }
}

TEST(ScopeGuards, ScopeFailRunsOnlyWhenAnExceptionLeaves) {
    int Runs = 0;
    {
        win::ScopeFail Guard([&] { ++Runs; });
    }
    EXPECT_EQ(Runs, 0);
    try {
        win::ScopeFail Guard([&] { ++Runs; });
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
        // Inside a handler, a new scope that ends normally is no failure.
        {
            win::ScopeFail Inner([&] { Runs += 10; });
        }
    }
    // The outer guard added 1. Had Inner taken the exception being handled for a failure of its
    // own, the count would be 11.
    EXPECT_EQ(Runs, 1);
}

} // namespace
