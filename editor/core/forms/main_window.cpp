/*
 * Builds and runs the map editor's main window: menus, two tool bars, the sector grid on its work
 * area and a three-panel status bar, all wired to a MapModel the window owns. The constructor runs
 * FormCreate, which reads the languages and settings and may open a command-line project; the
 * Attach functions then add commands from other files through AttachCommand. Enabling follows one
 * path: UpdateCommandStates passes the window's state to ComputeCommandStates and applies the
 * result through the Commands table to each menu item and its tool-bar twin. Texts are refreshed
 * through LocalizeForm at start-up and on every language switch.
 */
#include "editor/core/forms/main_window.h"

#include "desktop/program_icons.h"
#include "desktop/qt_translations.h"

#include "editor/core/file_types.h"
#include "editor/core/format_text.h"
#include "editor/core/forms/elided_name.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/icons.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/forms/picture_commands.h"
#include "editor/core/forms/project_commands.h"
#include "editor/core/forms/map_dialog_commands.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/language.h"
#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"
#include "editor/core/project_open.h"
#include "editor/core/random.h"
#include "editor/core/sector_clipboard.h"
#include "editor/core/settings_store.h"
#include "editor/core/text_codec.h"
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"
#include "editor/core/user_file.h"
#include "editor/ui/about_commands.h"
#include "editor/ui/mxp_menu.h"
#include "editor/sector/forms/sector_commands_attach.h"
#include "editor/xml/forms/xml_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrlQuery>

#include <algorithm>

namespace zv {

namespace {

// Every command of the menus: its item, the tool-bar button of the same command
// (if any) and the field of CommandStates that enables both.
struct CommandDef {
    const char* Menu;
    const char* Button;
    // Pointer to the bool member of CommandStates that is read for this command. The five Internet
    // items all share the Inet field.
    bool CommandStates::*State;
};

// UpdateCommandStates walks this table and calls methods on Action's result for each name without
// a check, so every Menu name needs an action made in BuildMenus and every Button name one made in
// BuildToolBars.
const CommandDef Commands[] = {
    {"NewMap", "NewMapBtn", &CommandStates::NewMap},
    {"OpenMap", "OpenMapBtn", &CommandStates::OpenMap},
    {"CloseMap", "CloseMapBtn", &CommandStates::CloseMap},
    {"SaveMap", "SaveMapBtn", &CommandStates::SaveMap},
    {"SaveMapAs", nullptr, &CommandStates::SaveMapAs},
    {"LoadPrj23", nullptr, &CommandStates::LoadPrj23},
    {"UploadXML", nullptr, &CommandStates::UploadXML},
    {"ExtractMap", nullptr, &CommandStates::ExtractMap},
    {"ConvertMap", nullptr, &CommandStates::ConvertMap},
    {"MapToGIF", nullptr, &CommandStates::MapToGIF},
    {"PreviewMap", "PreviewMapBtn", &CommandStates::PreviewMap},
    {"PrintMap", "PrintMapBtn", &CommandStates::PrintMap},
    {"Quit", nullptr, &CommandStates::Quit},
    {"CopySector", "CopySectorBtn", &CommandStates::CopySector},
    {"CutSector", "CutSectorBtn", &CommandStates::CutSector},
    {"PasteSector", "PasteSectorBtn", &CommandStates::PasteSector},
    {"FindObject", "FindObjectBtn", &CommandStates::FindObject},
    {"SelectAll", nullptr, &CommandStates::SelectAll},
    {"MapInfo", "MapInfoBtn", &CommandStates::MapInfo},
    {"EditorCFG", "EditorCFGBtn", &CommandStates::EditorCFG},
    {"SectorEdit", nullptr, &CommandStates::SectorEdit},
    {"Fabrics", nullptr, &CommandStates::Fabrics},
    {"MoveGate", nullptr, &CommandStates::MoveGate},
    {"DeleteNuc", nullptr, &CommandStates::DeleteNuc},
    {"Links", "LinksBtn", &CommandStates::Links},
    {"AddSector", nullptr, &CommandStates::AddSector},
    {"DelSector", "DeleteSectorBtn", &CommandStates::DelSector},
    {"EMail", nullptr, &CommandStates::Inet},
    {"FoundError", nullptr, &CommandStates::Inet},
    {"Suggest", nullptr, &CommandStates::Inet},
    {"Web", nullptr, &CommandStates::Inet},
    {"PilotSite", nullptr, &CommandStates::Inet},
    {"MakerSite", nullptr, &CommandStates::Inet},
    {"Content", "HelpBtn", &CommandStates::Content},
    {"AboutMe", nullptr, &CommandStates::AboutMe},
};

// Owners offered for sectors: button, menu item, race code, shortcut letter of the item.
struct RaceDef {
    const char* Button;
    const char* Menu;
    int Code;
    Qt::Key Key;
};
// The race code is stored separately from the position in the table: codes 1 to 8, then 14 and 10.
// The menu puts a separator before code 14. Key is combined with Alt for the menu item's shortcut,
// for example Alt+C for the first race.
const RaceDef Races[] = {
    {"RaseCorvan", "AddCorvan", 1, Qt::Key_C},   {"RaseTeshar", "AddTeshar", 2, Qt::Key_T},
    {"RaseVarnek", "AddVarnek", 3, Qt::Key_V},   {"RaseOlumbri", "AddOlumbri", 4, Qt::Key_O},
    {"RaseQuessa", "AddQuessa", 5, Qt::Key_Q},   {"RaseMechrax", "AddMechrax", 6, Qt::Key_M},
    {"RaseZhirr", "AddZhirr", 7, Qt::Key_Z},     {"RasePirate", "AddPirate", 8, Qt::Key_I},
    {"RaseUnknown", "AddUnknown", 14, Qt::Key_U}, {"RasePlayer", "AddPlayer", 10, Qt::Key_Y},
};

// Indexed by side number 0..3. This is the same numbering GateIcon uses for its letters and the
// gate buttons' handlers use for Side.
const char* const GateNames[4] = {"NorthGate", "SouthGate", "WestGate", "EastGate"};

// Model paths are byte strings in the file-system encoding. QFile's encodeName and decodeName
// convert between them and QString, so a name makes the round trip.
QString FromModelPath(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }
std::string ToModelPath(const QString& s) { return QFile::encodeName(s).toStdString(); }

// Window context makes the keys work anywhere inside this window, including while the grid has
// focus, but not while another top-level window such as a dialog is active.
void SetShortcut(QAction* a, std::initializer_list<QKeySequence> keys)
{
    a->setShortcuts(QList<QKeySequence>(keys));
    a->setShortcutContext(Qt::WindowShortcut);
}

} // namespace

// OpenUrl is set first, so other code can replace it after construction. FormCreate builds every
// action before the Attach functions look actions up by name.
TMapEdit::TMapEdit(const MapEditOptions& options, QWidget* parent)
    : QMainWindow(parent), model_(std::make_unique<MapModel>())
{
    OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    FormCreate(options);
    AttachProjectCommands(*this);
    AttachPictureCommands(*this);
    AttachMapDialogCommands(*this);
    AttachXmlCommands(*this);
    AttachSectorCommands(*this);
    AttachAboutCommands(*this);
}

TMapEdit::~TMapEdit() { FormDestroy(); }

// Each action is recorded under its objectName in actions_, where Action looks it up. The
// localizer also finds it by that name. An empty icon name leaves the action without an image.
QAction* TMapEdit::MakeAction(const QString& name, const QString& icon)
{
    auto* a = new QAction(this);
    a->setObjectName(name);
    if (!icon.isEmpty())
        a->setIcon(CommandIcon(icon));
    actions_.insert(name, a);
    return a;
}

// Menu names serve as language keys and as keys of actions_. A menu's own action gets the menu's
// name, so LocalizeMenus can title it and UpdateCommandStates can enable it; AddSector and EMail
// are such menus.
void TMapEdit::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    auto menu = [&](QMenu* parentMenu, const QString& name) {
        // Menus are created without titles; LocalizeMenus fills the titles from the language file
        // later.
        auto* m = parentMenu ? parentMenu->addMenu(QString()) : bar->addMenu(QString());
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        actions_.insert(name, m->menuAction());
        return m;
    };
    auto item = [&](QMenu* m, const QString& name, const QString& icon = {}) {
        QAction* a = MakeAction(name, icon);
        m->addAction(a);
        return a;
    };

    QMenu* file = menu(nullptr, QStringLiteral("FileMenu"));
    SetShortcut(item(file, QStringLiteral("NewMap"), QStringLiteral("NewMap")), {QKeySequence(Qt::CTRL | Qt::Key_N)});
    SetShortcut(item(file, QStringLiteral("OpenMap"), QStringLiteral("OpenMap")), {QKeySequence(Qt::CTRL | Qt::Key_O)});
    SetShortcut(item(file, QStringLiteral("CloseMap"), QStringLiteral("CloseMap")), {QKeySequence(Qt::CTRL | Qt::Key_F4)});
    SetShortcut(item(file, QStringLiteral("SaveMap"), QStringLiteral("SaveMap")), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    item(file, QStringLiteral("SaveMapAs"));
    file->addSeparator();
    item(file, QStringLiteral("LoadPrj23"));
    file->addSeparator();
    item(file, QStringLiteral("UploadXML"));
    SetShortcut(item(file, QStringLiteral("ExtractMap")), {QKeySequence(Qt::Key_F2)});
    SetShortcut(item(file, QStringLiteral("ConvertMap")), {QKeySequence(Qt::Key_F3)});
    file->addSeparator();
    SetShortcut(item(file, QStringLiteral("MapToGIF")), {QKeySequence(Qt::CTRL | Qt::Key_I)});
    item(file, QStringLiteral("PreviewMap"), QStringLiteral("PreviewMap"));
    SetShortcut(item(file, QStringLiteral("PrintMap"), QStringLiteral("PrintMap")), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    file->addSeparator();
    item(file, QStringLiteral("Quit"));

    QMenu* edit = menu(nullptr, QStringLiteral("EditMenu"));
    SetShortcut(item(edit, QStringLiteral("CopySector"), QStringLiteral("CopySector")), {QKeySequence(Qt::CTRL | Qt::Key_C)});
    SetShortcut(item(edit, QStringLiteral("CutSector"), QStringLiteral("CutSector")), {QKeySequence(Qt::CTRL | Qt::Key_X)});
    SetShortcut(item(edit, QStringLiteral("PasteSector"), QStringLiteral("PasteSector")), {QKeySequence(Qt::CTRL | Qt::Key_V)});
    edit->addSeparator();
    SetShortcut(item(edit, QStringLiteral("FindObject"), QStringLiteral("FindObject")), {QKeySequence(Qt::CTRL | Qt::Key_F)});
    SetShortcut(item(edit, QStringLiteral("SelectAll")), {QKeySequence(Qt::CTRL | Qt::Key_A)});
    edit->addSeparator();
    SetShortcut(item(edit, QStringLiteral("MapInfo"), QStringLiteral("MapInfo")), {QKeySequence(Qt::Key_F4)});
    item(edit, QStringLiteral("EditorCFG"), QStringLiteral("EditorCFG"));

    // The language menu stays empty here; EnumerateLanguages fills it after the flat menu style
    // has been attached.
    langMenu_ = menu(nullptr, QStringLiteral("LangMenu"));
    langGroup_ = new QActionGroup(this);
    langGroup_->setExclusive(true);

    QMenu* cmd = menu(nullptr, QStringLiteral("CmdMenu"));
    SetShortcut(item(cmd, QStringLiteral("SectorEdit")),
                {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    SetShortcut(item(cmd, QStringLiteral("Fabrics")), {QKeySequence(Qt::Key_F5)});
    item(cmd, QStringLiteral("MoveGate"));
    item(cmd, QStringLiteral("DeleteNuc"));
    QAction* links = item(cmd, QStringLiteral("Links"), QStringLiteral("Links"));
    links->setCheckable(true);
    SetShortcut(links, {QKeySequence(Qt::Key_F6)});
    cmd->addSeparator();
    QMenu* add = menu(cmd, QStringLiteral("AddSector"));
    for (const RaceDef& r : Races) {
        // A separator sets off the entries for codes 14 and 10 from the first eight races.
        if (r.Code == 14)
            add->addSeparator();
        QAction* a = item(add, QLatin1String(r.Menu));
        a->setIcon(RaceIcon(ColorOfRace(*model_, r.Code)));
        SetShortcut(a, {QKeySequence(Qt::ALT | r.Key)});
        const int code = r.Code;
        // The race code is captured by value, so every race item calls the same handler with its
        // own code.
        connect(a, &QAction::triggered, this, [this, code] { RaseCorvanClick(code); });
    }
    cmd->addSeparator();
    SetShortcut(item(cmd, QStringLiteral("DelSector"), QStringLiteral("DelSector")), {QKeySequence(Qt::Key_Delete)});

    QMenu* inet = menu(nullptr, QStringLiteral("InetMenu"));
    QMenu* mail = menu(inet, QStringLiteral("EMail"));
    item(mail, QStringLiteral("FoundError"));
    item(mail, QStringLiteral("Suggest"));
    item(inet, QStringLiteral("Web"));
    item(inet, QStringLiteral("PilotSite"));
    item(inet, QStringLiteral("MakerSite"));

    QMenu* help = menu(nullptr, QStringLiteral("HelpMenu"));
    SetShortcut(item(help, QStringLiteral("Content"), QStringLiteral("Content")), {QKeySequence(Qt::Key_F1)});
    item(help, QStringLiteral("AboutMe"));


    // The flat menu style, in the main window's colours. It hooks the menus that
    // exist now, so it comes after every menu but the language items' (added later
    // into a menu that is already hooked).
    TMXPMenu* xp = TMXPMenu::Attach(this);
    xp->setObjectName(QStringLiteral("XP1"));
    xp->SetBackColor(SystemColor::Menu);
    xp->SetIconBackColor(SystemColor::BtnFace);
    xp->SetSelectedBackColor(SystemColor::ActiveCaption);
    xp->SetFontColor(SystemColor::MenuText);
    xp->SetSelectedFontColor(SystemColor::CaptionText);
    xp->SetDisabledFontColor(SystemColor::GrayText);
    xp->SetSeparatorColor(SystemColor::DkShadow3D);
    xp->SetCheckedColor(SystemColor::BtnShadow);
    xp->SetCheckedSignColor(SystemColor::ActiveCaption);
    xp->SetFrameColor(SystemColor::Highlight);

    // Only the commands handled in this window are connected here; OpenMap, SaveMapAs and the rest
    // get their handlers through AttachCommand. The signal ignores the bool that SaveMapClick
    // returns.
    connect(Action("NewMap"), &QAction::triggered, this, &TMapEdit::NewMapClick);
    connect(Action("CloseMap"), &QAction::triggered, this, &TMapEdit::CloseMapClick);
    connect(Action("SaveMap"), &QAction::triggered, this, &TMapEdit::SaveMapClick);
    connect(Action("Quit"), &QAction::triggered, this, &TMapEdit::QuitClick);
    connect(Action("SelectAll"), &QAction::triggered, this, &TMapEdit::SelectAllClick);
    connect(Action("Links"), &QAction::triggered, this, &TMapEdit::LinksBtnClick);
    connect(Action("DelSector"), &QAction::triggered, this, &TMapEdit::DelSectorClick);
    connect(Action("FoundError"), &QAction::triggered, this, &TMapEdit::FoundErrorClick);
    connect(Action("Suggest"), &QAction::triggered, this, &TMapEdit::SuggestClick);
    connect(Action("Web"), &QAction::triggered, this, &TMapEdit::WebClick);
    connect(Action("PilotSite"), &QAction::triggered, this, &TMapEdit::PilotSiteClick);
    connect(Action("MakerSite"), &QAction::triggered, this, &TMapEdit::MakerSiteClick);
    connect(Action("Content"), &QAction::triggered, this, &TMapEdit::ContentClick);
    connect(Action("AboutMe"), &QAction::triggered, this, &TMapEdit::AboutMeClick);
    // The commands of this window; the others wait for AttachCommand. Save is
    // attached with SaveMapHook.
    for (const char* name : {"NewMap", "CloseMap", "Quit", "SelectAll", "Links", "AddSector", "DelSector", "DeleteNuc",
                             "EMail", "FoundError", "Suggest", "Web", "PilotSite", "MakerSite", "Content", "AboutMe"})
        attached_.insert(QLatin1String(name));
}

// Must run after BuildMenus, because each TB1 button looks up its menu twin by name, and the
// delete and links buttons forward to their menu actions.
void TMapEdit::BuildToolBars()
{
    tb1_ = addToolBar(QString());
    tb1_->setObjectName(QStringLiteral("TB1"));
    // The break puts TB2 on a row of its own below TB1.
    addToolBarBreak();
    tb2_ = addToolBar(QString());
    tb2_->setObjectName(QStringLiteral("TB2"));
    for (QToolBar* tb : {tb1_, tb2_}) {
        tb->setMovable(false);
        tb->setFloatable(false);
        tb->setIconSize(QSize(20, 20));
        // Hiding the toggle actions, together with turning off the window's context menu, leaves
        // the user no way to hide the fixed tool bars.
        tb->toggleViewAction()->setVisible(false);
    }
    setContextMenuPolicy(Qt::NoContextMenu);

    // The button widget is given the action's name too, so LocalizeHints and other code can find
    // it by objectName.
    auto button = [&](QToolBar* tb, const QString& name, const QString& icon) {
        QAction* a = MakeAction(name, icon);
        tb->addAction(a);
        if (QWidget* w = tb->widgetForAction(a))
            w->setObjectName(name);
        return a;
    };
    // TB1: file and edit buttons, each the twin of a menu item.
    const struct { const char* Button; const char* Menu; } tb1[] = {
        {"NewMapBtn", "NewMap"},         {"OpenMapBtn", "OpenMap"},       {"CloseMapBtn", "CloseMap"},
        {"SaveMapBtn", "SaveMap"},       {"MapInfoBtn", "MapInfo"},       {"PreviewMapBtn", "PreviewMap"},
        {"PrintMapBtn", "PrintMap"},     {"FindObjectBtn", "FindObject"}, {"CopySectorBtn", "CopySector"},
        {"CutSectorBtn", "CutSector"},   {"PasteSectorBtn", "PasteSector"}, {"EditorCFGBtn", "EditorCFG"},
        {"HelpBtn", "Content"},
    };
    for (const auto& b : tb1) {
        const QString menuName = QLatin1String(b.Menu);
        QAction* a = button(tb1_, QLatin1String(b.Button), menuName);
        QAction* twin = Action(menuName);
        // The button only triggers its menu item, so each handler is connected to the menu action
        // alone.
        connect(a, &QAction::triggered, twin, &QAction::trigger);
        // Two 8-px separators part the map's file commands, the search and clipboard
        // commands, and the settings and help.
        if (menuName == QLatin1String("FindObject") || menuName == QLatin1String("EditorCFG")) {
            auto* sep = new QFrame(tb1_);
            sep->setObjectName(menuName == QLatin1String("FindObject") ? QStringLiteral("Sep1") : QStringLiteral("Sep2"));
            sep->setFrameShape(QFrame::VLine);
            sep->setFrameShadow(QFrame::Sunken);
            sep->setFixedWidth(8);
            // insertWidget places the separator before the button, that is, before FindObject and
            // before EditorCFG.
            tb1_->insertWidget(a, sep);
        }
    }

    // TB2: delete, the owners, the jump-link toggle, then the gate buttons' panel.
    QAction* del = button(tb2_, QStringLiteral("DeleteSectorBtn"), QStringLiteral("DelSector"));
    connect(del, &QAction::triggered, Action("DelSector"), &QAction::trigger);
    for (const RaceDef& r : Races) {
        // Race buttons get no command icon. RaceIcon paints them in the race's colour here, and
        // again in RefreshRaceIcons once the settings have been read.
        QAction* a = button(tb2_, QLatin1String(r.Button), QString());
        a->setIcon(RaceIcon(ColorOfRace(*model_, r.Code)));
        a->setData(r.Code);
        const int code = r.Code;
        connect(a, &QAction::triggered, this, [this, code] { RaseCorvanClick(code); });
    }
    tb2_->addSeparator()->setObjectName(QStringLiteral("Sep3"));
    QAction* links = button(tb2_, QStringLiteral("LinksBtn"), QStringLiteral("Links"));
    links->setCheckable(true);
    // Toggling the button toggles the menu item, which owns the handler.
    connect(links, &QAction::triggered, this, [this] { Action("Links")->trigger(); });

    // The gate buttons sit in a plain panel that is added as a single widget, which gives them
    // fixed sizes and an 8-pixel gap on the left. They start disabled until UpdateCommandStates
    // enables them for the current sector.
    pnl_ = new QWidget(this);
    pnl_->setObjectName(QStringLiteral("Pnl"));
    auto* lay = new QHBoxLayout(pnl_);
    lay->setContentsMargins(8, 0, 0, 0);
    lay->setSpacing(0);
    for (int side = 0; side < 4; ++side) {
        auto* b = new QToolButton(pnl_);
        b->setObjectName(QLatin1String(GateNames[side]));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(26, 24);
        b->setEnabled(false);
        lay->addWidget(b);
        gateButtons_[side] = b;
        // The loop index becomes the Side passed to the handler, so GateNames, the GateIcon
        // letters and the handler all follow the same side numbering.
        connect(b, &QToolButton::clicked, this, [this, side] { NorthGateClick(static_cast<Side>(side)); });
    }
    tb2_->addWidget(pnl_);
}

// The order of steps matters. Menus and tool bars come before the languages, because
// EnumerateLanguages fills langMenu_ and localizes the actions. The languages come before any
// GetLangText call. The settings are read before RefreshRaceIcons. UpdateCommandStates runs before
// the window size is fixed.
void TMapEdit::FormCreate(const MapEditOptions& options)
{
    setObjectName(QStringLiteral("MapEdit"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    // Everything the program finds beside itself, wherever it was started from.
    ProgramFolder = options.ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : options.ProgramFolder;
    // A trailing slash is added so that names can be appended directly: a folder given as dir
    // becomes dir/, and the help root becomes dir/helpfiles.
    if (!ProgramFolder.endsWith(QLatin1Char('/')))
        ProgramFolder += QLatin1Char('/');
    SetHelpRoot(ProgramFolder + QStringLiteral("helpfiles"));
    SetHelpOwner(this);

    BuildMenus();
    BuildToolBars();

    // The grid sits on a dark work area that stays when the grid is hidden.
    gridArea_ = new QWidget(this);
    gridArea_->setObjectName(QStringLiteral("WorkArea"));
    gridArea_->setAutoFillBackground(true);
    QPalette pal = gridArea_->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    gridArea_->setPalette(pal);
    grid_ = new SectorGrid(*model_, gridArea_);
    grid_->move(2, 2);
    grid_->hide();
    // The work area is fixed at the grid's pixel size plus 2 pixels on each side, which matches
    // the grid's position at (2, 2).
    gridArea_->setFixedSize(GridPixelWidth + 4, GridPixelHeight + 4);
    setCentralWidget(gridArea_);
    connect(grid_, &SectorGrid::currentCellChanged, this, &TMapEdit::MapSelectCell);
    connect(grid_, &SectorGrid::selectionChanged, this, &TMapEdit::UpdateCommandStates);
    connect(grid_, &SectorGrid::cornerDoubleClicked, this, &TMapEdit::SelectAllClick);
    connect(grid_, &SectorGrid::sectorDoubleClicked, this, &TMapEdit::MapDblClick);

    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("Status"));
    status->setSizeGripEnabled(false);
    // Panel widths in pixels; the middle panel shows the current sector's name.
    const int widths[3] = {100, 200, 50};
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel(status);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanels_[i]->setFixedWidth(widths[i]);
        statusPanels_[i]->setFrameShape(QFrame::StyledPanel);
        statusPanels_[i]->setTextFormat(Qt::PlainText); // a sector name is never markup
        status->addWidget(statusPanels_[i]);
    }

    setWindowIcon(ProgramWindowIcon(ProgramIcon::Sectorforge));
    // Languages first: every text below comes from the active file.
    EnumerateLanguages(options.SystemLocaleId != 0 ? options.SystemLocaleId
                                                   : Language::LocaleIdOf(QLocale::system()));
    model_->CustomNames.clear();
    Random::SeedFromClock();
    appTitle_ = QLatin1String(AppTitle);
    model_->ShipTables = DefaultShipTables;
    model_->MapWidth = MaxCols;
    model_->MapHeight = MaxRows;
    setWindowTitle(EditorTitleText);
    ClipboardFormat = QLatin1String(SectorClipboardMime);
    model_->Names = TNameLists{};
    // The print dialog is made by the printing command when it is first used.

    mapFontId_ = QFontDatabase::addApplicationFont(ProgramFolder + QStringLiteral("Dareda.rud"));
    if (mapFontId_ >= 0)
        mapFontFamily_ = QFontDatabase::applicationFontFamilies(mapFontId_).value(0);

    model_->ClearGrid();
    model_->CurrentCol = 0;
    model_->CurrentRow = 0;
    model_->MapSaved = false;
    model_->MapIsNew = false;

    // Settings: the game's folder from the game's key, then our own store with a
    // default for every value it does not hold yet.
    const QString gameFolder = ReadGameFolder();
    model_->Settings.GameFolder = ToModelPath(gameFolder);
    const QString xmlDefault = Language::Active().Current().XMLFilename;
    model_->Settings.XMLFile = ToModelPath(xmlDefault);
    store_ = std::make_unique<SettingsStore>();
    // Missing values are written before ReadSettings, so every value read has something stored.
    // Write failures are only logged, and the start-up goes on.
    const QStringList failed = store_->WriteMissingDefaults(xmlDefault, gameFolder);
    if (!failed.isEmpty())
        qWarning("Settings that could not be written to %s: %s", qPrintable(store_->Location()),
                 qPrintable(failed.join(QStringLiteral(", "))));
    store_->ReadSettings(model_->Settings);
    RefreshRaceIcons();

    // The file-dialog requests are built once, with texts of the start-up language. The save
    // request reuses the open request's filter and extension.
    OpenProjectRequest = TOpenSave{this, GetLangText(QStringLiteral("OpenZvMHint")), {}, QStringLiteral("."),
                                   GetLangText(QStringLiteral("ZvMExt")), QStringLiteral("zvm")};
    OpenXMLRequest = TOpenSave{this, GetLangText(QStringLiteral("XMLHint")), {}, QStringLiteral("."),
                               GetLangText(QStringLiteral("FilterXML")), QStringLiteral("xml")};
    SaveProjectRequest = TOpenSave{this, GetLangText(QStringLiteral("SaveZvMHint")), {}, {},
                                   OpenProjectRequest.Filter, OpenProjectRequest.DefaultExt};

    // A failed registration is only logged; the window is built either way.
    if (options.RegisterFileTypes) {
        const FileTypeTexts texts{GetLangText(QStringLiteral("ShellZvM")), GetLangText(QStringLiteral("ShellZvS")),
                                  GetLangText(QStringLiteral("ShellZvI")), GetLangText(QStringLiteral("ShellCmd"))};
        std::vector<IconPicture> icons;
        for (int size : ProgramIconSizes())
            icons.push_back({size, ProgramIconPng(ProgramIcon::Sectorforge, size)});
        const FileTypeResult r = RegisterFileTypes(QCoreApplication::applicationFilePath(), texts, {}, icons);
        if (!r.Error.isEmpty())
            qWarning("File types not registered: %s", qPrintable(r.Error));
    }

    UpdateCommandStates();
    adjustSize();
    // The size is frozen at the layout's own size hint; together with the fixed work area, the
    // window cannot be resized.
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }

    CommandLineProject = options.CommandLineProject;
    // One pair of surrounding quotes is stripped, so a name given with quotes around it loses
    // them. The length test keeps a lone quote character as it is.
    if (CommandLineProject.size() >= 2 && CommandLineProject.startsWith(QLatin1Char('"'))
        && CommandLineProject.endsWith(QLatin1Char('"')))
        CommandLineProject = CommandLineProject.mid(1, CommandLineProject.size() - 2);
    // The project is opened before the window is shown; any error is reported once the event loop
    // runs.
    if (!CommandLineProject.isEmpty())
        OpenCommandLineProject();
}

// Reads argv[1] as raw bytes. Further arguments are ignored, and with no argument the result is an
// empty string.
QString CommandLineProjectOf(int argc, const char* const* argv)
{
    // QCoreApplication::arguments() would decode the name and replace the bytes of a
    // Windows-1251 name, and the file could not be opened.
    if (argc < 2 || !argv[1])
        return {};
    return PathFromBytes(QByteArray(argv[1]));
}

void TMapEdit::OpenCommandLineProject()
{
    // OpenProjectEitherVersion accepts both project formats. On success, OldVersion tells whether
    // the older format was read.
    const EitherVersionOpen opened = OpenProjectEitherVersion(*model_, CommandLineProject);
    if (!opened.Error.Failed()) {
        MapOpened(QFileInfo(CommandLineProject).fileName());
        if (opened.OldVersion)
            SetOldProjectRead(true);
        return;
    }
    // A file the user opened from the desktop that cannot be read is said so, once
    // the window is up, rather than leaving an empty window without a word.
    const QString text = ProjectCommands::LoadErrorText(CommandLineProject, opened.Error);
    // A zero-time single shot shows the message on the first turn of the event loop, after the
    // window is up. Because it is tied to this window, it does not run if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this, text] { ShowError(this, text); });
}

// StartUp loads the language list and returns the index of the language in force. One checkable
// action per language is added to the exclusive group, and each calls LangClick with its own
// index.
void TMapEdit::EnumerateLanguages(int systemLocaleId)
{
    Language& lang = Language::Active();
    const int index = lang.StartUp(ProgramFolder + QStringLiteral("languages"), systemLocaleId);
    const auto& langs = lang.Languages();
    for (size_t i = 0; i < langs.size(); ++i) {
        auto* a = new QAction(langs[i].Interface, langGroup_);
        a->setCheckable(true);
        a->setData(static_cast<int>(i));
        langMenu_->addAction(a);
        langActions_ << a;
        const int idx = static_cast<int>(i);
        connect(a, &QAction::triggered, this, [this, idx] { LangClick(idx); });
    }
    // Only a file chosen for the system's locale is marked; the English fallback is
    // active without a mark until the user picks an item.
    if (lang.MatchedSystemLocale() && index >= 0 && index < langActions_.size()) {
        langActions_[index]->setChecked(true);
        tickedLang_ = index;
    }
    SetGateGlyphs();
    LocalizeForm();
}

void TMapEdit::LangClick(int index)
{
    if (index < 0 || index >= langActions_.size())
        return;
    if (!LoadLanguage(index)) {
        // The file went away (or became unreadable) since the menu was filled: the
        // language in force stays, and so does its tick.
        langGroup_->setExclusive(false);
        for (int i = 0; i < langActions_.size(); ++i)
            langActions_[i]->setChecked(i == tickedLang_);
        langGroup_->setExclusive(true);
        const QString file = QDir::toNativeSeparators(Language::Active().Languages()[static_cast<size_t>(index)].IniFile);
        ShowError(this, FormatText(GetLangText(QStringLiteral("LangFileGone")), {file}));
        return;
    }
    langActions_[index]->setChecked(true);
    tickedLang_ = index;
}

// The unnamed test compares the caption with the old language's Noname before the switch. After
// the switch, an unnamed map gets the new language's Noname, while a file name passes through
// unchanged. When loading fails, nothing on the window changes.
bool TMapEdit::LoadLanguage(int index)
{
    // A map without a file is named in the language in force; a file keeps its name.
    const bool unnamed = !captionMap_.isEmpty() && captionMap_ == GetLangText(QStringLiteral("Noname"));
    if (!Language::Active().LoadIndex(index))
        return false;
    SetGateGlyphs();
    LocalizeForm();
    SetMapCaption(unnamed ? GetLangText(QStringLiteral("Noname")) : captionMap_);
    RetextHelpWindow();
    UpdateCommandStates();
    return true;
}

void TMapEdit::SetGateGlyphs()
{
    // Only locale ID 1049 selects the Cyrillic letters; every other language shows the Latin ones.
    const bool cyrillic = Language::Active().Current().LocaleID == 1049;
    for (int side = 0; side < 4; ++side)
        gateButtons_[side]->setIcon(GateIcon(side, cyrillic));
}

// Race colours come from the model and can change with the settings. The button and the menu item
// get the same new image.
void TMapEdit::RefreshRaceIcons()
{
    for (const RaceDef& r : Races) {
        const QIcon icon = RaceIcon(ColorOfRace(*model_, r.Code));
        Action(QLatin1String(r.Button))->setIcon(icon);
        Action(QLatin1String(r.Menu))->setIcon(icon);
    }
}

// Runs at start-up and after each language switch. Besides menus, hints and race names, it
// refreshes texts the window keeps in members (error title, untitled name, editor title, gate
// hint), which later messages and titles use.
void TMapEdit::LocalizeForm()
{
    UseQtTranslations(Language::Active().Current().LocaleID);
    LocalizeMenus(this, QStringLiteral("MapEdit.MainMenu"));
    LocalizeHints({tb1_, tb2_, pnl_}, QStringLiteral("MainToolbar.Hints"));
    ErrorText = GetLangText(QStringLiteral("Error"));
    UntitledText = LangText(QStringLiteral("Additional"), QStringLiteral("Untitled"));
    EditorTitleText = LangText(QStringLiteral("Additional"), QStringLiteral("EditorTitle"));
    GateHintText = LangText(QStringLiteral("Additional"), QStringLiteral("GateHint"));
    LoadRaceNames(*model_, Language::Active());
}

// FormShow runs on the first show only; later shows, for example after a minimise, skip it.
void TMapEdit::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Runs once, after the window is first shown, so its messages appear over the window. It reports
// unusable settings files, then finds the XML text file. If that file is missing or unreadable, it
// offers to choose one and reads the choice.
void TMapEdit::FormShow()
{
    // A settings file that is not a regular file, or too large to be one, was neither
    // read nor written, and will not be: said once with what follows from it, and the
    // run goes on with the defaults.
    UserFileError gameKeyWhy = UserFileError::None;
    // Each entry pairs a settings file found unusable with the language key that names the
    // consequence. An empty File means that file is usable, and nothing is shown for it.
    const QString gameKey = UnusableSettingsFile(GameKeyOrganisation, GameKeyApplication, &gameKeyWhy);
    const struct {
        QString File;
        UserFileError Why;
        const char* Consequence;
    } unusable[] = {{store_->UnusableFile(), store_->UnusableReason(), "SettingsNotKept"},
                    {gameKey, gameKeyWhy, "GameKeyNotRead"}};
    for (const auto& u : unusable) {
        if (!u.File.isEmpty())
            ShowError(this, UserFileErrorText(u.File, {u.Why, {}}) + QStringLiteral("\n\n")
                                + GetLangText(QLatin1String(u.Consequence)));
    }
    if (model_->Settings.GameFolder.empty())
        model_->Settings.GameFolder = ToModelPath(store_->ReadGameFolderSetting());
    const QString xml = store_->ReadXMLFile();
    model_->Settings.XMLFile = ToModelPath(xml);
    // Without the text file there are no object names and no sector editor: a missing
    // one, or one that is there but cannot be read (named with the reason), is asked for.
    const bool missing = xml.isEmpty() || !QFileInfo::exists(xml);
    UserFileResult why;
    if (!missing && FillNameLists(&why)) {
        UpdateCommandStates();
        return;
    }
    const QString problem = missing ? GetLangText(QStringLiteral("XMLNotFound")) : UserFileErrorText(xml, why);
    bool chosen = false;
    if (Ask(this, problem + QStringLiteral("\n\n") + GetLangText(QStringLiteral("XMLChooseNow")), ErrorText,
            AskButtons::YesNo, AskIcon::Error)
        == AskAnswer::Yes) {
        // The dialog works on a copy, so it offers the XMLFilter text while OpenXMLRequest keeps
        // its own FilterXML.
        TOpenSave req = OpenXMLRequest; // the stored request keeps its own filter
        req.Filter = GetLangText(QStringLiteral("XMLFilter"));
        if (ExecuteOpenDialog(req)) {
            model_->Settings.XMLFile = ToModelPath(req.FileName);
            KeepSettings();
            chosen = true;
        }
    }
    // A file that could not be read has been said; the one chosen instead is read now.
    if (missing || chosen)
        RefillNameLists();
    UpdateCommandStates();
}

// XMLFound is set from the path before the file is read, so it is false for an empty path or for a
// path that is not a regular file, such as a folder.
bool TMapEdit::FillNameLists(UserFileResult* why)
{
    const QString path = FromModelPath(model_->Settings.XMLFile);
    model_->XMLFound = !path.isEmpty() && QFileInfo(path).isFile();
    return FillObjectNameLists(*model_, why);
}

void TMapEdit::RefillNameLists()
{
    UserFileResult why;
    if (!FillNameLists(&why))
        ShowError(this, UserFileErrorText(FromModelPath(model_->Settings.XMLFile), why));
}

// Closing is refused when the user cancels, or when the chosen save does not happen.
void TMapEdit::closeEvent(QCloseEvent* e)
{
    if (ConfirmDropMap())
        e->accept();
    else
        e->ignore();
}

// Called from the destructor. It removes the map font only if it was loaded and writes every
// setting.
void TMapEdit::FormDestroy()
{
    if (mapFontId_ >= 0)
        QFontDatabase::removeApplicationFont(mapFontId_);
    mapFontId_ = -1;
    KeepSettings();
}

// Does nothing when the store was never created. Failures are logged and not shown to the user.
void TMapEdit::KeepSettings()
{
    if (!store_)
        return;
    const QStringList failed = store_->WriteAll(model_->Settings);
    if (!failed.isEmpty())
        qWarning("Settings that could not be written to %s: %s", qPrintable(store_->Location()),
                 qPrintable(failed.join(QStringLiteral(", "))));
}

AskAnswer TMapEdit::AskSaveProject()
{
    return Ask(this, GetLangText(QStringLiteral("ProjectNotSaved")), GetLangText(QStringLiteral("Warning")),
               AskButtons::YesNoCancel, AskIcon::Warning);
}

// No question is asked when no map is open or the map is saved. Yes saves, and allows the map to
// be dropped only if the save happened. No drops the unsaved changes. Cancel, or closing the box,
// keeps the map.
bool TMapEdit::ConfirmDropMap()
{
    if (!mapOpen_ || model_->MapSaved)
        return true;
    switch (AskSaveProject()) {
    case AskAnswer::Yes: return SaveMapClick(); // a save that did not happen keeps the map
    case AskAnswer::No: return true;
    default: return false;
    }
}

// Without a SaveMapHook, nothing is saved and the result is false, so a caller keeps the map.
bool TMapEdit::SaveMapClick()
{
    if (!SaveMapHook)
        return false;
    const bool saved = SaveMapHook();
    UpdateCommandStates();
    return saved;
}

// A name with no action is ignored. Attaching marks the command, so UpdateCommandStates may enable
// it; an empty handler only marks it. Each call adds a separate connection, so attaching the same
// command twice runs both handlers.
void TMapEdit::AttachCommand(const QString& menuName, std::function<void()> handler)
{
    QAction* a = Action(menuName);
    if (!a)
        return;
    attached_.insert(menuName);
    if (handler)
        connect(a, &QAction::triggered, this, [h = std::move(handler)] { h(); });
    UpdateCommandStates();
}

// Each computed state is ANDed with the command being attached: MapInfo computed as on but not yet
// attached stays disabled. Save and Save As also count as attached whenever SaveMapHook is set.
void TMapEdit::UpdateCommandStates()
{
    CommandInputs in;
    in.MapOpen = mapOpen_;
    in.Selection = grid_ ? grid_->Selection() : CellRect{};
    in.LinksShown = Action("Links")->isChecked();
    in.OldProjectRead = oldProjectRead_;
    const CommandStates s = ComputeCommandStates(*model_, in);

    for (const CommandDef& c : Commands) {
        const QString menuName = QLatin1String(c.Menu);
        bool on = s.*(c.State);
        if (menuName == QLatin1String("SaveMap") || menuName == QLatin1String("SaveMapAs"))
            on = on && (attached_.contains(menuName) || SaveMapHook);
        else
            on = on && attached_.contains(menuName);
        Action(menuName)->setEnabled(on);
        if (c.Button)
            Action(QLatin1String(c.Button))->setEnabled(on);
    }
    // Race buttons follow s.Races, while the race menu items follow s.AddSector, so the two can
    // differ.
    for (const RaceDef& r : Races) {
        Action(QLatin1String(r.Button))->setEnabled(s.Races);
        Action(QLatin1String(r.Menu))->setEnabled(s.AddSector);
    }
    // The Links check is set from the computed LinksDown, so menu item and button always end up
    // agreeing with the model's state.
    Action("Links")->setChecked(s.LinksDown);
    Action("LinksBtn")->setChecked(s.LinksDown);
    for (int side = 0; side < 4; ++side) {
        gateButtons_[side]->setEnabled(s.GateEnabled[static_cast<size_t>(side)]);
        gateButtons_[side]->setChecked(s.GateDown[static_cast<size_t>(side)]);
    }
}

// An empty name restores the plain titles. Any other name adds the same suffix to both the window
// title and appTitle_: map A gives the editor title followed by " - [A]".
void TMapEdit::SetMapCaption(const QString& mapName)
{
    captionMap_ = mapName;
    if (mapName.isEmpty()) {
        setWindowTitle(EditorTitleText);
        appTitle_ = QLatin1String(AppTitle);
        return;
    }
    const QString suffix = FormatText(QStringLiteral(" - [%s]"), {mapName});
    setWindowTitle(EditorTitleText + suffix);
    appTitle_ = QLatin1String(AppTitle) + suffix;
}

void TMapEdit::MapOpened(const QString& mapName)
{
    mapOpen_ = true;
    grid_->show();
    grid_->setFocus();
    SetMapCaption(mapName);
    // Column 0, row 0 becomes current, so the status panel and command states describe the first
    // sector of the new map.
    grid_->SetCurrentCell(0, 0); // runs MapSelectCell, which sets the command states
    grid_->update();
}

// The name is looked up by column, then row, in SectorTexts, so col and row must lie inside the
// grid.
void TMapEdit::MapSelectCell(int col, int row)
{
    model_->CurrentCol = col;
    model_->CurrentRow = row;
    // A name wider than the panel ends in "..." where the panel ends, not in half a letter.
    const std::string& name = model_->SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)].Name;
    QLabel* panel = statusPanels_[1];
    ShowNameIn(panel, OneLineText(name));
    UpdateCommandStates();
}

// A double-click opens the sector editor only on an existing sector, with the XML file found and
// the command enabled. It goes through the action, so the handler attached to SectorEdit runs.
void TMapEdit::MapDblClick(int col, int row)
{
    if (model_->HasSector(col, row) && model_->XMLFound && Action("SectorEdit")->isEnabled())
        Action("SectorEdit")->trigger();
}

// Returns false when the user keeps the current map. The new map's caption is the current
// language's Noname.
bool TMapEdit::NewMapClick()
{
    if (!ConfirmDropMap())
        return false;
    NewMap(*model_, Language::Active().Current().ZvLangID);
    MapOpened(GetLangText(QStringLiteral("Noname")));
    return true;
}

// Only the new-map flag and the jump links are reset here; the grid is hidden and the status panel
// for the sector name is cleared.
void TMapEdit::CloseMapClick()
{
    if (!ConfirmDropMap())
        return;
    model_->MapIsNew = false;
    model_->JumpLinks.fill(TJumpLink{});
    model_->JumpLinkCount = 0;
    mapOpen_ = false;
    grid_->hide();
    statusPanels_[1]->clear();
    SetMapCaption(QString());
    UpdateCommandStates();
}

void TMapEdit::SelectAllClick()
{
    if (!mapOpen_)
        return;
    // Selects every cell, from the first one to column MapWidth - 1, row MapHeight - 1.
    grid_->SetSelection(CellRect{0, 0, model_->MapWidth - 1, model_->MapHeight - 1});
    UpdateCommandStates();
}

void TMapEdit::LinksBtnClick()
{
    // The menu item has already toggled itself; the button follows it.
    const bool on = Action("Links")->isChecked();
    Action("LinksBtn")->setChecked(on);
    grid_->SetShowLinks(on);
}

void TMapEdit::DelSectorClick()
{
    if (!mapOpen_)
        return;
    // Only Yes deletes; No and Cancel both keep the sectors.
    if (Ask(this, GetLangText(QStringLiteral("ConfirmSectorDel")), GetLangText(QStringLiteral("SectorDel")),
            AskButtons::YesNoCancel, AskIcon::Warning)
        != AskAnswer::Yes)
        return;
    DeleteSectorsInRect(*model_, grid_->Selection());
    UpdateCommandStates();
    grid_->update();
}

void TMapEdit::RaseCorvanClick(int race)
{
    if (!mapOpen_)
        return;
    // When no sector changed race, neither the command states nor the grid are refreshed.
    if (SetRaceInRect(*model_, grid_->Selection(), static_cast<uint8_t>(race)) == 0)
        return;
    UpdateCommandStates();
    grid_->update();
}

// The button has already toggled when the click arrives. Checked means add a gate pair on that
// side of the current sector; unchecked means remove it. When the gates are full, the button is
// unchecked again and the error is shown.
void TMapEdit::NorthGateClick(Side side)
{
    QToolButton* b = gateButtons_[static_cast<int>(side)];
    const int c = model_->CurrentCol, r = model_->CurrentRow;
    if (b->isChecked()) {
        const GatePairResult res = AddGatePair(*model_, c, r, side);
        if (res == GatePairResult::Full) {
            b->setChecked(false);
            ShowError(this, GetLangText(QStringLiteral("GatesFull")));
        }
    } else {
        RemoveGatePair(*model_, c, r, side);
    }
    UpdateCommandStates();
    grid_->update();
}

void TMapEdit::ContentClick() { ShowHelpTopic(QStringLiteral("index")); }

// AboutHook, when set, replaces the plain message box with the title.
void TMapEdit::AboutMeClick()
{
    if (AboutHook) {
        AboutHook();
        return;
    }
    ShowInfo(this, appTitle_ + QStringLiteral("\nSectorforge"), appTitle_);
}

namespace {
// The subject is added as a query item, so spaces and other characters in it are encoded in the
// URL.
QUrl MailUrl(const char* subject)
{
    QUrl url(QStringLiteral("mailto:") + QLatin1String(WebLinks::SupportMail));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), QString::fromUtf8(subject));
    url.setQuery(q);
    return url;
}
} // namespace

// Links open through OpenUrl, which the constructor sets to the desktop service.
void TMapEdit::FoundErrorClick() { OpenUrl(MailUrl(WebLinks::BugSubject)); }
void TMapEdit::SuggestClick() { OpenUrl(MailUrl(WebLinks::SuggestSubject)); }
void TMapEdit::WebClick() { OpenUrl(QUrl(QLatin1String(WebLinks::ProgramPage))); }
void TMapEdit::PilotSiteClick() { OpenUrl(QUrl(QLatin1String(WebLinks::CommunitySite))); }
void TMapEdit::MakerSiteClick() { OpenUrl(QUrl(QLatin1String(WebLinks::GamePage))); }

// close() goes through closeEvent, so an unsaved map is asked about just as with the window's
// close button.
void TMapEdit::QuitClick() { close(); }

} // namespace zv
