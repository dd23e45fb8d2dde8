// How the editing modes of the sector editor present themselves (mode label, the
// view's popup, whether the race panel and the two menus work). One rule for every
// switch (pan toggle, Escape, the system-objects toggle, entering delete or field
// mode), so that no switch hides a mode that is still in force.
#pragma once

#include "editor/sector/sector_workspace.h"

namespace zv {

enum class ViewPopup { None, Objects, SysObjects }; // none, Popup1, Popup2

struct ModePresentation {
    int Label = 0;                  // index into Mode1 .. Mode5
    ViewPopup Popup = ViewPopup::Objects;
    bool PanelEnabled = true;       // P1, SectorMenu and EditMenu
    bool operator==(const ModePresentation&) const = default;
};

// Pan covers everything under it; below it delete, then field, then the view of suns
// and planets; with none of them on, the normal mode.
constexpr ModePresentation PresentModes(const SectorEditorState& s)
{
    if (s.PanMode)
        return {2, ViewPopup::None, false};
    if (s.DeleteMode)
        return {1, ViewPopup::None, false};
    if (s.FieldMode)
        return {3, ViewPopup::None, false};
    if (s.SysObjMode)
        return {4, ViewPopup::SysObjects, false};
    return {0, ViewPopup::Objects, true};
}

// The mode label as field mode is entered, in the game's own words (UTF-8); "Mode4"
// names it when it returns after a pan.
constexpr const char* FieldModeEntryLabel = "Создание поля";

} // namespace zv
