/*
 * Builds the rows of the sector editor's object list and carries out deletes made from it, reading
 * the workspace's work arrays directly. ListSlots is the one place that turns a category into the
 * used slots behind its rows; RowObjectCode, ListRows and DeleteCheckedRows each call it again, so
 * a row number is resolved against the arrays as they stand at that call. Categories 0 to 2 are
 * gates, stations and ships. Categories 3 to 5 are all asteroids, split by each asteroid's Ore
 * value. Deletes only clear an entry's Used flag, so every other object keeps its slot index.
 */
#include "editor/sector/object_list.h"

#include "editor/core/format_text.h"
#include "editor/core/language.h"
#include "editor/core/one_line_text.h"
#include "editor/core/text_codec.h"
#include "editor/sector/edit_commands.h"
#include "editor/sector/sector_objects.h"

namespace zv {

namespace {

// Valid categories are 0..5. ListObjectCode and both deletes check this before they index their
// six-entry tables.
bool InRange(int category) { return category >= 0 && category < ListCategoryCount; }

// The resource of an asteroid category, or -1 for the others.
int OreOf(int category) { return category >= static_cast<int>(ListCategory::Ore) ? category - 3 : -1; }

// Appends, in ascending order, the index of each entry whose Used is nonzero, so row order is slot
// order. Works for any indexable container of entries that have a Used member.
template <typename Array>
void UsedSlots(const Array& entries, std::vector<int>& out)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Used != 0)
            out.push_back(static_cast<int>(i));
}

// As the status bar and the hover text show a position.
QString Km(int32_t units) { return FormatText(QStringLiteral("%.3f"), {UnitsToKm(units)}); }

// Fills cells 2 to 4 with X, Y and Z in km. Km gives three decimals after UnitsToKm.
template <typename Work>
void SetPosition(ObjectListRow& row, const Work& e)
{
    row.Cells[2] = Km(e.X);
    row.Cells[3] = Km(e.Y);
    row.Cells[4] = Km(e.Z);
}

// A station's or ship's row: its custom name where it has one, else its type's, and
// its owner.
template <typename Work>
void SetNamedRow(ObjectListRow& row, const MapModel& model, const Work& e, const std::vector<std::string>& typeNames,
                 int type)
{
    // The name is flattened to one line. NameFrom stays 0 and NameLength spans the whole cell, so
    // a narrow column may shorten all of it.
    row.Cells[0] = OneLineText(e.NameId > 0 ? CustomNameOf(model, e.NameId) : NameAt(typeNames, type));
    row.NameLength = row.Cells[0].size();
    row.Cells[1] = RaceNameOf(model, e.Race);
    SetPosition(row, e);
}

} // namespace

// An unknown category falls to the default branch and gives an empty vector. Callers rely on this
// instead of checking the range themselves.
std::vector<int> ListSlots(const SectorWorkspace& ws, int category)
{
    std::vector<int> rowSlots;
    switch (category) {
    case 0: UsedSlots(ws.WorkGates, rowSlots); break;
    case 1: UsedSlots(ws.WorkStations, rowSlots); break;
    case 2: UsedSlots(ws.WorkShips, rowSlots); break;
    case 3:
    case 4:
    case 5:
        // OreOf maps category 3, 4 or 5 to resource 0, 1 or 2. For example, Silicon (4) lists the
        // used asteroids whose Ore is 1.
        for (size_t i = 0; i < ws.WorkAsteroids.size(); ++i)
            if (ws.WorkAsteroids[i].Used != 0 && ws.WorkAsteroids[i].Ore == OreOf(category))
                rowSlots.push_back(static_cast<int>(i));
        break;
    default: break;
    }
    return rowSlots;
}

// The three asteroid categories map to the same Asteroid kind, so the code names only the slot,
// not the resource.
int ListObjectCode(int category, int slot)
{
    static const ObjectKind kinds[ListCategoryCount] = {ObjectKind::Gate, ObjectKind::Station, ObjectKind::Ship,
                                                        ObjectKind::Asteroid, ObjectKind::Asteroid,
                                                        ObjectKind::Asteroid};
    if (!InRange(category))
        return NoObject;
    return ObjectCodeOf({kinds[category], slot});
}

// Example: if station slots 0 and 2 are used and slot 1 was freed, row 1 gives the code of station
// slot 2.
int RowObjectCode(const SectorWorkspace& ws, int category, int row)
{
    const std::vector<int> rowSlots = ListSlots(ws, category);
    if (row < 0 || row >= static_cast<int>(rowSlots.size()))
        return NoObject;
    return ListObjectCode(category, rowSlots[static_cast<size_t>(row)]);
}

// Each text is looked up by its key. The three asteroid categories share the "Asteroid" and
// "Resource" headers.
ObjectListTexts LoadObjectListTexts(const Language& lang)
{
    ObjectListTexts t;
    auto get = [&](const char* key) { return lang.GetLangText(QLatin1String(key)); };
    const char* const header0[ListCategoryCount] = {"Gate", "Station", "Ship", "Asteroid", "Asteroid", "Asteroid"};
    const char* const header1[ListCategoryCount] = {"Type", "Rase", "Rase", "Resource", "Resource", "Resource"};
    for (int i = 0; i < ListCategoryCount; ++i) {
        t.Header0[i] = get(header0[i]);
        t.Header1[i] = get(header1[i]);
    }
    t.GateIn = get("GateIn");
    // GateKinds[k - 1] holds the text of gate kind k; ListRows indexes it that way.
    const char* const kinds[6] = {"North", "South", "West", "East", "Broken", "Jump"};
    for (int i = 0; i < 6; ++i)
        t.GateKinds[i] = get(kinds[i]);
    const char* const res[3] = {"Res1", "Res2", "Res3"};
    for (int i = 0; i < 3; ++i)
        t.Res[i] = get(res[i]);
    t.NumObj = get("NumObj");
    return t;
}

// Walks the same ListSlots that RowObjectCode uses, so row n of the result is the object that
// RowObjectCode(n) names.
std::vector<ObjectListRow> ListRows(const SectorWorkspace& ws, const MapModel& model, const ObjectListTexts& texts,
                                    int category)
{
    std::vector<ObjectListRow> rows;
    for (const int slot : ListSlots(ws, category)) {
        const auto i = static_cast<size_t>(slot);
        ObjectListRow row;
        switch (category) {
        case 0: {
            const TWorkGate& g = ws.WorkGates[i];
            // The first cell comes from GateTargetText, and its NameFrom and NameLength mark the
            // target sector's name inside that cell.
            const NamedText target =
                GateTargetText(texts.GateIn, ShownSectorName(model, g.TargetX, g.TargetY), g.TargetX, g.TargetY);
            row.Cells[0] = target.Text;
            row.NameFrom = target.NameFrom;
            row.NameLength = target.NameLength;
            // A gate kind outside 1..6 leaves the type cell empty.
            if (g.GateKind >= 1 && g.GateKind <= 6)
                row.Cells[1] = texts.GateKinds[g.GateKind - 1];
            SetPosition(row, g);
            break;
        }
        case 1:
            SetNamedRow(row, model, ws.WorkStations[i], model.Names.StationTypeNames, ws.WorkStations[i].StationType);
            break;
        case 2: SetNamedRow(row, model, ws.WorkShips[i], model.Names.ShipTypeNames, ws.WorkShips[i].ShipType); break;
        default: {
            const TWorkAsteroid& a = ws.WorkAsteroids[i];
            // Only categories 3 to 5 can reach this branch with slots, because ListSlots returns
            // none for other categories. OreOf therefore stays within Res's three entries.
            row.Cells[0] = texts.Res[OreOf(category)];
            row.Cells[1] = QString::number(a.Yield);
            SetPosition(row, a);
            break;
        }
        }
        rows.push_back(row);
    }
    return rows;
}

// All rows are resolved to slots before any delete. Since deleting only clears Used, that slot
// list still maps every checked row correctly while the loop runs.
bool DeleteCheckedRows(SectorWorkspace& ws, MapModel& model, int category, const std::vector<bool>& checked)
{
    if (!InRange(category) || category == static_cast<int>(ListCategory::Gates))
        return false;
    const std::vector<int> rowSlots = ListSlots(ws, category);
    for (size_t row = 0; row < rowSlots.size() && row < checked.size(); ++row) {
        if (!checked[row])
            continue;
        const std::optional<ObjectRef> ref = ws.UsedObject(ListObjectCode(category, rowSlots[row]));
        if (ref)
            ws.Visit(*ref, [](auto& e) { e.Used = 0; });
    }
    model.MapSaved = false;
    ForgetSelectedObject(ws, false);
    return true;
}

// Entry 0 of this table is never read, because gates return false first.
bool DeleteListCategory(SectorWorkspace& ws, MapModel& model, int category)
{
    static const CategoryDelete deletes[ListCategoryCount] = {
        CategoryDelete::Stations, CategoryDelete::Stations, CategoryDelete::Ships,
        CategoryDelete::Ore,      CategoryDelete::Silicon,  CategoryDelete::Sarvite};
    if (!InRange(category) || category == static_cast<int>(ListCategory::Gates))
        return false;
    DeleteCategory(ws, model, deletes[category]);
    return true;
}

} // namespace zv
