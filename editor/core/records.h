// The map's records as plain in-memory structs. Their byte layout (the project file
// and clipboard format) lives only in record_codec.h; nothing here is packed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zv {

constexpr int MaxCols = 20;
constexpr int MaxRows = 15;
constexpr int MaxJumpLinks = 256;

constexpr int MaxGates = 16;
constexpr int MaxSuns = 10;
constexpr int MaxPlanets = 10;
constexpr int MaxDust = 64;
constexpr int MaxAsteroids = 256;
constexpr int MaxStations = 64;
constexpr int MaxShips = 128;
// A count is one byte of the sector record, so an array never holds more used
// entries than this, even the asteroids' 256 slots: adding a 256th would wrap the
// count to 0 and lose the sector's asteroids.
constexpr int MaxUsedEntries = 255;

// Packed sizes of the records in files and clipboard payloads.
constexpr int SectorRecSize = 33;
constexpr int GateRecSize = 29;
constexpr int SunRecSize = 17;
constexpr int PlanetRecSize = 13;
constexpr int DustRecSize = 25;
constexpr int AsteroidRecSize = 27;
constexpr int StationRecSize = 41;
constexpr int ShipRecSize = 20;
constexpr int ShipTableEntrySize = 6;
constexpr int ObjectBlockSize = MaxGates * GateRecSize + MaxSuns * SunRecSize + MaxPlanets * PlanetRecSize
    + MaxDust * DustRecSize + MaxAsteroids * AsteroidRecSize + MaxStations * StationRecSize + MaxShips * ShipRecSize;
static_assert(ObjectBlockSize == 14460);

// One grid cell. Race 0 means the cell holds no sector.
struct TSectorRec {
    int32_t Reserved = 0;
    uint8_t Race = 0;
    uint8_t Skybox = 0;
    int32_t Music = 0;
    int32_t BackColor = 0; // 0x00RRGGBB, the game's byte order
    uint8_t GateCount = 0;
    uint8_t SunCount = 0;
    uint8_t PlanetCount = 0;
    uint8_t DustCount = 0;
    uint8_t AsteroidCount = 0;
    uint8_t StationCount = 0;
    uint8_t ShipCount = 0;
    int32_t FogColor = 0; // game's byte order, like BackColor
    int32_t FogNear = 0;
    int32_t FogFar = 0;
    bool operator==(const TSectorRec&) const = default;
};

// Gate kinds.
enum : uint8_t { GateNorth = 1, GateSouth = 2, GateWest = 3, GateEast = 4, GateBroken = 5, GateJump = 6 };

struct TGateRec {
    int32_t X = 0, Y = 0, Z = 0;
    uint8_t GateKind = 0;
    int8_t GateId = 0;
    uint8_t TargetX = 0;
    uint8_t TargetY = 0;
    uint8_t TargetGateId = 0;
    int32_t Alpha = 0, Beta = 0, Gamma = 0;
    bool operator==(const TGateRec&) const = default;
};

struct TSunRec {
    int32_t X = 0, Y = 0, Z = 0;
    uint8_t SunType = 0;
    int32_t Color = 0;
    bool operator==(const TSunRec&) const = default;
};

struct TPlanetRec {
    int32_t X = 0, Y = 0, Z = 0;
    uint8_t PlanetType = 0;
    bool operator==(const TPlanetRec&) const = default;
};

struct TDustRec {
    int32_t X = 0, Y = 0, Z = 0;
    uint8_t DustType = 0;
    int32_t Alpha = 0, Beta = 0, Gamma = 0;
    bool operator==(const TDustRec&) const = default;
};

struct TAsteroidRec {
    int32_t X = 0, Y = 0, Z = 0;
    uint8_t AsteroidType = 0;
    uint8_t Ore = 0; // 0 ore, 1 silicon, 2 Sarvite
    uint8_t Yield = 0;
    int32_t Alpha = 0, Beta = 0, Gamma = 0;
    bool operator==(const TAsteroidRec&) const = default;
};

struct TStationRec {
    int32_t X = 0, Y = 0, Z = 0;
    uint8_t Race = 0;
    int16_t StationType = 0;
    uint64_t Products = 0;
    uint8_t Shields = 0;
    int32_t NameId = 0;
    uint8_t Debris = 0;
    int32_t Alpha = 0, Beta = 0, Gamma = 0;
    bool operator==(const TStationRec&) const = default;
};

struct TShipRec {
    int32_t X = 0, Y = 0, Z = 0;
    uint8_t Race = 0;
    uint8_t ShipType = 0;
    uint8_t Group = 0;
    int32_t NameId = 0;
    uint8_t Debris = 0;
    bool operator==(const TShipRec&) const = default;
};

// One sector's objects. Entries 0..count-1 of each array are used (counts in the
// cell's TSectorRec); the rest are zero.
struct TObjectBlock {
    std::array<TGateRec, MaxGates> Gates{};
    std::array<TSunRec, MaxSuns> Suns{};
    std::array<TPlanetRec, MaxPlanets> Planets{};
    std::array<TDustRec, MaxDust> Dust{};
    std::array<TAsteroidRec, MaxAsteroids> Asteroids{};
    std::array<TStationRec, MaxStations> Stations{};
    std::array<TShipRec, MaxShips> Ships{};
    bool operator==(const TObjectBlock&) const = default;
};

// Appends an entry to one of a sector's arrays when there is room: room is the
// array's capacity, and never more than the count byte holds. False when full (the
// entry is dropped, the array and its count stay as they were).
template <typename T, size_t N>
bool AppendEntry(std::array<T, N>& entries, uint8_t& count, const T& entry)
{
    constexpr int room = static_cast<int>(N) < MaxUsedEntries ? static_cast<int>(N) : MaxUsedEntries;
    if (count >= room)
        return false;
    entries[count++] = entry;
    return true;
}

struct TSectorText {
    std::string Name; // Windows-1251
    std::string Desc;
    bool operator==(const TSectorText&) const = default;
};

struct TJumpLink {
    uint8_t Col = 0, Row = 0, DestCol = 0, DestRow = 0;
    bool operator==(const TJumpLink&) const = default;
};

struct TMapInfo {
    uint8_t LangID = 0;
    std::string Author;
    std::string Comment;
    bool operator==(const TMapInfo&) const = default;
};

struct TShipTableEntry {
    uint8_t PriRes = 0, SecRes = 0, NumTS = 0, NumM3 = 0, NumM4 = 0, NumM5 = 0;
    bool operator==(const TShipTableEntry&) const = default;
};

// Ship tables of races 1 to 5 are contiguous in station codes 0..253, so one flat
// array indexed by station type code holds all five (race 1 codes 0-51, race 2 52-101,
// race 3 102-151, race 4 152-202, race 5 203-253; 1,524 bytes in files).
constexpr int ShipTableEntries = 254;
using TShipTables = std::array<TShipTableEntry, ShipTableEntries>;

} // namespace zv
