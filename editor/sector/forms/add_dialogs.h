// The three add dialogs of the sector editor: TObjAdd (jump gate, station, ship,
// asteroid), TAddSpec (special objects) and TAddSysObj (sun, planet, dust cloud).
// They only hold and check values: the commands that open them (add_commands.h) fill
// them before showing them, read them after OK and write the workspace through the
// rules of sector_add.h. Each is created for one use with the editor as its owner.
#pragma once

#include "editor/core/map_model.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace zv {

class SectorWorkspace;
class TBI_Button;

// How the object dialogs are run: modally, unless a test replaced the runner to fill
// the dialog and answer it without a modal loop. Returns the dialog's result. An
// empty runner restores the modal one.
using ObjectDialogRunner = std::function<int(QDialog&)>;
void SetObjectDialogRunner(ObjectDialogRunner run);
int RunObjectDialog(QDialog& dialog);

class TObjAdd : public QDialog {
    Q_OBJECT
public:
    // page: 0 gate, 1 station, 2 ship, 3 asteroid; race: the sector's owner, which the
    // race lists preselect when it has a list (1..9).
    TObjAdd(QWidget* parent, const MapModel& model, const SectorWorkspace& ws, int page, int race);

    int Page() const { return page_; }
    void EditSXChange();
    void Box1Change();
    void Box3Change();
    void UpdateOk();
    // The chosen resource: 0 ore, 1 silicon, 2 sarvite, -1 none.
    int ChosenOre() const;

    QGroupBox* Group1;
    QLabel *L1, *L2, *L3;
    QDoubleSpinBox *EditX, *EditY, *EditZ;
    QWidget *P0, *P1, *P2, *P3;
    QLabel *L4, *L5, *L6, *SecName, *Reason;
    QSpinBox *EditSX, *EditSY;
    QLabel *L7, *L8, *L9;
    QComboBox *Box1, *Box2;
    QSpinBox* Shields;
    QCheckBox* Check1;
    QLabel *L10, *L11;
    QComboBox *Box3, *Box4;
    QCheckBox* Check2;
    QLabel *L12, *L13;
    QSpinBox* EditVal;
    QRadioButton *Ore, *Sil, *Sar;
    QComboBox* Box5;
    QLabel *Img1, *Info;
    QPushButton *Btn1, *Btn2, *Btn3;

private:
    const MapModel& model_;
    const SectorWorkspace& ws_;
    int page_;
};

class TAddSpec : public QDialog {
    Q_OBJECT
public:
    TAddSpec(QWidget* parent, const MapModel& model);
    void Box2Change();

    QLabel *L1, *L2, *L3, *L4, *L5;
    QDoubleSpinBox *EditX, *EditY, *EditZ;
    QComboBox *Box1, *Box2;
    QPushButton *Btn1, *Btn2, *Btn3;
};

class TAddSysObj : public QDialog {
    Q_OBJECT
public:
    // page: 0 sun, 1 planet, 2 dust cloud; only that page is shown.
    TAddSysObj(QWidget* parent, int page);

    // Loads the preview of the type in the field; a missing or unreadable picture
    // shows a placeholder.
    void TypeSChange();
    void TypePChange();
    void StarClrClick();
    // The swatch colour as the editor holds colours (TColor, the system's order, as
    // the sector look's colours); ShownColor and StoredColor lead to and from the map.
    TColor StarColor() const;
    void SetStarColor(TColor shown);
    // True while a preview shows the placeholder instead of a picture.
    bool SunIsPlaceholder() const { return sunPlaceholder_; }
    bool PlanetIsPlaceholder() const { return planetPlaceholder_; }

    QTabWidget* PC;
    QWidget *TS1, *TS2, *TS3;
    QLabel *L1, *L2, *L3, *L4, *L5, *L6, *L7, *L8, *L9, *L10, *L11, *L12, *L13;
    QSpinBox *TypeS, *TypeP, *TypeD;
    QDoubleSpinBox *StarX, *StarY, *StarZ, *PlanetX, *PlanetY, *PlanetZ, *DustX, *DustY, *DustZ;
    TBI_Button* StarClr;
    QLabel *Sun, *Planet;
    QPushButton *Btn1, *Btn2, *Btn3;

private:
    bool sunPlaceholder_ = false;
    bool planetPlaceholder_ = false;
};

// The folder the previews are read from (suns/, planets/); the program's folder
// unless a test set another. With a trailing "/".
QString PreviewFolder();
void SetPreviewFolder(const QString& folder);

} // namespace zv
