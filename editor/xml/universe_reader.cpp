#include "editor/xml/universe_reader.h"

#include "editor/core/map_model.h"
#include "editor/core/text_trim.h"
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"
#include "editor/core/user_file.h"
#include "editor/xml/universe_vocab.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv {

namespace {

constexpr std::string_view CloseTag = "</o>";

bool ContainsNoCase(std::string_view hay, std::string_view lowerNeedle)
{
    if (lowerNeedle.size() > hay.size())
        return false;
    for (size_t i = 0; i + lowerNeedle.size() <= hay.size(); ++i) {
        size_t k = 0;
        for (; k < lowerNeedle.size(); ++k) {
            char c = hay[i + k];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != lowerNeedle[k])
                break;
        }
        if (k == lowerNeedle.size())
            return true;
    }
    return false;
}

uint8_t Low8(int32_t v)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFFu);
}

// `prefix` + decimal number + `"`, e.g. ` x="12"`.
std::string Pattern(std::string_view prefix, int value)
{
    std::string p(prefix);
    p += std::to_string(value);
    p += '"';
    return p;
}

} // namespace

int32_t GetAttrInt(std::string_view line, std::string_view pattern, bool* ok)
{
    size_t p = FindInLine(line, pattern);
    if (p == std::string_view::npos)
        return 0;
    std::string_view rest = line.substr(p + pattern.size());
    size_t q = rest.find('"');
    std::string_view value = rest.substr(0, q);
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    int32_t result = 0;
    std::string_view digits = value;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()
        || (value.size() > 1 && value[0] == '+' && value[1] == '-')) {
        if (ok)
            *ok = false;
        return 0;
    }
    return result;
}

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

const std::array<std::string_view, static_cast<size_t>(LineKind::Count)> LineKindTexts = {
    " t=\"3\"", " t=\"4\"", " t=\"5\" x=", " t=\"6\" x=", " t=\"17\"", " t=\"18\"", " t=\"21\"", " t=\"20\"",
    " t=\"7\"", "t=\"23\" s=\"1\"", "t=\"23\" s=\"2\"", "t=\"23\" s=\"3\"", "t=\"23\" s=\"4\"", "t=\"23\" s=\"5\"",
    "t=\"23\" s=\"9\"", "t=\"9\" s=\"3\"", CloseTag,
};

namespace {

bool TextAt(std::string_view line, size_t at, std::string_view text)
{
    if (at > line.size() || line.size() - at < text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (line[at + i] != text[i])
            return false;
    return true;
}

} // namespace

uint32_t LineKinds(std::string_view line)
{
    return LineTypeKinds(line) | LineCloseKind(line);
}

uint32_t LineTypeKinds(std::string_view line)
{
    constexpr size_t closeBit = static_cast<size_t>(LineKind::Close);
    // Every text but the closing tag holds t=" once, at its start or after its
    // leading blank: each place of t=" in the line is tried against all of them.
    uint32_t bits = 0;
    size_t from = 0;
    for (;;) {
        const size_t rel = FindInLine(line.substr(from), "t=\"");
        if (rel == std::string_view::npos)
            break;
        const size_t at = from + rel;
        const char first = at + 3 < line.size() ? line[at + 3] : '\0'; // the value's first letter
        for (size_t k = 0; k < closeBit; ++k) {
            const std::string_view text = LineKindTexts[k];
            const size_t lead = text[0] == ' ' ? 1 : 0;
            if (text[lead + 3] == first && at >= lead && TextAt(line, at - lead, text))
                bits |= uint32_t{1} << k;
        }
        from = at + 1;
    }
    return bits;
}

uint32_t LineCloseKind(std::string_view line)
{
    return FindInLine(line, CloseTag) != std::string_view::npos ? uint32_t{1} << static_cast<unsigned>(LineKind::Close)
                                                                  : 0;
}

std::string_view UniverseReader::Line(size_t i) const
{
    if (i >= lines_.size())
        return {};
    return std::string_view(text_.data() + lines_[i].Offset, lines_[i].Length);
}

void UniverseReader::Close()
{
    text_.clear();
    text_.shrink_to_fit();
    lines_.clear();
    lines_.shrink_to_fit();
    sectorLines_.clear();
    open_ = false;
}

bool UniverseReader::Open(const QString& path)
{
    Close();
    errorLine_ = 0;
    // Read once, into the buffer the lines are kept in; only a regular file of at
    // most UniverseFileLimit bytes is read, so a FIFO or a device cannot block the
    // program and an endless one cannot fill the memory.
    std::string bytes;
    const UserFileResult r = ReadUserFile(path, UniverseFileLimit, bytes);
    if (!r.Ok()) {
        problem_ = Problem::Unreadable;
        errorText_ = UserFileErrorText(path, r).toStdString();
        return false;
    }
    Load(std::move(bytes));
    return Accept();
}

bool UniverseReader::OpenFromBytes(std::string_view bytes)
{
    Close();
    errorLine_ = 0;
    errorText_.clear();
    if (bytes.size() > static_cast<size_t>(UniverseFileLimit)) {
        problem_ = Problem::NotUniverse;
        return false;
    }
    Load(std::string(bytes));
    return Accept();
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

} // namespace

// One pass over the bytes finds the line ends and the places that may open a
// comment or be a sector's type; only the lines holding such a place are searched
// again. The buffer is changed only where a comment is cut, inside its own line.
void UniverseReader::Load(std::string bytes)
{
    text_ = std::move(bytes);
    problem_ = Problem::None;
    errorLine_ = 0;
    errorText_.clear();
    char* const data = text_.data();
    const size_t n = text_.size();
    const std::string_view all(data, n);
    // Room for lines of 24 bytes on average (the game's files have longer ones), so
    // that the list is not copied as it grows; room never used costs no memory.
    lines_.reserve(n / 24 + 16);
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
            if ((sector || comment) && FindInLine(line, SectorType) != std::string_view::npos)
                sectorLines_.push_back(static_cast<int>(lines_.size()));
            lines_.push_back({static_cast<uint32_t>(line.data() - data), static_cast<uint32_t>(line.size())});
        }
        comment = sector = false;
        // A CR LF pair ends one line.
        pos = eol + (data[eol] == '\r' && eol + 1 < n && data[eol + 1] == '\n' ? 2 : 1);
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
        endLine(n); // the last line has no end; data[n] is the string's terminator
}

int UniverseReader::FileLineOf(size_t line) const
{
    if (line >= lines_.size())
        return 0;
    // Counted as the lines were split: at each LF or CR, a CR LF pair once.
    const char* data = text_.data();
    const size_t end = lines_[line].Offset;
    int number = 1;
    for (size_t i = 0; i < end; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && !(i + 1 < text_.size() && data[i + 1] == '\n')))
            ++number;
    }
    return number;
}

bool UniverseReader::Accept()
{
    bool decl = false, root = false;
    for (size_t i = 0; i < lines_.size() && !(decl && root); ++i) {
        std::string_view l = Line(i);
        if (!decl && ContainsNoCase(l, "xml") && ContainsNoCase(l, "version"))
            decl = true;
        if (!root && ContainsNoCase(l, "universe") && ContainsNoCase(l, "xmlns") && ContainsNoCase(l, "kosmodat.xsd"))
            root = true;
    }
    if (!decl || !root) {
        Close();
        problem_ = Problem::NotUniverse;
        return false;
    }
    IndexSectorLines();
    open_ = true;
    return true;
}

namespace {

// The cells c (below limit) for which the line holds prefix + c + '"', the decimal
// written the way Pattern writes it.
uint32_t NamedCells(std::string_view line, std::string_view prefix, int limit)
{
    uint32_t mask = 0;
    auto findFrom = [&](size_t from) {
        const size_t at = FindInLine(line.substr(from), prefix);
        return at == std::string_view::npos ? at : from + at;
    };
    for (size_t at = findFrom(0); at != std::string_view::npos; at = findFrom(at + 1)) {
        const std::string_view rest = line.substr(at + prefix.size());
        const size_t quote = rest.find('"');
        if (quote == std::string_view::npos)
            break;
        const std::string_view digits = rest.substr(0, quote);
        if (digits.empty() || digits.size() > 2 || (digits.size() > 1 && digits[0] == '0'))
            continue;
        // Digits only: from_chars takes a minus sign, and "-1" would shift by a
        // negative count while "-0" would name cell 0.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (value < limit)
            mask |= uint32_t{1} << value;
    }
    return mask;
}

} // namespace

void UniverseReader::IndexSectorLines()
{
    for (auto& column : sectorOfCell_)
        column.fill(-1);
    for (size_t k = 0; k < sectorLines_.size(); ++k) {
        const int i = sectorLines_[k];
        if (i < 2)
            continue;
        const std::string_view l = Line(static_cast<size_t>(i));
        const uint32_t cols = NamedCells(l, " x=\"", MaxCols);
        const uint32_t rows = cols ? NamedCells(l, " y=\"", MaxRows) : 0;
        for (int col = 0; col < MaxCols; ++col) {
            if (!(cols >> col & 1u))
                continue;
            for (int row = 0; row < MaxRows; ++row)
                if ((rows >> row & 1u) && sectorOfCell_[static_cast<size_t>(col)][static_cast<size_t>(row)] < 0)
                    sectorOfCell_[static_cast<size_t>(col)][static_cast<size_t>(row)] = static_cast<int>(k);
        }
    }
}

// The cursor walk over one sector's lines. Lines beyond the last one read as empty.
class UniverseReader::SectorWalk {
public:
    SectorWalk(UniverseReader& r, TShipTables& tables) : r_(r), tables_(tables), n_(static_cast<int>(r.lines_.size())) {}

    std::string_view L(int y) const { return y >= 0 && y < n_ ? r_.Line(static_cast<size_t>(y)) : std::string_view(); }
    bool Has(int y, std::string_view pat) const { return FindInLine(L(y), pat) != std::string_view::npos; }
    // Has for the texts of LineKindTexts, from a line's classification. The walk
    // asks about its line and the two after it, again and again: the last four
    // lines asked about keep theirs. The closing tag is asked about far more often
    // than the rest, and is classified on its own.
    bool Is(int y, LineKind kind) const
    {
        Kinds& slot = kinds_[static_cast<size_t>(y) & 3u];
        if (slot.Line != y) {
            slot.Line = y;
            slot.Known = 0;
            slot.Bits = 0;
        }
        const bool close = kind == LineKind::Close;
        const uint8_t part = close ? 1 : 2;
        if (!(slot.Known & part)) {
            slot.Known |= part;
            slot.Bits |= close ? LineCloseKind(L(y)) : LineTypeKinds(L(y));
        }
        return (slot.Bits >> static_cast<unsigned>(kind) & 1u) != 0;
    }
    bool Closes(int y) const { return Is(y, LineKind::Close); }
    // The last line of the file ends a walk as the root's closing line does, and so
    // does the next sector's line: the game writes it with an id, but a file whose
    // sector lines have none must not let every sector's walk run on to the end of
    // the file (a large file would take minutes), nor lend one sector the objects of
    // the next.
    bool AtWalkEnd(int y) const { return y >= n_ - 1 || y >= limit_ || Has(y, "id=") || Has(y, "universe"); }

    int32_t Attr(int y, std::string_view pat)
    {
        bool ok = true;
        int32_t v = GetAttrInt(L(y), pat, &ok);
        if (!ok && r_.problem_ != Problem::BadValue) {
            r_.problem_ = Problem::BadValue;
            r_.errorLine_ = r_.FileLineOf(static_cast<size_t>(y));
            r_.errorText_ = std::string(L(y));
        }
        return v;
    }
    bool Bad() const { return r_.problem_ == Problem::BadValue; }

    void Read(int sectorLine, int endLine, TSectorRec& sec, TObjectBlock& blk);

private:
    void ReadStation(TSectorRec& sec, TObjectBlock& blk);
    void ReadShip(TSectorRec& sec, TObjectBlock& blk);
    void StationWalk(TStationRec& st, int productsKind, uint64_t (SectorWalk::*reader)(int), int readerRace);
    void ClosePairWalk(TStationRec& st);
    uint8_t ReadStationShields();
    void ReadDockedShips(int type, int race);
    void SkipObjectBlock();
    void SkipTopLevelDockedShips();

    template <typename Table>
    uint64_t ReadWares(const Table& table, int raceBit);
    uint64_t ReadTradeProducts(int) { return ReadWares(TradeProducts, 41); }
    uint64_t ReadResearchProducts(int) { return ReadWares(ResearchProducts, 47); }
    uint64_t ReadEquipDockProducts(int) { return ReadWares(EquipDockProducts, -1); }
    uint64_t ReadPirateBaseProducts(int) { return ReadWares(PirateBaseProducts, -1); }
    uint64_t ReadShipyardProducts(int race);

    struct Kinds {
        int Line = -1;
        uint8_t Known = 0; // 1: the closing tag, 2: the types
        uint32_t Bits = 0;
    };

    UniverseReader& r_;
    TShipTables& tables_;
    const int n_;
    mutable std::array<Kinds, 4> kinds_{};
    int limit_ = 0; // the next sector's line, or n_ for the last sector
    int y_ = 0;
    bool groupOpen_ = false;
    int groupCounter_ = 0;
};

bool UniverseReader::HasSector(int col, int row) const
{
    return open_ && MapModel::InTable(col, row) && sectorOfCell_[static_cast<size_t>(col)][static_cast<size_t>(row)] >= 0;
}

bool UniverseReader::ReadUniverseSector(int col, int row, TSectorRec& sector, TObjectBlock& block, TShipTables& tables)
{
    if (!open_ || col < 0 || col >= MaxCols || row < 0 || row >= MaxRows)
        return true;
    const int k = sectorOfCell_[static_cast<size_t>(col)][static_cast<size_t>(row)];
    if (k < 0)
        return true;
    const size_t at = static_cast<size_t>(k);
    const int sectorLine = sectorLines_[at];
    const int endLine = at + 1 < sectorLines_.size() ? sectorLines_[at + 1] - 1 : static_cast<int>(lines_.size()) - 1;
    SectorWalk walk(*this, tables);
    walk.Read(sectorLine, endLine, sector, block);
    return problem_ != Problem::BadValue;
}

void UniverseReader::SectorWalk::Read(int s, int end, TSectorRec& sec, TObjectBlock& blk)
{
    sec.Race = Low8(Attr(s, " r=\""));
    sec.BackColor = Attr(s, " color=\"");
    sec.FogColor = Attr(s, " fc=\"");
    sec.FogNear = Attr(s, " fn=\"");
    sec.FogFar = Attr(s, " ff=\"");
    sec.Skybox = Low8(Attr(s + 1, " s=\""));
    limit_ = std::min(n_, end + 1);
    y_ = s + 2;
    groupOpen_ = false;
    groupCounter_ = 0;
    do {
        const int start = y_;
        if (Is(y_, LineKind::Sun)) {
            TSunRec o;
            o.X = Attr(y_, " x=\""), o.Y = Attr(y_, " y=\""), o.Z = Attr(y_, " z=\"");
            o.SunType = Low8(Attr(y_, " s=\""));
            o.Color = Attr(y_, " color=\"");
            AppendEntry(blk.Suns, sec.SunCount, o);
            ++y_;
        }
        if (Is(y_, LineKind::Planet)) {
            TPlanetRec o;
            o.X = Attr(y_, " x=\""), o.Y = Attr(y_, " y=\""), o.Z = Attr(y_, " z=\"");
            o.PlanetType = Low8(Attr(y_, " s=\""));
            AppendEntry(blk.Planets, sec.PlanetCount, o);
            ++y_;
        }
        if (Is(y_, LineKind::Station5) || Is(y_, LineKind::Station6))
            ReadStation(sec, blk);
        if (Is(y_, LineKind::Asteroid)) {
            TAsteroidRec o;
            o.X = Attr(y_, " x=\""), o.Y = Attr(y_, " y=\""), o.Z = Attr(y_, " z=\"");
            o.Alpha = Attr(y_, " a=\""), o.Beta = Attr(y_, " b=\""), o.Gamma = Attr(y_, " g=\"");
            o.AsteroidType = Low8(Attr(y_, " s=\""));
            o.Yield = Low8(Attr(y_, "aamount=\""));
            o.Ore = Low8(Attr(y_, "atype=\""));
            AppendEntry(blk.Asteroids, sec.AsteroidCount, o);
            ++y_;
        }
        if (Is(y_, LineKind::Gate)) {
            TGateRec o;
            o.X = Attr(y_, " x=\""), o.Y = Attr(y_, " y=\""), o.Z = Attr(y_, " z=\"");
            o.Alpha = Attr(y_, " a=\""), o.Beta = Attr(y_, " b=\""), o.Gamma = Attr(y_, " g=\"");
            int32_t side = Attr(y_, " s=\"");
            o.GateKind = side >= 0 && side <= 4 ? static_cast<uint8_t>(side + 1) : 0;
            o.GateId = static_cast<int8_t>(Low8(Attr(y_, "gid=\"")));
            o.TargetX = Low8(Attr(y_, "gx=\""));
            o.TargetY = Low8(Attr(y_, "gy=\""));
            o.TargetGateId = Low8(Attr(y_, "gtid=\""));
            AppendEntry(blk.Gates, sec.GateCount, o);
            ++y_;
        }
        if (Is(y_, LineKind::Dust)) {
            TDustRec o;
            o.X = Attr(y_, " x=\""), o.Y = Attr(y_, " y=\""), o.Z = Attr(y_, " z=\"");
            o.DustType = Low8(Attr(y_, " s=\""));
            o.Alpha = Attr(y_, " a=\""), o.Beta = Attr(y_, " b=\""), o.Gamma = Attr(y_, " g=\"");
            AppendEntry(blk.Dust, sec.DustCount, o);
            ++y_;
        }
        if (Is(y_, LineKind::Ship20) && Has(y_, " x=\"")) {
            int code = ImportMapLookup(ImportMapT20, Attr(y_, " s=\""));
            if (code >= 0) {
                TShipRec o;
                o.X = Attr(y_, " x=\""), o.Y = Attr(y_, " y=\""), o.Z = Attr(y_, " z=\"");
                o.NameId = Attr(y_, " n=\"");
                o.ShipType = static_cast<uint8_t>(code);
                AppendEntry(blk.Ships, sec.ShipCount, o);
            }
            ++y_;
        }
        if (Is(y_, LineKind::Ship7) && Has(y_, " x=\""))
            ReadShip(sec, blk);
        if (Is(y_, LineKind::Block1))
            SkipObjectBlock();
        if (Is(y_, LineKind::Block2))
            SkipObjectBlock();
        if (Is(y_, LineKind::Block3))
            SkipObjectBlock();
        if (Is(y_, LineKind::Block4))
            SkipObjectBlock();
        if (Is(y_, LineKind::Block5))
            SkipTopLevelDockedShips();
        if (Is(y_, LineKind::Block9))
            SkipObjectBlock();
        if (groupOpen_ && Closes(y_) && Closes(y_ + 1)) {
            groupOpen_ = false;
            while (y_ < limit_ && Closes(y_))
                ++y_;
        }
        if (Closes(y_))
            ++y_;
        if (y_ == start)
            ++y_;
    } while (y_ < end && !Bad());
}

void UniverseReader::SectorWalk::ReadStation(TSectorRec& sec, TObjectBlock& blk)
{
    const int line = y_;
    const uint8_t t = Low8(Attr(line, " t=\""));
    const uint8_t s = Low8(Attr(line, " s=\""));
    int type = t == 5 ? ImportMapLookup(ImportMapT5, s) : ImportMapLookup(ImportMapT6(), s);
    for (const auto& named : NamedStationTypes)
        if (t == named.GameClass && s == named.GameSubtype && Has(line, Pattern("n=\"", named.NameId)))
            type = named.Code;
    if (type < 0) {
        ++y_; // no such station: its line is left and its blocks are met at top level
        return;
    }
    TStationRec st;
    st.X = Attr(line, " x=\""), st.Y = Attr(line, " y=\""), st.Z = Attr(line, " z=\"");
    st.Alpha = Attr(line, " a=\""), st.Beta = Attr(line, " b=\""), st.Gamma = Attr(line, " g=\"");
    st.Race = Low8(Attr(line, " r=\""));
    st.Shields = 5;
    st.StationType = static_cast<int16_t>(type);
    st.Debris = Has(line, "n=\"5571\"") ? 1 : 0;
    int32_t n = Attr(line, " n=\"");
    st.NameId = IsReservedNameId(n) ? 0 : n;
    ++y_;

    const int race = st.Race;
    if (type == 262)
        ClosePairWalk(st);
    if (t == 5 && (s == 2 || s == 14) && race == 8)
        StationWalk(st, 8, &SectorWalk::ReadPirateBaseProducts, race);
    if (type == 54 || type == 154)
        StationWalk(st, 8, &SectorWalk::ReadResearchProducts, race);
    if (t == 5 && s < 6 && race < 6)
        StationWalk(st, 8, type == 2 ? &SectorWalk::ReadResearchProducts : &SectorWalk::ReadTradeProducts, race);
    if (type == 1 || type == 53 || type == 103 || type == 153 || type == 204)
        StationWalk(st, 8, &SectorWalk::ReadEquipDockProducts, race);
    if (t == 6 && s < 5)
        StationWalk(st, 7, &SectorWalk::ReadShipyardProducts, race);
    if (t == 5 && s == 13)
        ClosePairWalk(st);
    if (t == 6 && s > 4)
        StationWalk(st, 0, nullptr, race);

    AppendEntry(blk.Stations, sec.StationCount, st);
}

void UniverseReader::SectorWalk::StationWalk(TStationRec& st, int productsKind, uint64_t (SectorWalk::*reader)(int),
                                             int readerRace)
{
    do {
        const uint8_t t = Low8(Attr(y_, " t=\""));
        const uint8_t s = Low8(Attr(y_, " s=\""));
        ++y_;
        if (t == 23 && s == 1)
            st.Shields = ReadStationShields();
        if (t == 23 && s == 5)
            ReadDockedShips(st.StationType, st.Race);
        if (t == 23 && productsKind != 0 && s == productsKind && reader)
            st.Products = (this->*reader)(readerRace);
        if (Closes(y_))
            ++y_;
    } while (!AtWalkEnd(y_) && !Bad());
}

// Walks a station whose content ends with two closing lines. The station's own
// closing line also ends the walk: a station without blocks, or whose last block is
// empty, would otherwise carry the walk into the objects after it.
void UniverseReader::SectorWalk::ClosePairWalk(TStationRec& st)
{
    if (Closes(y_))
        return;
    int depth = 0;
    do {
        std::string_view l = L(y_);
        const uint8_t t = Low8(Attr(y_, " t=\""));
        const uint8_t s = Low8(Attr(y_, " s=\""));
        if (l.starts_with("<o") && !l.ends_with("/>"))
            ++depth;
        ++y_;
        if (t == 23 && s == 1) {
            st.Shields = ReadStationShields();
        }
        if (Closes(y_)) {
            ++y_;
            --depth;
        }
        if (depth <= 0 && Closes(y_))
            break;
    } while (!(Closes(y_) && Closes(y_ + 1)) && y_ < n_ - 1 && y_ < limit_ && !Bad());
}

uint8_t UniverseReader::SectorWalk::ReadStationShields()
{
    uint8_t shields = 5;
    if (Is(y_, LineKind::Shields))
        shields = Low8(Attr(y_, "n=\""));
    ++y_;
    return shields;
}

void UniverseReader::SectorWalk::ReadDockedShips(int type, int race)
{
    TShipTableEntry* entry = nullptr;
    if (race >= 1 && race <= 5 && StationTypeRange[static_cast<size_t>(race)].Contains(type) && type >= 0
        && type < ShipTableEntries) {
        entry = &tables_[static_cast<size_t>(type)];
        entry->NumTS = entry->NumM3 = entry->NumM4 = entry->NumM5 = 0;
    }
    // An empty block: its opening line is followed straight by its closing line.
    if (Closes(y_)) {
        ++y_;
        return;
    }
    const TDockedClasses& cls = DockedClassesOf(race);
    auto bump = [](uint8_t& n) {
        if (n < 255)
            ++n;
    };
    do {
        const int32_t s = Attr(y_, "s=\"");
        if (entry) {
            if (s == cls.TS)
                bump(entry->NumTS);
            else if (s == cls.M3)
                bump(entry->NumM3);
            else if (s == cls.M4)
                bump(entry->NumM4);
            else if (s == cls.M5)
                bump(entry->NumM5);
        }
        y_ += 2;
    } while (y_ < limit_ && !Closes(y_) && !Bad());
    ++y_;
}

void UniverseReader::SectorWalk::SkipObjectBlock()
{
    while (y_ < limit_ && !Closes(y_))
        ++y_;
    while (y_ < limit_ && Closes(y_))
        ++y_;
}

void UniverseReader::SectorWalk::SkipTopLevelDockedShips()
{
    if (Closes(y_ + 1)) { // an empty block
        y_ += 2;
        return;
    }
    while (y_ < limit_ && !(Closes(y_) && Closes(y_ + 1) && Closes(y_ + 2)))
        ++y_;
    while (y_ < limit_ && Closes(y_))
        ++y_;
}

template <typename Table>
uint64_t UniverseReader::SectorWalk::ReadWares(const Table& table, int raceBit)
{
    uint64_t mask = 0;
    // An empty block gives no wares and leaves the cursor on its closing line.
    if (Closes(y_))
        return 0;
    do {
        const uint8_t t = Low8(Attr(y_, " t=\""));
        const uint8_t s = Low8(Attr(y_, " s=\""));
        for (size_t i = 0; i < std::size(table); ++i) {
            if (table[i].t == t && table[i].s == s) {
                mask ^= uint64_t{1} << i;
                break;
            }
        }
        if (raceBit >= 0) {
            for (const auto& w : RaceProducts) {
                if (w.t == t && w.s == s) {
                    mask ^= uint64_t{1} << raceBit;
                    break;
                }
            }
        }
        ++y_;
    } while (y_ < limit_ && !Closes(y_) && !Bad());
    return mask;
}

uint64_t UniverseReader::SectorWalk::ReadShipyardProducts(int race)
{
    uint64_t mask = 0;
    if (Closes(y_))
        return 0;
    const bool hasBlock = race >= 1 && race <= 5;
    // The bit of a type is its place in the race's block less the leading kinds
    // that are no factories (five of them for races 1, 2 and 4, four for 3 and 5).
    const int lead = race == 3 || race == 5 ? 4 : 5;
    do {
        const uint8_t t = Low8(Attr(y_, " t=\""));
        const uint8_t s = Low8(Attr(y_, " s=\""));
        if (hasBlock) {
            const TCodeRange& range = StationTypeRange[static_cast<size_t>(race)];
            for (int code = range.First; code <= range.Last; ++code) {
                const TObjectTypeRec& rec = StationTypeTable[static_cast<size_t>(code)];
                if (rec.GameClass == t && rec.GameSubtype == s) {
                    const int bit = code - range.First - lead;
                    mask ^= bit <= 0 ? uint64_t{1} : (bit >= 64 ? 0 : uint64_t{1} << bit);
                    break;
                }
            }
        }
        ++y_;
    } while (y_ < limit_ && !Closes(y_) && !Bad());
    return mask;
}

void UniverseReader::SectorWalk::ReadShip(TSectorRec& sec, TObjectBlock& blk)
{
    const int line = y_;
    const int32_t subtype = Low8(Attr(line, "s=\""));
    const int type = ImportMapLookup(ImportMapT7(), subtype);
    if (type < 0) {
        ++y_;
        return;
    }
    TShipRec sh;
    sh.X = Attr(line, " x=\""), sh.Y = Attr(line, " y=\""), sh.Z = Attr(line, " z=\"");
    sh.Race = Low8(Attr(line, " r=\""));
    sh.ShipType = static_cast<uint8_t>(type);
    sh.Debris = Has(line, "n=\"5561\"") ? 1 : 0;
    int32_t n = Attr(line, " n=\"");
    sh.NameId = n == ShipDebrisName ? 0 : n;
    ++y_;
    if (subtype == 107)
        while (y_ < limit_ && !Closes(y_))
            ++y_;
    if (groupOpen_)
        sh.Group = static_cast<uint8_t>(groupCounter_);
    // A wing member written without blocks is closed on the next line; it opens no
    // group and has nothing to walk, whatever its subtype.
    const bool bareMember = groupOpen_ && Closes(y_);
    if (!bareMember && IsGroupLeaderSubtype(subtype)) {
        for (;;) {
            if (Is(y_, LineKind::Block5)) {
                if (Closes(y_ + 1)) {
                    ++y_; // an empty block: stand on its closing line
                } else {
                    do
                        ++y_;
                    while (y_ < limit_ && !(Closes(y_) && Closes(y_ + 1)));
                }
            }
            if (Is(y_, LineKind::Block9)) {
                ++groupCounter_;
                groupOpen_ = true;
                sh.Group = static_cast<uint8_t>(groupCounter_);
                ++y_;
                break;
            }
            ++y_;
            if (AtWalkEnd(y_))
                break;
        }
    }
    if (!bareMember && (subtype == 76 || subtype == 80 || subtype == 84 || subtype == 88 || subtype == 92)) {
        do
            ++y_;
        while (y_ < n_ - 1 && y_ < limit_ && !Has(y_, " x=") && !(Closes(y_) && Closes(y_ + 1)));
    }
    if (Closes(y_))
        ++y_;
    AppendEntry(blk.Ships, sec.ShipCount, sh);
}

} // namespace zv
