/*
 * Tests the sector editor's add rules: gate numbering, adding a jump gate together with the
 * partner it writes into the target sector, relinking, refused targets, partner removal, race and
 * index type tables, new station products, ship groups, special objects, colour byte order,
 * position presets and "add again". The TwoSectors fixture opens sector (5, 5) through
 * EditedSector and gives cell (7, 3) a race, then each test works on its workspace `ws` and its
 * `model`. Successful adds clear MapSaved, while refused ones are checked to leave both tables
 * equal and MapSaved set.
 */
#include "editor/sector/sector_add.h"

#include "editor/core/map_routines.h"
#include "editor/core/type_tables.h"
#include "editor/sector/edit_commands.h"
#include "editor/sector/sector_edit.h"
#include "editor/sector/sector_gates.h"
#include "editor/sector/sector_look.h"
#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace sector_add_tests {
namespace {

using test::Blk;
using test::Gate;
using test::Place;
using test::Px;
using test::Sec;

// The sector being edited and a second sector the gates lead to.
constexpr int Col = 5, Row = 5;
// The gate target's column and row differ from each other and from the edited sector's.
constexpr int TCol = 7, TRow = 3;
// View width and height for the repeat calls; at zoom 1 the point (1250, 1250) is their centre.
constexpr int32_t W = 2500, H = 2500;

// Each test starts with the edited sector open and the target cell given a race, while the
// untouched cell (1, 1) serves as the empty cell in the refusal cases.
struct TwoSectors : testing::Test, test::EditedSector {
    void SetUp() override
    {
        Open(Col, Row);
        Sec(*model, TCol, TRow).Race = 2;
    }
    // Puts a jump gate numbered `id` into working slot `slot` at the origin.
    void WorkGate(int slot, int8_t id)
    {
        Place(ws, ObjectKind::Gate, slot, 0, 0, 0);
        ws.WorkGates[static_cast<size_t>(slot)].GateKind = GateJump;
        ws.WorkGates[static_cast<size_t>(slot)].GateId = id;
    }
    // Appends one stored jump gate per id to cell (c, r), each leading to cell (0, 0) with partner
    // number 4; only the numbers matter to the tests that use it.
    void StoredGates(int c, int r, std::vector<int> ids)
    {
        for (int id : ids)
            test::AddStoredGate(*model, c, r, Gate(GateJump, static_cast<int8_t>(id), 0, 0, 4));
    }
};

// ---------------------------------------------------------------- gate numbers

TEST_F(TwoSectors, GateNumbersAreTheSmallestFreeFromFour)
{
    struct Case {
        std::vector<int> ids;
        int next;
    };
    // Numbers start at 4 and the first gap wins: {4, 5, 7} gives 6, {4, 6} gives 5, and numbers
    // below 4, including -1, block nothing, so {0, 1, 2, 3} still gives 4.
    for (const Case& c : std::vector<Case>{{{}, 4}, {{4, 5, 7}, 6}, {{0, 1, 2, 3}, 4}, {{4, 6}, 5}, {{-1, 5}, 4}}) {
        // A fresh workspace and model per case, so the ids of one case cannot hold numbers in the
        // next.
        SectorWorkspace w;
        for (size_t i = 0; i < c.ids.size(); ++i) {
            Place(w, ObjectKind::Gate, static_cast<int>(i), 0, 0, 0);
            w.WorkGates[i].GateId = static_cast<int8_t>(c.ids[i]);
        }
        EXPECT_EQ(NextWorkGateId(w), c.next) << c.ids.size();
        // The same ids stored in the target cell must give the same answer as the working gates.
        auto m = test::SavedModel();
        for (int id : c.ids)
            test::AddStoredGate(*m, TCol, TRow, Gate(GateJump, static_cast<int8_t>(id), 0, 0, 4));
        EXPECT_EQ(NextStoredGateId(*m, TCol, TRow), c.next) << c.ids.size();
    }
}

TEST_F(TwoSectors, FreedWorkingGatesAndGatesBeyondTheCountDoNotHoldANumber)
{
    // Gate 4 is placed and then freed: a slot with Used 0 no longer holds its number, so 4 is free
    // again.
    WorkGate(0, 4);
    ws.WorkGates[0].Used = 0;
    EXPECT_EQ(NextWorkGateId(ws), 4);
    StoredGates(TCol, TRow, {4, 5});
    // With the count at 1 only gate 4 is read, so 5 counts as free even though its record still
    // sits in the block.
    Sec(*model, TCol, TRow).GateCount = 1; // the entry beyond the count is no gate
    EXPECT_EQ(NextStoredGateId(*model, TCol, TRow), 5);
}

// ---------------------------------------------------------------- adding a gate pair

TEST_F(TwoSectors, ANewGateWritesItsPartnerIntoTheTarget)
{
    // Working gates hold 4 and the target holds 4 and 6, so the new gate takes 5 on this side and
    // its partner takes 5 on the target's side; the two numbers are chosen separately and only
    // match here.
    WorkGate(0, 4);
    StoredGates(TCol, TRow, {4, 6});
    const int32_t x = Px(300);
    ASSERT_TRUE(AddJumpGate(ws, *model, 1, {x, 0, 0}, TCol, TRow));
    const TWorkGate& g = ws.WorkGates[1];
    EXPECT_EQ(g.Used, 1);
    EXPECT_EQ(g.GateKind, GateJump);
    EXPECT_EQ(g.GateId, 5);
    EXPECT_EQ(g.TargetX, TCol);
    EXPECT_EQ(g.TargetY, TRow);
    EXPECT_EQ(g.TargetGateId, 5);
    // The gate's yaw is derived from where it stands, not set by the caller.
    EXPECT_EQ(g.Alpha, GateYawFromPosition(x, 0, 0));
    // The partner is appended after the two stored gates, at index 2, and leads back to (Col, Row)
    // with the new gate's number 5.
    ASSERT_EQ(Sec(*model, TCol, TRow).GateCount, 3);
    const TGateRec& p = Blk(*model, TCol, TRow).Gates[2];
    EXPECT_EQ(p, Gate(GateJump, 5, Col, Row, 5));
    EXPECT_FALSE(model->MapSaved);
}

TEST_F(TwoSectors, RefusedTargetsAddNothing)
{
    struct Case {
        const char* what;
        int col, row;
        GateTargetCheck check;
    };
    // Sixteen stored gates, numbered 4 to 19, fill cell (8, 3), the case that must be reported as
    // Full.
    StoredGates(8, 3, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    // Column 20 and column -1 both fall outside the table; each refused case is then checked to be
    // a full no-op.
    const Case cases[] = {{"empty cell", 1, 1, GateTargetCheck::NoSector},
                          {"own sector", Col, Row, GateTargetCheck::OwnSector},
                          {"outside", 20, 3, GateTargetCheck::OutsideTable},
                          {"outside", -1, 3, GateTargetCheck::OutsideTable},
                          {"full", 8, 3, GateTargetCheck::Full},
                          {"good", TCol, TRow, GateTargetCheck::Ok}};
    for (const Case& c : cases) {
        EXPECT_EQ(CheckGateTarget(*model, ws, c.col, c.row), c.check) << c.what;
        // The Ok case only checks the verdict, since adding there would change the tables the
        // later cases compare against.
        if (c.check == GateTargetCheck::Ok)
            continue;
        // Whole-table copies catch any partial write, such as a partner stored without its gate.
        const auto before = model->ObjectTable;
        const auto sectors = model->SectorTable;
        EXPECT_FALSE(AddJumpGate(ws, *model, 0, {0, 0, 0}, c.col, c.row)) << c.what;
        EXPECT_EQ(ws.WorkGates[0].Used, 0) << c.what;
        EXPECT_TRUE(model->ObjectTable == before) << c.what;
        EXPECT_TRUE(model->SectorTable == sectors) << c.what;
        EXPECT_TRUE(model->MapSaved) << c.what;
        // Every refusal maps to a non-empty reason key, so the user is always told why.
        EXPECT_STRNE(GateTargetReasonKey(c.check), "") << c.what;
    }
}

// ---------------------------------------------------------------- re-linking

TEST_F(TwoSectors, RelinkingRemovesTheOldPartnerAndAddsTheNewOne)
{
    // The new target already holds 4, 5 and 7, so the relinked partner must take the gap 6.
    Sec(*model, 2, 2).Race = 3;
    StoredGates(2, 2, {4, 5, 7});
    ASSERT_TRUE(AddJumpGate(ws, *model, 0, {0, 0, Px(200)}, TCol, TRow));
    ASSERT_EQ(Sec(*model, TCol, TRow).GateCount, 1);
    // The gate moves after it was added, so the check on Alpha shows that relinking recomputes the
    // yaw from the current position.
    ws.WorkGates[0].X = Px(-300); // moved before the change
    // Relinking empties the old target (count 1 to 0) and appends the new partner at index 3 of
    // (2, 2) as gate 6 pointing back to gate 4; the working gate keeps its own number.
    ASSERT_TRUE(RelinkWorkGate(ws, *model, 0, 2, 2));
    EXPECT_EQ(Sec(*model, TCol, TRow).GateCount, 0);
    ASSERT_EQ(Sec(*model, 2, 2).GateCount, 4);
    EXPECT_EQ(Blk(*model, 2, 2).Gates[3], Gate(GateJump, 6, Col, Row, 4));
    EXPECT_EQ(ws.WorkGates[0].TargetGateId, 6);
    EXPECT_EQ(ws.WorkGates[0].Alpha, GateYawFromPosition(Px(-300), 0, Px(200)));
}

// Imported data can pair two gates inside one sector. Whatever takes a gate away (a
// press in delete mode, the delete command, a new target) takes its partner in the
// sector being edited from the working gates, for every kind that has partners. The
// cell's column and row differ, so that a swapped pair of coordinates shows.
TEST(GatePartners, APartnerInTheSectorBeingEditedGoesWithItsGate)
{
    // Column 3 and row 8, so a lookup that swaps them lands on cell (8, 3), which the test fills
    // with a decoy.
    constexpr int C = 3, R = 8;
    enum class Removal { Press, Command, Relink };
    for (Removal removal : {Removal::Press, Removal::Command, Removal::Relink})
        for (uint8_t kind : {GateNorth, GateSouth, GateWest, GateEast, GateJump}) {
            SCOPED_TRACE(testing::Message() << "removal " << static_cast<int>(removal) << " kind " << int(kind));
            test::EditedSector s;
            s.Open(C, R);
            Sec(*s.model, 1, 2).Race = 2; // a new target for the relink
            Sec(*s.model, R, C).Race = 2; // the cell a swap of column and row would name
            // The decoy cell holds a gate numbered 5 leading back to this sector; its block is
            // copied to prove no removal reaches it.
            test::AddStoredGate(*s.model, R, C, Gate(GateJump, 5, C, R, 4));
            const TObjectBlock swapped = Blk(*s.model, R, C);
            auto& gates = s.ws.WorkGates;
            // Gate 0, numbered 4, leads into its own cell with partner 5; for the relink it must
            // be a jump gate. The trailing 1 marks each slot as used.
            gates[0] = {Gate(removal == Removal::Relink ? uint8_t{GateJump} : kind, 4, C, R, 5), {}, {}, 1};
            gates[1] = {Gate(kind, 5, C, R, 4), {}, {}, 1};        // the partner
            // Decoys: gate 2 has the partner's number but leads to (R, C), and gate 3 leads back
            // here but is numbered 6; only gate 1 matches both target and number.
            gates[2] = {Gate(GateJump, 5, R, C, 4), {}, {}, 1};    // the same number, leading elsewhere
            gates[3] = {Gate(GateJump, 6, C, R, 4), {}, {}, 1};    // another gate that leads back
            switch (removal) {
            case Removal::Press: ASSERT_TRUE(DeleteByPress(s.ws, *s.model, 0)); break;
            case Removal::Command:
                ASSERT_EQ(DeleteSelectedObject(s.ws, *s.model, 0, {}), DeleteOutcome::Deleted);
                break;
            case Removal::Relink: ASSERT_TRUE(RelinkWorkGate(s.ws, *s.model, 0, 1, 2)); break;
            }
            // Relinking keeps gate 0, while the two delete paths free it.
            EXPECT_EQ(gates[0].Used, removal == Removal::Relink ? 1 : 0);
            EXPECT_EQ(gates[1].Used, 0);
            EXPECT_EQ(gates[2].Used, 1);
            EXPECT_EQ(gates[3].Used, 1);
            EXPECT_TRUE(Blk(*s.model, R, C) == swapped);
        }
}

TEST_F(TwoSectors, RelinkingIsRefusedForTheSameTargetAnImportedTargetAndRefusedCells)
{
    // After a valid first link, every refused relink below must leave the object table and the
    // gate's target as they are.
    ASSERT_TRUE(AddJumpGate(ws, *model, 0, {0, 0, 0}, TCol, TRow));
    const auto blocks = model->ObjectTable;
    EXPECT_FALSE(RelinkWorkGate(ws, *model, 0, TCol, TRow));
    EXPECT_FALSE(RelinkWorkGate(ws, *model, 0, 1, 1));     // no sector
    EXPECT_FALSE(RelinkWorkGate(ws, *model, 0, Col, Row)); // its own sector
    EXPECT_TRUE(model->ObjectTable == blocks);
    EXPECT_EQ(ws.WorkGates[0].TargetX, TCol);
    // A gate read from a file with a target of -1 is never touched.
    WorkGate(1, 5);
    // 255 in these byte fields is the -1 a file stores for no target.
    ws.WorkGates[1].TargetX = 255;
    ws.WorkGates[1].TargetY = 255;
    // The new target is a valid sector, so the refusal can only come from the imported gate.
    Sec(*model, 2, 2).Race = 3;
    EXPECT_FALSE(RelinkWorkGate(ws, *model, 1, 2, 2));
    EXPECT_EQ(Sec(*model, 2, 2).GateCount, 0);
    EXPECT_EQ(ws.WorkGates[1].TargetX, 255);
}

TEST_F(TwoSectors, DeletingAnAddedGateRemovesItsPartner)
{
    // The target holds gate 4, so the added gate's partner becomes 5 at index 1; deleting removes
    // exactly that one and leaves gate 4 at index 0.
    StoredGates(TCol, TRow, {4});
    ASSERT_TRUE(AddJumpGate(ws, *model, 0, {0, 0, 0}, TCol, TRow));
    ASSERT_TRUE(DeleteByPress(ws, *model, 0));
    EXPECT_EQ(Sec(*model, TCol, TRow).GateCount, 1);
    EXPECT_EQ(Blk(*model, TCol, TRow).Gates[0].GateId, 4);
}

// ---------------------------------------------------------------- stations, ships, groups

TEST(AddRules, TypeCodesByRaceAndIndex)
{
    // Race and dialog index map to a station type and a ship type, -1 where the race has none;
    // races 0, 10 and 14 and index -1 give -1 for both.
    struct Case {
        int race, index, station, ship;
    };
    const Case cases[] = {{1, 0, 0, 0},     {2, 0, 52, 9},    {3, 3, 105, 21},  {4, 0, 152, 27}, {5, 2, 205, 38},
                          {6, 3, 257, 48},  {7, 0, 258, 50},  {7, 1, -1, 51},   {8, 1, 260, 60}, {9, 1, 262, 64},
                          {9, 2, -1, -1},   {0, 0, -1, -1},   {10, 0, -1, -1},  {14, 0, -1, -1}, {1, -1, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(StationTypeOfIndex(c.race, c.index), c.station) << c.race << "/" << c.index;
        EXPECT_EQ(ShipTypeOfIndex(c.race, c.index), c.ship) << c.race << "/" << c.index;
        // The reverse lookups are checked only where a type exists, so each valid pair must
        // round-trip.
        if (c.station >= 0) {
            EXPECT_EQ(StationIndexOfType(c.race, c.station), c.index);
        }
        if (c.ship >= 0) {
            EXPECT_EQ(ShipIndexOfType(c.race, c.ship), c.index);
        }
    }
    // Ships 55 to 58 share a name, stations 254 and 255 too: the index tells them apart.
    EXPECT_EQ(ShipIndexOfType(7, 57), 7);
    EXPECT_EQ(StationIndexOfType(6, 255), 1);
    // Station 52 is race 2's first station (see the cases), so race 1 has no index for it.
    EXPECT_EQ(StationIndexOfType(1, 52), -1);
}

TEST(AddRules, ProductMasksOfNewStations)
{
    // Station types 3, 55, 104 and 155 share one mask, 205 gets another, and types 0, 106 and 254
    // start with none.
    const std::pair<int, uint64_t> cases[] = {{3, 0x3F800000u}, {55, 0x3F800000u}, {104, 0x3F800000u},
                                              {155, 0x3F800000u}, {205, 0xFF800000u}, {0, 0}, {106, 0}, {254, 0}};
    for (const auto& [type, mask] : cases)
        EXPECT_EQ(NewStationProducts(type), mask) << type;
}

TEST_F(TwoSectors, StationsAndShipsFromTheDialogFillAClearedSlot)
{
    // A slot freed earlier keeps its old fields until a new object takes it.
    Place(ws, ObjectKind::Station, 0, 1, 2, 3);
    // Stale name and yaw from an earlier occupant of the slot, which the add must reset.
    ws.WorkStations[0].NameId = 50000;
    ws.WorkStations[0].Alpha = 77;
    ws.WorkStations[0].Used = 0;
    // Dialog fields race 3, index 2, shields 9 and a wreck flag give type 104, Debris 1 and that
    // type's new-station mask.
    AddStation(ws, *model, 0, {Px(10), Px(1), Px(2)}, {3, 2, 9, true});
    const TWorkStation& s = ws.WorkStations[0];
    EXPECT_EQ(s.Used, 1);
    EXPECT_EQ(s.Race, 3);
    EXPECT_EQ(s.StationType, 104);
    EXPECT_EQ(s.Shields, 9);
    EXPECT_EQ(s.Debris, 1);
    EXPECT_EQ(s.Products, 0x3F800000u);
    EXPECT_EQ(s.NameId, 0);
    EXPECT_EQ(s.Alpha, 0);
    // The top view's rectangle uses X and Z, so the Y of Px(1) plays no part.
    EXPECT_EQ(s.TopRect, TopRectOf(Px(10), Px(2), UnitsPerPixel));
    EXPECT_FALSE(model->MapSaved);
}

TEST_F(TwoSectors, GroupLeadersOpenTheSmallestFreeGroup)
{
    auto ship = [&](int slot, int group) {
        Place(ws, ObjectKind::Ship, slot, 0, 0, 0);
        ws.WorkShips[static_cast<size_t>(slot)].Group = static_cast<uint8_t>(group);
    };
    ship(0, 1);
    ship(1, 3);
    // Groups 1 and 3 are taken, so the smallest free group is 2.
    EXPECT_EQ(NewGroupNumber(ws), 2);
    // Type 50 opens a group (race 7, index 0); 46 does not (race 6, index 1).
    AddShip(ws, *model, 2, {0, 0, 0}, {7, 0, false});
    EXPECT_EQ(ws.WorkShips[2].ShipType, 50);
    EXPECT_EQ(ws.WorkShips[2].Group, 2);
    // Race 6, index 1 is type 46, not a leader, so it stays in group 0; the true sets Debris.
    AddShip(ws, *model, 3, {0, 0, 0}, {6, 1, true});
    EXPECT_EQ(ws.WorkShips[3].ShipType, 46);
    EXPECT_EQ(ws.WorkShips[3].Group, 0);
    EXPECT_EQ(ws.WorkShips[3].Debris, 1);
    // Only used ships hold a group, so freeing ship 0 frees group 1.
    ws.WorkShips[0].Used = 0; // a deleted ship's group is free again
    EXPECT_EQ(NewGroupNumber(ws), 1);
    ws.WorkShips[0].Used = 1;
    // Slot 2 holds group 2; leaving it out, the groups in use are 1 and 3, so 2 is the answer
    // again.
    EXPECT_EQ(NewGroupNumber(ws, 2), 2); // the ship itself does not count
}

TEST_F(TwoSectors, SpecialObjectsStoreTheUnknownRaceAs14)
{
    // Special index 9 is stored as race 14, and SpecialIndexOfRace maps 14 back to 9.
    AddSpecialObject(ws, *model, 0, {0, 0, 0}, 9, 0);
    EXPECT_EQ(ws.WorkShips[0].Race, 14);
    EXPECT_EQ(ws.WorkShips[0].ShipType, 65);
    AddSpecialObject(ws, *model, 1, {0, 0, 0}, 2, 36);
    EXPECT_EQ(ws.WorkShips[1].Race, 3);
    EXPECT_EQ(ws.WorkShips[1].ShipType, 101);
    EXPECT_EQ(SpecialIndexOfRace(14), 9);
    EXPECT_EQ(SpecialIndexOfRace(3), 2);
}

TEST_F(TwoSectors, SunsStoreTheirColourInTheGameByteOrder)
{
    // The universe XML's color="16744576" is 0xFF8080 in the game's order: pink, which
    // the editor holds as the system's 0x8080FF (red in the low byte). An orange swatch
    // (#FF8000, held as 0x0080FF) is stored as the XML writes it: 16744448. Suns,
    // backgrounds and fog follow the one rule.
    constexpr int32_t Pink = 16744576, Orange = 16744448;
    // Stored and shown orders swap the low and high bytes, in both directions.
    constexpr TColor PinkShown = 0x8080FF, OrangeShown = 0x0080FF;
    EXPECT_EQ(ShownColor(Pink), PinkShown);
    EXPECT_EQ(StoredColor(OrangeShown), Orange);

    AddSun(ws, *model, 0, {0, 0, 0}, 7, OrangeShown);
    EXPECT_EQ(ws.WorkSuns[0].Color, Orange);
    EXPECT_EQ(ws.WorkSuns[0].SunType, 7);
    EXPECT_EQ(ws.WorkSuns[0].TopRect, TopRectOf(0, 0, SysUnitsPerPixel));
    // Kind 1 remembers a sun, from slot 0; the repeat copies it into the next free slot, 1.
    RememberLastSysObject(ws, 1, 0);
    ASSERT_TRUE(RepeatLastSysObject(ws, *model, 1250, 1250, W, H));
    EXPECT_EQ(ws.WorkSuns[1].Color, Orange); // the memory holds the stored order

    Sec(*model, Col, Row).BackColor = Pink;
    Sec(*model, Col, Row).FogColor = Pink;
    // StoredLook hands the dialog shown-order colours; ApplySectorLook takes both the old and the
    // edited look and writes the changes back in stored order.
    const SectorLook shown = StoredLook(*model, Col, Row);
    EXPECT_EQ(shown.BackColor, PinkShown);
    EXPECT_EQ(shown.FogColor, PinkShown);
    SectorLook edited = shown;
    edited.BackColor = edited.FogColor = OrangeShown;
    ApplySectorLook(*model, Col, Row, shown, edited);
    EXPECT_EQ(Sec(*model, Col, Row).BackColor, Orange);
    EXPECT_EQ(Sec(*model, Col, Row).FogColor, Orange);
}

// ---------------------------------------------------------------- positions

TEST(AddRules, PresetsFollowTheViewAndTheZoom)
{
    // Each case gives a mouse point and the expected kilometres; the view centre is side / 2.
    struct Case {
        int zoom;
        bool front, system;
        int32_t x, y;
        double ex, ey, ez;
    };
    // The hidden-axis value goes to Y in the top view and to Z in the front view.
    const double h = 1.5;
    // Sector scale is 45000 units per pixel divided by the zoom, system scale 1800000, and 222000
    // units make a kilometre. At zoom 4, 400 pixels right of centre 5000 gives 100 * 45000 /
    // 222000, about 20.27 km. Screen up is +Z in the top view and +Y in the front view.
    const Case cases[] = {
        {1, false, false, 1250 + 222, 1250 - 444, 222 * 45000 / 222000.0, h, 444 * 45000 / 222000.0},
        {4, false, false, 5000 + 400, 5000, 100 * 45000 / 222000.0, h, 0},
        {1, true, false, 1250, 1250 - 10, 0, 10 * 45000 / 222000.0, h},
        {1, false, true, 1250 + 10, 1250, 10 * 1800000 / 222000.0, h, 0},
        // Far from the centre the system scale's products leave 32 bits: held, not wrapped.
        {1, false, true, 2500, 0, 2147483647 / 222000.0, h, 2147483647 / 222000.0},
        {1, false, true, 0, 2500, -2147483648.0 / 222000.0, h, -2147483648.0 / 222000.0},
    };
    for (const Case& c : cases) {
        SectorEditorState s;
        s.Zoom = c.zoom;
        s.FrontView = c.front;
        // The side grows with the zoom, so the centre stays at side / 2: 1250 at zoom 1, 5000 at
        // zoom 4.
        const int32_t side = 2500 * c.zoom;
        const KmPosition p = PositionPreset(s, c.x, c.y, side, side, c.system, h);
        EXPECT_NEAR(p.X, c.ex, 1e-6) << c.zoom << c.front << c.system;
        EXPECT_NEAR(p.Y, c.ey, 1e-6) << c.zoom << c.front << c.system;
        EXPECT_NEAR(p.Z, c.ez, 1e-6) << c.zoom << c.front << c.system;
    }
}

TEST_F(TwoSectors, TheRepeatAtZoom4LandsWhereTheDialogWould)
{
    ws.State.Zoom = 4;
    const int32_t side = 10000;
    // Ore 2, type 5, yield 90, remembered next as kind 3, an asteroid.
    AddAsteroid(ws, *model, 0, {0, 0, 0}, {2, 5, 90});
    RememberLastObject(ws, 3, 0);
    const int32_t mx = 5000 + 400, my = 5000 - 120;
    ASSERT_TRUE(RepeatLastObject(ws, *model, mx, my, side, side, 0));
    const TWorkAsteroid& a = ws.WorkAsteroids[1];
    EXPECT_EQ(a.Ore, 2);
    EXPECT_EQ(a.AsteroidType, 5);
    EXPECT_EQ(a.Yield, 90);
    // 400 pixels at zoom 4 is 400 * 45000 / 4 = 4500000 units; 120 pixels above the centre is +Z.
    EXPECT_EQ(a.X, 400 * 45000 / 4);
    EXPECT_EQ(a.Z, 120 * 45000 / 4);
    // The dialog's preset path and the repeat must give the same rectangle, so the two paths
    // cannot round differently.
    const UnitPosition dialog = ToUnits(PositionPreset(ws.State, mx, my, side, side, false, 0));
    AddAsteroid(ws, *model, 2, dialog, {2, 5, 90});
    EXPECT_EQ(ws.WorkAsteroids[2].TopRect, a.TopRect);
}

TEST_F(TwoSectors, RepeatsCopyTheMemoryWithoutShipyardProducts)
{
    EXPECT_FALSE(RepeatLastObject(ws, *model, 1250, 1250, W, H, 0)); // nothing remembered
    // Race 1, index 3 is station type 3, added as a wreck.
    AddStation(ws, *model, 0, {0, 0, 0}, {1, 3, 5, true});           // a wreck shipyard
    RememberLastObject(ws, 1, 0);
    ASSERT_TRUE(RepeatLastObject(ws, *model, 1250, 1250, W, H, 2.0));
    EXPECT_EQ(ws.WorkStations[1].StationType, 3);
    EXPECT_EQ(ws.WorkStations[1].Debris, 1);
    // The copy drops products, and its Y comes from the hidden-axis kilometres passed to the
    // repeat.
    EXPECT_EQ(ws.WorkStations[1].Products, 0u);
    EXPECT_EQ(ws.WorkStations[1].Y, KmToUnits(2.0)); // the hidden axis of the top view

    // Repeating a group leader opens a new group: 1 is taken, so the copy gets 2.
    AddShip(ws, *model, 0, {0, 0, 0}, {1, 0, false}); // type 0 leads group 1
    RememberLastObject(ws, 2, 0);
    ASSERT_TRUE(RepeatLastObject(ws, *model, 1250, 1250, W, H, 0));
    EXPECT_EQ(ws.WorkShips[1].Group, 2);
    // A non-leader copy keeps the group of the ship remembered, here 1.
    AddShip(ws, *model, 2, {0, 0, 0}, {1, 3, false}); // a fighter, no group
    ws.WorkShips[2].Group = 1;                        // assigned to the carrier
    RememberLastObject(ws, 2, 2);
    ASSERT_TRUE(RepeatLastObject(ws, *model, 1250, 1250, W, H, 0));
    EXPECT_EQ(ws.WorkShips[3].Group, 1);

    AddDust(ws, *model, 0, {0, 0, 0}, 77);
    RememberLastObject(ws, 4, 0);
    // With every dust slot used, the repeat finds no room and fails.
    for (auto& d : ws.WorkDust)
        d.Used = 1;
    EXPECT_FALSE(RepeatLastObject(ws, *model, 1250, 1250, W, H, 0)); // full
}

TEST_F(TwoSectors, RepeatedSunsAndPlanetsLieOnTheHiddenAxisAtZero)
{
    // Without a remembered system object the repeat fails.
    EXPECT_FALSE(RepeatLastSysObject(ws, *model, 1250, 1250, W, H));
    // The sun's Y of Px(5) is dropped: repeats put 0 on the hidden axis.
    AddSun(ws, *model, 0, {0, Px(5), 0}, 4, 0x0000FF);
    RememberLastSysObject(ws, 1, 0);
    for (bool front : {false, true}) {
        ws.State.FrontView = front;
        // Three pixels right and two up, once per view, filling slots 1 and 2.
        ASSERT_TRUE(RepeatLastSysObject(ws, *model, 1250 + 3, 1250 - 2, W, H));
    }
    const TWorkSun& top = ws.WorkSuns[1];
    // At system scale, 3 pixels is 3 * 1800000 on X; 2 pixels up go to Z in the top view and to Y
    // in the front view.
    EXPECT_EQ(top.X, 3 * 1800000);
    EXPECT_EQ(top.Y, 0);
    EXPECT_EQ(top.Z, 2 * 1800000);
    const TWorkSun& front = ws.WorkSuns[2];
    EXPECT_EQ(front.Y, 2 * 1800000);
    EXPECT_EQ(front.Z, 0);
    EXPECT_EQ(front.SunType, 4);
    // Shown 0x0000FF is stored with its bytes swapped, as 0xFF0000.
    EXPECT_EQ(front.Color, 0xFF0000);
    EXPECT_EQ(ws.LastAddedSysObject.Kind, 1);

    AddPlanet(ws, *model, 0, {0, 0, 0}, 12);
    RememberLastSysObject(ws, 2, 0);
    // Remembering a planet changes only the kind, so the planet type must come from the planet
    // itself.
    EXPECT_EQ(ws.LastAddedSysObject.SunType, 4); // the sun's fields stay
    ASSERT_TRUE(RepeatLastSysObject(ws, *model, 1250, 1250, W, H));
    EXPECT_EQ(ws.WorkPlanets[1].PlanetType, 12);
}

} // namespace
} // namespace sector_add_tests
} // namespace zv
