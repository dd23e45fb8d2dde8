// The name lists filled from the game's text XML, entry by entry: each list's entry n
// is the text of the id its table gives entry n (object types without an id take the
// language file's "Special" name), so a list filled from the wrong table or shifted by
// one shows. The synthetic text file names every id "Object <id>".
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/text_codec.h"
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zv {
namespace {

std::string ObjectName(int id) { return "Object " + std::to_string(id); }

template <size_t N>
void ExpectWareNames(const char* name, const std::vector<std::string>& list, const std::array<TWareRec, N>& table)
{
    ASSERT_EQ(list.size(), N) << name;
    for (size_t i = 0; i < N; ++i)
        EXPECT_EQ(list[i], ObjectName(table[i].TextId)) << name << " entry " << i;
}

TEST(NameTables, EveryEntryOfEveryList)
{
    Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033);
    auto model = std::make_unique<MapModel>();
    model->XMLFound = true;
    model->Settings.XMLFile =
        QFile::encodeName(QStringLiteral(ZV_SOURCE_DIR "/tests/core/text_xml_data/synthetic_text.xml")).toStdString();
    ASSERT_TRUE(FillObjectNameLists(*model));
    const TNameLists& n = model->Names;
    ASSERT_EQ(n.StationTypeNames.size(), size_t(StationTypeCount));
    for (int code = 0; code < StationTypeCount; ++code)
        EXPECT_EQ(n.StationTypeNames[size_t(code)], ObjectName(StationTypeTable[size_t(code)].TextId)) << code;
    ASSERT_EQ(n.ShipTypeNames.size(), size_t(ShipTypeCount));
    for (int code = 0; code < ShipTypeCount; ++code) {
        const int id = ShipTypeTable[size_t(code)].TextId;
        const std::string want = id == LanguageTextId
                                     ? QStringToCp1251(Language::Active().Text(QStringLiteral("Special"),
                                                                              QStringLiteral("Obj%1").arg(code)))
                                     : ObjectName(id);
        EXPECT_EQ(n.ShipTypeNames[size_t(code)], want) << code;
    }
    ExpectWareNames("trade", n.TradeProductNames, TradeProducts);
    ExpectWareNames("research", n.ResearchProductNames, ResearchProducts);
    ExpectWareNames("equipment dock", n.EquipDockProductNames, EquipDockProducts);
    ExpectWareNames("pirate base", n.PirateBaseProductNames, PirateBaseProducts);
    ExpectWareNames("race", n.RaceProductNames, RaceProducts);
}

} // namespace
} // namespace zv
