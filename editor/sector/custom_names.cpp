/*
 * Converts the "id=text" lines of custom names into entries and back, hands out free id pairs, and
 * reaches every station and ship name reference in the workspace and the stored map. Parse is the
 * only reader of a line's key and text, and both NameLineKey and ReadCustomNames use it.
 * ForEachNameRef is one walk shared by NameIdsInUse, which reads, and ClearNameReferences, which
 * writes through a reference, so both see the same references. The non-const SelectedNameId reuses
 * the const one.
 */
#include "editor/sector/custom_names.h"

#include "editor/core/map_routines.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zv {

namespace {

// Key is 0 and HasDigits false when no digit follows the leading blanks.
struct ParsedLine {
    bool HasDigits = false;
    int32_t Key = 0;
    std::string Rest; // after the character that ends the digits
};

// Digits build a 64-bit value that is capped at INT32_MAX after each step, so "99999999999" yields
// 2147483647 without overflow. Exactly one character after the digits is dropped, whatever it is:
// "50000=Alpha" and "50000 Alpha" both give "Alpha", and "abc" gives key 0 and Rest "bc".
ParsedLine Parse(const std::string& line)
{
    ParsedLine p;
    size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    int64_t n = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        p.HasDigits = true;
        n = std::min<int64_t>(n * 10 + (line[i] - '0'), std::numeric_limits<int32_t>::max());
        ++i;
    }
    p.Key = static_cast<int32_t>(n);
    // When nothing follows the digits, Rest stays empty. Otherwise i + 1 <= size, so substr is in
    // range.
    if (i < line.size())
        p.Rest = line.substr(i + 1);
    return p;
}

} // namespace

std::optional<int32_t> NameLineKey(const std::string& line)
{
    const ParsedLine p = Parse(line);
    return p.HasDigits ? std::optional<int32_t>(p.Key) : std::nullopt;
}

std::vector<NameEntry> ReadCustomNames(const std::vector<std::string>& lines)
{
    // Each line is parsed once, because the description search below scans all lines for every
    // entry.
    std::vector<ParsedLine> parsed;
    parsed.reserve(lines.size());
    for (const std::string& line : lines)
        parsed.push_back(Parse(line));
    std::vector<NameEntry> out;
    for (size_t i = 0; i < parsed.size();) {
        const ParsedLine& p = parsed[i];
        NameEntry e{p.Key, p.Rest, {}};
        // This is 64-bit, so a key of INT32_MAX still gets a description key without overflow.
        const int64_t descKey = int64_t{p.Key} + 1;
        // The description is the first matching line anywhere in the list. Every line starts an
        // entry, including a line without digits, which gets id 0.
        for (const ParsedLine& d : parsed)
            if (d.HasDigits && d.Key == descKey) {
                e.Description = d.Rest;
                break;
            }
        out.push_back(std::move(e));
        const bool descFollows = i + 1 < parsed.size() && parsed[i + 1].HasDigits && parsed[i + 1].Key == descKey;
        i += descFollows ? 2 : 1;
    }
    return out;
}

std::string OnOneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::vector<std::string> WriteCustomNames(const std::vector<NameEntry>& entries)
{
    std::vector<std::string> lines;
    lines.reserve(entries.size() * 2);
    for (const NameEntry& e : entries) {
        // Both lines are written even for an empty description, so reading the output back pairs
        // each name with its description again.
        lines.push_back(std::to_string(e.Id) + "=" + OnOneLine(e.Name));
        lines.push_back(std::to_string(int64_t{e.Id} + 1) + "=" + OnOneLine(e.Description));
    }
    return lines;
}

int32_t FindFreeNameNumber(const std::vector<NameEntry>& entries, const std::set<int32_t>& reserved)
{
    // The ids are held as 64-bit values, so id + 1 of INT32_MAX is stored exactly.
    std::set<int64_t> taken;
    for (const NameEntry& e : entries) {
        taken.insert(e.Id);
        taken.insert(int64_t{e.Id} + 1);
    }
    for (int32_t r : reserved) {
        taken.insert(r);
        taken.insert(int64_t{r} + 1);
    }
    // Both n and n + 1 must be free. With an entry at 50000, which also takes 50001, the
    // candidates 50000 and 50001 fail, and 50002 is returned if 50002 and 50003 are free.
    for (int32_t n = FirstNameId; n <= LastNameId; ++n)
        if (!taken.count(n) && !taken.count(int64_t{n} + 1))
            return n;
    return -1;
}

namespace {
// Calls f with the NameId of every stored station and ship of the map and every used
// working one.
template <typename Ws, typename Model, typename F>
void ForEachNameRef(Ws& ws, Model& model, F f)
{
    for (auto& s : ws.WorkStations)
        if (s.Used != 0)
            f(s.NameId);
    for (auto& s : ws.WorkShips)
        if (s.Used != 0)
            f(s.NameId);
    // Only the first StationCount and ShipCount slots of a stored sector are visited, clamped to
    // the table sizes.
    ForEachSectorInUse(model, [&](int col, int row) {
        const TSectorRec& rec = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
        auto& b = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
        for (int i = 0; i < std::min<int>(rec.StationCount, MaxStations); ++i)
            f(b.Stations[static_cast<size_t>(i)].NameId);
        for (int i = 0; i < std::min<int>(rec.ShipCount, MaxShips); ++i)
            f(b.Ships[static_cast<size_t>(i)].NameId);
    });
}
} // namespace

std::set<int32_t> NameIdsInUse(const SectorWorkspace& ws, const MapModel& model)
{
    std::set<int32_t> ids;
    // Zero and negative ids are skipped. Zero is the value that a cleared or deleted reference
    // holds.
    ForEachNameRef(ws, model, [&](int32_t id) {
        if (id > 0)
            ids.insert(id);
    });
    return ids;
}

bool ClearNameReferences(SectorWorkspace& ws, MapModel& model, int32_t id)
{
    bool cleared = false;
    // The lambda takes int32_t& so that the shared walk writes into the workspace and the map
    // arrays.
    ForEachNameRef(ws, model, [&](int32_t& ref) {
        if (ref == id) {
            ref = 0;
            cleared = true;
        }
    });
    return cleared;
}

int32_t* SelectedNameId(SectorWorkspace& ws)
{
    // Casting the const away is sound here because ws itself is non-const in this overload.
    return const_cast<int32_t*>(SelectedNameId(std::as_const(ws)));
}

const int32_t* SelectedNameId(const SectorWorkspace& ws)
{
    // UsedObject gives nothing for free slots or codes outside the tables, so those selections
    // return null.
    const std::optional<ObjectRef> ref = ws.UsedObject(ws.State.SelectedObject);
    if (ref && ref->Kind == ObjectKind::Station)
        return &ws.WorkStations[static_cast<size_t>(ref->Slot)].NameId;
    if (ref && ref->Kind == ObjectKind::Ship)
        return &ws.WorkShips[static_cast<size_t>(ref->Slot)].NameId;
    return nullptr;
}

} // namespace zv
