// The name of a record type as messages show it ("Theme", not "Engine::Theme"), read from the compiler's
// own spelling of the type so that no record has to repeat its name.
#pragma once

#include <string>
#include <string_view>

namespace Content {

template <class T>
std::string TypeName() {
    // GCC: "... [with T = Engine::Theme; std::string = ...]", Clang: "... [T = Engine::Theme]".
    std::string_view text = __PRETTY_FUNCTION__;
    const auto start = text.find("T = ");
    if (start == std::string_view::npos) return "record";
    text.remove_prefix(start + 4);
    text = text.substr(0, text.find_first_of(";]"));
    const auto angle = text.find('<');
    const auto scope = text.substr(0, angle).rfind("::");
    if (scope != std::string_view::npos) text.remove_prefix(scope + 2);
    return std::string(text);
}

}  // namespace Content
