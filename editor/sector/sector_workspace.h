// The sector workspace: the seven working arrays of the sector being edited, its
// cell, and the editor state of one opening. The hand-over (sector_handover.h)
// creates one per opening and hands it by reference to the sector editor's window and
// its dialogs; nothing keeps a second copy. A slot holds an object while its Used
// flag is 1; a freed slot keeps its old fields, so adding and deleting work by slot
// and nothing is compacted until the hand-over packs the arrays back. GUI-free.
#pragma once

#include "editor/core/records.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zv {

// A rectangle of view pixels, right and bottom exclusive (width = Right - Left).
struct ViewRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    static constexpr ViewRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        return {left, top, left + width, top + height};
    }
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    // Left and top included, right and bottom excluded.
    bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    // The same rectangle with its corners ordered, for a band drawn in any direction.
    ViewRect Normalized() const;
    bool operator==(const ViewRect&) const = default;
};

// A working entry: the stored record (position and every kind field, angles
// included) plus its boxes in the two views, in unzoomed view pixels, and the slot's
// used flag. Slicing to the record gives exactly what is packed back.
template <typename Rec>
struct TWork : Rec {
    ViewRect FrontRect; // front view: X across, Y up
    ViewRect TopRect;   // top view: X across, Z up
    uint8_t Used = 0;
    const Rec& Record() const { return *this; }
    bool operator==(const TWork&) const = default;
};

using TWorkGate = TWork<TGateRec>;
using TWorkSun = TWork<TSunRec>;
using TWorkPlanet = TWork<TPlanetRec>;
using TWorkDust = TWork<TDustRec>;
using TWorkAsteroid = TWork<TAsteroidRec>;
using TWorkStation = TWork<TStationRec>;
using TWorkShip = TWork<TShipRec>;

// Object kinds, numbered as FindFreeSlot's argument (and the add commands) know them.
enum class ObjectKind : int { Gate = 0, Station = 1, Ship = 2, Asteroid = 3, Sun = 4, Planet = 5, Dust = 6 };
constexpr int ObjectKindCount = 7;

// One object of the workspace, by kind and slot.
struct ObjectRef {
    ObjectKind Kind = ObjectKind::Gate;
    int Slot = 0;
    bool operator==(const ObjectRef&) const = default;
};

constexpr int NoObject = -1;

// ObjectCode: one integer names one object: gate i = i, station 1000 + i, ship
// 2000 + i, asteroid 3000 + i, dust 4000 + i, planet -100 - i, sun -200 - i; -1 none.
int ObjectCodeOf(ObjectRef ref);
// The kind and slot a code names when the slot lies inside its array (used or not);
// nothing for -1 and every code outside the tables.
std::optional<ObjectRef> DecodeObjectCode(int code);

// Memory of the last station, ship, asteroid or dust cloud added through a dialog.
// Cleared at every opening of the editor.
struct TLastAddedObject {
    uint8_t Kind = 0; // 0 nothing, 1 station, 2 ship, 3 asteroid, 4 dust
    uint8_t Group = 0;
    uint8_t Race = 0;
    int16_t TypeCode = 0;
    uint8_t Debris = 0;
    uint8_t Ore = 0;
    uint8_t Yield = 0;
    uint8_t DustType = 0;
    bool operator==(const TLastAddedObject&) const = default;
};

// Memory of the last sun or planet; it outlives every opening, so the caller of the
// hand-over keeps it and the hand-over carries it in and out.
struct TLastAddedSysObject {
    uint8_t Kind = 0; // 0 nothing, 1 sun, 2 planet
    uint8_t SunType = 0;
    int32_t SunColor = 0; // stored byte order of Color
    uint8_t PlanetType = 0;
    bool operator==(const TLastAddedSysObject&) const = default;
};

// Editor state that belongs to one opening: every opening starts in the top view,
// at zoom 1, in none of the modes, with nothing selected (a code left from another
// sector must never act here). The window and the later dialogs read and write it;
// the rules of sector_geometry.h and sector_edit.h read the view from it.
struct SectorEditorState {
    int Zoom = 1;             // 1, 2, 4, 8 or 16
    bool FrontView = false;   // false: top view (X across, Z up); true: front view (X across, Y up)
    bool SysObjMode = false;  // suns and planets only, 40 times coarser
    bool DeleteMode = false;
    bool FieldMode = false;
    bool PanMode = false;
    bool SelectionFrozen = false; // a popup of the view is open: a press starts no drag
    int32_t MouseX = 0, MouseY = 0; // last mouse point over the view, current view pixels
    int SelectedObject = NoObject;
    bool operator==(const SectorEditorState&) const = default;
};

class SectorWorkspace {
public:
    std::array<TWorkGate, MaxGates> WorkGates{};
    std::array<TWorkSun, MaxSuns> WorkSuns{};
    std::array<TWorkPlanet, MaxPlanets> WorkPlanets{};
    std::array<TWorkDust, MaxDust> WorkDust{};
    std::array<TWorkAsteroid, MaxAsteroids> WorkAsteroids{};
    std::array<TWorkStation, MaxStations> WorkStations{};
    std::array<TWorkShip, MaxShips> WorkShips{};

    // The cell being edited (0-based).
    int Col = 0, Row = 0;

    SectorEditorState State;
    TLastAddedObject LastAddedObject;
    TLastAddedSysObject LastAddedSysObject;

    // Zeroes the seven arrays (every slot free).
    void ClearArrays();

    // Slots of a kind (16, 64, 128, 256, 10, 10, 64); 0 for a kind out of range.
    static int Capacity(ObjectKind kind);
    // True when ref names a slot inside its array whose Used flag is set.
    bool IsUsed(ObjectRef ref) const;
    // The used object a code names; nothing for -1, a code outside its table, or a
    // free slot.
    std::optional<ObjectRef> UsedObject(int code) const;

    // Calls f with the typed working entry of ref (TWorkGate&, TWorkStation&, ...).
    // ref must lie inside its array (DecodeObjectCode or UsedObject give such refs).
    template <typename F> decltype(auto) Visit(ObjectRef ref, F&& f) { return VisitIn(*this, ref, f); }
    template <typename F> decltype(auto) Visit(ObjectRef ref, F&& f) const { return VisitIn(*this, ref, f); }

private:
    template <typename Self, typename F> static decltype(auto) VisitIn(Self& self, ObjectRef ref, F&& f);
};

// Index of the first free slot of a kind (0 gate, 1 station, 2 ship, 3 asteroid,
// 4 sun, 5 planet, 6 dust), scanning from slot 0; -1 when every slot is used, when
// 255 are (the most a sector's count byte stores: the asteroids' 256th slot), or the
// kind is none of these. The caller marks the slot used.
int FindFreeSlot(const SectorWorkspace& ws, int kind);

template <typename Self, typename F>
decltype(auto) SectorWorkspace::VisitIn(Self& self, ObjectRef ref, F&& f)
{
    const auto i = static_cast<size_t>(ref.Slot);
    switch (ref.Kind) {
    case ObjectKind::Gate: return f(self.WorkGates.at(i));
    case ObjectKind::Station: return f(self.WorkStations.at(i));
    case ObjectKind::Ship: return f(self.WorkShips.at(i));
    case ObjectKind::Asteroid: return f(self.WorkAsteroids.at(i));
    case ObjectKind::Sun: return f(self.WorkSuns.at(i));
    case ObjectKind::Planet: return f(self.WorkPlanets.at(i));
    case ObjectKind::Dust: break;
    }
    return f(self.WorkDust.at(i));
}

} // namespace zv
