/*
 * Defines the default race colours, the bounds-checked name lookup, and MapModel's construction
 * and grid reset.
 */
#include "editor/core/map_model.h"

#include "editor/core/type_tables.h"

namespace zv {

const std::array<TColor, RaceColorSlots> DefaultRaceColors = {
    0xFFFFFF, 0x9FE9FF, 0xFFA699, 0xE5C6C6, 0x8AB7FF, 0x7AF5B1, 0x0000FF, 0xFF46FF, 0xDCB4FF, 0xC0C0C0, 0x93CAB1,
};

const std::string& NameAt(const std::vector<std::string>& list, int code)
{
    // The static empty string lets an out-of-range code still return a reference that outlives the
    // call.
    static const std::string empty;
    if (code < 0 || static_cast<size_t>(code) >= list.size())
        return empty;
    return list[static_cast<size_t>(code)];
}

MapModel::MapModel()
{
    // Each new model starts with the default ship tables.
    ShipTables = DefaultShipTables;
}

void MapModel::ClearGrid()
{
    for (auto& col : SectorTable)
        col.fill(TSectorRec{});
    for (auto& col : ObjectTable)
        col.fill(TObjectBlock{});
    JumpLinks.fill(TJumpLink{});
    JumpLinkCount = 0;
}

} // namespace zv
