// Reads the game's universe XML one sector at a time into the map's records. The
// file is read once into one buffer and taken as a list of cleaned lines (trimmed,
// one-line comments cut, empty lines dropped), kept as views into that buffer, and
// read by substring search with a moving line cursor, the way the game's own files
// are laid out: one element per line. Every walk is bounded by the end of the lines
// and every table by its capacity, so no input can make the reader run past either.
// Owned by the universe import for the length of one command.
#pragma once

#include "editor/core/records.h"

#include <QString>

#include <array>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Value of the attribute whose pattern (for example ` x="`) occurs in the line: the
// text after the pattern up to the next double quote (or the end of the line). 0 when
// the pattern is absent. A value that is not a whole decimal number in the int32
// range clears *ok and gives 0.
int32_t GetAttrInt(std::string_view line, std::string_view pattern, bool* ok);

// Where needle first occurs in hay (npos when nowhere), as std::string_view::find
// tells, but quicker on the reader's lines: a needle led by a blank is looked for by
// its second character, since every attribute of a line follows a blank.
size_t FindInLine(std::string_view hay, std::string_view needle);

// The lines the sector walk asks about most, by the text they contain. The walk
// classifies a line once against all of them instead of searching it for each;
// public so that tests hold the classification against plain searching.
enum class LineKind : uint8_t {
    Sun, Planet, Station5, Station6, Asteroid, Gate, Dust, Ship20, Ship7,
    Block1, Block2, Block3, Block4, Block5, Block9, Shields, Close,
    Count
};
// The text whose presence in a line makes it of each kind, in the order above.
extern const std::array<std::string_view, static_cast<size_t>(LineKind::Count)> LineKindTexts;
// Bit k set when LineKindTexts[k] occurs in the line; the second gives the bits of
// every kind but Close, the third that of Close.
uint32_t LineKinds(std::string_view line);
uint32_t LineTypeKinds(std::string_view line);
uint32_t LineCloseKind(std::string_view line);

// The largest universe XML the reader takes: far beyond any universe the game ships
// (a full map is about 55 MB), and small enough that line offsets fit 32 bits.
constexpr int64_t UniverseFileLimit = int64_t{1} << 30;

class UniverseReader {
public:
    // Loads and cleans the file. False when it cannot be read (missing, no regular
    // file, larger than UniverseFileLimit) or is no universe XML; nothing is left
    // open then. LastProblem() tells which, and ErrorText() why it could not be read.
    bool Open(const QString& path);
    bool OpenFromBytes(std::string_view bytes);
    bool IsOpen() const { return open_; }
    void Close();

    // Reads the sector at (col, row), if the file has one, into the given cell's
    // record and object block (whose counts must start at 0), and the docked-ship
    // counts of the stations it meets into tables. A cell outside the 20 x 15 table or
    // absent from the file is left alone. False when a value is not a whole number;
    // ErrorLine() and ErrorText() then tell where.
    bool ReadUniverseSector(int col, int row, TSectorRec& sector, TObjectBlock& block, TShipTables& tables);
    // True when the open file has a sector at (col, row): the only cells, with the
    // ship tables, that ReadUniverseSector can change.
    bool HasSector(int col, int row) const;

    enum class Problem { None, Unreadable, NotUniverse, BadValue };
    Problem LastProblem() const { return problem_; }
    // 1-based line of the file where a bad value stood, and that line as cleaned.
    int ErrorLine() const { return errorLine_; }
    const std::string& ErrorText() const { return errorText_; }

    // The cleaned lines (tests and tools).
    size_t LineCount() const { return lines_.size(); }
    std::string_view Line(size_t i) const;

private:
    // A cleaned line is a view into text_, where the file's own line stood (a cut
    // comment only moves the rest of its line to the left). Its number in the file
    // is counted again only when a bad value must name it.
    struct LineRef {
        uint32_t Offset;
        uint32_t Length;
    };
    class SectorWalk;

    void Load(std::string bytes);
    bool Accept();
    int FileLineOf(size_t line) const;
    void IndexSectorLines();

    std::string text_;
    std::vector<LineRef> lines_;
    std::vector<int> sectorLines_; // lines holding ` t="1"`, in order
    // Per cell, the place in sectorLines_ of the first line naming it (-1: none), so
    // that finding a cell does not scan every sector line of the file again.
    std::array<std::array<int, MaxRows>, MaxCols> sectorOfCell_{};
    bool open_ = false;
    Problem problem_ = Problem::None;
    int errorLine_ = 0;
    std::string errorText_;
};

} // namespace zv
