// The editing rules of the sector view as plain functions the window calls: dropping
// a dragged object, deleting by a press or by a band in delete mode, and the one
// helper that removes a deleted gate's partner. Each marks the map unsaved exactly
// when it changed something. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_workspace.h"

#include <optional>

namespace zv {

// Ends a drag of object `code` released at the current-pixel point (x, y) of a view
// of mapWidth x mapHeight. Nothing happens (false) when the mouse did not move
// between press and release, or the code names no used object. Otherwise the point
// is held inside the view, the object's across and up coordinates become the game
// units there by the mouse rule (x 40 for suns and planets, whatever the mode), the
// third coordinate stays, both boxes are recomputed from the stored position, a
// gate's yaw follows its new position, and the map is unsaved (true).
bool DropObject(SectorWorkspace& ws, MapModel& model, int code, bool moved, int32_t x, int32_t y,
                int32_t mapWidth, int32_t mapHeight);

// A left press in delete mode on object `code`: a gate (with its partner), station,
// ship or asteroid is deleted and the map unsaved (true). False for dust clouds, suns,
// planets, -1 and codes naming no used object: the press then goes on as a normal
// press.
bool DeleteByPress(SectorWorkspace& ws, MapModel& model, int code);

// A band released in delete mode, corners in current pixels in any order: deletes
// every used station, ship, asteroid and dust cloud that the current view shows
// whose drawn centre lies in the band (left and top included, right and bottom
// excluded). Gates, suns and planets are never deleted by a band; in system-objects
// mode it deletes nothing. Returns the number deleted; the map is unsaved when it is
// not 0.
int DeleteInBand(SectorWorkspace& ws, MapModel& model, ViewRect band);

// Removes the partner of working gate `slot` of the sector being edited (call it
// before freeing the slot): only gate kinds that have partners (not a broken gate),
// only inside the table, only a partner that leads back to this cell. A partner in
// this very sector is freed in the working gates (the stored block is overwritten by
// the pack); one elsewhere is removed from its stored block.
void RemoveWorkGatePartner(SectorWorkspace& ws, MapModel& model, int slot);

// The kind "Add again" repeats (the last added station, ship, asteroid or dust
// cloud); none while nothing is remembered.
std::optional<ObjectKind> RepeatedKind(const TLastAddedObject& last);
// The kind the repeat item of the suns-and-planets view repeats (sun or planet).
std::optional<ObjectKind> RepeatedSysKind(const TLastAddedSysObject& last);

// The key of the text (section "Additional") that says why an object of a kind finds
// no room in its full array: "NoFreeGate", "NoFreeStation", "NoFreeShip",
// "NoFreeAsteroid", "NoFreeSun", "NoFreePlanet", "NoFreeDust". nullptr while the
// array has room.
const char* NoRoomTextKey(const SectorWorkspace& ws, ObjectKind kind);

} // namespace zv
