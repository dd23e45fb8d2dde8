// Opening a project file whose version is not known beforehand (a map named on the
// command line or dropped on the program): the current format is tried first, then
// the old one. Free function over the project loaders; the main window calls it.
#pragma once

#include "editor/core/project_file.h"

#include <QString>

namespace zv {

class MapModel;

struct EitherVersionOpen {
    ProjectError Error;      // empty when one of the loaders took the file
    bool OldVersion = false; // the 2.3 loader took it
};

// Loads path as a 2.5 project, else as a 2.3 one. When both refuse it, the error
// worth showing is the 2.5 loader's, except for a 2.3 file that is damaged: there the
// 2.5 loader only says "wrong version", and the 2.3 loader's reason is the useful one.
// On failure the model is exactly as it was.
EitherVersionOpen OpenProjectEitherVersion(MapModel& model, const QString& path);

} // namespace zv
