/*
 * Converts the gate distance between kilometres, metres and game units, runs the gate check over
 * the map in use, and gives bounds-checked access to the ship tables by race and index.
 * GateKmToMetres and StoredGateDistance feed Settings.DefaultGateDistance, which RunGateCheck
 * turns into units through GateAxisUnits before it moves gates in ObjectTable and clears MapSaved.
 * ShipTableCode maps a race and index to a station code inside ShipTableCodes' range, and both
 * EntryAt functions index with that code. FieldOf picks one of the four count fields for both
 * reading and writing.
 */
#include "editor/core/map_dialog_rules.h"

#include "editor/core/format_text.h"
#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zv {

std::optional<int32_t> GateKmToMetres(double km)
{
    // NaN compares false with both bounds below, so without this test it would reach the final
    // cast.
    if (std::isnan(km))
        return std::nullopt;
    // km x 1000 is rarely exact in binary (1.005 x 1000 = 1004.9999...), so the
    // metres are rounded, not truncated; the field shows three decimals, whole metres.
    const double metres = std::round(km * 1000.0);
    // Rounding comes first: 0.0004 km gives 0 metres and nothing is returned, while 0.001 km gives
    // 1; negatives end here too.
    if (metres < 1.0)
        return std::nullopt;
    // Infinity lands here too; with 222 units per metre the cap is 9673349 metres.
    if (metres >= static_cast<double>(MaxGateDistanceMetres))
        return MaxGateDistanceMetres;
    return static_cast<int32_t>(metres);
}

QString GateDistanceText(int32_t metres)
{
    // 45400 metres become 45.4 km before formatting.
    return DecimalText(metres / 1000.0, GateDistanceDecimals);
}

int32_t StoredGateDistance(int64_t metres)
{
    if (metres <= 0)
        return DefaultGateDistanceMetres;
    // Clamped, not wrapped: 3000000000 gives 2147483647, which GateAxisUnits later saturates in
    // units.
    return static_cast<int32_t>(std::min<int64_t>(metres, std::numeric_limits<int32_t>::max()));
}

int32_t GateAxisUnits(int32_t metres)
{
    // For -10000000 metres, 222 × that is -2220000000, saturated to INT32_MIN and then lifted to
    // -2147483647, so RunGateCheck can write -d.
    return std::max(GateDistanceUnits(metres), -std::numeric_limits<int32_t>::max());
}

QString FolderWithSlash(const QString& folder)
{
    // An empty folder stays empty, so an unset folder never becomes "/".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

namespace {

// Whole kilometres of a coordinate, truncated towards zero, as a magnitude.
int64_t KmOffAxis(int32_t coordinate) { return std::abs(int64_t{coordinate} / UnitsPerKm); }

// Compared with whole kilometres: 9.99 km (2217780 units, 9 whole km) counts as on the axis, while
// exactly 10 km (2220000 units) does not.
constexpr int64_t AxisToleranceKm = 10;

QString GateCheckHeading(const QString& format, int col, int row, const std::string& name, const TextWidth& measure,
                         int width)
{
    const QString shown = OneLineText(name);
    if (!measure)
        return FormatText(format, {col, row, shown});
    // The heading is split where the name goes, so that only the name is cut and the
    // coordinates stay in sight, wherever a language file puts them.
    const QChar mark(0xFFFF); // a noncharacter: no language text holds it
    const QString framed = FormatText(format, {col, row, QString(mark)});
    const qsizetype at = framed.indexOf(mark);
    // If the format has no slot for the name, the mark never appears and the heading is returned
    // uncut.
    if (at < 0)
        return framed;
    // The text before and after the mark goes to FitToWidth apart from the name; at + 1 skips the
    // one mark character.
    return FitToWidth(framed.left(at), shown, framed.mid(at + 1), width, measure);
}

} // namespace

QStringList RunGateCheck(MapModel& model, const GateCheckTexts& texts, const TextWidth& measure, int headingWidth)
{
    // Computed once, so every gate moved in this run gets the same distance.
    const int32_t d = GateAxisUnits(model.Settings.DefaultGateDistance);
    QStringList lines;
    ForEachSectorInUse(model, [&](int col, int row) {
        const TSectorRec& sector = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
        TObjectBlock& block = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
        bool headed = false;
        const int count = std::min<int>(sector.GateCount, MaxGates);
        for (int i = 0; i < count; ++i) {
            TGateRec& g = block.Gates[static_cast<size_t>(i)];
            const QString* wrong = nullptr;
            bool offAxis = false;
            switch (g.GateKind) {
            case GateNorth:
            case GateSouth:
                // North and south gates lie on the Z axis, so X and Y are the coordinates across
                // it. For example, X = 3 km and Y = -12 km gives 12 >= 10, and the gate is listed
                // rather than moved.
                offAxis = KmOffAxis(g.X) >= AxisToleranceKm || KmOffAxis(g.Y) >= AxisToleranceKm;
                wrong = g.GateKind == GateNorth ? &texts.WrongNorth : &texts.WrongSouth;
                if (!offAxis)
                    g.Z = g.GateKind == GateNorth ? d : -d;
                break;
            case GateWest:
            case GateEast:
                // West and east gates lie on the X axis, so Y and Z are checked.
                offAxis = KmOffAxis(g.Y) >= AxisToleranceKm || KmOffAxis(g.Z) >= AxisToleranceKm;
                wrong = g.GateKind == GateWest ? &texts.WrongWest : &texts.WrongEast;
                if (!offAxis)
                    g.X = g.GateKind == GateWest ? -d : d;
                break;
            default:
                continue; // broken and jump gates have no axis
            }
            // The yaw is recomputed and MapSaved is cleared for each on-axis gate, even when its
            // position did not change.
            if (!offAxis) {
                g.Alpha = GateYawFromPosition(g.X, g.Y, g.Z);
                model.MapSaved = false;
                continue;
            }
            // The heading is written just before the first off-axis gate, so a sector whose gates
            // all fit adds no lines.
            if (!headed) {
                const std::string& name = model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)].Name;
                lines << GateCheckHeading(texts.SectorFmt, col, row, name, measure, headingWidth);
                headed = true;
            }
            lines << *wrong;
        }
    });
    return lines;
}

TCodeRange ShipTableCodes(int race)
{
    if (race < 1 || race > ShipTableRaces)
        return {0, -1};
    const TCodeRange r = StationTypeRange[static_cast<size_t>(race)];
    return {r.First, std::min(r.Last, ShipTableEntries - 1)};
}

std::array<int, 4> ShipTableShipTypes(int race)
{
    if (race < 1 || race > ShipTableRaces)
        return {-1, -1, -1, -1};
    // Nine ship classes per race; the transport, then the three fighter classes.
    const int k = 9 * (race - 1);
    // For race 2, k = 9, giving types 16, 13, 14 and 15 for NumTS, NumM3, NumM4 and NumM5.
    return {k + 7, k + 4, k + 5, k + 6};
}

namespace {

int ShipTableCode(int race, int index)
{
    const TCodeRange r = ShipTableCodes(race);
    // The index counts from the race's first code: with First = 52, index 3 gives 55, and an index
    // past Last - First gives -1.
    if (index < 0 || index > r.Last - r.First)
        return -1;
    return r.First + index;
}

} // namespace

TShipTableEntry* ShipTableEntryAt(MapModel& model, int race, int index)
{
    const int code = ShipTableCode(race, index);
    return code < 0 ? nullptr : &model.ShipTables[static_cast<size_t>(code)];
}

const TShipTableEntry* DefaultShipTableEntryAt(int race, int index)
{
    const int code = ShipTableCode(race, index);
    return code < 0 ? nullptr : &DefaultShipTables[static_cast<size_t>(code)];
}

namespace {

// Returns a reference so that reading and writing share one switch; NumM5 and any value outside
// the enum reach the final return.
uint8_t& FieldOf(TShipTableEntry& e, ShipTableField field)
{
    switch (field) {
    case ShipTableField::NumTS: return e.NumTS;
    case ShipTableField::NumM3: return e.NumM3;
    case ShipTableField::NumM4: return e.NumM4;
    case ShipTableField::NumM5: break;
    }
    return e.NumM5;
}

} // namespace

int ShipTableFieldValue(const TShipTableEntry& entry, ShipTableField field)
{
    return FieldOf(const_cast<TShipTableEntry&>(entry), field);
}

void SetShipTableField(TShipTableEntry& entry, ShipTableField field, int value)
{
    // Clamped before the narrowing cast: 40 stores 31 and -5 stores 0 instead of wrapping in
    // uint8_t.
    FieldOf(entry, field) = static_cast<uint8_t>(std::clamp(value, 0, MaxShipTableCount));
}

} // namespace zv
