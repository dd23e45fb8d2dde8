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

    uint8_t u8();
    int8_t i8() { return static_cast<int8_t>(u8()); }
    uint16_t u16();
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64();
    int64_t i64() { return static_cast<int64_t>(u64()); }
    // Big-endian 32-bit, for the few fields stored that way (the version number).
    uint32_t u32be();

    // n raw bytes; empty (and failed) when fewer remain.
    std::string_view bytes(size_t n);
    bool skip(size_t n);
    // Marks the input bad, e.g. when a record cannot be complete.
    void fail() { failed_ = true; }

private:
    bool take(size_t n); // true and advances when n bytes remain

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
    void u16(uint16_t v);
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void u64(uint64_t v);
    void i64(int64_t v) { u64(static_cast<uint64_t>(v)); }
    void u32be(uint32_t v);
    void bytes(std::string_view b) { out_->append(b); }
    void zeros(size_t n) { out_->append(n, '\0'); }

    size_t size() const { return out_->size(); }
    const std::string& data() const { return *out_; }
    std::string take() { return std::move(*out_); }

private:
    std::string own_;
    std::string* out_;
};

} // namespace zv
