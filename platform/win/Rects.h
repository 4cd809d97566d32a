// SPDX-License-Identifier: MIT
// Rectangle-list arithmetic for the window system's clip and update regions.
#pragma once

#include "win/Export.h"
#include "win/WinTypes.h"

#include <algorithm>
#include <span>
#include <vector>

namespace win {

// A region is a list of pairwise disjoint, non-empty rectangles. These helpers
// keep that invariant and are what HRGN objects and clip lists are made of.
namespace rects {
inline bool IsEmpty(const RECT& R) {
    return R.right <= R.left || R.bottom <= R.top;
}
/// The common part of A and B; an empty RECT when they do not overlap.
inline RECT Clip(const RECT& A, const RECT& B) {
    RECT r{std::max(A.left, B.left), std::max(A.top, B.top), std::min(A.right, B.right),
           std::min(A.bottom, B.bottom)};
    return IsEmpty(r) ? RECT{} : r;
}
VANTREL_API std::vector<RECT> Intersect(std::span<const RECT> A, std::span<const RECT> B);
VANTREL_API std::vector<RECT> Intersect(std::span<const RECT> A, const RECT& B);
VANTREL_API std::vector<RECT> Unite(std::span<const RECT> A, std::span<const RECT> B);
VANTREL_API std::vector<RECT> Subtract(std::span<const RECT> A, std::span<const RECT> B);
VANTREL_API std::vector<RECT> Subtract(std::span<const RECT> A, const RECT& B);
/// Appends the up-to-four pieces of A outside B to Out, top and bottom bands first.
VANTREL_API void SubtractInto(const RECT& A, const RECT& B, std::vector<RECT>& Out);
/// Appends the pieces of A outside every rectangle of B (which may overlap) to
/// Out, in time about proportional to the size of B and of the result rather
/// than to their product.
VANTREL_API void SubtractAllInto(const RECT& A, std::span<const RECT> B, std::vector<RECT>& Out);
VANTREL_API std::vector<RECT> Xor(std::span<const RECT> A, std::span<const RECT> B);
VANTREL_API std::vector<RECT> Offset(std::span<const RECT> A, int Dx, int Dy);
/// Drops empty rectangles and overlaps from an arbitrary list.
VANTREL_API std::vector<RECT> Normalize(std::span<const RECT> A);
VANTREL_API RECT Bounds(std::span<const RECT> A); // empty RECT for an empty list
VANTREL_API bool Contains(std::span<const RECT> A, int X, int Y);
VANTREL_API bool Overlaps(std::span<const RECT> A, const RECT& B);
} // namespace rects

} // namespace win
