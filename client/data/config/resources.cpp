/*
 * Turns a resource path into its built file's name and reads that file, logging an error when
 * there is none.
 */
#include "client/data/config/resources.h"

#include <utility>

#include "platform/base/log.h"

namespace Game {

std::string Resources::FileOf(std::string_view path) { return "resources/" + std::string(path) + ".json"; }

std::optional<std::string> Resources::Read(std::string_view path) const {
    const std::string file = FileOf(path);
    // Calling an empty std::function would throw, so a missing reader counts as a missing file.
    std::optional<std::string> bytes = read_ ? read_(file) : std::nullopt;
    if (!bytes) Base::Log::Error("the app holds no resource {} ({})", path, file);
    return bytes;
}

}  // namespace Game
