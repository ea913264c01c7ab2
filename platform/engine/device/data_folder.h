#pragma once
// The folder where the game keeps what it writes: preferences, save files, the device id. The program sets it
// from --data-dir; until then it is $XDG_DATA_HOME/fracas, or ~/.local/share/fracas. Files are created on write.

#include <filesystem>

namespace Engine {

const std::filesystem::path& DataFolder();
// Throws std::invalid_argument for an empty path.
void SetDataFolder(std::filesystem::path folder);
std::filesystem::path DefaultDataFolder();

}  // namespace Engine
