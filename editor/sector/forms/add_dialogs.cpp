/*
 * Builds the sector editor's three add dialogs on fixed coordinates, localizes their texts, fills
 * their lists and wires their fields to handlers that keep OK in step with what is entered.
 * TObjAdd and TAddSysObj each get a page number and show only that page's panel or tab; each
 * page's handler runs once in the constructor so the dependent lists, the target sector's name and
 * OK start out consistent. Dialogs are shown through RunObjectDialog, which uses a replaceable
 * runner held in a function-local static and falls back to a modal exec(). Sun and planet previews
 * are read from PreviewFolder(), which defaults to the program's folder.
 */
#include "editor/sector/forms/add_dialogs.h"

#include "editor/sector/forms/dialog_parts.h"
#include "editor/core/forms/elided_name.h"

#include "editor/core/forms/help_window.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/map_routines.h"
#include "editor/core/text_codec.h"
#include "editor/core/type_tables.h"
#include "editor/sector/sector_gates.h"
#include "editor/sector/sector_workspace.h"
#include "editor/ui/art_label.h"
#include "editor/ui/bi_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>
#include <limits>

namespace zv {

namespace {

// Function-local static, so the runner exists on first use; it stays empty, and RunObjectDialog
// stays modal, until SetObjectDialogRunner stores one.
ObjectDialogRunner& ObjectRunner()
{
    static ObjectDialogRunner run;
    return run;
}

// Empty means "use the program's folder"; PreviewFolder resolves that on each call.
QString& PreviewFolderSetting()
{
    static QString folder;
    return folder;
}

// With typing false, the spin box's embedded line edit is made read-only, so no text can be typed
// into it; lo and hi bound the value in both cases.
QSpinBox* IntEdit(QWidget* parent, const char* name, int x, int y, int w, int lo, int hi, bool typing)
{
    auto* e = MakeChild<QSpinBox>(parent, name, x, y, w, 21);
    e->setRange(lo, hi);
    if (!typing)
        e->findChild<QLineEdit*>()->setReadOnly(true);
    return e;
}

// OK, Cancel and Help at the bottom right, and the title label at the bottom left.
void Buttons(QDialog* d, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help, int y, const QString& topic)
{
    // The buttons are placed from the dialog's current width, so SetUpDialog must have fixed it
    // first. Each is 78 wide with 4 px gaps and an 8 px right margin: at width 418, OK is at x
    // 168, Cancel at 250 and Help at 332, ending at 410.
    const int w = d->width();
    ok = MakeChild<QPushButton>(d, "Btn1", w - 250, y, 78, 28);
    ok->setDefault(true);
    cancel = MakeChild<QPushButton>(d, "Btn2", w - 168, y, 78, 28);
    help = MakeChild<QPushButton>(d, "Btn3", w - 86, y, 78, 28);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    // The topic is captured by value because the lambda is run long after this call returns.
    QObject::connect(help, &QPushButton::clicked, d, [topic] { ShowHelpTopic(topic); });
    TArtLabel* art = MakeTitleLabel(d);
    art->move(6, y - 3);
}

// L1..L3 over EditX..EditZ, the position row of TObjAdd and TAddSpec.
template <typename D>
void PositionRow(D* d, QWidget* parent, int x, int y, int width, int pitch)
{
    // The three label names come first, then the three edit names; MakePositionRow pairs names[i]
    // with names[3 + i].
    static const char* const names[6] = {"L1", "L2", "L3", "EditX", "EditY", "EditZ"};
    QLabel* labels[3];
    QDoubleSpinBox* edits[3];
    // The arrows step each coordinate by 0.1 km.
    MakePositionRow(parent, names, labels, edits, x, y, width, pitch, 0.1);
    d->L1 = labels[0];
    d->L2 = labels[1];
    d->L3 = labels[2];
    d->EditX = edits[0];
    d->EditY = edits[1];
    d->EditZ = edits[2];
}

// 150 by 150, the size of the preview labels, with a cross drawn over grey, so a missing picture
// can be told apart from a dark one.
QPixmap Placeholder()
{
    QPixmap p(150, 150);
    p.fill(Qt::darkGray);
    QPainter painter(&p);
    painter.setPen(QPen(Qt::lightGray, 2));
    painter.drawLine(0, 0, 149, 149);
    painter.drawLine(149, 0, 0, 149);
    return p;
}

// Loads a preview into `view`; false (and the placeholder) when the file is missing
// or no picture.
bool LoadPreview(QLabel* view, const QString& path)
{
    QImageReader reader(path);
    const QImage img = reader.read();
    if (img.isNull()) {
        view->setPixmap(Placeholder());
        return false;
    }
    // scaled(150, 150) ignores the aspect ratio, so every picture fills the whole preview.
    view->setPixmap(QPixmap::fromImage(img.scaled(150, 150)));
    return true;
}

} // namespace

void SetObjectDialogRunner(ObjectDialogRunner run) { ObjectRunner() = std::move(run); }

// An empty std::function tests false, which is how storing an empty runner brings back exec().
int RunObjectDialog(QDialog& dialog) { return ObjectRunner() ? ObjectRunner()(dialog) : dialog.exec(); }

QString PreviewFolder()
{
    const QString& f = PreviewFolderSetting();
    // Only the default gets a "/" appended; a folder that has been set is returned exactly as
    // given.
    return f.isEmpty() ? QCoreApplication::applicationDirPath() + u'/' : f;
}

void SetPreviewFolder(const QString& folder) { PreviewFolderSetting() = folder; }

// ---------------------------------------------------------------------------------

TObjAdd::TObjAdd(QWidget* parent, const MapModel& model, const SectorWorkspace& ws, int page, int race)
    : QDialog(parent), model_(model), ws_(ws), page_(page)
{
    SetUpDialog(this, "ObjAdd", 418, 308);
    Group1 = MakeChild<QGroupBox>(this, "Group1", 8, 6, 402, 258);
    // Only the group box's title should be bold. The panels' font is copied from the dialog, which
    // is not bold, so the panels, and everything inside them, stay plain.
    QFont bold = Group1->font();
    bold.setBold(true);
    Group1->setFont(bold);
    QFont plain = font();
    PositionRow(this, Group1, 12, 24, 118, 130);

    // All four panels share one rectangle inside Group1 and start hidden; the "Tag" property is
    // what is later compared with page_ to show one of them.
    auto panel = [&](const char* name, int tag) {
        auto* p = MakeChild<QWidget>(Group1, name, 4, 70, 394, 120);
        p->setProperty("Tag", tag);
        p->setFont(plain);
        p->hide();
        return p;
    };
    P0 = panel("P0", 0);
    L4 = MakeLabel(P0, "L4", 8, 4, 90);
    EditSX = IntEdit(P0, "EditSX", 8, 22, 70, 0, MaxCols - 1, false);
    L5 = MakeLabel(P0, "L5", 100, 4, 90);
    EditSY = IntEdit(P0, "EditSY", 100, 22, 70, 0, MaxRows - 1, false);
    L6 = MakeLabel(P0, "L6", 190, 4, 200);
    SecName = MakeLabel(P0, "SecName", 190, 24, 200);
    SecName->setProperty(NoLocalizeProperty, true);
    Reason = MakeChild<QLabel>(P0, "Reason", 8, 48, 380, 30);
    Reason->setProperty(NoLocalizeProperty, true);
    Reason->setWordWrap(true);
    // Reason shows why a gate target is refused; UpdateOk clears it when the target is accepted.
    Reason->setStyleSheet(QStringLiteral("color: #a00000"));

    P1 = panel("P1", 1);
    L7 = MakeLabel(P1, "L7", 8, 4);
    Box1 = MakeChild<QComboBox>(P1, "Box1", 8, 22, 150, 21);
    L8 = MakeLabel(P1, "L8", 170, 4, 200);
    Box2 = MakeChild<QComboBox>(P1, "Box2", 170, 22, 216, 21);
    L9 = MakeLabel(P1, "L9", 8, 52);
    // Shields accepts 5..16 and starts at the lowest value.
    Shields = IntEdit(P1, "Shields", 8, 70, 60, 5, 16, true);
    Shields->setValue(5);
    Check1 = MakeChild<QCheckBox>(P1, "Check1", 170, 72, 216, 17);

    P2 = panel("P2", 2);
    L10 = MakeLabel(P2, "L10", 8, 4);
    Box3 = MakeChild<QComboBox>(P2, "Box3", 8, 22, 150, 21);
    L11 = MakeLabel(P2, "L11", 170, 4, 200);
    Box4 = MakeChild<QComboBox>(P2, "Box4", 170, 22, 216, 21);
    Check2 = MakeChild<QCheckBox>(P2, "Check2", 8, 56, 300, 17);

    P3 = panel("P3", 3);
    L12 = MakeLabel(P3, "L12", 8, 4);
    EditVal = IntEdit(P3, "EditVal", 8, 22, 60, 3, 127, true);
    Ore = MakeChild<QRadioButton>(P3, "Ore", 100, 4, 100, 17);
    Sil = MakeChild<QRadioButton>(P3, "Sil", 100, 24, 100, 17);
    Sar = MakeChild<QRadioButton>(P3, "Sar", 100, 44, 100, 17);
    // Wide enough for the longest asteroid model's name in every language.
    L13 = MakeLabel(P3, "L13", 206, 4, 180);
    Box5 = MakeChild<QComboBox>(P3, "Box5", 206, 22, 180, 21);

    // The warning icon and the hint exist on every page but are shown only for the gate page.
    Img1 = MakeChild<QLabel>(Group1, "Img1", 12, 200, 34, 34);
    Img1->setProperty(NoLocalizeProperty, true);
    Img1->hide();
    Info = MakeChild<QLabel>(Group1, "Info", 54, 194, 340, 58);
    Info->setProperty(NoLocalizeProperty, true);
    Info->setWordWrap(true);
    Info->hide();
    Buttons(this, Btn1, Btn2, Btn3, 272, QStringLiteral("add_objects"));
    // OK starts disabled; the page handler run at the end of the constructor decides the real
    // state.
    Btn1->setEnabled(false);

    // The race and model lists are filled after LocalizeForm, as TAddSpec's Box2 is. TAddSpec's
    // Box1, filled before it, is the list a language file may replace.
    LocalizeForm(this);
    FillRaceNames(Box1);
    FillRaceNames(Box3);
    FillAsteroidModels(Box5);

    // Both sector coordinates feed the same handler, which re-reads both of them.
    connect(EditSX, &QSpinBox::valueChanged, this, &TObjAdd::EditSXChange);
    connect(EditSY, &QSpinBox::valueChanged, this, &TObjAdd::EditSXChange);
    // activated is emitted only for a choice the user makes, not for setCurrentIndex. That is why
    // the constructor calls Box1Change and Box3Change itself after preselecting a race.
    connect(Box1, &QComboBox::activated, this, &TObjAdd::Box1Change);
    connect(Box3, &QComboBox::activated, this, &TObjAdd::Box3Change);
    // The refills in Box1Change and Box3Change change these indices too, so OK is recomputed on
    // those changes as well.
    connect(Box2, &QComboBox::currentIndexChanged, this, &TObjAdd::UpdateOk);
    connect(Box4, &QComboBox::currentIndexChanged, this, &TObjAdd::UpdateOk);
    // toggled fires for the button being unchecked as well as the one being checked; UpdateOk
    // simply runs for both.
    for (QRadioButton* b : {Ore, Sil, Sar})
        connect(b, &QRadioButton::toggled, this, &TObjAdd::UpdateOk);

    for (QWidget* p : {P0, P1, P2, P3})
        p->setVisible(p->property("Tag").toInt() == page_);
    // The sector's owner is offered first; an owner without a list (the player, the
    // unknown race) leaves the choice to the user.
    const int raceIndex = race >= 1 && race <= 9 ? race - 1 : -1;
    Box1->setCurrentIndex(raceIndex);
    Box3->setCurrentIndex(raceIndex);
    Box5->setCurrentIndex(0);
    switch (page_) {
    case 0:
        Img1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(34, 34));
        Img1->show();
        Info->setText(LangText(QStringLiteral("Additional"), QStringLiteral("GateHint")));
        Info->show();
        // Fills in the name of the target sector and checks it before the user touches the
        // coordinates.
        EditSXChange();
        break;
    case 1: Box1Change(); break;
    case 2: Box3Change(); break;
    default: UpdateOk(); break;
    }
}

void TObjAdd::EditSXChange()
{
    ShowNameIn(SecName, TargetSectorName(model_, EditSX->value(), EditSY->value()));
    UpdateOk();
}

void TObjAdd::Box1Change()
{
    // The combo index plus one is the race code 1..9. With no selection this becomes 0, and
    // FillTypeNames then leaves Box2 empty.
    FillTypeNames(Box2, model_, true, Box1->currentIndex() + 1);
    // After a refill the first type is selected, or -1 when the race has no types, so UpdateOk
    // sees a consistent selection.
    Box2->setCurrentIndex(Box2->count() > 0 ? 0 : -1);
    UpdateOk();
}

void TObjAdd::Box3Change()
{
    FillTypeNames(Box4, model_, false, Box3->currentIndex() + 1);
    Box4->setCurrentIndex(Box4->count() > 0 ? 0 : -1);
    UpdateOk();
}

// No radio button is checked at the start, so the asteroid page starts with -1 and OK disabled.
int TObjAdd::ChosenOre() const
{
    if (Ore->isChecked())
        return 0;
    if (Sil->isChecked())
        return 1;
    return Sar->isChecked() ? 2 : -1;
}

void TObjAdd::UpdateOk()
{
    bool ok = false;
    switch (page_) {
    case 0: {
        // The gate target is checked against both the map and the workspace being edited. A
        // refusal is shown as the localized text of that result's reason key.
        const GateTargetCheck check = CheckGateTarget(model_, ws_, EditSX->value(), EditSY->value());
        ok = check == GateTargetCheck::Ok;
        Reason->setText(ok ? QString()
                           : LangText(QStringLiteral("Additional"), QLatin1String(GateTargetReasonKey(check))));
        break;
    }
    case 1: ok = Box1->currentIndex() >= 0 && Box2->currentIndex() >= 0; break;
    case 2: ok = Box3->currentIndex() >= 0 && Box4->currentIndex() >= 0; break;
    // Page 3, the asteroid page, only needs a resource to be chosen; EditVal and Box5 always hold
    // a value.
    default: ok = ChosenOre() >= 0; break;
    }
    Btn1->setEnabled(ok);
}

// ---------------------------------------------------------------------------------

TAddSpec::TAddSpec(QWidget* parent, const MapModel& model) : QDialog(parent)
{
    // The bevel and the buttons follow the two lists, the last row of fields, a margin
    // apart: the dialog ends where its content does, with no empty band.
    constexpr int ListsY = 78, ListHeight = 21, Margin = 10;
    // With these numbers: BevelY = 78 + 21 + 10 = 109, ButtonsY = 109 + 2 (the bevel's height) +
    // 10 = 121, and the dialog's height is 121 + 28 + 10 = 159.
    constexpr int BevelY = ListsY + ListHeight + Margin;
    constexpr int ButtonsY = BevelY + 2 + Margin;
    SetUpDialog(this, "AddSpec", 426, ButtonsY + 28 + Margin);
    setWindowTitle(QStringLiteral("Vo Zir Edovov"));
    PositionRow(this, this, 12, 10, 122, 134);
    L5 = MakeLabel(this, "L5", 12, 60, 250);
    Box2 = MakeChild<QComboBox>(this, "Box2", 12, ListsY, 250, ListHeight);
    L4 = MakeLabel(this, "L4", 280, 60, 130);
    Box1 = MakeChild<QComboBox>(this, "Box1", 280, ListsY, 134, ListHeight);
    auto* bevel = MakeChild<QFrame>(this, "B1", 1, BevelY, 424, 2);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    Buttons(this, Btn1, Btn2, Btn3, ButtonsY, QStringLiteral("add_objects"));
    // The owners of special objects in the game's own words; a language file with a list
    // of its own ("AddSpec.Box1") shows them in the interface language instead.
    for (const char* race : {"Корван", "Тешар", "Варнек", "Олумбри", "Квесса", "Мехракс", "Жирр", "Пираты",
                             "Велуны", "Неизвестно"})
        Box1->addItem(QString::fromUtf8(race));
    LocalizeForm(this);
    // Codes 65..101 give 37 entries, and entry i is ship type code 65 + i. Box2Change relies on
    // this order.
    for (int code = 65; code <= 101; ++code)
        Box2->addItem(Cp1251ToQString(NameAt(model.Names.ShipTypeNames, code)));
    Box1->setCurrentIndex(0);
    Box2->setCurrentIndex(0);
    connect(Box2, &QComboBox::currentIndexChanged, this, &TAddSpec::Box2Change);
    // The constructor's setCurrentIndex(0) ran before the connect, so the handler is called once
    // here to set the initial enabled state.
    Box2Change();
}

void TAddSpec::Box2Change()
{
    // Only special ships have an owner; the objects keep the list's choice, greyed.
    const bool owned = Box2->currentIndex() >= 0 && Box2->currentIndex() <= 2;
    Box1->setEnabled(owned);
    L4->setEnabled(owned);
}

// ---------------------------------------------------------------------------------

TAddSysObj::TAddSysObj(QWidget* parent, int page) : QDialog(parent)
{
    SetUpDialog(this, "AddSysObj", 414, 256);
    setWindowTitle(QStringLiteral("Vo Zir Edovov"));
    PC = MakeChild<QTabWidget>(this, "PC", 6, 6, 402, 204);
    auto tab = [&](const char* name) {
        // Created without a parent; addTab hands the page to the tab widget, which then owns it.
        // The titles are left empty here.
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        PC->addTab(w, QString());
        return w;
    };
    TS1 = tab("TS1");
    TS2 = tab("TS2");
    TS3 = tab("TS3");
    auto column = [](QWidget* p, const char* label, QDoubleSpinBox*& edit, const char* name, QLabel*& l, int y,
                     double step) {
        l = MakeLabel(p, label, 8, y, 60);
        edit = MakeKmEdit(p, name, step);
        edit->setGeometry(70, y - 2, 150, 21);
    };
    L1 = MakeLabel(TS1, "L1", 8, 10, 100);
    // The type ranges are 0..22 for suns, 0..19 for planets and 0..133 for dust. Only the dust
    // type can be typed in.
    TypeS = IntEdit(TS1, "TypeS", 110, 8, 60, 0, 22, false);
    // Star and planet coordinates step by 10 km, dust clouds by 1 km.
    column(TS1, "L2", StarX, "StarX", L2, 40, 10);
    column(TS1, "L3", StarY, "StarY", L3, 66, 10);
    column(TS1, "L4", StarZ, "StarZ", L4, 92, 10);
    L5 = MakeLabel(TS1, "L5", 8, 124, 60);
    StarClr = new TBI_Button(TS1);
    StarClr->setObjectName(QStringLiteral("StarClr"));
    StarClr->setGeometry(70, 120, 40, 21);
    StarClr->SetColor(QColor(Qt::black));
    StarClr->setProperty(NoLocalizeProperty, true);
    // A 156 px sunken box with the 150 px preview label inset 3 px on each side.
    auto preview = [](QWidget* p, const char* bevelName, const char* name) {
        auto* b = MakeChild<QFrame>(p, bevelName, 234, 4, 156, 156);
        b->setFrameShape(QFrame::Box);
        b->setFrameShadow(QFrame::Sunken);
        auto* view = MakeChild<QLabel>(p, name, 237, 7, 150, 150);
        view->setProperty(NoLocalizeProperty, true);
        return view;
    };
    Sun = preview(TS1, "B1", "Sun");

    L6 = MakeLabel(TS2, "L6", 8, 10, 100);
    TypeP = IntEdit(TS2, "TypeP", 110, 8, 60, 0, 19, false);
    column(TS2, "L7", PlanetX, "PlanetX", L7, 40, 10);
    column(TS2, "L8", PlanetY, "PlanetY", L8, 66, 10);
    column(TS2, "L9", PlanetZ, "PlanetZ", L9, 92, 10);
    Planet = preview(TS2, "B2", "Planet");

    L10 = MakeLabel(TS3, "L10", 8, 10, 100);
    TypeD = IntEdit(TS3, "TypeD", 110, 8, 60, 0, 133, true);
    column(TS3, "L11", DustX, "DustX", L11, 40, 1);
    column(TS3, "L12", DustY, "DustY", L12, 66, 1);
    column(TS3, "L13", DustZ, "DustZ", L13, 92, 1);

    Buttons(this, Btn1, Btn2, Btn3, 220, QStringLiteral("add_objects"));
    // The tab bar's own scroll buttons are Qt's, not the form's.
    KeepTabBarUnlocalized(PC);
    LocalizeForm(this);
    // Previews are loaded only when the type value changes; the constructor itself loads none.
    connect(TypeS, &QSpinBox::valueChanged, this, &TAddSysObj::TypeSChange);
    connect(TypeP, &QSpinBox::valueChanged, this, &TAddSysObj::TypePChange);
    connect(StarClr, &QAbstractButton::clicked, this, &TAddSysObj::StarClrClick);
    // Only the requested page's tab stays visible, and it is also made the current tab.
    for (int i = 0; i < 3; ++i)
        PC->setTabVisible(i, i == page);
    PC->setCurrentIndex(page);
}

void TAddSysObj::TypeSChange()
{
    // For example, type 4 reads "<PreviewFolder>suns/sun4.jpg". The flag records whether the
    // placeholder is showing instead.
    sunPlaceholder_ = !LoadPreview(Sun, PreviewFolder() + QStringLiteral("suns/sun%1.jpg").arg(TypeS->value()));
}

void TAddSysObj::TypePChange()
{
    planetPlaceholder_ =
        !LoadPreview(Planet, PreviewFolder() + QStringLiteral("planets/planet%1.jpg").arg(TypeP->value()));
}

void TAddSysObj::StarClrClick()
{
    // The swatch changes only when the colour dialog yields a colour.
    if (const auto c = ExecuteColorDialog(this, StarClr->Color()))
        StarClr->SetColor(*c);
}

TColor TAddSysObj::StarColor() const { return FromQColor(StarClr->Color()); }

void TAddSysObj::SetStarColor(TColor shown) { StarClr->SetColor(ToQColor(shown)); }

} // namespace zv
