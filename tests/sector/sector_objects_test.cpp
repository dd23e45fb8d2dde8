/*
 * Tests the sector editor's object helpers over a SectorWorkspace. These cover the object codes
 * that name one slot of one kind, free-slot search, icons, the draw list and hit testing in each
 * view and zoom, and the texts shown for objects, the caption and the coordinate panels. A code is
 * a kind's base with a slot index added, and UsedObject, DrawList, HitTest and the description
 * functions all work only on slots whose Used flag is set. Descriptions join SectorEditorTexts
 * pieces with model data, so the Described fixture first sets known texts, names and races. The
 * last tests load the real language files and check random heights and distances.
 */
#include "editor/sector/sector_objects.h"

#include "editor/core/language.h"
#include "editor/core/one_line_text.h"
#include "editor/core/random.h"
#include "editor/core/text_codec.h"
#include "editor/core/type_tables.h"
#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace zv {
namespace {

using test::Place;
using test::Px;

TEST(ObjectCode, EncodesAndDecodesEveryKindAtItsEdges)
{
    struct Case {
        int Code;
        bool Valid;
        ObjectKind Kind;
        int Slot;
    };
    // Each kind owns a band of codes: gates 0..15, stations 1000..1063, ships 2000..2127,
    // asteroids 3000..3255, dust 4000..4063; for planets and suns the slot is subtracted from -100
    // and -200, so -109 is planet 9. Every code just outside a band, and both int extremes, decode
    // to nothing.
    const Case cases[] = {
        {0, true, ObjectKind::Gate, 0},         {15, true, ObjectKind::Gate, 15},
        {16, false, {}, 0},                     {999, false, {}, 0},
        {1000, true, ObjectKind::Station, 0},   {1063, true, ObjectKind::Station, 63},
        {1064, false, {}, 0},                   {2000, true, ObjectKind::Ship, 0},
        {2127, true, ObjectKind::Ship, 127},    {2128, false, {}, 0},
        {3000, true, ObjectKind::Asteroid, 0},  {3255, true, ObjectKind::Asteroid, 255},
        {3256, false, {}, 0},                   {4000, true, ObjectKind::Dust, 0},
        {4063, true, ObjectKind::Dust, 63},     {4064, false, {}, 0},
        {-100, true, ObjectKind::Planet, 0},    {-109, true, ObjectKind::Planet, 9},
        {-110, false, {}, 0},                   {-200, true, ObjectKind::Sun, 0},
        {-209, true, ObjectKind::Sun, 9},       {-210, false, {}, 0},
        {-1, false, {}, 0},                     {-99, false, {}, 0},
        {std::numeric_limits<int>::min(), false, {}, 0},
        {std::numeric_limits<int>::max(), false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        const std::optional<ObjectRef> ref = DecodeObjectCode(c.Code);
        // ASSERT ends the case before an empty result would be dereferenced below.
        ASSERT_EQ(ref.has_value(), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(*ref, (ObjectRef{c.Kind, c.Slot}));
            // Encoding the decoded reference must give back the same code.
            EXPECT_EQ(ObjectCodeOf(*ref), c.Code);
        }
    }
}

TEST(ObjectCode, UsedObjectNeedsTheSlotInUse)
{
    SectorWorkspace ws;
    Place(ws, ObjectKind::Station, 5, 0, 0, 0);
    EXPECT_TRUE(ws.UsedObject(1005).has_value());
    EXPECT_FALSE(ws.UsedObject(1004).has_value());
    // UsedObject requires the slot's Used flag as well as a valid code, so clearing the flag alone
    // hides station 5.
    ws.WorkStations[5].Used = 0;
    EXPECT_FALSE(ws.UsedObject(1005).has_value());
    EXPECT_FALSE(ws.UsedObject(NoObject).has_value());
    // Slot 16 lies past the gate band and -1 before it; IsUsed answers false for both.
    EXPECT_FALSE(ws.IsUsed({ObjectKind::Gate, 16}));
    EXPECT_FALSE(ws.IsUsed({ObjectKind::Gate, -1}));
}

TEST(FreeSlot, FirstFreeSlotOfEachKindAndNoneWhenFull)
{
    SectorWorkspace ws;
    // FindFreeSlot takes a kind index (here 0 is gates, 1 stations, 3 asteroids, 4 suns). A fresh
    // workspace has slot 0 free in every kind, and indices outside the kinds give -1.
    for (int kind = 0; kind < ObjectKindCount; ++kind)
        EXPECT_EQ(FindFreeSlot(ws, kind), 0) << kind;
    EXPECT_EQ(FindFreeSlot(ws, 7), -1);
    EXPECT_EQ(FindFreeSlot(ws, -1), -1);

    ws.WorkStations[0].Used = 1;
    ws.WorkStations[1].Used = 1;
    ws.WorkStations[3].Used = 1;
    // The lowest unused slot is returned, so with 0, 1 and 3 taken, station slot 2 comes first.
    EXPECT_EQ(FindFreeSlot(ws, 1), 2);
    test::UseSlots(ws.WorkGates);
    EXPECT_EQ(FindFreeSlot(ws, 0), -1);
    ws.WorkGates[9].Used = 0;
    // Freeing one slot of a full table makes exactly that slot the answer.
    EXPECT_EQ(FindFreeSlot(ws, 0), 9);
    test::UseSlots(ws.WorkSuns);
    EXPECT_EQ(FindFreeSlot(ws, 4), -1);
}

TEST(FreeSlot, AsteroidsStopAtWhatTheCountByteStores)
{
    SectorWorkspace ws;
    // Marks MaxUsedEntries - 1 asteroid slots as used, which leaves slot 254 as the first free
    // one.
    test::UseSlots(ws.WorkAsteroids, MaxUsedEntries - 1);
    EXPECT_EQ(FindFreeSlot(ws, 3), 254);
    ws.WorkAsteroids[254].Used = 1;
    // 255 used: a 256th would be lost when the sector is packed.
    EXPECT_EQ(FindFreeSlot(ws, 3), -1);
    // Once back under the count limit, the lowest free slot is found again, even far from the end.
    ws.WorkAsteroids[7].Used = 0;
    EXPECT_EQ(FindFreeSlot(ws, 3), 7);
    test::UseSlots(ws.WorkAsteroids);
    EXPECT_EQ(FindFreeSlot(ws, 3), -1);
}

TEST(Icons, TypeIconsAndGateKinds)
{
    EXPECT_EQ(StationTypeIcon(0), StationTypeTable[0].Icon);
    EXPECT_EQ(StationTypeIcon(262), StationTypeTable[262].Icon);
    EXPECT_EQ(ShipTypeIcon(101), ShipTypeTable[101].Icon);
    // Station types outside the type table, INT_MIN included, give icon 0 instead of a table
    // entry; ship types behave the same way below.
    for (int bad : {-1, 263, 1000, std::numeric_limits<int>::min()})
        EXPECT_EQ(StationTypeIcon(bad), 0) << bad;
    for (int bad : {-1, 102, 255})
        EXPECT_EQ(ShipTypeIcon(bad), 0) << bad;

    struct Case {
        uint8_t Kind;
        int8_t Id;
        int Icon;
    };
    // A gate Id of 4 or more gives the GateJump icon whatever the kind, as GateSouth with Id 5 and
    // GateBroken with Id 4 show. Kinds 0 and 7 give 0, and a negative Id keeps the kind's own
    // icon.
    const Case gates[] = {
        {GateNorth, 0, 54}, {GateSouth, 1, 55}, {GateWest, 2, 56}, {GateEast, 3, 57}, {GateBroken, 0, 71},
        {GateJump, 4, 58},  {0, 0, 0},          {7, 2, 0},          {GateSouth, 5, 58}, {GateNorth, -1, 54},
        {GateBroken, 4, 58},
    };
    for (const Case& c : gates)
        EXPECT_EQ(GateIcon(test::Gate(c.Kind, c.Id, 0, 0, 0)), c.Icon) << int{c.Kind} << "/" << int{c.Id};

    SectorWorkspace ws;
    struct ShipCase {
        uint8_t Type;
        int Icon;
    };
    // Ship icons follow the ship type: types 65 to 67 are checked for their own icons, type 0
    // takes its table entry, and type 200, past the table, gives 0.
    for (const ShipCase& c : {ShipCase{65, 70}, ShipCase{66, 69}, ShipCase{67, 69}, ShipCase{0, ShipTypeTable[0].Icon},
                              ShipCase{200, 0}}) {
        ws.WorkShips[0].ShipType = c.Type;
        EXPECT_EQ(ObjectIcon(ws, {ObjectKind::Ship, 0}), c.Icon) << int{c.Type};
    }
    EXPECT_EQ(ObjectIcon(ws, {ObjectKind::Asteroid, 0}), 37);
    EXPECT_EQ(ObjectIcon(ws, {ObjectKind::Sun, 0}), 73);
    EXPECT_EQ(ObjectIcon(ws, {ObjectKind::Planet, 0}), 74);
    EXPECT_EQ(ObjectIcon(ws, {ObjectKind::Dust, 0}), 75);
}

TEST(DrawList, ShowsOnlyTheViewsKindsInPaintingOrder)
{
    SectorWorkspace ws;
    Place(ws, ObjectKind::Asteroid, 2, 0, 0, 0);
    Place(ws, ObjectKind::Ship, 0, 0, 0, 0);
    Place(ws, ObjectKind::Station, 1, 0, Px(3), Px(-2));
    Place(ws, ObjectKind::Gate, 4, 0, 0, 0);
    Place(ws, ObjectKind::Dust, 0, 0, 0, 0);
    Place(ws, ObjectKind::Planet, 0, 0, 0, 0);
    Place(ws, ObjectKind::Sun, 3, 0, 0, 0);
    ws.WorkShips[1].Used = 0; // a free slot with old fields is never drawn
    ws.WorkShips[1].X = 5;

    auto codes = [](const std::vector<DrawItem>& items) {
        std::vector<int> c;
        for (const DrawItem& i : items)
            c.push_back(i.Code);
        return c;
    };
    // The normal view paints dust first, then gates, stations, ships and asteroids. It leaves out
    // the planet, the sun and the free ship slot 1.
    EXPECT_EQ(codes(DrawList(ws)), (std::vector<int>{4000, 4, 1001, 2000, 3002}));
    const std::vector<DrawItem> top = DrawList(ws);
    // The rectangle used is the one stored for the current view: TopRect until FrontView is set,
    // then FrontRect.
    EXPECT_EQ(top[2].Rect, ws.WorkStations[1].TopRect);
    ws.State.FrontView = true;
    EXPECT_EQ(DrawList(ws)[2].Rect, ws.WorkStations[1].FrontRect);
    // The two rectangles differ for this station, so the check above proves the view switch took
    // effect.
    EXPECT_NE(ws.WorkStations[1].FrontRect, ws.WorkStations[1].TopRect);
    ws.State.SysObjMode = true;
    const std::vector<DrawItem> sys = DrawList(ws);
    // System-object mode draws only suns and then planets, with the fixed sun and planet icons.
    EXPECT_EQ(codes(sys), (std::vector<int>{-203, -100}));
    EXPECT_EQ(sys[0].Icon, 73);
    EXPECT_EQ(sys[1].Icon, 74);
}

TEST(HitTest, LaterCategoriesWinAndOnlyTheViewsKindsCount)
{
    SectorWorkspace ws;
    // Everything at the origin: drawn at (1245, 1244) .. (1255, 1256) at zoom 1.
    Place(ws, ObjectKind::Gate, 0, 0, 0, 0);
    EXPECT_EQ(HitTest(ws, 1250, 1250), 0);
    Place(ws, ObjectKind::Station, 2, 0, 0, 0);
    // Each object in a later category takes the point from those before it, in painting order:
    // gate, station, ship, asteroid, dust.
    EXPECT_EQ(HitTest(ws, 1250, 1250), 1002);
    Place(ws, ObjectKind::Ship, 7, 0, 0, 0);
    Place(ws, ObjectKind::Ship, 9, 0, 0, 0);
    // Within one category the lowest slot wins, so ship 7 beats ship 9 at the same spot.
    EXPECT_EQ(HitTest(ws, 1250, 1250), 2007); // first slot of a category
    Place(ws, ObjectKind::Asteroid, 0, 0, 0, 0);
    EXPECT_EQ(HitTest(ws, 1250, 1250), 3000);
    Place(ws, ObjectKind::Dust, 1, 0, 0, 0);
    EXPECT_EQ(HitTest(ws, 1250, 1250), 4001);
    // Edges: left and top included, right and bottom excluded.
    EXPECT_EQ(HitTest(ws, 1245, 1244), 4001);
    EXPECT_EQ(HitTest(ws, 1255, 1256), 4001);
    EXPECT_EQ(HitTest(ws, 1256, 1250), NoObject);
    EXPECT_EQ(HitTest(ws, 1250, 1257), NoObject);
    EXPECT_EQ(HitTest(ws, 1244, 1250), NoObject);

    // Suns and planets are not in the normal view, and nothing else in theirs.
    Place(ws, ObjectKind::Planet, 4, 0, 0, 0);
    Place(ws, ObjectKind::Sun, 1, Px(100) * 40, 0, 0);
    // This sun is hit 100 pixels right of the origin objects, at x = 1350, but the normal view
    // skips suns, so nothing is found there.
    EXPECT_EQ(HitTest(ws, 1350, 1250), NoObject);
    ws.State.SysObjMode = true;
    // In system mode only suns and planets count; planet 4 at the origin gives -104.
    EXPECT_EQ(HitTest(ws, 1250, 1250), -104);
    EXPECT_EQ(HitTest(ws, 1350, 1250), -201);
    Place(ws, ObjectKind::Sun, 0, 0, 0, 0);
    // Suns are checked after planets, so a sun placed over the planet wins.
    EXPECT_EQ(HitTest(ws, 1250, 1250), -200); // a sun over a planet
}

TEST(HitTest, UsesTheDrawnBoxOfTheCurrentViewAndZoom)
{
    SectorWorkspace ws;
    // Top view box at unzoomed (1245, 1244): drawn at zoom 4 from (4995, 4994).
    Place(ws, ObjectKind::Station, 0, 0, Px(100), 0);
    ws.State.Zoom = 4;
    EXPECT_EQ(HitTest(ws, 4995, 4994), 1000);
    EXPECT_EQ(HitTest(ws, 5005, 5006), 1000);
    EXPECT_EQ(HitTest(ws, 5006, 5000), NoObject);
    EXPECT_EQ(HitTest(ws, 1250, 1250), NoObject); // the unzoomed box is not hit
    // Front view: Y = 100 px up.
    ws.State.FrontView = true;
    EXPECT_EQ(HitTest(ws, 5000, 5000), NoObject);
    // The front view draws Y upward: the centre row becomes 1250 - 100 = 1150 before zooming, so
    // row 4600 is hit and 5000 is not.
    EXPECT_EQ(HitTest(ws, 5000, (1250 - 100) * 4), 1000);
}

// ---------------------------------------------------------------- descriptions

SectorEditorTexts Texts()
{
    // Fixed, recognisable texts. The prefixes end in a blank and the ore texts end in ')', as the
    // language-file test below requires, because descriptions join these pieces with nothing
    // between them.
    SectorEditorTexts t;
    t.StarType = "Star ";
    t.PlanetType = "Planet ";
    t.DustType = "Dust ";
    t.BrokenGate = "Broken gate";
    t.GateIn = "Gate to %s (%d, %d)";
    t.Debris = " (wreck)";
    t.AstOre = "ore)";
    t.AstSil = "silicon)";
    t.AstSar = "sarvite)";
    t.Aster = "Asteroid (";
    t.ResHint = "Yield: ";
    t.FmtCoord = "[%.1f %.1f %.1f]";
    t.Untitled = "Untitled";
    t.CaptionFmt = "Sector %s [%d, %d]";
    return t;
}

// Fixture holding a model with type, race, custom and sector names, a workspace and fixed texts;
// Describe runs DescribeObject over all three.
struct Described : testing::Test {
    std::unique_ptr<MapModel> model = test::SavedModel();
    SectorWorkspace ws;
    SectorEditorTexts texts = Texts();

    void SetUp() override
    {
        model->Names.StationTypeNames = {"Dock", "Mine", "Farm"};
        model->Names.ShipTypeNames = {"Scout", "Hauler"};
        model->RaceNames[1] = "Ardan";
        // Only index 10 is named here; a race of 14 is shown with this name below.
        model->RaceNames[10] = "Unknown";
        // Custom names are "id=name" entries, trimmed of blanks around the id and the name; of the
        // two entries for id 12, the first is used.
        model->CustomNames = {"7=Old Mill", " 12 = Far Post ", "12=second wins not"};
        model->SectorTexts[3][4].Name = "Home";
    }
    QString Describe(int code) const { return DescribeObject(ws, *model, texts, code); }
};

TEST_F(Described, SystemObjectsAndDustByTypeNumber)
{
    Place(ws, ObjectKind::Sun, 0, 222000, -444000, 0);
    ws.WorkSuns[0].SunType = 3;
    Place(ws, ObjectKind::Planet, 2, 0, 0, 111000);
    ws.WorkPlanets[2].PlanetType = 12;
    Place(ws, ObjectKind::Dust, 5, 0, 0, 0);
    ws.WorkDust[5].DustType = 255;
    // Positions show 222000 units as 1.0, so 111000 gives 0.5. Suns, planets and dust show their
    // type number after the kind text.
    EXPECT_EQ(Describe(-200), QStringLiteral("Star 3; [1.0 -2.0 0.0]"));
    EXPECT_EQ(Describe(-102), QStringLiteral("Planet 12; [0.0 0.0 0.5]"));
    EXPECT_EQ(Describe(4005), QStringLiteral("Dust 255; [0.0 0.0 0.0]"));
}

TEST_F(Described, GatesNameTheirTargetThroughTheTable)
{
    Place(ws, ObjectKind::Gate, 0, 0, 0, 0);
    // The gate's target cell comes from Gate()'s third and fourth arguments, and the sector name
    // stored at that cell fills the format.
    ws.WorkGates[0] = {test::Gate(GateNorth, 0, 3, 4, 1), {}, {}, 1};
    ws.WorkGates[1] = {test::Gate(GateJump, 4, 5, 6, 4), {}, {}, 1};
    // Cell (25, 200) lies outside the sector table, so the name is empty rather than Untitled, and
    // the blank before it is dropped instead of doubled.
    ws.WorkGates[2] = {test::Gate(GateJump, 5, 25, 200, 4), {}, {}, 1}; // from a damaged file
    // A broken gate shows only its fixed text and no target, even with a valid cell.
    ws.WorkGates[3] = {test::Gate(GateBroken, 0, 3, 4, 1), {}, {}, 1};
    EXPECT_EQ(Describe(0), QStringLiteral("Gate to Home (3, 4); [0.0 0.0 0.0]"));
    EXPECT_EQ(Describe(1), QStringLiteral("Gate to Untitled (5, 6); [0.0 0.0 0.0]"));
    EXPECT_EQ(Describe(2), QStringLiteral("Gate to (25, 200); [0.0 0.0 0.0]"));
    EXPECT_EQ(Describe(3), QStringLiteral("Broken gate; [0.0 0.0 0.0]"));
}

TEST_F(Described, StationsAndShipsByTypeWreckCustomNameAndRace)
{
    struct Case {
        const char* Name;
        int16_t Type;
        uint8_t Debris;
        int32_t NameId;
        uint8_t Race;
        const char* Expected;
    };
    // A positive NameId with an entry replaces both the type name and the wreck mark; an id with
    // no entry gives an empty name, and a zero or negative id keeps the type. The race part
    // follows only for a nonzero race, and a race with no name leaves "; " with nothing after it.
    const Case cases[] = {
        {"plain", 1, 0, 0, 1, "Mine; Ardan; [0.0 0.0 0.0]"},
        {"wreck", 2, 1, 0, 0, "Farm (wreck); [0.0 0.0 0.0]"},
        {"custom name replaces type and wreck mark", 2, 1, 7, 1, "Old Mill; Ardan; [0.0 0.0 0.0]"},
        {"custom name first key, trimmed", 0, 0, 12, 0, "Far Post; [0.0 0.0 0.0]"},
        {"missing custom name", 0, 0, 50000, 1, "; Ardan; [0.0 0.0 0.0]"},
        {"negative name id keeps the type", 0, 0, -3, 0, "Dock; [0.0 0.0 0.0]"},
        {"type outside the list", 300, 0, 0, 0, "; [0.0 0.0 0.0]"},
        {"negative type", -5, 1, 0, 0, " (wreck); [0.0 0.0 0.0]"},
        {"race 14 is the unknown owner", 0, 0, 0, 14, "Dock; Unknown; [0.0 0.0 0.0]"},
        {"race outside the names", 0, 0, 0, 200, "Dock; ; [0.0 0.0 0.0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case reuses station slot 3 and sets all four fields afresh.
        Place(ws, ObjectKind::Station, 3, 0, 0, 0);
        TWorkStation& s = ws.WorkStations[3];
        s.StationType = c.Type;
        s.Debris = c.Debris;
        s.NameId = c.NameId;
        s.Race = c.Race;
        EXPECT_EQ(Describe(1003), QString::fromLatin1(c.Expected));
    }
    Place(ws, ObjectKind::Ship, 0, 0, 0, 0);
    ws.WorkShips[0].ShipType = 1;
    ws.WorkShips[0].Race = 1;
    ws.WorkShips[0].Debris = 1;
    EXPECT_EQ(Describe(2000), QStringLiteral("Hauler (wreck); Ardan; [0.0 0.0 0.0]"));
    // Type 101 is inside ShipTypeTable (its icon is checked above) but past the two names given
    // here, so the name is empty and the wreck mark follows directly.
    ws.WorkShips[0].ShipType = 101; // no name in a short list
    EXPECT_EQ(Describe(2000), QStringLiteral(" (wreck); Ardan; [0.0 0.0 0.0]"));
}

TEST_F(Described, AsteroidsOreAndYieldWithoutSeparatorBetween)
{
    Place(ws, ObjectKind::Asteroid, 0, 0, 0, 0);
    // The ore text closes the parenthesis and the yield hint follows at once, giving
    // "(ore)Yield:". An ore index past the three texts leaves "Asteroid (" with no ore text.
    const char* expected[] = {"Asteroid (ore)Yield: 40; [0.0 0.0 0.0]", "Asteroid (silicon)Yield: 40; [0.0 0.0 0.0]",
                              "Asteroid (sarvite)Yield: 40; [0.0 0.0 0.0]", "Asteroid (Yield: 40; [0.0 0.0 0.0]"};
    for (uint8_t ore = 0; ore < 4; ++ore) {
        ws.WorkAsteroids[0].Ore = ore;
        ws.WorkAsteroids[0].Yield = 40;
        EXPECT_EQ(Describe(3000), QString::fromLatin1(expected[ore])) << int{ore};
    }
    ws.WorkAsteroids[0].Ore = 200;
    EXPECT_EQ(Describe(3000), QString::fromLatin1(expected[3]));
}

TEST_F(Described, NothingForFreeSlotsAndUnknownCodes)
{
    // The type is set but the slot is not marked used, so code 1000 must still describe nothing;
    // codes 16, 5000 and -300 decode to no object.
    ws.WorkStations[0].StationType = 1; // old fields of a free slot
    for (int code : {NoObject, 1000, 16, 5000, -300})
        EXPECT_TRUE(Describe(code).isEmpty()) << code;
}

TEST_F(Described, CaptionAndCoordinatePanels)
{
    // The caption fills CaptionFmt with the sector's name and cell; an empty name gives the
    // Untitled text, and a name stored as CP1251 is converted back for display.
    EXPECT_EQ(SectorCaption(*model, texts, 3, 4), QStringLiteral("Sector Home [3, 4]"));
    EXPECT_EQ(SectorCaption(*model, texts, 0, 0), QStringLiteral("Sector Untitled [0, 0]"));
    model->SectorTexts[1][0].Name = Utf8ToCp1251("Дом");
    EXPECT_EQ(SectorCaption(*model, texts, 1, 0), QStringLiteral("Sector Дом [1, 0]"));

    // In the top view the second component is Z, so panel 1 stays empty; in the front view it is Y
    // and panel 2 stays empty. Panels show three decimals on the same scale, so 333 units give
    // 0.002.
    const CoordinateTexts top = CoordinatesOf({222000, -111000}, false);
    EXPECT_EQ(top.Panel[0], QStringLiteral("X=1.000"));
    EXPECT_TRUE(top.Panel[1].isEmpty());
    EXPECT_EQ(top.Panel[2], QStringLiteral("Z=-0.500"));
    const CoordinateTexts front = CoordinatesOf({0, 333}, true);
    EXPECT_EQ(front.Panel[1], QStringLiteral("Y=0.002"));
    EXPECT_TRUE(front.Panel[2].isEmpty());
}

// Status panels and descriptions show a position that rounds to zero without a sign,
// and keep the sign of one that shows a digit: both sides of the bound of the third
// decimal (111 units is 0.0005 km), on every axis and panel.
TEST_F(Described, NearZeroPositionsShowNoSign)
{
    // -110 units is under 0.0005 and prints as 0.000 without a minus sign; -112 is just over and
    // keeps it, as -0.001.
    const CoordinateTexts top = CoordinatesOf({-110, -3}, false);
    EXPECT_EQ(top.Panel[0], QStringLiteral("X=0.000"));
    EXPECT_EQ(top.Panel[2], QStringLiteral("Z=0.000"));
    const CoordinateTexts front = CoordinatesOf({-112, -3}, true);
    EXPECT_EQ(front.Panel[0], QStringLiteral("X=-0.001"));
    EXPECT_EQ(front.Panel[1], QStringLiteral("Y=0.000"));
    const CoordinateTexts below = CoordinatesOf({-1, -112}, true);
    EXPECT_EQ(below.Panel[0], QStringLiteral("X=0.000"));
    EXPECT_EQ(below.Panel[1], QStringLiteral("Y=-0.001"));

    texts.FmtCoord = "X=%.3f  Y=%.3f  Z=%.3f km";
    // Place returns the code of the object it placed, used here to describe the sun.
    const int sun = Place(ws, ObjectKind::Sun, 0, -112, -3, -110);
    ws.WorkSuns[0].SunType = 3;
    // The description lists X, Y and Z in that order, whatever the view.
    EXPECT_EQ(Describe(sun), QStringLiteral("Star 3; X=-0.001  Y=0.000  Z=0.000 km"));
    ws.WorkSuns[0].X = -110;
    ws.WorkSuns[0].Y = -666000;
    ws.WorkSuns[0].Z = -112;
    EXPECT_EQ(Describe(sun), QStringLiteral("Star 3; X=0.000  Y=-3.000  Z=-0.001 km"));
}

// The target name goes where the format puts it; a missing one leaves no double blank
// behind, and the name's place is known even where the same letters come earlier.
TEST(GateTargetTexts, NameInItsPlaceAndNoDoubleBlankWithout)
{
    struct Case {
        const char* Format;
        const char* Name;
        const char* Expected;
        qsizetype From, Length;
    };
    // NameFrom and NameLength give the name's place in the result: in the second case the name
    // "to" is found at 8, not at the format's earlier "to". With an empty name the blank before %s
    // is dropped, or the one after it when %s starts the format, and From still marks where the
    // name would be; after "(" no blank is removed.
    const Case cases[] = {
        {"Gate to %s [%d, %d]", "Far", "Gate to Far [25, 17]", 8, 3},
        {"Gate to %s [%d, %d]", "to", "Gate to to [25, 17]", 8, 2},
        {"Gate to %s [%d, %d]", "", "Gate to [25, 17]", 8, 0},
        {"Ворота в %s [%d, %d]", "", "Ворота в [25, 17]", 9, 0},
        {"%s [%d, %d]", "", "[25, 17]", 0, 0},
        {"Gate to %s", "", "Gate to", 7, 0},
        {"Gate to (%s) [%d, %d]", "", "Gate to () [25, 17]", 9, 0},
        // A precision that cuts the name: the text as the format gives it, no name place.
        {"Gate to %.3s [%d, %d]", "Farther", "Gate to Far [25, 17]", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Format);
        const NamedText t = GateTargetText(QString::fromUtf8(c.Format), QString::fromUtf8(c.Name), 25, 17);
        EXPECT_EQ(t.Text, QString::fromUtf8(c.Expected));
        EXPECT_EQ(t.NameFrom, c.From);
        EXPECT_EQ(t.NameLength, c.Length);
    }
}

// The part of a description a narrow panel shortens: a gate's target name (not its
// cell), a station's or ship's name (not its wreck mark), else the kind text.
TEST_F(Described, EachDescriptionMarksItsName)
{
    model->SectorTexts[5][6].Name = "A very long name of a sector far away";
    ws.WorkGates[0] = {test::Gate(GateJump, 4, 5, 6, 4), {}, {}, 1};
    ws.WorkGates[1] = {test::Gate(GateJump, 5, 25, 200, 4), {}, {}, 1};
    ws.WorkGates[2] = {test::Gate(GateBroken, 0, 3, 4, 1), {}, {}, 1};
    Place(ws, ObjectKind::Station, 0, 0, 0, 0);
    ws.WorkStations[0].StationType = 2;
    ws.WorkStations[0].Debris = 1;
    ws.WorkStations[0].Race = 1;
    Place(ws, ObjectKind::Ship, 0, 0, 0, 0);
    // This custom name contains "; ", the same separator that joins the parts, so the name must be
    // found by its recorded place, not by searching the text.
    model->CustomNames.push_back("9=Keep; Watch");
    ws.WorkShips[0].NameId = 9;
    ws.WorkShips[0].Race = 1;
    Place(ws, ObjectKind::Asteroid, 0, 0, 0, 0);
    ws.WorkAsteroids[0].Yield = 7;
    struct Case {
        int Code;
        const char* Name;
        const char* Text;
    };
    // The marked part is the target name for a gate, the broken-gate text, the custom or type name
    // without the wreck mark for stations and ships, and the whole kind-and-yield text for an
    // asteroid.
    const Case cases[] = {
        {0, "A very long name of a sector far away", "Gate to A very long name of a sector far away (5, 6); "},
        {1, "", "Gate to (25, 200); "},
        {2, "Broken gate", "Broken gate; "},
        {1000, "Farm", "Farm (wreck); Ardan; "},
        {2000, "Keep; Watch", "Keep; Watch; Ardan; "},
        {3000, "Asteroid (ore)Yield: 7", "Asteroid (ore)Yield: 7; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        const NamedText d = DescribeObjectNamed(ws, *model, texts, c.Code);
        EXPECT_EQ(d.Text, QString::fromLatin1(c.Text) + QStringLiteral("[0.0 0.0 0.0]"));
        EXPECT_EQ(d.Text.mid(d.NameFrom, d.NameLength), QString::fromLatin1(c.Name));
        EXPECT_EQ(d.Text, Describe(c.Code));
    }
    // For a gate with no target name, the empty mark still sits at 8, right after "Gate to ".
    EXPECT_EQ(DescribeObjectNamed(ws, *model, texts, 1).NameFrom, 8);
}

// Names of megabytes reach the caption and the hover text cut short, their start in
// front and the rest of the line (cell, owner, position) kept; the map keeps them whole.
TEST_F(Described, VeryLongNamesAreCutForOneLine)
{
    // 3 << 20 is 3145728 characters, far past OneLineTextLimit.
    const std::string sector = "Home" + std::string(3 << 20, 'h');
    const std::string target = "Far" + std::string(3 << 20, 'f');
    const std::string custom = "7=Mill" + std::string(3 << 20, 'm');
    model->SectorTexts[3][4].Name = sector;
    model->SectorTexts[5][6].Name = target;
    model->CustomNames = {custom};
    ws.WorkGates[0] = {test::Gate(GateNorth, 0, 5, 6, 1), {}, {}, 1};
    Place(ws, ObjectKind::Station, 0, 0, 0, 0);
    ws.WorkStations[0].NameId = 7;
    ws.WorkStations[0].Race = 1;
    // A type name from the text file has no bound either; the wreck mark and the race
    // after it stay in sight.
    model->Names.ShipTypeNames = {"Scout", "Hauler" + std::string(3 << 20, 'u')};
    Place(ws, ObjectKind::Ship, 0, 0, 0, 0);
    ws.WorkShips[0].ShipType = 1;
    ws.WorkShips[0].Race = 1;
    ws.WorkShips[0].Debris = 1;
    const QString ellipsis(QChar(0x2026));
    struct Case {
        const char* Name;
        QString Text, Start, End;
    };
    const Case cases[] = {
        {"caption", SectorCaption(*model, texts, 3, 4), QStringLiteral("Sector Homehhh"),
         ellipsis + QStringLiteral(" [3, 4]")},
        {"gate", Describe(0), QStringLiteral("Gate to Farfff"), ellipsis + QStringLiteral(" (5, 6); [0.0 0.0 0.0]")},
        {"station", Describe(1000), QStringLiteral("Millmmm"), ellipsis + QStringLiteral("; Ardan; [0.0 0.0 0.0]")},
        {"ship type", Describe(2000), QStringLiteral("Hauleruuu"),
         ellipsis + QStringLiteral(" (wreck); Ardan; [0.0 0.0 0.0]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The whole line stays within OneLineTextLimit plus 40 characters of room for the rest of
        // the line.
        EXPECT_LE(c.Text.size(), OneLineTextLimit + 40);
        EXPECT_TRUE(c.Text.startsWith(c.Start)) << c.Text.left(40).toStdString();
        EXPECT_TRUE(c.Text.endsWith(c.End)) << c.Text.right(40).toStdString();
    }
    // The name marked is the cut name, its "..." included: what a narrow panel shortens
    // further leaves the rest of the line, the wreck mark with it.
    const struct {
        int Code;
        const char* Before;
        const char* Start;
        const char* After;
    } marked[] = {
        {0, "Gate to ", "Farfff", " (5, 6); [0.0 0.0 0.0]"},
        {1000, "", "Millmmm", "; Ardan; [0.0 0.0 0.0]"},
        {2000, "", "Hauleruuu", " (wreck); Ardan; [0.0 0.0 0.0]"},
    };
    for (const auto& m : marked) {
        SCOPED_TRACE(m.Code);
        const NamedText d = DescribeObjectNamed(ws, *model, texts, m.Code);
        const QString name = d.Text.mid(d.NameFrom, d.NameLength);
        EXPECT_EQ(d.Text.left(d.NameFrom).toStdString(), m.Before);
        EXPECT_EQ(d.Text.mid(d.NameFrom + d.NameLength).toStdString(), m.After);
        EXPECT_TRUE(name.startsWith(QLatin1String(m.Start))) << name.left(40).toStdString();
        // The ellipsis (U+2026) belongs to the marked name, so shortening the name further still
        // leaves the cell, wreck mark, race and position behind it.
        EXPECT_TRUE(name.endsWith(ellipsis)) << name.right(40).toStdString();
    }
    // Only the shown text is cut; the model's names keep their full length.
    EXPECT_EQ(model->SectorTexts[3][4].Name, sector);
    EXPECT_EQ(model->SectorTexts[5][6].Name, target);
    EXPECT_EQ(model->CustomNames, std::vector<std::string>{custom});
    EXPECT_EQ(model->Names.ShipTypeNames.at(1).size(), 6u + (3u << 20));
}

TEST(EditorTexts, EveryLanguageFileGivesTheTextsAndTheirAddedParts)
{
    for (const char* file : {"English.ini", "Russian.ini"}) {
        SCOPED_TRACE(file);
        Language lang;
        TLanguageRec rec;
        // ZV_SOURCE_DIR points the test at the language files in the source tree.
        rec.IniFile = QStringLiteral(ZV_SOURCE_DIR "/languages/") + QString::fromLatin1(file);
        ASSERT_TRUE(lang.Load(rec));
        const SectorEditorTexts t = LoadSectorEditorTexts(lang);
        for (const QString* text : {&t.FScale, &t.BrokenGate, &t.GateIn, &t.Aster, &t.FmtCoord, &t.DelObjects,
                                    &t.CaptionFmt, &t.Untitled, &t.Mode[0], &t.Mode[4]})
            EXPECT_FALSE(text->isEmpty());
        // These texts are joined directly to a number or name, so each must end in a blank and
        // hold more than that blank.
        for (const QString* text : {&t.StarType, &t.PlanetType, &t.DustType, &t.ResHint}) {
            EXPECT_GT(text->size(), 1);
            EXPECT_TRUE(text->endsWith(QLatin1Char(' ')));
        }
        // The wreck mark is appended to a name, so it must start with a blank; each ore text must
        // close the parenthesis that Aster opens.
        EXPECT_TRUE(t.Debris.startsWith(QLatin1Char(' ')));
        EXPECT_GT(t.Debris.size(), 1);
        for (const QString* ore : {&t.AstOre, &t.AstSil, &t.AstSar})
            EXPECT_TRUE(ore->endsWith(QLatin1Char(')')) && ore->size() > 1);

        // The formats take the arguments the editor gives them.
        auto m = test::SavedModel();
        SectorWorkspace ws;
        // A jump gate to cell (2, 3); the checks below require its description to contain the
        // Untitled text and no '%' left over from the format.
        ws.WorkGates[0] = {test::Gate(GateJump, 4, 2, 3, 4), {}, {}, 1};
        const QString gate = DescribeObject(ws, *m, t, 0);
        EXPECT_FALSE(gate.contains(QLatin1Char('%'))) << gate.toStdString();
        EXPECT_TRUE(gate.contains(t.Untitled)) << gate.toStdString();
        EXPECT_FALSE(SectorCaption(*m, t, 1, 2).contains(QLatin1Char('%')));
    }
}

TEST(RandomHeights, StayInTheirRangesAndSpreadOverThem)
{
    // A fixed seed makes the 4000 draws repeatable.
    Random::Seed(12345);
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (int i = 0; i < 4000; ++i) {
        const double h[2] = {RandomObjectHeight(), RandomSystemHeight()};
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], h[k]);
            hi[k] = std::max(hi[k], h[k]);
        }
    }
    // Object heights must lie in [-16, 16) and system heights in [-700, 1300). The second check on
    // each side needs draws within 1 of the object ends and within 50 of the system ends, so each
    // range is also spread over.
    EXPECT_GE(lo[0], -16.0);
    EXPECT_LT(hi[0], 16.0);
    EXPECT_LT(lo[0], -15.0);
    EXPECT_GT(hi[0], 15.0);
    EXPECT_GE(lo[1], -700.0);
    EXPECT_LT(hi[1], 1300.0);
    EXPECT_LT(lo[1], -650.0);
    EXPECT_GT(hi[1], 1250.0);
}

TEST(Distance, NineKilometresPerTwoMillionUnitsWithoutWrapping)
{
    // 2000000 units are 9 km; the second case is a 3-4-5 triangle whose hypotenuse is 2000000
    // units.
    EXPECT_DOUBLE_EQ(DistanceKm(0, 0, 0, 2000000, 0, 0), 9.0);
    EXPECT_DOUBLE_EQ(DistanceKm(0, 0, 0, 0, 1200000, 1600000), 9.0);
    EXPECT_DOUBLE_EQ(DistanceKm(5, 5, 5, 5, 5, 5), 0.0);
    constexpr int32_t Max32 = std::numeric_limits<int32_t>::max(), Min32 = std::numeric_limits<int32_t>::min();
    // From INT32_MIN to INT32_MAX spans 4294967295 units, more than a 32-bit difference holds; the
    // result must match that full span at 9 km per 2000000 units.
    EXPECT_NEAR(DistanceKm(Max32, 0, 0, Min32, 0, 0), 4294967295.0 / 2000 * 9 / 1000, 1e-6);
}

} // namespace
} // namespace zv
