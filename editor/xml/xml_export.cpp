#include "editor/xml/xml_export.h"

#include "editor/core/save_file.h"
#include "editor/xml/universe_writer.h"

#include <QFileInfo>

namespace zv {

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

ExportOutcome ExportMap(MapModel& model, const ExportRequest& request)
{
    ExportOutcome outcome;
    if (request.UniversePath.isEmpty()) {
        outcome.Status = ExportStatus::NoUniversePath;
        return outcome;
    }
    if (SameFile(request.UniversePath, request.TextPath)) {
        outcome.Status = ExportStatus::SamePath;
        return outcome;
    }
    UniverseWriteOptions options;
    options.WriteDust = request.WriteDust;
    options.AddShuttle = request.AddShuttle;
    const std::string universe = BuildUniverseXml(model, options);
    QString error = WriteFileAtomically(request.UniversePath, universe);
    if (!error.isEmpty()) {
        outcome.Status = ExportStatus::WriteFailed;
        outcome.FailedPath = request.UniversePath;
        outcome.Error = error;
        return outcome;
    }
    StoreDefaultGateAngles(model);
    if (!request.TextPath.isEmpty()) {
        error = WriteFileAtomically(request.TextPath, BuildTextXml(model, request.Text));
        if (!error.isEmpty()) {
            outcome.Status = ExportStatus::WriteFailed;
            outcome.FailedPath = request.TextPath;
            outcome.Error = error;
        }
    }
    return outcome;
}

} // namespace zv
