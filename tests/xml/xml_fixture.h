// A small map that exercises every part of the universe XML: all gate kinds, a
// station for every kind of child block, a ship for every writing pass, two groups
// (one with a member whose type could lead a group itself) and wrecks. Shared by the
// writer, reader and round-trip tests.
#pragma once

#include "editor/core/map_model.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace zv::test {

inline TStationRec Station(int type, int race, uint64_t products = 0, int x = 1000)
{
    TStationRec s;
    s.X = x, s.Y = -x, s.Z = 2 * x;
    s.StationType = static_cast<int16_t>(type);
    s.Race = static_cast<uint8_t>(race);
    s.Products = products;
    s.Shields = 5;
    s.Alpha = 7;
    return s;
}

inline TShipRec Ship(int type, int race, int group = 0, int nameId = 0, int x = 500)
{
    TShipRec s;
    s.X = x, s.Y = x + 1, s.Z = -x;
    s.ShipType = static_cast<uint8_t>(type);
    s.Race = static_cast<uint8_t>(race);
    s.Group = static_cast<uint8_t>(group);
    s.NameId = nameId;
    return s;
}

inline TGateRec Gate(int kind, int id, int tx, int ty, int tid, int x, int y, int z, int alpha = 0)
{
    TGateRec g;
    g.X = x, g.Y = y, g.Z = z;
    g.GateKind = static_cast<uint8_t>(kind);
    g.GateId = static_cast<int8_t>(id);
    g.TargetX = static_cast<uint8_t>(tx), g.TargetY = static_cast<uint8_t>(ty);
    g.TargetGateId = static_cast<uint8_t>(tid);
    g.Alpha = alpha, g.Beta = 11, g.Gamma = -12;
    return g;
}

template <typename T, size_t N>
void Put(std::array<T, N>& arr, uint8_t& count, const T& value)
{
    arr[count++] = value;
}

inline std::unique_ptr<MapModel> MakeFixtureMap()
{
    auto m = std::make_unique<MapModel>();
    // Sector (0, 0): everything.
    TSectorRec& a = m->SectorTable[0][0];
    TObjectBlock& ab = m->ObjectTable[0][0];
    a.Race = 1, a.Skybox = 3, a.Music = 7, a.BackColor = 0x102030, a.FogColor = 0x405060;
    a.FogNear = 1000, a.FogFar = 2000, a.Reserved = 0;
    Put(ab.Gates, a.GateCount, Gate(GateNorth, 0, 0, 14, 1, 0, 0, 10000));
    Put(ab.Gates, a.GateCount, Gate(GateSouth, 1, 0, 1, 0, 0, 0, -10000));
    Put(ab.Gates, a.GateCount, Gate(GateWest, 2, 19, 0, 3, -10000, 0, 0));
    Put(ab.Gates, a.GateCount, Gate(GateEast, 3, 1, 0, 2, 10000, 0, 0, 5));
    Put(ab.Gates, a.GateCount, Gate(GateBroken, -1, 0, 0, 255, 300, 300, 300));
    Put(ab.Gates, a.GateCount, Gate(GateJump, 4, 3, 2, 4, -100, 0, 50));
    Put(ab.Gates, a.GateCount, Gate(GateJump, 5, 3, 2, 5, 0, -500, 10, 123));
    Put(ab.Gates, a.GateCount, Gate(GateJump, 6, 3, 2, 6, 100, 0, 100));
    Put(ab.Suns, a.SunCount, TSunRec{1, 2, 3, 4, 0xFFEE});
    Put(ab.Planets, a.PlanetCount, TPlanetRec{-4, -5, -6, 7});
    Put(ab.Asteroids, a.AsteroidCount, TAsteroidRec{10, 20, 30, 2, 1, 77, 100, 200, 300});
    Put(ab.Dust, a.DustCount, TDustRec{40, 50, 60, 133, 1, 2, 3});
    Put(ab.Dust, a.DustCount, TDustRec{41, 51, 61, 0, 0, 0, 0});

    auto st = [&](TStationRec s) { Put(ab.Stations, a.StationCount, s); };
    TStationRec shielded = Station(5, 1, 0, 1001); // a factory with 8 shields
    shielded.Shields = 8;
    st(shielded);
    st(Station(262, 9, 0, 1002));
    st(Station(0, 1, (1ull << 0) | (1ull << 5) | (1ull << 41), 1003)); // trading, with the race ware
    TStationRec named = Station(52, 2, 1ull << 3, 1004); // trading with its own name: no blocks but the line
    named.NameId = 50000;
    st(named);
    st(Station(259, 8, (1ull << 0) | (1ull << 56), 1005)); // pirate base
    st(Station(1, 1, (1ull << 0) | (1ull << 62), 1006));   // equipment dock
    st(Station(4, 1, 0, 1007));                            // ship factory: the race's ship list
    st(Station(3, 1, (1ull << 0) | (1ull << 46), 1008));   // shipyard
    st(Station(256, 6, 0, 1009));                          // (6, 157)
    st(Station(254, 6, 0, 1010));                          // (5, 5)
    st(Station(261, 9, 0, 1011));                          // (5, 13)
    st(Station(2, 1, (1ull << 1) | (1ull << 47), 1012));   // research station, by its fixed name
    st(Station(9, 1, 0, 1013));                            // factory with both resource lists
    TStationRec wreck = Station(6, 1, 1ull << 2, 1014);
    wreck.Debris = 1;
    st(wreck);
    TStationRec custom = Station(6, 1, 0, 1015);
    custom.NameId = 50002;
    st(custom);

    // Ships, in the order the writer emits them, so that a round trip keeps it.
    auto sh = [&](TShipRec s) { Put(ab.Ships, a.ShipCount, s); };
    sh(Ship(68, 0, 0, 50010, 601)); // special objects first
    sh(Ship(86, 0, 0, 0, 602));
    TShipRec wreckShip = Ship(4, 14, 0, 0, 603); // wrecks
    wreckShip.Debris = 1;
    sh(wreckShip);
    sh(Ship(0, 1, 1, 50004, 604)); // pass 2 leader of group 1
    sh(Ship(4, 1, 1, 0, 605));     // its fighter
    sh(Ship(1, 1, 1, 0, 606));     // a member whose own type leads groups
    sh(Ship(45, 6, 2, 0, 607));    // pass 3 leader of group 2
    sh(Ship(47, 6, 2, 0, 608));
    sh(Ship(50, 7, 0, 0, 609));    // pass 3, no group
    sh(Ship(2, 1, 0, 0, 610));     // pass 4
    sh(Ship(46, 6, 0, 0, 611));    // pass 4
    sh(Ship(3, 1, 0, 0, 612));     // pass 5
    sh(Ship(21, 3, 0, 0, 613));    // pass 5
    sh(Ship(65, 1, 0, 0, 614));    // pass 6
    sh(Ship(66, 2, 0, 0, 615));    // pass 6
    sh(Ship(5, 1, 0, 50020, 616)); // pass 7
    sh(Ship(49, 6, 0, 0, 617));    // pass 7

    // Sector (1, 0): an empty one of another race.
    TSectorRec& b = m->SectorTable[1][0];
    b.Race = 2, b.Skybox = 114, b.BackColor = 1, b.FogColor = 2, b.FogNear = 3, b.FogFar = 4;

    // Sector (3, 2): partner of the jump gates.
    TSectorRec& c = m->SectorTable[3][2];
    TObjectBlock& cb = m->ObjectTable[3][2];
    c.Race = 14, c.Skybox = 0;
    Put(cb.Gates, c.GateCount, Gate(GateJump, 4, 0, 0, 4, 0, 0, -20000, 32768));
    Put(cb.Stations, c.StationCount, Station(203, 5, 1ull << 40, 1020));
    Put(cb.Stations, c.StationCount, Station(1, 7, 1ull << 3, 1021)); // race 7: an empty docked block
    TStationRec bare = Station(261, 9, 0, 1022);                       // wreck of a kind read to two closing lines
    bare.Debris = 1;
    Put(cb.Stations, c.StationCount, bare);
    Put(cb.Stations, c.StationCount, Station(5, 1, 0, 1023));
    Put(cb.Ships, c.ShipCount, Ship(36, 5, 0, 0, 620));

    m->SectorTexts[0][0].Name = "Alpha <Prime> & Co";
    m->SectorTexts[0][0].Desc = "First line\r\nsecond &amp; line";
    m->SectorTexts[3][2].Name = "\xC4\xE0\xEB\xFC"; // Cyrillic "Dal'" in Windows-1251
    m->CustomNames = {"50000=Port Azure", "50001=", "50002=Forge", "50003=The forge of the west", "x=junk"};
    return m;
}

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string GoldenPath(const char* name)
{
    return std::string(ZV_SOURCE_DIR) + "/tests/xml/golden/" + name;
}

} // namespace zv::test
