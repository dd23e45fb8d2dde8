// The hand-over between the map and the sector editor: unpacking a cell's object
// block into a workspace, packing the used entries back, and running the editor in
// between. The sector command of the main window calls RunSectorEditor with the
// window as its callback. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_workspace.h"

#include <functional>

namespace zv {

// Fills the workspace from cell (col, row): every array zeroed, entry i of each kind
// for i below the stored count (held to the array's capacity: a damaged count never
// reaches past it) copied whole and marked used with both boxes by the rectangle
// rule. Sets the workspace's cell; leaves the editor state alone. A cell outside the
// table gives an empty workspace.
void UnpackSector(const MapModel& model, int col, int row, SectorWorkspace& ws);

// Writes the workspace back into its cell: the cell's stored arrays zeroed, then the
// used entries of each kind appended in slot order by the append rule, and each
// kind's count stored. Jump links are not touched (see RunSectorEditor).
void PackSector(const SectorWorkspace& ws, MapModel& model);

// Opens the sector editor on cell (col, row): a fresh workspace is unpacked, its
// state starts afresh (nothing selected, zoom 1, top view, no mode), the last added
// object is cleared and `lastSysObject` carried in; `show` runs the editor on it.
// Whether `show` returns or throws, the workspace is packed back, `lastSysObject`
// carried out and the jump links rebuilt; an exception is then passed on. The
// hand-over itself does not touch MapSaved.
void RunSectorEditor(MapModel& model, int col, int row, TLastAddedSysObject& lastSysObject,
                     const std::function<void(SectorWorkspace&)>& show);

} // namespace zv
