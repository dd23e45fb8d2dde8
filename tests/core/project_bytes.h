// Test helper that lays out project files and clipboard payloads byte by byte, apart
// from the editor's own record codec, so the tests hold the file layout themselves.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/records.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv::test {

// Accumulates a byte string; each writer appends to it and returns *this so calls chain, and
// multi-byte values go low byte first, e.g. I32(0x01020304) appends 04 03 02 01.
class Bytes {
public:
    // Only the low 8 bits are kept; higher bits of v are dropped.
    Bytes& U8(unsigned v) { s_.push_back(static_cast<char>(v & 0xFF)); return *this; }
    // A negative value is written in two's complement, so I8(-1) gives 0xFF.
    Bytes& I8(int v) { return U8(static_cast<unsigned>(v) & 0xFF); }
    Bytes& U16(unsigned v) { return U8(v).U8(v >> 8); }
    // The value is split into two 16-bit halves, the low half first.
    Bytes& I32(int32_t v) { const uint32_t u = static_cast<uint32_t>(v); return U16(u & 0xFFFF).U16(u >> 16); }
    Bytes& U32(uint32_t v) { return I32(static_cast<int32_t>(v)); }
    // The low 32 bits go first, then the high 32.
    Bytes& U64(uint64_t v) { return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32)); }
    Bytes& Raw(std::string_view t) { s_.append(t); return *this; }
    Bytes& Zeros(size_t n) { s_.append(n, '\0'); return *this; }
    // A fixed character field: the text, then zeros up to width.
    Bytes& Field(std::string_view t, size_t width) { Raw(t.substr(0, width)); return Zeros(width - std::min(width, t.size())); }

    Bytes& Sector(const TSectorRec& r)
    {
        // Fields are written one after another with no padding: 4 + 1 + 1 + 4 + 4 bytes, then
        // seven one-byte counts, then three I32s, 33 bytes in all, so the sun count sits at offset
        // 15 of the record.
        I32(r.Reserved).U8(r.Race).U8(r.Skybox).I32(r.Music).I32(r.BackColor);
        U8(r.GateCount).U8(r.SunCount).U8(r.PlanetCount).U8(r.DustCount).U8(r.AsteroidCount).U8(r.StationCount).U8(r.ShipCount);
        return I32(r.FogColor).I32(r.FogNear).I32(r.FogFar);
    }
    Bytes& Xyz(int32_t x, int32_t y, int32_t z) { return I32(x).I32(y).I32(z); }
    Bytes& Gate(const TGateRec& g)
    {
        // 12 bytes of position, five one-byte fields and three I32 angles: 29 bytes per gate.
        return Xyz(g.X, g.Y, g.Z).U8(g.GateKind).I8(g.GateId).U8(g.TargetX).U8(g.TargetY).U8(g.TargetGateId).I32(g.Alpha).I32(g.Beta).I32(g.Gamma);
    }
    Bytes& Sun(const TSunRec& o) { return Xyz(o.X, o.Y, o.Z).U8(o.SunType).I32(o.Color); }
    Bytes& Planet(const TPlanetRec& o) { return Xyz(o.X, o.Y, o.Z).U8(o.PlanetType); }
    Bytes& Dust(const TDustRec& o) { return Xyz(o.X, o.Y, o.Z).U8(o.DustType).I32(o.Alpha).I32(o.Beta).I32(o.Gamma); }
    Bytes& Asteroid(const TAsteroidRec& o)
    {
        return Xyz(o.X, o.Y, o.Z).U8(o.AsteroidType).U8(o.Ore).U8(o.Yield).I32(o.Alpha).I32(o.Beta).I32(o.Gamma);
    }
    Bytes& Station(const TStationRec& o)
    {
        // The station type takes two bytes and the products eight, after the race byte.
        Xyz(o.X, o.Y, o.Z).U8(o.Race).U16(static_cast<uint16_t>(o.StationType)).U64(o.Products).U8(o.Shields);
        return I32(o.NameId).U8(o.Debris).I32(o.Alpha).I32(o.Beta).I32(o.Gamma);
    }
    Bytes& Ship(const TShipRec& o) { return Xyz(o.X, o.Y, o.Z).U8(o.Race).U8(o.ShipType).U8(o.Group).I32(o.NameId).U8(o.Debris); }
    // Version 2.3 objects: no NameId.
    Bytes& StationV23(const TStationRec& o)
    {
        Xyz(o.X, o.Y, o.Z).U8(o.Race).U16(static_cast<uint16_t>(o.StationType)).U64(o.Products).U8(o.Shields);
        return U8(o.Debris).I32(o.Alpha).I32(o.Beta).I32(o.Gamma);
    }
    Bytes& ShipV23(const TShipRec& o) { return Xyz(o.X, o.Y, o.Z).U8(o.Race).U8(o.ShipType).U8(o.Group).U8(o.Debris); }

    // The used objects of a block, in file order.
    Bytes& Objects(const TSectorRec& r, const TObjectBlock& b)
    {
        for (int i = 0; i < r.GateCount; ++i) Gate(b.Gates[i]);
        for (int i = 0; i < r.SunCount; ++i) Sun(b.Suns[i]);
        for (int i = 0; i < r.PlanetCount; ++i) Planet(b.Planets[i]);
        for (int i = 0; i < r.DustCount; ++i) Dust(b.Dust[i]);
        for (int i = 0; i < r.AsteroidCount; ++i) Asteroid(b.Asteroids[i]);
        for (int i = 0; i < r.StationCount; ++i) Station(b.Stations[i]);
        for (int i = 0; i < r.ShipCount; ++i) Ship(b.Ships[i]);
        return *this;
    }
    // The whole fixed-size block, every entry written.
    Bytes& Block(const TObjectBlock& b)
    {
        // Unused entries are written too, so the output size depends only on the array sizes.
        for (const auto& o : b.Gates) Gate(o);
        for (const auto& o : b.Suns) Sun(o);
        for (const auto& o : b.Planets) Planet(o);
        for (const auto& o : b.Dust) Dust(o);
        for (const auto& o : b.Asteroids) Asteroid(o);
        for (const auto& o : b.Stations) Station(o);
        for (const auto& o : b.Ships) Ship(o);
        return *this;
    }
    Bytes& ShipTables(const TShipTables& t)
    {
        for (const auto& e : t) U8(e.PriRes).U8(e.SecRes).U8(e.NumTS).U8(e.NumM3).U8(e.NumM4).U8(e.NumM5);
        return *this;
    }
    // Magic, version, width, height, LangID and the row masks of a model.
    Bytes& Header25(int width, int height, int langId, const MapModel& m)
    {
        // The magic text, then four version bytes 2, 5, 0, 0, then width and height as I32 and the
        // LangID as one byte.
        Raw("ZvME").U8(2).U8(5).U8(0).U8(0).I32(width).I32(height).U8(static_cast<unsigned>(langId));
        return Masks(width, height, m);
    }
    Bytes& Masks(int width, int height, const MapModel& m)
    {
        // One 32-bit mask for each of the MaxRows rows, bit c set when column c lies within width
        // and height and holds a race; a single sector at (1, 2) gives 0x2 in row 2 and 0
        // elsewhere.
        for (int r = 0; r < MaxRows; ++r) {
            uint32_t mask = 0;
            for (int c = 0; c < MaxCols; ++c)
                if (r < height && c < width && m.SectorTable[c][r].Race != 0)
                    mask |= 1u << c;
            U32(mask);
        }
        return *this;
    }
    // A whole 2.5 file of the model's sectors within its width and height.
    Bytes& Project25(const MapModel& m, int langId, bool shipTables)
    {
        // Sector records come first, row by row, then the object lists in the same order, so the
        // nth object list belongs to the nth sector record.
        Header25(m.MapWidth, m.MapHeight, langId, m);
        for (int r = 0; r < m.MapHeight; ++r)
            for (int c = 0; c < m.MapWidth; ++c)
                if (m.SectorTable[c][r].Race != 0)
                    Sector(m.SectorTable[c][r]);
        for (int r = 0; r < m.MapHeight; ++r)
            for (int c = 0; c < m.MapWidth; ++c)
                if (m.SectorTable[c][r].Race != 0)
                    Objects(m.SectorTable[c][r], m.ObjectTable[c][r]);
        // The table follows its text marker only when asked for.
        if (shipTables)
            Raw("Ship table").ShipTables(m.ShipTables);
        return *this;
    }

    const std::string& str() const { return s_; }
    size_t size() const { return s_.size(); }

private:
    std::string s_;
};

} // namespace zv::test
