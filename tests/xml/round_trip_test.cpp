// Our own export must import back. The fixture map is written, read into a new map
// and compared field by field with what the format can carry.
#include "editor/core/sector_commands.h"
#include "editor/core/text_xml.h"
#include "editor/xml/text_xml_writer.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/universe_reader.h"
#include "editor/xml/universe_writer.h"
#include "xml/xml_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// What the universe XML cannot carry, applied to the fixture to get the map that the
// import must give back:
//  - sector: Music and Reserved are not read back;
//  - gates: a jump gate comes back as the neighbour kind of its side; gates without
//    an angle get the side's default angle;
//  - stations: angles come back as 32768, 0, 0; shields 0 come back as 5; wrecks
//    lose products and shields; products of kinds without a wares list (factories,
//    ship factories, the special docks) and of a trading station with its own name
//    are not written; a named type with its own name comes back as the plain type;
//    a wreck with its own name comes back intact (no wares, shields 5);
//  - ships: they come back in the writer's order (the fixture lists them so); group
//    numbers are given again from 1 in each sector; a wrecked ship comes back owned by
//    race 14 without its name; special objects come back without owner, group or
//    wreck flag;
//  - ship tables: the docked-ship counts of every station type met are counted again
//    (equal where the station's race owns its type).
//  - custom names: only the names of ids that objects use come back; sector texts
//    without a name or description come back empty;
//  - texts are read literally, one line each: a "<" or a bare "&" comes back as the
//    entity the writer made of it, and a description with a line break comes back
//    as its first line less its last four characters.
std::unique_ptr<MapModel> Expected(const MapModel& in)
{
    auto m = std::make_unique<MapModel>(in);
    for (int col = 0; col < MaxCols; ++col) {
        for (int row = 0; row < MaxRows; ++row) {
            TSectorRec& sec = m->SectorTable[col][row];
            TObjectBlock& b = m->ObjectTable[col][row];
            sec.Music = 0;
            sec.Reserved = 0;
            for (int i = 0; i < sec.GateCount; ++i) {
                TGateRec& g = b.Gates[i];
                g.Alpha = UniverseGateAlpha(g);
                if (g.GateKind == GateJump)
                    g.GateKind = static_cast<uint8_t>(UniverseGateSide(g) + 1);
            }
            for (int i = 0; i < sec.StationCount; ++i) {
                TStationRec& s = b.Stations[i];
                s.Alpha = 32768, s.Beta = 0, s.Gamma = 0;
                if (s.Shields == 0 || s.Debris)
                    s.Shields = 5;
                const bool carriesProducts = (s.StationType == 0 || s.StationType == 52 || s.StationType == 102
                                              || s.StationType == 152 || s.StationType == 203) ? s.NameId <= 0
                                             : (s.StationType == 1 || s.StationType == 2 || s.StationType == 3
                                                || s.StationType == 259);
                if (!carriesProducts || s.Debris)
                    s.Products = 0;
                if (s.NameId > 0)
                    s.Debris = 0; // the line of a named station has no wreck flag
            }
            for (int i = 0; i < sec.ShipCount; ++i) {
                TShipRec& s = b.Ships[i];
                if (s.ShipType >= 68) {
                    s.Race = 0, s.Group = 0, s.Debris = 0;
                } else if (s.Debris) {
                    s.Race = 14, s.NameId = 0;
                }
            }
        }
    }
    m->SectorTexts[0][0].Name = "Alpha &lt;Prime> &amp; Co";
    m->SectorTexts[0][0].Desc = "First";
    return m;
}

TEST(RoundTrip, FixtureMapImportsBackAsItWasWritten)
{
    auto original = test::MakeFixtureMap();
    const std::string universe = BuildUniverseXml(*original, {});
    TextXmlWriteOptions to;
    to.LangId = 7;
    const std::string texts = BuildTextXml(*original, to);

    MapModel imported;
    NewMap(imported, 7);
    imported.ShipTables = original->ShipTables;
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes(universe));
    ASSERT_TRUE(ReadUniverseIntoMap(reader, imported));
    TextXml tx;
    ASSERT_TRUE(tx.OpenFromBytes(texts));
    ImportUniverseTexts(tx, imported);

    auto expected = Expected(*original);
    for (int col = 0; col < MaxCols; ++col) {
        for (int row = 0; row < MaxRows; ++row) {
            SCOPED_TRACE(testing::Message() << "sector " << col << "," << row);
            const TSectorRec& e = expected->SectorTable[col][row];
            const TSectorRec& a = imported.SectorTable[col][row];
            EXPECT_EQ(a, e);
            const TObjectBlock& eb = expected->ObjectTable[col][row];
            const TObjectBlock& ab = imported.ObjectTable[col][row];
            for (int i = 0; i < MaxGates; ++i)
                EXPECT_EQ(ab.Gates[i], eb.Gates[i]) << "gate " << i;
            EXPECT_EQ(ab.Suns, eb.Suns);
            EXPECT_EQ(ab.Planets, eb.Planets);
            EXPECT_EQ(ab.Dust, eb.Dust);
            EXPECT_EQ(ab.Asteroids, eb.Asteroids);
            for (int i = 0; i < MaxStations; ++i)
                EXPECT_EQ(ab.Stations[i], eb.Stations[i]) << "station " << i << " type " << eb.Stations[i].StationType;
            for (int i = 0; i < MaxShips; ++i)
                EXPECT_EQ(ab.Ships[i], eb.Ships[i]) << "ship " << i << " type " << int(eb.Ships[i].ShipType);
            if (e.Race != 0) {
                EXPECT_EQ(imported.SectorTexts[col][row], expected->SectorTexts[col][row]);
            }
        }
    }
    // Stations of their own race's types: the counts come back as written.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 9, 203})
        EXPECT_EQ(imported.ShipTables[type], original->ShipTables[type]) << "type " << type;
    EXPECT_EQ(imported.CustomNames, (std::vector<std::string>{"50000=Port Azure", "50002=Forge", "50003=The forge of the west"}));
}

TEST(RoundTrip, ExportingAgainGivesTheSameFile)
{
    auto original = test::MakeFixtureMap();
    const std::string first = BuildUniverseXml(*original, {});
    MapModel imported;
    NewMap(imported, 7);
    imported.ShipTables = original->ShipTables;
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes(first));
    ASSERT_TRUE(ReadUniverseIntoMap(reader, imported));
    imported.SectorTable[0][0].Music = original->SectorTable[0][0].Music; // not carried
    EXPECT_EQ(BuildUniverseXml(imported, {}), first);
}

// A wrecked station with its own name is written by the name rule, which has no wreck
// flag: it comes back as the intact station of its type, still without the wares a
// wreck had lost. An unnamed wreck beside it stays a wreck.
TEST(RoundTrip, NamedWreckStationComesBackIntact)
{
    auto owned = std::make_unique<MapModel>();
    MapModel& original = *owned;
    NewMap(original, 7);
    TSectorRec& sec = original.SectorTable[4][4];
    sec.Race = 1;
    TStationRec named = test::Station(6, 1, 1ull << 2, 2001);
    named.Debris = 1;
    named.NameId = 50002;
    TStationRec plain = test::Station(6, 1, 1ull << 2, 2002);
    plain.Debris = 1;
    test::Put(original.ObjectTable[4][4].Stations, sec.StationCount, named);
    test::Put(original.ObjectTable[4][4].Stations, sec.StationCount, plain);
    original.CustomNames = {"50002=Forge"};

    auto fresh = std::make_unique<MapModel>();
    MapModel& imported = *fresh;
    NewMap(imported, 7);
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes(BuildUniverseXml(original, {})));
    ASSERT_TRUE(ReadUniverseIntoMap(reader, imported));
    auto expected = Expected(original);
    const auto& got = imported.ObjectTable[4][4].Stations;
    ASSERT_EQ(imported.SectorTable[4][4].StationCount, 2);
    EXPECT_EQ(got[0], expected->ObjectTable[4][4].Stations[0]);
    EXPECT_EQ(got[1], expected->ObjectTable[4][4].Stations[1]);
    EXPECT_EQ(got[0].Debris, 0);
    EXPECT_EQ(got[1].Debris, 1);
}

} // namespace
} // namespace zv
