// The object search over the map: which stations, ships and asteroids belong to each
// category of the search dialog's lists, and the text report of one search (a heading
// per sector with matches, a line per match, the count). GUI-free; the search dialog
// (editor/core/forms/find_object_dialog.h) shows the report and copies it.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/sector_commands.h"

#include <QString>
#include <QStringList>

namespace zv {

enum class SearchKind { Stations, Ships, Asteroids };

// Number of categories in each list (the language file names them in order).
constexpr int StationCategoryCount = 34;
constexpr int ShipCategoryCount = 11;
constexpr int AsteroidCategoryCount = 13;

// Whether an object belongs to a category; a category outside its list matches nothing.
bool StationMatches(int category, int stationType);
// raceItem 0 takes every owner; 1 to 9 only ships of that race code.
bool ShipMatches(int category, int raceItem, const TShipRec& ship);
bool AsteroidMatches(int category, const TAsteroidRec& asteroid);

// The owner's name as the report shows it: codes 1 to 9 their own, 14 the unknown
// owner's (RaceNames element 10); every other code none.
QString SearchRaceName(const MapModel& model, int code);

// Cells a search visits: the selection (0-based, inclusive) when inSelection, else
// the whole map in use; held to the table either way.
CellRect SearchArea(const MapModel& model, const CellRect& selection, bool inSelection);

struct SearchRequest {
    SearchKind Kind = SearchKind::Stations;
    int Category = 0;
    int RaceItem = 0; // ships only
    CellRect Area;
};

// Texts of the report, from the language file.
struct SearchTexts {
    QString TemplateObj;  // type name, owner name, X, Y, Z in km
    QString TemplateObj2; // yield, X, Y, Z in km
    QString NumFound;     // the count line of the kind searched
};

// The heading of a sector with matches: its name and the grid's two-digit labels.
QString SearchHeading(const MapModel& model, int col, int row);

// The report of one search: rows top to bottom, columns left to right, sectors only;
// per sector with matches its heading, a line per match in array order and an empty
// line; last the count line.
QStringList RunSearch(const MapModel& model, const SearchRequest& request, const SearchTexts& texts);

} // namespace zv
