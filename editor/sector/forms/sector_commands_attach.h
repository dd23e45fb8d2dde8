// Hooks the sector editor to the main window's SectorEdit item (Ctrl+Enter, and a
// double click on a sector of the grid, which triggers the same item): the hand-over
// unpacks the current cell, runs TSector modally on it, and packs it back and
// rebuilds the jump links however the editor ended. The main window calls
// AttachSectorCommands once it is built.
#pragma once

#include <functional>

namespace zv {

class TMapEdit;
class TSector;

// How an editor window is run; the default shows it modally. Tests pass their own to
// drive the window with events instead of a modal loop.
using SectorEditorRunner = std::function<void(TSector&)>;

void AttachSectorCommands(TMapEdit& window, SectorEditorRunner run = {});

} // namespace zv
