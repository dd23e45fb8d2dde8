#include "editor/core/one_line_text.h"

#include "editor/core/map_dialog_rules.h"
#include "editor/core/object_search.h"

#include <gtest/gtest.h>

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
