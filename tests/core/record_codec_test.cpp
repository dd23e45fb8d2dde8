/*
 * Pins the byte layout of each record type with hand-written hex: fields little-endian and packed
 * with no gaps, so each record's size is the sum of its fields. Each test encodes a filled record,
 * compares the bytes, decodes them back into an equal record, and checks that truncated input
 * fails while leaving the target as it was. Further tests fix the object block's array offsets,
 * the ship tables' exact length, and ByteReader's and ByteWriter's rules for byte order and
 * failure.
 */
#include "editor/core/record_codec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zv {
namespace {

// "0A 0b ff" -> bytes; spaces and "|" are ignored.
std::string Hex(std::string_view text)
{
    std::string out;
    // -1 means no high digit is pending. A trailing odd digit is dropped.
    int nibble = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            // The pending digit is the high nibble: "f" then "e" gives 15 * 16 + 14 = 0xFE.
            out += static_cast<char>(nibble * 16 + v);
            nibble = -1;
        }
    }
    return out;
}

// Encodes `rec`, compares with the golden bytes, decodes them back, and checks that
// every shorter input is refused without touching the target.
template <typename T>
void ExpectGolden(const T& rec, std::string_view golden, int size)
{
    const std::string bytes = Hex(golden);
    // Checks the golden string against the stated size first, so a mistyped hex literal fails here
    // rather than in the encode comparison.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(size));
    EXPECT_EQ(EncodeRecord(rec), bytes);
    T back{};
    EXPECT_TRUE(DecodeRecord(bytes, back));
    EXPECT_EQ(back, rec);

    // An empty input, a single byte, and one byte short. Each must fail, mark the reader failed,
    // and leave the target equal to rec, so no field is written before the whole record is known
    // to be there.
    for (size_t cut : {size_t(0), size_t(1), bytes.size() - 1}) {
        ByteReader in(std::string_view(bytes).substr(0, cut));
        T untouched = rec;
        EXPECT_FALSE(ReadRecord(in, untouched)) << cut;
        EXPECT_TRUE(in.failed()) << cut;
        EXPECT_EQ(untouched, rec) << cut;
    }
}

TEST(RecordCodec, SectorRecGolden)
{
    TSectorRec r;
    r.Reserved = 0x01020304;
    r.Race = 5;
    r.Skybox = 6;
    r.Music = 0x0708090A;
    r.BackColor = 0x0B0C0D0E;
    r.GateCount = 0x0F;
    r.SunCount = 0x10;
    r.PlanetCount = 0x11;
    r.DustCount = 0x12;
    r.AsteroidCount = 0x13;
    r.StationCount = 0x14;
    r.ShipCount = 0x15;
    r.FogColor = 0x16171819;
    r.FogNear = -2;
    r.FogFar = 0x1A1B1C1D;
    // 4 + 1 + 1 + 4 + 4 + seven count bytes + 4 + 4 + 4 = 33. FogNear -2 is stored as FE FF FF FF.
    ExpectGolden(r, "04030201 05 06 0A090807 0E0D0C0B 0F 10 11 12 13 14 15 19181716 FEFFFFFF 1D1C1B1A", 33);
}

TEST(RecordCodec, GateRecGolden)
{
    TGateRec r;
    r.X = 1;
    r.Y = -1;
    r.Z = 0x12345678;
    r.GateKind = GateJump;
    r.GateId = -3;
    r.TargetX = 7;
    r.TargetY = 8;
    r.TargetGateId = 9;
    r.Alpha = 0x4000;
    r.Beta = 0x8000;
    r.Gamma = -0x4000;
    // GateKind, GateId and the three target fields take one byte each, so GateId -3 is FD. The
    // angles take four bytes each, and Gamma -0x4000 becomes 00 C0 FF FF.
    ExpectGolden(r, "01000000 FFFFFFFF 78563412 06 FD 07 08 09 00400000 00800000 00C0FFFF", 29);
}

TEST(RecordCodec, SunRecGolden)
{
    TSunRec r;
    r.X = 0x0A;
    r.Y = 0x0B;
    r.Z = 0x0C;
    r.SunType = 22;
    r.Color = 0x00FFEEDD;
    // 12 bytes of position, one type byte, then Color low byte first: 0x00FFEEDD becomes DD EE FF
    // 00.
    ExpectGolden(r, "0A000000 0B000000 0C000000 16 DDEEFF00", 17);
}

TEST(RecordCodec, PlanetRecGolden)
{
    TPlanetRec r;
    r.X = -100;
    r.Y = 200;
    r.Z = -300;
    r.PlanetType = 19;
    // Negative positions are two's complement: -100 is 9C FF FF FF.
    ExpectGolden(r, "9CFFFFFF C8000000 D4FEFFFF 13", 13);
}

TEST(RecordCodec, DustRecGolden)
{
    TDustRec r;
    r.X = 1;
    r.Y = 2;
    r.Z = 3;
    r.DustType = 133;
    r.Alpha = 4;
    r.Beta = 5;
    r.Gamma = 6;
    ExpectGolden(r, "01000000 02000000 03000000 85 04000000 05000000 06000000", 25);
}

TEST(RecordCodec, AsteroidRecGolden)
{
    TAsteroidRec r;
    r.X = 0x01000000;
    r.Y = 0x00010000;
    r.Z = 0x00000100;
    r.AsteroidType = 9;
    r.Ore = 2;
    r.Yield = 127;
    r.Alpha = 0x11;
    r.Beta = 0x22;
    r.Gamma = 0x33;
    // Each coordinate has a single set byte, which makes the byte order visible: 0x01000000 is
    // written as 00 00 00 01.
    ExpectGolden(r, "00000001 00000100 00010000 09 02 7F 11000000 22000000 33000000", 27);
}

TEST(RecordCodec, StationRecGolden)
{
    TStationRec r;
    r.X = 10;
    r.Y = 20;
    r.Z = 30;
    r.Race = 4;
    r.StationType = 262;
    r.Products = 0x8000000000000001ull;
    r.Shields = 16;
    r.NameId = 50001;
    r.Debris = 1;
    r.Alpha = -1;
    r.Beta = 2;
    r.Gamma = 0x7FFFFFFF;
    // StationType takes two bytes (262 = 0x0106 as 06 01) and Products eight. NameId 50001 =
    // 0xC351 becomes 51 C3 00 00. Total: 12 + 1 + 2 + 8 + 1 + 4 + 1 + 12 = 41.
    ExpectGolden(r,
                 "0A000000 14000000 1E000000 04 0601 0100000000000080 10 51C30000 01 FFFFFFFF 02000000 FFFFFF7F",
                 41);
}

TEST(RecordCodec, ShipRecGolden)
{
    TShipRec r;
    r.X = -1;
    r.Y = -2;
    r.Z = -3;
    r.Race = 14;
    r.ShipType = 101;
    r.Group = 200;
    r.NameId = 0x01020304;
    r.Debris = 0x7E;
    // Race, ShipType and Group are single bytes (Group 200 is C8), then a four-byte NameId and a
    // Debris byte: 20 in all.
    ExpectGolden(r, "FFFFFFFF FEFFFFFF FDFFFFFF 0E 65 C8 04030201 7E", 20);
}

TEST(RecordCodec, ShipTableEntryGolden)
{
    // The six members are written in declaration order, one byte each.
    ExpectGolden(TShipTableEntry{1, 2, 3, 4, 5, 6}, "010203040506", 6);
}

// First and last slot of each array, marked by a distinct X; the offsets are the
// file format's, written out rather than computed.
TEST(RecordCodec, ObjectBlockPlacesEveryArray)
{
    auto block = std::make_unique<TObjectBlock>();
    block->Gates[0].X = 0x0A0A0001;
    block->Gates[15].X = 0x0A0A0002;
    block->Suns[0].X = 0x0A0A0003;
    block->Suns[9].X = 0x0A0A0004;
    block->Planets[0].X = 0x0A0A0005;
    block->Planets[9].X = 0x0A0A0006;
    block->Dust[0].X = 0x0A0A0007;
    block->Dust[63].X = 0x0A0A0008;
    block->Asteroids[0].X = 0x0A0A0009;
    block->Asteroids[255].X = 0x0A0A000A;
    block->Stations[0].X = 0x0A0A000B;
    block->Stations[63].X = 0x0A0A000C;
    block->Ships[0].X = 0x0A0A000D;
    block->Ships[127].X = 0x0A0A000E;
    block->Ships[127].Debris = 0xEE; // the block's very last byte

    const std::string bytes = EncodeRecord(*block);
    // 16 gates * 29 + 10 suns * 17 + 10 planets * 13 + 64 dust * 25 + 256 asteroids * 27 + 64
    // stations * 41 + 128 ships * 20 = 14460.
    ASSERT_EQ(bytes.size(), 14460u);
    // Each array starts where the previous one ends. For example, Suns start at 16 * 29 = 464, so
    // Suns[9] sits at 464 + 9 * 17 = 617.
    const struct { size_t offset; uint8_t mark; } marks[] = {
        {0, 1},     {435, 2},   {464, 3},   {617, 4},   {634, 5},    {751, 6},    {764, 7},
        {2339, 8},  {2364, 9},  {9249, 10}, {9276, 11}, {11859, 12}, {11900, 13}, {14440, 14},
    };
    int nonZero = 0;
    for (char c : bytes)
        nonZero += c != 0;
    // Each mark contributes three non-zero bytes (the mark, 0A, 0A) and Debris adds one. The count
    // therefore proves every other byte is zero.
    EXPECT_EQ(nonZero, 14 * 3 + 1);
    for (const auto& m : marks) {
        // 0x0A0A00mm in little-endian order is mm 00 0A 0A.
        EXPECT_EQ(bytes.substr(m.offset, 4), std::string({char(m.mark), 0x00, 0x0A, 0x0A})) << m.offset;
    }
    EXPECT_EQ(static_cast<uint8_t>(bytes[14459]), 0xEE);

    auto back = std::make_unique<TObjectBlock>();
    EXPECT_TRUE(DecodeRecord(bytes, *back));
    EXPECT_EQ(*back, *block);

    // One byte short: refused, target unchanged.
    auto untouched = std::make_unique<TObjectBlock>();
    ByteReader shortIn(std::string_view(bytes).substr(0, bytes.size() - 1));
    EXPECT_FALSE(ReadRecord(shortIn, *untouched));
    // A failed read leaves the default-constructed block unchanged.
    EXPECT_EQ(*untouched, TObjectBlock{});
}

TEST(RecordCodec, ShipTablesRoundTrip)
{
    TShipTables t{};
    for (int i = 0; i < ShipTableEntries; ++i)
        t[i] = {uint8_t(i), uint8_t(i + 1), uint8_t(i + 2), uint8_t(i + 3), uint8_t(i + 4), uint8_t(i + 5)};
    const std::string bytes = EncodeRecord(t);
    // 1524 bytes is 254 entries of 6 bytes each.
    ASSERT_EQ(bytes.size(), 1524u);
    EXPECT_EQ(bytes.substr(0, 6), Hex("000102030405"));
    EXPECT_EQ(bytes.substr(52 * 6, 6), Hex("34 35 36 37 38 39")); // race 2 starts at entry 52
    // Entry 253 holds 253, 254, 255, then 256 and 257 cut to uint8_t as 00 and 01.
    EXPECT_EQ(bytes.substr(1518, 6), Hex("FD FE FF 00 01 02")); // entry 253 wraps its bytes
    TShipTables back{};
    EXPECT_TRUE(DecodeRecord(bytes, back));
    EXPECT_EQ(back, t);
    // Decoding needs the exact length: one byte short and one byte extra both fail.
    EXPECT_FALSE(DecodeRecord(std::string_view(bytes).substr(0, 1523), back));
    EXPECT_FALSE(DecodeRecord(bytes + '\0', back));
}

TEST(ByteReader, ChecksEveryLength)
{
    const std::string data = Hex("01 02 03 04 05 06 07 08 09");
    ByteReader in(data);
    EXPECT_EQ(in.u8(), 0x01);
    // u16 is little-endian (02 03 reads as 0x0302), while u32be reads 04 05 06 07 high byte first.
    // Together with u8 these consume 7 bytes.
    EXPECT_EQ(in.u16(), 0x0302);
    EXPECT_EQ(in.u32be(), 0x04050607u);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 2u);
    EXPECT_EQ(in.u32(), 0u); // only two bytes left
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.position(), 7u); // nothing consumed by the failed read
    EXPECT_EQ(in.u8(), 0); // stays failed
    // Once failed, every read returns empty or zero, and even skip(0) reports failure.
    EXPECT_TRUE(in.bytes(1).empty());
    EXPECT_FALSE(in.skip(0));

    const std::string signedData = Hex("FF 80 FFFF 00000080 FFFFFFFFFFFFFFFF");
    ByteReader signedIn(signedData);
    EXPECT_EQ(signedIn.i8(), -1);
    EXPECT_EQ(signedIn.i8(), -128);
    EXPECT_EQ(signedIn.i16(), -1);
    // 00 00 00 80 read as a signed 32-bit value is the smallest int32.
    EXPECT_EQ(signedIn.i32(), INT32_MIN);
    EXPECT_EQ(signedIn.i64(), -1);
    EXPECT_TRUE(signedIn.atEnd());
    EXPECT_TRUE(signedIn.ok());

    ByteReader empty(std::string_view{});
    // A zero-length request on empty input succeeds and leaves the reader ok. Only skip(1) past
    // the end fails it.
    EXPECT_TRUE(empty.bytes(0).empty());
    EXPECT_TRUE(empty.ok());
    EXPECT_FALSE(empty.skip(1));
    EXPECT_TRUE(empty.failed());
}

TEST(ByteWriter, WritesLittleEndianAndBigEndianVersion)
{
    std::string target = "ZvME";
    ByteWriter w(target);
    // The writer appends after the existing "ZvME". u32be writes the high byte first (02 05 00
    // 00), while i16 and u64 write low byte first.
    w.u32be(0x02050000);
    w.i16(-2);
    w.u64(0x0102030405060708ull);
    w.zeros(2);
    EXPECT_EQ(target, "ZvME" + Hex("02050000 FEFF 0807060504030201 0000"));
}

} // namespace
} // namespace zv
