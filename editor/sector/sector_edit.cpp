/*
 * Mouse-driven edits of the sector's working objects: dropping a dragged object at a view point,
 * deleting by press or by band, and removing a gate's partner. It also maps the last-object
 * memories to object kinds and picks the message key shown when an array is full. Each edit that
 * changes anything marks the map unsaved. A drop also refreshes the object's view rectangles so
 * drawing and hit tests follow the new place.
 */
#include "editor/sector/sector_edit.h"

#include "editor/core/map_routines.h"
#include "editor/sector/sector_objects.h"

#include <algorithm>

namespace zv {
namespace {

// For a TWorkGate, overload resolution picks this non-template overload over the template, so a
// dragged gate also takes its yaw from its new position. In both overloads the hidden axis keeps
// its stored value.
void SetViewCoordinates(TWorkGate& e, const ViewUnits& u, bool frontView)
{
    e.X = u.Across;
    (frontView ? e.Y : e.Z) = u.Up;
    e.Alpha = GateYawFromPosition(e.X, e.Y, e.Z);
}

template <typename Work>
void SetViewCoordinates(Work& e, const ViewUnits& u, bool frontView)
{
    e.X = u.Across;
    (frontView ? e.Y : e.Z) = u.Up;
}

// Frees every used slot of an array whose drawn centre lies in the band.
template <typename Array>
int FreeInBand(Array& entries, const ViewRect& band, const SectorEditorState& st)
{
    int n = 0;
    for (auto& e : entries) {
        if (e.Used == 0)
            continue;
        // The test uses the centre as drawn at the current zoom and view, not the stored
        // coordinates.
        const ViewPoint c = DrawnCentre(RectInView(e, st.FrontView), st.Zoom);
        if (band.Contains(c.X, c.Y)) {
            e.Used = 0;
            ++n;
        }
    }
    return n;
}

} // namespace

bool DropObject(SectorWorkspace& ws, MapModel& model, int code, bool moved, int32_t x, int32_t y,
                int32_t mapWidth, int32_t mapHeight)
{
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    // An unmoved press, a code that names no used object, or an empty map stores nothing and
    // reports false.
    if (!moved || !ref || mapWidth <= 0 || mapHeight <= 0)
        return false;
    // A release beyond the view would store a place that is never drawn or hit again.
    x = std::clamp(x, 0, mapWidth - 1);
    y = std::clamp(y, 0, mapHeight - 1);
    // The kind's scale decides between the object and system conversions, the same choice the
    // repeat commands make with their fixed flag.
    const bool sys = UnitsPerPixelOf(ref->Kind) == SysUnitsPerPixel;
    const ViewUnits u = MouseToUnits(x, y, mapWidth, mapHeight, ws.State.Zoom, sys);
    const bool front = ws.State.FrontView;
    ws.Visit(*ref, [&](auto& e) { SetViewCoordinates(e, u, front); });
    UpdateViewRects(ws, *ref);
    model.MapSaved = false;
    return true;
}

void RemoveWorkGatePartner(SectorWorkspace& ws, MapModel& model, int slot)
{
    if (slot < 0 || slot >= MaxGates)
        return;
    // A copy is taken, so the loop below can clear other gates without changing the values it
    // compares against.
    const TWorkGate gate = ws.WorkGates[static_cast<size_t>(slot)];
    // Nothing is done when the gate has no partner or when RemoveGatePartner reports success.
    if (!GateHasPartner(gate) || RemoveGatePartner(model, ws.Col, ws.Row, gate))
        return;
    if (gate.TargetX != ws.Col || gate.TargetY != ws.Row)
        return; // outside the table
    // The partner lies in this very sector: the stored block is overwritten when the
    // editor closes, so it is the working gate that must go.
    const auto id = static_cast<int8_t>(gate.TargetGateId);
    for (size_t i = 0; i < ws.WorkGates.size(); ++i) {
        TWorkGate& g = ws.WorkGates[i];
        // Only used gates other than this one, with the same id and a target in this sector, are
        // freed.
        if (static_cast<int>(i) != slot && g.Used != 0 && g.GateId == id && g.TargetX == ws.Col
            && g.TargetY == ws.Row)
            g.Used = 0;
    }
}

bool DeleteByPress(SectorWorkspace& ws, MapModel& model, int code)
{
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    if (!ref)
        return false;
    // Gates lose their partner before they are freed. Suns, planets and dust cannot be deleted by
    // a press, and for them the function returns false without changes.
    switch (ref->Kind) {
    case ObjectKind::Gate: RemoveWorkGatePartner(ws, model, ref->Slot); break;
    case ObjectKind::Station:
    case ObjectKind::Ship:
    case ObjectKind::Asteroid: break;
    default: return false;
    }
    ws.Visit(*ref, [](auto& e) { e.Used = 0; });
    model.MapSaved = false;
    return true;
}

int DeleteInBand(SectorWorkspace& ws, MapModel& model, ViewRect band)
{
    // Stations, ships, asteroids and dust are hidden in the system-objects view, and
    // what it shows (suns and planets) a band never deletes.
    if (ws.State.SysObjMode)
        return 0;
    const ViewRect b = band.Normalized();
    const SectorEditorState& st = ws.State;
    // Gates are never freed by a band. The sum counts the slots freed across the four arrays.
    const int n = FreeInBand(ws.WorkStations, b, st) + FreeInBand(ws.WorkShips, b, st)
        + FreeInBand(ws.WorkAsteroids, b, st) + FreeInBand(ws.WorkDust, b, st);
    // An empty band leaves the saved state alone.
    if (n > 0)
        model.MapSaved = false;
    return n;
}

std::optional<ObjectKind> RepeatedKind(const TLastAddedObject& last)
{
    static constexpr ObjectKind Kinds[] = {ObjectKind::Station, ObjectKind::Ship, ObjectKind::Asteroid,
                                           ObjectKind::Dust};
    // 0 means nothing is remembered, and codes 1..4 follow RememberLastObject's numbering.
    if (last.Kind < 1 || last.Kind > 4)
        return std::nullopt;
    return Kinds[last.Kind - 1];
}

std::optional<ObjectKind> RepeatedSysKind(const TLastAddedSysObject& last)
{
    if (last.Kind == 1)
        return ObjectKind::Sun;
    if (last.Kind == 2)
        return ObjectKind::Planet;
    return std::nullopt;
}

const char* NoRoomTextKey(const SectorWorkspace& ws, ObjectKind kind)
{
    // The keys are indexed by the ObjectKind value, so their order must follow the enum's order.
    static const char* const Keys[ObjectKindCount] = {"NoFreeGate", "NoFreeStation", "NoFreeShip", "NoFreeAsteroid",
                                                      "NoFreeSun",  "NoFreePlanet",  "NoFreeDust"};
    const int k = static_cast<int>(kind);
    // nullptr means either an invalid kind or a kind that still has a free slot, so no message is
    // needed.
    if (k < 0 || k >= ObjectKindCount || FindFreeSlot(ws, k) >= 0)
        return nullptr;
    return Keys[k];
}

} // namespace zv
