#include "editor/core/project_open.h"

#include "editor/core/map_model.h"

namespace zv {

EitherVersionOpen OpenProjectEitherVersion(MapModel& model, const QString& path)
{
    EitherVersionOpen out;
    out.Error = OpenProject(model, path);
    if (!out.Error.Failed())
        return out;
    const ProjectError err23 = OpenProjectV23(model, path);
    if (!err23.Failed()) {
        out.Error = ProjectError{};
        out.OldVersion = true;
    } else if (out.Error.Key == "WrongVersion" && err23.Key != "WrongOldVersion") {
        out.Error = err23;
    }
    return out;
}

} // namespace zv
