#include "editor/xml/line_source.h"

#include "editor/core/text_trim.h"

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv {

size_t FindInLine(std::string_view hay, std::string_view needle)
{
    if (needle.empty())
        return 0;
    if (needle.size() > hay.size())
        return std::string_view::npos;
    // The byte looked for is the needle's second one after a blank: the blanks of a
    // line are many, an attribute's first letter is rare.
    const size_t k = needle.size() > 1 && needle[0] == ' ' ? 1 : 0;
    const char key = needle[k];
    const char* base = hay.data();
    const size_t stop = hay.size() - needle.size() + k + 1; // key places are below it
    for (size_t from = k; from < stop;) {
        const void* hit = std::memchr(base + from, key, stop - from);
        if (!hit)
            break;
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - base);
        size_t i = 0;
        while (i < needle.size() && base[at - k + i] == needle[i])
            ++i;
        if (i == needle.size())
            return at - k;
        from = at + 1;
    }
    return std::string_view::npos;
}

bool TextAt(std::string_view line, size_t at, std::string_view text)
{
    if (at > line.size() || line.size() - at < text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (line[at + i] != text[i])
            return false;
    return true;
}

UserFileResult ByteSource::Open(const QString& path, int64_t maxBytes)
{
    path_ = path;
    inMemory_ = false;
    bytes_.clear();
    return file_.Open(path, maxBytes);
}

void ByteSource::Assign(std::string_view bytes)
{
    file_.Close();
    path_.clear();
    inMemory_ = true;
    bytes_.assign(bytes);
}

int64_t ByteSource::Size() const { return inMemory_ ? static_cast<int64_t>(bytes_.size()) : file_.Size(); }

UserFileResult ByteSource::ReadAt(int64_t offset, char* dst, size_t n, size_t& got) const
{
    got = 0;
    if (offset >= Size())
        return {};
    n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), Size() - offset));
    if (!inMemory_)
        return file_.ReadAt(offset, dst, n, got);
    std::memcpy(dst, bytes_.data() + offset, n);
    got = n;
    return {};
}

std::string ByteSource::ErrorText(const UserFileResult& r) const { return UserFileErrorText(path_, r).toStdString(); }

namespace {

// Adds to number the line ends in bytes as the split counts them: every CR, and every
// LF but one that follows a CR. cr tells whether the byte before them was a CR, and
// becomes whether their last one is. The ends are searched for rather than each byte
// tested here: every error is counted from the file's start.
void CountLineEnds(std::string_view bytes, int& number, bool& cr)
{
    if (bytes.empty())
        return;
    for (size_t at = bytes.find('\r'); at != std::string_view::npos; at = bytes.find('\r', at + 1))
        ++number;
    for (size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1))
        number += (at == 0 ? cr : bytes[at - 1] == '\r') ? 0 : 1;
    cr = bytes.back() == '\r';
}

} // namespace

int ByteSource::LineAt(int64_t offset) const
{
    int number = 1;
    bool cr = false;
    const int64_t end = std::min(offset, Size());
    if (inMemory_) {
        CountLineEnds(std::string_view(bytes_).substr(0, static_cast<size_t>(std::max<int64_t>(end, 0))), number, cr);
        return number;
    }
    constexpr size_t Chunk = 65536;
    const auto buf = std::make_unique_for_overwrite<char[]>(Chunk); // every byte counted is read first
    for (int64_t at = 0; at < end;) {
        size_t got = 0;
        const size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(Chunk), end - at));
        if (!ReadAt(at, buf.get(), want, got).Ok() || got == 0)
            break;
        CountLineEnds(std::string_view(buf.get(), got), number, cr);
        at += static_cast<int64_t>(got);
    }
    return number;
}

namespace {

constexpr std::string_view CommentOpen = "<!--";
constexpr std::string_view SectorType = " t=\"1\"";

// Whether the line scan must stop at p[i]: a line end, or where a comment or a
// sector's type may begin (confirmed by the caller). Needs p[i + 3] readable.
bool ScanStop(const char* p, size_t i)
{
    const char c = p[i];
    return c == '\n' || c == '\r' || (c == '<' && p[i + 1] == '!')
           || (c == 't' && p[i + 1] == '=' && p[i + 2] == '"' && p[i + 3] == '1');
}

// Bit i set where ScanStop(p, i) holds, for the 16 bytes at p; needs p[18] readable.
// Lines are short, so the scan looks at 16 bytes at a time where it can.
uint32_t ScanStops16(const char* p)
{
#if defined(__SSE2__)
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
    const __m128i v3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3));
    auto eq = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const __m128i ends = _mm_or_si128(eq(v0, '\n'), eq(v0, '\r'));
    const __m128i comment = _mm_and_si128(eq(v0, '<'), eq(v1, '!'));
    const __m128i sector = _mm_and_si128(_mm_and_si128(eq(v0, 't'), eq(v1, '=')), _mm_and_si128(eq(v2, '"'), eq(v3, '1')));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(ends, _mm_or_si128(comment, sector))));
#else
    uint32_t m = 0;
    for (size_t i = 0; i < 16; ++i)
        m |= ScanStop(p, i) ? uint32_t{1} << i : 0;
    return m;
#endif
}

// SplitLines for any onLine, so that the window's own splitting is not called through
// a function object line by line. One pass over the bytes finds the line ends and the
// places that may open a comment or be a sector's type; only the lines holding such a
// place are searched again.
template <typename OnLine>
void EachLine(char* data, size_t n, OnLine&& onLine)
{
    const std::string_view all(data, n);
    size_t pos = 0; // where the current line starts
    bool comment = false, sector = false;
    auto endLine = [&](size_t eol) {
        std::string_view line = TrimBlanks(std::string_view(data + pos, eol - pos));
        const size_t c = comment ? FindInLine(line, CommentOpen) : std::string_view::npos;
        if (c != std::string_view::npos) {
            // What stands before the comment and after its end, joined.
            const size_t e = line.find("-->", c + 4);
            const std::string_view after = e == std::string_view::npos ? std::string_view() : line.substr(e + 3);
            char* const start = data + (line.data() - data);
            if (!after.empty())
                std::memmove(start + c, after.data(), after.size());
            line = std::string_view(start, c + after.size());
        }
        if (!line.empty()) {
            // A sector line found by the scan may have had its blank trimmed away; a
            // cut comment may have made or unmade one.
            onLine(line, pos, (sector || comment) && FindInLine(line, SectorType) != std::string_view::npos);
        }
        comment = sector = false;
        // A CR LF pair ends one line.
        pos = eol + (eol + 1 < n && data[eol] == '\r' && data[eol + 1] == '\n' ? 2 : 1);
    };
    auto stop = [&](size_t at) {
        if (at < pos)
            return; // the LF of a CR LF pair
        switch (data[at]) {
        case '\n':
        case '\r': endLine(at); break;
        case '<': comment = comment || TextAt(all, at, CommentOpen); break;
        default: sector = sector || (at > pos && TextAt(all, at - 1, SectorType)); break;
        }
    };
    size_t i = 0;
    for (; i + 19 <= n; i += 16)
        for (uint32_t m = ScanStops16(data + i); m != 0; m &= m - 1)
            stop(i + static_cast<size_t>(__builtin_ctz(m)));
    for (; i + 3 < n; ++i)
        if (ScanStop(data, i))
            stop(i);
    for (; i < n; ++i) // too short for a comment or a sector's type
        if (data[i] == '\n' || data[i] == '\r')
            stop(i);
    if (pos < n)
        endLine(n);
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// One past the last line end in data[from, to), or from when there is none.
size_t AfterLastLineEnd(const char* data, size_t from, size_t to)
{
    while (to > from && !IsLineEnd(data[to - 1]))
        --to;
    return to;
}

// Bit i set where p[i] may be part of a comment's opening (`<!--`) or start a
// sector's type (`t="1"`), or, with xml, start "xml" in any case, for the 16 bytes at
// p; needs p[19] readable.
uint32_t IndexCandidates16(const char* p, bool xml)
{
#if defined(__SSE2__)
    // `!` alone, and `t` with `1"` three bytes on: cheap to test, and rare enough in
    // a universe XML; the line of each is then looked at in full.
    auto at = [p](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)); };
    auto eq = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const __m128i v0 = at(0);
    const __m128i sector = _mm_and_si128(eq(v0, 't'), _mm_and_si128(eq(at(3), '1'), eq(at(4), '"')));
    __m128i m = _mm_or_si128(eq(v0, '!'), sector);
    if (xml) {
        const __m128i lower = _mm_set1_epi8(0x20);
        m = _mm_or_si128(m, _mm_and_si128(eq(_mm_or_si128(v0, lower), 'x'),
                                          _mm_and_si128(eq(_mm_or_si128(at(1), lower), 'm'),
                                                        eq(_mm_or_si128(at(2), lower), 'l'))));
    }
    return static_cast<uint32_t>(_mm_movemask_epi8(m));
#else
    uint32_t m = 0;
    for (size_t i = 0; i < 16; ++i)
        m |= p[i] == '!' || (p[i] == 't' && p[i + 3] == '1' && p[i + 4] == '"')
                     || (xml && (p[i] | 0x20) == 'x' && (p[i + 1] | 0x20) == 'm' && (p[i + 2] | 0x20) == 'l')
                 ? uint32_t{1} << i
                 : 0;
    return m;
#endif
}

bool IndexCandidateAt(const char* data, size_t n, size_t i, bool xml)
{
    return data[i] == '!' || (data[i] == 't' && i + 4 < n && data[i + 3] == '1' && data[i + 4] == '"')
           || (xml && i + 2 < n && (data[i] | 0x20) == 'x' && (data[i + 1] | 0x20) == 'm' && (data[i + 2] | 0x20) == 'l');
}

} // namespace

void SplitLines(char* data, size_t n, const LineSink& onLine) { EachLine(data, n, onLine); }

void SplitCandidateLines(char* data, size_t n, bool xml, const LineSink& onLine)
{
    size_t i = 0;
    auto take = [&](size_t at) {
        size_t start = at, end = at;
        while (start > 0 && !IsLineEnd(data[start - 1]))
            --start;
        while (end < n && !IsLineEnd(data[end]))
            ++end;
        EachLine(data + start, end - start,
                 [&](std::string_view line, size_t raw, bool sector) { onLine(line, start + raw, sector); });
        i = end; // the line is done: go on after it
    };
    while (i < n) {
        if (i + 20 <= n) {
            const uint32_t m = IndexCandidates16(data + i, xml);
            if (m == 0)
                i += 16;
            else
                take(i + static_cast<size_t>(__builtin_ctz(m)));
        } else if (IndexCandidateAt(data, n, i, xml)) {
            take(i);
        } else {
            ++i;
        }
    }
}

LineWindow::LineWindow(const ByteSource& source, size_t windowBytes)
    : source_(source),
      cap_(std::max<size_t>(256, std::min<size_t>(windowBytes, static_cast<size_t>(source.Size()) + 1))),
      chunk_(cap_ > static_cast<size_t>(source.Size()) ? cap_ : std::max<size_t>(cap_ / 8, 32)),
      buf_(new char[cap_]) // no zero-fill: every byte used is read first
{
}

bool LineWindow::PassBlocks(const std::function<void(char* data, size_t n, int64_t at)>& each)
{
    char* const buf = buf_.get();
    int64_t bufOff = 0; // where buf[0] stands in the file
    size_t len = 0;
    bool eof = false;
    while (!eof) {
        size_t got = 0;
        const UserFileResult r = source_.ReadAt(bufOff + static_cast<int64_t>(len), buf + len, cap_ - len, got);
        if (!r.Ok()) {
            failure_ = LineFailure::Unreadable;
            failureOffset_ = -1;
            failureText_ = source_.ErrorText(r);
            return false;
        }
        len += got;
        eof = len < cap_;
        const size_t end = eof ? len : AfterLastLineEnd(buf, 0, len);
        if (end == 0 && !eof) {
            failure_ = LineFailure::LongLine;
            failureOffset_ = bufOff;
            failureText_.assign(buf, std::min<size_t>(len, 80));
            return false;
        }
        each(buf, end, bufOff);
        std::memmove(buf, buf + end, len - end);
        bufOff += static_cast<int64_t>(end);
        len -= end;
    }
    return true;
}

void LineWindow::Seek(int64_t at)
{
    limit_ = -1;
    if (at >= bufOff_ && at < bufOff_ + static_cast<int64_t>(scan_)) {
        const auto raw = static_cast<uint32_t>(at - bufOff_);
        const auto it = std::lower_bound(lines_.begin(), lines_.end(), raw,
                                         [](const Line& l, uint32_t r) { return l.Raw < r; });
        if (it != lines_.end() && it->Raw == raw) {
            const size_t idx = static_cast<size_t>(it - lines_.begin());
            first_ = base_ + idx;
            for (size_t k = idx + 1; k < lines_.size(); ++k)
                if (lines_[k].Sector) {
                    limit_ = static_cast<int>(k - idx);
                    break;
                }
            return;
        }
    }
    lines_.clear();
    base_ = first_ = 0;
    bufOff_ = at;
    len_ = scan_ = 0;
    eof_ = false;
}

int64_t LineWindow::OffsetOf(int y) const
{
    const size_t abs = first_ + static_cast<size_t>(y);
    if (y >= 0 && abs >= base_ && abs - base_ < lines_.size())
        return bufOff_ + lines_[abs - base_].Off;
    return bufOff_ + static_cast<int64_t>(scan_);
}

int64_t LineWindow::RawOffsetOf(int y) const
{
    const size_t abs = first_ + static_cast<size_t>(y);
    if (y >= 0 && abs >= base_ && abs - base_ < lines_.size())
        return bufOff_ + lines_[abs - base_].Raw;
    return bufOff_ + static_cast<int64_t>(scan_);
}

bool LineWindow::ReadUpTo(int y)
{
    if (y < 0)
        return false;
    while (first_ + static_cast<size_t>(y) >= base_ + lines_.size())
        if (!More())
            return false;
    return first_ + static_cast<size_t>(y) >= base_; // a line let go reads as none
}

// Splits more lines, reading more of the file when the buffer holds no whole line
// beyond those split; false when the file has no more.
bool LineWindow::More()
{
    // At most this many bytes are split into lines at once, so that only a few
    // thousand lines are ever held.
    constexpr size_t SplitBatch = 16384;
    while (failure_ == LineFailure::None) {
        if (scan_ < len_) {
            size_t end = AfterLastLineEnd(buf_.get(), scan_, std::min(len_, scan_ + SplitBatch));
            if (end == scan_)
                end = AfterLastLineEnd(buf_.get(), scan_, len_);
            if (end == scan_ && eof_)
                end = len_;
            if (end > scan_) {
                Split(end);
                return true;
            }
        } else if (eof_) {
            return false;
        }
        Refill();
    }
    return false;
}

void LineWindow::Split(size_t end)
{
    LetGo();
    char* const data = buf_.get();
    const size_t from = scan_;
    EachLine(data + from, end - from, [&](std::string_view line, size_t raw, bool sector) {
        const size_t rel = base_ + lines_.size() - first_;
        if (sector && limit_ < 0 && rel > 0)
            limit_ = static_cast<int>(std::min<size_t>(rel, INT32_MAX));
        lines_.push_back({static_cast<uint32_t>(line.data() - data), static_cast<uint32_t>(line.size()),
                          static_cast<uint32_t>(from + raw), sector});
    });
    scan_ = end;
}

// Lets the lines before the cursor go.
void LineWindow::LetGo()
{
    const size_t floor = first_ + static_cast<size_t>(cursor_ ? std::max(*cursor_, 0) : 0);
    if (floor <= base_)
        return;
    const size_t drop = std::min(floor - base_, lines_.size());
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    base_ += drop;
}

// Moves the bytes still needed to the buffer's start and reads more after them.
void LineWindow::Refill()
{
    LetGo();
    const size_t keep = lines_.empty() ? scan_ : std::min<size_t>(lines_.front().Raw, scan_);
    if (keep > 0) {
        std::memmove(buf_.get(), buf_.get() + keep, len_ - keep);
        for (Line& l : lines_)
            l.Off -= static_cast<uint32_t>(keep), l.Raw -= static_cast<uint32_t>(keep);
        bufOff_ += static_cast<int64_t>(keep);
        len_ -= keep;
        scan_ -= keep;
    }
    if (len_ == cap_) {
        failure_ = LineFailure::LongLine;
        failureOffset_ = bufOff_ + static_cast<int64_t>(scan_);
        failureText_.assign(buf_.get() + scan_, std::min<size_t>(len_ - scan_, 80));
        return;
    }
    size_t got = 0;
    const UserFileResult r =
        source_.ReadAt(bufOff_ + static_cast<int64_t>(len_), buf_.get() + len_, std::min(cap_ - len_, chunk_), got);
    if (!r.Ok()) {
        failure_ = LineFailure::Unreadable;
        failureOffset_ = -1;
        failureText_ = source_.ErrorText(r);
        return;
    }
    len_ += got;
    eof_ = got == 0;
    if (OnRefill && keep > 0 && got > 0) // a sector read on, not one begun
        OnRefill(RawOffsetOf(cursor_ ? *cursor_ : 0));
}

} // namespace zv
