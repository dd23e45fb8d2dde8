#include "editor/core/sector_clipboard.h"

#include "editor/core/byte_io.h"
#include "editor/core/map_routines.h"
#include "editor/core/project_file.h"
#include "editor/core/record_codec.h"

#include <algorithm>
#include <array>

namespace zv {

namespace {

// Entries past a count are zero in a cell that the editor itself fills; a payload
// from elsewhere is brought to the same shape.
void ZeroUnused(const TSectorRec& r, TObjectBlock& b)
{
    auto clear = [](auto& arr, int used) {
        for (size_t i = static_cast<size_t>(used); i < arr.size(); ++i)
            arr[i] = {};
    };
    clear(b.Gates, r.GateCount);
    clear(b.Suns, r.SunCount);
    clear(b.Planets, r.PlanetCount);
    clear(b.Dust, r.DustCount);
    clear(b.Asteroids, r.AsteroidCount);
    clear(b.Stations, r.StationCount);
    clear(b.Ships, r.ShipCount);
}

void WriteText(ByteWriter& w, const std::string& text)
{
    w.i32(static_cast<int32_t>(text.size()));
    w.bytes(text);
}

// A counted text that must lie wholly within the payload.
bool ReadText(ByteReader& in, std::string& out)
{
    const int32_t n = in.i32();
    if (!in.ok() || n < 0 || static_cast<size_t>(n) > in.remaining())
        return false;
    out = std::string(in.bytes(static_cast<size_t>(n)));
    return in.ok();
}

void EmptyCell(MapModel& model, int col, int row)
{
    model.SectorTable[col][row] = TSectorRec{};
    model.ObjectTable[col][row] = TObjectBlock{};
    model.SectorTexts[col][row] = TSectorText{};
}

} // namespace

std::string BuildSectorPayload(const MapModel& model, int col, int row, size_t textLimit)
{
    // The texts are looked at where they are: they may be far too long to copy.
    static const TSectorText noText;
    const bool inTable = MapModel::InTable(col, row);
    const TSectorText& text = inTable ? model.SectorTexts[col][row] : noText;
    const size_t limit = std::min(textLimit, SectorPayloadTextLimit);
    if (text.Name.size() > limit || text.Desc.size() > limit)
        return {};
    TSectorRec rec;
    TObjectBlock block;
    if (inTable) {
        rec = model.SectorTable[col][row];
        block = model.ObjectTable[col][row];
    }
    rec.GateCount = 0;
    block.Gates.fill(TGateRec{});

    std::string out;
    out.reserve(SectorPayloadMinSize + text.Name.size() + text.Desc.size());
    ByteWriter w(out);
    w.bytes(ProjectMagic);
    WriteRecord(w, rec);
    WriteRecord(w, block);
    WriteText(w, text.Name);
    WriteText(w, text.Desc);
    return out;
}

bool ParseSectorPayload(std::string_view bytes, SectorPayload& out)
{
    ByteReader in(bytes);
    if (in.bytes(ProjectMagic.size()) != ProjectMagic || !in.ok())
        return false;
    SectorPayload p;
    ReadRecord(in, p.Rec);
    ReadRecord(in, p.Block);
    if (!in.ok())
        return false;
    // The gates never travel, whatever the payload says; the other counts must fit.
    p.Rec.GateCount = 0;
    if (!CountsFit(p.Rec))
        return false;
    if (!ReadText(in, p.Text.Name) || !ReadText(in, p.Text.Desc))
        return false;
    ZeroUnused(p.Rec, p.Block);
    out = std::move(p);
    return true;
}

void RemovePartnerGates(MapModel& model, int col, int row)
{
    if (!MapModel::InTable(col, row))
        return;
    // A copy, because removing a partner in this very sector would shift the live
    // array under the walk and hand it zeroed entries.
    const int count = std::min<int>(model.SectorTable[col][row].GateCount, MaxGates);
    const std::array<TGateRec, MaxGates> gates = model.ObjectTable[col][row].Gates;
    for (int i = 0; i < count; ++i)
        RemoveGatePartner(model, col, row, gates[static_cast<size_t>(i)]);
}

void CutSector(MapModel& model, int col, int row)
{
    if (!MapModel::InTable(col, row))
        return;
    RemovePartnerGates(model, col, row);
    EmptyCell(model, col, row);
    model.MapSaved = false;
    RebuildJumpLinks(model);
}

bool PasteSector(MapModel& model, int col, int row, const SectorPayload& payload)
{
    if (!MapModel::InTable(col, row))
        return false;
    RemovePartnerGates(model, col, row);
    // A payload of race 0 leaves the cell without a sector, yet its record, objects,
    // name and description still take the cell, as every other payload's do.
    model.SectorTable[col][row] = payload.Rec;
    model.SectorTable[col][row].GateCount = 0;
    model.ObjectTable[col][row] = payload.Block;
    model.ObjectTable[col][row].Gates.fill(TGateRec{});
    model.SectorTexts[col][row] = payload.Text;
    model.MapSaved = false;
    RebuildJumpLinks(model);
    return true;
}

bool PasteSectorBytes(MapModel& model, int col, int row, std::string_view bytes)
{
    if (!MapModel::InTable(col, row))
        return false;
    SectorPayload payload;
    if (!ParseSectorPayload(bytes, payload))
        return false;
    return PasteSector(model, col, row, payload);
}

} // namespace zv
