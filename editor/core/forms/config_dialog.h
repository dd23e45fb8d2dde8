// The settings dialog (Options): the ten owner colours of the map, the print options,
// the default gate distance, the shuttle option of the export, the game's text XML
// and the game's folder. The settings command creates it for one use, fills it from
// the model's settings, and after OK reads them back from it before destroying it;
// the dialog itself never changes the model.
#pragma once

#include "editor/core/map_model.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace zv {

class TArtLabel;
class TBI_Button;
struct TOpenSave;

class TCFG : public QDialog {
    Q_OBJECT
public:
    // The two requests outlive the dialog, so the choosers start where they were left.
    TCFG(QWidget* parent, TOpenSave& xmlRequest, TOpenSave& folderRequest);

    // Shows the settings (every control from its value).
    void ShowSettings(const TSettings& s);
    // Writes every control back into s (the command calls it after OK only).
    void StoreSettings(TSettings& s) const;

    void R1Click(int slot); // any swatch, slot 1..10
    void DefClick();
    void PathClick();
    void Path2Click();

    QTabWidget* PageCtrl;
    QWidget *TS1, *TS2, *TS3, *TS4;
    QGroupBox *Box1, *Box2, *Box3, *Box4, *Box5, *Box6;
    std::array<TBI_Button*, 11> R{}; // R[1]..R[10]; R[0] unused
    QPushButton* Def;
    QCheckBox *SYHide, *NoFill, *NameHide, *UseBold, *JumpPrn, *AddShuttle;
    QDoubleSpinBox* GateDist;
    QLabel *XMLFile, *GamePath;
    QPushButton *Path, *Path2;
    QPushButton *Btn1, *Btn2;
    TArtLabel* Art;

private:
    TOpenSave& xmlRequest_;
    TOpenSave& folderRequest_;
};

} // namespace zv
