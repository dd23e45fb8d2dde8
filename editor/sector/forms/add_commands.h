// The sector editor's commands that add, repeat, edit and name objects, attached to
// the items of TSector's popups by name: AddGate, AddFab, AddShip, AddAsteriod, AddSp,
// AddDust, AddLast; AddStar, AddPlanet, AddLast2; Prop1, Prop2; SetName, DelName.
// They open the dialogs of add_dialogs.h, obj_prop.h and obj_name.h and write the
// workspace through the rules of sector_add.h, sector_gates.h and custom_names.h.
#pragma once

#include "editor/sector/sector_objects.h"
#include "editor/sector/sector_workspace.h"

#include <QString>

namespace zv {

class TSector;

void AttachObjectCommands(TSector& editor);

// The captions of the repeat items for what is remembered.
QString LastObjectCaption(const MapModel& model, const SectorEditorTexts& texts, const TLastAddedObject& last);
QString LastSysObjectCaption(const SectorEditorTexts& texts, const TLastAddedSysObject& last);

} // namespace zv
