// SPDX-License-Identifier: MIT
// Internal to the graphics side: text helpers shared by Text.cpp and DrawText.cpp.
#pragma once

#include "win/gdi/GdiInternal.h"

#include <string>
#include <string_view>

namespace win::gdi {

class TSizedFace;

// UTF-8 to code points; each byte of an invalid sequence becomes U+FFFD.
std::u32string DecodeUtf8(const char* Text, int Count);
// The same into Out, whose room is kept for the next call.
void DecodeUtf8Into(const char* Text, int Count, std::u32string& Out);
// Scratch text buffers kept between calls give back what grew past this.
inline constexpr std::size_t KeptTextRoom = 4096;
TSizedFace& FaceOf(TDc& Dc);
int MeasureRun(TSizedFace& Face, std::u32string_view Text);
// Glyphs with the pen starting at X on Baseline (surface coordinates), clipped
// to the DC and to Extra when given.
void DrawRun(TDc& Dc, int X, int Baseline, std::u32string_view Text, const int* Dx, COLORREF Color,
             const RECT* Extra);
void SolidRectClipped(TDc& Dc, RECT R, COLORREF Color, const RECT* Extra);

} // namespace win::gdi
