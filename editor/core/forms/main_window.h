// TMapEdit, the main window Sectorforge opens to: menus, the two tool bars, the four
// neighbour-gate buttons, the sector grid and the status bar; start-up (languages,
// settings, file types, command line), the first showing (the game's text XML and the
// name lists), the close question and the settings written back at the end. It owns
// the one MapModel of the run. Commands of other windows attach to its menu items by
// name (AttachCommand); the rules behind the commands live in sector_commands.h.
#pragma once

#include "editor/core/forms/asker.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/map_model.h"
#include "editor/core/sector_commands.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QUrl>

#include <functional>
#include <memory>

class QActionGroup;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace zv {

class SectorGrid;
class SettingsStore;
struct UserFileResult;

// Our own addresses, kept in one place.
namespace WebLinks {
constexpr const char* SupportMail = "feedback@sectorforge.example.org";
// The subjects are the ones our support mail is sorted by (UTF-8).
constexpr const char* BugSubject = "Найдена ошибка в Zv Map Editor";
constexpr const char* SuggestSubject = "Предложения по Zv Map Editor";
constexpr const char* ProgramPage = "https://sectorforge.example.org/";
constexpr const char* CommunitySite = "https://pilots.sectorforge.example.org/";
constexpr const char* GamePage = "https://sectorforge.example.org/zv-deep-reach/";
} // namespace WebLinks

struct MapEditOptions {
    QString ProgramFolder;      // where languages/, helpfiles/ and Dareda.rud lie; "" = the program's
    QString CommandLineProject; // a project named on the command line
    int SystemLocaleId = 0;     // 0 = the system's locale
    bool RegisterFileTypes = true;
};

// The project named on the command line, from argv as the application left it (its
// own options taken out), byte for byte: a name that is not valid UTF-8 is kept as it
// is on the disk, so the file is found. "" when none is named.
QString CommandLineProjectOf(int argc, const char* const* argv);

class TMapEdit : public QMainWindow {
    Q_OBJECT
public:
    explicit TMapEdit(const MapEditOptions& options = {}, QWidget* parent = nullptr);
    ~TMapEdit() override;

    MapModel& Model() { return *model_; }
    const MapModel& Model() const { return *model_; }
    SectorGrid* Grid() const { return grid_; }
    // A menu item or tool-bar button by its name ("NewMap", "NewMapBtn", "RaseCorvan").
    QAction* Action(const QString& name) const { return actions_.value(name); }
    QToolButton* GateButton(Side side) const { return gateButtons_[static_cast<int>(side)]; }
    QLabel* StatusPanel(int i) const { return statusPanels_[i]; }
    bool MapOpen() const { return mapOpen_; }
    QString ApplicationTitle() const { return appTitle_; }
    QString MapFontFamily() const { return mapFontFamily_; }

    // Connects a command of a later window to its menu item (and to the tool-bar button
    // of the same command); from then on the item follows the command states.
    void AttachCommand(const QString& menuName, std::function<void()> handler);
    bool IsAttached(const QString& menuName) const { return attached_.contains(menuName); }

    // The Save command (the project files attach it): true when the map was saved.
    std::function<bool()> SaveMapHook;
    // The about window, once there is one.
    std::function<void()> AboutHook;
    // Opens mail and web links (tests replace it).
    std::function<void(const QUrl&)> OpenUrl;

    // Re-reads every command state from the model and the selection.
    void UpdateCommandStates();
    // After another command filled the model with a map (a project read, an import):
    // shows the grid at cell (0, 0), enables the map commands, names the map in the caption.
    void MapOpened(const QString& mapName);
    // Caption with a map name ("" = no map).
    void SetMapCaption(const QString& mapName);
    // Repaints the owner icons of the tool bar and the sector menu in the race colours
    // of the settings (after the settings dialog changed them).
    void RefreshRaceIcons();
    // XMLFound from the settings' text XML, then the name lists from it; a file that
    // is there but cannot be read is named in an error box with the reason. The settings
    // dialog runs it, and the first showing for a file chosen at its question.
    void RefillNameLists();
    // Writes the settings to the store at once, so that a choice a dialog confirmed
    // survives a program that is killed before its normal end.
    void KeepSettings();
    // Marks that a version 2.3 project was read (its menu item becomes available).
    void SetOldProjectRead(bool on) { oldProjectRead_ = on; UpdateCommandStates(); }

    // The unsaved-changes question; Yes, No or Cancel.
    AskAnswer AskSaveProject();
    // The guard before dropping the open map: true when the command may go on. "Yes"
    // followed by a save that failed or was cancelled counts as Cancel.
    bool ConfirmDropMap();

    // The dialog requests prepared at start-up; the file commands use them.
    TOpenSave OpenProjectRequest, OpenXMLRequest, SaveProjectRequest;
    QString ClipboardFormat;    // the sector clipboard's format name
    QString ProgramFolder;      // with a trailing "/"
    QString CommandLineProject; // the project named on the command line, quotes removed
    QString ErrorText, UntitledText, EditorTitleText, GateHintText;

public slots:
    bool NewMapClick();
    void CloseMapClick();
    void SelectAllClick();
    void LinksBtnClick();
    void DelSectorClick();
    void RaseCorvanClick(int race);
    void NorthGateClick(Side side);
    void ContentClick();
    void AboutMeClick();
    void FoundErrorClick();
    void SuggestClick();
    void WebClick();
    void PilotSiteClick();
    void MakerSiteClick();
    void QuitClick();
    bool SaveMapClick();
    void MapSelectCell(int col, int row);
    void MapDblClick(int col, int row);
    void LangClick(int index);
    void LocalizeForm();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate(const MapEditOptions& options);
    void FormShow();
    void FormDestroy();
    void BuildMenus();
    void BuildToolBars();
    QAction* MakeAction(const QString& name, const QString& icon = {});
    void EnumerateLanguages(int systemLocaleId);
    bool LoadLanguage(int index);
    void SetGateGlyphs();
    void OpenCommandLineProject();
    // XMLFound and the name lists from the settings' text XML; false, with the reason in
    // why, when the file is there but cannot be read.
    bool FillNameLists(UserFileResult* why);

    std::unique_ptr<MapModel> model_;
    std::unique_ptr<SettingsStore> store_;
    SectorGrid* grid_ = nullptr;
    QWidget* gridArea_ = nullptr;
    QToolBar* tb1_ = nullptr;
    QToolBar* tb2_ = nullptr;
    QWidget* pnl_ = nullptr;
    QMenu* langMenu_ = nullptr;
    QActionGroup* langGroup_ = nullptr;
    QList<QAction*> langActions_;
    int tickedLang_ = -1; // the language item ticked for the language in force, or none
    QToolButton* gateButtons_[4] = {};
    QLabel* statusPanels_[3] = {};
    QHash<QString, QAction*> actions_;
    QSet<QString> attached_;
    QString appTitle_;
    QString captionMap_; // the map named in the caption, kept for a language switch
    QString mapFontFamily_;
    int mapFontId_ = -1;
    bool mapOpen_ = false;
    bool shown_ = false;
    bool oldProjectRead_ = false;
};

} // namespace zv
