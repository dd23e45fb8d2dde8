/*
 * Builds the properties dialog for the selected gate, station, ship or asteroid and writes the
 * user's edits back on OK. The constructor lays out three tabs (position with two kind-specific
 * panels, a checkable product list, and a gate target page), resolves SelectedObject to ref_, and
 * fills only the controls that kind uses. It records what they show in stored_, shownKm_ and the
 * shown*_ records. The combo and spin box handlers refill dependent lists and call UpdateOk, which
 * enables or disables OK. Btn1Click hands the shown record and the current fields to the
 * Apply*Props functions before accept() closes the dialog.
 */
#include "editor/sector/forms/obj_prop.h"

#include "editor/core/forms/help_window.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/language.h"
#include "editor/core/text_codec.h"
#include "editor/core/type_tables.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/dialog_parts.h"
#include "editor/core/forms/elided_name.h"
#include "editor/sector/sector_gates.h"
#include "editor/ui/art_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace zv {

namespace {

// Fetches the text stored under key in the Additional section; used for the product page title and
// hint, the gate hint and gate refusal reasons.
QString Additional(const char* key) { return LangText(QStringLiteral("Additional"), QLatin1String(key)); }

} // namespace

TObjProp::TObjProp(QWidget* parent, MapModel& model, SectorWorkspace& ws) : QDialog(parent), model_(model), ws_(ws)
{
    SetUpDialog(this, "ObjProp", 440, 330);

    // The pages are added in this order, so tab indexes 0, 1 and 2 are TS1, TS2 and TS3; the
    // setTabVisible and setTabText calls with 1 and 2 depend on it.
    Page1 = MakeChild<QTabWidget>(this, "Page1", 6, 6, 428, 276);
    auto tab = [&](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        Page1->addTab(w, QString());
        return w;
    };
    TS1 = tab("TS1");
    TS2 = tab("TS2");
    TS3 = tab("TS3");

    {
        static const char* const names[6] = {"L1", "L2", "L3", "EditX", "EditY", "EditZ"};
        // MakePositionRow fills these arrays; their entries are handed out in X, Y, Z order to
        // L1..L3 and EditX..EditZ below.
        QLabel* labels[3];
        QDoubleSpinBox* edits[3];
        MakePositionRow(TS1, names, labels, edits, 8, 8, 128, 136, 0.1);
        L1 = labels[0], L2 = labels[1], L3 = labels[2];
        EditX = edits[0], EditY = edits[1], EditZ = edits[2];
    }

    // P1 (station and ship fields) and P2 (asteroid fields) share one rectangle below the position
    // row; both start hidden, and the switch in the constructor shows at most one of them.
    P1 = MakeChild<QWidget>(TS1, "P1", 0, 54, 420, 190);
    P1->hide();
    L4 = MakeLabel(P1, "L4", 8, 4, 150);
    Box1 = MakeChild<QComboBox>(P1, "Box1", 8, 22, 150, 21);
    L5 = MakeLabel(P1, "L5", 168, 4, 240);
    Box2 = MakeChild<QComboBox>(P1, "Box2", 168, 22, 240, 21);
    Check = MakeChild<QCheckBox>(P1, "Check", 8, 54, 200, 17);
    Box3 = MakeChild<QComboBox>(P1, "Box3", 8, 74, 400, 21);
    L6 = MakeLabel(P1, "L6", 8, 106, 80);
    Shields = MakeChild<QSpinBox>(P1, "Shields", 90, 104, 60, 21);
    Shields->setRange(5, 16);
    Deb = MakeChild<QCheckBox>(P1, "Deb", 168, 106, 200, 17);

    P2 = MakeChild<QWidget>(TS1, "P2", 0, 54, 420, 190);
    P2->hide();
    L7 = MakeLabel(P2, "L7", 8, 4, 80);
    EditVal = MakeChild<QSpinBox>(P2, "EditVal", 8, 22, 60, 21);
    EditVal->setRange(1, 255);
    Ore = MakeChild<QRadioButton>(P2, "Ore", 100, 4, 140, 17);
    Sil = MakeChild<QRadioButton>(P2, "Sil", 100, 24, 140, 17);
    Sar = MakeChild<QRadioButton>(P2, "Sar", 100, 44, 140, 17);
    // Wide enough for the longest asteroid model's name in every language.
    L8 = MakeLabel(P2, "L8", 242, 4, 166);
    Combo1 = MakeChild<QComboBox>(P2, "Combo1", 242, 22, 166, 21);

    // The hint is set at run time by FillProducts from the Additional section, so it is marked not
    // to be localized with the form.
    L9 = MakeChild<QLabel>(TS2, "L9", 8, 4, 408, 30);
    L9->setWordWrap(true);
    L9->setProperty(NoLocalizeProperty, true);
    List1 = MakeChild<QListWidget>(TS2, "List1", 8, 38, 408, 204);

    L10 = MakeLabel(TS3, "L10", 8, 8, 90);
    EditSX = MakeChild<QSpinBox>(TS3, "EditSX", 8, 26, 70, 21);
    // The target boxes start limited to the map table; a gate whose target cannot be edited widens
    // them to 0..255 further down so any stored byte can be shown.
    EditSX->setRange(0, MaxCols - 1);
    L11 = MakeLabel(TS3, "L11", 100, 8, 90);
    EditSY = MakeChild<QSpinBox>(TS3, "EditSY", 100, 26, 70, 21);
    EditSY->setRange(0, MaxRows - 1);
    L12 = MakeLabel(TS3, "L12", 190, 8, 220);
    L13 = MakeLabel(TS3, "L13", 190, 28, 220);
    L13->setProperty(NoLocalizeProperty, true);
    Reason = MakeChild<QLabel>(TS3, "Reason", 8, 56, 400, 30);
    Reason->setWordWrap(true);
    Reason->setProperty(NoLocalizeProperty, true);
    Reason->setStyleSheet(QStringLiteral("color: #a00000"));
    Img1 = MakeChild<QLabel>(TS3, "Img1", 8, 96, 34, 34);
    Img1->setProperty(NoLocalizeProperty, true);
    Info = MakeChild<QLabel>(TS3, "Info", 50, 92, 360, 70);
    Info->setWordWrap(true);
    Info->setProperty(NoLocalizeProperty, true);

    Btn1 = MakeChild<QPushButton>(this, "Btn1", 170, 292, 82, 28);
    // Default button, so Enter in the dialog triggers OK.
    Btn1->setDefault(true);
    Btn2 = MakeChild<QPushButton>(this, "Btn2", 260, 292, 82, 28);
    Btn3 = MakeChild<QPushButton>(this, "Btn3", 350, 292, 82, 28);
    MakeTitleLabel(this)->move(8, 289);
    KeepTabBarUnlocalized(Page1);

    LocalizeForm(this);
    FillAsteroidModels(Combo1);
    // Box1's index is the race minus one and Combo1's index is the asteroid type, as the filling
    // code below reads and writes them.
    FillRaceNames(Box1);

    // Btn1Click writes the object first, while the widgets still hold the user's values; accept()
    // then closes the dialog as accepted.
    connect(Btn1, &QPushButton::clicked, this, [this] {
        Btn1Click();
        accept();
    });
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn3, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("object_properties")); });

    // Filling for the object.
    Img1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(34, 34));
    // Every optional control starts disabled and both extra pages hidden; the switch below turns
    // on only what the object's kind uses.
    Check->setEnabled(false);
    Box3->setEnabled(false);
    Deb->setEnabled(false);
    Shields->setEnabled(false);
    Page1->setTabVisible(1, false);
    Page1->setTabVisible(2, false);
    // Any other kind is dropped, so ref_ is empty, no panel is shown, and OK only marks the map
    // unsaved.
    ref_ = ws_.UsedObject(ws_.State.SelectedObject);
    if (ref_ && ref_->Kind != ObjectKind::Gate && ref_->Kind != ObjectKind::Station && ref_->Kind != ObjectKind::Ship
        && ref_->Kind != ObjectKind::Asteroid)
        ref_.reset();
    if (ref_) {
        // Visit passes the stored record of whichever kind ref_ names; only its X, Y, Z are taken.
        // stored_ and shownKm_ are passed again to EnteredPosition when the fields are read back.
        ws_.Visit(*ref_, [&](const auto& e) { stored_ = {e.X, e.Y, e.Z}; });
        ShowPosition(EditX, EditY, EditZ, stored_, shownKm_);
        const auto i = static_cast<size_t>(ref_->Slot);
        switch (ref_->Kind) {
        case ObjectKind::Gate: {
            const TWorkGate& g = ws_.WorkGates[i];
            Page1->setTabVisible(2, true);
            // Every gate shows its stored target; only a jump gate's in the table can be
            // edited, the others are greyed and may hold any byte.
            const bool editable = GateTargetEditable(g);
            if (!editable) {
                // Widened before setValue, since QSpinBox clamps a value to its range: a stored
                // target of 200 would otherwise show as the table's last column.
                EditSX->setRange(0, 255);
                EditSY->setRange(0, 255);
            }
            EditSX->setValue(g.TargetX);
            EditSY->setValue(g.TargetY);
            EditSX->setEnabled(editable);
            EditSY->setEnabled(editable);
            L10->setEnabled(editable);
            L11->setEnabled(editable);
            // Only a new target of a jump gate gets a partner placed there.
            Info->setText(editable ? Additional("GateHint") : QString());
            Img1->setVisible(editable);
            // Called by hand to fill L13 and OK's state, because the valueChanged connections are
            // made only at the end of the constructor.
            EditSXChange();
            break;
        }
        case ObjectKind::Station: {
            const TWorkStation& s = ws_.WorkStations[i];
            P1->show();
            L6->setEnabled(true);
            Shields->setEnabled(true);
            Shields->setValue(s.Shields);
            Deb->setEnabled(true);
            Deb->setChecked(s.Debris != 0);
            // A race outside 1..9 leaves no race chosen; race 3, for example, selects index 2.
            Box1->setCurrentIndex(s.Race >= 1 && s.Race <= 9 ? s.Race - 1 : -1);
            FillTypeNames(Box2, model_, true, s.Race);
            Box2->setCurrentIndex(StationIndexOfType(s.Race, s.StationType));
            // The product page is built for the station's own type and race with its stored bit
            // mask; shownStation_ is taken only afterwards so its Checked list matches the page as
            // shown.
            FillProducts(ProductKindOf(s.StationType), s.Race, s.Products);
            shownStation_ = StationFields();
            break;
        }
        case ObjectKind::Ship: {
            const TWorkShip& s = ws_.WorkShips[i];
            P1->show();
            Deb->setEnabled(true);
            Deb->setChecked(s.Debris != 0);
            Box1->setCurrentIndex(s.Race >= 1 && s.Race <= 9 ? s.Race - 1 : -1);
            FillTypeNames(Box2, model_, false, s.Race);
            Box2->setCurrentIndex(ShipIndexOfType(s.Race, s.ShipType));
            // The stored group preselects that group's carrier; wasAssigned_ records whether a
            // carrier was found and ticked, which Box2Change and ShipFields rely on.
            FillCarriers(s.Race, s.ShipType, s.Group);
            wasAssigned_ = Check->isChecked();
            shownShip_ = ShipFields();
            break;
        }
        default: {
            const TWorkAsteroid& a = ws_.WorkAsteroids[i];
            P2->show();
            EditVal->setValue(a.Yield);
            // A type above 9 leaves no model chosen, and AsteroidFields then reads the type back
            // as -1.
            Combo1->setCurrentIndex(a.AsteroidType <= 9 ? a.AsteroidType : -1);
            // An Ore value other than 0, 1 or 2 checks no button, and AsteroidFields reads that
            // back as -1.
            if (a.Ore == 0)
                Ore->setChecked(true);
            else if (a.Ore == 1)
                Sil->setChecked(true);
            else if (a.Ore == 2)
                Sar->setChecked(true);
            shownAsteroid_ = AsteroidFields();
            break;
        }
        }
    }

    // Connected only now so the filling above runs no handlers; activated fires only on a user's
    // choice, not on setCurrentIndex.
    connect(Box1, &QComboBox::activated, this, &TObjProp::Box1Change);
    connect(Box2, &QComboBox::activated, this, &TObjProp::Box2Change);
    connect(Check, &QCheckBox::toggled, this, &TObjProp::CheckClick);
    connect(EditSX, &QSpinBox::valueChanged, this, &TObjProp::EditSXChange);
    connect(EditSY, &QSpinBox::valueChanged, this, &TObjProp::EditSXChange);
}

// Whether the product tab is visible is what tells StationFields that a product list applies.
bool TObjProp::ProductPageShown() const { return Page1->isTabVisible(1); }

// Rebuilds the product page for a kind and race, ticking line n when bit n of mask is set.
// pageKind_ and pageRace_ remember what the list was built for, so Box2Change can tell whether it
// must rebuild. Kind None hides the page and leaves the list empty.
void TObjProp::FillProducts(ProductKind kind, int race, uint64_t mask)
{
    List1->clear();
    pageKind_ = kind;
    pageRace_ = race;
    Page1->setTabVisible(1, kind != ProductKind::None);
    if (kind == ProductKind::None)
        return;
    Page1->setTabText(1, Additional(ProductPageKey(kind)));
    L9->setText(Additional(ProductHintKey(kind)));
    const std::vector<std::string> lines = ProductLines(model_, kind, race);
    for (size_t n = 0; n < lines.size(); ++n) {
        auto* item = new QListWidgetItem(Cp1251ToQString(lines[n]), List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool set = n < 64 && (mask >> n) & 1u;
        item->setCheckState(set ? Qt::Checked : Qt::Unchecked);
    }
}

// Lists the carriers a fighter of the race could join and preselects the one whose group equals
// group. For a non-fighter type the list stays empty and the check box disabled.
void TObjProp::FillCarriers(int race, int type, int group)
{
    Box3->clear();
    // Cleared first so a tick from the previous type does not survive into the new list.
    Check->setChecked(false);
    const bool fighter = IsFighterShipType(type);
    int selected = -1;
    if (fighter) {
        const QFontMetrics fm = Box3->fontMetrics();
        const int room = ComboTextRoom(Box3);
        for (const CarrierLine& c : CarrierLines(ws_, model_, race)) {
            // The edited ship is left out of its own carrier list.
            if (ref_ && c.Slot == ref_->Slot)
                continue;
            // Carriers of one type differ only in their group: it stays in sight.
            Box3->addItem(ElideName(c.Caption, 0, c.NameLength, fm, room), c.Slot);
            // A fighter of group 0 belongs to no carrier, whatever group a carrier has.
            if (group != 0 && c.Group == group)
                selected = Box3->count() - 1;
        }
    }
    // With no match the first carrier is shown but left unticked, so ticking the box offers a
    // carrier at once; an empty list leaves index -1.
    Box3->setCurrentIndex(selected >= 0 ? selected : (Box3->count() > 0 ? 0 : -1));
    Check->setChecked(selected >= 0);
    Check->setEnabled(fighter && Box3->count() > 0);
    // Called directly because setChecked emits toggled only when the state changes, and Box3's
    // enabled state must follow the box in every case.
    CheckClick();
}

// A new race clears the type choice: Box2 is refilled for that race with nothing chosen, a station
// loses its product page, and UpdateOk then keeps OK disabled until a type is picked.
void TObjProp::Box1Change()
{
    const bool station = ref_ && ref_->Kind == ObjectKind::Station;
    FillTypeNames(Box2, model_, station, Box1->currentIndex() + 1);
    Box2->setCurrentIndex(-1);
    if (station)
        FillProducts(ProductKind::None, 0, 0);
    UpdateOk();
}

void TObjProp::Box2Change()
{
    const int race = Box1->currentIndex() + 1;
    // The product page is rebuilt only when the new type's kind or the race differs from what it
    // was built for, and then with mask 0 so no old bits carry over.
    if (ref_ && ref_->Kind == ObjectKind::Station) {
        // A page made for another kind or race would store its bits as the new type's.
        const ProductKind kind = ProductKindOf(StationTypeOfIndex(race, Box2->currentIndex()));
        if (kind != pageKind_ || race != pageRace_)
            FillProducts(kind, race, 0);
    } else if (ref_ && ref_->Kind == ObjectKind::Ship) {
        const int group = ws_.WorkShips[static_cast<size_t>(ref_->Slot)].Group;
        // The stored group is passed only when the fighter opened in a carrier's group, so one
        // that opened unassigned gets no carrier preselected.
        FillCarriers(race, ShipTypeOfIndex(race, Box2->currentIndex()), wasAssigned_ ? group : 0);
    }
    UpdateOk();
}

// The carrier combo is usable only while the box is ticked; ShipFields checks the same box.
void TObjProp::CheckClick() { Box3->setEnabled(Check->isChecked()); }

// Both target spin boxes are connected to this handler.
void TObjProp::EditSXChange()
{
    // A target off the grid names no sector.
    const bool onGrid = MapModel::InTable(EditSX->value(), EditSY->value());
    const QString name = onGrid ? TargetSectorName(model_, EditSX->value(), EditSY->value()) : QString();
    ShowNameIn(L13, name);
    UpdateOk();
}

// Decides whether OK is enabled and shows the reason when it is not; Btn1Click refuses to write
// while OK is disabled.
void TObjProp::UpdateOk()
{
    bool ok = true;
    QString reason;
    if (ref_ && ref_->Kind == ObjectKind::Gate) {
        const TWorkGate& g = ws_.WorkGates[static_cast<size_t>(ref_->Slot)];
        // Only a new target is checked, so an existing gate can always be moved.
        if (GateTargetEditable(g) && (EditSX->value() != g.TargetX || EditSY->value() != g.TargetY)) {
            // Setting the target back to the stored cell skips this check, so OK is enabled again
            // without asking CheckGateTarget.
            const GateTargetCheck check = CheckGateTarget(model_, ws_, EditSX->value(), EditSY->value());
            ok = check == GateTargetCheck::Ok;
            if (!ok)
                reason = Additional(GateTargetReasonKey(check));
        }
    } else if (ref_ && (ref_->Kind == ObjectKind::Station || ref_->Kind == ObjectKind::Ship)) {
        // A newly chosen race needs a type of its own list; race and type as they were
        // opened keep the stored ones, also a type outside the race's list.
        const bool station = ref_->Kind == ObjectKind::Station;
        const int shownRace = station ? shownStation_.RaceIndex : shownShip_.RaceIndex;
        const int shownType = station ? shownStation_.TypeIndex : shownShip_.TypeIndex;
        // For example, opened with race index 2 and type index -1 (a type outside the list):
        // leaving both alone keeps OK enabled, while picking race index 4 needs a type.
        ok = Box1->currentIndex() < 0 || Box2->currentIndex() >= 0
            || (Box1->currentIndex() == shownRace && Box2->currentIndex() == shownType);
    }
    // Cleared whenever OK is allowed, since reason stays empty then.
    Reason->setText(reason);
    Btn1->setEnabled(ok);
}

// Reads the three position boxes back through EnteredPosition, with the stored coordinates and the
// values first shown.
UnitPosition TObjProp::Position() const { return EnteredPosition(EditX, EditY, EditZ, stored_, shownKm_); }

StationProps TObjProp::StationFields() const
{
    StationProps p;
    p.At = Position();
    p.RaceIndex = Box1->currentIndex();
    p.TypeIndex = Box2->currentIndex();
    p.Shields = Shields->value();
    p.Debris = Deb->isChecked();
    // A hidden page reports kind None, so a station type with no products carries no product bits;
    // pageRace_ is copied as it stands.
    p.PageKind = ProductPageShown() ? pageKind_ : ProductKind::None;
    p.PageRace = pageRace_;
    for (int n = 0; n < List1->count(); ++n)
        p.Checked.push_back(List1->item(n)->checkState() == Qt::Checked);
    return p;
}

ShipProps TObjProp::ShipFields() const
{
    ShipProps p;
    p.At = Position();
    p.RaceIndex = Box1->currentIndex();
    p.TypeIndex = Box2->currentIndex();
    p.Debris = Deb->isChecked();
    // CarrierSlot is set only when the box is enabled and ticked and a carrier row is chosen;
    // otherwise it keeps its default.
    if (Check->isEnabled() && Check->isChecked() && Box3->currentIndex() >= 0)
        p.CarrierSlot = Box3->currentData().toInt();
    // Unassign is true only for a fighter that opened in a group and whose box is now clear.
    p.Unassign = wasAssigned_ && !Check->isChecked();
    return p;
}

AsteroidProps TObjProp::AsteroidFields() const
{
    AsteroidProps p;
    p.At = Position();
    p.Ore = Ore->isChecked() ? 0 : Sil->isChecked() ? 1 : Sar->isChecked() ? 2 : -1;
    p.Type = Combo1->currentIndex();
    p.Yield = EditVal->value();
    return p;
}

void TObjProp::Btn1Click()
{
    // The map is marked unsaved before any check, so OK with nothing editable or with OK disabled
    // still clears MapSaved.
    model_.MapSaved = false;
    if (!ref_ || !Btn1->isEnabled())
        return;
    const int slot = ref_->Slot;
    switch (ref_->Kind) {
    // A gate gets its position and target as entered; the other kinds pass the record taken at
    // opening together with the current fields.
    case ObjectKind::Gate: ApplyGateProps(ws_, model_, slot, {Position(), EditSX->value(), EditSY->value()}); break;
    case ObjectKind::Station: ApplyStationProps(ws_, model_, slot, shownStation_, StationFields()); break;
    case ObjectKind::Ship: ApplyShipProps(ws_, model_, slot, shownShip_, ShipFields()); break;
    default: ApplyAsteroidProps(ws_, model_, slot, shownAsteroid_, AsteroidFields()); break;
    }
}

} // namespace zv
