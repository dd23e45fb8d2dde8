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

} // namespace zv
