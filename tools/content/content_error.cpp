/*
 * Builds the text of a content error from its place, leaving out the line or column when it is not
 * positive.
 */
#include "tools/content/content_error.h"

#include <fmt/format.h>

namespace Content {

namespace {

std::string Describe(const SourcePlace& place, const std::string& message) {
    if (place.line <= 0) return fmt::format("{}: {}", place.file, message);
    if (place.column <= 0) return fmt::format("{}:{}: {}", place.file, place.line, message);
    return fmt::format("{}:{}:{}: {}", place.file, place.line, place.column, message);
}

}  // namespace

// The base class is initialised first, so Describe reads place and message before they are moved
// from.
ContentError::ContentError(SourcePlace place, std::string message)
    : std::runtime_error(Describe(place, message)), place_(std::move(place)), message_(std::move(message)) {}

}  // namespace Content
