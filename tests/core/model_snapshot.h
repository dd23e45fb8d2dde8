// Everything the editor keeps of a map, as bytes per named part: every sector record,
// object block and text of the grid, the jump links, custom names, map information,
// ship tables, name lists, each field of the settings, the map state and MapSaved,
// and (on request) the bytes of files on disk. Take one before a dialog and one after;
// Difference names the parts that changed, so Cancel and OK with nothing changed are
// checked by state, not by a return value.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/record_codec.h"

#include <QFile>
#include <QString>

#include <set>
#include <string>
#include <vector>

namespace zv::test {

class Snapshot {
public:
    void Add(std::string name, std::string bytes) { parts_.push_back({std::move(name), std::move(bytes)}); }

    // A file's bytes, or a mark that it is not there.
    void AddFile(std::string name, const QString& path)
    {
        QFile f(path);
        Add(std::move(name), f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<no file>"));
    }

    // The whole model: grid tables per cell, the other tables, settings per field.
    void AddModel(const MapModel& m)
    {
        for (int c = 0; c < MaxCols; ++c)
            for (int r = 0; r < MaxRows; ++r) {
                const std::string cell = " (" + std::to_string(c) + ',' + std::to_string(r) + ')';
                Add("sector" + cell, EncodeRecord(m.SectorTable[size_t(c)][size_t(r)]));
                Add("object block" + cell, EncodeRecord(m.ObjectTable[size_t(c)][size_t(r)]));
                const TSectorText& t = m.SectorTexts[size_t(c)][size_t(r)];
                Add("texts" + cell, t.Name + '\0' + t.Desc);
            }
        std::string links = std::to_string(m.JumpLinkCount);
        for (const TJumpLink& j : m.JumpLinks)
            links += ' ' + Numbers({j.Col, j.Row, j.DestCol, j.DestRow});
        Add("jump links", links);
        Add("custom names", Lines(m.CustomNames));
        Add("map language", std::to_string(m.MapInfo.LangID));
        Add("map author", m.MapInfo.Author);
        Add("map comment", m.MapInfo.Comment);
        Add("ship tables", EncodeRecord(m.ShipTables));
        const TNameLists& n = m.Names;
        for (const auto* list : {&n.StationTypeNames, &n.ShipTypeNames, &n.TradeProductNames, &n.ResearchProductNames,
                                 &n.EquipDockProductNames, &n.PirateBaseProductNames, &n.RaceProductNames})
            Add("name list " + std::to_string(list - &n.StationTypeNames), Lines(*list));
        Add("race names", Lines({m.RaceNames.begin(), m.RaceNames.end()}));

        const TSettings& s = m.Settings;
        std::string colours;
        for (TColor c : s.RaceColors)
            colours += std::to_string(c) + ' ';
        Add("settings RaceColors", colours);
        Add("settings flags", Numbers({s.NoFillSectors, s.PrintIcons, s.PrintNames, s.UseBoldFont, s.PrintJumps,
                                       s.AddShuttle, s.SaveShipsTable}));
        Add("settings DefaultGateDistance", std::to_string(s.DefaultGateDistance));
        Add("settings XMLFile", s.XMLFile);
        Add("settings GameFolder", s.GameFolder);
        Add("settings LastSavedXMLMapFile", s.LastSavedXMLMapFile);
        Add("settings LastSavedXMLLocalizationFile", s.LastSavedXMLLocalizationFile);

        Add("map state", Numbers({m.MapWidth, m.MapHeight, m.CurrentCol, m.CurrentRow, m.MapIsNew, m.XMLFound})
                             + m.ProjectFileName);
        Add("MapSaved", m.MapSaved ? "true" : "false");
    }

    // The parts that differ from `before` (except those in `mayChange`), one line each
    // with the first byte that differs; "" when nothing did.
    std::string Difference(const Snapshot& before, const std::set<std::string>& mayChange = {}) const
    {
        std::string out;
        if (parts_.size() != before.parts_.size())
            return "the snapshots hold different parts\n";
        for (size_t i = 0; i < parts_.size(); ++i) {
            const std::string& a = before.parts_[i].Bytes;
            const std::string& b = parts_[i].Bytes;
            if (a == b || mayChange.count(parts_[i].Name))
                continue;
            size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at])
                ++at;
            out += parts_[i].Name + " changed at byte " + std::to_string(at) + '\n';
        }
        return out;
    }

private:
    static std::string Numbers(std::initializer_list<int> values)
    {
        std::string out;
        for (int v : values)
            out += std::to_string(v) + ' ';
        return out;
    }
    static std::string Lines(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& line : lines)
            out += line + '\n';
        return out;
    }

    struct Part {
        std::string Name, Bytes;
    };
    std::vector<Part> parts_;
};

} // namespace zv::test
