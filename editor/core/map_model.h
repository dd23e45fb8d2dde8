// MapModel owns every table of the open map and the editor's settings: the sector
// grid, the object blocks, the sector texts, the jump links, the custom names, the
// ship tables, the name lists filled from the game's text XML and the map state.
// The main window creates one on the heap and every form holds a reference to it;
// nothing keeps a second copy of a table. Tests make a fresh one each.
#pragma once

#include "editor/core/records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

template <typename T>
using Grid = std::array<std::array<T, MaxRows>, MaxCols>; // [column][row]

constexpr int RaceColorSlots = 11;
constexpr int32_t UnitsPerKm = 222000;
constexpr int32_t DefaultGateDistanceMetres = 45400;
constexpr const char* AppTitle = "Vo Zir Edovov v2.5";

// Colours are 0x00BBGGRR values as the editor shows them.
using TColor = uint32_t;
extern const std::array<TColor, RaceColorSlots> DefaultRaceColors;

// Values kept in the settings store between runs.
struct TSettings {
    std::array<TColor, RaceColorSlots> RaceColors = DefaultRaceColors;
    bool NoFillSectors = false;
    bool PrintIcons = true;
    bool PrintNames = true;
    bool UseBoldFont = true;
    bool PrintJumps = false;
    bool AddShuttle = false;
    bool SaveShipsTable = true;
    int32_t DefaultGateDistance = DefaultGateDistanceMetres; // metres
    std::string XMLFile;     // path of the game's text XML (local 8-bit path)
    std::string GameFolder;  // the game's folder, with a trailing separator when set
    std::string LastSavedXMLMapFile;
    std::string LastSavedXMLLocalizationFile;
};

// Lists of names indexed by code, filled from the game's text XML.
struct TNameLists {
    std::vector<std::string> StationTypeNames;      // 263
    std::vector<std::string> ShipTypeNames;         // 102
    std::vector<std::string> TradeProductNames;     // 41
    std::vector<std::string> ResearchProductNames;  // 47
    std::vector<std::string> EquipDockProductNames; // 63
    std::vector<std::string> PirateBaseProductNames;// 57
    std::vector<std::string> RaceProductNames;      // 5, races 1 to 5
};

// Bounds-checked read of a name list: a code outside the list gives an empty text.
const std::string& NameAt(const std::vector<std::string>& list, int code);

class MapModel {
public:
    MapModel();

    // Grid tables.
    Grid<TSectorRec> SectorTable{};
    Grid<TObjectBlock> ObjectTable{};
    Grid<TSectorText> SectorTexts{};

    // Derived from the gates by RebuildJumpLinks.
    std::array<TJumpLink, MaxJumpLinks> JumpLinks{};
    int32_t JumpLinkCount = 0;

    TMapInfo MapInfo;
    std::vector<std::string> CustomNames; // lines "id=text"
    TShipTables ShipTables{};
    TNameLists Names;

    // RaceNames[1..10]: names of codes 1 to 9 and, in element 10, of code 14.
    std::array<std::string, 11> RaceNames;

    TSettings Settings;

    // Map state.
    int32_t MapWidth = MaxCols;
    int32_t MapHeight = MaxRows;
    int32_t CurrentCol = 0;
    int32_t CurrentRow = 0;
    bool MapSaved = false;
    bool MapIsNew = false;
    bool XMLFound = false;
    std::string ProjectFileName;

    // True when (col, row) lies inside the 20 x 15 table.
    static bool InTable(int col, int row) { return col >= 0 && col < MaxCols && row >= 0 && row < MaxRows; }
    bool HasSector(int col, int row) const { return InTable(col, row) && SectorTable[col][row].Race != 0; }

    // Zeroes the sector table, the object blocks and the jump links (the texts, the
    // custom names and the settings stay).
    void ClearGrid();
};

} // namespace zv
