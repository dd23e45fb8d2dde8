/*
 * Parses INI text into sections kept in file order, each with its entries in order and a
 * lower-case key index, plus one list of every kept key line across the file. LoadFromBytes builds
 * all three in a single pass and decides the text encoding for the whole file. HasKey, Raw, Text
 * and Keys go through the lower-case indexes, while FirstAnywhere walks the file-order list.
 * Values stay raw bytes until Decode turns them into text.
 */
#include "editor/core/ini_file.h"

#include "editor/core/text_codec.h"
#include "editor/core/text_trim.h"

#include <QStringDecoder>

#include <algorithm>

namespace zv {

namespace {

std::string_view Trim(std::string_view s) { return TrimBlanks(s); }

// Only ASCII letters are folded, so bytes above 127 compare exactly, whatever the file's encoding.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Gives the same answer as comparing the Lower() forms, without building two strings.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsValidUtf8(std::string_view bytes)
{
    // Piece by piece, so that a large information file never has a decoded copy twice its
    // size. A piece ends before a byte that can start a sequence, so no valid sequence is
    // cut; four continuation bytes in a row are wrong wherever the cut falls.
    constexpr size_t Piece = size_t{1} << 20;
    // Stateless keeps nothing between calls, so a sequence split across two pieces would fail; the
    // cut below avoids such splits.
    QStringDecoder dec(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    while (!bytes.empty()) {
        size_t n = std::min(bytes.size(), Piece);
        // Moves the cut back over at most three continuation bytes. If the bytes at n and n-1 both
        // continue a sequence, n drops by two, onto the lead byte.
        for (int back = 0; back < 3 && n < bytes.size() && IsContinuation(bytes[n]); ++back)
            --n;
        // The decoded piece is only a check and is thrown away.
        const QString piece = dec.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(n)));
        if (dec.hasError())
            return false;
        bytes.remove_prefix(n);
    }
    return true;
}

} // namespace

bool IniFile::Load(const QString& path, UserFileResult* why, int64_t maxBytes)
{
    std::string data;
    const UserFileResult r = ReadUserFile(path, maxBytes, data);
    if (why)
        *why = r;
    // Runs even when reading failed, so the previous contents are always cleared.
    LoadFromBytes(data);
    return r.Ok();
}

void IniFile::LoadFromBytes(std::string_view bytes)
{
    // All three are cleared together, because ordered_ and both indexes hold positions in
    // sections_.
    sections_.clear();
    bySection_.clear();
    ordered_.clear();
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // One invalid byte anywhere switches every value of the file to Windows-1251 decoding.
    utf8_ = IsValidUtf8(bytes);

    // Keys before the first section land in a nameless section: the profile API
    // ignores them, but the identification scan of the language files still sees them.
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = Trim(bytes.substr(pos, end - pos));
        pos = end;
        // A line ends at CR, LF or CR LF, with CR LF consumed as one break. "a\r\nb" steps over
        // two bytes, "a\rb" over one, so no empty line appears between.
        if (pos < bytes.size())
            pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;

        // A comment is a line whose first non-blank character is ';'.
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // The name is the trimmed text between '[' and the first ']', and anything after ']'
            // is ignored. Without a ']', the name runs to the end of the line, so "[Main" names
            // the section Main.
            std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            // A section that appears twice is one section: its later keys join the first
            // occurrence, where a key already present keeps its first value.
            const auto [it, added] = bySection_.try_emplace(Lower(name), sections_.size());
            if (added)
                sections_.push_back(Section{std::string(name), {}, {}});
            // Taken after any push_back, since growing sections_ may move its elements. sections_
            // only grows at a section line or while current is null, and both of those reset
            // current.
            current = &sections_[it->second];
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, eq));
        // Split at the first '=', so "a=b=c" gives key "a" and value "b=c".
        const std::string_view value = Trim(line.substr(eq + 1));
        if (key.empty())
            continue;
        if (!current) {
            // An empty header "[]" maps to the same "" key, so keys under it join this nameless
            // section.
            const auto [it, added] = bySection_.try_emplace(std::string(), sections_.size());
            if (added)
                sections_.push_back(Section{std::string(), {}, {}});
            current = &sections_[it->second];
        }
        // Only the first line of a key is stored, in both the section and ordered_; later lines of
        // that key are dropped.
        if (current->byKey.try_emplace(Lower(key), current->entries.size()).second) {
            // The section's index is recovered from current's offset in sections_.
            ordered_.push_back(Place{static_cast<size_t>(current - sections_.data()), current->entries.size()});
            current->entries.push_back(Entry{std::string(key), std::string(value)});
        }
    }
}

const IniFile::Section* IniFile::find(std::string_view section) const
{
    const auto it = bySection_.find(Lower(section));
    return it == bySection_.end() ? nullptr : &sections_[it->second];
}

const IniFile::Entry* IniFile::findEntry(std::string_view section, std::string_view key) const
{
    const Section* s = find(section);
    if (!s)
        return nullptr;
    const auto it = s->byKey.find(Lower(key));
    return it == s->byKey.end() ? nullptr : &s->entries[it->second];
}

bool IniFile::HasSection(std::string_view section) const { return find(section) != nullptr; }

bool IniFile::HasKey(std::string_view section, std::string_view key) const
{
    return findEntry(section, key) != nullptr;
}

std::string IniFile::Raw(std::string_view section, std::string_view key, std::string_view def) const
{
    if (const Entry* e = findEntry(section, key))
        return e->value;
    return std::string(def);
}

QString IniFile::Decode(std::string_view bytes) const
{
    if (utf8_)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Copied into a std::string for Cp1251ToQString.
    return Cp1251ToQString(std::string(bytes));
}

QString IniFile::Text(std::string_view section, std::string_view key, const QString& def) const
{
    if (const Entry* e = findEntry(section, key))
        return Decode(e->value);
    return def;
}

QString IniFile::FirstAnywhere(std::string_view key, const QString& def) const
{
    // Linear in the number of kept keys. Keys that appear before any section header are found too.
    for (const Place& at : ordered_) {
        const Entry& e = sections_[at.section].entries[at.entry];
        if (SameName(e.key, key))
            return Decode(e.value);
    }
    return def;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const
{
    std::vector<std::string> out;
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            out.push_back(e.key);
    return out;
}

std::vector<std::string> IniFile::Sections() const
{
    std::vector<std::string> out;
    // The nameless section, including keys under "[]", is left out.
    for (const auto& s : sections_)
        if (!s.name.empty())
            out.push_back(s.name);
    return out;
}

} // namespace zv
