// The main window's project and clipboard commands: Open, Open 2.3, Save and Save As
// of the project files, and Copy, Cut and Paste of whole sectors through the system
// clipboard. One ProjectCommands object lives as a child of the main window, which
// attaches it at the end of its construction; the file formats and the payload rules
// live in project_file.h and sector_clipboard.h.
#pragma once

#include <QObject>
#include <QString>

#include <cstddef>

namespace zv {

class TMapEdit;
struct ProjectError;

class ProjectCommands : public QObject {
    Q_OBJECT
public:
    explicit ProjectCommands(TMapEdit& window);

    // Each command as its menu item runs it. The open commands ask about unsaved
    // changes first; the save commands return true when the map reached its file.
    void OpenMapClick();
    void LoadPrj23Click();
    bool SaveMapClick();
    bool SaveMapAsClick();
    void CopySectorBtnClick();
    void CutSectorBtnClick();
    void PasteSectorBtnClick();

    // The text shown when path could not be opened: the file's name, then the language
    // text of the error's key; or, for a file that could not be read, the system's
    // message, which names the file itself.
    static QString LoadErrorText(const QString& path, const ProjectError& err);

    // The longest sector name or description Copy and Cut put on the clipboard
    // (SectorPayloadTextLimit; tests lower it).
    size_t ClipboardTextLimit;

private:
    void OpenWith(bool oldVersion);
    bool SaveTo(const QString& path);
    bool CopySectorToClipboard();
    void SectorChanged();

    TMapEdit& w_;
};

// Creates the commands for the window and connects them to its menu items and
// buttons (and its Save hook). The window owns the object returned.
ProjectCommands* AttachProjectCommands(TMapEdit& window);

} // namespace zv
