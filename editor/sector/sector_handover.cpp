/*
 * Moves one map cell's objects between the model's fixed per-cell tables and a SectorWorkspace,
 * and wraps an editor session between the two moves. UnpackSector copies the first stored-count
 * entries of each of the seven kinds into the workspace's work arrays, marks them used and
 * computes their view boxes. PackSector zeroes the cell's arrays and appends back only the used
 * entries, recounting each kind. RunSectorEditor unpacks onto a heap workspace, runs the callback,
 * then packs, carries the last added system object out and rebuilds jump links, on return and on
 * exception alike.
 */
#include "editor/sector/sector_handover.h"

#include "editor/core/map_routines.h"
#include "editor/sector/sector_geometry.h"

#include <algorithm>
#include <memory>

namespace zv {
namespace {

template <typename Work, typename Rec, size_t N>
void UnpackKind(std::array<Work, N>& work, const std::array<Rec, N>& stored, int count, int32_t unitsPerPixel)
{
    // A count from a damaged file may exceed the array: never read or write past it.
    const int n = std::clamp(count, 0, static_cast<int>(N));
    for (int i = 0; i < n; ++i) {
        Work& w = work[static_cast<size_t>(i)];
        // Assigns only the stored-record base of the work entry; the work-only fields keep what
        // ClearArrays left until Used and the view boxes are set next.
        static_cast<Rec&>(w) = stored[static_cast<size_t>(i)];
        w.Used = 1;
        // Each kind passes its own scale: suns and planets use SysUnitsPerPixel, all other kinds
        // UnitsPerPixel.
        SetViewRects(w, unitsPerPixel);
    }
}

template <typename Work, typename Rec, size_t N>
void PackKind(const std::array<Work, N>& work, std::array<Rec, N>& stored, uint8_t& count)
{
    // Zeroing first leaves no stale entry beyond the new count after objects were deleted.
    stored = {};
    count = 0;
    // Gaps close up in slot order: used slots 0, 3 and 5 become stored entries 0, 1 and 2 with a
    // count of 3, AppendEntry advancing the count it takes by reference.
    for (const Work& w : work)
        if (w.Used != 0)
            AppendEntry(stored, count, w.Record());
}

} // namespace

void UnpackSector(const MapModel& model, int col, int row, SectorWorkspace& ws)
{
    // Cleared before the bounds check, so a cell outside the table still yields an empty workspace
    // with its cell set.
    ws.ClearArrays();
    ws.Col = col;
    ws.Row = row;
    if (!MapModel::InTable(col, row))
        return;
    const TSectorRec& r = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
    const TObjectBlock& b = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
    UnpackKind(ws.WorkGates, b.Gates, r.GateCount, UnitsPerPixel);
    UnpackKind(ws.WorkSuns, b.Suns, r.SunCount, SysUnitsPerPixel);
    UnpackKind(ws.WorkPlanets, b.Planets, r.PlanetCount, SysUnitsPerPixel);
    UnpackKind(ws.WorkDust, b.Dust, r.DustCount, UnitsPerPixel);
    UnpackKind(ws.WorkAsteroids, b.Asteroids, r.AsteroidCount, UnitsPerPixel);
    UnpackKind(ws.WorkStations, b.Stations, r.StationCount, UnitsPerPixel);
    UnpackKind(ws.WorkShips, b.Ships, r.ShipCount, UnitsPerPixel);
}

void PackSector(const SectorWorkspace& ws, MapModel& model)
{
    // A workspace whose cell lies outside the table writes nothing back.
    if (!MapModel::InTable(ws.Col, ws.Row))
        return;
    TSectorRec& r = model.SectorTable[static_cast<size_t>(ws.Col)][static_cast<size_t>(ws.Row)];
    TObjectBlock& b = model.ObjectTable[static_cast<size_t>(ws.Col)][static_cast<size_t>(ws.Row)];
    PackKind(ws.WorkGates, b.Gates, r.GateCount);
    PackKind(ws.WorkSuns, b.Suns, r.SunCount);
    PackKind(ws.WorkPlanets, b.Planets, r.PlanetCount);
    PackKind(ws.WorkDust, b.Dust, r.DustCount);
    PackKind(ws.WorkAsteroids, b.Asteroids, r.AsteroidCount);
    PackKind(ws.WorkStations, b.Stations, r.StationCount);
    PackKind(ws.WorkShips, b.Ships, r.ShipCount);
}

void RunSectorEditor(MapModel& model, int col, int row, TLastAddedSysObject& lastSysObject,
                     const std::function<void(SectorWorkspace&)>& show)
{
    // Large: on the heap, as every working copy of a sector.
    auto ws = std::make_unique<SectorWorkspace>();
    UnpackSector(model, col, row, *ws);
    ws->LastAddedSysObject = lastSysObject;
    // Shared by the normal and the exception path, so both leave the model in the same packed
    // state.
    auto finish = [&] {
        PackSector(*ws, model);
        lastSysObject = ws->LastAddedSysObject;
        // Runs after packing so the links are rebuilt from the gates just written back.
        RebuildJumpLinks(model);
    };
    try {
        // With an empty callback the workspace is still packed back, which recounts each kind from
        // its used slots.
        if (show)
            show(*ws);
    } catch (...) {
        finish();
        // Rethrows the original exception once the workspace is saved.
        throw;
    }
    finish();
}

} // namespace zv
