// The export command's work without its dialog: writes the map as the game's
// universe XML and, when a second path is given, its texts as a text XML. Both files
// are built in memory first and each is replaced atomically, so a failed write never
// leaves a half-written file. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/xml/text_xml_writer.h"

#include <QString>

namespace zv {

struct ExportRequest {
    QString UniversePath;
    QString TextPath;       // empty: no text XML
    bool WriteDust = true;
    bool AddShuttle = false;
    TextXmlWriteOptions Text;
};

enum class ExportStatus { Done, NoUniversePath, SamePath, WriteFailed };

struct ExportOutcome {
    ExportStatus Status = ExportStatus::Done;
    QString FailedPath; // WriteFailed: the file that could not be written
    QString Error;      // WriteFailed: the system's reason (without the path)
};

// True when both paths name the same file (also through a link).
bool SameFile(const QString& a, const QString& b);

// Writes the universe XML, then the text XML. The gates written with a default angle
// keep it in the map once the universe XML is written. Nothing is written for
// NoUniversePath or SamePath; after a failed text XML the universe XML stays written.
ExportOutcome ExportMap(MapModel& model, const ExportRequest& request);

} // namespace zv
