// The generators' dialogs: TAstField asks for the asteroid field to put into the
// band the user drew, TWizard walks through three pages to the box, the stations and
// the options of the station wizard. Both only gather values (Params(), Stations());
// the commands in look_generator_commands.h run the rules of sector_generators.h.
#pragma once

#include "editor/sector/sector_generators.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace zv {

class MapModel;

class TAstField : public QDialog {
    Q_OBJECT
public:
    // band in current view pixels at `zoom`; freeSlots bounds the number of asteroids.
    TAstField(QWidget* parent, const ViewRect& band, int zoom, bool frontView, int freeSlots);

    AstFieldParams Params() const;

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QDoubleSpinBox *Spin1 = nullptr, *Spin2 = nullptr, *XDist = nullptr;
    QSpinBox *Num = nullptr, *Ore1 = nullptr, *Ore2 = nullptr;
    QCheckBox* UseSar = nullptr;
    QPushButton *Btn1 = nullptr, *Btn2 = nullptr, *Btn3 = nullptr;

private:
    ViewRect band_;
    int zoom_ = 1;
    bool frontView_ = false;
};

class TWizard : public QDialog {
    Q_OBJECT
public:
    TWizard(QWidget* parent, const MapModel& model);

    // The chosen stations with the checked extras appended, in placing order.
    std::vector<WizardPair> Stations() const;
    WizardParams Params() const;
    const WizardChoice& Choice() const { return choice_; }
    int Page() const;

    void Btn1Click(); // back
    void Btn2Click(); // next, or done on the last page
    void RaseListChange();
    void FabListDblClick();
    void GenListDblClick();

    QStackedWidget* PCtrl = nullptr;
    QWidget *TS1 = nullptr, *TS2 = nullptr, *TS3 = nullptr;
    QGroupBox *Box1 = nullptr, *Box2 = nullptr;
    QDoubleSpinBox *BegX = nullptr, *EndX = nullptr, *BegY = nullptr, *EndY = nullptr, *BegZ = nullptr,
                   *EndZ = nullptr;
    QComboBox* RaseList = nullptr;
    QListWidget *FabList = nullptr, *GenList = nullptr;
    QLabel* FabNum = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr;
    QSpinBox *NumShield = nullptr, *MinDist = nullptr;
    QPushButton *Btn1 = nullptr, *Btn2 = nullptr, *Btn3 = nullptr, *Btn4 = nullptr;

private:
    void ShowPage(int page);

    const MapModel& model_;
    WizardChoice choice_;
    QString pageFmt_, nextText_, doneText_;
};

} // namespace zv
