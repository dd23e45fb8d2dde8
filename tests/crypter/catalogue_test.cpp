/*
 * Tests the catalogue text helpers in the crypter engine, each through a table of cases. Text is
 * cut into lines at CR, LF or CR LF and ends at the first NUL. Lines are joined back with CR LF.
 * Long names are shortened for display, "name size" lines are parsed and formatted, and entry
 * names are split into path parts, with unsafe ones refused. The line list the engine keeps,
 * whether built by FromText or FromLines, must compare equal to the plain vector from
 * SplitCatalogueLines.
 */
#include "crypter/catalogue.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using Lines = std::vector<std::string>;

// One split case: label names it in failure output, text is the raw catalogue text, lines the
// expected result.
struct SplitCase {
    const char* label;
    std::string text;
    Lines lines;
};

TEST(CatalogueLines, EndsAndNul)
{
    // A final line end adds no empty line, but "\r\n" alone gives one empty line. In "a\r\r\nb"
    // the CR ends "a" and the CR LF then ends an empty line. The explicit lengths keep the NULs in
    // the text: 19 bytes run from "01.dat" through the CR LF after "b 2", and a NUL inside "a\0 1"
    // cuts that line to "a".
    const SplitCase cases[] = {
        {"CR LF", "01.dat\r\na 1\r\n", {"01.dat", "a 1"}},
        {"lone LF", "01.dat\na 1\n", {"01.dat", "a 1"}},
        {"lone CR", "01.dat\ra 1\r", {"01.dat", "a 1"}},
        {"mixed ends", "x\r\ny\nz\rw", {"x", "y", "z", "w"}},
        {"no final line end", "01.dat\r\na 1", {"01.dat", "a 1"}},
        {"NUL ends the text", std::string("01.dat\r\na 1\r\n\0b 2\r\n", 19), {"01.dat", "a 1"}},
        {"NUL inside a line", std::string("01.dat\r\na\0 1\r\n", 14), {"01.dat", "a"}},
        {"empty text", "", {}},
        {"only a NUL", std::string("\0x", 2), {}},
        {"lone line end", "\r\n", {""}},
        {"empty line kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCatalogueLines(c.text), c.lines) << c.label;
        // The one-buffer list the engine keeps cuts the same lines.
        const CatalogueLines held = CatalogueLines::FromText(std::string(c.text));
        EXPECT_EQ(held, c.lines) << c.label;
        // Rebuilding from lines already split must give the same list as cutting the text.
        EXPECT_EQ(CatalogueLines::FromLines(c.lines), c.lines) << c.label;
    }
}

TEST(CatalogueLines, LongNamesAreShownShortenedAtCharacterBoundaries)
{
    const std::string cyrillic = "\xD0\x96"; // one two-byte character
    struct Case {
        const char* label;
        std::string name;
        bool kept;
    };
    // MaxShownName bytes are kept as they are, one more byte is shortened. The leading "a" puts
    // every two-byte character at an odd byte offset, so a cut at a fixed byte count would land
    // inside one.
    const Case cases[] = {
        {"short name", "dir/file.txt", true},
        {"at the limit", std::string(MaxShownName, 'a'), true},
        {"one byte over", std::string(MaxShownName + 1, 'a'), false},
        {"4 MB", "start/" + std::string(4 << 20, 'x') + "/end.txt", false},
        {"two-byte characters", [&] { std::string s; for (int i = 0; i < 5000; ++i) s += cyrillic; return s; }(), false},
        {"odd offset in characters", "a" + [&] { std::string s; for (int i = 0; i < 5000; ++i) s += cyrillic; return s; }() + "b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string shown = ShownName(c.name);
        if (c.kept) {
            EXPECT_EQ(shown, c.name);
            continue;
        }
        // The 3 extra bytes are the ellipsis U+2026, which takes three bytes in UTF-8.
        EXPECT_LE(shown.size(), MaxShownName + 3);
        EXPECT_EQ(shown.substr(0, 2), c.name.substr(0, 2));
        EXPECT_EQ(shown.back(), c.name.back());
        EXPECT_NE(shown.find("\u2026"), std::string::npos);
        // Every character whole: the text is valid UTF-8 when the name was.
        for (size_t i = 0; i < shown.size();) {
            const unsigned char lead = static_cast<unsigned char>(shown[i]);
            // Only ASCII, the two-byte character and the three-byte ellipsis can occur here, so
            // three lengths are enough.
            const size_t n = lead < 0x80 ? 1 : lead >= 0xE0 ? 3 : 2;
            // A byte from 0x80 to 0xBF where a character should start means a character was cut.
            ASSERT_TRUE(lead < 0x80 || lead >= 0xC0) << i;
            for (size_t k = 1; k < n; ++k)
                ASSERT_EQ(static_cast<unsigned char>(shown[i + k]) & 0xC0, 0x80) << i;
            i += n;
        }
    }
}

TEST(CatalogueLines, JoinEndsEveryLineWithCrLf)
{
    EXPECT_EQ(JoinCatalogueLines({"01.dat", "a/b 3"}), "01.dat\r\na/b 3\r\n");
    EXPECT_EQ(JoinCatalogueLines({"01.dat"}), "01.dat\r\n");
    // An empty middle line survives the round trip, because Join ends it with CR LF and Split
    // keeps it.
    EXPECT_EQ(SplitCatalogueLines(JoinCatalogueLines({"01.dat", "", "x 0"})), (Lines{"01.dat", "", "x 0"}));
}

struct LineCase {
    const char* line;
    const char* name;
    int32_t size;
};

TEST(CatalogueLines, NameAndSize)
{
    // The name runs to the first blank, and the size is read right after it: an optional sign,
    // then digits up to the first non-digit, wrapped in 32 bits. For example, 4294967297 is 2^32 +
    // 1 and gives 1, and 99999999999999999999 modulo 2^32 is 1661992959. "a  5" gives 0 because a
    // blank follows the first blank.
    const LineCase cases[] = {
        {"a/b.txt 120", "a/b.txt", 120},
        {"a 120abc", "a", 120},
        {"a ", "a", 0},
        {"a", "", 0},             // no blank: empty name, size from the whole line
        {"42", "", 42},           // likewise
        {"a 1 2", "a", 1},        // the name ends at the first blank
        {"a  5", "a", 0},         // no blanks skipped before the digits
        {"a +7", "a", 7},
        {"a -7", "a", -7},
        {"a -", "a", 0},
        {"a x9", "a", 0},
        {"a 2147483647", "a", 2147483647},
        {"a 2147483648", "a", INT32_MIN},  // wraps in 32 bits
        {"a 4294967296", "a", 0},
        {"a 4294967297", "a", 1},
        {"a -2147483648", "a", INT32_MIN},
        {"a 99999999999999999999", "a", 1661992959},
        {"", "", 0},
        {" 5", "", 5},
    };
    for (const auto& c : cases) {
        const CatalogueEntry e = ParseCatalogueLine(c.line);
        EXPECT_EQ(e.name, c.name) << c.line;
        EXPECT_EQ(e.size, c.size) << c.line;
    }
}

TEST(CatalogueLines, FormatWritesPathBlankSize)
{
    EXPECT_EQ(FormatCatalogueLine("dir/x.bin", 65537), "dir/x.bin 65537");
    EXPECT_EQ(FormatCatalogueLine("x", 0), "x 0");
    // Formatting then parsing gives back the name and the largest 32-bit size.
    const CatalogueEntry back = ParseCatalogueLine(FormatCatalogueLine("d/e/f", 2147483647));
    EXPECT_EQ(back.name, "d/e/f");
    EXPECT_EQ(back.size, 2147483647);
}

struct NameCase {
    const char* name;
    std::vector<std::string> parts; // empty: refused
};

TEST(CatalogueNames, SafeNamesSplitUnsafeNamesRefused)
{
    // Both "/" and "\" separate parts, and empty or "." parts between names are dropped. A ".."
    // part is refused, while names that only contain dots are kept. A single character before a
    // colon ("x:y", "C:x") is refused, but "xy:z" is kept. A leading separator, a trailing
    // separator, a trailing "." or no parts at all is refused.
    const NameCase cases[] = {
        {"x.txt", {"x.txt"}},
        {"a/b/c", {"a", "b", "c"}},
        {"a\\b\\c", {"a", "b", "c"}},
        {"a//b", {"a", "b"}},
        {"./a/./b", {"a", "b"}},
        {"...", {"..."}},
        {"..a/b..", {"..a", "b.."}},
        {".hidden", {".hidden"}},
        {"a/xy:z", {"a", "xy:z"}},
        {"a/x:y", {}},
        {"", {}},
        {"/etc/x", {}},
        {"\\etc\\x", {}},
        {"../x", {}},
        {"..", {}},
        {"a/../../x", {}},
        {"a\\..\\..\\x", {}},
        {"a/..", {}},
        {"C:x", {}},
        {"c:\\x", {}},
        {"a/D:/x", {}},
        {"a/", {}},
        {"a\\", {}},
        {".", {}},
        {"a/.", {}},
        {"//", {}},
    };
    for (const auto& c : cases) {
        const EntryPath p = SplitEntryName(c.name);
        EXPECT_EQ(p.ok, !c.parts.empty()) << c.name;
        EXPECT_EQ(p.parts, c.parts) << c.name;
        // A reason is given exactly when the name is refused.
        EXPECT_EQ(p.reason.empty(), p.ok) << c.name;
    }
}

} // namespace
} // namespace zv
