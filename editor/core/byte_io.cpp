#include "editor/core/byte_io.h"

#include <utility>

namespace zv {

bool ByteReader::take(size_t n)
{
    if (failed_ || n > data_.size() - pos_) {
        failed_ = true;
        return false;
    }
    return true;
}

uint8_t ByteReader::u8()
{
    if (!take(1))
        return 0;
    return data_[pos_++];
}

uint16_t ByteReader::u16()
{
    if (!take(2))
        return 0;
    const uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t ByteReader::u32()
{
    if (!take(4))
        return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | data_[pos_ + static_cast<size_t>(i)];
    pos_ += 4;
    return v;
}

uint32_t ByteReader::u32be()
{
    if (!take(4))
        return 0;
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | data_[pos_ + i];
    pos_ += 4;
    return v;
}

uint64_t ByteReader::u64()
{
    if (!take(8))
        return 0;
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | data_[pos_ + static_cast<size_t>(i)];
    pos_ += 8;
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

void ByteWriter::u16(uint16_t v)
{
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::u32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        u8(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::u32be(uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        u8(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::u64(uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        u8(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace zv
