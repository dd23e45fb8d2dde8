// Small builders shared by the sector tests: a model on the heap with a saved map,
// and working entries placed by game units with their boxes set.
#pragma once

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

inline TSectorRec& Sec(MapModel& m, int c, int r) { return m.SectorTable[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
inline TObjectBlock& Blk(MapModel& m, int c, int r) { return m.ObjectTable[static_cast<size_t>(c)][static_cast<size_t>(r)]; }

inline TGateRec MakeGate(uint8_t kind, int8_t id, int tx, int ty, int tid)
{
    TGateRec g;
    g.GateKind = kind;
    g.GateId = id;
    g.TargetX = static_cast<uint8_t>(tx);
    g.TargetY = static_cast<uint8_t>(ty);
    g.TargetGateId = static_cast<uint8_t>(tid);
    return g;
}

inline void AddStoredGate(MapModel& m, int c, int r, const TGateRec& g)
{
    TSectorRec& s = Sec(m, c, r);
    s.Race = s.Race == 0 ? 1 : s.Race;
    Blk(m, c, r).Gates[s.GateCount] = g;
    ++s.GateCount;
}

// Puts an object of a kind in slot `slot` at (x, y, z) game units, used, with both
// boxes by the rectangle rule; returns its code.
inline int Place(SectorWorkspace& ws, ObjectKind kind, int slot, int32_t x, int32_t y, int32_t z)
{
    const ObjectRef ref{kind, slot};
    ws.Visit(ref, [&](auto& e) {
        e.X = x;
        e.Y = y;
        e.Z = z;
        e.Used = 1;
    });
    UpdateViewRects(ws, ref);
    return ObjectCodeOf(ref);
}

// Game units of unzoomed pixel offset p from the centre (the middle of that pixel).
constexpr int32_t Px(int p) { return p * UnitsPerPixel; }

} // namespace zv::test
