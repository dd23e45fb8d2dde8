#include "editor/sector/forms/sector_window.h"

#include "editor/core/format_text.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/icons.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/forms/elided_name.h"
#include "editor/sector/forms/sector_edit_commands.h"
#include "editor/sector/forms/sector_glyphs.h"
#include "editor/sector/forms/sector_map.h"
#include "editor/sector/forms/sector_paint.h"
#include "editor/sector/sector_edit.h"
#include "editor/sector/sector_geometry.h"
#include "editor/ui/mxp_menu.h"

#include <QAction>
#include <QPainter>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zv {

namespace {

constexpr int ClientWidth = 752;
constexpr int ClientHeight = 596;
// Where the scroll box opens: the sector's centre near the middle of the view.
constexpr int InitialScrollX = 885;
constexpr int InitialScrollY = 1008;
const int RaceTags[10] = {1, 2, 3, 4, 5, 6, 7, 8, 14, 10};

// Sections a menu item's caption may come from, first non-empty wins.
const char* const MenuSections[4] = {"Sector.MainMenu", "Sector.Popup1", "Sector.Popup2", "Sector.Popup3"};

QFont BoldFont(int points)
{
    QFont f = QApplication::font();
    f.setBold(true);
    if (points > 0)
        f.setPointSize(points);
    return f;
}

QLabel* BlueLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(BoldFont(0));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(pal);
    return l;
}

} // namespace

TSector::TSector(QWidget* parent, MapModel& model, SectorWorkspace& ws) : QDialog(parent), model_(model), ws_(ws)
{
    setObjectName(QStringLiteral("Sector"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    BuildMenus();
    root->setMenuBar(menuBar_);
    BuildToolBar();
    root->addWidget(sysPanel_);
    BuildView();

    LoadLanguage();
    SizeToolBarLabels();
    // The window shows the workspace's state as it finds it, at zoom 1.
    ws_.State.Zoom = MinZoom;
    buttons_.value(QStringLiteral("PanMap"))->setChecked(ws_.State.PanMode);
    buttons_.value(QStringLiteral("SysObj"))->setChecked(ws_.State.SysObjMode);
    ShowViewAxes();
    for (int i = 0; i < 10; ++i)
        races_[i]->setChecked(RaceTags[i] == CurrentRace());
    map_->setFixedSize(MapSizeAt(ws_.State.Zoom), MapSizeAt(ws_.State.Zoom));
    UpdateCaption();
    UpdateZoomButtons();
    UpdateScale();
    PresentModes();
    resize(std::max(ClientWidth + statusExtra_, minimumWidth()), ClientHeight + menuBar_->sizeHint().height());

    AttachEditCommands(*this);

    // The window sees every key first, whichever of its widgets has the focus.
    qApp->installEventFilter(this);
}

TSector::~TSector() { qApp->removeEventFilter(this); }

int TSector::CurrentRace() const
{
    if (!MapModel::InTable(ws_.Col, ws_.Row))
        return 0;
    return model_.SectorTable[static_cast<size_t>(ws_.Col)][static_cast<size_t>(ws_.Row)].Race;
}

QMenu* TSector::Popup(int n) const { return n >= 1 && n <= 3 ? popups_[n - 1] : nullptr; }

void TSector::BuildMenus()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MainMenu"));
    QString section = QLatin1String(MenuSections[0]);
    auto menu = [&](QWidget* parentMenu, const QString& name) {
        QMenu* m = nullptr;
        if (auto* pm = qobject_cast<QMenu*>(parentMenu))
            m = pm->addMenu(QString());
        else
            m = menuBar_->addMenu(QString());
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        actions_.insert(name, m->menuAction());
        sections_.insert(name, section);
        return m;
    };
    auto item = [&](QMenu* m, const QString& name, const QKeySequence& key = {}) {
        auto* a = new QAction(this);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        m->addAction(a);
        actions_.insert(name, a);
        sections_.insert(name, section);
        return a;
    };
    // The three category-delete groups differ only in their item names.
    struct CategoryNames {
        const char *Stations, *Ships, *Dust, *AstMenu, *Ore, *Sil, *Sar, *AllAst, *All;
    };
    auto categories = [&](QMenu* m, const CategoryNames& n, const QKeySequence& allKey) {
        item(m, QLatin1String(n.Stations));
        item(m, QLatin1String(n.Ships));
        item(m, QLatin1String(n.Dust));
        QMenu* ast = menu(m, QLatin1String(n.AstMenu));
        item(ast, QLatin1String(n.Ore));
        item(ast, QLatin1String(n.Sil));
        item(ast, QLatin1String(n.Sar));
        ast->addSeparator();
        item(ast, QLatin1String(n.AllAst));
        m->addSeparator();
        item(m, QLatin1String(n.All), allKey);
    };

    QMenu* sector = menu(menuBar_, QStringLiteral("SectorMenu"));
    item(sector, QStringLiteral("Quit"));
    QMenu* edit = menu(menuBar_, QStringLiteral("EditMenu"));
    item(edit, QStringLiteral("DelObj"), QKeySequence(Qt::Key_Delete));
    categories(menu(edit, QStringLiteral("DelCat")),
               {"DelFab", "DelShip", "DelNebula1", "DelAstCat", "DelOre", "DelSil", "DelSar", "DelAllAst", "DelAll"},
               QKeySequence(Qt::ALT | Qt::Key_Delete));
    edit->addSeparator();
    item(edit, QStringLiteral("SectOptions"), QKeySequence(Qt::CTRL | Qt::Key_P));
    item(edit, QStringLiteral("ObjList"), QKeySequence(Qt::CTRL | Qt::Key_L));
    // What the modes take out of use with the race panel (their keys included).
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        panelItems_.insert(it.key());
    QMenu* help = menu(menuBar_, QStringLiteral("HelpMenu"));
    item(help, QStringLiteral("HelpContent"), QKeySequence(Qt::Key_F1));

    for (int i = 0; i < 3; ++i) {
        popups_[i] = new QMenu(this);
        popups_[i]->setObjectName(QStringLiteral("Popup%1").arg(i + 1));
    }
    section = QLatin1String(MenuSections[1]);
    QMenu* p1 = popups_[0];
    QAction* addLast = item(p1, QStringLiteral("AddLast"));
    p1->setDefaultAction(addLast);
    p1->addSeparator();
    for (const char* name : {"AddGate", "AddFab", "AddShip", "AddAsteriod", "AddSp", "AddDust", "AddFld"})
        item(p1, QLatin1String(name));
    p1->addSeparator();
    item(p1, QStringLiteral("DeleteSel"));
    categories(menu(p1, QStringLiteral("DelCat2")),
               {"DelFab2", "DelShip2", "DelNebula3", "DelAstCat2", "DelOre2", "DelSil2", "DelSar2", "DelAllAst2",
                "DelAll2"},
               {});
    p1->addSeparator();
    QMenu* res = menu(p1, QStringLiteral("ResType"));
    for (const char* name : {"OreType", "SilType", "SarType"})
        item(res, QLatin1String(name))->setCheckable(true);
    QMenu* owner = menu(p1, QStringLiteral("SetOwner"));
    for (int i = 1; i <= 9; ++i) {
        QAction* a = item(owner, QStringLiteral("Owner%1").arg(i));
        a->setCheckable(true);
        a->setData(i);
    }
    p1->addSeparator();
    item(p1, QStringLiteral("SetName"));
    item(p1, QStringLiteral("DelName"));
    p1->addSeparator();
    item(p1, QStringLiteral("Prop1"));

    section = QLatin1String(MenuSections[2]);
    QMenu* p2 = popups_[1];
    QAction* addLast2 = item(p2, QStringLiteral("AddLast2"));
    p2->setDefaultAction(addLast2);
    p2->addSeparator();
    item(p2, QStringLiteral("AddStar"), QKeySequence(Qt::Key_S));
    item(p2, QStringLiteral("AddPlanet"), QKeySequence(Qt::Key_P));
    p2->addSeparator();
    item(p2, QStringLiteral("DeleteSel2"), QKeySequence(Qt::Key_Delete));
    p2->addSeparator();
    item(p2, QStringLiteral("Prop2"));

    section = QLatin1String(MenuSections[3]);
    categories(popups_[2],
               {"DelFab3", "DelShip3", "DelNebula5", "DelAstCat3", "DelOre3", "DelSil3", "DelSar3", "DelAllAst3",
                "DelAll3"},
               {});

    // A popup's key names the item while the popup is open; the window's own keys
    // (Del enters delete mode) stay the main menu's.
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        if (sections_.value(it.key()) != QLatin1String(MenuSections[0]))
            it.value()->setShortcutContext(Qt::WidgetShortcut);

    xp_ = TMXPMenu::Attach(this);
    xp_->setObjectName(QStringLiteral("XP1"));
    xp_->UseEditorColors();

    // The commands of the window itself; the others wait for AttachCommand.
    AttachCommand(QStringLiteral("Quit"), [this] { close(); });
    AttachCommand(QStringLiteral("HelpContent"), [] { ShowHelpTopic(QStringLiteral("sector_editor")); });
    AttachCommand(QStringLiteral("DelObj"), [this] { EnterDeleteMode(); });
}

void TSector::BuildToolBar()
{
    sysPanel_ = new QFrame(this);
    sysPanel_->setObjectName(QStringLiteral("SysPanel"));
    sysPanel_->setFrameShape(QFrame::Panel);
    sysPanel_->setFrameShadow(QFrame::Sunken);
    sysPanel_->setFixedHeight(30);

    p1_ = new QWidget(sysPanel_);
    p1_->setObjectName(QStringLiteral("P1"));
    p1_->setGeometry(0, 0, 246, 30);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 10; ++i) {
        auto* b = new QToolButton(p1_);
        b->setObjectName(QStringLiteral("Rase%1").arg(i + 1));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setGeometry(3 + 24 * i, 3, 24, 24);
        b->setIconSize(QSize(18, 18));
        b->setIcon(RaceIcon(ColorOfRace(model_, RaceTags[i])));
        b->setProperty("Tag", RaceTags[i]);
        group->addButton(b);
        races_[i] = b;
        const int race = RaceTags[i];
        connect(b, &QToolButton::clicked, this, [this, race] { Rase1Click(race); });
    }
    auto separator = [&](int x) {
        auto* line = new QFrame(sysPanel_);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(x, 3, 2, 24);
    };
    auto button = [&](const QString& name, int x, const QIcon& icon) {
        auto* b = new QToolButton(sysPanel_);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setGeometry(x, 3, 24, 24);
        b->setIconSize(QSize(20, 20));
        b->setIcon(icon);
        buttons_.insert(name, b);
        return b;
    };
    separator(249);
    button(QStringLiteral("Deleting"), 255, CommandIcon(QStringLiteral("DelSector")));
    // The wizard's command attaches to the button when it exists.
    button(QStringLiteral("WizSect"), 280, SectorToolIcon(QStringLiteral("WizSect")))->setEnabled(false);
    separator(334);
    QToolButton* zin = button(QStringLiteral("ZoomIn"), 340, SectorToolIcon(QStringLiteral("ZoomIn")));
    QToolButton* zout = button(QStringLiteral("ZoomOut"), 365, SectorToolIcon(QStringLiteral("ZoomOut")));
    QToolButton* pan = button(QStringLiteral("PanMap"), 390, SectorToolIcon(QStringLiteral("PanMap")));
    pan->setCheckable(true);
    QToolButton* sys = button(QStringLiteral("SysObj"), 415, SectorToolIcon(QStringLiteral("SysObj")));
    sys->setCheckable(true);
    QToolButton* view = button(QStringLiteral("View"), 440, SectorToolIcon(QStringLiteral("View")));
    view->setProperty("Tag", 0);
    separator(468);
    l5_ = new QLabel(sysPanel_);
    l5_->setObjectName(QStringLiteral("L5"));
    l5_->setFont(BoldFont(0));
    l5_->setGeometry(474, 3, 170, 24);
    mode_ = new QLabel(sysPanel_);
    mode_->setObjectName(QStringLiteral("Mode"));
    mode_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mode_->setFont(BoldFont(10));
    QPalette pal = mode_->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    mode_->setPalette(pal);
    mode_->setGeometry(ClientWidth - 6 - 200, 3, 200, 24);

    connect(zin, &QToolButton::clicked, this, &TSector::ZoomInClick);
    connect(zout, &QToolButton::clicked, this, &TSector::ZoomOutClick);
    connect(view, &QToolButton::clicked, this, &TSector::ViewClick);
    connect(pan, &QToolButton::clicked, this, &TSector::PanMapClick);
    connect(sys, &QToolButton::clicked, this, &TSector::SysObjClick);
    connect(buttons_.value(QStringLiteral("Deleting")), &QToolButton::clicked, this, [this] {
        QToolButton* b = buttons_.value(QStringLiteral("Deleting"));
        popups_[2]->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
}

void TSector::BuildView()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    axis_[0] = BlueLabel(area, QStringLiteral("L1"), QStringLiteral("+Z"));
    axis_[1] = BlueLabel(area, QStringLiteral("L2"), QStringLiteral("-Z"));
    axis_[2] = BlueLabel(area, QStringLiteral("L3"), QStringLiteral("-X"));
    axis_[3] = BlueLabel(area, QStringLiteral("L4"), QStringLiteral("+X"));
    // Centred on the visible part of the view, not on the scroll bars.
    axis_[0]->setContentsMargins(0, 0, bar + 1, 0);
    axis_[1]->setContentsMargins(0, 0, bar + 1, 0);
    axis_[2]->setContentsMargins(0, 0, 0, bar + 1);
    axis_[3]->setContentsMargins(0, 0, 0, bar + 1);
    axis_[2]->setFixedWidth(22);
    axis_[3]->setFixedWidth(22);

    box_ = new QScrollArea(area);
    box_->setObjectName(QStringLiteral("Box"));
    box_->setWidgetResizable(false);
    box_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box_->setFrameShape(QFrame::NoFrame);
    map_ = new SectorMap(*this, box_);
    map_->setObjectName(QStringLiteral("Map"));

    box_->setWidget(map_);

    grid->addWidget(axis_[0], 0, 1);
    grid->addWidget(axis_[2], 1, 0);
    grid->addWidget(box_, 1, 1);
    grid->addWidget(axis_[3], 1, 2);
    grid->addWidget(axis_[1], 2, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(area, 1);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("Status"));
    statusBar_->setSizeGripEnabled(false);
    // The description panel takes what the window leaves it (540 at the opening size).
    const int widths[5] = {75, 75, 75, 0, 50};
    for (int i = 0; i < 5; ++i) {
        status_[i] = new QLabel(statusBar_);
        status_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // A coordinate panel is widened to hold the widest coordinate the view can show
        // (the edge of the suns-and-planets view), whatever the font.
        // The window grows by the same amount, so the description panel keeps its width.
        if (widths[i] > 0 && i < 3) {
            status_[i]->setFixedWidth(std::max(widths[i], status_[i]->fontMetrics().horizontalAdvance(
                                                                   QStringLiteral("X=-9673.337")) + 8));
            statusExtra_ += status_[i]->width() - widths[i];
        } else if (widths[i] > 0)
            status_[i]->setFixedWidth(widths[i]);
        else
            status_[i]->setMinimumWidth(100);
        status_[i]->setFrameShape(QFrame::StyledPanel);
        statusBar_->addWidget(status_[i], widths[i] > 0 ? 0 : 1);
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(statusBar_);
}

void TSector::LoadLanguage()
{
    const Language& lang = Language::Active();
    LocalizeHints({sysPanel_}, QStringLiteral("Toolbar.Hints"));
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const QString& name = it.key();
        const std::string key = name.toStdString();
        // The first of the four sections with a text wins; a text missing everywhere
        // is asked of the item's own section, so that it shows up as missing there.
        QString section = sections_.value(name);
        for (const char* s : MenuSections)
            if (!lang.Ini().Text(s, key).isEmpty()) {
                section = QLatin1String(s);
                break;
            }
        it.value()->setText(lang.Text(section, name));
    }
    texts_ = LoadSectorEditorTexts(lang);
}

bool TSector::AttachCommand(const QString& name, std::function<void()> handler)
{
    QAction* a = Action(name);
    if (!a)
        return false;
    attached_.insert(name);
    if (handler)
        connect(a, &QAction::triggered, this, [h = std::move(handler)] { h(); });
    ApplyCommandStates();
    return true;
}

void TSector::SetItemAllowed(const QString& name, bool allowed)
{
    if (allowed)
        disallowed_.remove(name);
    else
        disallowed_.insert(name);
    ApplyCommandStates();
}

void TSector::ApplyCommandStates()
{
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        if (it.value()->menu())
            continue; // a submenu opens whenever its items may
        it.value()->setEnabled(attached_.contains(it.key()) && !disallowed_.contains(it.key())
                               && (panelEnabled_ || !panelItems_.contains(it.key())));
    }
}

void TSector::UpdateCaption() { setWindowTitle(SectorCaption(model_, texts_, ws_.Col, ws_.Row)); }

void TSector::UpdateScale()
{
    l5_->setText(FormatText(texts_.FScale, {GridStepValue(ws_.State.Zoom, ws_.State.SysObjMode)}));
    PlaceLabels();
}

void TSector::UpdateZoomButtons()
{
    buttons_.value(QStringLiteral("ZoomIn"))->setEnabled(ws_.State.Zoom != MaxZoom);
    buttons_.value(QStringLiteral("ZoomOut"))->setEnabled(ws_.State.Zoom != MinZoom);
}

void TSector::PresentModes()
{
    const ModePresentation p = zv::PresentModes(ws_.State);
    mode_->setText(texts_.Mode[p.Label]);
    PlaceLabels();
    p1_->setEnabled(p.PanelEnabled);
    panelEnabled_ = p.PanelEnabled;
    actions_.value(QStringLiteral("SectorMenu"))->setEnabled(p.PanelEnabled);
    actions_.value(QStringLiteral("EditMenu"))->setEnabled(p.PanelEnabled);
    ApplyCommandStates();
    popup_ = p.Popup;
    UpdateCursor();
}

QMenu* TSector::CurrentPopup() const
{
    switch (popup_) {
    case ViewPopup::Objects: return popups_[0];
    case ViewPopup::SysObjects: return popups_[1];
    case ViewPopup::None: break;
    }
    return nullptr;
}

void TSector::RefreshView() { map_->update(); }

void TSector::ZoomInClick()
{
    SectorEditorState& s = ws_.State;
    if (s.Zoom >= MaxZoom)
        return;
    const int old = s.Zoom;
    s.Zoom = ZoomedIn(s.Zoom);
    UpdateZoomButtons();
    UpdateScale();
    const int h = box_->horizontalScrollBar()->value();
    const int v = box_->verticalScrollBar()->value();
    map_->setFixedSize(MapSizeAt(s.Zoom), MapSizeAt(s.Zoom));
    box_->horizontalScrollBar()->setValue(ScrollAfterZoomIn(h, s.Zoom));
    box_->verticalScrollBar()->setValue(ScrollAfterZoomIn(v, s.Zoom));
    PointAgain(old);
}

void TSector::ZoomOutClick()
{
    SectorEditorState& s = ws_.State;
    if (s.Zoom <= MinZoom)
        return;
    const int h = ScrollAfterZoomOut(box_->horizontalScrollBar()->value(), s.Zoom);
    const int v = ScrollAfterZoomOut(box_->verticalScrollBar()->value(), s.Zoom);
    const int old = s.Zoom;
    s.Zoom = ZoomedOut(s.Zoom);
    UpdateZoomButtons();
    UpdateScale();
    map_->setFixedSize(MapSizeAt(s.Zoom), MapSizeAt(s.Zoom));
    box_->horizontalScrollBar()->setValue(h);
    box_->verticalScrollBar()->setValue(v);
    PointAgain(old);
}

void TSector::Rase1Click(int race)
{
    // The owner goes straight into the sector's record, not through the workspace.
    if (!MapModel::InTable(ws_.Col, ws_.Row))
        return;
    model_.SectorTable[static_cast<size_t>(ws_.Col)][static_cast<size_t>(ws_.Row)].Race = static_cast<uint8_t>(race);
    model_.MapSaved = false;
}

void TSector::EnterDeleteMode()
{
    SectorEditorState& s = ws_.State;
    if (s.PanMode || s.FieldMode)
        return;
    s.DeleteMode = true;
    mouse_ = MouseState::Hover;
    PresentModes();
}

void TSector::ViewClick()
{
    SectorEditorState& s = ws_.State;
    s.FrontView = !s.FrontView;
    ShowViewAxes();
    PointAgainInNewAxes();
    map_->update();
}

bool TSector::HoverAgain()
{
    // The mouse has not moved, but the view under it has: over the view, it now points
    // at what a move to where it stands would show.
    const QPoint global = QCursor::pos();
    QWidget* viewport = box_->viewport();
    if (ws_.State.PanMode || mouse_ != MouseState::Hover || !isVisible()
        || !viewport->rect().contains(viewport->mapFromGlobal(global)))
        return false;
    const QPoint p = map_->mapFromGlobal(global);
    Hover(p.x(), p.y());
    return true;
}

void TSector::PointAgain(int oldZoom)
{
    if (HoverAgain())
        return;
    // Elsewhere (over a tool button, or in pan mode, where moves point at nothing) the
    // panels go on naming the point they named, now in the pixels of the new zoom.
    SectorEditorState& s = ws_.State;
    s.MouseX = PixelAfterZoom(s.MouseX, oldZoom, s.Zoom);
    s.MouseY = PixelAfterZoom(s.MouseY, oldZoom, s.Zoom);
    if (coordinatesShown_)
        ShowCoordinates(s.MouseX, s.MouseY);
}

void TSector::PointAgainInNewAxes()
{
    if (HoverAgain())
        return;
    // The last point's pixels, read in the other view's axes or at the other scale,
    // would name a point the mouse never was at: nothing is named until it is back
    // over the view.
    for (int i = 0; i < 3; ++i)
        status_[i]->clear();
    coordinatesShown_ = false;
}

void TSector::ShowViewAxes()
{
    const bool front = ws_.State.FrontView;
    buttons_.value(QStringLiteral("View"))->setProperty("Tag", front ? 1 : 0);
    axis_[0]->setText(front ? QStringLiteral("+Y") : QStringLiteral("+Z"));
    axis_[1]->setText(front ? QStringLiteral("-Y") : QStringLiteral("-Z"));
}

void TSector::PanMapClick()
{
    ws_.State.PanMode = buttons_.value(QStringLiteral("PanMap"))->isChecked();
    panDragging_ = false;
    PresentModes();
}

void TSector::SysObjClick()
{
    // Only the view of suns and planets changes: a delete, field or pan mode stays in
    // force and keeps showing.
    ws_.State.SysObjMode = buttons_.value(QStringLiteral("SysObj"))->isChecked();
    UpdateScale();
    // The object that was under the mouse belongs to the other view; over the view,
    // what lies under the mouse now is named instead.
    ForgetSelection();
    PointAgainInNewAxes();
    PresentModes();
    map_->update();
}

void TSector::SizeToolBarLabels()
{
    // Sized once for the widest text that any mode and zoom show, so that switching
    // neither widens the window nor moves the view and its axis labels.
    int scale = 0;
    for (bool sys : {false, true})
        for (int zoom : {1, 2, 4, 8, 16}) {
            l5_->setText(FormatText(texts_.FScale, {GridStepValue(zoom, sys)}));
            scale = std::max(scale, l5_->sizeHint().width());
        }
    int mode = 0;
    QStringList modes(std::begin(texts_.Mode), std::end(texts_.Mode));
    modes << QString::fromUtf8(FieldModeEntryLabel);
    for (const QString& text : modes) {
        mode_->setText(text);
        mode = std::max(mode, mode_->sizeHint().width());
    }
    l5_->setFixedWidth(scale);
    mode_->setFixedWidth(mode);
    // The window never gets so narrow that the two overlap.
    setMinimumWidth(std::max(ClientWidth + statusExtra_, l5_->x() + scale + 12 + mode + 6));
}

void TSector::PlaceLabels()
{
    // The scale text follows the last separator; the mode label keeps to the tool
    // bar's right edge.
    const int left = l5_->x() + l5_->width() + 12;
    mode_->move(std::max(left, sysPanel_->width() - 6 - mode_->width()), mode_->y());
}

void TSector::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    PlaceLabels();
}

void TSector::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        box_->horizontalScrollBar()->setValue(InitialScrollX);
        box_->verticalScrollBar()->setValue(InitialScrollY);
    }
}

bool TSector::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == status_[3] && e->type() == QEvent::Resize)
        ShowDescription();
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
    // A popup menu is a window of its own: its keys stay its own.
    if (key && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        if (e->type() == QEvent::KeyPress) {
            if (FormKeyDown(static_cast<QKeyEvent*>(e)))
                return true;
        } else if (MouseHeld()) {
            // While the mouse holds a band or a drag, a key is claimed before any
            // shortcut (of an item, or a menu title's access key) can match it, so
            // that it comes to FormKeyDown as a plain key press: one rule for every key.
            e->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TSector::keyPressEvent(QKeyEvent* e)
{
    if (FormKeyDown(e))
        return;
    QDialog::keyPressEvent(e);
}

bool TSector::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape leaves a mode; it never closes the editor. A band or a drag under
        // way goes on to its release.
        EscapeKey();
        return true;
    }
    // A band or a drag is measured in the pixels of the zoom and the view it started
    // in, and the object dragged is the one pressed: a zoom, a view switch, a mode or
    // a command halfway would act on another square or object than the one drawn, or
    // leave the gesture without its release. Every other key waits for the release.
    if (MouseHeld())
        return true;
    switch (e->key()) {
    case Qt::Key_Insert:
        ViewClick();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (!e->modifiers().testFlag(Qt::KeypadModifier))
            return false; // the main keyboard's + and - are no zoom keys
        e->key() == Qt::Key_Plus ? ZoomInClick() : ZoomOutClick();
        return true;
    case Qt::Key_Space: {
        QToolButton* pan = buttons_.value(QStringLiteral("PanMap"));
        pan->setChecked(!pan->isChecked());
        PanMapClick();
        return true;
    }
    default:
        return false;
    }
}

void TSector::EscapeKey()
{
    SectorEditorState& s = ws_.State;
    if (s.PanMode) {
        s.PanMode = false;
        panDragging_ = false;
        buttons_.value(QStringLiteral("PanMap"))->setChecked(false);
    } else if (s.FieldMode) {
        s.FieldMode = false;
        map_->update();
    } else if (s.DeleteMode) {
        s.DeleteMode = false;
        map_->update();
    }
    PresentModes();
}

void TSector::UpdateCursor()
{
    map_->setCursor(ws_.State.PanMode || overObject_ ? Qt::ArrowCursor : Qt::CrossCursor);
}

// --- the paint box --------------------------------------------------------------

void TSector::MapPaint(QPainter& p, const QRect& exposed)
{
    PaintSectorView(p, ws_, exposed);
    // The focus rectangles of a band or a drag lie over the view.
    QPen pen(Qt::white, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (mouse_ == MouseState::Drag)
        p.drawRect(dragRect_.adjusted(0, 0, -1, -1));
    if (mouse_ == MouseState::Band) {
        const ViewRect b = selectRect_.Normalized();
        p.drawRect(QRect(QPoint(b.Left, b.Top), QPoint(b.Right, b.Bottom)));
    }
}

void TSector::ShowCoordinates(int x, int y)
{
    const SectorEditorState& s = ws_.State;
    const CoordinateTexts t =
        CoordinatesOf(MouseToUnits(x, y, map_->width(), map_->height(), s.Zoom, s.SysObjMode), s.FrontView);
    for (int i = 0; i < 3; ++i)
        status_[i]->setText(t.Panel[i]);
    coordinatesShown_ = true;
}

void TSector::ShowDescription()
{
    QLabel* panel = status_[3];
    const QString& full = description_.Text;
    panel->setToolTip(full);
    // A long name gives way, so that a gate's target cell, the owner and the position
    // stay in sight; the tooltip shows more of it.
    panel->setText(ElideName(full, description_.NameFrom, description_.NameLength, panel->fontMetrics(),
                             LabelTextRoom(panel)));
}

void TSector::ClearDescription()
{
    description_ = {};
    ShowDescription();
}

void TSector::Hover(int x, int y)
{
    SectorEditorState& s = ws_.State;
    s.MouseX = x;
    s.MouseY = y;
    ShowCoordinates(x, y);
    s.SelectedObject = HitTest(ws_, x, y);
    overObject_ = s.SelectedObject != NoObject;
    UpdateCursor();
    description_ = overObject_ ? DescribeObjectNamed(ws_, model_, texts_, s.SelectedObject) : NamedText{};
    ShowDescription();
    SetItemAllowed(QStringLiteral("DeleteSel"), overObject_);
    SetItemAllowed(QStringLiteral("Prop1"), overObject_);
}

void TSector::ForgetSelection()
{
    ws_.State.SelectedObject = NoObject;
    overObject_ = false;
    UpdateCursor();
    ClearDescription();
    SetItemAllowed(QStringLiteral("DeleteSel"), false);
    SetItemAllowed(QStringLiteral("Prop1"), false);
}

void TSector::MapLeave()
{
    // A popup of the view opening over it takes the mouse too, with the cursor still
    // over the view: its commands act on the object the panel names, so the text
    // stays. A band or a drag goes on outside the view until its release.
    QWidget* viewport = box_->viewport();
    if (viewport->rect().contains(viewport->mapFromGlobal(QCursor::pos())) || mouse_ != MouseState::Hover)
        return;
    ClearDescription();
}

void TSector::MapMove(int x, int y)
{
    SectorEditorState& s = ws_.State;
    if (s.PanMode) {
        if (panDragging_) {
            // The view moves under the mouse as it scrolls, so the press point stays
            // the reference.
            box_->verticalScrollBar()->setValue(box_->verticalScrollBar()->value() + panStart_.y() - y);
            box_->horizontalScrollBar()->setValue(box_->horizontalScrollBar()->value() + panStart_.x() - x);
        }
        return;
    }
    switch (mouse_) {
    case MouseState::Hover:
        Hover(x, y);
        break;
    case MouseState::Band: {
        const QRect before = OverlayRect();
        selectRect_.Right = x;
        selectRect_.Bottom = y;
        map_->update(before.united(OverlayRect()));
        break;
    }
    case MouseState::Drag: {
        s.MouseX = x;
        s.MouseY = y;
        if (QPoint(x, y) != pressPoint_)
            dragMoved_ = true;
        const QRect before = OverlayRect();
        dragRect_ = QRect(x - IconHalfWidth, y - IconHalfHeight, IconWidth, IconHeight);
        map_->update(before.united(OverlayRect()));
        ShowCoordinates(x, y);
        break;
    }
    }
}

QRect TSector::OverlayRect() const
{
    if (mouse_ == MouseState::Drag)
        return dragRect_.adjusted(-1, -1, 1, 1);
    if (mouse_ == MouseState::Band) {
        const ViewRect b = selectRect_.Normalized();
        return QRect(QPoint(b.Left, b.Top), QPoint(b.Right, b.Bottom)).adjusted(-1, -1, 1, 1);
    }
    return {};
}

void TSector::MapDown(Qt::MouseButton button, int x, int y)
{
    SectorEditorState& s = ws_.State;
    if (button == Qt::LeftButton && s.PanMode) {
        panDragging_ = true;
        panStart_ = QPoint(x, y);
        return;
    }
    if (button != Qt::LeftButton) {
        // Another button abandons a band or a drag without its release step; the
        // object stays where it was. The popup, if any, follows.
        if (mouse_ != MouseState::Hover) {
            map_->update(OverlayRect());
            mouse_ = MouseState::Hover;
        }
        // The popup that follows is for what lies under the mouse now, not for an
        // object a drag left behind.
        if (!s.PanMode)
            Hover(x, y);
        return;
    }
    if (mouse_ != MouseState::Hover)
        return; // a second left press while one is held
    Hover(x, y); // the press point decides, not the last move
    if (s.DeleteMode && overObject_ && DeleteByPress(ws_, model_, s.SelectedObject)) {
        map_->update();
        Hover(x, y);
        return;
    }
    if (!overObject_) {
        mouse_ = MouseState::Band;
        selectRect_ = ViewRect{x, y, x, y};
        map_->update(OverlayRect());
        return;
    }
    if (s.SelectedObject == NoObject || s.SelectionFrozen)
        return;
    mouse_ = MouseState::Drag;
    pressPoint_ = QPoint(x, y);
    dragMoved_ = false;
    dragRect_ = QRect(x - IconHalfWidth, y - IconHalfHeight, IconWidth, IconHeight);
    map_->update(OverlayRect());
}

void TSector::MapUp(Qt::MouseButton button, int x, int y)
{
    SectorEditorState& s = ws_.State;
    if (button != Qt::LeftButton)
        return;
    if (s.PanMode) {
        panDragging_ = false;
        s.SelectionFrozen = false;
        return;
    }
    const MouseState was = mouse_;
    const QRect overlay = OverlayRect();
    mouse_ = MouseState::Hover;
    if (was == MouseState::Band) {
        selectRect_.Right = x;
        selectRect_.Bottom = y;
        map_->update(overlay);
        const ViewRect band = selectRect_.Normalized();
        if (s.DeleteMode) {
            if (DeleteInBand(ws_, model_, band) > 0)
                map_->update();
        } else if (s.FieldMode && FieldBand) {
            FieldBand(band);
        }
    } else if (was == MouseState::Drag) {
        map_->update(overlay);
        if (DropObject(ws_, model_, s.SelectedObject, dragMoved_, x, y, map_->width(), map_->height()))
            map_->update();
        Hover(std::clamp(x, 0, map_->width() - 1), std::clamp(y, 0, map_->height() - 1));
    }
    // A click on the view ends the freeze a popup left behind.
    s.SelectionFrozen = false;
}

} // namespace zv
