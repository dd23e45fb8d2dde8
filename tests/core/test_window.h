// The main window as the window tests make it: the program's files from the build's
// folder (or another), a given system language, and the desktop left alone unless
// a test asks for the file types.
#pragma once

#include "editor/core/forms/main_window.h"

#include <QString>

#include <memory>

namespace zv::test {

inline std::unique_ptr<TMapEdit> MakeTestWindow(int locale = 1033, bool registerTypes = false,
                                                const QString& folder = QStringLiteral(ZV_BIN_DIR))
{
    MapEditOptions o;
    o.ProgramFolder = folder;
    o.SystemLocaleId = locale;
    o.RegisterFileTypes = registerTypes;
    return std::make_unique<TMapEdit>(o);
}

} // namespace zv::test
