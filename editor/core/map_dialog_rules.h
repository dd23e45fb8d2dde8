// The rules behind the main window's map-wide dialogs, apart from their widgets: the
// default gate distance as the settings show and take it, the gate check that puts
// the neighbour gates of every sector onto their axes, and the bounds-checked access
// to the ship tables the ship-table dialog browses. GUI-free; the dialogs in
// editor/core/forms/ call these and only show the outcome.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/one_line_text.h"
#include "editor/core/type_tables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace zv {

// The largest gate distance in metres whose distance in game units still fits 32 bits
// (units = (UnitsPerKm div 1000) x metres).
constexpr int32_t MaxGateDistanceMetres = std::numeric_limits<int32_t>::max() / (UnitsPerKm / 1000);

// Kilometres as typed (at most three decimals) to whole metres, rounded to the nearest
// metre so that 1.005 gives 1005 and not 1004, and held to MaxGateDistanceMetres.
// Nothing for a value that is not above 0 after rounding (or not a number): a gate
// distance of 0 stacks all four gates at the centre, a negative one swaps the sides.
std::optional<int32_t> GateKmToMetres(double km);
// The gate distance in kilometres as the settings field and the gate check show it:
// whole metres, so three decimals.
constexpr int GateDistanceDecimals = 3;
QString GateDistanceText(int32_t metres);
// The metres a settings value read from the store stands for: 0 or less gives the
// default 45400.
int32_t StoredGateDistance(int64_t metres);
// Distance of a neighbour gate from the centre in game units, for a distance in
// metres; kept off INT32_MIN, so that its negation (the partner side) stays in range.
int32_t GateAxisUnits(int32_t metres);

// A folder as the settings keep it: with a trailing "/" (a folder ending in "\"
// keeps it and gets the "/" too, so that file names appended to it find the files).
QString FolderWithSlash(const QString& folder);

// The texts of the gate check, from the language file.
struct GateCheckTexts {
    QString WrongNorth, WrongSouth, WrongWest, WrongEast;
    QString SectorFmt; // column, row (0-based integers), sector name
};

// Checks the north, south, west and east gates of every sector of the map in use, row
// by row. A gate whose two coordinates across its axis are both under 10 km (whole
// kilometres, truncated towards zero) is put on its axis at the default gate distance
// and turned to face the centre as any moved gate does; the map is then unsaved, even
// when nothing moved. Gates further off are left alone and listed: one heading per
// sector with such gates, then one line per gate. With `measure`, a heading is one line
// of at most headingWidth pixels: a long name is cut with "..." (see FitToWidth), the
// rest of the heading stays whole. Other gates are never touched.
// Returns the report lines.
QStringList RunGateCheck(MapModel& model, const GateCheckTexts& texts, const TextWidth& measure = {},
                         int headingWidth = 0);

// The four ship-table fields the dialog's arrows change, in the order of its spin
// edits NumTS, NumM3, NumM4, NumM5.
enum class ShipTableField { NumTS = 0, NumM3 = 1, NumM4 = 2, NumM5 = 3 };
constexpr int MaxShipTableCount = 31;

// The ship tables are kept for races 1 to 5.
constexpr int ShipTableRaces = 5;
// Station codes of a race's ship table (race 1 to 5); an empty range otherwise.
TCodeRange ShipTableCodes(int race);
// Ship types of the four classes a race's stations dock, in the order of the fields
// (NumTS, NumM3, NumM4, NumM5); all -1 for a race outside 1 to 5.
std::array<int, 4> ShipTableShipTypes(int race);
// The entry of a race's index-th station type (0 = the race's first station code), or
// nullptr when the race or the index lies outside the race's table.
TShipTableEntry* ShipTableEntryAt(MapModel& model, int race, int index);
const TShipTableEntry* DefaultShipTableEntryAt(int race, int index);
// Reads and writes one field of an entry; a written value is held to 0..31.
int ShipTableFieldValue(const TShipTableEntry& entry, ShipTableField field);
void SetShipTableField(TShipTableEntry& entry, ShipTableField field, int value);

} // namespace zv
