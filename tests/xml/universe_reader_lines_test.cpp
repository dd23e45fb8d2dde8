// How the universe reader takes a file apart: its lines, the sector lines it finds and
// the line numbers it reports must be those of a plain line-by-line reading, however
// the lines, comments and line ends fall against the blocks its scan reads at once.
#include "editor/core/text_trim.h"
#include "editor/xml/line_source.h"
#include "editor/xml/universe_reader.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zv {
namespace {

const std::string Head = "<?xml version=\"1.0\"?>\n<universe xmlns=\"KOSMODAT.xsd\">\n";

// Lines as a plain reading takes them: split at LF or CR (CR LF once), trimmed, the
// first comment cut out, empty lines dropped.
std::vector<std::string> PlainLines(std::string_view t)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < t.size()) {
        size_t eol = pos;
        while (eol < t.size() && t[eol] != '\n' && t[eol] != '\r')
            ++eol;
        const std::string_view line = TrimBlanks(t.substr(pos, eol - pos));
        std::string kept(line);
        const size_t c = line.find("<!--");
        if (c != std::string_view::npos) {
            const size_t e = line.find("-->", c + 4);
            kept = std::string(line.substr(0, c));
            if (e != std::string_view::npos)
                kept += line.substr(e + 3);
        }
        if (!kept.empty())
            out.push_back(kept);
        pos = eol;
        if (pos < t.size() && t[pos] == '\r' && pos + 1 < t.size() && t[pos + 1] == '\n')
            ++pos;
        if (pos < t.size())
            ++pos;
    }
    return out;
}

std::string RandomText(std::mt19937& rng, const std::vector<std::string>& pieces, int most)
{
    std::string t;
    const int count = std::uniform_int_distribution<int>(0, most)(rng);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    for (int i = 0; i < count; ++i)
        t += pieces[pick(rng)];
    return t;
}

// Random files built of the pieces that matter to the scan, at every length around
// its 16-byte blocks and its last bytes, and around the refills of its buffer.
TEST(UniverseReaderLines, LinesAndSectorsAreThoseOfAPlainReading)
{
    const std::vector<std::string> pieces = {
        "<o",   " t=\"1\"", "t=\"1\"", " x=\"1\"", " y=\"1\"", "<!--", "-->", "\r\n", "\n", "\r", " ",
        "\t",   "abc",      "<",       "t",        "\"",       "=",    "1",   "</o>", "!",  "-", std::string(1, '\0'),
        "\x01", "t=\"17\"", "<!",
    };
    std::mt19937 rng(20261214);
    for (int round = 0; round < 5000; ++round) {
        // Every fifth file is long and read through a small buffer, so that lines,
        // comments and line ends also fall across its refills.
        const bool small = round % 5 == 4;
        const std::string body = RandomText(rng, pieces, small ? 400 : 40);
        const std::string file = Head + body;
        UniverseReader reader(small ? 512 : UniverseReadWindow);
        ASSERT_TRUE(reader.OpenFromBytes(file)) << body;
        const std::vector<std::string> plain = PlainLines(file);
        std::vector<std::string> lines;
        reader.ForEachLine([&](std::string_view l) { lines.emplace_back(l); });
        ASSERT_EQ(lines.size(), plain.size()) << body;
        bool sector = false;
        for (size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(lines[i], plain[i]) << body;
            // Only the pieces above can make ` x="` and ` y="`: a line names cell
            // (1, 1) when it holds all three.
            sector = sector
                     || (i >= 2 && plain[i].find(" t=\"1\"") != std::string::npos
                         && plain[i].find(" x=\"1\"") != std::string::npos && plain[i].find(" y=\"1\"") != std::string::npos);
        }
        EXPECT_EQ(reader.HasSector(1, 1), sector) << body;
    }
}

// A sector line is one that holds ` t="1"` once cleaned: a cut comment can make or
// unmake one, and a blank trimmed off the line's start is no longer there.
TEST(UniverseReaderLines, SectorLinesAreFoundInTheCleanedLine)
{
    struct Case {
        const char* line;
        bool sector;
    };
    const Case cases[] = {
        {"<o id=\"0\" t=\"1\" x=\"1\" y=\"1\">", true},
        {"<o id=\"0\" <!-- made -->t=\"1\" x=\"1\" y=\"1\">", true},
        {"<o id=\"0\"<!-- unmade --> t=\"1\" x=\"1\" y=\"1\">", true},
        {"<o id=\"0\" <!-- t=\"1\" --> x=\"1\" y=\"1\">", false},
        {"<o id=\"0\" x=\"1\" y=\"1\" <!-- t=\"1\"", false},
        {"  t=\"1\" x=\"1\" y=\"1\">", false},
        {"\tt=\"1\" x=\"1\" y=\"1\" t=\"1\"", true},
        {"<o id=\"0\"\tt=\"1\" x=\"1\" y=\"1\">", false},
    };
    for (const Case& c : cases) {
        for (const char* end : {"\n", ""}) { // the line also last in the file, without an end
            UniverseReader reader;
            ASSERT_TRUE(reader.OpenFromBytes(Head + "<o t=\"2\"/>\n" + c.line + end)) << c.line;
            EXPECT_EQ(reader.HasSector(1, 1), c.sector) << c.line;
        }
    }
}

// A sector line names the cell whose number stands in it exactly as the writer puts
// it: no sign, no leading zero, nothing after the digits.
TEST(UniverseReaderLines, SectorLineNamesOnlyItsWrittenCell)
{
    struct Case {
        const char* x;
        int col; // the cell named in column terms; -1: none
    };
    const Case cases[] = {
        {"0", 0}, {"1", 1}, {"19", 19}, {"20", -1}, {"99", -1}, {"100", -1}, {"01", -1}, {"00", -1},
        {"-0", -1}, {"-1", -1}, {"-9", -1}, {"+1", -1}, {"1 ", -1}, {" 1", -1}, {"", -1}, {"1a", -1},
    };
    for (const Case& c : cases) {
        UniverseReader reader;
        ASSERT_TRUE(reader.OpenFromBytes(Head + "<o t=\"2\"/>\n<o id=\"0\" t=\"1\" x=\"" + c.x + "\" y=\"" + c.x
                                         + "\" r=\"1\">\n</o>\n</universe>\n"))
            << c.x;
        for (int cell = 0; cell < MaxRows; ++cell)
            EXPECT_EQ(reader.HasSector(cell, cell), cell == c.col) << "'" << c.x << "' and cell " << cell;
    }
}

// A bad value names the line of the file it stands on, whatever ends the lines.
TEST(UniverseReaderLines, BadValueNamesItsLineOfTheFile)
{
    const std::string bad = "<o t=\"3\" x=\"1.5\"/>";
    struct Case {
        const char* name;
        std::string sep; // the line end used throughout
        std::string before; // lines between the sector's look and the bad line
        int line;
    };
    const Case cases[] = {
        {"LF", "\n", "", 5},
        {"CR LF", "\r\n", "", 5},
        {"CR", "\r", "", 5},
        {"blank lines", "\n", "\n \n\t\n", 8},
        {"CR CR LF is two ends", "\r\n", "\r", 6},
        {"LF CR is two ends", "\n", "\r", 6},
        {"comment lines", "\r\n", "<!-- one -->\r\n<!-- two\r\n-->\r\n", 8},
    };
    for (const Case& c : cases) {
        const std::string file = "<?xml version=\"1.0\"?>" + c.sep + "<universe xmlns=\"KOSMODAT.xsd\">" + c.sep
                                 + "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\" r=\"1\">" + c.sep + "<o t=\"2\" s=\"1\"/>" + c.sep
                                 + c.before + bad + c.sep + "</o>" + c.sep + "</universe>" + c.sep;
        for (size_t window : {UniverseReadWindow, size_t{256}}) {
            UniverseReader reader(window);
            ASSERT_TRUE(reader.OpenFromBytes(file)) << c.name;
            TSectorRec sec;
            auto blk = std::make_unique<TObjectBlock>();
            TShipTables tables{};
            EXPECT_FALSE(reader.ReadUniverseSector(0, 0, sec, *blk, tables)) << c.name;
            EXPECT_EQ(reader.LastProblem(), UniverseReader::Problem::BadValue) << c.name;
            EXPECT_EQ(reader.ErrorLine(), c.line) << c.name << " " << window;
            EXPECT_EQ(reader.ErrorText(), bad) << c.name;
        }
    }
}

// The walk's classification of a line agrees with searching the line for the text of
// each kind, as the game writes it.
TEST(UniverseReaderLines, LineKindsAgreeWithSearching)
{
    struct Kind {
        LineKind kind;
        const char* text;
    };
    const Kind kinds[] = {
        {LineKind::Sun, " t=\"3\""},           {LineKind::Planet, " t=\"4\""},       {LineKind::Station5, " t=\"5\" x="},
        {LineKind::Station6, " t=\"6\" x="},   {LineKind::Asteroid, " t=\"17\""},    {LineKind::Gate, " t=\"18\""},
        {LineKind::Dust, " t=\"21\""},         {LineKind::Ship20, " t=\"20\""},      {LineKind::Ship7, " t=\"7\""},
        {LineKind::Block1, "t=\"23\" s=\"1\""}, {LineKind::Block2, "t=\"23\" s=\"2\""}, {LineKind::Block3, "t=\"23\" s=\"3\""},
        {LineKind::Block4, "t=\"23\" s=\"4\""}, {LineKind::Block5, "t=\"23\" s=\"5\""}, {LineKind::Block9, "t=\"23\" s=\"9\""},
        {LineKind::Shields, "t=\"9\" s=\"3\""}, {LineKind::Close, "</o>"},
    };
    static_assert(std::size(kinds) == static_cast<size_t>(LineKind::Count));
    const std::vector<std::string> pieces = {" t=\"", "t=\"", "23", "\" s=\"", "1", "2", "3", "4", "5", "6", "7", "9",
                                             "17", "18", "20", "21", "\" x=", "\"", "</o>", "</o", " ", "<o", "g"};
    std::mt19937 rng(1214);
    for (int round = 0; round < 20000; ++round) {
        const std::string line = RandomText(rng, pieces, 12);
        const uint32_t bits = LineKinds(line);
        for (const Kind& k : kinds)
            ASSERT_EQ((bits >> static_cast<unsigned>(k.kind) & 1u) != 0, line.find(k.text) != std::string::npos)
                << "'" << line << "' and '" << k.text << "'";
    }
}

TEST(UniverseReaderLines, FindInLineFindsWhatFindFinds)
{
    const std::vector<std::string> needles = {" x=\"", "x=\"", " ", "  ", "</o>", "t=\"23\" s=\"1\"", "id=", "a",
                                              " t=\"1\"", "\"", " \" "};
    const std::vector<std::string> pieces = {" ", "x", "=", "\"", "t", "1", "</o>", "a", " x=\"", "id=", "23", " s=\""};
    std::mt19937 rng(77);
    for (int round = 0; round < 20000; ++round) {
        const std::string hay = RandomText(rng, pieces, 16);
        for (const std::string& needle : needles)
            ASSERT_EQ(FindInLine(hay, needle), hay.find(needle)) << "'" << hay << "' and '" << needle << "'";
    }
    EXPECT_EQ(FindInLine("abc", ""), 0u);
    EXPECT_EQ(FindInLine("", " x"), std::string_view::npos);
}

} // namespace
} // namespace zv
