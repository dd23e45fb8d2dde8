#include "editor/core/forms/map_dialog_commands.h"

#include "editor/core/forms/asker.h"
#include "editor/core/forms/config_dialog.h"
#include "editor/core/forms/find_object_dialog.h"
#include "editor/core/forms/gate_check_dialog.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/map_info_dialog.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/forms/ship_tables_dialog.h"
#include "editor/core/language.h"
#include "editor/core/object_search.h"

#include <QCheckBox>

namespace zv {

MapDialogCommands::MapDialogCommands(TMapEdit& window) : QObject(&window), w_(window)
{
    setObjectName(QStringLiteral("MapDialogCommands"));
    ConfigXMLRequest.InitialDir = QStringLiteral(".");
}

void MapDialogCommands::EditorCFGClick()
{
    MapModel& m = w_.Model();
    // The text XML chooser asks as the start-up question does.
    ConfigXMLRequest.Title = w_.OpenXMLRequest.Title;
    ConfigXMLRequest.Filter = w_.OpenXMLRequest.Filter;
    ConfigXMLRequest.DefaultExt = w_.OpenXMLRequest.DefaultExt;
    ConfigFolderRequest.Title = GetLangText(QStringLiteral("SelFolder"));
    bool accepted = false;
    {
        TCFG dialog(&w_, ConfigXMLRequest, ConfigFolderRequest);
        dialog.ShowSettings(m.Settings);
        accepted = dialog.exec() == QDialog::Accepted;
        if (accepted)
            dialog.StoreSettings(m.Settings);
    }
    if (accepted) {
        w_.KeepSettings(); // kept now, not only at a normal end of the program
        // The same test as at start. A user who declined the question at start-up gets
        // the sector editor without a restart.
        w_.RefillNameLists();
        w_.RefreshRaceIcons();
        w_.UpdateCommandStates();
    }
    w_.Grid()->update(); // new colours show at once
}

void MapDialogCommands::MapInfoClick()
{
    MapModel& m = w_.Model();
    TAboutMap dialog(&w_);
    dialog.ShowInfo(m.MapInfo);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.StoreInfo(m.MapInfo);
    m.MapSaved = false;
}

void MapDialogCommands::FabricsClick()
{
    MapModel& m = w_.Model();
    const bool before = m.Settings.SaveShipsTable;
    TStatInfo dialog(&w_, m);
    dialog.SaveTable->setChecked(before);
    dialog.exec(); // the tables change while it is open; there is no Cancel
    m.Settings.SaveShipsTable = dialog.SaveTable->isChecked();
    // Unticking counts as a change too: quitting without saving would lose the choice.
    if (m.Settings.SaveShipsTable || m.Settings.SaveShipsTable != before)
        m.MapSaved = false;
}

void MapDialogCommands::MoveGateClick()
{
    TSetGates dialog(&w_, w_.Model());
    dialog.exec(); // the grid does not show gate positions: nothing to repaint
}

void MapDialogCommands::FindObjectBtnClick()
{
    const CellRect selection = w_.Grid()->Selection();
    bool inSelection = false;
    if (selection.Right > selection.Left || selection.Bottom > selection.Top) {
        const AskAnswer a = Ask(&w_, GetLangText(QStringLiteral("SearchOptions")),
                                GetLangText(QStringLiteral("SearchObj")), AskButtons::YesNoCancel, AskIcon::Question);
        if (a == AskAnswer::Cancel)
            return;
        inSelection = a == AskAnswer::Yes;
    }
    TFindObj dialog(&w_, w_.Model(), SearchArea(w_.Model(), selection, inSelection));
    dialog.exec();
}

MapDialogCommands* AttachMapDialogCommands(TMapEdit& window)
{
    auto* cmds = new MapDialogCommands(window);
    window.AttachCommand(QStringLiteral("EditorCFG"), [cmds] { cmds->EditorCFGClick(); });
    window.AttachCommand(QStringLiteral("MapInfo"), [cmds] { cmds->MapInfoClick(); });
    window.AttachCommand(QStringLiteral("Fabrics"), [cmds] { cmds->FabricsClick(); });
    window.AttachCommand(QStringLiteral("MoveGate"), [cmds] { cmds->MoveGateClick(); });
    window.AttachCommand(QStringLiteral("FindObject"), [cmds] { cmds->FindObjectBtnClick(); });
    return cmds;
}

} // namespace zv
