/*
 * Checks the sector editor's geometry: game units become pixels around the centre 1250 of a map
 * that is 2500 pixels at zoom 1, and each object gets an 11 by 13 box in the top (X, Z) and front
 * (X, Y) views. Boxes are then scaled and centred for each zoom, mouse pixels are turned back into
 * units, and zoom steps shift scroll positions and grid labels. Most tests are table-driven, and
 * SCOPED_TRACE makes a failing row name its input. Workspace entries are set directly, then
 * UpdateViewRects or PlaceNewObject runs so the stored boxes can be compared with hand-computed
 * ones.
 */
#include "editor/sector/sector_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zv {
namespace {

// Extremes of int32_t: pixel conversion must not overflow on them, and system-mode mouse
// conversion must clamp to them.
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();

TEST(RectangleRule, PixelsTruncateTowardZeroOnEachScale)
{
    // Across follows across = 1250 + units / scale; Up runs the other way, up = 1250 - units /
    // scale.
    struct Case {
        int32_t Units, Scale, Across, Up;
    };
    // Division truncates toward zero, so 44999 and -44999 both stay on the centre pixel and only a
    // full 45000 moves one pixel. 470000 is 10 pixels on UnitsPerPixel but 0 on SysUnitsPerPixel.
    // Max32 / 45000 truncates to 47721 and Min32 / 1800000 to -1193.
    const Case cases[] = {
        {0, UnitsPerPixel, 1250, 1250},
        {44999, UnitsPerPixel, 1250, 1250},
        {-44999, UnitsPerPixel, 1250, 1250},
        {45000, UnitsPerPixel, 1251, 1249},
        {-45000, UnitsPerPixel, 1249, 1251},
        {45000 * 10 + 20000, UnitsPerPixel, 1260, 1240},
        {1799999, SysUnitsPerPixel, 1250, 1250},
        {1800000, SysUnitsPerPixel, 1251, 1249},
        {-1800000, SysUnitsPerPixel, 1249, 1251},
        {45000 * 10 + 20000, SysUnitsPerPixel, 1250, 1250}, // a sun there sits at the centre
        {Max32, UnitsPerPixel, 1250 + 47721, 1250 - 47721},
        {Min32, UnitsPerPixel, 1250 - 47721, 1250 + 47721},
        {Min32, SysUnitsPerPixel, 1250 - 1193, 1250 + 1193},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Units << " / " << c.Scale);
        EXPECT_EQ(PixelAcross(c.Units, c.Scale), c.Across);
        EXPECT_EQ(PixelUp(c.Units, c.Scale), c.Up);
    }
}

TEST(RectangleRule, BoxesAreElevenByThirteenCentredOnThePosition)
{
    // A station at X = 45000 x 10 + 20000, Z = -45000 lies in the top view at (1260, 1251).
    const ViewRect top = TopRectOf(45000 * 10 + 20000, -45000, UnitsPerPixel);
    // Across 1260 and up 1251 give left 1260 - 5 and top 1251 - 6; right is left + 11 and bottom
    // is top + 13.
    EXPECT_EQ(top, (ViewRect{1255, 1245, 1266, 1258}));
    EXPECT_EQ(top.Width(), IconWidth);
    EXPECT_EQ(top.Height(), IconHeight);
    // The front view takes X and Y: X = -45000 gives across 1249 and Y = 90000 gives up 1248, so
    // the box starts at (1244, 1242).
    const ViewRect front = FrontRectOf(-45000, 90000, UnitsPerPixel);
    EXPECT_EQ(front, (ViewRect{1244, 1242, 1255, 1255}));

    // Both boxes of an entry, each on the kind's scale.
    SectorWorkspace ws;
    // On the sun scale of 1800000 units per pixel, X is 2 pixels right (1252), Y is 1 pixel down
    // in the front view (1251), and Z is 5 pixels, giving 1245 in the top view.
    ws.WorkSuns[0].X = 3600000;
    ws.WorkSuns[0].Y = -1800000;
    ws.WorkSuns[0].Z = 1800000 * 5;
    UpdateViewRects(ws, {ObjectKind::Sun, 0});
    EXPECT_EQ(ws.WorkSuns[0].FrontRect, ViewRect::Bounds(1252 - 5, 1251 - 6, 11, 13));
    EXPECT_EQ(ws.WorkSuns[0].TopRect, ViewRect::Bounds(1252 - 5, 1245 - 6, 11, 13));
    // Ships use the finer scale, so the same X is 80 pixels right of centre.
    ws.WorkShips[3].X = 3600000;
    UpdateViewRects(ws, {ObjectKind::Ship, 3});
    EXPECT_EQ(ws.WorkShips[3].TopRect.Left, 1250 + 80 - 5);
}

TEST(RectangleRule, ANewObjectStartsFromAClearedSlot)
{
    SectorWorkspace ws;
    TWorkStation& s = ws.WorkStations[2];
    s.NameId = 77; // left by an object deleted earlier
    s.Alpha = 5;
    s.Products = 9;
    // The leftovers must be reset to zero, the slot marked used, the position stored and the boxes
    // set: 135000 / 45000 = 3 gives across 1253, and Z = -180000 gives up 1250 + 4 = 1254.
    PlaceNewObject(ws, {ObjectKind::Station, 2}, 45000 * 3, 0, -45000 * 4);
    EXPECT_EQ(s.Used, 1);
    EXPECT_EQ(s.NameId, 0);
    EXPECT_EQ(s.Alpha, 0);
    EXPECT_EQ(s.Products, 0u);
    EXPECT_EQ(s.X, 135000);
    EXPECT_EQ(s.TopRect, ViewRect::Bounds(1253 - 5, 1254 - 6, 11, 13));
    // A planet is placed on the system scale: 5400000 / 1800000 = 3 pixels right.
    PlaceNewObject(ws, {ObjectKind::Planet, 9}, 1800000 * 3, 0, 0);
    EXPECT_EQ(ws.WorkPlanets[9].FrontRect.Left, 1253 - 5);
}

TEST(DrawingRule, IconOriginCentreAndHitBoxAtEveryZoom)
{
    // Origin is the expected top-left drawing corner and Centre the box's centre at that zoom.
    struct Case {
        int Zoom;
        ViewPoint Origin, Centre;
    };
    const ViewRect r = ViewRect::Bounds(1245, 1244, 11, 13);
    // The unzoomed centre is (1250, 1250), that is left + 5 and top + 6. It is multiplied by the
    // zoom, and the unscaled icon is drawn 5 left of it and 6 above it: zoom 4 gives centre (5000,
    // 5000) and origin (4995, 4994).
    const Case cases[] = {
        {1, {1245, 1244}, {1250, 1250}},
        {2, {2495, 2494}, {2500, 2500}},
        {4, {4995, 4994}, {5000, 5000}},
        {8, {9995, 9994}, {10000, 10000}},
        {16, {19995, 19994}, {20000, 20000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Zoom);
        EXPECT_EQ(DrawOrigin(r, c.Zoom), c.Origin);
        EXPECT_EQ(DrawnCentre(r, c.Zoom), c.Centre);
        EXPECT_EQ(HitBox(r, c.Zoom), ViewRect::Bounds(c.Origin.X, c.Origin.Y, 11, 13));
    }
    // Right and bottom edges are outside the hit box.
    const ViewRect box = HitBox(r, 4);
    // At zoom 4 the box covers x 4995 to 5005 and y 4994 to 5006; x 5006 and y 5007 are its
    // exclusive edges.
    EXPECT_TRUE(box.Contains(4995, 4994));
    EXPECT_TRUE(box.Contains(5005, 5006));
    EXPECT_FALSE(box.Contains(5006, 5000));
    EXPECT_FALSE(box.Contains(5000, 5007));
    EXPECT_FALSE(box.Contains(4994, 5000));
}

TEST(MouseRule, PixelsToUnitsAtEachZoomAndInSystemMode)
{
    // W and H are the map size in pixels at that zoom, and Sys selects the 1800000 scale. Expected
    // holds units right of centre and units above centre.
    struct Case {
        const char* Name;
        int32_t X, Y, W, H;
        int Zoom;
        bool Sys;
        ViewUnits Expected;
    };
    // Units are (x - W / 2) and (H / 2 - y) pixels times the scale, divided by the zoom and
    // truncated toward zero. At zoom 16 one pixel is 2812.5 units, giving 2812 or -2812. With W =
    // 21, W / 2 is 10, so x = 11 is one pixel right. In system mode, 1249 pixels times 1800000
    // exceeds int32_t and clamps to Max32 or Min32.
    const Case cases[] = {
        {"centre", 1250, 1250, 2500, 2500, 1, false, {0, 0}},
        {"one pixel right and up", 1251, 1249, 2500, 2500, 1, false, {45000, 45000}},
        {"corner at zoom 1", 0, 2499, 2500, 2500, 1, false, {-56250000, -56205000}},
        {"zoom 2 half steps", 2501, 2499, 5000, 5000, 2, false, {22500, 22500}},
        {"zoom 2 left of centre", 2497, 2503, 5000, 5000, 2, false, {-67500, -67500}},
        {"zoom 16 truncates toward zero", 20001, 19999, 40000, 40000, 16, false, {2812, 2812}},
        {"zoom 16 negative", 19999, 20001, 40000, 40000, 16, false, {-2812, -2812}},
        {"odd map size halves down", 11, 10, 21, 21, 1, false, {45000, 0}},
        {"system mode 10 px right", 1260, 1250, 2500, 2500, 1, true, {18000000, 0}},
        {"system mode saturates high", 2499, 0, 2500, 2500, 1, true, {Max32, Max32}},
        {"system mode saturates low", 0, 2499, 2500, 2500, 1, true, {Min32, Min32}},
        {"system mode zoom 16", 20100, 20000, 40000, 40000, 16, true, {11250000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MouseToUnits(c.X, c.Y, c.W, c.H, c.Zoom, c.Sys), c.Expected);
    }
}

TEST(Zoom, StepsScrollAndScaleText)
{
    // Zooming in from 1 moves the scroll positions by 1250, 2500, 5000, 10000;
    // zooming out from 16 takes them back.
    int zoom = 1;
    // An arbitrary scroll position; it must come back unchanged after four zoom-ins and four
    // zoom-outs.
    int32_t pos = 885;
    // Each zoom-in adds half the map size at the old zoom, which is 1250 times the old zoom.
    const int32_t inSteps[] = {1250, 2500, 5000, 10000};
    for (int32_t step : inSteps) {
        const int next = ZoomedIn(zoom);
        EXPECT_EQ(ScrollAfterZoomIn(pos, next), pos + step);
        pos = ScrollAfterZoomIn(pos, next);
        zoom = next;
    }
    EXPECT_EQ(zoom, 16);
    EXPECT_EQ(ZoomedIn(16), 16);
    // ScrollAfterZoomOut takes the zoom before the step and subtracts 625 times it, exactly
    // undoing the matching zoom-in.
    const int32_t outSteps[] = {10000, 5000, 2500, 1250};
    for (int32_t step : outSteps) {
        EXPECT_EQ(ScrollAfterZoomOut(pos, zoom), pos - step);
        pos = ScrollAfterZoomOut(pos, zoom);
        zoom = ZoomedOut(zoom);
    }
    EXPECT_EQ(zoom, 1);
    EXPECT_EQ(pos, 885);
    EXPECT_EQ(ZoomedOut(1), 1);

    // The screen point that shows the sector's origin keeps showing it.
    for (int z = 1; z < 16; z *= 2) {
        const int32_t offset = 365; // half a viewport
        // s puts the map centre, where the sector origin is drawn, offset pixels into the
        // viewport; after zooming in, the same offset must land on the new centre.
        const int32_t s = MapSizeAt(z) / 2 - offset;
        EXPECT_EQ(ScrollAfterZoomIn(s, z * 2) + offset, MapSizeAt(z * 2) / 2) << z;
        EXPECT_EQ(ScrollAfterZoomOut(ScrollAfterZoomIn(s, z * 2), z * 2), s) << z;
    }
    EXPECT_EQ(MapSizeAt(16), 40000);
    // Grid labels are 8 / zoom normally and 320 / zoom in system mode.
    EXPECT_DOUBLE_EQ(GridStepValue(1, false), 8.0);
    EXPECT_DOUBLE_EQ(GridStepValue(2, false), 4.0);
    EXPECT_DOUBLE_EQ(GridStepValue(2, true), 160.0);
    EXPECT_DOUBLE_EQ(GridStepValue(16, true), 20.0);
    // Zero, a non-power of two, a value above 16 and a negative value are each rejected.
    for (int z : {0, 3, 32, -1})
        EXPECT_FALSE(IsValidZoom(z)) << z;
}

TEST(ViewRectangle, NormalisedFromAnyCorner)
{
    const ViewRect expected{10, 20, 30, 40};
    // Normalized orders the coordinates so that left <= right and top <= bottom, whichever corners
    // the rectangle was built from.
    for (const ViewRect& r : {ViewRect{10, 20, 30, 40}, ViewRect{30, 40, 10, 20}, ViewRect{30, 20, 10, 40},
                              ViewRect{10, 40, 30, 20}})
        EXPECT_EQ(r.Normalized(), expected);
}

// A zoom with the mouse away from the view: the last point keeps naming the same
// place of the sector, in the pixels of the new zoom.
TEST(Zoom, ThePointUnderTheMouseAfterAZoomStep)
{
    struct Case {
        int32_t pixel;
        int from, to;
        int32_t expected;
    };
    // The pixel's distance from the map centre is scaled by to / from and truncated toward zero.
    // 2399 at zoom 2 is 101 left of 2500; halving gives 50 left of 1250, which is 1200. 1201 at
    // zoom 1 is 49 left of 1250, which doubles to 2500 - 98 = 2402.
    const Case cases[] = {
        {1250, 1, 2, 2500}, {1300, 1, 2, 2600},   {1201, 1, 2, 2402},   {2600, 2, 1, 1300},
        {2601, 2, 1, 1300}, {2399, 2, 1, 1200},   {0, 16, 8, 0},        {39999, 16, 8, 19999},
        {777, 4, 4, 777},   {5003, 4, 8, 10006},  {19999, 8, 16, 39998}, {1250, 2, 1, 625},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelAfterZoom(c.pixel, c.from, c.to), c.expected) << c.pixel << " " << c.from << "->" << c.to;
        // The game units under the point stay as they were, to the pixel of the coarser zoom.
        const int32_t before = MouseToUnits(c.pixel, 0, MapSizeAt(c.from), MapSizeAt(c.from), c.from, false).Across;
        const int32_t after = MouseToUnits(c.expected, 0, MapSizeAt(c.to), MapSizeAt(c.to), c.to, false).Across;
        EXPECT_LT(std::abs(int64_t{before} - after), int64_t{UnitsPerPixel} / std::min(c.from, c.to) + 1);
    }
}

} // namespace
} // namespace zv
