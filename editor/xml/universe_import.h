// The GUI-free half of the two import commands: reading a whole universe from an
// open universe XML into the map (through a staging copy that replaces the map's
// tables only when every sector was read), and taking object names, sector names and
// descriptions from the game's text XML. The import dialogs drive these.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/project_file.h"
#include "editor/core/user_file.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace zv {

class TextXml;
class UniverseReader;

// Where the reading of a universe stands: the cell being read (0-based), and how far
// into the file the reading has come, in bytes, out of the file's size.
struct SectorProgressInfo {
    int Col = 0, Row = 0;
    int64_t Done = 0, Total = 0;
};
// Called before each cell is read, and again while a long sector is read.
using SectorProgress = std::function<void(const SectorProgressInfo&)>;
// Called before the sector names (page 7) and descriptions (page 19) are taken.
using PageProgress = std::function<void(int page)>;

// Reads every cell of the map in use (MapWidth x MapHeight) from the open reader.
// On success the sector table, the object table and the ship tables are replaced
// and true is returned; on a malformed value nothing of the model changes.
bool ReadUniverseIntoMap(UniverseReader& reader, MapModel& model, const SectorProgress& progress = {});

// Whether the texts an import would put into the map fit what its information file
// can hold (MaxInfoFileSize; tests lower the limit): a map holding more could never be
// saved. The total counts every sector name and description and every name line the
// import sets. TooLong: nothing of the map changed.
enum class TextsFit { Fits, TooLong };

// The texts of a universe import: custom names of the stations' and ships' own name
// ids from page 17 (added only where CustomNames has no text for the id yet), then
// every sector's name from page 7 and description from page 19, also when empty.
TextsFit ImportUniverseTexts(TextXml& texts, MapModel& model, const PageProgress& progress = {},
                             int64_t limit = MaxInfoFileSize);

// The name import: custom names as above, then names and descriptions only for
// sectors whose text is still empty. True when anything changed; the map is then
// marked changed. fit, when given, tells whether the texts were refused as too long.
bool ImportNamesIntoMap(TextXml& texts, MapModel& model, TextsFit* fit = nullptr, int64_t limit = MaxInfoFileSize);

// The message for a text import refused as too long: the text XML at textPath and the
// limit its texts passed.
QString ImportedTextsTooLongText(const QString& textPath, int64_t limit = MaxInfoFileSize);

enum class UniverseImportResult { Done, TextsTooLong, BadUniverse };

// The universe import after the map was cleared: reads the sectors (see above), then
// the texts of the text XML at textPath (a file that is missing, unreadable or
// rejected gives no texts), rebuilds the jump links and marks the map changed.
// BadUniverse leaves the map as it was before the call. textError, when given, tells
// why a text XML could not be read (None when it was read, rejected or not named).
// TextsTooLong: the universe was read, but the texts passed textLimit (see TextsFit)
// and none of them went in.
UniverseImportResult RunUniverseImport(UniverseReader& reader, MapModel& model, const QString& textPath,
                                       const SectorProgress& sectorProgress = {},
                                       const PageProgress& pageProgress = {}, UserFileResult* textError = nullptr,
                                       int64_t textLimit = MaxInfoFileSize);

} // namespace zv
