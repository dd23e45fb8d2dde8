/*
 * Tests how the sector editor's property dialogs write back into the workspace. The station, ship,
 * asteroid, dust, special, sun and planet appliers take both the props the dialog showed and the
 * props it returns, so a stored value no field can show survives an unchanged dialog. Product
 * pages are checked through ProductKindOf, ProductLines and ProductMask, carrier choice through
 * CarrierLines, and gate re-linking through the sector cells and the object table. The fixture
 * opens sector 5,5, gives cell 7,3 a race as a link target and fills the name lists with numbered
 * names so each line can be checked by its index.
 */
#include "editor/sector/object_props.h"

#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"
#include "editor/sector/sector_gates.h"
#include "editor/sector/sector_look.h"
#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace object_props_tests {
namespace {

using test::Blk;
using test::Gate;
using test::Place;
using test::Px;
using test::Sec;

constexpr int Col = 5, Row = 5;
// The cell gates are linked to; SetUp gives it race 2, and the gate tests link to it.
constexpr int TCol = 7, TRow = 3;

// Numbered("St", 3) gives St0, St1, St2, so each page line names the list index it came from.
std::vector<std::string> Numbered(const char* prefix, int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i)
        v.push_back(prefix + std::to_string(i));
    return v;
}

struct Props : testing::Test, test::EditedSector {
    void SetUp() override
    {
        Open(Col, Row);
        Sec(*model, TCol, TRow).Race = 2;
        TNameLists& n = model->Names;
        // These sizes fix the page lengths below: 263 station types, 102 ship types, 41 trade, 47
        // research, 63 equipment dock, 57 pirate base and 5 race products.
        n.StationTypeNames = Numbered("St", 263);
        n.ShipTypeNames = Numbered("Sh", 102);
        n.TradeProductNames = Numbered("Tr", 41);
        n.ResearchProductNames = Numbered("Re", 47);
        n.EquipDockProductNames = Numbered("Eq", 63);
        n.PirateBaseProductNames = Numbered("Pi", 57);
        n.RaceProductNames = Numbered("Ra", 5);
    }
    // Places a station at pixels 1, 2, 3, sets its owner, type and raw product bits, and returns
    // the stored entry for the checks.
    TWorkStation& Station(int slot, int race, int type, uint64_t products = 0)
    {
        Place(ws, ObjectKind::Station, slot, Px(1), Px(2), Px(3));
        TWorkStation& s = ws.WorkStations[static_cast<size_t>(slot)];
        s.Race = static_cast<uint8_t>(race);
        s.StationType = static_cast<int16_t>(type);
        s.Products = products;
        return s;
    }
    // Places a ship at the origin with the given owner, type and group.
    TWorkShip& Ship(int slot, int race, int type, int group)
    {
        Place(ws, ObjectKind::Ship, slot, 0, 0, 0);
        TWorkShip& s = ws.WorkShips[static_cast<size_t>(slot)];
        s.Race = static_cast<uint8_t>(race);
        s.ShipType = static_cast<uint8_t>(type);
        s.Group = static_cast<uint8_t>(group);
        return s;
    }
};

TEST_F(Props, ProductPagesByKindAndRace)
{
    struct Case {
        int type, race;
        ProductKind kind;
        size_t lines;
        const char *first, *last;
    };
    // Trade and research pages end with one race product line: 41 trade names plus Ra0 give 42 for
    // race 1, and 47 research names plus Ra3 give 48 for race 4. Race 8 gets no such line.
    // Shipyard pages are runs of station type names chosen by race, and race 7 gets none.
    const Case cases[] = {
        {3, 1, ProductKind::Shipyard, 47, "St5", "St51"},     {55, 2, ProductKind::Shipyard, 45, "St57", "St101"},
        {205, 5, ProductKind::Shipyard, 47, "St207", "St253"}, {104, 7, ProductKind::Shipyard, 0, "", ""},
        {0, 1, ProductKind::Trade, 42, "Tr0", "Ra0"},          {152, 4, ProductKind::Trade, 42, "Tr0", "Ra3"},
        {154, 4, ProductKind::Research, 48, "Re0", "Ra3"},     {0, 8, ProductKind::Trade, 41, "Tr0", "Tr40"},
        {259, 8, ProductKind::PirateBase, 57, "Pi0", "Pi56"},  {204, 5, ProductKind::EquipDock, 63, "Eq0", "Eq62"},
        {4, 1, ProductKind::None, 0, "", ""},                  {258, 7, ProductKind::None, 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProductKindOf(c.type), c.kind) << c.type;
        const auto lines = ProductLines(*model, c.kind, c.race);
        ASSERT_EQ(lines.size(), c.lines) << c.type;
        if (!lines.empty()) {
            EXPECT_EQ(lines.front(), c.first) << c.type;
            EXPECT_EQ(lines.back(), c.last) << c.type;
        }
    }
    // Entry n sets bit n, so {true, false, true} gives 0b101.
    EXPECT_EQ(ProductMask({true, false, true}), 5u);
    std::vector<bool> all(70, true);
    // Seventy true entries still give exactly the 64 bits of the mask.
    EXPECT_EQ(ProductMask(all), ~uint64_t{0});
}

TEST_F(Props, StationsKeepWhatTheUserDidNotChoose)
{
    struct Case {
        const char* what;
        int race, type, raceIndex, typeIndex;
        int expectRace, expectType;
    };
    // An index of -1 leaves the stored race or type as it was. In these cases race index 0 is race
    // 1, index 2 is race 3 and index 5 is race 6, and type index 3 of race 3 is type 105.
    const Case cases[] = {
        {"owner 0 without a list", 0, 17, -1, -1, 0, 17},
        {"owner 10 without a list", 10, 203, -1, -1, 10, 203},
        {"owner 14 without a list", 14, 5, -1, -1, 14, 5},
        {"type outside the race's list", 1, 60, 0, -1, 1, 60},
        {"station 255 by its index", 6, 255, 5, 1, 6, 255},
        {"another race and type", 1, 0, 2, 3, 3, 105},
    };
    for (const Case& c : cases) {
        // Reset for each case, so the check below shows that this apply cleared it.
        model->MapSaved = true;
        Station(0, c.race, c.type);
        StationProps p;
        p.At = {Px(9), 0, 0};
        p.RaceIndex = c.raceIndex;
        p.TypeIndex = c.typeIndex;
        ApplyStationProps(ws, *model, 0, {}, p);
        const TWorkStation& s = ws.WorkStations[0];
        EXPECT_EQ(s.Race, c.expectRace) << c.what;
        EXPECT_EQ(s.StationType, c.expectType) << c.what;
        EXPECT_EQ(s.X, Px(9)) << c.what;
        EXPECT_EQ(s.FrontRect, FrontRectOf(Px(9), 0, UnitsPerPixel)) << c.what;
        EXPECT_FALSE(model->MapSaved) << c.what;
    }
}

TEST_F(Props, ProductBitsAreStoredOnlyFromAPageOfTheNewKindAndRace)
{
    struct Case {
        const char* what;
        int race, type;
        int raceIndex, typeIndex;
        ProductKind page;
        int pageRace;
        uint64_t expect;
    };
    // Each case starts from bits 0xFFFF and an empty shown state. A page that fits the new kind
    // and race stores just the checked mask 0b101, dropping the other bits. A page of another
    // kind, of the old race, or no page stores 0. The pirate base page fits with page race 1 on a
    // station of race 8.
    const Case cases[] = {
        {"shipyard kept", 1, 3, 0, 3, ProductKind::Shipyard, 1, 0b101},
        {"trade station", 2, 52, 1, 0, ProductKind::Trade, 2, 0b101},
        {"shipyard to a factory", 1, 3, 0, 4, ProductKind::Shipyard, 1, 0},
        {"shipyard page kept for a trade station", 1, 3, 0, 0, ProductKind::Shipyard, 1, 0},
        {"race changed, page of the old race", 1, 3, 1, 3, ProductKind::Shipyard, 1, 0},
        {"no page shown", 1, 0, 0, 0, ProductKind::None, 1, 0},
        {"pirate base of any race", 8, 259, 7, 0, ProductKind::PirateBase, 1, 0b101},
    };
    for (const Case& c : cases) {
        Station(0, c.race, c.type, 0xFFFF);
        StationProps p;
        p.RaceIndex = c.raceIndex;
        p.TypeIndex = c.typeIndex;
        p.PageKind = c.page;
        p.PageRace = c.pageRace;
        p.Checked = {true, false, true};
        ApplyStationProps(ws, *model, 0, {}, p);
        EXPECT_EQ(ws.WorkStations[0].Products, c.expect) << c.what;
    }
}

TEST_F(Props, ThePageTheStationOpenedWithKeepsTheBitsItHasNoLineFor)
{
    // A trading station of race 2: 42 lines, bits 42 and up imported.
    constexpr uint64_t Stored = 0xF0F0'0000'0000'0005;
    TWorkStation& s = Station(0, 2, 52, Stored);
    s.Shields = 0;
    s.Debris = 2;
    StationProps shown;
    shown.RaceIndex = 1;
    shown.TypeIndex = 0;
    shown.Shields = 5; // what the field shows for 0
    shown.Debris = true;
    shown.PageKind = ProductKind::Trade;
    shown.PageRace = 2;
    // Checked mirrors the stored low 42 bits, so the page matches the bits the station opened
    // with.
    for (size_t n = 0; n < 42; ++n)
        shown.Checked.push_back(((Stored >> n) & 1u) != 0);
    shown.At = {s.X, s.Y, s.Z};
    // Shown and edited are equal: shields stay 0 although the field read 5, and debris stays 2
    // although the box only holds true.
    ApplyStationProps(ws, *model, 0, shown, shown);
    EXPECT_EQ(s.Products, Stored);
    EXPECT_EQ(s.Shields, 0);
    EXPECT_EQ(s.Debris, 2);
    EXPECT_EQ(s.StationType, 52);

    StationProps edited = shown;
    edited.Checked[1] = true;
    edited.Checked[0] = false;
    ApplyStationProps(ws, *model, 0, shown, edited);
    // Worked: Stored ends in 0b101; clearing bit 0 and setting bit 1 gives 0b110. The bits from 42
    // up, 0xF0F0 at the top, stay as imported.
    EXPECT_EQ(s.Products, (Stored & ~uint64_t{1}) | 0b110);
    EXPECT_EQ(s.Shields, 0);
}

TEST_F(Props, ShipsKeepTheirGroupUnlessAFighterJoinsOrLeavesACarrier)
{
    // A carrier (type 0) of group 3 and one of group 0; fighters of type 4.
    Ship(0, 1, 0, 3);
    Ship(1, 1, 0, 0);
    Ship(2, 1, 4, 3);
    Ship(3, 1, 4, 0);
    Ship(4, 7, 57, 0);

    ShipProps keep;
    keep.RaceIndex = 0;
    keep.TypeIndex = 0;
    ApplyShipProps(ws, *model, 0, {}, keep); // the carrier itself
    EXPECT_EQ(ws.WorkShips[0].Group, 3);

    // The carrier in slot 1 has group 0, so it gets group 1 and fighter 3 is put in it; group 3 is
    // in use by the carrier and fighter in slots 0 and 2.
    ShipProps join;
    join.RaceIndex = 0;
    join.TypeIndex = 4;
    join.CarrierSlot = 1;
    ApplyShipProps(ws, *model, 3, {}, join);
    EXPECT_EQ(ws.WorkShips[1].Group, 1); // the carrier opened a group first
    EXPECT_EQ(ws.WorkShips[3].Group, 1);

    ShipProps leave;
    leave.RaceIndex = 0;
    leave.TypeIndex = 4;
    leave.Unassign = true;
    // Unassign drops the fighter to group 0, even though its carrier in slot 0 keeps group 3.
    ApplyShipProps(ws, *model, 2, {}, leave);
    EXPECT_EQ(ws.WorkShips[2].Group, 0);

    ShipProps same; // ship 57 by its index: 55 to 58 share one name
    same.RaceIndex = 6;
    same.TypeIndex = 7;
    // Index 7 of race 7's list keeps the stored 57, although types 55 to 58 share that line's
    // name.
    ApplyShipProps(ws, *model, 4, {}, same);
    EXPECT_EQ(ws.WorkShips[4].ShipType, 57);
    ShipProps none; // an owner without a list keeps race and type
    Ship(5, 14, 30, 2);
    // Default props carry no choice, so race 14, type 30 and group 2 all stay.
    ApplyShipProps(ws, *model, 5, {}, none);
    EXPECT_EQ(ws.WorkShips[5].Race, 14);
    EXPECT_EQ(ws.WorkShips[5].ShipType, 30);
    EXPECT_EQ(ws.WorkShips[5].Group, 2);
}

TEST_F(Props, CarrierLinesCarryTheirSlotAndGroup)
{
    model->CustomNames = {"50000=Big id=7 boat", "50001="};
    Ship(0, 1, 0, 3).NameId = 50000;
    Ship(1, 2, 9, 4);  // another race
    Ship(2, 1, 4, 3);  // a fighter
    Ship(3, 1, 46, 0); // a carrier type of race 6, owned by race 1: the owner counts
    Ship(4, 1, 2, 5);
    // Race 1's carriers in slot order are slots 0, 3 and 4. Slot 1 belongs to race 2 and slot 2
    // holds a fighter, so neither is listed. A carrier of group 0 is still offered.
    const auto lines = CarrierLines(ws, *model, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Slot, 0);
    EXPECT_EQ(lines[0].Group, 3); // not the 7 inside the name
    // The caption is the custom name after "50000=", then the ship's group in brackets.
    EXPECT_EQ(lines[0].Caption, "Big id=7 boat [id=3]");
    EXPECT_EQ(lines[1].Slot, 3);
    // Without a custom name, the caption uses the ship type name, Sh2.
    EXPECT_EQ(lines[2].Caption, "Sh2 [id=5]");
    // The name is what a narrow box shortens, the group after it is not.
    EXPECT_EQ(lines[0].Caption.left(lines[0].NameLength).toStdString(), "Big id=7 boat");
    EXPECT_EQ(lines[2].Caption.left(lines[2].NameLength).toStdString(), "Sh2");
}

TEST_F(Props, ACarrierOfAVeryLongNameKeepsItsIdInSight)
{
    const std::string custom = "50000=Ark" + std::string(3 << 20, 'a');
    model->CustomNames = {custom};
    Ship(0, 1, 0, 3).NameId = 50000;
    const auto lines = CarrierLines(ws, *model, 1);
    ASSERT_EQ(lines.size(), 1u);
    // The name is cut and ends in an ellipsis, while the group suffix stays whole after it; the
    // bound allows OneLineTextLimit plus 20 characters. The custom name stored in the model is not
    // shortened.
    EXPECT_LE(lines[0].Caption.size(), OneLineTextLimit + 20);
    EXPECT_TRUE(lines[0].Caption.startsWith(QStringLiteral("Arkaaa")));
    EXPECT_TRUE(lines[0].Caption.endsWith(QChar(0x2026) + QStringLiteral(" [id=3]")));
    EXPECT_EQ(lines[0].Caption.mid(lines[0].NameLength).toStdString(), " [id=3]");
    EXPECT_EQ(model->CustomNames, std::vector<std::string>{custom});
}

TEST_F(Props, GatesMoveWithTheirYawAndReLinkOnlyToANewTarget)
{
    Place(ws, ObjectKind::Gate, 0, 0, 0, Px(100));
    ws.WorkGates[0].GateKind = GateJump;
    ws.WorkGates[0].GateId = 4;
    ASSERT_TRUE(LinkWorkGate(ws, *model, 0, TCol, TRow));
    ws.WorkGates[0].Alpha = 0x1234;
    // A copy of the object table, to show which applies leave the gate links alone.
    const auto blocks = model->ObjectTable;

    // The same position and target: nothing changes but the map's mark.
    EXPECT_TRUE(ApplyGateProps(ws, *model, 0, {{0, 0, Px(100)}, TCol, TRow}));
    // Nothing moved, so the stored yaw 0x1234 is not recomputed.
    EXPECT_EQ(ws.WorkGates[0].Alpha, 0x1234);
    EXPECT_TRUE(model->ObjectTable == blocks);
    EXPECT_FALSE(model->MapSaved);

    EXPECT_TRUE(ApplyGateProps(ws, *model, 0, {{Px(-200), 0, 0}, TCol, TRow}));
    // A move recomputes the yaw from the new position, and the link stays because the target is
    // still 7,3.
    EXPECT_EQ(ws.WorkGates[0].Alpha, GateYawFromPosition(Px(-200), 0, 0));
    EXPECT_TRUE(model->ObjectTable == blocks);

    // Cell 0,0 was never given a race, unlike 7,3 and 1,1, so the re-link is refused and the apply
    // returns false.
    EXPECT_FALSE(ApplyGateProps(ws, *model, 0, {{Px(-200), 0, 0}, 0, 0})); // an empty cell
    EXPECT_TRUE(model->ObjectTable == blocks);

    Sec(*model, 1, 1).Race = 4;
    EXPECT_TRUE(ApplyGateProps(ws, *model, 0, {{Px(-200), 0, 0}, 1, 1}));
    // Re-linking takes the gate out of 7,3 and puts one into 1,1 that leads back to 5,5, keeping
    // id 4.
    EXPECT_EQ(Sec(*model, TCol, TRow).GateCount, 0);
    EXPECT_EQ(Sec(*model, 1, 1).GateCount, 1);
    EXPECT_EQ(Blk(*model, 1, 1).Gates[0], Gate(GateJump, 4, Col, Row, 4));
}

TEST_F(Props, NeighbourGatesAndImportedTargetsAreNeverReLinked)
{
    Sec(*model, 1, 1).Race = 4;
    struct Case {
        uint8_t kind, tx, ty;
    };
    // A north gate to its neighbour, a broken gate, and a jump gate to 255,255; none has an
    // editable target.
    for (const Case& c : {Case{GateNorth, Col, Row - 1}, Case{GateBroken, TCol, TRow}, Case{GateJump, 255, 255}}) {
        Place(ws, ObjectKind::Gate, 0, 0, 0, 0);
        TWorkGate& g = ws.WorkGates[0];
        g.GateKind = c.kind;
        g.GateId = 4;
        g.TargetX = c.tx;
        g.TargetY = c.ty;
        EXPECT_FALSE(GateTargetEditable(g));
        // The apply still succeeds for the position, but the target and the gate count of 1,1 stay
        // as they were.
        EXPECT_TRUE(ApplyGateProps(ws, *model, 0, {{0, 0, 0}, 1, 1}));
        EXPECT_EQ(g.TargetX, c.tx);
        EXPECT_EQ(Sec(*model, 1, 1).GateCount, 0);
    }
}

// Every choice of the asteroid page is stored, the first and the last included: each
// resource and type from another stored value.
TEST_F(Props, AsteroidsTakeEveryResourceAndTypeOffered)
{
    Place(ws, ObjectKind::Asteroid, 0, 0, 0, 0);
    TWorkAsteroid& a = ws.WorkAsteroids[0];
    for (int ore : {0, 1, 2}) {
        // The stored ore always differs from the choice: ore 0 starts from 1, and ore 2 starts
        // from 0.
        a.Ore = static_cast<uint8_t>((ore + 1) % 3);
        a.AsteroidType = 4;
        const AsteroidProps shown{{0, 0, 0}, a.Ore, 4, a.Yield};
        ApplyAsteroidProps(ws, *model, 0, shown, {{0, 0, 0}, ore, 4, a.Yield});
        EXPECT_EQ(a.Ore, ore);
    }
    // Types 0 and 9, the ends of the range, each replace a stored 5.
    for (int type : {0, 9}) {
        a.AsteroidType = 5;
        const AsteroidProps shown{{0, 0, 0}, a.Ore, 5, a.Yield};
        ApplyAsteroidProps(ws, *model, 0, shown, {{0, 0, 0}, a.Ore, type, a.Yield});
        EXPECT_EQ(a.AsteroidType, type);
    }
}

TEST_F(Props, OtherDialogsObjectsStoreOnlyWhatTheUserChanged)
{
    // Stored values the fields cannot show: they stay while their field reads as shown.
    Place(ws, ObjectKind::Dust, 0, 0, 0, 0);
    TWorkDust& dust = ws.WorkDust[0];
    dust.DustType = 200;
    dust.Alpha = 5, dust.Beta = -6, dust.Gamma = 7;
    // Entry 133 is both shown and edited, so type 200 is kept and only the position is taken.
    ApplyDustProps(ws, *model, 0, {Px(3), 0, 0}, 133, 133);
    EXPECT_EQ(dust.DustType, 200);
    EXPECT_EQ(dust.X, Px(3));
    ApplyDustProps(ws, *model, 0, {Px(3), 0, 0}, 133, 12);
    EXPECT_EQ(dust.DustType, 12);
    EXPECT_EQ(dust.Alpha, 5); // the dialog shows no angles
    EXPECT_EQ(dust.Beta, -6);
    EXPECT_EQ(dust.Gamma, 7);

    TWorkShip& special = Ship(0, 10, 70, 3);
    special.Debris = 1;
    // Race 10 is shown at index 9, the entry of race 14. While both entries read as shown, race,
    // type, group and debris all stay.
    ApplySpecialProps(ws, *model, 0, {0, 0, 0}, {9, 5}, {9, 5});
    EXPECT_EQ(special.Race, 10); // shown like 14, stored as it was
    EXPECT_EQ(special.ShipType, 70);
    EXPECT_EQ(special.Group, 3);
    EXPECT_EQ(special.Debris, 1);
    // Changing both entries stores race 3 for index 2 and type 71 for index 6.
    ApplySpecialProps(ws, *model, 0, {0, 0, 0}, {9, 5}, {2, 6});
    EXPECT_EQ(special.Race, 3);
    EXPECT_EQ(special.ShipType, 71);
    // Only the race entry moves, from 2 to 9, so race 14 is stored while group and debris stay.
    ApplySpecialProps(ws, *model, 0, {0, 0, 0}, {2, 6}, {9, 6});
    EXPECT_EQ(special.Race, 14);
    EXPECT_EQ(special.Group, 3);
    EXPECT_EQ(special.Debris, 1);

    Place(ws, ObjectKind::Sun, 0, 0, 0, 0);
    TWorkSun& sun = ws.WorkSuns[0];
    sun.SunType = 99;
    sun.Color = 0x7F112233; // a high byte no swatch holds
    // The dialog's view is type entry 22 and the colour's low three bytes. Given as both shown and
    // edited, it changes only the position.
    const SunProps shownSun{22, ShownColor(sun.Color) & 0xFFFFFFu};
    ApplySunProps(ws, *model, 0, {0, 0, 5 * SysUnitsPerPixel}, shownSun, shownSun);
    EXPECT_EQ(sun.SunType, 99);
    EXPECT_EQ(sun.Color, 0x7F112233);
    // TopRect follows the new Z at system scale.
    EXPECT_EQ(sun.TopRect, TopRectOf(0, 5 * SysUnitsPerPixel, SysUnitsPerPixel));
    ApplySunProps(ws, *model, 0, {0, 0, 0}, shownSun, {3, 0x0080FF}); // an orange swatch
    EXPECT_EQ(sun.SunType, 3);
    // The swatch 0x0080FF is stored with its first and third bytes swapped, as 0xFF8000, and with
    // no high byte.
    EXPECT_EQ(sun.Color, 0xFF8000);

    Place(ws, ObjectKind::Planet, 0, 0, 0, 0);
    ws.WorkPlanets[0].PlanetType = 250;
    // Entry 19 is shown and returned, so type 250 stays; choosing 4 then stores it.
    ApplyPlanetProps(ws, *model, 0, {0, 0, 0}, 19, 19);
    EXPECT_EQ(ws.WorkPlanets[0].PlanetType, 250);
    ApplyPlanetProps(ws, *model, 0, {0, 0, 0}, 19, 4);
    EXPECT_EQ(ws.WorkPlanets[0].PlanetType, 4);
}

} // namespace
} // namespace object_props_tests
} // namespace zv
