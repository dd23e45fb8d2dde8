/*
 * Converts between game units and the sector view's pixels. Positions become unzoomed icon boxes
 * by truncating division around the centre 1250. DrawOrigin and DrawnCentre scale those boxes to
 * the current zoom, and MouseToUnits goes back from current pixels to units. The zoom helpers step
 * the zoom and move scroll positions and pixels along with it.
 */
#include "editor/sector/sector_geometry.h"

#include "editor/core/map_model.h"

#include <algorithm>
#include <limits>

namespace zv {
namespace {

int32_t Saturate(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Pixels from the view's centre to game units: C++ integer division truncates toward
// zero as the rule asks.
int32_t PixelsToUnits(int64_t pixels, int zoom, bool sysObjMode)
{
    // The division happens before the system factor is applied, so truncation happens at the fine
    // scale: 7 pixels at zoom 2 give 157500, or 6300000 in system mode.
    const int64_t units = pixels * UnitsPerPixel / std::max(zoom, 1);
    return Saturate(sysObjMode ? units * SysScaleFactor : units);
}

} // namespace

int32_t UnitsPerPixelOf(ObjectKind kind)
{
    return kind == ObjectKind::Sun || kind == ObjectKind::Planet ? SysUnitsPerPixel : UnitsPerPixel;
}

int32_t PixelAcross(int32_t units, int32_t unitsPerPixel)
{
    // Truncation toward zero makes column 1250 cover -44999 to 44999 units, about twice as wide as
    // any other column.
    return units / unitsPerPixel + ViewCentre;
}

int32_t PixelUp(int32_t units, int32_t unitsPerPixel)
{
    return ViewCentre - units / unitsPerPixel;
}

ViewRect FrontRectOf(int32_t x, int32_t y, int32_t unitsPerPixel)
{
    return ViewRect::Bounds(PixelAcross(x, unitsPerPixel) - IconHalfWidth, PixelUp(y, unitsPerPixel) - IconHalfHeight,
                            IconWidth, IconHeight);
}

ViewRect TopRectOf(int32_t x, int32_t z, int32_t unitsPerPixel)
{
    return FrontRectOf(x, z, unitsPerPixel);
}

void UpdateViewRects(SectorWorkspace& ws, ObjectRef ref)
{
    const int32_t s = UnitsPerPixelOf(ref.Kind);
    ws.Visit(ref, [s](auto& e) { SetViewRects(e, s); });
}

void PlaceNewObject(SectorWorkspace& ws, ObjectRef ref, int32_t x, int32_t y, int32_t z)
{
    ws.Visit(ref, [&](auto& e) {
        e = {};
        e.X = x;
        e.Y = y;
        e.Z = z;
        e.Used = 1;
    });
    // This runs after the coordinates are set, so the boxes follow the new position.
    UpdateViewRects(ws, ref);
}

ViewPoint DrawOrigin(const ViewRect& unzoomed, int zoom)
{
    // Example at zoom 2: left 1245 gives 2490 + 5 = 2495. The icon's centre is then 2500, which
    // equals (1245 + 5) x 2, the value DrawnCentre gives.
    return {unzoomed.Left * zoom + IconHalfWidth * (zoom - 1), unzoomed.Top * zoom + IconHalfHeight * (zoom - 1)};
}

ViewRect HitBox(const ViewRect& unzoomed, int zoom)
{
    const ViewPoint o = DrawOrigin(unzoomed, zoom);
    // The icon keeps its 11 x 13 size at every zoom; only its position scales.
    return ViewRect::Bounds(o.X, o.Y, IconWidth, IconHeight);
}

ViewPoint DrawnCentre(const ViewRect& unzoomed, int zoom)
{
    return {(unzoomed.Left + IconHalfWidth) * zoom, (unzoomed.Top + IconHalfHeight) * zoom};
}

ViewUnits MouseToUnits(int32_t x, int32_t y, int32_t mapWidth, int32_t mapHeight, int zoom, bool sysObjMode)
{
    return {PixelsToUnits(int64_t{x} - mapWidth / 2, zoom, sysObjMode),
            PixelsToUnits(int64_t{mapHeight / 2} - y, zoom, sysObjMode)};
}

int32_t MapSizeAt(int zoom)
{
    return ViewSize * zoom;
}

bool IsValidZoom(int zoom)
{
    return zoom == 1 || zoom == 2 || zoom == 4 || zoom == 8 || zoom == 16;
}

int ZoomedIn(int zoom)
{
    return zoom >= MaxZoom ? MaxZoom : zoom * 2;
}

int ZoomedOut(int zoom)
{
    return zoom <= MinZoom ? MinZoom : zoom / 2;
}

int32_t ScrollAfterZoomIn(int32_t position, int newZoom)
{
    return position + (newZoom / 2) * ViewCentre;
}

int32_t ScrollAfterZoomOut(int32_t position, int oldZoom)
{
    return position - (oldZoom / 2) * ViewCentre;
}

int32_t PixelAfterZoom(int32_t pixel, int oldZoom, int newZoom)
{
    const int64_t offset = int64_t{pixel} - MapSizeAt(oldZoom) / 2;
    // Example from zoom 1 to 2: pixel 1300 lies 50 from 1250 and becomes 100 + 2500 = 2600. Going
    // back from zoom 2 to 1, pixel 2499 gives -1 / 2 = 0, so it becomes 1250.
    return static_cast<int32_t>(offset * newZoom / std::max(oldZoom, 1) + MapSizeAt(newZoom) / 2);
}

double GridStepValue(int zoom, bool sysObjMode)
{
    return (sysObjMode ? 320.0 : 8.0) / std::max(zoom, 1);
}

double UnitsToKm(int32_t units)
{
    return static_cast<double>(units) / UnitsPerKm;
}

} // namespace zv
