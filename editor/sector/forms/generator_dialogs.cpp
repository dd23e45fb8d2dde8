/*
 * Builds the asteroid-field and station-wizard dialogs at fixed pixel places and gives back what
 * the user entered as parameter structs. Each child is named so the language file can find it.
 * TAstField shows the drawn band's size read-only and collects the field's heights, count, spacing
 * and ore range. TWizard pages through a stacked widget and fills the station list from the
 * model's names. It keeps the user's picks in a WizardChoice, which GenList mirrors row for row.
 * In both constructors, LocalizeForm runs once every named child exists, and the combo items,
 * tooltips and counter texts are set after it.
 */
#include "editor/sector/forms/generator_dialogs.h"

#include "editor/core/format_text.h"
#include "editor/core/forms/dialog_parts.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/text_codec.h"
#include "editor/sector/forms/dialog_parts.h"
#include "editor/sector/forms/form_parts.h"
#include "editor/ui/art_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace zv {

namespace {

// A coordinate of the wizard's box beyond this many km does not fit the game's 32 bits.
constexpr double MaxBoxKm = 9673;
// The three pages are the box, the stations and the options. ShowPage clamps to 0..PageCount-1 and
// uses this count in the window title.
constexpr int PageCount = 3;

// Makes a three-decimal field, 90 by 22 pixels, stepping 0.1 km. The range is set before the
// value, so the value is clamped to this range and not to the field's default one.
QDoubleSpinBox* KmSpin(QWidget* parent, const char* name, int x, int y, double lo, double hi, double value)
{
    QDoubleSpinBox* s = MakeDecimalEdit(parent, name, 3);
    s->setGeometry(x, y, 90, 22);
    s->setSingleStep(0.1);
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

// Makes an integer field, 70 by 22 pixels; as in KmSpin, the range comes before the value.
QSpinBox* IntSpin(QWidget* parent, const char* name, int x, int y, int lo, int hi, int value)
{
    auto* s = Named<QSpinBox>(parent, name, x, y, 70, 22);
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

} // namespace

// --- TAstField ---------------------------------------------------------------------

TAstField::TAstField(QWidget* parent, const ViewRect& band, int zoom, bool frontView, int freeSlots)
    : QDialog(parent), band_(band), zoom_(zoom), frontView_(frontView)
{
    SetUpDialog(this, "AstField", 470, 300);

    // Labels L1..L16: a caption and a unit per row of fields.
    struct Row {
        const char* Caption;
        const char* Unit;
        int Y;
    };
    // Rows are 28 pixels apart starting at y 12. Each label sits 3 pixels below its field's top,
    // so its text lines up with the field's text.
    const Row rows[] = {{"L1", "L2", 12},  {"L3", "L4", 40},   {"L5", "L6", 68},   {"L7", "L8", 96},
                        {"L9", "L10", 124}, {"L11", "L12", 152}, {"L13", "L14", 180}, {"L15", "L16", 208}};
    for (const Row& r : rows) {
        Named<QLabel>(this, r.Caption, 10, r.Y + 3, 190, 16);
        Named<QLabel>(this, r.Unit, 302, r.Y + 3, 160, 16);
    }
    Edit1 = Named<QLineEdit>(this, "Edit1", 206, 12, 90, 22);
    Edit2 = Named<QLineEdit>(this, "Edit2", 206, 40, 90, 22);
    // The band's width and height, as BandSizeKm gives them for this zoom, are shown with two
    // decimals. The fields are read-only because the drawn band fixes them.
    const auto [w, h] = BandSizeKm(band, zoom);
    Edit1->setText(FormatText(QStringLiteral("%.2f"), {w}));
    Edit2->setText(FormatText(QStringLiteral("%.2f"), {h}));
    for (QLineEdit* e : {Edit1, Edit2})
        e->setReadOnly(true);
    // The height range defaults to -8..8 km, and each end is limited to -127..128.
    Spin1 = KmSpin(this, "Spin1", 206, 68, -127, 128, -8);
    Spin2 = KmSpin(this, "Spin2", 206, 96, -127, 128, 8);
    const int free = std::max(freeSlots, 0);
    // A negative freeSlots counts as zero. The range is min(1, free)..min(free, 255), preset to
    // its top: 40 free slots give 1..40 preset to 40, 300 give 1..255, and 0 give 0..0.
    Num = IntSpin(this, "Num", 206, 124, std::min(1, free), std::min(free, 255), std::min(free, 255));
    XDist = KmSpin(this, "XDist", 206, 152, 1, 255, 6);
    Ore1 = IntSpin(this, "Ore1", 206, 180, 1, 255, 1);
    Ore2 = IntSpin(this, "Ore2", 206, 208, 1, 255, 64);
    UseSar = Named<QCheckBox>(this, "UseSar", 10, 234, 450, 18);

    // Btn1 is the default (accept), Btn2 cancels and Btn3 opens the help topic.
    Btn1 = Named<QPushButton>(this, "Btn1", 210, 262, 80, 28);
    Btn1->setDefault(true);
    Btn2 = Named<QPushButton>(this, "Btn2", 296, 262, 80, 28);
    Btn3 = Named<QPushButton>(this, "Btn3", 382, 262, 80, 28);
    TArtLabel* art = MakeTitleLabel(this);
    art->move(6, 258);

    LocalizeForm(this);
    connect(Btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn3, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("asteroid_field")); });
}

// Params combines the band, zoom and view given to the constructor with the widget values. It
// reads only widgets, so it works after exec() returns, as long as the dialog still exists.
AstFieldParams TAstField::Params() const
{
    AstFieldParams p;
    p.Band = band_;
    p.Zoom = zoom_;
    p.FrontView = frontView_;
    p.HeightFrom = Spin1->value();
    p.HeightTo = Spin2->value();
    p.Num = Num->value();
    p.XDist = XDist->value();
    p.Ore1 = Ore1->value();
    p.Ore2 = Ore2->value();
    p.UseSar = UseSar->isChecked();
    return p;
}

// --- TWizard -----------------------------------------------------------------------

TWizard::TWizard(QWidget* parent, const MapModel& model) : QDialog(parent), model_(model)
{
    // The last argument turns the close box off, so the dialog is ended through its buttons.
    SetUpDialog(this, "Wizard", 508, 281, false);

    PCtrl = Named<QStackedWidget>(this, "PCtrl", 0, 0, 508, 236);
    // Each page is a plain named widget appended in order, so TS1, TS2 and TS3 are pages 0, 1 and
    // 2 of PCtrl.
    auto page = [&](const char* name) {
        auto* w = new QWidget(PCtrl);
        w->setObjectName(QString::fromLatin1(name));
        PCtrl->addWidget(w);
        return w;
    };
    TS1 = page("TS1");
    TS2 = page("TS2");
    TS3 = page("TS3");

    // Page 1: the box.
    Named<QLabel>(TS1, "Info1", 10, 8, 488, 32)->setWordWrap(true);
    Box1 = Named<QGroupBox>(TS1, "Box1", 10, 44, 488, 122);
    struct Axis {
        const char* Caption;
        const char* From;
        const char* To;
        const char* Unit;
        const char* ToLabel;
        const char* ToUnit;
        double A, B;
        QDoubleSpinBox** SpinA;
        QDoubleSpinBox** SpinB;
    };
    // Each axis gives a caption, the two fields with their units and the "to" label between them.
    // Defaults are -30..30 km for X and Z and -16..16 for Y. SpinA and SpinB point at the members,
    // so the loop fills BegX..EndZ.
    const Axis axes[] = {{"L1", "BegX", "EndX", "L2", "L3", "L4", -30, 30, &BegX, &EndX},
                         {"L5", "BegY", "EndY", "L6", "L7", "L8", -16, 16, &BegY, &EndY},
                         {"L9", "BegZ", "EndZ", "L10", "L11", "L12", -30, 30, &BegZ, &EndZ}};
    // Rows start 22 pixels into the group box and are 32 pixels apart.
    int y = 22;
    for (const Axis& a : axes) {
        Named<QLabel>(Box1, a.Caption, 10, y + 3, 110, 16);
        *a.SpinA = KmSpin(Box1, a.From, 124, y, -MaxBoxKm, MaxBoxKm, a.A);
        Named<QLabel>(Box1, a.Unit, 218, y + 3, 40, 16);
        Named<QLabel>(Box1, a.ToLabel, 262, y + 3, 40, 16);
        *a.SpinB = KmSpin(Box1, a.To, 306, y, -MaxBoxKm, MaxBoxKm, a.B);
        Named<QLabel>(Box1, a.ToUnit, 400, y + 3, 40, 16);
        y += 32;
    }
    Named<QLabel>(TS1, "Tip", 10, 172, 488, 48)->setWordWrap(true);

    // Page 2: the stations.
    Named<QLabel>(TS2, "L13", 10, 10, 150, 16);
    RaseList = Named<QComboBox>(TS2, "RaseList", 10, 28, 150, 22);
    Named<QLabel>(TS2, "L14", 170, 10, 160, 16);
    FabList = Named<QListWidget>(TS2, "FabList", 170, 28, 160, 190);
    Named<QLabel>(TS2, "L15", 338, 10, 160, 16);
    GenList = Named<QListWidget>(TS2, "GenList", 338, 28, 160, 170);
    Named<QLabel>(TS2, "L16", 338, 202, 100, 16);
    FabNum = Named<QLabel>(TS2, "FabNum", 440, 202, 58, 16);
    // FabNum shows a live count, so it is marked for the localiser to leave its text alone.
    FabNum->setProperty(NoLocalizeProperty, true);

    // Page 3: the options.
    Box2 = Named<QGroupBox>(TS3, "Box2", 10, 8, 488, 56);
    Check1 = Named<QCheckBox>(Box2, "Check1", 10, 24, 300, 18);
    // NumShield runs 0..100 and MinDist 5..64; both default to 8.
    NumShield = IntSpin(Box2, "NumShield", 320, 22, 0, 100, 8);
    Check2 = Named<QCheckBox>(TS3, "Check2", 20, 76, 470, 18);
    Check3 = Named<QCheckBox>(TS3, "Check3", 20, 100, 470, 18);
    Check4 = Named<QCheckBox>(TS3, "Check4", 20, 124, 470, 18);
    Named<QLabel>(TS3, "L17", 20, 160, 300, 16);
    MinDist = IntSpin(TS3, "MinDist", 330, 157, 5, 64, 8);

    Btn1 = Named<QPushButton>(this, "Btn1", 160, 244, 80, 28);
    Btn2 = Named<QPushButton>(this, "Btn2", 246, 244, 80, 28);
    // Btn2 is the default button, so Enter moves to the next page, or finishes on the last one.
    Btn2->setDefault(true);
    Btn3 = Named<QPushButton>(this, "Btn3", 332, 244, 80, 28);
    Btn4 = Named<QPushButton>(this, "Btn4", 418, 244, 80, 28);
    TArtLabel* art = MakeTitleLabel(this);
    art->move(6, 240);

    LocalizeForm(this);
    // The combo is refilled after LocalizeForm with Item1..Item5 of FindObj.Combo3. Its index 0..4
    // stands for race code 1..5.
    RaseList->clear();
    for (int i = 1; i <= 5; ++i)
        RaseList->addItem(LangText(QStringLiteral("FindObj.Combo3"), QStringLiteral("Item%1").arg(i)));
    for (QListWidget* list : {FabList, GenList})
        list->setToolTip(LangText(objectName(), list->objectName()));
    // The title format and the Next/Done captions are read once here for ShowPage.
    pageFmt_ = GetLangText(QStringLiteral("WizardFmt"));
    nextText_ = GetLangText(QStringLiteral("Next"));
    doneText_ = GetLangText(QStringLiteral("Done"));
    FabNum->setText(QString::number(0));
    // The signal is not connected yet, so RaseListChange is called by hand once to fill FabList
    // for race 1.
    RaseList->setCurrentIndex(0);
    RaseListChange();
    ShowPage(0);

    connect(RaseList, &QComboBox::currentIndexChanged, this, &TWizard::RaseListChange);
    connect(FabList, &QListWidget::itemDoubleClicked, this, &TWizard::FabListDblClick);
    connect(GenList, &QListWidget::itemDoubleClicked, this, &TWizard::GenListDblClick);
    connect(Btn1, &QPushButton::clicked, this, &TWizard::Btn1Click);
    connect(Btn2, &QPushButton::clicked, this, &TWizard::Btn2Click);
    connect(Btn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn4, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("station_wizard")); });
}

int TWizard::Page() const { return PCtrl->currentIndex(); }

void TWizard::ShowPage(int page)
{
    // Requests outside the pages are clamped: Back on page 0 asks for -1 and stays on page 0.
    PCtrl->setCurrentIndex(std::clamp(page, 0, PageCount - 1));
    const bool last = Page() == PageCount - 1;
    // Back is disabled on page 0, and Btn2 reads Done on page 2. The title is 1-based, so index 1
    // shows as page 2 of 3.
    Btn1->setEnabled(Page() > 0);
    Btn2->setText(last ? doneText_ : nextText_);
    setWindowTitle(FormatText(pageFmt_, {Page() + 1, PageCount}));
}

void TWizard::Btn1Click() { ShowPage(Page() - 1); }

void TWizard::Btn2Click()
{
    if (Page() == PageCount - 1)
        accept();
    else
        ShowPage(Page() + 1);
}

void TWizard::RaseListChange()
{
    FabList->clear();
    // The race code is the combo index plus one. RaceTypeRange gives that race's first and last
    // station type codes, inclusive, and each name is decoded from CP1251.
    const auto [first, last] = WizardChoice::RaceTypeRange(RaseList->currentIndex() + 1);
    for (int code = first; code <= last; ++code)
        FabList->addItem(Cp1251ToQString(NameAt(model_.Names.StationTypeNames, code)));
}

void TWizard::FabListDblClick()
{
    const int race = RaseList->currentIndex() + 1;
    const int i = FabList->currentRow();
    // The FabList row is passed to Add as an index within the race's range. With no row selected,
    // or when Add refuses, both lists stay as they are, so GenList grows only when choice_ does.
    if (i < 0 || !choice_.Add(race, i))
        return;
    // The race name is looked up by code and is empty when the code lies past RaceNames. The entry
    // then reads "type (race)".
    const std::string& raceName = race < int(model_.RaceNames.size()) ? model_.RaceNames[size_t(race)] : std::string();
    GenList->addItem(FabList->item(i)->text() + QStringLiteral(" (") + Cp1251ToQString(raceName) + u')');
    FabNum->setText(QString::number(choice_.Count()));
}

void TWizard::GenListDblClick()
{
    const int n = GenList->currentRow();
    // GenList rows line up with choice_'s live entries, so the same index n removes from both.
    // takeItem hands the item over, and it is deleted here.
    if (n < 0 || !choice_.RemoveLive(n))
        return;
    delete GenList->takeItem(n);
    FabNum->setText(QString::number(choice_.Count()));
}

std::vector<WizardPair> TWizard::Stations() const
{
    // The three option checkboxes on page 3 decide which extras WizardStations appends.
    return WizardStations(choice_, Check2->isChecked(), Check3->isChecked(), Check4->isChecked());
}

// Only the box of page 1 and the options of page 3 go in here; the stations come from Stations().
WizardParams TWizard::Params() const
{
    WizardParams p;
    p.BegX = BegX->value();
    p.EndX = EndX->value();
    p.BegY = BegY->value();
    p.EndY = EndY->value();
    p.BegZ = BegZ->value();
    p.EndZ = EndZ->value();
    p.UseShields = Check1->isChecked();
    p.NumShield = NumShield->value();
    p.MinDist = MinDist->value();
    return p;
}

} // namespace zv
