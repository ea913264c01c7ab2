// How the simulation's values travel in content: a fixed-point number as its
// decimal text ("0.35" or 0.35; both read by the fixed-point text rule, so
// every device gets the same bits), a vector as [x, y] or [x, y, z], and an
// asset link as its GUID. Include it only where records are read or written.
#pragma once

#include <string>

#include "platform/base/json_mapping.h"
#include "platform/lockstep/math/fixed_point.h"
#include "platform/lockstep/math/fp_vector.h"
#include "platform/lockstep/physics/shape.h"
#include "sim/core/frame/assets/data_asset.h"

namespace Lockstep::Detail {

std::string FixedPointText(FP value);
FP FixedPointFromJson(const Base::JsonValue& j);

}  // namespace Lockstep::Detail

template <>
struct Base::JsonTraits<Lockstep::FP> {
    static JsonValue Write(const Lockstep::FP& value) { return JsonValue(Lockstep::Detail::FixedPointText(value)); }
    static void Read(const JsonValue& j, Lockstep::FP& out) { out = Lockstep::Detail::FixedPointFromJson(j); }
};

template <>
struct Base::JsonTraits<Lockstep::FPVector2> {
    static JsonValue Write(const Lockstep::FPVector2& v) { return JsonArray{ToJson(v.X), ToJson(v.Y)}; }
    static void Read(const JsonValue& j, Lockstep::FPVector2& out) {
        const JsonArray& items = j.AsArray();
        if (items.size() != 2) throw JsonError("expected [x, y], got " + std::to_string(items.size()) + " numbers");
        out = Lockstep::FPVector2{FromJson<Lockstep::FP>(items[0]), FromJson<Lockstep::FP>(items[1])};
    }
};

template <>
struct Base::JsonTraits<Lockstep::FPVector3> {
    static JsonValue Write(const Lockstep::FPVector3& v) { return JsonArray{ToJson(v.X), ToJson(v.Y), ToJson(v.Z)}; }
    static void Read(const JsonValue& j, Lockstep::FPVector3& out) {
        const JsonArray& items = j.AsArray();
        if (items.size() != 3) throw JsonError("expected [x, y, z], got " + std::to_string(items.size()) + " numbers");
        out = Lockstep::FPVector3{FromJson<Lockstep::FP>(items[0]), FromJson<Lockstep::FP>(items[1]),
                                  FromJson<Lockstep::FP>(items[2])};
    }
};

template <typename T>
struct Base::JsonTraits<Lockstep::AssetLink<T>> {
    static JsonValue Write(const Lockstep::AssetLink<T>& link) {
        return link.IsNone() ? JsonValue() : JsonValue(link.Guid);
    }
    static void Read(const JsonValue& j, Lockstep::AssetLink<T>& out) {
        out.Guid = j.IsNull() ? std::string() : j.AsString();
    }
};

// A collider shape as {"circle": r}, {"box": [half x, half y]} or
// {"polygon": [[x, y], ...]}; the physics' own checks refuse a bad one.
template <>
struct Base::JsonTraits<Lockstep::Shape2D> {
    static JsonValue Write(const Lockstep::Shape2D& shape);
    static void Read(const JsonValue& j, Lockstep::Shape2D& out);
};
