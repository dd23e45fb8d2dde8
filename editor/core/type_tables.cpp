/*
 * Builds the constant station, ship and factory ship tables at compile time from compact per-kind
 * rows, and answers which race and which named set a type code belongs to. Station kinds of races
 * 1 to 5 are spread per race into StationTypeTable, then the stations of races 6 to 9 overwrite
 * their codes. Ships of races 1 to 5 fill codes 0 to 44 at race index times nine plus kind, and
 * the other ships and the special objects follow. The factory ship tables reuse the station kind
 * rows to pick a default per kind before the game's own rows overwrite theirs. The race lookups
 * walk the per-race code ranges in order, and the set queries search the short code lists one by
 * one.
 */
#include "editor/core/type_tables.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

namespace zv {
namespace {

// One kind of station of the five main races, as the game lists it: the text id
// and icon per race, and per race the type code and game subtype (-1: the race has
// no such station).
struct StationKindRow {
    // Indexed by race - 1 for races 1 to 5; a 0 text id goes with a race that has no such station,
    // as in the third row, whose code and subtype are -1 there.
    std::array<uint16_t, 5> TextId;
    uint8_t GameClass;
    std::array<uint8_t, 5> Icon;
    // A negative code makes BuildStationTable and BuildDefaultShipTables skip that race; otherwise
    // it is the index the row's values are written to.
    std::array<int, 5> Code;
    std::array<int, 5> Subtype;
};

// Helpers for a kind whose text id or icon is the same for all five races.
constexpr std::array<uint16_t, 5> Same(uint16_t id) { return {id, id, id, id, id}; }
constexpr std::array<uint8_t, 5> SameIcon(uint8_t icon) { return {icon, icon, icon, icon, icon}; }

// The position of a row matters: BuildDefaultShipTables takes it as the kind, so rows 0 to 4 get
// their own ship table defaults and every later row gets the factory default.
constexpr StationKindRow StationKinds[] = {
    {{3181, 3281, 3381, 3481, 3581}, 5, SameIcon(24), {0, 52, 102, 152, 203}, {0, 3, 1, 2, 4}},
    {{3191, 3291, 3391, 3491, 3591}, 5, SameIcon(26), {1, 53, 103, 153, 204}, {6, 9, 7, 8, 10}},
    {{5061, 5071, 0, 5081, 0}, 5, SameIcon(24), {2, 54, -1, 154, -1}, {0, 9, -1, 8, -1}},
    {{3101, 3201, 3301, 3401, 3501}, 6, SameIcon(22), {3, 55, 104, 155, 205}, {0, 3, 1, 2, 4}},
    {{4181, 4281, 4381, 4481, 4581}, 6, SameIcon(60), {4, 56, 105, 156, 206}, {179, 182, 180, 181, 183}},
    {Same(2041), 6, SameIcon(15), {5, 57, 106, 157, 207}, {5, 20, 10, 15, 25}},
    {Same(2051), 6, SameIcon(16), {6, 58, 107, 158, 208}, {6, 21, 11, 16, 26}},
    {Same(2061), 6, SameIcon(17), {7, 59, 108, 159, 209}, {7, 22, 12, 17, 27}},
    {Same(2071), 6, SameIcon(18), {8, 60, 109, 160, 210}, {8, 23, 13, 18, 28}},
    {Same(2081), 6, SameIcon(19), {9, 61, 110, 161, 211}, {9, 24, 14, 19, 29}},
    {Same(2711), 6, SameIcon(6), {10, 62, 111, 162, 212}, {30, 42, 34, 38, 46}},
    {Same(2721), 6, SameIcon(7), {11, 63, 112, 163, 213}, {31, 43, 35, 39, 47}},
    {Same(2731), 6, SameIcon(8), {12, 64, 113, 164, 214}, {32, 44, 36, 40, 48}},
    {Same(2741), 6, SameIcon(9), {13, 65, 114, 165, 215}, {33, 45, 37, 41, 49}},
    {Same(2811), 6, SameIcon(10), {14, 66, 115, 166, 216}, {50, 65, 55, 60, 70}},
    {Same(2821), 6, SameIcon(11), {15, 67, 116, 167, 217}, {51, 66, 56, 61, 71}},
    {Same(2831), 6, SameIcon(12), {16, 68, 117, 168, 218}, {52, 67, 57, 62, 72}},
    {Same(2841), 6, SameIcon(13), {17, 69, 118, 169, 219}, {53, 68, 58, 63, 73}},
    {Same(2851), 6, SameIcon(14), {18, 70, 119, 170, 220}, {54, 69, 59, 64, 74}},
    {Same(2611), 6, SameIcon(3), {19, 71, 120, 171, 221}, {75, 102, 84, 93, 111}},
    {Same(2621), 6, SameIcon(3), {20, 72, 121, 172, 222}, {76, 103, 85, 94, 112}},
    {Same(2631), 6, SameIcon(3), {21, 73, 122, 173, 223}, {77, 104, 86, 95, 113}},
    {Same(2641), 6, SameIcon(4), {22, 74, 123, 174, 224}, {78, 105, 87, 96, 114}},
    {Same(2651), 6, SameIcon(4), {23, 75, 124, 175, 225}, {79, 106, 88, 97, 115}},
    {Same(2661), 6, SameIcon(4), {24, 76, 125, 176, 226}, {80, 107, 89, 98, 116}},
    {Same(2671), 6, SameIcon(5), {25, 77, 126, 177, 227}, {81, 108, 90, 99, 117}},
    {Same(2681), 6, SameIcon(5), {26, 78, 127, 178, 228}, {82, 109, 91, 100, 118}},
    {Same(2691), 6, SameIcon(5), {27, 79, 128, 179, 229}, {83, 110, 92, 101, 119}},
    {Same(2021), 6, SameIcon(20), {28, 80, 129, 180, 230}, {120, 123, 121, 122, 124}},
    {Same(2031), 6, SameIcon(21), {29, 81, 130, 181, 231}, {125, 128, 126, 127, 129}},
    {Same(2011), 6, SameIcon(27), {30, 82, 131, 182, 232}, {130, 133, 131, 132, 134}},
    {{2141, 2241, 2341, 2441, 2541}, 6, SameIcon(29), {31, 83, 132, 183, 233}, {135, 137, 139, 141, 143}},
    {{2151, 2251, 2351, 2451, 2551}, 6, SameIcon(30), {32, 84, 133, 184, 234}, {136, 138, 140, 142, 144}},
    {{2171, 2271, 2371, 2471, 2571}, 6, SameIcon(0), {33, 85, 134, 185, 237}, {146, 149, 151, 153, 155}},
    {{2181, 2281, 2381, 2481, 2581}, 6, {1, 1, 1, 1, 2}, {34, 86, 135, 186, 238}, {147, 150, 152, 154, 156}},
    {Same(2191), 6, SameIcon(2), {35, -1, -1, -1, 236}, {148, -1, -1, -1, 148}},
    {Same(3891), 6, SameIcon(32), {36, 87, 136, 187, 239}, {159, 162, 160, 161, 163}},
    {Same(3911), 6, SameIcon(34), {37, 88, 137, 188, 240}, {164, 167, 165, 166, 168}},
    {Same(3921), 6, SameIcon(33), {38, 89, 138, 189, 241}, {169, 172, 170, 171, 173}},
    {Same(3931), 6, SameIcon(35), {39, 90, 139, 190, 242}, {174, 177, 175, 176, 178}},
    {Same(4871), 6, SameIcon(67), {40, 91, 140, 191, 243}, {184, 193, 187, 190, 196}},
    {Same(4881), 6, SameIcon(67), {41, 92, 141, 192, 244}, {185, 194, 188, 191, 197}},
    {Same(4891), 6, SameIcon(67), {42, 93, 142, 193, 245}, {186, 195, 189, 192, 198}},
    {Same(4671), 6, SameIcon(66), {43, 94, 143, 194, 246}, {199, 208, 202, 205, 211}},
    {Same(4681), 6, SameIcon(66), {44, 95, 144, 195, 247}, {200, 209, 203, 206, 212}},
    {Same(4691), 6, SameIcon(66), {45, 96, 145, 196, 248}, {201, 210, 204, 207, 213}},
    {Same(4951), 6, SameIcon(64), {46, 97, 146, 197, 249}, {214, 217, 215, 216, 218}},
    {Same(4621), 6, SameIcon(65), {47, 98, 147, 198, 250}, {219, 222, 220, 221, 223}},
    {Same(4631), 6, SameIcon(63), {48, 99, 148, 199, 251}, {224, 227, 225, 226, 228}},
    {Same(4961), 6, SameIcon(68), {49, 100, 149, 200, 252}, {229, 232, 230, 231, 233}},
    {Same(4811), 6, SameIcon(62), {50, -1, 150, 201, -1}, {234, -1, 235, 236, -1}},
    {{5111, 5121, 5131, 5141, 5151}, 6, SameIcon(61), {51, 101, 151, 202, 253}, {237, 240, 238, 239, 241}},
    {Same(2561), 6, SameIcon(31), {-1, -1, -1, -1, 235}, {-1, -1, -1, -1, 145}},
};

// A full record placed at a given type code, overwriting whatever the per-race rows put there.
struct CodedRow {
    int Code;
    TObjectTypeRec Rec;
};

// Stations of races 6 to 9.
constexpr CodedRow OtherStations[] = {
    {254, {5, 5, 3691, 59}},  {255, {5, 11, 3691, 25}}, {256, {6, 157, 2011, 28}},
    {257, {6, 158, 3681, 23}}, {258, {5, 16, 4081, 59}}, {259, {5, 14, 3781, 59}},
    {260, {5, 2, 3761, 59}},  {261, {5, 13, 3741, 36}}, {262, {6, 179, 9100, 60}},
};

// Starts from a zeroed table, so a code that no row names stays all zero. Example: the first row
// at race index 2 writes code 102 as class 5, subtype 1, text 3381, icon 24.
constexpr std::array<TObjectTypeRec, StationTypeCount> BuildStationTable()
{
    std::array<TObjectTypeRec, StationTypeCount> table{};
    for (const auto& row : StationKinds)
        for (size_t race = 0; race < 5; ++race)
            if (row.Code[race] >= 0)
                table[static_cast<size_t>(row.Code[race])] = {row.GameClass, static_cast<uint8_t>(row.Subtype[race]),
                                                              row.TextId[race], row.Icon[race]};
    // Written after the race rows, so a code listed here wins over any race row that also named
    // it.
    for (const auto& row : OtherStations)
        table[static_cast<size_t>(row.Code)] = row.Rec;
    return table;
}

// Ships of races 1 to 5: nine kinds per race in the same order, with the icon of the
// kind; each cell is game subtype and text id.
constexpr uint8_t ShipKindIcon[9] = {46, 40, 41, 42, 43, 44, 45, 47, 47};
// Indexed [race - 1][kind]; BuildShipTable puts cell [r][k] at code r * 9 + k, so the cell {84,
// 4311} at race index 2, kind 3 becomes ship code 21 with icon 42.
constexpr std::pair<uint8_t, uint16_t> RaceShips[5][9] = {
    {{0, 3161}, {2, 3111}, {3, 3121}, {76, 4111}, {77, 4131}, {5, 3141}, {6, 3151}, {1, 4171}, {79, 4161}},
    {{29, 3261}, {31, 3211}, {32, 3221}, {88, 4211}, {89, 4231}, {90, 4241}, {35, 3251}, {30, 3271}, {91, 4261}},
    {{15, 3361}, {17, 3311}, {18, 3321}, {84, 4311}, {19, 3331}, {20, 3341}, {85, 4351}, {86, 4371}, {87, 4361}},
    {{22, 3461}, {24, 3411}, {25, 3421}, {92, 4411}, {26, 4931}, {93, 4441}, {28, 3451}, {23, 4471}, {95, 4461}},
    {{36, 3561}, {38, 3511}, {39, 3521}, {80, 4511}, {40, 3531}, {81, 4541}, {82, 4551}, {37, 3571}, {83, 4561}},
};

// Ships of races 6 to 9 and the special ships.
constexpr CodedRow OtherShips[] = {
    {45, {7, 10, 3611, 48}},  {46, {7, 11, 3621, 49}},  {47, {7, 12, 3631, 50}},  {48, {7, 13, 3641, 51}},
    {49, {7, 14, 3651, 52}},  {50, {7, 74, 4011, 48}},  {51, {7, 75, 4021, 49}},  {52, {7, 71, 4031, 50}},
    {53, {7, 72, 4041, 51}},  {54, {7, 73, 4051, 52}},  {55, {7, 103, 4061, 50}}, {56, {7, 104, 4061, 50}},
    {57, {7, 105, 4061, 50}}, {58, {7, 106, 4061, 50}}, {59, {7, 61, 3811, 50}},  {60, {7, 62, 3821, 51}},
    {61, {7, 63, 3831, 52}},  {62, {7, 43, 3771, 53}},  {63, {7, 52, 4751, 39}},  {64, {7, 68, 9001, 39}},
    {65, {7, 65, 3851, 70}},  {66, {7, 107, 5051, 69}}, {67, {7, 100, 4813, 69}},
};

// Special objects 68..101: game subtype and icon; their names come from the language file.
constexpr std::pair<uint8_t, uint8_t> SpecialObjects[] = {
    {15, 72}, {20, 72}, {21, 72}, {22, 72}, {23, 72}, {30, 42}, {31, 38}, {32, 38}, {33, 38},
    {35, 72}, {36, 72}, {37, 72}, {38, 72}, {39, 72}, {40, 72}, {41, 72}, {42, 72}, {43, 41},
    {9, 72},  {12, 38}, {14, 38}, {25, 38}, {26, 38}, {27, 38}, {8, 38},  {0, 38},  {1, 38},
    {17, 38}, {18, 38}, {6, 38},  {7, 38},  {10, 38}, {13, 38}, {2, 38},
};
// Guards the layout: 34 entries starting at code 68 end exactly at code 101, the last index of the
// 102-entry ship table.
static_assert(std::size(SpecialObjects) == 34);
constexpr int FirstSpecialObject = 68;

// Three passes in order: race ships at codes 0 to 44, then OtherShips at their own codes 45 to 67,
// then the special objects from 68 on.
constexpr std::array<TObjectTypeRec, ShipTypeCount> BuildShipTable()
{
    std::array<TObjectTypeRec, ShipTypeCount> table{};
    for (size_t race = 0; race < 5; ++race)
        for (size_t pos = 0; pos < 9; ++pos)
            table[race * 9 + pos] = {7, RaceShips[race][pos].first, RaceShips[race][pos].second, ShipKindIcon[pos]};
    for (const auto& row : OtherShips)
        table[static_cast<size_t>(row.Code)] = row.Rec;
    for (size_t i = 0; i < std::size(SpecialObjects); ++i)
        table[FirstSpecialObject + i] = {20, SpecialObjects[i].first, LanguageTextId, SpecialObjects[i].second};
    return table;
}

// Factory ship tables. The game's own values are known for codes 0 to 7, 52 and 203;
// every other entry is a plausible value of ours, chosen by the kind of station:
// docks and shipyards like race 1's, the military outpost like race 1's (code 4),
// factories 3, 0, 3, 2 or 3, 3, 4.
constexpr TShipTables BuildDefaultShipTables()
{
    TShipTables t{};
    const TShipTableEntry trading{0, 0, 5, 7, 8, 10};
    const TShipTableEntry equipment{0, 0, 5, 8, 8, 8};
    const TShipTableEntry research{0, 0, 6, 12, 10, 20};
    const TShipTableEntry shipyard{0, 0, 5, 8, 5, 6};
    const TShipTableEntry outpost{0, 0, 4, 6, 6, 8};
    for (const auto& row : StationKinds) {
        for (size_t race = 0; race < 5; ++race) {
            const int code = row.Code[race];
            // Codes at or past ShipTableEntries have no entry in the ship tables and are skipped.
            if (code < 0 || code >= ShipTableEntries)
                continue;
            // The row's position in StationKinds is its kind, which the switch below maps to a
            // default: rows 0 to 4 get their own entry, every later row a factory entry.
            const size_t kind = static_cast<size_t>(&row - StationKinds);
            TShipTableEntry e;
            switch (kind) {
            case 0: e = trading; break;
            case 1: e = equipment; break;
            case 2: e = research; break;
            case 3: e = shipyard; break;
            case 4: e = outpost; break;
            // Factories alternate by kind parity in the fourth value: kind 5 gives 3, kind 6 gives
            // 2, and the rest of the entry is 3, 0, 3, 3, 4 around it.
            default: e = {3, 0, 3, static_cast<uint8_t>(2 + kind % 2), 3, 4}; break;
            }
            t[static_cast<size_t>(code)] = e;
        }
    }
    // The game's own rows.
    t[0] = {0, 0, 5, 7, 8, 10};
    t[1] = {0, 0, 5, 8, 8, 8};
    t[2] = {0, 0, 6, 12, 10, 20};
    t[3] = {0, 0, 5, 8, 5, 6};
    t[4] = {0, 0, 4, 6, 6, 8};
    // These overwrite the loop's defaults: code 5, which the loop gave {3, 0, 3, 3, 3, 4} as kind
    // 5, ends as {3, 0, 3, 2, 3, 4}.
    t[5] = {3, 0, 3, 2, 3, 4};
    t[6] = {3, 0, 3, 3, 3, 4};
    t[7] = {4, 0, 4, 3, 3, 4};
    // Codes 52 and 203 are the first row's codes for race indices 1 and 4, which the loop
    // otherwise gives the same entry as code 0.
    t[52] = {0, 0, 6, 6, 6, 7};
    t[203] = {0, 0, 6, 5, 6, 7};
    return t;
}

// A linear search; the longest list searched holds 28 codes.
bool InList(std::span<const int> list, int code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

} // namespace

// constinit makes these constant-initialized at compile time, so code in other translation units
// that reads them during its own static initialization already sees the filled tables.
constinit const std::array<TObjectTypeRec, StationTypeCount> StationTypeTable = BuildStationTable();
constinit const std::array<TObjectTypeRec, ShipTypeCount> ShipTypeTable = BuildShipTable();

// Element 0 is an empty range, First above Last, so Contains is false for every code there; races
// 6 to 9 cover the OtherStations codes 254 to 262.
constinit const std::array<TCodeRange, 10> StationTypeRange = {{
    {-1, -2}, {0, 51}, {52, 101}, {102, 151}, {152, 202}, {203, 253}, {254, 257}, {258, 258}, {259, 260}, {261, 262},
}};
// Codes 65 to 101 lie in no range, so the ships from 65 and the special objects from 68 get race
// 0.
constinit const std::array<TCodeRange, 10> ShipTypeRange = {{
    {-1, -2}, {0, 8}, {9, 17}, {18, 26}, {27, 35}, {36, 44}, {45, 49}, {50, 58}, {59, 62}, {63, 64},
}};

constinit const TShipTables DefaultShipTables = BuildDefaultShipTables();

const std::array<int, 5> TradingStationTypes = {0, 52, 102, 152, 203};
const std::array<int, 5> EquipmentDockTypes = {1, 53, 103, 153, 204};
const std::array<int, 3> ResearchStationTypes = {2, 54, 154};
const std::array<int, 5> ShipyardTypes = {3, 55, 104, 155, 205};
const std::array<int, 2> PirateBaseTypes = {259, 260};
const std::array<int, 17> CarrierShipTypes = {0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 28, 29, 36, 37, 38, 45, 46};
const std::array<int, 28> FighterShipTypes = {4,  5,  6,  7,  8,  13, 14, 15, 16, 17, 22, 23, 24, 25,
                                              26, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 47, 48, 49};
const std::array<int, 17> GroupLeaderShipTypes = {0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 28, 29, 36, 37, 38, 45, 50};

bool IsTradingStationType(int code) { return InList(TradingStationTypes, code); }
bool IsEquipmentDockType(int code) { return InList(EquipmentDockTypes, code); }
bool IsResearchStationType(int code) { return InList(ResearchStationTypes, code); }
bool IsShipyardType(int code) { return InList(ShipyardTypes, code); }
bool IsPirateBaseType(int code) { return InList(PirateBaseTypes, code); }
bool IsCarrierShipType(int code) { return InList(CarrierShipTypes, code); }
bool IsFighterShipType(int code) { return InList(FighterShipTypes, code); }
bool IsGroupLeaderShipType(int code) { return InList(GroupLeaderShipTypes, code); }

// Returns the first race from 1 to 9 whose range holds code, or 0 when none does. Example: code
// 153 lies in {152, 202}, so the result is race 4.
int StationRace(int code)
{
    for (int race = 1; race <= 9; ++race)
        if (StationTypeRange[static_cast<size_t>(race)].Contains(code))
            return race;
    return 0;
}

// Example: code 20 lies in {18, 26}, giving race 3; code 80, a special object, lies in no range
// and gives 0.
int ShipRace(int code)
{
    for (int race = 1; race <= 9; ++race)
        if (ShipTypeRange[static_cast<size_t>(race)].Contains(code))
            return race;
    return 0;
}

} // namespace zv
