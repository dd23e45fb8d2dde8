// The one place that pairs a jump gate of the sector being edited with its partner in
// another sector: which targets a pair may lead to, the numbers of the two gates,
// writing the partner into the target's stored gates, and moving a gate to a new
// target. Removing a partner is RemoveWorkGatePartner (sector_edit.h), which rests on
// the map's own partner rule (RemoveGatePartner); adding and re-linking use it too,
// so every gate removal follows the same rule. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_workspace.h"

namespace zv {

// Why a pair may not lead to a target cell. Each refused case would corrupt the map
// as written: an empty cell's gates shift every later object of the saved file, the
// own sector's stored gates are overwritten when the editor closes, and a 17th gate
// has no room.
enum class GateTargetCheck { Ok, OutsideTable, NoSector, OwnSector, Full };

GateTargetCheck CheckGateTarget(const MapModel& model, const SectorWorkspace& ws, int col, int row);

// The language key (section "Additional") of a refusal's reason; empty for Ok.
const char* GateTargetReasonKey(GateTargetCheck check);

// The number a new working gate takes: the smallest from 4 up that no other used
// working gate carries (as a signed byte); `exceptSlot` is not counted.
int NextWorkGateId(const SectorWorkspace& ws, int exceptSlot = -1);

// The number of a new partner in cell (col, row): the smallest from 4 up that none of
// its stored gates carries (as a signed byte); 4 for a cell outside the table.
int NextStoredGateId(const MapModel& model, int col, int row);

// Points working gate `slot` at (col, row) and writes its partner there: the partner
// stands at the centre with yaw 0, kind 6, and leads back to this cell with the gate's
// number. Refused (false, nothing changes) unless CheckGateTarget allows the target.
bool LinkWorkGate(SectorWorkspace& ws, MapModel& model, int slot, int col, int row);

// Moves working gate `slot` to a new target: its old partner goes (only when the old
// target lies inside the table), then the gate is linked as above and takes its yaw
// from its position. Refused (false, nothing changes) for the stored target itself,
// a gate whose stored target lies outside the table, and every refused target.
bool RelinkWorkGate(SectorWorkspace& ws, MapModel& model, int slot, int col, int row);

} // namespace zv
