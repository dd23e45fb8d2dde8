/*
 * Checks the map dialogs' rules without a window. It covers gate distances as typed kilometres,
 * stored metres, game units and shown text, and the gate check that puts each gate on the axis of
 * its kind or reports it. It also covers ship-table lookup by race and index, and field writes.
 * Each test runs a table of cases through one function and streams the case into the failure
 * message, so a failing entry names itself. Gate-check tests build a MapModel, run RunGateCheck,
 * then compare the report lines, the gate and MapSaved.
 */
#include "editor/core/map_dialog_rules.h"

#include "editor/core/map_routines.h"
#include "editor/core/type_tables.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace zv {
namespace {

// ---- gate distance -----------------------------------------------------------------

TEST(GateDistance, KilometresTypedBecomeWholeMetres)
{
    // An empty Metres means the input is refused: zero, anything rounding to 0 m, negatives and
    // NaN. Distances that are too large are not refused but clamped to MaxGateDistanceMetres.
    const struct {
        double Km;
        std::optional<int32_t> Metres;
    } cases[] = {
        {45.4, 45400},
        {1.005, 1005}, // 1.005 x 1000 is 1004.999... in binary
        {12.5, 12500},
        {0.001, 1},
        {2.675, 2675},
        {9673.349, MaxGateDistanceMetres},
        {9673.35, MaxGateDistanceMetres},  // one metre more would not fit 32-bit units
        {1e12, MaxGateDistanceMetres},
        {0.0, std::nullopt},
        {0.0004, std::nullopt},            // rounds to 0 m
        {-45.4, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GateKmToMetres(c.Km), c.Metres) << c.Km;
    // The largest distance still converts to game units without saturating.
    EXPECT_EQ(GateDistanceUnits(MaxGateDistanceMetres), int64_t{222} * MaxGateDistanceMetres);
    // There are 222 units per metre, so the limit is the largest metre count whose units fit
    // int32: 222 x 9,673,350 = 2,147,483,700, above 2,147,483,647, while 222 x 9,673,349 still
    // fits.
    EXPECT_GT(int64_t{222} * (MaxGateDistanceMetres + 1), std::numeric_limits<int32_t>::max());
}

TEST(GateDistance, AStoredValueOfZeroOrLessFallsBackToTheDefault)
{
    // A stored value of zero or below yields 45400 m (45.4 km); any positive value, down to 1, is
    // taken as it stands.
    const std::pair<int64_t, int32_t> cases[] = {
        {0, 45400}, {-1, 45400}, {-45400, 45400}, {1, 1}, {30000, 30000}, {45400, 45400},
    };
    for (const auto& [stored, metres] : cases)
        EXPECT_EQ(StoredGateDistance(stored), metres) << stored;
}

TEST(GateDistance, ShownInKilometresToTheMetre)
{
    // Under a locale whose decimal mark is "," and whose group mark is ".", too.
    const QLocale before;
    // Under this locale the expected texts, with a dot before three decimals and no grouping, show
    // that GateDistanceText does not follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::pair<int32_t, const char*> cases[] = {
        {33250, "33.250"}, {45400, "45.400"}, {1005, "1.005"}, {1, "0.001"}, {12000, "12.000"},
        {MaxGateDistanceMetres, "9673.349"},
    };
    for (const auto& [metres, text] : cases)
        EXPECT_EQ(GateDistanceText(metres), QString::fromLatin1(text)) << metres;
    // Restored even when a case fails, because EXPECT does not stop the test; later tests would
    // otherwise run under the German default.
    QLocale::setDefault(before);
}

TEST(GateDistance, ChosenFolderEndsWithASlash)
{
    // An empty folder stays empty rather than becoming "/", and a path that already ends in a
    // slash gets no second one.
    const std::pair<const char*, const char*> cases[] = {
        {"/games/zv", "/games/zv/"}, {"/games/zv/", "/games/zv/"}, {"/", "/"}, {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FolderWithSlash(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// ---- gate check --------------------------------------------------------------------

constexpr int32_t D = 10'078'800; // 222 x 45400

// Report texts in the order north, south, west, east, then the heading format taking the sector's
// two numbers and its name.
GateCheckTexts GateTexts()
{
    return {QStringLiteral("N!"), QStringLiteral("S!"), QStringLiteral("W!"), QStringLiteral("E!"),
            QStringLiteral("Sector %d %d [%s]")};
}

// One race-1 sector at [3][2] named "Home" with a single gate. MapSaved starts true so a test can
// see whether the check marked the map changed.
std::unique_ptr<MapModel> MapWithGate(TGateRec g)
{
    auto m = std::make_unique<MapModel>();
    m->SectorTable[3][2].Race = 1;
    m->SectorTable[3][2].GateCount = 1;
    m->ObjectTable[3][2].Gates[0] = g;
    m->SectorTexts[3][2].Name = "Home";
    m->MapSaved = true;
    return m;
}

// The limit is 10 km, which is 2,220,000 units. A gate whose two cross-axis coordinates are both
// below that in magnitude keeps them and gets its own axis coordinate set to D: Z=+D for north,
// Z=-D for south, X=-D for west, X=+D for east. Otherwise it is reported and left as it was.
TEST(GateCheck, EachKindIsTestedAcrossItsAxisAndPutOnIt)
{
    const struct {
        const char* What;
        TGateRec Before;
        bool Reported;
        TGateRec After; // when not reported
    } cases[] = {
        {"north just inside", {2'219'999, 0, 5, GateNorth}, false, {2'219'999, 0, D, GateNorth}},
        {"north at 10 km", {2'220'000, 0, 5, GateNorth}, true, {}},
        {"north at -10 km", {-2'220'000, 0, 5, GateNorth}, true, {}},
        {"north high above", {0, 2'220'000, 5, GateNorth}, true, {}},
        {"south", {-2'219'999, 2'219'999, 7, GateSouth}, false, {-2'219'999, 2'219'999, -D, GateSouth}},
        {"south off in Y", {0, -2'220'000, 7, GateSouth}, true, {}},
        {"west", {123, 0, -2'219'999, GateWest}, false, {-D, 0, -2'219'999, GateWest}},
        {"west off in Z", {123, 0, 2'220'000, GateWest}, true, {}},
        {"east", {-5, 2'000'000, 0, GateEast}, false, {D, 2'000'000, 0, GateEast}},
        {"east off in Y", {-5, -2'220'000, 0, GateEast}, true, {}},
    };
    for (const auto& c : cases) {
        auto m = MapWithGate(c.Before);
        const QStringList lines = RunGateCheck(*m, GateTexts());
        const TGateRec& g = m->ObjectTable[3][2].Gates[0];
        if (c.Reported) {
            // Indexed by GateKind, so this order requires GateNorth to GateEast to be 1 to 4, with
            // slot 0 unused.
            const char* msg[] = {"", "N!", "S!", "W!", "E!"};
            EXPECT_EQ(lines, QStringList({QStringLiteral("Sector 3 2 [Home]"), QLatin1String(msg[c.Before.GateKind])}))
                << c.What;
            EXPECT_EQ(g, c.Before) << c.What;
            EXPECT_TRUE(m->MapSaved) << c.What;
        } else {
            EXPECT_TRUE(lines.isEmpty()) << c.What;
            EXPECT_EQ(g.X, c.After.X) << c.What;
            EXPECT_EQ(g.Y, c.After.Y) << c.What;
            EXPECT_EQ(g.Z, c.After.Z) << c.What;
            // A moved gate faces the centre from where it now stands.
            EXPECT_EQ(g.Alpha, GateYawFromPosition(g.X, g.Y, g.Z)) << c.What;
            // Setting a gate clears MapSaved even when only its axis coordinate changed.
            EXPECT_FALSE(m->MapSaved) << c.What;
        }
    }
}

TEST(GateCheck, MovedGateTakesTheYawOfItsNewSide)
{
    // A west gate that stood 9 km south of the centre faced that way; on the west axis it faces west.
    TGateRec g{0, 0, -2'000'000, GateWest};
    // The yaw from before the move must be replaced: 0x8000 becomes 0x4000 once the gate stands at
    // X=-D.
    g.Alpha = 0x8000;
    auto m = MapWithGate(g);
    RunGateCheck(*m, GateTexts());
    EXPECT_EQ(m->ObjectTable[3][2].Gates[0].X, -D);
    EXPECT_EQ(m->ObjectTable[3][2].Gates[0].Alpha, 0x4000);
}

TEST(GateCheck, OneHeadingPerSectorAndOtherGatesUntouched)
{
    auto m = std::make_unique<MapModel>();
    m->SectorTexts[1][0].Name = "Two wrong";
    m->SectorTable[1][0].Race = 2;
    m->SectorTable[1][0].GateCount = 4;
    m->ObjectTable[1][0].Gates[0] = {9'000'000, 0, 0, GateNorth};
    m->ObjectTable[1][0].Gates[1] = {0, 0, 0, GateBroken};
    m->ObjectTable[1][0].Gates[2] = {0, 9'000'000, 0, GateWest};
    m->ObjectTable[1][0].Gates[3] = {99'000'000, 99'000'000, 99'000'000, GateJump};
    m->SectorTable[0][1].Race = 3; // correct gates only: no line
    m->SectorTable[0][1].GateCount = 1;
    m->ObjectTable[0][1].Gates[0] = {0, 0, D, GateNorth};
    // Sector [19][14] lies outside the 10 x 10 map set below, so its east gate, wrong as it is,
    // gives no line and stays untouched.
    m->SectorTable[19][14].Race = 1; // beyond the map in use
    m->SectorTable[19][14].GateCount = 1;
    m->ObjectTable[19][14].Gates[0] = {0, 0, 5, GateEast};
    m->MapWidth = 10;
    m->MapHeight = 10;
    // A copy of the whole table, taken before the check, so the unchanged sectors can be compared
    // field for field.
    const auto before = m->ObjectTable;
    m->MapSaved = true;

    const QStringList lines = RunGateCheck(*m, GateTexts());
    // One heading per sector, then one line per wrong gate in gate order. The broken gate and the
    // jump gate are skipped even at far coordinates.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Sector 1 0 [Two wrong]"), QStringLiteral("N!"), QStringLiteral("W!")}));
    EXPECT_EQ(m->ObjectTable[1][0], before[1][0]); // wrong, broken and jump gates stay
    EXPECT_EQ(m->ObjectTable[19][14], before[19][14]);
    // A gate already on its axis is set all the same: the map counts as changed.
    EXPECT_EQ(m->ObjectTable[0][1].Gates[0].Z, D);
    EXPECT_FALSE(m->MapSaved);

    // With no gates at all, the check reports nothing and leaves MapSaved as it was.
    auto empty = std::make_unique<MapModel>();
    empty->MapSaved = true;
    EXPECT_TRUE(RunGateCheck(*empty, GateTexts()).isEmpty());
    EXPECT_TRUE(empty->MapSaved);
}

// Fitted to a line, a heading cuts the name only: what the language file puts around
// it (the coordinates before, the brackets after) stays whole.
TEST(GateCheck, AHeadingFittedToALineCutsOnlyTheName)
{
    const QChar ellipsis(0x2026);
    const struct {
        const char* What;
        std::string Name;
        QString Format;
        int Width;
        QString Heading;
    } cases[] = {
        {"fits", "Home", "Sector %d %d [%s]", 17, "Sector 3 2 [Home]"},
        {"cut", "Home" + std::string(3 << 20, 'x'), "Sector %d %d [%s]", 17,
         QStringLiteral("Sector 3 2 [Hom") + ellipsis + "]"},
        {"words after the name", "Home" + std::string(3 << 20, 'x'), "%d/%d %s: gates off their axes", 30,
         QStringLiteral("3/2 Hom") + ellipsis + ": gates off their axes"},
        {"no name in the text", "Home" + std::string(3 << 20, 'x'), "Sector %d, %d", 5, "Sector 3, 2"},
    };
    for (const auto& c : cases) {
        // 20 km in Y puts this north gate off its axis, so every case reports a heading followed
        // by "N!".
        auto m = MapWithGate({0, 20 * UnitsPerKm, 5, GateNorth});
        m->SectorTexts[3][2].Name = c.Name;
        GateCheckTexts texts = GateTexts();
        texts.SectorFmt = c.Format;
        // Width is measured in characters here, because the measuring function returns the
        // string's length. A heading without the name, such as "Sector 3, 2", stays whole even
        // when it is wider than 5.
        const auto measure = [](const QString& t) { return static_cast<int>(t.size()); };
        EXPECT_EQ(RunGateCheck(*m, texts, measure, c.Width).join(u'|').toStdString(),
                  (c.Heading + QStringLiteral("|N!")).toStdString())
            << c.What;
    }
}

TEST(GateCheck, UsesTheSettingsDistance)
{
    auto m = MapWithGate({0, 0, 0, GateSouth});
    m->Settings.DefaultGateDistance = 1000;
    RunGateCheck(*m, GateTexts());
    // 1000 m becomes -222,000 in Z for a south gate, so the setting takes the place of the 45400 m
    // default.
    EXPECT_EQ(m->ObjectTable[3][2].Gates[0].Z, -222'000);
}

// ---- ship tables -------------------------------------------------------------------

TEST(ShipTables, RaceRangesAndShipClasses)
{
    // The codes give each race's range: race 1 covers 0 to 51, race 2 52 to 101, race 3 starts at
    // 102, race 4 ends at 202 and race 5 covers 203 to 253. Race 0, race 6 and a negative index
    // have no entry.
    const struct {
        int Race;
        int Index;
        int Code; // -1: no entry
    } cases[] = {
        {1, 0, 0},     {1, 51, 51},   {1, 52, -1},  {2, 0, 52},  {2, 49, 101}, {2, 50, -1}, {3, 0, 102},
        {4, 50, 202},  {5, 0, 203},   {5, 50, 253}, {5, 51, -1}, {1, -1, -1},  {0, 0, -1},  {6, 0, -1},
    };
    auto m = std::make_unique<MapModel>();
    for (const auto& c : cases) {
        const TShipTableEntry* e = ShipTableEntryAt(*m, c.Race, c.Index);
        const TShipTableEntry* d = DefaultShipTableEntryAt(c.Race, c.Index);
        if (c.Code < 0) {
            EXPECT_EQ(e, nullptr) << c.Race << "/" << c.Index;
            EXPECT_EQ(d, nullptr) << c.Race << "/" << c.Index;
        } else {
            // Compared by address: the lookup returns the model's own element, and the default
            // lookup returns the element of DefaultShipTables with the same code.
            EXPECT_EQ(e, &m->ShipTables[static_cast<size_t>(c.Code)]) << c.Race << "/" << c.Index;
            EXPECT_EQ(d, &DefaultShipTables[static_cast<size_t>(c.Code)]) << c.Race << "/" << c.Index;
        }
    }
    EXPECT_EQ(ShipTableShipTypes(1), (std::array<int, 4>{7, 4, 5, 6}));
    EXPECT_EQ(ShipTableShipTypes(3), (std::array<int, 4>{25, 22, 23, 24}));
    EXPECT_EQ(ShipTableShipTypes(5), (std::array<int, 4>{43, 40, 41, 42}));
    // A race outside 1 to 5 yields -1 for all four ship types.
    EXPECT_EQ(ShipTableShipTypes(6), (std::array<int, 4>{-1, -1, -1, -1}));
}

TEST(ShipTables, AFieldWriteChangesOnlyThatFieldWithinRange)
{
    // The four counts start above 31 to show that a write to one field leaves the out-of-range
    // values of the others alone.
    const TShipTableEntry start{1, 2, 40, 50, 60, 70}; // counts above 31 from a project
    const struct {
        ShipTableField Field;
        int Value;
        TShipTableEntry After;
    } cases[] = {
        {ShipTableField::NumTS, 31, {1, 2, 31, 50, 60, 70}},
        {ShipTableField::NumM3, 0, {1, 2, 40, 0, 60, 70}},
        {ShipTableField::NumM4, 32, {1, 2, 40, 50, 31, 70}},
        {ShipTableField::NumM5, -1, {1, 2, 40, 50, 60, 0}},
    };
    for (const auto& c : cases) {
        TShipTableEntry e = start;
        SetShipTableField(e, c.Field, c.Value);
        EXPECT_EQ(e, c.After) << static_cast<int>(c.Field);
        EXPECT_EQ(ShipTableFieldValue(e, c.Field), ShipTableFieldValue(c.After, c.Field));
    }
    // Reading does not clamp: the stored 60 comes back as 60.
    EXPECT_EQ(ShipTableFieldValue(start, ShipTableField::NumM4), 60);
}

} // namespace
} // namespace zv
