/*
 * Tests for the universe reader. OpenFromBytes accepts a buffer only when it has an XML
 * declaration and a universe root carrying the schema attribute. ReadUniverseSector then finds one
 * cell's sector line and walks its objects into a TSectorRec, a TObjectBlock and the ship tables.
 * The helpers Universe and ReadCell build a one-sector file and read a single cell with a fresh
 * reader, while some tests reuse one opened reader for several cells. GetAttrInt, the import maps,
 * ForEachLine and the error accessors are also checked directly.
 */
#include "editor/core/type_tables.h"
#include "editor/xml/universe_reader.h"
#include "editor/xml/universe_vocab.h"
#include "xml/xml_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// The declaration and the root with its xmlns value; AcceptsOnlyUniverseFiles shows that a file
// lacking either of them is refused.
const char* Head = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<universe xmlns=\"KOSMODAT.xsd\" id=\"2\">\n";

// One sector (0, 0) of race 1 holding the given lines.
std::string Universe(const std::string& body)
{
    // The sector line's r, color, fc, fn and ff feed Race, BackColor, FogColor, FogNear and
    // FogFar, and the t="2" child feeds Skybox (12 here). The body goes after that child and
    // before the closing tag.
    return std::string(Head) + "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\" r=\"1\" color=\"5\" fc=\"6\" fn=\"7\" ff=\"8\" m=\"9\">\n"
           + "<o t=\"2\" s=\"12\"/>\n" + body + "</o>\n</universe>\n";
}

// One read's results. The object block is held through unique_ptr, and the tables start as
// DefaultShipTables so a test can compare untouched fields with the defaults.
struct Read {
    bool ok = false;
    TSectorRec sec;
    std::unique_ptr<TObjectBlock> blk = std::make_unique<TObjectBlock>();
    TShipTables tables = DefaultShipTables;
};

// A failed open is only a non-fatal expectation, so the sector read still runs, and ok keeps
// whatever ReadUniverseSector returned.
Read ReadCell(const std::string& file, int col = 0, int row = 0)
{
    Read r;
    UniverseReader reader;
    EXPECT_TRUE(reader.OpenFromBytes(file));
    r.ok = reader.ReadUniverseSector(col, row, r.sec, *r.blk, r.tables);
    return r;
}

// The pattern is matched literally and the value runs to the closing quote or the end of the line.
// On a bad value, 0 is returned and ok is set false; a missing attribute gives 0 with ok left
// true.
TEST(UniverseReader, GetAttrInt)
{
    struct Case {
        const char* line;
        const char* pattern;
        int32_t value;
        bool ok;
    };
    // Blanks around the value are allowed (" -0 " reads 0), but a blank inside it is not ("1 2"
    // fails). Leading zeros are fine even past ten digits, and values outside int32 fail at both
    // ends.
    const Case cases[] = {
        {"<o x=\"12\" gx=\"3\"/>", " x=\"", 12, true},
        {"<o gx=\"3\"/>", " x=\"", 0, true},           // leading blank: not inside gx
        {"<o gx=\"3\"/>", "gx=\"", 3, true},
        {"<o x=\"-2147483648\"/>", " x=\"", INT32_MIN, true},
        {"<o x=\"+7\"/>", " x=\"", 7, true},
        {"<o x=\"42", " x=\"", 42, true},              // runs to the end of the line
        {"<o x=\"\"/>", " x=\"", 0, false},            // empty value
        {"<o x=\"1.5\"/>", " x=\"", 0, false},
        {"<o x=\"abc\"/>", " x=\"", 0, false},
        {"<o x=\"2147483648\"/>", " x=\"", 0, false},  // beyond int32
        {"<o x=\"+-3\"/>", " x=\"", 0, false},
        {"<o x=\"-+3\"/>", " x=\"", 0, false},
        {"<o x=\"+\"/>", " x=\"", 0, false},
        {"<o x=\"-\"/>", " x=\"", 0, false},
        {"<o x=\" -0 \"/>", " x=\"", 0, true},
        {"<o x=\"007\"/>", " x=\"", 7, true},
        {"<o x=\"2147483647\"/>", " x=\"", INT32_MAX, true},
        {"<o x=\"-2147483649\"/>", " x=\"", 0, false},
        {"<o x=\"00000000000000000042\"/>", " x=\"", 42, true},
        {"<o x=\"99999999999999999999\"/>", " x=\"", 0, false},
        {"<o x=\"1 2\"/>", " x=\"", 0, false},
        {"<o x=\"\xb9\"/>", " x=\"", 0, false},
    };
    for (const Case& c : cases) {
        // ok starts true, so the cases expecting true show that a missing or well-formed attribute
        // never clears it.
        bool ok = true;
        EXPECT_EQ(GetAttrInt(c.line, c.pattern, &ok), c.value) << c.line;
        EXPECT_EQ(ok, c.ok) << c.line;
    }
}

// The declaration and root are matched without regard to case, even in the schema value. Empty
// input and a root that appears only inside a comment are refused, and IsOpen reports the same
// answer as OpenFromBytes.
TEST(UniverseReader, AcceptsOnlyUniverseFiles)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"<?XML Version=\"1.0\"?>\n<UNIVERSE XMLNS=\"kosmodat.XSD\">\n</universe>\n", true},
        {"<universe xmlns=\"KOSMODAT.xsd\" id=\"2\">\n", false},                      // no declaration
        {"<?xml version=\"1.0\"?>\n<universe id=\"2\">\n", false},                    // root without schema
        {"<?xml version=\"1.0\"?>\n<language id=\"44\">\n", false},                   // a text XML
        {"", false},
        {"<?xml version=\"1.0\"?>\n<!-- <universe xmlns=\"KOSMODAT.xsd\"> -->\n", false}, // only in a comment
    };
    for (const Case& c : cases) {
        UniverseReader r;
        EXPECT_EQ(r.OpenFromBytes(c.text), c.accepted) << c.text;
        EXPECT_EQ(r.IsOpen(), c.accepted);
    }
}

TEST(UniverseReader, FindsTheSectorByWholeAttributes)
{
    // Three sector lines whose x values 10, 11 and 1 overlap as text, and whose second line also
    // has gx="1".
    const std::string file = std::string(Head)
                             + "<o id=\"0\" t=\"1\" x=\"10\" y=\"0\" r=\"2\">\n<o t=\"2\" s=\"1\"/>\n</o>\n"
                               "<o id=\"0\" t=\"1\" gx=\"1\" x=\"11\" y=\"0\" r=\"3\">\n<o t=\"2\" s=\"1\"/>\n</o>\n"
                               "<o id=\"0\" t=\"1\" x=\"1\" y=\"0\" r=\"4\">\n<o t=\"2\" s=\"7\"/>\n</o>\n</universe>\n";
    struct Case {
        int col, row, race;
    };
    // x="1" must not be found inside x="10", x="11" or gx="1", so (1,0) gives race 4. A cell with
    // no line, such as (2,0) or (25,0), still reads successfully with race 0.
    for (const Case& c : {Case{1, 0, 4}, Case{10, 0, 2}, Case{11, 0, 3}, Case{2, 0, 0}, Case{1, 1, 0}, Case{25, 0, 0}}) {
        Read r = ReadCell(file, c.col, c.row);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.sec.Race, c.race) << c.col << "," << c.row;
    }
}

// The cells are looked up once per file: a line's every whole x and y attribute
// counts, a number written with a leading zero or a sign names no cell, and the first
// line naming a cell wins.
TEST(UniverseReader, SectorLinesAreIndexedLikeTheirAttributes)
{
    const std::string file = std::string(Head)
                             + "<o id=\"0\" t=\"1\" x=\"3\" y=\"2\" x=\"4\" r=\"2\">\n<o t=\"2\" s=\"1\"/>\n</o>\n"
                               "<o id=\"0\" t=\"1\" x=\"4\" y=\"2\" r=\"3\">\n<o t=\"2\" s=\"1\"/>\n</o>\n"
                               "<o id=\"0\" t=\"1\" x=\"05\" y=\"+2\" r=\"4\">\n<o t=\"2\" s=\"1\"/>\n</o>\n"
                               "<o id=\"0\" t=\"1\" x=\"19\" y=\"14\" r=\"5\">\n<o t=\"2\" s=\"1\"/>\n</o>\n</universe>\n";
    struct Case {
        int col, row, race;
    };
    // One opened reader serves every lookup below, since the index is built once per file.
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes(file));
    // (4,2) reads race 2 because the first line also carries x="4" and comes first. (5,2) reads 0
    // because "05" and "+2" name no cell, and (3,14) reads 0 because it mixes two lines' values.
    for (const Case& c : {Case{3, 2, 2}, Case{4, 2, 2}, Case{5, 2, 0}, Case{0, 2, 0}, Case{19, 14, 5}, Case{3, 14, 0}}) {
        TSectorRec sec;
        auto blk = std::make_unique<TObjectBlock>();
        TShipTables tables = DefaultShipTables;
        EXPECT_TRUE(reader.ReadUniverseSector(c.col, c.row, sec, *blk, tables));
        EXPECT_EQ(sec.Race, c.race) << c.col << "," << c.row;
    }
}

// A sector with no objects still takes its look from the sector line and its skybox child.
TEST(UniverseReader, SectorWithoutObjectsTakesItsLook)
{
    Read r = ReadCell(Universe(""));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.sec.Race, 1);
    EXPECT_EQ(r.sec.BackColor, 5);
    EXPECT_EQ(r.sec.FogColor, 6);
    EXPECT_EQ(r.sec.FogNear, 7);
    EXPECT_EQ(r.sec.FogFar, 8);
    EXPECT_EQ(r.sec.Skybox, 12);
    // Music stays 0 although the sector line carries m="9".
    EXPECT_EQ(r.sec.Music, 0);
    EXPECT_EQ(r.sec.GateCount + r.sec.StationCount + r.sec.ShipCount, 0);
}

// The station type depends on t, s and r and sometimes on n. For example, t5 s0 r1 with n="5061"
// gives type 2 and NameId 0, but with n="12345" it gives type 0 and keeps 12345 as NameId.
TEST(UniverseReader, StationTypesByClassSubtypeAndName)
{
    struct Case {
        const char* attrs;
        int type;
        int32_t nameId;
        uint8_t debris;
    };
    const Case cases[] = {
        {"t=\"5\" x=\"0\" s=\"0\" r=\"1\" n=\"5061\"", 2, 0, 0},
        {"t=\"5\" x=\"0\" s=\"0\" r=\"1\" n=\"12345\"", 0, 12345, 0},
        {"t=\"5\" x=\"0\" s=\"2\" r=\"8\" n=\"3761\"", 260, 0, 0},
        {"t=\"5\" x=\"0\" s=\"9\" r=\"2\" n=\"5071\"", 54, 0, 0},
        {"t=\"5\" x=\"0\" s=\"8\" r=\"4\" n=\"5081\"", 154, 0, 0},
        {"t=\"6\" x=\"0\" s=\"179\" r=\"9\" n=\"9100\"", 262, 0, 0},
        {"t=\"6\" x=\"0\" s=\"179\" r=\"1\"", 4, 0, 0},
        {"t=\"6\" x=\"0\" s=\"148\" r=\"1\"", 35, 0, 0},
        {"t=\"6\" x=\"0\" s=\"5\" r=\"1\" n=\"5571\"", 5, 0, 1},
    };
    for (const Case& c : cases) {
        // Each case is a station element with no children, and every case expects Shields 5.
        Read r = ReadCell(Universe(std::string("<o id=\"0\" ") + c.attrs + ">\n</o>\n"));
        ASSERT_EQ(r.sec.StationCount, 1) << c.attrs;
        EXPECT_EQ(r.blk->Stations[0].StationType, c.type) << c.attrs;
        EXPECT_EQ(r.blk->Stations[0].NameId, c.nameId) << c.attrs;
        EXPECT_EQ(r.blk->Stations[0].Debris, c.debris) << c.attrs;
        EXPECT_EQ(r.blk->Stations[0].Shields, 5) << c.attrs;
    }
}

// Each map is indexed by a file subtype and gives an editor type code, where -1 means the subtype
// has no type. ImportMapT6 must be non-negative for subtypes 0 to 241.
TEST(UniverseReader, ImportMapsFollowTheTypeTables)
{
    EXPECT_EQ(ImportMapT6()[0], 3);
    EXPECT_EQ(ImportMapT6()[4], 205);
    EXPECT_EQ(ImportMapT6()[179], 4);
    EXPECT_EQ(ImportMapT6()[183], 206);
    for (int s = 0; s < 242; ++s)
        EXPECT_GE(ImportMapT6()[s], 0) << s;
    struct Example {
        int subtype, code;
    };
    for (const Example e : {Example{1, 104}, Example{2, 155}, Example{3, 55}, Example{5, 5}, Example{9, 9},
                            Example{148, 35}, Example{180, 105}, Example{181, 156}, Example{182, 56}})
        EXPECT_EQ(ImportMapT6()[e.subtype], e.code) << "t 6, s " << e.subtype;
    for (const Example e : {Example{2, 1}, Example{3, 2}, Example{65, 65}, Example{76, 3}, Example{80, 39},
                            Example{84, 21}, Example{92, 30}})
        EXPECT_EQ(ImportMapT7()[e.subtype], e.code) << "t 7, s " << e.subtype;
    EXPECT_EQ(ImportMapT7()[0], 0);
    EXPECT_EQ(ImportMapT7()[1], 7);
    EXPECT_EQ(ImportMapT7()[29], 9);
    EXPECT_EQ(ImportMapT7()[88], 12);
    // Subtypes 52 and 68 of class 7 map to nothing; ShipsAndSpecialObjects shows such a ship line
    // being dropped.
    EXPECT_EQ(ImportMapT7()[52], -1);
    EXPECT_EQ(ImportMapT7()[68], -1);
    EXPECT_EQ(ImportMapT7()[100], 67);
    EXPECT_EQ(ImportMapT7()[107], 66);
    // Each of the 44 ImportMapT20 entries that names a ship type must point to a type whose
    // GameSubtype is that same subtype, so the map and ShipTypeTable agree.
    for (int s = 0; s < 44; ++s) {
        if (ImportMapT20[s] >= 0) {
            EXPECT_EQ(ShipTypeTable[ImportMapT20[s]].GameSubtype, s) << s;
        }
    }
}

// A shipyard's product list names station types of its owner's race; the bit of a
// type counts from the race's first factory (five kinds lead races 1, 2 and 4, four
// lead races 3 and 5), and a kind before the factories gives bit 0.
TEST(UniverseReader, ShipyardProductsCountFromTheRacesFirstFactory)
{
    struct Case {
        int race, yardSubtype, code;
        uint64_t products;
    };
    // The bit is the code minus the race's first factory code. Race 1: code 5 gives bit 0 and code
    // 51 gives bit 46. Race 2: code 57 gives bit 0 and code 101 gives bit 44. Code 0 for race 1
    // gives bit 0, and race 6 gets no bits at all.
    const Case cases[] = {
        {1, 0, 5, 1},   {1, 0, 51, 1ull << 46},  {2, 3, 57, 1},  {2, 3, 101, 1ull << 44},
        {3, 1, 106, 1}, {3, 1, 151, 1ull << 45}, {4, 2, 157, 1}, {4, 2, 202, 1ull << 45},
        {5, 4, 207, 1}, {5, 4, 253, 1ull << 46}, {1, 0, 0, 1},   {6, 0, 5, 0},
    };
    for (const Case& c : cases) {
        // The item's class and subtype go inside a t="23" s="7" block, followed by a t="7" s="0"
        // entry. Each expected mask has one bit, so that entry adds nothing.
        const TObjectTypeRec& item = StationTypeTable[static_cast<size_t>(c.code)];
        const std::string station = "<o id=\"0\" t=\"6\" x=\"0\" s=\"" + std::to_string(c.yardSubtype) + "\" r=\""
                                    + std::to_string(c.race) + "\">\n<o t=\"23\" s=\"7\">\n<o t=\""
                                    + std::to_string(item.GameClass) + "\" s=\"" + std::to_string(item.GameSubtype)
                                    + "\"/>\n<o t=\"7\" s=\"0\"/>\n</o>\n</o>\n";
        Read r = ReadCell(Universe(station));
        ASSERT_EQ(r.sec.StationCount, 1) << c.code;
        EXPECT_EQ(r.blk->Stations[0].Products, c.products) << "race " << c.race << " code " << c.code;
    }
}

// A trading station's wares: a ware listed twice cancels out.
TEST(UniverseReader, WaresToggleTheirBits)
{
    struct Case {
        const char* items;
        uint64_t products;
    };
    // t16 s26 sets bit 41, and listing it twice clears it again. t11 s0 with t16 s44 gives bits 0
    // and 40, and an unknown class 99 adds nothing.
    const Case cases[] = {
        {"<o t=\"16\" s=\"26\"/>\n", 1ull << 41},
        {"<o t=\"16\" s=\"26\"/>\n<o t=\"16\" s=\"26\"/>\n", 0},
        {"<o t=\"11\" s=\"0\"/>\n<o t=\"16\" s=\"44\"/>\n", 1ull | (1ull << 40)},
        {"<o t=\"99\" s=\"0\"/>\n", 0},
    };
    for (const Case& c : cases) {
        // A ship follows the station in the same sector; it has to be counted as a ship and not
        // read as a ware.
        Read r = ReadCell(Universe(std::string("<o id=\"0\" t=\"5\" x=\"0\" s=\"0\" r=\"1\">\n<o t=\"23\" s=\"8\">\n") + c.items
                                   + "</o>\n</o>\n<o id=\"0\" t=\"7\" x=\"5\" s=\"5\" r=\"1\">\n</o>\n"));
        ASSERT_EQ(r.sec.StationCount, 1);
        EXPECT_EQ(r.blk->Stations[0].Products, c.products) << c.items;
        EXPECT_EQ(r.sec.ShipCount, 1) << c.items; // the walk ends at the next object
    }
}

// Sector lines written without an id: an unclosed block ends at the next sector's
// line instead of taking that sector's lines as its own (and, in a large file, every
// sector's walk running on to the end of the file).
TEST(UniverseReader, BlockWithoutEndStopsAtTheNextSector)
{
    // The first sector's station block is never closed. Its t11 ware sets bit 0, while the t16 s44
    // ware and the t="3" sun come after the second sector's line.
    const std::string file = std::string(Head)
                             + "<o t=\"1\" x=\"0\" y=\"0\" r=\"1\">\n<o t=\"2\" s=\"1\"/>\n"
                               "<o t=\"5\" x=\"0\" s=\"0\" r=\"1\">\n<o t=\"23\" s=\"8\">\n<o t=\"11\" s=\"0\"/>\n"
                               "<o t=\"1\" x=\"1\" y=\"0\" r=\"2\">\n<o t=\"2\" s=\"1\"/>\n<o t=\"16\" s=\"44\"/>\n"
                               "<o t=\"3\" x=\"1\" s=\"2\"/>\n</o>\n</universe>\n";
    // Because sectors have no id here, the reader has to notice the next sector line itself.
    Read first = ReadCell(file, 0, 0);
    EXPECT_TRUE(first.ok);
    ASSERT_EQ(first.sec.StationCount, 1);
    EXPECT_EQ(first.blk->Stations[0].Products, 1u); // not bit 40 from the next sector
    // The only sun line belongs to sector (1,0), so it shows up there and not here.
    EXPECT_EQ(first.sec.SunCount, 0);
    Read second = ReadCell(file, 1, 0);
    EXPECT_EQ(second.sec.Race, 2);
    EXPECT_EQ(second.sec.SunCount, 1);
}

TEST(UniverseReader, DockedShipsAreCountedIntoTheShipTable)
{
    // Station t5 s1 r3 reads as type 102, and its t23 s5 block docks three t7 s19 ships of race 3.
    Read r = ReadCell(Universe("<o id=\"0\" t=\"5\" x=\"0\" s=\"1\" r=\"3\">\n<o t=\"23\" s=\"5\">\n"
                               "<o id=\"0\" t=\"7\" s=\"19\" r=\"3\">\n</o>\n<o id=\"0\" t=\"7\" s=\"19\" r=\"3\">\n</o>\n"
                               "<o id=\"0\" t=\"7\" s=\"19\" r=\"3\">\n</o>\n</o>\n</o>\n"));
    ASSERT_EQ(r.sec.StationCount, 1);
    EXPECT_EQ(r.blk->Stations[0].StationType, 102);
    // Each docked s19 ship adds one to NumM3 in the table of the station's type. The other counts
    // stay 0, and PriRes keeps its default, so the read only touches these fields.
    const TShipTableEntry& e = r.tables[102];
    EXPECT_EQ(e.NumM3, 3);
    EXPECT_EQ(e.NumTS, 0);
    EXPECT_EQ(e.NumM4, 0);
    EXPECT_EQ(e.NumM5, 0);
    EXPECT_EQ(e.PriRes, DefaultShipTables[102].PriRes);
}

TEST(UniverseReader, GroupsAreNumberedFromOneInEachSector)
{
    // A leader ship whose t23 s9 block holds two members. The group takes in the leader and both
    // members.
    const std::string leader = "<o id=\"0\" t=\"7\" x=\"1\" s=\"0\" r=\"1\">\n<o t=\"23\" s=\"9\">\n"
                               "<o id=\"0\" t=\"7\" x=\"2\" s=\"77\" r=\"1\">\n</o>\n"
                               "<o id=\"0\" t=\"7\" x=\"3\" s=\"77\" r=\"1\">\n</o>\n</o>\n</o>\n";
    Read r = ReadCell(Universe(leader + leader + "<o id=\"0\" t=\"7\" x=\"9\" s=\"5\" r=\"1\">\n</o>\n"));
    ASSERT_EQ(r.sec.ShipCount, 7);
    // Ships are stored in file order: leader then members. The second leader starts group 2, and
    // the ship outside any block gets 0.
    const uint8_t groups[] = {1, 1, 1, 2, 2, 2, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(r.blk->Ships[i].Group, groups[i]) << i;
}

// What our own export writes must come back: leaders of types 45, 46 and 50, an
// empty docked block before the group, and a member whose subtype leads groups.
TEST(UniverseReader, ReadsGroupsAsOurExportWritesThem)
{
    // Each leader also has a ware block and an empty docked block before its group block. Ships[3]
    // is the ship after the leader closes (X 4), so it must be outside the group.
    for (const char* leaderSubtype : {"10", "11", "74", "2"}) {
        const std::string file = Universe(std::string("<o id=\"0\" t=\"7\" x=\"1\" s=\"") + leaderSubtype
                                          + "\" r=\"8\">\n<o t=\"23\" s=\"4\">\n<o t=\"16\" s=\"19\" n=\"1\"/>\n</o>\n"
                                            "<o t=\"23\" s=\"5\">\n</o>\n<o t=\"23\" s=\"9\">\n"
                                            "<o id=\"0\" t=\"7\" x=\"2\" s=\"0\" r=\"1\">\n</o>\n"
                                            "<o id=\"0\" t=\"7\" x=\"3\" s=\"2\" r=\"1\">\n</o>\n</o>\n</o>\n"
                                            "<o id=\"0\" t=\"7\" x=\"4\" s=\"5\" r=\"1\">\n</o>\n");
        Read r = ReadCell(file);
        ASSERT_EQ(r.sec.ShipCount, 4) << leaderSubtype;
        EXPECT_EQ(r.blk->Ships[0].Group, 1) << leaderSubtype;
        EXPECT_EQ(r.blk->Ships[1].Group, 1) << leaderSubtype;
        EXPECT_EQ(r.blk->Ships[2].Group, 1) << leaderSubtype;
        EXPECT_EQ(r.blk->Ships[3].Group, 0) << leaderSubtype;
        EXPECT_EQ(r.blk->Ships[3].X, 4) << leaderSubtype;
    }
}

TEST(UniverseReader, ShipsAndSpecialObjects)
{
    // Only three lines become ships. The unknown special s3, the class 7 s52 ship and the class 19
    // object are dropped.
    Read r = ReadCell(Universe("<o id=\"0\" t=\"20\" x=\"1\" s=\"3\"/>\n"          // no such special object
                               "<o id=\"0\" t=\"20\" x=\"2\" s=\"15\" n=\"50001\"/>\n"
                               "<o id=\"0\" t=\"7\" x=\"3\" s=\"100\" r=\"2\">\n</o>\n"
                               "<o id=\"0\" t=\"7\" x=\"4\" s=\"77\" r=\"14\" n=\"5561\">\n</o>\n"
                               "<o id=\"0\" t=\"7\" x=\"5\" s=\"52\" r=\"1\">\n</o>\n"      // not taken from a universe
                               "<o id=\"0\" t=\"19\" x=\"6\" s=\"1\"/>\n"                  // a class no test takes
                               "<o id=\"0\" t=\"18\" x=\"7\" s=\"2\" gid=\"-2\" gx=\"4\" gy=\"5\" gtid=\"255\"/>\n"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.sec.ShipCount, 3);
    // The t20 s15 object becomes ship type 68 with its name, and t7 s100 r2 becomes type 67 of
    // race 2.
    EXPECT_EQ(r.blk->Ships[0].ShipType, 68);
    EXPECT_EQ(r.blk->Ships[0].NameId, 50001);
    EXPECT_EQ(r.blk->Ships[1].ShipType, 67);
    EXPECT_EQ(r.blk->Ships[1].Race, 2);
    // t7 s77 r14 n5561 reads as type 4 with Debris 1 and NameId 0, so this n is not kept as a
    // name.
    EXPECT_EQ(r.blk->Ships[2].ShipType, 4);
    EXPECT_EQ(r.blk->Ships[2].Debris, 1);
    EXPECT_EQ(r.blk->Ships[2].NameId, 0);
    // The gate's gid and gtid are copied as they stand, including -2 and 255, and its gx/gy pair
    // reads as GateWest.
    ASSERT_EQ(r.sec.GateCount, 1);
    EXPECT_EQ(r.blk->Gates[0].GateKind, GateWest);
    EXPECT_EQ(r.blk->Gates[0].GateId, -2);
    EXPECT_EQ(r.blk->Gates[0].TargetGateId, 255);
}

// Three more gates and two more stations than fit. Each station's t9 s3 n9 item sets its Shields
// to 9.
TEST(UniverseReader, ObjectsBeyondCapacityAreReadOverAndNotStored)
{
    std::string body;
    for (int i = 0; i < MaxGates + 3; ++i)
        body += "<o id=\"0\" t=\"18\" x=\"" + std::to_string(i) + "\" s=\"0\"/>\n";
    for (int i = 0; i < MaxStations + 2; ++i)
        body += "<o id=\"0\" t=\"6\" x=\"" + std::to_string(i) + "\" s=\"5\" r=\"1\">\n<o t=\"23\" s=\"1\">\n"
                "<o t=\"9\" s=\"3\" n=\"9\"/>\n</o>\n</o>\n";
    body += "<o id=\"0\" t=\"17\" x=\"77\"/>\n";
    Read r = ReadCell(Universe(body));
    ASSERT_TRUE(r.ok);
    // The last stored gate is number MaxGates-1, so the first ones were kept and the extra ones
    // dropped.
    EXPECT_EQ(r.sec.GateCount, MaxGates);
    EXPECT_EQ(r.blk->Gates[MaxGates - 1].X, MaxGates - 1);
    EXPECT_EQ(r.sec.StationCount, MaxStations);
    EXPECT_EQ(r.blk->Stations[MaxStations - 1].Shields, 9);
    // The asteroid line comes after every extra object, so it is only reached if the walk reads
    // past them.
    EXPECT_EQ(r.sec.AsteroidCount, 1); // the walk went on after the passed-over objects
    EXPECT_EQ(r.blk->Asteroids[0].X, 77);
}

// The asteroid count is one byte: a 256th asteroid must not wrap it to 0.
TEST(UniverseReader, AsteroidsStopWhereTheirCountByteEnds)
{
    // 300 asteroid lines, more than the count byte can hold.
    std::string body;
    for (int i = 0; i < 300; ++i)
        body += "<o id=\"0\" t=\"17\" x=\"" + std::to_string(i) + "\"/>\n";
    Read r = ReadCell(Universe(body));
    ASSERT_TRUE(r.ok);
    // The count stops at MaxUsedEntries, lines are kept in order, and the slot at MaxAsteroids - 1
    // is expected to stay value-initialised.
    EXPECT_EQ(r.sec.AsteroidCount, MaxUsedEntries);
    EXPECT_EQ(r.blk->Asteroids[0].X, 0);
    EXPECT_EQ(r.blk->Asteroids[MaxUsedEntries - 1].X, MaxUsedEntries - 1);
    EXPECT_EQ(r.blk->Asteroids[MaxAsteroids - 1], TAsteroidRec{});
}

// A malformed value fails the whole sector read and records where it happened.
TEST(UniverseReader, ValueThatIsNoNumberFailsWithItsLine)
{
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes(Universe("\n\n<o t=\"3\" s=\"1\" x=\"12a\"/>\n")));
    TSectorRec sec;
    auto blk = std::make_unique<TObjectBlock>();
    TShipTables tables{};
    EXPECT_FALSE(reader.ReadUniverseSector(0, 0, sec, *blk, tables));
    EXPECT_EQ(reader.LastProblem(), UniverseReader::Problem::BadValue);
    EXPECT_EQ(reader.ErrorLine(), 7);
    // ErrorText is the offending line without its newline.
    EXPECT_EQ(reader.ErrorText(), "<o t=\"3\" s=\"1\" x=\"12a\"/>");
}

TEST(UniverseReader, CommentsAreCutAndLinesTrimmed)
{
    UniverseReader reader;
    // One line has a comment after the element, one line is only a comment, one is only blank, and
    // the last has a comment that is never closed.
    ASSERT_TRUE(reader.OpenFromBytes(std::string(Head) + "  <o t=\"3\"/><!-- a sun -->\t\r\n<!-- gone -->\r\n \r\n"
                                                         "<o t=\"4\"/> <!-- open\n"));
    std::vector<std::string> lines;
    reader.ForEachLine([&](std::string_view l) { lines.emplace_back(l); });
    // The comment-only line and the blank line yield nothing, leaving the two head lines and two
    // object lines. An unclosed comment is cut to the end of the line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "<o t=\"3\"/>");
    // The blank before "<!-- open" survives, which fits trimming happening before the comment is
    // cut.
    EXPECT_EQ(lines[3], "<o t=\"4\"/> ");
}

// Every prefix of a real export, and every prefix cut into sectors, reads without a
// crash or a write past a table (the sanitizer build watches the latter).
TEST(UniverseReader, EveryPrefixOfAnExportIsReadSafely)
{
    // A real export from the fixtures; the size check ensures the prefixes cover enough structure.
    const std::string golden = test::ReadFileBytes(test::GoldenPath("fixture_universe.xml"));
    ASSERT_GT(golden.size(), 1000u);
    // Every prefix length up to 2000 bytes is tried, then every seventh one to keep the run short.
    // Prefixes that OpenFromBytes refuses are skipped.
    for (size_t len = 0; len <= golden.size(); len += (len < 2000 ? 1 : 7)) {
        UniverseReader reader;
        if (!reader.OpenFromBytes(std::string_view(golden).substr(0, len)))
            continue;
        for (int col : {0, 1, 3}) {
            for (int row : {0, 2}) {
                TSectorRec sec;
                auto blk = std::make_unique<TObjectBlock>();
                TShipTables tables{};
                // The result is ignored, because truncated input may fail. Only the bound on
                // ShipCount is asserted, and table overruns are left to the sanitizer.
                reader.ReadUniverseSector(col, row, sec, *blk, tables);
                EXPECT_LE(sec.ShipCount, MaxShips);
            }
        }
    }
}

} // namespace
} // namespace zv
