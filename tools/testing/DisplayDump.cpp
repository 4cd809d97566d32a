// SPDX-License-Identifier: MIT
// Dumps of what a run shows: the window tree with texts and places, focus,
// caret, cursor, beeps and clipboard as text, and the screen as a PNG. The
// same session gives the same text on every backend; the region and mask
// lines tell the display test's comparison where windows are and where the
// blinking caret may differ.
#include "testing/DisplaySession.h"

#include "win/Files.h"
#include "win/HeadlessBackend.h"
#include "win/backend/sdl/SdlBackend.h"
#include "win/user/WindowInternal.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace win {

namespace {

std::string Quoted(const std::string& Text) {
    std::string out = "\"";
    for (char c : Text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string RectText(const RECT& R) {
    return std::to_string(R.left) + "," + std::to_string(R.top) + "," + std::to_string(R.right) + "," +
           std::to_string(R.bottom);
}

void DumpWindow(std::ostream& Out, HWND Wnd, int Depth) {
    char cls[64] = {};
    GetClassName(Wnd, cls, sizeof cls);
    RECT r;
    GetWindowRect(Wnd, &r);
    Out << std::string(static_cast<size_t>(Depth) * 2, ' ') << (Depth ? "child " : "top ")
        << Quoted(GetWindowTextString(Wnd)) << " class=" << cls;
    if (Depth) Out << " id=" << GetWindowLongPtr(Wnd, GWLP_ID);
    Out << " rect=" << RectText(r);
    Out << ((GetWindowLongPtr(Wnd, GWL_STYLE) & WS_VISIBLE) ? " visible" : " hidden");
    if (!IsWindowEnabled(Wnd)) Out << " disabled";
    if (GetActiveWindow() == Wnd) Out << " active";
    if (GetFocus() == Wnd) Out << " focus";
    if (GetCapture() == Wnd) Out << " capture";
    Out << "\n";
    for (HWND c = GetWindow(Wnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        DumpWindow(Out, c, Depth + 1);
}

bool CaretRect(RECT& Out) {
    const TState& s = State();
    TWnd* owner = s.CaretExists ? FindWnd(s.Caret.Owner) : nullptr;
    if (!owner) return false;
    POINT o = ClientScreenOrigin(*owner);
    Out = {o.x + s.Caret.Pos.x, o.y + s.Caret.Pos.y, o.x + s.Caret.Pos.x + s.Caret.Width,
           o.y + s.Caret.Pos.y + s.Caret.Height};
    return true;
}

} // namespace

bool IsDumpName(const std::string& Name) {
    return !Name.empty() && Name.find_first_of("/\\") == std::string::npos && Name[0] != '.';
}

bool WriteDisplayDump(const std::string& Dir, const std::string& Name, std::string* Error) {
    if (!IsDumpName(Name)) {
        if (Error) *Error = "\"" + Name + "\" is not a dump name (no slashes, not starting with a dot)";
        return false;
    }
    std::ostringstream out;
    SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    out << "screen " << screen.cx << "x" << screen.cy << "\n";
    std::vector<RECT> regions;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DumpWindow(out, w, 0);
        RECT r;
        if (IsWindowVisible(w) && GetWindowRect(w, &r)) regions.push_back(r);
    }
    RECT caret;
    bool hasCaret = CaretRect(caret);
    out << "caret " << (hasCaret ? RectText(caret) : "none") << "\n";
    out << "cursor " << GetCursorShapeName(GetCursor()) << "\n";
    out << "beeps " << (headless::IsActive() ? headless::BeepCount() : SdlBeepCount()) << "\n";
    out << "clipboard " << (IsClipboardFormatAvailable(CF_TEXT) ? Quoted(GetClipboardText()) : "none")
        << "\n";
    for (const RECT& r : regions)
        out << "region " << RectText(r) << "\n";
    // The caret blinks by the clock, which differs between runs: its place
    // (and a pixel around it) is left out of pixel comparisons.
    if (hasCaret)
        out << "mask " << RectText({caret.left - 1, caret.top - 1, caret.right + 1, caret.bottom + 1})
            << "\n";

    std::string base = Dir + "/" + Name;
    std::string why;
    if (!WriteFileAtomic(base + ".txt", out.str(), why)) {
        if (Error) *Error = why;
        return false;
    }
    return SaveScreenshot(nullptr, base + ".png", Error) == TRUE;
}

} // namespace win
