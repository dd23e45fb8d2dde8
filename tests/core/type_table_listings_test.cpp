// Whole-table checks of the constant tables the user meets entry by entry: the station
// and ship type tables, the named sets of type codes, the owner colours and the search
// categories. Each listing below is typed from the design tables in their own layout
// (kind rows for the main races' stations, position rows for their ships) and parsed
// here, never taken from the code under test; a mend is noted beside the entry it
// changes.
#include "editor/core/map_dialog_rules.h"
#include "editor/core/map_model.h"
#include "editor/core/object_search.h"
#include "editor/core/type_tables.h"

#include "common/listing_text.h"
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zv {
namespace {

// Cells are trimmed and empty cells are kept, so each cell keeps its position. The row "| a | b |"
// splits into "", "a", "b" and "".
std::vector<std::string> Split(const std::string& s, char sep)
{
    return test::SplitTrimmed(s, sep, /*keepEmpty=*/true);
}

// Only lines that hold a bar count as rows, which skips the empty first and last lines of each raw
// string. Dropping the cell before the first bar makes index 0 the first real column. The empty
// cell after the last bar stays but is never read.
std::vector<std::vector<std::string>> Rows(const char* text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find('|') == std::string::npos)
            continue;
        auto cells = Split(line, '|');
        cells.erase(cells.begin()); // before the first bar
        rows.push_back(cells);
    }
    return rows;
}

// "a / b / c / d / e" gives five values, a single value stands for all five races.
std::vector<int> PerRace(const std::string& cell)
{
    // A "-" turns into -1 so that the per-race positions stay aligned.
    std::vector<int> v;
    for (const auto& part : Split(cell, '/'))
        v.push_back(part == "-" ? -1 : std::stoi(part));
    // So "2041" gives five copies of 2041. The cell "5061 / 5071 / - / 5081 / -" gives -1 for
    // races 3 and 5, but their station cells in that row are "-", so that -1 is never read.
    if (v.size() == 1)
        v.assign(5, v[0]);
    return v;
}

// Kinds of station of races 1 to 5: TextId | GameClass | Icon | race 1 .. race 5, each
// race cell code/GameSubtype or "-".
const char* const MainRaceStations = R"(
| 3181 / 3281 / 3381 / 3481 / 3581 | 5 | 24 | 0/0 | 52/3 | 102/1 | 152/2 | 203/4 |
| 3191 / 3291 / 3391 / 3491 / 3591 | 5 | 26 | 1/6 | 53/9 | 103/7 | 153/8 | 204/10 |
| 5061 / 5071 / - / 5081 / - | 5 | 24 | 2/0 | 54/9 | - | 154/8 | - |
| 3101 / 3201 / 3301 / 3401 / 3501 | 6 | 22 | 3/0 | 55/3 | 104/1 | 155/2 | 205/4 |
| 4181 / 4281 / 4381 / 4481 / 4581 | 6 | 60 | 4/179 | 56/182 | 105/180 | 156/181 | 206/183 |
| 2041 | 6 | 15 | 5/5 | 57/20 | 106/10 | 157/15 | 207/25 |
| 2051 | 6 | 16 | 6/6 | 58/21 | 107/11 | 158/16 | 208/26 |
| 2061 | 6 | 17 | 7/7 | 59/22 | 108/12 | 159/17 | 209/27 |
| 2071 | 6 | 18 | 8/8 | 60/23 | 109/13 | 160/18 | 210/28 |
| 2081 | 6 | 19 | 9/9 | 61/24 | 110/14 | 161/19 | 211/29 |
| 2711 | 6 | 6 | 10/30 | 62/42 | 111/34 | 162/38 | 212/46 |
| 2721 | 6 | 7 | 11/31 | 63/43 | 112/35 | 163/39 | 213/47 |
| 2731 | 6 | 8 | 12/32 | 64/44 | 113/36 | 164/40 | 214/48 |
| 2741 | 6 | 9 | 13/33 | 65/45 | 114/37 | 165/41 | 215/49 |
| 2811 | 6 | 10 | 14/50 | 66/65 | 115/55 | 166/60 | 216/70 |
| 2821 | 6 | 11 | 15/51 | 67/66 | 116/56 | 167/61 | 217/71 |
| 2831 | 6 | 12 | 16/52 | 68/67 | 117/57 | 168/62 | 218/72 |
| 2841 | 6 | 13 | 17/53 | 69/68 | 118/58 | 169/63 | 219/73 |
| 2851 | 6 | 14 | 18/54 | 70/69 | 119/59 | 170/64 | 220/74 |
| 2611 | 6 | 3 | 19/75 | 71/102 | 120/84 | 171/93 | 221/111 |
| 2621 | 6 | 3 | 20/76 | 72/103 | 121/85 | 172/94 | 222/112 |
| 2631 | 6 | 3 | 21/77 | 73/104 | 122/86 | 173/95 | 223/113 |
| 2641 | 6 | 4 | 22/78 | 74/105 | 123/87 | 174/96 | 224/114 |
| 2651 | 6 | 4 | 23/79 | 75/106 | 124/88 | 175/97 | 225/115 |
| 2661 | 6 | 4 | 24/80 | 76/107 | 125/89 | 176/98 | 226/116 |
| 2671 | 6 | 5 | 25/81 | 77/108 | 126/90 | 177/99 | 227/117 |
| 2681 | 6 | 5 | 26/82 | 78/109 | 127/91 | 178/100 | 228/118 |
| 2691 | 6 | 5 | 27/83 | 79/110 | 128/92 | 179/101 | 229/119 |
| 2021 | 6 | 20 | 28/120 | 80/123 | 129/121 | 180/122 | 230/124 |
| 2031 | 6 | 21 | 29/125 | 81/128 | 130/126 | 181/127 | 231/129 |
| 2011 | 6 | 27 | 30/130 | 82/133 | 131/131 | 182/132 | 232/134 |
| 2141 / 2241 / 2341 / 2441 / 2541 | 6 | 29 | 31/135 | 83/137 | 132/139 | 183/141 | 233/143 |
| 2151 / 2251 / 2351 / 2451 / 2551 | 6 | 30 | 32/136 | 84/138 | 133/140 | 184/142 | 234/144 |
| 2171 / 2271 / 2371 / 2471 / 2571 | 6 | 0 | 33/146 | 85/149 | 134/151 | 185/153 | 237/155 |
| 2181 / 2281 / 2381 / 2481 / 2581 | 6 | 1 / 1 / 1 / 1 / 2 | 34/147 | 86/150 | 135/152 | 186/154 | 238/156 |
| 2191 | 6 | 2 | 35/148 | - | - | - | 236/148 |
| 3891 | 6 | 32 | 36/159 | 87/162 | 136/160 | 187/161 | 239/163 |
| 3911 | 6 | 34 | 37/164 | 88/167 | 137/165 | 188/166 | 240/168 |
| 3921 | 6 | 33 | 38/169 | 89/172 | 138/170 | 189/171 | 241/173 |
| 3931 | 6 | 35 | 39/174 | 90/177 | 139/175 | 190/176 | 242/178 |
| 4871 | 6 | 67 | 40/184 | 91/193 | 140/187 | 191/190 | 243/196 |
| 4881 | 6 | 67 | 41/185 | 92/194 | 141/188 | 192/191 | 244/197 |
| 4891 | 6 | 67 | 42/186 | 93/195 | 142/189 | 193/192 | 245/198 |
| 4671 | 6 | 66 | 43/199 | 94/208 | 143/202 | 194/205 | 246/211 |
| 4681 | 6 | 66 | 44/200 | 95/209 | 144/203 | 195/206 | 247/212 |
| 4691 | 6 | 66 | 45/201 | 96/210 | 145/204 | 196/207 | 248/213 |
| 4951 | 6 | 64 | 46/214 | 97/217 | 146/215 | 197/216 | 249/218 |
| 4621 | 6 | 65 | 47/219 | 98/222 | 147/220 | 198/221 | 250/223 |
| 4631 | 6 | 63 | 48/224 | 99/227 | 148/225 | 199/226 | 251/228 |
| 4961 | 6 | 68 | 49/229 | 100/232 | 149/230 | 200/231 | 252/233 |
| 4811 | 6 | 62 | 50/234 | - | 150/235 | 201/236 | - |
| 5111 / 5121 / 5131 / 5141 / 5151 | 6 | 61 | 51/237 | 101/240 | 151/238 | 202/239 | 253/241 |
| 2561 | 6 | 31 | - | - | - | - | 235/145 |
)";

// Stations of races 6 to 9 and ships of races 6 to 9 with the special ships:
// code | GameClass | GameSubtype | TextId | Icon.
const char* const OtherStations = R"(
| 254 | 5 | 5 | 3691 | 59 |
| 255 | 5 | 11 | 3691 | 25 |
| 256 | 6 | 157 | 2011 | 28 |
| 257 | 6 | 158 | 3681 | 23 |
| 258 | 5 | 16 | 4081 | 59 |
| 259 | 5 | 14 | 3781 | 59 |
| 260 | 5 | 2 | 3761 | 59 |
| 261 | 5 | 13 | 3741 | 36 |
| 262 | 6 | 179 | 9100 | 60 |
)";

// Ships of races 1 to 5: position | Icon | race 1 .. race 5, each cell code/GameSubtype/TextId.
const char* const MainRaceShips = R"(
| 0 | 46 | 0/0/3161 | 9/29/3261 | 18/15/3361 | 27/22/3461 | 36/36/3561 |
| 1 | 40 | 1/2/3111 | 10/31/3211 | 19/17/3311 | 28/24/3411 | 37/38/3511 |
| 2 | 41 | 2/3/3121 | 11/32/3221 | 20/18/3321 | 29/25/3421 | 38/39/3521 |
| 3 | 42 | 3/76/4111 | 12/88/4211 | 21/84/4311 | 30/92/4411 | 39/80/4511 |
| 4 | 43 | 4/77/4131 | 13/89/4231 | 22/19/3331 | 31/26/4931 | 40/40/3531 |
| 5 | 44 | 5/5/3141 | 14/90/4241 | 23/20/3341 | 32/93/4441 | 41/81/4541 |
| 6 | 45 | 6/6/3151 | 15/35/3251 | 24/85/4351 | 33/28/3451 | 42/82/4551 |
| 7 | 47 | 7/1/4171 | 16/30/3271 | 25/86/4371 | 34/23/4471 | 43/37/3571 |
| 8 | 47 | 8/79/4161 | 17/91/4261 | 26/87/4361 | 35/95/4461 | 44/83/4561 |
)";

const char* const OtherShips = R"(
| 45 | 7 | 10 | 3611 | 48 |
| 46 | 7 | 11 | 3621 | 49 |
| 47 | 7 | 12 | 3631 | 50 |
| 48 | 7 | 13 | 3641 | 51 |
| 49 | 7 | 14 | 3651 | 52 |
| 50 | 7 | 74 | 4011 | 48 |
| 51 | 7 | 75 | 4021 | 49 |
| 52 | 7 | 71 | 4031 | 50 |
| 53 | 7 | 72 | 4041 | 51 |
| 54 | 7 | 73 | 4051 | 52 |
| 55 | 7 | 103 | 4061 | 50 |
| 56 | 7 | 104 | 4061 | 50 |
| 57 | 7 | 105 | 4061 | 50 |
| 58 | 7 | 106 | 4061 | 50 |
| 59 | 7 | 61 | 3811 | 50 |
| 60 | 7 | 62 | 3821 | 51 |
| 61 | 7 | 63 | 3831 | 52 |
| 62 | 7 | 43 | 3771 | 53 |
| 63 | 7 | 52 | 4751 | 39 |
| 64 | 7 | 68 | 9001 | 39 |
| 65 | 7 | 65 | 3851 | 70 |
| 66 | 7 | 107 | 5051 | 69 |
| 67 | 7 | 100 | 4813 | 69 |
)";

// Special objects: code: GameSubtype/Icon, GameClass 20 and TextId 65535 for all.
const char* const SpecialObjects =
    "68: 15/72, 69: 20/72, 70: 21/72, 71: 22/72, 72: 23/72, 73: 30/42, 74: 31/38, 75: 32/38, 76: 33/38, "
    "77: 35/72, 78: 36/72, 79: 37/72, 80: 38/72, 81: 39/72, 82: 40/72, 83: 41/72, 84: 42/72, 85: 43/41, "
    "86: 9/72, 87: 12/38, 88: 14/38, 89: 25/38, 90: 26/38, 91: 27/38, 92: 8/38, 93: 0/38, 94: 1/38, "
    "95: 17/38, 96: 18/38, 97: 6/38, 98: 7/38, 99: 10/38, 100: 13/38, 101: 2/38";

using TypeListing = std::map<int, TObjectTypeRec>;

// Rows of the form code | GameClass | GameSubtype | TextId | Icon go straight into the listing by
// code. A code that is already present is replaced without any check.
void AddCoded(TypeListing& out, const char* text)
{
    for (const auto& c : Rows(text))
        out[std::stoi(c[0])] = {static_cast<uint8_t>(std::stoi(c[1])), static_cast<uint8_t>(std::stoi(c[2])),
                                static_cast<uint16_t>(std::stoi(c[3])), static_cast<uint8_t>(std::stoi(c[4]))};
}

// Each kind row gives up to five entries, one per race, all sharing the row's GameClass, with
// TextId and Icon picked per race. In the first row, race 2's cell "52/3" gives code 52 with
// GameClass 5, GameSubtype 3, TextId 3281 and Icon 24.
TypeListing StationListing()
{
    TypeListing out;
    for (const auto& c : Rows(MainRaceStations)) {
        const auto text = PerRace(c[0]);
        const auto icon = PerRace(c[2]);
        for (int race = 0; race < 5; ++race) {
            const std::string& cell = c[3 + static_cast<size_t>(race)];
            if (cell == "-")
                continue;
            const auto cs = Split(cell, '/');
            const int code = std::stoi(cs[0]);
            // A code named in two rows would otherwise quietly keep only the later entry.
            EXPECT_EQ(out.count(code), 0u) << "listing names " << code << " twice";
            out[code] = {static_cast<uint8_t>(std::stoi(c[1])), static_cast<uint8_t>(std::stoi(cs[1])),
                         static_cast<uint16_t>(text[static_cast<size_t>(race)]),
                         static_cast<uint8_t>(icon[static_cast<size_t>(race)])};
        }
    }
    // The stations of races 6 to 9 follow by code, 254 to 262, which completes codes 0 to 262.
    AddCoded(out, OtherStations);
    return out;
}

// Main-race ships all get GameClass 7 and the Icon of their position row. The cell "9/29/3261" in
// position 0 gives code 9 with GameSubtype 29, TextId 3261 and Icon 46.
TypeListing ShipListing()
{
    TypeListing out;
    for (const auto& c : Rows(MainRaceShips)) {
        for (int race = 0; race < 5; ++race) {
            const auto cs = Split(c[2 + static_cast<size_t>(race)], '/');
            out[std::stoi(cs[0])] = {7, static_cast<uint8_t>(std::stoi(cs[1])), static_cast<uint16_t>(std::stoi(cs[2])),
                                     static_cast<uint8_t>(std::stoi(c[1]))};
        }
    }
    AddCoded(out, OtherShips);
    // Special entries are split first on commas and then on the colon. "68: 15/72" gives code 68
    // with GameClass 20, GameSubtype 15, TextId 65535 and Icon 72.
    for (const auto& entry : Split(SpecialObjects, ',')) {
        const auto parts = Split(entry, ':');
        const auto si = Split(parts[1], '/');
        out[std::stoi(parts[0])] = {20, static_cast<uint8_t>(std::stoi(si[0])), 65535,
                                    static_cast<uint8_t>(std::stoi(si[1]))};
    }
    return out;
}

// The size is checked first, then each code from 0 to N-1 is looked up, so the listing must name
// every table entry once and nothing beyond them. ASSERT stops at the first missing code, and
// SCOPED_TRACE names the code of any field that fails.
template <size_t N>
void ExpectTableIs(const std::array<TObjectTypeRec, N>& table, const TypeListing& listing)
{
    ASSERT_EQ(listing.size(), N);
    for (size_t code = 0; code < N; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        auto it = listing.find(static_cast<int>(code));
        ASSERT_NE(it, listing.end());
        EXPECT_EQ(table[code].GameClass, it->second.GameClass);
        EXPECT_EQ(table[code].GameSubtype, it->second.GameSubtype);
        EXPECT_EQ(table[code].TextId, it->second.TextId);
        EXPECT_EQ(table[code].Icon, it->second.Icon);
    }
}

// The expected station table is built from both station listings together, never read back from
// StationTypeTable.
TEST(TableListings, StationTypeTableEveryEntry)
{
    ExpectTableIs(StationTypeTable, StationListing());
}

TEST(TableListings, ShipTypeTableEveryEntry)
{
    ExpectTableIs(ShipTypeTable, ShipListing());
}

// Whether each code of 0 .. count-1 is in a set, against the listed members.
void ExpectSet(const char* name, bool (*in)(int), int count, const std::set<int>& members)
{
    // The loop runs from -1 to count, so both codes just outside the table must also report as not
    // in the set.
    for (int code = -1; code <= count; ++code)
        EXPECT_EQ(in(code), members.count(code) == 1) << name << " code " << code;
}

// The research set has no race-3 member because race 3's cell in that kind row is "-". Carriers
// and group leaders differ only in 46 against 50.
TEST(TableListings, NamedSetsOfTypeCodesEveryCode)
{
    ExpectSet("trading", IsTradingStationType, StationTypeCount, {0, 52, 102, 152, 203});
    ExpectSet("equipment", IsEquipmentDockType, StationTypeCount, {1, 53, 103, 153, 204});
    ExpectSet("research", IsResearchStationType, StationTypeCount, {2, 54, 154});
    ExpectSet("shipyard", IsShipyardType, StationTypeCount, {3, 55, 104, 155, 205});
    ExpectSet("pirate base", IsPirateBaseType, StationTypeCount, {259, 260});
    ExpectSet("carrier", IsCarrierShipType, ShipTypeCount,
              {0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 28, 29, 36, 37, 38, 45, 46});
    ExpectSet("fighter", IsFighterShipType, ShipTypeCount,
              {4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 47, 48, 49});
    ExpectSet("group leader", IsGroupLeaderShipType, ShipTypeCount,
              {0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 28, 29, 36, 37, 38, 45, 50});
}

// Index 0 of the expected ranges is never checked. Each race's range runs from its first to its
// last code in the listings: race 2 owns stations 52 to 101 and ships 9 to 17. Ship codes 65 and
// above fall in no race's range.
TEST(TableListings, RaceRangesEveryRace)
{
    const struct { int sFirst, sLast, shFirst, shLast; } ranges[10] = {
        {0, 0, 0, 0}, {0, 51, 0, 8}, {52, 101, 9, 17}, {102, 151, 18, 26}, {152, 202, 27, 35},
        {203, 253, 36, 44}, {254, 257, 45, 49}, {258, 258, 50, 58}, {259, 260, 59, 62}, {261, 262, 63, 64},
    };
    for (int race = 1; race <= 9; ++race) {
        EXPECT_EQ(StationTypeRange[race].First, ranges[race].sFirst) << race;
        EXPECT_EQ(StationTypeRange[race].Last, ranges[race].sLast) << race;
        EXPECT_EQ(ShipTypeRange[race].First, ranges[race].shFirst) << race;
        EXPECT_EQ(ShipTypeRange[race].Last, ranges[race].shLast) << race;
    }
}

// Every slot from 0 to RaceColorSlots - 1 must hold exactly the value listed for it.
TEST(TableListings, OwnerColoursEverySlot)
{
    const TColor colours[RaceColorSlots] = {0xFFFFFF, 0x9FE9FF, 0xFFA699, 0xE5C6C6, 0x8AB7FF, 0x7AF5B1,
                                            0x0000FF, 0xFF46FF, 0xDCB4FF, 0xC0C0C0, 0x93CAB1};
    for (int slot = 0; slot < RaceColorSlots; ++slot)
        EXPECT_EQ(DefaultRaceColors[static_cast<size_t>(slot)], colours[slot]) << slot;
}

// Members of a category list written as "3, 4, 10-13": inclusive ranges.
std::set<int> Members(const std::string& text)
{
    std::set<int> out;
    for (const auto& part : Split(text, ',')) {
        const auto dash = part.find('-');
        const int first = std::stoi(part.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
        for (int c = first; c <= last; ++c)
            out.insert(c);
    }
    return out;
}

// Entry k of the array lists category k. A code may belong to more than one category (262 is in
// the first and the last), so each category is checked on its own against every code from -1 to
// StationTypeCount. Categories -1 and StationCategoryCount must match nothing.
TEST(TableListings, StationSearchCategoriesEveryCode)
{
    const char* const categories[StationCategoryCount] = {
        "3, 4, 55, 56, 104, 105, 155, 156, 205, 206, 257, 262",
        "0, 52, 102, 152, 203, 254, 258",
        "1, 53, 103, 153, 204, 255",
        "2, 51, 54, 101, 151, 154, 202, 253",
        "5, 57, 106, 157, 207",
        "6, 58, 107, 158, 208",
        "7, 59, 108, 159, 209",
        "8, 9, 60, 61, 109, 110, 160, 161, 210, 211",
        "10-13, 62-65, 111-114, 162-165, 212-215",
        "14-18, 66-70, 115-119, 166-170, 216-220",
        "19-21, 71-73, 120-122, 171-173, 221-223",
        "22-24, 74-76, 123-125, 174-176, 224-226",
        "25-27, 77-79, 126-128, 177-179, 227-229",
        "40-42, 91-93, 140-142, 191-193, 243-245",
        "43-45, 94-96, 143-145, 194-196, 246-248",
        "37-39, 88-90, 137-139, 188-190, 240-242", // mend: race 4's component factories are 188-190, not 187-189
        "46-49, 97-100, 146-149, 197-200, 249-252",
        "36, 50, 87, 136, 150, 187, 201, 239",
        "28, 29, 80, 81, 129, 130, 180, 181, 230, 231",
        "30, 82, 131, 182, 232, 256",
        "31, 33",
        "32, 34, 35", // mend: 35 (race 1's twin of 236) belongs to a category
        "83, 85",
        "84, 86",
        "133, 135",
        "132, 134",
        "183, 186",
        "184, 185",
        "233, 237",
        "234",
        "235, 238",
        "236",
        "259, 260",
        "261, 262",
    };
    for (int cat = -1; cat <= StationCategoryCount; ++cat) {
        const std::set<int> members =
            cat >= 0 && cat < StationCategoryCount ? Members(categories[cat]) : std::set<int>{};
        for (int code = -1; code <= StationTypeCount; ++code)
            EXPECT_EQ(StationMatches(cat, code), members.count(code) == 1) << "category " << cat << " code " << code;
    }
}

// The range "0-255" makes category 0 match any ship type. Owner item 0 accepts any race. The
// ship's race is fixed at 3, so items 1 to 9 can match only at 3, and only for codes the category
// holds.
TEST(TableListings, ShipSearchCategoriesEveryCodeAndOwner)
{
    const char* const categories[ShipCategoryCount] = {
        "0-255", // every code
        "0, 9, 18, 27, 36",
        "1, 10, 19, 28, 37, 45, 50",
        "2, 11, 20, 29, 38, 46, 51",
        "3, 12, 21, 30, 39",
        "4, 13, 22, 31, 40, 47, 52, 55, 56, 57, 58, 59",
        "5, 14, 23, 32, 41, 48, 53, 60",
        "6, 15, 24, 33, 42, 49, 54, 61",
        "7, 16, 25, 34, 43, 62",
        "8, 17, 26, 35, 44",
        "63, 64",
    };
    for (int cat = -1; cat <= ShipCategoryCount; ++cat) {
        const std::set<int> members =
            cat >= 0 && cat < ShipCategoryCount ? Members(categories[cat]) : std::set<int>{};
        for (int code = 0; code <= 255; ++code) {
            TShipRec ship{};
            ship.ShipType = static_cast<uint8_t>(code);
            ship.Race = 3;
            EXPECT_EQ(ShipMatches(cat, 0, ship), members.count(code) == 1) << "category " << cat << " code " << code;
            // The owner list: item k takes race code k only.
            for (int item = 1; item <= 9; ++item)
                EXPECT_EQ(ShipMatches(cat, item, ship), members.count(code) == 1 && item == 3)
                    << "category " << cat << " code " << code << " item " << item;
        }
    }
}

// Each category is one ore plus an inclusive yield range. Neighbouring ranges share their end, so
// yield 20 of ore 0 matches both categories 3 and 4. Ore 2 matches only category 2, ore 3 matches
// none, and categories -1 and AsteroidCategoryCount match nothing.
TEST(TableListings, AsteroidSearchCategoriesEveryOreAndYield)
{
    const struct { int ore, min, max; } categories[AsteroidCategoryCount] = {
        {0, 0, 255}, {1, 0, 255}, {2, 0, 255}, {0, 0, 20}, {0, 20, 40}, {0, 40, 60}, {0, 60, 80},
        {0, 80, 255}, {1, 0, 20}, {1, 20, 40}, {1, 40, 60}, {1, 60, 80}, {1, 80, 255},
    };
    for (int cat = -1; cat <= AsteroidCategoryCount; ++cat)
        for (int ore = 0; ore <= 3; ++ore)
            for (int yield = 0; yield <= 255; ++yield) {
                TAsteroidRec a{};
                a.Ore = static_cast<uint8_t>(ore);
                a.Yield = static_cast<uint8_t>(yield);
                const bool listed = cat >= 0 && cat < AsteroidCategoryCount && categories[cat].ore == ore
                                    && yield >= categories[cat].min && yield <= categories[cat].max;
                EXPECT_EQ(AsteroidMatches(cat, a), listed) << "category " << cat << " ore " << ore << " yield " << yield;
            }
}

// The ship-table dialog: each race's station codes and the ship types beside its four
// counts (transport, then the three fighter classes).
TEST(TableListings, ShipTableDialogEveryRace)
{
    // races[0] stands for every race outside 1 to 5. First 0 and Last -1 give a count of zero, and
    // all four ship types are -1.
    const struct { int First, Last; std::array<int, 4> Ships; } races[6] = {
        {0, -1, {-1, -1, -1, -1}},   {0, 51, {7, 4, 5, 6}},       {52, 101, {16, 13, 14, 15}},
        {102, 151, {25, 22, 23, 24}}, {152, 202, {34, 31, 32, 33}}, {203, 253, {43, 40, 41, 42}},
    };
    // A new model supplies the ShipTables that ShipTableEntryAt must point into.
    auto m = std::make_unique<MapModel>();
    for (int race = -1; race <= 7; ++race) {
        const bool main = race >= 1 && race <= 5;
        EXPECT_EQ(ShipTableShipTypes(race), main ? races[race].Ships : races[0].Ships) << race;
        // Race 1 has 52 station codes (0 to 51), the most of any race, so indexes -1 and 52 lie
        // outside the range of every race.
        const int count = main ? races[race].Last - races[race].First + 1 : 0;
        for (int index = -1; index <= 52; ++index) {
            const TShipTableEntry* e = ShipTableEntryAt(*m, race, index);
            const TShipTableEntry* d = DefaultShipTableEntryAt(race, index);
            // Entries are returned as pointers into the model's ShipTables and into
            // DefaultShipTables at First + index. For example, race 2 with index 3 gives element
            // 55 of each.
            if (index >= 0 && index < count) {
                EXPECT_EQ(e, &m->ShipTables[static_cast<size_t>(races[race].First + index)]) << race << "/" << index;
                EXPECT_EQ(d, &DefaultShipTables[static_cast<size_t>(races[race].First + index)]) << race << "/" << index;
            } else {
                EXPECT_EQ(e, nullptr) << race << "/" << index;
                EXPECT_EQ(d, nullptr) << race << "/" << index;
            }
        }
    }
}

} // namespace
} // namespace zv
