// Where the content tables are read from: a folder of table files (the content build's output, and tests) or
// the game's mounted bundles. A file that cannot be read is a std::runtime_error naming it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Game {

class TableSource {
public:
    // The files of a folder.
    TableSource(const std::filesystem::path& folder);  // NOLINT(google-explicit-constructor): a folder is a source
    // Any reader of a table by its file name ("heroes.json"); `where` names the place in error messages.
    TableSource(std::function<std::string(const std::string& file)> read, std::string where);

    std::string Read(const std::string& file) const { return read_(file); }
    // The file's full name for messages: "content/tables/heroes.json".
    std::string NameOf(const std::string& file) const { return where_ + "/" + file; }

private:
    std::function<std::string(const std::string&)> read_;
    std::string where_;
};

}  // namespace Game
