// SPDX-License-Identifier: MIT
// Internal to the COMBOBOX class: the state of one combo box, shared by its
// message handling (ComboBoxControl.cpp), its list and keys (ComboBoxDrop.cpp)
// and its painting (ComboBoxPaint.cpp).
#pragma once

#include "win/WinTypes.h"

#include <string>

namespace win {

struct TComboBoxWindow {
    HWND Handle = nullptr;
    HWND Owner = nullptr; // the parent at creation: the notifications' target
    HWND Edit = nullptr;  // CBS_SIMPLE and CBS_DROPDOWN
    HWND List = nullptr;
    DWORD Kind = CBS_DROPDOWN; // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST
    bool OwnerDraw = false;
    HFONT Font = nullptr;
    int FieldHeight = 0; // the selection field's item height, 0 for the font's
    int VisibleRows = 8;
    bool Dropped = false;
    int SelectionBeforeDrop = -1;
    bool ButtonDown = false;  // the button or the field pressed in
    bool ListPressed = false; // a press that began in the dropped list
    bool Focused = false;
    // Set while the combo box writes its edit's text: that is no edit by the user.
    bool SettingText = false;
    int WheelRest = 0;
    // Typed-ahead prefix of the list-only style, and when it was typed.
    std::string Prefix;
    DWORD PrefixTime = 0;
};

TComboBoxWindow* ComboOf(HWND Wnd);
// The combo box whose list List is, floating or not.
TComboBoxWindow* ComboOfList(HWND List);
void ComboNotify(TComboBoxWindow& C, WORD Code);
int ComboSelection(const TComboBoxWindow& C);
std::string ComboItemText(const TComboBoxWindow& C, int Index);
int ComboFieldHeight(const TComboBoxWindow& C);
// Writes the edit's text (selected whole) without CBN_EDITCHANGE.
void ComboSetEditText(TComboBoxWindow& C, const std::string& Text);
// The button's and the field's places in client coordinates.
RECT ComboButtonRect(const TComboBoxWindow& C);
RECT ComboFieldRect(const TComboBoxWindow& C);
void ComboLayout(TComboBoxWindow& C);

// Selection by the user: the list follows, the edit shows the item's text,
// and the parent hears CBN_SELCHANGE when it changed.
void ComboSelectByUser(TComboBoxWindow& C, int Index);
void ComboDropDown(TComboBoxWindow& C);
enum class TCloseUp { Accept, Cancel };
void ComboCloseUp(TComboBoxWindow& C, TCloseUp How);
// Keys of the combo box and of its edit; returns whether the key was taken.
bool ComboKeyDown(TComboBoxWindow& C, WPARAM Key, bool Alt);
void ComboChar(TComboBoxWindow& C, char32_t Char);
void ComboWheel(TComboBoxWindow& C, WPARAM WParam);
// The procedures put in front of the list's and the edit's.
LRESULT ComboListProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
LRESULT ComboEditProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

void PaintCombo(TComboBoxWindow& C);

} // namespace win
