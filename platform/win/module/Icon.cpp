// SPDX-License-Identifier: MIT
// Icons from RT_GROUP_ICON / RT_ICON resources, and the built-in application icon.
#include "win/Bitmap.h"
#include "win/Ico.h"
#include "win/Resources.h"
#include "win/gdi/GdiInternal.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <tuple>
#include <unordered_map>

namespace win {

namespace {

// Loads icons from module resources, keeps their decoded images in a table keyed by handle value,
// and copies or draws them from there. Both loaders go through LoadGroupIcon, which scores the
// images of a group by width, decodes the best one, registers it and remembers the handle, so that
// the same request gets the same handle again. The two loaders differ in the score function they
// pass. Nothing here removes an entry, so a handle stays valid once given out.
std::unordered_map<std::uintptr_t, TIconImage>& Icons() {
    static std::unordered_map<std::uintptr_t, TIconImage> icons;
    return icons;
}

HICON Register(TIconImage Image) {
    std::uintptr_t h = gdi::NextHandleValue();
    Icons().emplace(h, std::move(Image));
    return reinterpret_cast<HICON>(h);
}

std::uint32_t Le16(const std::uint8_t* P) {
    return P[0] | (P[1] << 8);
}

// Icons draw with a mask: the half-transparent pixels of a 32-bit or PNG
// image count as opaque.
bool DecodeIconImage(std::span<const std::uint8_t> Data, TIconImage& Out) {
    TDib Dib;
    std::string Error;
    // Out is written only after the data has been read, so a failure leaves it as it was.
    if (!ReadIconImage(Data, Dib, Error)) return false;
    Out.Width = Dib.Width;
    Out.Height = Dib.Height;
    Out.Pixels = std::move(Dib.Pixels);
    // A true mask entry means transparent. Pixels without an alpha value stay opaque, so an image
    // with no alpha at all is drawn whole.
    Out.Mask.assign(Out.Pixels.size(), false);
    for (std::size_t I = 0; I < Dib.Alpha.size() && I < Out.Mask.size(); ++I)
        Out.Mask[I] = Dib.Alpha[I] < 128;
    return true;
}

TIconImage BuiltInApplicationIcon() {
    // A small window: navy title bar over a white client area, black outline.
    TIconImage img;
    img.Width = img.Height = 32;
    img.Pixels.assign(32 * 32, 0xFFFFFF);
    // All starts transparent; the loop then makes a box of 28 x 26 pixels opaque, leaving a clear
    // margin around it.
    img.Mask.assign(32 * 32, true);
    for (int y = 3; y < 29; ++y)
        for (int x = 2; x < 30; ++x) {
            const bool edge = y == 3 || y == 28 || x == 2 || x == 29;
            img.Pixels[y * 32 + x] = edge ? 0x000000 : y < 9 ? 0x000080 : 0xFFFFFF;
            img.Mask[y * 32 + x] = false;
        }
    return img;
}

} // namespace

namespace {

// Picks an image of a group by its width: the lowest score wins.
using TIconScore = int (*)(int Width, int MaxSize);

// Doubling the distance leaves room for a tie-break of one: 16 scores 32 and 48 scores 31, so 48
// wins, while 32 itself scores 0.
int ClosestTo32(int W, int) {
    return std::abs(W - 32) * 2 - (W > 32 ? 1 : 0);
}

// Widths that fit score below zero, larger ones lower; the rest score far above. With MaxSize 48,
// 32 gives -32, 48 gives -48 and 64 gives 65600, so the smallest oversized image is taken only if
// none fits.
int LargestFitting(int W, int MaxSize) {
    return W <= MaxSize ? -W : W + 0x10000;
}

HICON LoadGroupIcon(HINSTANCE Instance, const char* Name, TIconScore Score, int MaxSize) {
    // The score function and size are part of the key, since the same name can yield different
    // images under LoadIcon and LoadLargestIcon.
    static std::map<std::tuple<HINSTANCE, std::string, TIconScore, int>, HICON> shared;
    if (!Name) return nullptr;
    // Names ignore case, so the shared icon is found under any spelling.
    std::string key;
    if (IS_INTRESOURCE(Name)) {
        // The number 101 becomes "#101", the same key as that text, which the resource lookup also
        // treats as id 101.
        key = "#";
        key += std::to_string(reinterpret_cast<std::uintptr_t>(Name));
    } else {
        key = Name;
    }
    for (char& ch : key)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    auto it = shared.find({Instance, key, Score, MaxSize});
    if (it != shared.end()) return it->second;
    HICON icon = nullptr;
    if (!Instance) {
        if (Name == IDI_APPLICATION) icon = Register(BuiltInApplicationIcon());
    } else if (HRSRC group = FindResource(Instance, Name, RT_GROUP_ICON)) {
        const auto* g = static_cast<const std::uint8_t*>(LockResource(LoadResource(Instance, group)));
        const DWORD size = SizeofResource(Instance, group);
        if (g && size >= 6 && Le16(g + 2) == 1) {
            const std::uint32_t count = Le16(g + 4);
            int bestId = -1, bestScore = INT32_MAX;
            // The directory has a 6-byte header and 14 bytes per entry. The count is not relied on
            // alone: with 40 bytes, entries end at 20 and 34, and a third, ending at 48, is not
            // read.
            for (std::uint32_t i = 0; i < count && 6 + 14 * (i + 1) <= size; ++i) {
                const std::uint8_t* e = g + 6 + 14 * i;
                // The width is stored in one byte, where 0 stands for 256.
                const int w = e[0] ? e[0] : 256;
                const int score = Score(w, MaxSize);
                // Strictly lower, so among images of equal width the first listed is kept.
                if (score < bestScore) {
                    bestScore = score;
                    bestId = static_cast<int>(Le16(e + 12));
                }
            }
            if (bestId >= 0) {
                if (HRSRC img = FindResource(Instance, MAKEINTRESOURCE(static_cast<WORD>(bestId)), RT_ICON)) {
                    const auto* d =
                        static_cast<const std::uint8_t*>(LockResource(LoadResource(Instance, img)));
                    TIconImage image;
                    if (d && DecodeIconImage(std::span<const std::uint8_t>(d, SizeofResource(Instance, img)),
                                             image))
                        icon = Register(std::move(image));
                }
            }
        }
    }
    // Failures are not remembered, so a later call searches again.
    if (icon) shared.emplace(std::make_tuple(Instance, key, Score, MaxSize), icon);
    return icon;
}

} // namespace

HICON LoadIcon(HINSTANCE Instance, const char* Name) {
    // The entry closest to 32 x 32, larger preferred on a tie.
    return LoadGroupIcon(Instance, Name, ClosestTo32, 32);
}

HICON LoadLargestIcon(HINSTANCE Instance, const char* Name, int MaxSize) {
    return LoadGroupIcon(Instance, Name, LargestFitting, MaxSize);
}

bool GetIconImage(HICON Icon, TIconImage& Out) {
    auto it = Icons().find(reinterpret_cast<std::uintptr_t>(Icon));
    if (it == Icons().end()) return false;
    Out = it->second;
    return true;
}

BOOL DrawIcon(HDC Dc, int X, int Y, HICON Icon) {
    gdi::TDc* dc = gdi::FindDc(Dc);
    auto it = Icons().find(reinterpret_cast<std::uintptr_t>(Icon));
    if (!dc || it == Icons().end()) return FALSE;
    const TIconImage& img = it->second;
    POINT p = dc->ToSurface(X, Y);
    gdi::ForEachClipped(*dc, RECT{p.x, p.y, p.x + img.Width, p.y + img.Height},
                        [&](std::uint32_t& px, int x, int y) {
                            // Counted from the icon's unclipped corner, so a partly hidden icon
                            // still shows the right part. With p at (10, 10) and width 32, pixel
                            // (12, 11) reads index 34.
                            const std::size_t i = static_cast<std::size_t>(y - p.y) * img.Width + (x - p.x);
                            if (!img.Mask[i]) px = img.Pixels[i];
                        });
    return TRUE;
}

} // namespace win
