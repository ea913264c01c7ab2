/*
 * Gives a backend node its lasting name: read from the data folder when kept there, otherwise made
 * from random bytes and written out before it is returned.
 */
#include "server/backend/core/node_name.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/base/file_io.h"

namespace Server {

namespace {

// Trims the end only, so "node-1\r\n" reads as "node-1".
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

std::string LoadOrMakeNodeName(const std::filesystem::path& dataFolder) {
    const std::filesystem::path path = dataFolder / kNodeNameFile;
    if (auto kept = Base::ReadFile(path)) {
        std::string name = Trimmed(*kept);
        if (name.empty()) throw std::runtime_error(path.string() + " holds no node name");
        return name;
    } else if (!kept.NotFound()) {
        // Only an absent file leads to a new name; after any other read error a fresh one would
        // replace the name the node's rows carry.
        throw std::runtime_error("cannot read " + path.string() + ": " + kept.Error().message);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    unsigned char raw[8];
    randombytes_buf(raw, sizeof raw);
    std::string name = "node-";
    for (unsigned char c : raw) {
        // High half first: 0xa7 gives "a7".
        name.push_back(kHex[c >> 4]);
        name.push_back(kHex[c & 15]);
    }
    std::filesystem::create_directories(dataFolder);
    if (auto written = Base::WriteFileAtomic(path, name + "\n"); !written)
        throw std::runtime_error("cannot write " + path.string() + ": " + written.Error().message);
    return name;
}

}  // namespace Server
