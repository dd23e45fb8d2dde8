/*
 * Edits the ship tables: Box1 picks a race, Box2 picks one of that race's station types, and the
 * four spin boxes write that entry's ship counts straight into model_.ShipTables as they change.
 * Box1Change refills Box2 with nothing chosen and turns the editing controls off. Choosing a
 * station runs ShowEntry, which turns them on and fills the spins under filling_, so filling is
 * not taken for an edit. Def copies one entry from the defaults and DefAll the whole table; Btn1
 * only accepts the dialog, as edits are already stored.
 */
#include "editor/core/forms/ship_tables_dialog.h"

#include "editor/core/forms/dialog_parts.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/language.h"
#include "editor/core/map_dialog_rules.h"
#include "editor/core/map_model.h"
#include "editor/core/text_codec.h"
#include "editor/ui/art_label.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace zv {

namespace {

// One topic serves both the F1 key set by AddHelpKey and the help button.
const QString ShipTablesTopic = QStringLiteral("ship_tables");

QComboBox* MakeList(QWidget* parent, const char* name, int y)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(84, y, 320, 22);
    return c;
}

// A count changed only with its arrows: the text cannot be typed.
QSpinBox* MakeCount(QWidget* parent, const char* name, int x, int y)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(x, y, 56, 22);
    // QSpinBox clamps setValue to this range, so a stored count above MaxShipTableCount is shown
    // lowered.
    s->setRange(0, MaxShipTableCount);
    // The line edit is the spin box's own child; read-only stops typing but leaves the arrows
    // working.
    if (auto* text = s->findChild<QLineEdit*>())
        text->setReadOnly(true);
    return s;
}

QLabel* MakeCaption(QWidget* parent, const char* name, int x, int y)
{
    QLabel* l = MakeLabel(parent, name, QRect(x, y, 130, 16));
    // The flag is set before LocalizeForm runs in the constructor, and Box1Change sets the caption
    // text from the race's ship types.
    l->setProperty(NoLocalizeProperty, true); // the race's ship classes
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

TStatInfo::TStatInfo(QWidget* parent, MapModel& model) : QDialog(parent), model_(model)
{
    SetUpFixedDialog(this, "StatInfo", 422, 282);
    Group1 = MakeGroup(this, "Group1", QRect(6, 4, 410, 228));
    MakeLabel(Group1, "L1", QRect(8, 24, 72, 16))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Box1 = MakeList(Group1, "Box1", 21);
    MakeLabel(Group1, "L2", QRect(8, 52, 72, 16))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Box2 = MakeList(Group1, "Box2", 49);
    MakeLabel(Group1, "L7", QRect(8, 80, 150, 16));
    PriRes = MakeValuePanel(Group1, "PriRes", QRect(160, 80, 40, 18));
    MakeLabel(Group1, "L8", QRect(208, 80, 150, 16));
    SecRes = MakeValuePanel(Group1, "SecRes", QRect(360, 80, 40, 18));
    L3 = MakeCaption(Group1, "L3", 8, 110);
    NumTS = MakeCount(Group1, "NumTS", 142, 107);
    L4 = MakeCaption(Group1, "L4", 8, 138);
    NumM3 = MakeCount(Group1, "NumM3", 142, 135);
    L5 = MakeCaption(Group1, "L5", 208, 110);
    NumM4 = MakeCount(Group1, "NumM4", 344, 107);
    L6 = MakeCaption(Group1, "L6", 208, 138);
    NumM5 = MakeCount(Group1, "NumM5", 344, 135);
    // The array order is ShipTableField order (0 to 3); ShowEntry and NumTSBottomClick index by
    // that field.
    Spins = {NumTS, NumM3, NumM4, NumM5};
    SaveTable = new QCheckBox(Group1);
    SaveTable->setObjectName(QStringLiteral("SaveTable"));
    SaveTable->setGeometry(12, 166, 390, 20);
    Def = MakeButton(Group1, "Def", QRect(12, 192, 190, 26));
    DefAll = MakeButton(Group1, "DefAll", QRect(208, 192, 190, 26));
    const DialogFooter footer = MakeFooter(this, 240, 246);
    Art = footer.Art;
    Btn1 = footer.Btn1;
    Btn2 = footer.Btn2;

    LocalizeForm(this);
    // The races with ship tables, named as in the search's owner list.
    for (int race = 1; race <= ShipTableRaces; ++race)
        Box1->addItem(LangText(QStringLiteral("FindObj.Combo3"), QStringLiteral("Item%1").arg(race)));
    // No race is chosen until the first show, which sets it.
    Box1->setCurrentIndex(-1);

    connect(Box1, &QComboBox::currentIndexChanged, this, [this] { Box1Change(); });
    connect(Box2, &QComboBox::currentIndexChanged, this, [this] { Box2Change(); });
    // Each lambda captures its own index, so one handler serves all four counts.
    for (int f = 0; f < 4; ++f)
        connect(Spins[static_cast<size_t>(f)], &QSpinBox::valueChanged, this, [this, f] { NumTSBottomClick(f); });
    connect(SaveTable, &QCheckBox::clicked, this, &TStatInfo::SaveTableClick);
    connect(Def, &QPushButton::clicked, this, &TStatInfo::DefClick);
    connect(DefAll, &QPushButton::clicked, this, &TStatInfo::DefAllClick);
    connect(Btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn2, &QPushButton::clicked, this, &TStatInfo::Btn2Click);
    AddHelpKey(this, ShipTablesTopic);
}

void TStatInfo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first showing starts at race 1's first station: coming back to the
    // window keeps the race and the type the user chose.
    if (setUp_)
        return;
    setUp_ = true;
    // Both lists stand at -1 here, so setting index 0 changes the index and fires the handlers,
    // Box1 first so Box2 is filled before its pick.
    Box1->setCurrentIndex(0); // runs Box1Change
    Box2->setCurrentIndex(0); // runs Box2Change
}

void TStatInfo::Box1Change()
{
    // List index 0 is race 1.
    const int race = Box1->currentIndex() + 1;
    {
        // The blocker keeps clear and addItem from running Box2Change against a half-filled list;
        // it lets go at the closing brace.
        const QSignalBlocker quiet(Box2);
        Box2->clear();
        const TCodeRange codes = ShipTableCodes(race);
        // First and Last are both included.
        for (int code = codes.First; code <= codes.Last; ++code)
            Box2->addItem(Cp1251ToQString(NameAt(model_.Names.StationTypeNames, code)));
        Box2->setCurrentIndex(-1);
    }
    // Until a station is picked there is no entry to edit: the last race's values are
    // not left on show, and arrows that could store nothing are off.
    PriRes->clear();
    SecRes->clear();
    SetEntryControlsEnabled(false);
    // The four ship types name the four counts in Spins order.
    const std::array<int, 4> ships = ShipTableShipTypes(race);
    QLabel* captions[4] = {L3, L4, L5, L6};
    for (size_t i = 0; i < 4; ++i)
        captions[i]->setText(Cp1251ToQString(NameAt(model_.Names.ShipTypeNames, ships[i])));
}

TShipTableEntry* TStatInfo::ShownEntry() const
{
    // Right after Box1Change the station index is -1; the callers treat a null entry as nothing to
    // show or edit.
    return ShipTableEntryAt(model_, Box1->currentIndex() + 1, Box2->currentIndex());
}

void TStatInfo::Box2Change() { ShowEntry(); }

void TStatInfo::ShowEntry()
{
    const TShipTableEntry* e = ShownEntry();
    // With no entry, the controls stay off and empty, as Box1Change left them.
    if (!e)
        return;
    SetEntryControlsEnabled(true);
    PriRes->setText(QString::number(e->PriRes));
    SecRes->setText(QString::number(e->SecRes));
    // Showing an entry is not an edit: the spins' change signals must not write back
    // (a count above 31 from a project would come back lowered).
    filling_ = true;
    for (int f = 0; f < 4; ++f)
        Spins[static_cast<size_t>(f)]->setValue(ShipTableFieldValue(*e, static_cast<ShipTableField>(f)));
    filling_ = false;
}

void TStatInfo::SetEntryControlsEnabled(bool on)
{
    for (QSpinBox* spin : Spins)
        spin->setEnabled(on);
    Def->setEnabled(on);
}

void TStatInfo::NumTSBottomClick(int field)
{
    TShipTableEntry* e = ShownEntry();
    // Writing happens only for a user change to a shown entry, never while ShowEntry fills the
    // spins.
    if (filling_ || !e || field < 0 || field > 3)
        return;
    const auto f = static_cast<ShipTableField>(field);
    SetShipTableField(*e, f, Spins[static_cast<size_t>(field)]->value());
}

void TStatInfo::SaveTableClick() { model_.Settings.SaveShipsTable = SaveTable->isChecked(); }

void TStatInfo::DefClick()
{
    TShipTableEntry* e = ShownEntry();
    // The default for the same race and station; if either entry is missing, nothing changes.
    const TShipTableEntry* d = DefaultShipTableEntryAt(Box1->currentIndex() + 1, Box2->currentIndex());
    if (!e || !d)
        return;
    *e = *d;
    // Re-showing under filling_ updates the spins without writing them back.
    ShowEntry();
}

void TStatInfo::DefAllClick()
{
    // Every race's table is replaced, not only the one on show; the SaveShipsTable setting is left
    // as it is.
    model_.ShipTables = DefaultShipTables;
    ShowEntry();
}

void TStatInfo::Btn2Click() { ShowHelpTopic(ShipTablesTopic); }

} // namespace zv
