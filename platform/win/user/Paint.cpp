// SPDX-License-Identifier: MIT
// Painting: update regions, the WM_NCPAINT/WM_PAINT protocol, window device
// contexts on the top-level surfaces and presenting what changed.
#include "win/Gdi.h"
#include "win/user/ChildGrid.h"
#include "win/user/WindowInternal.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>

namespace win {

namespace {

// Update regions are merged into their bounds beyond this many pieces: over-
// painting a little is cheaper than tracking a shattered region.
constexpr size_t MaxUpdateRects = 32;

bool NeedsPaint(const TWnd& W) {
    return W.Created && (W.UpdateFrame || !W.Update.empty() || W.InternalPaint) && IsVisibleChain(W);
}

RECT WholeWindow(const TWnd& W) {
    return {0, 0, W.Width(), W.Height()};
}

// A search through the visible windows in painting order: each parent before
// its children, siblings from the bottom up so that the topmost paints last
// where they overlap. It keeps where it stopped: the windows entered on the way
// down, each with how many of its children were passed, and the window it
// stopped at, which the next step looks at again.
class TPaintOrderWalk {
public:
    // The first window from here on that Match accepts (the walk stops on it),
    // or nullptr at the end. Match must not change the window tree.
    template <class TMatch> HWND Next(const TMatch& Match) {
        const auto& tops = State().TopLevels;
        for (;;) {
            if (!FAt) {
                if (FPath.empty()) {
                    if (FTopsPassed >= tops.size()) return nullptr;
                    FAt = tops[tops.size() - 1 - FTopsPassed++];
                } else {
                    TFrame& f = FPath.back();
                    const THwndList& kids = f.Wnd->Children;
                    if (f.Passed >= kids.size()) {
                        FPath.pop_back();
                        continue;
                    }
                    FAt = kids[kids.size() - 1 - f.Passed++];
                }
            }
            if (TWnd* w = FindWnd(FAt); w && (w->Style & WS_VISIBLE)) {
                if (Match(FAt, *w)) return FAt;
                FPath.push_back({w, 0});
            }
            FAt = nullptr;
        }
    }
    // Moves past the window the walk stopped at into its children.
    void Enter() {
        if (TWnd* w = FindWnd(FAt)) FPath.push_back({w, 0});
        FAt = nullptr;
    }

private:
    struct TFrame {
        const TWnd* Wnd;
        std::size_t Passed;
    };
    std::vector<TFrame> FPath;
    std::size_t FTopsPassed = 0;
    HWND FAt = nullptr;
};

// The first window in painting order that needs painting (and lies in Filter,
// when one is given). A paint pass asks this once per window it paints; while
// no window gained paint work and the tree did not change, every window before
// the one found last still has none, so the search goes on from there and a
// pass over N windows costs N steps, not N*N/2.
HWND NextToPaint(HWND Filter) {
    static TPaintOrderWalk walk;
    static std::uint64_t geometry = 0, work = 0;
    if (geometry != GeometrySerial() || work != PaintWorkSerial()) {
        walk = TPaintOrderWalk{};
        geometry = GeometrySerial();
        work = PaintWorkSerial();
    }
    HWND first = walk.Next([](HWND, const TWnd& W) { return NeedsPaint(W); });
    if (!first || !Filter || IsDescendant(Filter, first)) return first;
    // Windows outside the filter keep their place for the next search.
    TPaintOrderWalk rest = walk;
    rest.Enter();
    return rest.Next([&](HWND H, const TWnd& W) { return NeedsPaint(W) && IsDescendant(Filter, H); });
}

HDC OpenWindowDC(TWnd& W, TDCArea Area, bool ClipChildren, const std::vector<RECT>* Intersect,
                 const std::vector<RECT>* Exclude) {
    TWnd* root = RootOf(W);
    if (!root->Surface) return nullptr;
    const std::vector<RECT>& visible = VisibleRects(W, Area, ClipChildren);
    // Built in a kept buffer and copied into the DC: a paint pass opens a DC
    // for every window it paints.
    static std::vector<RECT> clip;
    clip.clear();
    if (Intersect) {
        // Pieces of two disjoint lists intersected pairwise stay disjoint.
        for (const RECT& a : visible)
            for (const RECT& b : *Intersect)
                if (RECT c = CutRect(a, b); !EmptyRect(c)) clip.push_back(c);
    } else {
        clip.assign(visible.begin(), visible.end());
    }
    if (Exclude) clip = rects::Subtract(clip, *Exclude);
    POINT o = WindowOriginOnRoot(W);
    if (Area == TDCArea::Client) {
        o.x += W.Client.left;
        o.y += W.Client.top;
    }
    TState& s = State();
    // The caret's inversion must not be painted over nor copied: it leaves the
    // surface while anyone draws there and comes back when the last DC goes.
    if (s.OpenDCs++ == 0) CaretOff();
    // VisibleRects, update regions and region objects are all disjoint, and
    // so is what intersecting or subtracting them leaves.
    HDC dc = CreateSurfaceDCOnRegion(*root->Surface, o, clip);
    if (!dc) {
        if (--s.OpenDCs == 0) CaretOn();
        return nullptr;
    }
    s.WindowDCs.push_back(dc);
    return dc;
}

std::vector<RECT> ClientToRoot(const TWnd& W, std::span<const RECT> Rects) {
    POINT o = WindowOriginOnRoot(W);
    return rects::Offset(Rects, o.x + W.Client.left, o.y + W.Client.top);
}

void AddUpdate(TWnd& W, std::span<const RECT> ClientRects) {
    if (ClientRects.empty()) return;
    if (W.Update.empty())
        W.Update.assign(ClientRects.begin(), ClientRects.end()); // keeps the list's room
    else
        W.Update = rects::Unite(W.Update, ClientRects);
    if (W.Update.size() > MaxUpdateRects) W.Update.assign(1, rects::Bounds(W.Update));
    PaintWorkAdded();
}

void SendNcPaint(HWND Wnd) {
    SendMessage(Wnd, WM_NCPAINT, 1, 0);
}

} // namespace

// ---- Regions of windows -----------------------------------------------------------

namespace {

// Clip list arithmetic in place on a scratch buffer: VisibleRects runs for every
// DC a paint pass opens, over every sibling above each window.
class TClipBuilder {
public:
    explicit TClipBuilder(const RECT& Start) { FRects.push_back(Start); }

    void Intersect(const RECT& B) {
        std::size_t n = 0;
        for (const RECT& a : FRects) {
            RECT c = CutRect(a, B);
            if (!EmptyRect(c)) FRects[n++] = c;
        }
        FRects.resize(n);
        FBoundsValid = false;
    }

    // Taking away a rectangle that misses every piece changes nothing, so
    // the pieces are only rebuilt when it reaches into their bounds.
    void Subtract(const RECT& B) {
        if (EmptyRect(B) || FRects.empty()) return;
        if (EmptyRect(CutRect(Bounds(), B))) return;
        static std::vector<RECT> scratch;
        scratch.clear();
        for (const RECT& a : FRects)
            rects::SubtractInto(a, B, scratch);
        FRects.swap(scratch);
        FBoundsValid = false;
    }

    void SubtractAll(std::span<const RECT> B) {
        if (B.empty() || FRects.empty()) return;
        static std::vector<RECT> scratch;
        scratch.clear();
        for (const RECT& a : FRects)
            rects::SubtractAllInto(a, B, scratch);
        FRects.swap(scratch);
        FBoundsValid = false;
    }

    std::vector<RECT> Take() { return std::move(FRects); }
    bool Empty() const { return FRects.empty(); }

    const RECT& Bounds() {
        if (!FBoundsValid) {
            FBounds = rects::Bounds(FRects);
            FBoundsValid = true;
        }
        return FBounds;
    }

private:
    std::vector<RECT> FRects;
    RECT FBounds{};
    bool FBoundsValid = false;
};

} // namespace

namespace {

// Beyond this many children a window's siblings are looked up by area.
constexpr std::size_t ManySiblings = 32;

// The grid of P's children for the current geometry.
const TChildGrid& ChildGridOf(const TWnd& P) {
    static std::uint64_t serial = 0;
    static std::unordered_map<const TWnd*, std::unique_ptr<TChildGrid>> grids;
    if (serial != GeometrySerial()) {
        grids.clear();
        serial = GeometrySerial();
    }
    std::unique_ptr<TChildGrid>& g = grids[&P];
    if (!g) g = std::make_unique<TChildGrid>(P);
    return *g;
}

std::vector<RECT> ComputeVisibleRects(const TWnd& W, TDCArea Area, bool ClipChildren) {
    // The chain from W up to its root with each window's origin on the root's
    // surface, summed on the way back down. Scratch kept across calls: the
    // window system runs on one thread and nothing here calls out.
    struct TLevel {
        const TWnd* Wnd;
        POINT Origin;
        POINT ClientOrigin() const { return POINT{Origin.x + Wnd->Client.left, Origin.y + Wnd->Client.top}; }
    };
    static std::vector<TLevel> chain;
    chain.clear();
    for (const TWnd* w = &W; w; w = FindWnd(w->Parent)) {
        if (!(w->Style & WS_VISIBLE)) return {};
        chain.push_back({w, POINT{0, 0}});
    }
    for (std::size_t i = chain.size() - 1; i > 0; --i) {
        const POINT po = chain[i].ClientOrigin();
        const RECT& r = chain[i - 1].Wnd->Rect;
        chain[i - 1].Origin = POINT{po.x + r.left, po.y + r.top};
    }

    const POINT o = chain[0].Origin;
    TClipBuilder clip(MoveRect(Area == TDCArea::Window ? WholeWindow(W) : W.Client, o.x, o.y));
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const TWnd& p = *chain[i].Wnd;
        const TWnd& cur = *chain[i - 1].Wnd;
        clip.Intersect(MoveRect(p.Client, chain[i].Origin.x, chain[i].Origin.y));
        if ((cur.Style & WS_CLIPSIBLINGS) && !clip.Empty()) {
            const POINT co = chain[i].ClientOrigin();
            if (p.Children.size() < ManySiblings) {
                for (HWND sib : p.Children) {
                    if (sib == cur.Handle) break; // only siblings above it
                    TWnd* sw = FindWnd(sib);
                    if (sw && (sw->Style & WS_VISIBLE)) clip.Subtract(MoveRect(sw->Rect, co.x, co.y));
                }
            } else {
                // Only siblings that reach into what is left can take anything
                // away; they go in the same order as above.
                const TChildGrid& grid = ChildGridOf(p);
                grid.Above(grid.ZOf(cur.Handle), MoveRect(clip.Bounds(), -co.x, -co.y), [&](const RECT& R) {
                    clip.Subtract(MoveRect(R, co.x, co.y));
                    return !clip.Empty();
                });
            }
        }
    }
    clip.Intersect(WholeWindow(*chain.back().Wnd));
    if (ClipChildren) {
        const POINT co = chain[0].ClientOrigin();
        const RECT client = MoveRect(W.Client, o.x, o.y);
        // A child shows only inside the client area, so only that part of it
        // is taken out: where it reaches past, the frame is the window's own.
        if (W.Children.size() < ManySiblings) {
            for (HWND c : W.Children)
                if (TWnd* cw = FindWnd(c); cw && (cw->Style & WS_VISIBLE))
                    clip.Subtract(CutRect(MoveRect(cw->Rect, co.x, co.y), client));
        } else {
            // Taken away one by one, each child would cut every piece the
            // earlier ones left: all at once instead.
            static std::vector<RECT> children;
            children.clear();
            for (HWND c : W.Children)
                if (TWnd* cw = FindWnd(c); cw && (cw->Style & WS_VISIBLE))
                    children.push_back(CutRect(MoveRect(cw->Rect, co.x, co.y), client));
            clip.SubtractAll(children);
        }
    }
    return clip.Take();
}

} // namespace

const std::vector<RECT>& VisibleRects(const TWnd& W, TDCArea Area, bool ClipChildren) {
    // A paint pass asks for the same regions again and again (each DC, the
    // caret after each DC) while nothing moves.
    TWnd::TVisibleCache& cache = W.VisibleCache[(Area == TDCArea::Window ? 2 : 0) + (ClipChildren ? 1 : 0)];
    const std::uint64_t serial = GeometrySerial();
    if (cache.Serial != serial) {
        cache.Rects = ComputeVisibleRects(W, Area, ClipChildren);
        cache.Serial = serial;
    }
    return cache.Rects;
}

namespace {

// Rects (window coordinates) are worked on in place: a full repaint passes
// through here for every window of the tree, and the pieces over each child
// go into a buffer kept for that depth of the tree.
void InvalidateIn(TWnd& W, std::vector<RECT>& Rects, bool Erase, bool Frame, TChildren Children,
                  std::size_t Depth) {
    if (!IsVisibleChain(W)) return; // showing it invalidates it whole
    if (Rects.size() > 1) Rects = rects::Normalize(Rects);
    const RECT whole = WholeWindow(W);
    std::erase_if(Rects, [&](RECT& R) {
        R = CutRect(R, whole);
        return EmptyRect(R);
    });
    if (Rects.empty() && !Frame) return;
    // A piece that the client area does not hold whole reaches the frame.
    for (const RECT& r : Rects)
        if (!(r.left >= W.Client.left && r.top >= W.Client.top && r.right <= W.Client.right &&
              r.bottom <= W.Client.bottom)) {
            Frame = true;
            break;
        }
    if (Frame) {
        W.UpdateFrame = true;
        PaintWorkAdded();
    }
    // From here on the pieces inside the client area, in client coordinates.
    std::erase_if(Rects, [&](RECT& R) {
        R = MoveRect(CutRect(R, W.Client), -W.Client.left, -W.Client.top);
        return EmptyRect(R);
    });
    if (Rects.empty()) return;
    AddUpdate(W, Rects);
    if (Erase) W.UpdateErase = true;
    if (Children == TChildren::None) return;
    if (Children == TChildren::Auto && (W.Style & WS_CLIPCHILDREN)) return;
    // A deque: buffers of shallower levels stay where they are while deeper
    // ones are added.
    static std::deque<std::vector<RECT>> partsByDepth;
    if (partsByDepth.size() <= Depth) partsByDepth.resize(Depth + 1);
    std::vector<RECT>& parts = partsByDepth[Depth];
    // Nothing here sends a message, so the list of children stays as it is.
    for (std::size_t i = 0; i < W.Children.size(); ++i) {
        TWnd* cw = FindWnd(W.Children[i]);
        if (!cw || !(cw->Style & WS_VISIBLE)) continue;
        const RECT& cr = cw->Rect;
        // The pieces over the child, in its own coordinates.
        parts.clear();
        for (const RECT& r : Rects)
            if (RECT p = CutRect(r, cr); !EmptyRect(p)) parts.push_back(MoveRect(p, -cr.left, -cr.top));
        if (parts.empty()) continue;
        InvalidateIn(*cw, parts, Erase, false, Children, Depth + 1);
    }
}

unsigned EraseFlag(bool Erase) {
    return Erase ? InvalidateErase : 0u;
}

} // namespace

void InvalidateWindowRects(TWnd& W, std::vector<RECT> Rects, unsigned Flags, TChildren Children) {
    InvalidateIn(W, Rects, Flags & InvalidateErase, Flags & InvalidateFrame, Children, 0);
}

void ExposeParentArea(HWND Parent, const RECT& OldRect) {
    TWnd* p = FindWnd(Parent);
    if (!p) return; // a top-level window: the backend shows what lies beneath
    InvalidateWindowRects(*p, {MoveRect(OldRect, p->Client.left, p->Client.top)}, InvalidateErase,
                          TChildren::All);
}

// ---- Surfaces and the backend --------------------------------------------------------

void SyncBackendWindow(TWnd& W) {
    if (!W.IsTopLevel() || !W.Surface) return;
    TTopLevelInfo info{W.Rect,
                       W.Style,
                       W.ExStyle,
                       (W.Style & WS_VISIBLE) != 0,
                       W.Text,
                       W.Icon ? W.Icon : W.Class->Icon,
                       MoveRect(W.Client, W.Rect.left, W.Rect.top)};
    MINMAXINFO limits{};
    const HWND wnd = W.Handle;
    SendMessage(wnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    if (!FindWnd(wnd)) return;
    info.MinTrack = {limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
    info.MaxTrack = {limits.ptMaxTrackSize.x, limits.ptMaxTrackSize.y};
    if (!W.BackendKnows) {
        Backend().CreateTopLevel(W.Handle, info);
        W.BackendKnows = true;
    } else {
        Backend().UpdateTopLevel(W.Handle, info);
    }
}

void RestackBackend() {
    std::vector<HWND> order;
    const auto& tops = State().TopLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (TWnd* w = FindWnd(*it); w && w->BackendKnows) order.push_back(*it);
    Backend().RestackTopLevels(order);
}

SIZE SurfaceSizeFor(const TWnd& W) {
    const LONG width = std::clamp<LONG>(W.Width(), 0, MaxSurfaceSide);
    const long long rows = width ? MaxSurfacePixels / width : MaxSurfaceSide;
    return SIZE{width, static_cast<LONG>(
                           std::clamp<long long>(W.Height(), 0, std::min<long long>(rows, MaxSurfaceSide)))};
}

void ResizeSurface(TWnd& W) {
    const SIZE size = SurfaceSizeFor(W);
    if (W.Surface) W.Surface->Resize(size.cx, size.cy, PixelFromColor(GetSysColor(COLOR_BTNFACE)));
}

void DropWindowPainting(TWnd& W) {
    TCaret& c = State().Caret;
    if (c.DrawnRoot == W.Handle) {
        c.DrawnRoot = nullptr;
        c.DrawnRects.clear();
    }
    if (W.BackendKnows) Backend().DestroyTopLevel(W.Handle);
    W.BackendKnows = false;
    W.Surface.reset();
    W.Update.clear();
    W.UpdateFrame = false;
}

void PresentAll() {
    // Runs on every pass of the message loop: no copy of the window list, and
    // the dirty list is handed over in place and emptied, keeping its room.
    // Presenting changes neither the list of windows nor their surfaces.
    const THwndList& tops = State().TopLevels;
    for (std::size_t i = 0; i < tops.size(); ++i) {
        const HWND t = tops[i];
        TWnd* w = FindWnd(t);
        if (!w || !w->Surface || !w->BackendKnows || !(w->Style & WS_VISIBLE)) continue;
        if (w->Surface->Dirty().empty()) continue;
        Backend().Present(t, w->Surface->View(), w->Surface->Dirty());
        w->Surface->ClearDirty();
    }
}

// ---- The paint protocol ------------------------------------------------------------------

bool HasPaintWork() {
    return NextToPaint(nullptr) != nullptr;
}

bool RetrievePaint(MSG& Out, HWND Filter) {
    // A frame painted here can invalidate more; a bounded number of rounds keeps
    // a misbehaving WM_NCPAINT handler from holding the loop.
    for (int round = 0; round < 1000; ++round) {
        HWND found = NextToPaint(Filter);
        TWnd* w = FindWnd(found);
        if (!w) return false;
        if (w->UpdateFrame) {
            w->UpdateFrame = false;
            SendNcPaint(found);
            continue;
        }
        Out = MSG{found, WM_PAINT, 0, 0, static_cast<DWORD>(Backend().NowMs()), State().CursorPos};
        return true;
    }
    return false;
}

namespace {
// Keeps the caret off the surface for a whole paint pass: one inversion off
// and one back instead of one pair per DC the pass opens.
struct TCaretHold {
    TCaretHold() {
        if (State().OpenDCs++ == 0) CaretOff();
    }
    ~TCaretHold() {
        if (--State().OpenDCs == 0) CaretOn();
    }
    TCaretHold(const TCaretHold&) = delete;
    TCaretHold& operator=(const TCaretHold&) = delete;
};
} // namespace

void PaintWindowNow(HWND Wnd, bool Children) {
    std::shared_ptr<TWnd> w = HoldWnd(Wnd);
    if (!w || !IsVisibleChain(*w)) return;
    TCaretHold caret;
    if (w->UpdateFrame) {
        w->UpdateFrame = false;
        SendNcPaint(Wnd);
    }
    if (w->Alive && w->Created && (!w->Update.empty() || w->InternalPaint)) {
        MSG m{Wnd, WM_PAINT, 0, 0, static_cast<DWORD>(Backend().NowMs()), State().CursorPos};
        DispatchMessage(&m);
    }
    if (!Children || !w->Alive) return;
    const THwndList children = w->Children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        PaintWindowNow(*it, true);
}

BOOL InvalidateRect(HWND Wnd, const RECT* Rect, BOOL Erase) {
    if (!Wnd) {
        for (HWND t : THwndList(State().TopLevels))
            if (TWnd* w = FindWnd(t))
                InvalidateWindowRects(*w, {WholeWindow(*w)}, EraseFlag(Erase) | InvalidateFrame,
                                      TChildren::All);
        return TRUE;
    }
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    RECT r = Rect ? CutRect(MoveRect(*Rect, w->Client.left, w->Client.top), w->Client) : w->Client;
    InvalidateWindowRects(*w, {r}, EraseFlag(Erase), TChildren::Auto);
    return TRUE;
}

BOOL InvalidateRgn(HWND Wnd, HRGN Rgn, BOOL Erase) {
    if (!Rgn) return InvalidateRect(Wnd, nullptr, Erase);
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    std::vector<RECT> r =
        rects::Intersect(rects::Offset(GetRegionRects(Rgn), w->Client.left, w->Client.top), w->Client);
    InvalidateWindowRects(*w, std::move(r), EraseFlag(Erase), TChildren::Auto);
    return TRUE;
}

BOOL ValidateRect(HWND Wnd, const RECT* Rect) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    if (Rect) {
        w->Update = rects::Subtract(w->Update, *Rect);
    } else {
        w->Update.clear();
        w->InternalPaint = false;
    }
    if (w->Update.empty()) w->UpdateErase = false;
    return TRUE;
}

BOOL ValidateRgn(HWND Wnd, HRGN Rgn) {
    if (!Rgn) return ValidateRect(Wnd, nullptr);
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    w->Update = rects::Subtract(w->Update, GetRegionRects(Rgn));
    if (w->Update.empty()) w->UpdateErase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND Wnd, RECT* Out, BOOL Erase) {
    TWnd* w = FindWnd(Wnd);
    if (!w) return FALSE;
    RECT b = rects::Bounds(w->Update);
    if (Out) *Out = b;
    if (w->Update.empty()) return FALSE;
    if (Erase && w->UpdateErase) {
        w->UpdateErase = false;
        std::vector<RECT> area = ClientToRoot(*w, w->Update);
        if (HDC dc = OpenWindowDC(*w, TDCArea::Client, w->Style & WS_CLIPCHILDREN, &area, nullptr)) {
            SendMessage(Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ReleaseDC(Wnd, dc);
        }
    }
    return TRUE;
}

BOOL UpdateWindow(HWND Wnd) {
    if (!FindWnd(Wnd)) return FALSE;
    PaintWindowNow(Wnd, true);
    return TRUE;
}

BOOL RedrawWindow(HWND Wnd, const RECT* Rect, HRGN Rgn, UINT Flags) {
    if (!Wnd) {
        for (HWND t : THwndList(State().TopLevels))
            RedrawWindow(t, Rect, Rgn, Flags);
        return TRUE;
    }
    std::shared_ptr<TWnd> w = HoldWnd(Wnd);
    if (!w) return FALSE;
    std::vector<RECT> area;
    if (Rgn)
        area = rects::Offset(GetRegionRects(Rgn), w->Client.left, w->Client.top);
    else if (Rect)
        area = {MoveRect(*Rect, w->Client.left, w->Client.top)};
    else
        area = {(Flags & RDW_FRAME) ? WholeWindow(*w) : w->Client};
    if (!(Flags & RDW_FRAME)) area = rects::Intersect(area, w->Client);
    TChildren children = (Flags & RDW_ALLCHILDREN)  ? TChildren::All
                         : (Flags & RDW_NOCHILDREN) ? TChildren::None
                                                    : TChildren::Auto;
    if (Flags & RDW_INVALIDATE)
        InvalidateWindowRects(*w, area,
                              EraseFlag(Flags & RDW_ERASE) |
                                  ((Flags & RDW_FRAME) && !Rect && !Rgn ? InvalidateFrame : 0u),
                              children);
    if (Flags & RDW_VALIDATE) {
        w->Update = rects::Subtract(w->Update, rects::Offset(area, -w->Client.left, -w->Client.top));
        if (Flags & RDW_NOFRAME) w->UpdateFrame = false;
        if ((Flags & RDW_NOERASE) || w->Update.empty()) w->UpdateErase = false;
    }
    if (Flags & RDW_INTERNALPAINT) {
        w->InternalPaint = true;
        PaintWorkAdded();
    }
    if (Flags & RDW_NOINTERNALPAINT) w->InternalPaint = false;
    if (Flags & RDW_UPDATENOW) {
        PaintWindowNow(Wnd, children != TChildren::None);
    } else if (Flags & RDW_ERASENOW) {
        if (w->UpdateFrame) {
            w->UpdateFrame = false;
            SendNcPaint(Wnd);
        }
        if (w->Alive) GetUpdateRect(Wnd, nullptr, TRUE);
    }
    return TRUE;
}

// ---- Device contexts ---------------------------------------------------------------------

HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint) {
    std::shared_ptr<TWnd> w = HoldWnd(Wnd);
    if (!w || !Paint) return nullptr;
    *Paint = PAINTSTRUCT{};
    ++w->PaintSerial;
    if (w->UpdateFrame) {
        w->UpdateFrame = false;
        SendNcPaint(Wnd);
        if (!w->Alive) return nullptr;
    }
    // The update region is taken in place: it keeps its room for the next
    // invalidation, and the area on the surface goes through a kept buffer.
    static std::vector<RECT> area;
    area.assign(w->Update.begin(), w->Update.end());
    const POINT o = WindowOriginOnRoot(*w);
    for (RECT& r : area)
        r = MoveRect(r, o.x + w->Client.left, o.y + w->Client.top);
    Paint->rcPaint = rects::Bounds(w->Update);
    w->Update.clear();
    bool erase = w->UpdateErase;
    w->UpdateErase = false;
    w->InternalPaint = false;
    HDC dc = OpenWindowDC(*w, TDCArea::Client, w->Style & WS_CLIPCHILDREN, &area, nullptr);
    Paint->hdc = dc;
    if (dc && erase)
        Paint->fErase = SendMessage(Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND Wnd, const PAINTSTRUCT* Paint) {
    if (!Paint || !Paint->hdc) return FALSE;
    return ReleaseDC(Wnd, Paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND Wnd) {
    if (!Wnd || Wnd == GetDesktopWindow()) {
        HDC dc = CreateCompatibleDC(nullptr);
        if (dc) State().ScreenDCs.push_back(dc);
        return dc;
    }
    TWnd* w = FindWnd(Wnd);
    return w ? OpenWindowDC(*w, TDCArea::Client, w->Style & WS_CLIPCHILDREN, nullptr, nullptr) : nullptr;
}

HDC GetWindowDC(HWND Wnd) {
    if (!Wnd) return GetDC(nullptr);
    TWnd* w = FindWnd(Wnd);
    return w ? OpenWindowDC(*w, TDCArea::Window, w->Style & WS_CLIPCHILDREN, nullptr, nullptr) : nullptr;
}

int ReleaseDC(HWND, HDC Dc) {
    TState& s = State();
    if (auto it = std::find(s.WindowDCs.begin(), s.WindowDCs.end(), Dc); it != s.WindowDCs.end()) {
        s.WindowDCs.erase(it);
        DeleteSurfaceDC(Dc);
        if (--s.OpenDCs == 0) CaretOn();
        return 1;
    }
    if (auto it = std::find(s.ScreenDCs.begin(), s.ScreenDCs.end(), Dc); it != s.ScreenDCs.end()) {
        s.ScreenDCs.erase(it);
        DeleteDC(Dc);
        return 1;
    }
    return 0;
}

} // namespace win
