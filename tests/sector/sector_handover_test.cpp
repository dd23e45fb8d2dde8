/*
 * Tests the hand-over between the stored map and the sector editor's workspace. UnpackSector
 * copies one cell's counts and records into SectorWorkspace slots with their view boxes,
 * PackSector writes the used slots back, and RunSectorEditor wraps both around a callback that
 * plays the editing session. FillSector gives fields per-entry and per-kind values, so a lost,
 * shifted or swapped field fails the comparison with copies taken beforehand. Cases cover
 * untouched and full round trips, damaged counts, deletion, per-opening state, an exception thrown
 * mid-session, a dragged gate and a column outside the table.
 */
#include "editor/sector/sector_handover.h"

#include "editor/core/map_routines.h"
#include "editor/sector/sector_edit.h"
#include "editor/sector/sector_geometry.h"
#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zv {
namespace sector_handover_tests {
namespace {

using test::Blk;
using test::Sec;

// The cell each test edits unless it names another.
constexpr int Col = 4, Row = 6;

// Gives every field of every entry a value of its own, angles included.
template <typename Rec, size_t N>
void FillKind(std::array<Rec, N>& a, int count, int salt)
{
    for (int i = 0; i < count; ++i) {
        Rec& r = a[static_cast<size_t>(i)];
        // v grows by 977 per entry and by 100000 per salt, and each coordinate and angle takes a
        // different multiple of it.
        const int32_t v = salt * 100000 + i * 977 + 1;
        r.X = v * 31;
        r.Y = -v * 17;
        r.Z = v * 13;
        // The requires-expressions set optional fields only on record types that declare them.
        if constexpr (requires { r.Alpha; }) {
            r.Alpha = v ^ 0x5A5A;
            r.Beta = -v;
            r.Gamma = v * 3;
        }
        if constexpr (requires { r.NameId; })
            r.NameId = v;
        if constexpr (requires { r.Debris; })
            r.Debris = static_cast<uint8_t>(i & 1);
        if constexpr (requires { r.Race; })
            r.Race = static_cast<uint8_t>(1 + i % 9);
    }
}

// Sets the cell's race, music and counts, then fills that many entries of each array; entries past
// a count keep their values.
void FillSector(MapModel& m, int c, int r, int gates, int suns, int planets, int dust, int asteroids, int stations,
                int ships)
{
    TSectorRec& s = Sec(m, c, r);
    s.Race = 3;
    s.Music = 17;
    s.GateCount = static_cast<uint8_t>(gates);
    s.SunCount = static_cast<uint8_t>(suns);
    s.PlanetCount = static_cast<uint8_t>(planets);
    s.DustCount = static_cast<uint8_t>(dust);
    s.AsteroidCount = static_cast<uint8_t>(asteroids);
    s.StationCount = static_cast<uint8_t>(stations);
    s.ShipCount = static_cast<uint8_t>(ships);
    TObjectBlock& b = Blk(m, c, r);
    FillKind(b.Gates, gates, 1);
    for (int i = 0; i < gates; ++i) {
        // Broken gates: nothing to link, so the rebuild leaves the links alone.
        b.Gates[static_cast<size_t>(i)].GateKind = GateBroken;
        b.Gates[static_cast<size_t>(i)].GateId = -1;
    }
    FillKind(b.Suns, suns, 2);
    for (int i = 0; i < suns; ++i)
        b.Suns[static_cast<size_t>(i)].Color = 0x102030 + i;
    FillKind(b.Planets, planets, 3);
    FillKind(b.Dust, dust, 4);
    FillKind(b.Asteroids, asteroids, 5);
    FillKind(b.Stations, stations, 6);
    for (int i = 0; i < stations; ++i) {
        // The high bit keeps the whole 64-bit product mask in play, so a copy through a narrower
        // type would not compare equal.
        b.Stations[static_cast<size_t>(i)].Products = 0x8000000000000001ULL + static_cast<uint64_t>(i);
        b.Stations[static_cast<size_t>(i)].StationType = static_cast<int16_t>(i * 4);
    }
    FillKind(b.Ships, ships, 7);
}

// A session that changes nothing.
const auto NoEdit = [](SectorWorkspace&) {};

TEST(HandOver, OpenAndCloseWithoutEditsLeavesTheCellAsItWas)
{
    // Runs with the map both saved and unsaved: a session with no edits must leave MapSaved as it
    // was.
    for (bool saved : {true, false}) {
        auto m = test::SavedModel();
        m->MapSaved = saved;
        FillSector(*m, Col, Row, 3, 2, 4, 5, 6, 5, 7);
        // Copies taken before the session, compared afterwards.
        const TSectorRec rec = Sec(*m, Col, Row);
        const TObjectBlock block = Blk(*m, Col, Row);
        TLastAddedSysObject last;
        RunSectorEditor(*m, Col, Row, last, NoEdit);
        EXPECT_EQ(Sec(*m, Col, Row), rec);
        EXPECT_TRUE(Blk(*m, Col, Row) == block);
        EXPECT_EQ(m->MapSaved, saved);
    }
}

TEST(HandOver, AFullSectorRoundTrips)
{
    auto m = test::SavedModel();
    // Every array full; the asteroids to the 255 a count byte stores.
    FillSector(*m, Col, Row, MaxGates, MaxSuns, MaxPlanets, MaxDust, MaxUsedEntries, MaxStations, MaxShips);
    const TSectorRec rec = Sec(*m, Col, Row);
    const TObjectBlock block = Blk(*m, Col, Row);
    TLastAddedSysObject last;
    int used = 0;
    // Counts every used slot of every kind while the session is open. Asteroid slot 255 must stay
    // unused, since the count byte stops at 255 entries.
    RunSectorEditor(*m, Col, Row, last, [&](SectorWorkspace& ws) {
        for (int k = 0; k < ObjectKindCount; ++k)
            for (int i = 0; i < SectorWorkspace::Capacity(static_cast<ObjectKind>(k)); ++i)
                used += ws.IsUsed({static_cast<ObjectKind>(k), i}) ? 1 : 0;
        EXPECT_EQ(ws.WorkAsteroids[254].Record(), block.Asteroids[254]);
        EXPECT_EQ(ws.WorkAsteroids[255].Used, 0);
    });
    EXPECT_EQ(used, 16 + 10 + 10 + 64 + 255 + 64 + 128);
    EXPECT_EQ(Sec(*m, Col, Row), rec);
    EXPECT_TRUE(Blk(*m, Col, Row) == block);
}

TEST(HandOver, UnpackSetsBoxesOnEachKindsScale)
{
    auto m = test::SavedModel();
    Sec(*m, Col, Row).Race = 1;
    Sec(*m, Col, Row).StationCount = 1;
    Sec(*m, Col, Row).SunCount = 1;
    // 470000 units is 10 pixels on the station scale and Z = -45000 is 1 pixel down in the top
    // view, giving (1260, 1251); Y stays 0, so the front view has up 1250.
    Blk(*m, Col, Row).Stations[0].X = 45000 * 10 + 20000;
    Blk(*m, Col, Row).Stations[0].Z = -45000;
    // On the system scale the sun's X is 0 pixels across, and Y = 5400000 is 3 pixels up, giving
    // 1247 in the front view.
    Blk(*m, Col, Row).Suns[0].X = 45000 * 10 + 20000;
    Blk(*m, Col, Row).Suns[0].Y = 1800000 * 3;
    SectorWorkspace ws;
    ws.WorkShips[5].Used = 1; // left from another sector
    // Only the first StationCount stations become used, and slots left from an earlier sector are
    // cleared.
    UnpackSector(*m, Col, Row, ws);
    EXPECT_EQ(ws.Col, Col);
    EXPECT_EQ(ws.Row, Row);
    EXPECT_EQ(ws.WorkStations[0].Used, 1);
    EXPECT_EQ(ws.WorkStations[0].TopRect, ViewRect::Bounds(1260 - 5, 1251 - 6, 11, 13));
    EXPECT_EQ(ws.WorkStations[0].FrontRect, ViewRect::Bounds(1260 - 5, 1250 - 6, 11, 13));
    EXPECT_EQ(ws.WorkSuns[0].FrontRect, ViewRect::Bounds(1250 - 5, 1247 - 6, 11, 13));
    EXPECT_EQ(ws.WorkStations[1].Used, 0);
    EXPECT_EQ(ws.WorkShips[5].Used, 0);
}

TEST(HandOver, DeletingTheThirdOfFiveStationsCompacts)
{
    auto m = test::SavedModel();
    FillSector(*m, Col, Row, 0, 0, 0, 0, 0, 5, 0);
    const TObjectBlock before = Blk(*m, Col, Row);
    TLastAddedSysObject last;
    // Clearing Used on the third station plays its deletion in the editor.
    RunSectorEditor(*m, Col, Row, last, [](SectorWorkspace& ws) { ws.WorkStations[2].Used = 0; });
    // Packing writes used slots in order: stations 3 and 4 move down to 2 and 3, and the freed
    // last entry is zeroed.
    EXPECT_EQ(Sec(*m, Col, Row).StationCount, 4);
    const auto& st = Blk(*m, Col, Row).Stations;
    EXPECT_EQ(st[0], before.Stations[0]);
    EXPECT_EQ(st[1], before.Stations[1]);
    EXPECT_EQ(st[2], before.Stations[3]);
    EXPECT_EQ(st[3], before.Stations[4]);
    EXPECT_EQ(st[4], TStationRec{});
}

TEST(HandOver, DamagedCountsStayInsideTheArrays)
{
    auto m = test::SavedModel();
    FillSector(*m, Col, Row, 2, 1, 1, 1, 1, 3, 1);
    TSectorRec& s = Sec(*m, Col, Row);
    // Counts above each array's capacity must be clamped on unpack, so every slot of those kinds
    // is used, and packing stores the capacities.
    s.GateCount = 200;
    s.SunCount = 255;
    s.PlanetCount = 11;
    s.DustCount = 65;
    s.StationCount = 64 + 1;
    s.ShipCount = 129;
    SectorWorkspace ws;
    UnpackSector(*m, Col, Row, ws);
    for (const auto& g : ws.WorkGates)
        EXPECT_EQ(g.Used, 1);
    for (const auto& st : ws.WorkStations)
        EXPECT_EQ(st.Used, 1);
    PackSector(ws, *m);
    EXPECT_EQ(s.GateCount, MaxGates);
    EXPECT_EQ(s.SunCount, MaxSuns);
    EXPECT_EQ(s.PlanetCount, MaxPlanets);
    EXPECT_EQ(s.DustCount, MaxDust);
    EXPECT_EQ(s.StationCount, MaxStations);
    EXPECT_EQ(s.ShipCount, MaxShips);
    // Asteroids kept a valid count of 1 and come back unchanged.
    EXPECT_EQ(s.AsteroidCount, 1);
}

TEST(HandOver, EachOpeningStartsFreshAndCarriesTheLastSunOrPlanet)
{
    auto m = test::SavedModel();
    FillSector(*m, Col, Row, 0, 0, 0, 0, 0, 2, 0);
    // The last sun or planet added is carried across openings through this argument, in and out.
    TLastAddedSysObject last{1, 4, 0x112233, 0};
    RunSectorEditor(*m, Col, Row, last, [](SectorWorkspace& ws) {
        // Editor state and the last ordinary object start from defaults at each opening, while
        // LastAddedSysObject is copied in from the caller.
        EXPECT_EQ(ws.State, SectorEditorState{});
        EXPECT_EQ(ws.State.SelectedObject, NoObject);
        EXPECT_EQ(ws.LastAddedObject, TLastAddedObject{});
        EXPECT_EQ(ws.LastAddedSysObject, (TLastAddedSysObject{1, 4, 0x112233, 0}));
        // These changes must not reach the next opening; only the system object is written back to
        // last.
        ws.State.SelectedObject = 1001;
        ws.State.Zoom = 8;
        ws.LastAddedObject.Kind = 1;
        ws.LastAddedSysObject = {2, 0, 0, 9};
    });
    EXPECT_EQ(last, (TLastAddedSysObject{2, 0, 0, 9}));
    // A second opening, of another cell, sees the defaults again.
    RunSectorEditor(*m, 0, 0, last, [](SectorWorkspace& ws) {
        EXPECT_EQ(ws.State.SelectedObject, NoObject);
        EXPECT_EQ(ws.State.Zoom, 1);
        EXPECT_EQ(ws.LastAddedObject.Kind, 0);
    });
}

TEST(HandOver, AnErrorEndStillPacksAndRebuildsTheLinks)
{
    auto m = test::SavedModel();
    FillSector(*m, Col, Row, 0, 0, 0, 0, 0, 3, 0);
    Sec(*m, 9, 9).Race = 2;
    TLastAddedSysObject last;
    EXPECT_THROW(RunSectorEditor(*m, Col, Row, last,
                                 [](SectorWorkspace& ws) {
                                     // The session deletes station 0, adds a jump gate to (9, 9),
                                     // changes the system object and then throws.
                                     ws.WorkStations[0].Used = 0;
                                     // A jump gate to (9, 9), as the add command would leave it.
                                     ws.WorkGates[0] = {test::Gate(GateJump, 4, 9, 9, 4), {}, {}, 1};
                                     ws.LastAddedSysObject.Kind = 1;
                                     throw std::runtime_error("format");
                                 }),
                 std::runtime_error);
    // The exception still propagates, but only after packing: three stations become two, one gate
    // is stored, the link table holds (4, 6) to (9, 9), and last is updated.
    EXPECT_EQ(Sec(*m, Col, Row).StationCount, 2);
    EXPECT_EQ(Sec(*m, Col, Row).GateCount, 1);
    ASSERT_EQ(m->JumpLinkCount, 1);
    EXPECT_EQ(m->JumpLinks[0], (TJumpLink{Col, Row, 9, 9}));
    EXPECT_EQ(last.Kind, 1);
}

TEST(HandOver, AMovedGateKeepsItsNewYaw)
{
    auto m = test::SavedModel();
    // One stored jump gate with a known yaw, so any change to Alpha shows.
    test::AddStoredGate(*m, Col, Row, test::Gate(GateJump, 4, 9, 9, 4));
    Blk(*m, Col, Row).Gates[0].Alpha = 0x1234;
    TLastAddedSysObject last;
    RunSectorEditor(*m, Col, Row, last, [&](SectorWorkspace& ws) {
        // Dragged far to the east of the centre in the top view.
        EXPECT_TRUE(DropObject(ws, *m, 0, true, 2400, 1250, 2500, 2500));
    });
    const TGateRec& g = Blk(*m, Col, Row).Gates[0];
    EXPECT_EQ(g.X, 1150 * 45000);
    // The gate's yaw is recomputed from its new position, replacing 0x1234, and the move marks the
    // map unsaved.
    EXPECT_EQ(g.Alpha, GateYawFromPosition(g.X, g.Y, g.Z));
    EXPECT_NE(g.Alpha, 0x1234);
    EXPECT_FALSE(m->MapSaved);
}

TEST(HandOver, ACellOutsideTheTableIsNeverTouched)
{
    auto m = test::SavedModel();
    TLastAddedSysObject last;
    bool shown = false;
    // Column MaxCols lies outside the table: the session still opens on an empty workspace, but
    // nothing is written back, so the map stays saved.
    RunSectorEditor(*m, MaxCols, 0, last, [&](SectorWorkspace& ws) {
        shown = true;
        EXPECT_EQ(FindFreeSlot(ws, 1), 0);
        ws.WorkStations[0].Used = 1;
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(m->MapSaved);
}

} // namespace
} // namespace sector_handover_tests
} // namespace zv
