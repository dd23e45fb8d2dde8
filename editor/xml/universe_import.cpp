#include "editor/xml/universe_import.h"

#include "editor/core/map_routines.h"
#include "editor/core/text_xml.h"
#include "editor/core/user_file.h"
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

// One walk over the texts an import sets. The first walk only adds up their sizes,
// holding one text at a time, and stops once past the limit; only when they all fit
// does a second walk put them into the map. So a small file that names one long text
// for every sector is refused before hundreds of copies of it exist, and the map is
// never left half imported.
struct TextWalk {
    MapModel& model;
    bool apply = false;
    int64_t limit = INT64_MAX;
    int64_t bytes = 0;
    bool changed = false;

    bool Over() const { return bytes > limit; }
    void Set(std::string& target, std::string text)
    {
        bytes += static_cast<int64_t>(text.size());
        if (apply) {
            target = std::move(text);
            changed = true;
        }
    }
    void AddNameLine(std::string line)
    {
        bytes += static_cast<int64_t>(line.size());
        if (apply) {
            model.CustomNames.push_back(std::move(line));
            changed = true;
        }
    }
};

void ImportObjectNames(TextXml& texts, TextWalk& walk)
{
    if (!texts.FindTextPage(TextXmlObjectPage))
        return;
    MapModel& model = walk.model;
    std::unordered_set<int64_t> known = NamedIds(model.CustomNames);
    std::unordered_map<int64_t, size_t> emptyLines = FirstEmptyNames(model.CustomNames);
    auto add = [&](int64_t id) {
        if (id < INT32_MIN || id > INT32_MAX || walk.Over())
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
                walk.Set(model.CustomNames[empty->second], std::move(line));
                emptyLines.erase(empty);
            } else {
                walk.AddNameLine(std::move(line));
            }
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
void ImportSectorTexts(TextXml& texts, int page, bool onlyEmpty, TextWalk& walk)
{
    const bool names = page == TextXmlSectorNamePage;
    ForEachSectorInUse(walk.model, [&](int col, int row) {
        TSectorText& st = walk.model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)];
        std::string& target = names ? st.Name : st.Desc;
        if ((onlyEmpty && !target.empty()) || walk.Over())
            return;
        std::string text = names ? SectorText(texts, SectorNameTextId(col, row), UnnamedSectorText)
                                 : SectorText(texts, SectorDescTextId(col, row), UndescribedSectorText);
        if (text != target)
            walk.Set(target, std::move(text));
    });
}

// Both text imports decide here: the object names, then the sector names and
// descriptions, all of them or, when together they pass the limit, none.
TextsFit ImportTexts(TextXml& texts, MapModel& model, bool onlyEmpty, int64_t limit, const PageProgress& progress,
                     bool& changed)
{
    changed = false;
    for (const bool apply : {false, true}) {
        TextWalk walk{model, apply, apply ? INT64_MAX : limit};
        ImportObjectNames(texts, walk);
        for (const int page : {TextXmlSectorNamePage, TextXmlSectorDescPage}) {
            if (walk.Over() || !texts.FindTextPage(page))
                continue;
            if (progress && !apply)
                progress(page);
            ImportSectorTexts(texts, page, onlyEmpty, walk);
        }
        if (walk.Over())
            return TextsFit::TooLong;
        changed = walk.changed;
    }
    return TextsFit::Fits;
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

TextsFit ImportUniverseTexts(TextXml& texts, MapModel& model, const PageProgress& progress, int64_t limit)
{
    bool changed = false;
    return ImportTexts(texts, model, false, limit, progress, changed);
}

bool ImportNamesIntoMap(TextXml& texts, MapModel& model, TextsFit* fit, int64_t limit)
{
    bool changed = false;
    const TextsFit result = ImportTexts(texts, model, true, limit, {}, changed);
    if (fit)
        *fit = result;
    if (changed)
        model.MapSaved = false;
    return changed;
}

QString ImportedTextsTooLongText(const QString& textPath, int64_t limit)
{
    return FileErrorText("ImportTextsTooLarge",
                         "The texts of %s were not imported: its sector names, descriptions and object names "
                         "together would take more than the %d bytes a map's information file can hold, and such "
                         "a map could not be saved. None of them was put into the map; its texts are as they were.",
                         {textPath, limit});
}

UniverseImportResult RunUniverseImport(UniverseReader& reader, MapModel& model, const QString& textPath,
                                       const SectorProgress& sectorProgress, const PageProgress& pageProgress,
                                       UserFileResult* textError, int64_t textLimit)
{
    if (textError)
        *textError = {};
    const bool ok = ReadUniverseIntoMap(reader, model, sectorProgress);
    reader.Close();
    if (!ok)
        return UniverseImportResult::BadUniverse;
    TextXml texts;
    bool textsFit = true;
    if (!textPath.isEmpty()) {
        if (texts.Open(textPath)) {
            textsFit = ImportUniverseTexts(texts, model, pageProgress, textLimit) == TextsFit::Fits;
            texts.Close();
        } else if (textError) {
            *textError = texts.ReadError();
        }
    }
    RebuildJumpLinks(model);
    model.MapSaved = false;
    return textsFit ? UniverseImportResult::Done : UniverseImportResult::TextsTooLong;
}

} // namespace zv
