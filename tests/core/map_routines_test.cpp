/*
 * Checks the editor's map routines on an in-memory MapModel: gate yaw and power-of-two helpers,
 * ship table lookup by race and code, gate and partner removal with the compaction that follows,
 * race colours and names (also as loaded from a language file), jump-link rebuilding, the walk
 * over sectors in use, and the saturating unit conversions. Each test builds a fresh model and
 * sets only the sector records and object blocks it needs. It then compares the routine's result,
 * or the tables it changed, against a table of cases.
 */
#include "editor/core/map_routines.h"

#include "core/map_fixture.h"

#include "editor/core/language.h"
#include "editor/core/type_tables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace zv {
namespace {

// The extremes are passed wherever a routine takes a magnitude or multiplies, so a case fails if
// the routine overflows rather than comparing or saturating correctly.
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();

TEST(MapRoutines, GateYawFromPosition)
{
    // The cases expect the larger of X and Z to decide. Z positive gives 0 and Z negative 0x8000;
    // X negative gives 0x4000 and X positive 0xC000; a tie such as (5, 0, -5) gives 0. Y decides
    // only when its magnitude exceeds both, with the sign rule of Z: (4, -6, 5) gives 0x8000,
    // while (4, -5, 5) falls back to Z. In (0, Min32, Max32) Y wins, so magnitudes must reach past
    // Max32.
    const struct { int32_t x, y, z, yaw; } cases[] = {
        {0, 0, 0, 0},          {0, 0, 100, 0},        {0, 0, -100, 0x8000}, {-100, 0, 0, 0x4000},
        {100, 0, 0, 0xC000},   {5, 0, -5, 0},         {-5, 0, 5, 0},        {0, -9, 3, 0x8000},
        {0, 9, -3, 0},         {4, -5, 5, 0},         {4, -6, 5, 0x8000},   {-7, 6, 6, 0x4000},
        {100, -100, 0, 0xC000}, // |Y| must exceed both to decide
        {Min32, 0, 0, 0x4000}, {0, 0, Min32, 0x8000}, {0, Min32, Max32, 0x8000}, {Max32, Min32, 0, 0x8000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GateYawFromPosition(c.x, c.y, c.z), c.yaw) << c.x << "," << c.y << "," << c.z;
}

TEST(MapRoutines, PowerOfTwo64)
{
    // Negative exponents give 1, 63 gives the sign bit alone (the lowest int64), and 64 or more
    // give 0.
    const struct { int32_t n; int64_t v; } cases[] = {
        {0, 1}, {-1, 1}, {Min32, 1}, {1, 2}, {10, 1024}, {32, int64_t{1} << 32},
        {62, int64_t{1} << 62}, {63, std::numeric_limits<int64_t>::min()}, {64, 0}, {Max32, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PowerOfTwo64(c.n), c.v) << c.n;
}

TEST(MapRoutines, GetShipTableValue)
{
    auto model = std::make_unique<MapModel>();
    model->ShipTables[52] = {11, 12, 13, 14, 15, 16}; // first entry of race 2
    model->ShipTables[51] = {21, 22, 23, 24, 25, 26}; // last entry of race 1
    model->ShipTables[253] = {31, 32, 33, 34, 35, 36}; // last entry of race 5
    // Race 1 owns codes up to 51, race 2 starts at 52 and race 5 ends at 253. A code outside its
    // race's range, a race such as 0, -1, 6 or 9, or a byte index outside 0..5 gives -1. Code 0
    // was not overwritten, so its index 2 reads the NumTS field of the default table's first
    // entry.
    const struct { int32_t race, code, index, value; } cases[] = {
        {2, 52, 2, 13}, {2, 52, 0, 11}, {2, 52, 5, 16}, {1, 51, 3, 24}, {5, 253, 4, 35},
        {1, 0, 2, DefaultShipTables[0].NumTS},
        {6, 254, 0, -1}, {0, 0, 0, -1}, {-1, 0, 0, -1}, {9, 262, 0, -1},
        // code outside the race's range
        {1, 52, 2, -1}, {2, 51, 2, -1}, {5, 254, 0, -1}, {1, -1, 0, -1}, {3, 1000, 0, -1},
        // byte index outside 0..5
        {2, 52, 6, -1}, {2, 52, -1, -1}, {2, 52, Max32, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetShipTableValue(*model, c.race, c.code, c.index), c.value)
            << c.race << "/" << c.code << "/" << c.index;
}

// One removal case: the gate ids of one sector in order, the id passed for removal, and the ids
// expected to remain, in their original order.
struct RemoveCase {
    const char* name;
    std::vector<int8_t> ids;
    int32_t remove;
    std::vector<int8_t> left;
};

TEST(MapRoutines, RemoveGatesWithIndex)
{
    const RemoveCase cases[] = {
        {"two matches", {0, 5, 1, 5}, 5, {0, 1}},
        {"no match", {0, 1, 2}, 7, {0, 1, 2}},
        {"all", {4, 4}, 4, {}},
        {"id -1", {-1, 2, -1}, -1, {2}},
        {"partner id given as byte 255", {3, -1}, 255, {3}},
        {"full sector, last", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const auto& c : cases) {
        auto model = std::make_unique<MapModel>();
        // Cell (19, 14) is the last cell of the 20 x 15 table, so removal is checked at the
        // table's edge.
        const int col = 19, row = 14;
        auto& sector = model->SectorTable[col][row];
        auto& gates = model->ObjectTable[col][row].Gates;
        sector.Race = 1;
        // GateCount marks how many leading entries are in use, and the case ids fill exactly that
        // many.
        sector.GateCount = static_cast<uint8_t>(c.ids.size());
        for (size_t i = 0; i < c.ids.size(); ++i) {
            gates[i].GateId = c.ids[i];
            gates[i].X = static_cast<int32_t>(100 + i); // tells which gate survived
        }
        RemoveGatesWithIndex(*model, col, row, c.remove);
        ASSERT_EQ(sector.GateCount, c.left.size()) << c.name;
        // For each survivor, next walks the original ids to the position the survivor came from,
        // so X proves the gate moved down intact and kept its order. For {0, 5, 1, 5} with 5
        // removed, the survivors 0 and 1 must carry X 100 and 102.
        size_t next = 0;
        for (size_t i = 0; i < c.left.size(); ++i) {
            while (c.ids[next] != c.left[i])
                ++next;
            EXPECT_EQ(gates[i].GateId, c.left[i]) << c.name;
            EXPECT_EQ(gates[i].X, static_cast<int32_t>(100 + next++)) << c.name;
        }
        // Entries freed by compaction must be reset to an empty TGateRec, not left as copies of
        // the gates that moved down.
        for (size_t i = c.left.size(); i < MaxGates; ++i)
            EXPECT_EQ(gates[i], TGateRec{}) << c.name << " entry " << i;
    }
}

TEST(MapRoutines, RemoveGatesIgnoresCellsOutsideAndUnusedEntries)
{
    auto model = std::make_unique<MapModel>();
    for (auto [col, row] : {std::pair{-1, 0}, {0, -1}, {20, 0}, {0, 15}, {Max32, Min32}})
        RemoveGatesWithIndex(*model, col, row, 0); // must not touch memory outside the table

    // A broken count larger than the array reads no further than 16 gates.
    auto& sector = model->SectorTable[0][0];
    sector.Race = 1;
    sector.GateCount = 200;
    model->ObjectTable[0][0].Gates[15].GateId = 4;
    RemoveGatesWithIndex(*model, 0, 0, 4);
    // All 16 entries are read: the fifteen zero ids stay and the 4 in entry 15 goes, leaving 15.
    EXPECT_EQ(sector.GateCount, 15);
    // Entries behind the count are not looked at: a zero entry (id 0) is not copied.
    sector.GateCount = 1;
    model->ObjectTable[0][0].Gates[0].GateId = 3;
    RemoveGatesWithIndex(*model, 0, 0, 9);
    EXPECT_EQ(sector.GateCount, 1);
}

TEST(MapRoutines, RemoveGatePartnerOnlyForPartneredKindsLeadingBack)
{
    // Cell (3, 3) holds, with id 2: the partner leading back to (2, 3), a gate leading
    // elsewhere, and a gate of another id leading back.
    const struct { const char* name; uint8_t kind; int tx, ty; bool looked; int left; } cases[] = {
        {"west gate", GateWest, 3, 3, true, 2},
        {"north gate", GateNorth, 3, 3, true, 2},
        {"jump gate", GateJump, 3, 3, true, 2},
        {"broken gate", GateBroken, 3, 3, false, 3},
        {"unknown kind 0", 0, 3, 3, false, 3},
        {"unknown kind 7", 7, 3, 3, false, 3},
        {"target outside the table", GateJump, 20, 3, false, 3},
        {"target row outside the table", GateJump, 3, 255, false, 3},
        {"target is the gate's own cell", GateJump, 2, 3, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_unique<MapModel>();
        test::Sec(*model, 3, 3).Race = 1;
        // Order in (3, 3): entry 0 leads to (7, 7), entry 1 leads back to (2, 3) with id 2, and
        // entry 2 leads back to (2, 3) with id 5.
        test::AddGate(*model, 3, 3, test::Gate(GateJump, 2, 7, 7, 4));
        test::AddGate(*model, 3, 3, test::Gate(GateEast, 2, 2, 3, 3));
        test::AddGate(*model, 3, 3, test::Gate(GateJump, 5, 2, 3, 2));
        test::Sec(*model, 2, 3).Race = 1;
        test::AddGate(*model, 2, 3, test::Gate(GateJump, 2, 2, 3, 2));
        const auto own = test::Blk(*model, 2, 3);
        // West, North or Jump with a target inside the table and away from (2, 3) returns true and
        // removes one gate from (3, 3). Broken, an unknown kind, a target outside 20 x 15, or the
        // calling cell itself returns false and leaves three gates.
        EXPECT_EQ(RemoveGatePartner(*model, 2, 3, test::Gate(c.kind, 3, c.tx, c.ty, 2)), c.looked);
        EXPECT_EQ(test::Sec(*model, 3, 3).GateCount, c.left);
        // Entry 0, the gate leading to (7, 7), must stay first in every case.
        EXPECT_EQ(test::Blk(*model, 3, 3).Gates[0].TargetX, 7);
        // The calling cell (2, 3) must equal the copy taken before the call.
        EXPECT_TRUE(test::Blk(*model, 2, 3) == own);
    }
}

TEST(MapRoutines, RemoveGatesWithIndexLeadingBackMatchesBothCoordinates)
{
    // Every gate of (3, 3) carries id 2; only the one whose target is exactly (2, 3)
    // goes: a shared column or a shared row alone is another sector.
    auto model = std::make_unique<MapModel>();
    test::Sec(*model, 3, 3).Race = 1;
    test::AddGate(*model, 3, 3, test::Gate(GateJump, 2, 4, 3, 1));
    test::AddGate(*model, 3, 3, test::Gate(GateJump, 2, 2, 3, 1));
    test::AddGate(*model, 3, 3, test::Gate(GateJump, 2, 2, 4, 1));
    test::AddGate(*model, 3, 3, test::Gate(GateJump, 5, 2, 3, 1));
    // The extra arguments give the target cell (2, 3), so only entry 1 matches both the id and
    // both coordinates.
    RemoveGatesWithIndex(*model, 3, 3, 2, 2, 3);
    ASSERT_EQ(test::Sec(*model, 3, 3).GateCount, 3);
    const TObjectBlock& b = test::Blk(*model, 3, 3);
    const struct { int tx, ty, id; } kept[] = {{4, 3, 2}, {2, 4, 2}, {2, 3, 5}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Gates[i].TargetX, kept[i].tx);
        EXPECT_EQ(b.Gates[i].TargetY, kept[i].ty);
        EXPECT_EQ(b.Gates[i].GateId, kept[i].id);
    }
    // The fourth entry must be reset once the three survivors have moved down.
    EXPECT_TRUE(b.Gates[3] == TGateRec{});
}

TEST(MapRoutines, RaceColorAndName)
{
    auto model = std::make_unique<MapModel>();
    // Slot i holds 0x100 + i, so each expected colour shows which slot was read.
    for (int i = 0; i < RaceColorSlots; ++i)
        model->Settings.RaceColors[i] = 0x100 + i;
    for (int i = 1; i <= 10; ++i)
        model->RaceNames[i] = "race" + std::to_string(i);
    // Codes 0 to 10 read their own colour slot, and code 14 and every other code read slot 9 and
    // name element 10. Element 0 gives an empty name, and code 10 gives an empty name even though
    // element 10 is set.
    const struct { int32_t code; TColor color; const char* name; } cases[] = {
        {0, 0x100, ""},       {1, 0x101, "race1"},   {7, 0x107, "race7"},  {8, 0x108, "race8"},
        {9, 0x109, "race9"},  {10, 0x10A, ""},       {14, 0x109, "race10"},
        // codes without a slot or a name element of their own: the unknown owner's
        {11, 0x109, "race10"}, {13, 0x109, "race10"}, {15, 0x109, "race10"}, {255, 0x109, "race10"},
        {-1, 0x109, "race10"}, {Max32, 0x109, "race10"}, {Min32, 0x109, "race10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaceColor(*model, c.code), c.color) << c.code;
        EXPECT_EQ(RaceName(*model, c.code), c.name) << c.code;
    }
}

TEST(MapRoutines, RaceNamesComeFromTheLanguageFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Elements 1 to 7 come from the Rase keys of [Toolbar.Hints], element 10 from Rase9, and
    // element 9 from Owner9 of [Sector.Popup1]; the file has no Rase8.
    f.write("[Language]\nLocaleID=1049\nZvLangID=7\n"
            "[Toolbar.Hints]\nRase1=One\nRase2=\xd0\x94\xd0\xb2\xd0\xb0\nRase3=Three\nRase4=Four\n"
            "Rase5=Five\nRase6=Six\nRase7=Seven\nRase9=Unknown\n"
            "[Sector.Popup1]\nOwner9=Nine\n");
    f.close();
    Language lang;
    TLanguageRec rec;
    rec.IniFile = path;
    ASSERT_TRUE(lang.Load(rec));

    auto model = std::make_unique<MapModel>();
    // Elements 0 and 8 are preset to show which ones the load overwrites: element 0 must survive.
    model->RaceNames[0] = "kept";
    model->RaceNames[8] = "stale";
    LoadRaceNames(*model, lang);
    const char* expected[11] = {"kept", "One", "\xc4\xe2\xe0", "Three", "Four", "Five",
                                "Six",  "Seven", "",           "Nine",  "Unknown"};
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(model->RaceNames[i], expected[i]) << i; // Cyrillic is stored in Windows-1251; a missing key empties
    // Code 9 reads element 9 and code 14 reads element 10, tying the loaded names to RaceName.
    EXPECT_EQ(RaceName(*model, 9), "Nine");
    EXPECT_EQ(RaceName(*model, 14), "Unknown");
}

// Places one gate in a cell that holds a sector.
void AddGate(MapModel& m, int col, int row, int8_t id, uint8_t tx, uint8_t ty)
{
    // Each call marks the cell as a sector through Race, writes the gate at the current GateCount
    // and raises the count by one.
    auto& s = m.SectorTable[col][row];
    s.Race = 1;
    auto& g = m.ObjectTable[col][row].Gates[s.GateCount++];
    g.GateId = id;
    g.TargetX = tx;
    g.TargetY = ty;
}

TEST(MapRoutines, RebuildJumpLinksTellsLinksFromNeighbourGates)
{
    // Ids 0 to 3 are the north, south, west and east slots, and each gives a link unless it leads
    // to the neighbour on its side. Id -1 never gives a link; any other id, negative or large,
    // always does.
    const struct { const char* name; int8_t id; uint8_t tx, ty; bool link; } cases[] = {
        // at (5, 5): north slot looks only at the row, west/east only at the column
        {"north to row above", 0, 9, 4, false},
        {"north elsewhere", 0, 5, 6, true},
        {"south to row below", 1, 0, 6, false},
        {"south elsewhere", 1, 5, 4, true},
        {"west to left column", 2, 4, 12, false},
        {"west elsewhere", 2, 6, 5, true},
        {"east to right column", 3, 6, 0, false},
        {"east elsewhere", 3, 4, 5, true},
        {"id -1 never", -1, 0, 0, false},
        {"id 4 always", 4, 4, 5, true},
        {"id -2 always", -2, 5, 4, true},
        {"id 127 always", 127, 6, 5, true},
    };
    for (const auto& c : cases) {
        auto model = std::make_unique<MapModel>();
        AddGate(*model, 5, 5, c.id, c.tx, c.ty);
        RebuildJumpLinks(*model);
        // A link records the sector's column and row followed by the gate's target column and row.
        ASSERT_EQ(model->JumpLinkCount, c.link ? 1 : 0) << c.name;
        if (c.link) {
            EXPECT_EQ(model->JumpLinks[0], (TJumpLink{5, 5, c.tx, c.ty})) << c.name;
        }
    }
}

TEST(MapRoutines, RebuildJumpLinksOrderAndLimits)
{
    auto model = std::make_unique<MapModel>();
    // Rows outer, columns inner; one link per sector, the lower-indexed gate.
    AddGate(*model, 3, 0, 0, 3, 14);        // north gate in row 0 leading to row 14: link
    AddGate(*model, 1, 2, 2, 0, 2);         // neighbour gate, no link
    AddGate(*model, 1, 2, 5, 10, 11);       // first jump gate
    AddGate(*model, 1, 2, 4, 12, 13);       // second jump gate: ignored
    AddGate(*model, 0, 2, 4, 7, 7);
    AddGate(*model, 19, 14, 4, 0, 0);       // beyond MapWidth below: not visited
    model->MapWidth = 19;
    model->JumpLinks[100] = {9, 9, 9, 9};   // stale entries are cleared
    model->JumpLinkCount = 101;
    RebuildJumpLinks(*model);
    // Row 0 gives (3, 0), then row 2 gives (0, 2) before (1, 2), because columns run inside rows;
    // this fixes the order of the three links.
    ASSERT_EQ(model->JumpLinkCount, 3);
    EXPECT_EQ(model->JumpLinks[0], (TJumpLink{3, 0, 3, 14}));
    EXPECT_EQ(model->JumpLinks[1], (TJumpLink{0, 2, 7, 7}));
    EXPECT_EQ(model->JumpLinks[2], (TJumpLink{1, 2, 10, 11}));
    EXPECT_EQ(model->JumpLinks[100], TJumpLink{});

    // Map size from a broken file: held to the table.
    model->MapWidth = 1000;
    model->MapHeight = -5;
    RebuildJumpLinks(*model);
    // Height -5 leaves no rows to visit, even though the width is held to 20.
    EXPECT_EQ(model->JumpLinkCount, 0);
    model->MapHeight = 1000;
    RebuildJumpLinks(*model);
    // With both sizes held to 20 x 15, (19, 14) is now visited and joins as the fourth link.
    EXPECT_EQ(model->JumpLinkCount, 4);

    // All 300 cells with a jump gate: the table takes 256 and nothing is written past it.
    auto full = std::make_unique<MapModel>();
    for (int col = 0; col < MaxCols; ++col)
        for (int row = 0; row < MaxRows; ++row)
            AddGate(*full, col, row, 4, static_cast<uint8_t>(col), static_cast<uint8_t>(row));
    RebuildJumpLinks(*full);
    EXPECT_EQ(full->JumpLinkCount, MaxJumpLinks);
    // Rows 0 to 11 give 12 x 20 = 240 links and columns 0 to 15 of row 12 give the next 16, so
    // index 255 is (15, 12) and every later cell is dropped.
    EXPECT_EQ(full->JumpLinks[255], (TJumpLink{15, 12, 15, 12})); // row 12, column 15 is the 256th
}

TEST(MapRoutines, ForEachSectorInUseWalksRowsOfTheMapInUse)
{
    auto model = std::make_unique<MapModel>();
    // A cell with Race set counts as a sector; (19, 14) is the table's last cell.
    for (auto [col, row] : {std::pair{2, 0}, {0, 1}, {5, 1}, {1, 3}, {19, 14}})
        model->SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)].Race = 1;
    const struct {
        int32_t width, height;
        std::vector<std::pair<int, int>> visited;
    } cases[] = {
        {20, 15, {{2, 0}, {0, 1}, {5, 1}, {1, 3}, {19, 14}}}, // rows outer, columns inner
        {5, 3, {{2, 0}, {0, 1}}},                              // beyond the map in use: skipped
        {1000, 1000, {{2, 0}, {0, 1}, {5, 1}, {1, 3}, {19, 14}}}, // a broken size is held to the table
        {-1, 15, {}},
        {20, Min32, {}},
    };
    // The 5 x 3 case drops (5, 1) because columns must stay below 5, and drops (1, 3) because rows
    // must stay below 3. A negative width or height visits nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        model->MapWidth = c.width;
        model->MapHeight = c.height;
        std::vector<std::pair<int, int>> visited;
        ForEachSectorInUse(*model, [&](int col, int row) { visited.emplace_back(col, row); });
        EXPECT_EQ(visited, c.visited);
    }
}

TEST(MapRoutines, UnitConversionsSaturate)
{
    // One kilometre is 222000 units, rounded to the nearest unit: 0.0000049 km is about 1.09 units
    // and gives 1. 9673 km gives 2147406000, while 9673.4 km (2147494800) exceeds Max32 and
    // saturates. Infinity and 1e300 saturate the same way, and NaN gives 0.
    const struct { double km; int32_t units; } km[] = {
        {0, 0}, {1, 222000}, {1.5, 333000}, {-1.5, -333000}, {0.0000049, 1}, {-0.0000049, -1},
        {9673.0, 2147406000}, {9673.4, Max32}, {-9673.4, Min32}, {1e300, Max32}, {-1e300, Min32},
        {std::numeric_limits<double>::infinity(), Max32}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : km)
        EXPECT_EQ(KmToUnits(c.km), c.units) << c.km;

    // One metre of gate distance is 222 units: 45400 gives 10078800 and 9673349 gives 2147483478.
    // 9673350 would give 2147483700, above Max32, so it saturates; Min32 saturates low.
    const struct { int32_t metres; int32_t units; } gate[] = {
        {45400, 10078800}, {0, 0}, {-10, -2220}, {9673349, 2147483478}, {9673350, Max32},
        {Max32, Max32}, {Min32, Min32},
    };
    for (const auto& c : gate)
        EXPECT_EQ(GateDistanceUnits(c.metres), c.units) << c.metres;
}

} // namespace
} // namespace zv
