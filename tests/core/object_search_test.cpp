/*
 * Checks the object search: the category predicates for stations, ships and asteroids, owner
 * names, the searched area, the sector heading, and the text report that RunSearch builds from a
 * model. The predicate tests walk tables of codes against categories, including values just
 * outside each range. The report tests fill a few cells of a model whose name lists read St<n> and
 * Sh<n> and whose race names are fixed, so every report line shows which type, owner and
 * coordinates produced it.
 */
#include "editor/core/object_search.h"

#include "editor/core/type_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace zv {
namespace {

TEST(ObjectSearch, StationCategories)
{
    // A code can match several categories, such as 262 under both 0 and 33. Category 0 does not
    // take code 0, and a category or code outside its range, such as 34 or 263, matches nothing.
    const struct {
        int Category;
        int Code;
        bool Match;
    } cases[] = {
        {0, 3, true},    {0, 262, true},  {33, 262, true}, {33, 261, true}, {0, 0, false},  {1, 0, true},
        {1, 258, true},  {3, 51, true},   {3, 202, true},  {8, 165, true},  {8, 166, false}, {9, 166, true},
        {17, 187, true}, {15, 187, false}, {15, 188, true}, {15, 190, true}, {14, 196, true}, {16, 252, true},
        {20, 33, true},  {21, 35, true},  {31, 236, true}, {29, 234, true}, {32, 259, true}, {32, 261, false},
        {-1, 0, false},  {34, 0, false},  {1, -1, false},  {1, 263, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StationMatches(c.Category, c.Code), c.Match) << c.Category << "/" << c.Code;
}

TEST(ObjectSearch, EveryStationTypeCanBeFound)
{
    // Each station type must be reachable through at least one category, so none is left out of
    // the search.
    for (int code = 0; code < StationTypeCount; ++code) {
        bool found = false;
        for (int cat = 0; cat < StationCategoryCount; ++cat)
            found = found || StationMatches(cat, code);
        EXPECT_TRUE(found) << code;
    }
}

TEST(ObjectSearch, ComponentFactoriesAreThoseOfTheTypeTable)
{
    // The component factory kinds have these names on page 17, for every race.
    std::set<int> expected, matched;
    for (int code = 0; code < StationTypeCount; ++code) {
        const uint16_t id = StationTypeTable[static_cast<size_t>(code)].TextId;
        if (id == 3911 || id == 3921 || id == 3931)
            expected.insert(code);
        if (StationMatches(15, code))
            matched.insert(code);
    }
    // Fifteen codes carry one of the three text ids, and category 15 must match exactly those
    // codes, no more and no fewer.
    EXPECT_EQ(expected.size(), 15u);
    EXPECT_EQ(matched, expected);
}

TEST(ObjectSearch, ShipCategoriesAndOwners)
{
    const struct {
        int Category;
        int RaceItem;
        int Type;
        int Race;
        // Race item 0 matches any owner, while a nonzero race item matches only ships whose Race
        // equals it: item 3 takes owner 3 but not 14 or 0. The type decides the category, as with
        // 63 and 64 under 10 but not 65.
        bool Match;
    } cases[] = {
        {0, 0, 101, 0, true},  {0, 0, 3, 14, true},  {0, 3, 20, 3, true},  {0, 3, 20, 14, false},
        {0, 3, 20, 0, false},  {1, 0, 36, 5, true},  {1, 0, 37, 5, false}, {5, 0, 57, 7, true},
        {5, 7, 57, 7, true},   {5, 6, 57, 7, false}, {8, 0, 62, 8, true},  {10, 0, 63, 9, true},
        {10, 0, 65, 9, false}, {10, 9, 64, 9, true}, {11, 0, 63, 9, false}, {-1, 0, 0, 1, false},
    };
    for (const auto& c : cases) {
        TShipRec s;
        s.ShipType = static_cast<uint8_t>(c.Type);
        s.Race = static_cast<uint8_t>(c.Race);
        EXPECT_EQ(ShipMatches(c.Category, c.RaceItem, s), c.Match)
            << c.Category << "/" << c.RaceItem << "/" << c.Type << "/" << c.Race;
    }
}

TEST(ObjectSearch, AsteroidCategoriesTakeBothBandsAtTheirBounds)
{
    // Ore 0 falls in category 0 and ore 1 in category 1, each plus one yield band: bands 3 to 7
    // for ore 0 and 8 to 12 for ore 1. The bounds 20, 40, 60 and 80 belong to both neighbouring
    // bands. Ore 2 takes only category 2, and ore 3 takes none.
    const struct {
        int Ore, Yield;
        std::set<int> Categories;
    } cases[] = {
        {0, 0, {0, 3}},    {0, 20, {0, 3, 4}},  {0, 40, {0, 4, 5}},   {0, 61, {0, 6}},
        {0, 80, {0, 6, 7}}, {0, 255, {0, 7}},   {1, 40, {1, 9, 10}},  {1, 100, {1, 12}},
        {0, 60, {0, 5, 6}}, {1, 0, {1, 8}},     {1, 20, {1, 8, 9}},   {1, 60, {1, 10, 11}},
        {1, 80, {1, 11, 12}}, {1, 255, {1, 12}},
        {2, 40, {2}},      {3, 40, {}},
    };
    for (const auto& c : cases) {
        TAsteroidRec a;
        a.Ore = static_cast<uint8_t>(c.Ore);
        a.Yield = static_cast<uint8_t>(c.Yield);
        std::set<int> got;
        // Categories from -1 up to AsteroidCategoryCount itself are tried, so both out-of-range
        // ends must match nothing.
        for (int cat = -1; cat <= AsteroidCategoryCount; ++cat)
            if (AsteroidMatches(cat, a))
                got.insert(cat);
        EXPECT_EQ(got, c.Categories) << c.Ore << "/" << c.Yield;
    }
}

// St<n> and Sh<n> type names and fixed race names let a report line be traced back to its codes;
// element 10 is the name used for owner 14.
std::unique_ptr<MapModel> NamedModel()
{
    auto m = std::make_unique<MapModel>();
    for (int i = 0; i < StationTypeCount; ++i)
        m->Names.StationTypeNames.push_back("St" + std::to_string(i));
    for (int i = 0; i < ShipTypeCount; ++i)
        m->Names.ShipTypeNames.push_back("Sh" + std::to_string(i));
    const char* races[] = {"", "Corvan", "Teshar", "Varnek", "Olumbri", "Quessa", "Mechrax", "Zhirr", "Pirates", "Velun", "Unknown"};
    for (size_t i = 0; i < 11; ++i)
        m->RaceNames[i] = races[i];
    return m;
}

TEST(ObjectSearch, OwnerNames)
{
    auto m = NamedModel();
    // Codes 1 to 9 read their own element and 14 reads element 10; 0, 10, 11, 255 and -1 give an
    // empty name.
    const std::pair<int, const char*> cases[] = {
        {1, "Corvan"}, {9, "Velun"}, {14, "Unknown"}, {0, ""}, {10, ""}, {11, ""}, {255, ""}, {-1, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(SearchRaceName(*m, code), QLatin1String(name)) << code;
}

TEST(ObjectSearch, AreaIsTheSelectionOrTheMapHeldToTheTable)
{
    auto m = std::make_unique<MapModel>();
    m->MapWidth = 12;
    m->MapHeight = 9;
    // Areas read as first column, first row, last column, last row, so a 12 x 9 map spans up to
    // (11, 8). The selection is used only when the flag is set, and it is held to columns 0 to 19
    // and rows 0 to 14; a width of 99 is held to 19.
    const CellRect sel{1, 0, 2, 0};
    EXPECT_EQ(SearchArea(*m, sel, true), sel);
    EXPECT_EQ(SearchArea(*m, sel, false), (CellRect{0, 0, 11, 8}));
    EXPECT_EQ(SearchArea(*m, CellRect{-3, -1, 40, 30}, true), (CellRect{0, 0, 19, 14}));
    m->MapWidth = 99;
    EXPECT_EQ(SearchArea(*m, sel, false), (CellRect{0, 0, 19, 8}));
}

TEST(ObjectSearch, HeadingShowsTheNameAndTwoDigitLabels)
{
    auto m = std::make_unique<MapModel>();
    m->SectorTexts[12][3].Name = "\xC0\xEB\xFC\xF4\xE0"; // "Альфа"
    // Column and row are printed with two digits after the sector name, and an empty name leaves
    // only the leading space.
    EXPECT_EQ(SearchHeading(*m, 5, 7), QStringLiteral(" (05-07)"));
    EXPECT_EQ(SearchHeading(*m, 12, 3), QStringLiteral("Альфа (12-03)"));
}

SearchTexts SearchTextsFound(const char* numFound)
{
    // The three formats are the object line (name, owner and three coordinates), the asteroid line
    // (yield and coordinates) and the count line.
    return {QStringLiteral("%s (%s) %.3f %.3f %.3f"), QStringLiteral("Yield %d: %.3f %.3f %.3f"),
            QLatin1String(numFound)};
}

TEST(ObjectSearch, StationReport)
{
    auto m = NamedModel();
    m->SectorTable[2][0] = {};
    m->SectorTable[2][0].Race = 1;
    m->SectorTable[2][0].StationCount = 3;
    m->SectorTexts[2][0].Name = "Alpha";
    // Station records give three coordinates in units, then owner and type: 222000 units print as
    // 1.000, 333000 as 1.500 and 1110 as 0.005.
    m->ObjectTable[2][0].Stations[0] = {222'000, 0, 333'000, 1, 0};
    m->ObjectTable[2][0].Stations[1] = {0, 0, 0, 1, 5};
    m->ObjectTable[2][0].Stations[2] = {-111'000, 1'110, 0, 2, 52};
    m->SectorTable[0][1].Race = 6;
    m->SectorTable[0][1].StationCount = 1;
    m->ObjectTable[0][1].Stations[0] = {0, -222'000, 0, 6, 254};
    m->ObjectTable[1][1].Stations[0] = {0, 0, 0, 1, 0}; // left in a cell without a sector
    m->SectorTable[3][0].Race = 2;                        // a sector without matches
    m->SectorTable[3][0].StationCount = 1;
    m->ObjectTable[3][0].Stations[0] = {0, 0, 0, 2, 53};

    SearchRequest r;
    r.Kind = SearchKind::Stations;
    r.Category = 1;
    r.Area = SearchArea(*m, {}, false);
    // Category 1 takes codes 0, 52 and 254 but not 5 or 53. Each sector with matches gets a
    // heading, lines indented by three spaces and a blank line, and the count closes the list. The
    // owner shown is the station's own: Teshar, inside a Corvan sector.
    EXPECT_EQ(RunSearch(*m, r, SearchTextsFound("Found %d")), QStringList({
                                                          "Alpha (02-00)",
                                                          "   St0 (Corvan) 1.000 0.000 1.500",
                                                          "   St52 (Teshar) -0.500 0.005 0.000",
                                                          "",
                                                          " (00-01)",
                                                          "   St254 (Mechrax) 0.000 -1.000 0.000",
                                                          "",
                                                          "Found 3",
                                                      }));
    // Only sectors (1, 0) and (2, 0).
    r.Area = SearchArea(*m, CellRect{1, 0, 2, 0}, true);
    // The heading, two stations, a blank line and the count make 5 lines; (0, 1) lies outside the
    // area.
    EXPECT_EQ(RunSearch(*m, r, SearchTextsFound("Found %d")).size(), 5);
    // A selection without sectors gives only the count.
    r.Area = CellRect{10, 10, 12, 12};
    EXPECT_EQ(RunSearch(*m, r, SearchTextsFound("Found %d")), QStringList({"Found 0"}));
}

TEST(ObjectSearch, ShipAndAsteroidReportsWithCodesBeyondTheNameLists)
{
    auto m = NamedModel();
    m->SectorTable[0][0].Race = 14;
    m->SectorTable[0][0].ShipCount = 3;
    m->SectorTable[0][0].AsteroidCount = 2;
    m->SectorTexts[0][0].Name = "Edge";
    m->ObjectTable[0][0].Ships[0] = {0, 0, 0, 14, 3};
    m->ObjectTable[0][0].Ships[1] = {0, 0, 0, 0, 200}; // no such type: an empty name
    m->ObjectTable[0][0].Ships[2] = {0, 0, 0, 3, 20};
    m->ObjectTable[0][0].Asteroids[0] = {444'000, 0, 0, 0, 0, 40};
    m->ObjectTable[0][0].Asteroids[1] = {0, 0, 0, 0, 1, 40};
    m->Names.StationTypeNames.resize(10); // a short list: lookups beyond it are empty
    m->SectorTable[1][0].Race = 1;
    m->SectorTable[1][0].StationCount = 1;
    m->ObjectTable[1][0].Stations[0] = {0, 0, 0, 1, 262};

    SearchRequest r;
    r.Area = SearchArea(*m, {}, false);
    r.Kind = SearchKind::Ships;
    // Sector race 14 prints as Unknown. The ship with owner 0 and type 200 prints an empty name
    // and an empty owner.
    EXPECT_EQ(RunSearch(*m, r, SearchTextsFound("%d ships")),
              QStringList({"Edge (00-00)", "   Sh3 (Unknown) 0.000 0.000 0.000", "    () 0.000 0.000 0.000",
                           "   Sh20 (Varnek) 0.000 0.000 0.000", "", "3 ships"}));
    r.RaceItem = 3;
    // Race item 3 leaves only the ship owned by race 3.
    EXPECT_EQ(RunSearch(*m, r, SearchTextsFound("%d ships")).last(), QStringLiteral("1 ships"));

    r.Kind = SearchKind::Asteroids;
    r.Category = 5;
    // Category 5 takes only the ore 0 asteroid of yield 40, and 444000 units print as 2.000.
    EXPECT_EQ(RunSearch(*m, r, SearchTextsFound("%d rocks")),
              QStringList({"Edge (00-00)", "   Yield 40: 2.000 0.000 0.000", "", "1 rocks"}));

    r.Kind = SearchKind::Stations;
    r.Category = 33;
    // Code 262 lies beyond the ten-entry name list, so the type name is empty while the owner
    // still shows.
    EXPECT_EQ(RunSearch(*m, r, SearchTextsFound("%d")), QStringList({" (01-00)", "    (Corvan) 0.000 0.000 0.000", "", "1"}));
}

} // namespace
} // namespace zv
