// Small builders shared by the sector tests: a model on the heap with a saved map,
// and working entries placed by game units with their boxes set.
#pragma once

#include "core/map_fixture.h"
#include "editor/core/map_model.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_workspace.h"

#include <memory>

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

} // namespace zv::test
