// Small maps for the picture and print tests: sectors, gates and stations placed by
// hand, and the map font loaded from the build's program folder.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/records.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace zv::test {

inline std::unique_ptr<MapModel> EmptyMap()
{
    auto m = std::make_unique<MapModel>();
    m->ClearGrid();
    m->MapWidth = MaxCols;
    m->MapHeight = MaxRows;
    return m;
}

inline void PutSector(MapModel& m, int c, int r, uint8_t race, const char* name = "")
{
    m.SectorTable[size_t(c)][size_t(r)].Race = race;
    m.SectorTexts[size_t(c)][size_t(r)].Name = name;
}

inline void PutGate(MapModel& m, int c, int r, uint8_t kind, int8_t id, int tx, int ty)
{
    TSectorRec& s = m.SectorTable[size_t(c)][size_t(r)];
    TGateRec g;
    g.GateKind = kind;
    g.GateId = id;
    g.TargetX = static_cast<uint8_t>(tx);
    g.TargetY = static_cast<uint8_t>(ty);
    m.ObjectTable[size_t(c)][size_t(r)].Gates[s.GateCount++] = g;
}

// A neighbour pair: (c, r) gets the gate of `kind`, the neighbour its partner.
inline void PutGatePair(MapModel& m, int c, int r, uint8_t kind)
{
    struct Way {
        int dc, dr;
        uint8_t back;
        int8_t id, backId;
    };
    const Way ways[] = {{0, -1, GateSouth, 0, 1}, {0, 1, GateNorth, 1, 0}, {-1, 0, GateEast, 2, 3}, {1, 0, GateWest, 3, 2}};
    const Way& w = ways[kind - GateNorth];
    PutGate(m, c, r, kind, w.id, c + w.dc, r + w.dr);
    PutGate(m, c + w.dc, r + w.dr, w.back, w.backId, c, r);
}

inline void PutStations(MapModel& m, int c, int r, std::initializer_list<int> types)
{
    for (int type : types) {
        TSectorRec& s = m.SectorTable[size_t(c)][size_t(r)];
        m.ObjectTable[size_t(c)][size_t(r)].Stations[s.StationCount++].StationType = static_cast<int16_t>(type);
    }
}

// The map font as the program loads it ("" when the build has not copied it).
inline QString MapFontFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(ZV_BIN_DIR "/Dareda.rud"));
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

} // namespace zv::test
