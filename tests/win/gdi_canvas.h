// SPDX-License-Identifier: MIT
// Shared by the graphics tests: a memory DC on a small 32-bit bitmap and a way
// to read its pixels back as a character map, one letter per known colour.
#pragma once

#include "win/Bitmap.h"
#include "win/Gdi.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace gditest {

using namespace win;

class TCanvas {
public:
    TCanvas(int Width, int Height, COLORREF Fill = RGB(1, 2, 3)) {
        Dc = CreateCompatibleDC(nullptr);
        Bitmap = CreateCompatibleBitmap(nullptr, Width, Height);
        Old = SelectObject(Dc, Bitmap);
        HBRUSH b = CreateSolidBrush(Fill);
        RECT r{0, 0, Width, Height};
        FillRect(Dc, &r, b);
        DeleteObject(b);
    }
    ~TCanvas() {
        SelectObject(Dc, Old);
        DeleteDC(Dc);
        DeleteObject(Bitmap);
    }
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    COLORREF At(int X, int Y) const { return ColorFromPixel(GetBitmapSurface(Bitmap)->At(X, Y)); }

    // Rows joined by '\n'; a colour missing from Legend shows as '?'.
    std::string Map(const std::map<COLORREF, char>& Legend) const {
        const TSurface& s = *GetBitmapSurface(Bitmap);
        std::string out;
        for (int y = 0; y < s.Height(); ++y) {
            if (y) out += '\n';
            for (int x = 0; x < s.Width(); ++x) {
                auto it = Legend.find(ColorFromPixel(s.At(x, y)));
                out += it == Legend.end() ? '?' : it->second;
            }
        }
        return out;
    }

    HDC Dc = nullptr;
    HBITMAP Bitmap = nullptr;

private:
    HGDIOBJ Old = nullptr;
};

// Rows of a picture written one string per row, for readable expectations.
inline std::string Rows(std::initializer_list<const char*> Lines) {
    std::string out;
    for (const char* l : Lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

} // namespace gditest
