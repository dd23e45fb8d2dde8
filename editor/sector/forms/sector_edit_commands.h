// Attaches the sector editor's delete, owner, resource, properties and object-list
// commands to the items of TSector by name, and prepares the object popups and the
// category items of the delete menus as they open. TSector calls it once from its
// set-up; the rules themselves live in editor/sector/edit_commands.h.
#pragma once

#include "editor/sector/sector_workspace.h"

namespace zv {

class TSector;

void AttachEditCommands(TSector& window);

// Applies the states of the object popups and of the category items to the window,
// from its workspace as it is now.
void PrepareEditItems(TSector& window);

// True when an add command of a kind finds no free slot; it says why first
// (NoRoomTextKey), so that the command is no silent no-op.
bool SayWhenFull(TSector& window, ObjectKind kind);

} // namespace zv
