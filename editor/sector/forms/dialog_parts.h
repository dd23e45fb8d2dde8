// Building blocks the object dialogs of the sector editor share: named child widgets
// at fixed places, the dialog frame, the kilometre fields and their exact round trip,
// and the lists filled from the name lists and the language file.
#pragma once

#include "editor/sector/sector_add.h"

#include <QString>

class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace zv {

class MapModel;

// A child widget named for the language file, at a fixed place.
template <typename W>
W* MakeChild(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w = 120);

// Name, fixed size, a title bar (with a close box unless CLOSEBOX is false) and the
// 11-pixel dialog font.
void SetUpDialog(QDialog* d, const char* name, int w, int h, bool closeBox = true);

// A kilometre field: three decimals, limited to what 32-bit game units hold.
QDoubleSpinBox* MakeKmEdit(QWidget* parent, const char* name, double step);
// Three labelled kilometre fields side by side from (x, y), `pitch` apart.
void MakePositionRow(QWidget* parent, const char* const names[6], QLabel* labels[3], QDoubleSpinBox* edits[3], int x,
                     int y, int width, int pitch, double step);

// A stored position into three kilometre fields, remembering what they showed; and
// back: a field the user left as it was gives the stored units exactly (three decimals
// would otherwise move the object by up to 111 units), a changed one its kilometres.
void ShowPosition(QDoubleSpinBox* x, QDoubleSpinBox* y, QDoubleSpinBox* z, const UnitPosition& at, double shown[3]);
UnitPosition EnteredPosition(const QDoubleSpinBox* x, const QDoubleSpinBox* y, const QDoubleSpinBox* z,
                             const UnitPosition& at, const double shown[3]);

// The station or ship type names of a race's list (none for a race outside 1..9).
void FillTypeNames(QComboBox* box, const MapModel& model, bool station, int race);
// The names of race codes 1..9 and the ten asteroid models, from the language file.
void FillRaceNames(QComboBox* box);
void FillAsteroidModels(QComboBox* box);
// The name of the sector in a cell, or the untitled text.
QString TargetSectorName(const MapModel& model, int col, int row);
// The tab bar's own scroll buttons are Qt's: the localiser leaves them alone.
void KeepTabBarUnlocalized(QTabWidget* tabs);

} // namespace zv
