// The vocabulary of the game's universe XML that both its reader and its writer use:
// the maps from a game subtype back to our type codes, the name ids that carry a
// meaning of their own, the docked-ship classes of each race and the factories' ware
// lists. Constant data owned by the XML interchange; GUI-free.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zv {

// Name ids (attribute n) that mark something instead of naming it.
constexpr int32_t StationDebrisName = 5571;
constexpr int32_t ShipDebrisName = 5561;

// Station types that share class and subtype with another type and are told apart
// by a fixed name id.
struct TNamedStationType {
    uint8_t GameClass;
    uint8_t GameSubtype;
    int32_t NameId;
    int16_t Code;
};
extern const std::array<TNamedStationType, 5> NamedStationTypes;

// The fixed name id of a named station type, or 0.
int32_t NamedStationTypeId(int code);
// True for the six name ids above, which never become a NameId of the map.
bool IsReservedNameId(int32_t n);

// Subtype -> type code, -1 where no type has the subtype (or it must not be read).
// The maps of classes 6 and 7 follow from the type tables (the lowest code with the
// pair wins) and are built on first use.
extern const std::array<int16_t, 17> ImportMapT5;
const std::array<int16_t, 242>& ImportMapT6();
const std::array<int16_t, 114>& ImportMapT7();
extern const std::array<int16_t, 44> ImportMapT20;

// Looks a subtype up in one of the maps above; -1 outside it.
template <std::size_t N>
int ImportMapLookup(const std::array<int16_t, N>& map, int subtype)
{
    if (subtype < 0 || static_cast<std::size_t>(subtype) >= N)
        return -1;
    return map[static_cast<std::size_t>(subtype)];
}

// Ship subtypes of a race's docked-ship classes; -1 = the race has no such class.
// Rows 1 to 7 are the game's; row 8 (pirates) is used by the writer only.
struct TDockedClasses {
    int16_t Extra, TS, M3, M4, M5;
};
extern const std::array<TDockedClasses, 9> DockedShipClasses; // index = race, row 0 empty
// The row of a race, or an all -1 row for a race without one.
const TDockedClasses& DockedClassesOf(int race);

// Ship subtypes that may open a group of wing members.
bool IsGroupLeaderSubtype(int subtype);

// A ware as the universe XML names it: class t, subtype s; t 0 = none.
struct TWarePair {
    uint8_t t = 0, s = 0;
};

// What a factory makes and needs. The present pairs of a list come first.
struct TFactoryRec {
    TWarePair Product;
    std::array<TWarePair, 4> Primary{};
    std::array<TWarePair, 4> Secondary{};
};
// The entry of a station type of races 1 to 5 (all zero for the types that are not
// factories); nullptr for a code outside those races.
const TFactoryRec* FactoryEntry(int stationType);

// Race whose station range holds the code (0 for none).
int StationTypeRace(int code);
// GameSubtype of a ship type code, -1 outside the table.
int ShipSubtype(int code);

} // namespace zv
