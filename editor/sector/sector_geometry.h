// The sector view's projection between game units and view pixels, shared by the
// window, its painting, the add commands and the generators: the rectangle rule
// (game units to unzoomed boxes), the drawing rule (unzoomed box to current pixels,
// also the hit box), the mouse rule (current pixels to game units) and the zoom's
// scroll arithmetic. Integer division truncates toward zero everywhere; results that
// could leave the 32-bit range are computed in 64 bits and held to it. GUI-free.
#pragma once

#include "editor/sector/sector_workspace.h"

#include <cstdint>

namespace zv {

constexpr int32_t UnitsPerPixel = 45000;      // gates, stations, ships, asteroids, dust
constexpr int32_t SysUnitsPerPixel = 1800000; // suns and planets
constexpr int32_t SysScaleFactor = SysUnitsPerPixel / UnitsPerPixel; // 40
constexpr int32_t ViewCentre = 1250;          // the sector origin at zoom 1
constexpr int32_t ViewSize = 2 * ViewCentre;  // the view's side at zoom 1
constexpr int32_t IconWidth = 11;
constexpr int32_t IconHeight = 13;
constexpr int32_t IconHalfWidth = 5;  // an icon's centre lies this far from its left edge
constexpr int32_t IconHalfHeight = 6; // ... and this far below its top edge
constexpr int MinZoom = 1;
constexpr int MaxZoom = 16;
constexpr int GridStep = 40; // pixels between grid lines at every zoom

struct ViewPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const ViewPoint&) const = default;
};

// A position in game units as the view sees it: Across is X; Up is Z in the top view
// and Y in the front view.
struct ViewUnits {
    int32_t Across = 0, Up = 0;
    bool operator==(const ViewUnits&) const = default;
};

// Game units per unzoomed pixel of a kind: suns and planets on the system scale.
int32_t UnitsPerPixelOf(ObjectKind kind);

// Rectangle rule: the unzoomed pixel column of a game coordinate (units / scale,
// truncated toward zero, + 1250) and the row of an "up" coordinate (1250 - ...).
int32_t PixelAcross(int32_t units, int32_t unitsPerPixel);
int32_t PixelUp(int32_t units, int32_t unitsPerPixel);
// The 11 x 13 boxes centred on a position: front view (X, Y), top view (X, Z).
ViewRect FrontRectOf(int32_t x, int32_t y, int32_t unitsPerPixel);
ViewRect TopRectOf(int32_t x, int32_t z, int32_t unitsPerPixel);

// Sets both boxes of an entry from its stored position by the rectangle rule.
template <typename Work>
void SetViewRects(Work& entry, int32_t unitsPerPixel)
{
    entry.FrontRect = FrontRectOf(entry.X, entry.Y, unitsPerPixel);
    entry.TopRect = TopRectOf(entry.X, entry.Z, unitsPerPixel);
}
// The same for any object of the workspace, on its kind's scale.
void UpdateViewRects(SectorWorkspace& ws, ObjectRef ref);

// Puts a new object into slot ref at (x, y, z) game units: the slot's record is
// cleared first (so every field the caller does not set is 0, whatever object used
// the slot before), both boxes are set on the kind's scale and the slot is used.
void PlaceNewObject(SectorWorkspace& ws, ObjectRef ref, int32_t x, int32_t y, int32_t z);

// The box an entry shows in the current view (TopRect or FrontRect).
template <typename Work>
const ViewRect& RectInView(const Work& entry, bool frontView)
{
    return frontView ? entry.FrontRect : entry.TopRect;
}

// Drawing rule: the top-left corner, in current pixels, at which the 11 x 13 icon of
// an unzoomed box is drawn, so that its centre falls on the box's centre x zoom.
ViewPoint DrawOrigin(const ViewRect& unzoomed, int zoom);
// The drawn icon's rectangle: also the hit box of the object.
ViewRect HitBox(const ViewRect& unzoomed, int zoom);
// The drawn icon's centre ((left + 5) x zoom, (top + 6) x zoom).
ViewPoint DrawnCentre(const ViewRect& unzoomed, int zoom);

// Mouse rule: the game units under the point (x, y) of a view of mapWidth x
// mapHeight pixels at a zoom: across = k x ((x - W div 2) x 45000 div zoom), up =
// k x ((H div 2 - y) x 45000 div zoom), k = 40 in system-objects mode, else 1;
// computed in 64 bits and held to the 32-bit range.
ViewUnits MouseToUnits(int32_t x, int32_t y, int32_t mapWidth, int32_t mapHeight, int zoom, bool sysObjMode);

// The view's side in pixels at a zoom (2500 x zoom).
int32_t MapSizeAt(int zoom);
// True for 1, 2, 4, 8 and 16.
bool IsValidZoom(int zoom);
// Zoom after one step in or out; the same zoom at the end of the range.
int ZoomedIn(int zoom);
int ZoomedOut(int zoom);
// Scroll position after a zoom step, so the same point stays in view: in, to
// `newZoom`: + (newZoom div 2) x 1250; out, from `oldZoom`: - (oldZoom div 2) x 1250.
int32_t ScrollAfterZoomIn(int32_t position, int newZoom);
int32_t ScrollAfterZoomOut(int32_t position, int oldZoom);
// The current pixel (either axis) that shows the same point of the sector after the
// zoom changed from oldZoom to newZoom: its distance from the view's centre scales
// with the zoom (truncating toward zero when it shrinks).
int32_t PixelAfterZoom(int32_t pixel, int oldZoom, int newZoom);
// The worth of one grid step in the scale text: 8 / zoom, 320 / zoom in system mode.
double GridStepValue(int zoom, bool sysObjMode);

// Game units to the kilometres the status bar shows (units / 222000).
double UnitsToKm(int32_t units);

} // namespace zv
