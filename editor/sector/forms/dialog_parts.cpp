/*
 * Shared widget builders and conversions for the sector editor's dialogs. SetUpDialog gives a
 * dialog a fixed size, its flags and an 11 px font; MakeKmEdit and MakePositionRow build kilometre
 * fields limited so that game units fit 32 bits. ShowPosition and EnteredPosition work as a pair:
 * an axis whose field is left untouched keeps its exact stored units. The list fillers turn race
 * codes 1..9 and model indices into combo box entries. KeepTabBarUnlocalized marks Qt's tab bar
 * widgets so that the localizer leaves them alone.
 */
#include "editor/sector/forms/dialog_parts.h"

#include "editor/core/forms/dialog_parts.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"
#include "editor/core/text_codec.h"
#include "editor/core/type_tables.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>
#include <limits>

namespace zv {

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w)
{
    return MakeChild<QLabel>(parent, name, x, y, w, 16);
}

void SetUpDialog(QDialog* d, const char* name, int w, int h, bool closeBox)
{
    d->setObjectName(QString::fromLatin1(name));
    // A fixed-size dialog with a title bar; the close button is added only when closeBox asks for
    // it.
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    d->setWindowFlags(flags);
    d->setFixedSize(w, h);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    d->setFont(font);
}

QDoubleSpinBox* MakeKmEdit(QWidget* parent, const char* name, double step)
{
    // The largest kilometre value, at three decimals, whose game units fit 32 bits.
    static const double limit = std::floor(std::numeric_limits<int32_t>::max() / double(UnitsPerKm) * 1000) / 1000;
    QDoubleSpinBox* e = MakeDecimalEdit(parent, name, 3);
    e->setSingleStep(step);
    e->setRange(-limit, limit);
    return e;
}

void MakePositionRow(QWidget* parent, const char* const names[6], QLabel* labels[3], QDoubleSpinBox* edits[3], int x,
                     int y, int width, int pitch, double step)
{
    // Columns are spaced by pitch, each edit 18 px below its label. For x 12 and pitch 130, the
    // columns start at 12, 142 and 272.
    for (int i = 0; i < 3; ++i) {
        labels[i] = MakeLabel(parent, names[i], x + i * pitch, y, 60);
        edits[i] = MakeKmEdit(parent, names[3 + i], step);
        edits[i]->setGeometry(x + i * pitch, y + 18, width, 21);
    }
}

void ShowPosition(QDoubleSpinBox* x, QDoubleSpinBox* y, QDoubleSpinBox* z, const UnitPosition& at, double shown[3])
{
    QDoubleSpinBox* edits[3] = {x, y, z};
    const int32_t units[3] = {at.X, at.Y, at.Z};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setValue(units[i] / double(UnitsPerKm));
        // The value is read back after the spin box has rounded it to three decimals;
        // EnteredPosition compares against this rounded value.
        shown[i] = edits[i]->value();
    }
}

UnitPosition EnteredPosition(const QDoubleSpinBox* x, const QDoubleSpinBox* y, const QDoubleSpinBox* z,
                             const UnitPosition& at, const double shown[3])
{
    auto axis = [](const QDoubleSpinBox* e, int32_t stored, double was) {
        // An unchanged axis returns the stored units exactly, so opening and confirming a dialog
        // does not shift an object through the kilometre round trip.
        return e->value() == was ? stored : KmToUnits(e->value());
    };
    return {axis(x, at.X, shown[0]), axis(y, at.Y, shown[1]), axis(z, at.Z, shown[2])};
}

void FillTypeNames(QComboBox* box, const MapModel& model, bool station, int race)
{
    box->clear();
    // A race outside 1..9 leaves the box empty, which the dialogs treat as "nothing chosen".
    if (race < 1 || race > 9)
        return;
    // The race code indexes the range tables directly; the ranges are inclusive of Last.
    const TCodeRange& r = (station ? StationTypeRange : ShipTypeRange)[static_cast<size_t>(race)];
    const auto& names = station ? model.Names.StationTypeNames : model.Names.ShipTypeNames;
    for (int code = r.First; code <= r.Last; ++code)
        box->addItem(Cp1251ToQString(NameAt(names, code)));
}

void FillRaceNames(QComboBox* box)
{
    // Item1..Item9 are added in order, so combo index i holds race i + 1.
    for (int i = 1; i <= 9; ++i)
        box->addItem(LangText(QStringLiteral("FindObj.Combo3"), QStringLiteral("Item%1").arg(i)));
}

void FillAsteroidModels(QComboBox* box)
{
    // Ten models, Item0..Item9, so the combo index is the model number.
    for (int i = 0; i <= 9; ++i)
        box->addItem(LangText(QStringLiteral("ObjProp.Combo1"), QStringLiteral("Item%1").arg(i)));
}

QString TargetSectorName(const MapModel& model, int col, int row)
{
    // Coordinates outside the table, or a sector without a name, both show the localized
    // "Untitled" text.
    const std::string& name =
        MapModel::InTable(col, row) ? model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)].Name
                                    : std::string();
    return name.empty() ? LangText(QStringLiteral("Additional"), QStringLiteral("Untitled")) : OneLineText(name);
}

void KeepTabBarUnlocalized(QTabWidget* tabs)
{
    // Every widget inside each tab bar, such as the scroll buttons, is marked so that LocalizeForm
    // skips it.
    for (QTabBar* bar : tabs->findChildren<QTabBar*>())
        for (QWidget* b : bar->findChildren<QWidget*>())
            b->setProperty(NoLocalizeProperty, true);
}

} // namespace zv
