// The rules behind the sector look dialog (forms/sector_look_dialog.h): which
// soundtrack files it lists and selects, the colour byte order, and the write-back
// of its values into the sector's record and texts. The dialog shows values within
// its own limits (a skybox of 0..114, fog of 0..500 km, 64 characters of name);
// those limits apply to what the user types, so a field the user left alone keeps
// the value stored in the map, whatever it was. GUI-free (QtCore for file names).
#pragma once

#include "editor/core/map_model.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zv {

// The look of a sector as the dialog's fields hold it.
struct SectorLook {
    QString Name, Desc;
    int Skybox = 0;
    bool DefaultTrack = true; // the game's default music
    QString MusicFile;        // the selected line of the soundtrack list; "" = none
    TColor BackColor = 0;     // the system's order, 0x00BBGGRR
    TColor FogColor = 0;
    int FogNearKm = 0, FogFarKm = 0;
    bool operator==(const SectorLook&) const = default;
};

// Exchanges red and blue, the rest of the value unchanged: the game's colour byte
// order to the system's and back.
uint32_t SwapRedBlue(uint32_t color);

// The one rule between a colour as the map stores it (the game's order 0x00RRGGBB,
// the number the universe XML carries) and as the editor shows it (TColor, the
// system's order): suns, sector backgrounds and fog alike.
TColor ShownColor(int32_t stored);
int32_t StoredColor(TColor shown);

// The stored look of a cell, unlimited (fog truncated to whole km); an empty look
// outside the table.
SectorLook StoredLook(const MapModel& model, int col, int row);

// The soundtrack folder below the game folder (folder "" gives "").
QString SoundtrackFolder(const std::string& gameFolder);
// Names of the entries of the folder matching *.mp3, then *.wma (any case), that are
// not folders, in lower case and sorted.
QStringList SoundtrackFiles(const QString& folder);
// The line the dialog selects for a track: "%.5d.mp3", else "%.5d.wma"; -1 for none.
int MusicLine(const QStringList& lines, int32_t music);
// The track number a file name gives without its extension; nothing when that is
// not a plain decimal number within the 32-bit range.
std::optional<int32_t> MusicNumber(const QString& fileName);

// A line break (CR, LF or both) in a typed text becomes a blank.
QString WithoutLineBreaks(const QString& text);

// Stores the fields of `edited` that differ from `shown` (what the dialog showed at
// opening) into the cell, and marks the map unsaved. Music: the default track gives
// 0, else the number of the selected file; no selection or a name that is no number
// keeps the stored value. Fog in km becomes world units. Nothing outside the table.
void ApplySectorLook(MapModel& model, int col, int row, const SectorLook& shown, const SectorLook& edited);

} // namespace zv
