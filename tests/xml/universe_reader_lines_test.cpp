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

// Reads the cell with the reader's buffer as it is, into a fresh record.
struct WinSector {
    bool Ok = false;
    TSectorRec Sec;
    std::unique_ptr<TObjectBlock> Blk = std::make_unique<TObjectBlock>();
};
WinSector WinRead(UniverseReader& reader, int col, int row)
{
    WinSector out;
    TShipTables tables{};
    out.Ok = reader.ReadUniverseSector(col, row, out.Sec, *out.Blk, tables);
    return out;
}

// Sector lines written without an id: each sector holds its own objects and no
// other's, read alone through a fresh buffer or after other sectors through the same
// one, in any order, through buffers small and large. One sector is bare, its line
// directly followed by the next sector's.
TEST(UniverseReaderLines, SectorsWithoutIdsHoldOnlyTheirOwnObjects)
{
    struct Sector {
        int col, row, race, suns, planets;
    };
    const Sector sectors[] = {
        {0, 0, 1, 1, 0}, {1, 0, 2, 0, 0}, {2, 0, 3, 2, 1}, {0, 1, 4, 3, 0}, {3, 2, 5, 1, 2},
    };
    std::string file = Head;
    for (const Sector& s : sectors) {
        file += "<o t=\"1\" x=\"" + std::to_string(s.col) + "\" y=\"" + std::to_string(s.row) + "\" r=\""
                + std::to_string(s.race) + "\">\n";
        if (s.suns == 0 && s.planets == 0)
            continue; // bare
        file += "<o t=\"2\" s=\"1\"/>\n";
        for (int i = 0; i < s.suns; ++i)
            file += "<o t=\"3\" x=\"" + std::to_string(i) + "\" s=\"1\"/>\n";
        for (int i = 0; i < s.planets; ++i)
            file += "<o t=\"4\" x=\"" + std::to_string(i) + "\" s=\"2\"/>\n";
        file += "</o>\n";
    }
    file += "</universe>\n";
    auto check = [&](UniverseReader& reader, size_t k, const std::string& how) {
        const Sector& s = sectors[k];
        const WinSector got = WinRead(reader, s.col, s.row);
        EXPECT_TRUE(got.Ok) << how;
        EXPECT_EQ(got.Sec.Race, s.race) << how;
        EXPECT_EQ(got.Sec.SunCount, s.suns) << how;
        EXPECT_EQ(got.Sec.PlanetCount, s.planets) << how;
    };
    const std::vector<std::vector<size_t>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {0, 1, 1, 2, 0, 1}, {2, 4, 1, 3, 0}};
    for (size_t window : {size_t{256}, size_t{300}, size_t{1024}, UniverseReadWindow}) {
        for (size_t k = 0; k < std::size(sectors); ++k) {
            UniverseReader fresh(window);
            ASSERT_TRUE(fresh.OpenFromBytes(file));
            check(fresh, k, "sector " + std::to_string(k) + " alone, window " + std::to_string(window));
        }
        for (const std::vector<size_t>& order : orders) {
            UniverseReader reader(window);
            ASSERT_TRUE(reader.OpenFromBytes(file));
            std::string how = "window " + std::to_string(window) + ", order";
            for (size_t k : order) {
                how += " " + std::to_string(k);
                check(reader, k, how);
            }
        }
    }
}

// A universe whose root line, or declaration, comes after the first buffer's worth of
// lines is one still: the pass over the file looks for the one missing after it has
// the other.
TEST(UniverseReaderLines, DeclarationAndRootAreFoundBeyondTheFirstBuffer)
{
    const std::string decl = "<?xml version=\"1.0\"?>\n";
    const std::string root = "<universe xmlns=\"KOSMODAT.xsd\">\n";
    std::string filler;
    while (filler.size() < 3000)
        filler += "<o t=\"2\" s=\"1\"/>\n";
    const std::string sector = "<o id=\"0\" t=\"1\" x=\"2\" y=\"1\" r=\"3\">\n<o t=\"2\" s=\"1\"/>\n</o>\n</universe>\n";
    struct Case {
        const char* name;
        std::string file;
        bool universe;
    };
    const Case cases[] = {
        {"declaration first, root far on", decl + filler + root + sector, true},
        {"root first, declaration far on", root + filler + decl + sector, true},
        {"both far on", filler + decl + filler + root + sector, true},
        {"declaration first, no root", decl + filler + sector, false},
        {"root first, no declaration", root + filler + sector, false},
    };
    for (const Case& c : cases) {
        for (size_t window : {size_t{256}, size_t{1024}, UniverseReadWindow}) {
            UniverseReader reader(window);
            EXPECT_EQ(reader.OpenFromBytes(c.file), c.universe) << c.name << ", window " << window;
            EXPECT_EQ(reader.HasSector(2, 1), c.universe) << c.name << ", window " << window;
            if (!c.universe) {
                EXPECT_EQ(reader.LastProblem(), UniverseReader::Problem::NotUniverse) << c.name;
            }
        }
    }
}

// The file's first two lines are never taken for sector lines, however many blank or
// comment-only lines stand before or between them, and a plain line among them counts
// as one of the two; a sector line after them is found at its own line, which its
// reading starts from (its race) and a bad value on it names.
TEST(UniverseReaderLines, FirstTwoLinesAreNoSectorLines)
{
    const std::string decl = "<?xml version=\"1.0\"?>";
    const std::string root = "<universe xmlns=\"KOSMODAT.xsd\">";
    const std::string first = "<o id=\"0\" t=\"1\" x=\"1\" y=\"1\" r=\"3\">";
    const std::string body = "<o t=\"2\" s=\"1\"/>\n</o>\n";
    const std::string bad = "<o id=\"1\" t=\"1\" x=\"2\" y=\"1\" fc=\"x\">\n</o>\n</universe>\n";
    struct Case {
        const char* name;
        std::string file;
        bool first;   // whether the sector at (1, 1) is there
        int badLine;  // the line of the sector at (2, 1)
    };
    const Case cases[] = {
        {"plain", decl + "\n" + root + "\n" + first + "\n" + body + bad, true, 6},
        {"blank lines first", "\n\n \n" + decl + "\n" + root + "\n" + first + "\n" + body + bad, true, 9},
        {"CR LF, blank lines between", decl + "\r\n\r\n\t\r\n" + root + "\r\n" + first + "\r\n" + body + bad, true, 8},
        {"lone CRs", "\r" + decl + "\r\r" + root + "\r" + first + "\r" + body + bad, true, 8},
        {"comment-only lines", "<!-- a -->\n" + decl + "\n<!-- b -->\n" + root + "\n" + first + "\n" + body + bad, true,
         8},
        {"sector as the second line", decl + "\n" + first + "\n" + body + root + "\n" + bad, false, 6},
        {"sector as the second line after blank and comment lines",
         "\n<!-- a -->\n" + decl + "\r\n\r\n" + first + "\n" + body + root + "\n" + bad, false, 9},
        {"sector as the first line", first + "\n" + decl + "\n" + root + "\n" + body + bad, false, 6},
        {"a plain second line after blank lines",
         "\n\n" + root + "\n<o t=\"2\" s=\"1\"/>\n" + first + "\n" + body + decl + "\n" + bad, true, 9},
    };
    for (const Case& c : cases) {
        for (size_t window : {size_t{256}, UniverseReadWindow}) {
            UniverseReader reader(window);
            ASSERT_TRUE(reader.OpenFromBytes(c.file)) << c.name << ", window " << window;
            EXPECT_EQ(reader.HasSector(1, 1), c.first) << c.name << ", window " << window;
            TShipTables tables{};
            if (c.first) {
                TSectorRec sec;
                auto blk = std::make_unique<TObjectBlock>();
                EXPECT_TRUE(reader.ReadUniverseSector(1, 1, sec, *blk, tables)) << c.name << ", window " << window;
                EXPECT_EQ(sec.Race, 3) << c.name << ", window " << window;
            }
            ASSERT_TRUE(reader.HasSector(2, 1)) << c.name << ", window " << window;
            TSectorRec sec;
            auto blk = std::make_unique<TObjectBlock>();
            EXPECT_FALSE(reader.ReadUniverseSector(2, 1, sec, *blk, tables)) << c.name << ", window " << window;
            EXPECT_EQ(reader.LastProblem(), UniverseReader::Problem::BadValue) << c.name << ", window " << window;
            EXPECT_EQ(reader.ErrorLine(), c.badLine) << c.name << ", window " << window;
        }
    }
}

// The progress of reading sectors through a small buffer, with indented lines (a
// cleaned line starts after its line of the file): every value told rises, stays
// within the file, and within the sector being read (never beyond where its walk
// ends: the next sector's line), and the last sector's reading reaches its end.
TEST(UniverseReaderLines, ProgressFollowsTheWalk)
{
    std::string file = "<?xml version=\"1.0\"?>\r\n<universe xmlns=\"KOSMODAT.xsd\">\r\n";
    std::vector<int64_t> at;
    for (int col = 0; col < 4; ++col) {
        at.push_back(static_cast<int64_t>(file.size()));
        file += "\t<o id=\"0\" t=\"1\" x=\"" + std::to_string(col) + "\" y=\"0\" r=\"1\">\r\n\t\t<o t=\"2\" s=\"1\"/>\r\n";
        for (int i = 0; i <= col; ++i)
            file += "\t\t<o t=\"3\" x=\"" + std::to_string(i * 1000) + "\" y=\"-5\" s=\"1\"/>\r\n";
        for (int i = 0; i < 20 + 7 * col; ++i) // objects the reader passes over
            file += "\t\t\t<o t=\"99\" x=\"" + std::to_string(i * 1000) + "\" y=\"-5\"/>\r\n";
        file += "\t</o>\r\n";
    }
    at.push_back(static_cast<int64_t>(file.size())); // the root's closing line
    file += "</universe>\r\n";
    for (size_t window : {size_t{256}, size_t{300}, size_t{1024}}) {
        UniverseReader reader(window);
        ASSERT_TRUE(reader.OpenFromBytes(file));
        ASSERT_EQ(reader.FileBytes(), static_cast<int64_t>(file.size()));
        std::vector<int64_t> told;
        reader.SetProgress([&](int64_t done) { told.push_back(done); });
        int64_t last = 0;
        for (int col = 0; col < 4; ++col) {
            told.clear();
            const WinSector got = WinRead(reader, col, 0);
            ASSERT_TRUE(got.Ok);
            EXPECT_EQ(got.Sec.SunCount, col + 1);
            const std::string where = "window " + std::to_string(window) + ", sector " + std::to_string(col);
            EXPECT_GT(told.size(), 2u) << where; // the sector spans several refills
            for (int64_t done : told) {
                EXPECT_GE(done, last) << where;
                EXPECT_GE(done, at[static_cast<size_t>(col)]) << where;
                EXPECT_LE(done, at[static_cast<size_t>(col) + 1]) << where;
                EXPECT_LE(done, reader.FileBytes()) << where;
                last = done;
            }
            EXPECT_GE(reader.BytesDone(), last) << where;
            EXPECT_LE(reader.BytesDone(), at[static_cast<size_t>(col) + 1]) << where;
            last = reader.BytesDone();
        }
        EXPECT_EQ(reader.BytesDone(), at.back()) << window;
    }
}

// A bad value after a line end that the counting of lines meets at the edge of its
// reads (64 KiB at a time) is named on its own line: a lone CR as the last byte of a
// read, a CR LF pair split between two reads, an LF there.
TEST(UniverseReaderLines, BadValueLineIsRightPastLargeReads)
{
    constexpr size_t Edge = 65535; // the last byte of the first read
    const std::string bad = "<o t=\"3\" x=\"2.5\"/>";
    struct Case {
        const char* name;
        std::string sep;
    };
    const Case cases[] = {{"lone CR", "\r"}, {"CR LF", "\r\n"}, {"LF", "\n"}};
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"<?xml version=\"1.0\"?>", "<universe xmlns=\"KOSMODAT.xsd\">",
                                          "<o t=\"1\" x=\"0\" y=\"0\" r=\"1\">", "<o t=\"2\" s=\"1\"/>"};
        std::string file;
        for (const std::string& l : lines)
            file += l + c.sep;
        const std::string filler = "<o t=\"99\" x=\"1\"/>";
        while (file.size() + 2 * (filler.size() + c.sep.size()) < Edge) {
            lines.push_back(filler);
            file += filler + c.sep;
        }
        // The last filler padded with blanks so that its line end starts at the edge.
        const std::string padded = filler + std::string(Edge - file.size() - filler.size(), ' ');
        lines.push_back(padded);
        file += padded + c.sep;
        ASSERT_EQ(file.substr(Edge, c.sep.size()), c.sep) << c.name;
        for (const std::string& l : {filler, filler, bad, std::string("</o>"), std::string("</universe>")}) {
            lines.push_back(l);
            file += l + c.sep;
        }
        const int badLine = static_cast<int>(lines.size()) - 2;
        for (size_t window : {UniverseReadWindow, size_t{256}}) {
            UniverseReader reader(window);
            ASSERT_TRUE(reader.OpenFromBytes(file)) << c.name;
            const WinSector got = WinRead(reader, 0, 0);
            EXPECT_FALSE(got.Ok) << c.name;
            EXPECT_EQ(reader.LastProblem(), UniverseReader::Problem::BadValue) << c.name;
            EXPECT_EQ(reader.ErrorLine(), badLine) << c.name << ", window " << window;
            EXPECT_EQ(reader.ErrorText(), bad) << c.name;
        }
    }
}

} // namespace
} // namespace zv
