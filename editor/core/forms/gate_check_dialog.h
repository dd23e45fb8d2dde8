// The gate check dialog: explains the check, runs it over the whole map on the first
// press of its button (see RunGateCheck) and lists the gates it left alone; the same
// button then closes it. Created by the gate check command for one use.
#pragma once

#include "editor/core/map_dialog_rules.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zv {

class MapModel;
class TArtLabel;

class TSetGates : public QDialog {
    Q_OBJECT
public:
    TSetGates(QWidget* parent, MapModel& model);

    void Btn1Click();
    bool Checked() const { return checked_; }

    QPlainTextEdit* Memo1;
    QPushButton *Btn1, *Btn2;
    TArtLabel* Art;

private:
    MapModel& model_;
    GateCheckTexts texts_;
    QString nothingListed_; // the report when no gate is too far off its axis
    bool checked_ = false;
};

} // namespace zv
