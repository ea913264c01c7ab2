// The typed values that rooms, players and events carry: null, bool, int,
// float, text, bytes, arrays and registered custom types. An int and a float
// never convert into each other; a null written to a property deletes the key.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace Realtime {

class Value;
using ValueArray = std::vector<Value>;

// A value of a type the game registered, kept as its code and encoded bytes.
struct CustomValue {
    uint8_t Type = 0;
    std::vector<uint8_t> Bytes;
    friend bool operator==(const CustomValue&, const CustomValue&) = default;
};

using Bytes = std::vector<uint8_t>;

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int32_t, float, std::string, Bytes, ValueArray, CustomValue>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int32_t v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Bytes v) : v_(std::move(v)) {}
    Value(ValueArray v) : v_(std::move(v)) {}
    Value(CustomValue v) : v_(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(v_);
    }
    // The value when it holds exactly T, else nothing: an int is never a float.
    template <typename T>
    const T* Get() const {
        return std::get_if<T>(&v_);
    }
    const Storage& Raw() const { return v_; }
    Storage& Raw() { return v_; }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Storage v_;
};

// A property table. Keys are texts; a stored value is never null.
using Properties = std::map<std::string, Value>;

// Applies a change to a table: every key is set, a null deletes it.
void ApplyChange(Properties& table, const Properties& change);

// The value under key if it holds exactly T; otherwise false and T's default.
template <typename T>
bool TryGet(const Properties& table, const std::string& key, T& out) {
    auto it = table.find(key);
    if (it != table.end()) {
        if (const T* v = it->second.Get<T>()) {
            out = *v;
            return true;
        }
    }
    out = T{};
    return false;
}

class CustomTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Custom types known to one client. A type is registered once with its code,
// before the first connection; values of unregistered codes are refused.
class CustomTypes {
public:
    template <typename T>
    void Register(uint8_t code, std::function<Bytes(const T&)> encode, std::function<T(const Bytes&)> decode) {
        if (codes_.count(code)) throw CustomTypeError("custom type code registered twice: " + std::to_string(code));
        codes_.emplace(code, std::type_index(typeid(T)));
        byType_.emplace(std::type_index(typeid(T)), code);
        encoders_[code] = [encode](const void* v) { return encode(*static_cast<const T*>(v)); };
        decoders_[code] = [decode](const Bytes& b) -> std::shared_ptr<void> { return std::make_shared<T>(decode(b)); };
    }

    bool Known(uint8_t code) const { return codes_.count(code) != 0; }

    template <typename T>
    Value Make(const T& v) const {
        auto it = byType_.find(std::type_index(typeid(T)));
        if (it == byType_.end()) throw CustomTypeError("custom type not registered");
        return Value(CustomValue{it->second, encoders_.at(it->second)(&v)});
    }

    // The decoded value when `value` holds a custom value of type T.
    template <typename T>
    std::optional<T> Read(const Value& value) const {
        const CustomValue* c = value.Get<CustomValue>();
        if (!c) return std::nullopt;
        auto it = codes_.find(c->Type);
        if (it == codes_.end() || it->second != std::type_index(typeid(T))) return std::nullopt;
        try {
            auto p = decoders_.at(c->Type)(c->Bytes);
            return *static_cast<T*>(p.get());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

private:
    std::map<uint8_t, std::type_index> codes_;
    std::map<std::type_index, uint8_t> byType_;
    std::map<uint8_t, std::function<Bytes(const void*)>> encoders_;
    std::map<uint8_t, std::function<std::shared_ptr<void>(const Bytes&)>> decoders_;
};

}  // namespace Realtime
