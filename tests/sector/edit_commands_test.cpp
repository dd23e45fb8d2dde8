// The sector editor's menu commands as plain functions: the carrier question, the
// category deletes, stale codes, owners and resources, properties routing and the
// popup states.
#include "editor/sector/edit_commands.h"

#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::Blk;
using test::Gate;
using test::Sec;

// Tests the sector editor's delete, owner, ore, properties and popup commands by calling them as
// free functions on the workspace and model that the EditedSector fixture opens at sector (5, 5).
// Each test fills slots of the workspace arrays directly, calls one command, and then checks the
// arrays, the model's MapSaved flag and the selection state. As the tests use them, object codes
// pair a table with a slot. A plain slot number is a gate; 1000, 2000 and 3000 plus the slot are a
// station, ship or asteroid. 4000 plus a slot is dust, and -100 or -200 plus a slot is a planet or
// a sun.
constexpr int Col = 5, Row = 5;
constexpr int CarrierType = 46; // carries a group
constexpr int LeaderType = 50;  // leads a group but carries none

// SetUp opens the same sector before every test; tests that loop over cases call ClearArrays
// themselves so that one case's slots do not carry into the next.
struct Commands : testing::Test, test::EditedSector {
    void SetUp() override { Open(Col, Row); }
    // Marks a ship slot used with the given type, group and race; each value is cast to uint8_t,
    // so anything above 255 would wrap.
    void Ship(int slot, int type, int group, int race = 1)
    {
        TWorkShip& s = ws.WorkShips[static_cast<size_t>(slot)];
        s.Used = 1;
        s.ShipType = static_cast<uint8_t>(type);
        s.Group = static_cast<uint8_t>(group);
        s.Race = static_cast<uint8_t>(race);
    }
    // Marks an asteroid slot used; the ore values 0, 1 and 2 are what the category tests below
    // count as Ore, Silicon and Sarvite.
    void Asteroid(int slot, int ore)
    {
        ws.WorkAsteroids[static_cast<size_t>(slot)].Used = 1;
        ws.WorkAsteroids[static_cast<size_t>(slot)].Ore = static_cast<uint8_t>(ore);
    }
    int UsedShips() const
    {
        int n = 0;
        for (const auto& s : ws.WorkShips)
            n += s.Used;
        return n;
    }
};

// ---------------------------------------------------------------- selected object

struct CarrierCase {
    // The answer fed to the question callback, and the outcome DeleteSelectedObject must return
    // for it.
    CarrierAnswer Answer;
    DeleteOutcome Outcome;
    // Expected Used flags of the carrier, of both group-3 fighters and of the group-7 ship, plus
    // the Group the fighters end with.
    int CarrierUsed, FighterUsed, FighterGroup, OtherGroupUsed;
    // Whether MapSaved should still be true, which holds only when nothing was deleted.
    bool Saved;
};

TEST_F(Commands, TheCarrierQuestionDecidesTheGroupsFate)
{
    // Yes frees the carrier and its whole group, keeping their group number. No frees only the
    // carrier and moves its fighters to group 0. Cancel changes nothing and keeps the map saved.
    const CarrierCase cases[] = {
        {CarrierAnswer::Yes, DeleteOutcome::Deleted, 0, 0, 3, 1, false},
        {CarrierAnswer::No, DeleteOutcome::Deleted, 0, 1, 0, 1, false},
        {CarrierAnswer::Cancel, DeleteOutcome::Cancelled, 1, 1, 3, 1, true},
    };
    for (const CarrierCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Answer));
        // Each case starts from empty arrays and a saved map, then places the same four ships.
        ws.ClearArrays();
        model->MapSaved = true;
        Ship(0, 4, 3);           // a fighter of group 3, before the carrier
        Ship(2, CarrierType, 3); // the carrier
        Ship(3, 4, 3);
        Ship(4, 4, 7);           // another group
        // Selects the carrier in slot 2 by its code and freezes the selection, so the test can see
        // that every outcome, Cancel included, lifts the freeze.
        ws.State.SelectedObject = 2002;
        ws.State.SelectionFrozen = true;
        int asked = 0;
        // The callback counts its calls: the question must come exactly once, whatever the answer.
        EXPECT_EQ(DeleteSelectedObject(ws, *model, 2002, [&] { ++asked; return c.Answer; }), c.Outcome);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(ws.WorkShips[2].Used, c.CarrierUsed);
        // Slot 0 lies before the carrier and slot 3 after it, so the group must be found on both
        // sides of the carrier in the array.
        for (int fighter : {0, 3}) {
            EXPECT_EQ(ws.WorkShips[static_cast<size_t>(fighter)].Used, c.FighterUsed);
            EXPECT_EQ(ws.WorkShips[static_cast<size_t>(fighter)].Group, c.FighterGroup);
        }
        // The ship of group 7 must survive every answer with its group intact.
        EXPECT_EQ(ws.WorkShips[4].Used, c.OtherGroupUsed);
        EXPECT_EQ(ws.WorkShips[4].Group, 7);
        EXPECT_EQ(model->MapSaved, c.Saved);
        EXPECT_FALSE(ws.State.SelectionFrozen);
        // Cancel keeps the selection: nothing was deleted under it.
        EXPECT_EQ(ws.State.SelectedObject, c.Outcome == DeleteOutcome::Cancelled ? 2002 : NoObject);
    }
}

TEST_F(Commands, OnlyACarrierWithAGroupAsks)
{
    struct {
        int Type, Group;
        bool Asks;
    } const cases[] = {{CarrierType, 3, true}, {CarrierType, 0, false}, {LeaderType, 3, false}, {0, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        ws.ClearArrays();
        Ship(0, c.Type, c.Group);
        // A second ship in the same group shows whether the Yes answer, when the question is
        // asked, also took the group.
        Ship(1, 4, c.Group);
        // NeedsCarrierQuestion must predict whether DeleteSelectedObject then calls the callback.
        EXPECT_EQ(NeedsCarrierQuestion(ws, 2000), c.Asks);
        int asked = 0;
        EXPECT_EQ(DeleteSelectedObject(ws, *model, 2000, [&] { ++asked; return CarrierAnswer::Yes; }),
                  DeleteOutcome::Deleted);
        EXPECT_EQ(asked, c.Asks ? 1 : 0);
        EXPECT_EQ(ws.WorkShips[0].Used, 0);
        // Without the question the other ship of the group stays untouched.
        EXPECT_EQ(ws.WorkShips[1].Used, c.Asks ? 0 : 1);
    }
}

TEST_F(Commands, DeletingAJumpGateRemovesItsPartnerAtOnce)
{
    // Two stored gates go into sector (8, 2). The first names this sector, with the work gate's
    // two numbers 9 and 4 swapped. The second names sector (1, 1).
    test::AddStoredGate(*model, 8, 2, Gate(GateJump, 4, Col, Row, 9));
    test::AddStoredGate(*model, 8, 2, Gate(GateJump, 5, 1, 1, 2));
    // The work gate in slot 1 names sector (8, 2) with 9 and 4; the last field, 1, is its Used
    // flag.
    ws.WorkGates[1] = {Gate(GateJump, 9, 8, 2, 4), {}, {}, 1};
    // No question callback is passed, as a gate never asks; deleting the gate also removes the
    // matching stored gate in (8, 2) straight away.
    EXPECT_EQ(DeleteSelectedObject(ws, *model, 1, {}), DeleteOutcome::Deleted);
    EXPECT_EQ(ws.WorkGates[1].Used, 0);
    ASSERT_EQ(Sec(*model, 8, 2).GateCount, 1);
    // Only the stored gate that pointed elsewhere is left there.
    EXPECT_EQ(Blk(*model, 8, 2).Gates[0], Gate(GateJump, 5, 1, 1, 2));
    EXPECT_FALSE(model->MapSaved);
}

TEST_F(Commands, StaleAndForeignCodesDeleteNothing)
{
    // A dust cloud and a sun go in slot 0, plus a jump gate whose partner is stored in (8, 2).
    ws.WorkDust[0].Used = 1;
    ws.WorkSuns[0].Used = 1;
    ws.WorkGates[0] = {Gate(GateJump, 1, 8, 2, 4), {}, {}, 1};
    test::AddStoredGate(*model, 8, 2, Gate(GateJump, 4, Col, Row, 1));
    // Dust code 4000 is deleted once here, so the loop below can check that its now free slot
    // matches nothing.
    ASSERT_EQ(DeleteSelectedObject(ws, *model, 4000, {}), DeleteOutcome::Deleted);
    ws.WorkGates[0].Used = 0; // deleted earlier (by a band or the list), its fields kept
    // A carrier in slot 3 that is then freed keeps its type and group, so the stale code 2003 must
    // neither ask nor free its old group.
    Ship(3, CarrierType, 2);
    ws.WorkShips[3].Used = 0;
    ws.WorkStations[5].Race = 4; // a free station slot
    ws.WorkAsteroids[7].Ore = 1; // a free asteroid slot
    // The snapshot is taken after all setup; every call in the loop must leave each table equal to
    // it.
    const SectorWorkspace before = ws;
    // The old codes of both, a sun (the system popup's), and codes outside every table.
    for (int code : {4000, 0, 2003, 1005, 3007, -200, NoObject, 16, 1064, 2128, 3256, 4050, 5000, -110, -210, -300}) {
        SCOPED_TRACE(code);
        model->MapSaved = true;
        // The callback would answer Yes, but no code in the list may reach a delete.
        EXPECT_EQ(DeleteSelectedObject(ws, *model, code, [] { return CarrierAnswer::Yes; }), DeleteOutcome::Nothing);
        EXPECT_FALSE(SetAsteroidOre(ws, *model, code, 1));
        EXPECT_FALSE(SetObjectOwner(ws, *model, code, 3));
        // Only -200, the used sun in slot 0, routes to the system dialog; every other code in the
        // list routes nowhere.
        EXPECT_EQ(RouteProperties(ws, code), code == -200 ? PropertiesRoute::AddSysObj : PropertiesRoute::None);
        EXPECT_EQ(ws.WorkDust, before.WorkDust);
        EXPECT_EQ(ws.WorkGates, before.WorkGates);
        EXPECT_EQ(ws.WorkSuns, before.WorkSuns);
        EXPECT_EQ(ws.WorkShips, before.WorkShips);
        EXPECT_EQ(ws.WorkStations, before.WorkStations);
        EXPECT_EQ(ws.WorkAsteroids, before.WorkAsteroids);
    }
    // The freed gate's old code reaches no partner: the gate there stays.
    EXPECT_EQ(Sec(*model, 8, 2).GateCount, 1);
    // None of these calls selects anything.
    EXPECT_EQ(ws.State.SelectedObject, NoObject);
}

TEST_F(Commands, SunsAndPlanetsGoOnlyThroughTheirOwnDelete)
{
    ws.WorkSuns[2].Used = 1;
    ws.WorkPlanets[9].Used = 1;
    ws.WorkStations[0].Used = 1;
    // -202 is the sun in slot 2 and -109 the planet in slot 9, and both are freed.
    EXPECT_TRUE(DeleteSystemObject(ws, *model, -202));
    EXPECT_TRUE(DeleteSystemObject(ws, *model, -109));
    // A station code is refused even though that station is used; -110 is refused because planet
    // slot 10 is free.
    EXPECT_FALSE(DeleteSystemObject(ws, *model, 1000));
    EXPECT_FALSE(DeleteSystemObject(ws, *model, -110));
    EXPECT_EQ(ws.WorkSuns[2].Used, 0);
    EXPECT_EQ(ws.WorkPlanets[9].Used, 0);
    EXPECT_EQ(ws.WorkStations[0].Used, 1);
    // The two successful deletes mark the map.
    EXPECT_FALSE(model->MapSaved);
}

// ---------------------------------------------------------------- category deletes

TEST_F(Commands, CategoryDeletesFreeExactlyTheirObjects)
{
    // Expected used counts per kind after each delete; the three ore counts include only used
    // asteroids of that ore.
    struct Remaining {
        int Stations, Ships, Dust, Ore, Silicon, Sarvite;
    };
    struct {
        CategoryDelete Delete;
        Remaining Left;
        bool Unfreezes;
    } const cases[] = {
        {CategoryDelete::Stations, {0, 2, 1, 2, 1, 1}, true},
        {CategoryDelete::Ships, {2, 0, 1, 2, 1, 1}, true},
        {CategoryDelete::Dust, {2, 2, 0, 2, 1, 1}, true},
        {CategoryDelete::Ore, {2, 2, 1, 0, 1, 1}, true},
        {CategoryDelete::Silicon, {2, 2, 1, 2, 0, 1}, true},
        {CategoryDelete::Sarvite, {2, 2, 1, 2, 1, 0}, true},
        {CategoryDelete::AllAsteroids, {2, 2, 1, 0, 0, 0}, false},
        {CategoryDelete::ClearSector, {0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Delete));
        ws.ClearArrays();
        // Every case starts with two stations, a carrier and one fighter of its group, and one
        // dust cloud. It also places asteroids of ore 0 in slots 0 and 9, ore 1 in slot 4 and ore
        // 2 in slot 200.
        ws.WorkStations[1].Used = ws.WorkStations[5].Used = 1;
        Ship(0, CarrierType, 3);
        Ship(7, 4, 3);
        ws.WorkDust[3].Used = 1;
        Asteroid(0, 0);
        Asteroid(4, 1);
        Asteroid(9, 0);
        Asteroid(200, 2);
        ws.WorkAsteroids[11].Ore = 1; // a free slot of the category
        // One gate, one sun and one planet, which no category delete may touch.
        ws.WorkGates[0].Used = ws.WorkSuns[0].Used = ws.WorkPlanets[0].Used = 1;
        // The selection sits on asteroid slot 4 and is frozen, to see how each delete treats both.
        ws.State.SelectedObject = 3004;
        ws.State.SelectionFrozen = true;
        model->MapSaved = true;
        // The Ships delete frees the carrier and its fighter with no question, since
        // DeleteCategory takes no callback.
        DeleteCategory(ws, *model, c.Delete);
        // Sums the Used flags of any workspace array.
        auto count = [](const auto& a) {
            int n = 0;
            for (const auto& e : a)
                n += e.Used;
            return n;
        };
        auto ores = [&](int ore) {
            int n = 0;
            for (const auto& a : ws.WorkAsteroids)
                n += a.Used != 0 && a.Ore == ore;
            return n;
        };
        EXPECT_EQ(count(ws.WorkStations), c.Left.Stations);
        EXPECT_EQ(count(ws.WorkShips), c.Left.Ships);
        EXPECT_EQ(count(ws.WorkDust), c.Left.Dust);
        EXPECT_EQ(ores(0), c.Left.Ore);
        EXPECT_EQ(ores(1), c.Left.Silicon);
        EXPECT_EQ(ores(2), c.Left.Sarvite);
        // Gates, suns and planets have no category delete.
        EXPECT_EQ(count(ws.WorkGates) + count(ws.WorkSuns) + count(ws.WorkPlanets), 3);
        EXPECT_FALSE(model->MapSaved);
        EXPECT_EQ(ws.State.SelectedObject, NoObject);
        // Every delete clears the selection and marks the map, but only the single-kind deletes
        // lift the freeze; AllAsteroids and ClearSector keep it.
        EXPECT_EQ(ws.State.SelectionFrozen, !c.Unfreezes);
        // RuleOf must report the same freeze rule the delete applied.
        EXPECT_EQ(RuleOf(c.Delete).ClearsFreeze, c.Unfreezes);
    }
}

TEST_F(Commands, ZeroedArraysLeaveNoOldFieldsBehind)
{
    // A station record with every field filled in; the final 1 is its Used flag.
    ws.WorkStations[3] = {TStationRec{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 1, 2, 2}, {1, 1, 2, 2}, 1};
    Ship(5, CarrierType, 3);
    DeleteCategory(ws, *model, CategoryDelete::ClearSector);
    // ClearSector resets whole records to their default values, not only the Used flag.
    EXPECT_EQ(ws.WorkStations[3], TWorkStation{});
    EXPECT_EQ(ws.WorkShips[5], TWorkShip{});
}

TEST(CategoryRules, QuestionsAndCaptions)
{
    // Each category delete paired with the language key of its confirmation question.
    const std::pair<CategoryDelete, const char*> cases[] = {
        {CategoryDelete::Stations, "ConfirmDelFab"},    {CategoryDelete::Ships, "ConfirmDelShip"},
        {CategoryDelete::Dust, "ConfirmDelete4"},       {CategoryDelete::Ore, "ConfirmDelOre"},
        {CategoryDelete::Silicon, "ConfirmDelSil"},     {CategoryDelete::Sarvite, "ConfirmDelSar"},
        {CategoryDelete::AllAsteroids, "ConfirmDelAster"}, {CategoryDelete::ClearSector, "ConfirmDelete3"},
    };
    for (const auto& [c, key] : cases) {
        EXPECT_STREQ(RuleOf(c).Question, key);
        // ClearSector alone uses the ClearMap caption; every other delete shares DelObjects.
        EXPECT_STREQ(RuleOf(c).Caption, c == CategoryDelete::ClearSector ? "ClearMap" : "DelObjects");
    }
}

// ---------------------------------------------------------------- owner and resource

TEST_F(Commands, OwnerAndResourceGoOnlyToTheirKinds)
{
    ws.WorkStations[2].Used = 1;
    // A ship of type 4 in group 0 with race 2.
    Ship(1, 4, 0, 2);
    Asteroid(6, 0);
    // 1002 is station slot 2 and 2001 is ship slot 1; each takes the new owner as its Race.
    EXPECT_TRUE(SetObjectOwner(ws, *model, 1002, 7));
    EXPECT_TRUE(SetObjectOwner(ws, *model, 2001, 9));
    EXPECT_EQ(ws.WorkStations[2].Race, 7);
    EXPECT_EQ(ws.WorkShips[1].Race, 9);
    EXPECT_EQ(ws.WorkShips[1].ShipType, 4); // the type does not follow the race
    model->MapSaved = true;
    // Asteroid code 3006 has no owner, so the call fails.
    EXPECT_FALSE(SetObjectOwner(ws, *model, 3006, 5));
    EXPECT_FALSE(model->MapSaved); // the owner command marks the map in any case

    model->MapSaved = true;
    // SetAsteroidOre changes the ore of asteroid slot 6 and marks the map.
    EXPECT_TRUE(SetAsteroidOre(ws, *model, 3006, 2));
    EXPECT_EQ(ws.WorkAsteroids[6].Ore, 2);
    EXPECT_FALSE(model->MapSaved);
    model->MapSaved = true;
    // Ore 3 is refused, and so is a station code. Unlike the owner command, a refused ore call
    // leaves the map saved.
    EXPECT_FALSE(SetAsteroidOre(ws, *model, 3006, 3));
    EXPECT_FALSE(SetAsteroidOre(ws, *model, 1002, 1));
    EXPECT_EQ(ws.WorkAsteroids[6].Ore, 2);
    EXPECT_TRUE(model->MapSaved);
}

// ---------------------------------------------------------------- routing and popups

TEST_F(Commands, PropertiesGoToTheDialogOfTheirKind)
{
    // A north gate goes in slot 0, and the ships in slots 0 to 2 have types 64, 65 and 67.
    ws.WorkGates[0] = {Gate(GateNorth, 0, 1, 1, 1), {}, {}, 1};
    ws.WorkStations[0].Used = 1;
    Ship(0, 64, 0);
    Ship(1, 65, 0);
    Ship(2, 67, 0);
    Asteroid(0, 1);
    ws.WorkDust[0].Used = ws.WorkSuns[0].Used = ws.WorkPlanets[0].Used = 1;
    // Gates, stations, the first ship and asteroids go to the object properties dialog; ships 1
    // and 2 go to AddSpec. Dust, suns and planets go to the system object dialog; a free slot or
    // NoObject goes nowhere.
    const std::pair<int, PropertiesRoute> cases[] = {
        {0, PropertiesRoute::ObjProp},       {1000, PropertiesRoute::ObjProp}, {2000, PropertiesRoute::ObjProp},
        {2001, PropertiesRoute::AddSpec},    {2002, PropertiesRoute::AddSpec}, {3000, PropertiesRoute::ObjProp},
        {4000, PropertiesRoute::AddSysObj},  {-200, PropertiesRoute::AddSysObj}, {-100, PropertiesRoute::AddSysObj},
        {2003, PropertiesRoute::None},       {NoObject, PropertiesRoute::None},
    };
    for (const auto& [code, route] : cases)
        EXPECT_EQ(RouteProperties(ws, code), route) << code;
}

TEST_F(Commands, CategoryItemsFollowTheLiveArrays)
{
    // The sector's record says it had nothing when the editor opened.
    PopupStates s = ComputePopupStates(ws, false);
    // The false argument means the mouse is over no object; with every array empty, no category
    // item is enabled.
    EXPECT_FALSE(s.Stations || s.Ships || s.Dust || s.Asteroids || s.ClearSector);
    ws.WorkStations[63].Used = 1; // added since
    s = ComputePopupStates(ws, false);
    EXPECT_TRUE(s.Stations);
    EXPECT_TRUE(s.ClearSector); // any one of the four kinds will do
    EXPECT_FALSE(s.Ships || s.Dust || s.Asteroids);
    ws.WorkStations[63].Used = 0;
    // Ships, dust or the last asteroid slot on its own is enough to enable ClearSector, and each
    // flag is reset after its check.
    for (auto* used : {&ws.WorkShips[0].Used, &ws.WorkDust[0].Used, &ws.WorkAsteroids[255].Used}) {
        *used = 1;
        EXPECT_TRUE(ComputePopupStates(ws, false).ClearSector);
        *used = 0;
    }
    ws.WorkGates[0].Used = ws.WorkSuns[0].Used = 1; // not kinds a clear removes
    EXPECT_FALSE(ComputePopupStates(ws, false).ClearSector);
}

TEST_F(Commands, PopupItemsFollowTheObjectUnderTheMouse)
{
    // A jump gate in slot 0, a west gate in slot 1, a station of race 4, a ship of race 14, an
    // asteroid of ore 2 and a sun.
    ws.WorkGates[0] = {Gate(GateJump, 0, 1, 1, 1), {}, {}, 1};
    ws.WorkGates[1] = {Gate(GateWest, 2, 1, 1, 1), {}, {}, 1};
    ws.WorkStations[0].Used = 1;
    ws.WorkStations[0].Race = 4;
    Ship(0, 4, 0, 14);
    Asteroid(0, 2);
    ws.WorkSuns[0].Used = 1;
    // For each code: whether the mouse is over an object, which items are enabled, and the
    // expected checked owner and ore index, with -1 for none.
    struct {
        int Code;
        bool Over, Prop1, Named, Res, Sys;
        int Owner, Ore;
    } const cases[] = {
        {0, true, true, false, false, false, -1, -1},    // a jump gate has properties
        {1, true, false, false, false, false, -1, -1},   // a neighbour gate has none
        {1000, true, true, true, false, false, 3, -1},
        {2000, true, true, true, false, false, -1, -1},  // race 14 checks no owner item
        {3000, true, true, false, true, false, -1, 2},
        {-200, true, true, false, false, true, -1, -1},
        {1001, false, false, false, false, false, -1, -1}, // a free slot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        ws.State.SelectedObject = c.Code;
        // The Over flag is passed as given, so the free slot case checks that everything is off
        // when the mouse is over nothing.
        const PopupStates s = ComputePopupStates(ws, c.Over);
        EXPECT_EQ(s.DeleteSel, c.Over);
        EXPECT_EQ(s.Prop1, c.Prop1);
        EXPECT_EQ(s.SetName, c.Named);
        EXPECT_EQ(s.DelName, c.Named);
        EXPECT_EQ(s.ResType, c.Res);
        EXPECT_EQ(s.DeleteSel2, c.Sys);
        EXPECT_EQ(s.Prop2, c.Sys);
        // Owner items are indexed from 0, so the station's race 4 checks item 3; race 14 lies past
        // the nine items and checks none.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(s.OwnerChecked[static_cast<size_t>(i)], i == c.Owner) << i;
        // The ore item checked is the asteroid's ore value itself, so ore 2 checks item 2.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.OreChecked[static_cast<size_t>(i)], i == c.Ore) << i;
    }
}

TEST_F(Commands, AddAgainNeedsEmptySpaceAndSomethingAdded)
{
    for (bool over : {false, true})
        for (int kind : {0, 2}) {
            // Kind 0 means nothing was added; the system kind is set to 0 or 1 alongside it.
            ws.LastAddedObject.Kind = static_cast<uint8_t>(kind);
            ws.LastAddedSysObject.Kind = static_cast<uint8_t>(kind / 2);
            const PopupStates s = ComputePopupStates(ws, over);
            // Both add-again items need the mouse over empty space and a previous add.
            EXPECT_EQ(s.AddLast, !over && kind != 0);
            EXPECT_EQ(s.AddLast2, !over && kind != 0);
        }
}

} // namespace
} // namespace zv
