// The byte form of everything that travels between a room client and the
// server: a writer and a reader that one Serialize routine drives both ways.
// Every read is bounded (lengths, counts, nesting); a violation throws
// WireError, and the receiver drops the packet's sender, nobody else.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/realtime/value.h"

namespace Realtime {

class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WireLimits {
    static constexpr uint32_t kMaxPacketBytes = 1u << 20;  // a whole frame snapshot fits
    static constexpr uint32_t kMaxText = 4096;
    static constexpr uint32_t kMaxKey = 128;
    static constexpr uint32_t kMaxBytes = 512u * 1024;
    static constexpr uint32_t kMaxCount = 1024;  // elements of an array, entries of a table
    static constexpr int kMaxDepth = 8;
};

class WireWriter {
public:
    static constexpr bool kReading = false;

    void Raw(const void* data, size_t size) {
        auto p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    template <typename T>
    requires std::is_arithmetic_v<T>
    void operator()(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            uint8_t b = v ? 1 : 0;
            Raw(&b, 1);
        } else {
            // Little endian on every device we ship to; the bytes are copied as they are.
            Raw(&v, sizeof v);
        }
    }
    template <typename E>
    requires std::is_enum_v<E>
    void operator()(const E& v) {
        auto raw = static_cast<std::underlying_type_t<E>>(v);
        (*this)(raw);
    }
    void Text(std::string& s, uint32_t max = WireLimits::kMaxText);
    void Blob(Bytes& b, uint32_t max = WireLimits::kMaxBytes);
    void operator()(std::string& s) { Text(s); }
    void operator()(Bytes& b) { Blob(b); }
    void operator()(Value& v) { WriteValue(v, 0); }
    void operator()(Properties& p);
    template <typename T>
    void operator()(std::vector<T>& items) {
        auto n = Count(static_cast<uint32_t>(items.size()));
        for (uint32_t i = 0; i < n; ++i) (*this)(items[i]);
    }
    template <typename R>
    requires requires(R& r, WireWriter& w) { r.Serialize(w); }
    void operator()(R& r) { r.Serialize(*this); }

    uint32_t Count(uint32_t n);
    const Bytes& Data() const { return bytes_; }
    Bytes Take() { return std::move(bytes_); }

private:
    void WriteValue(const Value& v, int depth);
    Bytes bytes_;
};

class WireReader {
public:
    static constexpr bool kReading = true;

    explicit WireReader(std::span<const uint8_t> bytes) : data_(bytes) {}

    void Raw(void* out, size_t size) {
        if (data_.size() - pos_ < size) throw WireError("packet truncated");
        std::memcpy(out, data_.data() + pos_, size);
        pos_ += size;
    }
    template <typename T>
    requires std::is_arithmetic_v<T>
    void operator()(T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            uint8_t b = 0;
            Raw(&b, 1);
            if (b > 1) throw WireError("bad bool");
            v = b != 0;
        } else {
            Raw(&v, sizeof v);
        }
    }
    template <typename E>
    requires std::is_enum_v<E>
    void operator()(E& v) {
        std::underlying_type_t<E> raw{};
        (*this)(raw);
        v = static_cast<E>(raw);
    }
    void Text(std::string& s, uint32_t max = WireLimits::kMaxText);
    void Blob(Bytes& b, uint32_t max = WireLimits::kMaxBytes);
    void operator()(std::string& s) { Text(s); }
    void operator()(Bytes& b) { Blob(b); }
    void operator()(Value& v) { v = ReadValue(0); }
    void operator()(Properties& p);
    template <typename T>
    void operator()(std::vector<T>& items) {
        auto n = Count(0);
        items.clear();
        items.resize(n);
        for (uint32_t i = 0; i < n; ++i) (*this)(items[i]);
    }
    template <typename R>
    requires requires(R& r, WireReader& w) { r.Serialize(w); }
    void operator()(R& r) { r.Serialize(*this); }

    // Reads a count and refuses one above the limit or than the bytes left could hold.
    uint32_t Count(uint32_t);
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    Value ReadValue(int depth);
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

}  // namespace Realtime
