/*
 * Adding objects to the working copy of a sector: view points become kilometre presets or game
 * units, race list indices become type codes, and new stations and ships get their default
 * products and group numbers. Every adder and both repeat commands go through Put, which places
 * the object at its position, then runs the kind-specific fill, then marks the map unsaved.
 * RememberLastObject and RememberLastSysObject write the memories that RepeatLastObject and
 * RepeatLastSysObject later copy into a free slot under the mouse. A repeat fails before anything
 * changes when nothing is remembered or no slot is free.
 */
#include "editor/sector/sector_add.h"

#include "editor/core/map_routines.h"
#include "editor/core/type_tables.h"
#include "editor/sector/sector_edit.h"
#include "editor/sector/sector_gates.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_look.h"

namespace zv {

KmPosition PositionPreset(const SectorEditorState& state, int32_t x, int32_t y, int32_t mapWidth,
                          int32_t mapHeight, bool system, double hiddenKm)
{
    // MouseToUnits yields the view's horizontal and vertical offsets in game units, and each is
    // divided by UnitsPerKm: an Across of 3 * UnitsPerKm gives X = 3.0 km. Which stored axis the
    // vertical offset feeds depends on the view.
    const ViewUnits u = MouseToUnits(x, y, mapWidth, mapHeight, state.Zoom, system);
    KmPosition p;
    p.X = static_cast<double>(u.Across) / UnitsPerKm;
    const double up = static_cast<double>(u.Up) / UnitsPerKm;
    // The front view shows X and Y, so Z is the hidden axis; the other view shows X and Z and
    // hides Y.
    if (state.FrontView) {
        p.Y = up;
        p.Z = hiddenKm;
    } else {
        p.Z = up;
        p.Y = hiddenKm;
    }
    return p;
}

namespace {
// Races index the ten-entry table directly, so entry 0 is never read. With a range First = 20,
// Last = 24, index 4 gives 24 and index 5 gives -1.
int TypeOfIndex(const std::array<TCodeRange, 10>& ranges, int race, int index)
{
    if (race < 1 || race > 9 || index < 0)
        return -1;
    const TCodeRange& r = ranges[static_cast<size_t>(race)];
    return index <= r.Last - r.First ? r.First + index : -1;
}
// The inverse of TypeOfIndex: with First = 20, type 23 gives index 3, and a type outside the range
// gives -1.
int IndexOfType(const std::array<TCodeRange, 10>& ranges, int race, int type)
{
    if (race < 1 || race > 9 || !ranges[static_cast<size_t>(race)].Contains(type))
        return -1;
    return type - ranges[static_cast<size_t>(race)].First;
}
} // namespace

int StationTypeOfIndex(int race, int index) { return TypeOfIndex(StationTypeRange, race, index); }
int ShipTypeOfIndex(int race, int index) { return TypeOfIndex(ShipTypeRange, race, index); }
int StationIndexOfType(int race, int type) { return IndexOfType(StationTypeRange, race, type); }
int ShipIndexOfType(int race, int type) { return IndexOfType(ShipTypeRange, race, type); }

// The masks are 32-bit constants widened to uint64_t, so bits 32..63 of a new station's products
// are always clear.
uint64_t NewStationProducts(int stationType)
{
    switch (stationType) {
    case 3:
    case 55:
    case 104:
    case 155: return 0x3F800000u;
    case 205: return 0xFF800000u;
    default: return 0;
    }
}

// Each candidate group is checked against every used ship, so the result is the lowest free
// number. If used ships carry groups 1, 2 and 4, the result is 3. Skipping exceptSlot keeps the
// slot being filled from blocking the group it already holds.
int NewGroupNumber(const SectorWorkspace& ws, int exceptSlot)
{
    for (int g = 1; g <= 255; ++g) {
        bool taken = false;
        for (size_t i = 0; i < ws.WorkShips.size() && !taken; ++i)
            taken = static_cast<int>(i) != exceptSlot && ws.WorkShips[i].Used != 0 && ws.WorkShips[i].Group == g;
        if (!taken)
            return g;
    }
    return 0;
}

// Each axis is converted on its own by KmToUnits.
UnitPosition ToUnits(const KmPosition& km) { return {KmToUnits(km.X), KmToUnits(km.Y), KmToUnits(km.Z)}; }

namespace {
template <typename Fill>
void Put(SectorWorkspace& ws, MapModel& model, ObjectKind kind, int slot, const UnitPosition& at, Fill fill)
{
    // PlaceNewObject gets the position before fill runs, so fills that read X, Y or Z, such as a
    // gate's yaw, see the new place.
    const ObjectRef ref{kind, slot};
    PlaceNewObject(ws, ref, at.X, at.Y, at.Z);
    fill();
    model.MapSaved = false;
}
} // namespace

bool AddJumpGate(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int col, int row)
{
    // The slot and target checks come first, so a refused gate leaves the workspace and the map
    // untouched.
    if (slot < 0 || slot >= MaxGates || CheckGateTarget(model, ws, col, row) != GateTargetCheck::Ok)
        return false;
    // The id is taken before Put places the object.
    const int id = NextWorkGateId(ws, slot);
    Put(ws, model, ObjectKind::Gate, slot, at, [&] {
        TWorkGate& g = ws.WorkGates[static_cast<size_t>(slot)];
        g.GateKind = GateJump;
        g.GateId = static_cast<int8_t>(id);
        // The yaw is derived from the position that PlaceNewObject just stored.
        g.Alpha = GateYawFromPosition(g.X, g.Y, g.Z);
        LinkWorkGate(ws, model, slot, col, row);
    });
    return true;
}

void AddStation(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, const NewStation& s)
{
    Put(ws, model, ObjectKind::Station, slot, at, [&] {
        TWorkStation& e = ws.WorkStations.at(static_cast<size_t>(slot));
        // A race without a list or an index past its end gives -1, which is stored as type 0.
        const int type = StationTypeOfIndex(s.Race, s.TypeIndex);
        e.Race = static_cast<uint8_t>(s.Race);
        e.Shields = static_cast<uint8_t>(s.Shields);
        e.StationType = static_cast<int16_t>(type < 0 ? 0 : type);
        e.Debris = s.Debris ? 1 : 0;
        // Products follow the stored type, so a type that fell back to 0 gets the default case of
        // NewStationProducts.
        e.Products = NewStationProducts(e.StationType);
    });
}

void AddShip(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, const NewShip& s)
{
    Put(ws, model, ObjectKind::Ship, slot, at, [&] {
        TWorkShip& e = ws.WorkShips.at(static_cast<size_t>(slot));
        const int type = ShipTypeOfIndex(s.Race, s.TypeIndex);
        e.Race = static_cast<uint8_t>(s.Race);
        e.ShipType = static_cast<uint8_t>(type < 0 ? 0 : type);
        e.Debris = s.Debris ? 1 : 0;
        // Only group-leader types take a fresh group, with their own slot excluded from the
        // search. Every other ship starts in group 0.
        e.Group = static_cast<uint8_t>(IsGroupLeaderShipType(e.ShipType) ? NewGroupNumber(ws, slot) : 0);
    });
}

void AddAsteroid(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, const NewAsteroid& a)
{
    Put(ws, model, ObjectKind::Asteroid, slot, at, [&] {
        TWorkAsteroid& e = ws.WorkAsteroids.at(static_cast<size_t>(slot));
        e.Ore = static_cast<uint8_t>(a.Ore);
        e.AsteroidType = static_cast<uint8_t>(a.Type);
        e.Yield = static_cast<uint8_t>(a.Yield);
    });
}

// Index 9 is stored as race 14 and every other index as index + 1: 0 gives 1 and 8 gives 9.
// SpecialIndexOfRace reverses this, so 14 gives 9 and 3 gives 2.
int SpecialRaceOfIndex(int raceIndex) { return raceIndex + 1 == 10 ? 14 : raceIndex + 1; }
int SpecialIndexOfRace(int race) { return (race == 14 ? 10 : race) - 1; }

void AddSpecialObject(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int raceIndex,
                      int kindIndex)
{
    // Special objects live in the ship array, and their kind is encoded in ShipType as kindIndex +
    // 65, so kind 0 is stored as 65.
    Put(ws, model, ObjectKind::Ship, slot, at, [&] {
        TWorkShip& e = ws.WorkShips.at(static_cast<size_t>(slot));
        e.Race = static_cast<uint8_t>(SpecialRaceOfIndex(raceIndex));
        e.ShipType = static_cast<uint8_t>(kindIndex + 65);
    });
}

void AddDust(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int dustType)
{
    Put(ws, model, ObjectKind::Dust, slot, at,
        [&] { ws.WorkDust.at(static_cast<size_t>(slot)).DustType = static_cast<uint8_t>(dustType); });
}

void AddSun(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int sunType, TColor color)
{
    Put(ws, model, ObjectKind::Sun, slot, at, [&] {
        TWorkSun& e = ws.WorkSuns.at(static_cast<size_t>(slot));
        e.SunType = static_cast<uint8_t>(sunType);
        e.Color = StoredColor(color);
    });
}

void AddPlanet(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int planetType)
{
    Put(ws, model, ObjectKind::Planet, slot, at,
        [&] { ws.WorkPlanets.at(static_cast<size_t>(slot)).PlanetType = static_cast<uint8_t>(planetType); });
}

// The kind codes match RepeatedKind's order. For any other kind the function returns before
// touching the memory, so the last remembered object stays.
void RememberLastObject(SectorWorkspace& ws, int kind, int slot)
{
    TLastAddedObject& l = ws.LastAddedObject;
    const auto i = static_cast<size_t>(slot);
    switch (kind) {
    case 1: {
        const TWorkStation& e = ws.WorkStations.at(i);
        l.TypeCode = e.StationType;
        l.Race = e.Race;
        l.Debris = e.Debris;
        break;
    }
    case 2: {
        const TWorkShip& e = ws.WorkShips.at(i);
        l.TypeCode = e.ShipType;
        l.Race = e.Race;
        l.Debris = e.Debris;
        l.Group = e.Group;
        break;
    }
    case 3: {
        const TWorkAsteroid& e = ws.WorkAsteroids.at(i);
        l.TypeCode = e.AsteroidType;
        l.Ore = e.Ore;
        l.Yield = e.Yield;
        break;
    }
    // Dust sets only DustType; the other fields keep whatever an earlier object left in them.
    case 4: l.DustType = ws.WorkDust.at(i).DustType; break;
    default: return;
    }
    // Kind is written last, once the fields it governs are filled.
    l.Kind = static_cast<uint8_t>(kind);
}

// Kind 1 is a sun and kind 2 a planet, the codes RepeatedSysKind reads; any other kind leaves the
// memory unchanged.
void RememberLastSysObject(SectorWorkspace& ws, int kind, int slot)
{
    TLastAddedSysObject& l = ws.LastAddedSysObject;
    if (kind == 1) {
        l.SunType = ws.WorkSuns.at(static_cast<size_t>(slot)).SunType;
        l.SunColor = ws.WorkSuns.at(static_cast<size_t>(slot)).Color;
    } else if (kind == 2) {
        l.PlanetType = ws.WorkPlanets.at(static_cast<size_t>(slot)).PlanetType;
    } else {
        return;
    }
    l.Kind = static_cast<uint8_t>(kind);
}

namespace {
// The game position under the view point (x, y) by the mouse rule, straight in game
// units: a detour through kilometres rounds some points to the next unit, and the
// copy is then drawn a pixel beside the mouse. The axis the view hides gets `hidden`.
UnitPosition UnderTheMouse(const SectorEditorState& state, int32_t x, int32_t y, int32_t mapWidth,
                           int32_t mapHeight, bool system, int32_t hidden)
{
    const ViewUnits u = MouseToUnits(x, y, mapWidth, mapHeight, state.Zoom, system);
    return state.FrontView ? UnitPosition{u.Across, u.Up, hidden} : UnitPosition{u.Across, hidden, u.Up};
}
} // namespace

bool RepeatLastObject(SectorWorkspace& ws, MapModel& model, int32_t x, int32_t y, int32_t mapWidth,
                      int32_t mapHeight, double hiddenKm)
{
    const TLastAddedObject& l = ws.LastAddedObject;
    const std::optional<ObjectKind> repeated = RepeatedKind(l);
    if (!repeated)
        return false;
    const ObjectKind kind = *repeated;
    const int slot = FindFreeSlot(ws, static_cast<int>(kind));
    if (slot < 0)
        return false;
    // Objects use the non-system scale, and the hidden axis gets hiddenKm converted to units.
    const UnitPosition at = UnderTheMouse(ws.State, x, y, mapWidth, mapHeight, false, KmToUnits(hiddenKm));
    Put(ws, model, kind, slot, at, [&] {
        const auto i = static_cast<size_t>(slot);
        switch (kind) {
        case ObjectKind::Station: {
            TWorkStation& e = ws.WorkStations[i];
            e.Race = l.Race;
            e.StationType = l.TypeCode;
            e.Debris = l.Debris;
            break;
        }
        case ObjectKind::Ship: {
            TWorkShip& e = ws.WorkShips[i];
            e.Race = l.Race;
            e.ShipType = static_cast<uint8_t>(l.TypeCode);
            e.Debris = l.Debris;
            // A repeated group leader gets a fresh group. Any other ship reuses the remembered
            // group, so a repeated fighter joins the same group as the one it copies.
            e.Group = static_cast<uint8_t>(IsGroupLeaderShipType(e.ShipType) ? NewGroupNumber(ws, slot) : l.Group);
            break;
        }
        case ObjectKind::Asteroid: {
            TWorkAsteroid& e = ws.WorkAsteroids[i];
            e.AsteroidType = static_cast<uint8_t>(l.TypeCode);
            e.Ore = l.Ore;
            e.Yield = l.Yield;
            break;
        }
        // RepeatedKind yields only four kinds, so the remaining case is dust.
        default: ws.WorkDust[i].DustType = l.DustType; break;
        }
    });
    return true;
}

bool RepeatLastSysObject(SectorWorkspace& ws, MapModel& model, int32_t x, int32_t y, int32_t mapWidth,
                         int32_t mapHeight)
{
    const TLastAddedSysObject& l = ws.LastAddedSysObject;
    const std::optional<ObjectKind> repeated = RepeatedSysKind(l);
    if (!repeated)
        return false;
    const ObjectKind kind = *repeated;
    const int slot = FindFreeSlot(ws, static_cast<int>(kind));
    if (slot < 0)
        return false;
    // Suns and planets use the system scale, and their hidden axis is always 0.
    const UnitPosition at = UnderTheMouse(ws.State, x, y, mapWidth, mapHeight, true, 0);
    Put(ws, model, kind, slot, at, [&] {
        if (kind == ObjectKind::Sun) {
            ws.WorkSuns[static_cast<size_t>(slot)].SunType = l.SunType;
            ws.WorkSuns[static_cast<size_t>(slot)].Color = l.SunColor;
        } else {
            ws.WorkPlanets[static_cast<size_t>(slot)].PlanetType = l.PlanetType;
        }
    });
    return true;
}

} // namespace zv
