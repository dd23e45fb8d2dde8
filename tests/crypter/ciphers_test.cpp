/*
 * Tests the two in-place byte ciphers. CryptCatBuffer draws a key that starts at
 * CatalogueKeyStart, rises by one each byte, wraps at 256 and starts afresh at every call.
 * CryptDatBuffer XORs every byte with DataKey whatever its position. Each cipher restores its
 * input when applied twice and touches only the bytes it is given.
 */
#include "crypter/ciphers.h"

#include "crypter/crypter_fixture.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::PatternBytes;

TEST(Ciphers, EachIsItsOwnInverseAtEverySize)
{
    // The sizes sit on either side of 8, 256 and 65536 bytes.
    for (size_t n : {size_t(1), size_t(7), size_t(8), size_t(255), size_t(256), size_t(257), size_t(1000),
                     size_t(65536), size_t(65537)}) {
        const std::string plain = PatternBytes(n, static_cast<uint32_t>(n));
        for (auto cipher : {&CryptCatBuffer, &CryptDatBuffer}) {
            std::string s = plain;
            cipher(reinterpret_cast<uint8_t*>(s.data()), s.size());
            EXPECT_NE(s, plain) << n;
            cipher(reinterpret_cast<uint8_t*>(s.data()), s.size());
            EXPECT_EQ(s, plain) << n;
        }
    }
}

TEST(Ciphers, CatalogueKeyGrowsByOneAndRepeatsEvery256Bytes)
{
    // Ciphering zeros shows the key stream itself: byte i becomes CatalogueKeyStart + i in 8 bits,
    // so bytes 256 and 515 repeat bytes 0 and 3.
    std::vector<uint8_t> zeros(600, 0);
    CryptCatBuffer(zeros.data(), zeros.size());
    EXPECT_EQ(zeros[0], CatalogueKeyStart);
    for (size_t i = 0; i < zeros.size(); ++i)
        ASSERT_EQ(zeros[i], static_cast<uint8_t>(CatalogueKeyStart + i)) << i;
    EXPECT_EQ(zeros[256], zeros[0]);
    EXPECT_EQ(zeros[512 + 3], zeros[3]);
}

TEST(Ciphers, CatalogueKeyStartsAfreshAtEveryCall)
{
    // Ciphering in two pieces is not the same as in one: the catalogue must go whole.
    std::vector<uint8_t> whole(20, 0);
    CryptCatBuffer(whole.data(), whole.size());
    std::vector<uint8_t> pieces(20, 0);
    CryptCatBuffer(pieces.data(), 10);
    CryptCatBuffer(pieces.data() + 10, 10);
    // The second call starts again at CatalogueKeyStart instead of going on at CatalogueKeyStart +
    // 10.
    EXPECT_EQ(pieces[10], CatalogueKeyStart);
    EXPECT_NE(pieces, whole);
}

TEST(Ciphers, DataKeyIgnoresPositionSoBlocksMayBeAnySize)
{
    const std::string plain = PatternBytes(70000, 3);
    std::string whole = plain;
    CryptDatBuffer(reinterpret_cast<uint8_t*>(whole.data()), whole.size());
    std::string blocks = plain;
    for (size_t at = 0; at < blocks.size(); at += 777)
        CryptDatBuffer(reinterpret_cast<uint8_t*>(blocks.data()) + at, std::min<size_t>(777, blocks.size() - at));
    EXPECT_EQ(blocks, whole);
    for (size_t i = 0; i < plain.size(); i += 997)
        EXPECT_EQ(static_cast<uint8_t>(whole[i]), static_cast<uint8_t>(plain[i]) ^ DataKey);
}

TEST(Ciphers, CountZeroChangesNothing)
{
    uint8_t bytes[4] = {1, 2, 3, 4};
    CryptCatBuffer(bytes, 0);
    CryptDatBuffer(bytes, 0);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 4);
    // With a count of zero, even a null pointer must be accepted.
    CryptCatBuffer(nullptr, 0);
    CryptDatBuffer(nullptr, 0);
}

TEST(Ciphers, OnlyTheCountedBytesChange)
{
    std::vector<uint8_t> bytes(300, 0x11);
    CryptCatBuffer(bytes.data() + 1, 290);
    CryptDatBuffer(bytes.data() + 1, 290);
    // Bytes 0 and 291 onward lie outside the 290 counted bytes and keep 0x11.
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[291], 0x11);
    EXPECT_EQ(bytes[299], 0x11);
}

} // namespace
} // namespace zv
