// The universe writer's lists entry by entry for every owner: the ship list of the
// military outposts, the shipyard list, the docked ships of stations of every race
// and the docked ships the ship passes give each race. Each station or ship stands
// alone in a sector and its blocks are read back from the written lines.
#include "editor/core/type_tables.h"
#include "editor/xml/universe_vocab.h"
#include "editor/xml/universe_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zv {
namespace {

struct Item {
    int t = 0, s = 0, r = -1;
    bool operator==(const Item&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Item& i) { return os << "(" << i.t << "," << i.s << "," << i.r << ")"; }

struct Block {
    int Kind = 0;
    std::vector<Item> Items;
};

int Attr(const std::string& line, const char* name)
{
    const std::string key = std::string(" ") + name + "=\"";
    const size_t p = line.find(key);
    return p == std::string::npos ? -1 : std::stoi(line.substr(p + key.size()));
}

// The child blocks of the first object line of the sector that holds `t`: each block
// with the t, s (and r) of its direct children.
std::vector<Block> BlocksOf(const std::string& xml, int t)
{
    std::istringstream in(xml);
    std::string line;
    std::vector<Block> blocks;
    int depth = -1; // inside the object: 0 = its own level
    while (std::getline(in, line)) {
        const size_t b = line.find_first_not_of("\t");
        line = line.substr(b == std::string::npos ? 0 : b);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (depth < 0) {
            if (line.rfind("<o id=\"0\" t=\"" + std::to_string(t) + "\"", 0) == 0 && line.find("/>") == std::string::npos)
                depth = 0;
            continue;
        }
        if (line == "</o>") {
            if (--depth < 0)
                break;
            continue;
        }
        const bool opens = line.find("/>") == std::string::npos;
        if (depth == 0 && Attr(line, "t") == 23)
            blocks.push_back({Attr(line, "s"), {}});
        else if (depth == 1)
            blocks.back().Items.push_back({Attr(line, "t"), Attr(line, "s"), Attr(line, "r")});
        if (opens)
            ++depth;
    }
    return blocks;
}

const Block* Find(const std::vector<Block>& blocks, int kind)
{
    for (const Block& b : blocks)
        if (b.Kind == kind)
            return &b;
    return nullptr;
}

// A map of one sector, cell (6, 2), whose object block `fill` sets up.
template <typename Fill>
std::unique_ptr<MapModel> OneSector(Fill fill)
{
    auto m = std::make_unique<MapModel>();
    m->SectorTable[6][2].Race = 3;
    fill(m->SectorTable[6][2], m->ObjectTable[6][2]);
    return m;
}

std::unique_ptr<MapModel> OneStation(int type, int race, uint64_t products = 0)
{
    return OneSector([&](TSectorRec& rec, TObjectBlock& b) {
        rec.StationCount = 1;
        b.Stations[0].StationType = static_cast<int16_t>(type);
        b.Stations[0].Race = static_cast<uint8_t>(race);
        b.Stations[0].Shields = 5;
        b.Stations[0].Products = products;
    });
}

std::vector<Item> ShipItems(int first, int last)
{
    std::vector<Item> out;
    for (int code = first; code <= last; ++code)
        out.push_back({ShipTypeTable[size_t(code)].GameClass, ShipTypeTable[size_t(code)].GameSubtype});
    return out;
}

TEST(WriterTables, OutpostShipListOfEveryRace)
{
    // Race: the ship types listed (none for -1).
    const std::pair<int, int> lists[10] = {{-1, -1}, {3, 8}, {12, 17}, {21, 26}, {30, 35},
                                           {39, 44}, {-1, -1}, {-1, -1}, {59, 62}, {-1, -1}};
    for (int race = 0; race <= 9; ++race)
        for (bool shuttle : {false, true}) {
            SCOPED_TRACE("race " + std::to_string(race) + (shuttle ? " with shuttle" : ""));
            std::vector<Item> want = lists[race].first < 0 ? std::vector<Item>{}
                                                           : ShipItems(lists[race].first, lists[race].second);
            if (race == 1 && shuttle)
                want.push_back({7, 49});
            const std::vector<Block> blocks = BlocksOf(BuildUniverseXml(*OneStation(156, race), {true, shuttle}), 6);
            const Block* b = Find(blocks, 7);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Items, want);
        }
}

TEST(WriterTables, ShipyardListOfEveryRaceWithEveryProductBit)
{
    // Race: first and last station type listed by bit, first and last ship type.
    const struct { int s0, s1, h0, h1; } yards[6] = {
        {0, -1, 0, -1}, {5, 51, 0, 8}, {57, 101, 9, 17}, {106, 151, 18, 26}, {157, 202, 27, 35}, {207, 253, 36, 44},
    };
    for (int race = 0; race <= 9; ++race)
        for (bool shuttle : {false, true}) {
            SCOPED_TRACE("race " + std::to_string(race) + (shuttle ? " with shuttle" : ""));
            std::vector<Item> want;
            if (race >= 1 && race <= 5) {
                for (int code = yards[race].s0; code <= yards[race].s1; ++code)
                    want.push_back({StationTypeTable[size_t(code)].GameClass, StationTypeTable[size_t(code)].GameSubtype});
                const auto ships = ShipItems(yards[race].h0, yards[race].h1);
                want.insert(want.end(), ships.begin(), ships.end());
                if (race == 1 && shuttle)
                    want.push_back({7, 49});
            } else if (race == 6) {
                want = {{6, 157}, {7, 10}, {7, 11}, {7, 12}, {7, 13}, {7, 14}};
            } else if (race == 8) {
                want = {{7, 43}, {7, 61}, {7, 62}, {7, 63}};
            }
            const std::vector<Block> blocks = BlocksOf(BuildUniverseXml(*OneStation(55, race, ~uint64_t{0}), {true, shuttle}), 6);
            const Block* b = Find(blocks, 7);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Items, want);
        }
    // Bit n stands for the race's first yard product + n: only bit 0 and bit 46 set.
    const std::vector<Block> blocks = BlocksOf(BuildUniverseXml(*OneStation(3, 1, (uint64_t{1} << 46) | 1), {}), 6);
    const Block* b = Find(blocks, 7);
    ASSERT_NE(b, nullptr);
    ASSERT_GE(b->Items.size(), 2u);
    EXPECT_EQ(b->Items[0], (Item{6, StationTypeTable[5].GameSubtype}));
    EXPECT_EQ(b->Items[1], (Item{6, StationTypeTable[51].GameSubtype}));
}

// Counts of (s, r) among a block's items, in order of first appearance.
std::vector<std::pair<Item, int>> Runs(const Block& b)
{
    std::vector<std::pair<Item, int>> out;
    for (const Item& i : b.Items) {
        if (!out.empty() && out.back().first == i)
            ++out.back().second;
        else
            out.push_back({i, 1});
    }
    return out;
}

TEST(WriterTables, DockedShipsOfStationsOfTheOtherRaces)
{
    using Runs_ = std::vector<std::pair<Item, int>>;
    const struct { int race; Runs_ runs; } cases[] = {
        {6, {{{7, 12, 6}, 30}, {{7, 13, 6}, 20}, {{7, 14, 6}, 10}}},
        {8, {{{7, 43, 8}, 30}, {{7, 61, 8}, 10}, {{7, 62, 8}, 6}, {{7, 63, 8}, 8}}},
        {9, {{{7, 52, 9}, 20}, {{7, 77, 1}, 10}, {{7, 5, 1}, 15}, {{7, 6, 1}, 15}}},
        {7, {}},
        {0, {}},
        {10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race);
        // An equipment dock of race 1 (type 1) owned by the race.
        const std::vector<Block> blocks = BlocksOf(BuildUniverseXml(*OneStation(1, c.race), {}), 5);
        const Block* b = Find(blocks, 5);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Runs(*b), c.runs);
    }
}

TEST(WriterTables, DockedShipsOfStationsOfTheMainRacesFollowTheShipTable)
{
    for (int race = 1; race <= 5; ++race) {
        SCOPED_TRACE(race);
        // A trading station of race 2 (type 52) owned by `race`: the counts come from
        // type 52's ship table entry, the classes from the owner.
        auto m = OneStation(52, race);
        m->ShipTables[52] = {0, 0, 2, 3, 4, 5};
        const std::vector<Block> blocks = BlocksOf(BuildUniverseXml(*m, {}), 5);
        const Block* b = Find(blocks, 5);
        ASSERT_NE(b, nullptr);
        const TDockedClasses& k = DockedClassesOf(race);
        const std::vector<std::pair<Item, int>> want = {{{7, k.Extra, race}, 2}, {{7, k.TS, race}, 2},
                                                        {{7, k.M3, race}, 3},    {{7, k.M4, race}, 4},
                                                        {{7, k.M5, race}, 5}};
        EXPECT_EQ(Runs(*b), want);
    }
}

std::unique_ptr<MapModel> OneShip(int type, int race)
{
    return OneSector([&](TSectorRec& rec, TObjectBlock& b) {
        rec.ShipCount = 1;
        b.Ships[0].ShipType = static_cast<uint8_t>(type);
        b.Ships[0].Race = static_cast<uint8_t>(race);
    });
}

TEST(WriterTables, DockedShipsOfEveryPassAndRace)
{
    // M3, M4 and M5 counts of the big carriers (pass 2) and the fleet carriers (pass 3)
    // by race; -1: no docked-ships block.
    const int big[10][3] = {{-1}, {3, 4, 5}, {2, 4, 4}, {3, 4, 5}, {3, 4, 5}, {2, 4, 4}, {-1}, {-1}, {-1}, {-1}};
    const int fleet[10][3] = {{-1},         {20, 20, 20}, {15, 25, 25}, {15, 25, 25}, {15, 25, 25},
                              {15, 15, 15}, {40, 20, 20}, {15, 15, 15}, {15, 20, 20}, {-1}};
    for (int race = 0; race <= 9; ++race) {
        SCOPED_TRACE(race);
        const TDockedClasses& k = DockedClassesOf(race);
        for (int pass = 2; pass <= 3; ++pass) {
            const int* n = pass == 2 ? big[race] : fleet[race];
            const std::vector<Block> blocks = BlocksOf(BuildUniverseXml(*OneShip(pass == 2 ? 9 : 10, race), {}), 7);
            const Block* b = Find(blocks, 5);
            if (n[0] < 0) {
                EXPECT_EQ(b, nullptr) << "pass " << pass;
                continue;
            }
            ASSERT_NE(b, nullptr) << "pass " << pass;
            const std::vector<std::pair<Item, int>> want = {
                {{7, k.M3, race}, n[0]}, {{7, k.M4, race}, n[1]}, {{7, k.M5, race}, n[2]}};
            EXPECT_EQ(Runs(*b), want) << "pass " << pass;
        }
        // Pass 5: one docked ship, the race's M5 (63 for pirates).
        const std::vector<Block> blocks = BlocksOf(BuildUniverseXml(*OneShip(12, race), {}), 7);
        const Block* b = Find(blocks, 5);
        if (race >= 1 && race <= 5) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Items, (std::vector<Item>{{7, k.M5, race}}));
        } else if (race == 8) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Items, (std::vector<Item>{{7, 63, 8}}));
        }
    }
}

} // namespace
} // namespace zv
