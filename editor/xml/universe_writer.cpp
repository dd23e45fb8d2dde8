/*
 * Turns the map model into the game's universe XML text, sector by sector, appended to one string
 * whose size is reserved up front. Lines is the only code that appends text. UniverseWriter walks
 * one sector's objects in a fixed order: look, gates, suns, planets, asteroids, dust, class-20
 * objects, stations, then ships. For each station it picks the inner blocks from the type's class
 * and subtype, the station's race and its product mask. Ships go through a scratch list whose
 * Pending flags let several passes write each ship at most once, with leaders written before the
 * wing members they take in. The gate side and angle helpers are shared with
 * StoreDefaultGateAngles, which ExportMap calls after writing so that the model holds the angles
 * the file got.
 */
#include "editor/xml/universe_writer.h"

#include "editor/core/map_routines.h"
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"
#include "editor/xml/universe_vocab.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zv {

namespace {

// Appends lines to one string; the hot path of the export, so no formatting library.
class Lines {
public:
    // Holds a reference, so the string must outlive the Lines. Several Lines may append to the
    // same string, as BuildUniverseXml does.
    explicit Lines(std::string& out) : out_(out) {}
    Lines& Tabs(int depth)
    {
        out_.append(static_cast<size_t>(depth), '\t');
        return *this;
    }
    Lines& Text(std::string_view s)
    {
        out_.append(s);
        return *this;
    }
    Lines& Int(int64_t v)
    {
        char buf[24];
        // Twenty-four bytes hold any int64_t in decimal, the longest being the 20 characters of
        // its minimum, so to_chars cannot run out of room here.
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
        return *this;
    }
    // ` name="v"`, made up on the stack and appended at once: the export writes tens
    // of millions of these.
    Lines& Attr(std::string_view name, int64_t v)
    {
        char buf[64];
        // The fixed characters take four bytes and the value at most 20, so 28 bytes are kept for
        // them. A name longer than 36 characters goes through the slower chained appends instead.
        if (name.size() > sizeof buf - 28)
            return Text(" ").Text(name).Text("=\"").Int(v).Text("\"");
        char* p = buf;
        *p++ = ' ';
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '=';
        *p++ = '"';
        p = std::to_chars(p, buf + sizeof buf, v).ptr;
        *p++ = '"';
        out_.append(buf, static_cast<size_t>(p - buf));
        return *this;
    }
    // Every line of the file ends in CR LF, and only this method writes that ending.
    void End() { out_.append("\r\n"); }
    void Repeat(std::string_view text, int count)
    {
        for (int i = 0; i < count; ++i)
            out_.append(text);
    }

private:
    std::string& out_;
};

// A copy of one sector ship. Pending is cleared the moment the ship is written, which is how the
// passes in Ships and GroupBlock avoid writing it twice.
struct ScratchShip {
    TShipRec Ship;
    bool Pending = false; // not written yet
};

class UniverseWriter {
public:
    UniverseWriter(const MapModel& m, const UniverseWriteOptions& o, std::string& out) : m_(m), opt_(o), w_(out) {}
    void Sector(int col, int row);

private:
    void Station(const TStationRec& st);
    void Ships(const TSectorRec& sec);
    // Blocks inside a station or ship open at depth 3, under the object at depth 2. Their items
    // sit at depth 4, and Close(3) ends the block.
    void Open(int kind) { w_.Tabs(3).Text("<o t=\"23\"").Attr("s", kind).Text(">").End(); }
    void Close(int depth) { w_.Tabs(depth).Text("</o>").End(); }
    void Item(int t, int s) { w_.Tabs(4).Text("<o").Attr("t", t).Attr("s", s).Text("/>").End(); }
    void ItemOf(const TObjectTypeRec& rec) { Item(rec.GameClass, rec.GameSubtype); }
    // Docked ships come by the dozen: their two lines are made once and repeated.
    void Docked(int s, int r, int count)
    {
        if (count <= 0)
            return;
        // Made up on the stack: the two lines are short, and a string per call of
        // this would cost more than writing them.
        char pair[96];
        char* p = pair;
        auto put = [&p](std::string_view text) {
            std::memcpy(p, text.data(), text.size());
            p += text.size();
        };
        // The fixed text is 42 bytes and each number at most 11, so 96 bytes always suffice. For
        // s=12, r=6 the pair is one opening line with s="12" r="6" and its closing line, appended
        // count times.
        put("\t\t\t\t<o id=\"0\" t=\"7\" s=\"");
        p = std::to_chars(p, pair + sizeof pair, s).ptr;
        put("\" r=\"");
        p = std::to_chars(p, pair + sizeof pair, r).ptr;
        put("\">\r\n\t\t\t\t</o>\r\n");
        w_.Repeat(std::string_view(pair, static_cast<size_t>(p - pair)), count);
    }
    // Docked ships of one class; a race without that class gets none.
    void DockedClass(int16_t cls, int r, int count)
    {
        // A class of -1 is how DockedShipClasses marks a race without that class.
        if (cls >= 0)
            Docked(cls, r, count);
    }
    template <typename Table>
    void MaskBlock(uint64_t products, const Table& table, int raceBit, int race);
    void StationDockedShips(bool extra, const TStationRec& st);
    void DockedShips(int race, int m3, int m4, int m5);
    void ShipList(int race);
    void ShipyardList(const TStationRec& st);
    void FactoryBlocks(const TStationRec& st);
    void ShipLine(const TShipRec& sh, int depth, bool withName);
    void Contents();
    void GroupBlock(size_t leader);

    const MapModel& m_;
    const UniverseWriteOptions& opt_;
    Lines w_;
    // One scratch list is reused by every sector; only the first shipCount_ entries belong to the
    // sector being written.
    std::array<ScratchShip, MaxShips> ships_{};
    size_t shipCount_ = 0;
};

// Writes one sector element with its look and all its objects. Each count is clipped to its
// array's size, so a bad count never reads past a block.
void UniverseWriter::Sector(int col, int row)
{
    const TSectorRec& sec = m_.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
    const TObjectBlock& blk = m_.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
    w_.Tabs(1).Text("<o id=\"0\" t=\"1\"").Attr("x", col).Attr("y", row).Attr("r", sec.Race).Attr("color", sec.BackColor);
    w_.Attr("fc", sec.FogColor).Attr("fn", sec.FogNear).Attr("ff", sec.FogFar).Attr("m", sec.Music).Text(">").End();
    w_.Tabs(2).Text("<o t=\"2\"").Attr("s", sec.Skybox).Text("/>").End();

    for (int i = 0; i < std::min<int>(sec.GateCount, MaxGates); ++i) {
        const TGateRec& g = blk.Gates[static_cast<size_t>(i)];
        w_.Tabs(2).Text("<o id=\"0\" t=\"18\"").Attr("x", g.X).Attr("y", g.Y).Attr("z", g.Z);
        w_.Attr("s", UniverseGateSide(g)).Attr("r", sec.Race).Attr("gid", g.GateId).Attr("gx", g.TargetX);
        w_.Attr("gy", g.TargetY).Attr("gtid", g.TargetGateId).Attr("a", UniverseGateAlpha(g)).Attr("b", g.Beta);
        w_.Attr("g", g.Gamma).Text("/>").End();
    }
    for (int i = 0; i < std::min<int>(sec.SunCount, MaxSuns); ++i) {
        const TSunRec& o = blk.Suns[static_cast<size_t>(i)];
        w_.Tabs(2).Text("<o t=\"3\"").Attr("s", o.SunType).Attr("x", o.X).Attr("y", o.Y).Attr("z", o.Z);
        w_.Attr("color", o.Color).Text("/>").End();
    }
    for (int i = 0; i < std::min<int>(sec.PlanetCount, MaxPlanets); ++i) {
        const TPlanetRec& o = blk.Planets[static_cast<size_t>(i)];
        w_.Tabs(2).Text("<o t=\"4\"").Attr("x", o.X).Attr("y", o.Y).Attr("z", o.Z).Attr("s", o.PlanetType);
        w_.Attr("r", sec.Race).Text("/>").End();
    }
    for (int i = 0; i < std::min<int>(sec.AsteroidCount, MaxAsteroids); ++i) {
        const TAsteroidRec& o = blk.Asteroids[static_cast<size_t>(i)];
        w_.Tabs(2).Text("<o id=\"0\" t=\"17\"").Attr("x", o.X).Attr("y", o.Y).Attr("z", o.Z).Attr("s", o.AsteroidType);
        w_.Attr("atype", o.Ore).Attr("aamount", o.Yield).Attr("a", o.Alpha).Attr("b", o.Beta).Attr("g", o.Gamma);
        w_.Text("/>").End();
    }
    // Dust is the only optional kind of object; turning it off drops those elements and leaves the
    // rest of the sector unchanged.
    if (opt_.WriteDust) {
        for (int i = 0; i < std::min<int>(sec.DustCount, MaxDust); ++i) {
            const TDustRec& o = blk.Dust[static_cast<size_t>(i)];
            w_.Tabs(2).Text("<o id=\"0\" t=\"21\"").Attr("x", o.X).Attr("y", o.Y).Attr("z", o.Z).Attr("s", o.DustType);
            w_.Attr("a", o.Alpha).Attr("b", o.Beta).Attr("g", o.Gamma).Text("/>").End();
        }
    }

    // The ships go through a scratch list of our own, which marks each one written.
    shipCount_ = std::min<size_t>(sec.ShipCount, MaxShips);
    for (size_t i = 0; i < shipCount_; ++i) {
        ships_[i].Ship = blk.Ships[i];
        // A ship whose type lies outside the type table has no game form: left out.
        ships_[i].Pending = blk.Ships[i].ShipType < ShipTypeCount;
    }
    for (size_t i = 0; i < shipCount_; ++i) {
        const TShipRec& sh = ships_[i].Ship;
        // Ship types from 68 up are written as class-20 objects rather than ships, with no race
        // and angles fixed at zero, and ahead of the stations. Clearing Pending keeps Ships from
        // writing them a second time.
        if (!ships_[i].Pending || sh.ShipType < 68)
            continue;
        w_.Tabs(2).Text("<o id=\"0\" t=\"20\"").Attr("x", sh.X).Attr("y", sh.Y).Attr("z", sh.Z);
        w_.Attr("s", ShipSubtype(sh.ShipType)).Text(" a=\"0\" b=\"0\" g=\"0\"");
        if (sh.NameId > 0)
            w_.Attr("n", sh.NameId);
        w_.Text("/>").End();
        ships_[i].Pending = false;
    }

    // Stations come before all ships. Ships is skipped for a sector without ships, where it would
    // write nothing.
    for (int i = 0; i < std::min<int>(sec.StationCount, MaxStations); ++i)
        Station(blk.Stations[static_cast<size_t>(i)]);
    if (shipCount_ > 0)
        Ships(sec);
    Close(1);
}

// Each set bit i of the mask lists table[i], in bit order: for products 0b101 the block holds
// table[0] and table[2]. A mask of 0 writes no block at all rather than an empty one. A raceBit of
// -1 means the table has no race ware.
template <typename Table>
void UniverseWriter::MaskBlock(uint64_t products, const Table& table, int raceBit, int race)
{
    if (products == 0)
        return;
    Open(8);
    for (size_t i = 0; i < table.size(); ++i)
        if (products & (uint64_t{1} << i))
            Item(table[i].t, table[i].s);
    // Only races 1 to 5 have a race ware; for the others the bit writes nothing.
    if (raceBit >= 0 && (products & (uint64_t{1} << raceBit)) && race >= 1 && race <= 5)
        Item(RaceProducts[static_cast<size_t>(race - 1)].t, RaceProducts[static_cast<size_t>(race - 1)].s);
    Close(3);
}

void UniverseWriter::Station(const TStationRec& st)
{
    // A type outside the table has no game form: the station is left out.
    if (st.StationType < 0 || st.StationType >= StationTypeCount)
        return;
    const int type = st.StationType;
    const TObjectTypeRec& rec = StationTypeTable[static_cast<size_t>(type)];
    const int T = rec.GameClass, S = rec.GameSubtype;
    // Name precedence: a station's own name id wins, then the debris mark, then the fixed id of a
    // named type. When all three give 0, no n attribute is written.
    int32_t name = NamedStationTypeId(type);
    if (st.Debris)
        name = StationDebrisName;
    if (st.NameId > 0)
        name = st.NameId;
    w_.Tabs(2).Text("<o id=\"0\"").Attr("t", T).Attr("x", st.X).Attr("y", st.Y).Attr("z", st.Z).Attr("s", S);
    w_.Attr("r", st.Race).Text(" a=\"32768\" b=\"0\" g=\"0\"");
    if (name != 0)
        w_.Attr("n", name);
    w_.Text(">").End();

    // A wreck gets only its own element. The checks below are independent rather than chained, so
    // a station that matches several gets each block, in this order.
    if (!st.Debris) {
        // Shield values 0 and 5 write no shield block.
        if (st.Shields != 5 && st.Shields != 0) {
            Open(1);
            w_.Tabs(4).Text("<o t=\"9\" s=\"3\"").Attr("n", st.Shields).Text("/>").End();
            Close(3);
        }
        // Type 262 has a fixed ware list and fixed docked ships of race 1. It is left out of the
        // ship-list branch below, so it never gets a second list.
        if (type == 262) {
            Open(7);
            Item(7, 52);
            Close(3);
            DockedShips(1, 8, 10, 14);
        }
        // A trading station with its own name id gets neither a ware block nor a docked block. Bit
        // 41 of its mask selects the race ware.
        if (IsTradingStationType(type) && st.NameId <= 0) {
            MaskBlock(st.Products, TradeProducts, 41, st.Race);
            StationDockedShips(true, st);
        }
        // Pirate bases are told apart by race 8 on top of their class and subtype.
        if (T == 5 && (S == 2 || S == 14) && st.Race == 8) {
            MaskBlock(st.Products, PirateBaseProducts, -1, st.Race);
            StationDockedShips(false, st);
        }
        if (IsEquipmentDockType(type)) {
            MaskBlock(st.Products, EquipDockProducts, -1, st.Race);
            StationDockedShips(false, st);
        }
        if (T == 6 && S >= 179 && S <= 183 && type != 262) {
            Open(7);
            ShipList(st.Race);
            Close(3);
            StationDockedShips(false, st);
        }
        if (T == 6 && ((S >= 0 && S <= 4) || S == 158)) {
            Open(7);
            ShipyardList(st);
            Close(3);
            StationDockedShips(false, st);
        }
        if (T == 6 && S == 157) {
            Open(7);
            Item(11, 0);
            Close(3);
            Open(5);
            Docked(12, 6, 1);
            Docked(13, 6, 1);
            Docked(14, 6, 1);
            Close(3);
        }
        // These stations write docked ships only, with no ware list.
        if (T == 5 && (S == 5 || S == 11))
            DockedShips(6, 15, 20, 20);
        if (T == 5 && S == 13) {
            Open(8);
            Item(16, 11);
            Item(16, 26);
            Item(16, 34);
            Item(16, 35);
            Close(3);
            StationDockedShips(false, st);
        }
        if (IsResearchStationType(type)) {
            MaskBlock(st.Products, ResearchProducts, 47, st.Race);
            StationDockedShips(true, st);
        }
        // Every class-6 subtype not handled above falls in these factory ranges. FactoryBlocks
        // writes nothing for a type without a factory entry, but the docked block is written
        // either way.
        if (T == 6 && ((S >= 5 && S <= 156) || (S >= 159 && S <= 178) || (S >= 184 && S <= 236))) {
            FactoryBlocks(st);
            StationDockedShips(false, st);
        }
    }
    Close(2);
}

// The counts come from the ship table of the type's race; the classes and the owner
// written are those of the station's own race.
void UniverseWriter::StationDockedShips(bool extra, const TStationRec& st)
{
    const int race = st.Race;
    const int typeRace = StationTypeRace(st.StationType);
    // The docked block is opened for every race, so a race other than 1 to 6, 8 and 9 gets an
    // empty one.
    Open(5);
    if (race >= 1 && race <= 5) {
        const TDockedClasses& c = DockedClassesOf(race);
        // The extra class, when asked for, is always two ships.
        if (extra)
            DockedClass(c.Extra, race, 2);
        // Columns 2 to 5 of the ship table hold the counts of the TS, M3, M4 and M5 classes, in
        // the order of this array.
        const int16_t classes[4] = {c.TS, c.M3, c.M4, c.M5};
        for (int k = 0; k < 4; ++k)
            DockedClass(classes[k], race, GetShipTableValue(m_, typeRace, st.StationType, 2 + k));
    } else if (race == 6) {
        Docked(12, 6, 30);
        Docked(13, 6, 20);
        Docked(14, 6, 10);
    } else if (race == 8) {
        Docked(43, 8, 30);
        Docked(61, 8, 10);
        Docked(62, 8, 6);
        Docked(63, 8, 8);
    } else if (race == 9) {
        Docked(52, 9, 20);
        // Race 9 stations also dock three ship subtypes whose owner is race 1.
        Docked(77, 1, 10);
        Docked(5, 1, 15);
        Docked(6, 1, 15);
    }
    Close(3);
}

// Writes fixed counts for the race's M3, M4 and M5 classes. A race without a row gets an empty
// block, because DockedClassesOf then returns all -1.
void UniverseWriter::DockedShips(int race, int m3, int m4, int m5)
{
    const TDockedClasses& c = DockedClassesOf(race);
    Open(5);
    DockedClass(c.M3, race, m3);
    DockedClass(c.M4, race, m4);
    DockedClass(c.M5, race, m5);
    Close(3);
}

// Lists the ship types of a race's code range, both ends included, through ShipTypeTable. A race
// without a case gets no items, although the caller has already opened the block.
void UniverseWriter::ShipList(int race)
{
    auto ships = [this](int first, int last) {
        for (int code = first; code <= last; ++code)
            ItemOf(ShipTypeTable[static_cast<size_t>(code)]);
    };
    switch (race) {
    case 1:
        ships(3, 8);
        if (opt_.AddShuttle)
            Item(7, 49);
        break;
    case 2: ships(12, 17); break;
    case 3: ships(21, 26); break;
    case 4: ships(30, 35); break;
    case 5: ships(39, 44); break;
    case 8: ships(59, 62); break;
    default: break;
    }
}

void UniverseWriter::ShipyardList(const TStationRec& st)
{
    struct Yard {
        int FirstStation, LastStation, FirstShip, LastShip;
    };
    // The row index is the race, and row 0 is never read. Bit (code - FirstStation) of the product
    // mask lists that station type: for race 2, bit 0 lists code 57 and bit 44 lists code 101. The
    // ship range is always listed in full.
    static constexpr Yard yards[6] = {
        {0, -1, 0, -1}, {5, 51, 0, 8}, {57, 101, 9, 17}, {106, 151, 18, 26}, {157, 202, 27, 35}, {207, 253, 36, 44},
    };
    const int race = st.Race;
    if (race >= 1 && race <= 5) {
        const Yard& y = yards[race];
        for (int code = y.FirstStation; code <= y.LastStation; ++code)
            if (st.Products & (uint64_t{1} << (code - y.FirstStation)))
                ItemOf(StationTypeTable[static_cast<size_t>(code)]);
        for (int code = y.FirstShip; code <= y.LastShip; ++code)
            ItemOf(ShipTypeTable[static_cast<size_t>(code)]);
        if (race == 1 && opt_.AddShuttle)
            Item(7, 49);
    } else if (race == 6) {
        Item(6, 157);
        for (int s = 10; s <= 14; ++s)
            Item(7, s);
    } else if (race == 8) {
        Item(7, 43);
        Item(7, 61);
        Item(7, 62);
        Item(7, 63);
    }
}

void UniverseWriter::FactoryBlocks(const TStationRec& st)
{
    // Only races 1 to 5 have factory tables; other types get no ware blocks.
    const TFactoryRec* f = FactoryEntry(st.StationType);
    // A Product class of 0 marks a type that has an entry but is not a factory.
    if (!f || f->Product.t == 0)
        return;
    Open(7);
    Item(f->Product.t, f->Product.s);
    Close(3);
    // Only the first pair is checked, because present pairs come first. A list whose first pair is
    // empty writes no block.
    if (f->Primary[0].t != 0) {
        Open(6);
        for (const auto& p : f->Primary)
            if (p.t != 0)
                Item(p.t, p.s);
        Close(3);
    }
    if (f->Secondary[0].t != 0) {
        Open(8);
        for (const auto& p : f->Secondary)
            if (p.t != 0)
                Item(p.t, p.s);
        Close(3);
    }
}

// Writes only the opening tag; the caller adds any inner blocks and the Close at the matching
// depth. Wing members pass withName false and lose their name id.
void UniverseWriter::ShipLine(const TShipRec& sh, int depth, bool withName)
{
    w_.Tabs(depth).Text("<o id=\"0\" t=\"7\"").Attr("x", sh.X).Attr("y", sh.Y).Attr("z", sh.Z);
    w_.Attr("s", ShipSubtype(sh.ShipType)).Attr("r", sh.Race);
    if (withName && sh.NameId > 0)
        w_.Attr("n", sh.NameId);
    w_.Text(">").End();
}

void UniverseWriter::Contents()
{
    // Every ship written in passes 2 to 5 gets this same fixed contents block.
    Open(4);
    w_.Text("\t\t\t\t<o t=\"16\" s=\"19\" n=\"1\"/>").End();
    Close(3);
}

// Collects every still pending ship of the leader's group into one block, with the members at
// depth 4. The caller must clear the leader's Pending first, or the leader would list itself.
// Group 0 means no group, and a group with no pending member writes no block. Members written here
// are cleared, so each ship lands in the block of the first leader of its group in pass order.
void UniverseWriter::GroupBlock(size_t leader)
{
    const uint8_t g = ships_[leader].Ship.Group;
    if (g == 0)
        return;
    bool any = false;
    for (size_t i = 0; i < shipCount_ && !any; ++i)
        any = ships_[i].Pending && ships_[i].Ship.Group == g;
    if (!any)
        return;
    Open(9);
    for (size_t i = 0; i < shipCount_; ++i) {
        if (ships_[i].Pending && ships_[i].Ship.Group == g) {
            ShipLine(ships_[i].Ship, 4, false);
            Close(4);
            ships_[i].Pending = false;
        }
    }
    Close(3);
}

// Writes the sector's ships in seven passes over the scratch list. The pass, not the table order,
// decides where a ship appears; within a pass, table order holds. Because passes 2 to 4 run
// GroupBlock, a wing member listed by a leader never reaches a later pass.
void UniverseWriter::Ships(const TSectorRec&)
{
    auto isOneOf = [](int type, std::initializer_list<int> codes) {
        for (int c : codes)
            if (c == type)
                return true;
        return false;
    };
    // Pass 1: wrecks.
    for (size_t i = 0; i < shipCount_; ++i) {
        ScratchShip& e = ships_[i];
        if (!e.Pending || !e.Ship.Debris)
            continue;
        e.Pending = false;
        const TShipRec& sh = e.Ship;
        w_.Tabs(2).Text("<o id=\"0\" t=\"7\"").Attr("x", sh.X).Attr("y", sh.Y).Attr("z", sh.Z);
        // Wrecks always get owner 14 and the ship debris name id, whatever their own race and
        // name.
        w_.Attr("s", ShipSubtype(sh.ShipType)).Text(" r=\"14\" n=\"5561\">").End();
        Close(2);
    }
    // Pass 2: the big carriers.
    for (size_t i = 0; i < shipCount_; ++i) {
        ScratchShip& e = ships_[i];
        if (!e.Pending || !isOneOf(e.Ship.ShipType, {0, 9, 18, 27, 36}))
            continue;
        e.Pending = false;
        const int race = e.Ship.Race;
        ShipLine(e.Ship, 2, true);
        Contents();
        // Only races 1 to 5 get a docked block here; other races get the contents block and their
        // group only.
        if (race == 1 || race == 3 || race == 4)
            DockedShips(race, 3, 4, 5);
        else if (race == 2 || race == 5)
            DockedShips(race, 2, 4, 4);
        GroupBlock(i);
        Close(2);
    }
    // Pass 3: the fleet carriers.
    for (size_t i = 0; i < shipCount_; ++i) {
        ScratchShip& e = ships_[i];
        if (!e.Pending || !isOneOf(e.Ship.ShipType, {1, 10, 19, 28, 37, 45, 50}))
            continue;
        e.Pending = false;
        const int race = e.Ship.Race;
        ShipLine(e.Ship, 2, true);
        Contents();
        // Race 7 shares race 5's counts, and any race not listed gets no docked block.
        switch (race) {
        case 1: DockedShips(race, 20, 20, 20); break;
        case 2:
        case 3:
        case 4: DockedShips(race, 15, 25, 25); break;
        case 5:
        case 7: DockedShips(race, 15, 15, 15); break;
        case 6: DockedShips(race, 40, 20, 20); break;
        case 8: DockedShips(race, 15, 20, 20); break;
        default: break;
        }
        GroupBlock(i);
        Close(2);
    }
    // Pass 4: the other group leaders.
    for (size_t i = 0; i < shipCount_; ++i) {
        ScratchShip& e = ships_[i];
        if (!e.Pending || !isOneOf(e.Ship.ShipType, {2, 11, 20, 29, 38, 46}))
            continue;
        e.Pending = false;
        ShipLine(e.Ship, 2, true);
        Contents();
        GroupBlock(i);
        Close(2);
    }
    // Pass 5: ships with one docked fighter.
    for (size_t i = 0; i < shipCount_; ++i) {
        // These ships take no group block, so their still pending group members fall through to
        // passes 6 and 7 as plain ships.
        ScratchShip& e = ships_[i];
        if (!e.Pending || !isOneOf(e.Ship.ShipType, {3, 12, 21, 30, 39}))
            continue;
        e.Pending = false;
        const int race = e.Ship.Race;
        ShipLine(e.Ship, 2, true);
        Contents();
        // Races without an M5 class get no docked block at all.
        const int fighter = race == 8 ? 63 : (race >= 1 && race <= 7 ? DockedClassesOf(race).M5 : -1);
        if (fighter >= 0) {
            Open(5);
            Docked(fighter, race, 1);
            Close(3);
        }
        Close(2);
    }
    // Passes 6 and 7: everything else, line only.
    for (int pass = 6; pass <= 7; ++pass) {
        for (size_t i = 0; i < shipCount_; ++i) {
            ScratchShip& e = ships_[i];
            if (!e.Pending)
                continue;
            if (pass == 6 && !isOneOf(e.Ship.ShipType, {65, 66, 67}))
                continue;
            e.Pending = false;
            ShipLine(e.Ship, 2, true);
            Close(2);
        }
    }
}

} // namespace

// A jump gate's side follows its dominant axis, with Y checked last so it overrides X and Z.
// X=-5000, Y=0, Z=1000 gives 2. X=0, Y=-9000, Z=100 first gives 0 from Z, then 1 from Y. When |X|
// equals |Z| and Y does not dominate, the side stays 0.
int UniverseGateSide(const TGateRec& g)
{
    if (g.GateKind != GateJump)
        return static_cast<int>(g.GateKind) - 1;
    const int64_t ax = std::llabs(g.X), ay = std::llabs(g.Y), az = std::llabs(g.Z);
    int s = 0;
    if (ax > az)
        s = g.X < 0 ? 2 : 3;
    if (az > ax)
        s = g.Z < 0 ? 1 : 0;
    if (ay > ax && ay > az)
        s = g.Y < 0 ? 1 : 0;
    return s;
}

int32_t UniverseGateAlpha(const TGateRec& g)
{
    // A stored non-zero angle is kept as it is. Otherwise sides 0 and 4 give 0, and sides 2, 1 and
    // 3 give one, two and three times 16384.
    if (g.Alpha != 0)
        return g.Alpha;
    switch (UniverseGateSide(g)) {
    case 1: return 32768;
    case 2: return 16384;
    case 3: return 49152;
    default: return 0;
    }
}

namespace {

// A generous guess of the file's size: growing a string of tens of megabytes copies it
// again and again, while reserved pages that are never written cost nothing.
size_t EstimatedSize(const MapModel& model)
{
    // Only sectors with a race count, and their counts are not clipped here. One sector with 16
    // gates, suns, planets, dust and asteroids, 4 stations and 20 ships adds 300 + 2080 + 8000 +
    // 30000 = 40380 bytes to the base of 256.
    size_t n = 256;
    for (const auto& column : model.SectorTable)
        for (const TSectorRec& s : column)
            if (s.Race != 0)
                n += 300 + 130 * (size_t{s.GateCount} + s.SunCount + s.PlanetCount + s.DustCount + s.AsteroidCount)
                     + 2000 * size_t{s.StationCount} + 1500 * size_t{s.ShipCount};
    return n;
}

} // namespace

std::string BuildUniverseXml(const MapModel& model, const UniverseWriteOptions& options)
{
    std::string out;
    out.reserve(EstimatedSize(model));
    // The header lines go through short-lived Lines on the same string before the writer's own
    // Lines starts appending to it.
    Lines(out).Text("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>").End();
    Lines(out).Text("<universe xmlns=\"KOSMODAT.xsd\" id=\"2\">").End();
    UniverseWriter writer(model, options, out);
    ForEachSectorInUse(model, [&](int col, int row) { writer.Sector(col, row); });
    Lines(out).Text("</universe>").End();
    return out;
}

void StoreDefaultGateAngles(MapModel& model)
{
    ForEachSectorInUse(model, [&](int col, int row) {
        const TSectorRec& sec = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
        auto& gates = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)].Gates;
        for (int i = 0; i < std::min<int>(sec.GateCount, MaxGates); ++i)
            gates[static_cast<size_t>(i)].Alpha = UniverseGateAlpha(gates[static_cast<size_t>(i)]);
    });
}

} // namespace zv
