// SPDX-License-Identifier: MIT
// Drops from other programs: files go to the window that accepts them as
// WM_DROPFILES, text to the window under the drop point as WM_DROPTEXT.
#include "win/user/WindowInternal.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace win {

namespace {

// One file drop, looked up by its handle while ConvertDrop sends WM_DROPFILES. Client is relative
// to the accepting window's client origin.
struct TDrop {
    std::vector<std::string> Files;
    POINT Client;
};

std::map<HDROP, TDrop>& Drops() {
    static std::map<HDROP, TDrop> drops;
    return drops;
}

const TDrop* FindDrop(HDROP Drop) {
    auto it = Drops().find(Drop);
    return it == Drops().end() ? nullptr : &it->second;
}

} // namespace

void DragAcceptFiles(HWND Wnd, BOOL Accept) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return;
    // This style bit is the whole registration: ConvertDrop reads it afresh at each file drop.
    const DWORD ex = Accept ? (w->ExStyle | WS_EX_ACCEPTFILES) : (w->ExStyle & ~WS_EX_ACCEPTFILES);
    SetWindowLongPtr(Wnd, GWL_EXSTYLE, static_cast<LONG_PTR>(ex));
}

UINT DragQueryFile(HDROP Drop, UINT Index, char* Buffer, UINT Size) {
    const TDrop* d = FindDrop(Drop);
    if (!d) return 0;
    if (Index == 0xFFFFFFFFu) return static_cast<UINT>(d->Files.size());
    if (Index >= d->Files.size()) return 0;
    const std::string& path = d->Files[Index];
    if (Buffer && Size > 0) {
        const std::size_t n = std::min<std::size_t>(path.size(), Size - 1);
        std::memcpy(Buffer, path.data(), n);
        Buffer[n] = '\0';
    }
    // The full length without the terminator, even when the copy was cut: a 10-character path with
    // Size 4 stores 3 characters and a null, yet returns 10.
    return static_cast<UINT>(path.size());
}

BOOL DragQueryPoint(HDROP Drop, POINT* Pt) {
    const TDrop* d = FindDrop(Drop);
    if (!d || !Pt) return FALSE;
    *Pt = d->Client;
    return TRUE;
}

void DragFinish(HDROP Drop) {
    // Erasing an unknown handle does nothing, so a handler may finish the drop before ConvertDrop
    // does so again.
    Drops().erase(Drop);
}

void ConvertDrop(const TInputEvent& E) {
    HWND under = WindowFromPoint(E.Pos);
    if (E.Kind == TInputKind::DropText) {
        TWnd* w = FindWnd(under);
        if (!w || E.Text.empty() || !IsEnabledChain(*w)) return;
        const POINT o = ClientScreenOrigin(*w);
        TDropText drop{E.Text.c_str(), POINT{E.Pos.x - o.x, E.Pos.y - o.y}};
        // The message points to this local and to E.Text, so a handler that keeps the text must
        // copy it before returning.
        SendMessage(under, WM_DROPTEXT, 0, reinterpret_cast<LPARAM>(&drop));
        return;
    }
    TWnd* w = FindWnd(under);
    // Climbs to the nearest window that accepts files, starting with the one under the pointer.
    while (w && !(w->ExStyle & WS_EX_ACCEPTFILES))
        w = w->Parent ? FindWnd(w->Parent) : nullptr;
    if (!w || E.Files.empty()) return;
    static std::uintptr_t next = 0;
    // Incremented first, so numbering starts at 1 and not at a null handle.
    const auto drop = reinterpret_cast<HDROP>(++next);
    const POINT o = ClientScreenOrigin(*w);
    Drops()[drop] = TDrop{E.Files, POINT{E.Pos.x - o.x, E.Pos.y - o.y}};
    SendMessage(w->Handle, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    // A handler that did not finish with it leaves nothing behind.
    DragFinish(drop);
}

} // namespace win
