// Builders for tests that set up sectors and gates in a map model by hand.
#pragma once

#include "editor/core/map_model.h"

namespace zv::test {

inline TSectorRec& Sec(MapModel& m, int c, int r) { return m.SectorTable[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
inline TObjectBlock& Blk(MapModel& m, int c, int r) { return m.ObjectTable[static_cast<size_t>(c)][static_cast<size_t>(r)]; }

inline TGateRec Gate(uint8_t kind, int8_t id, int tx, int ty, int tid)
{
    TGateRec g;
    g.GateKind = kind;
    g.GateId = id;
    g.TargetX = static_cast<uint8_t>(tx);
    g.TargetY = static_cast<uint8_t>(ty);
    g.TargetGateId = static_cast<uint8_t>(tid);
    return g;
}

// Appends a gate to the cell's stored gates (the count is not checked).
inline void AddGate(MapModel& m, int c, int r, const TGateRec& g)
{
    TSectorRec& s = Sec(m, c, r);
    Blk(m, c, r).Gates[s.GateCount] = g;
    ++s.GateCount;
}

} // namespace zv::test
