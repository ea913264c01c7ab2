// URL-safe base64 without padding, as the services' tokens and sealed values are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Services {

std::string ToBase64(std::string_view bytes);
// None when the text is not URL-safe base64.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace Services
