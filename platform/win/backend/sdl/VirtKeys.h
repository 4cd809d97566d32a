// SPDX-License-Identifier: MIT
// Virtual-key codes that the window system's header does not spell out, as the
// platform numbers them. In a namespace of their own, so that they never clash
// with the header should it come to define them.
#pragma once

#include "win/WinTypes.h"

namespace win::vkx {

constexpr WORD VK_CLEAR = 0x0C;
constexpr WORD VK_PAUSE = 0x13;
constexpr WORD VK_SNAPSHOT = 0x2C;
constexpr WORD VK_RWIN = 0x5C;
constexpr WORD VK_APPS = 0x5D;
constexpr WORD VK_NUMPAD0 = 0x60;
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_DECIMAL = 0x6E;
constexpr WORD VK_DIVIDE = 0x6F;
constexpr WORD VK_F13 = 0x7C;
constexpr WORD VK_NUMLOCK = 0x90;
constexpr WORD VK_SCROLL = 0x91;
constexpr WORD VK_OEM_1 = 0xBA; // ;:
constexpr WORD VK_OEM_PLUS = 0xBB;
constexpr WORD VK_OEM_COMMA = 0xBC;
constexpr WORD VK_OEM_MINUS = 0xBD;
constexpr WORD VK_OEM_PERIOD = 0xBE;
constexpr WORD VK_OEM_2 = 0xBF; // /?
constexpr WORD VK_OEM_3 = 0xC0; // `~
constexpr WORD VK_OEM_4 = 0xDB; // [{
constexpr WORD VK_OEM_5 = 0xDC; // backslash
constexpr WORD VK_OEM_6 = 0xDD; // ]}
constexpr WORD VK_OEM_7 = 0xDE; // '"
constexpr WORD VK_OEM_102 = 0xE2;

} // namespace win::vkx
