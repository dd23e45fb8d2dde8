/*
 * Tests the sector commands on a MapModel: the enable and pressed states that ComputeCommandStates
 * derives from the model and the window's inputs, setting races over a rectangle, deleting
 * sectors, starting a new map, and adding and removing gate pairs between neighbours. Each test
 * builds a fresh model through NewModel, which starts it saved, so an edit shows as MapSaved
 * turning false and a refused or empty command as it staying true. Sectors are made by giving a
 * cell a race, and gates by the fixture's AddGate. Jump links are checked after RebuildJumpLinks
 * or after commands that rebuild them.
 */
#include "editor/core/sector_commands.h"

#include "core/map_fixture.h"
#include "editor/core/map_routines.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace zv {
namespace {

// Starting saved lets every test tell a command that changed the map from one that left it alone.
std::unique_ptr<MapModel> NewModel()
{
    auto m = std::make_unique<MapModel>();
    m->MapSaved = true;
    return m;
}

using test::AddGate;
using test::Blk;
using test::Gate;
using test::Sec;

// These tests make a sector by giving its cell a race, 1 unless a case needs another; cells they
// read as empty keep race 0.
void PutSector(MapModel& m, int c, int r, uint8_t race = 1) { Sec(m, c, r).Race = race; }

// ---------------------------------------------------------------- command states

struct StateCase {
    const char* Name;
    bool MapOpen;
    int Col, Row;            // current cell
    CellRect Selection;
    std::vector<std::pair<int, int>> Sectors;
    // The cases spell out 20 by 15 themselves, and use 10 by 10 for a map smaller than the table.
    int MapWidth = MaxCols, MapHeight = MaxRows;
    // Only SectorEdit depends on this, and only when a sector sits at the current cell.
    bool XMLFound = false;
    // expected
    bool Close, SectorEdit, Del, Races, Paste;
    // In the order north, south, west, east, as the neighbour cases show: north and east give
    // {true, false, false, true}.
    std::array<bool, 4> Gates;
};

TEST(CommandStates, FollowMapSelectionEdgesAndNeighbours)
{
    // Each row gives the name, whether a map is open, the current cell, the selection, the sector
    // cells, the map size and XMLFound, then the expectations. Close covers close, save, links and
    // select all; Del covers delete, copy and cut, true only with a sector at the current cell;
    // Races covers races and add, true when any selected cell lies inside the map; Paste needs the
    // current cell inside the map.
    const StateCase cases[] = {
        {"no map", false, 5, 5, {5, 5, 5, 5}, {{5, 5}, {5, 4}}, 20, 15, true,
         false, false, false, false, false, {false, false, false, false}},
        {"empty current cell", true, 5, 5, {5, 5, 5, 5}, {{5, 4}, {6, 5}}, 20, 15, true,
         true, false, false, true, true, {false, false, false, false}},
        {"neighbours north and east, no text XML", true, 5, 5, {5, 5, 5, 5}, {{5, 5}, {5, 4}, {6, 5}}, 20, 15, false,
         true, false, true, true, true, {true, false, false, true}},
        {"neighbours south and west, text XML found", true, 5, 5, {5, 5, 5, 5}, {{5, 5}, {5, 6}, {4, 5}}, 20, 15, true,
         true, true, true, true, true, {false, true, true, false}},
        {"top left corner", true, 0, 0, {0, 0, 0, 0}, {{0, 0}, {1, 0}, {0, 1}}, 20, 15, false,
         true, false, true, true, true, {false, true, false, true}},
        {"bottom right corner of the table", true, 19, 14, {19, 14, 19, 14}, {{19, 14}, {18, 14}, {19, 13}}, 20, 15, false,
         true, false, true, true, true, {true, false, true, false}},
        // A map read from a 10 x 10 project: the last column of the map still joins
        // nothing beyond it, and cells past the map make no sectors.
        {"edge of a smaller map", true, 9, 9, {9, 9, 9, 9}, {{9, 9}, {8, 9}}, 10, 10, false,
         true, false, true, true, true, {false, false, true, false}},
        {"current cell beyond a smaller map", true, 12, 3, {12, 3, 12, 3}, {}, 10, 10, false,
         true, false, false, false, false, {false, false, false, false}},
        {"selection reaching into a smaller map", true, 12, 3, {8, 3, 12, 3}, {}, 10, 10, false,
         true, false, false, true, false, {false, false, false, false}},
    };
    for (const StateCase& k : cases) {
        SCOPED_TRACE(k.Name);
        auto m = NewModel();
        m->MapWidth = k.MapWidth;
        m->MapHeight = k.MapHeight;
        m->XMLFound = k.XMLFound;
        for (auto [c, r] : k.Sectors)
            PutSector(*m, c, r);
        m->CurrentCol = k.Col;
        m->CurrentRow = k.Row;
        CommandInputs in;
        in.MapOpen = k.MapOpen;
        in.Selection = k.Selection;
        const CommandStates s = ComputeCommandStates(*m, in);
        // These items stay enabled with or without a map, so every case checks them the same way.
        EXPECT_TRUE(s.NewMap && s.OpenMap && s.LoadPrj23 && s.ExtractMap && s.Quit && s.EditorCFG && s.Content
                    && s.AboutMe && s.Inet);
        EXPECT_EQ(s.CloseMap, k.Close);
        EXPECT_EQ(s.SaveMap, k.Close);
        EXPECT_EQ(s.Links, k.Close);
        EXPECT_EQ(s.SelectAll, k.Close);
        EXPECT_EQ(s.SectorEdit, k.SectorEdit);
        EXPECT_EQ(s.DelSector, k.Del);
        EXPECT_EQ(s.CopySector, k.Del);
        EXPECT_EQ(s.CutSector, k.Del);
        EXPECT_EQ(s.Races, k.Races);
        EXPECT_EQ(s.AddSector, k.Races);
        EXPECT_EQ(s.PasteSector, k.Paste);
        EXPECT_EQ(s.GateEnabled, k.Gates);
    }
}

// The east and north kinds press the east and north buttons; the jump gate presses none.
TEST(CommandStates, GateButtonsAreDownForTheNeighbourGateKinds)
{
    auto m = NewModel();
    PutSector(*m, 4, 4);
    AddGate(*m, 4, 4, Gate(GateEast, 3, 5, 4, 2));
    AddGate(*m, 4, 4, Gate(GateJump, 4, 10, 10, 4));
    AddGate(*m, 4, 4, Gate(GateNorth, 0, 4, 3, 1));
    m->CurrentCol = 4;
    m->CurrentRow = 4;
    CommandInputs in;
    in.MapOpen = true;
    in.Selection = {4, 4, 4, 4};
    EXPECT_EQ(ComputeCommandStates(*m, in).GateDown, (std::array<bool, 4>{true, false, false, true}));

    // A gate count past the array (a damaged file) reads no further than 16 gates.
    Sec(*m, 4, 4).GateCount = 200;
    // The three real gates fill the first slots and the rest are empty, so a count capped at the
    // array gives the same buttons.
    EXPECT_EQ(ComputeCommandStates(*m, in).GateDown, (std::array<bool, 4>{true, false, false, true}));
}

// LinksDown follows LinksShown alone, while Links needs an open map and DeleteNuc needs an open
// map and an old project read.
TEST(CommandStates, LinksToggleAndOldProjectItem)
{
    auto m = NewModel();
    CommandInputs in;
    in.LinksShown = true;
    in.OldProjectRead = true;
    CommandStates s = ComputeCommandStates(*m, in);
    EXPECT_TRUE(s.LinksDown); // the display survives closing the map
    EXPECT_FALSE(s.Links);
    EXPECT_FALSE(s.DeleteNuc);
    in.MapOpen = true;
    s = ComputeCommandStates(*m, in);
    EXPECT_TRUE(s.Links);
    EXPECT_TRUE(s.DeleteNuc);
    in.OldProjectRead = false;
    EXPECT_FALSE(ComputeCommandStates(*m, in).DeleteNuc);
}

// ---------------------------------------------------------------- owner races

TEST(SetRaceInRect, CreatesSectorsAndKeepsExistingOnes)
{
    auto m = NewModel();
    PutSector(*m, 3, 3, 2);
    AddGate(*m, 3, 3, Gate(GateEast, 3, 4, 3, 2));
    Blk(*m, 3, 3).Suns[0].SunType = 7;
    Sec(*m, 3, 3).SunCount = 1;
    Sec(*m, 3, 3).Skybox = 42;
    m->SectorTexts[3][3].Name = "Home";

    // The rectangle is columns 2 to 4 by rows 3 to 4, so 3 x 2 = 6 cells, the existing sector at
    // (3,3) counted among them.
    EXPECT_EQ(SetRaceInRect(*m, {2, 3, 4, 4}, 5), 6);
    for (int r = 3; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c)
            EXPECT_EQ(Sec(*m, c, r).Race, 5) << c << "," << r;
    EXPECT_EQ(Sec(*m, 1, 3).Race, 0);
    // Only the race of an existing sector changes: its gates, skybox, suns and name are kept.
    EXPECT_EQ(Sec(*m, 3, 3).GateCount, 1);
    EXPECT_EQ(Sec(*m, 3, 3).Skybox, 42);
    EXPECT_EQ(Blk(*m, 3, 3).Suns[0].SunType, 7);
    EXPECT_EQ(m->SectorTexts[3][3].Name, "Home");
    EXPECT_FALSE(m->MapSaved);
}

TEST(SetRaceInRect, LeavesCellsBeyondTheMapAlone)
{
    auto m = NewModel();
    m->MapWidth = 10;
    m->MapHeight = 8;
    // The rectangle is cut to the map: columns 8 to 25 become 8 to 9 and rows 6 to 30 become 6 to
    // 7, giving 2 x 2 = 4.
    EXPECT_EQ(SetRaceInRect(*m, {8, 6, 25, 30}, 10), 4); // 8..9 x 6..7
    EXPECT_EQ(Sec(*m, 9, 7).Race, 10);
    EXPECT_EQ(Sec(*m, 10, 7).Race, 0);
    EXPECT_EQ(Sec(*m, 9, 8).Race, 0);
    EXPECT_EQ(Sec(*m, 19, 14).Race, 0);

    auto m2 = NewModel();
    m2->MapWidth = 10;
    // A rectangle wholly outside the map sets nothing and so leaves the map marked saved.
    EXPECT_EQ(SetRaceInRect(*m2, {12, 0, 15, 3}, 1), 0);
    EXPECT_TRUE(m2->MapSaved);
}

// ---------------------------------------------------------------- delete

// A(2,2) east to B(3,2), A north to C(2,1), B east to D(4,2).
std::unique_ptr<MapModel> JoinedModel()
{
    auto m = NewModel();
    for (auto [c, r] : {std::pair{2, 2}, {3, 2}, {2, 1}, {4, 2}})
        PutSector(*m, c, r);
    // EXPECT inside the builder still reports a failed join, and the caller goes on with whatever
    // was built.
    EXPECT_EQ(AddGatePair(*m, 2, 2, Side::East), GatePairResult::Added);
    EXPECT_EQ(AddGatePair(*m, 2, 2, Side::North), GatePairResult::Added);
    EXPECT_EQ(AddGatePair(*m, 3, 2, Side::East), GatePairResult::Added);
    m->SectorTexts[2][2] = {"Alpha", "First"};
    // The gate pairs above cleared MapSaved, so it is set again for the tests to see the delete
    // clear it.
    m->MapSaved = true;
    return m;
}

TEST(DeleteSectors, RemovesPartnerGatesOutsideTheSelection)
{
    auto m = JoinedModel();
    DeleteSectorsInRect(*m, {2, 2, 2, 2});
    EXPECT_EQ(Sec(*m, 2, 2), TSectorRec{});
    EXPECT_EQ(Blk(*m, 2, 2), TObjectBlock{});
    EXPECT_EQ(m->SectorTexts[2][2].Name, "Alpha"); // the texts stay
    // B keeps only its east gate to D; C has none left.
    ASSERT_EQ(Sec(*m, 3, 2).GateCount, 1);
    // B's surviving gate to D moves up into slot 0 and the freed slot is zeroed, keeping gates
    // packed from the start.
    EXPECT_EQ(Blk(*m, 3, 2).Gates[0].GateId, 3);
    EXPECT_EQ(Blk(*m, 3, 2).Gates[1], TGateRec{});
    EXPECT_EQ(Sec(*m, 2, 1).GateCount, 0);
    // C itself stays a sector; only its gate back to A is gone.
    EXPECT_EQ(Sec(*m, 2, 1).Race, 1);
    EXPECT_EQ(Sec(*m, 4, 2).GateCount, 1);
    EXPECT_FALSE(m->MapSaved);
}

// With A and B both selected their shared gates vanish with them, and C and D still lose the gates
// that led into the selection.
TEST(DeleteSectors, PartnersInsideTheSelectionGoWithIt)
{
    auto m = JoinedModel();
    DeleteSectorsInRect(*m, {2, 2, 3, 2});
    EXPECT_EQ(Sec(*m, 2, 2), TSectorRec{});
    EXPECT_EQ(Sec(*m, 3, 2), TSectorRec{});
    EXPECT_EQ(Blk(*m, 3, 2), TObjectBlock{});
    EXPECT_EQ(Sec(*m, 2, 1).GateCount, 0);
    EXPECT_EQ(Sec(*m, 4, 2).GateCount, 0);
}

TEST(DeleteSectors, GatesFromFilesWithOddTargetsAreHandledSafely)
{
    auto m = NewModel();
    PutSector(*m, 5, 5);
    PutSector(*m, 6, 5);
    AddGate(*m, 6, 5, Gate(GateJump, -1, 5, 5, 9));  // partner of the id 255 gate below
    AddGate(*m, 6, 5, Gate(GateJump, 9, 5, 5, 0));   // must survive: its id differs
    AddGate(*m, 5, 5, Gate(GateJump, 4, 200, 3, 1)); // target outside the table
    AddGate(*m, 5, 5, Gate(GateJump, 5, 5, 5, 6));   // leads into the sector itself
    AddGate(*m, 5, 5, Gate(GateJump, 6, 5, 5, 5));
    AddGate(*m, 5, 5, Gate(GateJump, 7, 6, 5, 255)); // partner id -1 as a byte
    RebuildJumpLinks(*m);
    ASSERT_EQ(m->JumpLinkCount, 2);

    DeleteSectorsInRect(*m, {5, 5, 5, 5});
    EXPECT_EQ(Sec(*m, 5, 5), TSectorRec{});
    ASSERT_EQ(Sec(*m, 6, 5).GateCount, 1);
    EXPECT_EQ(Blk(*m, 6, 5).Gates[0].GateId, 9);
    EXPECT_EQ(m->JumpLinkCount, 1); // the links are rebuilt, the deleted sector's is gone
    // The surviving link is the one on column 6, whose id 9 gate had no partner in the deleted
    // sector.
    EXPECT_EQ(m->JumpLinks[0].Col, 6);
}

// The deleted sector's count far exceeds its gates, yet its one real gate still finds and removes
// the partner in (2,1).
TEST(DeleteSectors, ADamagedGateCountReadsNoFurtherThanTheArray)
{
    auto m = NewModel();
    PutSector(*m, 1, 1);
    PutSector(*m, 2, 1);
    AddGate(*m, 1, 1, Gate(GateEast, 3, 2, 1, 2));
    AddGate(*m, 2, 1, Gate(GateWest, 2, 1, 1, 3));
    Sec(*m, 1, 1).GateCount = 250;
    DeleteSectorsInRect(*m, {1, 1, 1, 1});
    EXPECT_EQ(Sec(*m, 2, 1).GateCount, 0);
    EXPECT_EQ(Sec(*m, 1, 1), TSectorRec{});
}

// ---------------------------------------------------------------- new map

TEST(NewMapCommand, ClearsTheMapAndKeepsTextsAndCustomNames)
{
    auto m = JoinedModel();
    m->MapWidth = 10;
    m->MapHeight = 9;
    m->CurrentCol = 3;
    m->CurrentRow = 2;
    m->MapInfo = {7, "Author", "Comment"};
    m->CustomNames = {"50000=Far Light", "50001=A lighthouse"};
    // A far jump gate makes sure there are links for the new map to clear.
    AddGate(*m, 4, 2, Gate(GateJump, 4, 12, 12, 4));
    RebuildJumpLinks(*m);
    ASSERT_GT(m->JumpLinkCount, 0);
    // Unsaved beforehand, so MapIsNew and MapSaved afterwards show NewMap set them.
    m->MapSaved = false;

    NewMap(*m, 0x12C);
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r) {
            EXPECT_EQ(Sec(*m, c, r), TSectorRec{});
            EXPECT_EQ(Blk(*m, c, r), TObjectBlock{});
        }
    EXPECT_EQ(m->JumpLinkCount, 0);
    EXPECT_EQ(m->JumpLinks[0], TJumpLink{});
    // 0x12C is 300; the expected 0x2C is that value with the bits above the low byte dropped.
    EXPECT_EQ(m->MapInfo, (TMapInfo{0x2C, "", ""}));
    // Texts and custom names outlive the new map, while size and current cell go back to the full
    // table and (0,0).
    EXPECT_EQ(m->SectorTexts[2][2].Name, "Alpha");
    EXPECT_EQ(m->CustomNames.size(), 2u);
    EXPECT_EQ(m->MapWidth, MaxCols);
    EXPECT_EQ(m->MapHeight, MaxRows);
    EXPECT_EQ(m->CurrentCol, 0);
    EXPECT_EQ(m->CurrentRow, 0);
    EXPECT_TRUE(m->MapIsNew);
    EXPECT_TRUE(m->MapSaved);
}

// ---------------------------------------------------------------- gate pairs

struct PairCase {
    // The button pressed on sector (3,5); NCol and NRow name the neighbour on that side, and Here
    // and There the gates expected in each.
    Side Button;
    int NCol, NRow;
    TGateRec Here, There;
};

TEST(GatePairs, AddWritesBothGatesAndRemoveRestoresBothBlocks)
{
    constexpr int32_t D = 10078800; // 222 units per metre x 45400 m
    const PairCase cases[] = {
        {Side::North, 3, 4, {0, 0, D, 1, 0, 3, 4, 1, 0, 0, 0}, {0, 0, -D, 2, 1, 3, 5, 0, 0x8000, 0, 0}},
        {Side::South, 3, 6, {0, 0, -D, 2, 1, 3, 6, 0, 0x8000, 0, 0}, {0, 0, D, 1, 0, 3, 5, 1, 0, 0, 0}},
        {Side::West, 2, 5, {-D, 0, 0, 3, 2, 2, 5, 3, 0x4000, 0, 0}, {D, 0, 0, 4, 3, 3, 5, 2, 0xC000, 0, 0}},
        {Side::East, 4, 5, {D, 0, 0, 4, 3, 4, 5, 2, 0xC000, 0, 0}, {-D, 0, 0, 3, 2, 3, 5, 3, 0x4000, 0, 0}},
    };
    for (const PairCase& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.Button));
        auto m = NewModel();
        PutSector(*m, 3, 5);
        PutSector(*m, k.NCol, k.NRow, 4);
        // Other gates stay, in their order.
        AddGate(*m, 3, 5, Gate(GateJump, 4, 10, 10, 4));
        AddGate(*m, k.NCol, k.NRow, Gate(GateBroken, 5, 0, 0, 0));
        AddGate(*m, k.NCol, k.NRow, Gate(GateJump, 6, 11, 11, 4));
        RebuildJumpLinks(*m);
        // Snapshots are taken with the older gates in place, so the removal is checked against
        // that exact state.
        const TObjectBlock hereBefore = Blk(*m, 3, 5), thereBefore = Blk(*m, k.NCol, k.NRow);
        const TSectorRec hereRec = Sec(*m, 3, 5), thereRec = Sec(*m, k.NCol, k.NRow);

        ASSERT_EQ(AddGatePair(*m, 3, 5, k.Button), GatePairResult::Added);
        // New gates go after the existing ones: slot 1 here, slot 2 at the neighbour, whose first
        // two slots are taken.
        EXPECT_EQ(Sec(*m, 3, 5).GateCount, 2);
        EXPECT_EQ(Sec(*m, k.NCol, k.NRow).GateCount, 3);
        EXPECT_EQ(Blk(*m, 3, 5).Gates[1], k.Here);
        EXPECT_EQ(Blk(*m, k.NCol, k.NRow).Gates[2], k.There);
        EXPECT_EQ(Blk(*m, 3, 5).Gates[0], hereBefore.Gates[0]);
        // The gate's yaw is the one derived from where it sits, so each side's Alpha follows from
        // its X and Z.
        EXPECT_EQ(GateYawFromPosition(k.Here.X, 0, k.Here.Z), k.Here.Alpha);
        EXPECT_FALSE(m->MapSaved);

        // Marked saved again so the removal is shown to clear it too.
        m->MapSaved = true;
        ASSERT_EQ(RemoveGatePair(*m, 3, 5, k.Button), GatePairResult::Removed);
        EXPECT_EQ(Blk(*m, 3, 5), hereBefore);
        EXPECT_EQ(Blk(*m, k.NCol, k.NRow), thereBefore);
        EXPECT_EQ(Sec(*m, 3, 5), hereRec);
        EXPECT_EQ(Sec(*m, k.NCol, k.NRow), thereRec);
        EXPECT_FALSE(m->MapSaved);
    }
}

TEST(GatePairs, DistanceFollowsTheSettingAndStaysInRange)
{
    auto m = NewModel();
    PutSector(*m, 0, 0);
    PutSector(*m, 1, 0);
    m->Settings.DefaultGateDistance = 1000;
    ASSERT_EQ(AddGatePair(*m, 0, 0, Side::East), GatePairResult::Added);
    // 1000 m at 222 units per metre is 222000, on the east side here and negated at the neighbour.
    EXPECT_EQ(Blk(*m, 0, 0).Gates[0].X, 222000);
    EXPECT_EQ(Blk(*m, 1, 0).Gates[0].X, -222000);

    // 222 times either extreme overflows 32 bits; the gates end at magnitude INT32_MAX, so the
    // partner's negation fits.
    for (int32_t metres : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        auto w = NewModel();
        PutSector(*w, 0, 0);
        PutSector(*w, 0, 1);
        w->Settings.DefaultGateDistance = metres;
        ASSERT_EQ(AddGatePair(*w, 0, 0, Side::South), GatePairResult::Added);
        const int32_t z = Blk(*w, 0, 0).Gates[0].Z;
        EXPECT_EQ(Blk(*w, 0, 1).Gates[0].Z, -z);
        // Taken as 64 bits so abs of INT32_MIN, if it appeared, could not overflow.
        EXPECT_EQ(std::abs(static_cast<int64_t>(z)), std::numeric_limits<int32_t>::max());
    }
}

TEST(GatePairs, RefusedWithoutNeighbourOrWhenASectorIsFull)
{
    auto m = NewModel();
    PutSector(*m, 0, 0);
    PutSector(*m, 1, 0);
    PutSector(*m, 19, 14);
    // Every refusal here leaves MapSaved true, checked below.
    EXPECT_EQ(AddGatePair(*m, 0, 0, Side::North), GatePairResult::NoNeighbour); // off the table
    EXPECT_EQ(AddGatePair(*m, 0, 0, Side::West), GatePairResult::NoNeighbour);
    EXPECT_EQ(AddGatePair(*m, 19, 14, Side::East), GatePairResult::NoNeighbour);
    EXPECT_EQ(AddGatePair(*m, 19, 14, Side::South), GatePairResult::NoNeighbour);
    EXPECT_EQ(AddGatePair(*m, 0, 0, Side::South), GatePairResult::NoNeighbour); // empty neighbour
    EXPECT_EQ(AddGatePair(*m, 5, 5, Side::East), GatePairResult::NoNeighbour);  // no sector here
    EXPECT_TRUE(m->MapSaved);

    // The full sector is either the one pressed or its neighbour; both must refuse and leave both
    // blocks untouched.
    for (bool fullHere : {true, false}) {
        SCOPED_TRACE(fullHere);
        auto f = NewModel();
        PutSector(*f, 7, 7);
        PutSector(*f, 8, 7);
        const int c = fullHere ? 7 : 8;
        for (int i = 0; i < MaxGates; ++i)
            AddGate(*f, c, 7, Gate(GateJump, static_cast<int8_t>(4 + i), 0, 0, 4));
        const TObjectBlock a = Blk(*f, 7, 7), b = Blk(*f, 8, 7);
        EXPECT_EQ(AddGatePair(*f, 7, 7, Side::East), GatePairResult::Full);
        EXPECT_EQ(Blk(*f, 7, 7), a);
        EXPECT_EQ(Blk(*f, 8, 7), b);
        EXPECT_EQ(Sec(*f, c, 7).GateCount, MaxGates);
        EXPECT_TRUE(f->MapSaved);
    }
}

TEST(GatePairs, JumpLinksAreRebuiltAfterAddAndRemove)
{
    auto m = NewModel();
    PutSector(*m, 3, 5);
    PutSector(*m, 3, 4);
    // A north-slot gate that leads far away is a jump link; releasing the north
    // button removes every id 0 gate, and with it the link.
    AddGate(*m, 3, 5, Gate(GateJump, 0, 12, 12, 4));
    // AddGate only writes the block; the link list is not refreshed yet.
    EXPECT_EQ(m->JumpLinkCount, 0); // stale until something rebuilds
    // Adding a pair rebuilds the links, and only then does the older far gate show as a link.
    ASSERT_EQ(AddGatePair(*m, 3, 5, Side::North), GatePairResult::Added);
    ASSERT_EQ(m->JumpLinkCount, 1);
    EXPECT_EQ(m->JumpLinks[0], (TJumpLink{3, 5, 12, 12}));
    RemoveGatePair(*m, 3, 5, Side::North);
    EXPECT_EQ(Sec(*m, 3, 5).GateCount, 0);
    EXPECT_EQ(m->JumpLinkCount, 0);
}

} // namespace
} // namespace zv
