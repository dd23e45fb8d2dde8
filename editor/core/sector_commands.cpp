#include "editor/core/sector_commands.h"

#include "editor/core/map_routines.h"

#include <algorithm>
#include <limits>

namespace zv {

namespace {

// A count read from a file may claim more gates than the array holds.
int UsedGates(const TSectorRec& s) { return std::min<int>(s.GateCount, MaxGates); }

CellRect ClipToTable(const CellRect& r)
{
    return CellRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, MaxCols - 1),
                    std::min(r.Bottom, MaxRows - 1)};
}

// The partner's id for each side: a north gate pairs with the neighbour's south gate.
constexpr int PartnerSide[4] = {1, 0, 3, 2};
// Where a side's gate stands (in units of the gate distance) and which way it faces.
struct SideGate {
    int Dx, Dz;
    int32_t Alpha;
};
constexpr SideGate SideGates[4] = {
    {0, 1, 0},        // north: +Z, yaw 0
    {0, -1, 0x8000},  // south: -Z
    {-1, 0, 0x4000},  // west: -X
    {1, 0, 0xC000},   // east: +X
};

TGateRec MakeSideGate(int side, int32_t distance, int targetCol, int targetRow)
{
    TGateRec g;
    g.X = SideGates[side].Dx * distance;
    g.Z = SideGates[side].Dz * distance;
    g.GateKind = static_cast<uint8_t>(GateNorth + side);
    g.GateId = static_cast<int8_t>(side);
    g.TargetX = static_cast<uint8_t>(targetCol);
    g.TargetY = static_cast<uint8_t>(targetRow);
    g.TargetGateId = static_cast<uint8_t>(PartnerSide[side]);
    g.Alpha = SideGates[side].Alpha;
    return g;
}

} // namespace

bool InMap(const MapModel& model, int col, int row)
{
    return MapModel::InTable(col, row) && col < model.MapWidth && row < model.MapHeight;
}

void NeighbourOf(int col, int row, Side side, int& ncol, int& nrow)
{
    ncol = col;
    nrow = row;
    switch (side) {
    case Side::North: --nrow; break;
    case Side::South: ++nrow; break;
    case Side::West: --ncol; break;
    case Side::East: ++ncol; break;
    }
}

CommandStates ComputeCommandStates(const MapModel& model, const CommandInputs& in)
{
    CommandStates s;
    s.LinksDown = in.LinksShown;
    if (!in.MapOpen)
        return s;

    s.CloseMap = s.SaveMap = s.SaveMapAs = s.MapInfo = true;
    s.PreviewMap = s.PrintMap = s.MapToGIF = s.UploadXML = s.ConvertMap = true;
    s.FindObject = s.SelectAll = s.Fabrics = s.MoveGate = s.Links = true;
    s.DeleteNuc = in.OldProjectRead;

    const int c = model.CurrentCol;
    const int r = model.CurrentRow;
    // Commands that create sectors only where the map can keep them.
    bool selectionInMap = false;
    const CellRect sel = ClipToTable(in.Selection);
    for (int row = sel.Top; row <= sel.Bottom && !selectionInMap; ++row)
        for (int col = sel.Left; col <= sel.Right && !selectionInMap; ++col)
            selectionInMap = InMap(model, col, row);
    s.Races = s.AddSector = selectionInMap;
    s.PasteSector = InMap(model, c, r);

    const bool exists = model.HasSector(c, r);
    s.SectorEdit = exists && model.XMLFound;
    s.DelSector = s.CopySector = s.CutSector = exists;
    if (exists) {
        for (int side = 0; side < 4; ++side) {
            int nc = 0, nr = 0;
            NeighbourOf(c, r, static_cast<Side>(side), nc, nr);
            s.GateEnabled[static_cast<size_t>(side)] = model.HasSector(nc, nr);
        }
        const TSectorRec& rec = model.SectorTable[static_cast<size_t>(c)][static_cast<size_t>(r)];
        const TObjectBlock& block = model.ObjectTable[static_cast<size_t>(c)][static_cast<size_t>(r)];
        for (int i = 0; i < UsedGates(rec); ++i) {
            const int kind = block.Gates[static_cast<size_t>(i)].GateKind;
            if (kind >= GateNorth && kind <= GateEast)
                s.GateDown[static_cast<size_t>(kind - GateNorth)] = true;
        }
    }
    return s;
}

int SetRaceInRect(MapModel& model, const CellRect& rect, uint8_t race)
{
    int n = 0;
    const CellRect r = ClipToTable(rect);
    for (int row = r.Top; row <= r.Bottom; ++row)
        for (int col = r.Left; col <= r.Right; ++col) {
            if (!InMap(model, col, row))
                continue;
            model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)].Race = race;
            ++n;
        }
    if (n > 0)
        model.MapSaved = false;
    return n;
}

void DeleteSectorsInRect(MapModel& model, const CellRect& rect)
{
    const CellRect r = ClipToTable(rect);
    for (int row = r.Top; row <= r.Bottom; ++row)
        for (int col = r.Left; col <= r.Right; ++col) {
            TSectorRec& rec = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
            TObjectBlock& block = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
            // The gates as they stood when this cell's deletion began: removing a
            // partner may touch this very block when a gate leads back into it.
            const auto gates = block.Gates;
            const int count = UsedGates(rec);
            for (int i = 0; i < count; ++i)
                RemoveGatePartner(model, col, row, gates[static_cast<size_t>(i)]);
            rec = TSectorRec{};
            block = TObjectBlock{};
        }
    model.MapSaved = false;
    RebuildJumpLinks(model);
}

void NewMap(MapModel& model, int zvLangId)
{
    model.ClearGrid();
    model.MapInfo = TMapInfo{};
    model.MapInfo.LangID = static_cast<uint8_t>(zvLangId & 0xFF);
    // A map read from a smaller project must not leave its size behind: sectors made
    // beyond it would never be saved.
    model.MapWidth = MaxCols;
    model.MapHeight = MaxRows;
    model.CurrentCol = 0;
    model.CurrentRow = 0;
    model.MapIsNew = true;
    model.MapSaved = true;
}

GatePairResult AddGatePair(MapModel& model, int col, int row, Side side)
{
    int nc = 0, nr = 0;
    NeighbourOf(col, row, side, nc, nr);
    if (!model.HasSector(col, row) || !model.HasSector(nc, nr))
        return GatePairResult::NoNeighbour;
    TSectorRec& here = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
    TSectorRec& there = model.SectorTable[static_cast<size_t>(nc)][static_cast<size_t>(nr)];
    if (here.GateCount >= MaxGates || there.GateCount >= MaxGates)
        return GatePairResult::Full;

    const int s = static_cast<int>(side);
    // The partner stands at -d: keep d off INT32_MIN so its negation stays in range.
    const int32_t d = std::max(GateDistanceUnits(model.Settings.DefaultGateDistance), -std::numeric_limits<int32_t>::max());
    model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)].Gates[here.GateCount] =
        MakeSideGate(s, d, nc, nr);
    ++here.GateCount;
    model.ObjectTable[static_cast<size_t>(nc)][static_cast<size_t>(nr)].Gates[there.GateCount] =
        MakeSideGate(PartnerSide[s], d, col, row);
    ++there.GateCount;
    model.MapSaved = false;
    RebuildJumpLinks(model);
    return GatePairResult::Added;
}

GatePairResult RemoveGatePair(MapModel& model, int col, int row, Side side)
{
    if (!MapModel::InTable(col, row))
        return GatePairResult::NoNeighbour;
    int nc = 0, nr = 0;
    NeighbourOf(col, row, side, nc, nr);
    const int s = static_cast<int>(side);
    if (MapModel::InTable(nc, nr))
        RemoveGatesWithIndex(model, nc, nr, PartnerSide[s]);
    RemoveGatesWithIndex(model, col, row, s);
    model.MapSaved = false;
    RebuildJumpLinks(model);
    return GatePairResult::Removed;
}

} // namespace zv
