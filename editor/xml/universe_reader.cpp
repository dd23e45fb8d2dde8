#include "editor/xml/universe_reader.h"

#include "editor/core/map_model.h"
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"
#include "editor/core/user_file.h"
#include "editor/xml/line_source.h"
#include "editor/xml/universe_vocab.h"

#include <algorithm>
#include <charconv>
#include <iterator>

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
    // A sign ('+' or '-') and decimal digits, all of them, in the int32 range.
    const char* c = value.data();
    const char* const end = c + value.size();
    const bool minus = c < end && *c == '-';
    if (c < end && (*c == '+' || *c == '-'))
        ++c;
    bool good = c < end;
    uint64_t magnitude = 0;
    for (; c < end && good; ++c) {
        const unsigned digit = static_cast<unsigned>(*c) - '0';
        magnitude = magnitude * 10 + digit;
        good = digit <= 9 && magnitude <= uint64_t{1} << 31;
    }
    if (!good || (!minus && magnitude > INT32_MAX)) {
        if (ok)
            *ok = false;
        return 0;
    }
    return minus ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
}

const std::array<std::string_view, static_cast<size_t>(LineKind::Count)> LineKindTexts = {
    " t=\"3\"", " t=\"4\"", " t=\"5\" x=", " t=\"6\" x=", " t=\"17\"", " t=\"18\"", " t=\"21\"", " t=\"20\"",
    " t=\"7\"", "t=\"23\" s=\"1\"", "t=\"23\" s=\"2\"", "t=\"23\" s=\"3\"", "t=\"23\" s=\"4\"", "t=\"23\" s=\"5\"",
    "t=\"23\" s=\"9\"", "t=\"9\" s=\"3\"", CloseTag,
};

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

UniverseReader::UniverseReader(size_t windowBytes) : windowBytes_(std::max<size_t>(windowBytes, 256)) {}

UniverseReader::~UniverseReader() = default;

void UniverseReader::Close()
{
    window_.reset();
    source_.reset();
    open_ = false;
}

bool UniverseReader::Open(const QString& path)
{
    Close();
    problem_ = Problem::None;
    errorLine_ = 0;
    errorText_.clear();
    // Only a regular file of at most UniverseFileLimit bytes is opened, so a FIFO or a
    // device cannot block the program; a larger file is refused from its size.
    auto source = std::make_unique<ByteSource>();
    const UserFileResult r = source->Open(path, UniverseFileLimit);
    if (!r.Ok()) {
        problem_ = Problem::Unreadable;
        errorText_ = source->ErrorText(r);
        return false;
    }
    source_ = std::move(source);
    return Index();
}

bool UniverseReader::OpenFromBytes(std::string_view bytes)
{
    Close();
    problem_ = Problem::None;
    errorLine_ = 0;
    errorText_.clear();
    if (bytes.size() > static_cast<size_t>(UniverseFileLimit)) {
        problem_ = Problem::NotUniverse;
        return false;
    }
    source_ = std::make_unique<ByteSource>();
    source_->Assign(bytes);
    return Index();
}

int64_t UniverseReader::FileBytes() const { return source_ ? source_->Size() : 0; }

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

// One look through the whole file, through the buffer: whether it is a universe XML
// (a declaration and the root, on lines of their own, anywhere in it), and where the
// first sector line naming each cell starts. Until the first two lines were passed,
// every line is split; after that only the lines that may be sector lines, or the
// declaration or the root while they are missing.
bool UniverseReader::Index()
{
    for (auto& column : sectorAt_)
        column.fill(-1);
    bytesDone_ = 0;
    window_ = std::make_unique<LineWindow>(*source_, windowBytes_);
    int64_t blockAt = 0; // where the block being split stands in the file
    int lines = 0;       // lines split so far, while they are counted
    bool decl = false, root = false;
    const LineSink onLine = [&](std::string_view l, size_t raw, bool sector) {
        const int i = lines < 2 ? lines++ : 2;
        if (!decl && ContainsNoCase(l, "xml") && ContainsNoCase(l, "version"))
            decl = true;
        if (!root && ContainsNoCase(l, "universe") && ContainsNoCase(l, "xmlns") && ContainsNoCase(l, "kosmodat.xsd"))
            root = true;
        if (!sector || i < 2)
            return;
        const uint32_t cols = NamedCells(l, " x=\"", MaxCols);
        const uint32_t rows = cols ? NamedCells(l, " y=\"", MaxRows) : 0;
        for (int col = 0; col < MaxCols; ++col) {
            if (!(cols >> col & 1u))
                continue;
            for (int row = 0; row < MaxRows; ++row)
                if ((rows >> row & 1u) && sectorAt_[static_cast<size_t>(col)][static_cast<size_t>(row)] < 0)
                    sectorAt_[static_cast<size_t>(col)][static_cast<size_t>(row)] = blockAt + static_cast<int64_t>(raw);
        }
    };
    const bool passed = window_->PassBlocks([&](char* data, size_t n, int64_t at) {
        // The first two lines are split a line of the file at a time, so that the rest
        // of the block, most often the whole file, is passed over as below.
        size_t from = 0;
        while (lines < 2 && from < n) {
            size_t end = from;
            while (end < n && data[end] != '\n' && data[end] != '\r')
                ++end;
            end = std::min(end + 1, n);
            blockAt = at + static_cast<int64_t>(from);
            SplitLines(data + from, end - from, onLine);
            from = end;
        }
        // Past them only the lines that may matter are split: every declaration or
        // root holds "xml".
        blockAt = at + static_cast<int64_t>(from);
        SplitCandidateLines(data + from, n - from, !(decl && root), onLine);
    });
    if (!passed) {
        const bool unreadable = window_->Failure() == LineFailure::Unreadable;
        if (unreadable)
            errorText_ = window_->FailureText();
        Close();
        // A whole buffer without a line end: no universe XML has such a line.
        problem_ = unreadable ? Problem::Unreadable : Problem::NotUniverse;
        return false;
    }
    if (!decl || !root) {
        Close();
        problem_ = Problem::NotUniverse;
        return false;
    }
    window_->Seek(0);
    open_ = true;
    return true;
}

void UniverseReader::Fail(Problem p, int64_t lineOffset, std::string_view text)
{
    if (problem_ != Problem::None)
        return;
    problem_ = p;
    errorLine_ = lineOffset >= 0 ? source_->LineAt(lineOffset) : 0;
    errorText_ = std::string(text);
}

void UniverseReader::ForEachLine(const std::function<void(std::string_view)>& each)
{
    if (!open_)
        return;
    window_->Seek(0);
    int y = 0;
    window_->Follow(&y);
    for (; window_->Exists(y); ++y)
        each(window_->L(y));
    window_->Follow(nullptr);
}

// The cursor walk over one sector's lines. Lines beyond the last one read as empty.
class UniverseReader::SectorWalk {
public:
    SectorWalk(UniverseReader& r, LineWindow& w, TShipTables& tables) : r_(r), w_(w), tables_(tables) { w_.Follow(&y_); }
    ~SectorWalk() { w_.Follow(nullptr); }
    SectorWalk(const SectorWalk&) = delete;
    SectorWalk& operator=(const SectorWalk&) = delete;

    std::string_view L(int y) const { return w_.L(y); }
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
    bool AtWalkEnd(int y) const { return w_.AtLast(y) || !w_.BeforeLimit(y) || Has(y, "id=") || Has(y, "universe"); }

    int32_t Attr(int y, std::string_view pat)
    {
        bool ok = true;
        int32_t v = GetAttrInt(L(y), pat, &ok);
        if (!ok)
            r_.Fail(Problem::BadValue, w_.OffsetOf(y), L(y));
        return v;
    }
    bool Bad() const { return r_.problem_ != Problem::None || w_.Failure() != LineFailure::None; }

    // Reads the sector whose line is line 0.
    void Read(TSectorRec& sec, TObjectBlock& blk);
    int Cursor() const { return y_; }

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
    LineWindow& w_;
    TShipTables& tables_;
    mutable std::array<Kinds, 4> kinds_{};
    int y_ = 0;
    bool groupOpen_ = false;
    int groupCounter_ = 0;
};

bool UniverseReader::HasSector(int col, int row) const
{
    return open_ && MapModel::InTable(col, row) && sectorAt_[static_cast<size_t>(col)][static_cast<size_t>(row)] >= 0;
}

bool UniverseReader::ReadUniverseSector(int col, int row, TSectorRec& sector, TObjectBlock& block, TShipTables& tables)
{
    if (!open_ || col < 0 || col >= MaxCols || row < 0 || row >= MaxRows)
        return true;
    const int64_t at = sectorAt_[static_cast<size_t>(col)][static_cast<size_t>(row)];
    if (at < 0)
        return true;
    LineWindow& w = *window_;
    w.Seek(at);
    w.OnRefill = [this](int64_t reached) {
        bytesDone_ = std::max(bytesDone_, reached);
        if (onBytes_)
            onBytes_(bytesDone_);
    };
    {
        SectorWalk walk(*this, w, tables);
        walk.Read(sector, block);
        bytesDone_ = std::max(bytesDone_, w.RawOffsetOf(walk.Cursor()));
    }
    w.OnRefill = nullptr;
    if (w.Failure() != LineFailure::None)
        Fail(w.Failure() == LineFailure::LongLine ? Problem::LongLine : Problem::Unreadable, w.FailureOffset(),
             w.FailureText());
    return problem_ == Problem::None;
}

void UniverseReader::SectorWalk::Read(TSectorRec& sec, TObjectBlock& blk)
{
    const int s = 0;
    sec.Race = Low8(Attr(s, " r=\""));
    sec.BackColor = Attr(s, " color=\"");
    sec.FogColor = Attr(s, " fc=\"");
    sec.FogNear = Attr(s, " fn=\"");
    sec.FogFar = Attr(s, " ff=\"");
    sec.Skybox = Low8(Attr(s + 1, " s=\""));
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
            while (w_.BeforeLimit(y_) && Closes(y_))
                ++y_;
        }
        if (Closes(y_))
            ++y_;
        if (y_ == start)
            ++y_;
    } while (w_.BeforeLimit(y_ + 1) && !Bad());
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
    } while (!(Closes(y_) && Closes(y_ + 1)) && !w_.AtLast(y_) && w_.BeforeLimit(y_) && !Bad());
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
    } while (w_.BeforeLimit(y_) && !Closes(y_) && !Bad());
    ++y_;
}

void UniverseReader::SectorWalk::SkipObjectBlock()
{
    while (w_.BeforeLimit(y_) && !Closes(y_))
        ++y_;
    while (w_.BeforeLimit(y_) && Closes(y_))
        ++y_;
}

void UniverseReader::SectorWalk::SkipTopLevelDockedShips()
{
    if (Closes(y_ + 1)) { // an empty block
        y_ += 2;
        return;
    }
    while (w_.BeforeLimit(y_) && !(Closes(y_) && Closes(y_ + 1) && Closes(y_ + 2)))
        ++y_;
    while (w_.BeforeLimit(y_) && Closes(y_))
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
    } while (w_.BeforeLimit(y_) && !Closes(y_) && !Bad());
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
    } while (w_.BeforeLimit(y_) && !Closes(y_) && !Bad());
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
        while (w_.BeforeLimit(y_) && !Closes(y_))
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
                    while (w_.BeforeLimit(y_) && !(Closes(y_) && Closes(y_ + 1)));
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
        while (!w_.AtLast(y_) && w_.BeforeLimit(y_) && !Has(y_, " x=") && !(Closes(y_) && Closes(y_ + 1)));
    }
    if (Closes(y_))
        ++y_;
    AppendEntry(blk.Ships, sec.ShipCount, sh);
}

} // namespace zv
