// Custom names of stations and ships: the "id=text" lines of MapModel::CustomNames
// read into entries (a name under its id, its description under id + 1) and written
// back, the free ids the names dialog gives out (50000..59999, two per name), and the
// clearing of every reference to a deleted name across the map. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_workspace.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace zv {

struct NameEntry {
    int32_t Id = 0;
    std::string Name;        // Windows-1251
    std::string Description; // Windows-1251
    bool operator==(const NameEntry&) const = default;
};

constexpr int32_t FirstNameId = 50000;
constexpr int32_t LastNameId = 59999;

// The key of a line: the decimal digits at its start (blanks before them skipped);
// nothing when the line does not start with a digit.
std::optional<int32_t> NameLineKey(const std::string& line);

// One entry per name line. A line's id is its key (0 for a line without digits) and
// its name the text after the character that ends the digits. A name's description is
// the first line whose key is exactly id + 1; when that line follows the name, it is
// not read as a name of its own.
std::vector<NameEntry> ReadCustomNames(const std::vector<std::string>& lines);

// Two lines per entry, "id=name" and "id+1=description" (also when empty). Line breaks
// inside a text become blanks, so every entry stays on its own lines.
std::vector<std::string> WriteCustomNames(const std::vector<NameEntry>& entries);

// A text with every line break (CR, LF) replaced by a blank.
std::string OnOneLine(std::string text);

// The smallest n from 50000 to 59999 such that neither n nor n + 1 is the id or the
// description id of an entry or of a reserved id; -1 when there is none.
int32_t FindFreeNameNumber(const std::vector<NameEntry>& entries, const std::set<int32_t>& reserved);

// The name ids any station or ship refers to: the working ones of the sector being
// edited and the stored ones of every sector of the map.
std::set<int32_t> NameIdsInUse(const SectorWorkspace& ws, const MapModel& model);

// Clears every reference to name `id` (working stations and ships, and the stored
// ones of every sector). True when one was cleared.
bool ClearNameReferences(SectorWorkspace& ws, MapModel& model, int32_t id);

// The name id of the selected object when it is a used station or ship (the only
// kinds that carry a name); null for any other selection or none.
int32_t* SelectedNameId(SectorWorkspace& ws);
const int32_t* SelectedNameId(const SectorWorkspace& ws);

} // namespace zv
