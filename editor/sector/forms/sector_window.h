// TSector, the sector editor: a modal window over one sector's workspace. It shows
// the objects on a black gridded square (the paint box Map inside the scroll box Box)
// in the top or the front view at zoom 1 to 16, describes the object under the
// mouse, drags objects, deletes them by click or band, pans, and carries the menus
// and popups whose commands other files attach by name (AttachCommand). The
// hand-over (sector_commands_attach.h) creates it on a workspace and the model and
// packs the workspace back when it closes; the window owns neither.
#pragma once

#include "editor/sector/forms/sector_modes.h"
#include "editor/sector/sector_objects.h"
#include "editor/sector/sector_workspace.h"

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSet>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QScrollArea;
class QStatusBar;
class QToolButton;

namespace zv {

class MapModel;
class SectorMap;
class TMXPMenu;

class TSector : public QDialog {
    Q_OBJECT
public:
    TSector(QWidget* parent, MapModel& model, SectorWorkspace& ws);
    ~TSector() override;

    MapModel& Model() { return model_; }
    SectorWorkspace& Workspace() { return ws_; }
    const SectorEditorTexts& Texts() const { return texts_; }

    // A menu or popup item, or a submenu's action, by its name ("DelObj", "AddGate",
    // "DelCat"); nullptr for an unknown name.
    QAction* Action(const QString& name) const { return actions_.value(name); }
    QMenu* Popup(int n) const; // Popup1 .. Popup3
    // Connects a command of a later part of the editor to its item; until then the
    // item stays disabled. False for an unknown name.
    bool AttachCommand(const QString& name, std::function<void()> handler);
    bool IsAttached(const QString& name) const { return attached_.contains(name); }
    // A rule of the window's own that takes an attached item out of use (DeleteSel
    // and Prop1 without an object under the mouse).
    void SetItemAllowed(const QString& name, bool allowed);

    // Components, for the commands and the tests.
    SectorMap* Map() const { return map_; }
    QScrollArea* Box() const { return box_; }
    QLabel* StatusPanel(int i) const { return status_[i]; }
    QLabel* ModeLabel() const { return mode_; }
    QLabel* ScaleLabel() const { return l5_; }
    QLabel* AxisLabel(int i) const { return axis_[i - 1]; } // L1 .. L4
    QWidget* RacePanel() const { return p1_; }
    QToolButton* Button(const QString& name) const { return buttons_.value(name); }
    QToolButton* RaceButton(int i) const { return races_[i - 1]; } // Rase1 .. Rase10
    QMenu* CurrentPopup() const;

    // The band of field mode, handed to the asteroid-field generator when one is
    // attached (corners in current pixels, ordered).
    std::function<void(const ViewRect&)> FieldBand;

    // Shows the properties dialog that RouteProperties names for an object code, over
    // `parent` (the editor or the object list), and says whether OK changed the
    // object. The adding dialogs' commands set it; while it is empty the properties
    // items stay disabled.
    std::function<bool(QWidget* parent, int code)> OpenProperties;

    // The mouse is over an object (the view's cursor is the arrow).
    bool OverObject() const { return overObject_; }
    // After a delete: nothing is selected or under the mouse until it moves again.
    void ForgetSelection();

    // Applies the presentation of the modes in the workspace's state.
    void PresentModes();
    // Repaints the view after a command changed the workspace.
    void RefreshView();

    // Delete mode (the DelObj command): a press on an object or a band deletes.
    // Nothing happens in pan or field mode.
    void EnterDeleteMode();

    // A race button: the sector's owner.
    void Rase1Click(int race);

    void ZoomInClick();
    void ZoomOutClick();
    void ViewClick();
    void PanMapClick();
    void SysObjClick();
    void UpdateCaption();

    // True while a band or a drag is in progress.
    bool Busy() const { return mouse_ != MouseState::Hover; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class SectorMap;
    enum class MouseState { Hover, Band, Drag };

    void BuildMenus();
    void BuildToolBar();
    void BuildView();
    void LoadLanguage();
    void UpdateScale();
    void PlaceLabels();
    void UpdateZoomButtons();
    void ApplyCommandStates();
    void UpdateCursor();
    void ShowViewAxes();
    void ShowCoordinates(int x, int y);
    // The view under a mouse that has not moved changed. Over the view, the hover
    // names what lies there now (true); elsewhere nothing happens (false).
    bool HoverAgain();
    // After a zoom: elsewhere the panels go on naming the same point.
    void PointAgain(int oldZoom);
    // After a switch of the view or of the scale: elsewhere the panels name none.
    void PointAgainInNewAxes();
    void ShowDescription();
    void ClearDescription();
    // The mouse left the view: its last object is no longer described.
    void MapLeave();
    void SizeToolBarLabels();
    bool FormKeyDown(QKeyEvent* e);
    // A band, an object drag or a pan drag holds the left button.
    bool MouseHeld() const { return Busy() || panDragging_; }
    void EscapeKey();
    int CurrentRace() const;

    // The paint box's events.
    void MapPaint(QPainter& p, const QRect& exposed);
    void MapMove(int x, int y);
    void MapDown(Qt::MouseButton button, int x, int y);
    void MapUp(Qt::MouseButton button, int x, int y);
    void Hover(int x, int y);
    QRect OverlayRect() const; // the focus rectangle of a band or drag, with its outline

    MapModel& model_;
    SectorWorkspace& ws_;
    SectorEditorTexts texts_;

    QFrame* sysPanel_ = nullptr;
    QWidget* p1_ = nullptr;
    QToolButton* races_[10] = {};
    QHash<QString, QToolButton*> buttons_;
    QLabel* l5_ = nullptr;
    QLabel* mode_ = nullptr;
    QLabel* axis_[4] = {};
    QScrollArea* box_ = nullptr;
    SectorMap* map_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* status_[5] = {};
    int statusExtra_ = 0; // what the coordinate panels needed beyond their 75 pixels
    QMenuBar* menuBar_ = nullptr;
    QMenu* popups_[3] = {};
    TMXPMenu* xp_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QString> sections_; // an item's own language section
    QSet<QString> attached_;
    QSet<QString> disallowed_;
    QSet<QString> panelItems_; // the items of SectorMenu and EditMenu
    bool panelEnabled_ = true;
    ViewPopup popup_ = ViewPopup::Objects;

    MouseState mouse_ = MouseState::Hover;
    bool coordinatesShown_ = false; // the panels show a point of the view
    NamedText description_;         // the full text of the object under the mouse
    bool overObject_ = false;  // the hover found an object (the cursor is the arrow)
    bool panDragging_ = false;
    QPoint panStart_;
    QPoint pressPoint_;
    bool dragMoved_ = false;
    QRect dragRect_;           // the focus rectangle that follows a drag
    ViewRect selectRect_;      // the band: press corner, current corner
    bool shown_ = false;
};

} // namespace zv
