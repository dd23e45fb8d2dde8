// Whole-table checks of the sector editor's tables: the type lists of the add
// dialogs by race, the product masks of new stations, the product pages of every
// kind and race, the special objects' owners, the wizard's race lists, the icons of
// every type and the pirate base's zones at both bounds. Each listing is typed here;
// a mend is noted beside the entry it changes.
#include "editor/core/type_tables.h"
#include "editor/sector/object_props.h"
#include "editor/sector/sector_add.h"
#include "editor/sector/sector_generators.h"
#include "editor/sector/sector_objects.h"
#include "sector/scripted_random.h"
#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

using test::ScriptedRandom;

// The first code and the length of each race's list, races 0 to 9 (0: none).
struct RaceList {
    int First, Count;
};
const RaceList StationLists[10] = {{-1, 0},   {0, 52},   {52, 50},  {102, 50}, {152, 51},
                                   {203, 51}, {254, 4},  {258, 1},  {259, 2},  {261, 2}};
const RaceList ShipLists[10] = {{-1, 0}, {0, 9}, {9, 9}, {18, 9}, {27, 9}, {36, 9}, {45, 5}, {50, 9}, {59, 4}, {63, 2}};

TEST(SectorTables, TypeListsOfEveryRaceAtEveryIndex)
{
    for (int race = -1; race <= 15; ++race) {
        const RaceList st = race >= 0 && race <= 9 ? StationLists[race] : RaceList{-1, 0};
        const RaceList sh = race >= 0 && race <= 9 ? ShipLists[race] : RaceList{-1, 0};
        for (int index = -1; index <= 60; ++index) {
            SCOPED_TRACE("race " + std::to_string(race) + " index " + std::to_string(index));
            const bool inStations = index >= 0 && index < st.Count;
            const bool inShips = index >= 0 && index < sh.Count;
            EXPECT_EQ(StationTypeOfIndex(race, index), inStations ? st.First + index : -1);
            EXPECT_EQ(ShipTypeOfIndex(race, index), inShips ? sh.First + index : -1);
            if (inStations) {
                EXPECT_EQ(StationIndexOfType(race, st.First + index), index);
            }
            if (inShips) {
                EXPECT_EQ(ShipIndexOfType(race, sh.First + index), index);
            }
        }
    }
    // A code of another race's list has no index in this one.
    for (int race = 1; race <= 9; ++race) {
        EXPECT_EQ(StationIndexOfType(race, StationLists[race].First - 1), -1) << race;
        EXPECT_EQ(StationIndexOfType(race, StationLists[race].First + StationLists[race].Count), -1) << race;
        EXPECT_EQ(ShipIndexOfType(race, ShipLists[race].First - 1), -1) << race;
        EXPECT_EQ(ShipIndexOfType(race, ShipLists[race].First + ShipLists[race].Count), -1) << race;
    }
}

TEST(SectorTables, NewStationProductsOfEveryType)
{
    for (int code = -1; code <= StationTypeCount; ++code) {
        uint64_t mask = 0;
        if (code == 3 || code == 55 || code == 104 || code == 155)
            mask = 0x3F800000u; // bits 23..29
        else if (code == 205)
            mask = 0xFF800000u; // bits 23..31
        EXPECT_EQ(NewStationProducts(code), mask) << code;
    }
}

MapModel& NamedLists(MapModel& m)
{
    auto fill = [](std::vector<std::string>& list, int n, const char* prefix) {
        list.clear();
        for (int i = 0; i < n; ++i)
            list.push_back(prefix + std::to_string(i));
    };
    fill(m.Names.StationTypeNames, 263, "S");
    fill(m.Names.ShipTypeNames, 102, "H");
    fill(m.Names.TradeProductNames, 41, "T");
    fill(m.Names.ResearchProductNames, 47, "R");
    fill(m.Names.EquipDockProductNames, 63, "E");
    fill(m.Names.PirateBaseProductNames, 57, "P");
    fill(m.Names.RaceProductNames, 5, "W"); // W0 is race 1's ware
    return m;
}

std::vector<std::string> Listed(const char* prefix, int first, int last)
{
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

TEST(SectorTables, ProductKindOfEveryStationType)
{
    for (int code = -1; code <= StationTypeCount; ++code) {
        ProductKind kind = ProductKind::None;
        for (int c : {3, 55, 104, 155, 205})
            if (code == c)
                kind = ProductKind::Shipyard;
        for (int c : {0, 52, 102, 152, 203})
            if (code == c)
                kind = ProductKind::Trade;
        for (int c : {2, 54, 154})
            if (code == c)
                kind = ProductKind::Research;
        for (int c : {259, 260})
            if (code == c)
                kind = ProductKind::PirateBase;
        for (int c : {1, 53, 103, 153, 204})
            if (code == c)
                kind = ProductKind::EquipDock;
        EXPECT_EQ(ProductKindOf(code), kind) << code;
    }
    EXPECT_STREQ(ProductPageKey(ProductKind::Shipyard), "Shipyard");
    EXPECT_STREQ(ProductPageKey(ProductKind::Trade), "Trade");
    EXPECT_STREQ(ProductPageKey(ProductKind::Research), "Research");
    EXPECT_STREQ(ProductPageKey(ProductKind::PirateBase), "PirateBase");
    EXPECT_STREQ(ProductPageKey(ProductKind::EquipDock), "EquipDock");
    EXPECT_STREQ(ProductHintKey(ProductKind::Shipyard), "SYHint");
    EXPECT_STREQ(ProductHintKey(ProductKind::Trade), "TSHint");
    EXPECT_STREQ(ProductHintKey(ProductKind::Research), "TSHint");
    EXPECT_STREQ(ProductHintKey(ProductKind::PirateBase), "TSHint");
    EXPECT_STREQ(ProductHintKey(ProductKind::EquipDock), "DYHint");
}

TEST(SectorTables, ProductPagesOfEveryKindAndRace)
{
    auto model = test::SavedModel();
    NamedLists(*model);
    // Shipyards list the race's station types from its first factory to its last code.
    const int shipyardFirst[6] = {0, 5, 57, 106, 157, 207};
    const int shipyardLast[6] = {0, 51, 101, 151, 202, 253};
    for (int race = 0; race <= 10; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        const bool main = race >= 1 && race <= 5;
        const std::vector<std::string> yard = main ? Listed("S", shipyardFirst[race], shipyardLast[race])
                                                   : std::vector<std::string>{};
        EXPECT_EQ(ProductLines(*model, ProductKind::Shipyard, race), yard);

        std::vector<std::string> trade = Listed("T", 0, 40), research = Listed("R", 0, 46);
        if (main) {
            trade.push_back("W" + std::to_string(race - 1));
            research.push_back("W" + std::to_string(race - 1));
        }
        EXPECT_EQ(ProductLines(*model, ProductKind::Trade, race), trade);
        EXPECT_EQ(ProductLines(*model, ProductKind::Research, race), research);
        EXPECT_EQ(ProductLines(*model, ProductKind::PirateBase, race), Listed("P", 0, 56));
        EXPECT_EQ(ProductLines(*model, ProductKind::EquipDock, race), Listed("E", 0, 62));
        EXPECT_TRUE(ProductLines(*model, ProductKind::None, race).empty());
    }
}

TEST(SectorTables, SpecialObjectOwnersOfEveryListItem)
{
    const int owners[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 14};
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(SpecialRaceOfIndex(index), owners[index]) << index;
        EXPECT_EQ(SpecialIndexOfRace(owners[index]), index) << index;
    }
}

TEST(SectorTables, WizardRaceListsOfEveryRace)
{
    const std::pair<int, int> ranges[5] = {{0, 51}, {52, 101}, {102, 151}, {152, 202}, {203, 253}};
    for (int race = -1; race <= 9; ++race) {
        const bool main = race >= 1 && race <= 5;
        const auto [first, last] = WizardChoice::RaceTypeRange(race);
        if (main) {
            EXPECT_EQ(first, ranges[race - 1].first) << race;
            EXPECT_EQ(last, ranges[race - 1].second) << race;
        } else {
            EXPECT_LT(last, first) << race; // an empty list
        }
        // Both ends of each list can be chosen, one past the end cannot.
        WizardChoice choice;
        EXPECT_EQ(choice.Add(race, 0), main) << race;
        if (main) {
            const int n = ranges[race - 1].second - ranges[race - 1].first;
            EXPECT_TRUE(choice.Add(race, n)) << race;
            EXPECT_FALSE(choice.Add(race, n + 1)) << race;
            const auto live = choice.Live();
            ASSERT_EQ(live.size(), 2u);
            EXPECT_EQ(live[0].StationType, ranges[race - 1].first);
            EXPECT_EQ(live[1].StationType, ranges[race - 1].second);
            EXPECT_EQ(live[1].Race, race);
        }
    }
}

TEST(SectorTables, IconOfEveryStationAndShipType)
{
    SectorWorkspace ws;
    for (int code = 0; code < StationTypeCount; ++code) {
        ws.WorkStations[0].StationType = static_cast<int16_t>(code);
        EXPECT_EQ(ObjectIcon(ws, {ObjectKind::Station, 0}), StationTypeTable[static_cast<size_t>(code)].Icon) << code;
    }
    for (int code = 0; code < ShipTypeCount; ++code) {
        ws.WorkShips[0].ShipType = static_cast<uint8_t>(code);
        const int icon = code == 65 ? 70 : (code == 66 || code == 67) ? 69 : ShipTypeTable[static_cast<size_t>(code)].Icon;
        EXPECT_EQ(ObjectIcon(ws, {ObjectKind::Ship, 0}), icon) << code;
    }
}

// The pirate base draws its zone first, then X, Y and Z, each over its range with
// both ends reachable: the lowest draw gives the lower bound, a draw of the range's
// width the upper one. Zones 0 to 3: +Z, -Z, -X, +X, 60 to 80 km out; Y from -80 to
// 80 km; the axis the zone does not name keeps the box (here X -30..30, Z -20..25 km:
// unequal, so a swapped axis shows).
TEST(SectorTables, PirateBaseZonesAtBothBounds)
{
    constexpr int32_t Km = UnitsPerKm;
    auto model = test::SavedModel();
    WizardParams p;
    p.BegX = -30;
    p.EndX = 30;
    p.BegZ = 25;
    p.EndZ = -20;
    struct Bound {
        int32_t Lo, Hi;
    };
    const Bound boxX{-30 * Km, 30 * Km}, boxZ{-20 * Km, 25 * Km}, near{60 * Km, 80 * Km}, far{-80 * Km, -60 * Km},
        height{-80 * Km, 80 * Km};
    const struct { int Zone; Bound X, Z; } zones[] = {
        {0, boxX, near}, {1, boxX, far}, {2, far, boxZ}, {3, near, boxZ},
    };
    for (const auto& z : zones) {
        for (bool upper : {false, true}) {
            SCOPED_TRACE("zone " + std::to_string(z.Zone) + (upper ? " upper" : " lower"));
            auto draw = [upper](const Bound& b) { return upper ? int64_t{b.Hi} - b.Lo : 0; };
            ScriptedRandom rnd{z.Zone + 4 * upper, // the zone is taken modulo 4
                               static_cast<int>(draw(z.X)), static_cast<int>(draw(height)), static_cast<int>(draw(z.Z))};
            SectorWorkspace w;
            GeneratorHooks hooks{[](int) {}, [] { return true; }};
            ASSERT_EQ(PlaceWizardStations(w, *model, p, {{8, 259}}, rnd, hooks).Placed, 1);
            EXPECT_EQ(rnd.Ranges.size(), 4u);
            EXPECT_EQ(w.WorkStations[0].X, upper ? z.X.Hi : z.X.Lo);
            EXPECT_EQ(w.WorkStations[0].Y, upper ? height.Hi : height.Lo);
            EXPECT_EQ(w.WorkStations[0].Z, upper ? z.Z.Hi : z.Z.Lo);
        }
    }
}

// Other stations draw within the box at both ends of every axis, each axis its own.
TEST(SectorTables, WizardBoxAtBothBoundsOfEveryAxis)
{
    constexpr int32_t Km = UnitsPerKm;
    auto model = test::SavedModel();
    WizardParams p;
    p.BegX = -30;
    p.EndX = 40;
    p.BegY = 12;
    p.EndY = -16;
    p.BegZ = -5;
    p.EndZ = 7;
    const int32_t lo[3] = {-30 * Km, -16 * Km, -5 * Km}, hi[3] = {40 * Km, 12 * Km, 7 * Km};
    for (bool upper : {false, true}) {
        ScriptedRandom rnd;
        for (int a = 0; a < 3; ++a)
            rnd.Values.push_back(upper ? hi[a] - lo[a] : 0);
        SectorWorkspace w;
        GeneratorHooks hooks{[](int) {}, [] { return true; }};
        ASSERT_EQ(PlaceWizardStations(w, *model, p, {{2, 60}}, rnd, hooks).Placed, 1);
        EXPECT_EQ(w.WorkStations[0].X, upper ? hi[0] : lo[0]) << upper;
        EXPECT_EQ(w.WorkStations[0].Y, upper ? hi[1] : lo[1]) << upper;
        EXPECT_EQ(w.WorkStations[0].Z, upper ? hi[2] : lo[2]) << upper;
    }
}

} // namespace
} // namespace zv
