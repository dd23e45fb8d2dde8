// The text XML reader on small in-memory files, the name lists on the synthetic file
// of tools/make_text_xml.py, and the ware tables.
#include "editor/core/text_xml.h"

#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/text_codec.h"
#include "editor/core/type_tables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <type_traits>

namespace zv {
namespace {

const std::string Head = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<language id=\"44\">\n";

// Wraps body in one page whose opening and closing tags each sit on a line of their own, and body
// must end its own lines with a newline. For example, Page(17, "<t id=\"3\">Alpha</t>\n") gives
// three lines: the opening tag, the text line and "</page>".
std::string Page(int id, const std::string& body)
{
    return "<page id=\"" + std::to_string(id) + "\" title=\"t\" descr=\"d\">\n" + body + "</page>\n";
}

// One lookup: the whole file as bytes, the page to select, the text id to read, and the bytes
// LookupText must return. Those bytes are Windows-1251 because the reader converts the file's
// UTF-8. An empty expected value also stands for a text that is not found.
struct LookupCase {
    const char* what;
    std::string file;
    int page;
    int id;
    std::string expected; // Windows-1251
};

class Lookup : public ::testing::TestWithParam<LookupCase> {};

// Each case gets a new reader. The result of FindTextPage is not asserted, so cases whose page is
// missing or out of reach still get to LookupText, which must then return an empty string.
TEST_P(Lookup, Text)
{
    const LookupCase& c = GetParam();
    TextXml xml;
    ASSERT_TRUE(xml.OpenFromBytes(c.file)) << c.what;
    xml.FindTextPage(c.page);
    EXPECT_EQ(xml.LookupText(c.id), c.expected) << c.what;
}

// Across these cases, ids match as whole numbers only ("5" does not pick "55"), and the first of
// two equal ids wins. The text is trimmed and its comments are cut, while entities stay as
// written. A page runs from its opening line to the next "</page>" or to the end of the file, and
// CR, CR LF and a BOM are read like plain LF.
INSTANTIATE_TEST_SUITE_P(
    Lines, Lookup,
    ::testing::Values(
        LookupCase{"plain", Head + Page(17, "<t id=\"3\">Alpha</t>\n"), 17, 3, "Alpha"},
        LookupCase{"empty text", Head + Page(17, "<t id=\"12\"></t>\n"), 17, 12, ""},
        LookupCase{"blank text", Head + Page(17, "<t id=\"12\">   </t>\n"), 17, 12, ""},
        LookupCase{"text trimmed", Head + Page(17, "<t id=\"12\"> a b \t</t>\n"), 17, 12, "a b"},
        LookupCase{"id 5 is not id 55", Head + Page(17, "<t id=\"55\">x</t>\n"), 17, 5, ""},
        LookupCase{"id 55 found", Head + Page(17, "<t id=\"5\">five</t>\n<t id=\"55\">x</t>\n"), 17, 55, "x"},
        LookupCase{"first line wins", Head + Page(17, "<t id=\"4\">a</t>\n<t id=\"4\">b</t>\n"), 17, 4, "a"},
        LookupCase{"negative id", Head + Page(17, "<t id=\"-4\">neg</t>\n<t id=\"4\">pos</t>\n"), 17, -4, "neg"},
        LookupCase{"comment after the text", Head + Page(17, "<t id=\"3\">Alpha</t><!-- note -->\n"), 17, 3, "Alpha"},
        LookupCase{"comment inside the text", Head + Page(17, "<t id=\"3\">Al<!-- x -->pha</t>\n"), 17, 3, "Alpha"},
        LookupCase{"entities taken literally", Head + Page(17, "<t id=\"3\">R&amp;D &lt;1&gt;</t>\n"), 17, 3, "R&amp;D &lt;1&gt;"},
        LookupCase{"Cyrillic to Windows-1251", Head + Page(17, "<t id=\"3\">Руда</t>\n"), 17, 3, "\xD0\xF3\xE4\xE0"},
        LookupCase{"id of another page", Head + Page(7, "<t id=\"3\">seven</t>\n") + Page(17, "<t id=\"4\">x</t>\n"), 17, 3, ""},
        LookupCase{"page ends at the first </page>", Head + Page(17, "<t id=\"1\">a</t>\n") + "<t id=\"2\">outside</t>\n", 17, 2, ""},
        LookupCase{"unclosed page runs to the end", Head + "<page id=\"17\">\n<t id=\"2\">b</t>\n", 17, 2, "b"},
        LookupCase{"empty page does not reach into the next", Head + Page(17, "") + Page(18, "<t id=\"1\">x</t>\n"), 17, 1, ""},
        LookupCase{"page start on the last line", Head + "<t id=\"1\">before</t>\n<page id=\"17\">", 17, 1, ""},
        LookupCase{"an earlier </page> is not the end", Head + "</page>\n<page id=\"17\">\n<t id=\"1\">a</t>\n</page>\n", 17, 1, "a"},
        LookupCase{"CR LF lines", "<?xml version=\"1.0\"?>\r\n<language id=\"7\">\r\n<page id=\"17\">\r\n<t id=\"1\">crlf</t>\r\n</page>\r\n", 17, 1, "crlf"},
        LookupCase{"CR lines", "<?xml version=\"1.0\"?>\r<language id=\"7\">\r<page id=\"17\">\r<t id=\"1\">cr</t>\r</page>\r", 17, 1, "cr"},
        LookupCase{"UTF-8 BOM", "\xEF\xBB\xBF" + Head + Page(17, "<t id=\"1\">bom</t>\n"), 17, 1, "bom"},
        LookupCase{"indented lines", Head + "\t<page id=\"17\">\n\t\t<t id=\"1\">tab</t>   \n\t</page>\n", 17, 1, "tab"},
        // Lines the original arithmetic would have read outside of.
        LookupCase{"no '\">' in the line", Head + Page(17, "<t id=\"1\"\n"), 17, 1, ""},
        LookupCase{"text shorter than the tail", Head + Page(17, "<t id=\"1\">\n"), 17, 1, ""},
        LookupCase{"tail overlaps the opening", Head + Page(17, "<t id=\"1\">x\n"), 17, 1, ""},
        LookupCase{"unclosed comment ends the line", Head + Page(17, "<t id=\"1\">a</t>\n<t id=\"2\">b</t><!-- open\nstill comment\n-->\n<t id=\"3\">c</t>\n"), 17, 3, "c"},
        LookupCase{"lines inside a long comment are gone", Head + Page(17, "<!-- open\n<t id=\"2\">hidden</t>\n-->\n"), 17, 2, ""}));

TEST(TextXml, PageOnTheFirstTwoLinesIsNotFound)
{
    const struct { std::string file; bool found; } cases[] = {
        {"<?xml version=\"1.0\"?><page id=\"17\">\n<language>\n<t id=\"1\">a</t>\n", false},
        {"<?xml version=\"1.0\"?>\n<language><page id=\"17\">\n<t id=\"1\">a</t>\n", false},
        {"<?xml version=\"1.0\"?>\n<language>\n<page id=\"17\">\n<t id=\"1\">a</t>\n", true},
        // Comment-only and blank lines do not count: the page is on cleaned line 1.
        {"<?xml version=\"1.0\"?>\n<!-- c -->\n\n<language><page id=\"17\">\n<t id=\"1\">a</t>\n", false},
    };
    for (const auto& c : cases) {
        TextXml xml;
        ASSERT_TRUE(xml.OpenFromBytes(c.file));
        EXPECT_EQ(xml.FindTextPage(17), c.found) << c.file;
        EXPECT_EQ(xml.LookupText(1), c.found ? "a" : "") << c.file;
    }
}

// FindTextPage sets the current page that LookupText reads. Before any call there is no page, and
// a failed call drops the page chosen before it, so the lookup after searching for 17 cannot
// answer from page 7.
TEST(TextXml, MissingPageClearsTheCurrentOne)
{
    TextXml xml;
    ASSERT_TRUE(xml.OpenFromBytes(Head + Page(7, "<t id=\"1\">seven</t>\n")));
    EXPECT_EQ(xml.LookupText(1), ""); // no page yet
    ASSERT_TRUE(xml.FindTextPage(7));
    EXPECT_EQ(xml.LookupText(1), "seven");
    EXPECT_FALSE(xml.FindTextPage(17));
    EXPECT_EQ(xml.LookupText(1), "");
    EXPECT_FALSE(xml.FindTextPage(1)); // "page id=\"1\"" is no prefix match of id="17" or "7"
}

// Each rejected input, whether empty, blank, comment-only or only a BOM, must leave the reader
// closed with no lines, and page search and lookup on it must fail quietly.
TEST(TextXml, RejectedFiles)
{
    const std::string cases[] = {
        "",
        "\n\n   \n",
        "<language id=\"44\">\n<page id=\"17\">\n",           // no declaration
        "<?xml version=\"1.0\"?>\n<page id=\"17\">\n",       // no root
        "<!-- <?xml version=\"1.0\"?> <language> -->\n",     // only a comment
        "\xEF\xBB\xBF",
    };
    for (const std::string& c : cases) {
        TextXml xml;
        EXPECT_FALSE(xml.OpenFromBytes(c)) << c;
        EXPECT_FALSE(xml.IsOpen());
        EXPECT_EQ(xml.LineCount(), 0u);
        EXPECT_FALSE(xml.FindTextPage(17));
        EXPECT_EQ(xml.LookupText(1), "");
    }
    // Header tests ignore letter case.
    TextXml xml;
    // An uppercase declaration and a root without any id are enough to open, and Close returns the
    // reader to the closed state.
    EXPECT_TRUE(xml.OpenFromBytes("<?XML VERSION=\"1.0\"?>\n<LANGUAGE>\n"));
    EXPECT_TRUE(xml.IsOpen());
    xml.Close();
    EXPECT_FALSE(xml.IsOpen());
    xml.Close(); // closing twice is harmless
}

// Cleaning trims each line, drops blank lines, cuts comments and drops a line left empty by the
// cut, so four physical lines leave two. Worked through, "<language> <!-- x --> " is first trimmed
// to "<language> <!-- x -->", and cutting the comment then leaves "<language> ".
TEST(TextXml, CleanedLines)
{
    TextXml xml;
    ASSERT_TRUE(xml.OpenFromBytes("  <?xml version=\"1.0\"?>  \r\n\r\n<!-- gone -->\n<language> <!-- x --> \n"));
    ASSERT_EQ(xml.LineCount(), 2u);
    EXPECT_EQ(xml.Line(0), "<?xml version=\"1.0\"?>");
    // After the cut the line stands as it is, not trimmed again.
    EXPECT_EQ(xml.Line(1), "<language> ");
    // An index past the last cleaned line gives an empty string rather than a failure.
    EXPECT_EQ(xml.Line(5), "");
}

// One line of a few hundred thousand comments (a generated or damaged file): cutting
// them one by one out of the middle of the line used to take hours; the kept pieces
// must come out joined, and a join is not searched again for a new opening.
TEST(TextXml, LineOfManyCommentsIsCutInOnePass)
{
    // Each repeat is "a<!-- - -->". The lone dash inside does not end the comment, so cutting all
    // 200000 comments leaves 200000 letters a, run together.
    std::string body = "<t id=\"1\">";
    for (int i = 0; i < 200000; ++i)
        body += "a<!-- - -->";
    body += "</t>\n";
    TextXml xml;
    ASSERT_TRUE(xml.OpenFromBytes(Head + Page(17, body)));
    ASSERT_TRUE(xml.FindTextPage(17));
    EXPECT_EQ(xml.LookupText(1), std::string(200000, 'a'));

    // "<!" before a comment and "--" after it do not open a new one once joined.
    ASSERT_TRUE(xml.OpenFromBytes(Head + "a<!<!-- x -->-- b --> c\n"));
    EXPECT_EQ(xml.Line(2), "a<!-- b --> c");
}

// The cleaned lines are views into the reader's own buffers: a copied or moved reader
// would read through them into the source (a short file sits inside the string object).
static_assert(!std::is_copy_constructible_v<TextXml> && !std::is_move_constructible_v<TextXml>
              && !std::is_copy_assignable_v<TextXml> && !std::is_move_assignable_v<TextXml>);

TEST(TextXml, FileThatCannotBeRead)
{
    TextXml xml;
    // The folder of this path cannot exist, so the file is never read. The reader records
    // CannotOpen as its reason instead of just rejecting content.
    EXPECT_FALSE(xml.Open(QStringLiteral("/nonexistent/zv/text.xml")));
    EXPECT_TRUE(xml.CouldNotRead());
    EXPECT_FALSE(xml.IsOpen());
    EXPECT_EQ(xml.ReadError().Error, UserFileError::CannotOpen);
    // Closing forgets the failed read: no stale reason outlives it.
    xml.Close();
    EXPECT_FALSE(xml.CouldNotRead());
    EXPECT_TRUE(xml.ReadError().Ok());
    // A file read but rejected is not one that could not be read.
    EXPECT_FALSE(xml.OpenFromBytes("not a text file"));
    EXPECT_FALSE(xml.CouldNotRead());
}

// The four pairs fit a name id of 1020000 + (second + 1) * 100 + (first + 1), and a description id
// of the same form based on 1030000. For example, (19, 14) gives 1020000 + 1500 + 20 = 1021520.
TEST(TextXml, SectorTextIds)
{
    EXPECT_EQ(SectorNameTextId(0, 0), 1020101);
    EXPECT_EQ(SectorNameTextId(19, 14), 1021520);
    EXPECT_EQ(SectorDescTextId(0, 0), 1030101);
    EXPECT_EQ(SectorDescTextId(5, 3), 1030406);
}

// The name-list tests expect each name at the same index as its ware entry: TradeProducts[40] has
// TextId 4813, and TradeProductNames[40] is "Object 4813". These spot checks therefore pin the
// order of the tables.
TEST(WareTables, OrderAndSpotChecks)
{
    EXPECT_EQ(TradeProducts[0].t, 11);
    EXPECT_EQ(TradeProducts[0].TextId, 2013);
    EXPECT_EQ(TradeProducts[40].TextId, 4813);
    // 16/71 stands between 16/55 and 16/56: the tables are not sorted.
    EXPECT_EQ(ResearchProducts[43].s, 71);
    EXPECT_EQ(EquipDockProducts[59].s, 71);
    EXPECT_EQ(PirateBaseProducts[53].s, 71);
    EXPECT_EQ(EquipDockProducts[62].TextId, 5733);
    EXPECT_EQ(PirateBaseProducts[0].TextId, 4633);
    EXPECT_EQ(RaceProducts[4].s, 30);
    for (const TWareRec& w : RaceProducts)
        EXPECT_EQ(w.t, 16);
}

QString Fixture() { return QStringLiteral(ZV_SOURCE_DIR "/tests/core/text_xml_data/synthetic_text.xml"); }

// The list sizes come from the tables, not from the file's contents. The same counts are expected
// from the fixture, from a file without page 17 and from no file at all, and 263 station names
// match codes 0 to 262.
void ExpectFixedSizes(const TNameLists& n)
{
    EXPECT_EQ(n.StationTypeNames.size(), 263u);
    EXPECT_EQ(n.ShipTypeNames.size(), 102u);
    EXPECT_EQ(n.EquipDockProductNames.size(), 63u);
    EXPECT_EQ(n.TradeProductNames.size(), 41u);
    EXPECT_EQ(n.ResearchProductNames.size(), 47u);
    EXPECT_EQ(n.PirateBaseProductNames.size(), 57u);
    EXPECT_EQ(n.RaceProductNames.size(), 5u);
}

// With XMLFound set, the names come from the file named in the settings. Each expected name has
// the form "Object <TextId>", so station 262 (text 9100) and ship 64 (text 9001) show which table
// entry fed each name. Calling the function twice checks that the lists are refilled to the same
// sizes, not appended to.
TEST(NameLists, FilledFromTheSyntheticFile)
{
    auto model = std::make_unique<MapModel>();
    model->XMLFound = true;
    model->Settings.XMLFile = QFile::encodeName(Fixture()).toStdString();
    ASSERT_TRUE(FillObjectNameLists(*model));
    ASSERT_TRUE(FillObjectNameLists(*model)); // twice: nothing grows
    const TNameLists& n = model->Names;
    ExpectFixedSizes(n);
    EXPECT_EQ(n.StationTypeNames[0], "Object " + std::to_string(StationTypeTable[0].TextId));
    EXPECT_EQ(n.StationTypeNames[262], "Object 9100");
    EXPECT_EQ(n.ShipTypeNames[64], "Object 9001");
    EXPECT_EQ(n.EquipDockProductNames[0], "Object 2613");
    EXPECT_EQ(n.TradeProductNames[40], "Object 4813");
    EXPECT_EQ(n.ResearchProductNames[46], "Object 5733");
    EXPECT_EQ(n.PirateBaseProductNames[56], "Object 5733");
    EXPECT_EQ(n.RaceProductNames[0], "Object 2103");
    EXPECT_EQ(n.RaceProductNames[4], "Object 2503");
    // Object types without a text id take their names from the language's "Special".
    for (int code = 0; code < ShipTypeCount; ++code) {
        const std::string& name = n.ShipTypeNames[static_cast<size_t>(code)];
        EXPECT_FALSE(name.empty()) << code;
        // Such entries are compared with the language text converted to Windows-1251, the encoding
        // the lists hold.
        if (ShipTypeTable[static_cast<size_t>(code)].TextId == LanguageTextId) {
            EXPECT_EQ(name, QStringToCp1251(Language::Active().Text("Special", "Obj" + QString::number(code))));
        }
    }
    // Every station type gets a name that is not empty from the fixture.
    for (const std::string& s : n.StationTypeNames)
        EXPECT_FALSE(s.empty());
}

// Sector texts sit on pages of their own. After switching to the description page, a name id finds
// nothing there.
TEST(NameLists, SectorPagesOfTheSyntheticFile)
{
    TextXml xml;
    ASSERT_TRUE(xml.Open(Fixture()));
    ASSERT_TRUE(xml.FindTextPage(TextXmlSectorNamePage));
    EXPECT_EQ(xml.LookupText(SectorNameTextId(19, 14)), "Sector 19-14");
    // Id 1020000 lies below the first grid id, 1020101, yet the fixture holds a text for it.
    EXPECT_EQ(xml.LookupText(1020000), "Sector ?");
    ASSERT_TRUE(xml.FindTextPage(TextXmlSectorDescPage));
    EXPECT_EQ(xml.LookupText(SectorDescTextId(3, 2)), "Description of sector 03-02.");
    EXPECT_EQ(xml.LookupText(SectorNameTextId(3, 2)), "");
}

// Without the file, FillObjectNameLists still succeeds. It clears the lists read from the file,
// the old station name included, and leaves RaceProductNames as they were, so index 4 keeps "e".
TEST(NameLists, WithoutTheFileTheListsAreEmptyAndRaceWaresKept)
{
    auto model = std::make_unique<MapModel>();
    model->Names.RaceProductNames = {"a", "b", "c", "d", "e"};
    model->Names.StationTypeNames = {"old"};
    model->XMLFound = false;
    EXPECT_TRUE(FillObjectNameLists(*model));
    EXPECT_TRUE(model->Names.StationTypeNames.empty());
    EXPECT_TRUE(model->Names.ShipTypeNames.empty());
    EXPECT_TRUE(model->Names.TradeProductNames.empty());
    EXPECT_EQ(model->Names.RaceProductNames[4], "e");
}

// A readable file without page 17 and an absent file both give lists of the full fixed sizes.
// Their names are empty except those taken from the language, and only the readable file makes
// FillObjectNameLists return true.
TEST(NameLists, FileWithoutPage17GivesEmptyNamesOfFixedCount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no17.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(Head + Page(7, "<t id=\"2013\">wrong page</t>\n")));
    f.close();

    for (const QString& file : {path, dir.filePath(QStringLiteral("absent.xml"))}) {
        auto model = std::make_unique<MapModel>();
        model->XMLFound = true;
        model->Settings.XMLFile = QFile::encodeName(file).toStdString();
        const bool readable = FillObjectNameLists(*model);
        EXPECT_EQ(readable, file == path);
        const TNameLists& n = model->Names;
        ExpectFixedSizes(n);
        EXPECT_EQ(n.TradeProductNames[0], "");
        EXPECT_EQ(n.StationTypeNames[0], "");
        EXPECT_EQ(n.RaceProductNames[0], "");
        EXPECT_FALSE(n.ShipTypeNames[68].empty()); // "Special" names still come
        // Ship 65 has a text id of its own (3851 in the ship listing), so without page 17 its name
        // stays empty.
        EXPECT_EQ(n.ShipTypeNames[65], "");
        // Codes from files index the lists through the bounds-checked accessor.
        EXPECT_EQ(NameAt(n.StationTypeNames, 263), "");
        EXPECT_EQ(NameAt(n.ShipTypeNames, -1), "");
    }
}

} // namespace
} // namespace zv
