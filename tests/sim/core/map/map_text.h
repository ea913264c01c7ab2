#pragma once
// The text of one of the game's maps as the source tree holds it (content/maps/), for a test to bake or show.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Lockstep::test {

inline std::string ReadMapText(const std::string& file) {
    const char* root = std::getenv("FRACAS_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/content/maps/" + file;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read map " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace Lockstep::test
