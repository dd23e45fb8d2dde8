// The object list's rules: which slot a row stands for over arrays with gaps, the
// texts of its rows, and the deletes made from it.
#include "editor/sector/object_list.h"

#include "editor/core/one_line_text.h"
#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace object_list_tests {
namespace {

using test::Gate;

constexpr int Col = 4, Row = 6;

ObjectListTexts Texts()
{
    ObjectListTexts t;
    t.GateIn = QStringLiteral("Gate to %s [%d, %d]");
    const char* kinds[6] = {"N", "S", "W", "E", "Broken", "Jump"};
    for (int i = 0; i < 6; ++i)
        t.GateKinds[i] = QLatin1String(kinds[i]);
    t.Res[0] = QStringLiteral("Ore");
    t.Res[1] = QStringLiteral("Silicon");
    t.Res[2] = QStringLiteral("Sarvite");
    return t;
}

// Gaps everywhere: stations in slots 2, 5, 63; ships in 0, 7, 127; asteroids of three
// resources mixed; gates in 1 and 15.
struct ObjectList : testing::Test {
    std::unique_ptr<MapModel> model = test::SavedModel();
    SectorWorkspace ws;
    void SetUp() override
    {
        ws.Col = Col;
        ws.Row = Row;
        for (int s : {2, 5, 63})
            ws.WorkStations[static_cast<size_t>(s)].Used = 1;
        ws.WorkStations[3].Race = 9; // free slot between
        for (int s : {0, 7, 127})
            ws.WorkShips[static_cast<size_t>(s)].Used = 1;
        const std::pair<int, int> asteroids[] = {{0, 1}, {1, 0}, {4, 1}, {8, 2}, {9, 1}, {255, 0}};
        for (const auto& [slot, ore] : asteroids) {
            ws.WorkAsteroids[static_cast<size_t>(slot)].Used = 1;
            ws.WorkAsteroids[static_cast<size_t>(slot)].Ore = static_cast<uint8_t>(ore);
        }
        ws.WorkAsteroids[2].Ore = 1; // a free asteroid of silicon
        ws.WorkGates[1] = {Gate(GateJump, 1, 2, 7, 1), {}, {}, 1};
        ws.WorkGates[15] = {Gate(GateEast, 3, Col + 1, Row, 2), {}, {}, 1};
    }
    int UsedCount(int category) const { return static_cast<int>(ListSlots(ws, category).size()); }
};

TEST_F(ObjectList, RowsMapToTheUsedSlotsInOrder)
{
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {1, 15}}, {1, {1002, 1005, 1063}}, {2, {2000, 2007, 2127}},
        {3, {3001, 3255}}, {4, {3000, 3004, 3009}}, {5, {3008}},
    };
    for (const auto& [category, codes] : cases) {
        SCOPED_TRACE(category);
        ASSERT_EQ(UsedCount(category), static_cast<int>(codes.size()));
        for (size_t row = 0; row < codes.size(); ++row)
            EXPECT_EQ(RowObjectCode(ws, category, static_cast<int>(row)), codes[row]) << row;
        EXPECT_EQ(RowObjectCode(ws, category, static_cast<int>(codes.size())), NoObject);
        EXPECT_EQ(RowObjectCode(ws, category, -1), NoObject);
    }
    for (int category : {-1, 6})
        EXPECT_TRUE(ListSlots(ws, category).empty());
}

TEST_F(ObjectList, DeletingCheckedRowsFreesTheirSlots)
{
    struct {
        int Category;
        std::vector<bool> Checked;
        std::vector<int> Freed; // codes
    } const cases[] = {
        {1, {false, true, true}, {1005, 1063}},
        {2, {true}, {2000}},                 // rows past the vector stay
        {4, {false, false, true, true}, {3009}}, // a check past the rows does nothing
        {3, {}, {}},                         // nothing checked: nothing freed, still marked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Category);
        SetUp();
        const SectorWorkspace before = ws;
        ws.State.SelectedObject = 1002;
        model->MapSaved = true;
        EXPECT_TRUE(DeleteCheckedRows(ws, *model, c.Category, c.Checked));
        EXPECT_FALSE(model->MapSaved);
        EXPECT_EQ(ws.State.SelectedObject, NoObject);
        for (int code = 1000; code < 3256; ++code) {
            const bool wasUsed = before.UsedObject(code).has_value();
            const bool freed = std::find(c.Freed.begin(), c.Freed.end(), code) != c.Freed.end();
            ASSERT_EQ(ws.UsedObject(code).has_value(), wasUsed && !freed) << code;
        }
        // The rest of a freed entry stays as it was.
        EXPECT_EQ(ws.WorkStations[3].Race, 9);
    }
}

TEST_F(ObjectList, GatesAreNeverDeletedFromTheList)
{
    const SectorWorkspace before = ws;
    EXPECT_FALSE(DeleteCheckedRows(ws, *model, 0, {true, true}));
    EXPECT_FALSE(DeleteListCategory(ws, *model, 0));
    EXPECT_FALSE(DeleteListCategory(ws, *model, -1));
    EXPECT_EQ(ws.WorkGates, before.WorkGates);
    EXPECT_TRUE(model->MapSaved);
}

TEST_F(ObjectList, DeletingACategoryFreesOnlyIt)
{
    const std::pair<int, std::array<int, 6>> cases[] = {
        {1, {2, 0, 3, 2, 3, 1}}, {2, {2, 3, 0, 2, 3, 1}}, {3, {2, 3, 3, 0, 3, 1}},
        {4, {2, 3, 3, 2, 0, 1}}, {5, {2, 3, 3, 2, 3, 0}},
    };
    for (const auto& [category, left] : cases) {
        SCOPED_TRACE(category);
        SetUp();
        model->MapSaved = true;
        EXPECT_TRUE(DeleteListCategory(ws, *model, category));
        EXPECT_FALSE(model->MapSaved);
        for (int c = 0; c < ListCategoryCount; ++c)
            EXPECT_EQ(UsedCount(c), left[static_cast<size_t>(c)]) << c;
    }
}

TEST_F(ObjectList, RowTextsOfEveryCategory)
{
    model->Names.StationTypeNames = {"Trade post", "Shipyard"};
    model->Names.ShipTypeNames = {"Courier"};
    model->RaceNames[1] = "Corvan";
    model->RaceNames[10] = "Unknown";
    model->CustomNames = {"7=Old Bastion"};
    model->SectorTexts[2][7].Name = "Far Reach";
    model->SectorTexts[7][2].Name = "Mirror";
    ws.WorkStations[2].StationType = 1;
    ws.WorkStations[2].Race = 1;
    ws.WorkStations[2].X = UnitsPerKm * 3 / 2;
    ws.WorkStations[2].Y = -UnitsPerKm / 1000; // -0.001 km
    ws.WorkStations[2].Z = 1;
    ws.WorkStations[5].NameId = 7;
    ws.WorkStations[5].Race = 14;
    ws.WorkStations[63].StationType = 400; // outside the list
    ws.WorkStations[63].Race = 12;
    ws.WorkShips[0].Race = 0;
    // Around the rounding bound of the third decimal: a value that shows as zero has
    // no sign, one that shows a digit keeps it.
    ws.WorkShips[0].X = -112; // -0.000505 km
    ws.WorkShips[0].Y = -110; // -0.000495 km
    ws.WorkShips[0].Z = -UnitsPerKm / 2;

    using Row = std::array<QString, 5>;
    auto cells = [&](int category, int row) {
        const ObjectListRow r = ListRows(ws, *model, Texts(), category).at(static_cast<size_t>(row));
        return Row{r.Cells[0], r.Cells[1], r.Cells[2], r.Cells[3], r.Cells[4]};
    };
    EXPECT_EQ(cells(1, 0), (Row{"Shipyard", "Corvan", "1.500", "-0.001", "0.000"}));
    EXPECT_EQ(cells(1, 1), (Row{"Old Bastion", "Unknown", "0.000", "0.000", "0.000"}));
    EXPECT_EQ(cells(1, 2), (Row{"", "", "0.000", "0.000", "0.000"}));
    EXPECT_EQ(cells(2, 0), (Row{"Courier", "", "-0.001", "0.000", "-0.500"}));
    EXPECT_EQ(cells(0, 0)[0], QStringLiteral("Gate to Far Reach [2, 7]"));
    EXPECT_EQ(cells(0, 0)[1], QStringLiteral("Jump"));
    // The neighbour has no name: the caption shows none, with no stand-in text.
    EXPECT_EQ(cells(0, 1)[0], QStringLiteral("Gate to [5, 6]"));
    EXPECT_EQ(cells(0, 1)[1], QStringLiteral("E"));
    ws.WorkAsteroids[8].Yield = 250;
    EXPECT_EQ(cells(5, 0)[0], QStringLiteral("Sarvite"));
    EXPECT_EQ(cells(5, 0)[1], QStringLiteral("250"));
    EXPECT_EQ(cells(4, 2)[0], QStringLiteral("Silicon"));
}

TEST_F(ObjectList, AGateLeadingOutsideTheTableShowsNoName)
{
    model->SectorTexts[19][14].Name = "Edge";
    ws.WorkGates[1] = {Gate(GateJump, 1, 200, 255, 1), {}, {}, 1};
    ws.WorkGates[15] = {Gate(9, 3, 20, 14, 2), {}, {}, 1};
    const std::vector<ObjectListRow> rows = ListRows(ws, *model, Texts(), 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Cells[0], QStringLiteral("Gate to [200, 255]"));
    EXPECT_EQ(rows[1].Cells[0], QStringLiteral("Gate to [20, 14]"));
    EXPECT_EQ(rows[1].Cells[1], QString()); // a kind of no name
}

// The part of a row's first cell a narrow column shortens: a gate's target name (not
// its cell), a station's or ship's name, nothing of an asteroid's.
TEST_F(ObjectList, EachRowMarksItsName)
{
    model->Names.StationTypeNames = {"Trade post"};
    model->Names.ShipTypeNames = {"Courier"};
    model->CustomNames = {"7=Old Bastion"};
    model->SectorTexts[2][7].Name = "Far Reach";
    ws.WorkStations[5].NameId = 7;
    struct Case {
        int Category, Row;
        const char* Text;
        const char* Name;
        qsizetype NameFrom;
    };
    const Case cases[] = {
        {0, 0, "Gate to Far Reach [2, 7]", "Far Reach", 8},
        {0, 1, "Gate to [5, 6]", "", 8}, // a neighbour without a name
        {1, 0, "Trade post", "Trade post", 0},
        {1, 1, "Old Bastion", "Old Bastion", 0},
        {2, 0, "Courier", "Courier", 0},
        {4, 0, "Silicon", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const ObjectListRow row = ListRows(ws, *model, Texts(), c.Category).at(static_cast<size_t>(c.Row));
        EXPECT_EQ(row.Cells[0].toStdString(), c.Text);
        EXPECT_EQ(row.NameFrom, c.NameFrom);
        EXPECT_EQ(row.Cells[0].mid(row.NameFrom, row.NameLength).toStdString(), c.Name);
    }
}

// A name of megabytes shows its start in a row; the map keeps it whole.
TEST_F(ObjectList, VeryLongNamesAreCutInTheirRows)
{
    const std::string target = "Far" + std::string(3 << 20, 'f');
    const std::string custom = "7=Mill" + std::string(3 << 20, 'm');
    model->SectorTexts[Col + 1][Row].Name = target;
    model->CustomNames = {custom};
    ws.WorkStations[2].NameId = 7;
    const QString gate = ListRows(ws, *model, Texts(), 0).at(1).Cells[0];
    const QString station = ListRows(ws, *model, Texts(), 1).at(0).Cells[0];
    for (const QString& cell : {gate, station})
        EXPECT_LE(cell.size(), OneLineTextLimit + 20);
    EXPECT_TRUE(gate.startsWith(QStringLiteral("Gate to Farfff"))) << gate.left(40).toStdString();
    EXPECT_TRUE(gate.endsWith(QChar(0x2026) + QStringLiteral(" [5, 6]"))) << gate.right(40).toStdString();
    EXPECT_TRUE(station.startsWith(QStringLiteral("Millmmm"))) << station.left(40).toStdString();
    // The name marked is the cut one, up to its "...", and no further.
    const ObjectListRow gateRow = ListRows(ws, *model, Texts(), 0).at(1);
    EXPECT_EQ(gateRow.Cells[0].left(gateRow.NameFrom).toStdString(), "Gate to ");
    EXPECT_EQ(gateRow.Cells[0].mid(gateRow.NameFrom + gateRow.NameLength).toStdString(), " [5, 6]");
    EXPECT_EQ(model->SectorTexts[Col + 1][Row].Name, target);
    EXPECT_EQ(model->CustomNames, std::vector<std::string>{custom});
}

} // namespace
} // namespace object_list_tests
} // namespace zv
