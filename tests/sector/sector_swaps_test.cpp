// The hand-over's view boxes for every kind, on a position whose three coordinates
// differ (so an exchanged axis shows) and lie at different pixels on the two scales
// (so a kind unpacked on the other kind's scale shows).
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_edit.h"
#include "editor/sector/sector_handover.h"
#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace sector_swaps_tests {
namespace {

using test::Blk;
using test::Sec;

constexpr int Col = 9, Row = 2;
constexpr int32_t X = 2000000, Y = -5500000, Z = 9100000;

template <typename Rec, size_t N>
void PlaceSecond(std::array<Rec, N>& a, uint8_t& count)
{
    a[1].X = X;
    a[1].Y = Y;
    a[1].Z = Z;
    count = 2;
}

TEST(HandOverBoxes, EveryKindOnItsOwnScaleWithItsOwnAxes)
{
    auto m = test::SavedModel();
    TSectorRec& s = Sec(*m, Col, Row);
    s.Race = 2;
    TObjectBlock& b = Blk(*m, Col, Row);
    PlaceSecond(b.Gates, s.GateCount);
    PlaceSecond(b.Suns, s.SunCount);
    PlaceSecond(b.Planets, s.PlanetCount);
    PlaceSecond(b.Dust, s.DustCount);
    PlaceSecond(b.Asteroids, s.AsteroidCount);
    PlaceSecond(b.Stations, s.StationCount);
    PlaceSecond(b.Ships, s.ShipCount);
    SectorWorkspace ws;
    UnpackSector(*m, Col, Row, ws);

    // 45000 units a pixel: X 44.4 -> 1294, Y -122.2 -> 1372, Z 202.2 -> 1048.
    // 1800000 units a pixel: X 1.1 -> 1251, Y -3.06 -> 1253, Z 5.06 -> 1245.
    // Boxes: left px - 5, top (py or pz) - 6, 11 x 13.
    const ViewRect objFront = ViewRect::Bounds(1289, 1366, 11, 13), objTop = ViewRect::Bounds(1289, 1042, 11, 13);
    const ViewRect sysFront = ViewRect::Bounds(1246, 1247, 11, 13), sysTop = ViewRect::Bounds(1246, 1239, 11, 13);
    auto expect = [](const char* kind, const auto& e, const ViewRect& front, const ViewRect& top) {
        EXPECT_EQ(e.Used, 1) << kind;
        EXPECT_EQ(e.FrontRect, front) << kind;
        EXPECT_EQ(e.TopRect, top) << kind;
    };
    expect("gate", ws.WorkGates[1], objFront, objTop);
    expect("sun", ws.WorkSuns[1], sysFront, sysTop);
    expect("planet", ws.WorkPlanets[1], sysFront, sysTop);
    expect("dust", ws.WorkDust[1], objFront, objTop);
    expect("asteroid", ws.WorkAsteroids[1], objFront, objTop);
    expect("station", ws.WorkStations[1], objFront, objTop);
    expect("ship", ws.WorkShips[1], objFront, objTop);
    // The first entries stand at the origin on either scale.
    const ViewRect originFront = ViewRect::Bounds(1245, 1244, 11, 13);
    expect("gate 0", ws.WorkGates[0], originFront, originFront);
    expect("sun 0", ws.WorkSuns[0], originFront, originFront);
    EXPECT_EQ(ws.Col, Col);
    EXPECT_EQ(ws.Row, Row);
}

// The mouse rule on a view whose width and height differ: across from the width's
// middle, up from the height's.
TEST(MouseRuleSwaps, WidthAndHeightEachTheirOwnAxis)
{
    const struct { int32_t X, Y, W, H; int Zoom; bool Sys; ViewUnits Want; } cases[] = {
        {1310, 1180, 2600, 2400, 1, false, {10 * 45000, 20 * 45000}},
        {2610, 2380, 5200, 4800, 2, false, {10 * 45000 / 2, 20 * 45000 / 2}},
        {1290, 1230, 2600, 2400, 1, true, {-10 * 45000 * 40, -30 * 45000 * 40}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MouseToUnits(c.X, c.Y, c.W, c.H, c.Zoom, c.Sys), c.Want) << c.X << "," << c.Y;
}

// A drop moves every kind along the two axes the view shows, each from its own offset,
// and recomputes both boxes on the kind's scale. Suns and planets are dragged in the
// suns-and-planets mode, forty times the scale; their boxes come out at the same pixels.
TEST(DropSwaps, EveryKindInBothViews)
{
    const int32_t y0 = 7777, z0 = -8888;
    const struct { bool Front; int32_t X, Y; } drops[] = {{false, 1262, 1233}, {true, 1238, 1271}};
    const ObjectKind kinds[] = {ObjectKind::Gate,    ObjectKind::Dust, ObjectKind::Asteroid, ObjectKind::Station,
                                ObjectKind::Ship,    ObjectKind::Sun,  ObjectKind::Planet};
    for (const auto& d : drops)
        for (ObjectKind kind : kinds) {
            SCOPED_TRACE(std::string(d.Front ? "front " : "top ") + std::to_string(static_cast<int>(kind)));
            auto model = test::SavedModel();
            SectorWorkspace ws;
            ws.Col = Col;
            ws.Row = Row;
            const bool sys = kind == ObjectKind::Sun || kind == ObjectKind::Planet;
            ws.State.SysObjMode = sys;
            ws.State.FrontView = d.Front;
            const int code = test::Place(ws, kind, 3, 0, y0, z0);
            ASSERT_TRUE(DropObject(ws, *model, code, true, d.X, d.Y, 2500, 2500));
            const int32_t k = sys ? 40 : 1;
            // Top view: 12 px right, 17 px up; front view: 12 px left, 21 px down.
            const int32_t x = (d.Front ? -12 : 12) * 45000 * k;
            const int32_t y = d.Front ? -21 * 45000 * k : y0;
            const int32_t z = d.Front ? z0 : 17 * 45000 * k;
            const ViewRect front = d.Front ? ViewRect::Bounds(1233, 1265, 11, 13) : ViewRect::Bounds(1257, 1244, 11, 13);
            const ViewRect top = d.Front ? ViewRect::Bounds(1233, 1244, 11, 13) : ViewRect::Bounds(1257, 1227, 11, 13);
            ws.Visit({kind, 3}, [&](const auto& e) {
                EXPECT_EQ(e.X, x);
                EXPECT_EQ(e.Y, y);
                EXPECT_EQ(e.Z, z);
                EXPECT_EQ(e.FrontRect, front);
                EXPECT_EQ(e.TopRect, top);
            });
        }
}

} // namespace
} // namespace sector_swaps_tests
} // namespace zv
