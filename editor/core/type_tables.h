// Constant tables of object types: station and ship types with their game class,
// game subtype, text id and icon, the per-race ranges of type codes, the named sets
// of type codes, and the factory ship tables.
#pragma once

#include "editor/core/records.h"

#include <array>
#include <cstdint>

namespace zv {

struct TObjectTypeRec {
    uint8_t GameClass;   // 5 dock, 6 factory, 7 ship, 20 special object
    uint8_t GameSubtype;
    uint16_t TextId;     // page 17 of the text XML; 65535 = language file "Special", "Obj<code>"
    uint8_t Icon;
};

constexpr int StationTypeCount = 263;
constexpr int ShipTypeCount = 102;
constexpr uint16_t LanguageTextId = 65535;

extern const std::array<TObjectTypeRec, StationTypeCount> StationTypeTable;
extern const std::array<TObjectTypeRec, ShipTypeCount> ShipTypeTable;

// Inclusive range of type codes of one race; index = race 1..9 (element 0 unused).
struct TCodeRange {
    int First;
    int Last;
    bool Contains(int code) const { return code >= First && code <= Last; }
};
extern const std::array<TCodeRange, 10> StationTypeRange;
extern const std::array<TCodeRange, 10> ShipTypeRange;

// Factory copy of the ship tables (races 1 to 5).
extern const TShipTables DefaultShipTables;

// Race (1..9) whose range holds a station or ship type code; 0 for none (special
// ships and objects, codes out of the tables).
int StationRace(int code);
int ShipRace(int code);

// Named sets of type codes that decide product lists, carriers and groups.
extern const std::array<int, 5> TradingStationTypes;
extern const std::array<int, 5> EquipmentDockTypes;
extern const std::array<int, 3> ResearchStationTypes;
extern const std::array<int, 5> ShipyardTypes;
extern const std::array<int, 2> PirateBaseTypes;
extern const std::array<int, 17> CarrierShipTypes;     // small ships can be assigned to these
extern const std::array<int, 28> FighterShipTypes;     // can be assigned to a carrier
extern const std::array<int, 17> GroupLeaderShipTypes; // a new ship of these opens a group (50 where carriers hold 46)

bool IsTradingStationType(int code);
bool IsEquipmentDockType(int code);
bool IsResearchStationType(int code);
bool IsShipyardType(int code);
bool IsPirateBaseType(int code);
bool IsCarrierShipType(int code);
bool IsFighterShipType(int code);
bool IsGroupLeaderShipType(int code);

} // namespace zv
