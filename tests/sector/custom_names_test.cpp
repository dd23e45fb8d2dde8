/*
 * Tests the custom-name table helpers. ReadCustomNames turns "id=text" lines into entries, and a
 * line for id + 1 becomes that entry's description. WriteCustomNames writes each entry back as an
 * id line and an id + 1 line. FindFreeNameNumber picks an unused id pair. NameIdsInUse and
 * ClearNameReferences find or reset name ids held by map sectors and workspace objects.
 */
#include "editor/sector/custom_names.h"

#include "sector/sector_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::Blk;
using test::Sec;

using Lines = std::vector<std::string>;
using Entries = std::vector<NameEntry>;

// Each case reads its lines, compares the entries, then writes those entries and compares the
// lines, so both directions are checked on the same data.
TEST(CustomNames, ReadAndWrittenBack)
{
    struct Case {
        const char* what;
        Lines in;
        Entries entries;
        Lines out;
    };
    // Writing always emits an id + 1 line, even with an empty description, so read-then-write can
    // add lines such as "50003=" or "8=". In "description found elsewhere", 11 is still read as
    // its own entry, so its text appears twice on output. Ids above the int32 range clamp to
    // 2147483647.
    const Case cases[] = {
        {"empty", {}, {}, {}},
        {"pairs", {"50000=Alpha", "50001=First", "50002=Beta", "50003="},
         {{50000, "Alpha", "First"}, {50002, "Beta", ""}},
         {"50000=Alpha", "50001=First", "50002=Beta", "50003="}},
        {"last name without a description", {"50000=Alpha", "50001=x", "50002=Beta"},
         {{50000, "Alpha", "x"}, {50002, "Beta", ""}},
         {"50000=Alpha", "50001=x", "50002=Beta", "50003="}},
        {"imported id without a description", {"1234=Gate keeper"}, {{1234, "Gate keeper", ""}},
         {"1234=Gate keeper", "1235="}},
        // A next line that merely contains the digits of id + 1 is a name of its own.
        {"digits inside the next line", {"7=Seven", "18=Eighteen"}, {{7, "Seven", ""}, {18, "Eighteen", ""}},
         {"7=Seven", "8=", "18=Eighteen", "19="}},
        {"description found elsewhere", {"10=Ten", "30=Thirty", "11=About ten"},
         {{10, "Ten", "About ten"}, {30, "Thirty", ""}, {11, "About ten", ""}},
         {"10=Ten", "11=About ten", "30=Thirty", "31=", "11=About ten", "12="}},
        {"a line without digits", {"Loose"}, {{0, "oose", ""}}, {"0=oose", "1="}},
        {"blanks before the digits and a value with '='", {"  42=a=b", "43=d"}, {{42, "a=b", "d"}},
         {"42=a=b", "43=d"}},
        {"a huge id is held, not wrapped", {"99999999999=Big"}, {{2147483647, "Big", ""}},
         {"2147483647=Big", "2147483648="}},
    };
    for (const Case& c : cases) {
        const Entries e = ReadCustomNames(c.in);
        EXPECT_EQ(e, c.entries) << c.what;
        EXPECT_EQ(WriteCustomNames(e), c.out) << c.what;
    }
}

TEST(CustomNames, LineBreaksAreStoredAsBlanks)
{
    // A "\n" becomes one blank and "\r\n" becomes two, so the text stays on one line and reads
    // back unchanged.
    const Lines out = WriteCustomNames({{50000, "Two\nlines", "a\r\nb"}});
    EXPECT_EQ(out, (Lines{"50000=Two lines", "50001=a  b"}));
    EXPECT_EQ(ReadCustomNames(out), (Entries{{50000, "Two lines", "a  b"}}));
}

TEST(CustomNames, FreeIdsSkipNamesDescriptionsDeletedAndUsedIds)
{
    struct Case {
        const char* what;
        Entries entries;
        std::set<int32_t> reserved;
        int32_t next;
    };
    // Each entry and each reserved id blocks both its id and id + 1. For example, 50000 blocks
    // 50000 and 50001, and reserved 50002 and 50004 block up to 50005, so the answer is 50006.
    const Case cases[] = {
        {"empty", {}, {}, 50000},
        {"one name", {{50000, "", ""}}, {}, 50002},
        {"an odd id takes two", {{50001, "", ""}}, {}, 50003},
        {"gap of one is too small", {{50000, "", ""}, {50003, "", ""}}, {}, 50005},
        {"deleted or still used", {{50000, "", ""}}, {50002, 50004}, 50006},
        {"imported ids below", {{1234, "", ""}}, {}, 50000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFreeNameNumber(c.entries, c.reserved), c.next) << c.what;
    // Filling every pair in range leaves no room, so the call returns -1. Dropping the last entry
    // frees exactly one pair.
    Entries full;
    for (int32_t id = FirstNameId; id <= LastNameId; id += 2)
        full.push_back({id, "", ""});
    EXPECT_EQ(FindFreeNameNumber(full, {}), -1);
    full.pop_back();
    EXPECT_EQ(FindFreeNameNumber(full, {}), LastNameId - 1);
    EXPECT_EQ(FindFreeNameNumber(full, {LastNameId - 1}), -1);
}

TEST(CustomNames, ReferencesAreClearedAcrossTheMap)
{
    auto model = test::SavedModel();
    SectorWorkspace ws;
    ws.Col = 1;
    ws.Row = 1;
    // Only sectors with a nonzero Race are scanned, and only slots within their counts. Sector 6
    // and Ships[2] keep their id.
    for (int c : {2, 3, 4}) {
        Sec(*model, c, 0).Race = 1;
        Sec(*model, c, 0).StationCount = 1;
        Blk(*model, c, 0).Stations[0].NameId = 50000;
    }
    Sec(*model, 5, 0).Race = 1;
    Sec(*model, 5, 0).ShipCount = 2;
    Blk(*model, 5, 0).Ships[1].NameId = 50000;
    Blk(*model, 5, 0).Ships[2].NameId = 50000; // beyond the count: no ship
    Blk(*model, 6, 0).Stations[0].NameId = 50000; // no sector there
    ws.WorkShips[3].Used = 1;
    ws.WorkShips[3].NameId = 50000;
    ws.WorkStations[0].Used = 1;
    ws.WorkStations[0].NameId = 50002;

    EXPECT_EQ(NameIdsInUse(ws, *model), (std::set<int32_t>{50000, 50002}));
    EXPECT_TRUE(ClearNameReferences(ws, *model, 50000));
    for (int c : {2, 3, 4})
        EXPECT_EQ(Blk(*model, c, 0).Stations[0].NameId, 0);
    EXPECT_EQ(Blk(*model, 5, 0).Ships[1].NameId, 0);
    EXPECT_EQ(Blk(*model, 5, 0).Ships[2].NameId, 50000);
    EXPECT_EQ(Blk(*model, 6, 0).Stations[0].NameId, 50000);
    EXPECT_EQ(ws.WorkShips[3].NameId, 0);
    EXPECT_EQ(ws.WorkStations[0].NameId, 50002);
    // After the first call nothing refers to 50000 any more, so a second call reports that it
    // changed nothing.
    EXPECT_FALSE(ClearNameReferences(ws, *model, 50000));
}

} // namespace
} // namespace zv
