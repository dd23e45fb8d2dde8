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

void AttachSectorCommands(TMapEdit& window);

// How an editor window is run: modally, unless a test replaced it to drive the window
// with events instead of a modal loop. An empty runner restores the modal one.
using SectorEditorRunner = std::function<void(TSector&)>;
void SetSectorEditorRunner(SectorEditorRunner run);

} // namespace zv
