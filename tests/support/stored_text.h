// SPDX-License-Identifier: MIT
// Checks on a component's stored text (a form description's object block):
// the properties written, in the order they are stored, and those left out.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace test_support {

// Every item stands in Block, each after the one before.
inline ::testing::AssertionResult StoredInOrder(const std::string& Block,
                                                std::initializer_list<std::string_view> Items) {
    std::size_t From = 0;
    std::string_view Before = "the block's start";
    for (std::string_view Item : Items) {
        const std::size_t At = Block.find(Item);
        if (At == std::string::npos)
            return ::testing::AssertionFailure() << "no \"" << Item << "\" in\n" << Block;
        if (At < From)
            return ::testing::AssertionFailure()
                   << "\"" << Item << "\" stands before \"" << Before << "\" in\n"
                   << Block;
        From = At + Item.size();
        Before = Item;
    }
    return ::testing::AssertionSuccess();
}

// None of the names stands in Block.
inline ::testing::AssertionResult StoresNone(const std::string& Block,
                                             std::initializer_list<std::string_view> Names) {
    for (std::string_view Name : Names)
        if (Block.find(Name) != std::string::npos)
            return ::testing::AssertionFailure() << "\"" << Name << "\" is stored in\n" << Block;
    return ::testing::AssertionSuccess();
}

} // namespace test_support
