// The universe reader's product tables entry by entry: the bit every ware of every
// ware list sets for its kind of station, and the bit every station type sets in a
// shipyard of every race (counted from the race's first factory; the kinds before the
// factories give bit 0, other races' types and other owners none).
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"
#include "editor/xml/universe_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zv {
namespace {

// One sector (4, 1) holding one station of class t, subtype s, owner race and name id
// n (0: none) with one products block of kind `block` listing the items.
std::string OneStation(int t, int s, int race, int n, int block, const std::string& items)
{
    const std::string name = n > 0 ? " n=\"" + std::to_string(n) + "\"" : "";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<universe xmlns=\"KOSMODAT.xsd\" id=\"2\">\n"
           "<o id=\"0\" t=\"1\" x=\"4\" y=\"1\" r=\"2\" color=\"0\" fc=\"0\" fn=\"0\" ff=\"0\" m=\"0\">\n"
           "<o t=\"2\" s=\"3\"/>\n"
           "<o id=\"0\" t=\"" + std::to_string(t) + "\" x=\"0\" y=\"0\" z=\"0\" s=\"" + std::to_string(s) + "\" r=\""
           + std::to_string(race) + "\" a=\"32768\" b=\"0\" g=\"0\"" + name + ">\n"
           "<o t=\"23\" s=\"" + std::to_string(block) + "\">\n" + items + "</o>\n</o>\n</o>\n</universe>\n";
}

std::string ItemLine(int t, int s) { return "<o t=\"" + std::to_string(t) + "\" s=\"" + std::to_string(s) + "\"/>\n"; }

// The stored station after reading the file; its type and products.
TStationRec ReadStation(const std::string& file)
{
    UniverseReader reader;
    EXPECT_TRUE(reader.OpenFromBytes(file));
    TSectorRec sec{};
    auto blk = std::make_unique<TObjectBlock>();
    TShipTables tables = DefaultShipTables;
    EXPECT_TRUE(reader.ReadUniverseSector(4, 1, sec, *blk, tables));
    EXPECT_EQ(sec.StationCount, 1);
    return blk->Stations[0];
}

template <size_t N>
int FirstIndexOf(const std::array<TWareRec, N>& table, int t, int s)
{
    for (size_t i = 0; i < N; ++i)
        if (table[i].t == t && table[i].s == s)
            return static_cast<int>(i);
    return -1;
}

template <size_t N>
void ExpectWareBits(const char* name, const std::array<TWareRec, N>& table, int t, int s, int race, int n, int type,
                    int raceBit)
{
    auto bitOf = [&](int wt, int ws) -> uint64_t {
        const int i = FirstIndexOf(table, wt, ws);
        if (i >= 0)
            return uint64_t{1} << i;
        if (raceBit >= 0 && FirstIndexOf(RaceProducts, wt, ws) >= 0)
            return uint64_t{1} << raceBit;
        return 0;
    };
    for (size_t i = 0; i < N; ++i) {
        const TStationRec st = ReadStation(OneStation(t, s, race, n, 8, ItemLine(table[i].t, table[i].s)));
        EXPECT_EQ(st.StationType, type) << name;
        EXPECT_EQ(st.Products, bitOf(table[i].t, table[i].s)) << name << " entry " << i;
    }
    for (const TWareRec& w : RaceProducts) {
        const TStationRec st = ReadStation(OneStation(t, s, race, n, 8, ItemLine(w.t, w.s)));
        EXPECT_EQ(st.Products, bitOf(w.t, w.s)) << name << " race ware " << int(w.s);
    }
}

TEST(ReaderTables, EveryWareOfEveryListSetsItsBit)
{
    ExpectWareBits("trade", TradeProducts, 5, 0, 1, 0, 0, 41);           // race 1's trading station
    ExpectWareBits("research", ResearchProducts, 5, 9, 2, 5071, 54, 47); // race 2's research station
    ExpectWareBits("equipment", EquipDockProducts, 5, 6, 1, 0, 1, -1);   // race 1's equipment dock
    ExpectWareBits("pirate", PirateBaseProducts, 5, 14, 8, 0, 259, -1);  // a pirate base
}

TEST(ReaderTables, EveryStationTypeInAShipyardOfEveryRace)
{
    // Race: the block of station codes, and how many kinds stand before its first factory.
    const struct { int First, Last, Lead; } blocks[6] = {
        {0, -1, 0}, {0, 51, 5}, {52, 101, 5}, {102, 151, 4}, {152, 202, 5}, {203, 253, 4},
    };
    for (int race = 0; race <= 9; ++race)
        for (int code = 0; code < StationTypeCount; ++code) {
            const TObjectTypeRec& item = StationTypeTable[static_cast<size_t>(code)];
            uint64_t want = 0;
            if (race >= 1 && race <= 5) {
                // The first type of the race's block with the same class and subtype.
                for (int c = blocks[race].First; c <= blocks[race].Last; ++c) {
                    const TObjectTypeRec& e = StationTypeTable[static_cast<size_t>(c)];
                    if (e.GameClass == item.GameClass && e.GameSubtype == item.GameSubtype) {
                        const int bit = c - blocks[race].First - blocks[race].Lead;
                        want = bit <= 0 ? 1 : uint64_t{1} << bit;
                        break;
                    }
                }
            }
            // A shipyard: class 6, subtype 0 to 4 (race 1's yard has subtype 0).
            const TStationRec st = ReadStation(OneStation(6, 0, race, 0, 7, ItemLine(item.GameClass, item.GameSubtype)));
            EXPECT_EQ(st.Products, want) << "race " << race << " code " << code;
        }
}

} // namespace
} // namespace zv
