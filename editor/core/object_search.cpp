/*
 * Matches stations, ships and asteroids against category tables and builds the search report as
 * text lines. StationCategories and ShipCategories list inclusive code spans per category, and
 * AsteroidCategories pairs an ore with a yield band; each of the three Matches functions tests one
 * record against one entry. RunSearch walks the requested area row by row and skips cells without
 * a sector. For each matching object it adds an indented line with its type name, the owner from
 * SearchRaceName and its position in kilometres. A heading comes before a sector's first match, a
 * blank line follows a sector that matched, and a count line ends the report.
 */
#include "editor/core/object_search.h"

#include "editor/core/format_text.h"
#include "editor/core/one_line_text.h"
#include "editor/core/text_codec.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zv {

namespace {

// A single code has First equal to Last.
struct CodeSpan {
    int First, Last; // inclusive
};
using CodeSpans = std::vector<CodeSpan>;

// Station categories as the station-type table groups the kinds: each list names the
// codes of one kind for every race that has it. Race 4's component factories are
// 188-190 (187 is its special factory), and race 1's twin of the Quessa factory 236
// (code 35, which the universe import produces for subtype 148) is one of race 1's
// second factories, so that every station code lies in some category.
const std::array<CodeSpans, StationCategoryCount> StationCategories = {{
    {{3, 4}, {55, 56}, {104, 105}, {155, 156}, {205, 206}, {257, 257}, {262, 262}},
    {{0, 0}, {52, 52}, {102, 102}, {152, 152}, {203, 203}, {254, 254}, {258, 258}},
    {{1, 1}, {53, 53}, {103, 103}, {153, 153}, {204, 204}, {255, 255}},
    {{2, 2}, {51, 51}, {54, 54}, {101, 101}, {151, 151}, {154, 154}, {202, 202}, {253, 253}},
    {{5, 5}, {57, 57}, {106, 106}, {157, 157}, {207, 207}},
    {{6, 6}, {58, 58}, {107, 107}, {158, 158}, {208, 208}},
    {{7, 7}, {59, 59}, {108, 108}, {159, 159}, {209, 209}},
    {{8, 9}, {60, 61}, {109, 110}, {160, 161}, {210, 211}},
    {{10, 13}, {62, 65}, {111, 114}, {162, 165}, {212, 215}},
    {{14, 18}, {66, 70}, {115, 119}, {166, 170}, {216, 220}},
    {{19, 21}, {71, 73}, {120, 122}, {171, 173}, {221, 223}},
    {{22, 24}, {74, 76}, {123, 125}, {174, 176}, {224, 226}},
    {{25, 27}, {77, 79}, {126, 128}, {177, 179}, {227, 229}},
    {{40, 42}, {91, 93}, {140, 142}, {191, 193}, {243, 245}},
    {{43, 45}, {94, 96}, {143, 145}, {194, 196}, {246, 248}},
    {{37, 39}, {88, 90}, {137, 139}, {188, 190}, {240, 242}},
    {{46, 49}, {97, 100}, {146, 149}, {197, 200}, {249, 252}},
    {{36, 36}, {50, 50}, {87, 87}, {136, 136}, {150, 150}, {187, 187}, {201, 201}, {239, 239}},
    {{28, 29}, {80, 81}, {129, 130}, {180, 181}, {230, 231}},
    {{30, 30}, {82, 82}, {131, 131}, {182, 182}, {232, 232}, {256, 256}},
    {{31, 31}, {33, 33}},
    {{32, 32}, {34, 35}},
    {{83, 83}, {85, 85}},
    {{84, 84}, {86, 86}},
    {{133, 133}, {135, 135}},
    {{132, 132}, {134, 134}},
    {{183, 183}, {186, 186}},
    {{184, 185}},
    {{233, 233}, {237, 237}},
    {{234, 234}},
    {{235, 235}, {238, 238}},
    {{236, 236}},
    {{259, 260}},
    {{261, 262}},
}};

// Ship categories 1 to 10 (0 takes every code).
const std::array<CodeSpans, ShipCategoryCount> ShipCategories = {{
    {},
    {{0, 0}, {9, 9}, {18, 18}, {27, 27}, {36, 36}},
    {{1, 1}, {10, 10}, {19, 19}, {28, 28}, {37, 37}, {45, 45}, {50, 50}},
    {{2, 2}, {11, 11}, {20, 20}, {29, 29}, {38, 38}, {46, 46}, {51, 51}},
    {{3, 3}, {12, 12}, {21, 21}, {30, 30}, {39, 39}},
    {{4, 4}, {13, 13}, {22, 22}, {31, 31}, {40, 40}, {47, 47}, {52, 52}, {55, 59}},
    {{5, 5}, {14, 14}, {23, 23}, {32, 32}, {41, 41}, {48, 48}, {53, 53}, {60, 60}},
    {{6, 6}, {15, 15}, {24, 24}, {33, 33}, {42, 42}, {49, 49}, {54, 54}, {61, 61}},
    {{7, 7}, {16, 16}, {25, 25}, {34, 34}, {43, 43}, {62, 62}},
    {{8, 8}, {17, 17}, {26, 26}, {35, 35}, {44, 44}},
    {{63, 64}},
}};

// One asteroid category: an ore code and an inclusive yield band.
struct AsteroidCategory {
    int Ore, MinYield, MaxYield; // yields inclusive
};
// The first three entries take any yield of ore 0, 1 or 2. The bands meet at their edges, so a
// yield of 20 matches both the 0-20 and the 20-40 category of its ore.
const std::array<AsteroidCategory, AsteroidCategoryCount> AsteroidCategories = {{
    {0, 0, 255}, {1, 0, 255}, {2, 0, 255},
    {0, 0, 20}, {0, 20, 40}, {0, 40, 60}, {0, 60, 80}, {0, 80, 255},
    {1, 0, 20}, {1, 20, 40}, {1, 40, 60}, {1, 60, 80}, {1, 80, 255},
}};

// A linear scan over the spans; an empty list matches nothing.
bool InSpans(const CodeSpans& spans, int code)
{
    return std::any_of(spans.begin(), spans.end(), [code](const CodeSpan& s) { return code >= s.First && code <= s.Last; });
}

// Category indexes outside the table match nothing, so the tables are never read past their end.
bool InList(int category, int count) { return category >= 0 && category < count; }

// 222000 units give 1.0 km and 111000 give 0.5.
double Km(int32_t units) { return static_cast<double>(units) / UnitsPerKm; }

} // namespace

bool StationMatches(int category, int stationType)
{
    // For example, category 0 matches code 4 and category 1 matches code 52.
    return InList(category, StationCategoryCount) && InSpans(StationCategories[static_cast<size_t>(category)], stationType);
}

bool ShipMatches(int category, int raceItem, const TShipRec& ship)
{
    if (!InList(category, ShipCategoryCount))
        return false;
    // Category 0 has no spans and skips the type test; every other category needs ShipType in its
    // spans.
    if (category != 0 && !InSpans(ShipCategories[static_cast<size_t>(category)], ship.ShipType))
        return false;
    // A raceItem of 0 or below takes every owner; otherwise the ship's Race must equal it.
    return raceItem <= 0 || ship.Race == raceItem;
}

bool AsteroidMatches(int category, const TAsteroidRec& asteroid)
{
    if (!InList(category, AsteroidCategoryCount))
        return false;
    const AsteroidCategory& c = AsteroidCategories[static_cast<size_t>(category)];
    // The ore must match exactly and the yield must lie in the band, ends included.
    return asteroid.Ore == c.Ore && asteroid.Yield >= c.MinYield && asteroid.Yield <= c.MaxYield;
}

QString SearchRaceName(const MapModel& model, int code)
{
    // Codes 1 to 9 read their own element and 14 reads element 10. Code 0, code 10 and every other
    // code give an empty text, unlike RaceName, which sends unknown codes to element 10.
    if (code >= 1 && code <= 9)
        return Cp1251ToQString(model.RaceNames[static_cast<size_t>(code)]);
    if (code == 14)
        return Cp1251ToQString(model.RaceNames[10]);
    return {};
}

CellRect SearchArea(const MapModel& model, const CellRect& selection, bool inSelection)
{
    // The whole map is MapWidth × MapHeight cells. A map width of 0 gives Right = -1, so
    // RunSearch's loops visit no column.
    CellRect area = inSelection ? selection
                                : CellRect{0, 0, model.MapWidth - 1, model.MapHeight - 1};
    area.Left = std::max(area.Left, 0);
    area.Top = std::max(area.Top, 0);
    area.Right = std::min(area.Right, MaxCols - 1);
    area.Bottom = std::min(area.Bottom, MaxRows - 1);
    return area;
}

QString SearchHeading(const MapModel& model, int col, int row)
{
    const std::string& name = model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)].Name;
    return FormatText(QStringLiteral("%s (%.2d-%.2d)"), {OneLineText(name), col, row});
}

namespace {

// Three spaces set each result under its sector heading.
const QString ResultIndent = QStringLiteral("   ");

QString PlacedLine(const QString& templ, const std::string& typeName, const QString& owner, int32_t x, int32_t y,
                   int32_t z)
{
    // Positions are stored in units and printed in kilometres through Km.
    return ResultIndent + FormatText(templ, {typeName, owner, Km(x), Km(y), Km(z)});
}

} // namespace

QStringList RunSearch(const MapModel& model, const SearchRequest& request, const SearchTexts& texts)
{
    QStringList lines;
    int found = 0;
    const CellRect& a = request.Area;
    // The area is clamped again here, so a request built without SearchArea still stays inside the
    // table.
    for (int row = std::max(a.Top, 0); row <= std::min(a.Bottom, MaxRows - 1); ++row) {
        for (int col = std::max(a.Left, 0); col <= std::min(a.Right, MaxCols - 1); ++col) {
            const TSectorRec& s = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
            // Cells with Race 0 hold no sector.
            if (s.Race == 0)
                continue;
            const TObjectBlock& b = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
            // before holds the count on entering the cell; add compares against it so that the
            // heading is written once, just before the first match.
            const int before = found;
            auto add = [&](const QString& line) {
                if (found == before)
                    lines << SearchHeading(model, col, row);
                lines << line;
                ++found;
            };
            switch (request.Kind) {
            case SearchKind::Stations:
                // Each loop is held to its array's size even when the stored count is larger.
                for (int i = 0; i < std::min<int>(s.StationCount, MaxStations); ++i) {
                    const TStationRec& st = b.Stations[static_cast<size_t>(i)];
                    if (StationMatches(request.Category, st.StationType))
                        add(PlacedLine(texts.TemplateObj, NameAt(model.Names.StationTypeNames, st.StationType),
                                       SearchRaceName(model, st.Race), st.X, st.Y, st.Z));
                }
                break;
            case SearchKind::Ships:
                for (int i = 0; i < std::min<int>(s.ShipCount, MaxShips); ++i) {
                    const TShipRec& sh = b.Ships[static_cast<size_t>(i)];
                    if (ShipMatches(request.Category, request.RaceItem, sh))
                        add(PlacedLine(texts.TemplateObj, NameAt(model.Names.ShipTypeNames, sh.ShipType),
                                       SearchRaceName(model, sh.Race), sh.X, sh.Y, sh.Z));
                }
                break;
            case SearchKind::Asteroids:
                for (int i = 0; i < std::min<int>(s.AsteroidCount, MaxAsteroids); ++i) {
                    const TAsteroidRec& ast = b.Asteroids[static_cast<size_t>(i)];
                    // Asteroids have no type name or owner, so their line shows the yield and
                    // position through the second template.
                    if (AsteroidMatches(request.Category, ast))
                        add(ResultIndent
                            + FormatText(texts.TemplateObj2, {int{ast.Yield}, Km(ast.X), Km(ast.Y), Km(ast.Z)}));
                }
                break;
            }
            // The blank line that separates sectors is written only after a sector with a match.
            if (found > before)
                lines << QString();
        }
    }
    // The total is appended even when it is zero, so the report always has at least one line.
    lines << FormatText(texts.NumFound, {found});
    return lines;
}

} // namespace zv
