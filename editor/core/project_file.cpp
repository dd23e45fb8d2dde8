/*
 * Reads and writes a map's project file and its companion information file (.zvi). ParseAny checks
 * the magic and version, then reads the map size, a language byte (or, in version 2.3, a fixed
 * author and comment block), one 32-bit mask per table row, a sector record for each masked cell,
 * those cells' objects in Counts order, and an optional ship-tables tail; cells that name no race
 * are then dropped. For the current version, LoadProjectBytes adds the author, comment, sector
 * texts and custom names from the .zvi, and ApplyLoadedProject moves the result into the MapModel.
 * SaveProjectFile builds both files and replaces the old pair together, updating the model only
 * when that succeeds.
 */
#include "editor/core/project_file.h"

#include "editor/core/byte_io.h"
#include "editor/core/ini_file.h"
#include "editor/core/map_routines.h"
#include "editor/core/record_codec.h"
#include "editor/core/save_file.h"
#include "editor/core/text_trim.h"
#include "editor/core/user_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdio>

namespace zv {

namespace {

// The file holds one mask for every row of the full table, whatever the map height; bit `col` of a
// row's mask marks column `col`.
constexpr int MaskRows = MaxRows;

// A result carrying only the error key and no project, so any partly filled project is discarded.
ProjectLoadResult Fail(const char* key)
{
    ProjectLoadResult r;
    r.Error.Key = key;
    return r;
}

// The seven counts of a record in file order, with the capacity of each array.
struct CountRef {
    // Which count field of TSectorRec this entry reads or writes.
    uint8_t TSectorRec::*count;
    // How many elements the matching object array holds.
    int capacity;
};
// The order here is the order the version 2.3 record stores its counts and the order in which the
// objects of a cell are read and written.
constexpr std::array<CountRef, 7> Counts = {{
    {&TSectorRec::GateCount, MaxGates},
    {&TSectorRec::SunCount, MaxSuns},
    {&TSectorRec::PlanetCount, MaxPlanets},
    {&TSectorRec::DustCount, MaxDust},
    {&TSectorRec::AsteroidCount, MaxAsteroids},
    {&TSectorRec::StationCount, MaxStations},
    {&TSectorRec::ShipCount, MaxShips},
}};

// A written record never claims more objects than its arrays hold, so the file it
// ends up in always reads back.
TSectorRec ClampedCounts(TSectorRec r)
{
    // A count above its capacity is lowered to it, so the entries beyond the capacity are simply
    // not written.
    for (const CountRef& c : Counts)
        r.*c.count = static_cast<uint8_t>(std::min<int>(r.*c.count, c.capacity));
    return r;
}

// A character field of fixed width ends at its first zero byte or at its full length.
std::string FixedText(std::string_view field)
{
    // "abc\0xyz" gives "abc"; a field with no zero byte is taken whole.
    const size_t end = field.find('\0');
    return std::string(field.substr(0, end == std::string_view::npos ? field.size() : end));
}

// Width and height checks shared by both versions.
bool SizeFits(int32_t width, int32_t height) { return width >= 1 && width <= MaxCols && height >= 1 && height <= MaxRows; }

// Column 3 of row 2 is bit 3 of masks[2].
bool MaskBit(const std::array<uint32_t, MaskRows>& masks, int col, int row) { return (masks[static_cast<size_t>(row)] >> col) & 1u; }

// Version 2.3 stations and ships: the same fields without NameId, which becomes 0.
void ReadStationV23(ByteReader& in, TStationRec& s)
{
    // The record is reset first, so NameId and any field missing from the older layout become 0
    // instead of keeping what the array held.
    s = TStationRec{};
    s.X = in.i32();
    s.Y = in.i32();
    s.Z = in.i32();
    s.Race = in.u8();
    s.StationType = in.i16();
    s.Products = in.u64();
    s.Shields = in.u8();
    s.Debris = in.u8();
    s.Alpha = in.i32();
    s.Beta = in.i32();
    s.Gamma = in.i32();
}

void ReadShipV23(ByteReader& in, TShipRec& s)
{
    // Reset first for the same reason as the stations; the fields follow in file order.
    s = TShipRec{};
    s.X = in.i32();
    s.Y = in.i32();
    s.Z = in.i32();
    s.Race = in.u8();
    s.ShipType = in.u8();
    s.Group = in.u8();
    s.Debris = in.u8();
}

// Objects of every cell in file order; stations and ships in their version's size.
bool ReadObjects(ByteReader& in, LoadedProject& p, bool v23)
{
    // The same row-major walk as SaveProject, with the counts taken from the sector records that
    // were already read and checked by CountsFit.
    auto& t = *p.Tables;
    for (int row = 0; row < p.MapHeight; ++row) {
        for (int col = 0; col < p.MapWidth; ++col) {
            const TSectorRec& r = t.SectorTable[col][row];
            // A cell without objects gets no block, so ObjectBlocks allocates only for cells that
            // hold something.
            if (r.GateCount + r.SunCount + r.PlanetCount + r.DustCount + r.AsteroidCount + r.StationCount + r.ShipCount == 0)
                continue;
            TObjectBlock& b = t.ObjectTable.Make(col, row);
            for (int i = 0; i < r.GateCount; ++i)
                ReadRecord(in, b.Gates[static_cast<size_t>(i)]);
            for (int i = 0; i < r.SunCount; ++i)
                ReadRecord(in, b.Suns[static_cast<size_t>(i)]);
            for (int i = 0; i < r.PlanetCount; ++i)
                ReadRecord(in, b.Planets[static_cast<size_t>(i)]);
            for (int i = 0; i < r.DustCount; ++i)
                ReadRecord(in, b.Dust[static_cast<size_t>(i)]);
            for (int i = 0; i < r.AsteroidCount; ++i)
                ReadRecord(in, b.Asteroids[static_cast<size_t>(i)]);
            for (int i = 0; i < r.StationCount; ++i) {
                if (v23)
                    ReadStationV23(in, b.Stations[static_cast<size_t>(i)]);
                else
                    ReadRecord(in, b.Stations[static_cast<size_t>(i)]);
            }
            for (int i = 0; i < r.ShipCount; ++i) {
                if (v23)
                    ReadShipV23(in, b.Ships[static_cast<size_t>(i)]);
                else
                    ReadRecord(in, b.Ships[static_cast<size_t>(i)]);
            }
            // The reader is checked once per cell, not per record; after a short read the caller
            // fails with "Damaged" and the whole project is discarded.
            if (!in.ok())
                return false;
        }
    }
    return true;
}

// A cell whose mask bit is set but whose record names no race holds no sector: its
// objects were read past, and it becomes an ordinary empty cell.
void DropRaceZeroCells(LoadedProject& p)
{
    // Walks the whole table, not only the map, and clears the record, the objects and the texts,
    // so nothing of a skipped cell survives.
    auto& t = *p.Tables;
    for (int col = 0; col < MaxCols; ++col)
        for (int row = 0; row < MaxRows; ++row)
            if (t.SectorTable[col][row].Race == 0) {
                t.SectorTable[col][row] = TSectorRec{};
                t.ObjectTable.Remove(col, row);
                t.SectorTexts[col][row] = TSectorText{};
            }
}

// After the objects: nothing, or the marker (not compared) and the ship tables. What
// lies beyond the tables is ignored; a tail too short to hold them is damage.
bool ReadShipTablesPart(ByteReader& in, LoadedProject& p)
{
    // A file that ends right after the objects has no ship tables; HasShipTables stays false, and
    // applying the project turns SaveShipsTable off.
    if (in.atEnd())
        return true;
    // A partial tail is refused whole instead of being read as part of a ship-tables record.
    if (in.remaining() < static_cast<size_t>(ShipTablesPartSize))
        return false;
    in.skip(ShipTableMarker.size());
    ReadRecord(in, p.ShipTables);
    p.HasShipTables = true;
    return in.ok();
}

// The checks run in order: a wrong magic is "WrongFmt", an unreadable version is "Damaged", and a
// version other than the one this reader expects is "WrongOldVersion" or "WrongVersion".
ProjectLoadResult ParseAny(std::string_view bytes, bool v23)
{
    ByteReader in(bytes);
    const std::string_view magic = in.bytes(ProjectMagic.size());
    if (!in.ok() || magic != ProjectMagic)
        return Fail("WrongFmt");
    // The version is read big-endian with u32be, unlike the numbers that follow.
    const uint32_t version = in.u32be();
    if (!in.ok())
        return Fail("Damaged");
    if (version != (v23 ? ProjectVersion23 : ProjectVersion))
        return Fail(v23 ? "WrongOldVersion" : "WrongVersion");

    ProjectLoadResult result;
    result.Project = std::make_unique<LoadedProject>();
    LoadedProject& p = *result.Project;
    auto& t = *p.Tables;
    p.MapWidth = in.i32();
    p.MapHeight = in.i32();
    // Width must be 1 to MaxCols and height 1 to MaxRows; zero, a negative or an oversized size is
    // "Damaged".
    if (!in.ok() || !SizeFits(p.MapWidth, p.MapHeight))
        return Fail("Damaged");
    if (v23) {
        // The 385-byte block skips its first byte, then holds the author in bytes 1 to 128 and the
        // comment in bytes 129 to 384 (1 + 128 + 256 = 385).
        const std::string_view info = in.bytes(385);
        if (!in.ok())
            return Fail("Damaged");
        p.MapInfo.LangID = 0;
        p.MapInfo.Author = FixedText(info.substr(1, 128));
        p.MapInfo.Comment = FixedText(info.substr(129, 256));
    } else {
        // In the current version only the language byte is here; the author and comment come from
        // the .zvi file in LoadProjectBytes.
        p.MapInfo.LangID = in.u8();
    }
    // All MaskRows masks are read, including the rows below the map's height, as SaveProject
    // writes them.
    std::array<uint32_t, MaskRows> masks{};
    for (uint32_t& m : masks)
        m = in.u32();
    if (!in.ok())
        return Fail("Damaged");

    // Sector records follow in row-major order, one for each masked cell only.
    for (int row = 0; row < p.MapHeight; ++row) {
        for (int col = 0; col < p.MapWidth; ++col) {
            if (!MaskBit(masks, col, row))
                continue;
            TSectorRec& r = t.SectorTable[col][row];
            if (v23) {
                // The version 2.3 record: the name in bytes 0 to 60, the description in bytes 61
                // to 960, then the numeric fields from byte 961, with the seven counts in Counts
                // order.
                const std::string_view rec = in.bytes(SectorRecSizeV23);
                if (!in.ok())
                    return Fail("Damaged");
                t.SectorTexts[col][row].Name = FixedText(rec.substr(0, 61));
                t.SectorTexts[col][row].Desc = FixedText(rec.substr(61, 900));
                ByteReader fields(rec.substr(961));
                r.Reserved = 0;
                r.Music = fields.i32();
                r.Race = fields.u8();
                r.Skybox = fields.u8();
                r.BackColor = fields.i32();
                for (const CountRef& c : Counts)
                    r.*c.count = fields.u8();
                r.FogColor = fields.i32();
                r.FogNear = fields.i32();
                r.FogFar = fields.i32();
            } else {
                ReadRecord(in, r);
                if (!in.ok())
                    return Fail("Damaged");
            }
            // A record that claims more objects than an array holds is refused here, before
            // ReadObjects indexes the arrays with those counts.
            if (!CountsFit(r))
                return Fail("Damaged");
        }
    }
    if (!ReadObjects(in, p, v23) || !ReadShipTablesPart(in, p))
        return Fail("Damaged");
    // This runs after all objects are read, because a race-zero cell's objects still had to be
    // consumed to keep the reader in position.
    DropRaceZeroCells(p);
    // Version 2.3 files bring no names list, so applying one keeps the model's CustomNames; a
    // current file replaces them with the .zvi list, even when that list is empty.
    p.ReplacesCustomNames = !v23;
    return result;
}

// Column 3, row 12 gives "Sector 03-12": column first, each padded to at least two digits.
std::string SectorSectionName(int col, int row)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "Sector %.2d-%.2d", col, row);
    return buf;
}

std::string PathBytes(const QString& path) { return PathToBytes(path).toStdString(); }

// A read failure carries a ready text in Error.Text; a parse failure carries a key.
ProjectLoadResult LoadFile(const QString& path, bool v23)
{
    std::string data;
    ProjectLoadResult r;
    if (!ReadProjectFile(path, data, r.Error))
        return r;
    return LoadProjectBytes(path, data, v23);
}

// The model is changed only when the load succeeded.
ProjectError Open(MapModel& model, const QString& path, bool v23)
{
    ProjectLoadResult r = LoadFile(path, v23);
    if (!r.Ok())
        return r.Error;
    ApplyLoadedProject(model, std::move(*r.Project), path);
    return {};
}

} // namespace

bool CountsFit(const TSectorRec& r)
{
    return std::all_of(Counts.begin(), Counts.end(), [&](const CountRef& c) { return r.*c.count <= c.capacity; });
}

// A cell with no block reads as one shared empty block, so reading never allocates.
const TObjectBlock& ObjectBlocks::At(int col, int row) const
{
    static const TObjectBlock empty{};
    const auto& cell = cells_[Cell(col, row)];
    return cell ? *cell : empty;
}

// The block is created on first use; later calls return the same block.
TObjectBlock& ObjectBlocks::Make(int col, int row)
{
    auto& cell = cells_[Cell(col, row)];
    if (!cell)
        cell = std::make_unique<TObjectBlock>();
    return *cell;
}

// Every cell of the grid is overwritten, and cells without a block get an empty one.
void ObjectBlocks::CopyTo(Grid<TObjectBlock>& grid) const
{
    for (int col = 0; col < MaxCols; ++col)
        for (int row = 0; row < MaxRows; ++row)
            grid[col][row] = At(col, row);
}

// A missing block compares equal to a default block in the grid.
bool ObjectBlocks::operator==(const Grid<TObjectBlock>& grid) const
{
    for (int col = 0; col < MaxCols; ++col)
        for (int row = 0; row < MaxRows; ++row)
            if (!(At(col, row) == grid[col][row]))
                return false;
    return true;
}

ProjectLoadResult ParseProject(std::string_view bytes) { return ParseAny(bytes, false); }
ProjectLoadResult ParseProjectV23(std::string_view bytes) { return ParseAny(bytes, true); }

void ReadInfoFile(LoadedProject& project, const IniFile& info)
{
    project.MapInfo.Author = info.Raw("Common", "Author");
    project.MapInfo.Comment = info.Raw("Common", "Comment");
    auto& t = *project.Tables;
    // Only cells with a race get texts, matching DropRaceZeroCells, which left the other cells
    // empty.
    for (int row = 0; row < project.MapHeight; ++row) {
        for (int col = 0; col < project.MapWidth; ++col) {
            if (t.SectorTable[col][row].Race == 0)
                continue;
            const std::string section = SectorSectionName(col, row);
            t.SectorTexts[col][row].Name = info.Raw(section, "Name");
            t.SectorTexts[col][row].Desc = info.Raw(section, "Desc");
        }
    }
    // Names are rebuilt as "key=value" lines in the order Keys returns them, the same form
    // BuildInfoFile writes back.
    project.CustomNames.clear();
    for (const std::string& key : info.Keys("Names"))
        project.CustomNames.push_back(key + "=" + info.Raw("Names", key));
}

// "maps/a.zvp" gives "maps/a.zvi"; a dot counts only after the last "/", so "my.maps/a" gives
// "my.maps/a.zvi"; "a.zvi" maps to itself, which SaveProjectFile refuses.
QString InfoFilePath(const QString& projectPath)
{
    const qsizetype slash = projectPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = projectPath.lastIndexOf(QLatin1Char('.'));
    if (dot > slash)
        return projectPath.left(dot) + QStringLiteral(".zvi");
    return projectPath + QStringLiteral(".zvi");
}

ProjectLoadResult LoadProject(const QString& path) { return LoadFile(path, false); }

bool ReadProjectFile(const QString& path, std::string& bytes, ProjectError& err)
{
    // Reading is limited to MaxProjectFileSize; the error text is set only on failure.
    const UserFileResult r = ReadUserFile(path, MaxProjectFileSize, bytes);
    if (!r.Ok())
        err.Text = UserFileErrorText(path, r);
    return r.Ok();
}

ProjectLoadResult LoadProjectBytes(const QString& path, std::string_view bytes, bool v23)
{
    // A version 2.3 load skips the .zvi: its author and comment were in the project file itself.
    ProjectLoadResult r = v23 ? ParseProjectV23(bytes) : ParseProject(bytes);
    if (r.Ok() && !v23) {
        const QString infoPath = InfoFilePath(path);
        IniFile info;
        UserFileResult why;
        // Only a missing file reads as empty. One that is there but cannot be read (or
        // a folder, a pipe, a huge file in its place) is named and the open refused:
        // read as empty, its names would be replaced by nothing at the next save.
        const QFileInfo infoFile(infoPath);
        // A dangling symbolic link does not exist but is a link, so it is refused rather than read
        // as empty.
        if (!info.Load(infoPath, &why, MaxInfoFileSize)
            && !(why.Error == UserFileError::CannotOpen && !infoFile.exists() && !infoFile.isSymLink())) {
            ProjectLoadResult failed;
            failed.Error.Text = UserFileErrorText(infoPath, why);
            return failed;
        }
        // With a missing file, `info` is empty, so the author, comment, texts and names all come
        // out empty.
        ReadInfoFile(*r.Project, info);
    }
    return r;
}
ProjectLoadResult LoadProjectV23(const QString& path) { return LoadFile(path, true); }

void ApplyLoadedProject(MapModel& model, LoadedProject&& project, const QString& path)
{
    // The project is consumed: its texts and map info are moved, not copied.
    auto& t = *project.Tables;
    model.MapWidth = project.MapWidth;
    model.MapHeight = project.MapHeight;
    model.SectorTable = t.SectorTable;
    t.ObjectTable.CopyTo(model.ObjectTable);
    model.SectorTexts = std::move(t.SectorTexts);
    model.MapInfo = std::move(project.MapInfo);
    model.Settings.SaveShipsTable = project.HasShipTables;
    // Without ship tables in the file, the model keeps its previous ShipTables, but SaveShipsTable
    // is off, so they are not written.
    if (project.HasShipTables)
        model.ShipTables = project.ShipTables;
    if (project.ReplacesCustomNames)
        model.CustomNames = std::move(project.CustomNames);
    model.CurrentCol = 0;
    model.CurrentRow = 0;
    model.MapIsNew = false;
    model.MapSaved = true;
    model.ProjectFileName = PathBytes(path);
    // This runs last, after the new sector and object tables are in place.
    RebuildJumpLinks(model);
}

ProjectError OpenProject(MapModel& model, const QString& path) { return Open(model, path, false); }
ProjectError OpenProjectV23(MapModel& model, const QString& path) { return Open(model, path, true); }

std::string SaveProject(const MapModel& model, uint8_t langId)
{
    // The size written is one the reader accepts, and the walks below use it.
    const int width = std::clamp(model.MapWidth, 1, MaxCols);
    const int height = std::clamp(model.MapHeight, 1, MaxRows);
    // A cell is written exactly when its race is nonzero, the same rule the reader's
    // DropRaceZeroCells keeps.
    auto holds = [&](int col, int row) { return model.SectorTable[col][row].Race != 0; };

    std::string out;
    // The expected size only sets the reserve; a cell's objects are written by their counts, not
    // as a fixed block.
    size_t expected = ProjectHeaderSize + (model.Settings.SaveShipsTable ? ShipTablesPartSize : 0);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            if (holds(col, row))
                expected += SectorRecSize + ObjectBlockSize;
    out.reserve(expected);

    ByteWriter w(out);
    w.bytes(ProjectMagic);
    w.u32be(ProjectVersion);
    w.i32(width);
    w.i32(height);
    w.u8(langId);
    // Every one of the MaskRows masks is written; rows at or below the height get 0.
    for (int row = 0; row < MaskRows; ++row) {
        uint32_t mask = 0;
        for (int col = 0; col < width; ++col)
            if (row < height && holds(col, row))
                mask |= 1u << col;
        w.u32(mask);
    }
    // All sector records come first, then all objects, in the same row-major order the reader
    // walks.
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            if (holds(col, row))
                WriteRecord(w, ClampedCounts(model.SectorTable[col][row]));
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            if (!holds(col, row))
                continue;
            // The counts are clamped again, so the number of objects written matches the counts in
            // the record written above.
            const TSectorRec r = ClampedCounts(model.SectorTable[col][row]);
            const TObjectBlock& b = model.ObjectTable[col][row];
            for (int i = 0; i < r.GateCount; ++i)
                WriteRecord(w, b.Gates[static_cast<size_t>(i)]);
            for (int i = 0; i < r.SunCount; ++i)
                WriteRecord(w, b.Suns[static_cast<size_t>(i)]);
            for (int i = 0; i < r.PlanetCount; ++i)
                WriteRecord(w, b.Planets[static_cast<size_t>(i)]);
            for (int i = 0; i < r.DustCount; ++i)
                WriteRecord(w, b.Dust[static_cast<size_t>(i)]);
            for (int i = 0; i < r.AsteroidCount; ++i)
                WriteRecord(w, b.Asteroids[static_cast<size_t>(i)]);
            for (int i = 0; i < r.StationCount; ++i)
                WriteRecord(w, b.Stations[static_cast<size_t>(i)]);
            for (int i = 0; i < r.ShipCount; ++i)
                WriteRecord(w, b.Ships[static_cast<size_t>(i)]);
        }
    }
    // The optional tail: the marker, then the tables; without it, the reader leaves HasShipTables
    // false.
    if (model.Settings.SaveShipsTable) {
        w.bytes(ShipTableMarker);
        WriteRecord(w, model.ShipTables);
    }
    return out;
}

std::string BuildInfoFile(const MapModel& model)
{
    // The same cells as the project file holds, so every sector written keeps its texts.
    const int width = std::clamp(model.MapWidth, 1, MaxCols);
    const int height = std::clamp(model.MapHeight, 1, MaxRows);
    // A sector gets a section only with a race and a name or description; with three sectors, one
    // of them textless, SectorsCount is 2.
    auto written = [&](int col, int row) {
        const TSectorText& text = model.SectorTexts[col][row];
        return model.SectorTable[col][row].Race != 0 && !(text.Name.empty() && text.Desc.empty());
    };
    int count = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            count += written(col, row) ? 1 : 0;
    // Appended piece by piece into the one string: texts may run to hundreds of
    // megabytes, and each joined copy of them would cost as much again.
    std::string out;
    auto line = [&out](std::string_view key, std::string_view text) {
        out += key;
        // Most texts hold no line break and go in as they are, without a copy.
        if (text.find('\r') == std::string_view::npos && text.find('\n') == std::string_view::npos)
            out += text;
        else
            out += OneLine(text);
        out += "\r\n";
    };
    out += "[Common]\r\n";
    line("Author=", model.MapInfo.Author);
    line("Comment=", model.MapInfo.Comment);
    out += "SectorsCount=" + std::to_string(count) + "\r\n\r\n";
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            if (!written(col, row))
                continue;
            const TSectorText& text = model.SectorTexts[col][row];
            out += "[" + SectorSectionName(col, row) + "]\r\n";
            line("Name=", text.Name);
            line("Desc=", text.Desc);
            out += "\r\n";
        }
    }
    // A [Names] section is written only when there are names; each entry is already a "key=value"
    // line, so it goes in with an empty key.
    if (!model.CustomNames.empty()) {
        out += "[Names]\r\n";
        for (const std::string& name : model.CustomNames)
            line({}, name);
    }
    return out;
}

// The steps run in order: the same-file check, the info text and its size check, the project
// bytes, the joint write, and only then the model update, so a refused or failed save leaves the
// model as it was.
QString SaveProjectFile(MapModel& model, const QString& path, int zvLangId, int64_t infoLimit)
{
    // A project named like its own information file (a.zvi) would be overwritten by
    // the text written after it, and the save would still look good.
    const QString infoPath = InfoFilePath(path);
    // Compared without case, so "A.ZVI" and "a.zvi" count as one file.
    if (QFileInfo(infoPath).absoluteFilePath().compare(QFileInfo(path).absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Cannot write %1: the map and its information file (.zvi) would be one file")
            .arg(path);
    // Only the low byte of the language id is stored: 0x107 is written as 7.
    const uint8_t langId = static_cast<uint8_t>(zvLangId & 0xFF);
    const std::string info = BuildInfoFile(model);
    // Written, a longer file could not be opened again, and the map would be lost with
    // it: the save is refused while the old files are still whole.
    if (static_cast<int64_t>(info.size()) > infoLimit)
        return FileErrorText("InfoFileTooLarge",
                             "The map was not saved: its information file %s would be %d bytes long, more than "
                             "the %d bytes the editor can open again. Shorten the longest sector names or "
                             "descriptions, the author, the comment or the object names, then save again.",
                             {infoPath, static_cast<int64_t>(info.size()), infoLimit});
    const std::string project = SaveProject(model, langId);
    // Both files are complete on the disk before either replaces its old one, so a
    // failure never leaves a new map beside old sector names.
    const QString err = WriteFilesAtomically({{path, project}, {infoPath, info}});
    if (!err.isEmpty())
        return err;
    // The language byte, file name and saved state are recorded only after both files were
    // written.
    model.MapInfo.LangID = langId;
    model.ProjectFileName = PathBytes(path);
    model.MapIsNew = false;
    model.MapSaved = true;
    return {};
}

} // namespace zv
