#include "editor/sector/sector_edit.h"

#include "editor/core/map_routines.h"
#include "editor/core/sector_commands.h"
#include "editor/core/ini_file.h"
#include "editor/sector/sector_add.h"
#include "sector/sector_fixture.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace zv {
namespace sector_edit_tests {
namespace {

using test::Blk;
using test::Gate;
using test::Place;
using test::Px;
using test::Sec;

constexpr int Col = 5, Row = 5;
constexpr int32_t W = 2500, H = 2500;

struct Editing : testing::Test, test::EditedSector {
    void SetUp() override { Open(Col, Row); }
};

// ---------------------------------------------------------------- drag and drop

TEST_F(Editing, AClickWithoutAMoveChangesNothing)
{
    const int code = Place(ws, ObjectKind::Gate, 0, Px(3) + 7, 11, Px(-2) + 5);
    ws.WorkGates[0].Alpha = 0x4444;
    const TWorkGate before = ws.WorkGates[0];
    // Released four pixels off the icon's centre, the point a plain click gives.
    EXPECT_FALSE(DropObject(ws, *model, code, false, 1257, 1250, W, H));
    EXPECT_EQ(ws.WorkGates[0], before);
    EXPECT_TRUE(model->MapSaved);
}

TEST_F(Editing, DropSetsTheViewsCoordinatesAndRecomputesBothBoxes)
{
    struct Case {
        const char* Name;
        bool Front;
        int Zoom;
        int32_t X, Y; // release point
        int32_t ExpX, ExpY, ExpZ;
    };
    const int32_t y0 = 7777, z0 = -8888;
    const Case cases[] = {
        {"top view zoom 1", false, 1, 1260, 1240, Px(10), y0, Px(10)},
        {"front view zoom 1", true, 1, 1240, 1260, Px(-10), Px(-10), z0},
        {"top view zoom 2, half pixels", false, 2, 2501, 2503, 22500, y0, -67500},
        {"front view zoom 16", true, 16, 20016, 19984, Px(1), Px(1), z0},
        {"release far outside is held to the view", false, 1, -500, 99999, -Px(1250), y0, -Px(1249)},
        {"release beyond the right edge", true, 1, 2500, -3, Px(1249), Px(1250), z0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        model->MapSaved = true;
        ws.State.FrontView = c.Front;
        ws.State.Zoom = c.Zoom;
        const int code = Place(ws, ObjectKind::Station, 4, 0, y0, z0);
        EXPECT_TRUE(DropObject(ws, *model, code, true, c.X, c.Y, MapSizeAt(c.Zoom), MapSizeAt(c.Zoom)));
        const TWorkStation& s = ws.WorkStations[4];
        EXPECT_EQ(s.X, c.ExpX);
        EXPECT_EQ(s.Y, c.ExpY);
        EXPECT_EQ(s.Z, c.ExpZ);
        EXPECT_EQ(s.FrontRect, FrontRectOf(s.X, s.Y, UnitsPerPixel));
        EXPECT_EQ(s.TopRect, TopRectOf(s.X, s.Z, UnitsPerPixel));
        EXPECT_FALSE(model->MapSaved);
    }
}

TEST_F(Editing, ADroppedObjectCanBeHitWhereItWasReleased)
{
    const int code = Place(ws, ObjectKind::Ship, 0, 0, 0, 0);
    ws.State.Zoom = 4;
    ASSERT_TRUE(DropObject(ws, *model, code, true, 123456, -40, MapSizeAt(4), MapSizeAt(4)));
    const ViewRect box = HitBox(ws.WorkShips[0].TopRect, 4);
    EXPECT_TRUE(box.Contains(MapSizeAt(4) - 1 - 2, 0)) << box.Left << "," << box.Top;
}

TEST_F(Editing, SunsAndPlanetsDropOnTheSystemScale)
{
    ws.State.SysObjMode = true;
    const int sun = Place(ws, ObjectKind::Sun, 0, 0, 5, 0);
    ASSERT_TRUE(DropObject(ws, *model, sun, true, 1250, 1250, W, H));
    const int32_t atPress = ws.WorkSuns[0].X;
    ASSERT_TRUE(DropObject(ws, *model, sun, true, 1260, 1250, W, H));
    EXPECT_EQ(ws.WorkSuns[0].X - atPress, 18000000);
    EXPECT_EQ(ws.WorkSuns[0].Y, 5);
    EXPECT_EQ(ws.WorkSuns[0].TopRect, TopRectOf(18000000, 0, SysUnitsPerPixel));
    // Far from the centre the position is held to 32 bits rather than wrapping.
    const int planet = Place(ws, ObjectKind::Planet, 1, 0, 0, 0);
    ASSERT_TRUE(DropObject(ws, *model, planet, true, 0, 2499, W, H));
    EXPECT_EQ(ws.WorkPlanets[0 + 1].X, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ws.WorkPlanets[1].Z, std::numeric_limits<int32_t>::min());
}

TEST_F(Editing, ADraggedGateTakesTheYawOfItsPlace)
{
    const int code = Place(ws, ObjectKind::Gate, 2, 0, 0, 0);
    ws.WorkGates[2].GateKind = GateJump;
    ASSERT_TRUE(DropObject(ws, *model, code, true, 1250, 100, W, H)); // far north
    EXPECT_EQ(ws.WorkGates[2].Alpha, GateYawFromPosition(0, 0, Px(1150)));
    ASSERT_TRUE(DropObject(ws, *model, code, true, 100, 1250, W, H)); // far west
    EXPECT_EQ(ws.WorkGates[2].Alpha, GateYawFromPosition(-Px(1150), 0, 0));
    EXPECT_NE(ws.WorkGates[2].Alpha, GateYawFromPosition(0, 0, Px(1150)));
}

TEST_F(Editing, DropIgnoresCodesWithoutAnObject)
{
    ws.WorkStations[0].X = 99;
    for (int code : {NoObject, 1000, 5000, -300})
        EXPECT_FALSE(DropObject(ws, *model, code, true, 10, 10, W, H)) << code;
    EXPECT_EQ(ws.WorkStations[0].X, 99);
    EXPECT_TRUE(model->MapSaved);
}

// ---------------------------------------------------------------- band delete

TEST_F(Editing, BandDrawnInAnyDirectionDeletesTheSameObjects)
{
    auto fill = [&] {
        ws = SectorWorkspace{};
        ws.Col = Col;
        ws.Row = Row;
        Place(ws, ObjectKind::Station, 0, Px(10), 0, Px(10));  // drawn centre (1260, 1240)
        Place(ws, ObjectKind::Ship, 3, Px(-10), 0, Px(-10));  // (1240, 1260)
        Place(ws, ObjectKind::Asteroid, 9, 0, 0, 0);          // (1250, 1250)
        Place(ws, ObjectKind::Dust, 1, Px(15), 0, 0);         // (1265, 1250)
        Place(ws, ObjectKind::Station, 1, Px(30), 0, 0);      // (1280, 1250): outside
        Place(ws, ObjectKind::Gate, 0, 0, 0, 0);              // never by a band
    };
    const ViewRect bands[] = {{1230, 1230, 1270, 1270}, {1270, 1270, 1230, 1230}, {1270, 1230, 1230, 1270},
                              {1230, 1270, 1270, 1230}};
    for (const ViewRect& band : bands) {
        SCOPED_TRACE(testing::Message() << band.Left << "," << band.Top << " " << band.Right << "," << band.Bottom);
        fill();
        model->MapSaved = true;
        EXPECT_EQ(DeleteInBand(ws, *model, band), 4);
        EXPECT_EQ(ws.WorkStations[0].Used, 0);
        EXPECT_EQ(ws.WorkShips[3].Used, 0);
        EXPECT_EQ(ws.WorkAsteroids[9].Used, 0);
        EXPECT_EQ(ws.WorkDust[1].Used, 0);
        EXPECT_EQ(ws.WorkStations[1].Used, 1);
        EXPECT_EQ(ws.WorkGates[0].Used, 1);
        EXPECT_FALSE(model->MapSaved);
    }
}

TEST_F(Editing, BandEdgesAndDrawnCentresAtZoom)
{
    Place(ws, ObjectKind::Asteroid, 0, 0, 0, 0); // centre (1250, 1250) at zoom 1, (2500, 2500) at zoom 2
    ws.State.Zoom = 2;
    // The unzoomed box lies in this band, the drawn icon does not.
    EXPECT_EQ(DeleteInBand(ws, *model, {1200, 1200, 1300, 1300}), 0);
    // Right and bottom edges excluded, left and top included.
    EXPECT_EQ(DeleteInBand(ws, *model, {2400, 2400, 2500, 2600}), 0);
    EXPECT_EQ(DeleteInBand(ws, *model, {2400, 2400, 2600, 2500}), 0);
    EXPECT_TRUE(model->MapSaved);
    EXPECT_EQ(DeleteInBand(ws, *model, {2500, 2500, 2501, 2501}), 1);
    // The front view uses the front boxes.
    Place(ws, ObjectKind::Ship, 0, 0, Px(100), 0);
    ws.State.FrontView = true;
    EXPECT_EQ(DeleteInBand(ws, *model, {2490, 2490, 2510, 2510}), 0);
    EXPECT_EQ(DeleteInBand(ws, *model, {2490, 2290, 2510, 2310}), 1);
}

TEST_F(Editing, BandInSystemModeDeletesNothingHidden)
{
    // A band drawn around a sun must not take the stations and ships hidden under it.
    Place(ws, ObjectKind::Sun, 0, 0, 0, 0);
    Place(ws, ObjectKind::Planet, 0, 0, 0, 0);
    Place(ws, ObjectKind::Station, 0, 0, 0, 0);
    Place(ws, ObjectKind::Ship, 0, 0, 0, 0);
    ws.State.SysObjMode = true;
    ws.State.DeleteMode = true;
    EXPECT_EQ(DeleteInBand(ws, *model, {1200, 1200, 1300, 1300}), 0);
    EXPECT_EQ(ws.WorkSuns[0].Used, 1);
    EXPECT_EQ(ws.WorkPlanets[0].Used, 1);
    EXPECT_EQ(ws.WorkStations[0].Used, 1);
    EXPECT_EQ(ws.WorkShips[0].Used, 1);
    EXPECT_TRUE(model->MapSaved);
    ws.State.SysObjMode = false;
    EXPECT_EQ(DeleteInBand(ws, *model, {1200, 1200, 1300, 1300}), 2);
    EXPECT_EQ(ws.WorkSuns[0].Used, 1);
}

// ---------------------------------------------------------------- press delete and partners

TEST_F(Editing, PressDeletesGatesStationsShipsAndAsteroidsOnly)
{
    struct Case {
        ObjectKind Kind;
        bool Deleted;
    };
    const Case cases[] = {{ObjectKind::Gate, true},     {ObjectKind::Station, true}, {ObjectKind::Ship, true},
                          {ObjectKind::Asteroid, true}, {ObjectKind::Dust, false},   {ObjectKind::Sun, false},
                          {ObjectKind::Planet, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        model->MapSaved = true;
        const int code = Place(ws, c.Kind, 1, 0, 0, 0);
        EXPECT_EQ(DeleteByPress(ws, *model, code), c.Deleted);
        EXPECT_EQ(ws.IsUsed({c.Kind, 1}), !c.Deleted);
        EXPECT_EQ(model->MapSaved, !c.Deleted);
    }
    EXPECT_FALSE(DeleteByPress(ws, *model, NoObject));
    EXPECT_FALSE(DeleteByPress(ws, *model, 1005)); // a free slot
}

TEST_F(Editing, DeletingAGateRemovesOnlyThePartnerThatLeadsBack)
{
    // Target (6, 5) holds the partner (id 2, back to us), a gate with the same id
    // leading elsewhere, and another gate.
    test::AddStoredGate(*model, 6, 5, Gate(GateWest, 2, Col, Row, 3));
    test::AddStoredGate(*model, 6, 5, Gate(GateJump, 2, 1, 1, 4));
    test::AddStoredGate(*model, 6, 5, Gate(GateNorth, 0, 6, 4, 1));
    ws.WorkGates[0] = {Gate(GateEast, 3, 6, 5, 2), {}, {}, 1};
    ws.WorkGates[1] = {Gate(GateNorth, 0, Col, Row - 1, 1), {}, {}, 1};
    ASSERT_TRUE(DeleteByPress(ws, *model, 0));
    EXPECT_EQ(ws.WorkGates[0].Used, 0);
    EXPECT_EQ(ws.WorkGates[1].Used, 1);
    ASSERT_EQ(Sec(*model, 6, 5).GateCount, 2);
    EXPECT_EQ(Blk(*model, 6, 5).Gates[0], Gate(GateJump, 2, 1, 1, 4));
    EXPECT_EQ(Blk(*model, 6, 5).Gates[1], Gate(GateNorth, 0, 6, 4, 1));
    EXPECT_EQ(Blk(*model, 6, 5).Gates[2], TGateRec{});
}

TEST_F(Editing, ABrokenGateIsDeletedWithoutTouchingOthers)
{
    test::AddStoredGate(*model, 6, 5, Gate(GateWest, 2, Col, Row, 3));
    const TObjectBlock before = Blk(*model, 6, 5);
    // Its target fields still name (6, 5) and the id there, as a file may leave them.
    ws.WorkGates[0] = {Gate(GateBroken, 3, 6, 5, 2), {}, {}, 1};
    ws.WorkGates[1] = {Gate(GateWest, 2, Col, Row, 3), {}, {}, 1};
    ASSERT_TRUE(DeleteByPress(ws, *model, 0));
    EXPECT_EQ(ws.WorkGates[0].Used, 0);
    EXPECT_EQ(ws.WorkGates[1].Used, 1);
    EXPECT_EQ(Sec(*model, 6, 5).GateCount, 1);
    EXPECT_TRUE(Blk(*model, 6, 5) == before);
}

TEST_F(Editing, APartnerInTheOwnSectorGoesFromTheWorkingGates)
{
    // A jump pair inside the sector being edited (ids 4 and 5), also stored.
    test::AddStoredGate(*model, Col, Row, Gate(GateJump, 4, Col, Row, 5));
    test::AddStoredGate(*model, Col, Row, Gate(GateJump, 5, Col, Row, 4));
    const TObjectBlock stored = Blk(*model, Col, Row);
    ws.WorkGates[0] = {Gate(GateJump, 4, Col, Row, 5), {}, {}, 1};
    ws.WorkGates[1] = {Gate(GateJump, 5, Col, Row, 4), {}, {}, 1};
    ws.WorkGates[2] = {Gate(GateJump, 5, 8, 8, 4), {}, {}, 1}; // same id, leads elsewhere
    ASSERT_TRUE(DeleteByPress(ws, *model, 0));
    EXPECT_EQ(ws.WorkGates[0].Used, 0);
    EXPECT_EQ(ws.WorkGates[1].Used, 0);
    EXPECT_EQ(ws.WorkGates[2].Used, 1);
    EXPECT_TRUE(Blk(*model, Col, Row) == stored); // packing writes the working gates back
    EXPECT_EQ(Sec(*model, Col, Row).GateCount, 2);
}

TEST_F(Editing, AGateLeadingOutsideTheTableIsDeletedAlone)
{
    test::AddStoredGate(*model, 19, 14, Gate(GateJump, 4, 19, 14, 4));
    const auto table = model->ObjectTable;
    ws.WorkGates[0] = {Gate(GateJump, 4, 200, 14, 4), {}, {}, 1};
    ws.WorkGates[1] = {Gate(GateJump, 4, 19, 255, 4), {}, {}, 1};
    EXPECT_TRUE(DeleteByPress(ws, *model, 0));
    EXPECT_TRUE(DeleteByPress(ws, *model, 1));
    EXPECT_TRUE(model->ObjectTable == table);
}

// ---------------------------------------------------------------- add again

// The mouse rule written out: game units of current pixel p of a view `side` pixels
// wide, `up` for the vertical axis; k = 40 for suns and planets, whose edges lie
// beyond the 32-bit range and are held to it.
int32_t RuleUnits(int32_t p, int32_t side, int zoom, bool up, int64_t k)
{
    const int64_t offset = up ? side / 2 - p : p - side / 2;
    return static_cast<int32_t>(std::clamp<int64_t>(k * (offset * 45000 / zoom), INT32_MIN, INT32_MAX));
}

// Every mouse column and every mouse row of the view, at zoom 1 and 16, in both views:
// the copy lies exactly where the mouse rule puts the mouse, for objects and for suns.
TEST_F(Editing, AddAgainPlacesTheCopyWhereTheMouseRuleSaysAtEveryPixel)
{
    Place(ws, ObjectKind::Asteroid, 0, 0, 0, 0);
    ws.WorkAsteroids[0].Yield = 42;
    RememberLastObject(ws, 3, 0);
    Place(ws, ObjectKind::Sun, 0, 0, 0, 0);
    RememberLastSysObject(ws, 1, 0);
    const double hiddenKm = 3.5;
    for (int zoom : {1, 16})
        for (bool front : {false, true}) {
            ws.State.Zoom = zoom;
            ws.State.FrontView = front;
            const int32_t side = MapSizeAt(zoom);
            int wrong = 0;
            for (int32_t p = 0; p < side; ++p) {
                // A column with a fixed row, then a row with a fixed column (unequal).
                const int32_t fixedY = side / 2 - side / 7, fixedX = side / 2 + side / 5;
                const ViewPoint points[2] = {{p, fixedY}, {fixedX, p}};
                for (const ViewPoint& m : points) {
                    const int32_t across = RuleUnits(m.X, side, zoom, false, 1);
                    const int32_t up = RuleUnits(m.Y, side, zoom, true, 1);
                    const int32_t sysAcross = RuleUnits(m.X, side, zoom, false, 40);
                    const int32_t sysUp = RuleUnits(m.Y, side, zoom, true, 40);
                    ASSERT_TRUE(RepeatLastObject(ws, *model, m.X, m.Y, side, side, hiddenKm));
                    TWorkAsteroid& a = ws.WorkAsteroids[1];
                    wrong += a.X != across || (front ? a.Y : a.Z) != up
                        || (front ? a.Z : a.Y) != KmToUnits(hiddenKm) || a.Yield != 42;
                    a.Used = 0;
                    ASSERT_TRUE(RepeatLastSysObject(ws, *model, m.X, m.Y, side, side));
                    TWorkSun& sun = ws.WorkSuns[1];
                    wrong += sun.X != sysAcross || (front ? sun.Y : sun.Z) != sysUp
                        || (front ? sun.Z : sun.Y) != 0;
                    sun.Used = 0;
                }
            }
            EXPECT_EQ(wrong, 0) << "zoom " << zoom << (front ? " front" : " top");
        }
    // At zoom 1 the copy's icon is centred on the mouse.
    ws.State.Zoom = 1;
    ws.State.FrontView = false;
    ASSERT_TRUE(RepeatLastObject(ws, *model, 1703, 911, W, H, 0));
    EXPECT_EQ(DrawnCentre(ws.WorkAsteroids[1].TopRect, 1), (ViewPoint{1703, 911}));
}

// Every full array has a text that says so, from the last object it takes on; one
// object less leaves room and nothing to say.
TEST_F(Editing, EveryFullArrayHasATextSayingSo)
{
    struct Case {
        ObjectKind kind;
        int used;
        const char* key; // nullptr: nothing to say
    };
    const Case cases[] = {
        {ObjectKind::Asteroid, 254, nullptr}, {ObjectKind::Asteroid, 255, "NoFreeAsteroid"},
        {ObjectKind::Ship, 127, nullptr},     {ObjectKind::Ship, 128, "NoFreeShip"},
        {ObjectKind::Station, 63, nullptr},   {ObjectKind::Station, 64, "NoFreeStation"},
        {ObjectKind::Dust, 63, nullptr},      {ObjectKind::Dust, 64, "NoFreeDust"},
        {ObjectKind::Sun, 9, nullptr},        {ObjectKind::Sun, 10, "NoFreeSun"},
        {ObjectKind::Planet, 9, nullptr},     {ObjectKind::Planet, 10, "NoFreePlanet"},
        {ObjectKind::Gate, 15, nullptr},      {ObjectKind::Gate, 16, "NoFreeGate"},
    };
    for (const Case& c : cases) {
        SectorWorkspace w;
        for (int i = 0; i < c.used; ++i)
            PlaceNewObject(w, {c.kind, i}, 0, 0, 0);
        const char* key = NoRoomTextKey(w, c.kind);
        EXPECT_EQ(key == nullptr, c.key == nullptr) << static_cast<int>(c.kind) << " " << c.used;
        if (key && c.key) {
            EXPECT_STREQ(key, c.key);
        }
    }
    // What each repeat item repeats, by the kind code remembered (0: nothing yet).
    auto repeats = [](auto last, auto repeated, std::vector<ObjectKind> kinds) {
        for (uint8_t k = 0; k <= kinds.size() + 1; ++k) {
            last.Kind = k;
            const std::optional<ObjectKind> kind = repeated(last);
            const bool known = k >= 1 && k <= kinds.size();
            EXPECT_EQ(kind.has_value(), known) << int{k};
            if (kind && known) {
                EXPECT_EQ(*kind, kinds[k - 1u]);
            }
        }
    };
    repeats(TLastAddedObject{}, RepeatedKind,
            {ObjectKind::Station, ObjectKind::Ship, ObjectKind::Asteroid, ObjectKind::Dust});
    repeats(TLastAddedSysObject{}, RepeatedSysKind, {ObjectKind::Sun, ObjectKind::Planet});
}

// The text of a full array names the number of objects the sector then holds, in
// every language: the array's slots, but never more than the count byte stores (the
// asteroids' last slot stays empty).
TEST(FullArrayTexts, NameWhatTheSectorHoldsInEveryLanguage)
{
    struct Case {
        ObjectKind kind;
        int entries; // of the working array and the record table
        int holds; // when the text appears
    };
    const Case cases[] = {
        {ObjectKind::Gate, 16, 16},      {ObjectKind::Station, 64, 64}, {ObjectKind::Ship, 128, 128},
        {ObjectKind::Asteroid, 256, 255}, {ObjectKind::Sun, 10, 10},     {ObjectKind::Planet, 10, 10},
        {ObjectKind::Dust, 64, 64},
    };
    const std::pair<ObjectKind, int> tables[] = {
        {ObjectKind::Gate, MaxGates}, {ObjectKind::Station, MaxStations}, {ObjectKind::Ship, MaxShips},
        {ObjectKind::Asteroid, MaxAsteroids}, {ObjectKind::Sun, MaxSuns}, {ObjectKind::Planet, MaxPlanets},
        {ObjectKind::Dust, MaxDust},
    };
    ASSERT_EQ(std::size(cases), std::size(tables));
    ASSERT_EQ(std::size(cases), static_cast<size_t>(ObjectKindCount));
    const QRegularExpression number(QStringLiteral("[0-9]+"));
    for (const char* file : {"English.ini", "Russian.ini"}) {
        IniFile ini;
        ASSERT_TRUE(ini.Load(QStringLiteral(ZV_SOURCE_DIR "/languages/") + QLatin1String(file))) << file;
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            const int k = static_cast<int>(c.kind);
            EXPECT_EQ(tables[i].first, c.kind);
            EXPECT_EQ(c.entries, tables[i].second) << k;
            EXPECT_EQ(c.entries, SectorWorkspace::Capacity(c.kind)) << k;
            EXPECT_EQ(c.holds, c.entries < MaxUsedEntries ? c.entries : MaxUsedEntries) << k;
            SectorWorkspace w;
            for (int n = 0; n < c.holds; ++n)
                PlaceNewObject(w, {c.kind, n}, 0, 0, 0);
            const char* key = NoRoomTextKey(w, c.kind);
            ASSERT_NE(key, nullptr) << k;
            const QString text = ini.Text("Additional", key);
            QStringList numbers;
            for (auto it = number.globalMatch(text); it.hasNext();)
                numbers << it.next().captured();
            EXPECT_EQ(numbers, QStringList{QString::number(c.holds)}) << file << " " << key << ": " << text.toStdString();
        }
    }
}

TEST(GatePartner, OneRuleForTheSectorDeleteToo)
{
    // Deleting a sector with a broken gate and a gate whose partner does not lead back
    // leaves the gates of the other sectors alone.
    auto m = test::SavedModel();
    test::AddStoredGate(*m, 1, 1, Gate(GateBroken, 0, 2, 1, 2));
    test::AddStoredGate(*m, 1, 1, Gate(GateJump, 4, 3, 3, 4));
    test::AddStoredGate(*m, 1, 1, Gate(GateEast, 3, 2, 1, 2));
    test::AddStoredGate(*m, 2, 1, Gate(GateWest, 2, 1, 1, 3));  // partner of the east gate
    test::AddStoredGate(*m, 3, 3, Gate(GateJump, 4, 7, 7, 4));  // id 4, but leads to (7, 7)
    test::AddStoredGate(*m, 3, 3, Gate(GateJump, 5, 1, 1, 4));
    DeleteSectorsInRect(*m, {1, 1, 1, 1});
    EXPECT_EQ(Sec(*m, 2, 1).GateCount, 0);
    ASSERT_EQ(Sec(*m, 3, 3).GateCount, 2);
    EXPECT_EQ(Blk(*m, 3, 3).Gates[0].TargetX, 7);
}

} // namespace
} // namespace sector_edit_tests
} // namespace zv
