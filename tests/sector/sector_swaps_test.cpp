// The hand-over's view boxes for every kind, on a position whose three coordinates
// differ (so an exchanged axis shows) and lie at different pixels on the two scales
// (so a kind unpacked on the other kind's scale shows).
#include "editor/sector/sector_handover.h"
#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

namespace zv {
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

} // namespace
} // namespace zv
