// Reader of the game's text XML (numbered texts in numbered pages), the constant ware
// tables that tie a station's product bits to the game's wares, and the filling of
// the model's name lists from page 17. The universe and name imports read sector
// names (page 7) and descriptions (page 19) through the same reader.
//
// The file is read as trimmed lines, one element per line, by substring search, as the
// game writes it: comments are cut, texts are taken literally (no entity is decoded)
// and converted from UTF-8 to Windows-1251, a letter it lacks kept as its numeric
// character reference, which the text XML writer passes back unchanged.
#pragma once

#include "editor/core/user_file.h"

#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv {

class MapModel;

// The game's text files of every language together stay far below this; a larger file
// is refused unread.
constexpr int64_t MaxTextXmlFileSize = 256 * 1024 * 1024;

// One open text XML. Calling order: Open, then any number of (FindTextPage, then
// LookupText calls), then Close.
class TextXml {
public:
    TextXml() = default;
    // The lines are views into the object's own buffers: a copy or a move would leave
    // them pointing into the source.
    TextXml(const TextXml&) = delete;
    TextXml& operator=(const TextXml&) = delete;

    // False when the file cannot be read or is rejected (no declaration line or no
    // root line); nothing is left open then.
    bool Open(const QString& path);
    bool OpenFromBytes(std::string_view bytes);
    // Makes page P current; false (and no current page) when the file has no such page.
    bool FindTextPage(int page);
    // Text of the id in the current page, Windows-1251; empty when missing, when the
    // text is empty or when no page is current.
    std::string LookupText(int id) const;
    void Close();
    bool IsOpen() const { return open_; }
    // True when the last Open could not read the file at all (as opposed to rejecting it).
    bool CouldNotRead() const { return !readError_.Ok(); }
    // Why the last Open could not read the file (None once the reader is closed).
    const UserFileResult& ReadError() const { return readError_; }

    // The cleaned lines (for tests and the writer's checks).
    size_t LineCount() const { return lines_.size(); }
    std::string_view Line(size_t i) const { return i < lines_.size() ? lines_[i] : std::string_view(); }

private:
    bool Parse();
    void BuildIndex() const;

    bool open_ = false;
    UserFileResult readError_;
    std::string data_;
    std::deque<std::string> edited_;        // lines changed by comment cutting
    std::vector<std::string_view> lines_;   // views into data_ or edited_
    int32_t pageFirst_ = 0;                 // 0: no current page
    int32_t pageLast_ = -1;
    // id -> first line of the current page holding id="<id>"; built on first lookup.
    mutable bool indexed_ = false;
    mutable std::vector<std::pair<int32_t, int32_t>> index_;
};

int SectorNameTextId(int col, int row); // page 7
int SectorDescTextId(int col, int row); // page 19

// A ware: game class t, game subtype s, name on page 17. The index of an entry is its
// bit in a station's product mask.
struct TWareRec {
    uint8_t t;
    uint8_t s;
    uint16_t TextId;
};
extern const std::array<TWareRec, 41> TradeProducts;
extern const std::array<TWareRec, 47> ResearchProducts;
extern const std::array<TWareRec, 63> EquipDockProducts;
extern const std::array<TWareRec, 57> PirateBaseProducts;
extern const std::array<TWareRec, 5> RaceProducts; // races 1 to 5, entry r - 1

constexpr int TextXmlObjectPage = 17;
constexpr int TextXmlSectorNamePage = 7;
constexpr int TextXmlSectorDescPage = 19;

// Refills the name lists from page 17 of model.Settings.XMLFile when model.XMLFound.
// Without XMLFound the six lists are emptied and the race-ware names kept. Otherwise
// every list gets its fixed number of entries (263, 102, 63, 41, 47, 57 and 5 race
// wares, element r - 1 for race r), empty where the file has no text; object types
// without a text id take "Obj<code>" of the language section "Special". Returns false
// when the file could not be read (the lists are still filled, with empty texts), and
// also when XMLFound is false because the name is taken by something that is no file
// (a folder, a pipe): why then tells the reason. A name under which nothing exists is
// no read error (the caller asks for the file instead).
bool FillObjectNameLists(MapModel& model, UserFileResult* why = nullptr);

} // namespace zv
