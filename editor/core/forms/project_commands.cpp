#include "editor/core/forms/project_commands.h"

#include "editor/core/forms/asker.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/format_text.h"
#include "editor/core/language.h"
#include "editor/core/project_file.h"
#include "editor/core/sector_clipboard.h"
#include "editor/core/sector_commands.h"
#include "editor/core/user_file.h"

#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <string_view>

namespace zv {

namespace {

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

QString ModelPath(const MapModel& model)
{
    return PathFromBytes(QByteArray::fromStdString(model.ProjectFileName));
}

} // namespace

ProjectCommands::ProjectCommands(TMapEdit& window)
    : QObject(&window), ClipboardTextLimit(SectorPayloadTextLimit), w_(window)
{
    setObjectName(QStringLiteral("ProjectCommands"));
}

QString ProjectCommands::LoadErrorText(const QString& path, const ProjectError& err)
{
    // A file error (cannot open, not a regular file, too large) names its file in its
    // own words: the project or its information file, so the path is not repeated.
    if (err.Key.empty())
        return err.Text;
    // The keyed texts ("The map file is damaged...") say nothing of which file: the
    // name comes first, so the user knows which one to look at.
    QString text = GetLangText(QString::fromStdString(err.Key));
    // A language file that lacks the key still gets a message, never an empty box.
    if (text.isEmpty())
        text = GetLangText(QStringLiteral("WrongData"));
    if (text.isEmpty())
        text = QString::fromStdString(err.Key);
    return path + QStringLiteral("\n\n") + text;
}

void ProjectCommands::OpenMapClick() { OpenWith(false); }
void ProjectCommands::LoadPrj23Click() { OpenWith(true); }

void ProjectCommands::OpenWith(bool oldVersion)
{
    if (!w_.ConfirmDropMap())
        return;
    // The request keeps the chosen name, so the next dialog starts with it.
    if (!ExecuteOpenDialog(w_.OpenProjectRequest))
        return;
    const QString path = w_.OpenProjectRequest.FileName;
    // The loaders read the whole file aside and swap it in only when it was good, so
    // after an error the open map, its file name and its unsaved state are as before.
    const ProjectError err = oldVersion ? OpenProjectV23(w_.Model(), path) : OpenProject(w_.Model(), path);
    if (err.Failed()) {
        ShowError(&w_, LoadErrorText(path, err));
        return;
    }
    if (oldVersion)
        w_.SetOldProjectRead(true);
    w_.MapOpened(FileNameOf(path));
}

bool ProjectCommands::SaveMapClick()
{
    // A map that has never had a file (new, or imported) is named first.
    if (w_.Model().MapIsNew || w_.Model().ProjectFileName.empty())
        return SaveMapAsClick();
    return SaveTo(ModelPath(w_.Model()));
}

bool ProjectCommands::SaveMapAsClick()
{
    if (!ExecuteSaveDialog(w_.SaveProjectRequest))
        return false;
    return SaveTo(w_.SaveProjectRequest.FileName);
}

bool ProjectCommands::SaveTo(const QString& path)
{
    // On failure the model keeps its old file name and unsaved state, and the
    // previous file on disk stays whole.
    const QString err = SaveProjectFile(w_.Model(), path, Language::Active().Current().ZvLangID);
    if (!err.isEmpty()) {
        ShowError(&w_, err);
        return false;
    }
    w_.SetMapCaption(FileNameOf(path));
    w_.UpdateCommandStates();
    return true;
}

bool ProjectCommands::CopySectorToClipboard()
{
    const MapModel& m = w_.Model();
    const int c = m.CurrentCol, r = m.CurrentRow;
    if (!m.HasSector(c, r))
        return false;
    const std::string payload = BuildSectorPayload(m, c, r, ClipboardTextLimit);
    // A text too long for the payload's count: the clipboard keeps what it held, and a
    // cut keeps the sector, which would otherwise be gone with nothing to paste back.
    if (payload.empty()) {
        ShowError(&w_, FormatText(GetLangText(QStringLiteral("SectorTooLongToCopy")),
                                  {static_cast<int64_t>(std::min(ClipboardTextLimit, SectorPayloadTextLimit))}));
        return false;
    }
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(SectorClipboardMime),
                  QByteArray(payload.data(), static_cast<qsizetype>(payload.size())));
    QGuiApplication::clipboard()->setMimeData(mime); // the clipboard owns it now
    return true;
}

void ProjectCommands::CopySectorBtnClick()
{
    if (!w_.MapOpen())
        return;
    CopySectorToClipboard();
    w_.UpdateCommandStates();
}

void ProjectCommands::CutSectorBtnClick()
{
    if (!w_.MapOpen() || !CopySectorToClipboard())
        return;
    CutSector(w_.Model(), w_.Model().CurrentCol, w_.Model().CurrentRow);
    SectorChanged();
}

void ProjectCommands::PasteSectorBtnClick()
{
    MapModel& m = w_.Model();
    const int c = m.CurrentCol, r = m.CurrentRow;
    // Nothing outside the map in use is ever saved, so nothing is put there.
    if (!w_.MapOpen() || !InMap(m, c, r))
        return;
    QByteArray data;
    if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData())
        data = mime->data(QLatin1String(SectorClipboardMime));
    // The payload is checked whole before the cell or its neighbours' gates change.
    const std::string_view bytes(data.constData(), static_cast<size_t>(data.size()));
    if (!PasteSectorBytes(m, c, r, bytes)) {
        ShowError(&w_, GetLangText(QStringLiteral("WrongData")));
        return;
    }
    SectorChanged();
}

void ProjectCommands::SectorChanged()
{
    // Re-selecting the cell refreshes its name in the status bar and every state
    // that depends on whether it holds a sector.
    w_.MapSelectCell(w_.Model().CurrentCol, w_.Model().CurrentRow);
    w_.Grid()->update();
}

ProjectCommands* AttachProjectCommands(TMapEdit& window)
{
    auto* cmds = new ProjectCommands(window);
    window.SaveMapHook = [cmds] { return cmds->SaveMapClick(); };
    window.AttachCommand(QStringLiteral("OpenMap"), [cmds] { cmds->OpenMapClick(); });
    window.AttachCommand(QStringLiteral("LoadPrj23"), [cmds] { cmds->LoadPrj23Click(); });
    window.AttachCommand(QStringLiteral("SaveMapAs"), [cmds] { cmds->SaveMapAsClick(); });
    window.AttachCommand(QStringLiteral("CopySector"), [cmds] { cmds->CopySectorBtnClick(); });
    window.AttachCommand(QStringLiteral("CutSector"), [cmds] { cmds->CutSectorBtnClick(); });
    window.AttachCommand(QStringLiteral("PasteSector"), [cmds] { cmds->PasteSectorBtnClick(); });
    return cmds;
}

} // namespace zv
