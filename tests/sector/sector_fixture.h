// Small builders shared by the sector tests: a model on the heap with a saved map,
// and working entries placed by game units with their boxes set.
#pragma once

#include "core/map_fixture.h"
#include "core/model_snapshot.h"
#include "editor/core/map_model.h"
#include "editor/core/record_codec.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_workspace.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zv::test {

inline std::unique_ptr<MapModel> SavedModel()
{
    auto m = std::make_unique<MapModel>();
    m->MapSaved = true;
    return m;
}

using test::Blk;
using test::Sec;

// A saved map and the workspace of the cell being edited, which holds a sector of
// race 1: the set-up of the tests of the editing rules.
struct EditedSector {
    std::unique_ptr<MapModel> model = SavedModel();
    SectorWorkspace ws;
    void Open(int col, int row)
    {
        ws.Col = col;
        ws.Row = row;
        Sec(*model, col, row).Race = 1;
    }
};

inline void AddStoredGate(MapModel& m, int c, int r, const TGateRec& g)
{
    if (Sec(m, c, r).Race == 0)
        Sec(m, c, r).Race = 1;
    AddGate(m, c, r, g);
}

// Puts a new object of a kind in slot `slot` at (x, y, z) game units; returns its code.
inline int Place(SectorWorkspace& ws, ObjectKind kind, int slot, int32_t x, int32_t y, int32_t z)
{
    PlaceNewObject(ws, {kind, slot}, x, y, z);
    return ObjectCodeOf({kind, slot});
}

// Marks the first n slots of an array used (all of them for n < 0).
template <typename Array>
void UseSlots(Array& entries, int n = -1)
{
    for (size_t i = 0; i < entries.size() && (n < 0 || static_cast<int>(i) < n); ++i)
        entries[i].Used = 1;
}

// The current-pixel point where the icon of used object `code` is drawn (its centre),
// in the view and zoom of the workspace's state.
inline ViewPoint DrawnCentreOf(const SectorWorkspace& ws, int code)
{
    const auto ref = ws.UsedObject(code);
    if (!ref)
        return {};
    return ws.Visit(*ref, [&](const auto& e) { return DrawnCentre(RectInView(e, ws.State.FrontView), ws.State.Zoom); });
}

// Game units of unzoomed pixel offset p from the centre (the middle of that pixel).
constexpr int32_t Px(int p) { return p * UnitsPerPixel; }

// Everything a dialog of the sector editor could write: the seven working arrays as
// packed bytes with each slot's used flag and boxes, the memories of the last added
// objects, and the whole model with MapSaved (test::Snapshot). Take one before a dialog
// and one after; Difference names what changed ("" for nothing), so Cancel and OK with
// nothing changed are checked by state, not by a return value.
class SectorSnapshot {
public:
    SectorSnapshot(const MapModel& model, const SectorWorkspace& ws) : mapSaved_(model.MapSaved)
    {
        Work("gate", ws.WorkGates);
        Work("sun", ws.WorkSuns);
        Work("planet", ws.WorkPlanets);
        Work("dust", ws.WorkDust);
        Work("asteroid", ws.WorkAsteroids);
        Work("station", ws.WorkStations);
        Work("ship", ws.WorkShips);
        const TLastAddedObject& l = ws.LastAddedObject;
        std::string last;
        for (int v : {int(l.Kind), int(l.Group), int(l.Race), int(l.TypeCode), int(l.Debris), int(l.Ore), int(l.Yield),
                      int(l.DustType)})
            last += std::to_string(v) + ' ';
        parts_.Add("last object", last);
        const TLastAddedSysObject& s = ws.LastAddedSysObject;
        parts_.Add("last sun or planet", std::to_string(s.Kind) + ' ' + std::to_string(s.SunType) + ' '
                                             + std::to_string(s.SunColor) + ' ' + std::to_string(s.PlanetType));
        parts_.AddModel(model);
    }

    // What differs from `before`, one line each; MapSaved only when it counts.
    std::string Difference(const SectorSnapshot& before, bool mapSavedCounts = true) const
    {
        return parts_.Difference(before.parts_, mapSavedCounts ? std::set<std::string>{} : std::set<std::string>{"MapSaved"});
    }

    bool MapSaved() const { return mapSaved_; }

private:
    template <typename Array>
    void Work(const char* kind, const Array& entries)
    {
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            std::string bytes = EncodeRecord(e.Record());
            bytes += char(e.Used);
            for (const ViewRect& r : {e.FrontRect, e.TopRect})
                bytes += std::to_string(r.Left) + ',' + std::to_string(r.Top) + ',' + std::to_string(r.Right) + ','
                    + std::to_string(r.Bottom) + ';';
            parts_.Add(std::string(kind) + " slot " + std::to_string(i), std::move(bytes));
        }
    }

    Snapshot parts_;
    bool mapSaved_ = false;
};

} // namespace zv::test
