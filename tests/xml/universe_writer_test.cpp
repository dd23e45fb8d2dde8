/*
 * Checks the universe writer's output for small hand-built maps. Most tests set sector (0,0) to
 * race 1, put objects straight into its ObjectTable block, set the matching count, call
 * BuildUniverseXml and count tag or attribute strings in the result. Objects are placed at
 * distinct x values so that a string like x="20" finds exactly one object. One test compares a
 * whole file byte for byte. Another bounds the size of the largest possible map by measuring how
 * much each kind of object adds to the output.
 */
#include "editor/core/type_tables.h"
#include "editor/xml/universe_reader.h"
#include "editor/xml/universe_writer.h"
#include "xml/xml_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace zv {
namespace {

using test::MakeFixtureMap;

// Each search starts one past the previous hit, so overlapping matches are counted: "aa" occurs
// twice in "aaa".
size_t Count(const std::string& hay, const std::string& needle)
{
    size_t n = 0;
    for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1))
        ++n;
    return n;
}

// The shuttle option changes the output, so the golden file holds only the shuttle variant. The
// ASSERT stops the test if the golden file is missing, instead of comparing against an empty
// string.
TEST(UniverseWriter, FixtureMapMatchesGoldenBytes)
{
    auto m = MakeFixtureMap();
    UniverseWriteOptions o;
    o.AddShuttle = true;
    const std::string golden = test::ReadFileBytes(test::GoldenPath("fixture_universe.xml"));
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(BuildUniverseXml(*m, o), golden);
}

// The reader takes the universe of any map the editor can hold. The most each kind of
// object can add is measured over every type and owner, with the longest numbers, the
// ship tables full and the shuttle on; a cell holding each kind at its largest count,
// written for every cell of the grid, stays below the reader's limit.
TEST(UniverseWriter, TheFullestMapFitsTheReader)
{
    auto m = std::make_unique<MapModel>();
    for (TShipTableEntry& e : m->ShipTables)
        e = TShipTableEntry{255, 255, 255, 255, 255, 255};
    UniverseWriteOptions o;
    o.AddShuttle = true;
    // Every call writes the whole universe again, so each measurement sees the current contents of
    // m and o.
    const auto size = [&] { return static_cast<int64_t>(BuildUniverseXml(*m, o).size()); };
    // This is the part every write has: the header, the closing tag and whatever the full ship
    // tables and the shuttle add while every sector is empty.
    const int64_t frame = size();
    // "-2147483648" has 11 characters, more than any other int32 value.
    constexpr int32_t Long = INT32_MIN; // the longest number written
    TSectorRec& s = m->SectorTable[0][0];
    TObjectBlock& b = m->ObjectTable[0][0];
    // The object counts in the sector stay zero here; most raises one count at a time. So bareCell
    // is what the cell costs with no objects in it.
    s = TSectorRec{Long, 255, 255, Long, Long, 0, 0, 0, 0, 0, 0, 0, Long, Long, Long};
    const int64_t bareCell = size() - frame;
    // What one object adds at most, over the variants `each` sets up.
    const auto most = [&](uint8_t& count, auto&& each) {
        // With the count at 1, only slot 0 is written. Each call of measure keeps the largest
        // growth past frame plus bareCell. If two gate variants grow the output by 180 and 195
        // bytes, gate is 195.
        int64_t out = 0;
        count = 1;
        each([&] { out = std::max(out, size() - frame - bareCell); });
        // The count is reset so that the next kind is measured on its own, with nothing from this
        // kind left in the sector.
        count = 0;
        return out;
    };
    const int64_t gate = most(s.GateCount, [&](auto measure) {
        // This loop relies on the gate kinds running in sequence from GateNorth to GateJump.
        for (uint8_t kind = GateNorth; kind <= GateJump; ++kind) {
            // -128 is the longest int8 value and 255 the longest uint8 value.
            b.Gates[0] = TGateRec{Long, Long, Long, kind, -128, 255, 255, 255, Long, Long, Long};
            measure();
        }
    });
    const int64_t sun = most(s.SunCount, [&](auto measure) {
        b.Suns[0] = TSunRec{Long, Long, Long, 255, Long};
        measure();
    });
    const int64_t planet = most(s.PlanetCount, [&](auto measure) {
        b.Planets[0] = TPlanetRec{Long, Long, Long, 255};
        measure();
    });
    const int64_t dust = most(s.DustCount, [&](auto measure) {
        b.Dust[0] = TDustRec{Long, Long, Long, 255, Long, Long, Long};
        measure();
    });
    const int64_t asteroid = most(s.AsteroidCount, [&](auto measure) {
        b.Asteroids[0] = TAsteroidRec{Long, Long, Long, 255, 255, 255, Long, Long, Long};
        measure();
    });
    // Owners 1 to 9 each have blocks of their own; 255 writes the longest owner number.
    const uint8_t races[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 255};
    // A name id of 0 and a nonzero one are both tried because a station's own name changes which
    // child blocks it writes. StationChildBlocks shows this: a named trading station loses its
    // wares and docked blocks.
    const int64_t station = most(s.StationCount, [&](auto measure) {
        for (int type = 0; type < StationTypeCount; ++type)
            for (uint8_t race : races)
                for (int32_t name : {0, INT32_MAX}) {
                    b.Stations[0] = TStationRec{Long, Long, Long, race, static_cast<int16_t>(type), ~uint64_t{0}, 255,
                                                name, 0, Long, Long, Long};
                    measure();
                }
    });
    const int64_t ship = most(s.ShipCount, [&](auto measure) {
        // Types outside the ship table are included too; they are left out of the output, so they
        // cannot raise the maximum.
        for (int type = 0; type < 256; ++type)
            for (uint8_t race : races) {
                // The group byte is 0 here, so group wrapping is not measured; the groups
                // allowance covers it instead.
                b.Ships[0] = TShipRec{Long, Long, Long, race, static_cast<uint8_t>(type), 0, INT32_MAX, 0};
                measure();
            }
    });
    // A group leader wraps its members in a block of two lines, and their lines go two
    // tabs deeper: a few dozen bytes for each ship at most.
    const int64_t groups = MaxShips * 64;
    // Asteroids use 255 because their count is a uint8_t, which can hold no more. Each per-kind
    // maximum may come from a different variant, so the sum can only overestimate a real cell.
    const int64_t fullestCell = bareCell + MaxGates * gate + MaxSuns * sun + MaxPlanets * planet + MaxDust * dust
                                + 255 * asteroid + MaxStations * station + MaxShips * ship + groups;
    // The frame is counted once and the fullest cell once for every cell of the grid.
    EXPECT_LT(frame + int64_t{MaxCols} * MaxRows * fullestCell, UniverseFileLimit);
}

// A default MapModel writes only the XML declaration and the opening and closing universe tags,
// each line ending in CRLF.
TEST(UniverseWriter, MapWithoutSectorsIsThreeLines)
{
    MapModel m;
    EXPECT_EQ(BuildUniverseXml(m, {}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<universe xmlns=\"KOSMODAT.xsd\" id=\"2\">\r\n</universe>\r\n");
}

// side is the side UniverseGateSide reports, and written is the angle UniverseGateAlpha returns.
// North, south, west and east gates take sides 0 to 3 from their kind, and broken gates take side
// 4. A stored alpha of 0 becomes that side's quarter turn of 65536: 0, 32768, 16384 or 49152. A
// nonzero alpha such as 77 is kept as it is. Jump gates take their side from their position: the
// tie (100,0,100) gives north, and (0,-500,10) and (0,900,10) give south and north.
TEST(UniverseWriter, GateSidesAndDefaultAngles)
{
    struct Case {
        uint8_t kind;
        int32_t x, y, z, alpha;
        int side;
        int32_t written;
    };
    const Case cases[] = {
        {GateNorth, 0, 0, 9, 0, 0, 0},          {GateSouth, 0, 0, -9, 0, 1, 32768},
        {GateWest, -9, 0, 0, 0, 2, 16384},      {GateEast, 9, 0, 0, 0, 3, 49152},
        {GateEast, 9, 0, 0, 77, 3, 77},         {GateBroken, 5, 5, 5, 0, 4, 0},
        {GateJump, -100, 0, 50, 0, 2, 16384},   {GateJump, 0, -500, 10, 0, 1, 32768},
        {GateJump, 100, 0, 100, 0, 0, 0},       {GateJump, 0, 900, 10, 0, 0, 0},
        {GateJump, 100, 0, -200, 0, 1, 32768},  {GateJump, 300, 0, 200, 0, 3, 49152},
    };
    for (const Case& c : cases) {
        TGateRec g;
        // The comma operator sets all five fields in one statement. Fields not set keep their
        // default values.
        g.GateKind = c.kind, g.X = c.x, g.Y = c.y, g.Z = c.z, g.Alpha = c.alpha;
        EXPECT_EQ(UniverseGateSide(g), c.side) << int(c.kind) << " " << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(UniverseGateAlpha(g), c.written) << int(c.kind) << " " << c.x << "," << c.y << "," << c.z;
    }
}

// The fixture's gates with alpha 0 get their side's default angle, gate 3 keeps its own 5, and
// MapSaved stays true, so storing the angles does not count as an edit.
TEST(UniverseWriter, DefaultAnglesAreKeptInTheMapWithoutMarkingItChanged)
{
    auto m = MakeFixtureMap();
    m->MapSaved = true;
    StoreDefaultGateAngles(*m);
    EXPECT_EQ(m->ObjectTable[0][0].Gates[1].Alpha, 32768); // south
    EXPECT_EQ(m->ObjectTable[0][0].Gates[4].Alpha, 0);     // broken
    EXPECT_EQ(m->ObjectTable[0][0].Gates[3].Alpha, 5);     // had its own
    EXPECT_TRUE(m->MapSaved);
}

TEST(UniverseWriter, DustIsLeftOutOnRequest)
{
    auto m = MakeFixtureMap();
    UniverseWriteOptions o;
    // The leading space makes the match hit only an attribute named t. The fixture's two dust
    // objects are written by default.
    EXPECT_EQ(Count(BuildUniverseXml(*m, o), " t=\"21\""), 2u);
    o.WriteDust = false;
    EXPECT_EQ(Count(BuildUniverseXml(*m, o), " t=\"21\""), 0u);
}

// One station alone in a sector: how many blocks of each kind it gets.
TEST(UniverseWriter, StationChildBlocks)
{
    // The expected counts are for wares blocks (t 23, s 8), docked-ship blocks (t 23, s 5) and
    // docked blocks whose closing tag follows at once on the next line.
    struct Case {
        const char* what;
        int type, race, nameId;
        uint8_t debris;
        uint64_t products;
        size_t wares, docked, emptyDocked;
    };
    // An own name (50000) drops both blocks, and debris drops every block. The pirate-owned type
    // 152 gets two of each.
    const Case cases[] = {
        {"trading, no name", 0, 1, 0, 0, 1, 1, 1, 0},
        {"trading with its own name", 0, 1, 50000, 0, 1, 0, 0, 0},
        {"trading of type 152 owned by pirates", 152, 8, 0, 0, 1, 2, 2, 0},
        {"no products: docked ships only", 1, 1, 0, 0, 0, 0, 1, 0},
        {"race 7 owner: an empty docked block", 1, 7, 0, 0, 0, 0, 1, 1},
        {"wreck: no blocks at all", 0, 1, 0, 1, 1, 0, 0, 0},
        {"research station", 2, 1, 0, 0, 2, 1, 1, 0},
    };
    for (const Case& c : cases) {
        MapModel m;
        m.SectorTable[0][0].Race = 1;
        TStationRec s = test::Station(c.type, c.race, c.products);
        s.NameId = c.nameId;
        s.Debris = c.debris;
        m.ObjectTable[0][0].Stations[0] = s;
        m.SectorTable[0][0].StationCount = 1;
        const std::string xml = BuildUniverseXml(m, {});
        EXPECT_EQ(Count(xml, "<o t=\"23\" s=\"8\">"), c.wares) << c.what;
        EXPECT_EQ(Count(xml, "<o t=\"23\" s=\"5\">"), c.docked) << c.what;
        // This pattern depends on the CRLF line ends and on three tabs before the closing tag.
        EXPECT_EQ(Count(xml, "<o t=\"23\" s=\"5\">\r\n\t\t\t</o>"), c.emptyDocked) << c.what;
    }
}

TEST(UniverseWriter, ObjectsWithTypesOutsideTheTablesAreLeftOut)
{
    MapModel m;
    m.SectorTable[0][0].Race = 1;
    auto& b = m.ObjectTable[0][0];
    // StationTypeCount + 5 and ship type 200 lie outside the tables. They are dropped with nothing
    // written in their place, while the valid neighbours at x 20 and 40 are still written once
    // each.
    b.Stations[0] = test::Station(StationTypeCount + 5, 1, 0, 10);
    b.Stations[1] = test::Station(5, 1, 0, 20);
    m.SectorTable[0][0].StationCount = 2;
    b.Ships[0] = test::Ship(200, 1, 0, 0, 30);
    b.Ships[1] = test::Ship(5, 1, 0, 0, 40);
    m.SectorTable[0][0].ShipCount = 2;
    const std::string xml = BuildUniverseXml(m, {});
    EXPECT_EQ(Count(xml, "x=\"10\""), 0u);
    EXPECT_EQ(Count(xml, "x=\"20\""), 1u);
    EXPECT_EQ(Count(xml, "x=\"30\""), 0u);
    EXPECT_EQ(Count(xml, "x=\"40\""), 1u);
}

TEST(UniverseWriter, GroupsTakeMembersWhateverTheirTypeAndOnlyWhenThereAreAny)
{
    MapModel m;
    m.SectorTable[0][0].Race = 1;
    auto& b = m.ObjectTable[0][0];
    // n refers to the sector's ShipCount, so each n++ also raises the count the writer reads.
    auto& n = m.SectorTable[0][0].ShipCount;
    // The member comes before its leader in the array. The test checks that the writer still
    // places it after the leader, inside the leader's block.
    b.Ships[n++] = test::Ship(5, 1, 3, 0, 11);  // a pass-7 type, member of group 3
    b.Ships[n++] = test::Ship(0, 1, 3, 0, 12);  // pass-2 leader of group 3
    b.Ships[n++] = test::Ship(9, 2, 4, 0, 13);  // leader of a group of one
    const std::string xml = BuildUniverseXml(m, {});
    // Group 4 has only its leader, so it opens no block; the single s="9" block belongs to group
    // 3.
    EXPECT_EQ(Count(xml, "<o t=\"23\" s=\"9\">"), 1u);
    const size_t leader = xml.find("x=\"12\"");
    const size_t member = xml.find("x=\"11\"");
    ASSERT_NE(member, std::string::npos);
    EXPECT_LT(leader, member); // written inside the leader's block
    EXPECT_EQ(Count(xml, "x=\"11\""), 1u);
}

TEST(UniverseWriter, WrecksAndSpecialObjects)
{
    MapModel m;
    m.SectorTable[0][0].Race = 1;
    auto& b = m.ObjectTable[0][0];
    // The wreck's name id 50070 does not appear in the output. Its line carries n="5561", one of
    // the ids IsReservedNameId accepts. The position helper's x of 11 shows as y 12 and z -11.
    TShipRec wreck = test::Ship(0, 3, 0, 50070, 11);
    wreck.Debris = 1;
    TShipRec special = test::Ship(93, 4, 0, 0, 12);
    special.Debris = 1;
    b.Ships[0] = wreck;
    b.Ships[1] = special;
    m.SectorTable[0][0].ShipCount = 2;
    const std::string xml = BuildUniverseXml(m, {});
    EXPECT_NE(xml.find("<o id=\"0\" t=\"7\" x=\"11\" y=\"12\" z=\"-11\" s=\"0\" r=\"14\" n=\"5561\">\r\n\t\t</o>"),
              std::string::npos);
    // Special type 93 is written as a self-closing t="20" element with zero angles and no owner
    // attribute.
    EXPECT_NE(xml.find("<o id=\"0\" t=\"20\" x=\"12\" y=\"13\" z=\"-12\" s=\"0\" a=\"0\" b=\"0\" g=\"0\"/>"),
              std::string::npos);
}

} // namespace
} // namespace zv
