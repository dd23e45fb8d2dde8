// The object search dialog: three pages (stations, ships and other objects,
// asteroids), each with its category list, a search over the area the command fixed
// (the selection or the whole map), the report and a copy of it to the clipboard.
// The dialog only reads the model. Created by the search command for one use.
#pragma once

#include "editor/core/object_search.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zv {

class TArtLabel;

class TFindObj : public QDialog {
    Q_OBJECT
public:
    TFindObj(QWidget* parent, const MapModel& model, const CellRect& area);

    void Find1Click();
    void Find2Click();
    void Find3Click();
    void CopyClick(QPlainTextEdit* memo);
    void Btn2Click();

    CellRect Area() const { return area_; }

    QTabWidget* Pages;
    QWidget *TS1, *TS2, *TS3;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4;
    QPlainTextEdit *Memo1, *Memo2, *Memo3;
    QPushButton *Find1, *Find2, *Find3, *Copy1, *Copy2, *Copy3;
    QPushButton *Btn1, *Btn2;
    TArtLabel* Art;

private:
    void Search(SearchKind kind, QComboBox* categories, int raceItem, const char* numFoundKey, QPlainTextEdit* memo);

    const MapModel& model_;
    CellRect area_;
    QString templateObj_, templateObj2_;
};

} // namespace zv
