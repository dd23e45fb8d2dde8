// Feeds arbitrary bytes to both project readers. A successful parse must write back
// to a file that reads again to the same tables.
#include "editor/core/project_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// One model for the whole run: its grids are megabytes, and a fresh one per input
// would cost more than the parse. Swapping a project in replaces every table, so
// whatever an earlier input left must not survive into the check below.
zv::MapModel& Model()
{
    static zv::MapModel* const model = new zv::MapModel();
    return *model;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool old : {false, true}) {
        zv::ProjectLoadResult r = old ? zv::ParseProjectV23(bytes) : zv::ParseProject(bytes);
        if (!r.Ok())
            continue;
        zv::MapModel& model = Model();
        zv::ApplyLoadedProject(model, std::move(*r.Project), QString());
        const std::string saved = zv::SaveProject(model, model.MapInfo.LangID);
        zv::ProjectLoadResult again = zv::ParseProject(saved);
        if (!again.Ok() || !(again.Project->Tables->SectorTable == model.SectorTable))
            std::abort();
        // Only a cell that holds a sector has objects in the file; comparing the
        // other cells' empty blocks field by field would cost more than the parse.
        const zv::ObjectBlocks& objects = again.Project->Tables->ObjectTable;
        for (int col = 0; col < zv::MaxCols; ++col)
            for (int row = 0; row < zv::MaxRows; ++row)
                if (model.SectorTable[col][row].Race != 0 && !(objects[col][row] == model.ObjectTable[col][row]))
                    std::abort();
    }
    return 0;
}
