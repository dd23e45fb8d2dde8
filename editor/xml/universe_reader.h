// Reads the game's universe XML one sector at a time into the map's records. The
// file is taken as a list of cleaned lines (trimmed, one-line comments cut, empty
// lines dropped) read by substring search with a moving line cursor, the way the
// game's own files are laid out: one element per line. It is read through one buffer
// of fixed size (line_source.h): opening looks it through once for where each sector
// begins, and each sector is then read from there, so a file of any size costs the
// same memory.
// Every walk is bounded by the end of the lines and every table by its capacity, so
// no input can make the reader run past either. Owned by the universe import for the
// length of one command.
#pragma once

#include "editor/core/records.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class ByteSource;
class LineWindow;

// Value of the attribute whose pattern (for example ` x="`) occurs in the line: the
// text after the pattern up to the next double quote (or the end of the line). 0 when
// the pattern is absent. A value that is not a whole decimal number in the int32
// range clears *ok and gives 0.
int32_t GetAttrInt(std::string_view line, std::string_view pattern, bool* ok);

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

// The largest universe XML the reader takes, and so the largest the export writes: far
// beyond any universe the game ships (a full map is about 55 MB), and beyond the
// largest the writer can make of any map (about 1.08 GB: every cell full, every station
// a factory with 4 x 255 docked ships, every ship a carrier). The file is read through
// a buffer of fixed size, so its size costs no memory; it stays below 2^31 bytes, so
// that a line number counted in an int never overflows. A larger file is refused from
// its size, unread.
constexpr int64_t UniverseFileLimit = int64_t{3} << 29; // 1.5 GiB

// The bytes the reader holds of a file at once, by default: the file is read through
// one buffer of this size, reused from its start to its end, whatever its size. No line
// of a universe XML comes near a quarter of it; a file with a line too long to hold is
// refused.
constexpr size_t UniverseReadWindow = size_t{1} << 20;

class UniverseReader {
public:
    // windowBytes: the size of the read buffer (tests make it small, so that lines and
    // sectors fall across its refills; at least 256).
    explicit UniverseReader(size_t windowBytes = UniverseReadWindow);
    ~UniverseReader();
    UniverseReader(const UniverseReader&) = delete;
    UniverseReader& operator=(const UniverseReader&) = delete;

    // Opens the file and looks it through once for the sectors it has, keeping only
    // where each begins. False when it cannot be read (missing, no regular file,
    // larger than UniverseFileLimit) or is no universe XML; nothing is left open then.
    // LastProblem() tells which, and ErrorText() why it could not be read. The file
    // stays open, and is read again sector by sector, until Close().
    bool Open(const QString& path);
    bool OpenFromBytes(std::string_view bytes);
    bool IsOpen() const { return open_; }
    void Close();

    // Reads the sector at (col, row), if the file has one, into the given cell's
    // record and object block (whose counts must start at 0), and the docked-ship
    // counts of the stations it meets into tables. A cell outside the 20 x 15 table or
    // absent from the file is left alone. False when a value is not a whole number, a
    // line is too long to hold or the file cannot be read any more; ErrorLine() and
    // ErrorText() then tell where.
    bool ReadUniverseSector(int col, int row, TSectorRec& sector, TObjectBlock& block, TShipTables& tables);
    // True when the open file has a sector at (col, row): the only cells, with the
    // ship tables, that ReadUniverseSector can change.
    bool HasSector(int col, int row) const;

    // The size of the open file, and how far into it the reading of sectors has come
    // (the furthest byte reached; the whole size once the last sector was read in a
    // file written sector after sector).
    int64_t FileBytes() const;
    int64_t BytesDone() const { return bytesDone_; }
    // Called with BytesDone() whenever a sector's reading moves on by a buffer's worth,
    // so that one long sector also shows progress.
    void SetProgress(std::function<void(int64_t)> onBytes) { onBytes_ = std::move(onBytes); }

    enum class Problem { None, Unreadable, NotUniverse, BadValue, LongLine };
    Problem LastProblem() const { return problem_; }
    // 1-based line of the file where a bad value or an overlong line stood, and that
    // line as cleaned (its start only, for an overlong one).
    int ErrorLine() const { return errorLine_; }
    const std::string& ErrorText() const { return errorText_; }

    // Calls each with every cleaned line of the open file, in order (tests and tools).
    void ForEachLine(const std::function<void(std::string_view)>& each);

private:
    class SectorWalk;

    bool Index();
    void Fail(Problem p, int64_t lineOffset, std::string_view text);

    std::unique_ptr<ByteSource> source_;
    std::unique_ptr<LineWindow> window_;
    size_t windowBytes_;
    // Per cell, where in the file the first sector line naming it starts (-1: none).
    std::array<std::array<int64_t, MaxRows>, MaxCols> sectorAt_{};
    int64_t bytesDone_ = 0;
    std::function<void(int64_t)> onBytes_;
    bool open_ = false;
    Problem problem_ = Problem::None;
    int errorLine_ = 0;
    std::string errorText_;
};

} // namespace zv
