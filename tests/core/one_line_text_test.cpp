#include "editor/core/one_line_text.h"

#include "editor/core/map_dialog_rules.h"
#include "editor/core/object_search.h"

#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include <algorithm>

#include <memory>
#include <string>

namespace zv {
namespace {

constexpr QChar Ellipsis(0x2026);

TEST(OneLineText, KeepsWhatFitsAndCutsTheRestBehindItsStart)
{
    const qsizetype L = OneLineTextLimit;
    const QString fits(L, u'a');
    EXPECT_EQ(OneLineText(fits), fits);
    EXPECT_EQ(OneLineText(QString()), QString());
    const QString over = fits + u'b';
    EXPECT_EQ(OneLineText(over), QString(L - 1, u'a') + Ellipsis);
    // A letter outside the basic plane is not split at the cut.
    const QString rocket = QString::fromUtf8("\xF0\x9F\x9A\x80");
    EXPECT_EQ(OneLineText(QString(L - 2, u'a') + rocket + u'c'), QString(L - 2, u'a') + Ellipsis);
    EXPECT_EQ(OneLineText(QString(L - 3, u'a') + rocket + u'c' + u'd'), QString(L - 3, u'a') + rocket + Ellipsis);
}

TEST(OneLineText, WindowsTextIsConvertedOnlyAsFarAsItIsShown)
{
    const size_t L = static_cast<size_t>(OneLineTextLimit);
    struct Case {
        const char* Name;
        std::string Text;
        QString Shown;
    };
    const Case cases[] = {
        {"fits", std::string(L, '\xE0'), QString(OneLineTextLimit, QChar(0x0430))},
        {"megabytes", "\xC0" + std::string(8 << 20, 'x'),
         QChar(0x0410) + QString(OneLineTextLimit - 2, u'x') + Ellipsis},
        // Each character reference is one letter however far the text is cut.
        {"references", [&] {
             std::string s;
             for (size_t i = 0; i < 3 * L; ++i)
                 s += "&#12354;";
             return s;
         }(),
         QString(OneLineTextLimit - 1, QChar(0x3042)) + Ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString shown = OneLineText(c.Text);
        EXPECT_EQ(shown, c.Shown);
        EXPECT_LE(shown.size(), OneLineTextLimit);
    }
}

// Widths as a font gives them, unequal on purpose: "W" takes three pixels, every other
// character one. Remembers the longest text it was asked to measure.
struct Ruler {
    qsizetype Longest = 0;
    TextWidth Measure()
    {
        return [this](const QString& t) {
            Longest = std::max(Longest, t.size());
            return static_cast<int>(t.size() + 2 * t.count(u'W'));
        };
    }
};

TEST(FitToWidth, CutsOnlyTheMiddlePartAndKeepsWhatSurroundsIt)
{
    const QString rocket = QString::fromUtf8("\xF0\x9F\x9A\x80");
    const QString accent = QString::fromUtf8("e\xCC\x81"); // "e" and a combining acute accent
    struct Case {
        const char* Name;
        QString Before, Text, After;
        int Width;
        QString Fitted;
    };
    const Case cases[] = {
        {"fits", "Sector 2, 1 (", "Alpha", "):", 20, "Sector 2, 1 (Alpha):"},
        {"one pixel short", "Sector 2, 1 (", "Alpha", "):", 19, QStringLiteral("Sector 2, 1 (Alp") + Ellipsis + "):"},
        // Pixels, not characters: each "W" takes three.
        {"wide letters", "<", "WWaaaa", ">", 8, QStringLiteral("<W") + Ellipsis + ">"},
        {"only a suffix kept", "", "Corvan station", "; X=1.5", 12, QStringLiteral("Corv") + Ellipsis + "; X=1.5"},
        {"not even the ellipsis fits", "Sector 2, 1 (", "Alpha", "):", 5, QStringLiteral("Sector 2, 1 (") + Ellipsis + "):"},
        {"empty text", "Sector 2, 1 (", "", "):", 5, "Sector 2, 1 ():"},
        {"a pair of surrogates is kept whole", "", "a" + rocket + "bc", "", 3, QStringLiteral("a") + Ellipsis},
        {"an accent stays with its letter", "", "a" + accent + "bc", "", 3, QStringLiteral("a") + Ellipsis},
        {"an accented letter kept whole", "", "a" + accent + "bc", "", 4, "a" + accent + Ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ruler ruler;
        EXPECT_EQ(FitToWidth(c.Before, c.Text, c.After, c.Width, ruler.Measure()).toStdString(), c.Fitted.toStdString());
    }
}

TEST(FitToWidth, MeasuresOnlyTheStartOfAVeryLongText)
{
    const QString name = QStringLiteral("Far") + QString(3 << 20, u'f');
    Ruler ruler;
    EXPECT_EQ(FitToWidth("Sector 2, 1 (", name, "):", 30, ruler.Measure()),
              QStringLiteral("Sector 2, 1 (Farfffffffffff") + Ellipsis + "):");
    EXPECT_LE(ruler.Longest, OneLineTextLimit + 15);
    // Wide enough for every letter OneLineText would show: the same start.
    EXPECT_EQ(FitToWidth({}, name, {}, 100000, ruler.Measure()), OneLineText(name));
}

// The whole text is kept when it fits and has no more than OneLineTextLimit letters;
// one letter more and it is cut as OneLineText cuts it, however wide the line.
TEST(FitToWidth, ATextOfExactlyTheLimitIsKeptWhole)
{
    const qsizetype L = OneLineTextLimit;
    const QString limit(L, u'a');
    struct Case {
        const char* Name;
        QString Text;
        int Width;
        QString Fitted;
    };
    const Case cases[] = {
        {"the limit, room to spare", limit, 100000, "<" + limit + ">"},
        {"the limit, exactly as wide as the line", limit, static_cast<int>(L) + 2, "<" + limit + ">"},
        {"the limit, one pixel short", limit, static_cast<int>(L) + 1, "<" + QString(L - 2, u'a') + Ellipsis + ">"},
        {"one letter under the limit", QString(L - 1, u'a'), 100000, "<" + QString(L - 1, u'a') + ">"},
        {"one letter over the limit", limit + u'b', 100000, "<" + QString(L - 1, u'a') + Ellipsis + ">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ruler ruler;
        EXPECT_EQ(FitToWidth("<", c.Text, ">", c.Width, ruler.Measure()).toStdString(), c.Fitted.toStdString());
    }
}

TEST(ShortenLongWords, AWordTooWideKeepsItsStartAndItsFileName)
{
    const QString folders = QStringLiteral("/home/pilot/") + QString(300, u'd') + QStringLiteral("/maps/");
    const QString longName = QString(300, u'n') + QStringLiteral(".zvm");
    struct Case {
        const char* Name;
        QString Text;
        int Width;
        QString Shown;
    };
    const Case cases[] = {
        {"short words stay", "Cannot open /home/pilot/maps/my map.zvm: No such file", 40,
         "Cannot open /home/pilot/maps/my map.zvm: No such file"},
        {"a long path", "Cannot open " + folders + "my.zvm: No such file", 30,
         QStringLiteral("Cannot open /home/pilot/ddddddddd") + Ellipsis + "/my.zvm: No such file"},
        {"blanks and lines around it are kept", "Error:\n\n" + folders + "x.zvi\tmissing", 20,
         QStringLiteral("Error:\n\n/home/pilot/d") + Ellipsis + "/x.zvi\tmissing"},
        // A file name too wide for half the line keeps as much of its end as half holds.
        {"a long file name", folders + longName, 20, QStringLiteral("/home/pil") + Ellipsis + "nnnnnn.zvm"},
        {"a word without a slash", QString(100, u'a') + "bcdef", 11, QStringLiteral("aaaaa") + Ellipsis + "bcdef"},
        {"a folder ends in a slash", folders, 20, QStringLiteral("/home/pilot/d") + Ellipsis + "/maps/"},
        // Pixels, not characters: each "W" takes three.
        {"wide letters", "WWWWWWWWWW/a", 12, QStringLiteral("WWW") + Ellipsis + "/a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ruler ruler;
        EXPECT_EQ(ShortenLongWords(c.Text, c.Width, ruler.Measure()).toStdString(), c.Shown.toStdString());
    }
}

// What is wrong with `shown`, the one word `word` shortened to `width`, or "" when
// nothing is: it must be a start of the word, "..." and an end of it, both cut where a
// letter starts, together no wider than the line, the end no wider than half of it; the
// end is the file name when that fits half the line, else the longest end that does, and
// the start is the longest that fits beside it.
std::string CutFault(const QString& word, const QString& shown, int width, const TextWidth& measure)
{
    if (shown.count(Ellipsis) != 1)
        return "not one ellipsis in " + shown.left(80).toStdString();
    const qsizetype cut = shown.indexOf(Ellipsis);
    const QString start = shown.left(cut), end = shown.mid(cut + 1);
    if (!word.startsWith(start) || !word.endsWith(end) || start.size() + end.size() >= word.size())
        return "not the word's own start and end";
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
    letters.setPosition(start.size());
    if (!letters.isAtBoundary())
        return "the start ends inside a letter";
    const qsizetype endAt = word.size() - end.size();
    letters.setPosition(endAt);
    if (!letters.isAtBoundary())
        return "the end starts inside a letter: " + end.left(8).toStdString();
    if (measure(shown) > width)
        return "wider than the line: " + std::to_string(measure(shown));
    if (measure(end) > width / 2)
        return "the end is wider than half the line: " + std::to_string(measure(end));
    const qsizetype slash = word.lastIndexOf(u'/', -2);
    const QString name = slash >= 0 ? word.mid(slash) : QString();
    if (!name.isEmpty() && name.size() <= OneLineTextLimit && measure(name) <= width / 2) {
        if (end != name)
            return "the file name that fits is not the end: " + end.toStdString();
    } else {
        letters.setPosition(endAt);
        const qsizetype longer = letters.toPreviousBoundary();
        if (longer >= 0 && word.size() - longer <= OneLineTextLimit && measure(word.mid(longer)) <= width / 2)
            return "a longer end fits half the line: " + end.toStdString();
    }
    letters.setPosition(start.size());
    const qsizetype next = letters.toNextBoundary();
    if (next >= 0 && next <= endAt && measure(word.left(next) + Ellipsis + end) <= width)
        return "a longer start fits: " + start.toStdString();
    return {};
}

// Whatever the word is made of, the two ends kept follow the rules above: letters of
// two UTF-16 units (a pair of surrogates, a letter and its accent) and of three, at odd
// and even halves of the line, so that half a letter would fit; letters of unequal width,
// where the narrow start of a word says nothing of how wide its end is; and a file name
// wider than half the line but narrower than all of it.
TEST(ShortenLongWords, TheEndsKeptStartOnALetterAndFitTheirShareOfTheLine)
{
    const QString rocket = QString::fromUtf8("\xF0\x9F\x9A\x80");
    const QString accented = QString::fromUtf8("e\xCC\x81");          // "e" and a combining acute
    const QString twoAccents = QString::fromUtf8("a\xCC\x81\xCC\x82"); // and a circumflex as well
    auto repeat = [](const QString& letter, int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += letter;
        return s;
    };
    struct Case {
        const char* Name;
        QString Word;
    };
    const Case cases[] = {
        {"pairs of surrogates", repeat(rocket, 150)},
        {"a letter, then pairs of surrogates", "x" + repeat(rocket, 150)},
        {"letters with an accent", repeat(accented, 150)},
        {"letters with two accents", repeat(twoAccents, 100)},
        {"pairs of surrogates at the end of a path", "/maps/" + QString(80, u'd') + "/" + repeat(rocket, 100)},
        {"narrow start, wide end", QString(300, u'i') + QString(30, u'W')},
        {"wide start, narrow end", QString(30, u'W') + QString(300, u'i')},
        {"a file name wider than half the line", "/maps/" + QString(80, u'd') + "/" + QString(17, u'n') + ".zvm"},
        {"a wide file name", "/maps/" + QString(80, u'd') + "/WWWWWW.zvm"},
    };
    Ruler checker;
    const TextWidth measure = checker.Measure();
    for (const Case& c : cases) {
        for (int width = 20; width <= 45; ++width) {
            SCOPED_TRACE(std::string(c.Name) + ", width " + std::to_string(width));
            Ruler ruler;
            EXPECT_EQ(CutFault(c.Word, ShortenLongWords(c.Word, width, ruler.Measure()), width, measure), "");
        }
    }
}

// A word that starts with "/" is all one file name, megabytes of it: it is not measured
// whole to learn it is too wide, nor is any text much longer than a line could show.
TEST(ShortenLongWords, AFileNameOfMegabytesIsNotMeasuredWhole)
{
    const QString letters(4 << 20, u'b');
    const int width = 30;
    const QString words[] = {"/" + letters, "x/" + letters, "/" + letters + "/", "/a/" + letters + "/"};
    for (const QString& word : words) {
        SCOPED_TRACE(word.left(3).toStdString());
        Ruler ruler;
        const QString shown = ShortenLongWords("Cannot open " + word + " now", width, ruler.Measure());
        EXPECT_LE(ruler.Longest, OneLineTextLimit + width);
        ASSERT_TRUE(shown.startsWith("Cannot open ") && shown.endsWith(" now"));
        EXPECT_EQ(CutFault(word, shown.mid(12).chopped(4), width, Ruler().Measure()), "");
    }
}

TEST(ShortenLongWords, AWordOfMegabytesIsMeasuredOnlyAtItsEnds)
{
    const QString path = QStringLiteral("/a/") + QString(4 << 20, u'b') + QStringLiteral("/end.zvm");
    Ruler ruler;
    EXPECT_EQ(ShortenLongWords("Cannot open " + path + ".", 30, ruler.Measure()).toStdString(),
              (QStringLiteral("Cannot open /a/") + QString(17, u'b') + Ellipsis + "/end.zvm.").toStdString());
    EXPECT_LE(ruler.Longest, OneLineTextLimit + 10);
}

// The report headings that carry a sector name: one line each, however long the name.
TEST(OneLineText, ReportHeadingsCutAVeryLongSectorName)
{
    auto m = std::make_unique<MapModel>();
    const std::string name = "Far" + std::string(3 << 20, 'f');
    m->SectorTexts[2][1].Name = name;
    m->SectorTable[2][1].Race = 1;
    m->SectorTable[2][1].GateCount = 1;
    m->ObjectTable[2][1].Gates[0] = {20 * UnitsPerKm, 0, 0, GateNorth};
    const QStringList gateReport = RunGateCheck(*m, {QStringLiteral("N!"), QStringLiteral("S!"), QStringLiteral("W!"),
                                                     QStringLiteral("E!"), QStringLiteral("Sector %d %d [%s]")});
    ASSERT_EQ(gateReport.size(), 2);
    const QString headings[] = {gateReport[0], SearchHeading(*m, 2, 1)};
    for (const QString& heading : headings) {
        EXPECT_LE(heading.size(), 2 * OneLineTextLimit);
        EXPECT_TRUE(heading.contains(QStringLiteral("Farfff"))) << heading.left(40).toStdString();
        EXPECT_TRUE(heading.contains(Ellipsis));
    }
    EXPECT_EQ(m->SectorTexts[2][1].Name, name);
}

} // namespace
} // namespace zv
