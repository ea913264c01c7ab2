/*
 * Converts fixed-point numbers and collider shapes between memory and JSON without losing a bit.
 * Numbers become the shortest decimals that read back to the same value, or a raw form where no
 * decimals do. Malformed input of either kind is reported as JsonError.
 */
#include "sim/core/frame/assets/asset_json.h"

#include <fmt/format.h>

#include <charconv>

namespace Lockstep::Detail {
namespace {

constexpr std::string_view kRawPrefix = "raw:";

// The five decimals that the text rule reads back as this fraction, if any.
// The rule's weights (6553, 655, 65, 6, 1) leave too little below each digit
// to change the digit above, so taking each digit greedily finds them.
std::optional<std::string> Decimals(int64_t fraction) {
    constexpr int64_t weights[] = {6553, 655, 65, 6, 1};
    std::string digits;
    for (int64_t weight : weights) {
        // The cap at 9 matters near 1: 65535 / 6553 is 10. With 22934 the digits are 3 (leaving
        // 3275), 5 (leaving 0) and then zeros, which gives "35".
        const int64_t digit = std::min<int64_t>(9, fraction / weight);
        fraction -= digit * weight;
        digits += static_cast<char>('0' + digit);
    }
    // Five nines add up to 65520, so a fraction of 65535 leaves 15 and has no decimal text.
    if (fraction != 0) return std::nullopt;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

}  // namespace

std::string FixedPointText(FP value) {
    const bool negative = value.RawValue < 0;
    // Negated as unsigned, because the lowest raw value has no positive counterpart in int64_t.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value.RawValue) : value.RawValue;
    const uint64_t whole = magnitude >> FP::Precision;
    const auto fraction = static_cast<int64_t>(magnitude & (FP::RawOne - 1));
    const std::optional<std::string> decimals = Decimals(fraction);
    // A value no decimal text gives (only computed ones) keeps its exact bits.
    if (!decimals) return fmt::format("{}{}", kRawPrefix, value.RawValue);
    // A whole number has no decimals left after trimming, so the point is dropped too: "5", not
    // "5.".
    return fmt::format("{}{}{}{}", negative ? "-" : "", whole, decimals->empty() ? "" : ".", *decimals);
}

FP FixedPointFromJson(const Base::JsonValue& j) {
    try {
        if (j.IsString()) {
            const std::string& text = j.AsString();
            if (text.starts_with(kRawPrefix)) {
                int64_t raw = 0;
                const char* end = text.data() + text.size();
                auto [ptr, ec] = std::from_chars(text.data() + kRawPrefix.size(), end, raw);
                // Checking ptr refuses trailing characters, as in "raw:12x", which from_chars
                // alone would accept as 12.
                if (ec != std::errc() || ptr != end)
                    throw Base::JsonError("'" + text + "' is no raw fixed-point value");
                return FP::FromRaw(raw);
            }
            return FP::FromText(text);
        }
        if (j.GetKind() == Base::JsonValue::Kind::Double) {
            // Ten decimals give back the text the number was written as.
            return FP::FromText(fmt::format("{:.10f}", j.AsDouble()));
        }
        return FP::FromText(std::to_string(j.AsInt()));
    } catch (const std::invalid_argument& e) {
        // Gives the JSON reader a single error type for text that the fixed-point rule refuses.
        throw Base::JsonError(e.what());
    }
}

}  // namespace Lockstep::Detail

namespace Base {

JsonValue JsonTraits<Lockstep::Shape2D>::Write(const Lockstep::Shape2D& shape) {
    using Lockstep::ShapeType;
    JsonObject object;
    switch (shape.Type) {
        case ShapeType::Circle:
            object.emplace_back("circle", ToJson(shape.CircleRadius));
            break;
        case ShapeType::Box:
            object.emplace_back("box", ToJson(shape.BoxExtents));
            break;
        case ShapeType::Polygon: {
            JsonArray points;
            // Only the first VertexCount entries of Vertices belong to the shape.
            for (uint8_t i = 0; i < shape.VertexCount; ++i) points.push_back(ToJson(shape.Vertices[i]));
            object.emplace_back("polygon", std::move(points));
            break;
        }
        case ShapeType::None:
            // Null is what Read turns back into an empty shape.
            return JsonValue();
    }
    return object;
}

void JsonTraits<Lockstep::Shape2D>::Read(const JsonValue& j, Lockstep::Shape2D& out) {
    if (j.IsNull()) {
        out = Lockstep::Shape2D{};
        return;
    }
    // Exactly one key is allowed; otherwise an object with both circle and box would silently be
    // read as a circle.
    if (!j.IsObject() || j.AsObject().size() != 1) {
        throw JsonError("a shape is one of {circle: radius}, {box: [x, y]} or {polygon: [[x, y], ...]}");
    }
    try {
        if (const JsonValue* radius = j.Find("circle")) {
            out = Lockstep::Shape2D::Circle(FromJson<Lockstep::FP>(*radius));
        } else if (const JsonValue* extents = j.Find("box")) {
            out = Lockstep::Shape2D::Box(FromJson<Lockstep::FPVector2>(*extents));
        } else if (const JsonValue* points = j.Find("polygon")) {
            const auto vertices = FromJson<std::vector<Lockstep::FPVector2>>(*points);
            out = Lockstep::Shape2D::Polygon(vertices);
        } else {
            // Reached when the single key is none of the three known ones.
            throw JsonError("a shape is one of {circle: radius}, {box: [x, y]} or {polygon: [[x, y], ...]}");
        }
    } catch (const std::invalid_argument& e) {
        // Shapes refused by the physics' own checks also surface as JsonError.
        throw JsonError(e.what());
    }
}

}  // namespace Base
