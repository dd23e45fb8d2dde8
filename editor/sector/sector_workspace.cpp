/*
 * Converts between kind-and-slot references and single integer object codes, gives each kind's
 * slot count, tells whether a slot holds an object, and finds a free slot for adding. Encoding and
 * decoding both read the CodeBlocks table, so they stay inverse for any slot inside its array.
 * UsedObject chains DecodeObjectCode and IsUsed, and IsUsed range-checks the slot before Visit,
 * whose at() lookups would throw for a slot outside the array.
 */
#include "editor/sector/sector_workspace.h"

#include <algorithm>

namespace zv {
namespace {

// First code of each kind's block and the direction slots count in.
struct CodeBlock {
    ObjectKind Kind;
    int First;
    int Step;
};
// Blocks with Step -1 count downward: planet slot 2 gives -100 + -1 * 2 = -102.
constexpr CodeBlock CodeBlocks[] = {
    {ObjectKind::Gate, 0, 1},        {ObjectKind::Station, 1000, 1}, {ObjectKind::Ship, 2000, 1},
    {ObjectKind::Asteroid, 3000, 1}, {ObjectKind::Dust, 4000, 1},    {ObjectKind::Planet, -100, -1},
    {ObjectKind::Sun, -200, -1},
};

template <typename Array>
int FirstFree(const Array& entries)
{
    // The stored count is one byte: an object beyond 255 of a kind would be dropped
    // when the sector is packed, so the 256th asteroid slot never takes one.
    const auto used = std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.Used != 0; });
    // The count is checked before the search, so -1 comes back once MaxUsedEntries slots are used
    // even if free slots remain.
    if (used >= MaxUsedEntries)
        return -1;
    const auto it = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.Used == 0; });
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

} // namespace

ViewRect ViewRect::Normalized() const
{
    return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
}

int ObjectCodeOf(ObjectRef ref)
{
    // The slot is not range-checked here; a kind missing from the table gives NoObject.
    for (const CodeBlock& b : CodeBlocks)
        if (b.Kind == ref.Kind)
            return b.First + b.Step * ref.Slot;
    return NoObject;
}

std::optional<ObjectRef> DecodeObjectCode(int code)
{
    for (const CodeBlock& b : CodeBlocks) {
        // 64 bits: a code from anywhere in the int range must not overflow.
        const int64_t slot = (int64_t{code} - b.First) * b.Step;
        if (slot >= 0 && slot < SectorWorkspace::Capacity(b.Kind))
            return ObjectRef{b.Kind, static_cast<int>(slot)};
    }
    return std::nullopt;
}

void SectorWorkspace::ClearArrays()
{
    // Assigning {} value-initialises each entry, so every Used flag becomes 0 and every box and
    // record field zero.
    WorkGates = {};
    WorkSuns = {};
    WorkPlanets = {};
    WorkDust = {};
    WorkAsteroids = {};
    WorkStations = {};
    WorkShips = {};
}

int SectorWorkspace::Capacity(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Gate: return MaxGates;
    case ObjectKind::Station: return MaxStations;
    case ObjectKind::Ship: return MaxShips;
    case ObjectKind::Asteroid: return MaxAsteroids;
    case ObjectKind::Sun: return MaxSuns;
    case ObjectKind::Planet: return MaxPlanets;
    case ObjectKind::Dust: return MaxDust;
    }
    // Reached only for a value outside the seven enumerators.
    return 0;
}

bool SectorWorkspace::IsUsed(ObjectRef ref) const
{
    // Checked first so Visit's at() is never given a slot outside the array.
    if (ref.Slot < 0 || ref.Slot >= Capacity(ref.Kind))
        return false;
    return Visit(ref, [](const auto& e) { return e.Used != 0; });
}

std::optional<ObjectRef> SectorWorkspace::UsedObject(int code) const
{
    const std::optional<ObjectRef> ref = DecodeObjectCode(code);
    if (!ref || !IsUsed(*ref))
        return std::nullopt;
    return ref;
}

int FindFreeSlot(const SectorWorkspace& ws, int kind)
{
    // Kind numbers follow ObjectKind's values; anything else gives -1.
    switch (kind) {
    case 0: return FirstFree(ws.WorkGates);
    case 1: return FirstFree(ws.WorkStations);
    case 2: return FirstFree(ws.WorkShips);
    case 3: return FirstFree(ws.WorkAsteroids);
    case 4: return FirstFree(ws.WorkSuns);
    case 5: return FirstFree(ws.WorkPlanets);
    case 6: return FirstFree(ws.WorkDust);
    default: return -1;
    }
}

} // namespace zv
