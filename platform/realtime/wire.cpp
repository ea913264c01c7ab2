/*
 * Turns strings, byte blobs, property tables and tagged values into length-prefixed bytes and
 * back. Writer and reader mirror one another: a layout change on one side needs the same change on
 * the other, or the stream goes out of step from that point. Lengths and counts travel as four raw
 * bytes ahead of their contents, and a value as a one-byte tag followed by its payload. The writer
 * appends as it goes, so a throw leaves earlier bytes in its buffer; the reader moves pos_ past
 * what it has consumed.
 */
#include "platform/realtime/wire.h"

#include <cmath>

namespace Realtime {

namespace {
// The position of a name is its number on the wire, so reordering or inserting changes what
// existing bytes mean; the Int 5 travels as 02 05 00 00 00.
enum class Tag : uint8_t { Null, Bool, Int, Float, Text, Bytes, Array, Custom };
}

uint32_t WireWriter::Count(uint32_t n) {
    if (n > WireLimits::kMaxCount) throw WireError("too many elements: " + std::to_string(n));
    (*this)(n);
    return n;
}

void WireWriter::Text(std::string& s, uint32_t max) {
    if (s.size() > max) throw WireError("text too long: " + std::to_string(s.size()) + " bytes");
    auto n = static_cast<uint32_t>(s.size());
    (*this)(n);
    Raw(s.data(), s.size());
}

void WireWriter::Blob(Bytes& b, uint32_t max) {
    if (b.size() > max) throw WireError("byte array too long: " + std::to_string(b.size()));
    auto n = static_cast<uint32_t>(b.size());
    (*this)(n);
    Raw(b.data(), b.size());
}

void WireWriter::operator()(Properties& p) {
    Count(static_cast<uint32_t>(p.size()));
    for (auto& [key, value] : p) {
        std::string k = key;
        Text(k, WireLimits::kMaxKey);
        WriteValue(value, 0);
    }
}

void WireWriter::WriteValue(const Value& v, int depth) {
    // The outermost value is at depth 0 and an array's elements sit one deeper, so eight arrays
    // inside one another may still hold a plain value at depth 8, while an array at depth 8 has to
    // be empty.
    if (depth > WireLimits::kMaxDepth) throw WireError("value nested too deeply");
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                (*this)(Tag::Null);
            } else if constexpr (std::is_same_v<T, bool>) {
                (*this)(Tag::Bool);
                bool b = x;
                (*this)(b);
            } else if constexpr (std::is_same_v<T, int32_t>) {
                (*this)(Tag::Int);
                int32_t i = x;
                (*this)(i);
            } else if constexpr (std::is_same_v<T, float>) {
                (*this)(Tag::Float);
                float f = x;
                (*this)(f);
            } else if constexpr (std::is_same_v<T, std::string>) {
                (*this)(Tag::Text);
                std::string s = x;
                Text(s);
            } else if constexpr (std::is_same_v<T, Bytes>) {
                (*this)(Tag::Bytes);
                Bytes b = x;
                Blob(b);
            } else if constexpr (std::is_same_v<T, ValueArray>) {
                (*this)(Tag::Array);
                Count(static_cast<uint32_t>(x.size()));
                for (const auto& e : x) WriteValue(e, depth + 1);
            } else {
                (*this)(Tag::Custom);
                uint8_t type = x.Type;
                (*this)(type);
                Bytes b = x.Bytes;
                Blob(b);
            }
        },
        v.Raw());
}

// The argument goes unused: it matches the writer's signature, and the count comes from the
// packet.
uint32_t WireReader::Count(uint32_t) {
    uint32_t n = 0;
    (*this)(n);
    // Every element takes at least one byte, so a count beyond the bytes left is a lie.
    if (n > WireLimits::kMaxCount || n > data_.size() - pos_) throw WireError("implausible count");
    return n;
}

void WireReader::Text(std::string& s, uint32_t max) {
    uint32_t n = 0;
    (*this)(n);
    if (n > max) throw WireError("text too long");
    // Compares with the bytes left rather than adding n to pos_; pos_ never passes the end, so the
    // subtraction cannot wrap.
    if (n > data_.size() - pos_) throw WireError("packet truncated");
    s.assign(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
}

void WireReader::Blob(Bytes& b, uint32_t max) {
    uint32_t n = 0;
    (*this)(n);
    if (n > max) throw WireError("byte array too long");
    if (n > data_.size() - pos_) throw WireError("packet truncated");
    b.assign(data_.begin() + static_cast<std::ptrdiff_t>(pos_), data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
}

void WireReader::operator()(Properties& p) {
    // Entries are added as they are read, so a throw midway leaves the earlier ones in p.
    p.clear();
    auto n = Count(0);
    for (uint32_t i = 0; i < n; ++i) {
        std::string key;
        Text(key, WireLimits::kMaxKey);
        if (key.empty()) throw WireError("empty property key");
        Value v = ReadValue(0);
        if (!p.emplace(std::move(key), std::move(v)).second) throw WireError("property key repeated");
    }
}

Value WireReader::ReadValue(int depth) {
    if (depth > WireLimits::kMaxDepth) throw WireError("value nested too deeply");
    Tag tag{};
    (*this)(tag);
    switch (tag) {
        case Tag::Null:
            return {};
        case Tag::Bool: {
            bool b = false;
            (*this)(b);
            return Value(b);
        }
        case Tag::Int: {
            int32_t i = 0;
            (*this)(i);
            return Value(i);
        }
        case Tag::Float: {
            float f = 0;
            (*this)(f);
            if (!std::isfinite(f)) throw WireError("float is not finite");
            return Value(f);
        }
        case Tag::Text: {
            std::string s;
            Text(s);
            return Value(std::move(s));
        }
        case Tag::Bytes: {
            Bytes b;
            Blob(b);
            return Value(std::move(b));
        }
        case Tag::Array: {
            auto n = Count(0);
            ValueArray items;
            // Count has already held n to 1024 and to the bytes left, so a short packet cannot
            // make this reserve a large block.
            items.reserve(n);
            for (uint32_t i = 0; i < n; ++i) items.push_back(ReadValue(depth + 1));
            return Value(std::move(items));
        }
        case Tag::Custom: {
            CustomValue c;
            (*this)(c.Type);
            Blob(c.Bytes);
            return Value(std::move(c));
        }
    }
    // The tag was cast from a raw byte without a range check, so 8 and above match no case and end
    // here.
    throw WireError("unknown value tag " + std::to_string(static_cast<int>(tag)));
}

}  // namespace Realtime
