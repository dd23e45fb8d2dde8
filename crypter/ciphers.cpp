#include "crypter/ciphers.h"

#include <array>
#include <cstring>

namespace zv {

namespace {

// Eight bytes at a time through memcpy: no misaligned reads, and the compiler turns
// it into plain wide loads without relying on its vectorizer's cost model.
inline void XorWords(uint8_t* p, const uint8_t* key, size_t words)
{
    for (size_t w = 0; w < words; ++w) {
        uint64_t v;
        uint64_t k;
        std::memcpy(&v, p + w * 8, 8);
        std::memcpy(&k, key + w * 8, 8);
        v ^= k;
        std::memcpy(p + w * 8, &v, 8);
    }
}

struct CatKeyTable {
    std::array<uint8_t, 256> bytes{};
    constexpr CatKeyTable()
    {
        for (size_t i = 0; i < 256; ++i)
            bytes[i] = static_cast<uint8_t>(CatalogueKeyStart + i);
    }
};
constexpr CatKeyTable kCatKeys;

struct DatKeyTable {
    std::array<uint8_t, 256> bytes{};
    constexpr DatKeyTable()
    {
        for (auto& b : bytes)
            b = DataKey;
    }
};
constexpr DatKeyTable kDatKeys;

// The catalogue key repeats every 256 bytes, so both ciphers are "XOR with a
// 256-byte pattern that starts at the buffer's first byte".
void XorPattern(uint8_t* buffer, size_t count, const uint8_t* pattern)
{
    size_t done = 0;
    while (count - done >= 256) {
        XorWords(buffer + done, pattern, 32);
        done += 256;
    }
    for (size_t i = 0; done + i < count; ++i)
        buffer[done + i] ^= pattern[i];
}

} // namespace

void CryptCatBuffer(uint8_t* buffer, size_t count)
{
    if (count == 0)
        return;
    XorPattern(buffer, count, kCatKeys.bytes.data());
}

void CryptDatBuffer(uint8_t* buffer, size_t count)
{
    if (count == 0)
        return;
    XorPattern(buffer, count, kDatKeys.bytes.data());
}

} // namespace zv
