/*
 * Opens a project of unknown version: the bytes are read once, parsed as 2.5 and then as 2.3, and
 * the first complete load is swapped into the model.
 */
#include "editor/core/project_open.h"

#include "editor/core/map_model.h"

#include <string>

namespace zv {

EitherVersionOpen OpenProjectEitherVersion(MapModel& model, const QString& path)
{
    EitherVersionOpen out;
    // Read once for both tries: a large file is not read twice.
    std::string bytes;
    if (!ReadProjectFile(path, bytes, out.Error))
        return out;
    ProjectLoadResult r = LoadProjectBytes(path, bytes, false);
    if (r.Ok()) {
        ApplyLoadedProject(model, std::move(*r.Project), path);
        return out;
    }
    out.Error = r.Error;
    ProjectLoadResult r23 = LoadProjectBytes(path, bytes, true);
    if (r23.Ok()) {
        ApplyLoadedProject(model, std::move(*r23.Project), path);
        // Clears the 2.5 error copied above, so a 2.3 success reports no error.
        out.Error = ProjectError{};
        out.OldVersion = true;
    } else if (out.Error.Key == "WrongVersion" && r23.Error.Key != "WrongOldVersion") {
        out.Error = r23.Error;
    }
    return out;
}

} // namespace zv
