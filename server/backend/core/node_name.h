// A backend node's own name, kept in its data folder so that it is the same across the node's restarts: the
// rows the node keeps of the sessions it holds carry it, and a restart clears its own rows by it alone.
#pragma once

#include <filesystem>
#include <string>

namespace Server {

inline constexpr const char* kNodeNameFile = "node.name";

// The name the folder keeps, made (and kept) on first use. Throws std::runtime_error when it cannot be read or
// written, or holds no name.
std::string LoadOrMakeNodeName(const std::filesystem::path& dataFolder);

}  // namespace Server
