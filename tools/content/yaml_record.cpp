/*
 * Holds the parts of YAML reading that need no template. The record reader asks NumberedIndex
 * whether a key names an element of a numbered field, and builds its errors from PlaceOf, ShapeOf
 * and Scalar. YamlToJson turns a whole node into JSON for the types that are read through their
 * JSON form.
 */
#include "tools/content/yaml_record.h"

namespace Content {

namespace Detail {

std::optional<std::size_t> NumberedIndex(std::string_view key, std::string_view field) {
    // A key equal to the field name has no digits left and is refused here too.
    if (key.size() <= field.size() || key.substr(0, field.size()) != field) return std::nullopt;
    const std::string_view digits = key.substr(field.size());
    // "slot01" is no numbered name: every index has one spelling.
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    std::size_t index = 0;
    // from_chars takes no sign and no space for an unsigned type, and the check on `end` refuses
    // trailing text: with field "slot", "slot3" gives 3, while "slot3x" or a number too large
    // gives nothing.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return index;
}

}  // namespace Detail

SourcePlace YamlReader::PlaceOf(const YAML::Node& node) const {
    const YAML::Mark mark = node.Mark();
    if (mark.is_null()) return {file_, 0, 0};
    return {file_, mark.line + 1, mark.column + 1};
}

std::string YamlReader::ShapeOf(const YAML::Node& node) {
    switch (node.Type()) {
        case YAML::NodeType::Null:
        case YAML::NodeType::Undefined:
            return "nothing";
        case YAML::NodeType::Scalar:
            return fmt::format("'{}'", node.Scalar());
        case YAML::NodeType::Sequence:
            return "a list";
        case YAML::NodeType::Map:
            return "a table";
    }
    return "something else";
}

Base::JsonValue YamlToJson(const YAML::Node& node) {
    switch (node.Type()) {
        case YAML::NodeType::Null:
        case YAML::NodeType::Undefined:
            return {};
        case YAML::NodeType::Sequence: {
            Base::JsonArray items;
            for (const YAML::Node& item : node) items.push_back(YamlToJson(item));
            return items;
        }
        case YAML::NodeType::Map: {
            Base::JsonObject members;
            for (auto it = node.begin(); it != node.end(); ++it)
                members.emplace_back(it->first.Scalar(), YamlToJson(it->second));
            return members;
        }
        case YAML::NodeType::Scalar:
            break;
    }
    const std::string& text = node.Scalar();
    if (node.Tag() == "!") return text;  // quoted
    if (text == "true" || text == "false") return text == "true";
    if (text == "null" || text == "~") return {};
    // The integer is tried first so that 3 stays an integer; 3.5 stops at the point and goes on to
    // the double, as does an integer past 64 bits.
    int64_t integer = 0;
    if (auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), integer);
        ec == std::errc{} && end == text.data() + text.size()) {
        return integer;
    }
    double number = 0;
    if (auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        ec == std::errc{} && end == text.data() + text.size()) {
        return number;
    }
    return text;
}

const std::string& YamlReader::Scalar(const YAML::Node& node, std::string_view expected) const {
    if (!node.IsScalar()) throw Error(node, fmt::format("expected {}, got {}", expected, ShapeOf(node)));
    return node.Scalar();
}

}  // namespace Content
