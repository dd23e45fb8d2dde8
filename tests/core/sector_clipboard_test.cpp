#include "editor/core/sector_clipboard.h"

#include "core/map_fixture.h"
#include "core/project_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace zv {
namespace {

using test::AddGate;
using test::Bytes;

TGateRec GateAt(uint8_t kind, int id, int tx, int ty, int tid)
{
    TGateRec g;
    g.X = 1000 * id;
    g.GateKind = kind;
    g.GateId = static_cast<int8_t>(id);
    g.TargetX = static_cast<uint8_t>(tx);
    g.TargetY = static_cast<uint8_t>(ty);
    g.TargetGateId = static_cast<uint8_t>(tid);
    return g;
}

bool HasLinkFrom(const MapModel& m, int col, int row)
{
    for (int i = 0; i < m.JumpLinkCount; ++i)
        if (m.JumpLinks[static_cast<size_t>(i)].Col == col && m.JumpLinks[static_cast<size_t>(i)].Row == row)
            return true;
    return false;
}

// Sector C at (5, 5) with objects and texts, joined to its northern neighbour N at
// (5, 4) by a neighbour gate pair and to J at (8, 8) by a jump gate pair. Sector
// (0, 0) holds a gate of id 0 that no command on C may touch.
class ClipboardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m = std::make_unique<MapModel>();
        m->SectorTable[5][5] = TSectorRec{0x0A0B0C0D, 3, 44, 5, 0x00112233, 0, 1, 1, 0, 2, 1, 1, 0x00445566, 100, 200};
        TObjectBlock& c = m->ObjectTable[5][5];
        c.Suns[0] = TSunRec{1, 2, 3, 4, 0x00FFFFFF};
        c.Planets[0] = TPlanetRec{5, 6, 7, 8};
        c.Asteroids[0] = TAsteroidRec{9, 10, 11, 2, 1, 50, 12, 13, 14};
        c.Asteroids[1] = TAsteroidRec{-9, -10, -11, 3, 2, 60, 0, 0, 0};
        c.Stations[0] = TStationRec{15, 16, 17, 3, 110, 0xF0ull, 9, 50000, 0, 18, 19, 20};
        c.Ships[0] = TShipRec{21, 22, 23, 3, 20, 1, 50002, 0};
        m->SectorTexts[5][5] = {"Home", "Where it starts"};
        m->SectorTable[5][4].Race = 3;
        m->SectorTable[8][8].Race = 2;
        m->SectorTable[0][0].Race = 1;
        AddGate(*m, 5, 5, GateAt(GateNorth, 0, 5, 4, 1));
        AddGate(*m, 5, 4, GateAt(GateWest, 2, 4, 4, 3)); // an unrelated gate first
        AddGate(*m, 5, 4, GateAt(GateSouth, 1, 5, 5, 0));
        AddGate(*m, 5, 5, GateAt(GateJump, 4, 8, 8, 4));
        AddGate(*m, 8, 8, GateAt(GateJump, 4, 5, 5, 4));
        AddGate(*m, 0, 0, GateAt(GateNorth, 0, 0, 14, 1));
        m->MapSaved = true;
    }

    std::string Payload(int col, int row) const { return BuildSectorPayload(*m, col, row); }

    std::unique_ptr<MapModel> m;
};

TEST_F(ClipboardFixture, PayloadLayoutWithoutGates)
{
    m->SectorTexts[5][5] = {};
    const std::string p = Payload(5, 5);
    ASSERT_EQ(p.size(), 14505u);
    TSectorRec rec = m->SectorTable[5][5];
    rec.GateCount = 0;
    TObjectBlock block = m->ObjectTable[5][5];
    block.Gates.fill(TGateRec{});
    EXPECT_EQ(p, Bytes().Raw("ZvME").Sector(rec).Block(block).I32(0).I32(0).str());

    m->SectorTexts[5][5] = {"Home", "Where it starts"};
    const std::string q = Payload(5, 5);
    ASSERT_EQ(q.size(), 14505u + 4 + 15);
    EXPECT_EQ(q.substr(14497), Bytes().I32(4).Raw("Home").I32(15).Raw("Where it starts").str());
}

// A name or description is carried up to the longest its count can say (lowered here:
// the real limit is 2 GiB) and the payload refused one byte over it: empty, which no
// paste takes, rather than a count that wraps and cuts the texts apart. Texts of tens
// of megabytes travel whole.
TEST_F(ClipboardFixture, TextsUpToTheLimitTravelAndLongerOnesAreRefused)
{
    struct Case {
        const char* what;
        size_t name, desc, limit;
        bool travels;
    };
    const Case cases[] = {
        {"name at the limit", 100, 3, 100, true},
        {"name one byte over", 101, 3, 100, false},
        {"description at the limit", 3, 100, 100, true},
        {"description one byte over", 3, 101, 100, false},
        {"tens of megabytes", 17000000, 17000000, SectorPayloadTextLimit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->SectorTexts[5][5] = {std::string(c.name, 'n'), std::string(c.desc, 'd')};
        const std::string p = BuildSectorPayload(*m, 5, 5, c.limit);
        if (!c.travels) {
            EXPECT_TRUE(p.empty());
            continue;
        }
        EXPECT_EQ(p.size(), SectorPayloadMinSize + c.name + c.desc);
        SectorPayload back;
        ASSERT_TRUE(ParseSectorPayload(p, back));
        EXPECT_TRUE(back.Text == m->SectorTexts[5][5]);
    }
}

// The writer's limit and the reader's count must agree: the reader takes any count its
// signed 32-bit field holds (the longest texts are refused by BadPayloadsChangeNothing
// only for want of data), so a higher limit would let a text through whose count wraps
// and cuts the payload apart, and a lower one would refuse texts every reader takes. A
// text of 2 GiB is too much to build here, so the two bounds are compared directly.
TEST(SectorClipboardLimit, TheTextLimitIsTheLargestCountTheReaderTakes)
{
    EXPECT_EQ(SectorPayloadTextLimit, static_cast<size_t>(std::numeric_limits<int32_t>::max()));
}

TEST_F(ClipboardFixture, CopyThenPasteIntoAnEmptyCellBringsEverythingButTheGates)
{
    const std::string p = Payload(5, 5);
    const auto before = std::make_unique<MapModel>(*m);
    ASSERT_TRUE(PasteSectorBytes(*m, 10, 10, p));

    TSectorRec rec = before->SectorTable[5][5];
    rec.GateCount = 0;
    TObjectBlock block = before->ObjectTable[5][5];
    block.Gates.fill(TGateRec{});
    EXPECT_EQ(m->SectorTable[10][10], rec);
    EXPECT_TRUE(m->ObjectTable[10][10] == block);
    EXPECT_EQ(m->SectorTexts[10][10], (TSectorText{"Home", "Where it starts"}));
    EXPECT_FALSE(m->MapSaved);
    // The source and its partners are untouched.
    auto expectedTable = before->SectorTable;
    expectedTable[10][10] = rec;
    EXPECT_TRUE(m->SectorTable == expectedTable);
    EXPECT_TRUE(m->ObjectTable[5][4] == before->ObjectTable[5][4]);
    EXPECT_TRUE(m->ObjectTable[8][8] == before->ObjectTable[8][8]);
}

TEST_F(ClipboardFixture, CutRemovesThePartnersAndEmptiesTheCell)
{
    CutSector(*m, 5, 5);
    EXPECT_EQ(m->SectorTable[5][5], TSectorRec{});
    EXPECT_TRUE(m->ObjectTable[5][5] == TObjectBlock{});
    EXPECT_EQ(m->SectorTexts[5][5], TSectorText{});
    // N keeps only its unrelated west gate; J has none left.
    ASSERT_EQ(m->SectorTable[5][4].GateCount, 1);
    EXPECT_EQ(m->ObjectTable[5][4].Gates[0].GateId, 2);
    EXPECT_EQ(m->ObjectTable[5][4].Gates[1], TGateRec{});
    EXPECT_EQ(m->SectorTable[8][8].GateCount, 0);
    EXPECT_EQ(m->SectorTable[0][0].GateCount, 1);
    EXPECT_FALSE(HasLinkFrom(*m, 5, 5));
    EXPECT_FALSE(HasLinkFrom(*m, 8, 8));
    EXPECT_TRUE(HasLinkFrom(*m, 0, 0));
    EXPECT_FALSE(m->MapSaved);
}

TEST_F(ClipboardFixture, PasteOverAPairedSectorRemovesItsPartnersFirst)
{
    m->SectorTable[12][2].Race = 7;
    m->SectorTexts[12][2] = {"Other", ""};
    m->ObjectTable[12][2].Planets[0].PlanetType = 3;
    m->SectorTable[12][2].PlanetCount = 1;
    const std::string p = Payload(12, 2);
    ASSERT_TRUE(PasteSectorBytes(*m, 5, 5, p));
    EXPECT_EQ(m->SectorTable[5][5].Race, 7);
    EXPECT_EQ(m->SectorTable[5][5].GateCount, 0);
    EXPECT_EQ(m->SectorTable[5][5].SunCount, 0);
    EXPECT_TRUE(m->ObjectTable[5][5] == m->ObjectTable[12][2]);
    EXPECT_EQ(m->SectorTexts[5][5], (TSectorText{"Other", ""}));
    EXPECT_EQ(m->SectorTable[5][4].GateCount, 1);
    EXPECT_EQ(m->SectorTable[8][8].GateCount, 0);
    EXPECT_FALSE(HasLinkFrom(*m, 5, 5));
    EXPECT_FALSE(HasLinkFrom(*m, 8, 8));
}

TEST_F(ClipboardFixture, PasteOfAnEmptyCellLeavesNoSectorButItsTexts)
{
    m->SectorTexts[1][1] = {"left behind", "and described"};
    const std::string p = Payload(1, 1);
    ASSERT_TRUE(PasteSectorBytes(*m, 5, 5, p));
    EXPECT_EQ(m->SectorTable[5][5], TSectorRec{});
    EXPECT_TRUE(m->ObjectTable[5][5] == TObjectBlock{});
    EXPECT_EQ(m->SectorTexts[5][5], (TSectorText{"left behind", "and described"}));
    EXPECT_EQ(m->SectorTable[5][4].GateCount, 1);
}

TEST_F(ClipboardFixture, GatesLeadingToTheSectorItselfOrOffTheTableHarmNoOtherSector)
{
    // Two gates joined within (3, 3) itself and one leading off the table. Walking the
    // live array would meet zeroed entries, which name sector (0, 0), gate 0.
    m->SectorTable[3][3].Race = 4;
    AddGate(*m, 3, 3, GateAt(GateJump, 4, 3, 3, 5));
    AddGate(*m, 3, 3, GateAt(GateJump, 5, 3, 3, 4));
    AddGate(*m, 3, 3, GateAt(GateJump, 6, 25, 200, 0));
    const auto before = std::make_unique<MapModel>(*m);
    CutSector(*m, 3, 3);
    EXPECT_EQ(m->SectorTable[3][3], TSectorRec{});
    EXPECT_TRUE(m->ObjectTable[0][0] == before->ObjectTable[0][0]);
    EXPECT_EQ(m->SectorTable[0][0], before->SectorTable[0][0]);

    // The same through paste.
    *m = *before;
    ASSERT_TRUE(PasteSectorBytes(*m, 3, 3, Payload(12, 2)));
    EXPECT_TRUE(m->ObjectTable[0][0] == before->ObjectTable[0][0]);
    EXPECT_EQ(m->SectorTable[0][0], before->SectorTable[0][0]);
}

TEST_F(ClipboardFixture, GatesInAForeignPayloadAreDropped)
{
    std::string p = Payload(5, 5);
    Bytes gate;
    gate.Gate(GateAt(GateJump, 4, 0, 0, 0));
    p[4 + 14] = 1;                                   // GateCount
    p.replace(4 + SectorRecSize, static_cast<size_t>(GateRecSize), gate.str());
    ASSERT_TRUE(PasteSectorBytes(*m, 10, 10, p));
    EXPECT_EQ(m->SectorTable[10][10].GateCount, 0);
    EXPECT_EQ(m->ObjectTable[10][10].Gates[0], TGateRec{});
    EXPECT_FALSE(HasLinkFrom(*m, 10, 10));
    EXPECT_TRUE(HasLinkFrom(*m, 5, 5));
}

TEST_F(ClipboardFixture, BadPayloadsChangeNothing)
{
    const std::string good = Payload(5, 5); // texts of 4 and 15 characters
    const size_t nAt = 14497;
    const size_t mAt = nAt + 4 + 4;
    auto withInt = [&](size_t at, int32_t v) {
        std::string s = good;
        const std::string b = Bytes().I32(v).str();
        s.replace(at, 4, b);
        return s;
    };
    auto withCount = [&](int index, int v) {
        std::string s = good;
        s[4 + 14 + static_cast<size_t>(index)] = static_cast<char>(v);
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"three bytes", "ZvM"},
        {"foreign data of full length", "ABCD" + good.substr(4)},
        {"cut inside the block", good.substr(0, 5000)},
        {"cut before the name length", good.substr(0, nAt + 2)},
        {"cut inside the description", good.substr(0, good.size() - 1)},
        {"negative name length", withInt(nAt, -1)},
        {"name longer than the rest", withInt(nAt, 4 + 4 + 15 + 1)},
        {"huge name length", withInt(nAt, 0x7FFFFFFF)},
        {"negative description length", withInt(mAt, -5)},
        {"description longer than the rest", withInt(mAt, 16)},
        {"11 suns", withCount(1, 11)},
        {"11 planets", withCount(2, 11)},
        {"65 dust clouds", withCount(3, 65)},
        {"65 stations", withCount(5, 65)},
        {"129 ships", withCount(6, 129)},
    };
    const auto before = std::make_unique<MapModel>(*m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectorPayload staged;
        EXPECT_FALSE(ParseSectorPayload(c.bytes, staged));
        EXPECT_FALSE(PasteSectorBytes(*m, 5, 5, c.bytes));
        EXPECT_TRUE(m->SectorTable == before->SectorTable);
        EXPECT_TRUE(m->ObjectTable == before->ObjectTable);
        EXPECT_TRUE(m->SectorTexts == before->SectorTexts);
        EXPECT_TRUE(m->MapSaved);
    }
}

TEST_F(ClipboardFixture, BytesAfterThePayloadAreIgnored)
{
    // A clipboard may hand back a block rounded up in size.
    ASSERT_TRUE(PasteSectorBytes(*m, 10, 10, Payload(5, 5) + std::string(16, '\0')));
    EXPECT_EQ(m->SectorTexts[10][10], (TSectorText{"Home", "Where it starts"}));
}

TEST_F(ClipboardFixture, PasteOutsideTheTableIsRefused)
{
    const std::string p = Payload(5, 5);
    EXPECT_FALSE(PasteSectorBytes(*m, 20, 0, p));
    EXPECT_FALSE(PasteSectorBytes(*m, 0, -1, p));
    EXPECT_TRUE(m->MapSaved);
}

} // namespace
} // namespace zv
