/*
 * Cuts catalogue text into lines, reads and writes single lines, and judges listed names. FromText
 * is the one line cutter: it rewrites the text in place into LF-ended lines and records the offset
 * of each LF. SplitCatalogueLines and FromLines both go through it, so every path splits the same
 * way. Sizes are parsed with a 32-bit wrap, ShownName shortens names for display, and
 * SplitEntryName turns a listed name into folder parts or a reason for refusing it.
 */
#include "crypter/catalogue.h"

#include <ostream>

namespace zv {

std::vector<std::string> SplitCatalogueLines(std::string_view text)
{
    // One cutter for the line ends: the list the engine keeps.
    const CatalogueLines held = CatalogueLines::FromText(std::string(text));
    std::vector<std::string> lines;
    lines.reserve(held.size());
    for (size_t i = 0; i < held.size(); ++i)
        lines.emplace_back(held[i]);
    return lines;
}

CatalogueLines CatalogueLines::FromText(std::string&& text)
{
    CatalogueLines out;
    // Everything from the first NUL on is dropped before counting, so it never forms lines.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    if (text.size() > MaxCatalogueText)
        text.resize(MaxCatalogueText); // the caller refuses such a file long before
    // Counted first, so the offsets take exactly what they need.
    size_t count = 0;
    // A CR counts only when no LF follows it, so CR LF is one end; "a\r\nb\rc" counts 2 ends here.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++count;
    }
    // A text that does not end in CR or LF gets one more line for its tail, so the "c" above makes
    // 3 entries.
    const bool open = !text.empty() && text.back() != '\n' && text.back() != '\r';
    out.ends_.reserve(count + (open ? 1 : 0));
    // w never passes r, because CR LF shrinks to one byte, so writing into the buffer being read
    // only overwrites bytes already read; "a\r\nb\rc" becomes "a\nb\nc" with ends {1,3}.
    size_t w = 0;
    for (size_t r = 0; r < text.size(); ++r) {
        const char c = text[r];
        if (c == '\r' && r + 1 < text.size() && text[r + 1] == '\n')
            continue; // the LF that follows ends the line
        if (c == '\r' || c == '\n') {
            out.ends_.push_back(static_cast<uint32_t>(w));
            text[w++] = '\n';
        } else {
            text[w++] = c;
        }
    }
    // The open tail gets its own LF, so every line in text_ ends in LF: "a\nb\nc\n" with ends
    // {1,3,5}.
    if (open) {
        out.ends_.push_back(static_cast<uint32_t>(w));
        text.resize(w);
        text.push_back('\n');
    } else {
        text.resize(w);
    }
    out.text_ = std::move(text);
    return out;
}

CatalogueLines CatalogueLines::FromLines(const std::vector<std::string>& lines)
{
    std::string text;
    // Each line gets an LF and FromText cuts them again, so a line holding CR or LF becomes
    // several lines, and a NUL drops everything after it.
    for (const std::string& l : lines) {
        text += l;
        text += '\n';
    }
    return FromText(std::move(text));
}

void CatalogueLines::clear()
{
    text_.clear();
    // shrink_to_fit asks for the buffers back, so an emptied list does not keep a large
    // catalogue's memory.
    text_.shrink_to_fit();
    ends_.clear();
    ends_.shrink_to_fit();
}

bool CatalogueLines::operator==(const std::vector<std::string>& lines) const
{
    if (lines.size() != size())
        return false;
    for (size_t i = 0; i < lines.size(); ++i)
        if ((*this)[i] != lines[i])
            return false;
    return true;
}

std::ostream& operator<<(std::ostream& out, const CatalogueLines& lines)
{
    out << '{';
    for (size_t i = 0; i < lines.size(); ++i)
        out << (i ? ", \"" : "\"") << lines[i] << '"';
    return out << '}';
}

std::string ShownName(std::string_view name)
{
    if (name.size() <= MaxShownName)
        return std::string(name);
    // A UTF-8 continuation byte never starts a kept piece.
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    // About half the limit is kept from the start and a third from the end; a 200-byte name gives
    // head 80 and tail 147, so 80 bytes, the three-byte "…", then 53 bytes. Moving head down drops
    // a split character whole, and moving tail up skips its trailing bytes.
    size_t head = MaxShownName / 2;
    while (head > 0 && continuation(name[head]))
        --head;
    size_t tail = name.size() - MaxShownName / 3;
    while (tail < name.size() && continuation(name[tail]))
        ++tail;
    std::string out(name.substr(0, head));
    out += "\u2026";
    out += name.substr(tail);
    return out;
}

std::string JoinCatalogueLines(const std::vector<std::string>& lines)
{
    // Two bytes per line for CR LF, so the one reserve covers the whole result.
    size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    std::string text;
    text.reserve(total);
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return text;
}

int32_t ParseCatalogueSize(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0; // unsigned: the wrap is intended and must not be UB
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    // Negation also happens in unsigned arithmetic: "-5" gives 4294967291, which casts back to -5,
    // and "4294967297" wraps to 1.
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

CatalogueEntry ParseCatalogueLine(std::string_view line)
{
    CatalogueEntry e;
    // Only the first blank splits, so "a b 7" gives name "a" and a size read from "b 7", which is
    // 0.
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) {
        e.size = ParseCatalogueSize(line);
    } else {
        e.name = std::string(line.substr(0, blank));
        e.size = ParseCatalogueSize(line.substr(blank + 1));
    }
    return e;
}

std::string FormatCatalogueLine(std::string_view relativePath, int64_t size)
{
    std::string line(relativePath);
    line += ' ';
    line += std::to_string(size);
    return line;
}

EntryPath SplitEntryName(std::string_view name)
{
    EntryPath r;
    if (name.empty()) {
        r.reason = "пустое имя";
        return r;
    }
    std::string unified(name);
    // Backslashes become slashes first, so "\x" is caught as absolute too and both separators
    // split alike.
    for (char& c : unified)
        if (c == '\\')
            c = '/';
    if (unified.front() == '/') {
        r.reason = "абсолютный путь";
        return r;
    }
    size_t start = 0;
    std::string last;
    while (true) {
        const size_t slash = unified.find('/', start);
        const std::string part =
            unified.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        last = part;
        // A ".." anywhere refuses the name, even where it would stay inside the folder, as in
        // "a/../b".
        if (part == "..") {
            r.parts.clear();
            r.reason = "путь выходит из папки (\"..\")";
            return r;
        }
        const bool letter = !part.empty() && ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
        // Every component is checked, not only the first, so "a/C:b" is refused too.
        if (letter && part.size() >= 2 && part[1] == ':') {
            r.parts.clear();
            r.reason = "имя диска в пути";
            return r;
        }
        // "a//./b" keeps parts {a, b}; skipped components still become last, which is checked
        // below.
        if (!part.empty() && part != ".")
            r.parts.push_back(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    // last is the final component before any dropping, so "dir/" and "dir/." are refused as naming
    // a folder, and "./" leaves no parts.
    if (last.empty() || last == "." || r.parts.empty()) {
        r.parts.clear();
        r.reason = "имя не называет файл";
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace zv
