// Little-endian reading and writing of packed binary records, independent of the
// host's byte order and alignment. Every reader of outside bytes (project files,
// clipboard payloads) goes through ByteReader, which checks each length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace zv {

// Reads from a span it does not own. A read past the end reads nothing, returns 0
// and sets the failed flag, which stays set: a caller may read a whole record and
// test ok() once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
    explicit ByteReader(std::string_view data)
        : data_(reinterpret_cast<const uint8_t*>(data.data()), data.size()) {}
    // The reader does not own its bytes: a temporary string would dangle.
    explicit ByteReader(std::string&&) = delete;

    bool ok() const { return !failed_; }
    bool failed() const { return failed_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }

    uint8_t u8() { return take(1) ? data_[pos_++] : 0; }
    int8_t i8() { return static_cast<int8_t>(u8()); }
    uint16_t u16() { return static_cast<uint16_t>(little(2)); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32() { return static_cast<uint32_t>(little(4)); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64() { return little(8); }
    int64_t i64() { return static_cast<int64_t>(u64()); }
    // Big-endian 32-bit, for the few fields stored that way (the version number).
    uint32_t u32be();

    // n raw bytes; empty (and failed) when fewer remain.
    std::string_view bytes(size_t n);
    bool skip(size_t n);
    // Marks the input bad, e.g. when a record cannot be complete.
    void fail() { failed_ = true; }

private:
    // True when n bytes remain (the caller advances); sets the failed flag otherwise.
    bool take(size_t n)
    {
        if (failed_ || n > data_.size() - pos_) {
            failed_ = true;
            return false;
        }
        return true;
    }
    // n little-endian bytes (n <= 8), assembled by shifts so the host's order and
    // alignment do not matter; the compiler turns this into one load.
    uint64_t little(size_t n)
    {
        if (!take(n))
            return 0;
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool failed_ = false;
};

// Appends to a byte string it owns or to one the caller passes in.
class ByteWriter {
public:
    ByteWriter() : out_(&own_) {}
    explicit ByteWriter(std::string& target) : out_(&target) {}
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    void u8(uint8_t v) { out_->push_back(static_cast<char>(v)); }
    void i8(int8_t v) { u8(static_cast<uint8_t>(v)); }
    void u16(uint16_t v) { little(v, 2); }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void u32(uint32_t v) { little(v, 4); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void u64(uint64_t v) { little(v, 8); }
    void i64(int64_t v) { u64(static_cast<uint64_t>(v)); }
    void u32be(uint32_t v);
    void bytes(std::string_view b) { out_->append(b); }
    void zeros(size_t n) { out_->append(n, '\0'); }

    size_t size() const { return out_->size(); }
    const std::string& data() const { return *out_; }
    std::string take() { return std::move(*out_); }

private:
    void little(uint64_t v, size_t n)
    {
        char buf[8];
        for (size_t i = 0; i < n; ++i)
            buf[i] = static_cast<char>(v >> (8 * i));
        out_->append(buf, n);
    }

    std::string own_;
    std::string* out_;
};

} // namespace zv
