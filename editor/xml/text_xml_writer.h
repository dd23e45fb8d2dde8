// Writes the map's texts as the game's text XML: sector names (page 7), the custom
// names and descriptions of objects (page 17) and sector descriptions (page 19). The
// texts go out as UTF-8, with "<" and a bare "&" escaped so the file stays well
// formed, while entities already in a text are kept as they are. A pure function of
// the map model and the language values passed in; the export command owns the file.
#pragma once

#include "editor/core/map_model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

struct TextXmlWriteOptions {
    int LangId = 0;                    // the active language's game id
    std::string UnknownSectorUtf8;     // text of id 1020000
    std::string UnknownSectorDescUtf8; // text of id 1030000
};

// The placeholders written for a sector without a name or description; the import
// reads them back as empty texts.
constexpr std::string_view UnnamedSectorText = "{7,1020000}";
constexpr std::string_view UndescribedSectorText = "{19,1030000}";

// The whole file, every line ended by CR LF.
std::string BuildTextXml(const MapModel& model, const TextXmlWriteOptions& options);
// The same, or nothing when the file would be longer than sizeLimit bytes. The writing
// stops as soon as that is certain, so a map of huge texts never builds a file many
// times their size only to refuse it.
std::optional<std::string> BuildTextXmlWithin(const MapModel& model, const TextXmlWriteOptions& options,
                                              int64_t sizeLimit);

// Escapes "<" and every "&" that does not start an entity (&name; &#n; &#xh;).
std::string EscapeXmlText(std::string_view utf8);

} // namespace zv
