/*
 * Encodes and decodes each packed record kind field by field, in file order, through ByteReader
 * and ByteWriter. Each read goes through Commit, or the same check written out for the two
 * composite kinds: a record is refused before any field is read when fewer bytes remain than its
 * packed size, and the caller's record is assigned only after every field read without failure.
 * Each writer emits the same fields, with the same widths and signedness, in the same order as its
 * reader.
 */
#include "editor/core/record_codec.h"

#include <memory>

namespace zv {
namespace {

// Field widths of each record, in file order.
static_assert(SectorRecSize == 4 + 1 + 1 + 4 + 4 + 7 * 1 + 4 + 4 + 4);
// Each sum lists the widths the reader and writer below use; a gate is 12 for the position, five
// single bytes and 12 for the angles, 29 in all.
static_assert(GateRecSize == 12 + 1 + 1 + 1 + 1 + 1 + 12);
static_assert(SunRecSize == 12 + 1 + 4);
static_assert(PlanetRecSize == 12 + 1);
static_assert(DustRecSize == 12 + 1 + 12);
static_assert(AsteroidRecSize == 12 + 1 + 1 + 1 + 12);
// A station: 12 position, 1 race, 2 type, 8 products, 1 shields, 4 name, 1 debris, 12 angles, 41
// in all.
static_assert(StationRecSize == 12 + 1 + 2 + 8 + 1 + 4 + 1 + 12);
static_assert(ShipRecSize == 12 + 1 + 1 + 1 + 4 + 1);
static_assert(ShipTableEntrySize == 6);

// Every record starts with its position.
template <typename T>
void ReadPosition(ByteReader& in, T& r)
{
    // Three 32-bit integers, X then Y then Z: 12 bytes.
    r.X = in.i32();
    r.Y = in.i32();
    r.Z = in.i32();
}

template <typename T>
void WritePosition(ByteWriter& out, const T& r)
{
    out.i32(r.X);
    out.i32(r.Y);
    out.i32(r.Z);
}

template <typename T>
void ReadAngles(ByteReader& in, T& r)
{
    r.Alpha = in.i32();
    r.Beta = in.i32();
    r.Gamma = in.i32();
}

template <typename T>
void WriteAngles(ByteWriter& out, const T& r)
{
    out.i32(r.Alpha);
    out.i32(r.Beta);
    out.i32(r.Gamma);
}

// Reads into a temporary and commits only a complete record.
template <typename T, typename Fn>
bool Commit(ByteReader& in, T& out, Fn readFields)
{
    // A record cut short by the end of the data is refused before any field is read, and the
    // reader is marked failed either way.
    if (in.failed() || in.remaining() < static_cast<size_t>(PackedSize<T>)) {
        in.fail();
        return false;
    }
    // Fields land in a zeroed temporary, so a failed read leaves the caller's record as it was.
    T r{};
    readFields(r);
    if (!in.ok())
        return false;
    out = r;
    return true;
}

template <typename T, size_t N>
void ReadArray(ByteReader& in, std::array<T, N>& a)
{
    // Every slot is read, used or not: the file carries each array at full capacity, so a block's
    // size never depends on its counts.
    for (auto& e : a)
        ReadRecord(in, e);
}

template <typename T, size_t N>
void WriteArray(ByteWriter& out, const std::array<T, N>& a)
{
    for (const auto& e : a)
        WriteRecord(out, e);
}

} // namespace

bool ReadRecord(ByteReader& in, TSectorRec& out)
{
    // The seven counts are taken as read here; checking them against their arrays' room is left to
    // CountsFit.
    return Commit(in, out, [&](TSectorRec& r) {
        r.Reserved = in.i32();
        r.Race = in.u8();
        r.Skybox = in.u8();
        r.Music = in.i32();
        r.BackColor = in.i32();
        r.GateCount = in.u8();
        r.SunCount = in.u8();
        r.PlanetCount = in.u8();
        r.DustCount = in.u8();
        r.AsteroidCount = in.u8();
        r.StationCount = in.u8();
        r.ShipCount = in.u8();
        r.FogColor = in.i32();
        r.FogNear = in.i32();
        r.FogFar = in.i32();
    });
}

// Must match the reader above field for field; a change to one needs the same change to the other
// and to the static_assert.
void WriteRecord(ByteWriter& out, const TSectorRec& r)
{
    out.i32(r.Reserved);
    out.u8(r.Race);
    out.u8(r.Skybox);
    out.i32(r.Music);
    out.i32(r.BackColor);
    out.u8(r.GateCount);
    out.u8(r.SunCount);
    out.u8(r.PlanetCount);
    out.u8(r.DustCount);
    out.u8(r.AsteroidCount);
    out.u8(r.StationCount);
    out.u8(r.ShipCount);
    out.i32(r.FogColor);
    out.i32(r.FogNear);
    out.i32(r.FogFar);
}

bool ReadRecord(ByteReader& in, TGateRec& out)
{
    return Commit(in, out, [&](TGateRec& r) {
        ReadPosition(in, r);
        r.GateKind = in.u8();
        r.GateId = in.i8();
        r.TargetX = in.u8();
        r.TargetY = in.u8();
        r.TargetGateId = in.u8();
        ReadAngles(in, r);
    });
}

void WriteRecord(ByteWriter& out, const TGateRec& r)
{
    WritePosition(out, r);
    out.u8(r.GateKind);
    out.i8(r.GateId);
    out.u8(r.TargetX);
    out.u8(r.TargetY);
    out.u8(r.TargetGateId);
    WriteAngles(out, r);
}

bool ReadRecord(ByteReader& in, TSunRec& out)
{
    return Commit(in, out, [&](TSunRec& r) {
        ReadPosition(in, r);
        r.SunType = in.u8();
        r.Color = in.i32();
    });
}

void WriteRecord(ByteWriter& out, const TSunRec& r)
{
    WritePosition(out, r);
    out.u8(r.SunType);
    out.i32(r.Color);
}

bool ReadRecord(ByteReader& in, TPlanetRec& out)
{
    return Commit(in, out, [&](TPlanetRec& r) {
        ReadPosition(in, r);
        r.PlanetType = in.u8();
    });
}

void WriteRecord(ByteWriter& out, const TPlanetRec& r)
{
    WritePosition(out, r);
    out.u8(r.PlanetType);
}

bool ReadRecord(ByteReader& in, TDustRec& out)
{
    return Commit(in, out, [&](TDustRec& r) {
        ReadPosition(in, r);
        r.DustType = in.u8();
        ReadAngles(in, r);
    });
}

void WriteRecord(ByteWriter& out, const TDustRec& r)
{
    WritePosition(out, r);
    out.u8(r.DustType);
    WriteAngles(out, r);
}

bool ReadRecord(ByteReader& in, TAsteroidRec& out)
{
    return Commit(in, out, [&](TAsteroidRec& r) {
        ReadPosition(in, r);
        r.AsteroidType = in.u8();
        r.Ore = in.u8();
        r.Yield = in.u8();
        ReadAngles(in, r);
    });
}

void WriteRecord(ByteWriter& out, const TAsteroidRec& r)
{
    WritePosition(out, r);
    out.u8(r.AsteroidType);
    out.u8(r.Ore);
    out.u8(r.Yield);
    WriteAngles(out, r);
}

bool ReadRecord(ByteReader& in, TStationRec& out)
{
    return Commit(in, out, [&](TStationRec& r) {
        ReadPosition(in, r);
        r.Race = in.u8();
        r.StationType = in.i16();
        r.Products = in.u64();
        r.Shields = in.u8();
        r.NameId = in.i32();
        r.Debris = in.u8();
        ReadAngles(in, r);
    });
}

void WriteRecord(ByteWriter& out, const TStationRec& r)
{
    WritePosition(out, r);
    out.u8(r.Race);
    out.i16(r.StationType);
    out.u64(r.Products);
    out.u8(r.Shields);
    out.i32(r.NameId);
    out.u8(r.Debris);
    WriteAngles(out, r);
}

bool ReadRecord(ByteReader& in, TShipRec& out)
{
    return Commit(in, out, [&](TShipRec& r) {
        ReadPosition(in, r);
        r.Race = in.u8();
        r.ShipType = in.u8();
        r.Group = in.u8();
        r.NameId = in.i32();
        r.Debris = in.u8();
    });
}

void WriteRecord(ByteWriter& out, const TShipRec& r)
{
    WritePosition(out, r);
    out.u8(r.Race);
    out.u8(r.ShipType);
    out.u8(r.Group);
    out.i32(r.NameId);
    out.u8(r.Debris);
}

bool ReadRecord(ByteReader& in, TShipTableEntry& out)
{
    return Commit(in, out, [&](TShipTableEntry& r) {
        r.PriRes = in.u8();
        r.SecRes = in.u8();
        r.NumTS = in.u8();
        r.NumM3 = in.u8();
        r.NumM4 = in.u8();
        r.NumM5 = in.u8();
    });
}

void WriteRecord(ByteWriter& out, const TShipTableEntry& r)
{
    out.u8(r.PriRes);
    out.u8(r.SecRes);
    out.u8(r.NumTS);
    out.u8(r.NumM3);
    out.u8(r.NumM4);
    out.u8(r.NumM5);
}

bool ReadRecord(ByteReader& in, TObjectBlock& out)
{
    // One size check covers the whole 14,460-byte block; each element read below still goes
    // through its own Commit.
    if (in.failed() || in.remaining() < static_cast<size_t>(ObjectBlockSize)) {
        in.fail();
        return false;
    }
    // The block is some 30 KB in memory: stage it on the heap, not the stack.
    auto r = std::make_unique<TObjectBlock>();
    // The seven arrays follow one another in this fixed order, gates first and ships last.
    ReadArray(in, r->Gates);
    ReadArray(in, r->Suns);
    ReadArray(in, r->Planets);
    ReadArray(in, r->Dust);
    ReadArray(in, r->Asteroids);
    ReadArray(in, r->Stations);
    ReadArray(in, r->Ships);
    // A failure in any element leaves out untouched, since only the staged copy was filled.
    if (!in.ok())
        return false;
    out = *r;
    return true;
}

void WriteRecord(ByteWriter& out, const TObjectBlock& r)
{
    WriteArray(out, r.Gates);
    WriteArray(out, r.Suns);
    WriteArray(out, r.Planets);
    WriteArray(out, r.Dust);
    WriteArray(out, r.Asteroids);
    WriteArray(out, r.Stations);
    WriteArray(out, r.Ships);
}

bool ReadRecord(ByteReader& in, TShipTables& out)
{
    // The tables are 254 entries of six bytes, 1,524 bytes, indexed by station type code.
    if (in.failed() || in.remaining() < static_cast<size_t>(ShipTablesSize)) {
        in.fail();
        return false;
    }
    TShipTables r{};
    ReadArray(in, r);
    if (!in.ok())
        return false;
    out = r;
    return true;
}

void WriteRecord(ByteWriter& out, const TShipTables& r)
{
    WriteArray(out, r);
}

} // namespace zv
