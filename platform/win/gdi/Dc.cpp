// SPDX-License-Identifier: MIT
// Device contexts: the table behind HDC handles, surface and memory DCs,
// object selection, saved states, origins and attributes.
#include "win/gdi/GdiInternal.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace win {
namespace gdi {

namespace {

// Keeps the table of device contexts and the state that drawing code reads through them. Handles
// resolve through FindDc, which tries a small cache before the map, and the attribute calls then
// read or write the State of the DC found. A DC draws either on a window surface that it only
// points to, or on the bitmap selected into it, and the two kinds are created and deleted by
// separate calls. Creation takes a recycled DC from the spare list when there is one, while
// deletion resets the DC and puts it back. Clip lists are computed on demand, so code that changes
// the origin, system clip or bitmap must report it or be caught by the surface check in
// ComputeClip.
struct TDcTable {
    std::unordered_map<std::uintptr_t, std::unique_ptr<TDc>> Dcs;
    // The last DCs found, by handle: painting code asks for the same few over
    // and over. Handles are never reused; a deleted DC leaves its slot.
    std::array<std::pair<std::uintptr_t, TDc*>, 8> Recent{};
    bool Alive = true;
    ~TDcTable() { Alive = false; }

    // Deleted DCs kept for reuse with their map node and buffers: painting
    // opens and closes a DC for every window it draws.
    std::vector<decltype(Dcs)::node_type> Spare;
    // The DCs on window surfaces, few at any time, so that freeing a bitmap
    // need not look through every memory DC the controls keep.
    std::vector<TDc*> OnSurfaces;

    // Drops the two low bits and keeps the next three: 0x24 gives 9 & 7 = 1, and 0x44 gives 17 & 7
    // = 1 as well. Handles that share a slot just displace each other, because FindDc compares the
    // whole handle.
    static std::size_t Slot(std::uintptr_t Handle) { return (Handle >> 2) & 7; }
    void Erase(std::uintptr_t Handle) {
        // The cache answers before the map does, and the TDc may live on in Spare, so an entry
        // left here would keep a deleted handle working.
        if (Recent[Slot(Handle)].first == Handle) Recent[Slot(Handle)] = {0, nullptr};
        auto node = Dcs.extract(Handle);
        if (!node) return;
        // A spare DC must not stay in this list: NewDc would add it a second time, or reuse it as
        // a memory DC.
        std::erase(OnSurfaces, node.mapped().get());
        node.mapped()->Reset(); // lets go of selected objects now
        // Past 16 spares the node is simply destroyed on return, and the TDc with it.
        if (Spare.size() < 16) Spare.push_back(std::move(node));
    }
};

TDcTable& Dcs() {
    static TDcTable table;
    return table;
}

// What a fresh DC has selected. Stock objects live as long as the process, so
// they are looked up once.
const TDcState& FreshState() {
    static const TDcState fresh = [] {
        TDcState s{};
        s.PenHandle = GetStockObject(BLACK_PEN);
        s.Pen = FindAs<TPen>(s.PenHandle, TKind::Pen);
        s.BrushHandle = GetStockObject(WHITE_BRUSH);
        s.Brush = FindAs<TBrush>(s.BrushHandle, TKind::Brush);
        s.FontHandle = DefaultFont();
        s.Font = FindAs<TFont>(s.FontHandle, TKind::Font);
        return s;
    }();
    return fresh;
}

void InitState(TDcState& S) {
    S = FreshState();
}

// Sets only the kind, handle and State. Anything else in a recycled DC is as Reset left it, and
// the caller still has to supply the target or the default bitmap.
TDc* NewDc(bool Memory) {
    auto& t = Dcs();
    const std::uintptr_t h = NextHandleValue();
    TDc* raw = nullptr;
    if (!t.Spare.empty()) {
        auto node = std::move(t.Spare.back());
        t.Spare.pop_back();
        // A key can be changed only while the node is outside the map. Moving the node back in
        // allocates no new node and leaves the TDc at the same address.
        node.key() = h;
        raw = node.mapped().get();
        t.Dcs.insert(std::move(node));
    } else {
        auto dc = std::make_unique<TDc>();
        raw = dc.get();
        t.Dcs.emplace(h, std::move(dc));
    }
    raw->Memory = Memory;
    if (!Memory) t.OnSurfaces.push_back(raw);
    raw->Handle = reinterpret_cast<HDC>(h);
    InitState(raw->State);
    return raw;
}

// The bitmap every fresh memory DC has, as on the platform: 1 x 1, one per DC.
void SelectDefaultBitmap(TDc& Dc) {
    auto bmp = std::make_shared<TBitmap>();
    bmp->Surface.Resize(1, 1, 0);
    bmp->BitsPerPixel = 1;
    bmp->SelectedIn = Dc.Handle;
    Dc.State.Bitmap = bmp;
    // The null handle marks the DC's own bitmap; SelectObject tests for it when it has to return
    // the previous one.
    Dc.State.BitmapHandle = nullptr;
}

// Clears the mark only if it names Owner, so a bitmap that has since gone into another DC keeps
// that DC's mark.
void ReleaseBitmap(TDcState& S, HDC Owner) {
    if (S.Bitmap && S.Bitmap->SelectedIn == Owner) S.Bitmap->SelectedIn = nullptr;
}

} // namespace

TDc* FindDc(HDC Dc) {
    auto& t = Dcs();
    if (!t.Alive) return nullptr;
    const auto key = reinterpret_cast<std::uintptr_t>(Dc);
    auto& recent = t.Recent[TDcTable::Slot(key)];
    // Unused slots hold key 0, which a null handle would match, hence the test of the pointer too.
    if (recent.first == key && recent.second) return recent.second;
    auto it = t.Dcs.find(key);
    if (it == t.Dcs.end()) return nullptr;
    recent = {key, it->second.get()};
    return it->second.get();
}

// Works in two stages: FSysClip is the visible part of the surface, and FClip is that part cut by
// the application's region. A change to the region alone need not rebuild the first. The result
// refers to a member, so it holds only until the next rebuild.
const std::vector<RECT>& TDc::ComputeClip() {
    TSurface* s = Surface();
    // Comparing the surface pointer and size catches a newly selected bitmap or a resized surface
    // even if nobody reported the change. Without a surface this is false, so the empty list is
    // rebuilt on each call.
    const bool sysOk = FSysValid && s && s == FSysSurface && s->Width() == FSysW && s->Height() == FSysH;
    if (sysOk && FClipValid) return FClipIsSys ? FSysClip : FClip;
    FBoundsValid = false;
    if (!sysOk) {
        FSysClip.clear();
        FSysSurface = s;
        FSysW = s ? s->Width() : -1;
        FSysH = s ? s->Height() : -1;
        FSysValid = true;
        if (s && !s->Empty()) {
            const RECT bounds = s->Bounds();
            if (Memory) {
                FSysClip.push_back(bounds);
            } else {
                // For bounds of (0, 0, 40, 30), a rectangle (10, 10, 50, 50) becomes (10, 10, 40,
                // 30). One wholly outside comes out empty or inverted and is dropped.
                for (const RECT& c : SystemClip) {
                    RECT r{std::max(c.left, bounds.left), std::max(c.top, bounds.top),
                           std::min(c.right, bounds.right), std::min(c.bottom, bounds.bottom)};
                    if (r.right > r.left && r.bottom > r.top) FSysClip.push_back(r);
                }
            }
        }
    }
    FClipValid = true;
    // No application region means no further limit, whereas a region with no rectangles leaves an
    // empty clip and nothing is drawn.
    FClipIsSys = !State.AppClip;
    if (FClipIsSys) return FSysClip;
    // Pairwise, in the order rects::Intersect gives, from disjoint lists.
    FClip.clear();
    for (const RECT& c : FSysClip)
        for (const RECT& a0 : *State.AppClip) {
            // The region is stored relative to the DC's origin, so it follows when
            // SetSurfaceDCClip moves the origin. The viewport origin plays no part here.
            const RECT a{a0.left + Origin.x, a0.top + Origin.y, a0.right + Origin.x, a0.bottom + Origin.y};
            RECT r{std::max(c.left, a.left), std::max(c.top, a.top), std::min(c.right, a.right),
                   std::min(c.bottom, a.bottom)};
            if (r.right > r.left && r.bottom > r.top) FClip.push_back(r);
        }
    return FClip;
}

void TDc::ComputeClipBounds() {
    // The clip has to be fetched first, since rebuilding it clears FBoundsValid; testing the flag
    // earlier could keep old bounds.
    const std::vector<RECT>& clip = Clip();
    if (!FBoundsValid) {
        FBounds = rects::Bounds(clip);
        FBoundsValid = true;
    }
}

} // namespace gdi

using namespace gdi;

// The DCs stay in the table with no target, and their handles go on resolving until
// DeleteSurfaceDC.
void DetachSurfaceDCs(TSurface* Surface) {
    auto& t = Dcs();
    if (!t.Alive) return;
    for (TDc* dc : t.OnSurfaces)
        if (dc->Target == Surface) {
            dc->Target = nullptr;
            dc->SystemClipChanged();
        }
}

// Declared for the window system in WindowInternal.h.
HDC CreateSurfaceDCOnRegion(TSurface& Surface, POINT Origin, std::span<const RECT> Region) {
    // Region is copied as given, without Normalize, so its rectangles should already be disjoint
    // and in surface coordinates.
    TDc* dc = NewDc(false);
    // The DC does not own the surface. DetachSurfaceDCs has to run before the surface goes away.
    dc->Target = &Surface;
    dc->Origin = Origin;
    dc->SystemClip.assign(Region.begin(), Region.end());
    return dc->Handle;
}

HDC CreateSurfaceDC(TSurface& Surface, POINT Origin, std::vector<RECT> ClipRects) {
    return CreateSurfaceDCOnRegion(Surface, Origin, rects::Normalize(ClipRects));
}

void SetSurfaceDCClip(HDC Dc, POINT Origin, std::vector<RECT> ClipRects) {
    TDc* dc = FindDc(Dc);
    if (!dc || dc->Memory) return;
    dc->Origin = Origin;
    dc->SystemClip = rects::Normalize(ClipRects);
    // Needed even when the rectangles are the same, because the application region is placed by
    // Origin.
    dc->SystemClipChanged();
}

BOOL DeleteSurfaceDC(HDC Dc) {
    TDc* dc = FindDc(Dc);
    if (!dc || dc->Memory) return FALSE;
    Dcs().Erase(reinterpret_cast<std::uintptr_t>(Dc));
    return TRUE;
}

TSurface* GetDCSurface(HDC Dc) {
    TDc* dc = FindDc(Dc);
    return dc ? dc->Surface() : nullptr;
}

HDC CreateCompatibleDC(HDC Dc) {
    // Dc is only checked, and null is accepted. No attribute is copied from it; the new DC starts
    // from the fresh state.
    if (Dc && !FindDc(Dc)) return nullptr;
    TDc* dc = NewDc(true);
    SelectDefaultBitmap(*dc);
    return dc->Handle;
}

BOOL DeleteDC(HDC Dc) {
    TDc* dc = FindDc(Dc);
    if (!dc || !dc->Memory) return FALSE;
    // Must come before Erase, whose Reset lets go of the state that leads to the bitmap.
    ReleaseBitmap(dc->State, Dc);
    Dcs().Erase(reinterpret_cast<std::uintptr_t>(Dc));
    return TRUE;
}

HGDIOBJ SelectObject(HDC Dc, HGDIOBJ Object) {
    TDc* dc = FindDc(Dc);
    if (!dc) return nullptr;
    std::shared_ptr<TObject> o = Find(Object);
    if (!o) return nullptr;
    TDcState& s = dc->State;
    HGDIOBJ old = nullptr;
    switch (o->Kind) {
    case TKind::Pen:
        old = s.PenHandle;
        s.PenHandle = Object;
        s.Pen = std::static_pointer_cast<TPen>(std::move(o));
        return old;
    case TKind::Brush:
        old = s.BrushHandle;
        s.BrushHandle = Object;
        s.Brush = std::static_pointer_cast<TBrush>(std::move(o));
        return old;
    case TKind::Font:
        old = s.FontHandle;
        s.FontHandle = Object;
        s.Font = std::static_pointer_cast<TFont>(std::move(o));
        return old;
    case TKind::Bitmap: {
        if (!dc->Memory) return nullptr;
        auto bmp = std::static_pointer_cast<TBitmap>(o);
        // A mark that names a deleted DC does not block the selection, as FindDc no longer finds
        // it. Selecting the bitmap again into the same DC is allowed.
        if (bmp->SelectedIn && bmp->SelectedIn != Dc && FindDc(bmp->SelectedIn))
            return nullptr; // one DC at a time, as on the platform
        // Release before marking: if the same bitmap is selected again, the other order would wipe
        // the mark just set.
        ReleaseBitmap(s, Dc);
        old = s.BitmapHandle;
        s.BitmapHandle = Object;
        s.Bitmap = bmp;
        bmp->SelectedIn = Dc;
        dc->SystemClipChanged();
        // The fresh DC's own 1 x 1 bitmap has no handle; hand back a stock-like
        // stand-in so that selecting "the old bitmap" back works.
        if (!old) {
            auto def = std::make_shared<TBitmap>();
            def->Surface.Resize(1, 1, 0);
            def->BitsPerPixel = 1;
            old = Insert(std::move(def));
        }
        return old;
    }
    case TKind::Region: SelectClipRgn(Dc, Object); return nullptr;
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC Dc, UINT Type) {
    TDc* dc = FindDc(Dc);
    if (!dc) return nullptr;
    switch (Type) {
    case OBJ_PEN: return dc->State.PenHandle;
    case OBJ_BRUSH: return dc->State.BrushHandle;
    case OBJ_FONT: return dc->State.FontHandle;
    // Also null for a memory DC that still has its own 1 x 1 bitmap.
    case OBJ_BITMAP: return dc->Memory ? dc->State.BitmapHandle : nullptr;
    default: return nullptr;
    }
}

int GetDeviceCaps(HDC Dc, int Index) {
    TDc* dc = FindDc(Dc);
    if (!dc) return 0;
    TSurface* s = dc->Surface();
    switch (Index) {
    case HORZRES: return s ? s->Width() : 0;
    case VERTRES: return s ? s->Height() : 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return Backend().PixelsPerInch();
    default: return 0;
    }
}

int SaveDC(HDC Dc) {
    TDc* dc = FindDc(Dc);
    if (!dc) return 0;
    // The copy shares the selected objects and so keeps them alive. Origin and SystemClip belong
    // to the DC, not the state, and are not saved.
    dc->Saved.push_back(dc->State);
    return static_cast<int>(dc->Saved.size());
}

BOOL RestoreDC(HDC Dc, int Level) {
    TDc* dc = FindDc(Dc);
    if (!dc) return FALSE;
    const int depth = static_cast<int>(dc->Saved.size());
    // Negative levels count back from the newest: with three saved, -1 gives 3 and -3 gives 1.
    // Level 0, or -4 here, falls outside 1 to depth and fails with nothing changed.
    const int target = Level < 0 ? depth + Level + 1 : Level;
    if (target < 1 || target > depth) return FALSE;
    TDcState restored = std::move(dc->Saved[target - 1]);
    // Drops the restored level and those above it, so each can be restored only once.
    dc->Saved.resize(target - 1);
    if (dc->Memory && restored.Bitmap != dc->State.Bitmap) {
        // The saved bitmap may meanwhile have gone into another DC.
        if (restored.Bitmap && restored.Bitmap->SelectedIn && restored.Bitmap->SelectedIn != Dc &&
            FindDc(restored.Bitmap->SelectedIn)) {
            // Keeps the current bitmap and its handle, while the rest of the saved state is still
            // restored.
            restored.Bitmap = dc->State.Bitmap;
            restored.BitmapHandle = dc->State.BitmapHandle;
        } else {
            ReleaseBitmap(dc->State, Dc);
            if (restored.Bitmap) restored.Bitmap->SelectedIn = Dc;
        }
    }
    dc->State = std::move(restored);
    // The saved application region may differ. A changed bitmap is noticed by the surface check in
    // ComputeClip.
    dc->ClipChanged();
    return TRUE;
}

UINT SetTextAlign(HDC Dc, UINT Align) {
    TDc* dc = FindDc(Dc);
    if (!dc) return 0xFFFFFFFFu; // GDI_ERROR
    UINT old = dc->State.TextAlign;
    dc->State.TextAlign = Align;
    return old;
}
UINT GetTextAlign(HDC Dc) {
    TDc* dc = FindDc(Dc);
    return dc ? dc->State.TextAlign : 0xFFFFFFFFu;
}

COLORREF SetTextColor(HDC Dc, COLORREF Color) {
    TDc* dc = FindDc(Dc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->State.TextColor;
    // Only the low 24 bits are kept, so a colour set here can't be mistaken for CLR_INVALID.
    dc->State.TextColor = Color & 0xFFFFFF;
    return old;
}
COLORREF GetTextColor(HDC Dc) {
    TDc* dc = FindDc(Dc);
    return dc ? dc->State.TextColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC Dc, COLORREF Color) {
    TDc* dc = FindDc(Dc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->State.BkColor;
    dc->State.BkColor = Color & 0xFFFFFF;
    return old;
}
COLORREF GetBkColor(HDC Dc) {
    TDc* dc = FindDc(Dc);
    return dc ? dc->State.BkColor : CLR_INVALID;
}
int SetBkMode(HDC Dc, int Mode) {
    TDc* dc = FindDc(Dc);
    if (!dc || (Mode != TRANSPARENT && Mode != OPAQUE)) return 0;
    int old = dc->State.BkMode;
    dc->State.BkMode = Mode;
    return old;
}
int SetROP2(HDC Dc, int Mode) {
    TDc* dc = FindDc(Dc);
    if (!dc || Mode < R2_BLACK || Mode > R2_WHITE) return 0;
    int old = dc->State.Rop2;
    dc->State.Rop2 = Mode;
    return old;
}
namespace {
// Field picks which origin to change, so the public setters share one body. Old receives the value
// from before the change, also for a relative move.
BOOL SetPoint(HDC Dc, POINT TDcState::*Field, int X, int Y, bool Relative, POINT* Old) {
    TDc* dc = FindDc(Dc);
    if (!dc) return FALSE;
    POINT& p = dc->State.*Field;
    if (Old) *Old = p;
    // Added in 64 bits because 100 + 2147483647 does not fit an int; ClampCoord then narrows the
    // sum.
    const long long x = Relative ? static_cast<long long>(p.x) + X : X;
    const long long y = Relative ? static_cast<long long>(p.y) + Y : Y;
    p = POINT{TDc::ClampCoord(x), TDc::ClampCoord(y)};
    return TRUE;
}
BOOL GetPoint(HDC Dc, POINT TDcState::*Field, POINT* Out) {
    TDc* dc = FindDc(Dc);
    if (!dc || !Out) return FALSE;
    *Out = dc->State.*Field;
    return TRUE;
}
} // namespace

BOOL SetViewportOrgEx(HDC Dc, int X, int Y, POINT* Old) {
    return SetPoint(Dc, &TDcState::ViewportOrg, X, Y, false, Old);
}
BOOL OffsetViewportOrgEx(HDC Dc, int Dx, int Dy, POINT* Old) {
    return SetPoint(Dc, &TDcState::ViewportOrg, Dx, Dy, true, Old);
}
BOOL SetWindowOrgEx(HDC Dc, int X, int Y, POINT* Old) {
    return SetPoint(Dc, &TDcState::WindowOrg, X, Y, false, Old);
}
BOOL GetWindowOrgEx(HDC Dc, POINT* Out) {
    return GetPoint(Dc, &TDcState::WindowOrg, Out);
}
BOOL SetBrushOrgEx(HDC Dc, int X, int Y, POINT* Old) {
    // FillSurfaceRect adds this to the DC's Origin to place pattern brushes; the viewport origin
    // does not shift them.
    return SetPoint(Dc, &TDcState::BrushOrg, X, Y, false, Old);
}

BOOL LPtoDP(HDC Dc, POINT* Points, int Count) {
    TDc* dc = FindDc(Dc);
    // A count of zero succeeds even with null Points.
    if (!dc || Count < 0 || (Count > 0 && !Points)) return FALSE;
    for (int i = 0; i < Count; ++i)
        Points[i] = dc->ToDevice(Points[i].x, Points[i].y);
    return TRUE;
}

} // namespace win
