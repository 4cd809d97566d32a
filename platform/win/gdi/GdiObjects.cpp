// SPDX-License-Identifier: MIT
// The object table behind drawing-object handles, and the objects themselves.
#include "win/Bitmap.h"
#include "win/Fonts.h"
#include "win/gdi/GdiInternal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace win {
namespace gdi {

// Turns opaque handles into reference-counted pens, brushes, fonts, bitmaps and regions. The
// creation functions build an object, then Insert files it in one shared table under a fresh
// handle value; Find and FindObject go from handle to object through a small cache in front of
// that table. Stock objects take the same path but are built on first request and outlast
// DeleteObject. Deleting drops only the table's reference, so whoever else shares the object keeps
// it alive.
std::uintptr_t NextHandleValue() {
    // Shared with DC handles; starts high so that no handle looks like a
    // system colour index + 1 or an integer resource id.
    static std::uintptr_t next = 0x10000;
    // The first value handed out is 0x10004. Steps of 4 pair with the shift by two in Slot, so
    // sixteen consecutive values fall into sixteen different cache slots.
    return next += 4;
}

namespace {

struct TObjectTable {
    std::unordered_map<std::uintptr_t, std::shared_ptr<TObject>> Objects;
    // The last objects found, by handle: painting asks for the same brushes,
    // fonts and bitmaps over and over. Map nodes stay put until erased, and
    // handles are never reused.
    std::array<std::pair<std::uintptr_t, std::shared_ptr<TObject>*>, 16> Recent{};

    static std::size_t Slot(std::uintptr_t Handle) { return (Handle >> 2) & 15; }
    // Gives a pointer to the table's own shared_ptr, good until that entry is erased. A hit in
    // Recent skips the hash lookup; otherwise the entry found replaces whatever held the slot.
    // Failed lookups are not cached.
    std::shared_ptr<TObject>* Lookup(std::uintptr_t Handle) {
        auto& recent = Recent[Slot(Handle)];
        // An unused slot holds handle 0 and a null pointer, so the second test keeps a null handle
        // from counting as a hit.
        if (recent.first == Handle && recent.second) return recent.second;
        auto it = Objects.find(Handle);
        if (it == Objects.end()) return nullptr;
        recent = {Handle, &it->second};
        return &it->second;
    }
    void Erase(std::unordered_map<std::uintptr_t, std::shared_ptr<TObject>>::iterator It) {
        // Must come before the erase, which frees the node that both the slot and It->first refer
        // to. A slot since taken over by another handle is left alone.
        if (Recent[Slot(It->first)].first == It->first) Recent[Slot(It->first)] = {0, nullptr};
        Objects.erase(It);
    }
};

TObjectTable& Table() {
    static TObjectTable table;
    return table;
}

// An index without a case yields null and inserts nothing; the rest are marked Stock before they
// enter the table.
HGDIOBJ MakeStock(int Index) {
    std::shared_ptr<TObject> o;
    auto brush = [](COLORREF c) {
        auto b = std::make_shared<TBrush>();
        b->Color = c;
        return b;
    };
    auto pen = [](int style, COLORREF c) {
        auto p = std::make_shared<TPen>();
        p->Style = style;
        p->Color = c;
        return p;
    };
    switch (Index) {
    case WHITE_BRUSH: o = brush(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: o = brush(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: o = brush(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: o = brush(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: o = brush(RGB(0, 0, 0)); break;
    case NULL_BRUSH: {
        auto b = brush(0);
        b->Style = BS_NULL;
        o = b;
        break;
    }
    case WHITE_PEN: o = pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: o = pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: o = pen(PS_NULL, 0); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: {
        auto f = std::make_shared<TFont>();
        f->Log.lfHeight = -13;
        SetFaceNameField(f->Log.lfFaceName, "Monospace");
        o = f;
        break;
    }
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT: {
        auto f = std::make_shared<TFont>();
        f->Log.lfHeight = -11;
        SetFaceNameField(f->Log.lfFaceName, "MS Sans Serif");
        o = f;
        break;
    }
    default: return nullptr;
    }
    o->Stock = true;
    return Insert(std::move(o));
}

} // namespace

HGDIOBJ Insert(std::shared_ptr<TObject> Object) {
    std::uintptr_t h = NextHandleValue();
    Table().Objects.emplace(h, std::move(Object));
    return reinterpret_cast<HGDIOBJ>(h);
}

// The returned copy holds a reference, so the object outlives a DeleteObject made while the caller
// still uses it.
std::shared_ptr<TObject> Find(HGDIOBJ Handle) {
    std::shared_ptr<TObject>* o = Table().Lookup(reinterpret_cast<std::uintptr_t>(Handle));
    return o ? *o : nullptr;
}

TObject* FindObject(HGDIOBJ Handle) {
    std::shared_ptr<TObject>* o = Table().Lookup(reinterpret_cast<std::uintptr_t>(Handle));
    return o ? o->get() : nullptr;
}

int RegionComplexity(const std::vector<RECT>& Rects) {
    if (Rects.empty()) return NULLREGION;
    return Rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HFONT DefaultFont() {
    return GetStockObject(DEFAULT_GUI_FONT);
}

// A system colour is looked up on each call and Color is then ignored, so nothing has to be
// updated in the brush when the system colours change.
COLORREF TBrush::CurrentColor() const {
    return SysIndex >= 0 ? GetSysColor(SysIndex) : Color;
}

const TBrush* BrushObject(HBRUSH Brush) {
    auto v = reinterpret_cast<std::uintptr_t>(Brush);
    // Small values are colour indexes plus one, not handles: 6 asks for the brush of index 5. Zero
    // is left out of the range and ends as a failed lookup, hence null.
    if (v >= 1 && v <= static_cast<std::uintptr_t>(COLOR_COUNT))
        Brush = GetSysColorBrush(static_cast<int>(v - 1));
    return FindObjectAs<TBrush>(Brush, TKind::Brush);
}

} // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int Object) {
    static std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> stock{};
    // The range test has to precede the indexing of stock below.
    if (Object < 0 || Object > DEFAULT_GUI_FONT || Object == 9 || Object == DEFAULT_PALETTE) return nullptr;
    if (!stock[Object]) stock[Object] = MakeStock(Object);
    return stock[Object];
}

HBRUSH CreateSolidBrush(COLORREF Color) {
    auto b = std::make_shared<TBrush>();
    b->Color = Color & 0xFFFFFF;
    return Insert(std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP Bitmap) {
    auto bmp = FindAs<TBitmap>(Bitmap, TKind::Bitmap);
    if (!bmp || bmp->Surface.Empty()) return nullptr;
    auto b = std::make_shared<TBrush>();
    b->Style = BS_PATTERN;
    // The brush gets a TSurface of its own and keeps no reference to the TBitmap, so the bitmap's
    // handle may be deleted afterwards.
    b->Pattern = std::make_shared<const TSurface>(bmp->Surface);
    return Insert(std::move(b));
}

HPEN CreatePen(int Style, int Width, COLORREF Color) {
    if (Style < PS_SOLID || Style > PS_INSIDEFRAME) return nullptr;
    // All null pens share the stock one, so width and colour are dropped and DeleteObject on the
    // result removes nothing.
    if (Style == PS_NULL) return GetStockObject(NULL_PEN);
    auto p = std::make_shared<TPen>();
    p->Style = Style;
    // Width 0 or a negative width becomes 1, and 5000 becomes 4096.
    p->Width = std::clamp(Width, 1, 1 << 12);
    p->Color = Color & 0xFFFFFF;
    return Insert(std::move(p));
}

HFONT CreateFontIndirect(const LOGFONT* Font) {
    if (!Font) return nullptr;
    auto f = std::make_shared<TFont>();
    f->Log = *Font;
    return Insert(std::move(f));
}

HFONT CreateFont(int Height, int Width, int Escapement, int Orientation, int Weight, DWORD Italic,
                 DWORD Underline, DWORD StrikeOut, DWORD CharSet, DWORD OutPrecision, DWORD ClipPrecision,
                 DWORD Quality, DWORD PitchAndFamily, const char* FaceName) {
    LOGFONT lf;
    lf.lfHeight = Height;
    lf.lfWidth = Width;
    lf.lfEscapement = Escapement;
    lf.lfOrientation = Orientation;
    lf.lfWeight = Weight;
    // Tested rather than cast, so that a nonzero value such as 0x100 still counts as set; a cast
    // to BYTE would make it 0.
    lf.lfItalic = Italic ? 1 : 0;
    lf.lfUnderline = Underline ? 1 : 0;
    lf.lfStrikeOut = StrikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(CharSet);
    lf.lfOutPrecision = static_cast<BYTE>(OutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(ClipPrecision);
    lf.lfQuality = static_cast<BYTE>(Quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(PitchAndFamily);
    if (FaceName) SetFaceNameField(lf.lfFaceName, FaceName);
    return CreateFontIndirect(&lf);
}

BOOL DeleteObject(HGDIOBJ Object) {
    auto& t = Table();
    auto it = t.Objects.find(reinterpret_cast<std::uintptr_t>(Object));
    if (it == t.Objects.end()) return FALSE;
    // Stock objects report success but stay in the table, because GetStockObject goes on returning
    // the handle it has cached.
    if (it->second->Stock) return TRUE;
    // A DC that still has it selected holds its own reference.
    t.Erase(it);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ Object) {
    // DCs and objects draw their handles from the same counter, so asking for a DC first cannot
    // mistake an object for one.
    if (TDc* dc = FindDc(reinterpret_cast<HDC>(Object))) return dc->Memory ? OBJ_MEMDC : OBJ_DC;
    auto o = Find(Object);
    if (!o) return 0;
    switch (o->Kind) {
    case TKind::Pen: return OBJ_PEN;
    case TKind::Brush: return OBJ_BRUSH;
    case TKind::Font: return OBJ_FONT;
    case TKind::Bitmap: return OBJ_BITMAP;
    case TKind::Region: return OBJ_REGION;
    }
    return 0;
}

int GetObject(HGDIOBJ Object, int Size, void* Out) {
    auto o = Find(Object);
    if (!o) return 0;
    // Shared reply for each kind: a null Out returns the size needed whatever Size says, a buffer
    // that is too small gets 0 and no partial copy, and otherwise the byte count is returned.
    auto put = [&](const auto& value) -> int {
        const int need = static_cast<int>(sizeof(value));
        if (!Out) return need;
        if (Size < need) return 0;
        std::memcpy(Out, &value, sizeof(value));
        return need;
    };
    switch (o->Kind) {
    case TKind::Brush: {
        auto& b = static_cast<TBrush&>(*o);
        LOGBRUSH lb;
        lb.lbStyle = b.Style;
        lb.lbColor = b.CurrentColor();
        return put(lb);
    }
    case TKind::Pen: {
        auto& p = static_cast<TPen&>(*o);
        LOGPEN lp;
        lp.lopnStyle = static_cast<UINT>(p.Style);
        lp.lopnWidth = POINT{p.Width, 0};
        lp.lopnColor = p.Color;
        return put(lp);
    }
    case TKind::Font: return put(static_cast<TFont&>(*o).Log);
    case TKind::Bitmap: {
        auto& b = static_cast<TBitmap&>(*o);
        BITMAP bm;
        bm.bmWidth = b.Surface.Width();
        bm.bmHeight = b.Surface.Height();
        // Surface pixels take four bytes whatever BitsPerPixel says: a bitmap 10 pixels wide
        // reports 40.
        bm.bmWidthBytes = b.Surface.Width() * 4;
        bm.bmBitsPixel = static_cast<WORD>(b.BitsPerPixel);
        // This pointer carries no reference; the one held in o ends with this call, so the caller
        // must keep the bitmap alive while using it.
        bm.bmBits = b.Surface.Pixels();
        return put(bm);
    }
    case TKind::Region: return 0;
    }
    return 0;
}

} // namespace win
