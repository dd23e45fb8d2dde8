// TObjProp, the properties of one gate, station, ship or asteroid of the sector being
// edited: the object is the one SelectedObject names. On OK it writes what the user
// changed through the rules of object_props.h (a gate's new target re-links its
// partner at once), so fields left alone keep stored values they cannot show; Cancel
// writes nothing. Created for one use with the editor as owner.
#pragma once

#include "editor/sector/object_props.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace zv {

class TObjProp : public QDialog {
    Q_OBJECT
public:
    TObjProp(QWidget* parent, MapModel& model, SectorWorkspace& ws);

    void Box1Change();
    void Box2Change();
    void CheckClick();
    void EditSXChange();
    // Writes the object (the OK button's handler, before the dialog closes).
    void Btn1Click();

    // The kind and slot being edited; nothing for a code this dialog does not edit.
    std::optional<ObjectRef> Edited() const { return ref_; }
    bool ProductPageShown() const;

    QTabWidget* Page1;
    QWidget *TS1, *TS2, *TS3;
    QLabel *L1, *L2, *L3;
    QDoubleSpinBox *EditX, *EditY, *EditZ;
    QWidget* P1;
    QLabel *L4, *L5, *L6;
    QComboBox *Box1, *Box2, *Box3;
    QCheckBox *Check, *Deb;
    QSpinBox* Shields;
    QWidget* P2;
    QLabel *L7, *L8;
    QSpinBox* EditVal;
    QRadioButton *Ore, *Sil, *Sar;
    QComboBox* Combo1;
    QLabel* L9;
    QListWidget* List1;
    QLabel *L10, *L11, *L12, *L13, *Img1, *Info, *Reason;
    QSpinBox *EditSX, *EditSY;
    QPushButton *Btn1, *Btn2, *Btn3;

private:
    void FillProducts(ProductKind kind, int race, uint64_t mask);
    void FillCarriers(int race, int type, int group);
    void UpdateOk();
    UnitPosition Position() const;
    // What the fields hold now, for each kind; OK stores what differs from the record
    // taken when the dialog was filled.
    StationProps StationFields() const;
    ShipProps ShipFields() const;
    AsteroidProps AsteroidFields() const;

    MapModel& model_;
    SectorWorkspace& ws_;
    std::optional<ObjectRef> ref_;
    ProductKind pageKind_ = ProductKind::None;
    int pageRace_ = 0;
    bool wasAssigned_ = false; // the fighter opened in a carrier's group
    double shownKm_[3] = {};   // the position as the fields showed it at first
    UnitPosition stored_;
    StationProps shownStation_;
    ShipProps shownShip_;
    AsteroidProps shownAsteroid_;
};

} // namespace zv
