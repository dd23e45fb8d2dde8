// The main window's map-wide dialog commands: Options (the settings dialog), Map
// information, Ship tables, Gate check and Object search. One MapDialogCommands object
// lives as a child of the main window, which attaches it at the end of its
// construction. Each command creates its dialog for one use, reads what it needs from
// the dialog after it closes and then destroys it.
#pragma once

#include "editor/core/forms/shared_dialogs.h"

#include <QObject>

namespace zv {

class TMapEdit;

class MapDialogCommands : public QObject {
    Q_OBJECT
public:
    explicit MapDialogCommands(TMapEdit& window);

    void EditorCFGClick();
    void MapInfoClick();
    void FabricsClick();
    void MoveGateClick();
    void FindObjectBtnClick();

    // The choosers of the settings dialog keep their last file and folder for the run.
    TOpenSave ConfigXMLRequest, ConfigFolderRequest;

private:
    TMapEdit& w_;
};

// Creates the commands for the window and connects them to their menu items and
// buttons. The window owns the object returned.
MapDialogCommands* AttachMapDialogCommands(TMapEdit& window);

} // namespace zv
