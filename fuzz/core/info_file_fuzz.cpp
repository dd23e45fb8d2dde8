// Feeds arbitrary bytes as the information file of a project of a few sectors. Texts
// land only in cells that hold a sector, and the information file written back from
// the map reads again to the same texts and names.
#include "editor/core/ini_file.h"
#include "editor/core/map_model.h"
#include "editor/core/project_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The project the information file belongs to: sectors in the corners and inside.
const std::string& ProjectBytes()
{
    static const std::string* const bytes = [] {
        auto m = std::make_unique<zv::MapModel>();
        m->MapWidth = zv::MaxCols;
        m->MapHeight = zv::MaxRows;
        for (const auto& [col, row] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{5, 5}, std::pair{19, 14}})
            m->SectorTable[col][row].Race = 3;
        return new std::string(zv::SaveProject(*m, 44));
    }();
    return *bytes;
}

// One model for the run: a fresh one per input would cost more than the reading.
zv::MapModel& Model()
{
    static zv::MapModel* const model = new zv::MapModel();
    return *model;
}

std::unique_ptr<zv::LoadedProject> WithInfo(std::string_view infoBytes)
{
    zv::ProjectLoadResult r = zv::ParseProject(ProjectBytes());
    if (!r.Ok())
        std::abort();
    zv::IniFile info;
    info.LoadFromBytes(infoBytes);
    zv::ReadInfoFile(*r.Project, info);
    return std::move(r.Project);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<zv::LoadedProject> p = WithInfo(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int col = 0; col < zv::MaxCols; ++col)
        for (int row = 0; row < zv::MaxRows; ++row)
            if (p->Tables->SectorTable[col][row].Race == 0 && !(p->Tables->SectorTexts[col][row] == zv::TSectorText{}))
                std::abort();

    zv::MapModel& model = Model();
    zv::ApplyLoadedProject(model, std::move(*p), QString());
    std::unique_ptr<zv::LoadedProject> again = WithInfo(zv::BuildInfoFile(model));
    if (again->MapInfo.Author != model.MapInfo.Author || again->MapInfo.Comment != model.MapInfo.Comment
        || again->CustomNames != model.CustomNames || !(again->Tables->SectorTexts == model.SectorTexts))
        std::abort();
    return 0;
}
