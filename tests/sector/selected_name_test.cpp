#include "editor/sector/custom_names.h"

#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Only a used station or ship carries a name; the field found is the selected
// object's own, so setting or clearing the name through it reaches that object.
TEST(SelectedNameId, IsTheFieldOfTheSelectedStationOrShipOnly)
{
    SectorWorkspace ws;
    const int station = test::Place(ws, ObjectKind::Station, 2, 0, 0, 0);
    const int ship = test::Place(ws, ObjectKind::Ship, 3, 0, 0, 0);
    const int gate = test::Place(ws, ObjectKind::Gate, 0, 0, 0, 0);
    const int sun = test::Place(ws, ObjectKind::Sun, 0, 0, 0, 0);
    ws.WorkStations[2].NameId = 50002;
    ws.WorkShips[3].NameId = 50004;

    ws.State.SelectedObject = station;
    ASSERT_EQ(SelectedNameId(ws), &ws.WorkStations[2].NameId);
    ws.State.SelectedObject = ship;
    ASSERT_EQ(SelectedNameId(ws), &ws.WorkShips[3].NameId);
    EXPECT_EQ(*SelectedNameId(std::as_const(ws)), 50004);

    for (int code : {gate, sun, NoObject, ObjectCodeOf({ObjectKind::Station, 4}), ObjectCodeOf({ObjectKind::Ship, 0})}) {
        ws.State.SelectedObject = code;
        EXPECT_EQ(SelectedNameId(ws), nullptr) << code;
        EXPECT_EQ(SelectedNameId(std::as_const(ws)), nullptr) << code;
    }
}

} // namespace
} // namespace zv
