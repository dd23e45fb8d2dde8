/*
 * Out-of-line ByteReader and ByteWriter members: big-endian 32-bit read and write, raw byte views
 * and skips; every read is checked by take() before the position moves.
 */
#include "editor/core/byte_io.h"

#include <utility>

namespace zv {

uint32_t ByteReader::u32be()
{
    if (!take(4))
        return 0;
    uint32_t v = 0;
    // Bytes 00 00 01 02 give 258.
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | data_[pos_ + i];
    pos_ += 4;
    return v;
}

std::string_view ByteReader::bytes(size_t n)
{
    if (!take(n))
        return {};
    std::string_view v(reinterpret_cast<const char*>(data_.data()) + pos_, n);
    pos_ += n;
    return v;
}

bool ByteReader::skip(size_t n)
{
    if (!take(n))
        return false;
    pos_ += n;
    return true;
}

void ByteWriter::u32be(uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        u8(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace zv
