// SPDX-License-Identifier: MIT
// The hook the window side uses to open a device context onto part of a
// window's surface, and the region access its update and clip regions need.
#pragma once

#include "win/Export.h"
#include "win/WinTypes.h"

#include <span>
#include <vector>

namespace win {

class TSurface;

/// The rectangles of a region object (empty for an invalid handle) and a new
/// region made of a list; for the window side's update and clip regions.
VANTREL_API std::vector<RECT> GetRegionRects(HRGN Rgn);
VANTREL_API HRGN CreateRegionFromRects(std::span<const RECT> Rects);

/// A device context drawing into Surface. Origin is where the DC's (0, 0) lies
/// on the surface (window or client corner); ClipRects, in surface coordinates,
/// bound everything drawn (the system part of the clip: SelectClipRgn and
/// friends only ever narrow it further, in DC coordinates as usual). The
/// surface must outlive the DC or be destroyed with it detached (see ~TSurface).
VANTREL_API HDC CreateSurfaceDC(TSurface& Surface, POINT Origin, std::vector<RECT> ClipRects);
/// Changes the system clip of such a DC (e.g. after the window moved).
VANTREL_API void SetSurfaceDCClip(HDC Dc, POINT Origin, std::vector<RECT> ClipRects);
/// Frees a DC made by CreateSurfaceDC. FALSE for any other or an invalid handle.
VANTREL_API BOOL DeleteSurfaceDC(HDC Dc);
/// The surface a DC draws into (nullptr for a detached or invalid DC) and the
/// union of what was drawn through it since it was made (surface coordinates).
VANTREL_API TSurface* GetDCSurface(HDC Dc);

} // namespace win
