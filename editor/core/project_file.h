// Reading and writing a map's project file (.zvm, versions 2.5 and 2.3) and its
// information file (.zvi). Readers parse into a LoadedProject that the caller swaps
// into the open MapModel with ApplyLoadedProject only when the whole file was good;
// a bad file leaves the open map exactly as it was. The main window's file commands
// own the calls; nothing here shows a window.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class IniFile;

constexpr std::string_view ProjectMagic{"ZvME", 4};
constexpr uint32_t ProjectVersion = 0x02050000;
constexpr uint32_t ProjectVersion23 = 0x02030000;
constexpr std::string_view ShipTableMarker{"Ship table", 10};

constexpr int ProjectHeaderSize = 77;     // magic, version, width, height, LangID, 15 row masks
constexpr int ProjectHeaderSizeV23 = 461; // the same with a 385-byte information block
constexpr int SectorRecSizeV23 = 990;
constexpr int StationRecSizeV23 = 37;
constexpr int ShipRecSizeV23 = 16;
constexpr int ShipTablesPartSize = 10 + ShipTableEntries * ShipTableEntrySize; // marker and 1,524 bytes of tables
// A count byte holds at most 255 objects, whatever room an array has.
constexpr int64_t MostObjects(int capacity) { return capacity < 255 ? capacity : 255; }
constexpr int64_t FullBlockSize(int stationSize, int shipSize)
{
    return MostObjects(MaxGates) * GateRecSize + MostObjects(MaxSuns) * SunRecSize
        + MostObjects(MaxPlanets) * PlanetRecSize + MostObjects(MaxDust) * DustRecSize
        + MostObjects(MaxAsteroids) * AsteroidRecSize + MostObjects(MaxStations) * stationSize
        + MostObjects(MaxShips) * shipSize;
}

// The longest project file either version can hold: every cell of a full map a
// sector with every count at its largest, and the ship tables. A longer file is
// refused unread, so a huge or endless file never fills the memory.
constexpr int64_t MaxProjectFileSizeV25 = ProjectHeaderSize
    + int64_t(MaxCols) * MaxRows * (SectorRecSize + FullBlockSize(StationRecSize, ShipRecSize)) + ShipTablesPartSize;
constexpr int64_t MaxProjectFileSizeV23 = ProjectHeaderSizeV23
    + int64_t(MaxCols) * MaxRows * (SectorRecSizeV23 + FullBlockSize(StationRecSizeV23, ShipRecSizeV23))
    + ShipTablesPartSize;
constexpr int64_t MaxProjectFileSize =
    MaxProjectFileSizeV25 > MaxProjectFileSizeV23 ? MaxProjectFileSizeV25 : MaxProjectFileSizeV23;
static_assert(MaxProjectFileSize == 4398495); // about 4.4 MB

// The longest information file the reader takes, and so the longest a save writes: a
// map's texts can be as long as the game's text XML they were imported from (see
// MaxTextXmlFileSize), and the file is read whole. A save whose information file would
// be longer is refused before either file is written.
constexpr int64_t MaxInfoFileSize = 256 * 1024 * 1024;

// Every object count of r within its array's room: a record claiming more is refused,
// so its objects are never read past the end of their arrays.
bool CountsFit(const TSectorRec& r);

// The object blocks of a loaded project. Only a cell whose record lists objects owns
// a block, so reading a small map costs little; every other cell reads as an empty
// block. Indexed [column][row] like the model's grid.
class ObjectBlocks {
public:
    class Column {
    public:
        Column(const ObjectBlocks& owner, int col) : owner_(owner), col_(col) {}
        const TObjectBlock& operator[](int row) const { return owner_.At(col_, row); }

    private:
        const ObjectBlocks& owner_;
        int col_;
    };
    Column operator[](int col) const { return Column(*this, col); }
    const TObjectBlock& At(int col, int row) const;
    // The cell's block, made (empty) when the cell has none yet.
    TObjectBlock& Make(int col, int row);
    void Remove(int col, int row) { cells_[Cell(col, row)].reset(); }
    // Every cell of the model's grid: a cell without a block becomes empty.
    void CopyTo(Grid<TObjectBlock>& grid) const;
    bool operator==(const Grid<TObjectBlock>& grid) const;

private:
    static size_t Cell(int col, int row) { return static_cast<size_t>(col) * MaxRows + static_cast<size_t>(row); }
    std::array<std::unique_ptr<TObjectBlock>, size_t(MaxCols) * MaxRows> cells_;
};

// Everything a project file and its information file bring. Built aside from the
// open map.
struct LoadedProject {
    struct Grids {
        Grid<TSectorRec> SectorTable{};
        ObjectBlocks ObjectTable;
        Grid<TSectorText> SectorTexts{};
    };
    std::unique_ptr<Grids> Tables = std::make_unique<Grids>();
    int32_t MapWidth = 0;
    int32_t MapHeight = 0;
    TMapInfo MapInfo;
    bool HasShipTables = false;
    TShipTables ShipTables{};
    // A version 2.5 load always replaces the custom names (with the information
    // file's [Names] section, or with nothing); a version 2.3 load keeps them.
    bool ReplacesCustomNames = false;
    std::vector<std::string> CustomNames;
};

// Why a project could not be loaded. Key names a text of the language files'
// "Additional" section ("WrongFmt", "WrongVersion", "WrongOldVersion", "Damaged");
// when it is empty, Text holds a system message (a file that cannot be read).
struct ProjectError {
    std::string Key;
    QString Text;
    bool Failed() const { return !Key.empty() || !Text.isEmpty(); }
};

// The outcome of a load: a complete project, or an error.
struct ProjectLoadResult {
    std::unique_ptr<LoadedProject> Project;
    ProjectError Error;
    bool Ok() const { return Project != nullptr; }
};

// Parses the bytes of a .zvm file. The information file is not looked at.
ProjectLoadResult ParseProject(std::string_view bytes);
ProjectLoadResult ParseProjectV23(std::string_view bytes);

// Takes author, comment, the sector texts and the custom names of a 2.5 project
// from its information file. A missing file is an empty one.
void ReadInfoFile(LoadedProject& project, const IniFile& info);

// The information file's path: the project's path with its extension replaced.
QString InfoFilePath(const QString& projectPath);

// Reads the .zvm at path (and, for 2.5, the .zvi beside it).
ProjectLoadResult LoadProject(const QString& path);
ProjectLoadResult LoadProjectV23(const QString& path);

// The bytes of the project file at path: only a regular file, at most
// MaxProjectFileSize bytes, read once. False with err set otherwise.
bool ReadProjectFile(const QString& path, std::string& bytes, ProjectError& err);
// Parses bytes already read from path (and, for 2.5, reads the .zvi beside it), so a
// caller trying both versions reads the file once.
ProjectLoadResult LoadProjectBytes(const QString& path, std::string_view bytes, bool v23);

// Swaps a loaded project into the open map: tables, texts, map information, ship
// tables and SaveShipsTable, custom names, selection at (0, 0), fresh jump links;
// the map is then saved, not new, and named by path.
void ApplyLoadedProject(MapModel& model, LoadedProject&& project, const QString& path);

// Load and swap in one step, for the open commands: on an error the model is exactly
// as it was and the error is returned.
ProjectError OpenProject(MapModel& model, const QString& path);
ProjectError OpenProjectV23(MapModel& model, const QString& path);

// The bytes of a version 2.5 project file of the model, with langId as its LangID.
// Ship tables are included when Settings.SaveShipsTable is on.
std::string SaveProject(const MapModel& model, uint8_t langId);
// The text of the information file, Windows-1251 as the model holds it.
std::string BuildInfoFile(const MapModel& model);

// Writes the project and its information file atomically. On success the model is
// saved, named by path and no longer new, and its LangID is langId; on failure the
// model is unchanged and the readable error is returned (empty on success). An
// information file longer than infoLimit bytes (tests lower it) is refused before
// anything is written, with a text that says what to shorten.
QString SaveProjectFile(MapModel& model, const QString& path, int zvLangId, int64_t infoLimit = MaxInfoFileSize);

} // namespace zv
