// The main window's sector commands as plain functions of the map model: the command
// states (one function decides every command's enabled and down state), owner races
// over a selection, deleting sectors with their partner gates, the new map, and the
// neighbour gate pairs of the four gate buttons. The main window owns the calls; the
// universe import calls NewMap too. GUI-free.
#pragma once

#include "editor/core/map_model.h"

#include <array>
#include <cstdint>

namespace zv {

// A rectangle of sector cells, 0-based and inclusive, column = x, row = y.
struct CellRect {
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool IsEmpty() const { return Right < Left || Bottom < Top; }
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    bool operator==(const CellRect&) const = default;
};

// The four sides of a sector, in the order of the gate buttons and of the neighbour
// gate ids (0 north, 1 south, 2 west, 3 east).
enum class Side : int { North = 0, South = 1, West = 2, East = 3 };

struct CommandInputs {
    bool MapOpen = false;     // a map is shown in the grid
    CellRect Selection;       // the grid's selection, in sector cells
    bool LinksShown = false;  // the jump-link display is on
    bool OldProjectRead = false; // a version 2.3 project was read during this run
};

// Enabled (and, for the toggles, down) state of every command of the main window.
// Names follow the menu items; a button shares the state of its menu item.
struct CommandStates {
    // Always there.
    bool NewMap = true, OpenMap = true, LoadPrj23 = true, ExtractMap = true, Quit = true;
    bool EditorCFG = true, Content = true, AboutMe = true, Inet = true;
    // With an open map.
    bool CloseMap = false, SaveMap = false, SaveMapAs = false, MapInfo = false;
    bool PreviewMap = false, PrintMap = false, MapToGIF = false, UploadXML = false, ConvertMap = false;
    bool FindObject = false, PasteSector = false, SelectAll = false, Fabrics = false, MoveGate = false;
    bool Links = false, AddSector = false, Races = false, DeleteNuc = false;
    bool LinksDown = false;
    // With the current cell.
    bool SectorEdit = false, DelSector = false, CopySector = false, CutSector = false;
    std::array<bool, 4> GateEnabled{};
    std::array<bool, 4> GateDown{};
    bool operator==(const CommandStates&) const = default;
};

CommandStates ComputeCommandStates(const MapModel& model, const CommandInputs& in);

// True when (col, row) lies inside the map in use (MapWidth x MapHeight); only such
// cells may hold a sector, because nothing outside them is ever saved.
bool InMap(const MapModel& model, int col, int row);

// The neighbour cell on a side (it may lie outside the table).
void NeighbourOf(int col, int row, Side side, int& ncol, int& nrow);

// Gives every cell of rect inside the map the owner race; cells without a sector
// become sectors, existing sectors keep everything but the owner. Returns the number
// of cells set (the map is unsaved when it is not 0).
int SetRaceInRect(MapModel& model, const CellRect& rect, uint8_t race);

// Deletes the sectors of rect: for every gate of each sector its partner gate in the
// target sector is removed by RemoveGatePartner (a broken gate, a target outside the
// table or the sector itself is left alone), then the record and the object block are zeroed. Names and descriptions
// stay. Jump links are rebuilt; the map is unsaved.
void DeleteSectorsInRect(MapModel& model, const CellRect& rect);

// Empties the map for a new one: sectors, objects, jump links and the map
// information (LangID = the low byte of zvLangId); the full 20 x 15 map is in use,
// the current cell is (0, 0), the map is new and saved. Sector texts and custom
// names stay.
void NewMap(MapModel& model, int zvLangId);

enum class GatePairResult { Added, Removed, NoNeighbour, Full };

// Adds the gate pair between (col, row) and its neighbour on side at the setting's
// distance. Refused (nothing changes) when either cell holds no sector or lies outside
// the table, or when either already holds the 16 gates a sector can have.
GatePairResult AddGatePair(MapModel& model, int col, int row, Side side);
// Removes from the neighbour every gate with the partner's id and from (col, row)
// every gate with the side's id.
GatePairResult RemoveGatePair(MapModel& model, int col, int row, Side side);

} // namespace zv
