// Small routines over the map model that several windows and formats share: gate
// orientation, product-mask bits, the ship-table look-up, removing a gate's partner,
// race colours and names, the jump-link rebuild and unit conversions. Free functions;
// none keeps state of its own.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/text_codec.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace zv {

class Language;

// Yaw a gate takes from its position: the axis of largest magnitude decides (0 north,
// 0x4000 west, 0x8000 south, 0xC000 east; far below 0x8000, far above 0).
int32_t GateYawFromPosition(int32_t x, int32_t y, int32_t z);

// 2 to the power n; 1 for n <= 0, 0 for n >= 64 (bit 63 gives the top bit).
int64_t PowerOfTwo64(int32_t n);

// Byte `byteIndex` (0 PriRes, 1 SecRes, 2 NumTS, 3 NumM3, 4 NumM4, 5 NumM5) of the ship
// table entry of a station type. -1 for a race other than 1 to 5, a code outside the
// race's station range, or a byte index outside 0 to 5.
int32_t GetShipTableValue(const MapModel& model, int32_t race, int32_t stationType, int32_t byteIndex);

// Removes every gate whose id is `gateId` from the sector at (col, row), keeping the
// order of the rest and zeroing the freed entries; lowers GateCount. The id is
// compared as a byte, so a partner's TargetGateId (255) finds a gate with id -1. A
// cell outside the table is left alone.
void RemoveGatesWithIndex(MapModel& model, int32_t col, int32_t row, int32_t gateId);
// The same, keeping gates of that id that do not lead back to (backCol, backRow).
void RemoveGatesWithIndex(MapModel& model, int32_t col, int32_t row, int32_t gateId, int32_t backCol,
                          int32_t backRow);

// Whether a gate has a partner in its target sector: the four neighbour gates and
// jump gates do; a broken gate (and any unknown kind) does not.
bool GateHasPartner(const TGateRec& gate);
// Removes the partner of a gate of cell (col, row) from its target's stored gates:
// every gate there with the gate's TargetGateId that leads back to (col, row). Left
// alone: gates without partners, targets outside the table, and a target that is
// the cell itself (whoever removes gates there knows which array holds them). True
// when the target lies elsewhere in the table and was looked at.
bool RemoveGatePartner(MapModel& model, int32_t col, int32_t row, const TGateRec& gate);

// Colour slot of a race code: code 14 and every code without a slot of its own
// (negative, 11 to 13, 15 and up) take the unknown owner's slot 9.
int RaceColorSlot(int32_t code);
TColor RaceColor(const MapModel& model, int32_t code);
// Name of a race code: 1 to 9 their own, 14 and codes without a name element the
// unknown owner's; 0 (no sector) and 10 (the player) have none (empty).
const std::string& RaceName(const MapModel& model, int32_t code);
// Fills RaceNames[1..10] from lang: the tool bar's owner hints name codes 1 to 8 and,
// in element 10, the unknown owner; code 9 has no button and takes its name from the
// sector menu. Element 0 is left alone.
void LoadRaceNames(MapModel& model, const Language& lang);

// Calls each(col, row) for every sector of the map in use (MapWidth x MapHeight, held
// to the table), row by row: the order in which the game's files list them. Cells
// beyond the map in use are never saved, so nothing there is written or imported.
template <class Each>
void ForEachSectorInUse(const MapModel& model, Each&& each)
{
    const int w = std::clamp(model.MapWidth, 0, MaxCols), h = std::clamp(model.MapHeight, 0, MaxRows);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)].Race != 0)
                each(col, row);
}

// Rebuilds JumpLinks from the gates of the cells in use, row by row: per sector the
// first gate that does not lead to the neighbour its slot names. Links beyond the
// table's 256 are dropped.
void RebuildJumpLinks(MapModel& model);

// Kilometres typed by the user to game units, truncated towards zero and held to the
// 32-bit range (NaN gives 0).
int32_t KmToUnits(double km);
// Distance of a new neighbour gate from the centre: (UnitsPerKm div 1000) x metres,
// held to the 32-bit range.
int32_t GateDistanceUnits(int32_t metres);

} // namespace zv
