// SPDX-License-Identifier: MIT
// How a level of a popup menu measures and paints its rows, in the classic
// look: a raised frame on the menu colour, a column for check marks and
// bitmaps, the caption with its underlined hot key, the shortcut in a column
// of its own and an arrow for a sub-menu.
#include "vcl/menus/MenuWindow.h"

#include "win/Gdi.h"

#include <algorithm>

namespace vcl::detail {

namespace {

// Lays out and draws one level of a popup menu. Measure collects the visible items, works out the
// column positions and stores one rectangle per row; Paint and PaintItem then draw from those
// results, so Measure has to run first. FItems and FRects are parallel, and a row index means the
// same item in both. Measuring and painting must use the same fonts and constants, or text would
// no longer fit its column.
constexpr int Frame = 3;        // the raised edge and one pixel of menu colour
constexpr int CheckColumn = 18; // check marks and bitmaps
constexpr int ArrowColumn = 18; // the sub-menu arrow
constexpr int ShortCutGap = 12;
constexpr int SeparatorHeight = 8;
constexpr int MinItemHeight = 17;

} // namespace

// Returns the outer size of the window, frame included, and clears the selection, since old row
// indexes mean nothing after a rebuild. The item pointers are borrowed from the menu.
TPoint TMenuLevelWindow::Measure() {
    FItems.clear();
    FRects.clear();
    FSelected = -1;
    for (int I = 0; I < FParentItem->GetCount(); ++I)
        if (TMenuItem* Item = FParentItem->GetItem(I); Item->GetVisible()) FItems.push_back(Item);
    // Text can only be measured on a device context, and this level's window may not exist yet, so
    // a one-pixel bitmap supplies one.
    TBitmap Probe;
    Probe.SetSize(1, 1);
    TCanvas* C = Probe.GetCanvas();
    int CaptionWidth = 0;
    int ShortCutWidth = 0;
    int TextHeight = 0;
    for (const TMenuItem* Item : FItems) {
        if (Item->IsLine()) continue;
        // Assigned afresh for each row, so the bold of a default item does not carry over to the
        // next.
        C->GetFont()->Assign(FFont.get());
        if (Item->GetDefault()) C->GetFont()->SetStyle(TFontStyles{fsBold});
        // The hot key marker is drawn as an underline and takes no room, so it is stripped before
        // measuring.
        const win::SIZE S = C->TextExtent(StripHotkey(Item->GetCaption()));
        CaptionWidth = std::max<int>(CaptionWidth, S.cx);
        TextHeight = std::max<int>(TextHeight, S.cy);
        if (Item->GetShortCut() != scNone)
            ShortCutWidth = std::max<int>(ShortCutWidth, C->TextWidth(ShortCutToText(Item->GetShortCut())));
    }
    // No caption gave a height, for example because every row is a separator.
    if (TextHeight == 0) TextHeight = C->TextHeight("Ag");
    const int ItemHeight = std::max(TextHeight + 4, MinItemHeight);
    FTextLeft = Frame + CheckColumn;
    FShortCutLeft = FTextLeft + CaptionWidth + ShortCutGap;
    // The gap and the shortcut column are added only if some item has a shortcut. With captions up
    // to 80 pixels and shortcuts up to 40, the text starts at 21, the shortcuts at 113, and the
    // width is 21 + 80 + 12 + 40 + 18 + 3 = 174; without shortcuts it is 122.
    const int Width =
        FTextLeft + CaptionWidth + (ShortCutWidth ? ShortCutGap + ShortCutWidth : 0) + ArrowColumn + Frame;
    int Y = Frame;
    for (const TMenuItem* Item : FItems) {
        const int H = Item->IsLine() ? SeparatorHeight : ItemHeight;
        // Rows are stacked without gaps inside the frame. A 17-pixel item and a separator take 3
        // to 20 and 20 to 28, giving a window height of 31.
        FRects.push_back(TRect{Frame, Y, Width - Frame, Y + H});
        Y += H;
    }
    return TPoint{Width, Y + Frame};
}

void TMenuLevelWindow::Paint() {
    TCanvas* C = GetCanvas();
    TRect Client = GetClientRect();
    C->GetBrush()->SetColor(clMenu);
    // The background comes first, then the edge over it. Rows start inside the frame and so leave
    // the edge intact.
    C->FillRect(Client);
    win::DrawEdge(C->GetHandle(), &Client, win::EDGE_RAISED, win::BF_RECT);
    for (std::size_t I = 0; I < FItems.size(); ++I)
        PaintItem(static_cast<int>(I));
}

// Fills the whole row before drawing, so a row can be repainted for a new highlight without
// erasing the window first. Index must be a valid row.
void TMenuLevelWindow::PaintItem(int Index) {
    TCanvas* C = GetCanvas();
    const TMenuItem* Item = FItems[static_cast<std::size_t>(Index)];
    const TRect R = FRects[static_cast<std::size_t>(Index)];
    if (Item->IsLine()) {
        C->GetBrush()->SetColor(clMenu);
        C->FillRect(R);
        // Centres a two-pixel strip in the row, from 3 to 5 pixels below its top. BF_TOP draws
        // just the upper side, which gives the etched line.
        TRect Line{R.left + 1, R.top + SeparatorHeight / 2 - 1, R.right - 1, R.top + SeparatorHeight / 2 + 1};
        win::DrawEdge(C->GetHandle(), &Line, win::EDGE_ETCHED, win::BF_TOP);
        return;
    }
    const bool Selected = Index == FSelected;
    C->GetBrush()->SetColor(Selected ? clHighlight : clMenu);
    C->FillRect(R);
    C->GetFont()->Assign(FFont.get());
    if (Item->GetDefault()) C->GetFont()->SetStyle(TFontStyles{fsBold});
    const TColor Ink = Selected ? clHighlightText : clMenuText;

    // Disabled items are embossed: a highlight copy one pixel down and right,
    // the shadow on top.
    struct TInk {
        TColor Color;
        int Offset;
    };
    std::vector<TInk> Inks;
    if (Item->GetEnabled())
        Inks.push_back({Ink, 0});
    else {
        // Copies are drawn in list order, so the highlight goes in first and lies underneath. On a
        // selected row it is left out.
        if (!Selected) Inks.push_back({clBtnHighlight, 1});
        Inks.push_back({clBtnShadow, 0});
    }
    const win::HDC DC = C->GetHandle();
    // With an opaque background the second copy of an embossed text would wipe out the first.
    win::SetBkMode(DC, win::TRANSPARENT);
    for (const TInk& K : Inks) {
        win::SetTextColor(DC, ColorToRGB(K.Color));
        win::RECT Text{FTextLeft + K.Offset, R.top + K.Offset, R.right + K.Offset, R.bottom + K.Offset};
        const std::string& Caption = Item->GetCaption();
        // Without DT_NOPREFIX an ampersand in the caption becomes the underline of the hot key.
        // The shortcut below sets that flag, so its text is drawn literally.
        win::DrawText(DC, Caption.c_str(), -1, &Text, win::DT_LEFT | win::DT_VCENTER | win::DT_SINGLELINE);
        if (Item->GetShortCut() != scNone) {
            const std::string S = ShortCutToText(Item->GetShortCut());
            win::RECT Short{FShortCutLeft + K.Offset, Text.top, R.right + K.Offset, Text.bottom};
            win::DrawText(DC, S.c_str(), -1, &Short,
                          win::DT_LEFT | win::DT_VCENTER | win::DT_SINGLELINE | win::DT_NOPREFIX);
        }
    }
    const TColor Mark = Item->GetEnabled() ? Ink : clBtnShadow;
    const int MidY = (R.top + R.bottom) / 2;
    const int MidX = R.left + CheckColumn / 2;
    // The bitmap and the check mark share one column and the bitmap wins: a checked item with a
    // bitmap shows no mark.
    if (Item->GetBitmap() && !Item->GetBitmap()->GetEmpty()) {
        TBitmap* B = Item->GetBitmap();
        // An oversized bitmap is cropped to its top-left part, not scaled, because source and
        // destination have the same size. In a 17-pixel row, a 24 by 24 bitmap shows 16 by 15
        // pixels.
        const int W = std::min(B->GetWidth(), CheckColumn - 2);
        const int H = std::min(B->GetHeight(), R.bottom - R.top - 2);
        const TRect Dest{MidX - W / 2, MidY - H / 2, MidX - W / 2 + W, MidY - H / 2 + H};
        C->GetBrush()->SetColor(Selected ? clHighlight : clMenu);
        // The bottom-left pixel's colour is the bitmap's see-through colour.
        C->BrushCopy(Dest, B, TRect{0, 0, W, H}, B->GetCanvas()->GetPixels(0, B->GetHeight() - 1));
    } else if (Item->GetChecked()) {
        C->GetPen()->SetColor(Mark);
        C->GetBrush()->SetColor(Mark);
        if (Item->GetRadioItem()) {
            C->Ellipse(MidX - 3, MidY - 3, MidX + 3, MidY + 3);
        } else {
            // A check mark three pixels thick: down to the right, then up.
            for (int T = 0; T < 3; ++T) {
                C->MoveTo(MidX - 3, MidY - 1 + T);
                C->LineTo(MidX - 1, MidY + 1 + T);
                // LineTo leaves out its end point, so the last pixel drawn is one short of this
                // position.
                C->LineTo(MidX + 4, MidY - 4 + T);
            }
        }
    }
    if (HasSubMenu(Index)) {
        // Places the arrow's base 11 pixels from the right edge of the row and its tip 7 pixels
        // from it.
        const int X = R.right - ArrowColumn / 2 - 2;
        C->GetPen()->SetColor(Mark);
        C->GetBrush()->SetColor(Mark);
        C->Polygon({TPoint{X, MidY - 4}, TPoint{X + 4, MidY}, TPoint{X, MidY + 4}});
    }
}

} // namespace vcl::detail
