// The object list's tables entry by entry: which language key names each column of
// each category, each gate kind and each resource, the object code of each category,
// and the kind column of every gate kind. A language file whose every value names its
// own key shows which key each text came from.
#include "editor/core/language.h"
#include "editor/sector/object_list.h"
#include "sector/sector_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zv {
namespace {

// Each value in the language file is its own key in angle brackets, so each text shows the key it
// came from. The fixture writes that file into a temporary folder, makes it the active language
// and loads the object list texts from it before every test. Each test then reads captions from
// those texts and runs ListRows, RowObjectCode and ListObjectCode over workspaces it fills itself.
const char* const Keys[] = {"Gate", "Type", "Station", "Rase", "Ship", "Asteroid", "Resource", "GateIn",
                            "North", "South", "West", "East", "Broken", "Jump", "Res1", "Res2", "Res3", "NumObj"};

struct ListTables : testing::Test {
    QTemporaryDir dir;
    ObjectListTexts texts;
    void SetUp() override
    {
        // The file holds a Language section with the same locale number that StartUp receives
        // below, and an Additional section with one marker value per key.
        QFile f(dir.filePath(QStringLiteral("keys.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Language]\nLocaleID=2057\nZvLangID=44\n[Additional]\n");
        for (const char* key : Keys)
            f.write(QByteArray(key) + "=<" + key + ">\n");
        f.close();
        // The list texts are loaded only after the marker language is active, so every text they
        // hold is a marker.
        Language::Active().StartUp(dir.path(), 2057);
        texts = LoadObjectListTexts(Language::Active());
    }
    // Restores the built-in texts so that later tests do not see the markers.
    void TearDown() override { Language::Active().LoadBuiltin(); }
};

// The marker text SetUp wrote for a key.
QString K(const char* key) { return QStringLiteral("<%1>").arg(QLatin1String(key)); }

TEST_F(ListTables, ColumnCaptionsOfEveryCategory)
{
    // Categories 0 to 5 are gates, stations, ships and three asteroid categories that share one
    // pair of captions.
    const char* const heads[ListCategoryCount][2] = {{"Gate", "Type"},         {"Station", "Rase"},
                                                     {"Ship", "Rase"},         {"Asteroid", "Resource"},
                                                     {"Asteroid", "Resource"}, {"Asteroid", "Resource"}};
    for (int c = 0; c < ListCategoryCount; ++c) {
        EXPECT_EQ(texts.Header0[c], K(heads[c][0])) << c;
        EXPECT_EQ(texts.Header1[c], K(heads[c][1])) << c;
    }
    EXPECT_EQ(texts.GateIn, K("GateIn"));
    EXPECT_EQ(texts.NumObj, K("NumObj"));
}

TEST_F(ListTables, KindColumnOfEveryGateKindAndResourceOfEveryAsteroidCategory)
{
    auto model = test::SavedModel();
    SectorWorkspace ws;
    // Kinds 0 and 7 have no text and give an empty cell; kinds 1 to 6 give the marker of their
    // key.
    const char* const kinds[8] = {"", "North", "South", "West", "East", "Broken", "Jump", ""};
    for (int kind = 0; kind < 8; ++kind) {
        ws.WorkGates[static_cast<size_t>(kind)] = {test::Gate(uint8_t(kind), 9, 3, 4, 1), {}, {}, 1};
    }
    // Category 0 lists one row per used gate, in slot order.
    const std::vector<ObjectListRow> rows = ListRows(ws, *model, texts, 0);
    ASSERT_EQ(rows.size(), 8u);
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(rows[static_cast<size_t>(kind)].Cells[1], *kinds[kind] ? K(kinds[kind]) : QString()) << kind;

    const char* const res[3] = {"Res1", "Res2", "Res3"};
    for (int ore = 0; ore < 3; ++ore) {
        // Asteroids in slots 10 to 12 get ores 0 to 2 and yields 40 to 42.
        ws.WorkAsteroids[static_cast<size_t>(10 + ore)].Used = 1;
        ws.WorkAsteroids[static_cast<size_t>(10 + ore)].Ore = static_cast<uint8_t>(ore);
        ws.WorkAsteroids[static_cast<size_t>(10 + ore)].Yield = static_cast<uint8_t>(40 + ore);
    }
    // Category 3 plus an ore lists only asteroids of that ore. Cell 0 holds the resource text and
    // cell 1 the yield, and row 0 maps to 3000 plus the slot, which is 3010 plus the ore.
    for (int category = 3; category <= 5; ++category) {
        const int ore = category - 3;
        const std::vector<ObjectListRow> a = ListRows(ws, *model, texts, category);
        ASSERT_EQ(a.size(), 1u) << category;
        EXPECT_EQ(a[0].Cells[0], K(res[ore])) << category;
        EXPECT_EQ(a[0].Cells[1], QString::number(40 + ore)) << category;
        EXPECT_EQ(RowObjectCode(ws, category, 0), 3010 + ore) << category;
    }
}

TEST(ListCodes, ObjectCodeOfEveryCategory)
{
    // The three asteroid categories share base 3000; categories -1 and ListCategoryCount lie
    // outside the table and must give -1.
    const int base[ListCategoryCount] = {0, 1000, 2000, 3000, 3000, 3000};
    for (int c = -1; c <= ListCategoryCount; ++c)
        for (int slot : {0, 7, 63}) {
            const int want = c >= 0 && c < ListCategoryCount ? base[c] + slot : -1;
            EXPECT_EQ(ListObjectCode(c, slot), want) << c << "/" << slot;
        }
}

} // namespace
} // namespace zv
