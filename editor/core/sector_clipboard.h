// The sector clipboard: copy, cut and paste of a whole sector (record, objects, name
// and description, never its gates) between grid cells and between running editors.
// The main window owns the commands and the system clipboard; this file builds and
// checks the payload and changes the model.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/records.h"

#include <string>
#include <string_view>

namespace zv {

// The clipboard format the payload travels under.
inline constexpr const char* SectorClipboardMime = "application/x-qt-windows-mime;value=\"CF_BINARY\"";

// Magic, record and object block, then the two counted texts.
constexpr int SectorPayloadFixedSize = 4 + SectorRecSize + ObjectBlockSize;     // 14,497
constexpr int SectorPayloadMinSize = SectorPayloadFixedSize + 4 + 4;            // 14,505
// The longest name or description a payload carries: each is counted by a signed
// 32-bit length, and the reader takes any length up to this.
constexpr size_t SectorPayloadTextLimit = 0x7FFFFFFF;

// A payload that passed every check, ready to be pasted.
struct SectorPayload {
    TSectorRec Rec;
    TObjectBlock Block;
    TSectorText Text;
};

// The payload of the sector at (col, row): its gate count 0 and its gates zeroed.
// Empty (never a payload) when its name or description is longer than textLimit
// bytes (tests lower it; it is never more than SectorPayloadTextLimit): its length
// would not fit its count.
std::string BuildSectorPayload(const MapModel& model, int col, int row, size_t textLimit = SectorPayloadTextLimit);

// Checks the whole payload before anything uses it. Returns false (the caller shows
// "WrongData") for foreign or short data, counts that do not fit, or object counts
// above the arrays' capacities. Bytes after the description are ignored, because a
// clipboard may hand back a block larger than what was put there.
bool ParseSectorPayload(std::string_view bytes, SectorPayload& out);

// Removes, in the neighbouring sectors, the partners of the gates that (col, row)
// holds now, by RemoveGatePartner. Works on a copy of the sector's gates.
void RemovePartnerGates(MapModel& model, int col, int row);

// Removes the sector at (col, row) after its partners' gates; the caller has put the
// payload (BuildSectorPayload) on the clipboard first. The map becomes unsaved.
void CutSector(MapModel& model, int col, int row);

// Puts a checked payload into (col, row), after removing the partners of the gates
// the cell had. The pasted sector has no gates; a payload whose race is 0 leaves the
// cell empty. The map becomes unsaved. False (nothing changed) when the cell lies
// outside the table.
bool PasteSector(MapModel& model, int col, int row, const SectorPayload& payload);

// Parse and paste in one step, for the paste command: false (the caller shows
// "WrongData") leaves the model exactly as it was.
bool PasteSectorBytes(MapModel& model, int col, int row, std::string_view bytes);

} // namespace zv
