/*
 * Pairs a working jump gate with a partner record in another cell's stored gates. CheckGateTarget
 * screens the target first. LinkWorkGate then takes a free partner number from that cell's stored
 * gates and appends a partner that points back at this cell and at the gate's number.
 * RelinkWorkGate removes the old partner through RemoveWorkGatePartner while the gate still names
 * its old target, then links again and recomputes the yaw.
 */
#include "editor/sector/sector_gates.h"

#include "editor/core/map_routines.h"
#include "editor/sector/sector_edit.h"

#include <algorithm>

namespace zv {

GateTargetCheck CheckGateTarget(const MapModel& model, const SectorWorkspace& ws, int col, int row)
{
    // The checks run in this order, so HasSector and the sector table are never read for a cell
    // outside the table, and Full is reported only for an existing sector other than this one.
    if (!MapModel::InTable(col, row))
        return GateTargetCheck::OutsideTable;
    if (!model.HasSector(col, row))
        return GateTargetCheck::NoSector;
    if (col == ws.Col && row == ws.Row)
        return GateTargetCheck::OwnSector;
    if (model.SectorTable[col][row].GateCount >= MaxGates)
        return GateTargetCheck::Full;
    return GateTargetCheck::Ok;
}

const char* GateTargetReasonKey(GateTargetCheck check)
{
    switch (check) {
    case GateTargetCheck::Ok: break;
    case GateTargetCheck::OutsideTable: return "GateOutside";
    case GateTargetCheck::NoSector: return "GateNoSector";
    case GateTargetCheck::OwnSector: return "GateOwnSector";
    case GateTargetCheck::Full: return "GateFull";
    }
    // Reached for Ok and for any value outside the listed cases.
    return "";
}

namespace {
template <typename Taken>
int SmallestFreeFrom4(Taken taken)
{
    int n = 4;
    // The loop stops at 127 without testing it, so when 4 to 126 are all taken the result is 127.
    while (n < 127 && taken(n))
        ++n;
    return n;
}
} // namespace

int NextWorkGateId(const SectorWorkspace& ws, int exceptSlot)
{
    return SmallestFreeFrom4([&](int n) {
        for (size_t i = 0; i < ws.WorkGates.size(); ++i)
            if (static_cast<int>(i) != exceptSlot && ws.WorkGates[i].Used != 0 && ws.WorkGates[i].GateId == n)
                return true;
        return false;
    });
}

int NextStoredGateId(const MapModel& model, int col, int row)
{
    if (!MapModel::InTable(col, row))
        return 4;
    // Only the first GateCount stored gates are searched, and never more than MaxGates of them.
    const int count = std::min<int>(model.SectorTable[col][row].GateCount, MaxGates);
    const auto& gates = model.ObjectTable[col][row].Gates;
    return SmallestFreeFrom4([&](int n) {
        for (int i = 0; i < count; ++i)
            if (gates[static_cast<size_t>(i)].GateId == n)
                return true;
        return false;
    });
}

bool LinkWorkGate(SectorWorkspace& ws, MapModel& model, int slot, int col, int row)
{
    if (slot < 0 || slot >= MaxGates || CheckGateTarget(model, ws, col, row) != GateTargetCheck::Ok)
        return false;
    TWorkGate& gate = ws.WorkGates[static_cast<size_t>(slot)];
    const int partnerId = NextStoredGateId(model, col, row);
    gate.TargetX = static_cast<uint8_t>(col);
    gate.TargetY = static_cast<uint8_t>(row);
    gate.TargetGateId = static_cast<uint8_t>(partnerId);
    TGateRec partner;
    partner.GateKind = GateJump;
    partner.GateId = static_cast<int8_t>(partnerId);
    partner.TargetX = static_cast<uint8_t>(ws.Col);
    partner.TargetY = static_cast<uint8_t>(ws.Row);
    // The partner leads back to the gate's own number, so the working gate's GateId must already
    // be set when linking.
    partner.TargetGateId = static_cast<uint8_t>(gate.GateId);
    return AppendEntry(model.ObjectTable[col][row].Gates, model.SectorTable[col][row].GateCount, partner);
}

bool RelinkWorkGate(SectorWorkspace& ws, MapModel& model, int slot, int col, int row)
{
    if (slot < 0 || slot >= MaxGates)
        return false;
    TWorkGate& gate = ws.WorkGates[static_cast<size_t>(slot)];
    if (!MapModel::InTable(gate.TargetX, gate.TargetY) || (gate.TargetX == col && gate.TargetY == row)
        || CheckGateTarget(model, ws, col, row) != GateTargetCheck::Ok)
        return false;
    // This must run before LinkWorkGate: the old partner is found through TargetX and TargetY, and
    // the link overwrites both.
    RemoveWorkGatePartner(ws, model, slot);
    LinkWorkGate(ws, model, slot, col, row);
    gate.Alpha = GateYawFromPosition(gate.X, gate.Y, gate.Z);
    return true;
}

} // namespace zv
