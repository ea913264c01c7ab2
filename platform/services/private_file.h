// A file only its owner may read or write (0600), written whole through a temporary file and a rename, for what
// the game keeps that others on the machine must not read: keys, the device's cloud list of accounts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Services {

// Makes the folders on the way; false, with the reason in `error`, when the file could not be written.
bool WritePrivateFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace Services
