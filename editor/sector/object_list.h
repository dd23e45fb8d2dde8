// The rules behind the object list of the sector editor: its six categories, which
// slot each row stands for (row n is the n-th used object of the category, in slot
// order, so gaps left by earlier deletes never shift a row onto the wrong object),
// the texts of each row, and the deletes made from the list. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_workspace.h"

#include <QString>

#include <vector>

namespace zv {

class Language;

enum class ListCategory : int { Gates = 0, Stations = 1, Ships = 2, Ore = 3, Silicon = 4, Sarvite = 5 };
constexpr int ListCategoryCount = 6;

// The slots of the rows of a category, in row order; empty for a category out of range.
std::vector<int> ListSlots(const SectorWorkspace& ws, int category);
// The object code of a category's slot (gate i, station 1000 + i, ship 2000 + i,
// asteroid 3000 + i); -1 for a category out of range.
int ListObjectCode(int category, int slot);
// The object code of row `row`; -1 when the row does not exist.
int RowObjectCode(const SectorWorkspace& ws, int category, int row);

// Language texts of the list's rows and headers.
struct ObjectListTexts {
    QString Header0[ListCategoryCount], Header1[ListCategoryCount];
    QString GateIn;       // "%s [%d, %d]"-like: target name, column, row
    QString GateKinds[6]; // kinds 1..6
    QString Res[3];       // ore, silicon, sarvite
    QString NumObj;       // "%d"
};
ObjectListTexts LoadObjectListTexts(const Language& lang);

struct ObjectListRow {
    QString Cells[5];
    // Where the name lies in the first cell (a gate's target sector, a station's or
    // ship's name): the part a narrow column shortens, so a gate's cell stays in sight.
    qsizetype NameFrom = 0;
    qsizetype NameLength = 0;
    bool operator==(const ObjectListRow&) const = default;
};
// One row per used object of the category, in the order of ListSlots. A gate's target
// sector outside the table, or one without a name, gives an empty name. An asteroid's
// row names no object.
std::vector<ObjectListRow> ListRows(const SectorWorkspace& ws, const MapModel& model, const ObjectListTexts& texts,
                                    int category);

// Deletes the rows checked (checked[n] for row n; rows beyond the vector count as
// unchecked). Gates are never deleted from the list (false, nothing changes);
// otherwise the map is marked changed even when no row was checked (true).
bool DeleteCheckedRows(SectorWorkspace& ws, MapModel& model, int category, const std::vector<bool>& checked);
// Deletes the whole category: every station or every ship record zeroed, or every
// used asteroid of the category's resource freed. Gates: nothing (false).
bool DeleteListCategory(SectorWorkspace& ws, MapModel& model, int category);

} // namespace zv
