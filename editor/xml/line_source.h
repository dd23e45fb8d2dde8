// Where the universe reader's lines come from: the bytes of a file (or of a copy of
// bytes given), read by position through one buffer of fixed size that is reused from
// the file's start to its end, and split there into cleaned lines. Owned by the
// universe reader for as long as its file is open.
//
// A cleaned line is a line of the file (ended by LF, CR or a CR LF pair; the last one
// needs no end) trimmed of blanks and control characters, with its first one-line
// comment cut out; lines left empty are dropped. The split knows one thing more of
// the format: which lines hold a sector's type (` t="1"`), since a sector's lines end
// where the next sector's begin.
#pragma once

#include "editor/core/user_file.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Where needle first occurs in hay (npos when nowhere), as std::string_view::find
// tells, but quicker on the reader's lines: a needle led by a blank is looked for by
// its second character, since every attribute of a line follows a blank.
size_t FindInLine(std::string_view hay, std::string_view needle);

// Whether text stands in line from byte at on (false when it would run past the end).
bool TextAt(std::string_view line, size_t at, std::string_view text);

// The bytes of an open file, or of a copy of bytes given, read by position.
class ByteSource {
public:
    // Opens path when it is a regular file of at most maxBytes bytes (as UserFile does:
    // a FIFO or a device cannot block the program, a larger file is refused unread).
    UserFileResult Open(const QString& path, int64_t maxBytes);
    void Assign(std::string_view bytes);

    // The size the file had when it was opened.
    int64_t Size() const;
    // Reads up to n bytes at offset, never past Size(); got tells how many.
    UserFileResult ReadAt(int64_t offset, char* dst, size_t n, size_t& got) const;
    // A readable sentence for a failed read, naming the file.
    std::string ErrorText(const UserFileResult& r) const;
    // The 1-based line of the file at offset, the lines counted as they are split (at
    // each LF or CR, a CR LF pair once). Offset starts a line, so a CR just before it
    // ends one.
    int LineAt(int64_t offset) const;

private:
    QString path_;
    UserFile file_;
    std::string bytes_;
    bool inMemory_ = false;
};

// Calls onLine(line, raw, sector) for every cleaned line of data[0, n) in order: raw
// is where its line of the file starts in data, sector whether the cleaned line holds
// a sector's type. The bytes are changed only where a comment is cut, inside its own
// line. n ends the last line whether a line end stands there or not.
using LineSink = std::function<void(std::string_view line, size_t raw, bool sector)>;
void SplitLines(char* data, size_t n, const LineSink& onLine);
// As SplitLines, for only the lines that may hold a sector's type (they hold `t` with
// `1"` three bytes on, or a comment's `!`) and, with xml, those holding "xml" in any
// case; the rest are passed over unsplit, which is most of a file.
void SplitCandidateLines(char* data, size_t n, bool xml, const LineSink& onLine);

// Why a LineWindow's lines ended before the end of the file.
enum class LineFailure { None, LongLine, Unreadable };

// The cleaned lines from a place in the file on, as far as a walk asks for them, held
// in one buffer of fixed size: lines behind the walk's cursor are let go when more
// must be read. Line numbers are counted from the place sought (0). Lines beyond the
// last one, or let go, read as empty.
class LineWindow {
public:
    // windowBytes: the size of the buffer (at least 256, at most what the whole file
    // needs). The source must outlive the window.
    LineWindow(const ByteSource& source, size_t windowBytes);
    LineWindow(const LineWindow&) = delete;
    LineWindow& operator=(const LineWindow&) = delete;

    // One pass over the whole file from its start through the buffer: each(data, n, at)
    // gets, in order, the bytes up to the last line end the buffer holds (at the end of
    // the file, all that is left) with where data[0] stands in the file, and may change
    // them. False, with Failure() telling why, on a read error or when the buffer is
    // full without a line end; the window must then be let go. Seek before asking for
    // lines after it.
    bool PassBlocks(const std::function<void(char* data, size_t n, int64_t at)>& each);

    // Line 0 becomes the line of the file that starts at byte at; lines already read
    // are kept when it is among them.
    void Seek(int64_t at);
    // The lines before *cursor are no longer asked for (null: none before line 0).
    void Follow(const int* cursor) { cursor_ = cursor; }

    // The walks ask for lines many times over, so the lines already split are handed
    // out here, inline.
    std::string_view L(int y)
    {
        const size_t idx = first_ + static_cast<size_t>(y) - base_;
        if (idx < lines_.size())
            return View(idx);
        if (ReadUpTo(y))
            return View(first_ + static_cast<size_t>(y) - base_);
        return {};
    }
    // Whether line y is there, reading on as far as it when it is not read yet.
    bool Exists(int y)
    {
        const size_t idx = first_ + static_cast<size_t>(y) - base_;
        return idx < lines_.size() || ReadUpTo(y);
    }
    // Whether line y comes before the next sector's line and the end of the file.
    bool BeforeLimit(int y) { return Exists(y) && (limit_ < 0 || y < limit_); }
    // Whether line y is the file's last line or past it.
    bool AtLast(int y) { return !Exists(y + 1); }

    // Where line y starts in the file once cleaned, and where its line of the file
    // starts; how far the lines were read when it is not there.
    int64_t OffsetOf(int y) const;
    int64_t RawOffsetOf(int y) const;

    // Set when reading stopped on a line longer than the buffer can hold, or on a read
    // error; the lines end there. The offset is where the line starts (-1 for a read
    // error), the text its start (at most 80 bytes) or the read error's sentence.
    LineFailure Failure() const { return failure_; }
    int64_t FailureOffset() const { return failureOffset_; }
    const std::string& FailureText() const { return failureText_; }

    // Called with where the cursor's line of the file starts whenever the lines read on
    // by a refill of the buffer (not when a Seek begins afresh).
    std::function<void(int64_t)> OnRefill;

private:
    struct Line {
        uint32_t Off, Len; // the cleaned line in buf_
        uint32_t Raw;      // where its line of the file starts in buf_
        bool Sector;
    };

    // Exists for a line not split yet (or let go, or before line 0).
    bool ReadUpTo(int y);
    std::string_view View(size_t idx) const { return {buf_.get() + lines_[idx].Off, lines_[idx].Len}; }
    bool More();
    void Split(size_t end);
    void LetGo();
    void Refill();

    const ByteSource& source_;
    const size_t cap_;
    const size_t chunk_;
    std::unique_ptr<char[]> buf_;
    int64_t bufOff_ = 0; // where buf_[0] stands in the file
    size_t len_ = 0;     // bytes read into buf_
    size_t scan_ = 0;    // bytes of buf_ split into lines
    bool eof_ = false;
    std::vector<Line> lines_; // lines base_ on
    size_t base_ = 0;
    size_t first_ = 0; // line 0
    int limit_ = -1;   // the first sector's line after line 0 (-1: none read yet)
    const int* cursor_ = nullptr;
    LineFailure failure_ = LineFailure::None;
    int64_t failureOffset_ = -1;
    std::string failureText_;
};

} // namespace zv
