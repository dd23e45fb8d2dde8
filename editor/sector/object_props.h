// The rules behind the object properties dialog (forms/obj_prop.h): product pages of
// stations, the carriers a fighter may join, and what OK stores for a gate, station,
// ship or asteroid of the sector being edited. The dialog collects the user's choices
// into the Props records below; these functions write them. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_add.h"
#include "editor/sector/sector_workspace.h"

#include <QString>

#include <string>
#include <vector>

namespace zv {

enum class ProductKind { None, Shipyard, Trade, Research, PirateBase, EquipDock };

ProductKind ProductKindOf(int stationType);
// Language keys (section "Additional") of a kind's page caption and hint; "" for None.
const char* ProductPageKey(ProductKind kind);
const char* ProductHintKey(ProductKind kind);
// The lines of a product page: line n stands for bit n of the mask. Shipyards list the
// ships of their race (races 1..5), trading and research stations the common wares and
// then their race's own, the others their common list.
std::vector<std::string> ProductLines(const MapModel& model, ProductKind kind, int race);
// Bit n set for every checked line n (at most 64 lines count).
uint64_t ProductMask(const std::vector<bool>& checked);

// A carrier a fighter may join: used working ships of the race whose type is a
// carrier's, in slot order.
struct CarrierLine {
    int Slot = 0;
    int Group = 0;
    QString Caption; // custom name or type name (OneLineText), then " [id=group]"
    qsizetype NameLength = 0; // the name's characters at the caption's start
};
std::vector<CarrierLine> CarrierLines(const SectorWorkspace& ws, const MapModel& model, int race);

// What the dialog's fields hold. Index fields are list indices, -1 for no selection.
// A dialog takes one record as it showed the object and one at OK: a field that reads
// the same in both keeps the stored value, whatever it was (the fields cannot show
// every stored value: shields beyond 5..16, a type outside its race's list, product
// bits beyond the page's lines, a debris flag of 2), so OK with nothing changed
// stores nothing. Positions come exact from EnteredPosition.
struct StationProps {
    UnitPosition At;
    int RaceIndex = -1;
    int TypeIndex = -1;
    int Shields = 5;
    bool Debris = false;
    ProductKind PageKind = ProductKind::None; // the product page shown, None when hidden
    int PageRace = 0;                         // the race its lines were made for
    std::vector<bool> Checked;
};
struct ShipProps {
    UnitPosition At;
    int RaceIndex = -1;
    int TypeIndex = -1;
    bool Debris = false;
    int CarrierSlot = -1;  // the carrier chosen for a fighter, -1 none
    bool Unassign = false; // the user took the fighter out of its carrier's group
};
struct AsteroidProps {
    UnitPosition At;
    int Ore = -1; // -1: none chosen
    int Type = -1;
    int Yield = 1;
};
struct GateProps {
    UnitPosition At;
    int Col = 0, Row = 0; // the target cell shown
};

// Each marks the map unsaved and recomputes both boxes. A station or ship whose race
// list has no selection keeps its race and type; a type list without a selection keeps
// the type. Products are stored only from a page made for the new type's kind and race;
// the page the dialog opened with keeps the bits it has no line for.
void ApplyStationProps(SectorWorkspace& ws, MapModel& model, int slot, const StationProps& shown,
                       const StationProps& edited);
// A ship keeps its group unless a fighter joins a carrier (a carrier of group 0 first
// gets a new group) or is taken out of one.
void ApplyShipProps(SectorWorkspace& ws, MapModel& model, int slot, const ShipProps& shown, const ShipProps& edited);
void ApplyAsteroidProps(SectorWorkspace& ws, MapModel& model, int slot, const AsteroidProps& shown,
                        const AsteroidProps& edited);
// A moved gate takes its yaw from its new position. Only a jump gate whose stored
// target lies in the table is re-linked, and only to a different, allowed target.
// False when a target change was refused (the position is stored all the same).
bool ApplyGateProps(SectorWorkspace& ws, MapModel& model, int slot, const GateProps& p);

// The objects the other dialogs edit, by the same rule of shown and edited values: a
// special object (its owner list's index, -1 for none, and its kind's index), a dust
// cloud, a sun (type and TColor, stored by StoredColor) and a planet. Only what the
// dialogs show is written: the angles of a dust cloud and the group and wreck flag of
// a special object stay.
struct SpecialProps {
    int RaceIndex = -1;
    int KindIndex = -1;
};
struct SunProps {
    int SunType = 0;
    TColor Color = 0;
};
void ApplySpecialProps(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at,
                       const SpecialProps& shown, const SpecialProps& edited);
void ApplyDustProps(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int shownType,
                    int dustType);
void ApplySunProps(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, const SunProps& shown,
                   const SunProps& edited);
void ApplyPlanetProps(SectorWorkspace& ws, MapModel& model, int slot, const UnitPosition& at, int shownType,
                      int planetType);

// Whether the gate target page may change a gate's target.
bool GateTargetEditable(const TGateRec& gate);

} // namespace zv
