/*
 * Builds the game's text XML as one string: the XML declaration, a language element, page 7 with
 * the sector names, page 17 from the CustomNames lines when there are any, and page 19 with the
 * descriptions, each entry a `<t id="…">` line ended by CR LF. Texts are converted from
 * Windows-1251 to UTF-8 and passed through EscapeXmlText, which uses EntityLength to keep entities
 * already present. The room check runs before each entry, so BuildTextXmlWithin can stop early;
 * BuildTextXml is the same call with no usable limit.
 */
#include "editor/xml/text_xml_writer.h"

#include "editor/core/map_routines.h"
#include "editor/core/text_codec.h"
#include "editor/core/text_xml.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace zv {

namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the entity that starts at s[0] == '&', or 0 when none does.
size_t EntityLength(std::string_view s)
{
    // Scanning starts just past the '&'. For example, "&#x4A;" takes '#', then 'x', then the hex
    // digits "4A", and ends at ';' with length 6. "&amp" has no ';' and "&#;" has no digits, so
    // both give 0.
    size_t i = 1;
    if (i < s.size() && s[i] == '#') {
        ++i;
        bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
        if (hex)
            ++i;
        size_t first = i;
        while (i < s.size() && (hex ? IsHex(s[i]) : IsDigit(s[i])))
            ++i;
        if (i == first)
            return 0;
    } else {
        if (i >= s.size() || !IsAlpha(s[i]))
            return 0;
        while (i < s.size() && (IsAlpha(s[i]) || IsDigit(s[i]) || s[i] == '_' || s[i] == '-' || s[i] == '.'))
            ++i;
    }
    // A name or number counts as an entity only when a ';' closes it right away.
    return i < s.size() && s[i] == ';' ? i + 1 : 0;
}

void Entry(std::string& out, int id, std::string_view utf8Text)
{
    out += " <t id=\"";
    char buf[16];
    // An int takes at most 11 characters, so buf holds any id.
    auto r = std::to_chars(buf, buf + sizeof buf, id);
    out.append(buf, r.ptr);
    out += "\">";
    out += EscapeXmlText(utf8Text);
    out += "</t>\r\n";
}

void Line(std::string& out, std::string_view text)
{
    out += text;
    out += "\r\n";
}

} // namespace

std::string EscapeXmlText(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<') {
            out += "&lt;";
        } else if (c == '&') {
            // The rest of the text is passed, so the entity check may look ahead. An entity is
            // copied whole, and i steps to its last byte because the loop's ++i moves past it.
            size_t len = EntityLength(s.substr(i));
            if (len == 0) {
                out += "&amp;";
            } else {
                out.append(s.substr(i, len));
                i += len - 1;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> BuildTextXmlWithin(const MapModel& model, const TextXmlWriteOptions& options,
                                              int64_t sizeLimit)
{
    std::string out;
    // An entry is at least as long as its Windows-1251 text (UTF-8 and escapes only
    // add), so an entry whose text alone would pass the limit is never made.
    bool over = false;
    auto room = [&](size_t textBytes) {
        // over never resets. Once one text would pass the limit, every later room call fails, all
        // later entries are skipped, and the final room(0) returns nothing. For example, with
        // limit 100 and out at 90 bytes, a 20-byte text sets over.
        over = over || static_cast<int64_t>(out.size() + textBytes) > sizeLimit;
        return !over;
    };
    Line(out, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    Line(out, "<language id=\"" + std::to_string(options.LangId) + "\">");
    auto sectors = [&](auto&& each) {
        ForEachSectorInUse(model, [&](int col, int row) {
            each(col, row, model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)]);
        });
    };

    Line(out, "<page id=\"7\" title=\"Boardcomp. Sectornames\" descr=\"Names of all sectors (spoken by Boardcomputer)\">");
    // The fixed entry 1020000 comes before the sectors' own names.
    Entry(out, 1020000, options.UnknownSectorUtf8);
    sectors([&](int col, int row, const TSectorText& t) {
        if (room(t.Name.size()))
            Entry(out, SectorNameTextId(col, row), t.Name.empty() ? std::string(UnnamedSectorText) : Cp1251ToUtf8(t.Name));
    });
    Line(out, "</page>");

    if (!model.CustomNames.empty()) {
        Line(out, "<page id=\"17\" title=\"Boardcomp. objects\" descr=\"Quad line groups for ware factory pairs or "
                  "twins (spoken by Boardcomputer)\">");
        for (const std::string& line : model.CustomNames) {
            // "id=text": the id is the number the line starts with, the text what
            // follows the character after it. Lines without a number are left out.
            int32_t id = 0;
            // For "12=abc", id is 12 and r.ptr points at '='. A bare "12" is skipped, and "12="
            // gives an empty text, which is also skipped. The byte after the number is dropped
            // whatever it is.
            auto r = std::from_chars(line.data(), line.data() + line.size(), id);
            if (r.ec != std::errc() || r.ptr == line.data() + line.size())
                continue;
            std::string_view text(r.ptr + 1, static_cast<size_t>(line.data() + line.size() - (r.ptr + 1)));
            if (text.empty() || !room(text.size()))
                continue;
            Entry(out, id, Cp1251ToUtf8(text));
        }
        Line(out, "</page>");
    }

    Line(out, "<page id=\"19\" title=\"SectorDescription\" descr=\"Long descriptions of all sectors\">");
    Entry(out, 1030000, options.UnknownSectorDescUtf8);
    sectors([&](int col, int row, const TSectorText& t) {
        if (room(t.Desc.size()))
            Entry(out, SectorDescTextId(col, row), t.Desc.empty() ? std::string(UndescribedSectorText) : Cp1251ToUtf8(t.Desc));
    });
    Line(out, "</page>");
    Line(out, "</language>");
    // This check measures the real output, so it catches growth from UTF-8 and escapes that the
    // per-text checks do not count.
    if (!room(0))
        return std::nullopt;
    return out;
}

std::string BuildTextXml(const MapModel& model, const TextXmlWriteOptions& options)
{
    // No string can pass INT64_MAX bytes, so the optional always holds the file.
    return *BuildTextXmlWithin(model, options, INT64_MAX);
}

} // namespace zv
