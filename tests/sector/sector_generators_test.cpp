#include "editor/sector/sector_generators.h"

#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_handover.h"
#include "sector/scripted_random.h"
#include "sector/sector_fixture.h"

#include "editor/core/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zv {
namespace {

using test::Place;
using test::Px;
using test::ScriptedRandom;
using test::UseSlots;

constexpr int MaxI = MaxRandomRange;
constexpr int32_t Km = UnitsPerKm;

// Stops at the first question, so a position that can never be found ends the test
// instead of hanging it; counts the questions.
struct Hooks {
    std::vector<bool> Answers; // true = Yes (stop); none left: stop
    int Asked = 0;
    std::vector<int> Progress;
    GeneratorHooks Get()
    {
        return {[this](int placed) { Progress.push_back(placed); },
                [this] {
                    const size_t i = static_cast<size_t>(Asked++);
                    return i < Answers.size() ? Answers[i] : true;
                }};
    }
};

struct Generators : testing::Test {
    std::unique_ptr<MapModel> model = test::SavedModel();
    SectorWorkspace ws;
    Hooks hooks;
};

// A band of one pixel at the view's centre and a height range of 0 km: every try of
// the field lands on the sector's origin.
AstFieldParams OriginField(int num = 1, double xdist = 6)
{
    AstFieldParams p;
    p.Band = {1250, 1250, 1251, 1251};
    p.HeightFrom = p.HeightTo = 0;
    p.Num = num;
    p.XDist = xdist;
    return p;
}

// ---------------------------------------------------------------- asteroid field

TEST_F(Generators, BandSizeInKilometres)
{
    EXPECT_EQ(BandSizeKm({0, 0, 100, 60}, 1), std::make_pair(20.0, 12.0));
    EXPECT_EQ(BandSizeKm({0, 0, 100, 60}, 2), std::make_pair(10.0, 6.0));
    EXPECT_EQ(BandSizeKm({100, 60, 0, 0}, 1), std::make_pair(20.0, 12.0));
}

TEST_F(Generators, FieldDrawsInOrderAndPlacesWhereTheBandWas)
{
    // The draws of one asteroid: ore, yield, model, then across, up and height of the
    // try. Band 100 x 60 unzoomed pixels at (100, 200); heights -8..8 km are rows
    // 1210..1290, 81 of them.
    struct Case {
        const char* Name;
        ViewRect Band;
        int Zoom;
        bool Front;
        double From, To;
        int32_t X, Y, Z;
    };
    const int32_t x = (100 - 1250) * 45000, up = (1250 - 259) * 45000, h = -40 * 45000;
    const Case cases[] = {
        {"top view: band is X and Z, height Y", {100, 200, 200, 260}, 1, false, -8, 8, x, h, up},
        {"front view: band is X and Y, height Z", {100, 200, 200, 260}, 1, true, -8, 8, x, up, h},
        {"zoom 2: the band's unzoomed pixels", {200, 400, 400, 520}, 2, false, -8, 8, x, h, up},
        {"band drawn from its bottom right corner", {200, 260, 100, 200}, 1, false, -8, 8, x, h, up},
        {"height limits swapped", {100, 200, 200, 260}, 1, false, 8, -8, x, h, up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SectorWorkspace w;
        ScriptedRandom rnd{1, 63, 17, 0, 59, 80};
        AstFieldParams p;
        p.Band = c.Band;
        p.Zoom = c.Zoom;
        p.FrontView = c.Front;
        p.HeightFrom = c.From;
        p.HeightTo = c.To;
        p.Num = 1;
        Hooks hk;
        const GeneratorResult r = GenerateAsteroidField(w, *model, p, rnd, hk.Get());
        EXPECT_EQ(rnd.Ranges, (std::vector<int>{2, 64, MaxI, 100, 60, 81}));
        ASSERT_EQ(r.Placed, 1);
        EXPECT_EQ(r.Tries, 1);
        const TWorkAsteroid& a = w.WorkAsteroids[0];
        EXPECT_EQ(a.Used, 1);
        EXPECT_EQ(a.Ore, 1);
        EXPECT_EQ(a.Yield, 64); // the top of the typed range is reachable
        EXPECT_EQ(a.AsteroidType, 7);
        EXPECT_EQ(a.X, c.X);
        EXPECT_EQ(a.Y, c.Y);
        EXPECT_EQ(a.Z, c.Z);
        EXPECT_EQ(a.Alpha, 0);
        EXPECT_EQ(a.TopRect, TopRectOf(a.X, a.Z, UnitsPerPixel));
        EXPECT_EQ(a.FrontRect, FrontRectOf(a.X, a.Y, UnitsPerPixel));
        EXPECT_EQ(hk.Progress, std::vector<int>{1});
    }
}

TEST_F(Generators, AFieldAtZoomTwoKeepsItsPlaceThroughTheHandOver)
{
    // Drawn at zoom 2 over current pixels 2400..2600 (unzoomed 1200..1300), packed into
    // the map and unpacked again at zoom 1: the same positions and boxes.
    const int col = 3, row = 2;
    test::Sec(*model, col, row).Race = 1;
    ws.Col = col;
    ws.Row = row;
    ws.State.Zoom = 2;
    AstFieldParams p;
    p.Band = {2400, 2400, 2600, 2600};
    p.Zoom = 2;
    p.Num = 20;
    p.XDist = 1;
    Random::Seed(7);
    ASSERT_EQ(GenerateAsteroidField(ws, *model, p, ProgramRandom(), hooks.Get()).Placed, 20);
    PackSector(ws, *model);
    SectorWorkspace again;
    UnpackSector(*model, col, row, again);
    int n = 0;
    for (const TWorkAsteroid& a : again.WorkAsteroids) {
        if (!a.Used)
            continue;
        ++n;
        EXPECT_GE(a.TopRect.Left + IconHalfWidth, 1200);
        EXPECT_LT(a.TopRect.Left + IconHalfWidth, 1300);
        EXPECT_GE(a.TopRect.Top + IconHalfHeight, 1200);
        EXPECT_LT(a.TopRect.Top + IconHalfHeight, 1300);
    }
    EXPECT_EQ(n, 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(again.WorkAsteroids[size_t(i)].Record(), ws.WorkAsteroids[size_t(i)].Record());
        EXPECT_EQ(again.WorkAsteroids[size_t(i)].TopRect, ws.WorkAsteroids[size_t(i)].TopRect);
    }
}

TEST_F(Generators, FieldStaysInsideTheBandAndTheHeightsWithBothEndsReached)
{
    // Lowest and highest draws: across and up stay inside the band (its right and
    // bottom edge excluded), the height reaches both typed limits.
    struct Case {
        int Across, Up, Height;
        int32_t X, Y, Z;
    };
    const Case cases[] = {
        {0, 0, 0, Px(100 - 1250), Px(40), Px(1250 - 200)},
        {99, 59, 80, Px(199 - 1250), Px(-40), Px(1250 - 259)},
    };
    for (const Case& c : cases) {
        SectorWorkspace w;
        ScriptedRandom rnd{0, 0, 0, c.Across, c.Up, c.Height};
        AstFieldParams p;
        p.Band = {100, 200, 200, 260};
        p.Num = 1;
        ASSERT_EQ(GenerateAsteroidField(w, *model, p, rnd, hooks.Get()).Placed, 1);
        EXPECT_EQ(w.WorkAsteroids[0].X, c.X);
        EXPECT_EQ(w.WorkAsteroids[0].Y, c.Y);
        EXPECT_EQ(w.WorkAsteroids[0].Z, c.Z);
    }
}

TEST_F(Generators, OreAndYieldRanges)
{
    struct Case {
        int Ore1, Ore2;
        bool Sar;
        int OreDraw, YieldDraw;
        std::vector<int> Ranges; // ore, yield
        int Ore, Yield;
    };
    const Case cases[] = {
        {1, 64, false, 1, 0, {2, 64}, 1, 1},
        {5, 5, false, 0, 0, {2, 1}, 0, 5},
        {64, 1, true, 2, 10, {3, 64}, 2, 11}, // limits typed the other way round
        {200, 255, true, 0, 55, {3, 56}, 0, 255},
    };
    for (const Case& c : cases) {
        SectorWorkspace w;
        ScriptedRandom rnd{c.OreDraw, c.YieldDraw};
        AstFieldParams p = OriginField();
        p.Ore1 = c.Ore1;
        p.Ore2 = c.Ore2;
        p.UseSar = c.Sar;
        ASSERT_EQ(GenerateAsteroidField(w, *model, p, rnd, hooks.Get()).Placed, 1);
        EXPECT_EQ(std::vector<int>(rnd.Ranges.begin(), rnd.Ranges.begin() + 2), c.Ranges);
        EXPECT_EQ(w.WorkAsteroids[0].Ore, c.Ore);
        EXPECT_EQ(w.WorkAsteroids[0].Yield, c.Yield);
    }
}

TEST_F(Generators, SpacingBoundaryIsNineKilometresExactly)
{
    // 9 km are 2,000,000 game units: a gate that far passes, one unit closer fails.
    struct Case {
        int32_t GateX;
        bool Placed;
    };
    for (const Case& c : {Case{2000000, true}, Case{1999999, false}, Case{-2000000, true}}) {
        SCOPED_TRACE(c.GateX);
        SectorWorkspace w;
        Place(w, ObjectKind::Gate, 3, c.GateX, 0, 0);
        Hooks hk;
        const GeneratorResult r = GenerateAsteroidField(w, *model, OriginField(1, 9), ProgramRandom(), hk.Get());
        EXPECT_EQ(r.Placed, c.Placed ? 1 : 0);
        EXPECT_EQ(w.WorkAsteroids[0].Used, c.Placed ? 1 : 0);
    }
}

TEST_F(Generators, ObjectsThatKeepTheFieldAway)
{
    // Gates, stations, ships and other asteroids count; dust, suns and planets not;
    // nor a free slot.
    struct Case {
        ObjectKind Kind;
        bool Counts;
    };
    const Case cases[] = {{ObjectKind::Gate, true},      {ObjectKind::Station, true}, {ObjectKind::Ship, true},
                          {ObjectKind::Asteroid, true},  {ObjectKind::Dust, false},   {ObjectKind::Sun, false},
                          {ObjectKind::Planet, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        SectorWorkspace w;
        // Slot 5: the asteroid array's first free slot stays 0.
        Place(w, c.Kind, 5, 1000, 0, 0);
        Hooks hk;
        EXPECT_EQ(GenerateAsteroidField(w, *model, OriginField(), ProgramRandom(), hk.Get()).Placed,
                  c.Counts ? 0 : 1);
        w.Visit({c.Kind, 5}, [](auto& e) { e.Used = 0; });
        EXPECT_EQ(SpacingKept(w, 0, 0, 0, 6, {ObjectKind::Asteroid, 0}), true);
    }
}

TEST_F(Generators, TheObjectBeingPlacedIsNotInItsOwnWay)
{
    // Slot 0 is used by the asteroid being placed from its first try on.
    const GeneratorResult r = GenerateAsteroidField(ws, *model, OriginField(), ProgramRandom(), hooks.Get());
    EXPECT_EQ(r.Placed, 1);
    EXPECT_EQ(r.Tries, 1);
    EXPECT_EQ(hooks.Asked, 0);
    // Its own slot is passed over; any other slot sees it.
    EXPECT_TRUE(SpacingKept(ws, 0, 0, 0, 6, {ObjectKind::Asteroid, 0}));
    EXPECT_FALSE(SpacingKept(ws, 0, 0, 0, 6, {ObjectKind::Asteroid, 1}));
    EXPECT_FALSE(SpacingKept(ws, 0, 0, 0, 6, {ObjectKind::Station, 0}));
}

TEST_F(Generators, QuestionAfterEvery10000FailedTriesNoThenYes)
{
    // The first asteroid fits; the second (origin taken) cannot: No goes on for
    // another 10000 tries, Yes frees its slot and keeps the first.
    hooks.Answers = {false, true};
    const GeneratorResult r = GenerateAsteroidField(ws, *model, OriginField(3), ProgramRandom(), hooks.Get());
    EXPECT_EQ(hooks.Asked, 2);
    EXPECT_EQ(r.Placed, 1);
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(r.Tries, 1 + 20000);
    EXPECT_EQ(ws.WorkAsteroids[0].Used, 1);
    EXPECT_EQ(ws.WorkAsteroids[1].Used, 0);
    EXPECT_EQ(ws.WorkAsteroids[2].Used, 0);
    EXPECT_FALSE(model->MapSaved);
}

TEST_F(Generators, AFullArrayStopsQuietly)
{
    struct Case {
        int Used, Num, Placed;
    };
    for (const Case& c : {Case{255, 5, 0}, Case{253, 5, 2}, Case{0, 0, 0}}) {
        SectorWorkspace w;
        // Spread the used asteroids far away so that spacing never fails.
        for (int i = 0; i < c.Used; ++i)
            Place(w, ObjectKind::Asteroid, i, Px(1000), Px(-1000), Px(i));
        EXPECT_EQ(FillableSlots(w, ObjectKind::Asteroid), 255 - c.Used);
        Hooks hk;
        AstFieldParams p;
        p.Band = {0, 0, 2500, 2500};
        p.Num = c.Num;
        const GeneratorResult r = GenerateAsteroidField(w, *model, p, ProgramRandom(), hk.Get());
        EXPECT_EQ(r.Placed, c.Placed);
        EXPECT_FALSE(r.Stopped);
        EXPECT_EQ(hk.Asked, 0);
        EXPECT_EQ(w.WorkAsteroids[255].Used, 0);
    }
}

// ---------------------------------------------------------------- drawing a range

TEST(DrawBetween, BothEndsIncludedIn64Bits)
{
    constexpr int32_t Lo = std::numeric_limits<int32_t>::min(), Hi = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t A, B;
        int Draw;
        int32_t Expected;
        size_t Draws;
    };
    const Case cases[] = {
        {10, 10, 5, 10, 0},              // no width: no draw
        {-5, 5, 10, 5, 1},               // the top end
        {5, -5, 0, -5, 1},               // either order
        {5, -5, 11, -5, 1},              // taken modulo the width + 1
        {Lo, Hi, MaxI - 1, Lo + MaxI - 1, 1}, // the widest range does not wrap
    };
    for (const Case& c : cases) {
        ScriptedRandom rnd{c.Draw};
        EXPECT_EQ(DrawBetween(rnd, c.A, c.B), c.Expected) << c.A << " " << c.B;
        EXPECT_EQ(rnd.Ranges.size(), c.Draws);
    }
}

// ---------------------------------------------------------------- station wizard

TEST(WizardChoice, AddRemoveAndTheRacesRanges)
{
    WizardChoice w;
    EXPECT_TRUE(w.Add(1, 0));
    EXPECT_TRUE(w.Add(5, 50));
    EXPECT_TRUE(w.Add(4, 50)); // race 4 offers 51 types, 152 to 202
    EXPECT_FALSE(w.Add(4, 51));
    EXPECT_FALSE(w.Add(2, -1)); // a double click on no line
    EXPECT_FALSE(w.Add(6, 0));
    EXPECT_EQ(w.Count(), 3);
    EXPECT_TRUE(w.RemoveLive(1));
    EXPECT_FALSE(w.RemoveLive(2));
    EXPECT_FALSE(w.RemoveLive(-1));
    EXPECT_TRUE(w.Add(2, 3));
    EXPECT_EQ(w.Count(), 3);
    const auto live = w.Live();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[0].StationType, 0);
    EXPECT_EQ(live[1].StationType, 202);
    EXPECT_EQ(live[2].StationType, 55);
    EXPECT_EQ(live[2].Race, 2);
    // The n-th live line, past a dead pair.
    EXPECT_TRUE(w.RemoveLive(1));
    EXPECT_EQ(w.Live()[1].StationType, 55);

    const auto all = WizardStations(w, true, true, true);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[2].Race, 8);
    EXPECT_EQ(all[2].StationType, 259);
    EXPECT_EQ(all[3].StationType, 262);
    EXPECT_EQ(all[4].StationType, 261);
    EXPECT_EQ(all[4].Race, 9);
    EXPECT_EQ(WizardStations(WizardChoice{}, false, false, true).size(), 1u);
}

TEST_F(Generators, WizardStationsDrawXYZWithinTheBox)
{
    WizardParams p;
    p.UseShields = true;
    ScriptedRandom rnd{0, MaxI - 1, 30 * Km * 2};
    const GeneratorResult r = PlaceWizardStations(ws, *model, p, {{3, 110}}, rnd, hooks.Get());
    ASSERT_EQ(r.Placed, 1);
    EXPECT_EQ(rnd.Ranges, (std::vector<int>{MaxI, MaxI, MaxI}));
    const TWorkStation& s = ws.WorkStations[0];
    EXPECT_EQ(s.Used, 1);
    EXPECT_EQ(s.Race, 3);
    EXPECT_EQ(s.StationType, 110);
    EXPECT_EQ(s.X, -30 * Km);
    EXPECT_EQ(s.Y, -16 * Km + (MaxI - 1) % (32 * Km + 1));
    EXPECT_EQ(s.Z, 30 * Km); // the top end of the range
    EXPECT_EQ(s.Shields, 8);
    EXPECT_EQ(s.Alpha, 0x8000);
    EXPECT_EQ(s.Beta, 0);
    EXPECT_EQ(s.Products, 0u);
    EXPECT_EQ(s.TopRect, TopRectOf(s.X, s.Z, UnitsPerPixel));
    EXPECT_EQ(s.FrontRect, FrontRectOf(s.X, s.Y, UnitsPerPixel));
    EXPECT_FALSE(model->MapSaved);
}

TEST_F(Generators, WizardBoxValues)
{
    struct Case {
        const char* Name;
        double Beg, End; // X
        std::vector<int> Draws;
        size_t DrawCount;
        int32_t X;
    };
    constexpr int32_t Lo = std::numeric_limits<int32_t>::min(), Hi = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {"one value: no draw for X", 10, 10, {}, 2, 2220000},
        {"beyond the coordinate range: held, no wrap", 1e9, -1e9, {MaxI - 1}, 3, Lo + MaxI - 1},
        {"beyond on one side", 1e12, 1e12, {}, 2, Hi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SectorWorkspace w;
        WizardParams p;
        p.BegX = c.Beg;
        p.EndX = c.End;
        ScriptedRandom rnd;
        rnd.Values.assign(c.Draws.begin(), c.Draws.end());
        ASSERT_EQ(PlaceWizardStations(w, *model, p, {{1, 5}}, rnd, hooks.Get()).Placed, 1);
        EXPECT_EQ(rnd.Ranges.size(), c.DrawCount);
        EXPECT_EQ(w.WorkStations[0].X, c.X);
        EXPECT_EQ(w.WorkStations[0].Shields, 0);
    }
}

TEST_F(Generators, PirateBaseZones)
{
    // The zone is drawn first; every coordinate then drawn at its lowest value.
    struct Case {
        int Zone;
        int32_t X, Y, Z;
    };
    const int32_t boxX = -30 * Km, boxZ = -30 * Km;
    const Case cases[] = {
        {0, boxX, -80 * Km, 60 * Km},   {1, boxX, -80 * Km, -80 * Km}, {2, -80 * Km, -80 * Km, boxZ},
        {3, 60 * Km, -80 * Km, boxZ},   {6, -80 * Km, -80 * Km, boxZ}, // drawn values are taken modulo 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Zone);
        SectorWorkspace w;
        ScriptedRandom rnd{c.Zone};
        const auto stations = WizardStations(WizardChoice{}, true, false, false);
        ASSERT_EQ(PlaceWizardStations(w, *model, WizardParams{}, stations, rnd, hooks.Get()).Placed, 1);
        EXPECT_EQ(rnd.Ranges.size(), 4u);
        EXPECT_EQ(w.WorkStations[0].X, c.X);
        EXPECT_EQ(w.WorkStations[0].Y, c.Y);
        EXPECT_EQ(w.WorkStations[0].Z, c.Z);
        EXPECT_EQ(w.WorkStations[0].Race, 8);
        EXPECT_EQ(w.WorkStations[0].StationType, 259);
    }
}

TEST_F(Generators, PirateBaseZonesReachBothEndsOfEveryAxis)
{
    // Per zone and axis: the lowest draw gives the lowest value, a draw of the width
    // the highest, and one more wraps back to the lowest, so nothing lands beyond the
    // zone. The box is uneven on every axis, so that an axis taken from the wrong
    // range (the box's Y instead of the pirates', X for Z) shows.
    struct Axis {
        int32_t Lo, Hi;
    };
    struct Zone {
        const char* Name;
        int Draw;
        Axis X, Y, Z;
    };
    const Axis boxX{-30 * Km, 25 * Km}, boxZ{-20 * Km, 35 * Km}, pirateY{-80 * Km, 80 * Km};
    const Zone zones[] = {
        {"+Z", 0, boxX, pirateY, {60 * Km, 80 * Km}},
        {"-Z", 1, boxX, pirateY, {-80 * Km, -60 * Km}},
        {"-X", 2, {-80 * Km, -60 * Km}, pirateY, boxZ},
        {"+X", 3, {60 * Km, 80 * Km}, pirateY, boxZ},
    };
    enum class End { Lowest, Highest, PastHighest };
    WizardParams p;
    p.BegX = 25; // either order
    p.EndX = -30;
    p.BegY = -16;
    p.EndY = 12;
    p.BegZ = -20;
    p.EndZ = 35;
    const auto stations = WizardStations(WizardChoice{}, true, false, false);
    for (const Zone& zone : zones) {
        for (const End end : {End::Lowest, End::Highest, End::PastHighest}) {
            SCOPED_TRACE(std::string(zone.Name) + " end " + std::to_string(static_cast<int>(end)));
            const auto draw = [end](const Axis& a) {
                const int width = a.Hi - a.Lo;
                return end == End::Lowest ? 0 : end == End::Highest ? width : width + 1;
            };
            const auto expected = [end](const Axis& a) { return end == End::Highest ? a.Hi : a.Lo; };
            SectorWorkspace w;
            ScriptedRandom rnd{zone.Draw, draw(zone.X), draw(zone.Y), draw(zone.Z)};
            ASSERT_EQ(PlaceWizardStations(w, *model, p, stations, rnd, hooks.Get()).Placed, 1);
            EXPECT_EQ(rnd.Ranges.size(), 4u);
            EXPECT_TRUE(rnd.Values.empty());
            EXPECT_EQ(w.WorkStations[0].X, expected(zone.X));
            EXPECT_EQ(w.WorkStations[0].Y, expected(zone.Y));
            EXPECT_EQ(w.WorkStations[0].Z, expected(zone.Z));
        }
    }
}

TEST_F(Generators, WizardEmptyRangesAndLimits)
{
    // An empty box: every try lands on one point. The second station finds no place:
    // No, then Yes; the third is not placed at all.
    WizardParams p;
    p.BegX = p.EndX = p.BegY = p.EndY = p.BegZ = p.EndZ = 0;
    p.NumShield = 250;
    p.UseShields = true;
    hooks.Answers = {false, true};
    const GeneratorResult r =
        PlaceWizardStations(ws, *model, p, {{1, 0}, {2, 52}, {3, 102}}, ProgramRandom(), hooks.Get());
    EXPECT_EQ(r.Placed, 1);
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(hooks.Asked, 2);
    EXPECT_EQ(r.Tries, 1 + 20000);
    EXPECT_EQ(ws.WorkStations[0].Shields, 100);
    EXPECT_EQ(ws.WorkStations[1].Used, 0);
    EXPECT_EQ(ws.WorkStations[2].Used, 0);
    EXPECT_EQ(hooks.Progress, std::vector<int>{1});
}

TEST_F(Generators, WizardMinimumDistanceIsHeldToItsRange)
{
    // 4.5 km from a ship: too close at the least minimum of 5 km, even when 1 is asked.
    struct Case {
        int MinDist;
        int32_t ShipX;
        bool Placed;
    };
    for (const Case& c : {Case{1, 1000000, false}, Case{5, 1111112, true}, Case{100, 14222223, true}}) {
        SectorWorkspace w;
        Place(w, ObjectKind::Ship, 0, c.ShipX, 0, 0);
        WizardParams p;
        p.BegX = p.EndX = p.BegY = p.EndY = p.BegZ = p.EndZ = 0;
        p.MinDist = c.MinDist;
        Hooks hk;
        EXPECT_EQ(PlaceWizardStations(w, *model, p, {{1, 0}}, ProgramRandom(), hk.Get()).Placed, c.Placed ? 1 : 0)
            << c.MinDist;
    }
}

TEST_F(Generators, MoreStationsThanFreeSlotsPlacesWhatFits)
{
    for (int i = 0; i < 62; ++i)
        Place(ws, ObjectKind::Station, i, Px(1000), Px(1000), Px(i * 20 - 600));
    std::vector<WizardPair> five(5, WizardPair{1, 0});
    const GeneratorResult r = PlaceWizardStations(ws, *model, WizardParams{}, five, ProgramRandom(), hooks.Get());
    EXPECT_EQ(r.Placed, 2);
    EXPECT_FALSE(r.Stopped);
    EXPECT_EQ(hooks.Asked, 0);
    EXPECT_EQ(FillableSlots(ws, ObjectKind::Station), 0);
}

} // namespace
} // namespace zv
