#include "editor/xml/universe_import.h"

#include "editor/core/map_routines.h"
#include "editor/core/text_xml.h"
#include "editor/xml/text_xml_writer.h"
#include "editor/xml/universe_reader.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zv {

namespace {

// Ids that already have a text in CustomNames.
std::unordered_set<int64_t> NamedIds(const std::vector<std::string>& names)
{
    std::unordered_set<int64_t> ids;
    for (const std::string& line : names) {
        int64_t id = 0;
        auto r = std::from_chars(line.data(), line.data() + line.size(), id);
        if (r.ec == std::errc() && r.ptr < line.data() + line.size() && r.ptr + 1 < line.data() + line.size())
            ids.insert(id);
    }
    return ids;
}

// For each id, the first line "id=" (or a bare "id") that names it without a text.
// Found in one pass: looking each imported id up along the whole list made a large
// information file's names times the map's named objects.
std::unordered_map<int64_t, size_t> FirstEmptyNames(const std::vector<std::string>& names)
{
    std::unordered_map<int64_t, size_t> lines;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& line = names[i];
        int64_t n = 0;
        auto r = std::from_chars(line.data(), line.data() + line.size(), n);
        const char* end = line.data() + line.size();
        if (r.ec == std::errc() && (r.ptr == end || r.ptr + 1 == end))
            lines.try_emplace(n, i);
    }
    return lines;
}

void ImportObjectNames(TextXml& texts, MapModel& model, bool& changed)
{
    if (!texts.FindTextPage(TextXmlObjectPage))
        return;
    std::unordered_set<int64_t> known = NamedIds(model.CustomNames);
    std::unordered_map<int64_t, size_t> emptyLines = FirstEmptyNames(model.CustomNames);
    auto add = [&](int64_t id) {
        if (id < INT32_MIN || id > INT32_MAX)
            return false;
        std::string text = texts.LookupText(static_cast<int>(id));
        if (text.empty())
            return false;
        if (known.insert(id).second) {
            std::string line = std::to_string(id) + "=" + text;
            // An id whose line is already there with an empty text takes the text in
            // that line: a second line would stay hidden behind the empty one, since
            // the first line of an id is the one that counts when the names are read.
            const auto empty = emptyLines.find(id);
            if (empty != emptyLines.end()) {
                model.CustomNames[empty->second] = std::move(line);
                emptyLines.erase(empty);
            } else {
                model.CustomNames.push_back(std::move(line));
            }
            changed = true;
        }
        return true;
    };
    auto named = [&](int32_t n) {
        if (n != 0 && add(n))
            add(int64_t{n} + 1);
    };
    ForEachSectorInUse(model, [&](int col, int row) {
        const TSectorRec& sec = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
        const TObjectBlock& blk = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
        for (int i = 0; i < std::min<int>(sec.StationCount, MaxStations); ++i)
            named(blk.Stations[static_cast<size_t>(i)].NameId);
        for (int i = 0; i < std::min<int>(sec.ShipCount, MaxShips); ++i)
            named(blk.Ships[static_cast<size_t>(i)].NameId);
    });
}

// A sector text as the import takes it: our own export's placeholders mean "none".
std::string SectorText(const TextXml& texts, int id, std::string_view placeholder)
{
    std::string t = texts.LookupText(id);
    if (t == placeholder)
        t.clear();
    return t;
}

// Sets every sector's name (page 7) or description (page 19); onlyEmpty keeps the
// texts a sector already has.
void ImportSectorTexts(TextXml& texts, MapModel& model, int page, bool onlyEmpty, bool& changed)
{
    const bool names = page == TextXmlSectorNamePage;
    ForEachSectorInUse(model, [&](int col, int row) {
        TSectorText& st = model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)];
        std::string& target = names ? st.Name : st.Desc;
        if (onlyEmpty && !target.empty())
            return;
        std::string text = names ? SectorText(texts, SectorNameTextId(col, row), UnnamedSectorText)
                                 : SectorText(texts, SectorDescTextId(col, row), UndescribedSectorText);
        if (text != target) {
            target = std::move(text);
            changed = true;
        }
    });
}

} // namespace

bool ReadUniverseIntoMap(UniverseReader& reader, MapModel& model, const SectorProgress& progress)
{
    // Only the cells the file has can change: they alone are staged, so a small file
    // costs a small copy, not the whole grid twice.
    struct Cell {
        int Col = 0, Row = 0;
        TSectorRec Sector;
        TObjectBlock Block;
    };
    const int w = std::clamp(model.MapWidth, 0, MaxCols), h = std::clamp(model.MapHeight, 0, MaxRows);
    size_t present = 0;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            present += reader.HasSector(col, row) ? 1 : 0;
    std::vector<Cell> cells;
    cells.reserve(present);
    TShipTables tables = model.ShipTables;
    SectorProgressInfo at;
    at.Total = reader.FileBytes();
    // Within a sector, news of the bytes is passed on in steps of a 256th of the file.
    int64_t told = 0;
    if (progress)
        reader.SetProgress([&](int64_t done) {
            if (done - told < at.Total / 256)
                return;
            told = at.Done = done;
            progress(at);
        });
    struct Unhook {
        UniverseReader& r;
        ~Unhook() { r.SetProgress({}); }
    } unhook{reader};
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            if (progress) {
                at.Col = col, at.Row = row;
                told = at.Done = reader.BytesDone();
                progress(at);
            }
            if (!reader.HasSector(col, row))
                continue;
            Cell& cell = cells.emplace_back();
            cell.Col = col, cell.Row = row;
            cell.Sector = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
            cell.Block = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
            if (!reader.ReadUniverseSector(col, row, cell.Sector, cell.Block, tables))
                return false;
        }
    }
    for (const Cell& cell : cells) {
        model.SectorTable[static_cast<size_t>(cell.Col)][static_cast<size_t>(cell.Row)] = cell.Sector;
        model.ObjectTable[static_cast<size_t>(cell.Col)][static_cast<size_t>(cell.Row)] = cell.Block;
    }
    model.ShipTables = tables;
    return true;
}

void ImportUniverseTexts(TextXml& texts, MapModel& model, const PageProgress& progress)
{
    bool changed = false;
    ImportObjectNames(texts, model, changed);
    if (texts.FindTextPage(TextXmlSectorNamePage)) {
        if (progress)
            progress(TextXmlSectorNamePage);
        ImportSectorTexts(texts, model, TextXmlSectorNamePage, false, changed);
    }
    if (texts.FindTextPage(TextXmlSectorDescPage)) {
        if (progress)
            progress(TextXmlSectorDescPage);
        ImportSectorTexts(texts, model, TextXmlSectorDescPage, false, changed);
    }
}

bool ImportNamesIntoMap(TextXml& texts, MapModel& model)
{
    bool changed = false;
    ImportObjectNames(texts, model, changed);
    if (texts.FindTextPage(TextXmlSectorNamePage))
        ImportSectorTexts(texts, model, TextXmlSectorNamePage, true, changed);
    if (texts.FindTextPage(TextXmlSectorDescPage))
        ImportSectorTexts(texts, model, TextXmlSectorDescPage, true, changed);
    if (changed)
        model.MapSaved = false;
    return changed;
}

UniverseImportResult RunUniverseImport(UniverseReader& reader, MapModel& model, const QString& textPath,
                                       const SectorProgress& sectorProgress, const PageProgress& pageProgress,
                                       UserFileResult* textError)
{
    if (textError)
        *textError = {};
    const bool ok = ReadUniverseIntoMap(reader, model, sectorProgress);
    reader.Close();
    if (!ok)
        return UniverseImportResult::BadUniverse;
    TextXml texts;
    if (!textPath.isEmpty()) {
        if (texts.Open(textPath)) {
            ImportUniverseTexts(texts, model, pageProgress);
            texts.Close();
        } else if (textError) {
            *textError = texts.ReadError();
        }
    }
    RebuildJumpLinks(model);
    model.MapSaved = false;
    return UniverseImportResult::Done;
}

} // namespace zv
