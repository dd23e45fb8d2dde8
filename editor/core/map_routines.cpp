/*
 * Implements the shared map routines. Gate removal goes through KeepGates, which each
 * RemoveGatesWithIndex overload feeds with a predicate, and RemoveGatePartner calls the back-link
 * overload on the target cell. RebuildJumpLinks reads the same gate arrays and uses
 * IsJumpLinkGate's slot rules to refill JumpLinks from scratch. Saturate and the clamps in
 * KmToUnits keep unit values within 32 bits.
 */
#include "editor/core/map_routines.h"

#include "editor/core/language.h"
#include "editor/core/type_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zv {
namespace {

// Code 14 has no colour slot or name element of its own; these constants tie it to slot 9 and to
// RaceNames[10].
constexpr int UnknownRaceCode = 14;
constexpr int UnknownColorSlot = 9;
constexpr int UnknownNameElement = 10;

// For example, 222 × 10000000 = 2220000000 gives 2147483647 instead of a wrapped value.
int32_t Saturate(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

// Whether a gate leaves the neighbour pattern of its slot.
bool IsJumpLinkGate(const TGateRec& gate, int col, int row)
{
    // Ids 0 and 1 expect the target one row up or down, and ids 2 and 3 one column left or right.
    // For a gate at (5, 7) with id 0, TargetY 6 makes it a neighbour gate and TargetY 3 a jump
    // link. Id -1 never links, and any other id always does.
    switch (gate.GateId) {
    case 0: return gate.TargetY != row - 1;
    case 1: return gate.TargetY != row + 1;
    case 2: return gate.TargetX != col - 1;
    case 3: return gate.TargetX != col + 1;
    case -1: return false;
    default: return true;
    }
}

} // namespace

int32_t GateYawFromPosition(int32_t x, int32_t y, int32_t z)
{
    // Magnitudes in 64 bits: |INT32_MIN| does not fit an int32.
    const int64_t ax = std::abs(int64_t{x});
    const int64_t ay = std::abs(int64_t{y});
    const int64_t az = std::abs(int64_t{z});
    // On ties neither branch fires, so equal X and Z magnitudes keep choice 0 unless Y is strictly
    // largest. For example, (-5, 1, 2) gives choice 2, which is 0x4000.
    int choice = 0;
    if (ax > az)
        choice = x < 0 ? 2 : 3;
    if (az > ax)
        choice = z < 0 ? 1 : 0;
    // Y wins only when it is strictly above both other magnitudes, and a negative Y takes the same
    // yaw as a negative Z.
    if (ay > ax && ay > az)
        choice = y < 0 ? 1 : 0;
    static constexpr int32_t Yaw[4] = {0, 0x8000, 0x4000, 0xC000};
    return Yaw[choice];
}

int64_t PowerOfTwo64(int32_t n)
{
    if (n <= 0)
        return 1;
    if (n >= 64)
        return 0;
    // The shift is done on an unsigned value, so n = 63 sets the top bit without a signed shift.
    return static_cast<int64_t>(uint64_t{1} << n);
}

int32_t GetShipTableValue(const MapModel& model, int32_t race, int32_t stationType, int32_t byteIndex)
{
    // The race and the byte index are checked before any array is touched; StationTypeRange then
    // keeps the code inside the race's own range.
    if (race < 1 || race > 5 || byteIndex < 0 || byteIndex > 5)
        return -1;
    if (!StationTypeRange[static_cast<size_t>(race)].Contains(stationType))
        return -1;
    // One flat table: entry = station code (race 1 starts at 0, race 2 at 52, ...).
    const TShipTableEntry& e = model.ShipTables[static_cast<size_t>(stationType)];
    // Gathering the six fields in order lets byteIndex pick one by position.
    const uint8_t bytes[6] = {e.PriRes, e.SecRes, e.NumTS, e.NumM3, e.NumM4, e.NumM5};
    return bytes[byteIndex];
}

namespace {

// Keeps the gates of (col, row) for which keep(gate) holds, in order, zeroing the
// freed entries, and lowers GateCount.
template <typename Keep>
void KeepGates(MapModel& model, int32_t col, int32_t row, Keep&& keep)
{
    if (!MapModel::InTable(col, row))
        return;
    TSectorRec& sector = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
    auto& gates = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)].Gates;
    const int count = std::min<int>(sector.GateCount, MaxGates);
    // kept starts zeroed, so assigning it back clears every entry from n on.
    std::array<TGateRec, MaxGates> kept{};
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (keep(gates[static_cast<size_t>(i)]))
            kept[static_cast<size_t>(n++)] = gates[static_cast<size_t>(i)];
    gates = kept;
    sector.GateCount = static_cast<uint8_t>(n);
}

int8_t GateIdByte(int32_t gateId)
{
    // Only the low byte is kept, read as signed: 255 and 0x1FF both give -1, and 3 stays 3.
    return static_cast<int8_t>(static_cast<uint8_t>(gateId & 0xFF));
}

} // namespace

void RemoveGatesWithIndex(MapModel& model, int32_t col, int32_t row, int32_t gateId)
{
    const int8_t id = GateIdByte(gateId);
    KeepGates(model, col, row, [id](const TGateRec& g) { return g.GateId != id; });
}

void RemoveGatesWithIndex(MapModel& model, int32_t col, int32_t row, int32_t gateId, int32_t backCol,
                          int32_t backRow)
{
    const int8_t id = GateIdByte(gateId);
    KeepGates(model, col, row, [=](const TGateRec& g) {
        // A gate is dropped only when its id and both back coordinates match; any mismatch keeps
        // it.
        return g.GateId != id || g.TargetX != backCol || g.TargetY != backRow;
    });
}

bool GateHasPartner(const TGateRec& gate)
{
    switch (gate.GateKind) {
    case GateNorth:
    case GateSouth:
    case GateWest:
    case GateEast:
    case GateJump: return true;
    default: return false;
    }
}

bool RemoveGatePartner(MapModel& model, int32_t col, int32_t row, const TGateRec& gate)
{
    if (!GateHasPartner(gate) || !MapModel::InTable(gate.TargetX, gate.TargetY)
        || (gate.TargetX == col && gate.TargetY == row))
        return false;
    RemoveGatesWithIndex(model, gate.TargetX, gate.TargetY, gate.TargetGateId, col, row);
    return true;
}

int RaceColorSlot(int32_t code)
{
    // For example, 12 and 14 give slot 9, while 3 keeps slot 3.
    if (code < 0 || code >= RaceColorSlots || code == UnknownRaceCode)
        return UnknownColorSlot;
    return code;
}

TColor RaceColor(const MapModel& model, int32_t code)
{
    return model.Settings.RaceColors[static_cast<size_t>(RaceColorSlot(code))];
}

const std::string& RaceName(const MapModel& model, int32_t code)
{
    static const std::string none;
    if (code == 0 || code == 10)
        return none;
    if (code >= 1 && code <= 9)
        return model.RaceNames[static_cast<size_t>(code)];
    // Negatives, 11 to 13 and 15 and up read element 10, as code 14 does.
    return model.RaceNames[UnknownNameElement];
}

void LoadRaceNames(MapModel& model, const Language& lang)
{
    // Keys Rase1 to Rase8 of the tool-bar hints fill elements 1 to 8, converted to the 8-bit text
    // the model stores.
    for (int i = 1; i <= 8; ++i)
        model.RaceNames[static_cast<size_t>(i)] =
            QStringToCp1251(lang.Text(QStringLiteral("Toolbar.Hints"), QStringLiteral("Rase%1").arg(i)));
    model.RaceNames[9] = QStringToCp1251(lang.Text(QStringLiteral("Sector.Popup1"), QStringLiteral("Owner9")));
    model.RaceNames[UnknownNameElement] =
        QStringToCp1251(lang.Text(QStringLiteral("Toolbar.Hints"), QStringLiteral("Rase9")));
}

void RebuildJumpLinks(MapModel& model)
{
    // Cleared first, so links from an earlier gate layout never survive a rebuild.
    model.JumpLinks.fill(TJumpLink{});
    model.JumpLinkCount = 0;
    // A loaded project's own size, held to the table.
    const int width = std::clamp<int32_t>(model.MapWidth, 0, MaxCols);
    const int height = std::clamp<int32_t>(model.MapHeight, 0, MaxRows);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const TSectorRec& sector = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
            const auto& gates = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)].Gates;
            const int count = std::min<int>(sector.GateCount, MaxGates);
            for (int i = 0; i < count; ++i) {
                const TGateRec& gate = gates[static_cast<size_t>(i)];
                if (!IsJumpLinkGate(gate, col, row))
                    continue;
                // Checked before writing, so JumpLinkCount never exceeds MaxJumpLinks; the return
                // also leaves both outer loops.
                if (model.JumpLinkCount >= MaxJumpLinks)
                    return; // the table is full; the rest are not drawn
                model.JumpLinks[static_cast<size_t>(model.JumpLinkCount++)] = {
                    static_cast<uint8_t>(col), static_cast<uint8_t>(row), gate.TargetX, gate.TargetY};
                // Each sector gets at most one link: the break stops at its first non-neighbour
                // gate, so a sector with two jump gates gives one link.
                break;
            }
        }
    }
}

int32_t KmToUnits(double km)
{
    if (std::isnan(km))
        return 0;
    // Truncated towards zero: 1.5 km gives 333000 units, and a product of -7.9 units gives -7.
    const double units = std::trunc(km * UnitsPerKm);
    // Infinities meet these bounds too, so only NaN needs its own test.
    if (units <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (units >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(units);
}

int32_t GateDistanceUnits(int32_t metres)
{
    // UnitsPerKm / 1000 is integer division (222), and the product is formed in 64 bits before
    // Saturate.
    return Saturate(int64_t{UnitsPerKm / 1000} * metres);
}

} // namespace zv
