#include "crypter/catalogue.h"

namespace zv {

std::vector<std::string> SplitCatalogueLines(std::string_view text)
{
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    std::vector<std::string> lines;
    size_t start = 0;
    const size_t n = text.size();
    while (start < n) {
        size_t end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.emplace_back(text.substr(start, end - start));
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n')
            start = end + 2;
        else
            start = end + 1;
    }
    return lines;
}

std::string JoinCatalogueLines(const std::vector<std::string>& lines)
{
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
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

CatalogueEntry ParseCatalogueLine(std::string_view line)
{
    CatalogueEntry e;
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
        if (part == "..") {
            r.parts.clear();
            r.reason = "путь выходит из папки (\"..\")";
            return r;
        }
        const bool letter = !part.empty() && ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
        if (letter && part.size() >= 2 && part[1] == ':') {
            r.parts.clear();
            r.reason = "имя диска в пути";
            return r;
        }
        if (!part.empty() && part != ".")
            r.parts.push_back(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (last.empty() || last == "." || r.parts.empty()) {
        r.parts.clear();
        r.reason = "имя не называет файл";
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace zv
