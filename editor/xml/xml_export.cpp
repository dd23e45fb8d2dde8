#include "editor/xml/xml_export.h"

#include "editor/core/save_file.h"
#include "editor/xml/universe_writer.h"

#include <QFileInfo>

#include <optional>
#include <string>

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

namespace {

// The writer's error text names the file; the outcome keeps only the reason after
// it, since the message box names the path itself, in the interface's language.
QString ReasonOnly(const QString& error, const QString& path)
{
    const qsizetype at = error.indexOf(path);
    if (at < 0)
        return error;
    QString rest = error.mid(at + path.size());
    qsizetype skip = 0;
    while (skip < rest.size() && (rest[skip] == u':' || rest[skip].isSpace()))
        ++skip;
    rest.remove(0, skip);
    return rest.isEmpty() ? error : rest;
}

} // namespace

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
    // Both files are made and measured before either is written: one longer than its
    // reader takes could never be imported again, and refusing it then leaves both old
    // files as they were rather than one of them replaced.
    auto tooLarge = [&](ExportStatus status, const QString& path, int64_t limit) {
        outcome.Status = status;
        outcome.FailedPath = path;
        outcome.Limit = limit;
        return outcome;
    };
    const std::string universe = BuildUniverseXml(model, options);
    if (static_cast<int64_t>(universe.size()) > request.Limits.Universe)
        return tooLarge(ExportStatus::UniverseTooLarge, request.UniversePath, request.Limits.Universe);
    std::optional<std::string> texts;
    if (!request.TextPath.isEmpty()) {
        texts = BuildTextXmlWithin(model, request.Text, request.Limits.Text);
        if (!texts)
            return tooLarge(ExportStatus::TextTooLarge, request.TextPath, request.Limits.Text);
    }
    QString error = WriteFileAtomically(request.UniversePath, universe);
    if (!error.isEmpty()) {
        outcome.Status = ExportStatus::WriteFailed;
        outcome.FailedPath = request.UniversePath;
        outcome.Error = ReasonOnly(error, request.UniversePath);
        return outcome;
    }
    StoreDefaultGateAngles(model);
    if (texts) {
        error = WriteFileAtomically(request.TextPath, *texts);
        if (!error.isEmpty()) {
            outcome.Status = ExportStatus::WriteFailed;
            outcome.FailedPath = request.TextPath;
            outcome.Error = ReasonOnly(error, request.TextPath);
        }
    }
    return outcome;
}

} // namespace zv
