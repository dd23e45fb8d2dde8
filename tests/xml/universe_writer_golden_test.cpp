// One map that reaches every entry of the universe writer's tables: every station type
// with all its product bits, the kinds whose blocks depend on the owner under every
// owner, every ship type, and group leaders with wing members for every race. Its
// universe XML was reviewed once against the tables and is kept in
// tests/xml/golden/exhaustive_universe.xml; any change to a table shows as a changed
// line. Read back, every type comes home to its own code.
//
// ZV_WRITE_GOLDEN=1 writes the file anew (to review the difference before checking in).
#include "editor/core/map_routines.h"
#include "editor/core/sector_commands.h"
#include "editor/core/type_tables.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/universe_reader.h"
#include "editor/xml/universe_vocab.h"
#include "editor/xml/universe_writer.h"
#include "xml/xml_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

namespace zv {
namespace {

// Owners worth telling apart: none, the nine races, the player, the unknown and a code
// that names no one.
constexpr int Owners[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15};

// Station types whose blocks change with the owner: one of each kind (the owner, not
// the type, picks the lists and docked ships they write).
std::vector<int> OwnerDependentStationTypes()
{
    std::vector<int> types = {TradingStationTypes[0], EquipmentDockTypes[0], ResearchStationTypes[0], ShipyardTypes[0],
                              PirateBaseTypes[0], 262};
    auto firstOf = [&](auto&& is) {
        for (int code = 0; code < StationTypeCount; ++code) {
            const TObjectTypeRec& r = StationTypeTable[static_cast<size_t>(code)];
            if (is(code, r.GameClass, r.GameSubtype)) {
                types.push_back(code);
                return;
            }
        }
    };
    firstOf([](int, int t, int s) { return t == 6 && s >= 179 && s <= 183; }); // ship factory
    firstOf([](int, int t, int s) { return t == 6 && s == 157; });
    firstOf([](int, int t, int s) { return t == 5 && (s == 5 || s == 11); });
    firstOf([](int, int t, int s) { return t == 5 && s == 13; });
    firstOf([](int code, int, int) { // a ware factory with both resource lists
        const TFactoryRec* f = FactoryEntry(code);
        return f && f->Product.t != 0 && f->Secondary[0].t != 0;
    });
    return types;
}

// Fills sector after sector (race 1, row by row) with stations and ships.
class Filler {
public:
    explicit Filler(MapModel& m) : m_(m) {}
    void Station(TStationRec s)
    {
        if (Sec().StationCount == MaxStations)
            Next();
        Blk().Stations[Sec().StationCount++] = s;
    }
    // A group of ships that must share a sector.
    void Ships(const std::vector<TShipRec>& ships)
    {
        if (Sec().ShipCount + ships.size() > MaxShips || group_ >= 250)
            Next();
        ++group_;
        for (TShipRec s : ships) {
            if (s.Group != 0)
                s.Group = static_cast<uint8_t>(group_);
            Blk().Ships[Sec().ShipCount++] = s;
        }
    }
    void Next()
    {
        ++cell_;
        group_ = 0;
    }

private:
    TSectorRec& Sec()
    {
        TSectorRec& s = m_.SectorTable[static_cast<size_t>(cell_ % MaxCols)][static_cast<size_t>(cell_ / MaxCols)];
        s.Race = 1;
        return s;
    }
    TObjectBlock& Blk() { return m_.ObjectTable[static_cast<size_t>(cell_ % MaxCols)][static_cast<size_t>(cell_ / MaxCols)]; }

    MapModel& m_;
    int cell_ = 0;
    int group_ = 0;
};

TShipRec ShipOf(int type, int race, bool grouped, int x)
{
    return test::Ship(type, race, grouped ? 1 : 0, 0, x);
}

std::unique_ptr<MapModel> ExhaustiveMap()
{
    auto m = std::make_unique<MapModel>();
    // Docked-ship counts that differ per class, so a class read from the wrong column shows.
    for (TShipTableEntry& e : m->ShipTables)
        e = TShipTableEntry{0, 0, 1, 2, 3, 4};
    Filler fill(*m);
    int x = 1000;
    // Every station type under its own race, every product bit set, shields to write.
    for (int code = 0; code < StationTypeCount; ++code) {
        TStationRec s = test::Station(code, StationRace(code), ~uint64_t{0}, x++);
        s.Shields = 7;
        fill.Station(s);
    }
    fill.Next();
    // Every other product bit, so that a list read one bit off shows.
    for (int code : OwnerDependentStationTypes())
        for (int owner : Owners)
            fill.Station(test::Station(code, owner, 0x5555555555555555ull, x++));
    fill.Next();
    // Every ship type under its own race; the leaders of groups each with a member.
    for (int code = 0; code < ShipTypeCount; ++code) {
        const int race = code < 68 ? ShipRace(code) : 0;
        if (code < 68 && IsGroupLeaderShipType(code))
            fill.Ships({ShipOf(code, race, true, x), ShipOf(4, race, true, x + 1)});
        else
            fill.Ships({ShipOf(code, race, false, x)});
        x += 2;
    }
    fill.Next();
    // For every owner: each kind of leader with a wing member, and a ship with one
    // docked fighter.
    for (int owner : Owners) {
        for (int leader : {0, 1, 2})
            fill.Ships({ShipOf(leader, owner, true, x), ShipOf(5, owner, true, x + 1)});
        fill.Ships({ShipOf(3, owner, false, x + 2)});
        x += 3;
    }
    return m;
}

std::string GoldenFile() { return test::GoldenPath("exhaustive_universe.xml"); }

TEST(UniverseWriterGolden, ExhaustiveMapMatchesTheReviewedFile)
{
    auto m = ExhaustiveMap();
    const std::string xml = BuildUniverseXml(*m, {});
    if (!qEnvironmentVariableIsEmpty("ZV_WRITE_GOLDEN")) {
        std::ofstream(GoldenFile(), std::ios::binary) << xml;
        GTEST_SKIP() << "golden file written";
    }
    const std::string golden = test::ReadFileBytes(GoldenFile());
    ASSERT_FALSE(golden.empty());
    if (xml == golden)
        return;
    // Name the first line that differs rather than dumping megabytes.
    size_t at = 0;
    while (at < xml.size() && at < golden.size() && xml[at] == golden[at])
        ++at;
    const size_t from = golden.rfind('\n', at) == std::string::npos ? 0 : golden.rfind('\n', at) + 1;
    const size_t line = static_cast<size_t>(std::count(golden.begin(), golden.begin() + static_cast<long>(from), '\n')) + 1;
    FAIL() << "line " << line << "\nexpected: " << golden.substr(from, golden.find('\n', from) - from)
           << "\nwritten:  " << xml.substr(from, xml.find('\n', from) - from);
}

// What is written comes back: each station and ship type to its own code.
TEST(UniverseWriterGolden, EveryTypeReadsBackAsItself)
{
    auto m = ExhaustiveMap();
    const std::string xml = BuildUniverseXml(*m, {});
    auto back = std::make_unique<MapModel>();
    NewMap(*back, 7);
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes(xml));
    ASSERT_TRUE(ReadUniverseIntoMap(reader, *back));
    int stations = 0, ships = 0;
    for (int col = 0; col < MaxCols; ++col) {
        for (int row = 0; row < MaxRows; ++row) {
            const TSectorRec& a = m->SectorTable[col][row];
            const TSectorRec& b = back->SectorTable[col][row];
            ASSERT_EQ(b.StationCount, a.StationCount) << col << "," << row;
            for (int i = 0; i < a.StationCount; ++i) {
                const TStationRec& s = m->ObjectTable[col][row].Stations[i];
                // Type 236 is written with the class and subtype of type 35, the lower
                // code, which the reader takes.
                EXPECT_EQ(back->ObjectTable[col][row].Stations[i].StationType, s.StationType == 236 ? 35 : s.StationType)
                    << "station type " << s.StationType << " owner " << int(s.Race);
                ++stations;
            }
            // The writer orders ships by kind, so each ship is found by its place (every
            // ship of the map has an x of its own): type, owner and whether it is in a
            // group. Special objects carry no owner; the reader leaves out ship types 63
            // and 64.
            using Ship = std::tuple<int, int, bool>;
            std::map<int32_t, Ship> written, read;
            for (int i = 0; i < a.ShipCount; ++i) {
                const TShipRec& s = m->ObjectTable[col][row].Ships[i];
                if (s.ShipType != 63 && s.ShipType != 64)
                    written[s.X] = {s.ShipType, s.ShipType >= 68 ? 0 : s.Race, s.Group != 0};
                ++ships;
            }
            for (int i = 0; i < b.ShipCount; ++i) {
                const TShipRec& r = back->ObjectTable[col][row].Ships[i];
                read[r.X] = {r.ShipType, r.Race, r.Group != 0};
            }
            for (const auto& [x, ship] : written) {
                const auto it = read.find(x);
                const auto& [type, race, grouped] = ship;
                if (it == read.end())
                    ADD_FAILURE() << "ship type " << type << " owner " << race << " does not come back";
                else if (it->second != ship)
                    ADD_FAILURE() << "ship type " << type << " owner " << race << (grouped ? " in a group" : "")
                                  << " comes back as type " << std::get<0>(it->second) << " owner "
                                  << std::get<1>(it->second) << (std::get<2>(it->second) ? " in a group" : "");
            }
            EXPECT_EQ(read.size(), written.size()) << col << "," << row;
        }
    }
    EXPECT_GT(stations, StationTypeCount);
    EXPECT_GT(ships, ShipTypeCount);
}

} // namespace
} // namespace zv
