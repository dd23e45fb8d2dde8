// Writes the whole map as the game's universe XML: one sector element per cell that
// holds a sector, with its look and objects, and inside each station and ship the
// blocks the game expects (shields, wares, products, docked ships, wing members),
// made up from the station's kind, its product mask, the ship tables and fixed tables.
// A pure function of the map model; the export command owns the file. GUI-free.
#pragma once

#include "editor/core/map_model.h"

#include <cstdint>
#include <string>

namespace zv {

struct UniverseWriteOptions {
    bool WriteDust = true;   // dust clouds and nebulae
    bool AddShuttle = false; // the race-1 yards also list ship (7, 49)
};

// The whole file: every line ended by CR LF, nested lines indented by TABs.
std::string BuildUniverseXml(const MapModel& model, const UniverseWriteOptions& options);

// The side the writer gives a gate (0 north, 1 south, 2 west, 3 east, 4 broken): the
// kind's own for the neighbour and broken gates, from its position for a jump gate.
int UniverseGateSide(const TGateRec& gate);
// The angle the writer gives a gate: sides 1 to 3 turn an Alpha of 0 into the
// side's facing.
int32_t UniverseGateAlpha(const TGateRec& gate);
// Stores those angles in the map's gates, as the export leaves them (the map's saved
// flag is not touched).
void StoreDefaultGateAngles(MapModel& model);

} // namespace zv
