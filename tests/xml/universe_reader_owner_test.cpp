// The docked ships of a station count for its type's ship table only when the station
// belongs to the race that owns the type: another owner's station of that type leaves
// the table as it was.
#include "editor/core/sector_commands.h"
#include "editor/core/type_tables.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/universe_reader.h"
#include "editor/xml/universe_writer.h"
#include "xml/xml_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

const TShipTableEntry Counted{0, 0, 1, 2, 3, 4};
const TShipTableEntry Before{7, 7, 9, 9, 9, 9};

// The universe XML of one sector holding a trading station of `ownType`, owned by its
// own race, whose line is then given the subtype of `asType`.
std::string TradingStationXml(int ownType, int asType)
{
    auto m = std::make_unique<MapModel>();
    m->SectorTable[2][3].Race = 1;
    m->SectorTable[2][3].StationCount = 1;
    m->ObjectTable[2][3].Stations[0] = test::Station(ownType, StationRace(ownType), 0, 4321);
    m->ShipTables[static_cast<size_t>(ownType)] = Counted;
    std::string xml = BuildUniverseXml(*m, {});
    const auto& from = StationTypeTable[static_cast<size_t>(ownType)];
    const auto& to = StationTypeTable[static_cast<size_t>(asType)];
    const std::string was = "t=\"" + std::to_string(from.GameClass) + "\" x=\"4321\"";
    const size_t line = xml.find(was);
    EXPECT_NE(line, std::string::npos);
    const std::string subtype = " s=\"" + std::to_string(from.GameSubtype) + "\"";
    const size_t at = xml.find(subtype, line);
    xml.replace(at, subtype.size(), " s=\"" + std::to_string(to.GameSubtype) + "\"");
    return xml;
}

TEST(UniverseReaderOwner, AnotherRacesStationLeavesTheTypesShipTable)
{
    const struct {
        int ownType; // a trading station of the writing race, docked ships in its classes
        int asType;  // the type the file names
        bool counts;
    } cases[] = {
        {52, 52, true},   // race 2's own type: counted
        {203, 203, true}, // race 5's own type
        {52, 0, false},   // race 1's type owned by race 2
        {203, 0, false},  // race 1's type owned by race 5
        {0, 102, false},  // race 3's type owned by race 1
        {152, 52, false}, // race 2's type owned by race 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownType << " as " << c.asType);
        auto m = std::make_unique<MapModel>();
        NewMap(*m, 7);
        m->ShipTables.fill(Before);
        UniverseReader reader;
        ASSERT_TRUE(reader.OpenFromBytes(TradingStationXml(c.ownType, c.asType)));
        ASSERT_TRUE(ReadUniverseIntoMap(reader, *m));
        ASSERT_EQ(m->SectorTable[2][3].StationCount, 1);
        EXPECT_EQ(m->ObjectTable[2][3].Stations[0].StationType, c.asType);
        for (int type = 0; type < ShipTableEntries; ++type) {
            const TShipTableEntry expected = c.counts && type == c.asType ? TShipTableEntry{7, 7, 1, 2, 3, 4} : Before;
            EXPECT_EQ(m->ShipTables[static_cast<size_t>(type)], expected) << "table of type " << type;
        }
    }
}

} // namespace
} // namespace zv
