// The sector editor's menu commands as plain functions of the workspace and the map
// model: deleting the selected object (with the carrier question), suns and planets,
// whole categories, setting an object's owner or an asteroid's resource, which
// properties dialog an object goes to, and one function that decides the state of
// the object popups and the category items. The window (sector_edit_commands.h)
// only asks the questions and applies the states. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_workspace.h"

#include <array>
#include <functional>

namespace zv {

// Every delete forgets the selected object and ends the freeze a popup left behind
// (unless the command's row says otherwise): a code left over would name a free slot
// or, once the slot is reused, another object.
void ForgetSelectedObject(SectorWorkspace& ws, bool unfreeze);

enum class CarrierAnswer { Yes, No, Cancel };
enum class DeleteOutcome { Deleted, Cancelled, Nothing };

// True when deleting object `code` asks about its group: a used ship of a carrier
// type whose Group is not 0.
bool NeedsCarrierQuestion(const SectorWorkspace& ws, int code);

// Deletes the used gate, station, ship, asteroid or dust cloud that `code` names. A
// gate's partner goes first (RemoveWorkGatePartner). A carrier with a group calls
// `ask` once: Yes deletes every used ship of the group, No leaves them with Group 0,
// Cancel deletes nothing and changes nothing but the freeze. Any other code (none,
// a sun, a planet, a free slot, a code outside the tables) deletes nothing. Except
// on Cancel the map is marked changed and the selection forgotten.
DeleteOutcome DeleteSelectedObject(SectorWorkspace& ws, MapModel& model, int code,
                                   const std::function<CarrierAnswer()>& ask);

// Deletes the used sun or planet `code` names (true); the map is marked changed
// either way and the selection forgotten.
bool DeleteSystemObject(SectorWorkspace& ws, MapModel& model, int code);

// The category deletes of the three delete menus and of the object list.
enum class CategoryDelete { Stations, Ships, Dust, Ore, Silicon, Sarvite, AllAsteroids, ClearSector };
constexpr int CategoryDeleteCount = 8;

// How each category delete asks and what it clears besides its objects.
struct CategoryDeleteRule {
    const char* Question;   // key of the question text (Additional)
    const char* Caption;    // key of the caption text
    bool ClearsFreeze;      // ends a popup's freeze of the selection
};
const CategoryDeleteRule& RuleOf(CategoryDelete c);

// Frees every object of the category (stations, ships and dust are zeroed whole, the
// ore kinds free their used asteroids, the clear-sector delete zeroes stations, ships,
// asteroids and dust). Marks the map changed and forgets the selection. Returns the
// number of objects freed.
int DeleteCategory(SectorWorkspace& ws, MapModel& model, CategoryDelete c);

// The owner race of the used station or ship `code` names := race (true). The map is
// marked changed in any case.
bool SetObjectOwner(SectorWorkspace& ws, MapModel& model, int code, int race);
// The resource of the used asteroid `code` names := ore 0..2 (true, map changed);
// false for any other code or ore.
bool SetAsteroidOre(SectorWorkspace& ws, MapModel& model, int code, int ore);

// Which dialog shows an object's properties: dust clouds, suns and planets the
// system-object dialog, ships of the special types (65 and up) the special-object
// dialog, every other gate, station, ship and asteroid the properties dialog. None
// for -1, codes outside the tables and free slots.
enum class PropertiesRoute { None, ObjProp, AddSpec, AddSysObj };
PropertiesRoute RouteProperties(const SectorWorkspace& ws, int code);

// The states an object popup opening gives its items (and the category items of the
// three delete menus), from the live working arrays.
struct PopupStates {
    // Popup1
    bool DeleteSel = false;                // an object under the mouse
    bool SetName = false, DelName = false; // a station or ship
    bool Prop1 = false;                    // an object with a dialog; of gates only jump gates
    bool ResType = false;                  // an asteroid
    std::array<bool, 3> OreChecked{};
    std::array<bool, 9> OwnerChecked{};    // Owner1..Owner9 for a station or ship
    bool AddLast = false;                  // not over an object, and something was added
    // Popup2
    bool AddLast2 = false, DeleteSel2 = false, Prop2 = false;
    // Category items of the three delete menus.
    bool Stations = false, Ships = false, Dust = false, Asteroids = false, ClearSector = false;
    bool operator==(const PopupStates&) const = default;
};
// overObject: the mouse is over an object (the view's cursor is the arrow).
PopupStates ComputePopupStates(const SectorWorkspace& ws, bool overObject);

} // namespace zv
