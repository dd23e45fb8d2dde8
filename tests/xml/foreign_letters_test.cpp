// Letters that Windows-1251 lacks (the game's texts in other languages carry them)
// survive a text XML import and the next export, and show as letters.
#include "editor/core/map_model.h"
#include "editor/core/text_codec.h"
#include "editor/core/text_xml.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/xml_export.h"
#include "xml/xml_fixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace zv {
namespace {

// Every <t id> of a text XML as a real XML parser (and the game) reads it.
QMap<int, QString> ParsedTexts(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&f);
    QMap<int, QString> texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t")) {
            const int id = xml.attributes().value("id").toInt();
            texts.insert(id, xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

TEST(ForeignLetters, ImportThenExportGivesTheSameLettersBack)
{
    const struct {
        int id;
        const char* utf8;
    } texts[] = {
        {SectorNameTextId(1, 1), "M\xC3\xA4rz"},
        {SectorDescTextId(1, 1), "Caf\xC3\xA9 Stra\xC3\x9F" "e\xE2\x84\xA2 \xD0\x9C\xD0\xB8\xD1\x80 \xE6\x97\xA5 \xF0\x9F\x98\x80"},
        {50001, "\xC3\x89toile \xC3\xB1"},
    };
    std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<language id=\"49\">\n";
    for (int page : {7, 17, 19}) {
        file += "<page id=\"" + std::to_string(page) + "\" title=\"p\">\n";
        for (const auto& t : texts)
            if (t.id / 10000 == (page == 7 ? 102 : page == 19 ? 103 : 5))
                file += "<t id=\"" + std::to_string(t.id) + "\">" + t.utf8 + "</t>\n";
        file += "</page>\n";
    }
    file += "</language>\n";

    auto m = std::make_unique<MapModel>();
    m->SectorTable[1][1].Race = 1;
    m->SectorTable[1][1].StationCount = 1;
    m->ObjectTable[1][1].Stations[0] = test::Station(5, 1);
    m->ObjectTable[1][1].Stations[0].NameId = 50001;
    TextXml tx;
    ASSERT_TRUE(tx.OpenFromBytes(file));
    ASSERT_TRUE(ImportNamesIntoMap(tx, *m));

    // Shown as the letters wherever a name is displayed.
    EXPECT_EQ(Cp1251ToQString(m->SectorTexts[1][1].Name), QString::fromUtf8(texts[0].utf8));
    EXPECT_EQ(Cp1251ToQString(m->SectorTexts[1][1].Desc), QString::fromUtf8(texts[1].utf8));
    ASSERT_EQ(m->CustomNames.size(), 1u);
    EXPECT_EQ(Cp1251ToQString(m->CustomNames[0]), "50001=" + QString::fromUtf8(texts[2].utf8));

    QTemporaryDir dir;
    ExportRequest req;
    req.UniversePath = QDir(dir.path()).filePath("u.xml");
    req.TextPath = QDir(dir.path()).filePath("t.xml");
    ASSERT_EQ(ExportMap(*m, req).Status, ExportStatus::Done);
    const QMap<int, QString> back = ParsedTexts(req.TextPath);
    for (const auto& t : texts)
        EXPECT_EQ(back.value(t.id), QString::fromUtf8(t.utf8)) << t.id;
    // Letters Windows-1251 has are written as themselves.
    EXPECT_NE(test::ReadFileBytes(req.TextPath.toStdString()).find("\xD0\x9C\xD0\xB8\xD1\x80"), std::string::npos);

    // And a second import of the export reads the same 8-bit texts.
    auto again = std::make_unique<MapModel>(*m);
    again->SectorTexts[1][1] = {};
    TextXml exported;
    ASSERT_TRUE(exported.Open(req.TextPath));
    ImportNamesIntoMap(exported, *again);
    EXPECT_EQ(again->SectorTexts[1][1], m->SectorTexts[1][1]);
}

} // namespace
} // namespace zv
