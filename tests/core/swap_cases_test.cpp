// Where a column and a row, or two sides, could be exchanged, these cases stand on a
// cell whose column and row differ (7, 3), so an exchanged reading lands elsewhere.
#include "core/map_fixture.h"
#include "editor/core/map_routines.h"
#include "editor/core/sector_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zv {
namespace {

constexpr int C = 7, R = 3;

// The four neighbours of (C, R) and the cells an exchanged column and row would name.
struct Cell {
    int Col, Row;
};
const Cell Neighbour[4] = {{C, R - 1}, {C, R + 1}, {C - 1, R}, {C + 1, R}}; // north, south, west, east
const Cell Transposed[4] = {{R - 1, C}, {R + 1, C}, {R, C - 1}, {R, C + 1}};

TEST(SwapCases, NeighbourOfEverySideOffTheDiagonal)
{
    for (int side = 0; side < 4; ++side) {
        int nc = -1, nr = -1;
        NeighbourOf(C, R, static_cast<Side>(side), nc, nr);
        EXPECT_EQ(nc, Neighbour[side].Col) << side;
        EXPECT_EQ(nr, Neighbour[side].Row) << side;
    }
}

// A neighbour slot (gate id 0 to 3) makes no jump link when it leads where its slot
// says: north and south judged by the row only, west and east by the column only.
TEST(SwapCases, JumpLinksOfEveryNeighbourSlotOffTheDiagonal)
{
    for (int slot = 0; slot < 4; ++slot) {
        const Cell targets[] = {Neighbour[0], Neighbour[1], Neighbour[2], Neighbour[3],
                                Transposed[0], Transposed[1], Transposed[2], Transposed[3]};
        for (const Cell& t : targets) {
            SCOPED_TRACE("slot " + std::to_string(slot) + " target " + std::to_string(t.Col) + "," +
                         std::to_string(t.Row));
            bool keeps = false;
            switch (slot) {
            case 0: keeps = t.Row == R - 1; break;
            case 1: keeps = t.Row == R + 1; break;
            case 2: keeps = t.Col == C - 1; break;
            default: keeps = t.Col == C + 1; break;
            }
            auto model = std::make_unique<MapModel>();
            test::AddGate(*model, C, R, test::Gate(uint8_t(GateNorth + slot), int8_t(slot), t.Col, t.Row, 0));
            RebuildJumpLinks(*model);
            ASSERT_EQ(model->JumpLinkCount, keeps ? 0 : 1);
            if (!keeps) {
                const TJumpLink& l = model->JumpLinks[0];
                EXPECT_EQ(l.Col, C);
                EXPECT_EQ(l.Row, R);
                EXPECT_EQ(l.DestCol, t.Col);
                EXPECT_EQ(l.DestRow, t.Row);
            }
        }
    }
}

// A jump gate's link names its own cell first and its target second, column before row.
TEST(SwapCases, JumpLinkFieldsOfAJumpGate)
{
    auto model = std::make_unique<MapModel>();
    test::AddGate(*model, C, R, test::Gate(GateJump, 4, 12, 9, 4));
    test::AddGate(*model, 12, 9, test::Gate(GateJump, 4, C, R, 4));
    RebuildJumpLinks(*model);
    ASSERT_EQ(model->JumpLinkCount, 2);
    // Rows outer, columns inner: (7, 3) before (12, 9).
    EXPECT_EQ(model->JumpLinks[0], (TJumpLink{C, R, 12, 9}));
    EXPECT_EQ(model->JumpLinks[1], (TJumpLink{12, 9, C, R}));
}

} // namespace
} // namespace zv
