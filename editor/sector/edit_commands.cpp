/*
 * Runs the sector editor's delete, owner, ore and properties-routing commands directly on
 * SectorWorkspace's working arrays. Each command first resolves its code through ws.UsedObject, so
 * free slots and out-of-range codes fall into the do-nothing path. Deleting commands mark MapModel
 * unsaved and clear the selection code. DeleteCategory takes its freeze handling from the RuleOf
 * table, which also supplies the question and caption keys. ComputePopupStates only reads the
 * workspace, so it can be recomputed whenever a popup opens.
 */
#include "editor/sector/edit_commands.h"

#include "editor/core/type_tables.h"
#include "editor/sector/sector_edit.h"

#include <algorithm>

namespace zv {

namespace {

// Ships of this type and above go to the special-object dialog. For example, type 64 routes to
// ObjProp and type 65 to AddSpec.
constexpr int FirstSpecialShipType = 65;

// Used entries are counted before every entry is reset to a value-initialised one. The return is
// therefore the number of objects removed, not the array size.
template <typename Array>
int ZeroAll(Array& entries)
{
    const auto n = static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.Used != 0; }));
    std::fill(entries.begin(), entries.end(), typename Array::value_type{});
    return n;
}

// Only Used is cleared, so the rest of the slot is left as it was. A negative ore matches every
// used asteroid.
int FreeAsteroidsOf(SectorWorkspace& ws, int ore)
{
    int n = 0;
    for (TWorkAsteroid& a : ws.WorkAsteroids)
        if (a.Used != 0 && (ore < 0 || a.Ore == ore)) {
            a.Used = 0;
            ++n;
        }
    return n;
}

template <typename Array>
bool AnyUsed(const Array& entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.Used != 0; });
}

} // namespace

void ForgetSelectedObject(SectorWorkspace& ws, bool unfreeze)
{
    ws.State.SelectedObject = NoObject;
    if (unfreeze)
        ws.State.SelectionFrozen = false;
}

bool NeedsCarrierQuestion(const SectorWorkspace& ws, int code)
{
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    if (!ref || ref->Kind != ObjectKind::Ship)
        return false;
    const TWorkShip& s = ws.WorkShips[static_cast<size_t>(ref->Slot)];
    // A carrier without a group, or a grouped ship that is not a carrier, is deleted without
    // asking.
    return IsCarrierShipType(s.ShipType) && s.Group != 0;
}

DeleteOutcome DeleteSelectedObject(SectorWorkspace& ws, MapModel& model, int code,
                                   const std::function<CarrierAnswer()>& ask)
{
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    DeleteOutcome outcome = DeleteOutcome::Nothing;
    if (ref) {
        switch (ref->Kind) {
        // The gate's partner is removed first, and the common step below then frees the gate
        // itself.
        case ObjectKind::Gate: RemoveWorkGatePartner(ws, model, ref->Slot); outcome = DeleteOutcome::Deleted; break;
        case ObjectKind::Station:
        case ObjectKind::Asteroid:
        case ObjectKind::Dust: outcome = DeleteOutcome::Deleted; break;
        case ObjectKind::Ship: {
            outcome = DeleteOutcome::Deleted;
            // Ordinary ships, and carriers with Group 0, go straight to the common Used = 0 step.
            if (!NeedsCarrierQuestion(ws, code))
                break;
            // A missing callback counts as Cancel, so a grouped carrier is never deleted
            // unanswered.
            const CarrierAnswer answer = ask ? ask() : CarrierAnswer::Cancel;
            // Cancel returns before the map is marked changed and keeps the selection; only the
            // freeze ends.
            if (answer == CarrierAnswer::Cancel) {
                ws.State.SelectionFrozen = false;
                return DeleteOutcome::Cancelled;
            }
            // The group is copied out because the loop also reaches the carrier itself, clearing
            // its Used on Yes or its Group on No. The common step below then frees the carrier in
            // both cases.
            const uint8_t group = ws.WorkShips[static_cast<size_t>(ref->Slot)].Group;
            for (TWorkShip& s : ws.WorkShips) {
                if (s.Used == 0 || s.Group != group)
                    continue;
                if (answer == CarrierAnswer::Yes)
                    s.Used = 0;
                else
                    s.Group = 0;
            }
            break;
        }
        case ObjectKind::Sun:
        // Suns and planets yield Nothing here, but they still reach the changed-mark and the
        // forget below.
        case ObjectKind::Planet: break;
        }
        if (outcome == DeleteOutcome::Deleted)
            ws.Visit(*ref, [](auto& e) { e.Used = 0; });
    }
    // This runs on every path except Cancel, even when nothing was deleted.
    model.MapSaved = false;
    ForgetSelectedObject(ws, true);
    return outcome;
}

bool DeleteSystemObject(SectorWorkspace& ws, MapModel& model, int code)
{
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    const bool fits = ref && (ref->Kind == ObjectKind::Sun || ref->Kind == ObjectKind::Planet);
    if (fits)
        ws.Visit(*ref, [](auto& e) { e.Used = 0; });
    model.MapSaved = false;
    // Unlike the object delete, this keeps a popup's freeze.
    ForgetSelectedObject(ws, false);
    return fits;
}

const CategoryDeleteRule& RuleOf(CategoryDelete c)
{
    // The table is indexed by the CategoryDelete value, so its rows must stay in the enum order.
    // Only the first six rows end a popup's freeze.
    static const CategoryDeleteRule rules[CategoryDeleteCount] = {
        {"ConfirmDelFab", "DelObjects", true},   {"ConfirmDelShip", "DelObjects", true},
        {"ConfirmDelete4", "DelObjects", true},  {"ConfirmDelOre", "DelObjects", true},
        {"ConfirmDelSil", "DelObjects", true},   {"ConfirmDelSar", "DelObjects", true},
        {"ConfirmDelAster", "DelObjects", false}, {"ConfirmDelete3", "ClearMap", false},
    };
    // An out-of-range value gets the last row instead of reading past the table.
    const int i = std::clamp(static_cast<int>(c), 0, CategoryDeleteCount - 1);
    return rules[i];
}

int DeleteCategory(SectorWorkspace& ws, MapModel& model, CategoryDelete c)
{
    int n = 0;
    switch (c) {
    case CategoryDelete::Stations: n = ZeroAll(ws.WorkStations); break;
    case CategoryDelete::Ships: n = ZeroAll(ws.WorkShips); break;
    case CategoryDelete::Dust: n = ZeroAll(ws.WorkDust); break;
    // Ore kinds 0, 1 and 2 free only the used asteroids of that resource, while AllAsteroids
    // zeroes the whole array.
    case CategoryDelete::Ore: n = FreeAsteroidsOf(ws, 0); break;
    case CategoryDelete::Silicon: n = FreeAsteroidsOf(ws, 1); break;
    case CategoryDelete::Sarvite: n = FreeAsteroidsOf(ws, 2); break;
    case CategoryDelete::AllAsteroids: n = ZeroAll(ws.WorkAsteroids); break;
    case CategoryDelete::ClearSector:
        // The four counts are summed. Suns, planets and gates are left as they are.
        n = ZeroAll(ws.WorkStations) + ZeroAll(ws.WorkShips) + ZeroAll(ws.WorkAsteroids) + ZeroAll(ws.WorkDust);
        break;
    }
    model.MapSaved = false;
    ForgetSelectedObject(ws, RuleOf(c).ClearsFreeze);
    return n;
}

bool SetObjectOwner(SectorWorkspace& ws, MapModel& model, int code, int race)
{
    // The map is marked changed before the checks, so a rejected code or race still marks it.
    model.MapSaved = false;
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    // The race must fit the uint8_t Race field.
    if (!ref || race < 0 || race > 255)
        return false;
    const auto r = static_cast<uint8_t>(race);
    if (ref->Kind == ObjectKind::Station)
        ws.WorkStations[static_cast<size_t>(ref->Slot)].Race = r;
    else if (ref->Kind == ObjectKind::Ship)
        ws.WorkShips[static_cast<size_t>(ref->Slot)].Race = r;
    else
        return false;
    return true;
}

bool SetAsteroidOre(SectorWorkspace& ws, MapModel& model, int code, int ore)
{
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    // Unlike SetObjectOwner, this marks the map changed only on success.
    if (!ref || ref->Kind != ObjectKind::Asteroid || ore < 0 || ore > 2)
        return false;
    ws.WorkAsteroids[static_cast<size_t>(ref->Slot)].Ore = static_cast<uint8_t>(ore);
    model.MapSaved = false;
    return true;
}

PropertiesRoute RouteProperties(const SectorWorkspace& ws, int code)
{
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    if (!ref)
        return PropertiesRoute::None;
    switch (ref->Kind) {
    case ObjectKind::Dust:
    case ObjectKind::Sun:
    case ObjectKind::Planet: return PropertiesRoute::AddSysObj;
    case ObjectKind::Ship:
        if (ws.WorkShips[static_cast<size_t>(ref->Slot)].ShipType >= FirstSpecialShipType)
            return PropertiesRoute::AddSpec;
        break;
    default: break;
    }
    // Gates, stations, asteroids and ordinary ships all land here.
    return PropertiesRoute::ObjProp;
}

PopupStates ComputePopupStates(const SectorWorkspace& ws, bool overObject)
{
    PopupStates p;
    const int code = ws.State.SelectedObject;
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    // Without a reference, Gate and slot 0 are only placeholders. Every use below is guarded by
    // ref, by named, or by the RouteProperties check.
    const ObjectKind kind = ref ? ref->Kind : ObjectKind::Gate;
    const auto slot = ref ? static_cast<size_t>(ref->Slot) : 0;
    const bool named = ref && (kind == ObjectKind::Station || kind == ObjectKind::Ship);
    p.DeleteSel = overObject && ref.has_value();
    p.SetName = p.DelName = named;
    if (named) {
        const int race = kind == ObjectKind::Station ? ws.WorkStations[slot].Race : ws.WorkShips[slot].Race;
        // OwnerChecked[i] stands for Owner(i + 1) and is checked when Race equals i + 1. A race of
        // 0 or above 9 leaves all nine unchecked.
        for (int i = 0; i < 9; ++i)
            p.OwnerChecked[static_cast<size_t>(i)] = race == i + 1;
    }
    // Only jump gates have properties of their own.
    p.Prop1 = overObject && RouteProperties(ws, code) != PropertiesRoute::None
        && (kind != ObjectKind::Gate || ws.WorkGates[slot].GateKind == GateJump);
    p.ResType = ref && kind == ObjectKind::Asteroid;
    if (p.ResType)
        for (int i = 0; i < 3; ++i)
            p.OreChecked[static_cast<size_t>(i)] = ws.WorkAsteroids[slot].Ore == i;
    // Kind 0 means nothing has been added yet, so there is nothing to repeat.
    p.AddLast = !overObject && ws.LastAddedObject.Kind != 0;

    const bool sysObject = ref && (kind == ObjectKind::Sun || kind == ObjectKind::Planet);
    // The system popup's delete and properties items follow the selection alone, not overObject.
    p.AddLast2 = !overObject && ws.LastAddedSysObject.Kind != 0;
    p.DeleteSel2 = p.Prop2 = sysObject;

    // Each category item is enabled when its array has any used entry. ClearSector is enabled when
    // any of the four arrays has one.
    p.Stations = AnyUsed(ws.WorkStations);
    p.Ships = AnyUsed(ws.WorkShips);
    p.Dust = AnyUsed(ws.WorkDust);
    p.Asteroids = AnyUsed(ws.WorkAsteroids);
    p.ClearSector = p.Stations || p.Ships || p.Dust || p.Asteroids;
    return p;
}

} // namespace zv
