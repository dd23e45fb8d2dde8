// The INI reader's profile rules, one table of small files.
#include "editor/core/ini_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

namespace zv {
namespace {

// One row: file bytes, the section and key looked up, and the expected text; what labels the row
// in failures.
struct IniCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    const char* expected; // nullptr: the key must be missing
};

// Parameterised over the rows given to INSTANTIATE_TEST_SUITE_P below, one test per row.
class IniRules : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniRules, ValueOfKey)
{
    const IniCase& c = GetParam();
    IniFile ini;
    ini.LoadFromBytes(c.file);
    if (c.expected) {
        EXPECT_TRUE(ini.HasKey(c.section, c.key)) << c.what;
        // The fallback passed to Text must not appear when the key exists, even when its value is
        // empty.
        EXPECT_EQ(ini.Text(c.section, c.key, QStringLiteral("<missing>")), QString::fromUtf8(c.expected)) << c.what;
    } else {
        EXPECT_FALSE(ini.HasKey(c.section, c.key)) << c.what;
        EXPECT_EQ(ini.Text(c.section, c.key, QStringLiteral("<missing>")), QStringLiteral("<missing>")) << c.what;
    }
}

// Rules the rows pin down. Section and key names match regardless of case and are trimmed. The
// first value of a key wins, and a repeated section adds to the first. A value is everything after
// the first =, trimmed, with escapes left as written. LF, CR LF and a lone CR all end lines, and a
// UTF-8 BOM is skipped. Comment lines and lines without = give no key. Bytes that are not UTF-8
// are read as Windows-1251.
INSTANTIATE_TEST_SUITE_P(
    Profile, IniRules,
    ::testing::Values(
        IniCase{"plain", "[A]\nk=v\n", "A", "k", "v"},
        IniCase{"section name case", "[Additional]\nk=v\n", "ADDITIONAL", "k", "v"},
        IniCase{"key case", "[A]\nGateHint=v\n", "A", "gatehint", "v"},
        IniCase{"first key wins", "[A]\nk=first\nK=second\n", "A", "k", "first"},
        IniCase{"value after the first =", "[A]\nk=a=b\n", "A", "k", "a=b"},
        IniCase{"value and key trimmed", "[A]\n  k \t=   spaced value \t \n", "A", "k", "spaced value"},
        IniCase{"section name trimmed", "[ A ]\nk=v\n", "A", "k", "v"},
        IniCase{"CR LF", "[A]\r\nk=v\r\nm=w\r\n", "A", "m", "w"},
        IniCase{"CR LF value has no CR", "[A]\r\nk=v\r\n", "A", "k", "v"},
        IniCase{"lone CR", "[A]\rk=v\rm=w", "A", "m", "w"},
        IniCase{"no final line end", "[A]\nk=v", "A", "k", "v"},
        IniCase{"UTF-8 BOM", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
        IniCase{"empty value", "[A]\nk=\n", "A", "k", ""},
        IniCase{"missing key", "[A]\nk=v\n", "A", "x", nullptr},
        IniCase{"missing section", "[A]\nk=v\n", "B", "k", nullptr},
        IniCase{"key of another section", "[A]\nk=v\n[B]\nm=w\n", "A", "m", nullptr},
        IniCase{"comment line", "[A]\n;k=v\n", "A", ";k", nullptr},
        IniCase{"line without =", "[A]\njust text\nk=v\n", "A", "just text", nullptr},
        IniCase{"repeated section joins the first", "[A]\nk=1\n[B]\nx=2\n[A]\nm=3\n", "A", "m", "3"},
        IniCase{"repeated section keeps first value", "[A]\nk=1\n[B]\n[a]\nk=2\n", "A", "k", "1"},
        IniCase{"Cyrillic UTF-8", "[A]\nk=Ошибка\n", "A", "k", "Ошибка"},
        IniCase{"Windows-1251 file", "[A]\nk=\xCE\xF8\xE8\xE1\xEA\xE0\n", "A", "k", "Ошибка"},
        IniCase{"escapes kept raw", "[A]\nk=a\\nb\n", "A", "k", "a\\nb"}));

TEST(IniFile, KeysAndSectionsInFileOrder)
{
    IniFile ini;
    ini.LoadFromBytes("top=1\n[One]\nb=1\na=2\nB=3\n[Two]\n[one]\nc=4\n");
    // Sections come in first-seen order with their first spelling; top, which stands before any
    // section, adds none.
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"One", "Two"}));
    // B is the same key as b, so it is not listed twice; c from the repeated [one] joins the end.
    EXPECT_EQ(ini.Keys("ONE"), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(ini.HasSection("two"));
    EXPECT_TRUE(ini.Keys("Two").empty());
}

TEST(IniFile, FirstAnywhereReadsTheFirstLineOfTheWholeFile)
{
    IniFile ini;
    ini.LoadFromBytes("[X]\nlocaleid=1049\n[Language]\nLocaleID=1033\n");
    // The first line with that key anywhere in the file wins, in any section and any case, so the
    // [X] value beats the one in [Language].
    EXPECT_EQ(ini.FirstAnywhere("LOCALEID"), QStringLiteral("1049"));
    EXPECT_EQ(ini.FirstAnywhere("Missing", QStringLiteral("d")), QStringLiteral("d"));
}

TEST(IniFile, ReloadForgetsThePreviousFileAndRawKeepsBytes)
{
    IniFile ini;
    ini.LoadFromBytes("[A]\nk=\xCE\xEA\n");
    EXPECT_FALSE(ini.IsUtf8());
    // Raw gives the stored bytes undecoded, whatever the file's encoding.
    EXPECT_EQ(ini.Raw("A", "k"), "\xCE\xEA");
    // A second load replaces the whole contents and judges the encoding anew.
    ini.LoadFromBytes("[B]\nm=v\n");
    EXPECT_TRUE(ini.IsUtf8());
    EXPECT_FALSE(ini.HasSection("A"));
    EXPECT_EQ(ini.Raw("A", "k", "def"), "def");
}

// A file is judged UTF-8 as a whole, however long: a letter that stands across the
// first megabyte, wherever that cuts it, keeps the file UTF-8, and a wrong byte
// anywhere makes it Windows-1251.
TEST(IniFile, LongFileIsJudgedUtf8AsAWhole)
{
    struct Case {
        const char* what;
        std::string around;
        // How many of the letter's bytes fall before offset 1048576.
        size_t before; // bytes of it before the end of the first megabyte
        bool utf8;
    };
    const Case cases[] = {
        {"two-byte letter cut after one", "\xD0\x96", 1, true},
        {"three-byte letter cut after two", "\xE2\x82\xAC", 2, true},
        {"four-byte letter cut after one", "\xF0\x9F\x98\x80", 1, true},
        {"four-byte letter cut after three", "\xF0\x9F\x98\x80", 3, true},
        {"lead bytes before plain text", "\xE2\x82x", 2, false},
        {"continuation bytes only", "\x82\x82\x82\x82\x82\x82", 4, false},
    };
    constexpr size_t Megabyte = size_t{1} << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = "[A]\nk=";
        // The header [A]\nk= is 6 bytes. With before = 1, the padding is 1048576 - 1 - 6 bytes, so
        // the letter starts at 1048575, one byte before the megabyte ends.
        bytes += std::string(Megabyte - c.before - bytes.size(), 'a');
        bytes += c.around + "\nz=end\n";
        IniFile ini;
        ini.LoadFromBytes(bytes);
        EXPECT_EQ(ini.IsUtf8(), c.utf8);
        // The key after the letters must still be read, whatever the encoding verdict.
        EXPECT_EQ(ini.Raw("A", "z"), "end");
    }
    IniFile ini;
    ini.LoadFromBytes("[A]\nk=" + std::string(3 * Megabyte, 'a') + "\xFF\n");
    EXPECT_FALSE(ini.IsUtf8());
}

// Letters on both sides of the first megabyte's end, so that no plain byte near it
// shows where a letter starts: the end falling on any byte of a letter of two, three
// or four bytes keeps the file UTF-8, and a wrong byte just past it does not.
TEST(IniFile, LettersAllAroundTheFirstMegabyteAreJudgedWhereverItFalls)
{
    constexpr size_t Megabyte = size_t{1} << 20;
    const std::string letters[] = {"\xD0\x96", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    for (const std::string& letter : letters) {
        const size_t len = letter.size();
        for (size_t at = 0; at < len; ++at) {
            SCOPED_TRACE(testing::Message() << len << "-byte letters, the megabyte ends before byte " << at);
            std::string bytes = "[A]\nk=";
            // Plain bytes first, just enough that the megabyte ends before byte `at` of a letter.
            bytes += std::string((Megabyte - bytes.size() - at) % len, 'a');
            // Letters continue 64 bytes past the megabyte, so the cut always falls inside a run of
            // them.
            while (bytes.size() < Megabyte + 64)
                bytes += letter;
            // Confirms that the padding arithmetic placed the cut where this round wants it.
            ASSERT_EQ((Megabyte - bytes.find(letter)) % len, at);
            const std::string tail = "\nz=end\n";
            struct Case {
                const char* what;
                char markByte; // 0: the letters as they are
                bool utf8;
            };
            const Case cases[] = {
                {"whole letters", 0, true},
                {"0xFF just past the end", '\xFF', false},
                {"a plain byte in place of the letter's byte", 'x', false},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                std::string file = bytes;
                // Overwriting byte at of a letter leaves either a lead byte without its
                // continuation bytes or continuation bytes without a lead.
                if (c.markByte != 0)
                    file[Megabyte] = c.markByte;
                file += tail;
                IniFile ini;
                ini.LoadFromBytes(file);
                EXPECT_EQ(ini.IsUtf8(), c.utf8);
                EXPECT_EQ(ini.Raw("A", "z"), "end");
            }
        }
    }
}

TEST(IniFile, LoadFromDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IniFile ini;
    // A missing file makes Load fail and leaves no sections.
    EXPECT_FALSE(ini.Load(dir.filePath(QStringLiteral("absent.ini"))));
    EXPECT_TRUE(ini.Sections().empty());

    QFile f(dir.filePath(QStringLiteral("a.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written with CR LF endings, then looked up below with lower-case names.
    f.write("[Info]\r\nAuthor=Someone\r\n");
    f.close();
    ASSERT_TRUE(ini.Load(f.fileName()));
    EXPECT_EQ(ini.Text("info", "author"), QStringLiteral("Someone"));
}

} // namespace
} // namespace zv
