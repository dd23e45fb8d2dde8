/*
 * Tests for the text XML writer. The tests check `BuildTextXml` against a golden file and an exact
 * expected string, and check `EscapeXmlText` on entity edge cases. They also cover how custom name
 * lines become entries, that `TextXml` reads back the written file, and that `BuildTextXmlWithin`
 * returns the whole file or nothing. Every build uses the same options from `Options()`.
 */
#include "editor/core/text_xml.h"
#include "editor/xml/text_xml_writer.h"
#include "xml/xml_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Shared write options; the language id appears as the `id` of the `language` element, and the two
// placeholder texts fill the fallback entries of pages 7 and 19.
TextXmlWriteOptions Options()
{
    TextXmlWriteOptions t;
    t.LangId = 44;
    t.UnknownSectorUtf8 = "Unknown sector";
    t.UnknownSectorDescUtf8 = "No data";
    return t;
}

TEST(TextXmlWriter, FixtureMapMatchesGoldenBytes)
{
    auto m = test::MakeFixtureMap();
    const std::string golden = test::ReadFileBytes(test::GoldenPath("fixture_text.xml"));
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(BuildTextXml(*m, Options()), golden);
}

TEST(TextXmlWriter, SectorsWithoutTextsGetPlaceholdersAndNoObjectPage)
{
    MapModel m;
    // Only this cell has a race and no texts are set. The expected output therefore holds one
    // placeholder entry per page plus one reference entry for the cell, such as `{7,1020000}`. No
    // page for object names is written because `CustomNames` is empty.
    m.SectorTable[3][2].Race = 1;
    const std::string xml = BuildTextXml(m, Options());
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<language id=\"44\">\r\n"
                   "<page id=\"7\" title=\"Boardcomp. Sectornames\" descr=\"Names of all sectors (spoken by "
                   "Boardcomputer)\">\r\n <t id=\"1020000\">Unknown sector</t>\r\n <t id=\"1020304\">{7,1020000}</t>\r\n"
                   "</page>\r\n<page id=\"19\" title=\"SectorDescription\" descr=\"Long descriptions of all sectors\">\r\n"
                   " <t id=\"1030000\">No data</t>\r\n <t id=\"1030304\">{19,1030000}</t>\r\n</page>\r\n</language>\r\n");
}

TEST(TextXmlWriter, Escaping)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // `<` and a lone `&` are escaped, and `>` is kept. Well-formed references (named, decimal or
    // hex, ended by `;`) pass through unchanged. A malformed one, such as `&#;`, `&#xZ;` or
    // `&name` with no `;`, gets its `&` escaped.
    const Case cases[] = {
        {"a<b", "a&lt;b"},
        {"a>b", "a>b"},
        {"R&D", "R&amp;D"},
        {"&amp;", "&amp;"},
        {"&#1234;&#x1F;", "&#1234;&#x1F;"},
        {"&#;", "&amp;#;"},
        {"&#xZ;", "&amp;#xZ;"},
        {"& ;", "&amp; ;"},
        {"&name", "&amp;name"},
        {"end&", "end&amp;"},
        {"&lt;<", "&lt;&lt;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeXmlText(c.in), c.out) << c.in;
}

TEST(TextXmlWriter, CustomNameLines)
{
    struct Case {
        const char* line;
        const char* entry; // nullptr: no entry
    };
    // A line is split at `=` or `:`. An empty id, an empty text or no separator gives no entry.
    const Case cases[] = {
        {"50000=Ship", " <t id=\"50000\">Ship</t>"},
        {"50001=", nullptr},
        {"=text", nullptr},
        {"junk", nullptr},
        {"50002:Colon", " <t id=\"50002\">Colon</t>"},
        {"50003=\xE0\xE1", " <t id=\"50003\">\xD0\xB0\xD0\xB1</t>"}, // Windows-1251 to UTF-8
        {"50004=\x96 \xB9", " <t id=\"50004\">\xE2\x80\x93 \xE2\x84\x96</t>"},
    };
    for (const Case& c : cases) {
        MapModel m;
        m.CustomNames = {c.line};
        const std::string xml = BuildTextXml(m, Options());
        if (c.entry) {
            EXPECT_NE(xml.find(std::string(c.entry) + "\r\n"), std::string::npos) << c.line;
        } else {
            // Every case uses an id starting with 5, so any `<t id="5` would be an entry made from
            // the rejected line.
            EXPECT_EQ(xml.find("<t id=\"5"), std::string::npos) << c.line;
        }
    }
}

// Texts that came in with entities go out byte for byte, and the file reads back.
TEST(TextXmlWriter, EntitiesSurviveAReadBack)
{
    MapModel m;
    m.SectorTable[0][0].Race = 2;
    m.SectorTexts[0][0].Name = "Tom &amp; Jerry&#33;";
    TextXml reader;
    // Parsing the writer's own output must succeed before the name can be looked up on page 7.
    ASSERT_TRUE(reader.OpenFromBytes(BuildTextXml(m, Options())));
    ASSERT_TRUE(reader.FindTextPage(7));
    EXPECT_EQ(reader.LookupText(SectorNameTextId(0, 0)), "Tom &amp; Jerry&#33;");
}

// Within a limit the file comes whole or not at all, wherever the long text stands: a
// sector name, an object name, or the last description, after which no entry is left
// to show the file too long.
TEST(TextXmlWriter, WithinALimitTheFileIsWholeOrNothing)
{
    struct Case {
        const char* what;
        void (*put)(MapModel& m, const std::string& text);
    };
    const Case cases[] = {
        {"sector name", [](MapModel& m, const std::string& t) { m.SectorTexts[0][0].Name = t; }},
        {"object name", [](MapModel& m, const std::string& t) { m.CustomNames.push_back("50001=" + t); }},
        {"last description", [](MapModel& m, const std::string& t) { m.SectorTexts[4][3].Desc = t; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapModel m;
        m.SectorTable[0][0].Race = 1;
        m.SectorTable[4][3].Race = 2;
        m.CustomNames = {"50000=Dock"};
        c.put(m, std::string(5000, 'x'));
        const std::string whole = BuildTextXml(m, Options());
        const auto size = static_cast<int64_t>(whole.size());
        // A limit equal to the whole file's size returns it unchanged. One byte less returns
        // nothing. A limit of 4999 falls below the 5000-byte text alone.
        EXPECT_EQ(BuildTextXmlWithin(m, Options(), size), std::optional<std::string>(whole));
        EXPECT_EQ(BuildTextXmlWithin(m, Options(), size - 1), std::nullopt);
        EXPECT_EQ(BuildTextXmlWithin(m, Options(), 4999), std::nullopt);
    }
}

} // namespace
} // namespace zv
