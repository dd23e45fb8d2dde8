// The ship-table dialog: for each station type of races 1 to 5, how many ships of the
// race's transport and three fighter classes dock there, and whether project files
// carry these tables. Changes go into the model's tables as they are made (there is
// no Cancel); the command reads the save option after the dialog closes.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zv {

class MapModel;
class TArtLabel;
struct TShipTableEntry;

class TStatInfo : public QDialog {
    Q_OBJECT
public:
    TStatInfo(QWidget* parent, MapModel& model);

    void Box1Change();
    void Box2Change();
    // An arrow click of one spin edit: writes that spin's field only.
    void NumTSBottomClick(int field);
    void SaveTableClick();
    void DefClick();
    void DefAllClick();
    void Btn2Click();

    // The entry shown, or nullptr while no station type is chosen.
    TShipTableEntry* ShownEntry() const;

    QGroupBox* Group1;
    QComboBox *Box1, *Box2;
    QLabel *L3, *L4, *L5, *L6, *PriRes, *SecRes;
    std::array<QSpinBox*, 4> Spins{}; // NumTS, NumM3, NumM4, NumM5
    QSpinBox *NumTS, *NumM3, *NumM4, *NumM5;
    QCheckBox* SaveTable;
    QPushButton *Def, *DefAll, *Btn1, *Btn2;
    TArtLabel* Art;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ShowEntry();
    void SetEntryControlsEnabled(bool on);

    MapModel& model_;
    bool setUp_ = false;
    bool filling_ = false;
};

} // namespace zv
