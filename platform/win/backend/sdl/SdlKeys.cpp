// SPDX-License-Identifier: MIT
// SDL keys to virtual-key codes.
#include "win/backend/sdl/SdlBackend.h"
#include "win/backend/sdl/VirtKeys.h"

namespace win {

namespace {

// Goes by what the layout puts on the key, so a letter that the layout moves keeps its own code:
// SDLK_c is two past SDLK_a and gives 'C'. A result of 0 means no match here, and SdlKeyToVirtKey
// then tries the key's position.
WORD FromKeycode(SDL_Keycode Key) {
    if (Key >= SDLK_a && Key <= SDLK_z) return static_cast<WORD>('A' + (Key - SDLK_a));
    if (Key >= SDLK_0 && Key <= SDLK_9) return static_cast<WORD>('0' + (Key - SDLK_0));
    if (Key >= SDLK_F1 && Key <= SDLK_F12) return static_cast<WORD>(VK_F1 + (Key - SDLK_F1));
    // SDL's codes for F13 to F24 do not follow on from F12, so they need a range of their own.
    if (Key >= SDLK_F13 && Key <= SDLK_F24) return static_cast<WORD>(vkx::VK_F13 + (Key - SDLK_F13));
    switch (Key) {
    case SDLK_RETURN:
    case SDLK_RETURN2: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    // Left and right fold into one code for Shift, Ctrl and Alt, so the side is lost here; the two
    // GUI keys keep theirs.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return vkx::VK_RWIN;
    case SDLK_APPLICATION: return vkx::VK_APPS;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return vkx::VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return vkx::VK_SCROLL;
    case SDLK_PAUSE: return vkx::VK_PAUSE;
    case SDLK_PRINTSCREEN: return vkx::VK_SNAPSHOT;
    default: return 0;
    }
}

// The keypad by position: digits and the point with Num Lock, the navigation
// keys printed on them without it, as the platform's keyboard driver does.
WORD FromKeypad(SDL_Scancode Scan, bool NumLock) {
    // Indexed by the digit on the key, 0 first: 7 without Num Lock gives Navigation[7], VK_HOME.
    static constexpr WORD Navigation[10] = {VK_INSERT,     VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                            vkx::VK_CLEAR, VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
    if (Scan >= SDL_SCANCODE_KP_1 && Scan <= SDL_SCANCODE_KP_0) {
        // SDL numbers the keypad 1 to 9 and then 0. Without the special case the 0 key would come
        // out as 10, one past the end of Navigation.
        int digit = Scan == SDL_SCANCODE_KP_0 ? 0 : Scan - SDL_SCANCODE_KP_1 + 1;
        return NumLock ? static_cast<WORD>(vkx::VK_NUMPAD0 + digit) : Navigation[digit];
    }
    switch (Scan) {
    case SDL_SCANCODE_KP_PERIOD: return NumLock ? vkx::VK_DECIMAL : VK_DELETE;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_KP_PLUS: return vkx::VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return vkx::VK_SUBTRACT;
    case SDL_SCANCODE_KP_MULTIPLY: return vkx::VK_MULTIPLY;
    case SDL_SCANCODE_KP_DIVIDE: return vkx::VK_DIVIDE;
    default: return 0;
    }
}

// Keys whose keycode names no letter, digit or function: the key's position
// on a US keyboard, which is how the platform numbers its punctuation keys.
WORD FromScancode(SDL_Scancode Scan) {
    // Reached when the layout's character has no code above: on a Cyrillic layout the key at the
    // US C position still gives 'C'.
    if (Scan >= SDL_SCANCODE_A && Scan <= SDL_SCANCODE_Z)
        return static_cast<WORD>('A' + (Scan - SDL_SCANCODE_A));
    // The 0 key comes after 9 in SDL's order, so it has its own case below. On a French layout the
    // unshifted 1 key types '&', which FromKeycode does not know, and becomes '1' here.
    if (Scan >= SDL_SCANCODE_1 && Scan <= SDL_SCANCODE_9)
        return static_cast<WORD>('1' + (Scan - SDL_SCANCODE_1));
    switch (Scan) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SEMICOLON: return vkx::VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return vkx::VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return vkx::VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return vkx::VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return vkx::VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return vkx::VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return vkx::VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return vkx::VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return vkx::VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return vkx::VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return vkx::VK_OEM_7;
    case SDL_SCANCODE_NONUSBACKSLASH: return vkx::VK_OEM_102;
    default: return 0;
    }
}

// Relies on SDL numbering these keys in one unbroken run, from divide through the digits to the
// point.
bool IsKeypad(SDL_Scancode Scan) {
    return Scan >= SDL_SCANCODE_KP_DIVIDE && Scan <= SDL_SCANCODE_KP_PERIOD;
}

} // namespace

// Returns 0 for a key with no virtual-key code, and Translate then drops the event.
WORD SdlKeyToVirtKey(SDL_Keycode Key, SDL_Scancode Scan, Uint16 Mods) {
    // The keypad comes first and its answer is final, even 0, since only this path looks at Num
    // Lock.
    if (IsKeypad(Scan)) return FromKeypad(Scan, (Mods & KMOD_NUM) != 0);
    if (WORD vk = FromKeycode(Key)) return vk;
    return FromScancode(Scan);
}

} // namespace win
