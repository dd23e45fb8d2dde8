// Feeds arbitrary bytes to the universe XML reader and reads every cell of the map,
// as the universe import does, into a model that starts as a new map.
//
// The model is made once: making and zeroing its grids for every input cost far more
// than reading the input. After each input the cells the file had and the ship
// tables, all that a read can change, are set back from an untouched copy, so each
// input still starts from the same new map.
#include "editor/core/map_model.h"
#include "editor/core/sector_commands.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/universe_reader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

struct Models {
    std::unique_ptr<zv::MapModel> Fresh = std::make_unique<zv::MapModel>();
    std::unique_ptr<zv::MapModel> Work = std::make_unique<zv::MapModel>();
    Models()
    {
        zv::NewMap(*Fresh, 44);
        zv::NewMap(*Work, 44);
    }
};

void Restore(const zv::UniverseReader& reader, const zv::MapModel& fresh, zv::MapModel& work)
{
    for (size_t col = 0; col < zv::MaxCols; ++col) {
        for (size_t row = 0; row < zv::MaxRows; ++row) {
            if (!reader.HasSector(static_cast<int>(col), static_cast<int>(row)))
                continue;
            work.SectorTable[col][row] = fresh.SectorTable[col][row];
            work.ObjectTable[col][row] = fresh.ObjectTable[col][row];
        }
    }
    work.ShipTables = fresh.ShipTables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Models models;
    zv::UniverseReader reader;
    if (!reader.OpenFromBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    zv::ReadUniverseIntoMap(reader, *models.Work);
    Restore(reader, *models.Fresh, *models.Work);
    return 0;
}
