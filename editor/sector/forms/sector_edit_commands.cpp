/*
 * Attaches the sector editor's delete, owner, ore, properties and object-list commands to TSector
 * items by name, and keeps those items' enabled and checked states current. A table pairs each
 * delete-menu item name with the category it clears. PrepareEditItems builds PopupStates from the
 * workspace and from whether the mouse is over an object, then applies them to every named item,
 * submenu and check mark. It runs once at attach time, whenever popups 1 to 3 or the Edit menu are
 * about to open, and on every paint of the map. The commands act on State.SelectedObject, and
 * deletes forget the selection before the view is repainted.
 */
#include "editor/sector/forms/sector_edit_commands.h"

#include "editor/core/forms/asker.h"
#include "editor/core/language.h"
#include "editor/sector/edit_commands.h"
#include "editor/sector/sector_edit.h"
#include "editor/sector/forms/object_list_dialog.h"
#include "editor/sector/forms/sector_map.h"
#include "editor/sector/forms/sector_window.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace zv {

namespace {

// One delete-menu item: its action name and the category of objects it removes.
struct CategoryItem {
    const char* Name;
    CategoryDelete Delete;
};

// The three delete menus carry the same eight commands under their own names.
const CategoryItem CategoryItems[] = {
    {"DelFab", CategoryDelete::Stations},     {"DelFab2", CategoryDelete::Stations},
    {"DelFab3", CategoryDelete::Stations},    {"DelShip", CategoryDelete::Ships},
    {"DelShip2", CategoryDelete::Ships},      {"DelShip3", CategoryDelete::Ships},
    {"DelNebula1", CategoryDelete::Dust},     {"DelNebula3", CategoryDelete::Dust},
    {"DelNebula5", CategoryDelete::Dust},     {"DelOre", CategoryDelete::Ore},
    {"DelOre2", CategoryDelete::Ore},         {"DelOre3", CategoryDelete::Ore},
    {"DelSil", CategoryDelete::Silicon},      {"DelSil2", CategoryDelete::Silicon},
    {"DelSil3", CategoryDelete::Silicon},     {"DelSar", CategoryDelete::Sarvite},
    {"DelSar2", CategoryDelete::Sarvite},     {"DelSar3", CategoryDelete::Sarvite},
    {"DelAllAst", CategoryDelete::AllAsteroids}, {"DelAllAst2", CategoryDelete::AllAsteroids},
    {"DelAllAst3", CategoryDelete::AllAsteroids}, {"DelAll", CategoryDelete::ClearSector},
    {"DelAll2", CategoryDelete::ClearSector}, {"DelAll3", CategoryDelete::ClearSector},
};
// The asteroid-category submenu of each delete menu. They are enabled and disabled together with
// the asteroid category items.
const char* const AsteroidMenus[] = {"DelAstCat", "DelAstCat2", "DelAstCat3"};

// Ore, Silicon, Sarvite and AllAsteroids all fall to the default branch, so every asteroid item
// follows the single Asteroids flag.
bool CategoryAllowed(const PopupStates& s, CategoryDelete c)
{
    switch (c) {
    case CategoryDelete::Stations: return s.Stations;
    case CategoryDelete::Ships: return s.Ships;
    case CategoryDelete::Dust: return s.Dust;
    case CategoryDelete::ClearSector: return s.ClearSector;
    default: return s.Asteroids;
    }
}

// Goes through the window's SetItemAllowed rather than touching the action directly.
void Allow(TSector& w, const char* name, bool allowed) { w.SetItemAllowed(QLatin1String(name), allowed); }

// A name with no matching action on the window is skipped silently.
void Check(TSector& w, const QString& name, bool checked)
{
    if (QAction* a = w.Action(name))
        a->setChecked(checked);
}

// Enabling the action that carries a submenu greys or restores the whole submenu at once.
void EnableSubmenu(TSector& w, const char* name, bool enabled)
{
    if (QAction* a = w.Action(QLatin1String(name)))
        a->setEnabled(enabled);
}

// The view repaints whenever its objects change (a delete by click or band, an add,
// a command of this file), so its painting renews the category items: the Edit menu's
// Alt+Del acts from a state as live as the popups'.
class CategoryStateWatcher : public QObject {
public:
    // The watcher is parented to the window, so it is destroyed along with it.
    explicit CategoryStateWatcher(TSector& w) : QObject(&w), w_(w) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            PrepareEditItems(w_);
        // The event is passed on rather than consumed, so the map still paints after the states
        // are renewed.
        return QObject::eventFilter(watched, e);
    }

private:
    TSector& w_;
};

// After a delete, the selected code may refer to an object that is gone or has shifted. The
// selection is therefore dropped before the repaint.
void AfterDelete(TSector& w)
{
    w.ForgetSelection();
    w.RefreshView();
}

void DeleteSelClick(TSector& w)
{
    SectorWorkspace& ws = w.Workspace();
    // The callback is only a way to ask. Yes and No map to the carrier answers, and closing the
    // box counts as Cancel.
    const DeleteOutcome outcome = DeleteSelectedObject(ws, w.Model(), ws.State.SelectedObject, [&w] {
        switch (Ask(&w, GetLangText(QStringLiteral("ConfirmDelAssignShip")), w.Texts().Mode[1], AskButtons::YesNoCancel,
                    AskIcon::Question)) {
        case AskAnswer::Yes: return CarrierAnswer::Yes;
        case AskAnswer::No: return CarrierAnswer::No;
        default: return CarrierAnswer::Cancel;
        }
    });
    // A cancelled delete changed nothing, so the selection and the view are left as they are.
    if (outcome != DeleteOutcome::Cancelled)
        AfterDelete(w);
}

void CategoryClick(TSector& w, CategoryDelete c)
{
    const CategoryDeleteRule& rule = RuleOf(c);
    // The "DelObjects" caption is taken from the window's own texts. Every other caption is looked
    // up as a language key.
    const QString caption = QLatin1String(rule.Caption) == QLatin1String("DelObjects")
        ? w.Texts().DelObjects
        : GetLangText(QLatin1String(rule.Caption));
    // Any answer other than Yes, including closing the box, leaves the sector untouched.
    if (Ask(&w, GetLangText(QLatin1String(rule.Question)), caption, AskButtons::YesNo, AskIcon::Warning)
        != AskAnswer::Yes)
        return;
    DeleteCategory(w.Workspace(), w.Model(), c);
    AfterDelete(w);
}

void PropertiesClick(TSector& w)
{
    SectorWorkspace& ws = w.Workspace();
    const int code = ws.State.SelectedObject;
    // Nothing happens unless the mouse is over an object, a properties hook is set, and the
    // selected code has a properties route.
    if (!w.OverObject() || !w.OpenProperties || RouteProperties(ws, code) == PropertiesRoute::None)
        return;
    // The hook's changed/unchanged result is ignored, and the view is refreshed in either case.
    w.OpenProperties(&w, code);
    w.RefreshView();
    // Releases the freeze that opening the popup put on the selection.
    ws.State.SelectionFrozen = false;
}

void ObjListClick(TSector& w)
{
    // The list receives the same properties hook, so its Properties opens the same dialogs as the
    // popups.
    TObj dialog(&w, w.Model(), w.Workspace(), w.OpenProperties);
    dialog.exec();
    // The list may have deleted or changed anything, the object under the mouse too.
    w.ForgetSelection();
    w.RefreshView();
}

} // namespace

void PrepareEditItems(TSector& w)
{
    const PopupStates s = ComputePopupStates(w.Workspace(), w.OverObject());
    // Both properties items need the computed state and a hook to be enabled.
    const bool props = static_cast<bool>(w.OpenProperties);
    Allow(w, "DeleteSel", s.DeleteSel);
    Allow(w, "SetName", s.SetName);
    Allow(w, "DelName", s.DelName);
    Allow(w, "Prop1", s.Prop1 && props);
    Allow(w, "AddLast", s.AddLast);
    Allow(w, "AddLast2", s.AddLast2);
    Allow(w, "DeleteSel2", s.DeleteSel2);
    Allow(w, "Prop2", s.Prop2 && props);
    EnableSubmenu(w, "ResType", s.ResType);
    // Owners, like names, belong to stations and ships only.
    EnableSubmenu(w, "SetOwner", s.SetName);
    const char* const ores[3] = {"OreType", "SilType", "SarType"};
    // OreChecked[0..2] lines up with OreType, SilType and SarType in that order.
    for (int i = 0; i < 3; ++i)
        Check(w, QLatin1String(ores[i]), s.OreChecked[static_cast<size_t>(i)]);
    // Owner1 to Owner9 map to OwnerChecked[0] to OwnerChecked[8].
    for (int i = 0; i < 9; ++i)
        Check(w, QStringLiteral("Owner%1").arg(i + 1), s.OwnerChecked[static_cast<size_t>(i)]);
    for (const CategoryItem& item : CategoryItems)
        Allow(w, item.Name, CategoryAllowed(s, item.Delete));
    for (const char* menu : AsteroidMenus)
        EnableSubmenu(w, menu, s.Asteroids);
}

// NoRoomTextKey returns null when a slot is free. In that case nothing is shown and the add can go
// ahead.
bool SayWhenFull(TSector& window, ObjectKind kind)
{
    const char* key = NoRoomTextKey(window.Workspace(), kind);
    if (!key)
        return false;
    ShowInfo(&window, GetLangText(QLatin1String(key)));
    return true;
}

void AttachEditCommands(TSector& window)
{
    TSector* w = &window;
    w->AttachCommand(QStringLiteral("DeleteSel"), [w] { DeleteSelClick(*w); });
    w->AttachCommand(QStringLiteral("DeleteSel2"), [w] {
        // Unlike DeleteSel, this deletes the selected sun or planet without asking.
        DeleteSystemObject(w->Workspace(), w->Model(), w->Workspace().State.SelectedObject);
        AfterDelete(*w);
    });
    for (const CategoryItem& item : CategoryItems) {
        const CategoryDelete c = item.Delete;
        // The category is captured by value, so each of the 24 items keeps its own.
        w->AttachCommand(QLatin1String(item.Name), [w, c] { CategoryClick(*w, c); });
    }
    const char* const ores[3] = {"OreType", "SilType", "SarType"};
    for (int ore = 0; ore < 3; ++ore)
        w->AttachCommand(QLatin1String(ores[ore]), [w, ore] {
            SetAsteroidOre(w->Workspace(), w->Model(), w->Workspace().State.SelectedObject, ore);
        });
    // Races are numbered 1 to 9, matching the item names Owner1 to Owner9.
    for (int race = 1; race <= 9; ++race) {
        const QString name = QStringLiteral("Owner%1").arg(race);
        w->AttachCommand(name, [w, name, race] {
            // The chosen mark is set at once, without waiting for the next PrepareEditItems.
            Check(*w, name, true);
            SetObjectOwner(w->Workspace(), w->Model(), w->Workspace().State.SelectedObject, race);
        });
    }
    // The dialogs behind these two come with the adding dialogs (OpenProperties);
    // until one is set the items stay disabled.
    w->AttachCommand(QStringLiteral("Prop1"), [w] { PropertiesClick(*w); });
    w->AttachCommand(QStringLiteral("Prop2"), [w] { PropertiesClick(*w); });
    w->AttachCommand(QStringLiteral("ObjList"), [w] { ObjListClick(*w); });

    // Opening a popup freezes the selection, so that the press that chose an item
    // does not start a drag of the object under it.
    for (int n = 1; n <= 2; ++n)
        QObject::connect(w->Popup(n), &QMenu::aboutToShow, w, [w] {
            w->Workspace().State.SelectionFrozen = true;
            PrepareEditItems(*w);
        });
    QObject::connect(w->Popup(3), &QMenu::aboutToShow, w, [w] { PrepareEditItems(*w); });
    // The Edit menu's hook is added only when the window has an EditMenu action.
    if (QAction* edit = w->Action(QStringLiteral("EditMenu")))
        QObject::connect(edit->menu(), &QMenu::aboutToShow, w, [w] { PrepareEditItems(*w); });
    w->Map()->installEventFilter(new CategoryStateWatcher(*w));
    // The items start out correct before any menu opens or any paint happens, so shortcuts already
    // see valid states.
    PrepareEditItems(*w);
}

} // namespace zv
