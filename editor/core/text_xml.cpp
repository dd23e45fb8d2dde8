/*
 * Reads the game's UTF-8 text XML into one buffer and splits it into trimmed, non-empty lines with
 * comments cut out. It accepts the file only if it looks like a language file. It then finds one
 * page by id and looks up texts on it by numeric id, giving them back as Windows-1251. Lines are
 * views into data_ or into edited_, the cut copies of lines that held a comment, so both must stay
 * unchanged while lines_ is in use. The calls go Open or OpenFromBytes, then FindTextPage, then
 * LookupText, and the id index is rebuilt lazily after each page search. FillObjectNameLists uses
 * this to fill the model's name lists from the type tables and the ware tables below.
 */
#include "editor/core/text_xml.h"

#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/text_codec.h"
#include "editor/core/text_trim.h"
#include "editor/core/type_tables.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zv {

namespace {

std::string_view Trim(std::string_view s) { return TrimBlanks(s); }

// Case-insensitive (ASCII) search for a lower-case needle.
bool ContainsNoCase(std::string_view hay, std::string_view lowerNeedle)
{
    if (lowerNeedle.size() > hay.size())
        return false;
    // Each start position is tried, and upper-case letters of hay are folded as they are compared,
    // so "<?XML" matches the needle "xml"; a needle with capitals could never match.
    for (size_t i = 0; i + lowerNeedle.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < lowerNeedle.size()) {
            char c = hay[i + k];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != lowerNeedle[k])
                break;
            ++k;
        }
        if (k == lowerNeedle.size())
            return true;
    }
    return false;
}

// The decimal form "%d" gives: optional minus, no leading zeros, no "-0", 32 bits.
bool CanonicalInt(std::string_view s, int32_t& out)
{
    // "-2147483648" is 11 characters, the longest form a 32-bit value takes, so anything longer is
    // out of range before it is parsed.
    if (s.empty() || s.size() > 11)
        return false;
    const bool negative = s[0] == '-';
    const std::string_view digits = negative ? s.substr(1) : s;
    // Rejects "007", "-0" and a lone "-", so each id has exactly one accepted spelling.
    if (digits.empty() || (digits[0] == '0' && (digits.size() > 1 || negative)))
        return false;
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    int64_t v = 0;
    // Eleven digits always fit in int64, so the parse cannot overflow and the range check alone
    // rejects "99999999999".
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

} // namespace

bool TextXml::Open(const QString& path)
{
    // Closing first means a failed open never leaves the lines of an earlier file behind.
    Close();
    // Read straight into the buffer the lines will point into: the file is read once
    // and never copied.
    const UserFileResult read = ReadUserFile(path, MaxTextXmlFileSize, data_);
    if (!read.Ok()) {
        Close();
        // Set after Close, because Close resets readError_.
        readError_ = read;
        return false;
    }
    return Parse();
}

bool TextXml::OpenFromBytes(std::string_view bytes)
{
    Close();
    data_.assign(bytes.data(), bytes.size());
    return Parse();
}

bool TextXml::Parse()
{
    std::string_view all(data_);
    // A UTF-8 byte order mark is skipped so that it does not end up in front of the first line.
    if (all.size() >= 3 && all.substr(0, 3) == "\xEF\xBB\xBF")
        all.remove_prefix(3);
    // Counting LFs only sizes the reservation; files broken by lone CRs simply grow lines_ past
    // it.
    size_t breaks = 0;
    for (const char* p = all.data(); (p = static_cast<const char*>(std::memchr(p, '\n', all.data() + all.size() - p)));
         ++p)
        ++breaks;
    lines_.reserve(breaks + 1);

    // A comment that does not close on its line runs on to the first line holding "-->";
    // the lines between belong to it.
    bool inComment = false;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = pos;
        // A line ends at LF or CR; a CR LF pair is then stepped over as one break.
        while (end < all.size() && all[end] != '\n' && all[end] != '\r')
            ++end;
        std::string_view line = Trim(all.substr(pos, end - pos));
        pos = end;
        if (pos < all.size())
            pos += (all[pos] == '\r' && pos + 1 < all.size() && all[pos + 1] == '\n') ? 2 : 1;

        const bool hasOpen = line.find("<!--") != std::string_view::npos;
        // A line with no comment in play is kept as a view straight into data_, with no copy.
        if (!inComment && !hasOpen) {
            if (!line.empty())
                lines_.push_back(line);
            continue;
        }
        // The kept pieces are appended, never erased from the middle: a long line of
        // many comments stays one pass over its bytes.
        std::string cut;
        size_t from = 0;
        if (inComment) {
            const size_t close = line.find("-->");
            // Still inside a comment and no "-->" here: the whole line belongs to the comment.
            if (close == std::string_view::npos)
                continue;
            from = close + 3;
            inComment = false;
        }
        // For example, "a<!--x-->b<!--y" keeps "ab" and leaves inComment set for the following
        // lines. The kept text is not trimmed again, so "a <!--x-->" keeps "a ".
        while (from < line.size()) {
            const size_t open = line.find("<!--", from);
            if (open == std::string_view::npos) {
                cut.append(line.substr(from));
                break;
            }
            cut.append(line.substr(from, open - from));
            const size_t close = line.find("-->", open + 4);
            if (close == std::string_view::npos) {
                inComment = true;
                break;
            }
            from = close + 3;
        }
        // A line that was only comment is dropped, like an empty line.
        if (cut.empty())
            continue;
        edited_.push_back(std::move(cut));
        lines_.push_back(edited_.back());
    }

    bool declaration = false;
    bool root = false;
    for (std::string_view l : lines_) {
        // Both marks are matched case-insensitively and may sit on the same line; if either is
        // missing, everything is closed and the open fails.
        if (!declaration && ContainsNoCase(l, "xml") && ContainsNoCase(l, "version"))
            declaration = true;
        if (!root && ContainsNoCase(l, "language"))
            root = true;
        if (declaration && root)
            break;
    }
    if (!declaration || !root) {
        Close();
        return false;
    }
    open_ = true;
    return true;
}

void TextXml::Close()
{
    open_ = false;
    readError_ = {};
    data_.clear();
    data_.shrink_to_fit();
    edited_.clear();
    lines_.clear();
    pageFirst_ = 0;
    pageLast_ = -1;
    indexed_ = false;
    index_.clear();
}

bool TextXml::FindTextPage(int page)
{
    // A failed search leaves pageFirst_ at 0, which LookupText and BuildIndex read as no page.
    pageFirst_ = 0;
    pageLast_ = -1;
    indexed_ = false;
    index_.clear();
    const std::string pattern = "page id=\"" + std::to_string(page) + "\"";
    const int32_t count = static_cast<int32_t>(lines_.size());
    // The search starts at the third kept line, so pageFirst_ is at least 3 whenever a page is
    // found. The closing quote in the pattern keeps page 1 from matching 'page id="17"'.
    for (int32_t k = 2; k < count; ++k) {
        if (lines_[static_cast<size_t>(k)].find(pattern) == std::string_view::npos)
            continue;
        pageFirst_ = k + 1;
        pageLast_ = count - 1;
        for (int32_t j = k + 1; j < count; ++j)
            if (lines_[static_cast<size_t>(j)].find("</page>") != std::string_view::npos) {
                pageLast_ = j - 1;
                break;
            }
        return true;
    }
    return false;
}

// A line "holds id="N"" when some occurrence of id=" is followed by the decimal N and a
// quote. Indexing every such occurrence once per page keeps each lookup exact and cheap.
void TextXml::BuildIndex() const
{
    indexed_ = true;
    index_.clear();
    // indexed_ is set even when there is no page, so repeated lookups do not rescan.
    if (pageFirst_ == 0)
        return;
    for (int32_t i = pageFirst_; i <= pageLast_; ++i) {
        const std::string_view l = lines_[static_cast<size_t>(i)];
        // Searching again from at + 1 finds every occurrence on the line, including those inside
        // longer names such as "tid=".
        for (size_t at = l.find("id=\""); at != std::string_view::npos; at = l.find("id=\"", at + 1)) {
            const size_t from = at + 4;
            const size_t quote = l.find('"', from);
            if (quote == std::string_view::npos)
                break;
            int32_t id = 0;
            // Non-canonical ids such as "07" are never indexed, so a lookup of 7 does not land on
            // them.
            if (CanonicalInt(l.substr(from, quote - from), id))
                index_.emplace_back(id, i);
        }
    }
    // The stable sort keeps the lines in order within each id, and unique keeps the first, so an
    // id repeated on a page resolves to its earliest line.
    std::stable_sort(index_.begin(), index_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    index_.erase(std::unique(index_.begin(), index_.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 index_.end());
}

std::string TextXml::LookupText(int id) const
{
    if (pageFirst_ == 0)
        return {};
    if (!indexed_)
        BuildIndex();
    const auto it = std::lower_bound(index_.begin(), index_.end(), id,
                                     [](const auto& e, int v) { return e.first < v; });
    if (it == index_.end() || it->first != id)
        return {};
    const std::string_view l = lines_[static_cast<size_t>(it->second)];
    // The text stands between the first "\">" and the closing tail of four characters;
    // a line without one or too short for both has no text.
    const size_t p = l.find("\">");
    // In '<t id="5">Hello</t>', from points at "Hello" and to cuts off the four-character "</t>",
    // which gives "Hello".
    if (p == std::string_view::npos || l.size() < 4)
        return {};
    const size_t from = p + 2;
    const size_t to = l.size() - 4;
    if (from >= to)
        return {};
    return Utf8ToCp1251(Trim(l.substr(from, to - from)));
}

// Column 2, row 3 gives 1020101 + 2 + 300 = 1020403.
int SectorNameTextId(int col, int row) { return 1020101 + col + 100 * row; }
int SectorDescTextId(int col, int row) { return 1030101 + col + 100 * row; }

// The TextId of each record is looked up by FillObjectNameLists, and the names come out in table
// order, so list positions follow the records.
const std::array<TWareRec, 41> TradeProducts = {{
    {11, 0, 2013}, {13, 3, 2253}, {13, 9, 2553}, {14, 0, 2173}, {14, 1, 2183}, {14, 2, 2193}, {14, 3, 2273},
    {14, 4, 2283}, {14, 5, 2373}, {14, 6, 2383}, {14, 7, 2473}, {14, 8, 2483}, {14, 9, 2573}, {14, 10, 2583},
    {15, 2, 5323}, {16, 0, 2043}, {16, 1, 2053}, {16, 2, 2063}, {16, 3, 2073}, {16, 4, 2083}, {16, 7, 3893},
    {16, 8, 3913}, {16, 9, 3923}, {16, 10, 3933}, {16, 12, 2753}, {16, 13, 2763}, {16, 14, 2773},
    {16, 16, 2513}, {16, 17, 2133}, {16, 18, 2463}, {16, 19, 2413}, {16, 20, 2213}, {16, 22, 2423},
    {16, 23, 2263}, {16, 25, 2163}, {16, 32, 3993}, {16, 33, 3903}, {16, 39, 3943}, {16, 40, 3953},
    {16, 41, 3963}, {16, 44, 4813},
}};

const std::array<TWareRec, 47> ResearchProducts = {{
    {9, 0, 2713}, {9, 1, 2723}, {9, 2, 2733}, {9, 3, 2743}, {14, 0, 2173}, {14, 1, 2183}, {14, 3, 2273},
    {14, 4, 2283}, {14, 6, 2383}, {14, 7, 2473}, {14, 8, 2483}, {15, 2, 5323}, {16, 0, 2043}, {16, 1, 2053},
    {16, 2, 2063}, {16, 3, 2073}, {16, 4, 2083}, {16, 7, 3893}, {16, 9, 3923}, {16, 10, 3933}, {16, 12, 2753},
    {16, 13, 2763}, {16, 14, 2773}, {16, 16, 2513}, {16, 17, 2133}, {16, 18, 2463}, {16, 19, 2413},
    {16, 20, 2213}, {16, 22, 2423}, {16, 23, 2263}, {16, 25, 2163}, {16, 39, 3943}, {16, 40, 3953},
    {16, 41, 3963}, {16, 44, 4813}, {16, 45, 4823}, {16, 46, 4833}, {16, 49, 4863}, {16, 51, 5453},
    {16, 52, 5463}, {16, 53, 5673}, {16, 54, 5683}, {16, 55, 5693}, {16, 71, 5873}, {16, 56, 5713},
    {16, 57, 5723}, {16, 58, 5733},
}};

const std::array<TWareRec, 63> EquipDockProducts = {{
    {8, 0, 2613}, {8, 1, 2623}, {8, 2, 2633}, {8, 3, 2643}, {8, 4, 2653}, {8, 5, 2663}, {8, 6, 2673},
    {8, 7, 2683}, {8, 8, 2693}, {8, 9, 4673}, {8, 10, 4683}, {8, 11, 4693}, {8, 12, 4633}, {8, 16, 4953},
    {8, 17, 4623}, {8, 18, 4873}, {8, 19, 4883}, {8, 20, 4893}, {9, 0, 2713}, {9, 1, 2723}, {9, 2, 2733},
    {9, 3, 2743}, {10, 0, 2813}, {10, 1, 2823}, {10, 2, 2833}, {10, 3, 2843}, {10, 4, 2853}, {16, 7, 3893},
    {16, 8, 3913}, {16, 9, 3923}, {16, 10, 3933}, {16, 12, 2753}, {16, 13, 2763}, {16, 14, 2773},
    {16, 16, 2513}, {16, 17, 2133}, {16, 18, 2463}, {16, 19, 2413}, {16, 20, 2213}, {16, 22, 2423},
    {16, 23, 2263}, {16, 25, 2163}, {16, 32, 3993}, {16, 33, 3903}, {16, 34, 3973}, {16, 35, 3983},
    {16, 39, 3943}, {16, 40, 3953}, {16, 41, 3963}, {16, 44, 4813}, {16, 45, 4823}, {16, 46, 4833},
    {16, 49, 4863}, {16, 50, 4963}, {16, 51, 5453}, {16, 52, 5463}, {16, 53, 5673}, {16, 54, 5683},
    {16, 55, 5693}, {16, 71, 5873}, {16, 56, 5713}, {16, 57, 5723}, {16, 58, 5733},
}};

const std::array<TWareRec, 57> PirateBaseProducts = {{
    {8, 12, 4633}, {9, 0, 2713}, {9, 1, 2723}, {9, 2, 2733}, {9, 3, 2743}, {10, 0, 2813}, {10, 1, 2823},
    {10, 2, 2833}, {10, 3, 2843}, {10, 4, 2853}, {13, 1, 2153}, {13, 3, 2253}, {13, 4, 2343}, {13, 5, 2353},
    {13, 8, 2543}, {13, 10, 2563}, {14, 0, 2173}, {14, 1, 2183}, {14, 2, 2193}, {14, 3, 2273}, {14, 4, 2283},
    {14, 6, 2383}, {14, 7, 2473}, {14, 8, 2483}, {14, 9, 2573}, {14, 10, 2583}, {15, 2, 5323}, {16, 5, 2393},
    {16, 6, 3883}, {16, 8, 3913}, {16, 9, 3923}, {16, 10, 3933}, {16, 12, 2753}, {16, 13, 2763},
    {16, 16, 2513}, {16, 17, 2133}, {16, 18, 2463}, {16, 19, 2413}, {16, 20, 2213}, {16, 22, 2423},
    {16, 23, 2263}, {16, 25, 2163}, {16, 39, 3943}, {16, 40, 3953}, {16, 41, 3963}, {16, 45, 4823},
    {16, 46, 4833}, {16, 49, 4863}, {16, 51, 5453}, {16, 52, 5463}, {16, 53, 5673}, {16, 54, 5683},
    {16, 55, 5693}, {16, 71, 5873}, {16, 56, 5713}, {16, 57, 5723}, {16, 58, 5733},
}};

const std::array<TWareRec, 5> RaceProducts = {{
    {16, 26, 2103}, {16, 27, 2203}, {16, 28, 2303}, {16, 29, 2403}, {16, 30, 2503},
}};

bool FillObjectNameLists(MapModel& model, UserFileResult* why)
{
    // The lists are emptied first, so a failed load leaves no names from an earlier file.
    TNameLists& n = model.Names;
    n.StationTypeNames.clear();
    n.ShipTypeNames.clear();
    n.TradeProductNames.clear();
    n.ResearchProductNames.clear();
    n.EquipDockProductNames.clear();
    n.PirateBaseProductNames.clear();
    if (why)
        *why = {};
    const QByteArray name(model.Settings.XMLFile.data(), static_cast<qsizetype>(model.Settings.XMLFile.size()));
    const QString path = QFile::decodeName(name);
    // When the XML was not found, the result is true for an empty, missing or ordinary-file path,
    // and false with NotRegular when something else stands there.
    if (!model.XMLFound) {
        // Not found as a file, yet something is there: the user named a folder or a
        // pipe, and learns that rather than finding the names gone without a word.
        const QFileInfo there(path);
        if (path.isEmpty() || !there.exists() || there.isFile())
            return true;
        if (why)
            *why = {UserFileError::NotRegular, {}};
        return false;
    }

    TextXml xml;
    const bool opened = xml.Open(path);
    // The load counts as readable when the file was read but failed the language check. Then every
    // lookup gives "", and each list still gets one entry per table record.
    const bool readable = opened || !xml.CouldNotRead();
    if (why)
        *why = xml.ReadError();
    if (opened)
        xml.FindTextPage(TextXmlObjectPage);

    n.StationTypeNames.reserve(StationTypeTable.size());
    for (const TObjectTypeRec& t : StationTypeTable)
        n.StationTypeNames.push_back(xml.LookupText(t.TextId));
    n.ShipTypeNames.reserve(ShipTypeTable.size());
    const Language& lang = Language::Active();
    for (size_t code = 0; code < ShipTypeTable.size(); ++code) {
        const TObjectTypeRec& t = ShipTypeTable[code];
        // Ship types whose TextId is LanguageTextId take their name from the active language's
        // "Special" section, key "Obj" plus the type's index, converted to Windows-1251.
        if (t.TextId == LanguageTextId)
            n.ShipTypeNames.push_back(QStringToCp1251(
                lang.Text(QStringLiteral("Special"), QStringLiteral("Obj") + QString::number(code))));
        else
            n.ShipTypeNames.push_back(xml.LookupText(t.TextId));
    }
    auto fill = [&xml](std::vector<std::string>& list, const auto& table) {
        list.reserve(table.size());
        for (const TWareRec& w : table)
            list.push_back(xml.LookupText(w.TextId));
    };
    fill(n.EquipDockProductNames, EquipDockProducts);
    fill(n.TradeProductNames, TradeProducts);
    fill(n.ResearchProductNames, ResearchProducts);
    fill(n.PirateBaseProductNames, PirateBaseProducts);
    // assign replaces any earlier race names even though this list is not cleared at the top.
    n.RaceProductNames.assign(RaceProducts.size(), std::string());
    for (size_t r = 0; r < RaceProducts.size(); ++r)
        n.RaceProductNames[r] = xml.LookupText(RaceProducts[r].TextId);
    xml.Close();
    // The result is false only when the file itself could not be read; why then holds that reason.
    return readable;
}

} // namespace zv
