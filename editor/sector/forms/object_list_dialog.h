// TObj, the object list of the sector editor: the gates, stations, ships or
// asteroids of one resource of the sector being edited, one category at a time, with
// check boxes to delete several at once, a whole-category delete and the properties
// of the chosen row. It works straight on the workspace's arrays; the editor's
// object-list command creates it for one modal use.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace zv {

class MapModel;
class SectorWorkspace;
class TArtLabel;
struct ObjectListTexts;

class TObj : public QDialog {
    Q_OBJECT
public:
    // openProperties shows the properties dialog of an object code over the given
    // parent and says whether it changed the object; without it the list opens no
    // properties.
    using PropertiesHook = std::function<bool(QWidget* parent, int code)>;
    TObj(QWidget* parent, MapModel& model, SectorWorkspace& ws, PropertiesHook openProperties);
    ~TObj() override;

    void Combo1Change();
    void ListObjDblClick();
    void SelectAllClick();
    void UnselectAllClick();
    void InvertAllClick();
    void DeleteSelClick();
    void DeleteAllClick();
    void Btn2Click();
    // Before the popup shows: only items that can act on the list as it stands are enabled.
    void Popup1Popup();

    // The category shown (-1 before one is chosen) and the check marks of its rows.
    int Category() const;
    std::vector<bool> CheckedRows() const;
    void SetRowChecked(int row, bool checked);

    QLabel *L1, *L2;
    QComboBox* Combo1;
    QTreeWidget* ListObj;
    QPushButton *Btn1, *Btn2;
    QMenu* Popup1;
    QAction *SelectAll, *UnselectAll, *InvertAll, *DeleteSel, *DeleteAll, *Prop;
    TArtLabel* Art;

private:
    void SetAllChecks(int mode); // 0 uncheck, 1 check, 2 invert
    // Asks the question and, on Yes, acts and rebuilds the rows.
    void DeleteFromList(const char* questionKey, const char* captionKey, const std::function<void()>& act);

    MapModel& model_;
    SectorWorkspace& ws_;
    PropertiesHook openProperties_;
    std::unique_ptr<ObjectListTexts> texts_;
};

} // namespace zv
