/*
 * Holds one folder for the whole process, worked out from the environment at the first DataFolder
 * call unless SetDataFolder came earlier.
 */
#include "platform/engine/device/data_folder.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace Engine {

namespace {
std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

std::filesystem::path DefaultDataFolder() {
    // A variable that is set but empty counts as unset; with neither usable, the folder lies under
    // the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "fracas";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "fracas";
    return std::filesystem::current_path() / "fracas-data";
}

const std::filesystem::path& DataFolder() {
    if (!Chosen()) Chosen() = DefaultDataFolder();
    return *Chosen();
}

void SetDataFolder(std::filesystem::path folder) {
    if (folder.empty()) throw std::invalid_argument("the data folder cannot be an empty path");
    // References DataFolder gave out earlier show the new path too, as the stored object is
    // assigned in place.
    Chosen() = std::move(folder);
}

}  // namespace Engine
