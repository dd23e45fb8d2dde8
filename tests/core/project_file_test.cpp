/*
 * Checks how map projects are saved and opened. SaveProject turns a MapModel into project bytes.
 * ParseProject and ParseProjectV23 read those bytes into a LoadedProject, and ApplyLoadedProject
 * moves that into a model. OpenProject, OpenProjectV23, OpenProjectEitherVersion and
 * SaveProjectFile add the disk, the information file beside the project, and the error keys and
 * texts. Byte layouts are compared against expected bytes built with test::Bytes. The fixture
 * holds a map that is open and changed, and every failed open or save must leave it equal to a
 * copy taken before the call.
 */
#include "editor/core/project_file.h"
#include "editor/core/project_open.h"

#include "editor/core/ini_file.h"
#include "editor/core/language.h"
#include "editor/core/type_tables.h"
#include "core/project_bytes.h"
#include "core/special_files.h"
#include "editor/core/user_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace zv {
namespace {

using test::Bytes;

// Replaces any earlier content with the whole string. An ASSERT failure here returns only from
// this helper, so the calling test goes on and fails at its own checks.
void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Gives the file's bytes, or an empty string when the file cannot be opened, so a missing file and
// an empty one read alike.
std::string ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray d = f.readAll();
    return std::string(d.constData(), static_cast<size_t>(d.size()));
}

// Two sectors side by side joined by a gate pair, the first holding one object of
// every kind; every field has a value whose bytes tell their order.
std::unique_ptr<MapModel> TwoSectorMap()
{
    // Cells are indexed [column][row], as the mask check in the one-sector test shows. The map is
    // 6 x 4, sector a sits at column 2, row 1, and b is next to it at column 3, row 1. a's gate
    // faces east and b's faces west.
    auto m = std::make_unique<MapModel>();
    m->MapWidth = 6;
    m->MapHeight = 4;
    // With ship tables off, the saved bytes end after the last object record unless a test turns
    // the tables on.
    m->Settings.SaveShipsTable = false;

    TSectorRec& a = m->SectorTable[2][1];
    // Fields six to twelve are the seven object counts, in the order gates, suns, planets, dust,
    // asteroids, stations, ships. Each is 1 here, matching the single object of each kind placed
    // below.
    a = TSectorRec{0x11223344, 1, 114, -7, 0x00A1B2C3, 1, 1, 1, 1, 1, 1, 1, 0x00102030, 1000, -2};
    TObjectBlock& ab = m->ObjectTable[2][1];
    ab.Gates[0] = TGateRec{100, -200, 300, GateEast, 3, 3, 1, 2, 0x4000, -0x4000, 0x7FFFFFFF};
    ab.Suns[0] = TSunRec{1, 2, 3, 22, 0x00FFEEDD};
    ab.Planets[0] = TPlanetRec{-1, -2, -3, 19};
    ab.Dust[0] = TDustRec{4, 5, 6, 133, 7, 8, 9};
    ab.Asteroids[0] = TAsteroidRec{10, 11, 12, 9, 2, 255, 13, 14, 15};
    ab.Stations[0] = TStationRec{16, 17, 18, 5, 262, 0x8000000000000001ull, 16, 50001, 1, 19, 20, 21};
    ab.Ships[0] = TShipRec{22, 23, 24, 14, 101, 7, -50000, 1};

    TSectorRec& b = m->SectorTable[3][1];
    // b has race 8 and a gate count of 1, and no other objects.
    b = TSectorRec{0, 8, 3, 0, 0x000000FF, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    m->ObjectTable[3][1].Gates[0] = TGateRec{-100, 0, 0, GateWest, 2, 2, 1, 3, 0, 0, 0};

    m->SectorTexts[2][1] = {"Alpha", "First sector"};
    m->MapInfo = {9, "Ann", "A map"};
    return m;
}

// Every part of the model a load may touch, compared as a whole.
void ExpectSameMap(const MapModel& a, const MapModel& b)
{
    EXPECT_EQ(a.MapWidth, b.MapWidth);
    EXPECT_EQ(a.MapHeight, b.MapHeight);
    EXPECT_TRUE(a.SectorTable == b.SectorTable);
    EXPECT_TRUE(a.ObjectTable == b.ObjectTable);
    EXPECT_TRUE(a.SectorTexts == b.SectorTexts);
    EXPECT_EQ(a.MapInfo, b.MapInfo);
    EXPECT_EQ(a.CustomNames, b.CustomNames);
    EXPECT_TRUE(a.ShipTables == b.ShipTables);
    EXPECT_EQ(a.Settings.SaveShipsTable, b.Settings.SaveShipsTable);
    EXPECT_EQ(a.ProjectFileName, b.ProjectFileName);
    EXPECT_EQ(a.MapSaved, b.MapSaved);
    EXPECT_EQ(a.MapIsNew, b.MapIsNew);
    EXPECT_EQ(a.JumpLinkCount, b.JumpLinkCount);
    EXPECT_EQ(a.CurrentCol, b.CurrentCol);
    EXPECT_EQ(a.CurrentRow, b.CurrentRow);
}

// Header: four magic bytes, four version bytes, width and height as 32-bit values, and one
// language byte, 17 bytes in all. Then come 15 row masks of 4 bytes each: 17 + 60 = 77. With
// tables, the 10-byte "Ship table" marker and 1524 table bytes follow: 77 + 10 + 1524 = 1611.
TEST(ProjectGolden, EmptyMapIs77BytesAnd1611WithShipTables)
{
    auto m = std::make_unique<MapModel>();
    m->Settings.SaveShipsTable = false;
    const std::string plain = SaveProject(*m, 7);
    ASSERT_EQ(plain.size(), 77u);
    EXPECT_EQ(plain, Bytes().Header25(20, 15, 7, *m).str());
    // The default 20 x 15 size is stored low byte first, and the language 7 is the 17th byte.
    EXPECT_EQ(plain.substr(0, 17), std::string("ZvME\x02\x05\x00\x00\x14\x00\x00\x00\x0F\x00\x00\x00\x07", 17));

    m->Settings.SaveShipsTable = true;
    const std::string withTables = SaveProject(*m, 7);
    ASSERT_EQ(withTables.size(), 1611u);
    EXPECT_EQ(withTables, Bytes().Header25(20, 15, 7, *m).Raw("Ship table").ShipTables(DefaultShipTables).str());
}

TEST(ProjectGolden, OneSectorWithoutObjectsIs110Bytes)
{
    auto m = std::make_unique<MapModel>();
    m->Settings.SaveShipsTable = false;
    // The sector at column 1, row 0 sets bit 1 of row 0's mask (value 2). It adds one 33-byte
    // record after the 77 header bytes, 110 in all. All its counts are zero, so no object records
    // follow.
    m->SectorTable[1][0] = TSectorRec{-1, 3, 5, 2, 0x00123456, 0, 0, 0, 0, 0, 0, 0, 0x00654321, 10, 20};
    const std::string bytes = SaveProject(*m, 1);
    ASSERT_EQ(bytes.size(), 110u);
    EXPECT_EQ(bytes.substr(17, 4), std::string("\x02\x00\x00\x00", 4)); // row 0: bit of column 1
    // The record is a 32-bit -1, the bytes 3 and 5, 32-bit 2 and 0x123456, the seven one-byte
    // counts, then 32-bit 0x654321, 10 and 20: 4+1+1+4+4+7+4+4+4 = 33.
    EXPECT_EQ(bytes.substr(77), std::string("\xFF\xFF\xFF\xFF\x03\x05\x02\x00\x00\x00\x56\x34\x12\x00"
                                            "\x00\x00\x00\x00\x00\x00\x00"
                                            "\x21\x43\x65\x00\x0A\x00\x00\x00\x14\x00\x00\x00",
                                            33));
    EXPECT_EQ(bytes, Bytes().Project25(*m, 1, false).str());
}

TEST(ProjectGolden, TwoSectorsWithEveryObjectKindRoundTripByteForByte)
{
    // Runs once without ship tables and once with them. NumM5 of table 203 is changed, so the
    // reloaded value shows whether the tables came from the file (77) or stayed at their defaults.
    for (bool tables : {false, true}) {
        SCOPED_TRACE(tables ? "with ship tables" : "without ship tables");
        auto m = TwoSectorMap();
        m->Settings.SaveShipsTable = tables;
        m->ShipTables[203].NumM5 = 77;
        const std::string first = SaveProject(*m, 9);
        ASSERT_EQ(first, Bytes().Project25(*m, 9, tables).str());
        // Size: 77 header bytes, two sector records of 33, two gates of 29, then one each of sun
        // 17, planet 13, dust 25, asteroid 27, station 41 and ship 20. Add 1534 for the marker and
        // tables when they are on.
        ASSERT_EQ(first.size(), 77u + 2 * 33 + 2 * 29 + 17 + 13 + 25 + 27 + 41 + 20 + (tables ? 1534u : 0u));

        ProjectLoadResult r = ParseProject(first);
        ASSERT_TRUE(r.Ok()) << r.Error.Key;
        auto loaded = std::make_unique<MapModel>();
        // Moves the parsed project into a fresh model, which then has to compare equal to the
        // source in every table the file carries.
        ApplyLoadedProject(*loaded, std::move(*r.Project), "/x/two.zvm");
        EXPECT_TRUE(loaded->SectorTable == m->SectorTable);
        EXPECT_TRUE(loaded->ObjectTable == m->ObjectTable);
        EXPECT_EQ(loaded->MapInfo.LangID, 9);
        EXPECT_EQ(loaded->Settings.SaveShipsTable, tables);
        EXPECT_EQ(loaded->ShipTables[203].NumM5, tables ? 77 : DefaultShipTables[203].NumM5);
        // Saving the loaded model again must give the same bytes, so nothing is lost, added or
        // reordered on the way through.
        EXPECT_EQ(SaveProject(*loaded, 9), first);
    }
}

TEST(ProjectSave, WritesOnlyCellsThatHoldASectorWithinTheMap)
{
    // A cell is written only when it holds a sector inside the map. (0, 0) has counts and a sun
    // but race 0, and (7, 0) has a race but lies past width 6. So neither changes the saved bytes.
    auto m = TwoSectorMap();
    const std::string expected = SaveProject(*m, 9);
    // A deleted sector whose counts were left behind, and a sector outside the map.
    m->SectorTable[0][0].SunCount = 2;
    m->ObjectTable[0][0].Suns[0].X = 5;
    m->SectorTable[7][0].Race = 1;
    m->SectorTable[7][0].ShipCount = 1;
    EXPECT_EQ(SaveProject(*m, 9), expected);
}

TEST(ProjectSave, CountsBeyondCapacityAreWrittenAsTheCapacity)
{
    // The cell's counts claim 40 gates and 200 suns. The save caps each at its array's capacity
    // and writes only that many records, taken from the default object block. So the file parses,
    // and its size is 77 + 33 + MaxGates * 29 + MaxSuns * 17.
    auto m = std::make_unique<MapModel>();
    m->Settings.SaveShipsTable = false;
    m->SectorTable[0][0].Race = 1;
    m->SectorTable[0][0].GateCount = 40;
    m->SectorTable[0][0].SunCount = 200;
    const std::string bytes = SaveProject(*m, 0);
    ProjectLoadResult r = ParseProject(bytes);
    ASSERT_TRUE(r.Ok()) << r.Error.Key;
    EXPECT_EQ(r.Project->Tables->SectorTable[0][0].GateCount, MaxGates);
    EXPECT_EQ(r.Project->Tables->SectorTable[0][0].SunCount, MaxSuns);
    EXPECT_EQ(bytes.size(), 77u + 33 + MaxGates * 29 + MaxSuns * 17);
}

TEST(ProjectSave, MapSizeOutsideTheTableIsWrittenAsOneTheReaderAccepts)
{
    auto m = std::make_unique<MapModel>();
    m->Settings.SaveShipsTable = false;
    // Width 25 is past the table's 20 columns and height 0 is below 1. The save writes 20 and 1,
    // sizes the reader takes (widths 0 and 21 and heights 0 and 16 count as damaged further down).
    // So the sector in column 19 survives.
    m->MapWidth = 25;
    m->MapHeight = 0;
    m->SectorTable[19][0].Race = 2;
    m->SectorTexts[19][0] = {"Edge", ""};
    ProjectLoadResult r = ParseProject(SaveProject(*m, 0));
    ASSERT_TRUE(r.Ok()) << r.Error.Key;
    EXPECT_EQ(r.Project->MapWidth, 20);
    EXPECT_EQ(r.Project->MapHeight, 1);
    EXPECT_EQ(r.Project->Tables->SectorTable[19][0].Race, 2);
    // The information file covers the same cells, so the sector keeps its name.
    IniFile info;
    // BuildInfoFile covers the same clamped cells as the project. Reading its text into the parsed
    // project gives column 19 its name back.
    info.LoadFromBytes(BuildInfoFile(*m));
    ReadInfoFile(*r.Project, info);
    EXPECT_EQ(r.Project->Tables->SectorTexts[19][0].Name, "Edge");
}

TEST(ProjectLoad, MaskedCellWithRaceZeroBecomesEmptyAndLaterCellsStillRead)
{
    auto src = std::make_unique<MapModel>();
    src->MapWidth = 2;
    src->MapHeight = 1;
    // ghost has race 0 but a sun count of 1; real has race 2 and a planet count of 1.
    TSectorRec ghost{0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    TSectorRec real{0, 2, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    Bytes file;
    file.Raw("ZvME").U8(2).U8(5).U8(0).U8(0).I32(2).I32(1).U8(0).U32(0x3).Zeros(14 * 4);
    file.Sector(ghost).Sector(real);
    // Objects follow all sector records, in cell order. The ghost's sun must be read and thrown
    // away to keep the offsets in step, or the planet would land in the wrong place.
    file.Sun(TSunRec{1, 1, 1, 1, 1}).Planet(TPlanetRec{7, 8, 9, 19});

    ProjectLoadResult r = ParseProject(file.str());
    ASSERT_TRUE(r.Ok()) << r.Error.Key;
    const auto& t = *r.Project->Tables;
    // The race-0 cell ends empty, objects included. The later cell still gets its own planet.
    EXPECT_EQ(t.SectorTable[0][0], TSectorRec{});
    EXPECT_EQ(t.ObjectTable[0][0], TObjectBlock{});
    EXPECT_EQ(t.SectorTable[1][0].Race, 2);
    EXPECT_EQ(t.ObjectTable[1][0].Planets[0], (TPlanetRec{7, 8, 9, 19}));

    auto loaded = std::make_unique<MapModel>();
    ApplyLoadedProject(*loaded, std::move(*r.Project), "/x/g.zvm");
    loaded->Settings.SaveShipsTable = false;
    const std::string resaved = SaveProject(*loaded, 0);
    // The resaved mask for row 0 keeps only column 1 (value 2), since the emptied cell is no
    // longer a sector.
    EXPECT_EQ(resaved.substr(17, 4), std::string("\x02\x00\x00\x00", 4));
    ProjectLoadResult again = ParseProject(resaved);
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(again.Project->Tables->ObjectTable == loaded->ObjectTable);
}

TEST(ProjectLoad, MaskBitsOutsideTheMapAreNotRead)
{
    // Width 2, height 1: the bit of column 2 in row 0 and the bit of row 1 lie outside
    // the map. Only (0, 0) has a record; a reader that followed the stray bits would
    // take the sun that follows as more sector records and fail.
    const TSectorRec rec{0, 6, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes file;
    file.Raw("ZvME").U8(2).U8(5).U8(0).U8(0).I32(2).I32(1).U8(0);
    // Row 0's mask has bits 0, 2 and 19, row 1's has bit 0, and the other 13 rows are zero.
    file.U32(0x1u | 0x4u | 0x80000u).U32(0x1u).Zeros(13 * 4);
    file.Sector(rec).Sun(TSunRec{3, 4, 5, 6, 7});

    ProjectLoadResult r = ParseProject(file.str());
    ASSERT_TRUE(r.Ok()) << r.Error.Key;
    const auto& t = *r.Project->Tables;
    EXPECT_EQ(t.SectorTable[0][0], rec);
    EXPECT_EQ(t.ObjectTable[0][0].Suns[0], (TSunRec{3, 4, 5, 6, 7}));
    EXPECT_EQ(t.SectorTable[2][0], TSectorRec{});
    EXPECT_EQ(t.SectorTable[19][0], TSectorRec{});
    EXPECT_EQ(t.SectorTable[0][1], TSectorRec{});
}

TEST(ProjectLoad, TrailingBytesDecideTheShipTables)
{
    // The body stays fixed and only the tail after it varies. An empty tail means no tables. Ten
    // bytes of any content followed by the full 1524 table bytes give tables, and anything beyond
    // them is ignored. Any shorter non-empty tail is Damaged.
    auto m = TwoSectorMap();
    const std::string body = SaveProject(*m, 9);
    TShipTables custom = DefaultShipTables;
    // PriRes 99 in table 0 shows the loaded tables came from the tail, not from the defaults.
    custom[0].PriRes = 99;
    const std::string tables = Bytes().ShipTables(custom).str();
    struct Case {
        const char* name;
        std::string tail;
        bool ok;
        bool hasTables;
    } cases[] = {
        {"none", "", true, false},
        {"marker and tables", "Ship table" + tables, true, true},
        {"any ten bytes stand for the marker", "XXXXXXXXXX" + tables, true, true},
        {"more than the tables is ignored", "Ship table" + tables + "extra", true, true},
        {"one byte", "S", false, false},
        {"one byte short of the tables", ("Ship table" + tables).substr(0, 1533), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectLoadResult r = ParseProject(body + c.tail);
        ASSERT_EQ(r.Ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(r.Error.Key, "Damaged");
            continue;
        }
        EXPECT_EQ(r.Project->HasShipTables, c.hasTables);
        if (c.hasTables) {
            EXPECT_EQ(r.Project->ShipTables[0].PriRes, 99);
        }
    }
}

// A model with project A open and changed since: the state every failed load must keep.
class OpenMapFixture : public ::testing::Test {
protected:
    // Gives the model custom names, a file name, the unsaved flag, a cursor at (3, 1), a changed
    // ship table and ship tables on. before is a full copy, compared against after every failing
    // open or save.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        model = TwoSectorMap();
        model->CustomNames = {"50000=Keep me"};
        model->ProjectFileName = "/somewhere/a.zvm";
        model->MapSaved = false;
        model->MapIsNew = false;
        model->CurrentCol = 3;
        model->CurrentRow = 1;
        model->ShipTables[5].NumTS = 42;
        model->Settings.SaveShipsTable = true;
        before = std::make_unique<MapModel>(*model);
    }
    // Builds a path inside the temporary folder, which is removed with the fixture.
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    std::unique_ptr<MapModel> model;
    std::unique_ptr<MapModel> before;
};

TEST_F(OpenMapFixture, TruncatedFilesLeaveTheOpenMapAsItWas)
{
    auto other = TwoSectorMap();
    other->Settings.SaveShipsTable = false;
    // Ship tables are off, so the file ends at its last object and any byte added after it is a
    // trailing tail.
    const std::string full = SaveProject(*other, 9); // 77 + 66 + 145 + 29 bytes
    const std::string tablePart = "Ship table" + Bytes().ShipTables(DefaultShipTables).str();
    // A file too short to hold the four magic bytes gives WrongFmt. Past the magic, a cut
    // anywhere, or a tail that is neither empty nor long enough for the marker and tables, gives
    // Damaged.
    struct Case {
        const char* name;
        std::string bytes;
        const char* key;
    } cases[] = {
        {"cut at 3", full.substr(0, 3), "WrongFmt"},
        {"cut at 7", full.substr(0, 7), "Damaged"},
        {"cut at 16", full.substr(0, 16), "Damaged"},
        {"cut at 76", full.substr(0, 76), "Damaged"},
        {"inside a sector record", full.substr(0, 77 + 33 + 10), "Damaged"},
        {"inside the objects", full.substr(0, full.size() - 5), "Damaged"},
        {"one trailing byte", full + "S", "Damaged"},
        {"1533 trailing bytes", full + tablePart.substr(0, 1533), "Damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path("b.zvm");
        WriteBytes(path, c.bytes);
        // An information file with a name sits beside each bad project. ExpectSameMap's name check
        // shows it is not applied when the project itself fails.
        WriteBytes(Path("b.zvi"), "[Names]\r\n1=leak\r\n");
        const ProjectError err = OpenProject(*model, path);
        EXPECT_EQ(err.Key, c.key);
        ExpectSameMap(*model, *before);
    }
}

TEST_F(OpenMapFixture, BadHeadersAndCountsLeaveTheOpenMapAsItWas)
{
    // Writes the magic, two version bytes and two zero bytes, width, height and a language byte of
    // 0. withMasks then adds row 0's mask and 14 zero rows, 60 bytes in all.
    auto header = [](const char* magic, int v1, int v2, int width, int height) {
        Bytes b;
        b.Raw(std::string_view(magic, 4)).U8(static_cast<unsigned>(v1)).U8(static_cast<unsigned>(v2)).U8(0).U8(0);
        return b.I32(width).I32(height).U8(0);
    };
    auto withMasks = [](Bytes b, uint32_t row0) { return b.U32(row0).Zeros(14 * 4); };
    // One sector at (0, 0) whose count of one kind is above its array and whose
    // objects are all there, so only the count is wrong.
    auto overfull = [&](int which, int count, int recSize) {
        TSectorRec r;
        r.Race = 1;
        // The pointers follow the count order, so which = 0 picks gates, 1 suns, 2 planets, 3
        // dust, 4 asteroids, 5 stations and 6 ships. Asteroids have no case here: their one-byte
        // count can hold 255, and a later test shows 255 loads.
        uint8_t* counts[] = {&r.GateCount, &r.SunCount, &r.PlanetCount, &r.DustCount, &r.AsteroidCount, &r.StationCount, &r.ShipCount};
        *counts[which] = static_cast<uint8_t>(count);
        Bytes b = withMasks(header("ZvME", 2, 5, 1, 1), 1);
        // A 1 x 1 map with bit 0 of row 0 set, then the sector record, then count * recSize zero
        // bytes.
        return b.Sector(r).Zeros(static_cast<size_t>(count * recSize)).str();
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* key;
    } cases[] = {
        {"wrong magic", withMasks(header("ZvMF", 2, 5, 20, 15), 0).str(), "WrongFmt"},
        {"plain text", "Hello, this is not a map at all", "WrongFmt"},
        {"empty file", "", "WrongFmt"},
        {"version 2.3", withMasks(header("ZvME", 2, 3, 20, 15), 0).str(), "WrongVersion"},
        {"version 2.6", withMasks(header("ZvME", 2, 6, 20, 15), 0).str(), "WrongVersion"},
        // All four version bytes count, read in their stored (big-endian) order.
        {"version 2.5.0.1", Bytes().Raw("ZvME").U8(2).U8(5).U8(0).U8(1).I32(20).I32(15).U8(0).Zeros(60).str(), "WrongVersion"},
        {"version bytes reversed", Bytes().Raw("ZvME").U8(0).U8(0).U8(5).U8(2).I32(20).I32(15).U8(0).Zeros(60).str(), "WrongVersion"},
        {"width 0", withMasks(header("ZvME", 2, 5, 0, 15), 0).str(), "Damaged"},
        {"width 21", withMasks(header("ZvME", 2, 5, 21, 15), 0).str(), "Damaged"},
        {"width -1", withMasks(header("ZvME", 2, 5, -1, 15), 0).str(), "Damaged"},
        {"height 0", withMasks(header("ZvME", 2, 5, 20, 0), 0).str(), "Damaged"},
        {"height 16", withMasks(header("ZvME", 2, 5, 20, 16), 0).str(), "Damaged"},
        {"17 gates", overfull(0, 17, 29), "Damaged"},
        {"11 suns", overfull(1, 11, 17), "Damaged"},
        {"11 planets", overfull(2, 11, 13), "Damaged"},
        {"65 dust clouds", overfull(3, 65, 25), "Damaged"},
        {"65 stations", overfull(5, 65, 41), "Damaged"},
        {"129 ships", overfull(6, 129, 20), "Damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path("bad.zvm");
        WriteBytes(path, c.bytes);
        const ProjectError err = OpenProject(*model, path);
        EXPECT_EQ(err.Key, c.key);
        ExpectSameMap(*model, *before);
    }
}

TEST(ProjectLoad, EveryArrayAtItsLargestCountLoads)
{
    // Cell (19, 14) is the last one of the default 20 x 15 map. Every count is at its capacity,
    // and asteroids are at 255, the most a one-byte count holds.
    auto m = std::make_unique<MapModel>();
    m->Settings.SaveShipsTable = false;
    m->SectorTable[19][14] = TSectorRec{0, 7, 0, 0, 0, MaxGates, MaxSuns, MaxPlanets, MaxDust, 255, MaxStations, MaxShips, 0, 0, 0};
    // Distinct X values for the asteroids and a NameId on the last ship make any shifted read show
    // up in the comparison.
    for (int i = 0; i < 255; ++i)
        m->ObjectTable[19][14].Asteroids[static_cast<size_t>(i)].X = i + 1;
    m->ObjectTable[19][14].Ships[MaxShips - 1].NameId = 77;
    ProjectLoadResult r = ParseProject(SaveProject(*m, 1));
    ASSERT_TRUE(r.Ok()) << r.Error.Key;
    EXPECT_TRUE(r.Project->Tables->ObjectTable[19][14] == m->ObjectTable[19][14]);
}

TEST_F(OpenMapFixture, MissingFileReportsTheSystemError)
{
    // A file that cannot be opened fails with an empty Key and the system's message in Text, not
    // one of the keys used for bad contents.
    const ProjectError err = OpenProject(*model, Path("nothing.zvm"));
    EXPECT_TRUE(err.Failed());
    EXPECT_TRUE(err.Key.empty());
    EXPECT_FALSE(err.Text.isEmpty());
    ExpectSameMap(*model, *before);
}

TEST_F(OpenMapFixture, OpeningAnotherProjectReplacesEverythingOfTheFirst)
{
    // Project B: 3 x 2, one sector at (0, 0) with a sun, no information file.
    auto b = std::make_unique<MapModel>();
    b->MapWidth = 3;
    b->MapHeight = 2;
    b->Settings.SaveShipsTable = false;
    b->SectorTable[0][0] = TSectorRec{0, 4, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    b->ObjectTable[0][0].Suns[0] = TSunRec{9, 9, 9, 3, 0x123};
    const QString path = Path("b.zvm");
    // B has no information file beside it, and A had texts in a cell outside B's 3 x 2 map.
    WriteBytes(path, SaveProject(*b, 2));
    model->SectorTexts[19][14] = {"Far away", "outside B"};

    // On success, everything B's file holds replaces A's. All cell texts are cleared, and the
    // names are cleared because B has no information file. The file name, saved flags, cursor and
    // jump links are reset too.
    ASSERT_FALSE(OpenProject(*model, path).Failed());
    EXPECT_EQ(model->MapWidth, 3);
    EXPECT_EQ(model->MapHeight, 2);
    EXPECT_EQ(model->SectorTable[2][1], TSectorRec{});      // A's sector
    EXPECT_EQ(model->ObjectTable[2][1], TObjectBlock{});
    EXPECT_EQ(model->ObjectTable[0][0].Suns[0], (TSunRec{9, 9, 9, 3, 0x123}));
    EXPECT_EQ(model->SectorTexts[2][1], TSectorText{});     // A's texts, inside and outside B's map
    EXPECT_EQ(model->SectorTexts[19][14], TSectorText{});
    EXPECT_TRUE(model->CustomNames.empty());                // no leak of A's names
    EXPECT_EQ(model->MapInfo, (TMapInfo{2, "", ""}));
    EXPECT_FALSE(model->Settings.SaveShipsTable);
    EXPECT_EQ(model->ShipTables[5].NumTS, 42);              // not in the file: kept
    EXPECT_EQ(model->ProjectFileName, path.toStdString());
    EXPECT_TRUE(model->MapSaved);
    EXPECT_FALSE(model->MapIsNew);
    EXPECT_EQ(model->CurrentCol, 0);
    EXPECT_EQ(model->CurrentRow, 0);
    EXPECT_EQ(model->JumpLinkCount, 0);
}

TEST_F(OpenMapFixture, LoadingRebuildsTheJumpLinks)
{
    auto m = TwoSectorMap();
    m->ObjectTable[2][1].Gates[0].GateId = 6; // a jump gate: always a link
    m->ObjectTable[2][1].Gates[0].GateKind = GateJump;
    const QString path = Path("j.zvm");
    // The links are not read from the file but rebuilt from the loaded gates, so the fixture's
    // JumpLinkCount of 0 must turn into 1.
    WriteBytes(path, SaveProject(*m, 1));
    ASSERT_FALSE(OpenProject(*model, path).Failed());
    ASSERT_EQ(model->JumpLinkCount, 1);
    EXPECT_EQ(model->JumpLinks[0], (TJumpLink{2, 1, 3, 1}));
}

TEST(InfoFile, WrittenInOrderWithOnlyNamedSectorsAndNoLineBreaks)
{
    auto m = TwoSectorMap();
    m->MapInfo.Author = "Ann";
    // Each CR LF, lone LF or lone CR becomes one space. So "\r\n", "\n" and the trailing "\r" give
    // "Line one Line two end ".
    m->MapInfo.Comment = "Line one\r\nLine two\nend\r";
    m->SectorTable[4][3].Race = 2;
    m->SectorTexts[4][3] = {"", "Only a description"};
    m->SectorTexts[0][0] = {"Deleted", "no sector here"};   // texts left in an empty cell
    m->SectorTexts[3][1] = {"", ""};
    m->SectorTable[7][0].Race = 1;                           // outside the map
    m->SectorTexts[7][0] = {"Outside", ""};
    m->CustomNames = {"50000=Big station", "50001=Its\ndescription"};
    // Only cells inside the map that hold a sector and a non-empty name or description get a
    // section. (0, 0), (3, 1) and (7, 0) are skipped, so SectorsCount is 2. Section names carry
    // column and row as two digits each, and line breaks in names become spaces too.
    EXPECT_EQ(BuildInfoFile(*m),
              "[Common]\r\nAuthor=Ann\r\nComment=Line one Line two end \r\nSectorsCount=2\r\n\r\n"
              "[Sector 02-01]\r\nName=Alpha\r\nDesc=First sector\r\n\r\n"
              "[Sector 04-03]\r\nName=\r\nDesc=Only a description\r\n\r\n"
              "[Names]\r\n50000=Big station\r\n50001=Its description\r\n");

    auto empty = std::make_unique<MapModel>();
    // An empty model still writes the Common section with SectorsCount 0, and no Names section.
    EXPECT_EQ(BuildInfoFile(*empty), "[Common]\r\nAuthor=\r\nComment=\r\nSectorsCount=0\r\n\r\n");
}

TEST_F(OpenMapFixture, InformationFileWrittenByHandIsRead)
{
    // One sector at column 3, row 7; the section names the column first, any case.
    auto src = std::make_unique<MapModel>();
    src->MapWidth = 5;
    src->MapHeight = 9;
    src->Settings.SaveShipsTable = false;
    src->SectorTable[3][7].Race = 5;
    const QString path = Path("hand.zvm");
    WriteBytes(path, SaveProject(*src, 0));
    // Lines end in LF alone, section names and keys differ in case, Comment has spaces around it,
    // SectorsCount claims 99, and one section repeats Name.
    WriteBytes(Path("hand.zvi"), "[COMMON]\nauthor=Bob\nComment=  spaced  \nSectorsCount=99\n"
                                 "[Sector 07-03]\nName=Swapped\n"
                                 "[sector 03-07]\nNAME=Vega\nDesc=Bright\nName=second\n"
                                 "[Sector 00-00]\nName=No sector here\n"
                                 "[Names]\n50000=Dock\n50001=Its description\n");
    ASSERT_FALSE(OpenProject(*model, path).Failed());
    // Sections and keys match whatever their case, values are trimmed, and the first of two equal
    // keys wins. SectorsCount is not relied on. Sections for a column past width 5, or for a cell
    // with no sector, are dropped.
    EXPECT_EQ(model->MapInfo.Author, "Bob");
    EXPECT_EQ(model->MapInfo.Comment, "spaced");
    EXPECT_EQ(model->SectorTexts[3][7], (TSectorText{"Vega", "Bright"}));
    EXPECT_EQ(model->SectorTexts[7][3], TSectorText{});
    EXPECT_EQ(model->SectorTexts[0][0], TSectorText{});
    EXPECT_EQ(model->CustomNames, (std::vector<std::string>{"50000=Dock", "50001=Its description"}));
}

TEST_F(OpenMapFixture, AnInformationFileThatCannotBeReadRefusesTheOpen)
{
    // Read as empty, its names would be replaced by nothing at the next save.
    auto src = TwoSectorMap();
    const QString path = Path("loop.zvm");
    WriteBytes(path, SaveProject(*src, 0));
    // A link that points to itself makes reading the information file fail with an error, unlike a
    // file that simply is not there.
    ASSERT_EQ(::symlink("loop.zvi", Path("loop.zvi").toLocal8Bit().constData()), 0); // a link to itself
    const ProjectError r = OpenProject(*model, path);
    ASSERT_TRUE(r.Failed());
    // The refusal names the information file, and the model keeps its old names and file name.
    EXPECT_TRUE(r.Text.contains(Path("loop.zvi"))) << r.Text.toStdString();
    EXPECT_EQ(model->CustomNames, before->CustomNames);
    EXPECT_EQ(model->ProjectFileName, before->ProjectFileName);
    // No information file at all still opens, with no names.
    const QString bare = Path("bare.zvm");
    WriteBytes(bare, SaveProject(*src, 0));
    // A project with no information file at all opens, and its names are cleared.
    ASSERT_FALSE(OpenProject(*model, bare).Failed());
    EXPECT_TRUE(model->CustomNames.empty());
}

TEST(InfoFile, PathReplacesTheExtension)
{
    // The last suffix of the file name is replaced by lowercase zvi, whatever its case. A dot in a
    // folder name is not taken as the suffix, and a name without one has the suffix added.
    const std::pair<const char*, const char*> cases[] = {
        {"/maps/a.zvm", "/maps/a.zvi"},
        {"/maps/a.b.zvm", "/maps/a.b.zvi"},
        {"/maps.old/a", "/maps.old/a.zvi"},
        {"/maps/A.ZVM", "/maps/A.zvi"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(InfoFilePath(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(OpenMapFixture, SaveThenOpenKeepsTextsNamesAndCannotInjectLines)
{
    model->MapInfo.Author = "\xC0\xED\xED\xE0";  // Windows-1251 bytes, kept as they are
    model->MapInfo.Comment = "Two\nlines";
    model->SectorTexts[2][1] = {"Evil\n[Names]\n1=injected", "Desc"};
    model->SectorTexts[3][1] = {"Beta", ""};
    model->CustomNames = {"50000=Name", "50001=Desc of it"};
    const QString path = Path("saved.zvm");
    // SaveProjectFile returns an empty string on success and the error text otherwise. On success
    // it marks the map saved and not new, takes the path as the file name, and keeps the locale's
    // low byte as LangID: 1049 & 0xFF = 25.
    ASSERT_EQ(SaveProjectFile(*model, path, 1049), QString());
    EXPECT_TRUE(model->MapSaved);
    EXPECT_FALSE(model->MapIsNew);
    EXPECT_EQ(model->ProjectFileName, path.toStdString());
    EXPECT_EQ(model->MapInfo.LangID, 1049 & 0xFF);
    EXPECT_TRUE(QFile::exists(Path("saved.zvi")));

    auto fresh = std::make_unique<MapModel>();
    // fresh starts with a name that the opened information file must replace.
    fresh->CustomNames = {"1=old"};
    ASSERT_FALSE(OpenProject(*fresh, path).Failed());
    EXPECT_EQ(fresh->MapInfo, (TMapInfo{1049 & 0xFF, "\xC0\xED\xED\xE0", "Two lines"}));
    // The name's line breaks become spaces, so "[Names]" stays inside the Name value and starts no
    // section.
    EXPECT_EQ(fresh->SectorTexts[2][1], (TSectorText{"Evil [Names] 1=injected", "Desc"}));
    EXPECT_EQ(fresh->SectorTexts[3][1], (TSectorText{"Beta", ""}));
    EXPECT_EQ(fresh->CustomNames, (std::vector<std::string>{"50000=Name", "50001=Desc of it"}));
    EXPECT_TRUE(fresh->ObjectTable == model->ObjectTable);
}

// Every text the information file carries holds one line there, whichever line break
// it has: the reader ends a line at CR LF, at LF and at a lone CR alike, so a break of
// any kind left in would cut the text short and start a stray line. Each break comes
// back as the one blank a LF gives.
TEST_F(OpenMapFixture, EveryTextOfTheInformationFileHoldsOneLineWhateverItsBreak)
{
    struct Case {
        const char* what;
        std::string text;
        std::string line; // as the information file holds it
        std::string back; // what the saved and opened map holds
    };
    const Case cases[] = {
        {"lone CR", "Up\rDown", "Up Down", "Up Down"},
        {"lone LF", "Up\nDown", "Up Down", "Up Down"},
        {"CR LF", "Up\r\nDown", "Up Down", "Up Down"},
        {"CR at the end", "Up\r", "Up ", "Up"},
        {"no break", "Up Down", "Up Down", "Up Down"},
    };
    const QString path = Path("breaks.zvm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->MapInfo.Author = "A " + c.text;
        model->MapInfo.Comment = "C " + c.text;
        model->SectorTexts[2][1] = {"N " + c.text, "D " + c.text};
        // (3, 1) has empty texts and gets no section, so it comes back empty.
        model->SectorTexts[3][1] = {"", ""};
        model->CustomNames = {"50000=O " + c.text, "50001=P " + c.text};
        ASSERT_EQ(SaveProjectFile(*model, path, 1033), QString());
        const std::string& one = c.line;
        // The written file holds each text in its one-line form, laid out as BuildInfoFile writes
        // it.
        EXPECT_EQ(ReadBytes(Path("breaks.zvi")),
                  "[Common]\r\nAuthor=A " + one + "\r\nComment=C " + one + "\r\nSectorsCount=1\r\n\r\n" +
                      "[Sector 02-01]\r\nName=N " + one + "\r\nDesc=D " + one + "\r\n\r\n" +
                      "[Names]\r\n50000=O " + one + "\r\n50001=P " + one + "\r\n");

        auto fresh = std::make_unique<MapModel>();
        ASSERT_FALSE(OpenProject(*fresh, path).Failed());
        // The open trims values, so the trailing space of "Up " is lost and "Up\r" comes back as
        // "Up".
        EXPECT_EQ(fresh->MapInfo.Author, "A " + c.back);
        EXPECT_EQ(fresh->MapInfo.Comment, "C " + c.back);
        EXPECT_EQ(fresh->SectorTexts[2][1], (TSectorText{"N " + c.back, "D " + c.back}));
        EXPECT_EQ(fresh->SectorTexts[3][1], TSectorText{});
        EXPECT_EQ(fresh->CustomNames, (std::vector<std::string>{"50000=O " + c.back, "50001=P " + c.back}));
    }
}

TEST_F(OpenMapFixture, FailedSaveLeavesTheMapUnsavedAndUnrenamed)
{
    // The project's folder does not exist.
    EXPECT_FALSE(SaveProjectFile(*model, Path("missing/x.zvm"), 1033).isEmpty());
    // The project's own write fails, so nothing of the model changes.
    ExpectSameMap(*model, *before);

    // The information file cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("y.zvi")));
    EXPECT_FALSE(SaveProjectFile(*model, Path("y.zvm"), 1033).isEmpty());
    // The project may already be written when the information file fails, but the map still counts
    // as unsaved under its old name.
    EXPECT_FALSE(model->MapSaved);
    EXPECT_EQ(model->ProjectFileName, before->ProjectFileName);
}

// Something that is not a regular file in place of either file of the pair refuses the
// save with a message naming it; it stays what it was, the other file keeps its bytes,
// and the map stays unsaved under its old name.
TEST_F(OpenMapFixture, ASpecialFileInPlaceOfEitherFileOfThePairRefusesTheSave)
{
    for (const test::SpecialCase& c : test::SpecialCases) {
        for (const bool infoFile : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (infoFile ? " as the information file" : " as the project"));
            // A fresh folder for each case, so the entries listed before and after hold only this
            // pair.
            QTemporaryDir here;
            ASSERT_TRUE(here.isValid());
            const QString project = here.filePath(QStringLiteral("p.zvm"));
            const QString info = here.filePath(QStringLiteral("p.zvi"));
            const QString special = infoFile ? info : project;
            const QString other = infoFile ? project : info;
            if (!test::MakeSpecial(c.Kind, special))
                continue; // a device node needs root
            WriteBytes(other, "old bytes");
            // The special entry must be described the same before and after the save, so it was
            // not replaced or changed.
            const std::string was = test::DescribeEntry(special);
            const auto entries = [&] {
                return QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            };
            const QStringList entriesBefore = entries();
            // The error equals UserFileErrorText for a NotRegular error on the special path,
            // whichever file of the pair it is. Since the other file keeps its bytes, the refusal
            // comes before either file is written.
            EXPECT_EQ(SaveProjectFile(*model, project, 1033), UserFileErrorText(special, {UserFileError::NotRegular, {}}));
            EXPECT_EQ(test::DescribeEntry(special), was);
            EXPECT_EQ(ReadBytes(other), "old bytes");
            EXPECT_EQ(entries(), entriesBefore); // no temporary left
            ExpectSameMap(*model, *before);
            EXPECT_FALSE(model->MapSaved);
            EXPECT_EQ(model->ProjectFileName, before->ProjectFileName);
        }
    }
}

TEST_F(OpenMapFixture, ProjectNamedLikeItsInformationFileIsRefused)
{
    // The information file written after the project would replace it, and the map
    // would count as saved with no project left on the disk.
    for (const char* name : {"x.zvi", "Y.ZVI"}) {
        SCOPED_TRACE(name);
        const QString path = Path(name);
        WriteBytes(path, "[Common]\r\nAuthor=Someone\r\n");
        // The existing file keeps its bytes and the model is unchanged, so the refusal comes
        // before any write.
        EXPECT_FALSE(SaveProjectFile(*model, path, 1033).isEmpty());
        EXPECT_EQ(ReadBytes(path), "[Common]\r\nAuthor=Someone\r\n");
        ExpectSameMap(*model, *before);
    }
}

TEST_F(OpenMapFixture, SavingOverAProjectReplacesItWhole)
{
    const QString path = Path("p.zvm");
    // The old 5000 bytes are longer than the new project, so equality shows the old tail does not
    // survive.
    WriteBytes(path, std::string(5000, 'x'));
    ASSERT_EQ(SaveProjectFile(*model, path, 1033), QString());
    EXPECT_EQ(ReadBytes(path), SaveProject(*model, 1033 & 0xFF));
}

// The information file is written up to the most its reader takes and refused one
// byte over it, before either file of the pair is touched, with a message in the
// interface's language that says what to shorten. The limit is lowered here: the real
// one is hundreds of megabytes.
TEST_F(OpenMapFixture, InformationFileUpToItsLimitIsSavedAndOneByteMoreIsRefused)
{
    const QString path = Path("limit.zvm");
    const QString info = Path("limit.zvi");
    WriteBytes(path, "old project");
    WriteBytes(info, "old information");
    const auto entries = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList entriesBefore = entries();
    // A lowered limit, passed as SaveProjectFile's fourth argument.
    const int64_t limit = 100000;
    model->SectorTexts[2][1].Name.clear();
    // rest is the file's length with the name empty, and a name of limit - rest + 1 bytes makes
    // the file limit + 1. With rest 300, for example, the name is 99701 bytes and the file 100001.
    const size_t rest = BuildInfoFile(*model).size();
    model->SectorTexts[2][1].Name = std::string(static_cast<size_t>(limit) - rest + 1, 'n');
    ASSERT_EQ(static_cast<int64_t>(BuildInfoFile(*model).size()), limit + 1);
    const auto unsaved = std::make_unique<MapModel>(*model);

    struct Case {
        int locale;
        const char* starts;
    };
    const Case cases[] = {
        {1033, "The map was not saved: its information file %1 would be 100001 bytes long, more than the 100000 bytes"},
        {1049, "Карта не сохранена: её информационный файл %1 занял бы 100001 байт, больше 100000 байт"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The message follows the interface language loaded here, while the save's locale argument
        // stays 1033 in both cases.
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), c.locale);
        const QString error = SaveProjectFile(*model, path, 1033, limit);
        // arg(info) fills %1 with the information file's path. Only the start of the message is
        // compared.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.starts).arg(info))) << error.toStdString();
        EXPECT_EQ(ReadBytes(path), "old project");
        EXPECT_EQ(ReadBytes(info), "old information");
        EXPECT_EQ(entries(), entriesBefore); // no temporary left
        ExpectSameMap(*model, *unsaved);
    }
    // Brings back the built-in language so later tests see the default texts.
    Language::Active().LoadBuiltin();

    // One byte shorter makes the file exactly limit bytes, which must be written whole and read
    // back with every text intact.
    model->SectorTexts[2][1].Name.pop_back();
    ASSERT_EQ(SaveProjectFile(*model, path, 1033, limit), QString());
    EXPECT_EQ(static_cast<int64_t>(QFileInfo(info).size()), limit);
    EXPECT_EQ(ReadBytes(info), BuildInfoFile(*model));
    EXPECT_EQ(ReadBytes(path), SaveProject(*model, 1033 & 0xFF));
    auto fresh = std::make_unique<MapModel>();
    ASSERT_FALSE(OpenProject(*fresh, path).Failed());
    EXPECT_TRUE(fresh->SectorTexts == model->SectorTexts);
    EXPECT_EQ(fresh->MapInfo, model->MapInfo);
    EXPECT_EQ(fresh->CustomNames, model->CustomNames);
}

// Left alone, the save's limit is the most the open reads back: an information file of
// exactly that length is written and opens again, one byte more is refused before
// either file of the pair is touched. Hundreds of megabytes, as no lowered limit can
// show the default.
TEST_F(OpenMapFixture, InformationFileLimitByDefaultIsTheMostTheOpenReads)
{
    const QString path = Path("default.zvm");
    const QString info = Path("default.zvi");
    WriteBytes(path, "old project");
    WriteBytes(info, "old information");
    model->SectorTexts[2][1].Name.clear();
    const size_t rest = BuildInfoFile(*model).size();
    // Same sizing as the lowered case, with the default MaxInfoFileSize in place of the passed
    // limit.
    model->SectorTexts[2][1].Name = std::string(static_cast<size_t>(MaxInfoFileSize) - rest + 1, 'n');
    EXPECT_FALSE(SaveProjectFile(*model, path, 1033).isEmpty());
    // Not EXPECT_EQ: a failure would print hundreds of megabytes.
    EXPECT_TRUE(ReadBytes(path) == "old project");
    EXPECT_TRUE(ReadBytes(info) == "old information");

    model->SectorTexts[2][1].Name.pop_back();
    ASSERT_EQ(SaveProjectFile(*model, path, 1033), QString());
    // The saved information file is exactly the default limit, and opening it must still succeed.
    EXPECT_EQ(QFileInfo(info).size(), MaxInfoFileSize);
    auto fresh = std::make_unique<MapModel>();
    const ProjectError e = OpenProject(*fresh, path);
    ASSERT_FALSE(e.Failed()) << e.Text.toStdString();
    EXPECT_TRUE(fresh->SectorTexts[2][1] == model->SectorTexts[2][1]);
}

// Texts of tens of megabytes (two pasted sectors, a long name imported from a text
// XML) make an information file far longer than any language file; the map is saved
// and opens again with every text whole.
TEST_F(OpenMapFixture, TextsOfTensOfMegabytesSaveAndOpenAgain)
{
    // Two names of 17,000,000 bytes each, so the names alone make up 34,000,000 bytes.
    model->SectorTexts[2][1].Name = std::string(17000000, 'a');
    model->SectorTexts[3][1].Name = std::string(17000000, 'b');
    const QString path = Path("long.zvm");
    ASSERT_EQ(SaveProjectFile(*model, path, 1033), QString());
    EXPECT_GT(QFileInfo(Path("long.zvi")).size(), 34000000);
    auto fresh = std::make_unique<MapModel>();
    const ProjectError e = OpenProject(*fresh, path);
    ASSERT_FALSE(e.Failed()) << e.Text.toStdString();
    EXPECT_TRUE(fresh->SectorTexts == model->SectorTexts);
}

TEST(ProjectLoad, StartupTriesVersion25ThenVersion23)
{
    QTemporaryDir dir;
    auto m = std::make_unique<MapModel>();
    const QString bad = dir.filePath("bad.zvm");
    // Only a version 2.4 header, which neither reader accepts. The model's file name stays empty.
    WriteBytes(bad, std::string("ZvME\x02\x04\x00\x00", 8));
    EXPECT_TRUE(OpenProjectEitherVersion(*m, bad).Error.Failed());
    EXPECT_TRUE(m->ProjectFileName.empty());

    const QString v23 = dir.filePath("old.zvm");
    Bytes old;
    // A 2.3 file with no sectors: the 16-byte header, 385 bytes for the language byte, 128-byte
    // author and 256-byte comment fields, and 60 mask bytes.
    old.Raw("ZvME").U8(2).U8(3).U8(0).U8(0).I32(20).I32(15).Zeros(385).Zeros(60);
    WriteBytes(v23, old.str());
    EXPECT_FALSE(OpenProjectEitherVersion(*m, v23).Error.Failed());
    EXPECT_EQ(m->ProjectFileName, v23.toStdString());

    auto src = TwoSectorMap();
    const QString v25 = dir.filePath("new.zvm");
    WriteBytes(v25, SaveProject(*src, 3));
    // A 2.5 file opens through the same call, with all its objects.
    EXPECT_FALSE(OpenProjectEitherVersion(*m, v25).Error.Failed());
    EXPECT_TRUE(m->ObjectTable == src->ObjectTable);
}

// Version 2.3: fixed character fields, the sector texts inside the records, stations
// and ships without NameId.
class OldProject : public ::testing::Test {
protected:
    static Bytes V23Sector(const std::string& name, const std::string& desc, const TSectorRec& r)
    {
        // Holds a 61-byte name field and a 900-byte description field. Then come music, race,
        // skybox, back colour, the seven counts and the three fog values, 29 bytes: 990 per
        // record.
        Bytes b;
        b.Field(name, 61).Field(desc, 900).I32(r.Music).U8(r.Race).U8(r.Skybox).I32(r.BackColor);
        b.U8(r.GateCount).U8(r.SunCount).U8(r.PlanetCount).U8(r.DustCount).U8(r.AsteroidCount).U8(r.StationCount).U8(r.ShipCount);
        return b.I32(r.FogColor).I32(r.FogNear).I32(r.FogFar);
    }

    // Fields filled to their full length have no terminator, and must still be read whole.
    const std::string fullName = std::string(60, 'N') + "Z";    // exactly 61 characters
    const std::string fullAuthor = std::string(127, 'a') + "Z"; // exactly 128
    // These match TwoSectorMap's station and ship except where that map holds 50001 and -50000.
    // Here those are 0, so the loaded records can compare equal.
    const TStationRec station{16, 17, 18, 5, 262, 0x8000000000000001ull, 16, 0, 1, 19, 20, 21};
    const TShipRec ship{22, 23, 24, 14, 101, 7, 0, 1};
    const TSectorRec first{0, 3, 7, 12, 0x00ABCDEF, 0, 0, 0, 0, 0, 1, 1, 0x00010203, 500, 600};
    const TSectorRec second{0, 5, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};

    std::string File(bool tables) const
    {
        // The map is 3 x 2. After the magic and version come width and height, with no language
        // field, then a byte, the author and the comment fields. That header is 16 + 1 + 128 + 256
        // + 60 = 461 bytes, the offset the bad-file cases count from.
        Bytes b;
        b.Raw("ZvME").U8(2).U8(3).U8(0).U8(0).I32(3).I32(2);
        // Text after the NUL in a character field is not part of the value.
        b.U8(0x55).Field(fullAuthor, 128).Field(std::string("Hello\0garbage", 13), 256);
        b.U32(0x2).U32(0x4).Zeros(13 * 4); // (1, 0) and (2, 1)
        b.Raw(V23Sector(fullName, std::string("Desc one\0junk", 13), first).str());
        b.Raw(V23Sector("Second", "", second).str());
        // Objects in cell order: the first sector's station and ship, then the second sector's
        // sun.
        b.StationV23(station).ShipV23(ship).Sun(TSunRec{1, 2, 3, 4, 5});
        if (tables) {
            TShipTables t = DefaultShipTables;
            t[253].NumM5 = 200;
            b.Raw("Ship table").ShipTables(t);
        }
        return b.str();
    }
};

TEST_F(OldProject, ConvertsRecordsTextsAndObjects)
{
    ProjectLoadResult r = ParseProjectV23(File(true));
    ASSERT_TRUE(r.Ok()) << r.Error.Key;
    LoadedProject& p = *r.Project;
    EXPECT_EQ(p.MapWidth, 3);
    EXPECT_EQ(p.MapHeight, 2);
    EXPECT_EQ(p.MapInfo, (TMapInfo{0, fullAuthor, "Hello"}));
    EXPECT_EQ(p.Tables->SectorTexts[1][0], (TSectorText{fullName, "Desc one"}));
    EXPECT_EQ(p.Tables->SectorTexts[2][1], (TSectorText{"Second", ""}));
    EXPECT_EQ(p.Tables->SectorTable[1][0], first);
    EXPECT_EQ(p.Tables->SectorTable[2][1], second);
    EXPECT_EQ(p.Tables->ObjectTable[1][0].Stations[0], station);
    EXPECT_EQ(p.Tables->ObjectTable[1][0].Ships[0], ship);
    EXPECT_EQ(p.Tables->ObjectTable[2][1].Suns[0], (TSunRec{1, 2, 3, 4, 5}));
    EXPECT_TRUE(p.HasShipTables);
    EXPECT_EQ(p.ShipTables[253].NumM5, 200);
    // A 2.3 file carries no names, so it leaves the model's custom names alone.
    EXPECT_FALSE(p.ReplacesCustomNames);
}

TEST_F(OldProject, OpenKeepsCustomNamesAndSavesAsVersion25)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.zvm");
    WriteBytes(path, File(false));
    // OpenProjectV23 does not read this information file: the author comes from the project's own
    // field.
    WriteBytes(dir.filePath("old.zvi"), "[Common]\r\nAuthor=not read\r\n");
    auto m = std::make_unique<MapModel>();
    m->CustomNames = {"50000=Mine"};
    // Texts in a cell outside the 3 x 2 map are cleared all the same.
    m->SectorTexts[19][14] = {"stale", "stale"};
    ASSERT_FALSE(OpenProjectV23(*m, path).Failed());
    EXPECT_EQ(m->CustomNames, std::vector<std::string>{"50000=Mine"});
    EXPECT_EQ(m->MapInfo.Author, fullAuthor);
    EXPECT_EQ(m->SectorTexts[19][14], TSectorText{});
    // File(false) has no ship tables, so the setting ends off.
    EXPECT_FALSE(m->Settings.SaveShipsTable);
    EXPECT_EQ(m->ProjectFileName, path.toStdString());

    // Once opened, the old project saves as version 2.5 and parses back with the same objects.
    const std::string v25 = SaveProject(*m, 0);
    ProjectLoadResult again = ParseProject(v25);
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(again.Project->Tables->ObjectTable == m->ObjectTable);
}

TEST_F(OldProject, BadFilesLeaveTheOpenMapAsItWas)
{
    const std::string good = File(true);
    std::string tooWide = good;
    // Byte 8 is the low byte of the width, right after the magic and the four version bytes.
    tooWide[8] = 21;
    std::string tooManyShips = good;
    // After the 461 header bytes, the name and description fields take 961. Music, race, skybox
    // and back colour take 10 more, so the counts sit at 971 to 977, and 977 is the ship count.
    tooManyShips[461 + 977] = static_cast<char>(129); // ShipCount of the first record
    struct Case {
        const char* name;
        std::string bytes;
        const char* key;
    } cases[] = {
        {"version 2.5", SaveProject(*TwoSectorMap(), 1), "WrongOldVersion"},
        {"wrong magic", "ZvMX" + good.substr(4), "WrongFmt"},
        {"inside the information block", good.substr(0, 200), "Damaged"},
        {"inside a sector record", good.substr(0, 461 + 500), "Damaged"},
        {"inside the objects", good.substr(0, 461 + 2 * 990 + 30), "Damaged"},
        {"short ship tables", good.substr(0, good.size() - 1), "Damaged"},
        {"width 21", tooWide, "Damaged"},
        {"129 ships", tooManyShips, "Damaged"},
    };
    QTemporaryDir dir;
    // The open model must come out of every bad case unchanged, with the same file name.
    auto m = TwoSectorMap();
    m->ProjectFileName = "/a.zvm";
    const auto before = std::make_unique<MapModel>(*m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("bad.zvm");
        WriteBytes(path, c.bytes);
        EXPECT_EQ(OpenProjectV23(*m, path).Key, c.key);
        ExpectSameMap(*m, *before);
    }
}

// A cell is read with its objects whichever single kind it holds; the loader keeps a
// block only for cells that list objects, and must not miss one.
TEST(ProjectLoad, ASectorHoldingOneKindOfObjectKeepsIt)
{
    struct Case {
        const char* kind;
        // A pointer to the count to set to 1. place puts one object with X 77 in the matching
        // array.
        uint8_t TSectorRec::*count;
        void (*place)(TObjectBlock&);
    };
    const Case cases[] = {
        {"gate", &TSectorRec::GateCount, [](TObjectBlock& b) { b.Gates[0].X = 77; }},
        {"sun", &TSectorRec::SunCount, [](TObjectBlock& b) { b.Suns[0].X = 77; }},
        {"planet", &TSectorRec::PlanetCount, [](TObjectBlock& b) { b.Planets[0].X = 77; }},
        {"dust", &TSectorRec::DustCount, [](TObjectBlock& b) { b.Dust[0].X = 77; }},
        {"asteroid", &TSectorRec::AsteroidCount, [](TObjectBlock& b) { b.Asteroids[0].X = 77; }},
        {"station", &TSectorRec::StationCount, [](TObjectBlock& b) { b.Stations[0].X = 77; }},
        {"ship", &TSectorRec::ShipCount, [](TObjectBlock& b) { b.Ships[0].X = 77; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto m = std::make_unique<MapModel>();
        m->MapWidth = 4;
        m->MapHeight = 3;
        m->Settings.SaveShipsTable = false;
        // The sector needs a race to be written at all.
        m->SectorTable[2][1].Race = 1;
        m->SectorTable[2][1].*c.count = 1;
        c.place(m->ObjectTable[2][1]);
        ProjectLoadResult r = ParseProject(SaveProject(*m, 9));
        ASSERT_TRUE(r.Ok()) << r.Error.Key;
        EXPECT_FALSE(r.Project->HasShipTables);
        // The parsed block must match, and the whole object table must match after it is applied
        // to a model.
        EXPECT_TRUE(r.Project->Tables->ObjectTable[2][1] == m->ObjectTable[2][1]);
        auto loaded = std::make_unique<MapModel>();
        ApplyLoadedProject(*loaded, std::move(*r.Project), "/x/one.zvm");
        EXPECT_TRUE(loaded->ObjectTable == m->ObjectTable);
    }
}

} // namespace
} // namespace zv
