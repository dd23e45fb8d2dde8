// The rules of adding objects to the sector being edited: where a dialog's position
// fields start, the type codes and product masks of new stations and ships, group
// numbers, the memories of the last added objects and the two repeat commands. The
// add commands of the window (forms/add_commands.cpp) only collect values through
// their dialogs and call these. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_workspace.h"

#include <cstdint>

namespace zv {

// Kilometres to start a dialog's position fields with.
struct KmPosition {
    double X = 0, Y = 0, Z = 0;
    bool operator==(const KmPosition&) const = default;
};

// The position under the view point (x, y) of a map of mapWidth x mapHeight at the
// state's zoom and view, in kilometres (the mouse rule, 64-bit, x 40 for suns and
// planets); the axis the view hides gets `hiddenKm`.
KmPosition PositionPreset(const SectorEditorState& state, int32_t x, int32_t y, int32_t mapWidth,
                          int32_t mapHeight, bool system, double hiddenKm);

// The type code of entry `index` of a race's station or ship list; -1 when the race
// has no list (any race outside 1 to 9) or the index lies outside it.
int StationTypeOfIndex(int race, int index);
int ShipTypeOfIndex(int race, int index);
// The list index of a type code in its race's list; -1 when it is not there.
int StationIndexOfType(int race, int type);
int ShipIndexOfType(int race, int type);

// Products of a new station: shipyards start with the ships they build by default
// (bits 23..29, the big shipyard 205 bits 23..31); every other station with none.
uint64_t NewStationProducts(int stationType);

// The smallest group number from 1 up that no used working ship other than
// `exceptSlot` carries; 0 when all 255 are taken.
int NewGroupNumber(const SectorWorkspace& ws, int exceptSlot = -1);

// A position in game units.
struct UnitPosition {
    int32_t X = 0, Y = 0, Z = 0;
};
UnitPosition ToUnits(const KmPosition& km);

// Each adder fills a cleared slot (FindFreeSlot's) and marks the map unsaved.
struct NewStation {
    int Race = 0;      // 1..9
    int TypeIndex = 0; // in the race's list
    int Shields = 5;
    bool Debris = false;
};
struct NewShip {
    int Race = 0;
    int TypeIndex = 0;
    bool Debris = false;
};
struct NewAsteroid {
    int Ore = 0;
    int Type = 0;
    int Yield = 3;
};
// A gate leads to (col, row) and its partner is written there; false (nothing
// added) when the target is refused.
bool AddJumpGate(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int col, int row);
void AddStation(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, const NewStation& s);
void AddShip(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, const NewShip& s);
void AddAsteroid(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, const NewAsteroid& a);
// raceIndex: the race list's index (0..9, the last the unknown race, stored as 14).
void AddSpecialObject(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int raceIndex,
                      int kindIndex);
void AddDust(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int dustType);
// color: the swatch colour as the editor shows it (TColor); stored by StoredColor.
void AddSun(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int sunType, TColor color);
void AddPlanet(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int planetType);

// The race code a special object's race list index stands for, and back.
int SpecialRaceOfIndex(int raceIndex);
int SpecialIndexOfRace(int race);

// Stores working entry `slot` of a kind (1 station, 2 ship, 3 asteroid, 4 dust) as
// the last added object.
void RememberLastObject(SectorWorkspace& ws, int kind, int slot);
void RememberLastSysObject(SectorWorkspace& ws, int kind, int slot);

// The repeat commands: a copy of the last object at the view point (x, y), without a
// dialog. The hidden axis gets `hiddenKm` for objects and 0 for suns and planets.
// False (nothing changes) when nothing is remembered or the array is full.
bool RepeatLastObject(SectorWorkspace& ws, MapModel& model, int32_t x, int32_t y, int32_t mapWidth,
                      int32_t mapHeight, double hiddenKm);
bool RepeatLastSysObject(SectorWorkspace& ws, MapModel& model, int32_t x, int32_t y, int32_t mapWidth,
                         int32_t mapHeight);

} // namespace zv
