// The export command's work without its dialog: writes the map as the game's
// universe XML and, when a second path is given, its texts as a text XML. Both files
// are built in memory first and each is replaced atomically, so a failed write never
// leaves a half-written file. GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/text_xml.h"
#include "editor/xml/text_xml_writer.h"
#include "editor/xml/universe_reader.h"

#include <QString>

#include <cstdint>

namespace zv {

// The longest files the export writes: the most their readers take back (tests lower
// them). A longer file is refused before either file is written.
struct ExportLimits {
    int64_t Universe = UniverseFileLimit;
    int64_t Text = MaxTextXmlFileSize;
};

struct ExportRequest {
    QString UniversePath;
    QString TextPath;       // empty: no text XML
    bool WriteDust = true;
    bool AddShuttle = false;
    TextXmlWriteOptions Text;
    ExportLimits Limits;
};

enum class ExportStatus { Done, NoUniversePath, SamePath, WriteFailed, UniverseTooLarge, TextTooLarge };

struct ExportOutcome {
    ExportStatus Status = ExportStatus::Done;
    QString FailedPath; // WriteFailed: the file that could not be written; TooLarge: the file refused
    QString Error;      // WriteFailed: the system's reason (without the path)
    int64_t Limit = 0;  // TooLarge: the most bytes that file may have
};

// True when both paths name the same file (also through a link).
bool SameFile(const QString& a, const QString& b);

// Writes the universe XML, then the text XML. The gates written with a default angle
// keep it in the map once the universe XML is written. Nothing is written for
// NoUniversePath, SamePath or a file longer than its limit (UniverseTooLarge,
// TextTooLarge); after a failed text XML the universe XML stays written.
ExportOutcome ExportMap(MapModel& model, const ExportRequest& request);

} // namespace zv
