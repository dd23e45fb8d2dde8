// Feeds arbitrary bytes to the universe XML reader and reads every cell of the map
// the file has, in the universe import's order and up to its first failure, into a
// model that starts as a new map.
//
// The model is made once: making and zeroing its grids for every input cost far more
// than reading the input. After each input the cells the file had and the ship
// tables, all that a read can change, are set back from an untouched copy, so each
// input still starts from the same new map. The cells are read straight into that
// model, not through the import, whose staging zeroes and copies each cell's object
// block (megabytes for a file naming every cell) and adds nothing to the reading;
// the import has tests of its own.
#include "editor/core/map_model.h"
#include "editor/core/sector_commands.h"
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

// AddressSanitizer holds freed memory back, 256 MB of it by default, so that a use
// after free finds it still poisoned. Each input lets all its memory go before the
// next, and takes well under a megabyte, so 32 MB still catches a use after free
// within an input, where the default tripled the memory of a run. ASAN_OPTIONS
// overrides it.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Models models;
    zv::UniverseReader reader;
    if (!reader.OpenFromBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    zv::MapModel& work = *models.Work;
    bool ok = true;
    for (size_t row = 0; row < zv::MaxRows && ok; ++row)
        for (size_t col = 0; col < zv::MaxCols && ok; ++col)
            ok = reader.ReadUniverseSector(static_cast<int>(col), static_cast<int>(row), work.SectorTable[col][row],
                                           work.ObjectTable[col][row], work.ShipTables);
    Restore(reader, *models.Fresh, *models.Work);
    return 0;
}
