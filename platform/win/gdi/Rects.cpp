// SPDX-License-Identifier: MIT
#include "win/Rects.h"

#include <algorithm>

namespace win {

namespace rects {

// Full-width bands above and below the hole come first, then the pieces beside it. {0,0,10,10}
// minus {2,2,4,4} gives {0,0,10,2}, {0,4,10,10}, {0,2,2,4} and {4,2,10,4}. If B covers A nothing
// is added; if it misses A, A is added unchanged, even an empty A, so callers drop those first.
void SubtractInto(const RECT& A, const RECT& B, std::vector<RECT>& Out) {
    RECT c = Clip(A, B);
    if (IsEmpty(c)) {
        Out.push_back(A);
        return;
    }
    if (A.top < c.top) Out.push_back(RECT{A.left, A.top, A.right, c.top});
    if (c.bottom < A.bottom) Out.push_back(RECT{A.left, c.bottom, A.right, A.bottom});
    if (A.left < c.left) Out.push_back(RECT{A.left, c.top, c.left, c.bottom});
    if (c.right < A.right) Out.push_back(RECT{c.right, c.top, A.right, c.bottom});
}

void SubtractAllInto(const RECT& A, std::span<const RECT> B, std::vector<RECT>& Out) {
    if (IsEmpty(A)) return;
    // A sweep down A: between two consecutive top or bottom edges of the
    // pieces of B inside A the same pieces cover it, and what they leave of
    // that band is found from their x intervals, sorted once per band.
    std::vector<RECT> cut;
    std::vector<int> ys{A.top, A.bottom};
    for (const RECT& b : B) {
        const RECT c = Clip(A, b);
        if (IsEmpty(c)) continue;
        cut.push_back(c);
        ys.push_back(c.top);
        ys.push_back(c.bottom);
    }
    if (cut.empty()) {
        Out.push_back(A);
        return;
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::sort(cut.begin(), cut.end(), [](const RECT& L, const RECT& R) { return L.top < R.top; });
    std::vector<RECT> active;
    std::vector<std::pair<int, int>> spans;
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int top = ys[i], bottom = ys[i + 1];
        std::erase_if(active, [top](const RECT& R) { return R.bottom <= top; });
        while (next < cut.size() && cut[next].top <= top)
            active.push_back(cut[next++]);
        spans.clear();
        for (const RECT& r : active)
            spans.emplace_back(r.left, r.right);
        std::sort(spans.begin(), spans.end());
        int x = A.left;
        for (const auto& [left, right] : spans) {
            if (left > x) Out.push_back(RECT{x, top, left, bottom});
            x = std::max(x, right);
        }
        if (x < A.right) Out.push_back(RECT{x, top, A.right, bottom});
    }
}

std::vector<RECT> Intersect(std::span<const RECT> A, const RECT& B) {
    std::vector<RECT> out;
    for (const RECT& a : A) {
        RECT c = Clip(a, B);
        if (!IsEmpty(c)) out.push_back(c);
    }
    return out;
}

std::vector<RECT> Intersect(std::span<const RECT> A, std::span<const RECT> B) {
    // Pieces of disjoint lists intersected pairwise stay disjoint.
    std::vector<RECT> out;
    for (const RECT& a : A)
        for (const RECT& b : B) {
            RECT c = Clip(a, b);
            if (!IsEmpty(c)) out.push_back(c);
        }
    return out;
}

std::vector<RECT> Subtract(std::span<const RECT> A, const RECT& B) {
    std::vector<RECT> out;
    if (IsEmpty(B)) {
        for (const RECT& a : A)
            if (!IsEmpty(a)) out.push_back(a);
        return out;
    }
    for (const RECT& a : A)
        if (!IsEmpty(a)) SubtractInto(a, B, out);
    return out;
}

std::vector<RECT> Subtract(std::span<const RECT> A, std::span<const RECT> B) {
    std::vector<RECT> cur(A.begin(), A.end());
    if (B.empty()) return cur;
    // The first subtraction drops empty pieces whatever it takes away; after
    // that a rectangle that misses every piece leaves the list as it is, so
    // only the ones that reach a piece rebuild it.
    std::erase_if(cur, IsEmpty);
    std::vector<RECT> next;
    for (const RECT& b : B) {
        if (IsEmpty(b) || !Overlaps(cur, b)) continue;
        next.clear();
        for (const RECT& a : cur)
            SubtractInto(a, b, next);
        // The result becomes the input for the next rectangle of B. Swapping keeps both buffers,
        // so later rounds can reuse their capacity.
        cur.swap(next);
    }
    return cur;
}

std::vector<RECT> Unite(std::span<const RECT> A, std::span<const RECT> B) {
    std::vector<RECT> out(A.begin(), A.end());
    // Only what A does not cover is added: {0,0,10,10} with {5,0,15,10} gives {0,0,10,10} and
    // {10,0,15,10}.
    std::vector<RECT> extra = Subtract(B, A);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

std::vector<RECT> Xor(std::span<const RECT> A, std::span<const RECT> B) {
    std::vector<RECT> out = Subtract(A, B);
    std::vector<RECT> extra = Subtract(B, A);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

std::vector<RECT> Offset(std::span<const RECT> A, int Dx, int Dy) {
    std::vector<RECT> out(A.begin(), A.end());
    for (RECT& r : out) {
        r.left += Dx;
        r.right += Dx;
        r.top += Dy;
        r.bottom += Dy;
    }
    return out;
}

// Keeps out disjoint at every step: an earlier rectangle stays whole and a later one adds only the
// parts not yet covered.
std::vector<RECT> Normalize(std::span<const RECT> A) {
    std::vector<RECT> out;
    out.reserve(A.size());
    for (const RECT& a : A) {
        if (IsEmpty(a)) continue;
        // Lists are mostly disjoint already (clip lists built by subtraction):
        // a piece that overlaps nothing kept so far is kept whole.
        if (!Overlaps(out, a)) {
            out.push_back(a);
            continue;
        }
        RECT one[1] = {a};
        std::vector<RECT> extra = Subtract(one, out);
        out.insert(out.end(), extra.begin(), extra.end());
    }
    return out;
}

RECT Bounds(std::span<const RECT> A) {
    RECT b{};
    bool any = false;
    for (const RECT& a : A) {
        if (IsEmpty(a)) continue;
        // The first non-empty rectangle replaces the zero start value. Merging with it instead
        // would stretch {5,5,8,8} to {0,0,8,8}.
        if (!any) {
            b = a;
            any = true;
        } else {
            b = RECT{std::min(b.left, a.left), std::min(b.top, a.top), std::max(b.right, a.right),
                     std::max(b.bottom, a.bottom)};
        }
    }
    return b;
}

bool Contains(std::span<const RECT> A, int X, int Y) {
    for (const RECT& a : A)
        if (X >= a.left && X < a.right && Y >= a.top && Y < a.bottom) return true;
    return false;
}

bool Overlaps(std::span<const RECT> A, const RECT& B) {
    // Rectangles that only share an edge do not overlap, because their cut has no width or height.
    for (const RECT& a : A)
        if (!IsEmpty(Clip(a, B))) return true;
    return false;
}

} // namespace rects
} // namespace win
