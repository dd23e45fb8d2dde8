/*
 * Checks the static station and ship type tables against fixed expected values. Per-race code
 * ranges must tile the codes without gaps, and the race lookups must agree with those ranges.
 * Class/subtype pairs and text ids must be unique apart from the listed twins. Spot rows, kind
 * sets and default ship tables must hold the numbers given here. The tests only read the tables
 * and predicates, so they share no state and need no call order.
 */
#include "editor/core/type_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace zv {
namespace {

// The per-race ranges follow each other without gap or overlap from the first code to
// the last one a race owns.
void ExpectContiguous(const std::array<TCodeRange, 10>& ranges, int last, const char* what)
{
    // Race 1 must start at code 0. Each later race must start at the previous race's Last plus
    // one, so a gap or overlap fails at the later race.
    int next = 0;
    for (int race = 1; race <= 9; ++race) {
        EXPECT_EQ(ranges[race].First, next) << what << " race " << race;
        EXPECT_GE(ranges[race].Last, ranges[race].First) << what << " race " << race;
        next = ranges[race].Last + 1;
    }
    // After race 9, next - 1 is race 9's Last, which must be the last code, for example 262 for
    // stations.
    EXPECT_EQ(next - 1, last) << what;
    // Slot 0 stands for no race, so it must not claim code 0, which belongs to race 1.
    EXPECT_FALSE(ranges[0].Contains(0)) << what;
}

TEST(TypeTables, RangesCoverTheirCodesExactly)
{
    ExpectContiguous(StationTypeRange, 262, "stations");
    ExpectContiguous(ShipTypeRange, 64, "ships");
    // Ship tables exist for the stations of races 1 to 5 only.
    EXPECT_EQ(StationTypeRange[5].Last + 1, ShipTableEntries);

    // Each row gives the race StationRace and ShipRace must return, with 0 outside any range. For
    // example, 263 is one past the last station and -1 is below the first. Code 65 is one past the
    // last ship code 64, so ShipRace gives 0 while StationRace still gives 2.
    const struct { int code, stationRace, shipRace; } cases[] = {
        {0, 1, 1}, {8, 1, 1}, {9, 1, 2}, {253, 5, 0}, {254, 6, 0},
        {258, 7, 0}, {260, 8, 0}, {262, 9, 0}, {263, 0, 0}, {-1, 0, 0}, {44, 1, 5}, {45, 1, 6},
        {58, 2, 7}, {62, 2, 8}, {51, 1, 7}, {52, 2, 7}, {64, 2, 9}, {65, 2, 0}, {101, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StationRace(c.code), c.stationRace) << c.code;
        EXPECT_EQ(ShipRace(c.code), c.shipRace) << c.code;
    }
}

TEST(TypeTables, StationTableIsComplete)
{
    // 263 rows cover codes 0 to 262, the last station code checked above.
    ASSERT_EQ(StationTypeTable.size(), 263u);
    for (int code = 0; code < StationTypeCount; ++code) {
        const auto& r = StationTypeTable[code];
        EXPECT_TRUE(r.GameClass == 5 || r.GameClass == 6) << code; // 0 = never filled in
        EXPECT_NE(r.TextId, 0) << code;
        // A station row needs a real name id, not LanguageTextId, which only ship rows 68 and up
        // carry.
        EXPECT_NE(r.TextId, LanguageTextId) << code;
    }
}

// Each (class, subtype) names one station type in the game; a slip in copying the
// table nearly always breaks this. The known shared pairs are told apart by name id
// (or, for a pirate base and a race-4 dock and for the two 2191 factories, by race).
TEST(TypeTables, StationClassAndSubtypeAreUniqueBesidesKnownTwins)
{
    // Codes are pushed in loop order, so each vector is ascending, and the twin lists below must
    // be written ascending to compare equal.
    std::map<std::pair<int, int>, std::vector<int>> seen;
    for (int code = 0; code < StationTypeCount; ++code)
        seen[{StationTypeTable[code].GameClass, StationTypeTable[code].GameSubtype}].push_back(code);
    const std::map<std::pair<int, int>, std::vector<int>> twins = {
        {{5, 0}, {0, 2}}, {{5, 9}, {53, 54}}, {{5, 8}, {153, 154}}, {{6, 179}, {4, 262}},
        {{5, 2}, {152, 260}}, {{6, 148}, {35, 236}},
    };
    for (const auto& [key, codes] : seen) {
        if (codes.size() == 1)
            continue;
        auto it = twins.find(key);
        // Stops at the first shared pair that is not a listed twin, naming its first code.
        ASSERT_NE(it, twins.end()) << "class " << key.first << " subtype " << key.second << " first code " << codes[0];
        EXPECT_EQ(codes, it->second);
    }
    // Catches a listed twin that is no longer shared. operator[] yields an empty vector for a
    // missing pair, which then fails the comparison.
    for (const auto& [key, codes] : twins)
        EXPECT_EQ(seen[key], codes);
}

TEST(TypeTables, StationTextIdsAreUniqueWithinARace)
{
    // Only races 1 to 5 are checked; the ranges of races 6 to 9 may repeat ids.
    for (int race = 1; race <= 5; ++race) {
        std::set<int> ids;
        const auto range = StationTypeRange[race];
        for (int code = range.First; code <= range.Last; ++code)
            EXPECT_TRUE(ids.insert(StationTypeTable[code].TextId).second) << "race " << race << " code " << code;
    }
}

TEST(TypeTables, StationSpotChecks)
{
    // Codes 35 and 236 share class 6, subtype 148 and text 2191, so only their race tells them
    // apart.
    const struct { int code, cls, sub, text, icon; } rows[] = {
        {0, 5, 0, 3181, 24},     {52, 5, 3, 3281, 24},    {154, 5, 8, 5081, 24},   {205, 6, 4, 3501, 22},
        {35, 6, 148, 2191, 2},   {233, 6, 143, 2541, 29}, {234, 6, 144, 2551, 30}, {235, 6, 145, 2561, 31},
        {236, 6, 148, 2191, 2},  {237, 6, 155, 2571, 0},  {238, 6, 156, 2581, 2},  {186, 6, 154, 2481, 1},
        {50, 6, 234, 4811, 62},  {150, 6, 235, 4811, 62}, {201, 6, 236, 4811, 62}, {253, 6, 241, 5151, 61},
        {101, 6, 240, 5121, 61}, {124, 6, 88, 2651, 4},   {254, 5, 5, 3691, 59},   {255, 5, 11, 3691, 25},
        {256, 6, 157, 2011, 28}, {257, 6, 158, 3681, 23}, {258, 5, 16, 4081, 59},  {259, 5, 14, 3781, 59},
        {260, 5, 2, 3761, 59},   {261, 5, 13, 3741, 36},  {262, 6, 179, 9100, 60},
    };
    for (const auto& r : rows) {
        const auto& t = StationTypeTable[r.code];
        EXPECT_EQ(t.GameClass, r.cls) << r.code;
        EXPECT_EQ(t.GameSubtype, r.sub) << r.code;
        EXPECT_EQ(t.TextId, r.text) << r.code;
        EXPECT_EQ(t.Icon, r.icon) << r.code;
    }
}

TEST(TypeTables, ShipTableClassesAndUniqueness)
{
    // The expected layout is 102 rows: codes 0 to 67 have class 7, and codes 68 to 101 have class
    // 20 and LanguageTextId, which the spot checks below show as 65535.
    ASSERT_EQ(ShipTypeTable.size(), 102u);
    std::set<std::pair<int, int>> seen;
    for (int code = 0; code < ShipTypeCount; ++code) {
        const auto& r = ShipTypeTable[code];
        EXPECT_EQ(r.GameClass, code <= 67 ? 7 : 20) << code;
        if (code >= 68)
            EXPECT_EQ(r.TextId, LanguageTextId) << code;
        else
            EXPECT_NE(r.TextId, LanguageTextId) << code;
        // Uniqueness is keyed with the class, so a class 7 and a class 20 row may share a subtype,
        // as codes 62 and 85 do with 43.
        EXPECT_TRUE(seen.insert({r.GameClass, r.GameSubtype}).second) << "duplicate subtype at " << code;
    }
    // Races 1 to 5 list the same nine kinds with the same icons.
    const int icons[9] = {46, 40, 41, 42, 43, 44, 45, 47, 47};
    // Race r's nine kinds start at ShipTypeRange[r].First, and positions 7 and 8 share icon 47.
    for (int race = 1; race <= 5; ++race)
        for (int pos = 0; pos < 9; ++pos)
            EXPECT_EQ(ShipTypeTable[ShipTypeRange[race].First + pos].Icon, icons[pos]) << race << "/" << pos;
    for (int code = 55; code <= 58; ++code)
        EXPECT_EQ(ShipTypeTable[code].TextId, 4061) << code;
}

TEST(TypeTables, ShipSpotChecks)
{
    const struct { int code, sub, text, icon; } rows[] = {
        {0, 0, 3161, 46},   {7, 1, 4171, 47},   {31, 26, 4931, 43}, {44, 83, 4561, 47}, {45, 10, 3611, 48},
        {49, 14, 3651, 52}, {54, 73, 4051, 52}, {62, 43, 3771, 53}, {64, 68, 9001, 39}, {67, 100, 4813, 69},
        {68, 15, 65535, 72}, {73, 30, 65535, 42}, {85, 43, 65535, 41}, {86, 9, 65535, 72}, {101, 2, 65535, 38},
    };
    for (const auto& r : rows) {
        const auto& t = ShipTypeTable[r.code];
        EXPECT_EQ(t.GameSubtype, r.sub) << r.code;
        EXPECT_EQ(t.TextId, r.text) << r.code;
        EXPECT_EQ(t.Icon, r.icon) << r.code;
    }
}

TEST(TypeTables, StationSetsMatchTheirKinds)
{
    // One trading station, equipment dock and shipyard per main race, each with its
    // race's text id; research stations only where the race has one.
    for (int race = 1; race <= 5; ++race) {
        // i indexes the five-entry sets from 0 for race 1.
        const int i = race - 1;
        EXPECT_EQ(StationRace(TradingStationTypes[i]), race);
        // Ids step by 100 per race. Race 1's trading station gets 3181, which spot checks show as
        // code 0.
        EXPECT_EQ(StationTypeTable[TradingStationTypes[i]].TextId, 3081 + 100 * race);
        EXPECT_EQ(StationTypeTable[EquipmentDockTypes[i]].TextId, 3091 + 100 * race);
        EXPECT_EQ(StationTypeTable[ShipyardTypes[i]].TextId, 3001 + 100 * race);
        EXPECT_EQ(StationRace(EquipmentDockTypes[i]), race);
        EXPECT_EQ(StationRace(ShipyardTypes[i]), race);
    }
    for (int code : ResearchStationTypes)
        EXPECT_EQ(StationTypeTable[code].TextId / 10, 506 + StationRace(code) / 2) << code; // 5061, 5071, 5081
    for (int code : PirateBaseTypes)
        EXPECT_EQ(StationRace(code), 8) << code;

    // Codes 4 and 258 belong to no set, and -1 lies outside every table.
    const struct { int code; bool trading, equipment, research, shipyard, pirate; } cases[] = {
        {0, true, false, false, false, false},   {1, false, true, false, false, false},
        {2, false, false, true, false, false},   {3, false, false, false, true, false},
        {104, false, false, false, true, false}, {154, false, false, true, false, false},
        {204, false, true, false, false, false}, {259, false, false, false, false, true},
        {260, false, false, false, false, true}, {4, false, false, false, false, false},
        {258, false, false, false, false, false}, {-1, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsTradingStationType(c.code), c.trading) << c.code;
        EXPECT_EQ(IsEquipmentDockType(c.code), c.equipment) << c.code;
        EXPECT_EQ(IsResearchStationType(c.code), c.research) << c.code;
        EXPECT_EQ(IsShipyardType(c.code), c.shipyard) << c.code;
        EXPECT_EQ(IsPirateBaseType(c.code), c.pirate) << c.code;
    }
}

TEST(TypeTables, ShipSetsFollowTheKindPositions)
{
    // Carriers: the first three kinds of each main race plus 45 and 46; fighters: kinds
    // 4 to 8 plus 47 to 49; group leaders: the carriers with 50 in place of 46.
    for (int code = 0; code < ShipTypeCount; ++code) {
        // Codes 0 to 44 are five races of nine kinds, so code % 9 is the kind position; codes 45
        // and up have none. For example, code 31 gives 31 % 9 = 4, a fighter.
        const int pos = code < 45 ? code % 9 : -1;
        const bool carrier = (pos >= 0 && pos <= 2) || code == 45 || code == 46;
        const bool fighter = (pos >= 4) || (code >= 47 && code <= 49);
        // Code 46 is a carrier but not a leader, and code 50 is a leader but not a carrier.
        const bool leader = (carrier && code != 46) || code == 50;
        EXPECT_EQ(IsCarrierShipType(code), carrier) << code;
        EXPECT_EQ(IsFighterShipType(code), fighter) << code;
        EXPECT_EQ(IsGroupLeaderShipType(code), leader) << code;
    }
}

TEST(TypeTables, DefaultShipTablesKeepTheGameRows)
{
    // Each expected row lists a TShipTableEntry's six fields in order and is compared whole with
    // ==.
    const struct { int code; TShipTableEntry e; } rows[] = {
        {0, {0, 0, 5, 7, 8, 10}}, {1, {0, 0, 5, 8, 8, 8}}, {2, {0, 0, 6, 12, 10, 20}}, {3, {0, 0, 5, 8, 5, 6}},
        {4, {0, 0, 4, 6, 6, 8}},  {5, {3, 0, 3, 2, 3, 4}}, {6, {3, 0, 3, 3, 3, 4}},    {7, {4, 0, 4, 3, 3, 4}},
        {52, {0, 0, 6, 6, 6, 7}}, {203, {0, 0, 6, 5, 6, 7}},
    };
    // Codes 52 and 203 check rows past race 1's stations.
    for (const auto& r : rows)
        EXPECT_EQ(DefaultShipTables[r.code], r.e) << r.code;
    // Every station of the five races has docking places for its transports.
    for (int code = 0; code < ShipTableEntries; ++code)
        EXPECT_GT(DefaultShipTables[code].NumTS, 0) << code;
}

} // namespace
} // namespace zv
