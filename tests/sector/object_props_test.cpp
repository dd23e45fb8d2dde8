#include "editor/sector/object_props.h"

#include "editor/core/map_routines.h"
#include "editor/sector/sector_gates.h"
#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::Blk;
using test::Gate;
using test::Place;
using test::Px;
using test::Sec;

constexpr int Col = 5, Row = 5;
constexpr int TCol = 7, TRow = 3;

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
        n.StationTypeNames = Numbered("St", 263);
        n.ShipTypeNames = Numbered("Sh", 102);
        n.TradeProductNames = Numbered("Tr", 41);
        n.ResearchProductNames = Numbered("Re", 47);
        n.EquipDockProductNames = Numbered("Eq", 63);
        n.PirateBaseProductNames = Numbered("Pi", 57);
        n.RaceProductNames = Numbered("Ra", 5);
    }
    TWorkStation& Station(int slot, int race, int type, uint64_t products = 0)
    {
        Place(ws, ObjectKind::Station, slot, Px(1), Px(2), Px(3));
        TWorkStation& s = ws.WorkStations[static_cast<size_t>(slot)];
        s.Race = static_cast<uint8_t>(race);
        s.StationType = static_cast<int16_t>(type);
        s.Products = products;
        return s;
    }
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
    EXPECT_EQ(ProductMask({true, false, true}), 5u);
    std::vector<bool> all(70, true);
    EXPECT_EQ(ProductMask(all), ~uint64_t{0});
}

TEST_F(Props, StationsKeepWhatTheUserDidNotChoose)
{
    struct Case {
        const char* what;
        int race, type, raceIndex, typeIndex;
        int expectRace, expectType;
    };
    const Case cases[] = {
        {"owner 0 without a list", 0, 17, -1, -1, 0, 17},
        {"owner 10 without a list", 10, 203, -1, -1, 10, 203},
        {"owner 14 without a list", 14, 5, -1, -1, 14, 5},
        {"type outside the race's list", 1, 60, 0, -1, 1, 60},
        {"station 255 by its index", 6, 255, 5, 1, 6, 255},
        {"another race and type", 1, 0, 2, 3, 3, 105},
    };
    for (const Case& c : cases) {
        model->MapSaved = true;
        Station(0, c.race, c.type);
        StationProps p;
        p.At = {Px(9), 0, 0};
        p.RaceIndex = c.raceIndex;
        p.TypeIndex = c.typeIndex;
        ApplyStationProps(ws, *model, 0, p);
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
        ApplyStationProps(ws, *model, 0, p);
        EXPECT_EQ(ws.WorkStations[0].Products, c.expect) << c.what;
    }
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
    ApplyShipProps(ws, *model, 0, keep); // the carrier itself
    EXPECT_EQ(ws.WorkShips[0].Group, 3);

    ShipProps join;
    join.RaceIndex = 0;
    join.TypeIndex = 4;
    join.CarrierSlot = 1;
    ApplyShipProps(ws, *model, 3, join);
    EXPECT_EQ(ws.WorkShips[1].Group, 1); // the carrier opened a group first
    EXPECT_EQ(ws.WorkShips[3].Group, 1);

    ShipProps leave;
    leave.RaceIndex = 0;
    leave.TypeIndex = 4;
    leave.Unassign = true;
    ApplyShipProps(ws, *model, 2, leave);
    EXPECT_EQ(ws.WorkShips[2].Group, 0);

    ShipProps same; // ship 57 by its index: 55 to 58 share one name
    same.RaceIndex = 6;
    same.TypeIndex = 7;
    ApplyShipProps(ws, *model, 4, same);
    EXPECT_EQ(ws.WorkShips[4].ShipType, 57);
    ShipProps none; // an owner without a list keeps race and type
    Ship(5, 14, 30, 2);
    ApplyShipProps(ws, *model, 5, none);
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
    const auto lines = CarrierLines(ws, *model, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Slot, 0);
    EXPECT_EQ(lines[0].Group, 3); // not the 7 inside the name
    EXPECT_EQ(lines[0].Caption, "Big id=7 boat [id=3]");
    EXPECT_EQ(lines[1].Slot, 3);
    EXPECT_EQ(lines[2].Caption, "Sh2 [id=5]");
}

TEST_F(Props, GatesMoveWithTheirYawAndReLinkOnlyToANewTarget)
{
    Place(ws, ObjectKind::Gate, 0, 0, 0, Px(100));
    ws.WorkGates[0].GateKind = GateJump;
    ws.WorkGates[0].GateId = 4;
    ASSERT_TRUE(LinkWorkGate(ws, *model, 0, TCol, TRow));
    ws.WorkGates[0].Alpha = 0x1234;
    const auto blocks = model->ObjectTable;

    // The same position and target: nothing changes but the map's mark.
    EXPECT_TRUE(ApplyGateProps(ws, *model, 0, {{0, 0, Px(100)}, TCol, TRow}));
    EXPECT_EQ(ws.WorkGates[0].Alpha, 0x1234);
    EXPECT_TRUE(model->ObjectTable == blocks);
    EXPECT_FALSE(model->MapSaved);

    EXPECT_TRUE(ApplyGateProps(ws, *model, 0, {{Px(-200), 0, 0}, TCol, TRow}));
    EXPECT_EQ(ws.WorkGates[0].Alpha, GateYawFromPosition(Px(-200), 0, 0));
    EXPECT_TRUE(model->ObjectTable == blocks);

    EXPECT_FALSE(ApplyGateProps(ws, *model, 0, {{Px(-200), 0, 0}, 0, 0})); // an empty cell
    EXPECT_TRUE(model->ObjectTable == blocks);

    Sec(*model, 1, 1).Race = 4;
    EXPECT_TRUE(ApplyGateProps(ws, *model, 0, {{Px(-200), 0, 0}, 1, 1}));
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
    for (const Case& c : {Case{GateNorth, Col, Row - 1}, Case{GateBroken, TCol, TRow}, Case{GateJump, 255, 255}}) {
        Place(ws, ObjectKind::Gate, 0, 0, 0, 0);
        TWorkGate& g = ws.WorkGates[0];
        g.GateKind = c.kind;
        g.GateId = 4;
        g.TargetX = c.tx;
        g.TargetY = c.ty;
        EXPECT_FALSE(GateTargetEditable(g));
        EXPECT_TRUE(ApplyGateProps(ws, *model, 0, {{0, 0, 0}, 1, 1}));
        EXPECT_EQ(g.TargetX, c.tx);
        EXPECT_EQ(Sec(*model, 1, 1).GateCount, 0);
    }
}

TEST_F(Props, OtherDialogsObjects)
{
    Place(ws, ObjectKind::Dust, 0, 0, 0, 0);
    ws.WorkDust[0].Alpha = 5;
    ApplyDustProps(ws, *model, 0, {Px(3), 0, 0}, 12);
    EXPECT_EQ(ws.WorkDust[0].Alpha, 0);
    EXPECT_EQ(ws.WorkDust[0].DustType, 12);
    Ship(0, 0, 70, 4);
    ApplySpecialProps(ws, *model, 0, {0, 0, 0}, -1, 5);
    EXPECT_EQ(ws.WorkShips[0].Race, 0);
    EXPECT_EQ(ws.WorkShips[0].ShipType, 70);
    EXPECT_EQ(ws.WorkShips[0].Group, 0);
    ApplySpecialProps(ws, *model, 0, {0, 0, 0}, 9, 0);
    EXPECT_EQ(ws.WorkShips[0].Race, 14);
    Place(ws, ObjectKind::Sun, 0, 0, 0, 0);
    ApplySunProps(ws, *model, 0, {0, 0, 5 * SysUnitsPerPixel}, 3, 0xAABBCC);
    EXPECT_EQ(ws.WorkSuns[0].Color, 0xCCBBAA);
    EXPECT_EQ(ws.WorkSuns[0].TopRect, TopRectOf(0, 5 * SysUnitsPerPixel, SysUnitsPerPixel));
}

} // namespace
} // namespace zv
