// The catalogue text of an archive pair: cutting it into lines, reading a file line,
// writing the text back, and judging whether a listed name is safe to unpack. Pure
// functions over byte strings; the archive engine is their one owner.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Lines end at CR LF, a lone CR or a lone LF; a NUL ends the whole text; a last line
// without an end still counts, a line end at the very end adds no empty line.
std::vector<std::string> SplitCatalogueLines(std::string_view text);

// The lines of a catalogue held in one buffer, so a catalogue of millions of lines
// costs little more than its own size: the text with each line end made one LF, and
// where each line ends. Read-only once built; the archive engine owns the one list.
class CatalogueLines {
public:
    CatalogueLines() = default;
    // Cuts a catalogue text into lines by the rules of SplitCatalogueLines, in place:
    // the text's own buffer becomes the list's.
    static CatalogueLines FromText(std::string&& text);
    static CatalogueLines FromLines(const std::vector<std::string>& lines);

    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](size_t i) const
    {
        const size_t start = i == 0 ? 0 : size_t(ends_[i - 1]) + 1;
        return std::string_view(text_).substr(start, ends_[i] - start);
    }
    void clear();
    bool operator==(const std::vector<std::string>& lines) const;

private:
    std::string text_;            // every line followed by one LF
    std::vector<uint32_t> ends_;  // offset of each line's LF
};
std::ostream& operator<<(std::ostream& out, const CatalogueLines& lines);

// The longest catalogue text a list can hold (its offsets are 32-bit).
constexpr size_t MaxCatalogueText = 0xFFFFFFFFu;

// A name as shown in a status line or a message: a long one keeps its start and its
// end around "…", so a hostile name cannot make a window lay out megabytes of text.
// Never cuts a UTF-8 character in two. A line too narrow for the result widens this
// cut instead of making a second one.
constexpr size_t MaxShownName = 160;
std::string ShownName(std::string_view name);

// Every line followed by CR LF, the last one included.
std::string JoinCatalogueLines(const std::vector<std::string>& lines);

// Optional sign, then decimal digits up to the first non-digit; no digit gives 0.
// Accumulates in 32 bits and wraps, as the game's own reader does, so a too-large
// size shows up as a negative or small number rather than being clamped.
int32_t ParseCatalogueSize(std::string_view text);

struct CatalogueEntry {
    std::string name; // as stored, "/" (or "\") between folders
    int32_t size = 0;
};

// Name before the first blank, size after it; a line without a blank has an empty
// name and its size is read from the whole line.
CatalogueEntry ParseCatalogueLine(std::string_view line);

// "%s %d": the caller has made sure the path holds no blank, CR or LF.
std::string FormatCatalogueLine(std::string_view relativePath, int64_t size);

// A listed name split into folder components and the file name, or the reason it is
// refused. Both "/" and "\" separate; empty and "." components between separators
// are dropped. Refused: an empty name, an absolute name, a drive designator, a ".."
// component, and a name whose last part is empty or "." (it names a folder).
struct EntryPath {
    bool ok = false;
    std::vector<std::string> parts; // folders first, file name last
    std::string reason;             // set when refused
};
EntryPath SplitEntryName(std::string_view name);

} // namespace zv
