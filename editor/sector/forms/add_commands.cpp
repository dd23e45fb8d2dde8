/*
 * Connects the sector editor's add, repeat-last, properties and name menu items to handlers driven
 * by dialogs. An ObjectCommands instance holds references to the editor, its workspace and the map
 * model. Attach binds each action name to a member and installs the OpenProperties hook, and the
 * instance is deleted when the editor is destroyed. The object add handlers check capacity, take a
 * free slot, preset the dialog position from the mouse point, and on acceptance call the matching
 * Add function and remember the object for the repeat item. The properties handlers fill a dialog
 * from the stored object and pass both the shown and the entered values to the Apply functions.
 */
#include "editor/sector/forms/add_commands.h"

#include "editor/core/format_text.h"
#include "editor/core/forms/asker.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/text_codec.h"
#include "editor/core/type_tables.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/dialog_parts.h"
#include "editor/sector/forms/obj_name.h"
#include "editor/sector/forms/obj_prop.h"
#include "editor/sector/custom_names.h"
#include "editor/sector/object_props.h"
#include "editor/sector/forms/sector_edit_commands.h"
#include "editor/sector/forms/sector_map.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_add.h"
#include "editor/sector/sector_edit.h"
#include "editor/sector/sector_look.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace zv {

// Kind 1 (station) and Kind 2 (ship) name their type and add the Debris suffix when Debris is set.
// Kind 3 names an asteroid's resource and yield, and Kind 4 a dust cloud's type. These are the
// kinds that Remembered records; any other Kind gives an empty caption.
QString LastObjectCaption(const MapModel& model, const SectorEditorTexts& texts, const TLastAddedObject& last)
{
    const QString debris = last.Debris != 0 ? texts.Debris : QString();
    switch (last.Kind) {
    case 1: return Cp1251ToQString(NameAt(model.Names.StationTypeNames, last.TypeCode)) + debris;
    case 2: return Cp1251ToQString(NameAt(model.Names.ShipTypeNames, last.TypeCode)) + debris;
    case 3: {
        // The resource word is part of the game's own wording, whatever the language.
        static const char* const Ores[] = {"железо", "кремний", "сарвит"};
        // An Ore value of 3 or more shows no resource word instead of indexing past the three
        // entries.
        const QString ore = last.Ore < 3 ? QString::fromUtf8(Ores[last.Ore]) : QString();
        return FormatText(GetLangText(QStringLiteral("AsterFmt")), {ore, static_cast<int>(last.Yield)});
    }
    case 4: return texts.DustType + QStringLiteral(" ") + QString::number(last.DustType);
    default: return {};
    }
}

// Kind 1 is a sun and Kind 2 a planet, matching the RememberLastSysObject call in AddSysClick.
QString LastSysObjectCaption(const SectorEditorTexts& texts, const TLastAddedSysObject& last)
{
    switch (last.Kind) {
    case 1: return texts.StarType + QStringLiteral(" ") + QString::number(last.SunType);
    case 2: return texts.PlanetType + QStringLiteral(" ") + QString::number(last.PlanetType);
    default: return {};
    }
}

namespace {

KmPosition Read(QDoubleSpinBox* x, QDoubleSpinBox* y, QDoubleSpinBox* z) { return {x->value(), y->value(), z->value()}; }

void Preset(QDoubleSpinBox* x, QDoubleSpinBox* y, QDoubleSpinBox* z, const KmPosition& p)
{
    x->setValue(p.X);
    y->setValue(p.Y);
    z->setValue(p.Z);
}

class ObjectCommands {
public:
    explicit ObjectCommands(TSector& e) : e_(e), ws_(e.Workspace()), model_(e.Model()) {}

    void Attach();

private:
    // The position comes from the last mouse point and the map widget's size, with a random height
    // drawn from the system range or the ordinary object range.
    KmPosition PresetHere(bool system) const
    {
        const SectorEditorState& s = ws_.State;
        return PositionPreset(s, s.MouseX, s.MouseY, e_.Map()->width(), e_.Map()->height(), system,
                              system ? RandomSystemHeight() : RandomObjectHeight());
    }
    int SectorRace() const
    {
        // A sector outside the table gives race 0 instead of indexing SectorTable.
        return MapModel::InTable(ws_.Col, ws_.Row) ? model_.SectorTable[ws_.Col][ws_.Row].Race : 0;
    }
    // The object add handlers end here on accept and cancel alike, so the view is redrawn and a
    // popup's freeze ends.
    void Done()
    {
        e_.RefreshView();
        ws_.State.SelectionFrozen = false;
    }
    void Remembered(int kind, int slot)
    {
        // The AddLast item's text is updated at once, so the menu names the object it will repeat.
        RememberLastObject(ws_, kind, slot);
        e_.Action(QStringLiteral("AddLast"))->setText(LastObjectCaption(model_, e_.Texts(), ws_.LastAddedObject));
    }

    void AddFabClick(int k);
    void AddSpClick();
    void AddDustClick();
    void AddSysClick(int page);
    void AddLastClick();
    void AddLast2Click();
    bool PropertiesOf(int code);
    bool Prop1Click();
    bool Prop2Click();
    void SetNameClick();
    void DelNameClick();

    TSector& e_;
    SectorWorkspace& ws_;
    MapModel& model_;
};

void ObjectCommands::AddFabClick(int k)
{
    // k serves as the kind number 0 gate, 1 station, 2 ship and 3 asteroid, both for the full
    // check and for FindFreeSlot.
    if (SayWhenFull(e_, static_cast<ObjectKind>(k)))
        return;
    // The slot is taken before the dialog opens and is filled only if the dialog is accepted.
    const int slot = FindFreeSlot(ws_, k);
    TObjAdd d(&e_, model_, ws_, k, SectorRace());
    // Titles are numbered from 1, so k 0 uses AddObj1.
    d.setWindowTitle(GetLangText(QStringLiteral("AddObj%1").arg(k + 1)));
    Preset(d.EditX, d.EditY, d.EditZ, PresetHere(false));
    // The object is added only when the dialog was accepted and its Btn1 is still enabled.
    if (RunObjectDialog(d) == QDialog::Accepted && d.Btn1->isEnabled()) {
        const UnitPosition at = ToUnits(Read(d.EditX, d.EditY, d.EditZ));
        switch (k) {
        // Gates are not remembered, so AddLast never repeats one.
        case 0: AddJumpGate(ws_, model_, slot, at, d.EditSX->value(), d.EditSY->value()); break;
        case 1:
            // The type combos are offset by one, so index 0 stores type 1.
            AddStation(ws_, model_, slot, at,
                       {d.Box1->currentIndex() + 1, d.Box2->currentIndex(), d.Shields->value(), d.Check1->isChecked()});
            Remembered(1, slot);
            break;
        case 2:
            AddShip(ws_, model_, slot, at, {d.Box3->currentIndex() + 1, d.Box4->currentIndex(), d.Check2->isChecked()});
            Remembered(2, slot);
            break;
        default:
            AddAsteroid(ws_, model_, slot, at, {d.ChosenOre(), d.Box5->currentIndex(), d.EditVal->value()});
            Remembered(3, slot);
            break;
        }
    }
    Done();
}

void ObjectCommands::AddSpClick()
{
    // Asked before the dialog, so that nothing the user enters is dropped.
    if (SayWhenFull(e_, ObjectKind::Ship))
        return;
    const int slot = FindFreeSlot(ws_, static_cast<int>(ObjectKind::Ship));
    TAddSpec d(&e_, model_);
    Preset(d.EditX, d.EditY, d.EditZ, PresetHere(false));
    // Box2 must hold a selection. A missing owner selection in Box1 is stored as index 0.
    if (RunObjectDialog(d) == QDialog::Accepted && d.Box2->currentIndex() >= 0) {
        AddSpecialObject(ws_, model_, slot, ToUnits(Read(d.EditX, d.EditY, d.EditZ)),
                         std::max(d.Box1->currentIndex(), 0), d.Box2->currentIndex());
        Remembered(2, slot);
    }
    Done();
}

void ObjectCommands::AddDustClick()
{
    if (SayWhenFull(e_, ObjectKind::Dust))
        return;
    const int slot = FindFreeSlot(ws_, static_cast<int>(ObjectKind::Dust));
    TAddSysObj d(&e_, 2);
    Preset(d.DustX, d.DustY, d.DustZ, PresetHere(false));
    if (RunObjectDialog(d) == QDialog::Accepted) {
        AddDust(ws_, model_, slot, ToUnits(Read(d.DustX, d.DustY, d.DustZ)), d.TypeD->value());
        Remembered(4, slot);
    }
    // Cancelling the dust dialog marks the map as changed as well.
    model_.MapSaved = false;
    Done();
}

void ObjectCommands::AddSysClick(int page)
{
    // TAddSysObj's page 0 is the star page and page 1 the planet page. Page 2 is the dust page
    // used above.
    const bool sun = page == 0;
    const ObjectKind kind = sun ? ObjectKind::Sun : ObjectKind::Planet;
    if (SayWhenFull(e_, kind))
        return;
    const int slot = FindFreeSlot(ws_, static_cast<int>(kind));
    TAddSysObj d(&e_, page);
    if (sun) {
        Preset(d.StarX, d.StarY, d.StarZ, PresetHere(true));
        // For type 0, TypeSChange is called directly, the same handling that Prop2Click gives an
        // existing sun of type 0.
        if (d.TypeS->value() == 0)
            d.TypeSChange();
    } else {
        Preset(d.PlanetX, d.PlanetY, d.PlanetZ, PresetHere(true));
        if (d.TypeP->value() == 0)
            d.TypePChange();
    }
    if (RunObjectDialog(d) == QDialog::Accepted) {
        if (sun)
            AddSun(ws_, model_, slot, ToUnits(Read(d.StarX, d.StarY, d.StarZ)), d.TypeS->value(), d.StarColor());
        else
            AddPlanet(ws_, model_, slot, ToUnits(Read(d.PlanetX, d.PlanetY, d.PlanetZ)), d.TypeP->value());
        // Only an accepted add updates the remembered system object and its item. This handler
        // leaves SelectionFrozen as it is.
        RememberLastSysObject(ws_, sun ? 1 : 2, slot);
        e_.Action(QStringLiteral("AddLast2"))->setText(LastSysObjectCaption(e_.Texts(), ws_.LastAddedSysObject));
        e_.RefreshView();
    }
}

void ObjectCommands::AddLastClick()
{
    // The freeze ends before the capacity check, so a refused repeat still unfreezes the
    // selection.
    ws_.State.SelectionFrozen = false;
    // RepeatedKind is empty when nothing was remembered. The full check is then skipped and
    // RepeatLastObject decides.
    if (const std::optional<ObjectKind> kind = RepeatedKind(ws_.LastAddedObject); kind && SayWhenFull(e_, *kind))
        return;
    const SectorEditorState& s = ws_.State;
    // The view is redrawn only when an object was actually added.
    if (RepeatLastObject(ws_, model_, s.MouseX, s.MouseY, e_.Map()->width(), e_.Map()->height(),
                         RandomObjectHeight()))
        e_.RefreshView();
}

void ObjectCommands::AddLast2Click()
{
    if (const std::optional<ObjectKind> kind = RepeatedSysKind(ws_.LastAddedSysObject); kind && SayWhenFull(e_, *kind))
        return;
    const SectorEditorState& s = ws_.State;
    if (RepeatLastSysObject(ws_, model_, s.MouseX, s.MouseY, e_.Map()->width(), e_.Map()->height()))
        e_.RefreshView();
}

// The properties of the object with this code, in the dialog of its kind; true when
// the user confirmed the dialog. The dialogs take their object from SelectedObject.
bool ObjectCommands::PropertiesOf(int code)
{
    // Free slots and codes outside the tables open nothing and leave SelectedObject unchanged.
    const std::optional<ObjectRef> ref = ws_.UsedObject(code);
    if (!ref)
        return false;
    // The dialogs read their object from SelectedObject, so it is set before the call.
    ws_.State.SelectedObject = code;
    return ref->Kind == ObjectKind::Sun || ref->Kind == ObjectKind::Planet ? Prop2Click() : Prop1Click();
}

bool ObjectCommands::Prop1Click()
{
    const std::optional<ObjectRef> ref = ws_.UsedObject(ws_.State.SelectedObject);
    if (!ref)
        return false;
    bool accepted = false;
    const auto i = static_cast<size_t>(ref->Slot);
    // The positions as shown in the dialog. EnteredPosition receives them together with the stored
    // position.
    double shown[3];
    if (ref->Kind == ObjectKind::Dust) {
        TWorkDust& dust = ws_.WorkDust[i];
        const UnitPosition at{dust.X, dust.Y, dust.Z};
        TAddSysObj d(&e_, 2);
        d.TypeD->setValue(dust.DustType);
        // This is the type as the spin box holds it after setValue, which can differ from the
        // stored type if the box's range limits it. ApplyDustProps receives both the shown and the
        // entered type.
        const int shownType = d.TypeD->value();
        ShowPosition(d.DustX, d.DustY, d.DustZ, at, shown);
        accepted = RunObjectDialog(d) == QDialog::Accepted;
        if (accepted)
            ApplyDustProps(ws_, model_, ref->Slot, EnteredPosition(d.DustX, d.DustY, d.DustZ, at, shown), shownType,
                           d.TypeD->value());
    } else if (ref->Kind == ObjectKind::Ship && ws_.WorkShips[i].ShipType >= 65) {
        const TWorkShip& ship = ws_.WorkShips[i];
        const UnitPosition at{ship.X, ship.Y, ship.Z};
        TAddSpec d(&e_, model_);
        ShowPosition(d.EditX, d.EditY, d.EditZ, at, shown);
        // Special types start at 65, so type 65 selects index 0.
        d.Box2->setCurrentIndex(ship.ShipType - 65);
        // Owner 0 shows no selection (-1); any other owner is mapped through SpecialIndexOfRace.
        d.Box1->setCurrentIndex(ship.Race == 0 ? -1 : SpecialIndexOfRace(ship.Race));
        // An object without an owner keeps none.
        const bool owned = ship.Race != 0;
        d.Box1->setEnabled(owned && d.Box1->isEnabled());
        d.L4->setEnabled(owned && d.L4->isEnabled());
        // Read before and after the dialog. An ownerless ship reports -1 both times, so its owner
        // cannot change.
        auto fields = [&] { return SpecialProps{owned ? d.Box1->currentIndex() : -1, d.Box2->currentIndex()}; };
        const SpecialProps shownFields = fields();
        accepted = RunObjectDialog(d) == QDialog::Accepted;
        if (accepted)
            ApplySpecialProps(ws_, model_, ref->Slot, EnteredPosition(d.EditX, d.EditY, d.EditZ, at, shown),
                              shownFields, fields());
    } else {
        // TObjProp is given the workspace and takes its object from SelectedObject. Nothing is
        // applied here after it closes.
        TObjProp d(&e_, model_, ws_);
        accepted = RunObjectDialog(d) == QDialog::Accepted;
    }
    // The view is redrawn and the selection unfrozen whether or not the user confirmed.
    e_.RefreshView();
    ws_.State.SelectionFrozen = false;
    return accepted;
}

bool ObjectCommands::Prop2Click()
{
    const std::optional<ObjectRef> ref = ws_.UsedObject(ws_.State.SelectedObject);
    // PropertiesOf sends every other kind to Prop1Click.
    if (!ref || (ref->Kind != ObjectKind::Sun && ref->Kind != ObjectKind::Planet))
        return false;
    bool accepted = false;
    const auto i = static_cast<size_t>(ref->Slot);
    double shown[3];
    if (ref->Kind == ObjectKind::Sun) {
        const TWorkSun& sun = ws_.WorkSuns[i];
        const UnitPosition at{sun.X, sun.Y, sun.Z};
        TAddSysObj d(&e_, 0);
        d.TypeS->setValue(sun.SunType);
        if (sun.SunType == 0)
            d.TypeSChange();
        ShowPosition(d.StarX, d.StarY, d.StarZ, at, shown);
        d.SetStarColor(ShownColor(sun.Color));
        // Captured after the dialog is filled, so ApplySunProps receives the values both as shown
        // and as entered.
        const SunProps shownFields{d.TypeS->value(), d.StarColor()};
        accepted = RunObjectDialog(d) == QDialog::Accepted;
        if (accepted)
            ApplySunProps(ws_, model_, ref->Slot, EnteredPosition(d.StarX, d.StarY, d.StarZ, at, shown), shownFields,
                          {d.TypeS->value(), d.StarColor()});
    } else {
        const TWorkPlanet& planet = ws_.WorkPlanets[i];
        const UnitPosition at{planet.X, planet.Y, planet.Z};
        TAddSysObj d(&e_, 1);
        d.TypeP->setValue(planet.PlanetType);
        if (planet.PlanetType == 0)
            d.TypePChange();
        const int shownType = d.TypeP->value();
        ShowPosition(d.PlanetX, d.PlanetY, d.PlanetZ, at, shown);
        accepted = RunObjectDialog(d) == QDialog::Accepted;
        if (accepted)
            ApplyPlanetProps(ws_, model_, ref->Slot, EnteredPosition(d.PlanetX, d.PlanetY, d.PlanetZ, at, shown),
                             shownType, d.TypeP->value());
    }
    // Unlike Prop1Click, this leaves the freeze as it is.
    e_.RefreshView();
    return accepted;
}

void ObjectCommands::SetNameClick()
{
    TObjName d(&e_, model_, ws_);
    if (RunObjectDialog(d) != QDialog::Accepted)
        return;
    // References to names deleted in the dialog go only now, so Cancel kept them.
    for (int32_t id : d.Deleted())
        ClearNameReferences(ws_, model_, id);
    // Lines the dialog left as they were are kept as they are written, however odd.
    if (d.Entries() != ReadCustomNames(model_.CustomNames))
        model_.CustomNames = WriteCustomNames(d.Entries());
    // Chosen is an index into the dialog's entries and is negative when none was chosen. The id is
    // set only on a selected station or ship.
    if (const int chosen = d.Chosen(); chosen >= 0)
        if (int32_t* nameId = SelectedNameId(ws_))
            *nameId = d.Entries()[static_cast<size_t>(chosen)].Id;
    // An accepted dialog marks the map changed even when the entries are the same.
    model_.MapSaved = false;
    e_.RefreshView();
}

void ObjectCommands::DelNameClick()
{
    // Id 0 means no name. The map is marked changed even when no station or ship is selected.
    if (int32_t* nameId = SelectedNameId(ws_))
        *nameId = 0;
    model_.MapSaved = false;
}

void ObjectCommands::Attach()
{
    // The order gives k = 0 to 3 for gate, station, ship and asteroid, as AddFabClick expects. The
    // names must match the action names exactly.
    static const char* const AddItems[] = {"AddGate", "AddFab", "AddShip", "AddAsteriod"};
    for (int k = 0; k < 4; ++k)
        e_.AttachCommand(QLatin1String(AddItems[k]), [this, k] { AddFabClick(k); });
    e_.AttachCommand(QStringLiteral("AddSp"), [this] { AddSpClick(); });
    e_.AttachCommand(QStringLiteral("AddDust"), [this] { AddDustClick(); });
    e_.AttachCommand(QStringLiteral("AddStar"), [this] { AddSysClick(0); });
    e_.AttachCommand(QStringLiteral("AddPlanet"), [this] { AddSysClick(1); });
    e_.AttachCommand(QStringLiteral("AddLast"), [this] { AddLastClick(); });
    e_.AttachCommand(QStringLiteral("AddLast2"), [this] { AddLast2Click(); });
    // The properties items, the object list and the popups' states are the edit
    // commands'; they reach the dialogs of each kind through this hook.
    e_.OpenProperties = [this](QWidget*, int code) { return PropertiesOf(code); };
    e_.AttachCommand(QStringLiteral("SetName"), [this] { SetNameClick(); });
    e_.AttachCommand(QStringLiteral("DelName"), [this] { DelNameClick(); });
    // The last sun or planet outlives the editor; its item names it from the start.
    if (ws_.LastAddedSysObject.Kind != 0)
        e_.Action(QStringLiteral("AddLast2"))->setText(LastSysObjectCaption(e_.Texts(), ws_.LastAddedSysObject));
}

} // namespace

void AttachObjectCommands(TSector& editor)
{
    // The commands live as long as the window.
    auto* commands = new ObjectCommands(editor);
    // The handlers capture the raw pointer, so the instance is freed on the editor's destroyed
    // signal, which ties its lifetime to the window.
    QObject::connect(&editor, &QObject::destroyed, [commands] { delete commands; });
    commands->Attach();
}

} // namespace zv
