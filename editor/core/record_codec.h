// The byte layout of the map's packed records, as project files and the sector
// clipboard carry them: little-endian, no padding. The in-memory structs of
// records.h know nothing of it; the file and clipboard readers and writers call here.
#pragma once

#include "editor/core/byte_io.h"
#include "editor/core/records.h"

#include <string>

namespace zv {

constexpr int ShipTablesSize = ShipTableEntries * ShipTableEntrySize;
static_assert(ShipTablesSize == 1524);

// Each Read fills `out` only when the whole record was there; otherwise it returns
// false, leaves `out` as it was and the reader failed. Each Write appends exactly
// the packed size.
bool ReadRecord(ByteReader& in, TSectorRec& out);
bool ReadRecord(ByteReader& in, TGateRec& out);
bool ReadRecord(ByteReader& in, TSunRec& out);
bool ReadRecord(ByteReader& in, TPlanetRec& out);
bool ReadRecord(ByteReader& in, TDustRec& out);
bool ReadRecord(ByteReader& in, TAsteroidRec& out);
bool ReadRecord(ByteReader& in, TStationRec& out);
bool ReadRecord(ByteReader& in, TShipRec& out);
bool ReadRecord(ByteReader& in, TShipTableEntry& out);
bool ReadRecord(ByteReader& in, TObjectBlock& out);
bool ReadRecord(ByteReader& in, TShipTables& out);

void WriteRecord(ByteWriter& out, const TSectorRec& r);
void WriteRecord(ByteWriter& out, const TGateRec& r);
void WriteRecord(ByteWriter& out, const TSunRec& r);
void WriteRecord(ByteWriter& out, const TPlanetRec& r);
void WriteRecord(ByteWriter& out, const TDustRec& r);
void WriteRecord(ByteWriter& out, const TAsteroidRec& r);
void WriteRecord(ByteWriter& out, const TStationRec& r);
void WriteRecord(ByteWriter& out, const TShipRec& r);
void WriteRecord(ByteWriter& out, const TShipTableEntry& r);
void WriteRecord(ByteWriter& out, const TObjectBlock& r);
void WriteRecord(ByteWriter& out, const TShipTables& r);

// Packed size of each record kind.
template <typename T> constexpr int PackedSize = 0;
template <> inline constexpr int PackedSize<TSectorRec> = SectorRecSize;
template <> inline constexpr int PackedSize<TGateRec> = GateRecSize;
template <> inline constexpr int PackedSize<TSunRec> = SunRecSize;
template <> inline constexpr int PackedSize<TPlanetRec> = PlanetRecSize;
template <> inline constexpr int PackedSize<TDustRec> = DustRecSize;
template <> inline constexpr int PackedSize<TAsteroidRec> = AsteroidRecSize;
template <> inline constexpr int PackedSize<TStationRec> = StationRecSize;
template <> inline constexpr int PackedSize<TShipRec> = ShipRecSize;
template <> inline constexpr int PackedSize<TShipTableEntry> = ShipTableEntrySize;
template <> inline constexpr int PackedSize<TObjectBlock> = ObjectBlockSize;
template <> inline constexpr int PackedSize<TShipTables> = ShipTablesSize;

// The packed bytes of one record.
template <typename T>
std::string EncodeRecord(const T& r)
{
    ByteWriter w;
    WriteRecord(w, r);
    return w.take();
}

// One record from exactly its packed bytes; false when the size is wrong.
template <typename T>
bool DecodeRecord(std::string_view bytes, T& out)
{
    if (bytes.size() != static_cast<size_t>(PackedSize<T>))
        return false;
    ByteReader in(bytes);
    return ReadRecord(in, out);
}

} // namespace zv
