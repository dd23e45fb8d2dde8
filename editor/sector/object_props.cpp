/*
 * Supports the object property dialogs. It sorts station types into product pages, builds the
 * lines those pages list, and writes an edited dialog back into a workspace slot. Each Apply
 * function marks the map unsaved and moves the object, recomputing its view rectangles at the
 * sector scale or, for suns and planets, the system scale. Most fields are compared with the value
 * the dialog showed, so a field the user left alone keeps what the slot stores. Station products
 * are a 64-bit mask with one bit per page line. A fighter joins a carrier by sharing its group
 * number, and a jump gate may be relinked to another sector.
 */
#include "editor/sector/object_props.h"

#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"
#include "editor/core/type_tables.h"
#include "editor/sector/sector_gates.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_look.h"
#include "editor/sector/sector_objects.h"

#include <algorithm>

namespace zv {

// The tests run in a fixed order, and the first that matches decides the kind.
ProductKind ProductKindOf(int t)
{
    if (IsShipyardType(t))
        return ProductKind::Shipyard;
    if (IsTradingStationType(t))
        return ProductKind::Trade;
    if (IsResearchStationType(t))
        return ProductKind::Research;
    if (IsPirateBaseType(t))
        return ProductKind::PirateBase;
    if (IsEquipmentDockType(t))
        return ProductKind::EquipDock;
    return ProductKind::None;
}

// The language key of a product page's title. None gives an empty string.
const char* ProductPageKey(ProductKind kind)
{
    switch (kind) {
    case ProductKind::Shipyard: return "Shipyard";
    case ProductKind::Trade: return "Trade";
    case ProductKind::Research: return "Research";
    case ProductKind::PirateBase: return "PirateBase";
    case ProductKind::EquipDock: return "EquipDock";
    case ProductKind::None: break;
    }
    return "";
}

// Trade, research and pirate-base pages share the same hint key.
const char* ProductHintKey(ProductKind kind)
{
    switch (kind) {
    case ProductKind::Shipyard: return "SYHint";
    case ProductKind::Trade:
    case ProductKind::Research:
    case ProductKind::PirateBase: return "TSHint";
    case ProductKind::EquipDock: return "DYHint";
    case ProductKind::None: break;
    }
    return "";
}

// Shipyards list station type names from ShipyardFirst[race] up to the race's range end; race 2,
// for example, starts at type 57. Trade and research pages list the common lines and then one line
// for the race. A race outside 1..5 gets no shipyard lines and only the common lines elsewhere.
std::vector<std::string> ProductLines(const MapModel& model, ProductKind kind, int race)
{
    // The first station type a shipyard of races 1..5 can build.
    static constexpr int ShipyardFirst[6] = {0, 5, 57, 106, 157, 207};
    const TNameLists& n = model.Names;
    std::vector<std::string> lines;
    auto withRaceProduct = [&](const std::vector<std::string>& common) {
        lines = common;
        if (race >= 1 && race <= 5)
            lines.push_back(NameAt(n.RaceProductNames, race - 1));
    };
    switch (kind) {
    case ProductKind::Shipyard:
        if (race >= 1 && race <= 5)
            for (int code = ShipyardFirst[race]; code <= StationTypeRange[static_cast<size_t>(race)].Last; ++code)
                lines.push_back(NameAt(n.StationTypeNames, code));
        break;
    case ProductKind::Trade: withRaceProduct(n.TradeProductNames); break;
    case ProductKind::Research: withRaceProduct(n.ResearchProductNames); break;
    case ProductKind::PirateBase: lines = n.PirateBaseProductNames; break;
    case ProductKind::EquipDock: lines = n.EquipDockProductNames; break;
    case ProductKind::None: break;
    }
    return lines;
}

// Bit i is set for each checked line i, and lines from 64 onward are dropped. For example, {true,
// false, true} gives 5.
uint64_t ProductMask(const std::vector<bool>& checked)
{
    uint64_t mask = 0;
    for (size_t i = 0; i < checked.size() && i < 64; ++i)
        if (checked[i])
            mask |= uint64_t{1} << i;
    return mask;
}

// Lists the used carriers of one race. Each line holds the slot, the group, the name followed by "
// [id=group]", and the length of the name part.
std::vector<CarrierLine> CarrierLines(const SectorWorkspace& ws, const MapModel& model, int race)
{
    std::vector<CarrierLine> out;
    for (size_t i = 0; i < ws.WorkShips.size(); ++i) {
        const TWorkShip& s = ws.WorkShips[i];
        if (s.Used == 0 || s.Race != race || !IsCarrierShipType(s.ShipType))
            continue;
        const std::string& name =
            s.NameId > 0 ? CustomNameOf(model, s.NameId) : NameAt(model.Names.ShipTypeNames, s.ShipType);
        const QString shown = OneLineText(name);
        out.push_back({static_cast<int>(i), s.Group, shown + QStringLiteral(" [id=%1]").arg(s.Group), shown.size()});
    }
    return out;
}

namespace {
// Stores the new position, then recomputes the view rectangles at the given scale.
template <typename Work>
void Move(Work& e, const UnitPosition& at, int32_t unitsPerPixel)
{
    e.X = at.X;
    e.Y = at.Y;
    e.Z = at.Z;
    SetViewRects(e, unitsPerPixel);
}

// A field the user changed stores its value; one that reads as it did keeps the stored one.
template <typename Field, typename Value>
void IfChanged(Field& field, const Value& shown, const Value& edited)
{
    // Example: Yield shown as 100 and still 100 after editing leaves the stored Yield untouched.
    if (edited != shown)
        field = static_cast<Field>(edited);
}

// The race and type OK stores: the race and type lists as they were keep both; no race
// chosen keeps both; no type chosen keeps the type.
template <typename Props, typename TypeOf>
void RaceAndType(const Props& shown, const Props& edited, uint8_t& race, int& type, TypeOf typeOf)
{
    // The stored race is index + 1, so RaceIndex 1 stores race 2. A type lookup that returns a
    // negative value keeps the current type.
    if (edited.RaceIndex < 0 || (edited.RaceIndex == shown.RaceIndex && edited.TypeIndex == shown.TypeIndex))
        return;
    race = static_cast<uint8_t>(edited.RaceIndex + 1);
    const int t = typeOf(race, edited.TypeIndex);
    if (t >= 0)
        type = t;
}

// Bits 0..n-1, for the n lines of a product page (all 64 from 64 lines on).
uint64_t LineBits(size_t n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }
} // namespace

void ApplyStationProps(SectorWorkspace& ws, MapModel& model, int slot, const StationProps& shown,
                       const StationProps& edited)
{
    model.MapSaved = false;
    TWorkStation& s = ws.WorkStations.at(static_cast<size_t>(slot));
    Move(s, edited.At, UnitsPerPixel);
    // The old type is kept because RaceAndType may change it. A changed type forces the product
    // mask to be checked again below.
    const int oldType = s.StationType;
    int type = s.StationType;
    RaceAndType(shown, edited, s.Race, type, StationTypeOfIndex);
    s.StationType = static_cast<int16_t>(type);
    IfChanged(s.Shields, shown.Shields, edited.Shields);
    if (edited.Debris != shown.Debris)
        s.Debris = edited.Debris ? 1 : 0;
    const bool samePage = edited.PageKind == shown.PageKind && edited.PageRace == shown.PageRace;
    // When the page, its checks and the type are all unchanged, Products keeps its stored bits.
    if (samePage && edited.Checked == shown.Checked && s.StationType == oldType)
        return;
    const ProductKind kind = ProductKindOf(s.StationType);
    // Shipyard, trade and research lines depend on the race, so their page must have been built
    // for the station's own race. Pirate-base and equipment-dock pages fit any race.
    const bool pageFits = kind != ProductKind::None && edited.PageKind == kind
        && (kind == ProductKind::PirateBase || kind == ProductKind::EquipDock || edited.PageRace == s.Race);
    // A page that does not fit clears every bit. The same page replaces only its own line bits and
    // keeps the higher ones. For example, 3 lines with Products 0b1010 and checks {1,0,0} give
    // 0b1001. A different page replaces the whole mask.
    if (!pageFits)
        s.Products = 0;
    else if (samePage)
        s.Products = (s.Products & ~LineBits(edited.Checked.size())) | ProductMask(edited.Checked);
    else
        s.Products = ProductMask(edited.Checked);
}

void ApplyShipProps(SectorWorkspace& ws, MapModel& model, int slot, const ShipProps& shown, const ShipProps& edited)
{
    const ShipProps& p = edited;
    model.MapSaved = false;
    TWorkShip& s = ws.WorkShips.at(static_cast<size_t>(slot));
    Move(s, p.At, UnitsPerPixel);
    int type = s.ShipType;
    RaceAndType(shown, edited, s.Race, type, ShipTypeOfIndex);
    s.ShipType = static_cast<uint8_t>(type);
    if (edited.Debris != shown.Debris)
        s.Debris = edited.Debris ? 1 : 0;
    // Only fighters go on to the carrier fields; for any other type they are ignored.
    if (!IsFighterShipType(s.ShipType))
        return;
    // The carrier must be a slot below MaxShips and not the ship itself. Otherwise Unassign clears
    // the group, and without Unassign the group stays as it was.
    if (p.CarrierSlot >= 0 && p.CarrierSlot < MaxShips && p.CarrierSlot != slot) {
        TWorkShip& carrier = ws.WorkShips[static_cast<size_t>(p.CarrierSlot)];
        // A carrier without a group opens one, so that the fighter does not join every
        // ship of group 0.
        if (carrier.Group == 0)
            carrier.Group = static_cast<uint8_t>(NewGroupNumber(ws, p.CarrierSlot));
        s.Group = carrier.Group;
    } else if (p.Unassign) {
        s.Group = 0;
    }
}

void ApplyAsteroidProps(SectorWorkspace& ws, MapModel& model, int slot, const AsteroidProps& shown,
                        const AsteroidProps& edited)
{
    model.MapSaved = false;
    TWorkAsteroid& a = ws.WorkAsteroids.at(static_cast<size_t>(slot));
    Move(a, edited.At, UnitsPerPixel);
    // Only resources 0..2 are taken, and a negative type means none was chosen, so the stored type
    // is kept.
    if (edited.Ore >= 0 && edited.Ore <= 2)
        IfChanged(a.Ore, shown.Ore, edited.Ore);
    if (edited.Type >= 0)
        IfChanged(a.AsteroidType, shown.Type, edited.Type);
    IfChanged(a.Yield, shown.Yield, edited.Yield);
}

void ApplySpecialProps(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at,
                       const SpecialProps& shown, const SpecialProps& edited)
{
    model.MapSaved = false;
    TWorkShip& s = ws.WorkShips.at(static_cast<size_t>(slot));
    Move(s, at, UnitsPerPixel);
    // No race chosen (a negative index) stores race 0.
    if (edited.RaceIndex != shown.RaceIndex)
        s.Race = static_cast<uint8_t>(edited.RaceIndex < 0 ? 0 : SpecialRaceOfIndex(edited.RaceIndex));
    // Kind indices are offset by 65 in ShipType, so KindIndex 2 stores 67.
    if (edited.KindIndex >= 0)
        IfChanged(s.ShipType, shown.KindIndex + 65, edited.KindIndex + 65);
}

void ApplyDustProps(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int shownType,
                    int dustType)
{
    model.MapSaved = false;
    TWorkDust& d = ws.WorkDust.at(static_cast<size_t>(slot));
    Move(d, at, UnitsPerPixel);
    IfChanged(d.DustType, shownType, dustType);
}

void ApplySunProps(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, const SunProps& shown,
                   const SunProps& edited)
{
    model.MapSaved = false;
    TWorkSun& s = ws.WorkSuns.at(static_cast<size_t>(slot));
    Move(s, at, SysUnitsPerPixel);
    IfChanged(s.SunType, shown.SunType, edited.SunType);
    // The colour is converted with StoredColor only when it was edited, so an untouched colour
    // keeps its stored form.
    if (edited.Color != shown.Color)
        s.Color = StoredColor(edited.Color);
}

void ApplyPlanetProps(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int shownType,
                      int planetType)
{
    model.MapSaved = false;
    TWorkPlanet& p = ws.WorkPlanets.at(static_cast<size_t>(slot));
    Move(p, at, SysUnitsPerPixel);
    IfChanged(p.PlanetType, shownType, planetType);
}

// Only a jump gate whose current target lies inside the table can have its target edited.
bool GateTargetEditable(const TGateRec& gate)
{
    return gate.GateKind == GateJump && MapModel::InTable(gate.TargetX, gate.TargetY);
}

// The map is marked unsaved even when nothing changes. Alpha is recomputed only when the gate
// moved, so a gate left in place keeps its stored yaw. Without an editable, changed target the
// result is true. Otherwise the result is whatever RelinkWorkGate returns.
bool ApplyGateProps(SectorWorkspace& ws, MapModel& model, int slot, const GateProps& p)
{
    model.MapSaved = false;
    TWorkGate& g = ws.WorkGates.at(static_cast<size_t>(slot));
    const bool moved = g.X != p.At.X || g.Y != p.At.Y || g.Z != p.At.Z;
    Move(g, p.At, UnitsPerPixel);
    if (moved)
        g.Alpha = GateYawFromPosition(g.X, g.Y, g.Z);
    if (!GateTargetEditable(g) || (g.TargetX == p.Col && g.TargetY == p.Row))
        return true;
    return RelinkWorkGate(ws, model, slot, p.Col, p.Row);
}

} // namespace zv
