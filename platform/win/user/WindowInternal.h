// SPDX-License-Identifier: MIT
// Internal to the window system: the window objects behind the handles and the
// state of the one user-interface thread (queue, focus, capture, timers, caret).
#pragma once

#include "win/Backend.h"
#include "win/Surface.h"
#include "win/User.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace win {

// Windows in z-order, topmost first. A new window goes on top, so the list
// takes new entries at its front in constant time (forms of many thousands
// of controls make one each).
using THwndList = std::deque<HWND>;

struct TWndClass {
    std::string Name;
    UINT Style = 0;
    WNDPROC Proc = nullptr;
    HINSTANCE Instance = nullptr;
    HICON Icon = nullptr;
    HCURSOR Cursor = nullptr;
    HBRUSH Background = nullptr;
    int ClsExtra = 0;
    int WndExtra = 0;
    bool System = false; // registered at start-up; survives ResetWindowSystem
};

// Counts changes to anything a window's visible region depends on: style,
// rectangles, parent and sibling lists, creation and destruction. Code that
// writes those fields of a TWnd calls GeometryChanged() right after, before
// it sends any message, so that no region computed in between outlives it.
inline std::uint64_t& GeometrySerial() {
    static std::uint64_t serial = 1;
    return serial;
}
inline void GeometryChanged() {
    ++GeometrySerial();
}

// Counts events that may give a window paint work: an update area, a frame or
// internal paint owed, a window becoming able to paint. While neither this nor
// the geometry changes, the search for the next window to paint goes on from
// where the last one stopped.
inline std::uint64_t& PaintWorkSerial() {
    static std::uint64_t serial = 1;
    return serial;
}
inline void PaintWorkAdded() {
    ++PaintWorkSerial();
}

struct TWnd {
    HWND Handle = nullptr;
    std::shared_ptr<TWndClass> Class;
    WNDPROC Proc = nullptr;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    HWND Parent = nullptr; // parent window; nullptr: the desktop
    HWND Owner = nullptr;
    THwndList Children; // z-order, topmost first
    RECT Rect;          // parent's client coordinates (screen for top-level)
    RECT Client;        // client area in window coordinates
    std::string Text;
    HICON Icon = nullptr; // WM_SETICON's large icon; none: the class's
    LONG_PTR Id = 0;
    LONG_PTR UserData = 0;
    HINSTANCE Instance = nullptr;
    bool Alive = true;
    bool Destroying = false;
    bool Created = false; // WM_CREATE answered: painting and input may reach it

    // Update state: the invalid part of the window in window coordinates, whether
    // the frame must be repainted, whether BeginPaint must erase.
    std::vector<RECT> Update;
    bool UpdateFrame = false;
    bool UpdateErase = false;
    bool InternalPaint = false;
    int PaintSerial = 0; // counts BeginPaint calls, to spot WM_PAINT handlers that skip it

    // Only for windows without a parent window.
    std::unique_ptr<TSurface> Surface;
    bool BackendKnows = false;
    HWND LastFocus = nullptr; // restored when the window is activated again

    // VisibleRects results by area and child clipping, each valid while its
    // serial is the current GeometrySerial().
    struct TVisibleCache {
        std::uint64_t Serial = 0;
        std::vector<RECT> Rects;
    };
    mutable std::array<TVisibleCache, 4> VisibleCache;

    bool IsTopLevel() const { return Parent == nullptr; }
    LONG Width() const { return Rect.right - Rect.left; }
    LONG Height() const { return Rect.bottom - Rect.top; }
};

// The windows by handle. Lookups go first through a small table of recently
// found windows: painting and message code asks for the same few handles
// (a window, its parent, its siblings) many times in a row. Handles are never
// reused and leave the table when erased, so a slot never names another
// window. empty() and clear() are named as on the map this stands for.
class TWindowTable {
public:
    TWnd* Find(std::uintptr_t Key) const {
        const std::shared_ptr<TWnd>* e = Entry(Key);
        return e ? e->get() : nullptr;
    }
    std::shared_ptr<TWnd> FindShared(std::uintptr_t Key) const {
        const std::shared_ptr<TWnd>* e = Entry(Key);
        return e ? *e : nullptr;
    }
    void Insert(std::uintptr_t Key, std::shared_ptr<TWnd> Wnd) {
        Forget(Key);
        FMap[Key] = std::move(Wnd);
    }
    void Erase(std::uintptr_t Key) {
        Forget(Key);
        FMap.erase(Key);
    }
    bool empty() const { return FMap.empty(); }
    void clear() {
        FMap.clear();
        FRecent = {};
    }

private:
    // Map entries stay where they are until erased.
    struct TRecent {
        std::uintptr_t Key = 0;
        const std::shared_ptr<TWnd>* Entry = nullptr;
    };
    const std::shared_ptr<TWnd>* Entry(std::uintptr_t Key) const {
        TRecent& r = FRecent[Slot(Key)];
        if (r.Key == Key && r.Entry) return r.Entry;
        auto it = FMap.find(Key);
        if (it == FMap.end()) return nullptr;
        r = TRecent{Key, &it->second};
        return r.Entry;
    }
    static std::size_t Slot(std::uintptr_t Key) { return (Key >> 2) & 63; }
    void Forget(std::uintptr_t Key) {
        if (FRecent[Slot(Key)].Key == Key) FRecent[Slot(Key)] = TRecent{};
    }

    std::unordered_map<std::uintptr_t, std::shared_ptr<TWnd>> FMap;
    mutable std::array<TRecent, 64> FRecent{};
};

struct TTimer {
    HWND Wnd = nullptr;
    UINT_PTR Id = 0;
    UINT Elapse = 0;
    TIMERPROC Proc = nullptr;
    std::uint64_t Due = 0;
    std::uint64_t Seq = 0; // creation order breaks ties between equal due times
    bool Pending = false;  // a WM_TIMER waits to be retrieved
};

struct TCaret {
    HWND Owner = nullptr;
    int Width = 0;
    int Height = 0;
    bool Grey = false;
    POINT Pos;
    int HideLevel = 1;            // created hidden; ShowCaret lowers it, HideCaret raises it
    std::uint64_t PhaseStart = 0; // the blink restarts "on" here after each show or move
    // Where the caret's inversion currently sits (it is drawn iff DrawnRoot is set).
    HWND DrawnRoot = nullptr;
    std::vector<RECT> DrawnRects; // surface coordinates of DrawnRoot
};

struct TClickMemory {
    HWND Wnd = nullptr;
    UINT Button = 0;
    std::uint64_t Time = 0;
    POINT Pos;
    bool WasDouble = false;
};

struct TState {
    TWindowTable Windows;
    std::uintptr_t NextHandle = 0x1000;
    THwndList TopLevels;                                       // z-order, topmost first
    std::map<std::string, std::shared_ptr<TWndClass>> Classes; // by lower-case name

    std::deque<MSG> Posted;
    std::deque<TInputEvent> RawEvents; // taken from the backend, not yet turned into messages
    std::deque<MSG> PendingInput;      // turned into messages, not yet removed (PM_NOREMOVE)
    bool QuitPosted = false;
    int QuitCode = 0;
    std::vector<TTimer> Timers;
    std::uint64_t TimerSeq = 0;
    UINT_PTR NextThreadTimerId = 0x7000;

    HWND Capture = nullptr;
    HWND Focus = nullptr;
    HWND Active = nullptr;
    bool AppFocused = true;
    HWND ActiveBeforeAppFocusOut = nullptr;
    POINT CursorPos;
    bool PointerMoved = false; // SetCursorPos: a WM_MOUSEMOVE is owed
    std::array<BYTE, 256> KeyState{};
    // Text that a key typed belongs to that key: the display sends it after the
    // key-down, and it reaches a control only if the loop translated that key
    // (a key that a menu, shortcut or dialog took types nothing).
    std::uint64_t KeyDownSerial = 0; // key-downs turned into messages so far
    std::uint64_t TextKey = 0;       // the key-down that text arriving now follows (0: none)
    std::uint64_t TranslatedKey = 0; // the last key-down that TranslateMessage saw
    HCURSOR Cursor = nullptr;
    UINT DoubleClickTime = 500;
    UINT CaretBlinkTime = 530;
    TCaret Caret;
    bool CaretExists = false;
    // The input method's composition, and the window it is for.
    std::string Composition;
    int CompositionCursor = 0;
    HWND CompositionWnd = nullptr;
    TClickMemory LastClick;
    MSG Current;

    std::function<void()> Pump;
    int OpenDCs = 0; // DCs handed out on window surfaces and paint passes running (caret stays off meanwhile)
    std::vector<HDC> WindowDCs; // on window surfaces
    std::vector<HDC> ScreenDCs; // GetDC(nullptr): memory DCs for measuring
};

inline TState& State() {
    static TState state;
    return state;
}

inline std::uintptr_t FromHwnd(HWND H);

// Lookup of a live window; nullptr for an invalid or destroyed handle. The
// pointer stays valid only until the next call out to a window procedure: code
// that sends messages holds the shared pointer instead.
inline TWnd* FindWnd(HWND Wnd) {
    TWnd* w = State().Windows.Find(FromHwnd(Wnd));
    return w && w->Alive ? w : nullptr;
}
std::shared_ptr<TWnd> HoldWnd(HWND Wnd);

// The top-level window (no parent window) that holds Wnd, and Wnd's position
// on that window's surface.
TWnd* RootOf(TWnd& W);
POINT WindowOriginOnRoot(const TWnd& W);
// Screen position of the window's top-left corner and of its client origin.
POINT WindowScreenOrigin(const TWnd& W);
POINT ClientScreenOrigin(const TWnd& W);
bool IsVisibleChain(const TWnd& W);
bool IsEnabledChain(const TWnd& W);
bool IsDescendant(HWND Ancestor, HWND Wnd); // Wnd itself counts
// Input methods (Ime.cpp): a composition event sent on to the focus window as
// WM_IME_* messages; ending the one in progress; and telling the backend where
// the caret now is.
void ConvertComposition(const TInputEvent& E);
void EndComposition();
bool Composing();
void CaretPlaced();
// A drop from another program sent to the window it is for (Drop.cpp).
void ConvertDrop(const TInputEvent& E);
// Whether WakeMessageLoop was called since the last time; clears it.
bool TakeWake();

// The part of the window (whole window, or client area) that drawing may reach,
// in surface coordinates of its root: clipped by its ancestors' client areas,
// off its visible children (ClipChildren) and off siblings above it (under
// WS_CLIPSIBLINGS, for it and for each ancestor).
enum class TDCArea { Window, Client };
// The list is the window's own, valid until the next call for the window.
const std::vector<RECT>& VisibleRects(const TWnd& W, TDCArea Area, bool ClipChildren);
// CreateSurfaceDC for a clip that is already a region (disjoint, no empty
// rectangles), as the window system's own lists are: it skips normalising
// them. The list is copied into the DC's own, whose room a reused DC keeps. Dc.cpp.
HDC CreateSurfaceDCOnRegion(TSurface& Surface, POINT Origin, std::span<const RECT> Region);

// Window tree bookkeeping shared by the files of the window system.
void SyncBackendWindow(TWnd& W);
void RestackBackend();
void RecalcNonClient(TWnd& W);
void PassActivationOn(HWND From);
HWND ActivateTopLevel(HWND Wnd, WPARAM How); // SetActiveWindow with WA_ACTIVE or WA_CLICKACTIVE
// Invalidation in window coordinates of W (Rects); the frame is invalidated
// too with InvalidateFrame or the rectangles reach into the non-client area.
// Auto passes the invalidation on to the overlapped visible children unless W
// has WS_CLIPCHILDREN (its painting cannot cover them then); All always does.
enum class TChildren { Auto, All, None };
enum TInvalidate : unsigned { InvalidateErase = 1, InvalidateFrame = 2 };
void InvalidateWindowRects(TWnd& W, std::vector<RECT> Rects, unsigned Flags, TChildren Children);
// A message as the queue hands it out, stamped with the time and cursor position.
MSG MakeMsg(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Area of the parent (or, for a top-level window, nothing: the backend shows
// what lies beneath) that W covered at OldRect, to be repainted after a move,
// hide or destroy.
void ExposeParentArea(HWND Parent, const RECT& OldRect);
// A top-level window's surface holds its top-left part up to these bounds
// (more than any screen shows); drawing beyond them is clipped away, so a
// window of 32767 x 32767 costs 128 MB rather than 4 GB.
constexpr int MaxSurfaceSide = 8192;
constexpr long long MaxSurfacePixels = 1LL << 25;
SIZE SurfaceSizeFor(const TWnd& W);
void ResizeSurface(TWnd& W);
void DropWindowPainting(TWnd& W); // a destroyed window: forget its surface and backend twin

// Input, focus and capture hooks called from the window tree code.
void ForgetWindowInput(HWND Wnd); // the window dies: capture, focus, activation, clicks
void ForgetWindowTimers(HWND Wnd);
void CaretOff(); // take the caret's inversion off the surface
void CaretOn();  // put it back when it should show
void CaretWindowDestroyed(HWND Wnd);
void CaretTick(std::uint64_t Now);
std::optional<std::uint64_t> CaretNextBlink();

// Queue internals.
bool HasPaintWork();
bool HasDueTimer(std::uint64_t Now);
std::optional<std::uint64_t> NextTimerDue();
// Turns the next backend event into a message (sending WM_SETCURSOR and the
// like on the way); false when no input is waiting.
bool RetrieveInput(MSG& Out, HWND Filter, UINT Min, UINT Max, bool Remove);
bool InputWaiting(); // polls the backend into RawEvents
bool RetrievePaint(MSG& Out, HWND Filter);
bool RetrieveTimer(MSG& Out, HWND Filter, bool Remove);
void PresentAll();
void PaintWindowNow(HWND Wnd, bool Children);

// The default non-client paint: frame, caption, scroll bars.
void DefaultNcPaint(HWND Wnd);

inline bool EmptyRect(const RECT& R) {
    return R.right <= R.left || R.bottom <= R.top;
}
inline RECT CutRect(const RECT& A, const RECT& B) {
    RECT r{A.left > B.left ? A.left : B.left, A.top > B.top ? A.top : B.top,
           A.right < B.right ? A.right : B.right, A.bottom < B.bottom ? A.bottom : B.bottom};
    return EmptyRect(r) ? RECT{} : r;
}
inline RECT MoveRect(RECT R, LONG Dx, LONG Dy) {
    return {R.left + Dx, R.top + Dy, R.right + Dx, R.bottom + Dy};
}
inline bool InRect(const RECT& R, POINT P) {
    return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
}
inline HWND ToHwnd(std::uintptr_t V) {
    return reinterpret_cast<HWND>(V);
}
inline std::uintptr_t FromHwnd(HWND H) {
    return reinterpret_cast<std::uintptr_t>(H);
}

} // namespace win
